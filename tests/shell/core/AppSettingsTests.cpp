/*
 * Checks how settings are loaded from a file of defaults plus an optional override file. The
 * fixture writes the defaults to a temporary folder and leaves the override for each test to
 * create. The cases run from no override, through a partial and a malformed one, to missing
 * defaults, then to the cached current settings found through the environment. The last test reads
 * the shipped settings file itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/TempFolder.h"
#include "shell/core/AppSettings.h"

namespace figurio {
namespace {

// The addresses are distinct, so a getter that read the wrong member would be caught, and showFps
// is false so that an override to true is visible.
constexpr std::string_view DEFAULTS = R"({
 "contentServerBaseUrl": "https://content.example/base",
 "storePageUrl": "https://store.example/app",
 "youtubeUrl": "https://video.example/studio",
 "instagramUrl": "https://photos.example/studio",
 "korvelUrl": "https://studio.example",
 "showFps": false
})";

class AppSettingsTest : public ::testing::Test {
protected:
    // Must stay the first member: the two initialisers below use it, and members are initialised
    // in declaration order. The defaults file is written at once, while the override is only a
    // path until a test writes it.
    engine::testing::TempFolder _folder;
    std::filesystem::path _defaults = _folder.Write("assets/settings.json", DEFAULTS);
    std::filesystem::path _override = _folder / "config/figurio/settings.json";
};

TEST_F(AppSettingsTest, DefaultsAloneWhenThereIsNoOverride) {
    engine::LogCapture log;
    const AppSettings settings = AppSettings::Load(_defaults, _override);
    EXPECT_EQ(settings.ContentServerBaseUrl(), "https://content.example/base");
    EXPECT_EQ(settings.StorePageUrl(), "https://store.example/app");
    EXPECT_EQ(settings.YoutubeUrl(), "https://video.example/studio");
    EXPECT_EQ(settings.InstagramUrl(), "https://photos.example/studio");
    EXPECT_EQ(settings.KorvelUrl(), "https://studio.example");
    EXPECT_FALSE(settings.ShowFps());
    // A missing override is the normal case, not an error.
    EXPECT_FALSE(log.Contains("ettings", engine::LogLevel::Error));
}

TEST_F(AppSettingsTest, MembersPresentInTheOverrideWinAndTheRestKeepTheirDefaults) {
    // The override sets two known members and one unknown one, "laterVersionOption", which must
    // not cause the rest to be rejected.
    _folder.Write("config/figurio/settings.json",
                  R"({"storePageUrl": "https://mirror.example/store", "showFps": true, "laterVersionOption": 3})");
    const AppSettings settings = AppSettings::Load(_defaults, _override);
    EXPECT_EQ(settings.StorePageUrl(), "https://mirror.example/store");
    EXPECT_TRUE(settings.ShowFps());
    EXPECT_EQ(settings.ContentServerBaseUrl(), "https://content.example/base");
    EXPECT_EQ(settings.KorvelUrl(), "https://studio.example");
}

// One malformed override: name becomes the test's suffix and text the file's content.
struct BrokenOverride {
    const char* name;
    const char* text;
};

class MalformedOverrideTest : public AppSettingsTest, public ::testing::WithParamInterface<BrokenOverride> {};

TEST_P(MalformedOverrideTest, FallsBackToAllDefaultsWithAnErrorNamingTheFile) {
    _folder.Write("config/figurio/settings.json", GetParam().text);
    // The capture starts before Load, so that the error logged while loading is recorded.
    engine::LogCapture log;
    const AppSettings settings = AppSettings::Load(_defaults, _override);
    // Not half applied: the valid member before the fault is dropped too.
    EXPECT_EQ(settings.StorePageUrl(), "https://store.example/app");
    EXPECT_EQ(settings.YoutubeUrl(), "https://video.example/studio");
    EXPECT_FALSE(settings.ShowFps());
    EXPECT_TRUE(log.Contains(_override.string(), engine::LogLevel::Error));
}

// Four of the texts carry a valid address before or around the fault, to expose partial use.
// badUtf8 is an ordinary literal because \xff must become a real byte, which a raw string would
// keep as four characters; 0xFF never occurs in valid UTF-8. The names are plain letters and
// digits because GoogleTest accepts no spaces or dashes in them.
INSTANTIATE_TEST_SUITE_P(
    Overrides, MalformedOverrideTest,
    ::testing::Values(BrokenOverride{"truncated", R"({"storePageUrl": "https://mirror.example", "showFps": tr)"},
                      BrokenOverride{"wrongType", R"({"storePageUrl": "https://mirror.example", "showFps": "yes"})"},
                      BrokenOverride{"notAnObject", R"(["https://mirror.example"])"},
                      BrokenOverride{"badUtf8", "{\"storePageUrl\": \"https://mirror.example\", \"youtubeUrl\": \"\xff\"}"},
                      BrokenOverride{"empty", ""}),
    [](const ::testing::TestParamInfo<BrokenOverride>& pInfo) { return std::string(pInfo.param.name); });

// With no defaults, a member the override lacks ends up as an empty string, while those it has are
// still used.
TEST_F(AppSettingsTest, MissingDefaultsAreAnErrorButAnOverrideStillApplies) {
    _folder.Write("config/figurio/settings.json", R"({"korvelUrl": "https://studio.example/override"})");
    engine::LogCapture log;
    const AppSettings settings = AppSettings::Load(_folder / "nowhere/settings.json", _override);
    EXPECT_TRUE(log.Contains("missing", engine::LogLevel::Error));
    EXPECT_EQ(settings.KorvelUrl(), "https://studio.example/override");
    EXPECT_EQ(settings.StorePageUrl(), "");
}

TEST_F(AppSettingsTest, CurrentReadsTheConfigFolderOfTheEnvironment) {
    engine::testing::ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", (_folder / "config").c_str());
    _folder.Write("config/figurio/settings.json", R"({"contentServerBaseUrl": "https://local.example"})");
    // Drops settings cached by an earlier test, so Current() loads again with the variable set
    // above.
    AppSettings::ResetCurrent();
    EXPECT_EQ(AppSettings::OverrideFile(), _override);
    EXPECT_EQ(AppSettings::Current().ContentServerBaseUrl(), "https://local.example");
    // The shipped defaults fill the rest.
    EXPECT_FALSE(AppSettings::Current().StorePageUrl().empty());
    // Clears the cache again, so that later tests don't see the local address.
    AppSettings::ResetCurrent();
}

// Needs no fixture, since it reads the real assets folder. An address left out of the file would
// come back empty and fail the prefix check too.
TEST(ShippedSettingsTest, EveryAddressIsAnHttpsUrl) {
    engine::LogCapture log;
    const AppSettings settings = AppSettings::Load(std::filesystem::path(FIGURIO_ASSETS_DIR) / "settings.json", {});
    EXPECT_FALSE(log.Contains("ettings", engine::LogLevel::Error));
    for (const std::string& url : {settings.ContentServerBaseUrl(), settings.StorePageUrl(), settings.YoutubeUrl(),
                                   settings.InstagramUrl(), settings.KorvelUrl()}) {
        EXPECT_TRUE(url.starts_with("https://")) << url;
    }
    // The content paths are appended to the base, so it must not end in a slash.
    EXPECT_FALSE(settings.ContentServerBaseUrl().ends_with("/"));
}

}  // namespace
}  // namespace figurio
