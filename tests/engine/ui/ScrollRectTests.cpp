/*
 * Scrolls a wide row of content in a smaller view by setter, drag and wheel, and reads the result
 * from the content's anchored position. Content hung from its top-left moves to negative x as the
 * row scrolls on, and to positive y as a column does. Pointer and wheel input is queued and needs
 * a frame to take effect, while the position setters act at once. The drag tests cover the way
 * from press through dead zone and drag to release, after which inertia or the spring at an edge
 * moves the content further.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestComponents.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// A 1000 x 400 view at (0, 1000) over a 3000 x 400 row of content hung from its top-left.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        view = UiHarness::CreateRect("View", &canvas->GetGameObject(), {0, 1000, 1000, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        content = GameObject::Create("Content", view);
        // With anchors and pivot at the top-left corner, an anchored position of (0, 0) is the
        // start of the row, and x is the distance scrolled with its sign reversed.
        RectTransform& rect = content->Transform();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({3000, 400});
        scroll->SetContent(&rect);
        scroll->SetVertical(false);
        ui.RunFrame();
    }

    float ContentX() const { return content->Transform().AnchoredPosition().x; }

    UiHarness ui;
    Canvas* canvas = nullptr;
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromLeftToRight) {
    // The content is 2000 units wider than the view, so x is -2000 times the position. 1.5 gives
    // -3000: the setter doesn't clamp, and the getter reads the same value back.
    const struct {
        float normalised;
        float contentX;
    } cases[] = {{0, 0}, {0.25f, -500}, {0.5f, -1000}, {1, -2000}, {1.5f, -3000}};
    for (const auto& position : cases) {
        SCOPED_TRACE(position.normalised);
        scroll->SetHorizontalNormalizedPosition(position.normalised);
        EXPECT_FLOAT_EQ(ContentX(), position.contentX);
        EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), position.normalised);
    }
}

TEST_F(ScrollRectTest, ShortContentReadsAsTheStart) {
    EXPECT_FLOAT_EQ(scroll->ScrollableSize().x, 2000);
    // 600 units in a view of 1000 leave nothing to scroll. The size reads 0 and not -400, the
    // position reads as the start, and setting it moves nothing.
    content->Transform().SetSizeDelta({600, 400});
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    EXPECT_EQ(scroll->ScrollableSize().x, 0);
    EXPECT_EQ(scroll->ScrollableSize().y, 0);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(ContentX(), 0);
}

TEST_F(ScrollRectTest, ValueChangedReportsEachMove) {
    std::vector<float> seen;
    scroll->OnValueChanged().AddListener([&seen](Vector2 pPosition) { seen.push_back(pPosition.x); });
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // The same position again is no move, so the list gets two entries from three calls.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
}

TEST_F(ScrollRectTest, DragMovesTheContentFromWhereTheDragBegan) {
    // Without inertia the content must rest at the place of release, which the ten frames at the
    // end check.
    scroll->SetInertia(false);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    ui.PointerDown({500, 1200});
    ui.RunFrame();
    ui.PointerMove({495, 1200});  // inside the dead zone: nothing moves
    ui.RunFrame();
    EXPECT_FLOAT_EQ(ContentX(), -1000);
    ui.PointerMove({480, 1200});  // the drag begins here
    ui.RunFrame();
    EXPECT_FLOAT_EQ(ContentX(), -1000);
    // Motion counts from where the drag began, not from the press: 300 - 480 = -180, which takes
    // -1000 to -1180. The 20 units used to leave the dead zone don't make the content jump.
    ui.PointerMove({300, 1250});  // vertical motion is ignored by a row
    ui.RunFrame();
    EXPECT_FLOAT_EQ(ContentX(), -1180);
    EXPECT_EQ(content->Transform().AnchoredPosition().y, 0);
    EXPECT_TRUE(scroll->IsDragging());
    ui.PointerUp({300, 1250});
    ui.RunFrame();
    EXPECT_FALSE(scroll->IsDragging());
    ui.RunFrames(10);
    EXPECT_FLOAT_EQ(ContentX(), -1180);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndSlowsToAStop) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    ui.PointerDown({600, 1200});
    ui.RunFrame();
    // Ten moves of 20 units, one in each frame, so the content has a steady speed to the left at
    // the release.
    for (int x = 580; x >= 400; x -= 20) {
        ui.PointerMove({static_cast<float>(x), 1200});
        ui.RunFrame();
    }
    ui.PointerUp({400, 1200});
    ui.RunFrame();
    const float released = ContentX();
    EXPECT_LT(scroll->Velocity().x, -100);
    std::vector<float> steps;
    float previous = released;
    for (int i = 0; i < 10; ++i) {
        ui.RunFrame();
        // The content moves to negative x, so a step forward comes out positive here.
        steps.push_back(previous - ContentX());
        previous = ContentX();
    }
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GT(steps[i], 0);
        EXPECT_LT(steps[i], steps[i - 1]);  // slowing down
    }
    // The velocity has to reach exactly 0 and not just come close, or the content would creep on;
    // the frames after it check that it rests.
    EXPECT_TRUE(ui.Engine().RunUntil([this] { return scroll->Velocity().x == 0; }, 600));
    const float rest = ContentX();
    ui.RunFrames(5);
    EXPECT_EQ(ContentX(), rest);
}

TEST_F(ScrollRectTest, ElasticEdgeStretchesLessThanThePointerAndSpringsBack) {
    scroll->SetInertia(false);
    ui.PointerDown({300, 1200});
    ui.RunFrame();
    // Leaves the dead zone and starts the drag at 320, so the next move is 200 units. The content
    // is at its start, and all of that goes past the edge.
    ui.PointerMove({320, 1200});
    ui.RunFrame();
    ui.PointerMove({520, 1200});  // 200 units past the left edge
    ui.RunFrame();
    EXPECT_NEAR(ContentX(), RubberDelta(200, 1000), 1e-3f);
    EXPECT_GT(ContentX(), 0);
    EXPECT_LT(ContentX(), 200);
    ui.PointerUp({520, 1200});
    ui.RunFrame();
    // The spring works although inertia is off, and it begins in the frame of the release. It has
    // to end at exactly 0.
    const float afterRelease = ContentX();
    EXPECT_LT(afterRelease, RubberDelta(200, 1000));
    EXPECT_TRUE(ui.Engine().RunUntil([this] { return ContentX() == 0; }, 120));
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdge) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetHorizontalNormalizedPosition(1);
    // Pulls 200 units further left from the end of the row, where x is already at its lowest
    // value.
    ui.Drag({300, 1200}, {100, 1200});
    EXPECT_FLOAT_EQ(ContentX(), -2000);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, RubberBandTable) {
    // The stretch has the sign of the pull: 100 past the edge of a 1000-unit view gives about 52,
    // and -100 gives -52. However far the pull goes, it approaches the size of the view, and a
    // view of size 0 gives 0 instead of a division by zero.
    const struct {
        float over;
        float view;
        float expected;
    } cases[] = {{0, 1000, 0}, {100, 1000, 1000 * (1 - 1 / 1.055f)}, {-100, 1000, -1000 * (1 - 1 / 1.055f)},
                 {1e9f, 1000, 1000}, {50, 0, 0}};
    for (const auto& band : cases) {
        EXPECT_NEAR(RubberDelta(band.over, band.view), band.expected, 1e-2f) << band.over << " over " << band.view;
    }
}

TEST_F(ScrollRectTest, WheelScrollsARowForwardTowardsTheUser) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(100);
    // Two steps of 100 units. A row answers to both wheel axes: the vertical one backwards and the
    // horizontal one forwards both move it on.
    ui.Wheel({500, 1200}, {0, -2});
    ui.RunFrame();
    EXPECT_FLOAT_EQ(ContentX(), -200);
    ui.Wheel({500, 1200}, {1, 0});
    ui.RunFrame();
    EXPECT_FLOAT_EQ(ContentX(), -300);
    // Ten steps back would be 1000 units from -300, so the clamp stops the content at 0.
    ui.Wheel({500, 1200}, {0, 10});
    ui.RunFrame();
    EXPECT_FLOAT_EQ(ContentX(), 0);
}

TEST_F(ScrollRectTest, WheelScrollsAColumnUpAwayFromTheUser) {
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    content->Transform().SetSizeDelta({1000, 2000});
    // The content is 1600 units higher than the view, so half of it is 800. Vertical positions run
    // from 1 at the top to 0 at the bottom.
    scroll->SetVerticalNormalizedPosition(0.5f);  // content's top 800 above the view
    ui.Wheel({500, 1200}, {0, 1});
    ui.RunFrame();
    // One step at the sensitivity the component starts with moves the content down by 60 units,
    // towards its top.
    EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition().y, 740);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 740.0f / 1600, 1e-5f);
}

TEST_F(ScrollRectTest, DragEventsAlsoReachAListenerBesideTheView) {
    // Sits on the same object as the scroll view. Both have to get the drag: the journal shows
    // this one's events, and the content's position shows that the view scrolled too.
    auto* pager = view->AddComponent<test::DragOnly>();
    ui.Drag({600, 1200}, {300, 1200}, 3);
    EXPECT_EQ(test::TakeJournal(), (std::vector<std::string>{"d.BeginDrag", "d.Drag", "d.Drag", "d.Drag", "d.EndDrag"}));
    EXPECT_EQ(pager->last.pressPosition, Vector2(600, 1200));
    EXPECT_EQ(pager->last.position, Vector2(300, 1200));
    EXPECT_LT(ContentX(), -100);
}

}  // namespace
}  // namespace engine
