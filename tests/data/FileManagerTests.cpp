/*
 * Tests the storage of doll records and the files around them on a real temporary folder: listing,
 * saving, loading, copying, deleting, clearing leftovers and exporting to the gallery. The fixture
 * points the data root, the shared preferences and the pictures folder there, then uses
 * FileManager as a plain object without an engine. Many tests compare the full set of names left
 * in a folder, so a stray or lost file shows as well as the intended effect. Gallery callbacks
 * wait until they are dispatched, so the export tests do that before they look at an outcome.
 */
#include "data/FileManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <climits>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/RecordTimes.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Texture.h"
#include "engine/resources/PreferenceStore.h"

namespace figurio {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;

Doll DollWithId(std::string pId, std::string pName = "Doll") {
    Doll doll;
    doll.SetId(std::move(pId));
    doll.SetDollName(std::move(pName));
    return doll;
}

class FileManagerTests : public ::testing::Test {
protected:
    // The root, the preferences and the pictures folder are process-wide. Resetting the
    // preferences keeps an earlier test's values out, such as the download counter that the export
    // tests expect to start at 0.
    void SetUp() override {
        engine::DataFolders::SetDataRoot(_root.Path());
        engine::PreferenceStore::ResetShared();
        engine::Gallery::SetPicturesFolder(_root / "Pictures");
    }
    void TearDown() override {
        // Delivers callbacks that a test left waiting, so that none of them arrives during the
        // next test.
        engine::Gallery::DispatchCallbacks();
        engine::Gallery::SetPicturesFolder({});
        engine::DataFolders::SetDataRoot({});
        engine::PreferenceStore::ResetShared();
    }

    // The file names in a folder, sorted, so a test can say "nothing else changed".
    static std::set<std::string> Names(const fs::path& pFolder) {
        std::set<std::string> names;
        // This iterator throws when the folder does not exist, so calling Names also checks that
        // it does. Sub-folders appear by name but are not entered.
        for (const auto& entry : fs::directory_iterator(pFolder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    TempFolder _root;
    // Built before SetUp redirects the data root, so these tests rely on FileManager looking up
    // its folders when it is called and not when it is constructed.
    FileManager _files;
};

TEST_F(FileManagerTests, ListingWithoutTheFolderCreatesItAndFindsNothing) {
    engine::LogCapture log;
    // A missing folder is not an error for the listing: it is created as a side effect and the
    // result is empty.
    EXPECT_TRUE(_files.GetFilePaths().empty());
    EXPECT_TRUE(fs::is_directory(_root / "DollData"));
    EXPECT_TRUE(log.Contains("Getting file paths"));
    EXPECT_TRUE(log.Contains("Directory info: DollData"));
    EXPECT_TRUE(log.Contains("Found: 0 files"));
}

TEST_F(FileManagerTests, ListsOnlyRecordFilesOfTheFolderItself) {
    _root.Write("DollData/a.JSON", "{}");
    _root.Write("DollData/b.json", "{}");
    _root.Write("DollData/c.png", "x");
    _root.Write("DollData/d.JSON.tmp-1234", "{}");
    _root.Write("DollData/sub/e.JSON", "{}");
    fs::create_directories(_root / "DollData/f.JSON");
    // Just a.JSON qualifies. The extension is matched with its case, so b.json is left out, as are
    // the picture and the temporary file; sub is not searched, and f.JSON is a folder and not a
    // file.
    EXPECT_EQ(_files.GetFilePaths(), std::vector<std::string>{(_root / "DollData/a.JSON").string()});
}

// The order comes from the records' times, not from the order they were written in.
TEST_F(FileManagerTests, ListsNewestFirst) {
    const fs::path folder = _root / "DollData";
    // The records are saved in an order that is neither the expected one nor its reverse, so a
    // list sorted by saving order cannot pass by luck.
    const struct {
        const char* id;
        int minutesAgo;
    } saves[] = {{"newest", 10}, {"oldest", 30}, {"middle", 20}};
    for (const auto& save : saves) {
        ASSERT_TRUE(_files.SaveDoll(DollWithId(save.id)).IsOk());
        // Saving stamps the record with the present, so its time has to be set back afterwards. A
        // larger number of minutes means an older record.
        testing::DateRecord(folder / (std::string(save.id) + ".JSON"), save.minutesAgo);
    }
    EXPECT_EQ(_files.GetFilePaths(),
              (std::vector<std::string>{(folder / "newest.JSON").string(),
                                        (folder / "middle.JSON").string(),
                                        (folder / "oldest.JSON").string()}));
}

TEST_F(FileManagerTests, SortPutsNewestFirstAndKeepsTiesInListingOrder) {
    using Files = std::vector<FileManager::ListedFile>;
    const struct {
        const char* name;
        Files input;
        std::vector<std::string> expected;
    } cases[] = {
        {"empty", {}, {}},
        {"one", {{"a", 5}}, {"a"}},
        {"oldest first", {{"a", 1}, {"b", 2}, {"c", 3}}, {"c", "b", "a"}},
        {"already newest first", {{"a", 3}, {"b", 2}, {"c", 1}}, {"a", "b", "c"}},
        {"ties keep listing order", {{"a", 1}, {"b", 1}, {"c", 1}}, {"a", "b", "c"}},
        {"ties among others", {{"x", 1}, {"a", 2}, {"y", 1}, {"b", 2}, {"z", 3}},
         {"z", "a", "b", "x", "y"}},
        {"negative times", {{"a", -5}, {"b", 0}}, {"b", "a"}},
    };
    // Larger times are newer, and equal times must keep the order they came in, which calls for a
    // stable sort. With x 1, a 2, y 1, b 2 and z 3 the result is z, then a and b, then x and y.
    for (const auto& c : cases) {
        // The sort works in place and the cases are constant, so it gets a copy.
        Files files = c.input;
        FileManager::SortNewestFirst(files);
        std::vector<std::string> order;
        for (const auto& file : files) {
            order.push_back(file.path);
        }
        EXPECT_EQ(order, c.expected) << c.name;
    }
}

// A doll keeps its place for its whole life: a rename, a close of its panel or a save from
// the editor writes the record again, and the list must not take that for a new doll.
TEST_F(FileManagerTests, ReSavingADollKeepsItsPlaceInTheList) {
    const fs::path folder = _root / "DollData";
    // Records written at known times, an hour apart, oldest first.
    const char* ids[] = {"oldest", "middle", "newest"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(_files.SaveDoll(DollWithId(ids[i])).IsOk());
        // The loop gives ages of 180, 120 and 60 minutes, far enough from the present that a save
        // which renewed the time would move a record to the top.
        testing::DateRecord(folder / (std::string(ids[i]) + ".JSON"), 60 * (3 - i));
    }
    const std::vector<std::string> order = {(folder / "newest.JSON").string(), (folder / "middle.JSON").string(),
                                            (folder / "oldest.JSON").string()};
    ASSERT_EQ(_files.GetFilePaths(), order);
    // The second rename checks that the place also survives a save over a record that was itself
    // saved again.
    for (const char* name : {"renamed once", "renamed twice"}) {
        ASSERT_TRUE(_files.SaveDoll(DollWithId("oldest", name)).IsOk());
        EXPECT_EQ(_files.GetFilePaths(), order) << name;
    }
    ASSERT_TRUE(_files.SaveDoll(DollWithId("middle", "renamed")).IsOk());
    EXPECT_EQ(_files.GetFilePaths(), order);
    // The last path is the oldest doll. Its name must be the newest one, which proves that the
    // record was rewritten and not merely left alone.
    auto stored = _files.LoadDoll(order[2]);
    ASSERT_TRUE(stored.IsOk());
    EXPECT_EQ(stored->DollName(), "renamed twice");
    // A new doll still goes to the top.
    ASSERT_TRUE(_files.SaveDoll(DollWithId("latest")).IsOk());
    // Its time is the present, while the other three records are at least an hour old.
    EXPECT_EQ(_files.GetFilePaths().front(), (folder / "latest.JSON").string());
}

TEST_F(FileManagerTests, SaveWritesTheCompactRecordUnderItsId) {
    engine::LogCapture log;
    const Doll doll = DollWithId("0f8e2f7c-5a55-4f4e-9f0a-6b3f7d2a9c11", "Ada");
    ASSERT_TRUE(_files.SaveDoll(doll).IsOk());
    const fs::path path = _root / "DollData/0f8e2f7c-5a55-4f4e-9f0a-6b3f7d2a9c11.JSON";
    // The file holds exactly the text of ToJson, with no line break or other byte added.
    EXPECT_EQ(TempFolder::Read(path), doll.ToJson());
    EXPECT_TRUE(log.Contains("Saving character on path: " + (_root / "DollData").string()));
    EXPECT_TRUE(log.Contains("Doll ID: 0f8e2f7c-5a55-4f4e-9f0a-6b3f7d2a9c11"));
    // The record must be the only file, so no temporary file may remain after a successful save.
    EXPECT_EQ(Names(_root / "DollData"), std::set<std::string>{path.filename().string()});
}

TEST_F(FileManagerTests, SavingTwiceLeavesOneFileWithTheSecondText) {
    ASSERT_TRUE(_files.SaveDoll(DollWithId("same", "first")).IsOk());
    ASSERT_TRUE(_files.SaveDoll(DollWithId("same", "second")).IsOk());
    EXPECT_EQ(Names(_root / "DollData"), std::set<std::string>{"same.JSON"});
    auto read = _files.LoadDoll((_root / "DollData/same.JSON").string());
    ASSERT_TRUE(read.IsOk());
    EXPECT_EQ(read->DollName(), "second");
}

TEST_F(FileManagerTests, EmptyIdWritesDotJson) {
    // An empty id is accepted, unlike the ids in the next test. The file name is the id followed
    // by the extension, so here it is the extension alone.
    ASSERT_TRUE(_files.SaveDoll(DollWithId("")).IsOk());
    EXPECT_TRUE(fs::is_regular_file(_root / "DollData/.JSON"));
}

TEST_F(FileManagerTests, IdsThatAreNotPlainFileNamesAreRefused) {
    // The length is passed for the id with a zero byte because the constructor would otherwise
    // stop at that byte and give the harmless name "nul". The set covers separators of both kinds,
    // an absolute path and the two special folder names.
    const std::string ids[] = {"../escape", "a/b", "/abs", "..", ".", std::string("nul\0x", 5), "back\\slash"};
    for (const std::string& id : ids) {
        engine::Status saved = _files.SaveDoll(DollWithId(id));
        EXPECT_TRUE(saved.IsError()) << id;
    }
    EXPECT_TRUE(Names(_root / "DollData").empty());
    // An id such as ../escape would have put its record here, beside DollData.
    EXPECT_EQ(Names(_root.Path()), (std::set<std::string>{"DollData"}));
}

TEST_F(FileManagerTests, SaveIntoAnUnwritableFolderFailsAndKeepsTheOldRecord) {
    ASSERT_TRUE(_files.SaveDoll(DollWithId("keep", "old")).IsOk());
    // A folder in place of the record cannot be replaced by a rename.
    fs::create_directories(_root / "DollData/blocked.JSON/inner");
    EXPECT_TRUE(_files.SaveDoll(DollWithId("blocked")).IsError());
    // Both names and nothing else: the other record is still there, and the failed save has left
    // no temporary file.
    EXPECT_EQ(Names(_root / "DollData"), (std::set<std::string>{"blocked.JSON", "keep.JSON"}));
}

TEST_F(FileManagerTests, LoadLogsAndReturnsTheRecord) {
    const std::string text = R"({"_id":"x","_dollName":"Loaded"})";
    const fs::path path = _root.Write("DollData/x.JSON", text);
    engine::LogCapture log;
    auto read = _files.LoadDoll(path.string());
    ASSERT_TRUE(read.IsOk()) << read.GetError().message;
    EXPECT_EQ(read->DollName(), "Loaded");
    EXPECT_TRUE(log.Contains("LOADING DOLL FROM JSON: " + path.string()));
    EXPECT_TRUE(log.Contains("FULL STRING"));
    // The log holds the text as it was in the file. Had the record been written out again first,
    // it would show all its members and not just these two.
    EXPECT_TRUE(log.Contains(text));
}

TEST_F(FileManagerTests, LoadFailuresNameTheFile) {
    // The largest case is one byte over the limit. Doll::FromJson sees just the text, so it is up
    // to LoadDoll to put the file's name into the message.
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
    } cases[] = {
        {"not JSON", "bad.JSON", "not json"},
        {"not an object", "array.JSON", "[1]"},
        {"empty file", "empty.JSON", ""},
        {"too large", "big.JSON", std::string(FileManager::MAX_RECORD_BYTES + 1, ' ')},
    };
    for (const auto& c : cases) {
        const fs::path path = _root.Write(fs::path("DollData") / c.file, c.bytes);
        auto read = _files.LoadDoll(path.string());
        ASSERT_TRUE(read.IsError()) << c.name;
        EXPECT_NE(read.GetError().message.find(c.file), std::string::npos)
            << c.name << ": " << read.GetError().message;
    }
    auto missing = _files.LoadDoll((_root / "DollData/missing.JSON").string());
    EXPECT_TRUE(missing.IsError());
}

TEST_F(FileManagerTests, LoadAllSkipsUnreadableRecordsWithALogLine) {
    ASSERT_TRUE(_files.SaveDoll(DollWithId("good")).IsOk());
    const fs::path bad = _root.Write("DollData/bad.JSON", "{\"_dollName\":");
    engine::LogCapture log;
    // Returns a list and no error result, so one bad record cannot keep the others from loading.
    // The warning with the full path is the only sign that it was left out.
    const auto dolls = _files.LoadAllDolls();
    ASSERT_EQ(dolls.size(), 1u);
    EXPECT_EQ(dolls[0].doll.Id(), "good");
    EXPECT_TRUE(log.Contains("Skipping unreadable doll record: " + bad.string(), engine::LogLevel::Warning));
}

// A long list is read on several threads; it must come back in the listing's order, with the
// unreadable records left out wherever they fall.
TEST_F(FileManagerTests, LoadAllOfALongListKeepsTheListingOrder) {
    // Every 37th record is broken, at 5, 42, 79, 116, 153 and 190. The count of six expected at
    // the end holds while RECORDS_PER_THREAD is 32 to 37; with 38 the loop would also reach 227
    // and break a seventh.
    for (int i = 0; i < 6 * static_cast<int>(FileManager::RECORDS_PER_THREAD); ++i) {
        if (i % 37 == 5) {
            _root.Write("DollData/broken-" + std::to_string(i) + ".JSON", "{\"_id\":");
        } else {
            ASSERT_TRUE(_files.SaveDoll(DollWithId("doll-" + std::to_string(i))).IsOk());
        }
    }
    std::vector<std::string> expected;
    // The order is taken from the listing itself and not from the loop, because records saved in
    // quick succession need not be listed in a predictable order. The file name without its
    // extension is the doll's id.
    for (const std::string& path : _files.GetFilePaths()) {
        const std::string name = fs::path(path).stem().string();
        if (name.rfind("broken-", 0) != 0) {
            expected.push_back(name);
        }
    }
    std::vector<std::string> ids;
    for (const FileManager::StoredDoll& stored : _files.LoadAllDolls()) {
        ids.push_back(stored.doll.Id());
    }
    // Comparing the whole sequence catches both a record out of place and a gap or repeat where
    // the work of two threads meets.
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(ids.size(), 6 * FileManager::RECORDS_PER_THREAD - 6);
}

TEST_F(FileManagerTests, DeleteRemovesEveryRecordOfTheIdAndItsPictureOnly) {
    Doll doll = DollWithId("gone");
    doll.SetPicture(FileManager::PicturePath("gone"));
    doll.SetCustomBackgroundPath(FileManager::CustomBackgroundPath("bg"));
    ASSERT_TRUE(_files.SaveDoll(doll).IsOk());
    // A hand-copied file holding the same id goes too; an unreadable one is skipped.
    _root.Write("DollData/copy.JSON", doll.ToJson());
    // The id of this record cannot be read, so it cannot be matched with the doll. It has to stay,
    // with a warning.
    _root.Write("DollData/broken.JSON", "{");
    ASSERT_TRUE(_files.SaveDoll(DollWithId("stays")).IsOk());
    _root.Write("DollScreenshots/DollPicture-gone.png", "png");
    _root.Write("DollScreenshots/DollPicture-stays.png", "png");
    _root.Write("CustomBackgrounds/CustomBackground - bg.png", "png");

    engine::LogCapture log;
    _files.DeleteDoll(doll);
    // Records are matched by the id inside them and not by file name, which is why copy.JSON is
    // gone too.
    EXPECT_EQ(Names(_root / "DollData"), (std::set<std::string>{"broken.JSON", "stays.JSON"}));
    EXPECT_EQ(Names(_root / "DollScreenshots"), std::set<std::string>{"DollPicture-stays.png"});
    // The custom background stays although the deleted doll names it; only the doll's picture goes
    // with the record.
    EXPECT_EQ(Names(_root / "CustomBackgrounds"), std::set<std::string>{"CustomBackground - bg.png"});
    EXPECT_TRUE(log.Contains("broken.JSON", engine::LogLevel::Warning));
}

TEST_F(FileManagerTests, DeleteWithAMissingPictureOrNoMatchIsQuiet) {
    Doll doll = DollWithId("nopic");
    doll.SetPicture(FileManager::PicturePath("nopic"));
    ASSERT_TRUE(_files.SaveDoll(doll).IsOk());
    ASSERT_TRUE(_files.SaveDoll(DollWithId("other")).IsOk());
    engine::LogCapture log;
    // No record has this id, so both saved ones must remain.
    _files.DeleteDoll(DollWithId("nobody"));
    EXPECT_EQ(Names(_root / "DollData").size(), 2u);
    _files.DeleteDoll(doll);
    EXPECT_EQ(Names(_root / "DollData"), std::set<std::string>{"other.JSON"});
    // Quiet means that nothing is logged as an error; the test does not forbid lower levels.
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;
    }
}

TEST_F(FileManagerTests, DeleteNeverRemovesAPictureOutsideTheScreenshotsFolder) {
    const fs::path victim = _root.Write("precious.txt", "keep me");
    const fs::path background = _root.Write("CustomBackgrounds/CustomBackground - x.png", "bg");
    const fs::path record = _root.Write("DollData/keep.JSON", R"({"_id":"k"})");
    // These are a file outside the storage folders, a path that leaves the screenshots folder
    // through "..", files of two other storage folders, a bare name, and the screenshots folder
    // itself and its parent. None of them is a file inside the screenshots folder, so none may be
    // removed.
    const std::string pictures[] = {
        victim.string(),
        (_root / "DollScreenshots/../precious.txt").string(),
        background.string(),
        record.string(),
        "precious.txt",
        (_root / "DollScreenshots").string(),
        (_root / "DollScreenshots/..").string(),
    };
    // Makes the screenshots folder exist, so that the paths through it resolve and the check that
    // it survives means something.
    _root.Write("DollScreenshots/.keep", "");
    for (const std::string& picture : pictures) {
        Doll doll = DollWithId("crafted");
        doll.SetPicture(picture);
        ASSERT_TRUE(_files.SaveDoll(doll).IsOk());
        _files.DeleteDoll(doll);
        // A picture that is refused must not stop the deletion of the doll's own record.
        EXPECT_FALSE(fs::exists(_root / "DollData/crafted.JSON")) << picture;
        EXPECT_EQ(TempFolder::Read(victim), "keep me") << picture;
        EXPECT_TRUE(fs::exists(background)) << picture;
        EXPECT_TRUE(fs::exists(record)) << picture;
        EXPECT_TRUE(fs::is_directory(_root / "DollScreenshots")) << picture;
    }
}

TEST_F(FileManagerTests, DeleteFollowsNoLinkOutOfTheScreenshotsFolder) {
    const fs::path outside = _root.Write("outside/secret.png", "secret");
    fs::create_directories(_root / "DollScreenshots");
    // By its text the picture path lies inside the screenshots folder, but through this link it
    // leads to another one. The decision therefore has to rest on the resolved path.
    fs::create_directory_symlink(_root / "outside", _root / "DollScreenshots/link");
    Doll doll = DollWithId("linked");
    doll.SetPicture((_root / "DollScreenshots/link/secret.png").string());
    ASSERT_TRUE(_files.SaveDoll(doll).IsOk());
    _files.DeleteDoll(doll);
    EXPECT_TRUE(fs::exists(outside));
}

// A saved doll with a picture and a custom background where the app keeps them.
class DuplicateDollTests : public FileManagerTests {
protected:
    Doll SavedOriginal(bool pWithPicture = true) {
        Doll doll = DollWithId("original", "Maya");
        if (pWithPicture) {
            _root.Write("DollScreenshots/DollPicture-original.png", "picture bytes");
            doll.SetPicture(FileManager::PicturePath("original"));
        }
        _root.Write("CustomBackgrounds/CustomBackground - bg.png", "background bytes");
        doll.SetUsingCustomBackground(true);
        doll.SetCustomBackgroundPath(FileManager::CustomBackgroundPath("bg"));
        EXPECT_TRUE(_files.SaveDoll(doll).IsOk());
        // Set ten minutes back so that a copy saved now is clearly newer and is listed first.
        testing::DateRecord(_root / "DollData/original.JSON", 10);
        return doll;
    }
    // Every file under the data root, by its path inside it.
    std::set<std::string> AllFiles() const {
        // Collects regular files only, so a folder created along the way does not count as a
        // difference.
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(_root.Path())) {
            if (entry.is_regular_file()) {
                files.insert(fs::relative(entry.path(), _root.Path()).string());
            }
        }
        return files;
    }
};

TEST_F(DuplicateDollTests, TheCopyHasANewIdItsNameAndItsOwnFilesAndListsFirst) {
    const Doll original = SavedOriginal();
    auto copied = _files.DuplicateDoll(original, "Maya (copy)");
    ASSERT_TRUE(copied.IsOk()) << copied.GetError().message;
    const Doll& copy = copied.Value();
    EXPECT_NE(copy.Id(), original.Id());
    EXPECT_TRUE(FileManager::IsPlainId(copy.Id()));
    EXPECT_EQ(copy.DollName(), "Maya (copy)");
    EXPECT_EQ(copy.Picture(), FileManager::PicturePath(copy.Id()));
    // The bytes are compared as well as the path, since a record that names a new file proves
    // nothing about that file's content.
    EXPECT_EQ(TempFolder::Read(copy.Picture()), "picture bytes");
    // The background gets a new name of its own. Deleting a doll leaves backgrounds in place, but
    // two records naming one file would still not be independent.
    EXPECT_NE(copy.CustomBackgroundPath(), original.CustomBackgroundPath());
    EXPECT_TRUE(copy.UsingCustomBackground());
    EXPECT_EQ(fs::path(copy.CustomBackgroundPath()).parent_path(), FileManager::CustomBackgroundsFolder());
    EXPECT_EQ(TempFolder::Read(copy.CustomBackgroundPath()), "background bytes");

    // What was saved is what came back, and the original is as it was.
    const std::vector<std::string> paths = _files.GetFilePaths();
    ASSERT_EQ(paths.size(), 2u);
    // The copy comes first because its record is newer than the original's, which was dated ten
    // minutes back.
    EXPECT_EQ(paths[0], (_root / "DollData" / FileManager::RecordFileName(copy.Id())).string());
    auto stored = _files.LoadDoll(paths[0]);
    ASSERT_TRUE(stored.IsOk());
    EXPECT_EQ(stored->ToJson(), copy.ToJson());
    auto kept = _files.LoadDoll(paths[1]);
    ASSERT_TRUE(kept.IsOk());
    // Neither the text nor the file paths of the original may change through the copying.
    EXPECT_EQ(kept->ToJson(), original.ToJson());

    // Either can go without the other losing a file.
    _files.DeleteDoll(original);
    EXPECT_TRUE(fs::exists(copy.Picture()));
    EXPECT_TRUE(fs::exists(copy.CustomBackgroundPath()));
}

TEST_F(DuplicateDollTests, ACopyOfADollWithoutItsPictureHasNone) {
    const Doll original = SavedOriginal(false);
    Doll missing = original;
    // The record names a picture that is not on disk, although the saved one names none.
    missing.SetPicture(FileManager::PicturePath("gone"));
    auto copied = _files.DuplicateDoll(missing, "Maya (copy)");
    ASSERT_TRUE(copied.IsOk()) << copied.GetError().message;
    // The copy gets no picture instead of a path that leads nowhere, and the missing file does not
    // make the copying fail.
    EXPECT_EQ(copied->Picture(), "");
    EXPECT_FALSE(fs::exists(FileManager::PicturePath(copied->Id())));
}

TEST_F(DuplicateDollTests, ABackgroundOutsideTheAppsFolderIsSharedNotCopied) {
    Doll original = SavedOriginal();
    _root.Write("Elsewhere/photo.png", "x");
    original.SetCustomBackgroundPath((_root / "Elsewhere/photo.png").string());
    auto copied = _files.DuplicateDoll(original, "Maya (copy)");
    ASSERT_TRUE(copied.IsOk());
    // Only files in the app's own background folder are copied. For a file anywhere else the copy
    // keeps the same path as the original.
    EXPECT_EQ(copied->CustomBackgroundPath(), original.CustomBackgroundPath());
}

TEST_F(DuplicateDollTests, AFailedCopyLeavesNothingBehind) {
    const Doll original = SavedOriginal();
    // A background far larger than any photo is refused unread, after the picture was copied.
    fs::resize_file(original.CustomBackgroundPath(), 65u << 20);
    // Taken after the background has grown to 65 times 1048576 bytes, so the comparison at the end
    // covers just what the copying did.
    const std::set<std::string> before = AllFiles();
    auto copied = _files.DuplicateDoll(original, "Maya (copy)");
    ASSERT_TRUE(copied.IsError());
    EXPECT_NE(copied.GetError().message.find("background"), std::string::npos) << copied.GetError().message;
    // The picture copied before the failure must be removed again, and no record of the copy may
    // exist.
    EXPECT_EQ(AllFiles(), before);
}

TEST_F(FileManagerTests, StaleTemporariesGoFromEveryStorageFolder) {
    // No process has the largest id; this process is a writer still running.
    const std::string gone = ".tmp-" + std::to_string(INT32_MAX) + "-0a1b2c3d";
    // The name of a temporary file carries the id of the process that writes it. That is how a
    // leftover is told from a file still being written.
    const std::string running = ".tmp-" + std::to_string(getpid()) + "-0a1b2c3d";
    const std::string stale[] = {
        "DollData/a.JSON" + gone,
        "DollScreenshots/DollPicture-a.png" + gone,
        "CustomBackgrounds/CustomBackground - b.png" + gone,
        "Figurio-c-0.png" + gone,
        "preferences.json" + gone,
        "Pictures/Figurio/Figurio-c-0.png" + gone,
    };
    for (const std::string& name : stale) {
        _root.Write(name, "half");
    }
    _root.Write("DollData/a.JSON", "{}");
    _root.Write("DollData/b.JSON" + running, "{");
    // The result counts what was removed: the six leftovers, without the file of the running
    // process. They lie in the data root itself, three of its folders and the gallery album.
    EXPECT_EQ(FileManager::RemoveStaleTemporaries(), std::size(stale));
    for (const std::string& name : stale) {
        EXPECT_FALSE(fs::exists(_root / name)) << name;
    }
    // A finished record and the temporary file of a live process are both left alone.
    EXPECT_EQ(Names(_root / "DollData"), (std::set<std::string>{"a.JSON", "b.JSON" + running}));
}

TEST_F(FileManagerTests, APictureMissingWhereItsRecordSaysIsLookedForInTheScreenshotsFolder) {
    const std::string here = _root.Write("DollScreenshots/DollPicture-a.png", "png").string();
    const std::string elsewhere = _root.Write("elsewhere/DollPicture-b.png", "png").string();
    // A stored path that exists is used as it is. Otherwise its file name is looked up in the
    // screenshots folder, so DollPicture-a.png under /old/root is found here. When that fails too
    // the stored path is returned unchanged, and ".." at the end does not count as a file name.
    const struct {
        const char* name;
        std::string stored;
        std::string expected;
    } cases[] = {
        {"found where stored", here, here},
        {"found elsewhere where stored", elsewhere, elsewhere},
        {"moved data folder", "/old/root/DollScreenshots/DollPicture-a.png", here},
        {"moved and the file gone too", "/old/root/DollScreenshots/DollPicture-gone.png",
         "/old/root/DollScreenshots/DollPicture-gone.png"},
        {"no path", "", ""},
        {"no file name", "/old/root/DollScreenshots/..", "/old/root/DollScreenshots/.."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileManager::PictureFile(c.stored), c.expected) << c.name;
    }
}

TEST_F(FileManagerTests, DeletingADollOfAMovedDataFolderRemovesItsPictureHere) {
    Doll doll = DollWithId("moved");
    // The stored path does not exist, so the delete has to find the picture by its file name in
    // the present screenshots folder.
    doll.SetPicture("/old/root/DollScreenshots/DollPicture-moved.png");
    ASSERT_TRUE(_files.SaveDoll(doll).IsOk());
    const fs::path picture = _root.Write("DollScreenshots/DollPicture-moved.png", "png");
    _files.DeleteDoll(doll);
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_TRUE(Names(_root / "DollData").empty());
}

// The expected names are spelled out because files already on disk are found by them: a changed
// space, hyphen or extension would cut those files off from the app.
TEST_F(FileManagerTests, StorageLayoutPaths) {
    const std::string root = _root.Path().string();
    EXPECT_EQ(FileManager::PicturePath("id1"), root + "/DollScreenshots/DollPicture-id1.png");
    EXPECT_EQ(FileManager::CustomBackgroundPath("g"), root + "/CustomBackgrounds/CustomBackground - g.png");
    EXPECT_EQ(FileManager::AssetBundlesFolder(), _root / "AssetBundles");
    EXPECT_EQ(FileManager::RecordFileName("id1"), "id1.JSON");
    EXPECT_EQ(FileManager::ExportFileName("g", 3), "Figurio-g-3.png");
}

TEST_F(FileManagerTests, TwoExportsCountZeroThenOneWithFreshGuids) {
    engine::LogCapture log;
    std::vector<std::optional<std::string>> outcomes;
    // Collects the outcomes by reference. An empty optional means success and a value is the error
    // text.
    auto callback = [&](std::optional<std::string> pError) { outcomes.push_back(pError); };
    _files.DownloadDoll("first", callback);
    _files.DownloadDoll("second", callback);
    EXPECT_TRUE(outcomes.empty()) << "the callback waits for the main loop";
    engine::Gallery::DispatchCallbacks();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[0].has_value());
    EXPECT_FALSE(outcomes[1].has_value());

    // The counter holds the number for the next export: the two exports used 0 and 1, which leaves
    // 2.
    EXPECT_EQ(engine::PreferenceStore::Shared().GetInt("DollDownloadCounter"), 2);
    const std::regex name("Figurio-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}-([01])\\.png");
    std::vector<std::string> album;
    for (const std::string& file : Names(_root / "Pictures/Figurio")) {
        album.push_back(file);
        EXPECT_TRUE(std::regex_match(file, name)) << file;
        // The local copy beside the data root holds the same bytes.
        EXPECT_EQ(TempFolder::Read(_root / file), TempFolder::Read(_root / "Pictures/Figurio" / file));
    }
    // Has to hold before the two names are taken apart below.
    ASSERT_EQ(album.size(), 2u);
    // "Figurio-" takes 8 characters and the id 36, that is 32 digits and 4 hyphens. Another hyphen
    // follows at 44, so the counter is at 45.
    EXPECT_NE(album[0].substr(8, 36), album[1].substr(8, 36));
    // The album is sorted by name and thus by random id, so the two counters can come in either
    // order and are compared as a set.
    std::set<std::string> counters{album[0].substr(45, 1), album[1].substr(45, 1)};
    EXPECT_EQ(counters, (std::set<std::string>{"0", "1"}));
    EXPECT_TRUE(log.Contains("Download counter: 0"));
    EXPECT_TRUE(log.Contains("New download counter: 2"));
    EXPECT_TRUE(log.Contains("Written download counter: 2"));
}

TEST_F(FileManagerTests, AFailedGallerySaveStillWritesTheCopyAndCounts) {
    // A regular file with the folder's name keeps the album from being created, so the gallery
    // save has to fail.
    _root.Write("Pictures", "a file where the pictures folder should be");
    std::optional<std::string> outcome;
    _files.DownloadDoll("bytes", [&](std::optional<std::string> pError) { outcome = pError; });
    engine::Gallery::DispatchCallbacks();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->empty());
    // The export still uses up its number, and the copy in the data root is written even though
    // the gallery refused the picture.
    EXPECT_EQ(engine::PreferenceStore::Shared().GetInt("DollDownloadCounter"), 1);
    int copies = 0;
    for (const std::string& file : Names(_root.Path())) {
        copies += file.starts_with("Figurio-") ? 1 : 0;
    }
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace figurio

namespace figurio {
namespace {

TEST_F(FileManagerTests, ExportingATextureSavesItAsADecodablePng) {
    // One row of two pixels with four bytes each: opaque red, then blue with an alpha of 128.
    engine::Texture picture(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    // Starts with a value because success is reported as an empty optional; if the callback never
    // ran, the test would otherwise pass.
    std::optional<std::string> outcome = "not called";
    _files.DownloadDoll(picture, [&](std::optional<std::string> pError) { outcome = pError; });
    engine::Gallery::DispatchCallbacks();
    EXPECT_FALSE(outcome.has_value()) << *outcome;
    const std::set<std::string> album = Names(_root / "Pictures/Figurio");
    ASSERT_EQ(album.size(), 1u);
    auto decoded = engine::PngDecoder::DecodeFile(_root / "Pictures/Figurio" / *album.begin());
    ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
    EXPECT_EQ(decoded->texture.Width(), 2);
    // The second pixel starts at byte 4 and its alpha is the fourth of its bytes, at index 7. The
    // value 128 shows that partial transparency survives the encoding.
    EXPECT_EQ(decoded->texture.Row(0)[7], 128);
}

}  // namespace
}  // namespace figurio
