/*
 * Checks the pure calculations and environment checks of Display, without opening a window. Most
 * tests walk a table of samples: window size text to parse, a frame to fit on a desktop, and
 * session settings to turn into a scale. The environment test changes process-wide variables
 * through ScopedEnvironment, so what is set in one scope matters to the checks that follow it.
 */
#include "engine/platform/Display.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/ScopedEnvironment.h"

namespace engine {
namespace {

TEST(DisplayTest, ParsesWindowSizes) {
    struct Case {
        const char* text;
        bool ok;
        PixelSize size;
    };
    // Each side may run from 1 to 16384, so 16384x16384 passes and 16385x100 does not. The whole
    // text has to match: a leading space, a trailing "px" or a missing side is refused, and so is
    // a number too large for an int.
    for (const Case& sample : {Case{"1080x2340", true, {1080, 2340}}, Case{"1536X2048", true, {1536, 2048}},
                               Case{"1x1", true, {1, 1}}, Case{"16384x16384", true, {16384, 16384}},
                               Case{"1080", false, {}}, Case{"x1920", false, {}}, Case{"1080x", false, {}},
                               Case{"0x1920", false, {}}, Case{"-5x100", false, {}}, Case{"1080x1920px", false, {}},
                               Case{" 1080x1920", false, {}}, Case{"16385x100", false, {}},
                               Case{"99999999999x1", false, {}}, Case{"", false, {}}}) {
        auto parsed = Display::ParseSize(sample.text);
        ASSERT_EQ(parsed.IsOk(), sample.ok) << sample.text;
        if (sample.ok) {
            EXPECT_EQ(*parsed, sample.size) << sample.text;
        } else {
            EXPECT_NE(parsed.GetError().message.find(sample.text), std::string::npos) << sample.text;
        }
    }
}

TEST(DisplayTest, FitsTheWindowToTheDesktopKeepingTheAspect) {
    struct Case {
        PixelSize frame;
        PixelSize desktop;
        float pixelRatio;
        PixelSize expected;
    };
    // The limit is nine tenths of the desktop. For 1080x2340 on 1920x1080 the height is 1080 * 0.9
    // = 972 and the width 972 * 1080 / 2340 = 448.6, rounded to 449. On 800x4000 the width limits
    // instead: 800 * 0.9 = 720, which gives a height of 1280.
    for (const Case& sample : {
             // Phone screens on a 1080p desktop: the height limits, with room for panels.
             Case{{1080, 2340}, {1920, 1080}, 1, {449, 972}},
             Case{{1080, 1920}, {1920, 1080}, 1, {547, 972}},
             Case{{1536, 2048}, {1920, 1080}, 1, {729, 972}},
             // A wide but short desktop and a narrow tall one.
             Case{{1080, 1920}, {800, 4000}, 1, {720, 1280}},
             // Small enough already: shown at its own size, never enlarged.
             Case{{540, 960}, {3840, 2160}, 1, {540, 960}},
             // On a 2x desktop a point is two pixels: the natural size halves.
             Case{{1080, 1920}, {3840, 2160}, 2, {540, 960}},
             // Desktop size unknown: no limit but the frame's own size.
             Case{{540, 960}, {0, 0}, 1, {540, 960}},
         }) {
        const PixelSize fitted = Display::FitWindow(sample.frame, sample.desktop, sample.pixelRatio);
        EXPECT_EQ(fitted, sample.expected) << sample.frame.width << "x" << sample.frame.height << " on "
                                           << sample.desktop.width << "x" << sample.desktop.height;
        // Rounding to whole pixels shifts the ratio slightly, hence the tolerance: 449/972 is
        // 0.4619 where 1080/2340 is 0.4615.
        const float aspect = static_cast<float>(sample.frame.width) / sample.frame.height;
        EXPECT_NEAR(static_cast<float>(fitted.width) / fitted.height, aspect, 0.005f);
    }
}

TEST(DisplayTest, ExplainsAMissingDisplay) {
    testing::ScopedEnvironment environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("SDL_VIDEODRIVER", nullptr);
    const Status status = Display::CheckEnvironment();
    ASSERT_TRUE(status.IsError());
    const std::string& message = status.GetError().message;
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(message.rfind("no display", 0), 0u) << message;
    EXPECT_NE(message.find("xvfb-run"), std::string::npos) << message;

    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        // The inner scope lasts one pass, so each variable is tried on its own. The empty DISPLAY
        // check after the loop also relies on WAYLAND_DISPLAY no longer being ":1".
        testing::ScopedEnvironment one;
        one.Set(variable, ":1");
        EXPECT_TRUE(Display::CheckEnvironment().IsOk()) << variable;
    }
    // Set but empty counts as unset.
    environment.Set("DISPLAY", "");
    EXPECT_TRUE(Display::CheckEnvironment().IsError());
}

TEST(DisplayTest, ReadsTheDesktopScaleFromTheSessionSettings) {
    struct Case {
        const char* window;
        const char* text;
        float scale;
    };
    // The result is the window scale times the text scale: 2 and 1.25 give 2.5, while 2 and 0.5
    // give 1. A part that is missing, malformed, zero, negative or not a number counts as 1, and
    // 64 is capped at 8.
    const Case cases[] = {
        {"", "", 1}, {"2", "", 2}, {"3", "", 3}, {"", "1.5", 1.5f}, {"2", "0.5", 1},
        {"2", "1.25", 2.5f}, {"1.5", "", 1},  // a window scale is whole
        {"0", "", 1}, {"-2", "", 1}, {"two", "", 1}, {"2x", "", 1}, {"", "nan", 1}, {"", "0", 1},
        {"64", "", 8},  // kept within reason
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(std::string(sample.window) + " / " + sample.text);
        EXPECT_FLOAT_EQ(Display::ScaleFromSettings(sample.window, sample.text), sample.scale);
    }
    // Both sides are multiplied by the scale, so the first line also pins the default window at
    // 540x960. In the second, 360 * 1.25 = 450 and 640 * 1.25 = 800.
    EXPECT_EQ(Display::Scaled(Display::DEFAULT_WINDOW_SIZE, 2), (PixelSize{1080, 1920}));
    EXPECT_EQ(Display::Scaled({360, 640}, 1.25f), (PixelSize{450, 800}));
}

}  // namespace
}  // namespace engine
