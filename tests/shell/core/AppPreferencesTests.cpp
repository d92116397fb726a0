/*
 * Checks the app preferences against a real preference file in a temporary folder. The fixture
 * points the data root at that folder and resets the shared store around each test, so values
 * never come from the user's own data. The tests cover the defaults, the exact keys and types
 * written to disk, reading back after a reset, and which texts count as a finished tutorial.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolders.h"
#include "engine/platform/TempFolder.h"
#include "engine/resources/PreferenceStore.h"
#include "shell/core/AppPreferences.h"

namespace figurio {
namespace {

class AppPreferencesTest : public ::testing::Test {
protected:
    // The root is set before the reset, so a shared store created afterwards finds the temporary
    // folder.
    void SetUp() override {
        engine::DataFolders::SetDataRoot(_root.Path());
        engine::PreferenceStore::ResetShared();
    }
    // Puts back an empty root and drops the store, so later tests don't inherit values or a path
    // into the deleted folder.
    void TearDown() override {
        engine::DataFolders::SetDataRoot({});
        engine::PreferenceStore::ResetShared();
    }
    // The preference file as another program (or the next start of the app) reads it.
    nlohmann::json StoredFile() const {
        // parse throws on a missing or invalid file, which fails the calling test.
        return nlohmann::json::parse(engine::testing::TempFolder::Read(_root / engine::PreferenceStore::FILE_NAME));
    }

    engine::testing::TempFolder _root;
};

TEST_F(AppPreferencesTest, AFreshInstallReadsTheDefaults) {
    EXPECT_FALSE(AppPreferences::DoneFullTutorial());
    EXPECT_FALSE(AppPreferences::DoneColorTutorial());
    for (std::string_view key : {AppPreferences::DONE_BACKGROUND_TUTORIAL, AppPreferences::DONE_SAVE,
                                 AppPreferences::DONE_SHARE, AppPreferences::FIRST_TIME_RATE,
                                 AppPreferences::SHOW_RATE_SCREEN, AppPreferences::TIMES_OPENED_APP,
                                 AppPreferences::DOLL_DOWNLOAD_COUNTER}) {
        EXPECT_EQ(AppPreferences::GetInt(key), 0) << key;
    }
    // A type with no recorded version reads as -1, which keeps it distinct from a recorded version
    // 0.
    for (std::string_view type : {"Beards", "Hairstyles", "Outfits", "Sweaters"}) {
        EXPECT_EQ(AppPreferences::BundleVersion(type), -1) << type;
    }
}

TEST_F(AppPreferencesTest, ValuesLandInTheFileUnderTheirExactKeysAndTypes) {
    AppPreferences::SetDoneFullTutorial();
    AppPreferences::SetDoneColorTutorial();
    AppPreferences::SetInt(AppPreferences::DONE_SAVE, 1);
    AppPreferences::SetInt(AppPreferences::TIMES_OPENED_APP, 4);
    AppPreferences::SetBundleVersion("Hairstyles", 7);
    AppPreferences::SetBundleVersion("Beards", 0);

    const nlohmann::json stored = StoredFile();
    EXPECT_EQ(stored.at("strings").at("DoneFullTutorial"), "true");
    EXPECT_EQ(stored.at("strings").at("DoneColorTutorial"), "true");
    EXPECT_EQ(stored.at("ints").at("DoneSave"), 1);
    EXPECT_EQ(stored.at("ints").at("TimesOpenedApp"), 4);
    // The key is the type name plus a fixed suffix. Its spelling is part of the stored format:
    // changing it would orphan versions already saved.
    EXPECT_EQ(stored.at("ints").at("HairstylesSuccesfullyDownloadedVersion"), 7);
    EXPECT_EQ(stored.at("ints").at("BeardsSuccesfullyDownloadedVersion"), 0);

    // The next start of the app reads them back; a stored 0 is not the "none" default.
    engine::PreferenceStore::ResetShared();
    EXPECT_TRUE(AppPreferences::DoneFullTutorial());
    EXPECT_EQ(AppPreferences::BundleVersion("Hairstyles"), 7);
    EXPECT_EQ(AppPreferences::BundleVersion("Beards"), 0);
    EXPECT_EQ(AppPreferences::BundleVersion("Outfits"), -1);
}

TEST_F(AppPreferencesTest, TutorialFlagsAreDoneOnlyForTheExactText) {
    auto& store = engine::PreferenceStore::Shared();
    // Case, numbers and even a trailing space make the flag read as not done.
    for (const char* value : {"True", "1", "yes", "true "}) {
        store.SetString(AppPreferences::DONE_FULL_TUTORIAL, value);
        EXPECT_FALSE(AppPreferences::DoneFullTutorial()) << value;
    }
    // An integer under a string key reads as absent.
    store.SetInt(AppPreferences::DONE_COLOR_TUTORIAL, 1);
    EXPECT_FALSE(AppPreferences::DoneColorTutorial());
}

}  // namespace
}  // namespace figurio
