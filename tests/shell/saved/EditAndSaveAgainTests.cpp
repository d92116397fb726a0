// A saved doll opened from the home screen's saved-doll panel and saved again in the editor,
// as a user does it, comes back as it was: every slot, the ones without a panel too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "data/DollScriptableObject.h"
#include "data/FileManager.h"
#include "editor/DollCreatorManager.h"
#include "editor/DressedRecord.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "shell/home/HomeTestApp.h"
#include "picture/ScreenCapture.h"
#include "shell/saved/DollEditManager.h"

namespace figurio {
namespace {

using testing::HomeTestApp;
using test::DressedRecord;

// A record with every id slot on an asset its gender's default does not wear, the free values
// away from theirs, moles, and a picture where the editor writes it.
Doll SavedDressedRecord(Doll::Gender pGender) {
    Doll record = DressedRecord::Of(pGender, engine::ResourceStore::Shared());
    record.SetUsingSpecialEarring(true);
    record.SetMoles({Mole(Mole::MoleType::Dark, -20, 190, 0.8f, 0.8f, 255, 0, false, 0),
                     Mole(Mole::MoleType::Medium, 110, 80, 0.6f, 0.9f, 230, 200, true, 30)});
    record.SetFrecklesMaskActive(true);
    record.SetCustomBackgroundPath("/nowhere/photo.png");
    record.SetCustomBackgroundScale({1.5f, 1.5f, 1});
    record.SetCustomBackgroundPosition({12, -40, 0});
    record.SetCustomBackgroundSizeDelta({1200, 1600, 0});
    record.SetBackgroundRotation(15);
    const std::string picture = FileManager::PicturePath(record.Id());
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    EXPECT_TRUE(engine::PngEncoder::EncodeFile(picture, engine::Texture(64, 64)).IsOk());
    record.SetPicture(picture);
    return record;
}

// The default doll of the gender as a record, to check that the test's record differs in
// every id slot.
nlohmann::json DefaultRecord(Doll::Gender pGender) {
    auto doll = engine::ResourceStore::Shared().Load<DollScriptableObject>(
        pGender == Doll::Gender::Male ? "Dolls/Defaults/male_default" : "Dolls/Defaults/female_default");
    EXPECT_NE(doll, nullptr);
    auto record = DollCreatorManager::RecordOf(*doll);
    EXPECT_TRUE(record.IsOk());
    return nlohmann::json::parse(record.IsOk() ? record->ToJson() : "{}");
}

engine::GameObject* Find(std::string_view pPath) { return engine::SceneManager::ActiveScene().Find(pPath); }

TEST(EditAndSaveAgainTest, EverySlotComesBackAsItWasSavedForBothGenders) {
    for (Doll::Gender gender : {Doll::Gender::Female, Doll::Gender::Male}) {
        SCOPED_TRACE(gender == Doll::Gender::Male ? "male" : "female");
        HomeTestApp app;
        const Doll record = SavedDressedRecord(gender);
        const nlohmann::json before = nlohmann::json::parse(record.ToJson());
        const nlohmann::json defaults = DefaultRecord(gender);
        for (const auto& [field, path] : DressedRecord::SlotsOf(gender)) {
            EXPECT_NE(before[field], defaults[field]) << field << " is the default's: the test would not see it lost";
        }
        ASSERT_TRUE(FileManager::Instance()->SaveDoll(record).IsOk());

        ASSERT_TRUE(app.OpenList(1));
        app.Click(HomeTestApp::ShownButtons()[0]->GetGameObject());
        auto* panel = engine::FindObjectOfType<DollEditManager>(true);
        ASSERT_NE(panel, nullptr);
        app.Click(*panel->GetGameObject().Find("Card/EditButton"));
        ASSERT_TRUE(app.Ui().Engine().RunUntil([] { return HomeTestApp::ActiveScene() == "DollEdit"; }, 20));
        app.Ui().RunFrames(2);
        // The first visit's tutorial covers the screen until it is dismissed.
        if (engine::GameObject* tutorial = Find("OverlayCanvas/FullTutorialScreen"); tutorial && tutorial->ActiveInHierarchy()) {
            app.Click(*Find("OverlayCanvas/FullTutorialScreen/Card/OkButton"));
        }
        app.Click(*Find("EditorCanvas/TopBar/SaveButton"));
        ASSERT_TRUE(app.Ui().Engine().RunUntil([] { return HomeTestApp::ActiveScene() == "DollList"; }, 60))
            << "the save did not return to the list";

        // The editor wrote the record again, after its own picture.
        EXPECT_EQ(engine::PreferenceStore::Shared().GetInt(DollCreatorManager::DONE_SAVE_KEY), 1);
        auto picture = engine::PngDecoder::DecodeFile(record.Picture());
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture->texture.Width(), ScreenCapture::PICTURE_SIZE);
        auto saved = FileManager::Instance()->LoadDoll((FileManager::DollDataFolder() / (record.Id() + ".JSON")).string());
        ASSERT_TRUE(saved.IsOk()) << saved.GetError().message;
        const nlohmann::json after = nlohmann::json::parse(saved->ToJson());
        // The eyebrow colour and the mouth fit the skin, so the skin's fix-ups keep them too:
        // nothing may change, but that a girl's record comes back with the default beard and
        // its colour, whatever beard it named.
        nlohmann::json expected = before;
        if (gender == Doll::Gender::Female) {
            expected["_beardID"] = defaults["_beardID"];
            expected["_beardColorID"] = defaults["_beardColorID"];
        }
        ASSERT_EQ(after.size(), expected.size());
        for (const auto& [field, value] : expected.items()) {
            EXPECT_EQ(after[field], value) << field;
        }
    }
}

}  // namespace
}  // namespace figurio
