/*
 * Drives a ScrollingSystem pager on a real strip in a headless UI and checks where the strip comes
 * to rest and which arrows show. Positions are normalised from 0 to 1, and whole pages stand at
 * evenly spaced stops. Tests fill the strip first, which fits the pages and prepares the pager,
 * then turn pages by arrow, swipe or direct call. They run frames until the move has ended before
 * reading the position, except where the glide itself is under test. Most tests share a fixture
 * that remembers the page count of the last fill, since the expected stops derive from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/ScrollingSystem.h"
#include "engine/platform/DesktopSettings.h"
#include "editor/TestStrip.h"
#include "engine/core/Log.h"

namespace figurio {
namespace {

using test::TestStrip;

// The column of the i-th button: runs of pRun alternate between the rows (0: one row).
int ColumnOf(int pIndex, int pRun) { return pRun <= 0 ? pIndex : (pIndex / pRun / 2) * pRun + pIndex % pRun; }

// The first page is at 0 and the last at 1, so four pages stand at 0, 1/3, 2/3 and 1. A single
// page has no gap to divide by and stays at 0.
float StopOf(int pPage, int pPages) {
    return pPages > 1 ? static_cast<float>(pPage) / static_cast<float>(pPages - 1) : 0;
}

// Every button of page pPage (four columns a page) wholly shown, every other one wholly hidden.
void ExpectShowsPage(const TestStrip& pStrip, int pPage, int pRun) {
    for (size_t i = 0; i < pStrip.buttons.size(); ++i) {
        // With runs of four, button 9 is in column (9 / 4 / 2) * 4 + 9 % 4 = 5, and 5 / 4 puts it
        // on page 1.
        const bool onPage = ColumnOf(static_cast<int>(i), pRun) / 4 == pPage;
        // Hidden is checked in its own right, not as the opposite of shown: a button cut by the
        // clip's edge is neither, and fails on either side.
        EXPECT_TRUE(onPage ? pStrip.WhollyShown(*pStrip.buttons[i]) : pStrip.WhollyHidden(*pStrip.buttons[i]))
            << "page " << pPage << ", button " << i;
    }
}

// The strip of TestStrip: a 1000-unit view, a column every 250 from 25, four columns a page.
class ScrollingSystemTest : public ::testing::Test {
protected:
    // Must run before StopOf is used: until then pages is 1 and every stop is 0.
    void Fill(int pCount) { pages = strip.Fill(pCount).pages; }
    float StopOf(int pPage) const { return figurio::StopOf(pPage, pages); }
    void ExpectShowsPage(int pPage) const { figurio::ExpectShowsPage(strip, pPage, 0); }

    // Declared before strip, which is built from it and keeps a reference to it.
    engine::UiHarness ui;
    TestStrip strip{ui};
    int pages = 1;
};

TEST_F(ScrollingSystemTest, PrepareScrollMakesWholePagesOfTheCounts) {
    // Differs from every computed step below, so a step that was left alone can't be mistaken for
    // one that was worked out.
    const float kept = 0.2f;
    const struct {
        float buttonsOnTop;
        float columnsPerScreen;
        float step;
        bool arrows;
    } cases[] = {
        {12, 4, 0.5f, true},          // three screens: stops 0, 0.5, 1
        {20, 4, 0.25f, true},
        {6, 4, 1.0f, true},           // a short second page is a page: not a step of 2
        {13, 4, 1.0f / 3, true},
        {4, 4, kept, false},          // one screen: the step is kept, no arrows
        {3, 4, kept, false},
        {0, 4, kept, false},          // nothing counted: not a step of -1
        {5, 0, kept, false},          // no columns a screen: no division by zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttonsOnTop << " / " << c.columnsPerScreen);
        strip.pager->SetScrollAmount(kept);
        // A panel that switches the arrows off before preparing is overruled by its pages.
        strip.pager->RemoveButtons();
        // The counts are given by hand, with no buttons built, so the step can only come from
        // them: 13 columns at 4 a screen round up to 4 screens, with 3 gaps of 1/3.
        strip.pager->SetButtonsOnTop(c.buttonsOnTop);
        strip.pager->SetColumnsPerScreen(c.columnsPerScreen);
        strip.pager->PrepareScroll();
        EXPECT_FLOAT_EQ(strip.pager->ScrollAmount(), c.step);
        EXPECT_EQ(strip.pager->DoCheck(), c.arrows);
        EXPECT_FLOAT_EQ(strip.Position(), 0);
    }
}

TEST(ScrollingSystem, ArrowsWalkEveryWholePageAndShowByPosition) {
    const struct {
        int buttons;
        int run;
        int pages;
    } cases[] = {{5, 0, 2}, {9, 0, 3}, {13, 0, 4}, {10, 4, 2}, {18, 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttons << " buttons in runs of " << c.run);
        // A new strip for each case, because Fill adds to the buttons already there.
        engine::UiHarness ui;
        TestStrip strip(ui);
        const int pages = strip.Fill(c.buttons, c.run).pages;
        ASSERT_EQ(pages, c.pages);
        for (int page = 0; page < pages; ++page) {
            EXPECT_NEAR(strip.Position(), StopOf(page, pages), 1e-5) << "page " << page;
            ExpectShowsPage(strip, page, c.run);
            EXPECT_EQ(strip.Shown(strip.back), page > 0) << "page " << page;
            // Asserted, not just expected: the click below is invoked on the button directly and
            // would go through even if the arrow were hidden.
            ASSERT_EQ(strip.Shown(strip.next), page < pages - 1) << "page " << page;
            if (page < pages - 1) {
                strip.next->OnClick().Invoke();
                strip.Settle();
            }
        }
        for (int page = pages - 1; page > 0; --page) {
            strip.back->OnClick().Invoke();
            strip.Settle();
            EXPECT_NEAR(strip.Position(), StopOf(page - 1, pages), 1e-5);
            ExpectShowsPage(strip, page - 1, c.run);
        }
        EXPECT_FALSE(strip.Shown(strip.back));
    }
}

// Thirteen columns make 4000 units of content in a 1000-unit view, so 3000 units of range. A drag
// of -101 moves the position only about 0.03, yet must turn the page, while one of -100 must fall
// back to 0.
TEST_F(ScrollingSystemTest, SwipesTurnOnePageFromWhereTheyBeganAndShortDragsSnapBack) {
    Fill(13);
    ASSERT_EQ(pages, 4);
    const struct {
        const char* what;
        int from;
        engine::Vector2 drag;
        int to;
    } cases[] = {
        {"just past the threshold", 0, {-101, 0}, 1},
        {"at the threshold: a short drag", 0, {-100, 0}, 0},
        {"right", 2, {150, 0}, 1},
        {"a long swipe is one page", 1, {-700, 0}, 2},
        {"a long swipe back", 3, {800, 0}, 2},
        {"past the end", 3, {-300, 0}, 3},
        {"before the start", 0, {300, 0}, 0},
        {"mostly vertical: no page turn, but back on its page", 1, {-150, 400}, 1},
        {"short", 2, {60, 0}, 2},
        {"short, the other way", 2, {-90, 10}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case exactly on a stop, whatever the case before left behind.
        strip.SetPosition(StopOf(c.from));
        strip.Swipe(c.drag);
        strip.Settle();
        EXPECT_NEAR(strip.Position(), StopOf(c.to), 1e-5);
        EXPECT_FALSE(strip.pager->IsMoving());
        ExpectShowsPage(c.to);
    }
}

TEST_F(ScrollingSystemTest, ADragBetweenStopsSnapsToTheNearest) {
    Fill(9);
    ASSERT_FLOAT_EQ(strip.pager->ScrollAmount(), 0.5f);
    // 2000 units of range: a 40-unit drag moves the position by about 0.02.
    const struct {
        float start;
        float dragX;
        float stop;
    } cases[] = {{0.6f, 40, 0.5f}, {0.76f, -40, 1.0f}, {0.2f, 60, 0.0f}, {0.6f, -100, 0.5f}, {0.8f, 40, 1.0f}};
    // No drag here exceeds 100 units, so none turns a page and the nearest stop decides. From 0.6,
    // a drag of -100 reaches about 0.65, still below the midpoint 0.75, and returns to 0.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        strip.SetPosition(c.start);
        strip.Swipe({c.dragX, 0});
        strip.Settle();
        EXPECT_FLOAT_EQ(strip.Position(), c.stop);
    }
}

TEST_F(ScrollingSystemTest, ArrowsFollowThePositionOnlyWhileChecking) {
    Fill(9);
    const struct {
        float position;
        bool next;
        bool back;
    } cases[] = {{0, true, false}, {0.01f, true, false}, {0.02f, true, true}, {0.5f, true, true},
                 {0.98f, true, true}, {0.99f, false, true}, {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        strip.SetPosition(c.position);
        EXPECT_EQ(strip.Shown(strip.next), c.next);
        EXPECT_EQ(strip.Shown(strip.back), c.back);
    }

    // From here the arrows stay hidden even at 0.5, where both showed above, but moves still work.
    strip.pager->RemoveButtons();
    strip.SetPosition(0.5f);
    strip.pager->MoveNext();
    strip.Settle();
    EXPECT_FLOAT_EQ(strip.Position(), 1.0f);
    EXPECT_FALSE(strip.Shown(strip.next));
    EXPECT_FALSE(strip.Shown(strip.back));
}

TEST_F(ScrollingSystemTest, AMoveLandsOnItsStopWhenItsTimeIsUp) {
    Fill(5);
    ASSERT_EQ(pages, 2);
    strip.next->OnClick().Invoke();
    // Twelve frames are 0.2 s, midway through the move; the fourteen after them bring it to about
    // 0.43 s.
    ui.RunFrames(12, 1.0 / 60.0);
    EXPECT_TRUE(strip.pager->IsMoving());
    EXPECT_GT(strip.Position(), 0.5f);
    EXPECT_LT(strip.Position(), 1.0f);
    // The glide alone would still be about 1 % short after 0.4 s: the arrow would stay.
    ui.RunFrames(14, 1.0 / 60.0);
    EXPECT_FALSE(strip.pager->IsMoving());
    EXPECT_FLOAT_EQ(strip.Position(), 1.0f);
    EXPECT_FALSE(strip.Shown(strip.next));
    ExpectShowsPage(1);
}

TEST_F(ScrollingSystemTest, WithReducedMotionAPageTurnLandsInOneFrame) {
    Fill(9);
    ASSERT_EQ(pages, 3);
    // The setting isn't tied to this strip and would outlast the test, so it is put back below.
    // The checks in between are EXPECTs, so a failing one still reaches the reset.
    engine::DesktopSettings::Apply({.reducedMotion = true});
    strip.next->OnClick().Invoke();
    ui.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(strip.Position(), StopOf(1)) << "no glide: the next page at once";
    ExpectShowsPage(1);
    // The keyboard's page turn goes the same way.
    EXPECT_TRUE(strip.pager->OnPage(1));
    ui.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(strip.Position(), StopOf(2));
    engine::DesktopSettings::Apply({});
    strip.back->OnClick().Invoke();
    ui.RunFrame(1.0 / 60.0);
    EXPECT_GT(strip.Position(), StopOf(1)) << "full motion glides again";
}

TEST_F(ScrollingSystemTest, ADragTakesTheStripOverFromAMoveInProgress) {
    Fill(9);
    strip.next->OnClick().Invoke();
    ui.RunFrames(3, 1.0 / 60.0);
    ui.PointerDown({500, 1200});
    ui.RunFrame(1.0 / 60.0);
    for (float x : {490.0f, 480.0f, 470.0f}) {
        ui.PointerMove({x, 1200});
        ui.RunFrame(1.0 / 60.0);
    }
    EXPECT_FALSE(strip.pager->IsMoving());
    const float held = strip.Position();
    // Half a second with the pointer held still: a move that was only paused, or still running,
    // would shift the strip in that time.
    ui.RunFrames(30, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(strip.Position(), held);
    // The drag covered 30 units, too short for a page turn, so the release snaps to the nearest
    // stop.
    ui.PointerUp({470, 1200});
    strip.Settle();
    EXPECT_FLOAT_EQ(strip.Position(), 0.5f);
}

TEST_F(ScrollingSystemTest, AStripThatFitsItsViewHasNoArrowsAndNeverMoves) {
    Fill(3);
    // Forces the arrow check on, which preparing a single page leaves off, to show that the arrows
    // stay hidden even then.
    strip.pager->SetDoCheck(true);
    ui.RunFrame();
    EXPECT_FALSE(strip.Shown(strip.next));
    EXPECT_FALSE(strip.Shown(strip.back));
    // A step that does have stops, so it is the lack of range that keeps the strip still, not a
    // missing stop.
    strip.pager->SetScrollAmount(0.5f);
    for (engine::Vector2 drag : {engine::Vector2{-300, 0}, engine::Vector2{300, 0}, engine::Vector2{-50, 0}}) {
        strip.Swipe(drag);
        strip.pager->MoveNext();
        EXPECT_FALSE(strip.pager->IsMoving());
        strip.Settle();
        EXPECT_FLOAT_EQ(strip.Position(), 0);
        EXPECT_FALSE(strip.Shown(strip.next));
    }
}

TEST_F(ScrollingSystemTest, StepsWithoutStopsSkipTheMoveInsteadOfHanging) {
    Fill(9);
    const float inf = std::numeric_limits<float>::infinity();
    // The last step is finite, but walking from 0 to 0.3 with it would take 300 million steps.
    for (float step : {0.0f, inf, std::numeric_limits<float>::quiet_NaN(), 1e-9f}) {
        SCOPED_TRACE(step);
        // Lies on no page stop, so a stray move or a reset to the start would show in the final
        // check.
        strip.SetPosition(0.3f);
        strip.pager->SetScrollAmount(step);
        // Captured anew for each step, so a warning from an earlier one can't satisfy the check.
        engine::LogCapture log;
        strip.pager->MoveNext();
        strip.pager->MoveBack();
        strip.pager->ResetPosition();
        EXPECT_FALSE(strip.pager->IsMoving());
        EXPECT_TRUE(log.Contains("has no page stops", engine::LogLevel::Warning));
        EXPECT_FLOAT_EQ(strip.Position(), 0.3f);
    }
}

}  // namespace
}  // namespace figurio
