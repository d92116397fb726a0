#include <gtest/gtest.h>

#include "engine/platform/DataFolders.h"
#include "engine/platform/ScopedEnvironment.h"

namespace engine {
namespace {

using testing::ScopedEnvironment;

TEST(DataFoldersTests, DataRootPrecedence) {
    struct Case {
        const char* setter;
        const char* figurioDataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/cli/root", "/env/root", "/xdg", "/home/u", "/cli/root"},
        {nullptr, "/env/root", "/xdg", "/home/u", "/env/root"},
        {nullptr, nullptr, "/xdg", "/home/u", "/xdg/figurio"},
        {nullptr, "", "/xdg", "/home/u", "/xdg/figurio"},
        {nullptr, nullptr, nullptr, "/home/u", "/home/u/.local/share/figurio"},
        {nullptr, nullptr, "", "/home/u", "/home/u/.local/share/figurio"},
        // A relative XDG folder is to be ignored.
        {nullptr, nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/figurio"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment;
        environment.Set("FIGURIO_DATA_DIR", c.figurioDataDir);
        environment.Set("XDG_DATA_HOME", c.xdgDataHome);
        environment.Set("HOME", c.home);
        DataFolders::SetDataRoot(c.setter != nullptr ? c.setter : "");
        EXPECT_EQ(DataFolders::DataRoot(), std::filesystem::path(c.expected))
            << (c.setter ? c.setter : "-") << " " << (c.figurioDataDir ? c.figurioDataDir : "-");
        EXPECT_EQ(DataFolders::LogFile(), std::filesystem::path(c.expected) / "figurio.log");
    }
    DataFolders::SetDataRoot("");
}

TEST(DataFoldersTests, SetterMakesARelativeFolderAbsolute) {
    DataFolders::SetDataRoot("some/where");
    EXPECT_EQ(DataFolders::DataRoot(), std::filesystem::current_path() / "some/where");
    DataFolders::SetDataRoot("");
}

TEST(DataFoldersTests, AssetsRootPrecedence) {
    ScopedEnvironment environment;
    environment.Set("FIGURIO_ASSETS_DIR", "/env/assets");
    DataFolders::SetAssetsRoot("/cli/assets");
    EXPECT_EQ(DataFolders::AssetsRoot(), std::filesystem::path("/cli/assets"));
    EXPECT_EQ(DataFolders::ResourcesRoot(), std::filesystem::path("/cli/assets/Resources"));
    DataFolders::SetAssetsRoot("");
    EXPECT_EQ(DataFolders::AssetsRoot(), std::filesystem::path("/env/assets"));
    environment.Set("FIGURIO_ASSETS_DIR", nullptr);
    // The build's own folder; tests see the same one through their compile definition.
    EXPECT_EQ(DataFolders::AssetsRoot(), std::filesystem::path(FIGURIO_ASSETS_DIR));
}

TEST(DataFoldersTests, ConfigFolderFollowsXdgConfigHome) {
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/u");
    environment.Set("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(DataFolders::ConfigHome(), std::filesystem::path("/cfg"));
    EXPECT_EQ(DataFolders::ConfigFolder(), std::filesystem::path("/cfg/figurio"));
    environment.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(DataFolders::ConfigFolder(), std::filesystem::path("/home/u/.config/figurio"));
}

}  // namespace
}  // namespace engine
