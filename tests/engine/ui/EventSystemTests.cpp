/*
 * Follows pointer, touch, wheel, key and text input from the harness to the components that handle
 * it. Input is queued and delivered in RunFrame(); test components write what they receive into a
 * shared journal, which TakeJournal() hands over and empties, so a comparison covers the events
 * since the last call. Other tests ask EventSystem::RaycastTopmost() directly which object lies
 * under a point, or read the state that Input keeps for the current frame. The journal's line
 * order is part of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestComponents.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

using test::TakeJournal;
using Lines = std::vector<std::string>;

// A full-screen backdrop and one 200 x 200 target at (100, 100) on a 1080 x 1920 screen, so
// canvas units are screen pixels.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        backdrop = UiHarness::CreateRect("Backdrop", &canvas->GetGameObject(), {0, 0, 1080, 1920});
        // The backdrop can be hit but handles nothing, so a press on it is delivered to nobody.
        backdrop->AddComponent<Image>();
        target = UiHarness::CreateRect("Target", &canvas->GetGameObject(), {100, 100, 200, 200});
        target->AddComponent<Image>();
        recorder = target->AddComponent<test::EventRecorder>();
        // The label is the prefix of this recorder's journal lines, as in "a.Down".
        recorder->label = "a";
        ui.RunFrame();
        // Drops whatever has been written so far, so that a test sees its own events alone.
        TakeJournal();
    }

    UiHarness ui;
    Canvas* canvas = nullptr;
    GameObject* backdrop = nullptr;
    GameObject* target = nullptr;
    test::EventRecorder* recorder = nullptr;
};

// One input and the journal lines its frame must add; an empty list means that nobody may be told.
struct Step {
    enum Kind { Down, Move, Up } kind;
    Vector2 position;
    Lines expected;
};

struct MachineCase {
    const char* name;
    std::vector<Step> steps;
};

// The target covers 100 to 300 on both axes. Distance from the press decides about a drag: (155,
// 156) is 7.8 pixels away and (159, 150) is 9, both within the dead zone, while (160, 150) is 10
// and starts one. A click needs the release over the target, whether or not there was a drag in
// between, and EndDrag comes last.
TEST_F(EventSystemTest, PointerMachineFrameByFrame) {
    const MachineCase cases[] = {
        {"click inside", {{Step::Down, {150, 150}, {"a.Down"}}, {Step::Up, {160, 150}, {"a.Up", "a.Click"}}}},
        {"release outside loses the click",
         {{Step::Down, {150, 150}, {"a.Down"}}, {Step::Up, {500, 500}, {"a.Up"}}}},
        {"motion inside the dead zone is no drag",
         {{Step::Down, {150, 150}, {"a.Down"}},
          {Step::Move, {155, 156}, {}},
          {Step::Move, {159, 150}, {}},
          {Step::Up, {159, 150}, {"a.Up", "a.Click"}}}},
        {"past the dead zone the drag begins and drags in the same event",
         {{Step::Down, {150, 150}, {"a.Down"}},
          {Step::Move, {160, 150}, {"a.BeginDrag", "a.Drag"}},
          {Step::Move, {170, 150}, {"a.Drag"}},
          {Step::Up, {170, 150}, {"a.Up", "a.Click", "a.EndDrag"}}}},
        {"a drag that ends outside ends without a click",
         {{Step::Down, {150, 150}, {"a.Down"}},
          {Step::Move, {150, 400}, {"a.BeginDrag", "a.Drag"}},
          {Step::Up, {150, 400}, {"a.Up", "a.EndDrag"}}}},
        {"press outside any handler reaches nobody",
         {{Step::Down, {600, 600}, {}}, {Step::Move, {150, 150}, {}}, {Step::Up, {150, 150}, {}}}},
    };
    for (const MachineCase& machine : cases) {
        SCOPED_TRACE(machine.name);
        int frame = 0;
        for (const Step& step : machine.steps) {
            SCOPED_TRACE(frame++);
            if (step.kind == Step::Down) {
                ui.PointerDown(step.position);
            } else if (step.kind == Step::Move) {
                ui.PointerMove(step.position);
            } else {
                ui.PointerUp(step.position);
            }
            // One frame for each step, so every journal line can be tied to the input that caused
            // it.
            ui.RunFrame();
            EXPECT_EQ(TakeJournal(), step.expected);
        }
        // The cases share one fixture; a pointer still held here would spoil the next case.
        EXPECT_FALSE(EventSystem::Current()->IsPointerPressed());
    }
}

TEST_F(EventSystemTest, DragDataCarriesPressPositionPositionAndDelta) {
    ui.PointerDown({150, 150});
    ui.RunFrame();
    ui.PointerMove({150, 170});
    ui.RunFrame();
    EXPECT_EQ(recorder->last.pressPosition, Vector2(150, 150));
    EXPECT_EQ(recorder->last.position, Vector2(150, 170));
    // The delta counts from the previous position and not from the press. The next move shows the
    // difference: 140 - 150 = -10 and 165 - 170 = -5.
    EXPECT_EQ(recorder->last.delta, Vector2(0, 20));
    EXPECT_TRUE(recorder->last.dragging);
    ui.PointerMove({140, 165});
    ui.RunFrame();
    EXPECT_EQ(recorder->last.delta, Vector2(-10, -5));
    ui.PointerUp({140, 165});
    ui.RunFrame();
    // The release leaves the press position as it was and reports where the pointer was let go.
    EXPECT_EQ(recorder->last.pressPosition, Vector2(150, 150));
    EXPECT_EQ(recorder->last.position, Vector2(140, 165));
}

TEST_F(EventSystemTest, DeadZoneIsMeasuredInScreenPixelsOnAScaledCanvas) {
    // Half-size screen: one canvas unit is half a screen pixel, so 15 units are 7.5 pixels.
    ui.Resize(540, 960);
    ui.RunFrame();
    ui.PointerDown({150, 150});
    ui.RunFrame();
    ui.PointerMove({165, 150});
    ui.RunFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"a.Down"}));
    // 172 - 150 = 22 units, or 11 pixels from the press. The last step alone is just 3.5 pixels,
    // so the distance is taken from the press and not from the previous move.
    ui.PointerMove({172, 150});
    ui.RunFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"a.BeginDrag", "a.Drag"}));
    // Event data is in screen pixels, while the harness takes canvas units: 150 * 0.5 = 75.
    EXPECT_EQ(recorder->last.pressPosition, Vector2(75, 75));
}

TEST_F(EventSystemTest, PointerStaysCapturedByThePressedObject) {
    ui.PointerDown({150, 150});
    ui.RunFrame();
    // Far outside the target, over the backdrop: the drag still goes to the target.
    ui.PointerMove({900, 1500});
    ui.RunFrame();
    ui.PointerMove({950, 1500});
    ui.RunFrame();
    // The second move adds a plain Drag, since BeginDrag is sent once for a drag.
    EXPECT_EQ(TakeJournal(), (Lines{"a.Down", "a.BeginDrag", "a.Drag", "a.Drag"}));
    EXPECT_EQ(recorder->last.position, Vector2(950, 1500));
}

TEST_F(EventSystemTest, PressBubblesToTheNearestHandlerUpTheTree) {
    // The rect is relative to the parent, so the icon covers 150 to 200 on the canvas and (170,
    // 170) hits it. It has an image but no handler, which sends the press up to the target.
    GameObject* icon = UiHarness::CreateRect("Icon", target, {50, 50, 50, 50});
    icon->AddComponent<Image>();
    ui.RunFrame();
    ui.Click({170, 170});
    EXPECT_EQ(TakeJournal(), (Lines{"a.Down", "a.Up", "a.Click"}));
}

TEST_F(EventSystemTest, PressGoesToAClickHandlerWhenNoDownHandlerIsAbove) {
    GameObject* button = UiHarness::CreateRect("Button", &canvas->GetGameObject(), {500, 500, 100, 100});
    button->AddComponent<Image>();
    button->AddComponent<test::ClickOnly>()->label = "b";
    GameObject* icon = UiHarness::CreateRect("Icon", button, {10, 10, 20, 20});
    icon->AddComponent<Image>();
    ui.RunFrame();
    // The icon covers 510 to 530, so it is what gets hit. Neither it nor its ancestors handle
    // Down, and the press settles on the button, which handles the click.
    ui.Click({515, 515});
    EXPECT_EQ(TakeJournal(), (Lines{"b.Click"}));
}

// A button inside a view that drags (a scroll view with a pager beside it on the same object).
TEST_F(EventSystemTest, DragFromAButtonGoesToEveryDragHandlerOfTheViewAndCancelsTheClick) {
    GameObject* view = UiHarness::CreateRect("View", &canvas->GetGameObject(), {0, 1000, 1080, 400});
    view->AddComponent<Image>();
    view->AddComponent<test::DragOnly>()->label = "view";
    // A second handler of the same type on one object: both must be told, in the order they were
    // added.
    auto* pager = view->AddComponent<test::DragOnly>();
    pager->label = "pager";
    GameObject* button = UiHarness::CreateRect("Button", view, {100, 100, 200, 200});
    button->AddComponent<Image>();
    button->AddComponent<test::PressRecorder>()->label = "b";
    ui.RunFrame();

    // The button covers x 100 to 300 and y 1100 to 1300 on the canvas, so this press lands in its
    // middle.
    ui.PointerDown({200, 1200});
    ui.RunFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"b.Down"}));
    ui.PointerMove({100, 1200});
    ui.RunFrame();
    // Because the drag belongs to another object, the button gets its Up between BeginDrag and the
    // first Drag, so it does not stay pressed while the view moves.
    EXPECT_EQ(TakeJournal(), (Lines{"view.BeginDrag", "pager.BeginDrag", "b.Up", "view.Drag", "pager.Drag"}));
    // The release is over the button again, yet no click may come: the press was given up when the
    // drag began.
    ui.PointerUp({200, 1200});
    ui.RunFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"view.EndDrag", "pager.EndDrag"}));
    EXPECT_EQ(pager->last.pressPosition, Vector2(200, 1200));
    EXPECT_EQ(pager->last.position, Vector2(200, 1200));
}

TEST_F(EventSystemTest, FingersArePointersOfTheirOwn) {
    GameObject* other = UiHarness::CreateRect("Other", &canvas->GetGameObject(), {600, 100, 200, 200});
    other->AddComponent<Image>();
    other->AddComponent<test::EventRecorder>()->label = "b";
    ui.RunFrame();

    // Both fingers go down in the same frame and are handled in the order they were queued.
    ui.TouchDown(0, {150, 150});
    ui.TouchDown(1, {650, 150});
    ui.RunFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"a.Down", "b.Down"}));
    ui.TouchMove(1, {650, 250});
    ui.RunFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"b.BeginDrag", "b.Drag"}));
    EXPECT_EQ(Input::TouchCount(), 2u);
    // Lifting the first finger ends its own press and must not disturb the drag of the second.
    ui.TouchUp(0, {150, 150});
    ui.RunFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"a.Up", "a.Click"}));
    ui.TouchUp(1, {650, 250});
    ui.RunFrame();
    // Released over itself: a drag handler that was pressed keeps its click.
    EXPECT_EQ(TakeJournal(), (Lines{"b.Up", "b.Click", "b.EndDrag"}));
}

TEST_F(EventSystemTest, OnlyTheLeftMouseButtonPresses) {
    ui.PointerDown({150, 150}, PointerButton::Right);
    ui.RunFrame();
    ui.PointerUp({150, 150}, PointerButton::Right);
    ui.RunFrame();
    EXPECT_TRUE(TakeJournal().empty());
}

// The change is made to a fresh Top object before the raycast, and expected is the name of the
// object that must be hit.
struct RaycastCase {
    const char* name;
    std::function<void(GameObject& pTop)> change;
    const char* expected;
};

TEST_F(EventSystemTest, RaycastFindsTheTopmostLiveTarget) {
    // Top covers 120 to 220 and Target 100 to 300, so (150, 150) lies on both and each change
    // decides whether Top still counts. Sibling index 0 puts Top even beneath the backdrop.
    const RaycastCase cases[] = {
        {"the later sibling is on top", [](GameObject&) {}, "Top"},
        {"not a raycast target", [](GameObject& pTop) { pTop.GetComponent<Image>()->SetRaycastTarget(false); }, "Target"},
        {"inactive", [](GameObject& pTop) { pTop.SetActive(false); }, "Target"},
        {"image disabled", [](GameObject& pTop) { pTop.GetComponent<Image>()->SetEnabled(false); }, "Target"},
        {"moved below in the sibling order", [](GameObject& pTop) { pTop.SetSiblingIndex(0); }, "Target"},
        {"moved away", [](GameObject& pTop) { pTop.Transform().SetAnchoredPosition({700, 700}); }, "Target"},
    };
    for (const RaycastCase& raycast : cases) {
        SCOPED_TRACE(raycast.name);
        GameObject* top = UiHarness::CreateRect("Top", &canvas->GetGameObject(), {120, 120, 100, 100});
        top->AddComponent<Image>();
        raycast.change(*top);
        GameObject* hit = EventSystem::RaycastTopmost({150, 150});
        // Stops the test here on a miss, since the next line reads through the pointer.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Name(), raycast.expected);
        // Removed at once and not at the end of a frame, as no frame runs here and an old Top
        // would still be hit in the next case.
        DestroyImmediate(top);
    }
    // (50, 50) is outside the target, so the backdrop is all that is left; without it a raycast
    // finds nothing.
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), backdrop);
    backdrop->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), nullptr);
}

TEST_F(EventSystemTest, RaycastHonoursRectMasksOfAncestors) {
    GameObject* viewport = UiHarness::CreateRect("Viewport", &canvas->GetGameObject(), {400, 400, 100, 100});
    viewport->AddComponent<RectMask2D>();
    // The content covers x 400 to 800 but the viewport ends at 500. The viewport has no image, so
    // it cannot be hit itself.
    GameObject* content = UiHarness::CreateRect("Content", viewport, {0, 0, 400, 100});
    content->AddComponent<Image>();
    EXPECT_EQ(EventSystem::RaycastTopmost({450, 450}), content);
    // Content reaches past the viewport's right edge: there it is clipped away.
    EXPECT_EQ(EventSystem::RaycastTopmost({650, 450}), backdrop);
    // A padded clip stops hits inside the viewport's rect too.
    viewport->GetComponent<RectMask2D>()->SetPadding({.left = 30});
    // A left padding of 30 moves the clip edge from 400 to 430: 420 is now outside it and 440
    // still inside.
    EXPECT_EQ(EventSystem::RaycastTopmost({420, 450}), backdrop);
    EXPECT_EQ(EventSystem::RaycastTopmost({440, 450}), content);
    viewport->GetComponent<RectMask2D>()->SetEnabled(false);
    // A disabled mask clips nothing, so the point past the viewport's edge hits the content again.
    EXPECT_EQ(EventSystem::RaycastTopmost({650, 450}), content);
}

TEST_F(EventSystemTest, RaycastHonoursTheAlphaOfAMaskImage) {
    // A 2 x 1 mask picture: opaque left half, transparent right half.
    auto texture = std::make_shared<Texture>(2, 1);
    texture->SetPixel(0, 0, {255, 255, 255, 255});
    texture->SetPixel(1, 0, {255, 255, 255, 0});
    GameObject* frame = UiHarness::CreateRect("Frame", &canvas->GetGameObject(), {400, 400, 200, 100});
    frame->AddComponent<Image>()->SetSprite(Sprite::FromTexture(texture));
    frame->AddComponent<Mask>();
    // With the frame's own image out of the raycast, a hit can come from Inside or from what lies
    // beneath the frame.
    frame->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject* inside = UiHarness::CreateRect("Inside", frame, {0, 0, 200, 100});
    inside->AddComponent<Image>();
    EXPECT_EQ(EventSystem::RaycastTopmost({450, 450}), inside);
    // The picture is stretched over x 400 to 600, so 550 falls on its transparent half. Inside
    // does cover the point, but the mask rejects it and the hit goes to the backdrop.
    EXPECT_EQ(EventSystem::RaycastTopmost({550, 450}), backdrop);
}

TEST_F(EventSystemTest, ObjectDestroyedWhilePressedGetsNoMoreEvents) {
    ui.PointerDown({150, 150});
    ui.RunFrame();
    // The object goes away between press and move. The checks below use the journal and the event
    // system, since target and recorder no longer point at live objects.
    DestroyImmediate(target);
    ui.PointerMove({150, 300});
    ui.RunFrame();
    ui.PointerUp({150, 300});
    ui.RunFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"a.Down"}));
    // The release still has to end the press, even with nobody left to tell.
    EXPECT_FALSE(EventSystem::Current()->IsPointerPressed());
}

TEST_F(EventSystemTest, FocusFollowsPressesAndTakesKeysAndText) {
    GameObject* field = UiHarness::CreateRect("Field", &canvas->GetGameObject(), {500, 500, 300, 100});
    field->AddComponent<Image>();
    field->AddComponent<test::FocusRecorder>();
    ui.RunFrame();

    // A key with nothing selected must be dropped and not kept for the field that gains focus
    // later.
    ui.KeyDown(Key::A);
    ui.RunFrame();
    EXPECT_TRUE(TakeJournal().empty());  // nothing focused yet

    ui.Click({550, 550});
    EXPECT_EQ(TakeJournal(), (Lines{"f.Select"}));
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), field);
    // Key, text and the unfinished text of an input method are queued in one frame and must arrive
    // in that same order.
    ui.KeyDown(Key::Left);
    ui.TextInput("hé");
    ui.TextEditing("に");
    ui.RunFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"f.Key Left", "f.Text hé", "f.Editing に"}));

    ui.Click({150, 150});
    // The target does not take focus, so pressing it clears the selection, and the old field hears
    // of it before the target gets its Down.
    EXPECT_EQ(TakeJournal(), (Lines{"f.Deselect", "a.Down", "a.Up", "a.Click"}));
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, WheelGoesToTheNearestScrollHandlerUpFromTheHit) {
    auto* scroller = backdrop->AddComponent<test::ScrollRecorder>();
    // Over the target the backdrop is beneath, not above: the notches find no handler.
    ui.Wheel({150, 150}, {0, 2});
    ui.Wheel({700, 700}, {1, -1});
    ui.Wheel({700, 800}, {0, 3});
    ui.RunFrame();
    // Sum of the two turns that hit the backdrop: (1, -1) + (0, 3) = (1, 2).
    EXPECT_EQ(scroller->total, Vector2(1, 2));
    // Input adds up every turn of the frame, handled or not: (0, 2) + (1, -1) + (0, 3) = (1, 4).
    // The next frame starts from zero.
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(1, 4));
    ui.RunFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
}

TEST_F(EventSystemTest, BackKeyIsDownForOneFrame) {
    ui.Back();
    ui.RunFrame();
    EXPECT_TRUE(Input::BackKeyDown());
    // The back key also reads as Escape, so code that polls either one sees the press, for the
    // same single frame.
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    ui.RunFrame();
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}

TEST_F(EventSystemTest, PrimaryPointerPositionFollowsTheMouseAndTheFirstFinger) {
    ui.PointerMove({300, 400});
    ui.RunFrame();
    EXPECT_EQ(Input::MousePosition(), Vector2(300, 400));
    // The ids 7 and 8 are unlike the positions in the touch list: GetTouch() takes an index, so
    // GetTouch(1) is finger 8.
    ui.TouchDown(7, {10, 20});
    ui.TouchDown(8, {900, 900});
    ui.RunFrame();
    // A finger takes over the position from the mouse, and the one that went down first leads.
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    EXPECT_TRUE(Input::GetMouseButtonDown());
    // The second finger moves first here, to show that the primary pointer goes by who touched
    // down first and not by who moved last.
    ui.TouchMove(8, {800, 800});
    ui.TouchMove(7, {30, 40});
    ui.RunFrame();
    EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));
    // 800 - 900 = -100 on both axes, the distance moved since the previous frame.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(-100, -100));
    EXPECT_EQ(Input::GetTouch(1).phase, Input::TouchPhase::Moved);
}

}  // namespace
}  // namespace engine
