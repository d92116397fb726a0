/*
 * Drives the saved-doll list on the headless HomeTestApp and checks which records become buttons,
 * in what order and with which picture, and what a search or a new sort order leaves on screen.
 * Each test saves its records first and then enters the list scene, either with OpenList, which
 * runs frames until the buttons and pictures are there, or with Enter, when the steps of the fill
 * are themselves under test. Results are read from the live scene through ShownNames and
 * ShownButtons, so label, order and visibility are checked together. Log lines serve as evidence
 * where the screen can't tell two causes apart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "shell/home/DollAvatarButtonNew.h"
#include "shell/home/HomeTestApp.h"
#include "shell/saved/DollEditManager.h"

namespace figurio {
namespace {

using testing::HomeTestApp;

// Reads the label on each card, not its record, so a card with the wrong text is caught.
// ShownButtons starts at child 1 and leaves out inactive children, so neither the new-doll button
// nor a card hidden by a search appears here. The list scene must be loaded, as the populator is
// looked up anew on each call.
std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    for (DollAvatarButtonLoaded* button : HomeTestApp::ShownButtons()) {
        names.push_back(button->DollNameText()->GetText());
    }
    return names;
}

TEST(DollListPopulatorTest, WithNoDollsTheListHoldsOnlyTheNewDollButton) {
    HomeTestApp app;
    ASSERT_TRUE(app.OpenList(0));
    // OpenList(0) is content as soon as the fill is done, whatever number of buttons there is. The
    // further frames give a stray button time to appear before the children are counted.
    app.Ui().RunFrames(3);
    engine::GameObject& list = HomeTestApp::Populator()->ButtonsContainer()->GetGameObject();
    ASSERT_EQ(list.ChildCount(), 1u);
    EXPECT_NE(list.GetChild(0)->GetComponent<DollAvatarButtonNew>(), nullptr);
    EXPECT_TRUE(list.GetChild(0)->ActiveInHierarchy());
    EXPECT_TRUE(list.GetChild(0)->GetComponent<engine::Button>()->Interactable());
    EXPECT_TRUE(HomeTestApp::Populator()->CanCreateDoll());
    EXPECT_TRUE(HomeTestApp::Manager()->GetGameObject().Find("Safe/List/EmptyHint")->ActiveInHierarchy());
}

// The buttons are made a slice of each frame: none a slice leaves one a frame, as a slow
// machine gets; a slice that is long enough makes a short list at once.
TEST(DollListPopulatorTest, FillsNewestFirstASliceOfEachFrame) {
    HomeTestApp app;
    app.SaveDoll("id-old", "Oldest");
    app.SaveDoll("id-mid", "Middle");
    app.SaveDoll("id-new", "Newest");
    const struct {
        float slice;
        // Buttons present before each of the four frames. With a slice of 0 the first is there
        // when Enter returns and each frame adds one, giving 1, 2, 3, and then 3 again because the
        // records have run out.
        std::vector<size_t> counts;
    } cases[] = {{0.0f, {1, 2, 3, 3}}, {10.0f, {3, 3, 3, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slice);
        // The slice must be set before the populator begins to fill. After Enter it would be too
        // late, as the first count already includes what was made on entry.
        app.sceneHook = [&c](engine::Scene& pScene) {
            for (engine::GameObject* root : pScene.Roots()) {
                if (auto* populator = root->GetComponentInChildren<DollListPopulator>(true)) {
                    populator->SetFillSliceSeconds(c.slice);
                }
            }
        };
        // Enter is used here because OpenList would run frames until the list was full, and the
        // counts in between would be lost.
        ASSERT_TRUE(app.Enter("DollList"));
        std::vector<size_t> counts;
        for (int frame = 0; frame < 4; ++frame) {
            // Counted before the frame is run, so the first entry is the state that Enter left
            // behind.
            counts.push_back(HomeTestApp::Populator()->ButtonObjects().size());
            app.Ui().RunFrame();
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Newest", "Middle", "Oldest"}));
    }
    engine::LogCapture log;
    // With no hook the populator keeps its own slice, so the checks from here on are of the list
    // as it normally opens.
    app.sceneHook = nullptr;
    ASSERT_TRUE(app.OpenList(3));
    EXPECT_FALSE(HomeTestApp::Manager()->GetGameObject().Find("Safe/List/EmptyHint")->ActiveSelf());
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Newest", "Middle", "Oldest"}));
    // The number in the log line is the place in the listing, from 0 and newest first: id-new is
    // 0, id-mid 1 and id-old 2.
    EXPECT_TRUE(log.Contains("Added doll to button: 0, Doll ID: id-new"));
    EXPECT_TRUE(log.Contains("Added doll to button: 2, Doll ID: id-old"));
    EXPECT_TRUE(log.Contains("Doll name in text: Middle"));
    // Each button keeps its record and the record's file.
    DollAvatarButtonLoaded* first = HomeTestApp::ShownButtons().front();
    EXPECT_EQ(first->Doll().Id(), "id-new");
    EXPECT_EQ(first->DollPath(), (FileManager::DollDataFolder() / "id-new.JSON").string());
}

// Renaming writes the record again; the doll must not jump to the top when the list is made again.
TEST(DollListPopulatorTest, ARenamedDollKeepsItsPlace) {
    // SaveDoll passes 1000, 999 and 998 as the ages of the three records, the smaller number being
    // the later date. A renamed record listed by the time of its rewriting would be the newest of
    // all and come first.
    HomeTestApp app;
    app.SaveDoll("id-old", "Oldest");
    app.SaveDoll("id-mid", "Middle");
    app.SaveDoll("id-new", "Newest");
    ASSERT_TRUE(app.OpenList(3));
    app.Ui().RunFrame();
    // The last button is the oldest doll, the one for which a jump to the top would be plainest.
    // The check of the id below makes sure that this is the record being renamed.
    app.Click(HomeTestApp::ShownButtons().back()->GetGameObject());
    auto* panel = engine::FindObjectOfType<DollEditManager>(true);
    ASSERT_TRUE(panel && panel->GetGameObject().ActiveInHierarchy());
    ASSERT_EQ(panel->CurrentDoll().Id(), "id-old");
    app.Click(panel->DollName()->GetGameObject());
    panel->DollName()->SetText("Oldest, renamed");
    // Enter ends the edit; the frame after it lets the panel deal with the new name before the
    // scene is left.
    app.Ui().KeyPress(engine::Key::Enter);
    app.Ui().RunFrame();
    // Going through another scene makes the list from the stored records again, so the names below
    // can't be left over from the old buttons.
    ASSERT_TRUE(app.Enter("DollEdit"));
    ASSERT_TRUE(app.OpenList(3));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Newest", "Middle", "Oldest, renamed"}));
}

TEST(DollListPopulatorTest, ButtonsShowThumbnailsNotTheFullPicture) {
    HomeTestApp app;
    // 1080 by 540 must shrink by one factor for both sides: 360 / 1080 is a third, and a third of
    // 540 is 180. A thumbnail forced to a square would fail the height check.
    app.SaveDoll("wide", "Wide", 1080, 540);
    app.SaveDoll("square", "Square");
    ASSERT_TRUE(app.OpenList(2));
    // The square picture was saved last, so it is the newest and has index 0; the wide one has
    // index 1.
    const auto buttons = HomeTestApp::ShownButtons();
    ASSERT_EQ(buttons.size(), 2u);
    const engine::SpritePtr& square = buttons[0]->DollImage()->GetSprite();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->texture->Width(), DollListPopulator::THUMBNAIL_SIDE);
    EXPECT_EQ(square->texture->Height(), DollListPopulator::THUMBNAIL_SIDE);
    const engine::SpritePtr& wide = buttons[1]->DollImage()->GetSprite();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->texture->Width(), 360);
    EXPECT_EQ(wide->texture->Height(), 180);
    // The thumbnail is the picture shrunk: the red ramp still runs left to right.
    EXPECT_LT(square->texture->GetPixel(5, 100).r, 20);
    // Column 354 of 360 stands for source columns 1062 to 1064, where x * 255 / 1080 gives 250 or
    // 251. Column 5 stands for 15 to 17, which give 3 or 4. The limits of 235 and 20 leave room
    // for blending while shrinking, but a mirrored or cropped picture would miss them.
    EXPECT_GT(square->texture->GetPixel(354, 100).r, 235);
}

TEST(DollListPopulatorTest, LoadSpriteLogsWhyAPictureIsMissing) {
    HomeTestApp app;
    // The content starts with the first four bytes of the PNG signature and then breaks off, so
    // the file is found and read but can't be decoded.
    const auto corrupt = app.Data().Write("broken.png", "\x89PNG not really");
    struct Case {
        const char* name;
        std::string path;
        const char* line;
        bool fileExists;
    } cases[] = {
        {"no path", "", "string is null or empty", false},
        {"no file", (app.Data().Path() / "gone.png").string(), "Couldn't find file", false},
        {"not a picture", corrupt.string(), "Doll picture not decoded", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A capture for each case keeps a line logged by the case before from satisfying this one.
        engine::LogCapture log;
        EXPECT_EQ(DollListPopulator::LoadPicture(test.path, 360), nullptr);
        EXPECT_TRUE(log.Contains("Loading doll picture: " + test.path));
        EXPECT_TRUE(log.Contains(test.line));
        // This line tells a file that is there but unusable from one that is absent, so only the
        // last case expects it.
        EXPECT_EQ(log.Contains("File exists: " + test.path), test.fileExists);
    }
    const Doll doll = app.SaveDoll("pic", "Pic", 64);
    engine::LogCapture log;
    // Here 0 is passed where the cases above pass 360, and the picture of 64 pixels must come back
    // 64 wide.
    engine::SpritePtr full = DollListPopulator::LoadPicture(doll.Picture(), 0);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(log.Contains("File exists: " + doll.Picture()));
    // Small pictures are never grown; the pivot is the centre.
    EXPECT_EQ(full->texture->Width(), 64);
    EXPECT_EQ(full->pivot, (engine::Vector2{0.5f, 0.5f}));
}

TEST(DollListPopulatorTest, ADollWithoutAPictureGetsItsButtonWithThePlaceholder) {
    HomeTestApp app;
    // A side of 0 makes SaveDoll write no picture and set no path. This record is then given a
    // path to a file that doesn't exist, while the second doll keeps its empty path, so both ways
    // of lacking a picture are covered.
    Doll missing = app.SaveDoll("missing", "Missing picture", 0);
    missing.SetPicture((FileManager::ScreenshotsFolder() / "DollPicture-missing.png").string());
    ASSERT_TRUE(FileManager::Instance()->SaveDoll(missing).IsOk());
    app.SaveDoll("none", "No picture path", 0);
    engine::LogCapture log;
    ASSERT_TRUE(app.OpenList(2));
    const engine::SpritePtr& placeholder = HomeTestApp::Populator()->MissingPictureSprite();
    // Without this check a list that had no placeholder could pass, as two null sprites compare
    // equal.
    ASSERT_NE(placeholder, nullptr) << "the list has no placeholder picture";
    ASSERT_EQ(HomeTestApp::ShownButtons().size(), 2u);
    for (DollAvatarButtonLoaded* button : HomeTestApp::ShownButtons()) {
        EXPECT_EQ(button->DollImage()->GetSprite(), placeholder) << button->Doll().Id();
    }
    EXPECT_TRUE(log.Contains("Couldn't find file"));
    EXPECT_TRUE(log.Contains("string is null or empty"));
    EXPECT_TRUE(log.Contains("Couldn't find texture at path " + missing.Picture()));
}

// Records name their pictures by absolute path; a data folder moved elsewhere (a new home, a
// restored backup) still shows every picture, and the records stay as they are.
TEST(DollListPopulatorTest, PicturesOfAMovedDataFolderAreFoundUnderTheCurrentOne) {
    HomeTestApp app;
    const Doll moved = app.SaveDoll("moved", "Moved");
    Doll stored = moved;
    // The picture itself stays where SaveDoll put it, in the current data folder; only the path in
    // the record leads nowhere.
    stored.SetPicture("/nowhere/old-home/figurio/DollScreenshots/DollPicture-moved.png");
    ASSERT_TRUE(FileManager::Instance()->SaveDoll(stored).IsOk());
    ASSERT_TRUE(app.OpenList(1));
    DollAvatarButtonLoaded* button = HomeTestApp::ShownButtons().at(0);
    const engine::SpritePtr& sprite = button->DollImage()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    // A sprite that isn't null proves little by itself, since a picture that can't be found gets
    // the placeholder.
    EXPECT_NE(sprite, HomeTestApp::Populator()->MissingPictureSprite());
    EXPECT_EQ(sprite->texture->Width(), DollListPopulator::THUMBNAIL_SIDE);
    // Reads the file the button was made from, to show that finding the picture elsewhere did not
    // write the new path into the record.
    auto reread = FileManager::Instance()->LoadDoll(button->DollPath());
    ASSERT_TRUE(reread.IsOk());
    EXPECT_EQ(reread->Picture(), stored.Picture());
}

TEST(DollListPopulatorTest, AnUnreadableRecordIsSkippedAndTheOthersListed) {
    HomeTestApp app;
    app.SaveDoll("good-1", "First");
    app.Data().Write("DollData/broken.JSON", "{ not json");
    app.SaveDoll("good-2", "Second");
    ASSERT_TRUE(app.OpenList(2));
    // OpenList accepts two buttons or more, so these frames and the exact names below are what
    // rule out a third button for the broken record.
    app.Ui().RunFrames(3);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Second", "First"}));
}


// The list of four with names in three scripts, saved oldest to newest.
class DollListSearchAndSortTest : public ::testing::Test {
protected:
    // The names are picked so that the three orders differ. Sorting by UTF-8 bytes would give Zoë,
    // alpha, bravo, Émile, because capitals come before small letters and É starts with a byte
    // above both; the expected name order is alpha, bravo, Émile, Zoë. If the assertion here
    // fails, GoogleTest skips the test body.
    void SetUp() override {
        app.SaveDoll("id-1", "bravo");
        app.SaveDoll("id-2", "Émile");
        app.SaveDoll("id-3", "Zoë");
        app.SaveDoll("id-4", "alpha");
        ASSERT_TRUE(app.OpenList(4));
    }
    // ASSERT macros work only in functions that return void, so a missing path is recorded with
    // EXPECT, and the path is added to name the culprit.
    static engine::GameObject* Find(std::string_view pPath) {
        engine::GameObject* object = HomeTestApp::Manager()->GetGameObject().Find(pPath);
        EXPECT_NE(object, nullptr) << pPath;
        return object;
    }
    static std::string SortLabel() { return Find("Safe/Tools/SortButton/Label")->GetComponent<engine::Text>()->GetText(); }
    // Replaces the search text as a user would. The field is emptied first because typed text is
    // added to what it holds, then clicked to give it the focus. Two frames let the search take
    // effect; cards that come into view may then need pictures from worker threads, so it waits
    // for those and runs one more frame to show them.
    void Type(const std::string& pText) {
        engine::InputField* field = Find("Safe/Tools/SearchField")->GetComponent<engine::InputField>();
        field->SetText("");
        app.Click(field->GetGameObject());
        app.Ui().TextInput(pText);
        app.Ui().RunFrames(2);
        engine::BackgroundTasks::Shared().WaitUntilIdle();
        app.Ui().RunFrame();
    }
    HomeTestApp app;
};

// The button goes round the three orders; each is stored and is the one the list opens with.
TEST_F(DollListSearchAndSortTest, TheSortButtonGoesRoundTheOrdersAndTheChoiceIsRemembered) {
    EXPECT_EQ(SortLabel(), "Newest first");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"alpha", "Zoë", "Émile", "bravo"}));
    const struct {
        const char* label;
        std::vector<std::string> names;
    } steps[] = {
        {"Oldest first", {"bravo", "Émile", "Zoë", "alpha"}},
        {"Name A to Z", {"alpha", "bravo", "Émile", "Zoë"}},
        {"Newest first", {"alpha", "Zoë", "Émile", "bravo"}},
        {"Oldest first", {"bravo", "Émile", "Zoë", "alpha"}},
    };
    // Each step starts from the order the last one stored, so the steps can't be rearranged. The
    // fourth repeats the first, which shows that the round goes on after it has returned to the
    // start.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        app.Click(*Find("Safe/Tools/SortButton"));
        EXPECT_EQ(SortLabel(), step.label);
        EXPECT_EQ(ShownNames(), step.names);
        // The new-doll button stays first.
        EXPECT_NE(HomeTestApp::Populator()->ButtonsContainer()->GetGameObject().GetChild(0)->GetComponent<DollAvatarButtonNew>(),
                  nullptr);
        // Read again from the file, the store opens the list in this order.
        engine::PreferenceStore::ResetShared();
        ASSERT_TRUE(app.Enter("DollEdit"));
        ASSERT_TRUE(app.OpenList(4));
        EXPECT_EQ(SortLabel(), step.label);
        EXPECT_EQ(ShownNames(), step.names);
    }
}

// One button a frame, the list is made in the chosen order from its first card on.
TEST_F(DollListSearchAndSortTest, AFillOneCardAFrameKeepsTheChosenOrderThroughout) {
    // Two clicks lead from Newest first through Oldest first to Name A to Z.
    for (int click = 0; click < 2; ++click) {
        app.Click(*Find("Safe/Tools/SortButton"));
    }
    ASSERT_EQ(SortLabel(), "Name A to Z");
    app.sceneHook = [](engine::Scene& pScene) {
        for (engine::GameObject* root : pScene.Roots()) {
            if (auto* populator = root->GetComponentInChildren<DollListPopulator>(true)) {
                populator->SetFillSliceSeconds(0.0f);
            }
        }
    };
    const std::vector<std::string> byName{"alpha", "bravo", "Émile", "Zoë"};
    ASSERT_TRUE(app.Enter("DollList"));
    // At one card a frame, four cards are complete before the six frames are over, so both the
    // partial lists and the finished one are seen.
    for (int frame = 0; frame < 6; ++frame) {
        const std::vector<std::string> shown = ShownNames();
        // The cards made so far are in name order among themselves.
        std::vector<std::string> expected;
        // Keeps the full name order but only the names on screen. If bravo and alpha were shown in
        // that order, this would give alpha, bravo and the comparison would fail.
        for (const std::string& name : byName) {
            if (std::find(shown.begin(), shown.end(), name) != shown.end()) {
                expected.push_back(name);
            }
        }
        EXPECT_EQ(shown, expected) << "frame " << frame;
        app.Ui().RunFrame();
    }
    // Needed because an empty list agrees with an empty expectation in every frame above; this
    // proves that all four cards did arrive.
    EXPECT_EQ(ShownNames(), byName);
}

TEST_F(DollListSearchAndSortTest, SearchFindsNamesWhateverTheCaseAndAccentsAndSaysWhenNoneIs) {
    engine::GameObject* noResults = Find("Safe/List/NoResults");
    const struct {
        const char* typed;
        std::vector<std::string> names;
    } cases[] = {
        {"zoe", {"Zoë"}},
        {"EMI", {"Émile"}},
        {"a", {"alpha", "bravo"}},
        {"q", {}},
        {"", {"alpha", "Zoë", "Émile", "bravo"}},
    };
    // Each search replaces the one before, and the matches stay newest first, so "a" gives alpha
    // before bravo. The last, empty search must bring back all four cards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        // The text is kept as typed: "EMI" is still "EMI" here, although it matches Émile.
        EXPECT_EQ(HomeTestApp::Populator()->Search(), c.typed);
        EXPECT_EQ(ShownNames(), c.names);
        EXPECT_EQ(noResults->ActiveSelf(), c.names.empty());
        // The new-doll card stays whatever is typed, and cards still show their pictures.
        EXPECT_TRUE(HomeTestApp::Populator()->ButtonsContainer()->GetGameObject().GetChild(0)->ActiveSelf());
        EXPECT_TRUE(HomeTestApp::Populator()->IsViewShown());
        for (DollAvatarButtonLoaded* button : HomeTestApp::ShownButtons()) {
            EXPECT_NE(button->DollImage()->GetSprite(), nullptr) << button->DollNameText()->GetText();
        }
    }
    Type("q");
    EXPECT_EQ(Find("Safe/List/NoResults/Message")->GetComponent<engine::Text>()->GetText(),
              "No saved doll has \"q\" in its name.");
    // A search and a new order together: the order is of the cards found.
    Type("E");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Zoë", "Émile"}));
    // From Newest first, two clicks reach Name A to Z, which turns Zoë, Émile into Émile, Zoë
    // without bringing back the cards the search left out.
    for (int click = 0; click < 2; ++click) {
        app.Click(*Find("Safe/Tools/SortButton"));
    }
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Émile", "Zoë"}));
    EXPECT_EQ(HomeTestApp::Populator()->ShownCount(), 2u);
}

}  // namespace
}  // namespace figurio
