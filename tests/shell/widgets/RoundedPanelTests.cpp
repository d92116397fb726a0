#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "shell/widgets/RoundedPanel.h"
#include "WidgetTestScreen.h"

namespace figurio {
namespace {

TEST(RoundedPanelTest, CornersAreClearInsideIsSolidEdgesAreSmoothed) {
    engine::SpritePtr sprite = RoundedPanel::MakeSprite(100, 60, 20);
    const engine::Texture& texture = *sprite->texture;
    ASSERT_EQ(texture.Width(), 100);
    ASSERT_EQ(texture.Height(), 60);
    EXPECT_EQ(texture.GetPixel(0, 0).a, 0);
    EXPECT_EQ(texture.GetPixel(99, 59).a, 0);
    EXPECT_EQ(texture.GetPixel(50, 30).a, 255);
    // Straight edges run to the border; a point on the corner arc is half covered.
    EXPECT_EQ(texture.GetPixel(50, 0).a, 255);
    EXPECT_EQ(texture.GetPixel(0, 30).a, 255);
    // Pixel (2, 10) has its centre 19.9 from the corner circle's centre (20, 20).
    const uint8_t arc = texture.GetPixel(2, 10).a;
    EXPECT_GT(arc, 0);
    EXPECT_LT(arc, 255);
    // Colour comes from the image's tint: the picture itself is white.
    EXPECT_EQ(texture.GetPixel(50, 30), (engine::Color32{255, 255, 255, 255}));
    // A radius larger than half the short side makes a pill, not a broken shape.
    engine::SpritePtr pill = RoundedPanel::MakeSprite(100, 60, 500);
    EXPECT_EQ(pill->texture->GetPixel(50, 0).a, 255);
    EXPECT_GE(pill->texture->GetPixel(0, 30).a, 250);
    EXPECT_EQ(pill->texture->GetPixel(2, 2).a, 0);
}

TEST(RoundedPanelTest, PanelsOfOneSizeShareAPictureMadeAtScreenPixels) {
    engine::UiHarness ui(540, 960);
    engine::Canvas* canvas = ui.CreateCanvas();
    std::vector<engine::Image*> images;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* panel = engine::UiHarness::CreateRect("Panel", &canvas->GetGameObject(), {10, 10, 400, 200});
        images.push_back(panel->AddComponent<engine::Image>());
        panel->AddComponent<RoundedPanel>()->SetRadius(40);
    }
    ui.RunFrame();
    ASSERT_NE(images[0]->GetSprite(), nullptr);
    EXPECT_EQ(images[0]->GetSprite(), images[1]->GetSprite());
    // Half-size screen: 400 x 200 units are 200 x 100 pixels.
    EXPECT_EQ(images[0]->GetSprite()->texture->Width(), 200);
    EXPECT_EQ(images[0]->GetSprite()->texture->Height(), 100);

    images[1]->Transform().SetSizeDelta({300, 200});
    ui.RunFrame();
    EXPECT_EQ(images[1]->GetSprite()->texture->Width(), 150);
    EXPECT_NE(images[0]->GetSprite(), images[1]->GetSprite());
}

}  // namespace
}  // namespace figurio
