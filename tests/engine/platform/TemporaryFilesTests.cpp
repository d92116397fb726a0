/*
 * Checks how temporary files for atomic writes are named, locked and swept up. A name holds the
 * target's file name, the writer's process id and eight hexadecimal digits. The sweep leaves a
 * file whose writer runs or which is locked, and judges a name without an id by the file's age.
 * The tests make such files by hand with a living id, an unused id or none, sweep, and compare
 * what is left in the folder.
 */
#include "engine/platform/TemporaryFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"

extern char** environ;

namespace engine {
namespace {

using testing::TempFolder;

// A process id that no process has: ids are always below the kernel's pid_max.
std::string UnusedPid() {
    std::ifstream in("/proc/sys/kernel/pid_max");
    long pidMax = 0;
    in >> pidMax;
    // If pid_max cannot be read the value is 0, which must not go into a name: a temporary with id
    // 0 is not recognised, so no sweep would remove it.
    return std::to_string(pidMax > 0 ? pidMax : 4194304);
}

// Moves the modification time back by an hour, which is enough for a file without a process id to
// count as abandoned.
void MakeOld(const std::filesystem::path& pPath) {
    std::filesystem::last_write_time(pPath, std::filesystem::last_write_time(pPath) - std::chrono::hours(1));
}

TEST(TemporaryFilesTests, NamesCarryTheWritersProcessIdAndRecogniseEveryForm) {
    const std::filesystem::path target = "/data/DollData/id.JSON";
    const std::filesystem::path name = TemporaryFiles::NameFor(target);
    EXPECT_EQ(name.parent_path(), target.parent_path());
    EXPECT_TRUE(name.filename().string().starts_with("id.JSON.tmp-" + std::to_string(getpid()) + "-"))
        << name;
    EXPECT_NE(TemporaryFiles::NameFor(target), name) << "two writes of one target share no temporary";

    // The middle column asks about id.JSON alone, the last about any target, so the temporary of
    // id.JSONx is false and then true. The digits must be lower case, the id a positive number,
    // and the part before .tmp- not empty.
    const struct {
        const char* name;
        bool ofTarget;
        bool ofAny;
    } cases[] = {
        {"id.JSON.tmp-123-0a1b2c3d", true, true},
        {"id.JSON.tmp-0a1b2c3d", true, true},  // earlier versions: no process id
        {"other.png.tmp-123-0a1b2c3d", false, true},
        {"id.JSON", false, false},
        {"id.JSON.tmp-", false, false},
        {"id.JSON.tmp-123", false, false},
        {"id.JSON.tmp-123-0A1B2C3D", false, false},
        {"id.JSON.tmp-0-0a1b2c3d", false, false},  // 0 would name a process group
        {"id.JSON.tmp--5-0a1b2c3d", false, false},
        {"id.JSON.tmp-12x-0a1b2c3d", false, false},
        {".tmp-123-0a1b2c3d", false, false},
        {"id.JSONx.tmp-123-0a1b2c3d", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TemporaryFiles::IsTemporaryOf(target.parent_path() / c.name, target), c.ofTarget) << c.name;
        EXPECT_EQ(TemporaryFiles::IsTemporary(c.name), c.ofAny) << c.name;
    }
}

TEST(TemporaryFilesTests, TheSweepRemovesOnlyWhatNoRunningWriterMayOwn) {
    TempFolder folder;
    const std::string gone = UnusedPid();
    const std::string mine = std::to_string(getpid());
    folder.Write("a.JSON", "record");
    folder.Write("a.JSON.tmp-" + gone + "-0000000a", "writer gone");
    folder.Write("b.png.tmp-" + gone + "-0000000b", "writer gone");
    folder.Write("c.JSON.tmp-" + mine + "-0000000c", "writer running");
    MakeOld(folder.Write("d.JSON.tmp-0000000d", "unmarked and old"));
    folder.Write("e.JSON.tmp-0000000e", "unmarked and fresh: may be an earlier version's write");
    folder.Write("f.JSON.tmp-", "not a temporary");
    folder.Write("sub/g.JSON.tmp-" + gone + "-0000000f", "in a sub-folder");
    // A folder and a symbolic link with fitting names both stay; only plain files are removed.
    std::filesystem::create_directory(folder / ("h.JSON.tmp-" + gone + "-00000001"));
    const auto outside = folder.Write("sub/outside.png", "kept");
    std::filesystem::create_symlink(outside, folder / ("i.png.tmp-" + gone + "-00000002"));
    // A lock means a writer whose process id this process cannot see (another namespace).
    const auto locked = folder.Write("j.JSON.tmp-" + gone + "-00000003", "locked");
    // An flock lock belongs to this opening of the file, so it also holds against a sweep in the
    // same process that opens the file anew.
    const int lock = open(locked.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    // Three files go: a and b, whose writer is gone, and d, which has no id and is an hour old.
    EXPECT_EQ(TemporaryFiles::RemoveAbandonedIn(folder.Path()), 3u);
    EXPECT_EQ(TempFolder::Names(folder.Path()),
              (std::set<std::string>{"a.JSON", "c.JSON.tmp-" + mine + "-0000000c", "e.JSON.tmp-0000000e",
                                     "f.JSON.tmp-", "sub", "h.JSON.tmp-" + gone + "-00000001",
                                     "i.png.tmp-" + gone + "-00000002", "j.JSON.tmp-" + gone + "-00000003"}));
    EXPECT_TRUE(std::filesystem::exists(folder / ("sub/g.JSON.tmp-" + gone + "-0000000f")));
    EXPECT_TRUE(std::filesystem::exists(outside));
    // Closing the only descriptor drops the lock, and j is then an ordinary leftover.
    close(lock);
    EXPECT_EQ(TemporaryFiles::RemoveAbandonedIn(folder.Path()), 1u) << "the released one goes next time";
}

TEST(TemporaryFilesTests, OneTargetsSweepLeavesOtherTargetsTemporaries) {
    TempFolder folder;
    const std::string gone = UnusedPid();
    folder.Write("prefs.json.tmp-" + gone + "-0000000a", "{\"half");
    folder.Write("other.json.tmp-" + gone + "-0000000b", "another file's");
    EXPECT_EQ(TemporaryFiles::RemoveAbandonedOf(folder / "prefs.json"), 1u);
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::set<std::string>{"other.json.tmp-" + gone + "-0000000b"});
}

// Another instance of the app in the middle of a write is a running process with the
// temporary open; once that process is gone, the temporary is only litter.
TEST(TemporaryFilesTests, ATemporaryOfAnotherRunningProcessStaysUntilItEnds) {
    TempFolder folder;
    pid_t child = -1;
    char sleepProgram[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleepProgram, seconds, nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    // The child never touches this file; its living id in the name is what protects it.
    const auto temporary = folder.Write("x.JSON.tmp-" + std::to_string(child) + "-0000000a", "half");
    EXPECT_EQ(TemporaryFiles::RemoveAbandonedIn(folder.Path()), 0u);
    EXPECT_TRUE(std::filesystem::exists(temporary));
    kill(child, SIGKILL);
    int status = 0;
    // A killed child keeps its process id until it is waited for, so sweeping before this call
    // could still find the writer present.
    waitpid(child, &status, 0);
    EXPECT_EQ(TemporaryFiles::RemoveAbandonedIn(folder.Path()), 1u);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST(TemporaryFilesTests, ACreatedTemporaryIsLockedAndWritesLeaveNone) {
    TempFolder folder;
    const auto temporary = TemporaryFiles::NameFor(folder / "t.JSON");
    const int fd = TemporaryFiles::Create(temporary);
    ASSERT_GE(fd, 0);
    EXPECT_LT(TemporaryFiles::Create(temporary), 0) << "an existing file is never taken over";
    const int other = open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    // The second descriptor competes with the first for the lock, and LOCK_NB makes it fail at
    // once instead of waiting for a release that comes only later in this test.
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    close(other);
    close(fd);

    // Closing does not delete the file, and left in place it would show up in the listing below.
    std::filesystem::remove(temporary);
    ASSERT_TRUE(Files::WriteAtomically(folder / "t.JSON", "text").IsOk());
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::set<std::string>{"t.JSON"});
}

}  // namespace
}  // namespace engine
