/*
 * Places three children of different sizes with row and column layout groups and compares their
 * rects in canvas space, where y points up. A change to a group or a child only marks the layout
 * as out of date, and the frame's layout phase then does the work. The tests therefore change
 * something, run a frame and read the rects, or ask for a rebuild at once. A global pass counter
 * shows that several changes share one pass and that quiet frames need none.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// A 400 x 300 group at (100, 100) with three children of 50 x 40, 80 x 60 and 30 x 20.
class LayoutGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        group = UiHarness::CreateRect("Group", &canvas->GetGameObject(), {100, 100, 400, 300});
        const Vector2 sizes[] = {{50, 40}, {80, 60}, {30, 20}};
        for (int i = 0; i < 3; ++i) {
            GameObject* child = UiHarness::CreateRect("Child" + std::to_string(i), group, {0, 0, sizes[i].x, sizes[i].y});
            // With the pivot in the middle, a group has to allow for half of each child's size to
            // bring the rect's corner to the expected place.
            child->Transform().SetPivot({0.5f, 0.5f});
            children.push_back(child);
        }
    }

    // Each child's rect in canvas space.
    std::vector<Rect> ChildRects() const {
        std::vector<Rect> rects;
        for (const GameObject* child : children) {
            rects.push_back(child->Transform().RectInCanvas());
        }
        return rects;
    }

    UiHarness ui;
    Canvas* canvas = nullptr;
    GameObject* group = nullptr;
    std::vector<GameObject*> children;
};

// One row of the placement table. Padding is given as left, right, top, bottom.
struct LayoutCase {
    const char* name;
    bool horizontal;
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    std::vector<Rect> expected;  // canvas space, y up; the group spans x 100..500, y 100..400
};

TEST_F(LayoutGroupTest, PlacesChildrenInOrder) {
    // In the second row the first child starts at x 100 + 10 = 110, and the next ones at 110 + 50
    // + 7 = 167 and 167 + 80 + 7 = 254. The top is at 400 - 5 = 395, so a child 40 high has its y
    // at 355. For the lower right, the block of 160 starts at 500 - 20 - 160 = 320 and stands on
    // 100 + 10 = 110. A negative spacing makes neighbours overlap: 60 + 50 - 10 = 100.
    const LayoutCase cases[] = {
        {"row from the top-left", true, {}, 0, TextAnchor::UpperLeft,
         {{100, 360, 50, 40}, {150, 340, 80, 60}, {230, 380, 30, 20}}},
        {"row with spacing and padding", true, {10, 0, 5, 0}, 7, TextAnchor::UpperLeft,
         {{110, 355, 50, 40}, {167, 335, 80, 60}, {254, 375, 30, 20}}},
        {"row centred both ways", true, {}, 10, TextAnchor::MiddleCenter,
         // Block 180 wide: starts at 100 + (400 - 180) / 2 = 210.
         {{210, 230, 50, 40}, {270, 220, 80, 60}, {360, 240, 30, 20}}},
        {"row to the lower right, right and bottom padding", true, {0, 20, 0, 10}, 0, TextAnchor::LowerRight,
         {{320, 110, 50, 40}, {370, 110, 80, 60}, {450, 110, 30, 20}}},
        {"negative padding reaches past the edges", true, {-40, 0, -30, 0}, -10, TextAnchor::UpperLeft,
         {{60, 390, 50, 40}, {100, 370, 80, 60}, {170, 410, 30, 20}}},
        {"column from the top-left", false, {}, 0, TextAnchor::UpperLeft,
         {{100, 360, 50, 40}, {100, 300, 80, 60}, {100, 280, 30, 20}}},
        {"column centred with spacing", false, {}, 5, TextAnchor::MiddleCenter,
         // Block 130 high: top at 400 - (300 - 130) / 2 = 315.
         {{275, 275, 50, 40}, {260, 210, 80, 60}, {285, 185, 30, 20}}},
        {"column at the upper right with padding", false, {0, 15, 25, 0}, 0, TextAnchor::UpperRight,
         {{435, 335, 50, 40}, {405, 275, 80, 60}, {455, 255, 30, 20}}},
    };
    for (const LayoutCase& layout : cases) {
        SCOPED_TRACE(layout.name);
        // The cast gives both branches of the conditional one type, as the two group classes don't
        // convert to each other.
        LayoutGroup* layoutGroup = layout.horizontal ? static_cast<LayoutGroup*>(group->AddComponent<HorizontalLayoutGroup>())
                                                     : group->AddComponent<VerticalLayoutGroup>();
        layoutGroup->SetPadding(layout.padding);
        layoutGroup->SetSpacing(layout.spacing);
        layoutGroup->SetChildAlignment(layout.alignment);
        ui.RunFrame();
        EXPECT_EQ(ChildRects(), layout.expected);
        // Without this the next row would add a second group to the same object, and both would
        // place the children.
        group->RemoveComponent(layoutGroup);
    }
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoRoom) {
    group->AddComponent<HorizontalLayoutGroup>();
    children[0]->SetActive(false);
    ui.RunFrame();
    // Without the first child the second starts at the group's left edge, 100; once it is active
    // again, its 50 units push the second back to 150.
    EXPECT_EQ(children[1]->Transform().RectInCanvas(), (Rect{100, 340, 80, 60}));
    children[0]->SetActive(true);
    ui.RunFrame();
    EXPECT_EQ(children[1]->Transform().RectInCanvas(), (Rect{150, 340, 80, 60}));
}

TEST_F(LayoutGroupTest, OnePassPerFrameAndNoneWhenNothingChanged) {
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    ui.RunFrame();
    // The counter is shared by all layouts, so only its difference from this value means anything.
    // It is read after a frame that has done the first layout.
    const uint64_t passes = LayoutRebuilder::PassCount();
    ui.RunFrames(3);
    EXPECT_EQ(LayoutRebuilder::PassCount(), passes);
    // Several changes in one frame: one pass, at the frame's layout phase, not at the setter.
    layout->SetSpacing(10);
    layout->SetPadding({5, 0, 0, 0});
    // Resizing a child calls for a layout just as a change to the group does.
    children[0]->Transform().SetSizeDelta({60, 40});
    // Still the old place, 100 + 50: neither the setters nor the resize move a sibling by
    // themselves.
    EXPECT_EQ(children[1]->Transform().RectInCanvas().x, 150);
    ui.RunFrame();
    EXPECT_EQ(LayoutRebuilder::PassCount(), passes + 1);
    EXPECT_EQ(children[1]->Transform().RectInCanvas().x, 100 + 5 + 60 + 10);
    ui.RunFrames(2);
    EXPECT_EQ(LayoutRebuilder::PassCount(), passes + 1);
}

TEST_F(LayoutGroupTest, ForceRebuildLaysOutAtOnce) {
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    ui.RunFrame();
    // This change is still waiting when the rebuild is forced, and no frame runs before the
    // checks, so the rebuild has to include it.
    layout->SetSpacing(20);
    // A nested row: the inner group is placed by the outer one, then lays out its own child.
    GameObject* inner = UiHarness::CreateRect("Inner", group, {0, 0, 100, 100});
    inner->AddComponent<HorizontalLayoutGroup>()->SetChildAlignment(TextAnchor::LowerRight);
    GameObject* leaf = UiHarness::CreateRect("Leaf", inner, {0, 0, 10, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->Transform());
    EXPECT_EQ(children[1]->Transform().RectInCanvas().x, 170);
    // The inner group comes fourth in the row, at x 320, and with its height of 100 hangs from the
    // top at 400, so its y is 300.
    EXPECT_EQ(inner->Transform().RectInCanvas(), (Rect{100 + 50 + 20 + 80 + 20 + 30 + 20, 300, 100, 100}));
    // The lower right corner of the inner group: 320 + 100 - 10 = 410, at the same bottom of 300.
    EXPECT_EQ(leaf->Transform().RectInCanvas(), (Rect{410, 300, 10, 10}));
}

}  // namespace
}  // namespace engine
