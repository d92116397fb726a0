/*
 * Exercises Files on a real temporary folder: atomic writes that create, replace or fail, and
 * whole-file reads with a size limit. After writes the tests list the folder as well as reading
 * the target, since a temporary file left behind would show only there. Reads of special files run
 * under a time limit, so that a blocked open becomes a test failure and does not hang the run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/BlockingCheck.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

using testing::Fifo;
using testing::FinishesWithin;
using testing::TempFolder;

TEST(FilesTests, WriteAtomicallyCreatesAndReplacesWithoutLeftovers) {
    TempFolder folder;
    const auto path = folder / "record.json";
    ASSERT_TRUE(Files::WriteAtomically(path, "first").IsOk());
    EXPECT_EQ(TempFolder::Read(path), "first");
    // The explicit length of 7 keeps the zero byte and what follows it; built from the literal
    // alone, the string would end after "se". The same content must come back, so neither writing
    // nor reading may stop at a zero.
    ASSERT_TRUE(Files::WriteAtomically(path, std::string("se\0cond", 7)).IsOk());
    EXPECT_EQ(TempFolder::Read(path), std::string("se\0cond", 7));
    ASSERT_TRUE(Files::WriteAtomically(path, "").IsOk());
    EXPECT_EQ(TempFolder::Read(path), "");
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::set<std::string>{"record.json"});
}

TEST(FilesTests, WriteAtomicallyFailsCleanly) {
    TempFolder folder;
    // Missing parent folders are not created, and the error names the path so that the user can
    // tell which write failed.
    Status missingFolder = Files::WriteAtomically(folder / "no/such/file.json", "x");
    ASSERT_TRUE(missingFolder.IsError());
    EXPECT_NE(missingFolder.GetError().message.find("no/such/file.json"), std::string::npos);

    // A folder in the way of the target: the rename fails, the folder and its content stay.
    folder.Write("target/inside.txt", "keep");
    Status blocked = Files::WriteAtomically(folder / "target", "x");
    ASSERT_TRUE(blocked.IsError());
    EXPECT_NE(blocked.GetError().message.find("Cannot replace"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(folder / "target/inside.txt"), "keep");
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::set<std::string>{"target"});
}

TEST(FilesTests, ReadAllHonoursTheLimit) {
    TempFolder folder;
    const auto path = folder.Write("ten.bin", "0123456789");
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. A file over the
    // limit gives an error, not a shortened string.
    Result<std::string> whole = Files::ReadAll(path, 10);
    ASSERT_TRUE(whole.IsOk()) << whole.GetError().message;
    EXPECT_EQ(*whole, "0123456789");

    Result<std::string> tooLarge = Files::ReadAll(path, 9);
    ASSERT_TRUE(tooLarge.IsError());
    EXPECT_NE(tooLarge.GetError().message.find("larger than 9"), std::string::npos);

    Result<std::string> missing = Files::ReadAll(folder / "none.bin", 100);
    ASSERT_TRUE(missing.IsError());
    EXPECT_NE(missing.GetError().message.find("none.bin"), std::string::npos);

    Result<std::string> aFolder = Files::ReadAll(folder.Path(), 100);
    EXPECT_TRUE(aFolder.IsError());
}

// A FIFO would block an open until some writer comes; a device can do anything when opened.
TEST(FilesTests, ReadAllRefusesSpecialFilesWithoutOpeningThem) {
    TempFolder folder;
    Fifo fifo(folder / "pipe.png");
    ASSERT_TRUE(fifo.Made());
    // What a link points to decides: the link to the FIFO must be refused, while the one to a
    // regular file is read as usual at the end of the test.
    std::filesystem::create_symlink(fifo.Path(), folder / "link-to-pipe.png");
    std::filesystem::create_symlink(folder.Write("real.png", "bytes"), folder / "link-to-file.png");
    const struct {
        const char* name;
        std::filesystem::path path;
    } refused[] = {
        {"a FIFO", fifo.Path()},
        {"a link to a FIFO", folder / "link-to-pipe.png"},
        {"a character device", "/dev/null"},
        {"a folder", folder.Path()},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // The placeholder error does not contain "Not a file", so the check below fails if the
        // read never stored its result.
        Result<std::string> read = MakeError("not run");
        ASSERT_TRUE(FinishesWithin(std::chrono::seconds(5), [&] { read = Files::ReadAll(c.path, 100); }, fifo))
            << "the read waited on the special file";
        ASSERT_TRUE(read.IsError());
        // Checking the text separates a refusal by file type from other errors, such as a failed
        // open or a file over the limit.
        EXPECT_NE(read.GetError().message.find("Not a file"), std::string::npos) << read.GetError().message;
    }
    Result<std::string> linked = Files::ReadAll(folder / "link-to-file.png", 100);
    ASSERT_TRUE(linked.IsOk()) << linked.GetError().message;
    EXPECT_EQ(*linked, "bytes");
}

}  // namespace
}  // namespace engine
