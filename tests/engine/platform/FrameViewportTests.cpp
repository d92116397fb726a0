#include "engine/platform/FrameViewport.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

struct ViewportCase {
    const char* name;
    PixelSize window;
    PixelSize drawable;
    PixelSize frame;
    RectInt destination;
    Vector2 windowPoint;
    Vector2 framePoint;
};

void PrintTo(const ViewportCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class FrameViewportTest : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(FrameViewportTest, MapsWindowPointsToFramePixels) {
    const ViewportCase& sample = GetParam();
    const FrameViewport viewport(sample.window, sample.drawable, sample.frame);
    EXPECT_EQ(viewport.Destination(), sample.destination);
    const Vector2 mapped = viewport.WindowToFrame(sample.windowPoint);
    EXPECT_NEAR(mapped.x, sample.framePoint.x, 0.01f);
    EXPECT_NEAR(mapped.y, sample.framePoint.y, 0.01f);
    const Vector2 back = viewport.FrameToWindow(mapped);
    EXPECT_NEAR(back.x, sample.windowPoint.x, 0.01f);
    EXPECT_NEAR(back.y, sample.windowPoint.y, 0.01f);
    // The window's corners are the frame's corners when nothing is letterboxed.
    if (sample.destination == RectInt{0, 0, sample.drawable.width, sample.drawable.height}) {
        const Vector2 corner = viewport.WindowToFrame({static_cast<float>(sample.window.width),
                                                       static_cast<float>(sample.window.height)});
        EXPECT_NEAR(corner.x, sample.frame.width, 0.01f);
        EXPECT_NEAR(corner.y, sample.frame.height, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FrameViewportTest,
    ::testing::Values(
        ViewportCase{"FrameFollowsTheWindow", {540, 960}, {540, 960}, {540, 960}, {0, 0, 540, 960}, {10, 20}, {10, 20}},
        ViewportCase{"EmulatedPhoneAtHalfSize", {540, 960}, {540, 960}, {1080, 1920}, {0, 0, 540, 960}, {100, 200}, {200, 400}},
        ViewportCase{"HiDpiDesktop", {540, 960}, {1080, 1920}, {1080, 1920}, {0, 0, 1080, 1920}, {100, 200}, {200, 400}},
        // A window made wider than the phone: bars left and right, 60 points each.
        ViewportCase{"PillarBoxed", {660, 960}, {660, 960}, {1080, 1920}, {60, 0, 540, 960}, {60, 480}, {0, 960}},
        ViewportCase{"LetterBoxed", {540, 1160}, {540, 1160}, {1080, 1920}, {0, 100, 540, 960}, {270, 100}, {540, 0}},
        // A point on a bar lies outside the frame.
        ViewportCase{"PointOnABar", {660, 960}, {660, 960}, {1080, 1920}, {60, 0, 540, 960}, {30, 0}, {-60, 0}}),
    [](const ::testing::TestParamInfo<ViewportCase>& pInfo) { return std::string(pInfo.param.name); });

TEST(FrameViewportMotionTest, ScalesDeltasAndNormalisedTouches) {
    const FrameViewport viewport({660, 960}, {1320, 1920}, {1080, 1920});
    // Drawable destination is 1080 wide at x 120: one point is two drawable pixels and one
    // drawable pixel is one frame pixel.
    EXPECT_EQ(viewport.Destination(), (RectInt{120, 0, 1080, 1920}));
    const Vector2 delta = viewport.WindowDeltaToFrame({5, -3});
    EXPECT_NEAR(delta.x, 10, 0.01f);
    EXPECT_NEAR(delta.y, -6, 0.01f);
    const Vector2 centre = viewport.NormalizedToFrame({0.5f, 0.5f});
    EXPECT_NEAR(centre.x, 540, 0.01f);
    EXPECT_NEAR(centre.y, 960, 0.01f);
}

// A caret on the canvas, through the frame, to the window points the input method is told.
struct CaretAreaCase {
    const char* name;
    Rect canvasCaret;
    PixelSize window;
    PixelSize drawable;
    PixelSize frame;
    RectInt windowArea;
};

void PrintTo(const CaretAreaCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class CaretAreaTest : public ::testing::TestWithParam<CaretAreaCase> {};

TEST_P(CaretAreaTest, CanvasCaretBecomesTheWindowPointsCoveringIt) {
    const CaretAreaCase& sample = GetParam();
    const float scale = Canvas::ScaleFactorFor(sample.frame.width, sample.frame.height, 0);
    const Rect inFrame = InputField::CanvasRectToFrame(sample.canvasCaret, scale, sample.frame.height);
    EXPECT_EQ(FrameViewport(sample.window, sample.drawable, sample.frame).FrameRectToWindow(inFrame), sample.windowArea);
}

// The caret is 3 x 60 units with its bottom-left at (100, 1700): on a 1080 x 1920 frame its
// top-left is frame pixel (100, 160).
INSTANTIATE_TEST_SUITE_P(
    Windows, CaretAreaTest,
    ::testing::Values(
        CaretAreaCase{"PhoneFrameAtItsOwnSize", {100, 1700, 3, 60}, {1080, 1920}, {1080, 1920}, {1080, 1920}, {100, 160, 3, 60}},
        // A 540-wide screen has half a pixel a unit: 1.5 pixels wide covers two.
        CaretAreaCase{"SmallScreenScalesTheCanvas", {100, 1700, 3, 60}, {540, 960}, {540, 960}, {540, 960}, {50, 80, 2, 30}},
        CaretAreaCase{"EmulatedPhoneInAHalfSizeWindow", {100, 1700, 3, 60}, {540, 960}, {540, 960}, {1080, 1920}, {50, 80, 2, 30}},
        // Bars of 60 points left and right.
        CaretAreaCase{"PillarBoxed", {100, 1700, 3, 60}, {660, 960}, {660, 960}, {1080, 1920}, {110, 80, 2, 30}},
        // Bars of 100 points above and below.
        CaretAreaCase{"LetterBoxed", {100, 1700, 3, 60}, {540, 1160}, {540, 1160}, {1080, 1920}, {50, 180, 2, 30}},
        // Two drawable pixels a point; the frame follows the drawable.
        CaretAreaCase{"HiDpi", {100, 1700, 3, 60}, {540, 960}, {1080, 1920}, {1080, 1920}, {50, 80, 2, 30}},
        // A 1080 x 2340 phone in a 1320 x 1920 drawable: 886 pixels wide at x 217, 0.8205
        // drawable pixels a frame pixel, then half of that in points.
        CaretAreaCase{"HiDpiTallPhonePillarBoxed", {100, 2100, 3, 60}, {660, 960}, {1320, 1920}, {1080, 2340}, {149, 73, 2, 26}}),
    [](const ::testing::TestParamInfo<CaretAreaCase>& pInfo) { return std::string(pInfo.param.name); });

}  // namespace
}  // namespace engine
