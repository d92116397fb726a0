/*
 * Pins down where a file's creation time comes from: a stored extended attribute first, then the
 * file's own times. The tests write real files in a temporary folder, set the attribute or the
 * modification time directly, and compare what Read() returns in nanoseconds since the Unix epoch.
 * The last test checks how Files::WriteAtomically treats the attribute when it replaces a file.
 */
#include "engine/platform/FileCreationTime.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Flags of 0 create the attribute or replace it. A failed ASSERT here leaves only this helper, not
// the calling test.
void SetAttribute(const fs::path& pPath, const std::string& pValue) {
    ASSERT_EQ(setxattr(pPath.c_str(), FileCreationTime::ATTRIBUTE, pValue.data(), pValue.size(), 0), 0);
}

// The file clock may count from another epoch, so the time is converted to the system clock before
// it is compared with Read().
int64_t ModificationTime(const fs::path& pPath) {
    const auto modified = std::chrono::file_clock::to_sys(fs::last_write_time(pPath));
    return std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
}

TEST(FileCreationTimeTests, TheAttributeWinsAndTheFileTimesStandInForAMissingOrBrokenOne) {
    TempFolder folder;
    const fs::path file = folder.Write("f", "x");
    const std::optional<int64_t> plain = FileCreationTime::Read(file);
    ASSERT_TRUE(plain.has_value());
    EXPECT_GT(*plain, 0);
    EXPECT_EQ(FileCreationTime::FromFileTimes(file), plain);

    SetAttribute(file, "1234567890123456789");
    EXPECT_EQ(FileCreationTime::Read(file), 1234567890123456789);
    EXPECT_EQ(FileCreationTime::FromFileTimes(file), plain);
    // Empty text, trailing characters, a negative number, zero and a value too large for int64_t
    // all count as no attribute, so the result is the same as before one was set.
    for (const char* broken : {"", "12x", "-5", "0", "99999999999999999999999"}) {
        SetAttribute(file, broken);
        EXPECT_EQ(FileCreationTime::Read(file), plain) << '"' << broken << '"';
    }
    EXPECT_FALSE(FileCreationTime::Read(folder / "missing").has_value());
}

// A later change leaves the file times' creation where it was; a copy restored with its old
// times kept (cp -p, most sync tools) is born anew but goes back to its modification time.
TEST(FileCreationTimeTests, TheFileTimesGiveTheEarlierOfBirthAndModificationTime) {
    TempFolder folder;
    const fs::path path = folder.Write("f", "x");
    const std::optional<int64_t> written = FileCreationTime::Read(path);
    ASSERT_TRUE(written.has_value());
    // Moving the modification time an hour ahead leaves the earlier of the two times unchanged.
    // Moving it five hours back, below, makes it the earlier one.
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_EQ(FileCreationTime::Read(path), written);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(5));
    EXPECT_EQ(FileCreationTime::Read(path), ModificationTime(path));
    // Five hours are 5 * 3600e9 nanoseconds. The 60 seconds of tolerance absorb the time that
    // passes between the write and the later clock reading.
    EXPECT_NEAR(static_cast<double>(*written - ModificationTime(path)), 5 * 3600e9, 60e9);
}

TEST(FileCreationTimeTests, AtomicWritesKeepItOnlyWhenAsked) {
    TempFolder folder;
    const fs::path kept = folder.Write("kept", "first");
    const fs::path renewed = folder.Write("renewed", "first");
    // 1000 nanoseconds after the epoch is far older than any time the new files can have, so a
    // result of 1000 can only come from the attribute.
    for (const fs::path& path : {kept, renewed}) {
        SetAttribute(path, "1000");
    }
    ASSERT_TRUE(Files::WriteAtomically(kept, "second", {.keepCreationTime = true}).IsOk());
    ASSERT_TRUE(Files::WriteAtomically(renewed, "second").IsOk());
    EXPECT_EQ(FileCreationTime::Read(kept), 1000);
    EXPECT_EQ(TempFolder::Read(kept), "second");
    // Without the option the replacement does not carry the attribute over, so the file's real,
    // much later time is read.
    EXPECT_GT(*FileCreationTime::Read(renewed), 1000);

    // A first write stores nothing: its own birth is its creation, and dating its file times
    // (as tests and restored copies do) still counts.
    const fs::path fresh = folder / "fresh";
    ASSERT_TRUE(Files::WriteAtomically(fresh, "new", {.keepCreationTime = true}).IsOk());
    char text[32] = {};
    // A negative return means the attribute could not be read, which is what a file without one
    // gives.
    EXPECT_LT(getxattr(fresh.c_str(), FileCreationTime::ATTRIBUTE, text, sizeof text - 1), 0);
}

}  // namespace
}  // namespace engine
