/*
 * Checks that a saved window placement is fitted to the desktops at hand, survives a round trip
 * through a file, and is followed by a real window. The first two tests work on plain values and a
 * temporary file. The last opens a window on a private X server, so it first points the
 * environment at that server and afterwards polls for events until the window's size has changed.
 */
#include "engine/platform/WindowPlacement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "engine/platform/OpenTestWindow.h"
#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/Window.h"
#include "engine/platform/XvfbServer.h"

namespace engine {
namespace {

TEST(WindowPlacementTest, IsFittedToTheDesktopsThereAreNow) {
    // The second desktop starts at x = 1920, where the first one ends, and is both narrower and
    // lower, so the choice of desktop shows in the result.
    const std::vector<RectInt> two{{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    const PixelSize minimum{360, 640};
    struct Case {
        const char* name;
        RectInt saved;
        RectInt expected;
    };
    // Size is settled before position. A window at x 1500, 600 wide, has 420 columns on the
    // primary desktop and 180 on the second, so it belongs to the primary and moves to 1920 - 600
    // = 1320. The one from the missing desktop ends up at the far corner of the primary: 1320
    // across and 1050 - 700 = 350 down.
    const Case cases[] = {
        {"wholly on the primary desktop: kept", {100, 80, 800, 900}, {100, 80, 800, 900}},
        {"on the second desktop: kept there", {2000, 50, 900, 700}, {2000, 50, 900, 700}},
        {"smaller than the least: grown", {100, 80, 200, 300}, {100, 80, 360, 640}},
        {"larger than its desktop: shrunk to it", {1950, 0, 1600, 1200}, {1920, 0, 1280, 1000}},
        {"mostly on the primary, hanging off its edge: moved back", {1500, 100, 600, 700}, {1320, 100, 600, 700}},
        {"on a desktop that is gone: onto the primary one", {5000, 3000, 600, 700}, {1320, 350, 600, 700}},
        {"above the top: moved down", {300, -500, 600, 700}, {300, 0, 600, 700}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const WindowPlacement fitted = WindowPlacement{testCase.saved, true}.FittedTo(two, minimum);
        EXPECT_EQ(fitted.bounds, testCase.expected);
        // Fitting changes the bounds only; the maximized flag comes through as it was saved.
        EXPECT_TRUE(fitted.maximized);
    }
    // Without a desktop to go by only the least size applies.
    const WindowPlacement alone{{-50, 7, 10, 10}};
    // The negative x stays, as there is no desktop edge to move the window back from.
    EXPECT_EQ(alone.FittedTo({}, minimum).bounds, (RectInt{-50, 7, 360, 640}));
}

TEST(WindowPlacementTest, OutlivesTheRunAndADamagedFileIsNoPlacement) {
    testing::TempFolder folder;
    const auto file = folder / WindowPlacement::FILE_NAME;
    EXPECT_FALSE(WindowPlacement::Load(file).has_value());

    // A desktop to the left of the primary one has negative coordinates, so the sign must survive
    // the file. Load returns the bounds as saved; fitting them is a separate step.
    const WindowPlacement saved{{-1200, 40, 1280, 800}, true};
    ASSERT_TRUE(saved.Save(file).IsOk());
    const std::optional<WindowPlacement> loaded = WindowPlacement::Load(file);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, saved);

    // In turn: JSON that breaks off, a list where an object is needed, a width of zero, and bytes
    // that are not JSON.
    for (const char* damaged : {"{\"x\":1,", "[]", "{\"x\":0,\"y\":0,\"width\":0,\"height\":600}", "\x89PNG"}) {
        SCOPED_TRACE(damaged);
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before Load opens it.
        std::ofstream(file, std::ios::trunc) << damaged;
        EXPECT_FALSE(WindowPlacement::Load(file).has_value());
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A real window on a private X display: it opens where its placement says, keeps to its least
// size and reports where it is for the next run.
TEST(WindowPlacementOnADisplayTest, OpensWhereItWasLeftAndNeverShrinksBelowTheLeast) {
    if (!testing::ProgramExists("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    }
    testing::XvfbServer server;
    ASSERT_TRUE(server.IsRunning()) << "Xvfb did not start";
    testing::ScopedEnvironment environment;
    testing::UseXvfbDisplay(server, environment);
    // GDK reads these two variables to scale what it draws, so values inherited from the
    // developer's session are replaced before the window opens.
    environment.Set("GDK_SCALE", nullptr);
    environment.Set("GDK_DPI_SCALE", nullptr);
    WindowSettings settings;
    settings.placement = WindowPlacement{{120, 90, 900, 700}, false};
    auto opened = testing::OpenTestWindow(settings);
    ASSERT_TRUE(opened.IsOk()) << opened.GetError().message;
    std::unique_ptr<Window> window = std::move(opened).Value();
    std::vector<InputEvent> events;
    window->PollEvents(events);
    EXPECT_EQ(window->WindowSize(), (PixelSize{900, 700}));
    EXPECT_EQ(window->MinimumSize(), Display::MINIMUM_WINDOW_SIZE);
    EXPECT_EQ(window->Placement().bounds.width, 900);
    EXPECT_EQ(window->Placement().bounds.height, 700);

    // Asked for less than the least, the window stops at it, and says so for the next run.
    window->SetWindowSize({200, 150});
    // The X server applies a new size some time after the request. The loop polls until the size
    // differs from 900 x 700 or five seconds have passed, and the checks after it decide which it
    // was.
    const auto deadline = Window::Clock::now() + std::chrono::seconds(5);
    while (Window::Clock::now() < deadline && window->WindowSize() == PixelSize{900, 700}) {
        window->WaitForEvent(Window::Clock::now() + std::chrono::milliseconds(50));
        window->PollEvents(events);
    }
    EXPECT_EQ(window->WindowSize(), Display::MINIMUM_WINDOW_SIZE);
    EXPECT_EQ(window->FrameSize(), window->DrawableSize()) << "the frame follows the window";
    const WindowPlacement left = window->Placement();
    EXPECT_EQ(left.bounds.width, Display::MINIMUM_WINDOW_SIZE.width);
    EXPECT_EQ(left.bounds.height, Display::MINIMUM_WINDOW_SIZE.height);
    EXPECT_FALSE(left.maximized);
}

}  // namespace
}  // namespace engine
