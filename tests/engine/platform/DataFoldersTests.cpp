/*
 * Checks how the data, assets and config folders are chosen from setters, environment variables
 * and defaults, and that the log file lands in the data folder. The roots given to the setters are
 * shared by the whole process, so each test that sets one also sets it back to empty, which
 * returns the choice to the environment. Environment variables are changed through a
 * ScopedEnvironment local to the test or case.
 */
#include <gtest/gtest.h>

#include "engine/platform/DataFolders.h"
#include "engine/core/Log.h"
#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

using testing::ScopedEnvironment;

TEST(DataFoldersTests, DataRootPrecedence) {
    // Null and empty are both tried for a variable, because either has to fall through to the next
    // rule.
    struct Case {
        const char* setter;
        const char* figurioDataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // The order is setter, FIGURIO_DATA_DIR, XDG_DATA_HOME, then HOME. The first two are used as
    // they stand, while the XDG folder gets figurio added: /xdg becomes /xdg/figurio.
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
        // A path or string cannot be built from a null pointer, so a case without a setter passes
        // the empty string.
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
    // Clearing the setter uncovers the variable that was set all along, which shows that the
    // setter only took precedence over it.
    DataFolders::SetAssetsRoot("");
    EXPECT_EQ(DataFolders::AssetsRoot(), std::filesystem::path("/env/assets"));
    environment.Set("FIGURIO_ASSETS_DIR", nullptr);
    // The build's own folder; tests see the same one through their compile definition.
    EXPECT_EQ(DataFolders::AssetsRoot(), std::filesystem::path(FIGURIO_ASSETS_DIR));
}

TEST(DataFoldersTests, AnInstalledBinaryFindsTheResourceStoreInstalledBesideIt) {
    testing::TempFolder prefix;
    // The binary is never created, as the lookup goes by its path: from bin/figurio it reaches
    // share/figurio/assets under the same prefix.
    const auto binary = prefix / "bin/figurio";
    // Nothing installed yet, then only the assets folder without its store: not an install.
    EXPECT_FALSE(DataFolders::InstalledAssetsFor(binary));
    std::filesystem::create_directories(prefix / "share/figurio/assets");
    EXPECT_FALSE(DataFolders::InstalledAssetsFor(binary));
    std::filesystem::create_directories(prefix / "share/figurio/assets/Resources");
    EXPECT_EQ(DataFolders::InstalledAssetsFor(binary), prefix / "share/figurio/assets");
    // A binary elsewhere (a build tree) has no install beside it.
    EXPECT_FALSE(DataFolders::InstalledAssetsFor(prefix / "src/build/figurio"));
}

TEST(DataFoldersTests, ConfigFolderFollowsXdgConfigHome) {
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/u");
    environment.Set("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(DataFolders::ConfigHome(), std::filesystem::path("/cfg"));
    // ConfigHome() is the shared base folder, and ConfigFolder() adds the program's own name to
    // it.
    EXPECT_EQ(DataFolders::ConfigFolder(), std::filesystem::path("/cfg/figurio"));
    environment.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(DataFolders::ConfigFolder(), std::filesystem::path("/home/u/.config/figurio"));
}

TEST(DataFoldersTests, StartLogFileCreatesTheDataRootAndWritesTheLogThere) {
    testing::TempFolder folder;
    // Neither new nor root exists yet, so the parent folder has to be created as well.
    DataFolders::SetDataRoot(folder / "new/root");
    ASSERT_TRUE(DataFolders::StartLogFile());
    Log("a trace line for the file");
    // The log target is shared by the process; left alone, later lines would still be aimed at a
    // file in this temporary folder.
    LogSettings::SetFile("");
    const std::string text = testing::TempFolder::Read(folder / "new/root/figurio.log");
    EXPECT_NE(text.find("Data folder: " + (folder / "new/root").string()), std::string::npos);
    EXPECT_NE(text.find("a trace line for the file"), std::string::npos);

    // A data root that cannot be made: a file stands where a folder should be.
    folder.Write("blocked", "x");
    // A regular file in the way stops folder creation whatever rights the test runs with, which a
    // permission change would not do for root.
    DataFolders::SetDataRoot(folder / "blocked/root");
    // Keeps the expected error out of the test output; the capture below still has to see it. Echo
    // is switched on again before the test ends.
    LogSettings::SetEchoToStandardError(false);
    LogCapture capture;
    EXPECT_FALSE(DataFolders::StartLogFile());
    EXPECT_TRUE(capture.Contains("blocked/root", LogLevel::Error));
    LogSettings::SetEchoToStandardError(true);
    DataFolders::SetDataRoot("");
}

}  // namespace
}  // namespace engine
