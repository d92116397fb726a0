// Checks the clothes' pictures: the two tint zones of a garment, tinted and stacked as the
// outfit panel stacks them, give back the designer's own render of those colours.
#include "art/ArtStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace figurio::arttest {
namespace {

namespace fs = std::filesystem;

void DrawTinted(std::vector<double>& pCanvas, const Picture& pLayer, const double pTint[3]) {
    int left = pLayer.hasFrame ? pLayer.frameX : 0, top = pLayer.hasFrame ? pLayer.frameY : 0;
    for (int y = 0; y < pLayer.height; ++y)
        for (int x = 0; x < pLayer.width; ++x) {
            const uint8_t* s = &pLayer.rgba[(size_t(y) * size_t(pLayer.width) + size_t(x)) * 4];
            double a = s[3] / 255.0;
            double* d = &pCanvas[(size_t(y + top) * 1080 + size_t(x + left)) * 4];
            for (int c = 0; c < 3; ++c) d[c] = s[c] / 255.0 * pTint[c] * a + d[c] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

TEST(ArtWearablePictures, TwoZoneGarmentTintedMatchesTheDirectRenderWithinTwoLevels) {
    fs::path root = fs::path(FIGURIO_ASSETS_DIR);
    std::optional<Picture> reference = ReadPicture(root / "Checks/split_reference_outfit_tee_stripes_5b7fb8_e8c05a.png");
    ASSERT_TRUE(reference.has_value());
    const std::string folder = "Resources/Art/Outfits/outfit_tee_stripes/outfit_tee_stripes_";
    const double primary[3] = {0x5b / 255.0, 0x7f / 255.0, 0xb8 / 255.0};
    const double secondary[3] = {0xe8 / 255.0, 0xc0 / 255.0, 0x5a / 255.0};
    const double ink[3] = {0, 0, 0};
    // Bottom first, as the panel's layers draw: each zone's fill, then that zone's ink.
    struct Layer { const char* file; const double* tint; };
    std::vector<double> canvas(1080 * 1080 * 4, 0.0);
    for (const Layer layer : {Layer{"primary/outfit_tee_stripes_primary_main.png", primary},
                              Layer{"primary/outfit_tee_stripes_primary_outlines.png", ink},
                              Layer{"secondary/outfit_tee_stripes_secondary_main.png", secondary},
                              Layer{"secondary/outfit_tee_stripes_secondary_outlines.png", ink}}) {
        std::optional<Picture> picture = ReadPicture(root / (folder + layer.file));
        ASSERT_TRUE(picture.has_value()) << layer.file;
        ASSERT_TRUE(picture->hasFrame) << layer.file;
        DrawTinted(canvas, *picture, layer.tint);
    }
    int worst = 0, covered = 0, secondaryPixels = 0;
    for (size_t i = 0; i < size_t(1080 * 1080); ++i) {
        const uint8_t* r = &reference->rgba[i * 4];
        double ra = r[3] / 255.0;
        worst = std::max(worst, std::abs(int(std::lround(canvas[i * 4 + 3] * 255)) - r[3]));
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(std::lround(canvas[i * 4 + c] * 255)) - int(std::lround(r[c] * ra))));
        covered += r[3] > 0;
        secondaryPixels += r[3] == 255 && r[0] == 0xe8 && r[1] == 0xc0;
    }
    EXPECT_GT(covered, 50000) << "the reference must show the garment";
    EXPECT_GT(secondaryPixels, 5000) << "the reference must show the stripes";
    EXPECT_LE(worst, 2) << "premultiplied difference in levels of 255";
}

// Records name features by id across every family, so an id may appear only once in the store.
TEST(ArtWearablePictures, EveryDataAssetInTheStoreHasItsOwnId) {
    std::map<std::string, std::string> seen;
    int assets = 0;
    for (const auto& entry : fs::directory_iterator(ResourcesRoot())) {
        std::string folder = entry.path().filename().string();
        if (!entry.is_directory() || folder == "Art" || folder == "Prefabs" || folder == "Managers") continue;
        for (const Asset& asset : LoadFolder(folder)) {
            std::string id = asset.data.value("_scriptableID", "");
            if (id.empty()) continue;
            ++assets;
            auto [where, inserted] = seen.emplace(id, asset.path);
            EXPECT_TRUE(inserted) << asset.path << " reuses the id of " << where->second;
        }
    }
    EXPECT_GT(assets, 400);
}

}  // namespace
}  // namespace figurio::arttest
