/*
 * Checks which view gets the back key when several are shown, and that one press acts once. The
 * fixture builds three views through View(), each with a target tied to its own close button;
 * Back() queues the key and runs a frame, and the click listeners write the view's name into
 * pressed. The tests then compare that log, or ask BackKeyTarget::Topmost() directly. The last
 * test leaves targets out and follows the key through Input alone.
 */
#include "engine/ui/BackKeyTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// Views on two canvases, each with a close button that logs its presses: a panel with a
// popup inside it on the lower canvas, and a dialog on a canvas drawn above it.
class BackKeyTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        lower = ui.CreateCanvas();
        panel = View("Panel", &lower->GetGameObject());
        popup = View("Popup", panel);
        upper = ui.CreateCanvas();
        upper->SetSortingOrder(10);
        dialog = View("Dialog", &upper->GetGameObject());
        // Popup and dialog are hidden before the first frame, so each test starts with the panel
        // as the one view shown.
        popup->SetActive(false);
        dialog->SetActive(false);
        ui.RunFrame();
    }

    GameObject* View(const std::string& pName, GameObject* pParent) {
        GameObject* view = UiHarness::CreateRect(pName, pParent, {0, 0, 1080, 1920});
        GameObject* close = UiHarness::CreateRect("Close", view, {900, 1700, 120, 120});
        close->AddComponent<Image>();
        auto* button = close->AddComponent<Button>();
        // pName is captured by value because the listener runs long after View() has returned.
        button->OnClick().AddListener([this, pName] { pressed.push_back(pName); });
        view->AddComponent<BackKeyTarget>()->SetButton(button);
        return view;
    }

    // The key is queued first and handled in the frame, so pressed is up to date on return.
    void Back() {
        ui.Back();
        ui.RunFrame();
    }

    std::vector<std::string> pressed;
    UiHarness ui;
    Canvas* lower = nullptr;
    Canvas* upper = nullptr;
    GameObject* panel = nullptr;
    GameObject* popup = nullptr;
    GameObject* dialog = nullptr;
};

TEST_F(BackKeyTargetTest, OnlyTheViewDrawnOnTopGetsTheKey) {
    struct Case {
        const char* name;
        bool popupShown;
        bool dialogShown;
        const char* expected;
    } cases[] = {
        {"the panel alone", false, false, "Panel"},
        {"a popup inside the panel", true, false, "Popup"},
        {"a dialog on a higher canvas, enabled after", false, true, "Dialog"},
        {"the dialog over both", true, true, "Dialog"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one fixture, so the log is emptied and both views are set every time;
        // the third case has to hide the popup that the second one showed.
        pressed.clear();
        popup->SetActive(test.popupShown);
        dialog->SetActive(test.dialogShown);
        Back();
        EXPECT_EQ(pressed, std::vector<std::string>{test.expected});
    }
}

TEST_F(BackKeyTargetTest, AHigherCanvasWinsWhateverTheOrderTargetsCameIn) {
    // The dialog's target registers first, the popup's after it; drawing order decides.
    dialog->SetActive(true);
    popup->SetActive(true);
    EXPECT_EQ(BackKeyTarget::Topmost(), dialog->GetComponent<BackKeyTarget>());
    // Order -10 puts the dialog's canvas beneath the other one. The popup's target becomes topmost
    // with nothing re-enabled, so the order is looked up when asked and not fixed at registration.
    upper->SetSortingOrder(-10);
    EXPECT_EQ(BackKeyTarget::Topmost(), popup->GetComponent<BackKeyTarget>());
}

TEST_F(BackKeyTargetTest, ATargetWithoutAButtonHoldsTheKeyBackFromWhatLiesBeneath) {
    // The target stays in place with nothing to click: it still takes the key, so the panel's log
    // entry is missing until the dialog is hidden.
    dialog->GetComponent<BackKeyTarget>()->SetButton(nullptr);
    dialog->SetActive(true);
    Back();
    EXPECT_TRUE(pressed.empty());
    dialog->SetActive(false);
    Back();
    EXPECT_EQ(pressed, std::vector<std::string>{"Panel"});
}

TEST_F(BackKeyTargetTest, EachPressActsOnceAndHiddenViewsAreSkipped) {
    popup->SetActive(true);
    // The popup's button closes it, so the next press reaches the panel.
    popup->GetComponentInChildren<Button>()->OnClick().AddListener([this] { popup->SetActive(false); });
    Back();
    // A second frame with no new key: the popup is gone by now, and the press it used must not go
    // on to the panel.
    ui.RunFrame();
    EXPECT_EQ(pressed, std::vector<std::string>{"Popup"});
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Popup", "Panel"}));
    panel->SetActive(false);
    Back();
    EXPECT_EQ(pressed.size(), 2u);
    EXPECT_EQ(BackKeyTarget::Topmost(), nullptr);
}

TEST_F(BackKeyTargetTest, EscapeInAFocusedFieldLeavesTheFieldAndNotTheView) {
    GameObject* box = UiHarness::CreateRect("Field", panel, {100, 1000, 800, 120});
    box->AddComponent<Image>();
    GameObject* label = UiHarness::CreateRect("Text", box, {0, 0, 800, 120});
    label->AddComponent<Text>()->SetWrap(false);
    auto* field = box->AddComponent<InputField>();
    ui.RunFrame();
    field->Select();
    ui.TextInput("Mia");
    ui.RunFrame();
    // The focused field uses up this press, so no view logs it; the next press finds no focus and
    // reaches the panel.
    Back();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(pressed.empty());
    Back();
    EXPECT_EQ(pressed, std::vector<std::string>{"Panel"});
}

TEST(InputBackKeyTest, TheKeyIsTakenOnceAFrame) {
    UiHarness ui;
    EXPECT_FALSE(Input::TakeBackKey());
    InputEvent back;
    back.type = InputEventType::Back;
    ui.Queue(back);
    ui.RunFrame();
    // No target took it in the input phase, so the first taker gets it.
    EXPECT_TRUE(Input::TakeBackKey());
    EXPECT_FALSE(Input::TakeBackKey());
    // Taking the key marks it as used but does not hide that it went down this frame; the next
    // frame clears both facts.
    EXPECT_TRUE(Input::BackKeyDown());
    ui.RunFrame();
    EXPECT_FALSE(Input::BackKeyUsed());
    EXPECT_FALSE(Input::TakeBackKey());
}

}  // namespace
}  // namespace engine
