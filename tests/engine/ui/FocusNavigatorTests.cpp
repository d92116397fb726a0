#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTestComponents.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

using test::TakeJournal;
using Lines = std::vector<std::string>;

// Turns a strip's page by moving its content a view's width over three frames, as a pager
// glides, stopping at the content's ends; at an end it does not turn.
class GlidingPager : public Behaviour, public PageHandler {
    FIGURIO_COMPONENT(GlidingPager)

public:
    ScrollRect* strip = nullptr;
    float pageWidth = 1000;
    int turns = 0;

    bool OnPage(int pDirection) override {
        const float from = strip->Content()->AnchoredPosition().x;
        const float to = std::clamp(from - pageWidth * static_cast<float>(pDirection),
                                    -(strip->Content()->Size().x - pageWidth), 0.0f);
        if (to == from) {
            return false;
        }
        ++turns;
        _from = from;
        _to = to;
        _frame = 0;
        return true;
    }
    bool IsTurningPage() const override { return _frame < FRAMES; }

protected:
    void Update() override {
        if (_frame >= FRAMES) {
            return;
        }
        ++_frame;
        strip->Content()->SetAnchoredPosition({_from + (_to - _from) * static_cast<float>(_frame) / FRAMES, 0});
    }

private:
    static constexpr int FRAMES = 3;
    float _from = 0;
    float _to = 0;
    int _frame = FRAMES;
};

// A screen of two buttons, a switched-off button, a text field, a full-screen backdrop button
// under them and a strip of ten buttons 250 apart of which the view shows four.
class FocusNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        TakeJournal();
        canvas = ui.CreateCanvas();
        backdrop = MakeButton("Backdrop", &canvas->GetGameObject(), {0, 0, 1080, 1920});
        a = MakeButton("A", &canvas->GetGameObject(), {100, 1700, 200, 120});
        b = MakeButton("B", &canvas->GetGameObject(), {400, 1700, 200, 120});
        off = MakeButton("Off", &canvas->GetGameObject(), {700, 1700, 200, 120});
        off->GetComponent<Button>()->SetInteractable(false);
        field = UiHarness::CreateRect("Field", &canvas->GetGameObject(), {100, 1400, 600, 120});
        field->AddComponent<Image>();
        field->AddComponent<test::FocusRecorder>();

        GameObject* view = UiHarness::CreateRect("View", &canvas->GetGameObject(), {40, 800, 1000, 300});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        strip = view->AddComponent<ScrollRect>();
        strip->SetVertical(false);
        GameObject* content = GameObject::Create("Content", view);
        content->Transform().SetAnchorMin({0, 0});
        content->Transform().SetAnchorMax({0, 0});
        content->Transform().SetPivot({0, 0});
        content->Transform().SetSizeDelta({2500, 300});
        strip->SetContent(&content->Transform());
        for (int i = 0; i < 10; ++i) {
            cells.push_back(MakeButton("Cell" + std::to_string(i), content, {25.0f + 250.0f * i, 50, 200, 200}));
        }
        pager = view->AddComponent<GlidingPager>();
        pager->strip = strip;
        ui.RunFrame();
    }

    GameObject* MakeButton(std::string pName, GameObject* pParent, Rect pRect) {
        GameObject* object = UiHarness::CreateRect(pName, pParent, pRect);
        auto* image = object->AddComponent<Image>();
        auto* button = object->AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->OnClick().AddListener([this, pName] { clicks.push_back(pName); });
        return object;
    }

    void Key(engine::Key pKey, KeyModifiers pModifiers = {}) {
        ui.KeyPress(pKey, pModifiers);
        ui.RunFrame();
    }

    std::string FocusedName() const {
        const GameObject* focused = Navigator().Focused();
        return focused ? focused->Name() : "none";
    }
    const FocusNavigator& Navigator() const { return EventSystem::Current()->Navigator(); }

    UiHarness ui;
    Canvas* canvas = nullptr;
    GameObject* backdrop = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* off = nullptr;
    GameObject* field = nullptr;
    ScrollRect* strip = nullptr;
    GlidingPager* pager = nullptr;
    std::vector<GameObject*> cells;
    Lines clicks;
};

TEST_F(FocusNavigatorTest, TabVisitsWhatCanBePressedInTreeOrderBothWays) {
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_FALSE(Navigator().CurrentRing());
    // The backdrop, the switched-off button and the cells out of view are passed over.
    const Lines forwards{"A", "B", "Field", "Cell0", "Cell1", "Cell2", "Cell3", "A"};
    for (const std::string& expected : forwards) {
        Key(Key::Tab);
        EXPECT_EQ(FocusedName(), expected);
        EXPECT_TRUE(Navigator().CurrentRing());
    }
    const Lines backwards{"Cell3", "Cell2"};
    for (const std::string& expected : backwards) {
        Key(Key::Tab, {.shift = true});
        EXPECT_EQ(FocusedName(), expected);
    }
    // Only the field takes the keyboard, and hears when it gets and loses the focus.
    EXPECT_EQ(TakeJournal(), (Lines{"f.Select", "f.Deselect"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigatorTest, EnterAndSpacePressTheFocusedButtonAndAFieldKeepsItsKeys) {
    Key(Key::Tab);
    Key(Key::Enter);
    Key(Key::Tab);
    Key(Key::Space);
    EXPECT_EQ(clicks, (Lines{"A", "B"}));
    Key(Key::Tab);
    ASSERT_EQ(FocusedName(), "Field");
    TakeJournal();
    // A field's keys are its own, arrows and Enter included; Tab still leaves it.
    Key(Key::Right);
    Key(Key::Enter);
    EXPECT_EQ(TakeJournal(), (Lines{"f.Key Right", "f.Key Enter"}));
    EXPECT_EQ(FocusedName(), "Field");
    Key(Key::Tab);
    EXPECT_EQ(FocusedName(), "Cell0");
    EXPECT_EQ(clicks, (Lines{"A", "B"}));
}

TEST_F(FocusNavigatorTest, AWindowOverTheScreenKeepsTheFocusAmongItsOwnButtons) {
    Key(Key::Tab);
    ASSERT_EQ(FocusedName(), "A");
    Canvas* popup = ui.CreateCanvas("Popup");
    popup->SetSortingOrder(10);
    GameObject* cover = UiHarness::CreateRect("Cover", &popup->GetGameObject(), {0, 0, 1080, 1920});
    cover->AddComponent<Image>();
    MakeButton("Ok", cover, {400, 900, 280, 120});
    MakeButton("Cancel", cover, {400, 700, 280, 120});
    ui.RunFrame();
    // The covered button shows no ring and cannot be pressed from the keyboard.
    EXPECT_FALSE(Navigator().CurrentRing());
    Key(Key::Enter);
    EXPECT_TRUE(clicks.empty());
    const Lines order{"Ok", "Cancel", "Ok"};
    for (const std::string& expected : order) {
        Key(Key::Tab);
        EXPECT_EQ(FocusedName(), expected);
    }
    Key(Key::Down);
    EXPECT_EQ(FocusedName(), "Cancel");
    Key(Key::Enter);
    EXPECT_EQ(clicks, (Lines{"Cancel"}));
}

TEST_F(FocusNavigatorTest, ArrowsKeepToTheStripAndTurnItsPageFrameByFrame) {
    for (int i = 0; i < 7; ++i) {
        Key(Key::Tab);
    }
    ASSERT_EQ(FocusedName(), "Cell3");
    // Cell 4 lies beyond the view: the strip turns a page and the ring shows once it is in.
    ui.KeyPress(Key::Right);
    ui.RunFrame();
    EXPECT_EQ(FocusedName(), "Cell4");
    EXPECT_EQ(pager->turns, 1);
    EXPECT_TRUE(pager->IsTurningPage());
    EXPECT_NEAR(strip->Content()->AnchoredPosition().x, -1000.0f / 3, 0.01f) << "a third of the glide";
    ui.RunFrames(3);
    EXPECT_FALSE(pager->IsTurningPage());
    EXPECT_FLOAT_EQ(strip->Content()->AnchoredPosition().x, -1000);
    const std::optional<FocusNavigator::Ring> ring = Navigator().CurrentRing();
    ASSERT_TRUE(ring);
    // Cell 4's rect in view, 6 units out on every side, at one pixel a unit.
    EXPECT_EQ(ring->outer, (Rect{59, 864, 212, 212}));
    EXPECT_FLOAT_EQ(ring->radius, 106);  // a square: a round ring

    // Up and Down find nothing in a one-row strip and leave the focus where it is.
    Key(Key::Up);
    EXPECT_EQ(FocusedName(), "Cell4");
    for (int i = 0; i < 5; ++i) {
        Key(Key::Right);
    }
    ui.RunFrames(8);
    EXPECT_EQ(FocusedName(), "Cell9");
    EXPECT_EQ(pager->turns, 2);
    EXPECT_FLOAT_EQ(strip->Content()->AnchoredPosition().x, -1500);
    // At the strip's end the arrow stays in the strip.
    Key(Key::Right);
    EXPECT_EQ(FocusedName(), "Cell9");
    EXPECT_EQ(pager->turns, 2);
    // The page keys turn it back and take the focus a view's width along.
    Key(Key::PageUp);
    ui.RunFrames(3);
    EXPECT_EQ(FocusedName(), "Cell5");
    EXPECT_FLOAT_EQ(strip->Content()->AnchoredPosition().x, -500);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigatorTest, AButtonItsOwnPressSwitchedOffKeepsThePlaceOfTheFocus) {
    // As a category button does once its panel is open.
    cells[1]->GetComponent<Button>()->OnClick().AddListener(
        [this] { cells[1]->GetComponent<Button>()->SetInteractable(false); });
    for (int i = 0; i < 5; ++i) {
        Key(Key::Tab);
    }
    ASSERT_EQ(FocusedName(), "Cell1");
    Key(Key::Enter);
    EXPECT_EQ(clicks, (Lines{"Cell1"}));
    EXPECT_EQ(FocusedName(), "Cell1");
    // The arrows and Tab go on from it, both ways, not from the start of the screen.
    Key(Key::Right);
    EXPECT_EQ(FocusedName(), "Cell2");
    Key(Key::Left);
    EXPECT_EQ(FocusedName(), "Cell0") << "the switched-off one is passed over";
    Key(Key::Right);
    Key(Key::Right);
    EXPECT_EQ(FocusedName(), "Cell3");
    for (const std::string expected : {"Cell2", "Cell0", "Field"}) {
        Key(Key::Tab, {.shift = true});
        EXPECT_EQ(FocusedName(), expected);
    }
}

TEST_F(FocusNavigatorTest, APressMovesTheFocusWithoutARingAndTabGoesOnFromThere) {
    Key(Key::Tab);
    ASSERT_TRUE(Navigator().RingShown());
    ui.Click({500, 1760});
    EXPECT_EQ(clicks, (Lines{"B"}));
    EXPECT_EQ(FocusedName(), "B");
    EXPECT_FALSE(Navigator().CurrentRing());
    Key(Key::Tab);
    EXPECT_EQ(FocusedName(), "Field");
    EXPECT_TRUE(Navigator().CurrentRing());
}

TEST_F(FocusNavigatorTest, TheMouseHoversButtonsAndAFingerDoesNot) {
    Button* buttonA = a->GetComponent<Button>();
    ui.PointerMove({200, 1760});
    ui.RunFrame();
    EXPECT_EQ(buttonA->CurrentLook(), Button::Look::Hovered);
    EXPECT_EQ(EventSystem::Current()->Hovered(), a);
    ui.PointerDown({200, 1760});
    ui.RunFrame();
    EXPECT_EQ(buttonA->CurrentLook(), Button::Look::Pressed);
    ui.PointerUp({200, 1760});
    ui.RunFrame();
    EXPECT_EQ(buttonA->CurrentLook(), Button::Look::Hovered);
    // Onto the backdrop: a leaves its hover, and the backdrop (a button) takes it.
    ui.PointerMove({1000, 100});
    ui.RunFrame();
    EXPECT_EQ(buttonA->CurrentLook(), Button::Look::Normal);
    EXPECT_EQ(EventSystem::Current()->Hovered(), backdrop);
    ui.TouchDown(7, {500, 1760});
    ui.TouchMove(7, {510, 1760});
    ui.RunFrame();
    EXPECT_EQ(b->GetComponent<Button>()->CurrentLook(), Button::Look::Pressed);
    ui.TouchUp(7, {510, 1760});
    ui.RunFrame();
    EXPECT_EQ(b->GetComponent<Button>()->CurrentLook(), Button::Look::Normal);
    // The hovered tint is a shade of the normal one.
    EXPECT_FLOAT_EQ(Button::HOVER_SHADE, 0.96f);
}

TEST_F(FocusNavigatorTest, AFocusMoveRedrawsOnlyTheRingsItChanges) {
    UiRenderer renderer(1);
    RenderTarget target;
    renderer.Render(target);
    Key(Key::Tab);
    ASSERT_TRUE(renderer.Render(target));
    const RectInt ringA{94, 94, 212, 132};
    // The first ring: only its own square is drawn, and it is the focus colour.
    EXPECT_EQ(renderer.LastRedrawn(), ringA);
    EXPECT_EQ(target.StraightAt(ringA.x + ringA.width / 2, ringA.y + 1), FocusRing::COLOR);
    Key(Key::Tab);
    ASSERT_TRUE(renderer.Render(target));
    // From A to B: where the old ring was and where the new one is, nothing below them.
    const RectInt ringB{394, 94, 212, 132};
    EXPECT_EQ(renderer.LastRedrawn(), Union(ringA, ringB));
    EXPECT_NE(target.StraightAt(ringA.x + ringA.width / 2, ringA.y + 1), FocusRing::COLOR);
    EXPECT_EQ(target.StraightAt(ringB.x + ringB.width / 2, ringB.y + 1), FocusRing::COLOR);
    // A frame in which the focus stays draws nothing.
    ui.RunFrame();
    EXPECT_FALSE(renderer.Render(target));
}

}  // namespace
}  // namespace engine
