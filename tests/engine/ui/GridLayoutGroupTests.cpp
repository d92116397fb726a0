#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// A 400 wide, 300 high group at (100, 100) of canvas space (top edge at y 400).
class GridLayoutGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        group = UiHarness::CreateRect("Grid", &canvas->GetGameObject(), {100, 100, 400, 300});
        grid = group->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
    }

    GameObject* AddChild() {
        GameObject* child = UiHarness::CreateRect("Cell" + std::to_string(group->ChildCount()), group, {0, 0, 10, 10});
        child->Transform().SetPivot({0.5f, 0.5f});
        return child;
    }

    UiHarness ui;
    Canvas* canvas = nullptr;
    GameObject* group = nullptr;
    GridLayoutGroup* grid = nullptr;
};

struct GridCase {
    const char* name;
    int columns;
    float spacing;
    float rowSpacing;
    RectOffset padding;
    TextAnchor alignment;
    std::vector<Rect> expected;  // canvas space, y up
};

TEST_F(GridLayoutGroupTest, PlacesCellsRowByRow) {
    const GridCase cases[] = {
        {"two columns from the top-left", 2, 0, 0, {}, TextAnchor::UpperLeft,
         {{100, 350, 100, 50}, {200, 350, 100, 50}, {100, 300, 100, 50}}},
        {"spacing across and down, with padding", 2, 10, 20, {5, 0, 7, 0}, TextAnchor::UpperLeft,
         {{105, 343, 100, 50}, {215, 343, 100, 50}, {105, 273, 100, 50}}},
        {"three columns centred: a block of 320 starts 40 in", 3, 10, 0, {}, TextAnchor::UpperCenter,
         {{140, 350, 100, 50}, {250, 350, 100, 50}, {360, 350, 100, 50}}},
        {"one column at the right", 1, 0, 5, {0, 10, 0, 0}, TextAnchor::UpperRight,
         {{390, 350, 100, 50}, {390, 295, 100, 50}, {390, 240, 100, 50}}},
    };
    std::vector<GameObject*> cells{AddChild(), AddChild(), AddChild()};
    for (const GridCase& layout : cases) {
        SCOPED_TRACE(layout.name);
        grid->SetColumns(layout.columns);
        grid->SetSpacing(layout.spacing);
        grid->SetRowSpacing(layout.rowSpacing);
        grid->SetPadding(layout.padding);
        grid->SetChildAlignment(layout.alignment);
        ui.RunFrame();
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i]->Transform().RectInCanvas(), layout.expected[i]) << "cell " << i;
        }
    }
}

TEST_F(GridLayoutGroupTest, FittedHeightFollowsTheActiveChildrenAndKeepsTheTopEdge) {
    // Pivot on the top edge, as a scroll view's content has it, so growing moves the bottom.
    group->Transform().SetPivot({0, 1});
    group->Transform().SetAnchoredPosition({100, 400});
    grid->SetFitHeight(true);
    grid->SetRowSpacing(10);
    grid->SetPadding({0, 0, 20, 30});
    ui.RunFrame();
    // No rows: only the padding.
    EXPECT_FLOAT_EQ(group->Transform().Size().y, 50);

    GameObject* first = AddChild();
    AddChild();
    GameObject* third = AddChild();
    ui.RunFrame();
    // Two rows: 20 + 50 + 10 + 50 + 30.
    EXPECT_FLOAT_EQ(group->Transform().Size().y, 160);
    EXPECT_EQ(first->Transform().RectInCanvas(), (Rect{100, 330, 100, 50}));

    third->SetActive(false);
    ui.RunFrame();
    EXPECT_FLOAT_EQ(group->Transform().Size().y, 100);
    EXPECT_EQ(first->Transform().RectInCanvas(), (Rect{100, 330, 100, 50}));
}

TEST_F(GridLayoutGroupTest, FittingColumnsReflowAsTheGroupWidens) {
    grid->SetFitColumns(true);
    grid->SetColumns(2);
    grid->SetSpacing(10);
    grid->SetPadding({20, 20, 0, 0});
    grid->SetChildAlignment(TextAnchor::UpperLeft);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(AddChild());
    }
    struct WidthCase {
        float width;
        int columns;
    };
    // Inside 40 of padding, n cells of 100 take 110 n - 10.
    const WidthCase cases[] = {
        {100, 2},  // narrower than two cells: never fewer than the least
        {250, 2},  // 210 inside: exactly two
        {359, 2},  // 319 inside: one short of three
        {360, 3},  // 320 inside: exactly three
        {810, 7},  // room for seven
        {2000, 17},  // 1960 inside: 18 would take 1970
    };
    for (const WidthCase& testCase : cases) {
        SCOPED_TRACE(testCase.width);
        group->Transform().SetSizeDelta({testCase.width, 300});
        ui.RunFrame();
        EXPECT_EQ(grid->ColumnsInUse(), testCase.columns);
        const size_t columns = static_cast<size_t>(testCase.columns);
        // The cell after the last column opens the second row at the left edge.
        for (size_t i = 0; i < cells.size(); ++i) {
            const Rect cell = cells[i]->Transform().RectInCanvas();
            EXPECT_FLOAT_EQ(cell.x, 120 + static_cast<float>(i % columns) * 110) << "cell " << i;
            EXPECT_FLOAT_EQ(cell.y, 350 - static_cast<float>(i / columns) * 50) << "cell " << i;
        }
    }
    // Without fitting, the count is fixed whatever the width.
    grid->SetFitColumns(false);
    ui.RunFrame();
    EXPECT_EQ(grid->ColumnsInUse(), 2);
    EXPECT_FLOAT_EQ(cells[2]->Transform().RectInCanvas().y, 300);
}

}  // namespace
}  // namespace engine
