/*
 * Drives a horizontal category bar through its arrows, direct calls and pointer drags, and reads
 * the result from the scroll rect's normalized position, where 0 is the left end and 1 the right.
 * Build lays out the scene and runs one frame so that the bar has started before a test touches
 * it. From then on a position or size change needs another frame before the arrows reflect it, and
 * a move needs several frames to arrive.
 */
#include <gtest/gtest.h>

#include "editor/CategoriesScroll.h"
#include "editor/TallScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "harness/UiHarness.h"

namespace figurio {
namespace {

using engine::GameObject;
using engine::UiHarness;

class CategoriesScrollTest : public ::testing::Test {
protected:
    // The screen shape is forced before the bar exists, because the bar sizes the category buttons
    // by it as it starts.
    void Build(bool pTall) {
        TallScreen::Force(pTall);
        engine::Canvas* canvas = ui.CreateCanvas();
        GameObject* root = &canvas->GetGameObject();
        GameObject* view = UiHarness::CreateRect("Bar", root, {0, 600, 1000, 150});
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetVertical(false);
        // Without inertia the bar rests exactly where a drag or a set position leaves it, so end
        // positions can be compared as numbers.
        scroll->SetInertia(false);
        content = GameObject::Create("Content", view);
        content->Transform().SetAnchorMin({0, 1});
        content->Transform().SetAnchorMax({0, 1});
        content->Transform().SetPivot({0, 1});
        // Content 2000 wide in a view 1000 wide leaves 1000 units to scroll, so half the range is
        // 500 units.
        content->Transform().SetSizeDelta({2000, 150});
        for (int i = 0; i < 3; ++i) {
            GameObject::Create("Category" + std::to_string(i), content)->Transform().SetSizeDelta({150, 150});
        }
        scroll->SetContent(&content->Transform());
        next = UiHarness::CreateRect("Next", root, {1000, 600, 80, 150})->AddComponent<engine::Button>();
        back = UiHarness::CreateRect("Back", root, {0, 800, 80, 150})->AddComponent<engine::Button>();
        bar = view->AddComponent<CategoriesScroll>();
        bar->SetScrollRect(scroll);
        bar->SetArrows(next, back);
        bar->SetContentView(&content->Transform());
        ui.RunFrame();
    }
    // The forced shape is held outside the fixture and would otherwise carry over into later
    // tests.
    void TearDown() override { TallScreen::Clear(); }

    void SetPosition(float pPosition) {
        scroll->SetHorizontalNormalizedPosition(pPosition);
        ui.RunFrame();
    }
    float Position() const { return scroll->HorizontalNormalizedPosition(); }
    bool Shown(engine::Button* pArrow) const { return pArrow->GetGameObject().ActiveSelf(); }

    UiHarness ui;
    engine::ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    engine::Button* next = nullptr;
    engine::Button* back = nullptr;
    CategoriesScroll* bar = nullptr;
};

TEST_F(CategoriesScrollTest, ArrowsSwitchAtTheirThresholds) {
    Build(false);
    const struct {
        float position;
        bool next;
        // The rows sit on both sides of each switch: back is hidden at 0.015 and shown at 0.016,
        // next is shown at 0.94 and hidden at 0.95.
        bool back;
    } cases[] = {{0, true, false}, {0.015f, true, false}, {0.016f, true, true}, {0.94f, true, true},
                 {0.95f, false, true}, {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        SetPosition(c.position);
        EXPECT_EQ(Shown(next), c.next);
        EXPECT_EQ(Shown(back), c.back);
    }
}

TEST_F(CategoriesScrollTest, EachMoveIsHalfTheRangeWithinTheEnds) {
    Build(false);
    // A move adds or takes 0.5 and is cut off at the ends: 0.7 forward would be 1.2 and stops at
    // 1, 0.3 back would be -0.2 and stops at 0.
    const struct {
        float start;
        bool forward;
        float end;
    } cases[] = {{0, true, 0.5f}, {0.5f, true, 1}, {0.7f, true, 1}, {0.7f, false, 0.2f}, {0.3f, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        SetPosition(c.start);
        (c.forward ? next : back)->OnClick().Invoke();
        ui.RunFrames(3, 0.1);
        EXPECT_FLOAT_EQ(Position(), c.end);
    }
    // At the right end there is nothing left to scroll, so the call must not even start a move.
    SetPosition(1);
    bar->MoveNext();
    EXPECT_FALSE(bar->IsMoving());
}

TEST_F(CategoriesScrollTest, SwipesMoveWithoutAThresholdAndVerticalOnesDoNothing) {
    Build(false);
    // A swipe of 40 units, far below the panels' page threshold, still moves half the range
    // from wherever the drag itself left the bar.
    ui.PointerDown({500, 675});
    ui.RunFrame();
    for (float x : {490.0f, 475.0f, 460.0f}) {
        ui.PointerMove({x, 675});
        ui.RunFrame();
    }
    // Read before the release, since letting go is what starts the move. The drag covers at most
    // 40 of 1000 units, so adding 0.5 stays clear of the right end.
    const float afterDrag = Position();
    ui.PointerUp({460, 675});
    ui.RunFrames(3, 0.1);
    EXPECT_GT(afterDrag, 0);
    EXPECT_FLOAT_EQ(Position(), afterDrag + 0.5f);

    SetPosition(0.5f);
    // 20 units across against 225 along the other axis counts as a vertical swipe.
    ui.Drag({500, 675}, {520, 900}, 2);
    EXPECT_FALSE(bar->IsMoving());
}

TEST_F(CategoriesScrollTest, ABarWhoseButtonsFitHasNoArrowsAndDoesNotMove) {
    Build(false);
    // 900 units fit in the 1000-wide view, so there is no range to move in.
    content->Transform().SetSizeDelta({900, 150});
    ui.RunFrame();
    EXPECT_FALSE(Shown(next));
    EXPECT_FALSE(Shown(back));
    bar->MoveNext();
    EXPECT_FALSE(bar->IsMoving());
    ui.Drag({500, 675}, {300, 675}, 3);
    EXPECT_FALSE(bar->IsMoving());
    EXPECT_FALSE(Shown(next));

    // Grown past the view, it pages again.
    content->Transform().SetSizeDelta({1500, 150});
    // The range is now 500 units and half of it 250, which is still 0.5 in normalized terms.
    SetPosition(0);
    EXPECT_TRUE(Shown(next));
    next->OnClick().Invoke();
    ui.RunFrames(3, 0.1);
    EXPECT_FLOAT_EQ(Position(), 0.5f);
}

TEST_F(CategoriesScrollTest, TallScreensResizeTheCategoryButtons) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        // Build runs twice within one test, so the engine is reset between the rounds; Build then
        // assigns the fixture's scene pointers anew.
        engine::EngineHarness::ResetEngine();
        Build(tall);
        // Build creates the buttons at 150 by 150, so a normal screen must leave that size alone.
        const engine::Vector2 size = content->GetChild(1)->Transform().SizeDelta();
        EXPECT_FLOAT_EQ(size.x, tall ? 109 : 150);
        EXPECT_FLOAT_EQ(size.y, tall ? 134.5f : 150);
    }
}

}  // namespace
}  // namespace figurio
