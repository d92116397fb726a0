/*
 * Checks the conversions between window, screen, canvas and world coordinates. The first test pins
 * the scale factor, which is screen pixels per canvas unit, and the canvas size that follows from
 * it. The second sends the same points through the conversions in both directions, and the third
 * covers the vertical flip between window and screen. Expected values rest on a 1080x1920
 * reference and a world ten units high.
 */
#include <gtest/gtest.h>

#include "engine/core/ScreenSpace.h"

namespace engine {
namespace {

TEST(ScreenSpaceTests, ScaleFactorAndCanvasSize) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
        Vector2 canvas;
    };
    // Match 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean: 2160x1920
    // has ratios 2 and 1, so the scale is the square root of 2.
    const Case cases[] = {
        {{1080, 1920}, 0, 1, {1080, 1920}},
        {{540, 960}, 0, 0.5f, {1080, 1920}},
        {{1080, 2340}, 0, 1, {1080, 2340}},
        {{1440, 2560}, 0, 4.0f / 3.0f, {1080, 1920}},
        {{1080, 2340}, 1, 1.21875f, {886.1538f, 1920}},
        {{2160, 960}, 0.5f, 1, {2160, 960}},
        {{2160, 1920}, 0.5f, 1.4142135f, {1527.3506f, 1357.6450f}},
    };
    for (const Case& testCase : cases) {
        const ScreenSpace space{testCase.screen, ScreenSpace::REFERENCE_RESOLUTION, testCase.match};
        EXPECT_FLOAT_EQ(space.ScaleFactor(), testCase.scale) << testCase.screen.x << "x" << testCase.screen.y;
        EXPECT_NEAR(space.CanvasSize().x, testCase.canvas.x, 1e-3f);
        EXPECT_NEAR(space.CanvasSize().y, testCase.canvas.y, 1e-3f);
    }
}

TEST(ScreenSpaceTests, PointConversions) {
    const ScreenSpace reference;
    const ScreenSpace half{{540, 960}};
    struct Case {
        const ScreenSpace* space;
        Vector2 screen;
        Vector2 canvas;
        Vector2 world;
    };
    // World units are 192 canvas units with the origin at the canvas centre: (732 - 540) / 192 =
    // 1. The half-size screen reaches the same world point from 366, as 366 / 0.5 = 732.
    const Case cases[] = {
        {&reference, {0, 0}, {0, 0}, {-2.8125f, -5}},
        {&reference, {540, 960}, {540, 960}, {0, 0}},
        {&reference, {1080, 1920}, {1080, 1920}, {2.8125f, 5}},
        {&reference, {732, 1152}, {732, 1152}, {1, 1}},
        {&half, {270, 480}, {540, 960}, {0, 0}},
        {&half, {540, 0}, {1080, 0}, {2.8125f, -5}},
        {&half, {366, 576}, {732, 1152}, {1, 1}},
    };
    for (const Case& testCase : cases) {
        const ScreenSpace& space = *testCase.space;
        EXPECT_EQ(space.ScreenToCanvas(testCase.screen), testCase.canvas);
        EXPECT_EQ(space.CanvasToScreen(testCase.canvas), testCase.screen);
        EXPECT_EQ(space.ScreenToWorld(testCase.screen), testCase.world);
        EXPECT_EQ(space.WorldToScreen(testCase.world), testCase.screen);
        EXPECT_EQ(space.CanvasToWorld(testCase.canvas), testCase.world);
        EXPECT_EQ(space.WorldToCanvas(testCase.world), testCase.canvas);
    }
}

TEST(ScreenSpaceTests, WindowPositionsFlipToYUp) {
    const ScreenSpace space{{800, 600}};
    // Window y counts down from the top edge, so 0 becomes 600 - 0 = 600.
    EXPECT_EQ(space.WindowToScreen({10, 0}), Vector2(10, 600));
    EXPECT_EQ(space.WindowToScreen({10, 600}), Vector2(10, 0));
    EXPECT_EQ(space.ScreenToWindow(space.WindowToScreen({123, 45})), Vector2(123, 45));
}

}  // namespace
}  // namespace engine
