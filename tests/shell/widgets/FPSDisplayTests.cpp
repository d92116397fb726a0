/*
 * Checks the frame-rate overlay at three levels: the text made from a frame time, the label queued
 * in the immediate GUI, and the pixels of a rendered frame. The fixture puts the display on a 540
 * x 960 canvas, and every change of state is followed by a frame before the labels are read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiRenderer.h"
#include "harness/UiHarness.h"
#include "shell/widgets/FPSDisplay.h"

namespace figurio {
namespace {

// The rate is the inverse of the frame time: 0.0125 s gives 12.5 ms and 1 / 0.0125 = 80 fps. A
// frame time of zero must yield the infinity sign instead of a number.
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

// The overlay's labels this frame.
std::vector<engine::ImmediateGui::Item> OverlayLabels() {
    // Returned by value, so a caller's label stays valid when later frames queue new items.
    std::vector<engine::ImmediateGui::Item> labels;
    for (const engine::ImmediateGui::Item& item : engine::ImmediateGui::Shared().Items()) {
        if (item.kind == engine::ImmediateGui::Item::Kind::Label) {
            labels.push_back(item);
        }
    }
    return labels;
}

class FPSDisplayOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        display = engine::GameObject::Create("FPS", &canvas->GetGameObject())->AddComponent<FPSDisplay>();
    }

    engine::UiHarness ui{540, 960};
    engine::Canvas* canvas = nullptr;
    FPSDisplay* display = nullptr;
};

TEST_F(FPSDisplayOverlayTest, SettlesOnASteadyFrameRateAndDrawsTheFigure) {
    display->SetShown(true);
    ui.RunFrames(10, 1.0 / 60);
    // Smoothing by a tenth a frame: ten frames in, a third of the way is still missing.
    EXPECT_LT(display->deltaTime, 0.9f / 60);
    // After 180 frames the missing share is 0.9 to the power of 180, far below the tolerance.
    ui.RunFrames(170, 1.0 / 60);
    EXPECT_NEAR(display->deltaTime, 1.0f / 60, 1e-6f);
    ASSERT_EQ(OverlayLabels().size(), 1u);
    EXPECT_EQ(OverlayLabels()[0].text, "16.7 ms (60 fps)");
    ui.RunFrames(300, 1.0 / 30);
    ASSERT_EQ(OverlayLabels().size(), 1u);
    EXPECT_EQ(OverlayLabels()[0].text, "33.3 ms (30 fps)");
}

TEST_F(FPSDisplayOverlayTest, TheLabelSitsInTheScreenRectangleAndF3SwitchesIt) {
    // The overlay starts hidden, so the first F3 shows it and the second hides it again.
    ui.RunFrame();
    EXPECT_TRUE(OverlayLabels().empty());

    ui.KeyPress(engine::Key::F3);
    ui.RunFrame();
    ASSERT_EQ(OverlayLabels().size(), 1u);
    const engine::ImmediateGui::Item label = OverlayLabels()[0];
    // x = 540 - 400, y = 960 - 50, the screen's width wide, 2% of its height high (19.2 cut to 19).
    EXPECT_EQ(label.rect, (engine::Rect{140, 910, 540, 19}));
    // Overlay pixels are frame pixels: no canvas scale comes between.
    EXPECT_FLOAT_EQ(label.style.sizePx, 50);
    EXPECT_EQ(label.style.color, (engine::Color32{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(label.style.alignX, engine::TextAlignX::Left);
    EXPECT_EQ(label.style.alignY, engine::TextAlignY::Top);

    // A resized screen moves the label with it.
    ui.Resize(1080, 1920);
    ui.RunFrame();
    ASSERT_EQ(OverlayLabels().size(), 1u);
    // The same sums on the new size: 1080 - 400 = 680, 1920 - 50 = 1870, and 2% of 1920 is 38.4,
    // cut to 38.
    EXPECT_EQ(OverlayLabels()[0].rect, (engine::Rect{680, 1870, 1080, 38}));

    ui.KeyPress(engine::Key::F3);
    ui.RunFrame();
    EXPECT_TRUE(OverlayLabels().empty());
}

TEST_F(FPSDisplayOverlayTest, TheFigureIsDrawnInWhiteAtTheLowerRightOfTheFrame) {
    // A black screen beneath the overlay.
    engine::GameObject* back = engine::UiHarness::CreateRect("Back", &canvas->GetGameObject(), {0, 0, 0, 0});
    // Anchors at both corners with no extra size stretch the image over the whole canvas.
    back->Transform().SetAnchorMin({0, 0});
    back->Transform().SetAnchorMax({1, 1});
    back->Transform().SetSizeDelta({0, 0});
    back->AddComponent<engine::Image>()->SetColor({0, 0, 0, 1});
    display->SetShown(true);
    ui.RunFrame();
    engine::UiRenderer renderer{1};
    engine::RenderTarget frame;
    ASSERT_TRUE(renderer.Render(frame));
    auto whitePixels = [&frame](engine::RectInt pArea) {
        int count = 0;
        for (int y = pArea.y; y < pArea.YMax(); ++y) {
            for (int x = pArea.x; x < pArea.XMax(); ++x) {
                const engine::Color32 pixel = frame.StraightAt(x, y);
                // All three channels must be bright, so dim edge pixels of the glyphs are not
                // counted.
                count += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
            }
        }
        return count;
    };
    // The label's rectangle runs past the right edge, so only 540 - 140 = 400 columns can be read.
    // The area is 50 high because the 50-pixel text is taller than the 19-pixel rectangle.
    EXPECT_GT(whitePixels({140, 910, 400, 50}), 50);
    EXPECT_EQ(whitePixels({0, 0, 540, 900}), 0);

    // The display is still set to shown; disabling the component alone must clear the figure from
    // the next frame.
    display->SetEnabled(false);
    ui.RunFrame();
    ASSERT_TRUE(renderer.Render(frame));
    EXPECT_EQ(whitePixels({140, 910, 400, 50}), 0);
}

}  // namespace
}  // namespace figurio
