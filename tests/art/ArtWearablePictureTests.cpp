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

// Alpha of a frame layer at a frame pixel (0 outside its trimmed rectangle).
int AlphaAt(const Picture& pPicture, int pX, int pY) {
    int x = pX - (pPicture.hasFrame ? pPicture.frameX : 0), y = pY - (pPicture.hasFrame ? pPicture.frameY : 0);
    if (x < 0 || y < 0 || x >= pPicture.width || y >= pPicture.height) return 0;
    return pPicture.rgba[(size_t(y) * size_t(pPicture.width) + size_t(x)) * 4 + 3];
}

// Clothes are drawn for one bust: every painted pixel of a garment lies on that doll, so no
// garment pokes out past the shoulders or floats in the background.
TEST(ArtWearablePictures, GarmentsStayOnTheirGendersSilhouette) {
    std::optional<Picture> masks[2] = {ReadPicture(ResourcesRoot() / "Art/Skin/Masks/female_mask.png"),
                                       ReadPicture(ResourcesRoot() / "Art/Skin/Masks/male_mask.png")};
    ASSERT_TRUE(masks[0] && masks[1]);
    int checked = 0;
    for (const char* folder : {"Outfits", "Sweaters"}) {
        for (const Asset& garment : LoadFolder(folder)) {
            bool female = garment.data.at("_femaleObject").get<bool>(), male = garment.data.at("_maleObject").get<bool>();
            if (female == male) continue;  // the none entry, drawn for nobody
            const Picture& mask = *masks[female ? 0 : 1];
            std::string n = garment.data.at("_name"), f = garment.data.at("_assetsFolder");
            std::string stem = "Art/" + f + "/" + n + "/" + n;
            for (const std::string& layer : {stem + "_primary/" + n + "_primary_main", stem + "_primary/" + n + "_primary_outlines",
                                             stem + "_secondary/" + n + "_secondary_main"}) {
                std::optional<Picture> picture = ReadPicture(ResourcesRoot() / (layer + ".png"));
                if (!picture) continue;
                SCOPED_TRACE(layer);
                int outside = 0;
                for (int y = 0; y < picture->height; ++y)
                    for (int x = 0; x < picture->width; ++x) {
                        int fx = x + picture->frameX, fy = y + picture->frameY;
                        if (picture->rgba[(size_t(y) * size_t(picture->width) + size_t(x)) * 4 + 3] < 32) continue;
                        // The ink of the edge may reach half its width past the outline.
                        bool near = false;
                        for (int dy = -5; dy <= 5 && !near; dy += 5)
                            for (int dx = -5; dx <= 5 && !near; dx += 5) near = AlphaAt(mask, fx + dx, fy + dy) > 0;
                        outside += !near;
                    }
                EXPECT_EQ(outside, 0);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 60);
}

// Moles may sit anywhere on the skin but never on the eyes.
TEST(ArtWearablePictures, MolesMasksCoverTheCheeksAndLeaveTheEyesOut) {
    struct Point { int x, y; };
    for (const char* gender : {"female", "male"}) {
        SCOPED_TRACE(gender);
        std::optional<Picture> mask = ReadPicture(ResourcesRoot() / (std::string("Art/Moles/Masks/") + gender + "_moles_mask.png"));
        ASSERT_TRUE(mask.has_value());
        ASSERT_TRUE(mask->hasFrame);
        for (Point cheek : {Point{470, 540}, Point{700, 560}, Point{560, 640}, Point{540, 900}}) EXPECT_EQ(AlphaAt(*mask, cheek.x, cheek.y), 255);
        for (Point eye : {Point{540, 432}, Point{712, 428}}) EXPECT_EQ(AlphaAt(*mask, eye.x, eye.y), 0);
        EXPECT_EQ(AlphaAt(*mask, 60, 60), 0) << "the background is no skin";
    }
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
