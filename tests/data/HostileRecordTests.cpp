// Record files as a careless editor, a broken disk or a hostile sender could leave them: each
// must read as a clear error or as a sound record, and reading, listing and deleting must
// leave every other file of the folder as it was.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/FileManager.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/TempFolder.h"

namespace figurio {
namespace {

namespace fs = std::filesystem;

// Feeds damaged and odd record files through loading, listing and deletion in a temporary data
// folder. MakeHostileFiles derives many cases from the JSON of the doll built here and writes the
// rest by hand, and each case states whether it must fail. The fixture points the static data root
// at its own folder, and its Snapshot lets the first test compare all files before and after. That
// snapshot is taken only once every file is in place. The last test parses from memory and needs
// no files.
Doll SampleDoll() {
    Doll doll;
    doll.SetId("5d6c9a7e-1b2c-4d3e-8f4a-0b1c2d3e4f5a");
    doll.SetDollName("Sample \"doll\" \\ ü");
    doll.SetSkinID("skin");
    doll.SetMoles({Mole(Mole::MoleType::Dark, 1, 2, 3, 4, 5, 6, true, 7)});
    doll.SetCustomBackgroundScale({1, 2, 0});
    return doll;
}

// A value of another JSON type than the one the member holds.
nlohmann::json WrongTypeFor(const nlohmann::json& pValue) {
    switch (pValue.type()) {
        case nlohmann::json::value_t::string: return 12;
        case nlohmann::json::value_t::boolean: return "true";
        case nlohmann::json::value_t::object: return nlohmann::json::array({1, 2, 3});
        case nlohmann::json::value_t::array: return nlohmann::json::object();
        default: return "12";
    }
}

struct Hostile {
    std::string name;
    std::string bytes;
    // For files that must fail: a text the error must contain (besides the file name).
    std::string mentions;
    // False means the file must load and must also appear in the listing.
    bool mustFail = true;
};

std::vector<Hostile> MakeHostileFiles() {
    const std::string good = SampleDoll().ToJson();
    std::vector<Hostile> files;
    // The last cut drops a single byte and must still fail, so the JSON has to end in its closing
    // brace; with a trailing newline this case would load.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{2}, good.size() / 3, good.size() / 2, good.size() - 1}) {
        files.push_back({"truncated-" + std::to_string(cut) + ".JSON", good.substr(0, cut), ""});
    }
    // Leading spaces are valid JSON, so the record behind them would parse. Only a size limit can
    // refuse this file.
    files.push_back({"huge.JSON", std::string(50u * 1024u * 1024u, ' ') + good, "larger"});
    // Brackets balance, so the depth is the point: code that recurses once per level could exhaust
    // the stack.
    files.push_back({"deep-array.JSON", "{\"_moles\":" + std::string(100000, '[') + std::string(100000, ']') + "}", ""});
    files.push_back({"deep-object.JSON", [] {
                         std::string text;
                         for (int i = 0; i < 5000; ++i) text += "{\"a\":";
                         text += "1";
                         for (int i = 0; i < 5000; ++i) text += "}";
                         return text;
                     }(), ""});
    files.push_back({"bom.JSON", "\xEF\xBB\xBF" + good, "", false});
    files.push_back({"duplicates.JSON", R"({"_dollName":"first","_dollName":"second","_id":"a","_id":"b"})", "", false});
    // The bytes FF and FE never occur in UTF-8. The next case, C0 AF, is a two-byte spelling of
    // "/" (2F), which UTF-8 forbids because one byte is enough.
    files.push_back({"bad-utf8.JSON", "{\"_dollName\":\"\xFF\xFE\"}", "UTF-8"});
    files.push_back({"overlong-utf8.JSON", "{\"_dollName\":\"\xC0\xAF\"}", "UTF-8"});
    // The explicit length of 19 keeps the bytes after the NUL; without it the string would end at
    // "a" and test truncation instead. A raw NUL is illegal inside a JSON string, while the
    // escaped one in the next case is legal.
    files.push_back({"nul-inside.JSON", std::string("{\"_dollName\":\"a\0b\"}", 19), ""});
    files.push_back({"escaped-nul.JSON", R"({"_dollName":"a\u0000b"})", "", false});
    // A byte order mark and "{}" in little-endian UTF-16, six bytes with the length given for the
    // same reason.
    files.push_back({"utf16.JSON", std::string("\xFF\xFE{\0}\0", 6), ""});
    files.push_back({"empty.JSON", "", ""});
    files.push_back({"null.JSON", "null", "object"});
    files.push_back({"number.JSON", "1e999", ""});
    files.push_back({"trailing.JSON", good + "{}", ""});
    files.push_back({"mole-type-name.JSON", R"({"_moles":[{"_type":"Dark"}]})", "_moles[0]._type"});
    // 1e300 fits a double, so parsing succeeds, but it exceeds a float (about 3.4e38) and the
    // built-in integers. The refusal has to come from reading the member.
    files.push_back({"huge-number.JSON", R"({"_backgroundBlur":1e300})", "_backgroundBlur"});
    files.push_back({"float-overflow.JSON", R"({"_backgroundRotation":1e300})", "_backgroundRotation"});

    const nlohmann::json record = nlohmann::json::parse(good);
    // Makes one file per member that ToJson writes, so a newly saved member is covered without a
    // change here. Each starts from a fresh copy, leaving exactly one member wrong.
    for (const auto& [key, value] : record.items()) {
        nlohmann::json broken = record;
        broken[key] = WrongTypeFor(value);
        files.push_back({"wrong" + key + ".JSON", broken.dump(), key});
    }
    return files;
}

class HostileRecordTests : public ::testing::Test {
protected:
    void SetUp() override { engine::DataFolders::SetDataRoot(_root.Path()); }
    // The data root is static and would otherwise still name this test's folder when the next test
    // starts.
    void TearDown() override { engine::DataFolders::SetDataRoot({}); }

    // Maps relative path to content, so an added, removed, renamed or altered file breaks
    // equality. Empty folders and file times don't count.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(_root.Path())) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), _root.Path()).string()] =
                    engine::testing::TempFolder::Read(entry.path());
            }
        }
        return files;
    }

    engine::testing::TempFolder _root;
    // Constructed before SetUp sets the data root, so the tests rely on the manager finding its
    // folder when called, not when constructed.
    FileManager _files;
};

TEST_F(HostileRecordTests, EachFileGivesAClearErrorOrASoundRecord) {
    const std::vector<Hostile> hostile = MakeHostileFiles();
    for (const Hostile& file : hostile) {
        _root.Write(fs::path("DollData") / file.name, file.bytes);
    }
    _root.Write("DollScreenshots/DollPicture-x.png", "picture");
    ASSERT_TRUE(_files.SaveDoll(SampleDoll()).IsOk());
    const auto before = Snapshot();

    for (const Hostile& file : hostile) {
        const std::string path = (_root / "DollData" / file.name).string();
        auto doll = _files.LoadDoll(path);
        if (doll.IsError()) {
            EXPECT_TRUE(file.mustFail) << file.name << ": " << doll.GetError().message;
            EXPECT_NE(doll.GetError().message.find(file.name), std::string::npos)
                << file.name << ": " << doll.GetError().message;
            // An empty text is found at position 0, so cases without a required text pass this
            // check.
            EXPECT_NE(doll.GetError().message.find(file.mentions), std::string::npos)
                << file.name << ": " << doll.GetError().message;
            continue;
        }
        EXPECT_FALSE(file.mustFail) << file.name << " read as a record";
        // Sound: what it holds writes and reads back unchanged.
        auto again = Doll::FromJson(doll->ToJson());
        // Must stop the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(again.IsOk()) << file.name;
        EXPECT_EQ(*again, *doll) << file.name;
    }

    engine::LogCapture log;
    const auto dolls = _files.LoadAllDolls();
    std::set<std::string> listed;
    for (const auto& stored : dolls) {
        listed.insert(fs::path(stored.path).filename().string());
    }
    // The saved sample plus the three cases with mustFail false. A new case that must load has to
    // be added here too.
    EXPECT_EQ(listed, (std::set<std::string>{"5d6c9a7e-1b2c-4d3e-8f4a-0b1c2d3e4f5a.JSON", "bom.JSON",
                                             "duplicates.JSON", "escaped-nul.JSON"}));
    // No record has this id, yet the picture path names a real file. Deleting must leave that
    // picture alone, and the comparison also covers the loads and the listing above.
    Doll unrelated;
    unrelated.SetId("nobody");
    unrelated.SetPicture((_root / "DollScreenshots/DollPicture-x.png").string());
    _files.DeleteDoll(unrelated);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(HostileRecordTests, OfDuplicateMembersOneValueWinsWhole) {
    auto duplicates = Doll::FromJson(R"({"_dollName":"first","_dollName":"second","_moles":[{"_type":1}],"_moles":[]})");
    ASSERT_TRUE(duplicates.IsOk());
    EXPECT_TRUE(duplicates->DollName() == "first" || duplicates->DollName() == "second");
    // Either array may win, but not a blend: the result is no moles, or exactly one of type 1,
    // which is Medium.
    EXPECT_TRUE(duplicates->Moles().empty() ||
                (duplicates->Moles().size() == 1 && duplicates->Moles()[0].Type() == Mole::MoleType::Medium));
}

}  // namespace
}  // namespace figurio
