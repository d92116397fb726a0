// Whole doll pictures against golden images: stages dressed by hand from the shipped data
// assets, captured at 1080 x 1080 and compared at a quarter of that size.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "PictureTestStage.h"
#include "StageDresser.h"

#include "engine/render/ImageResize.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"

namespace figurio::testing {
namespace {

constexpr int GOLDEN_SIZE = 270;

class PictureGoldenTest : public PictureStageTest {
protected:
    StageDresser Dresser(Doll::Gender pGender) {
        _doll.SetDollGender(pGender);
        return StageDresser([this](std::string_view pName) { return StageLayer(pName); }, _store, pGender);
    }
    // A female doll: fair skin, green eyes, auburn bun.
    void DressFemale(const char* pHair = "Hairstyles/hair_05") {
        StageDresser dresser = Dresser(Doll::Gender::Female);
        auto skin = Asset<SkinScriptableObject>("Skins/skin_003");
        dresser.Skin(*skin);
        dresser.Eyes(*Asset<EyesScriptableObject>("Eyes/eyes_green"));
        dresser.Eyelashes(*Asset<EyelashesScriptableObject>("Eyelashes/lashes_03"));
        dresser.Eyebrows(*Asset<EyebrowsStyleScriptableObject>("Eyebrows/EyebrowsStyles/brows_05"),
                         *Asset<EyebrowsColorScriptableObject>("Eyebrows/EyebrowsColors/brow_color_05_auburn_dark"));
        dresser.Mouth(*Asset<MouthScriptableObject>("Mouths/female/mouth_happy01_light"), *skin);
        auto hair = Asset<HairstyleScriptableObject>(pHair);
        dresser.Hair(*hair, *Asset<HairstyleColorScriptableObject>("HairstylesColors/hair_color_05_auburn"));
        _doll.SetHairstyle(hair);
        auto background = Asset<BackgroundScriptableObject>("Backgrounds/sky");
        dresser.Background(*background);
        _doll.SetBackground(background);
    }
    // A male doll: darker skin, brown eyes, short dark hair and a full beard.
    void DressMale() {
        StageDresser dresser = Dresser(Doll::Gender::Male);
        auto skin = Asset<SkinScriptableObject>("Skins/male_skin_006");
        dresser.Skin(*skin);
        dresser.Eyes(*Asset<EyesScriptableObject>("Eyes/eyes_brown"));
        dresser.Eyebrows(*Asset<EyebrowsStyleScriptableObject>("Eyebrows/EyebrowsStyles/brows_02"),
                         *Asset<EyebrowsColorScriptableObject>("Eyebrows/EyebrowsColors/brow_color_01_black_dark"));
        dresser.Mouth(*Asset<MouthScriptableObject>("Mouths/male/male_mouth_happy02"), *skin);
        auto color = Asset<HairstyleColorScriptableObject>("HairstylesColors/hair_color_02_dark_brown");
        auto hair = Asset<HairstyleScriptableObject>("Hairstyles/hair_02");
        dresser.Hair(*hair, *color);
        dresser.Beard(*Asset<BeardScriptableObject>("Beards/beard_full"), *color);
        _doll.SetHairstyle(hair);
        auto background = Asset<BackgroundScriptableObject>("Backgrounds/mint");
        dresser.Background(*background);
        _doll.SetBackground(background);
    }

    // Compares the saved picture, reduced, with tests/fixtures/picture/<name>.png;
    // FIGURIO_UPDATE_GOLDENS=1 writes the golden instead. The reduced picture is also left
    // in the temp folder (figurio-picture-<name>.png) to be looked at.
    void ExpectGolden(const std::string& pName, bool pPlacingGlassesBehindStill = false) {
        _capture->Compose(pPlacingGlassesBehindStill);
        auto saved = _capture->CaptureAndSave("golden-" + pName);
        ASSERT_TRUE(saved.IsOk()) << saved.GetError().message;
        auto decoded = engine::PngDecoder::DecodeFile(saved.Value());
        ASSERT_TRUE(decoded.IsOk());
        ASSERT_EQ(decoded.Value().texture.Width(), ScreenCapture::PICTURE_SIZE);
        const engine::Texture reduced = engine::ImageResize::AreaResize(decoded.Value().texture, GOLDEN_SIZE, GOLDEN_SIZE);
        (void)engine::PngEncoder::EncodeFile(std::filesystem::temp_directory_path() / ("figurio-picture-" + pName + ".png"),
                                             reduced);
        const std::filesystem::path path = std::filesystem::path(FIGURIO_FIXTURES_DIR) / "picture" / (pName + ".png");
        if (std::getenv("FIGURIO_UPDATE_GOLDENS")) {
            std::filesystem::create_directories(path.parent_path());
            ASSERT_TRUE(engine::PngEncoder::EncodeFile(path, reduced).IsOk());
            return;
        }
        auto golden = engine::PngDecoder::DecodeFile(path);
        ASSERT_TRUE(golden.IsOk()) << path;
        const engine::Texture& expected = golden.Value().texture;
        ASSERT_EQ(expected.Width(), GOLDEN_SIZE);
        ASSERT_EQ(expected.Height(), GOLDEN_SIZE);
        int worst = 0;
        int64_t total = 0;
        for (int y = 0; y < GOLDEN_SIZE; ++y) {
            for (int x = 0; x < GOLDEN_SIZE; ++x) {
                const engine::Color32 a = reduced.GetPixel(x, y);
                const engine::Color32 b = expected.GetPixel(x, y);
                const int difference =
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
                worst = std::max(worst, difference);
                total += difference;
            }
        }
        // Room for rounding in sampling and blending; a missing, moved or mistinted layer is
        // far beyond either bound.
        EXPECT_LE(worst, 6) << pName;
        EXPECT_LE(double(total) / (GOLDEN_SIZE * GOLDEN_SIZE), 0.5) << pName;
    }
};

TEST_F(PictureGoldenTest, FemaleDoll) {
    DressFemale();
    ExpectGolden("female");
}

TEST_F(PictureGoldenTest, MaleDollWithBeard) {
    DressMale();
    ExpectGolden("male_beard");
}

TEST_F(PictureGoldenTest, TransparentBackground) {
    DressFemale("Hairstyles/hair_10");
    auto transparent = Asset<BackgroundScriptableObject>("Backgrounds/transparent");
    Dresser(Doll::Gender::Female).Background(*transparent);
    _doll.SetBackground(transparent);
    ExpectGolden("female_transparent");
    EXPECT_TRUE(_capture->UsingTransparentBackground());
}

}  // namespace
}  // namespace figurio::testing
