#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "shell/widgets/FPSDisplay.h"
#include "WidgetTestScreen.h"

namespace figurio {
namespace {

TEST(FPSDisplayTest, FormatsFrameTimeAndRate) {
    struct Case {
        float deltaTime;
        const char* expected;
    } cases[] = {
        {1.0f / 60, "16.7 ms (60 fps)"},
        {0.05f, "50.0 ms (20 fps)"},
        {1.0f / 30, "33.3 ms (30 fps)"},
        {0.0125f, "12.5 ms (80 fps)"},
        {0, "0.0 ms (\xE2\x88\x9E fps)"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FPSDisplay::FormatLabel(test.deltaTime), test.expected) << test.deltaTime;
    }
}

TEST(FPSDisplayTest, SettlesOnASteadyFrameRate) {
    engine::UiHarness ui;
    engine::Canvas* canvas = ui.CreateCanvas();
    FPSDisplay* display = testing::FullScreenObject(*canvas, "FPS")->AddComponent<FPSDisplay>();
    display->SetShown(true);
    ui.RunFrames(10, 1.0 / 60);
    // Smoothing by a tenth a frame: ten frames in, a third of the way is still missing.
    EXPECT_LT(display->deltaTime, 0.9f / 60);
    ui.RunFrames(170, 1.0 / 60);
    EXPECT_NEAR(display->deltaTime, 1.0f / 60, 1e-6f);
    EXPECT_EQ(display->Label()->GetText(), "16.7 ms (60 fps)");
    ui.RunFrames(300, 1.0 / 30);
    EXPECT_EQ(display->Label()->GetText(), "33.3 ms (30 fps)");
}

TEST(FPSDisplayTest, LabelSitsInTheScreenRectangleAndF3SwitchesIt) {
    engine::UiHarness ui(540, 960);
    engine::Canvas* canvas = ui.CreateCanvas();
    FPSDisplay* display = testing::FullScreenObject(*canvas, "FPS")->AddComponent<FPSDisplay>();
    ui.RunFrame();
    EXPECT_FALSE(display->Label()->GetGameObject().ActiveSelf());

    ui.KeyPress(engine::Key::F3);
    ui.RunFrame();
    ASSERT_TRUE(display->Label()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(FPSDisplay::LabelRect(540, 960), (engine::Rect{140, 910, 540, 19}));
    // Half-size screen, so canvas units are two pixels: x 280, top 1820 from the top of a
    // 1920-unit canvas, 38 high.
    EXPECT_EQ(display->Label()->Transform().RectInCanvas(), (engine::Rect{280, 62, 1080, 38}));
    EXPECT_FLOAT_EQ(display->Label()->FontSize(), 100);

    ui.KeyPress(engine::Key::F3);
    ui.RunFrame();
    EXPECT_FALSE(display->Label()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace figurio
