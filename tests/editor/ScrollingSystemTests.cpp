#include <gtest/gtest.h>

#include <limits>

#include "editor/ScrollingSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "harness/UiHarness.h"

namespace figurio {
namespace {

using engine::GameObject;
using engine::UiHarness;

// A 1000-unit view over 3000 units of content (three screens), arrows beside it. Frames of
// 0.1 s make each glide land on its target in one frame (factor 10 x 0.1 = 1).
class ScrollingSystemTest : public ::testing::Test {
protected:
    static constexpr double FAST_FRAME = 0.1;

    void SetUp() override {
        engine::Canvas* canvas = ui.CreateCanvas();
        GameObject* root = &canvas->GetGameObject();
        view = UiHarness::CreateRect("View", root, {0, 1000, 1000, 400});
        view->AddComponent<engine::Image>();
        view->AddComponent<engine::RectMask2D>();
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetVertical(false);
        scroll->SetInertia(false);
        GameObject* content = GameObject::Create("Content", view);
        content->Transform().SetAnchorMin({0, 1});
        content->Transform().SetAnchorMax({0, 1});
        content->Transform().SetPivot({0, 1});
        content->Transform().SetSizeDelta({3000, 400});
        scroll->SetContent(&content->Transform());
        next = MakeArrow("Next", root, {1000, 1000, 80, 400});
        back = MakeArrow("Back", root, {0, 1500, 80, 400});
        pager = view->AddComponent<ScrollingSystem>();
        pager->SetScrollRect(scroll);
        pager->SetArrows(next, back);
        ui.RunFrame();
        pager->SetButtonsOnTop(12);
        pager->SetColumnsPerScreen(4);
        pager->PrepareScroll();
        ui.RunFrame();
    }

    static engine::Button* MakeArrow(std::string pName, GameObject* pParent, engine::Rect pRect) {
        GameObject* arrow = UiHarness::CreateRect(std::move(pName), pParent, pRect);
        arrow->AddComponent<engine::Image>();
        return arrow->AddComponent<engine::Button>();
    }

    void Settle() { ui.RunFrames(6, FAST_FRAME); }
    float Position() const { return scroll->HorizontalNormalizedPosition(); }
    void SetPosition(float pPosition) {
        scroll->SetHorizontalNormalizedPosition(pPosition);
        ui.RunFrame();
    }
    // A drag inside the view by pDelta canvas units (one unit is one screen pixel here).
    void Swipe(engine::Vector2 pDelta) {
        const engine::Vector2 from{500, 1200};
        ui.Drag(from, from + pDelta, 4);
    }
    bool Shown(engine::Button* pArrow) const { return pArrow->GetGameObject().ActiveSelf(); }

    UiHarness ui;
    GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Button* next = nullptr;
    engine::Button* back = nullptr;
    ScrollingSystem* pager = nullptr;
};

TEST_F(ScrollingSystemTest, PrepareScrollDerivesTheStepFromTheScreensAndKeepsItForOneScreen) {
    EXPECT_FLOAT_EQ(pager->ScrollAmount(), 0.5f);
    EXPECT_FLOAT_EQ(Position(), 0);

    pager->SetButtonsOnTop(20);
    pager->PrepareScroll();
    EXPECT_FLOAT_EQ(pager->ScrollAmount(), 0.25f);

    pager->SetButtonsOnTop(4);
    pager->PrepareScroll();
    EXPECT_FLOAT_EQ(pager->ScrollAmount(), 0.25f);
}

TEST_F(ScrollingSystemTest, NextArrowAndLeftSwipesWalkThePagesUpToTheEnd) {
    next->OnClick().Invoke();
    Settle();
    EXPECT_FLOAT_EQ(Position(), 0.5f);
    Swipe({-200, 0});
    Settle();
    EXPECT_FLOAT_EQ(Position(), 1.0f);
    EXPECT_FALSE(Shown(next));
    EXPECT_TRUE(Shown(back));

    // Past the end the swipe itself drags the content a little, and nothing pages it on.
    Swipe({-200, 0});
    EXPECT_FALSE(pager->IsMoving());
}

TEST_F(ScrollingSystemTest, RightSwipeReturnsToTheStartAndHidesTheBackArrow) {
    SetPosition(0.5f);
    EXPECT_TRUE(Shown(back));
    Swipe({200, 0});
    Settle();
    EXPECT_FLOAT_EQ(Position(), 0);
    EXPECT_FALSE(Shown(back));
    EXPECT_TRUE(Shown(next));
}

TEST_F(ScrollingSystemTest, ShortDragsSnapToTheNearestStop) {
    const struct {
        float start;
        float dragX;
        float stop;
    } cases[] = {{0.6f, 40, 0.5f}, {0.76f, -40, 1.0f}, {0.2f, 60, 0.0f}, {0.6f, -100, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        SetPosition(c.start);
        Swipe({c.dragX, 0});
        Settle();
        EXPECT_FLOAT_EQ(Position(), c.stop);
    }
}

TEST_F(ScrollingSystemTest, MostlyVerticalSwipeNeitherPagesNorSnaps) {
    SetPosition(0.5f);
    Swipe({-150, 400});
    const float afterDrag = Position();
    Settle();
    EXPECT_FALSE(pager->IsMoving());
    EXPECT_FLOAT_EQ(Position(), afterDrag);
    EXPECT_NE(afterDrag, 0.5f);
}

TEST_F(ScrollingSystemTest, AMoveStopsWhereItIsAfterItsTimeLimit) {
    pager->MoveNext();
    ui.RunFrames(30, 1.0 / 60.0);
    EXPECT_FALSE(pager->IsMoving());
    const float stopped = Position();
    EXPECT_GT(stopped, 0.4f);
    EXPECT_LT(stopped, 0.5f);
    ui.RunFrames(10, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(Position(), stopped);
}

TEST_F(ScrollingSystemTest, ArrowsFollowThePositionOnlyWhileChecking) {
    const struct {
        float position;
        bool next;
        bool back;
    } cases[] = {{0, true, false}, {0.01f, true, false}, {0.02f, true, true}, {0.5f, true, true},
                 {0.98f, true, true}, {0.99f, false, true}, {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        SetPosition(c.position);
        EXPECT_EQ(Shown(next), c.next);
        EXPECT_EQ(Shown(back), c.back);
    }

    pager->RemoveButtons();
    SetPosition(0.5f);
    pager->MoveNext();
    Settle();
    EXPECT_FLOAT_EQ(Position(), 1.0f);
    EXPECT_FALSE(Shown(next));
    EXPECT_FALSE(Shown(back));
}

TEST_F(ScrollingSystemTest, StepsWithoutStopsSkipTheMoveInsteadOfHanging) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float step : {0.0f, inf, std::numeric_limits<float>::quiet_NaN(), 1e-9f}) {
        SCOPED_TRACE(step);
        SetPosition(0.3f);
        pager->SetScrollAmount(step);
        engine::LogCapture log;
        pager->MoveNext();
        pager->MoveBack();
        pager->ResetPosition();
        EXPECT_FALSE(pager->IsMoving());
        EXPECT_TRUE(log.Contains("has no page stops", engine::LogLevel::Warning));
        EXPECT_FLOAT_EQ(Position(), 0.3f);
    }
}

TEST_F(ScrollingSystemTest, ContentWithinOneScreenOnlyReturnsToTheStart) {
    pager->SetButtonsOnTop(0);
    pager->PrepareScroll();
    ASSERT_FLOAT_EQ(pager->ScrollAmount(), -1.0f);
    SetPosition(0.4f);
    pager->MoveNext();
    Settle();
    EXPECT_FLOAT_EQ(Position(), 0);
}

}  // namespace
}  // namespace figurio
