// The editor stage against the picture the save writes: dolls dressed in every family from a
// record (normal and special earrings, necklace below and above), drawn by the real editor
// scene, then saved with its own save button. What the user sees while editing is what the
// saved picture shows. Both pictures (reduced) are left in the temp folder
// (figurio-stage-<name>.png, figurio-saved-<name>.png) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/FileManager.h"
#include "editor/DressedRecord.h"
#include "editor/EditorHost.h"
#include "editor/EditorTestScene.h"
#include "engine/render/ImageResize.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"
#include "engine/resources/ResourceStore.h"
#include "picture/ImageDifference.h"
#include "picture/PictureRenderer.h"
#include "picture/ScreenCapture.h"

namespace figurio {
namespace {

using test::DressedRecord;
using test::EditorTestScene;

constexpr int COMPARED_SIZE = 270;

struct StageCase {
    const char* name;
    Doll::Gender gender;
    // Slots changed from the dressed record, by field, with the asset path each names.
    DressedRecord::Slots changes;
    bool necklaceBelow;
    bool specialEarring;
};

const StageCase STAGE_CASES[] = {
    {"female_hat", Doll::Gender::Female, {}, true, false},
    // Her hair's still layers draw over the glasses.
    {"female_glasses_behind_hair_special_earring", Doll::Gender::Female, {{"_hairstyleID", "Hairstyles/hair_45"}}, false,
     true},
    {"male_hat_beard", Doll::Gender::Male, {}, true, false},
    {"male_hair_special_earring", Doll::Gender::Male,
     {{"_hairstyleID", "Hairstyles/hair_01"}, {"_beardID", "Beards/beard_moustache"}}, false, true},
};

// Where a stored necklace placement puts the necklace's group among the doll's groups: over
// the clothes when below, under them when above.
constexpr int NECKLACE_BELOW_INDEX = 12;
constexpr int NECKLACE_ABOVE_INDEX = 4;

void Keep(const engine::Texture& pPicture, const std::string& pName) {
    (void)engine::PngEncoder::EncodeFile(std::filesystem::temp_directory_path() / (pName + ".png"), pPicture);
}

TEST(EditorStageGoldenTest, TheEditorStageIsTheSavedPicture) {
    for (const StageCase& test : STAGE_CASES) {
        SCOPED_TRACE(test.name);
        EditorTestScene scene;
        // The save runs the scene's own picture renderer.
        EditorHost::Current().takeScreenshot = {};
        DressedRecord::Slots slots = DressedRecord::SlotsOf(test.gender);
        for (const auto& [field, path] : test.changes) {
            slots[field] = path;
        }
        Doll record = DressedRecord::Make(test.gender, slots, engine::ResourceStore::Shared());
        record.SetNecklaceBelow(test.necklaceBelow);
        record.SetUsingSpecialEarring(test.specialEarring);
        scene.Start(record);
        engine::GameObject* stage = scene.Find("EditorCanvas/StageHolder/Stage");
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->Find("CharacterPic/NecklaceContainer")->GetSiblingIndex(),
                  test.necklaceBelow ? NECKLACE_BELOW_INDEX : NECKLACE_ABOVE_INDEX);
        PictureRenderer renderer(2);
        const engine::Texture onStage = engine::ImageResize::AreaResize(
            renderer.Render(*stage, ScreenCapture::PICTURE_SIZE, {255, 255, 255, 255}), COMPARED_SIZE, COMPARED_SIZE);

        scene.Tap(*scene.Find("EditorCanvas/TopBar/SaveButton"));
        ASSERT_TRUE(scene.ui.Engine().RunUntil([&] { return !scene.loadedScenes.empty(); }, 30))
            << "the save did not finish";
        auto saved = engine::PngDecoder::DecodeFile(FileManager::PicturePath(record.Id()));
        ASSERT_TRUE(saved.IsOk()) << saved.GetError().message;
        ASSERT_EQ(saved->texture.Width(), ScreenCapture::PICTURE_SIZE);
        const engine::Texture picture = engine::ImageResize::AreaResize(saved->texture, COMPARED_SIZE, COMPARED_SIZE);
        Keep(onStage, std::string("figurio-stage-") + test.name);
        Keep(picture, std::string("figurio-saved-") + test.name);

        // Room for rounding in sampling and blending; a layer missing on one side, moved or
        // tinted otherwise is far beyond either bound.
        const testing::ImageDifference difference = testing::ImageDifference::Of(onStage, picture);
        EXPECT_LE(difference.worst, 8);
        EXPECT_LE(difference.mean, 0.5);
    }
}

}  // namespace
}  // namespace figurio
