/*
 * Drives the list and check commands in process, with the data root in a temporary folder, and
 * compares exit codes and the text left on two string streams. Expected codes are 0 for success, 1
 * for a record that cannot be read and 2 for wrong usage; a word that is no record command gives
 * no value.
 */
#include "app/RecordCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "data/FileManager.h"
#include "data/RecordTimes.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/TempFolder.h"

namespace figurio {
namespace {

class RecordCommandsTests : public ::testing::Test {
protected:
    void SetUp() override { engine::DataFolders::SetDataRoot(_root.Path()); }
    void TearDown() override { engine::DataFolders::SetDataRoot({}); }

    int Run(std::vector<std::string> pArguments) {
        // Clearing both streams lets a check see the latest run alone.
        _out.str({});
        _err.str({});
        return RecordCommands::Run(pArguments, _out, _err).value_or(-1);
    }

    engine::testing::TempFolder _root;
    std::ostringstream _out;
    std::ostringstream _err;
};

TEST_F(RecordCommandsTests, ListPrintsReadableDollsNewestFirst) {
    FileManager files;
    Doll older;
    older.SetId("id-old");
    older.SetDollName("Old\tone");
    older.SetPicture("/pics/old.png");
    ASSERT_TRUE(files.SaveDoll(older).IsOk());
    // Sets the time by hand, so the order does not hang on how close together the two saves land.
    testing::DateRecord(FileManager::DollDataFolder() / "id-old.JSON", 10);
    Doll newer;
    newer.SetId("id-new");
    newer.SetDollName("Ночь\nline");
    ASSERT_TRUE(files.SaveDoll(newer).IsOk());
    _root.Write("DollData/broken.JSON", "{");

    EXPECT_EQ(Run({"list"}), 0);
    // id-new has no picture, so its line ends in a tab and an empty third field. The broken record
    // adds no line and leaves the exit code at 0.
    EXPECT_EQ(_out.str(), "id-new\tНочь\\nline\t\nid-old\tOld\\tone\t/pics/old.png\n");
}

TEST_F(RecordCommandsTests, CheckPrintsTheCanonicalRecord) {
    // The bytes open with a UTF-8 byte order mark, and both it and "_extra" must be gone from the
    // output.
    const auto path = _root.Write("hand-edited.JSON",
                                  "\xEF\xBB\xBF{ \"_dollName\" : \"Hand\", \"_extra\": 1,\n \"_dollGender\": 1 }");
    EXPECT_EQ(Run({"check", path.string()}), 0);
    Doll expected;
    expected.SetDollName("Hand");
    expected.SetDollGender(Doll::Gender::Male);
    EXPECT_EQ(_out.str(), expected.ToJson() + "\n");
    EXPECT_TRUE(_err.str().empty());
}

TEST_F(RecordCommandsTests, CheckSaysWhyARecordCannotBeRead) {
    const struct {
        const char* name;
        const char* bytes;
        const char* mentions;
    } cases[] = {
        {"truncated.JSON", "{\"_dollName\":\"x", "truncated.JSON"},
        {"wrongtype.JSON", "{\"_backgroundBlur\":\"high\"}", "_backgroundBlur"},
        {"badutf8.JSON", "{\"_dollName\":\"\xC0\xAF\"}", "UTF-8"},
    };
    // C0 AF in the last row is an overlong slash, which UTF-8 forbids.
    for (const auto& c : cases) {
        const auto path = _root.Write(c.name, c.bytes);
        EXPECT_EQ(Run({"check", path.string()}), 1) << c.name;
        EXPECT_TRUE(_out.str().empty()) << c.name;
        EXPECT_NE(_err.str().find(c.mentions), std::string::npos) << c.name << ": " << _err.str();
    }
    EXPECT_EQ(Run({"check", (_root / "missing.JSON").string()}), 1);
    EXPECT_NE(_err.str().find("missing.JSON"), std::string::npos);
}

TEST_F(RecordCommandsTests, WrongUsageAndOtherWords) {
    EXPECT_EQ(Run({"check"}), 2);
    EXPECT_EQ(Run({"list", "extra"}), 2);
    // Called directly, since the helper would turn the missing value into -1.
    EXPECT_FALSE(RecordCommands::Run({"draw"}, _out, _err).has_value());
    EXPECT_FALSE(RecordCommands::Run({}, _out, _err).has_value());
}

TEST_F(RecordCommandsTests, FieldsAreEscapedOntoOneLine) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "plain"}, {"a\tb", "a\\tb"}, {"a\nb\r", "a\\nb\\r"},
        {"back\\slash", "back\\\\slash"}, {std::string("\x01\x7F", 2), "\\x01\\x7F"}, {"ü", "ü"},
    };
    for (const auto& c : cases) {
        // Doubling the backslash keeps a real tab, printed as \t, apart from a typed backslash and
        // t, printed as \\t.
        EXPECT_EQ(RecordCommands::EscapeField(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace figurio
