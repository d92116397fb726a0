#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// A field of 800 x 120 canvas units at (100, 1000) inside a panel that can be moved, as a
// scroll view moves its content.
class InputFieldCaretAreaTest : public ::testing::Test {
public:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        panel = UiHarness::CreateRect("Panel", &canvas->GetGameObject(), {0, 0, 1080, 1920});
        GameObject* box = UiHarness::CreateRect("Field", panel, {100, 1000, 800, 120});
        box->AddComponent<Image>();
        GameObject* label = UiHarness::CreateRect("Text", box, {0, 0, 800, 120});
        text = label->AddComponent<Text>();
        text->SetFontSize(60);
        text->SetWrap(false);
        text->SetRaycastTarget(false);
        field = box->AddComponent<InputField>();
        ui.RunFrame();
    }

    // The drawn caret, converted on its own path: its image's bounds on the canvas.
    Rect DrawnCaret() const {
        GameObject* caret = text->GetGameObject().FindChild("Caret");
        EXPECT_NE(caret, nullptr);
        EXPECT_TRUE(caret->ActiveSelf());
        return InputField::CanvasRectToFrame(caret->Transform().RectInCanvas(), canvas->ScaleFactor(),
                                             Screen::Height());
    }

    UiHarness ui;
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    Text* text = nullptr;
    InputField* field = nullptr;
};

void ExpectNear(const Rect& pActual, const Rect& pExpected) {
    EXPECT_NEAR(pActual.x, pExpected.x, 0.01f);
    EXPECT_NEAR(pActual.y, pExpected.y, 0.01f);
    EXPECT_NEAR(pActual.width, pExpected.width, 0.01f);
    EXPECT_NEAR(pActual.height, pExpected.height, 0.01f);
}

TEST_F(InputFieldCaretAreaTest, TheFocusedFieldsCaretIsTheArea) {
    EXPECT_FALSE(TouchScreenKeyboard::CaretArea().has_value());
    ui.Click({200, 1060});
    ASSERT_TRUE(field->IsFocused());
    const std::optional<Rect> empty = TouchScreenKeyboard::CaretArea();
    ASSERT_TRUE(empty.has_value());
    ExpectNear(*empty, DrawnCaret());
    // The field spans frame rows 800 to 920 (y down on a 1920-pixel screen) from column 100.
    EXPECT_NEAR(empty->x, 100, 0.5f);
    EXPECT_GE(empty->y, 800);
    EXPECT_LE(empty->YMax(), 920);
    EXPECT_GT(empty->height, 30);

    ui.TextInput("Zoë");
    ui.RunFrame();
    const Rect typed = *TouchScreenKeyboard::CaretArea();
    ExpectNear(typed, DrawnCaret());
    EXPECT_GT(typed.x, empty->x + 60);
    EXPECT_FLOAT_EQ(typed.y, empty->y);

    // A composition pushes the drawn caret on, and the area with it.
    ui.TextEditing("ka");
    ui.RunFrame();
    const Rect composing = *TouchScreenKeyboard::CaretArea();
    ExpectNear(composing, DrawnCaret());
    EXPECT_GT(composing.x, typed.x);
    ui.TextEditing("");
    ui.RunFrame();

    ui.KeyPress(Key::Home);
    ui.RunFrame();
    ExpectNear(*TouchScreenKeyboard::CaretArea(), *empty);

    ui.Click({880, 1300});
    ui.RunFrame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(TouchScreenKeyboard::CaretArea().has_value());
}

TEST_F(InputFieldCaretAreaTest, TheAreaFollowsAMovedViewAndAResizedScreen) {
    ui.Click({200, 1060});
    const Rect before = *TouchScreenKeyboard::CaretArea();
    // Scrolled up by 300 units: 300 frame pixels higher, nothing else.
    panel->Transform().SetAnchoredPosition(panel->Transform().AnchoredPosition() + Vector2{0, 300});
    ui.RunFrame();
    const Rect scrolled = *TouchScreenKeyboard::CaretArea();
    ExpectNear(scrolled, Rect{before.x, before.y - 300, before.width, before.height});

    // Half the screen: half the pixels, at half the distances from the top-left.
    ui.Resize(540, 960);
    ui.RunFrame();
    const Rect half = *TouchScreenKeyboard::CaretArea();
    ExpectNear(half, DrawnCaret());
    EXPECT_NEAR(half.x, scrolled.x / 2, 1);
    EXPECT_NEAR(half.y, scrolled.y / 2, 1);
    EXPECT_NEAR(half.height, scrolled.height / 2, 1);
}

}  // namespace
}  // namespace engine
