#include <gtest/gtest.h>

#include "editor/StripPages.h"
#include "editor/TestStrip.h"

namespace figurio {
namespace {

using test::TestStrip;

TEST(StripPages, PagesHoldTheColumnsThatFitAndTheContentIsWholePagesWide) {
    const struct {
        const char* what;
        TestStrip::Shape shape;
        int buttons;
        int run;
        int maxPerPage;
        int columns;
        int perPage;
        int pages;
        float contentWidth;
    } cases[] = {
        // A column every 250 from 25: four end at 975.
        {"one short page", {}, 3, 0, 4, 3, 4, 1, 1000},
        {"one full page", {}, 4, 0, 4, 4, 4, 1, 1000},
        {"a short last page", {}, 5, 0, 4, 5, 4, 2, 2000},
        {"runs of four in two rows", {}, 10, 4, 4, 6, 4, 2, 2000},
        {"three pages", {}, 9, 0, 4, 9, 4, 3, 3000},
        {"the panel asks for fewer", {}, 9, 0, 3, 9, 3, 3, 1000 + 2 * 750},
        // 25 + 3 x 300 - 50 = 875 fits, a fourth would end at 1175.
        {"wide buttons", {.buttonWidth = 250}, 7, 0, 4, 7, 3, 3, 1000 + 2 * 900},
        // Exactly to the edge still fits: 50 + 4 x 250 - 50 = 1000.
        {"to the edge", {.rowX = 50, .paddingLeft = 0}, 8, 0, 4, 8, 4, 2, 2000},
        // Padding that reaches left of the row: the first column stands at 156 - 99 = 57.
        {"negative padding", {.viewWidth = 1080, .rowX = 156, .paddingLeft = -99, .buttonWidth = 200, .spacing = 55},
         10, 4, 4, 6, 4, 2, 1080 + 1020},
        {"no buttons", {}, 0, 0, 4, 0, 4, 1, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::UiHarness ui;
        TestStrip strip(ui, c.shape);
        const StripPages::Layout layout = strip.Fill(c.buttons, c.run, c.maxPerPage);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.columnsPerPage, c.perPage);
        EXPECT_EQ(layout.pages, c.pages);
        EXPECT_FLOAT_EQ(strip.content->Transform().SizeDelta().x, c.contentWidth);
        EXPECT_FLOAT_EQ(layout.pageWidth, c.buttons ? c.perPage * (c.shape.buttonWidth + c.shape.spacing) : 0);
    }
}

TEST(StripPages, TheClipIsNarrowedToThePageHalfwayIntoTheGaps) {
    engine::UiHarness ui;
    // Columns every 250 from 100: a page of three ends at 800, a fourth would end at 1050.
    TestStrip strip(ui, {.paddingLeft = 100});
    strip.Fill(7);
    EXPECT_FLOAT_EQ(strip.mask->GetPadding().left, 75);
    EXPECT_FLOAT_EQ(strip.mask->GetPadding().right, 1000 - 825);
    // The next page's first column, 50 beyond the page, is hidden whole.
    EXPECT_TRUE(strip.WhollyShown(*strip.buttons[2]));
    EXPECT_TRUE(strip.WhollyHidden(*strip.buttons[3]));

    // Emptied, the strip clips nothing.
    for (engine::GameObject* button : strip.buttons) {
        button->SetActive(false);
    }
    StripPages::Fit(*strip.scroll, {strip.rows[0], strip.rows[1]}, 4);
    EXPECT_FLOAT_EQ(strip.mask->GetPadding().left, 0);
    EXPECT_FLOAT_EQ(strip.mask->GetPadding().right, 0);
}

TEST(StripPages, AButtonWiderThanTheViewIsStillReachableToItsEnd) {
    engine::UiHarness ui;
    TestStrip strip(ui, {.buttonWidth = 1200});
    const StripPages::Layout layout = strip.Fill(2);
    EXPECT_EQ(layout.columnsPerPage, 1);
    EXPECT_EQ(layout.pages, 2);
    strip.SetPosition(1);
    EXPECT_NEAR(strip.Bounds(*strip.buttons[1]).XMax(), strip.Bounds(*strip.view).XMax(), 0.01f);
}

}  // namespace
}  // namespace figurio
