/*
 * Runs PreferenceStore against real files in a temporary folder and checks lookups, persistence,
 * recovery from damaged or leftover files, failed writes, the shared instance and a process killed
 * while writing. Most tests change one store and then build a second one on the same path, which
 * stands for a restart of the program. The shared store and the data root are process-wide, so
 * tests that use them call ResetShared after each change of root and again before they end.
 * LogCapture is how a test sees failures that the setters do not return.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/TempFolder.h"
#include "engine/resources/PreferenceStore.h"

namespace engine {
namespace {

using testing::TempFolder;

class PreferenceStoreTests : public ::testing::Test {
protected:
    // The tests provoke warnings and errors on purpose. The setting is global, so TearDown has to
    // turn the echo on again for other tests in the process.
    void SetUp() override { LogSettings::SetEchoToStandardError(false); }
    void TearDown() override { LogSettings::SetEchoToStandardError(true); }

    std::filesystem::path File() const { return _folder / "preferences.json"; }

    // A set makes the comparison independent of directory order. Comparing the whole set also
    // catches a temporary file that was left behind.
    std::set<std::string> FileNames() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    TempFolder _folder;
};

// A value is not converted between types: the text "true" read with GetInt gives the default -1,
// just as a missing key does.
TEST_F(PreferenceStoreTests, AbsentKeysAndKeysOfTheOtherTypeGiveTheDefault) {
    PreferenceStore store(File());
    store.SetInt("DoneSave", 1);
    store.SetString("DoneFullTutorial", "true");
    struct Case {
        const char* key;
        int intValue;       // GetInt with default -1
        const char* text;   // GetString with default "none"
    };
    const Case cases[] = {
        {"DoneSave", 1, "none"},
        {"DoneFullTutorial", -1, "true"},
        {"BeardsSuccesfullyDownloadedVersion", -1, "none"},
        {"donesave", -1, "none"},  // keys are case-sensitive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, -1), c.intValue) << c.key;
        EXPECT_EQ(store.GetString(c.key, "none"), c.text) << c.key;
    }
    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetString("Missing"), "");
    EXPECT_TRUE(store.HasKey("DoneSave"));
    EXPECT_FALSE(store.HasKey("Missing"));
}

TEST_F(PreferenceStoreTests, ChangesSurviveARestart) {
    {
        PreferenceStore store(File());
        store.SetInt("TimesOpenedApp", 3);
        // This is the smallest int. It is written as a subtraction because 2147483648 does not fit
        // an int before the minus sign is applied.
        store.SetInt("Negative", -2147483647 - 1);
        store.SetString("Name", "Zoë \"quoted\" \\ 人形\n");
        store.SetString("Switch", "was text");
        store.SetInt("Switch", 7);  // a key changes type when set as the other type
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("TimesOpenedApp"), 3);
    EXPECT_EQ(reopened.GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetString("Name"), "Zoë \"quoted\" \\ 人形\n");
    EXPECT_EQ(reopened.GetInt("Switch"), 7);
    // The earlier text must be gone, not merely hidden by the number, so the string lookup falls
    // back to "d".
    EXPECT_EQ(reopened.GetString("Switch", "d"), "d");
    EXPECT_FALSE(reopened.HasKey("Gone"));

    reopened.DeleteAll();
    // Opened while the first store is still alive, so DeleteAll itself must have reached the disk,
    // not the destructor.
    PreferenceStore emptied(File());
    EXPECT_FALSE(emptied.HasKey("TimesOpenedApp"));
}

TEST_F(PreferenceStoreTests, LeftoverTemporaryFilesFromAKilledWriteAreIgnoredAndRemoved) {
    {
        PreferenceStore store(File());
        store.SetInt("DoneShare", 1);
    }
    // The exact bytes are kept to show at the end that opening the store does not rewrite a good
    // file. The leftovers hold DoneShare 0, so reading 1 proves that the value came from the real
    // file.
    const std::string good = TempFolder::Read(File());
    // A write killed before its rename leaves a temporary file, whole or cut short; one of an
    // earlier version carries no process id and goes once it is old.
    _folder.Write("preferences.json.tmp-" + std::to_string(INT32_MAX) + "-0badf00d", "{\"ints\":{\"DoneShare\":0");
    const auto unmarked = _folder.Write("preferences.json.tmp-12345678", "{\"ints\":{\"DoneShare\":0},\"strings\":{}}");
    // Without a process id only age can tell a dead write from a running one, so the file is dated
    // back an hour to count as old.
    std::filesystem::last_write_time(unmarked, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // Another instance's write still going on (this process stands for it) is left alone.
    const std::string running = "preferences.json.tmp-" + std::to_string(getpid()) + "-0a0a0a0a";
    _folder.Write(running, "{");
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("DoneShare"), 1);
    EXPECT_EQ(FileNames(), (std::set<std::string>{"preferences.json", running}));
    EXPECT_EQ(TempFolder::Read(File()), good);
}

TEST_F(PreferenceStoreTests, UnreadableFileStartsEmptyWithAWarningAndIsReplacedOnChange) {
    // In the last text each member is judged by itself: A is text among the ints, B is beyond the
    // int range and D is a number among the strings, while C is valid.
    const char* broken[] = {
        "{\"ints\":{\"DoneSave\":1",       // cut short
        "",                                 // empty
        "[1,2,3]",                          // not an object
        "{\"ints\":{\"A\":\"text\",\"B\":5000000000,\"C\":2},\"strings\":{\"D\":4}}",
    };
    for (const char* text : broken) {
        _folder.Write("preferences.json", text);
        // The capture starts before the store is built, so that it also sees what is logged while
        // the file is being opened.
        LogCapture capture;
        PreferenceStore store(File());
        EXPECT_FALSE(store.HasKey("DoneSave")) << text;
        EXPECT_FALSE(store.HasKey("A")) << text;
        EXPECT_FALSE(store.HasKey("B")) << text;
        EXPECT_FALSE(store.HasKey("D")) << text;
        EXPECT_FALSE(capture.Lines().empty()) << text;
        EXPECT_EQ(capture.Lines().front().level, LogLevel::Warning) << text;
    }
    // The last file had one good member, which is kept.
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("C"), 2);
    store.SetInt("DoneSave", 1);
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("DoneSave"), 1);
    EXPECT_EQ(reopened.GetInt("C"), 2);
}

TEST_F(PreferenceStoreTests, AFailedWriteIsLoggedKeptInMemoryAndRetriedBySave) {
    // A regular file takes the place of the parent folder, so the folder cannot be created and the
    // write fails whatever the user's permissions are.
    _folder.Write("blocker", "a file where the store's folder should be");
    PreferenceStore store(_folder / "blocker" / "preferences.json");
    LogCapture capture;
    store.SetInt("DoneSave", 1);
    EXPECT_TRUE(capture.Contains("Preferences not saved", LogLevel::Error));
    EXPECT_EQ(store.GetInt("DoneSave"), 1);
    EXPECT_TRUE(store.Save().IsError());

    // With the blocker gone, Save has to create the folder itself and write the value that was so
    // far only in memory.
    std::filesystem::remove(_folder / "blocker");
    ASSERT_TRUE(store.Save().IsOk());
    PreferenceStore reopened(_folder / "blocker" / "preferences.json");
    EXPECT_EQ(reopened.GetInt("DoneSave"), 1);
}

TEST_F(PreferenceStoreTests, SharedStoreLivesInTheDataRoot) {
    DataFolders::SetDataRoot(_folder / "root");
    PreferenceStore::ResetShared();
    PreferenceStore::Shared().SetInt("DollDownloadCounter", 4);
    EXPECT_EQ(PreferenceStore::Shared().File(), _folder / "root" / "preferences.json");
    // Dropping the instance forces the next Shared() call to build a new one, so the 4 must come
    // from the file.
    PreferenceStore::ResetShared();
    EXPECT_EQ(PreferenceStore::Shared().GetInt("DollDownloadCounter"), 4);
    PreferenceStore::ResetShared();
    DataFolders::SetDataRoot("");
}

// A process killed at an arbitrary moment while it keeps writing leaves a file that reads

TEST_F(PreferenceStoreTests, AStoreInMemoryNeitherReadsNorWritesTheDataRoot) {
    DataFolders::SetDataRoot(_folder.Path());
    PreferenceStore::ResetShared();
    PreferenceStore::Shared().SetInt("Tutorial", 1);
    const std::string before = TempFolder::Read(File());

    PreferenceStore::UseMemoryForShared();
    // The file holds 1 at this point, so 0 shows that the memory store did not read it.
    EXPECT_EQ(PreferenceStore::Shared().GetInt("Tutorial"), 0);
    PreferenceStore::Shared().SetInt("Tutorial", 7);
    PreferenceStore::Shared().SetString("Name", "x");
    EXPECT_EQ(PreferenceStore::Shared().GetInt("Tutorial"), 7);
    EXPECT_TRUE(PreferenceStore::Shared().Save().IsOk());
    EXPECT_EQ(TempFolder::Read(File()), before);
    EXPECT_EQ(FileNames(), std::set<std::string>{"preferences.json"});

    // ResetShared also ends the memory mode: the next instance reads 1 from the file, and the 7 is
    // gone.
    PreferenceStore::ResetShared();
    EXPECT_EQ(PreferenceStore::Shared().GetInt("Tutorial"), 1);
    PreferenceStore::ResetShared();
    DataFolders::SetDataRoot("");
}
// back as one of the states it wrote, never a torn one.
TEST_F(PreferenceStoreTests, SurvivesAKillInTheMiddleOfWriting) {
    // The rounds share one folder, so each child goes on from the counter that the killed one
    // before it left on disk.
    for (int round = 0; round < 5; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot run on into the rest of the test. Only
        // the SIGKILL ends it.
        if (child == 0) {
            close(ready[0]);
            PreferenceStore store(File());
            const int start = store.GetInt("Counter");
            for (int i = start + 1;; ++i) {
                // The length follows the counter, so the file size keeps changing and the text can
                // be matched to its counter afterwards.
                store.SetString("Text", std::string(static_cast<size_t>(i % 5000), 'x'));
                store.SetInt("Counter", i);
                // The byte tells the parent that at least 20 more values were set. Round 0 thus
                // ends with 20 or more, round 1 with 40 or more, which gives the bound 20 * (round
                // + 1) below.
                if (i == start + 20) {
                    const char byte = 1;
                    (void)!write(ready[1], &byte, 1);
                }
            }
        }
        // The parent must close its own write end first. Otherwise a child that died early would
        // leave read() waiting forever instead of returning 0 at end of file.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // Let it run a little further so the kill lands at a varying point of a write.
        usleep(static_cast<useconds_t>(1000 * (round + 1)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Being ended by a signal proves that the child was still writing. waitpid has also freed
        // its process id, so a temporary file carrying that id no longer belongs to a running
        // process.
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture capture;
        PreferenceStore store(File());
        EXPECT_FALSE(capture.Contains("starting empty")) << "round " << round;
        const int counter = store.GetInt("Counter");
        EXPECT_GE(counter, 20 * (round + 1)) << "round " << round;
        // Text is written before Counter, so it belongs to this counter or the next one.
        const size_t length = store.GetString("Text").size();
        // If the kill falls between the two setters for 42, the file holds Counter 41 with a text
        // of 42 characters. Any other length would mean that two states were mixed.
        EXPECT_TRUE(length == static_cast<size_t>(counter % 5000) ||
                    length == static_cast<size_t>((counter + 1) % 5000))
            << "round " << round << " counter " << counter << " text " << length;
        EXPECT_EQ(FileNames(), std::set<std::string>{"preferences.json"});
    }
}

}  // namespace
}  // namespace engine
