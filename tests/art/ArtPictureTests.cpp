// Checks the pictures themselves: trimmed layers say where they sit in the doll frame, and a
// split layer pair tinted with a colour gives back the designer's own render of that colour.
#include "art/ArtStore.h"

#include <gtest/gtest.h>

#include <cmath>

namespace figurio::arttest {
namespace {

namespace fs = std::filesystem;

TEST(ArtPictures, TrimmedLayersCarryAFrameInsideTheDollFrame) {
    int layers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ResourcesRoot() / "Art")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        // The app's chrome is drawn at its own sizes, not in the doll frame.
        if (fs::relative(entry.path(), ResourcesRoot() / "Art").begin()->string() == "UI") continue;
        std::string name = entry.path().filename().string();
        if (name.find("_icon") != std::string::npos) continue;
        // Moles are placed objects with pictures of their own size, not layers of the frame.
        if (entry.path().parent_path().filename() == "Moles") continue;
        // A mask's button picture is named after the mask itself; its layer carries a suffix.
        if (entry.path().parent_path().filename() == "Masks" && name.find("_face") == std::string::npos) continue;
        SCOPED_TRACE(entry.path().string());
        std::optional<Picture> picture = ReadPicture(entry.path());
        ASSERT_TRUE(picture.has_value()) << "does not decode";
        if (name == "transparent_bg.png" || picture->width < 1080 || picture->height < 1080) {
            ASSERT_TRUE(picture->hasFrame) << "a trimmed layer needs its frame";
            EXPECT_EQ(picture->frameWidth, 1080);
            EXPECT_EQ(picture->frameHeight, 1080);
            EXPECT_GE(picture->frameX, 0);
            EXPECT_GE(picture->frameY, 0);
            EXPECT_LE(picture->frameX + picture->width, picture->frameWidth);
            EXPECT_LE(picture->frameY + picture->height, picture->frameHeight);
        }
        ++layers;
    }
    EXPECT_GT(layers, 500);
}

TEST(ArtPictures, BackgroundsFillTheFrameExceptTransparent) {
    for (const char* name : {"cream", "sky", "stars"}) {
        std::optional<Picture> picture = ReadPicture(ResourcesRoot() / "Art/Backgrounds" / (std::string(name) + "_bg.png"));
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_EQ(picture->width, 1080);
        EXPECT_EQ(picture->rgba[3], 255);
        EXPECT_EQ(picture->rgba[picture->rgba.size() - 1], 255);
    }
    std::optional<Picture> clear = ReadPicture(ResourcesRoot() / "Art/Backgrounds/transparent_bg.png");
    ASSERT_TRUE(clear.has_value());
    for (size_t i = 3; i < clear->rgba.size(); i += 4) EXPECT_EQ(clear->rgba[i], 0);
}

// Places a trimmed layer's straight RGBA, multiplied by a tint, over a premultiplied canvas.
void DrawTinted(std::vector<double>& pCanvas, const Picture& pLayer, const double pTint[3]) {
    for (int y = 0; y < pLayer.height; ++y)
        for (int x = 0; x < pLayer.width; ++x) {
            const uint8_t* s = &pLayer.rgba[(size_t(y) * size_t(pLayer.width) + size_t(x)) * 4];
            double a = s[3] / 255.0;
            double* d = &pCanvas[(size_t(y + pLayer.frameY) * 1080 + size_t(x + pLayer.frameX)) * 4];
            for (int c = 0; c < 3; ++c) d[c] = s[c] / 255.0 * pTint[c] * a + d[c] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

TEST(ArtPictures, SplitHatLayersTintedMatchTheDirectRenderWithinTwoLevels) {
    fs::path root = fs::path(FIGURIO_ASSETS_DIR);
    std::optional<Picture> reference = ReadPicture(root / "Checks/split_reference_beanie_c0622f.png");
    std::optional<Picture> main = ReadPicture(root / "Resources/Art/Hairstyles/hat_beanie/hat_beanie_hat_main.png");
    std::optional<Picture> outlines = ReadPicture(root / "Resources/Art/Hairstyles/hat_beanie/hat_beanie_hat_outlines.png");
    ASSERT_TRUE(reference && main && outlines);
    ASSERT_TRUE(main->hasFrame && outlines->hasFrame);
    std::vector<double> canvas(1080 * 1080 * 4, 0.0);
    const double color[3] = {0xc0 / 255.0, 0x62 / 255.0, 0x2f / 255.0};
    const double ink[3] = {0, 0, 0};
    DrawTinted(canvas, *main, color);
    DrawTinted(canvas, *outlines, ink);
    int worst = 0, covered = 0;
    for (size_t i = 0; i < size_t(1080 * 1080); ++i) {
        const uint8_t* r = &reference->rgba[i * 4];
        double ra = r[3] / 255.0;
        worst = std::max(worst, std::abs(int(std::lround(canvas[i * 4 + 3] * 255)) - r[3]));
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(std::lround(canvas[i * 4 + c] * 255)) - int(std::lround(r[c] * ra))));
        covered += r[3] > 0;
    }
    EXPECT_GT(covered, 10000) << "the reference must show the hat";
    EXPECT_LE(worst, 2) << "premultiplied difference in levels of 255";
}

}  // namespace
}  // namespace figurio::arttest
