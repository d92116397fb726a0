// Whole doll pictures against golden images: stages dressed by hand from the shipped data
// assets, captured at 1080 x 1080 and compared at a quarter of that size. A change to the art
// these dolls wear changes the pictures: look at the new ones, then rewrite the goldens with
// FIGURIO_UPDATE_GOLDENS=1.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ImageDifference.h"
#include "PictureTestStage.h"
#include "content/StageDresser.h"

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
        dresser.Garment("Outfit", *Asset<OutfitScriptableObject>("Outfits/outfit_boat_stripes"), *OutfitColor("navy"),
                        *OutfitColor("cream"));
        dresser.Necklace(*Asset<NecklaceScriptableObject>("Necklaces/NecklaceVariants/necklace_01_heart_gold"));
        dresser.Earrings(*Asset<EarringsScriptableObject>("Earrings/EarringsVariants/earrings_01_stud_gold"));
        dresser.Freckles(*Asset<FrecklesScriptableObject>("Freckles/freckles_01_classic"), 0.8f);
        auto background = Asset<BackgroundScriptableObject>("Backgrounds/sky");
        dresser.Background(*background);
        _doll.SetBackground(background);
    }
    std::shared_ptr<OutfitColorScriptableObject> OutfitColor(const std::string& pName) {
        auto colors = _store.LoadAll<OutfitColorScriptableObject>("OutfitsColors");
        if (colors.IsError()) {
            ADD_FAILURE() << colors.GetError().message;
            return std::make_shared<OutfitColorScriptableObject>();
        }
        for (const auto& color : colors.Value()) {
            if (color->Name().find(pName) != std::string::npos) return color;
        }
        ADD_FAILURE() << "no outfit colour " << pName;
        return std::make_shared<OutfitColorScriptableObject>();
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
        dresser.Garment("Outfit", *Asset<OutfitScriptableObject>("Outfits/male_outfit_henley"), *OutfitColor("forest"),
                        *OutfitColor("cream"));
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
        const ImageDifference difference = ImageDifference::Of(reduced, expected);
        // Room for rounding in sampling and blending; a missing, moved or mistinted layer is
        // far beyond either bound.
        EXPECT_LE(difference.worst, 6) << pName;
        EXPECT_LE(difference.mean, 0.5) << pName;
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

TEST_F(PictureGoldenTest, MolesClippedByTheMaleMask) {
    DressMale();
    // On the forehead, on the cheek with its dark layer, over the right eye (the mask leaves
    // the eyes out) and beside the head on the background (outside the silhouette): the first
    // two show, the others are clipped away.
    _doll.SetMoles({Mole(Mole::MoleType::Dark, -20, 190, 0.8f, 0.8f, 255, 0, false, 0),
                    Mole(Mole::MoleType::Medium, 110, 80, 0.6f, 0.9f, 230, 200, true, 30),
                    Mole(Mole::MoleType::Dark, 160, 120, 1.0f, 1.0f, 255, 0, false, 0),
                    Mole(Mole::MoleType::Dark, -330, 200, 1.5f, 1.5f, 255, 0, false, 0)});
    ExpectGolden("male_moles");
}

TEST_F(PictureGoldenTest, GlassesBehindTheHair) {
    DressFemale("Hairstyles/hair_21");
    ASSERT_TRUE(_doll.Hairstyle()->PlaceGlassesBehindStill());
    Dresser(Doll::Gender::Female)
        .Glasses(*Asset<GlassesScriptableObject>("Glasses/GlassesVariants/glasses_01_round_black"), {90, 120, 160, 110});
    ExpectGolden("female_glasses_behind_hair", true);
}

TEST_F(PictureGoldenTest, FiltersDrawInTheirPlaces) {
    DressFemale();
    StageDresser dresser = Dresser(Doll::Gender::Female);
    auto holiday = Asset<HolidayFilterScriptableObject>("Holiday_Filters/halloween_05_cat_ears");
    dresser.HolidayFilter(*holiday);
    _doll.SetHolidayFilter(holiday);
    dresser.Mask(*Asset<MaskScriptableObject>("Masks/mask_01_masquerade"));
    dresser.FunFilter(*Asset<FunFilterScriptableObject>("Filters/filter_01_sparkles"));
    ExpectGolden("female_filters");
}

}  // namespace
}  // namespace figurio::testing
