/*
 * Drives the saved-doll panel as a user would, with clicks, key presses and frames, and checks the
 * outcome on screen, in the stored records and pictures, and in the preferences. The fixture saves
 * two dolls, opens the list and clicks the first button, so its tests start with the panel open on
 * doll-newer. Two tests outside the fixture build their own app, because they need a different
 * record or have to leave the scene in the middle of an edit. Gallery outcomes are queued until a
 * test calls DispatchCallbacks, so what shows before and after that call can be checked
 * separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/BlockingCheck.h"
#include "engine/platform/Gallery.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/PreferenceStore.h"
#include "shell/core/AppPreferences.h"
#include "shell/core/FigurioManager.h"
#include "shell/core/LoadingController.h"
#include "shell/core/NotificationPopup.h"
#include "shell/home/HomeTestApp.h"
#include "data/DollThumbnailCache.h"
#include "shell/saved/DollEditManager.h"

namespace figurio {
namespace {

using testing::HomeTestApp;

// The list with two saved dolls and the panel opened on the newer one by a click on its button.
class SavedDollPanelTest : public ::testing::Test {
protected:
    // The dolls are saved before the list opens, and the later one takes index 0, which the tests
    // rely on throughout. A failed ASSERT here keeps the test body from running, so no test works
    // with a null panel.
    void SetUp() override {
        older = app.SaveDoll("doll-older", "Older");
        newer = app.SaveDoll("doll-newer", "Newer");
        ASSERT_TRUE(app.OpenList(2));
        ASSERT_EQ(HomeTestApp::ShownButtons().size(), 2u);
        app.Click(HomeTestApp::ShownButtons()[0]->GetGameObject());
        panel = engine::FindObjectOfType<DollEditManager>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->GetGameObject().ActiveInHierarchy()) << "the click did not open the panel";
    }

    // Paths start at the panel's own object, as in "Card/SaveButton". A path that finds nothing is
    // reported together with its text, so a renamed child is easy to spot.
    engine::GameObject* PanelObject(std::string_view pPath) const {
        engine::GameObject* object = panel->GetGameObject().Find(pPath);
        EXPECT_NE(object, nullptr) << pPath;
        return object;
    }
    static bool Exists(const std::string& pPath) { return std::filesystem::exists(pPath); }
    // Looked up anew on every call, and it has to be found while hidden as well, because
    // OverlayShown is also asked after the panel has closed.
    static engine::UiBlur* Blur() { return engine::FindObjectOfType<engine::UiBlur>(true); }
    static bool OverlayShown() { return Blur()->GetGameObject().ActiveSelf(); }

    // Declared first, so it is constructed before the dolls and destroyed after them.
    HomeTestApp app;
    Doll older;
    Doll newer;
    // Points into the list scene and owns nothing. It must not be used once a test has moved on to
    // another scene.
    DollEditManager* panel = nullptr;
};

TEST_F(SavedDollPanelTest, OpensOverTheBlurredListWithTheFullPictureAndTheName) {
    EXPECT_TRUE(OverlayShown());
    EXPECT_FLOAT_EQ(Blur()->Interpolation(), 0.75f);
    EXPECT_EQ(Blur()->Downsample(), 1);
    EXPECT_EQ(Blur()->Iterations(), 2);
    EXPECT_EQ(panel->CurrentDoll().Id(), "doll-newer");
    EXPECT_EQ(panel->DollName()->GetText(), "Newer");
    EXPECT_EQ(panel->DollTexturePath(), newer.Picture());
    ASSERT_NE(panel->DollPicture()->GetSprite(), nullptr);
    // The button holds a thumbnail; the panel reads the picture itself.
    EXPECT_EQ(panel->DollPicture()->GetSprite()->texture->Width(), 1080);
    // The list's manager keeps a current doll of its own, and it has to agree with the panel's.
    EXPECT_EQ(HomeTestApp::Manager()->CurrentDoll().Id(), "doll-newer");
}

TEST_F(SavedDollPanelTest, RenamingAtTheEndOfEditingWritesTheRecordAndTheLabel) {
    // A cleared name would leave a blank card: the doll keeps the name it had.
    struct Case {
        const char* name;
        std::string typed;
        std::string newName;
    } cases[] = {{"a new name", "Rosa \xC3\xA9t\xC3\xA9", "Rosa \xC3\xA9t\xC3\xA9"},
                 {"an empty name", "", "Rosa \xC3\xA9t\xC3\xA9"},
                 {"only spaces", "   ", "Rosa \xC3\xA9t\xC3\xA9"},
                 {"a name after that", "Ida", "Ida"}};
    // The cases build on each other: all four rename the same doll, so the empty and the blank
    // name are expected to leave what the first case stored. Reordering them changes the expected
    // names.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Enter closes the panel at the end of each round. Only the first round finds it open,
        // from SetUp; the later ones click the doll's button again.
        if (!panel->GetGameObject().ActiveInHierarchy()) {
            app.Click(HomeTestApp::ShownButtons()[0]->GetGameObject());
        }
        engine::InputField* field = panel->DollName();
        // The field must have the focus, because it is the end of an edit, here by Enter, that
        // triggers the rename.
        app.Click(field->GetGameObject());
        ASSERT_TRUE(field->IsFocused());
        field->SetText(test.typed);
        app.Ui().KeyPress(engine::Key::Enter);
        app.Ui().RunFrame();
        EXPECT_FALSE(OverlayShown());
        EXPECT_FLOAT_EQ(Blur()->Interpolation(), 0);
        EXPECT_EQ(HomeTestApp::ShownButtons()[0]->DollNameText()->GetText(), test.newName);
        // Read back from disk, so a rename that reached only the label would not pass.
        auto stored = FileManager::Instance()->LoadDoll((FileManager::DollDataFolder() / "doll-newer.JSON").string());
        ASSERT_TRUE(stored.IsOk());
        EXPECT_EQ(stored->DollName(), test.newName);
        // After a refused name the field itself must show the kept one again. Typing three spaces,
        // for example, ends with the name from the first case back in the field.
        EXPECT_EQ(field->GetText(), test.newName);
        // Only the renamed doll changed.
        EXPECT_EQ(HomeTestApp::ShownButtons()[1]->DollNameText()->GetText(), "Older");
    }
}

TEST_F(SavedDollPanelTest, ANameStopsAtTheLimitWithANoticeAndALongerStoredNameIsKeptWhole) {
    engine::InputField* field = panel->DollName();
    engine::Text* hint = PanelObject("Card/NameHint")->GetComponent<engine::Text>();
    const std::string hintText = hint->GetText();
    app.Click(field->GetGameObject());
    // Selects the current name, so the typed text replaces "Newer" and the limit is counted from
    // an empty field.
    app.Ui().KeyPress(engine::Key::A, {.ctrl = true});
    app.Ui().TextInput("Alexandra Maximiliana Bartholomew");
    app.Ui().RunFrame();
    // The typed name has 33 characters. "Alexandra " takes 10, "Maximiliana " brings it to 22, and
    // "Ba" fills the 24; the rest is dropped.
    EXPECT_EQ(field->GetText(), "Alexandra Maximiliana Ba");
    EXPECT_EQ(hint->GetText(), "Names have 24 characters at most");
    // One character less brings the field to 23, below the limit, and the usual hint has to
    // return.
    app.Ui().KeyPress(engine::Key::Backspace);
    app.Ui().RunFrame();
    EXPECT_EQ(hint->GetText(), hintText);
    app.Ui().KeyPress(engine::Key::Enter);
    app.Ui().RunFrame();

    // A name saved longer than the limit (by the editor, or an older version) stays whole.
    const std::string stored = "Anastasia Konstantinovna Romanova";
    // The copy keeps the id doll-newer, so saving it replaces that record and the list still holds
    // two dolls, with this one first.
    Doll longer = newer;
    longer.SetDollName(stored);
    ASSERT_TRUE(FileManager::Instance()->SaveDoll(longer).IsOk());
    // The record was changed behind the list's back. The refill spreads over frames, so the
    // buttons are only used once both are there again.
    HomeTestApp::Manager()->RefillList();
    ASSERT_TRUE(app.Ui().Engine().RunUntil([] { return HomeTestApp::ShownButtons().size() == 2; }, 20));
    app.Click(HomeTestApp::ShownButtons()[0]->GetGameObject());
    // The stored name has 33 characters and must appear uncut: the limit applies to typing, not to
    // text the panel puts into the field.
    EXPECT_EQ(field->GetText(), stored);
    // Closing also commits the field's text, so this is the step at which an untouched long name
    // could be cut in the record.
    app.Click(*PanelObject("Card/CloseButton"));
    auto reread = FileManager::Instance()->LoadDoll((FileManager::DollDataFolder() / "doll-newer.JSON").string());
    ASSERT_TRUE(reread.IsOk());
    EXPECT_EQ(reread->DollName(), stored);
}

TEST_F(SavedDollPanelTest, TheActionLabelsAreSetWholeAtOneSizeClearOfTheirIcons) {
    constexpr float ICON_GAP = 12;
    const char* actions[] = {"EditButton", "ShareButton", "SaveButton", "DuplicateButton", "DeleteButton"};
    // The first button's label sets the reference size, and the others must match it exactly. One
    // label shrunk to fit its text would stand out here.
    const float size = PanelObject("Card/EditButton/Label")->GetComponent<engine::Text>()->FontSize();
    for (const char* action : actions) {
        SCOPED_TRACE(action);
        engine::GameObject* button = PanelObject(std::string("Card/") + action);
        const engine::Text* label = button->Find("Label")->GetComponent<engine::Text>();
        const engine::Rect icon = button->Find("Icon")->Transform().RectInCanvas();
        const engine::Rect box = label->Transform().RectInCanvas();
        EXPECT_FLOAT_EQ(label->FontSize(), size);
        // Set on one line in its own size, the text fits the label's rect: nothing shrinks it
        // and nothing is cut.
        const engine::TextMetrics metrics = engine::TextRenderer::Shared().Measure(label->GetText(), label->StyleAt(1));
        EXPECT_EQ(metrics.lineCount, 1);
        EXPECT_LE(metrics.width, box.width);
        // The label's text is centred, so half of the unused width lies to its left. With a box at
        // x 100, 200 wide, and text 120 wide, the text starts at 100 + 80 / 2 = 140, and the gap
        // to the icon is measured from there.
        const float textLeft = box.x + (box.width - metrics.width) / 2;
        EXPECT_GE(textLeft, icon.XMax() + ICON_GAP);
        EXPECT_GE(box.x, icon.XMax());
    }
}

TEST_F(SavedDollPanelTest, CloseAndSaveKeepsTheTypedNameAndTheListShowsItAfterARestart) {
    // The text is set without focusing the field or pressing Enter, so the click on the close
    // button has to commit it.
    panel->DollName()->SetText("Kept");
    app.Click(*PanelObject("Card/CloseButton"));
    EXPECT_FALSE(OverlayShown());
    // Going to another scene and back makes the list build its buttons again, so the name must
    // come from the stored record. The fixture's panel pointer is not used past this point.
    ASSERT_TRUE(app.Enter("DollEdit"));
    ASSERT_TRUE(app.OpenList(2));
    EXPECT_EQ(HomeTestApp::ShownButtons()[0]->DollNameText()->GetText(), "Kept");
}

// The No button closes only the question. The panel stays open over the list, and the picture and
// both buttons remain.
TEST_F(SavedDollPanelTest, DeleteAsksFirstAndCancellingChangesNothing) {
    engine::GameObject* confirm = PanelObject("DeletePanel");
    app.Click(*PanelObject("Card/DeleteButton"));
    ASSERT_TRUE(confirm->ActiveInHierarchy());
    app.Click(*PanelObject("DeletePanel/Card/NoButton"));
    EXPECT_FALSE(confirm->ActiveSelf());
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(Exists(newer.Picture()));
    EXPECT_EQ(HomeTestApp::ShownButtons().size(), 2u);
}

TEST_F(SavedDollPanelTest, ConfirmedDeleteRemovesTheFilesAndRebuildsTheList) {
    engine::LogCapture log;
    const auto deletedThumbnail = DollThumbnailCache::ThumbnailPath(newer.Picture(), DollListPopulator::THUMBNAIL_SIDE);
    const auto keptThumbnail = DollThumbnailCache::ThumbnailPath(older.Picture(), DollListPopulator::THUMBNAIL_SIDE);
    // Makes sure the thumbnail exists beforehand; without this, the check at the end that it is
    // gone would pass even if nothing had been removed.
    ASSERT_TRUE(Exists(deletedThumbnail.string()));
    // Collected before the delete, because ShownButtons returns only the rebuilt list's buttons
    // afterwards.
    std::vector<engine::GameObject*> oldButtons;
    for (DollAvatarButtonLoaded* button : HomeTestApp::ShownButtons()) {
        oldButtons.push_back(&button->GetGameObject());
    }
    app.Click(*PanelObject("Card/DeleteButton"));
    app.Click(*PanelObject("DeletePanel/Card/YesButton"));
    EXPECT_FALSE(Exists(newer.Picture()));
    EXPECT_FALSE(Exists((FileManager::DollDataFolder() / "doll-newer.JSON").string()));
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(PanelObject("DeletePanel")->ActiveSelf());
    ASSERT_TRUE(app.WaitForList(1));
    // Lets background work finish first, so that the thumbnail checks at the end do not depend on
    // timing.
    engine::BackgroundTasks::Shared().WaitUntilIdle();
    // The old buttons are hidden, not destroyed, and lose their listeners.
    for (engine::GameObject* old : oldButtons) {
        EXPECT_FALSE(old->ActiveSelf());
        EXPECT_EQ(old->GetComponent<engine::Button>()->OnClick().ListenerCount(), 0u);
    }
    EXPECT_TRUE(log.Contains("Removed all listeners from button: "));
    const auto shown = HomeTestApp::ShownButtons();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Doll().Id(), "doll-older");
    EXPECT_TRUE(Exists(older.Picture()));
    // The rebuilt list keeps the thumbnails it shows and drops the deleted doll's.
    EXPECT_FALSE(Exists(deletedThumbnail.string()));
    EXPECT_TRUE(Exists(keptThumbnail.string()));
}

// The copy is a doll of its own: a new record at the top of the list, with its own picture and
// thumbnail, which outlive the original's deletion; a name typed before is kept on both.
TEST_F(SavedDollPanelTest, DuplicateSavesACopyOfItsOwnAtTheTopOfTheList) {
    const auto originalThumbnail = DollThumbnailCache::ThumbnailPath(newer.Picture(), DollListPopulator::THUMBNAIL_SIDE);
    ASSERT_TRUE(Exists(originalThumbnail.string()));
    // Typed but not committed by Enter. The click on Duplicate must first store "Maya" on the
    // original and then derive "Maya (copy)" from it.
    panel->DollName()->SetText("Maya");
    app.Click(*PanelObject("Card/DuplicateButton"));
    EXPECT_FALSE(OverlayShown());
    ASSERT_TRUE(app.WaitForList(3));
    const auto shown = HomeTestApp::ShownButtons();
    ASSERT_EQ(shown.size(), 3u);
    // Held by value, so its id and picture path can still be compared after the original has been
    // deleted.
    const Doll copy = shown[0]->Doll();
    EXPECT_EQ(copy.DollName(), "Maya (copy)");
    EXPECT_EQ(shown[0]->DollNameText()->GetText(), "Maya (copy)");
    EXPECT_EQ(shown[1]->Doll().Id(), "doll-newer");
    EXPECT_EQ(shown[1]->Doll().DollName(), "Maya");
    EXPECT_EQ(shown[2]->Doll().Id(), "doll-older");
    EXPECT_NE(copy.Id(), "doll-newer");
    EXPECT_FALSE(copy.Id().empty());
    // The copy's picture path must follow from its own new id. A path still pointing at the
    // original's picture would be lost with the original.
    EXPECT_EQ(copy.Picture(), FileManager::PicturePath(copy.Id()));
    ASSERT_TRUE(Exists(copy.Picture()));
    // The contents are compared byte for byte: the picture is duplicated as it is, while the
    // thumbnail gets a path of its own.
    EXPECT_EQ(engine::testing::TempFolder::Read(copy.Picture()), engine::testing::TempFolder::Read(newer.Picture()));
    const auto copyThumbnail = DollThumbnailCache::ThumbnailPath(copy.Picture(), DollListPopulator::THUMBNAIL_SIDE);
    EXPECT_TRUE(Exists(copyThumbnail.string()));
    EXPECT_NE(copyThumbnail, originalThumbnail);

    // Deletes the original directly through the file manager, to show that the copy shares no file
    // with it.
    FileManager::Instance()->DeleteDoll(shown[1]->Doll());
    EXPECT_FALSE(Exists(newer.Picture()));
    EXPECT_TRUE(Exists(copy.Picture()));
    EXPECT_TRUE(Exists((FileManager::DollDataFolder() / FileManager::RecordFileName(copy.Id())).string()));
}

TEST_F(SavedDollPanelTest, SavingToPicturesTwiceShowsSuccessTwiceWithConsecutiveCounters) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        app.Click(*PanelObject("Card/SaveButton"));
        // The save runs while the loading view covers the screen; its outcome comes later.
        EXPECT_TRUE(LoadingController::Instance()->IsShown());
        ASSERT_EQ(engine::Gallery::PendingCallbacks(), 1u);
        engine::Gallery::DispatchCallbacks();
        EXPECT_FALSE(LoadingController::Instance()->IsShown());
        NotificationPopup* popup = NotificationPopup::Instance();
        ASSERT_TRUE(popup->IsShown());
        EXPECT_EQ(popup->Message()->GetText(), "Success!");
        // Closed before the next round; otherwise the popup left from the first save would satisfy
        // the second round's IsShown check.
        popup->Close();
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(app.Data().Path() / "Pictures" / "Figurio")) {
        names.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(names.size(), 2u);
    // A directory is listed in no particular order, so the endings are counted instead of being
    // compared by position.
    const auto endsWith = [&names](const char* pEnd) {
        return std::count_if(names.begin(), names.end(), [pEnd](const std::string& pName) { return pName.ends_with(pEnd); });
    };
    EXPECT_EQ(endsWith("-0.png"), 1) << names[0] << " " << names[1];
    EXPECT_EQ(endsWith("-1.png"), 1) << names[0] << " " << names[1];
    // The counter holds the number for the next file: two saves used 0 and 1 and leave it at 2.
    EXPECT_EQ(AppPreferences::GetInt(AppPreferences::DOLL_DOWNLOAD_COUNTER), 2);
}

TEST_F(SavedDollPanelTest, AFailedSaveShowsTheGalleryErrorText) {
    // A pictures "folder" that is a file: the album cannot be made.
    engine::Gallery::SetPicturesFolder(app.Data().Write("not-a-folder", "x"));
    app.Click(*PanelObject("Card/SaveButton"));
    engine::Gallery::DispatchCallbacks();
    NotificationPopup* popup = NotificationPopup::Instance();
    ASSERT_TRUE(popup->IsShown());
    // The wording comes from the gallery, so the test only requires some text that is not the
    // success message.
    EXPECT_NE(popup->Message()->GetText(), "Success!");
    EXPECT_FALSE(popup->Message()->GetText().empty());
    EXPECT_FALSE(LoadingController::Instance()->IsShown());
}

TEST_F(SavedDollPanelTest, SaveOfAMissingPictureSaysSoWithoutTheGallery) {
    std::filesystem::remove(newer.Picture());
    app.Click(*PanelObject("Card/SaveButton"));
    // Nothing was queued, so the panel noticed the missing file by itself, and the popup is up
    // without any dispatch.
    EXPECT_EQ(engine::Gallery::PendingCallbacks(), 0u);
    EXPECT_TRUE(NotificationPopup::Instance()->IsShown());
    EXPECT_FALSE(LoadingController::Instance()->IsShown());
}

// The panel of a doll from a moved data folder reads, saves and shares the picture found here.
TEST(SavedDollPanelMovedTest, APictureFoundUnderTheCurrentDataFolderIsShownSavedAndShared) {
    HomeTestApp app;
    Doll stored = app.SaveDoll("moved", "Moved");
    // The picture stays where SaveDoll put it. Only the record is then pointed at a folder that
    // does not exist, as if the data had been moved.
    const std::string here = stored.Picture();
    stored.SetPicture("/nowhere/old/DollScreenshots/DollPicture-moved.png");
    ASSERT_TRUE(FileManager::Instance()->SaveDoll(stored).IsOk());
    app.shareTargets = {{engine::ShareTargetKind::CopyToClipboard, "Copy to clipboard", "xclip"}};
    ASSERT_TRUE(app.OpenList(1));
    app.Ui().RunFrame();
    app.Click(HomeTestApp::ShownButtons()[0]->GetGameObject());
    auto* panel = engine::FindObjectOfType<DollEditManager>(true);
    ASSERT_TRUE(panel && panel->GetGameObject().ActiveInHierarchy());
    ASSERT_NE(panel->DollPicture()->GetSprite(), nullptr);
    EXPECT_EQ(panel->DollPicture()->GetSprite()->texture->Width(), 1080);

    app.Click(*panel->GetGameObject().Find("Card/SaveButton"));
    ASSERT_EQ(engine::Gallery::PendingCallbacks(), 1u);
    engine::Gallery::DispatchCallbacks();
    EXPECT_EQ(NotificationPopup::Instance()->Message()->GetText(), "Success!");
    NotificationPopup::Instance()->Close();

    app.Click(*panel->GetGameObject().Find("Card/ShareButton"));
    ShareSheet* sheet = engine::FindObjectOfType<ShareSheet>(true);
    ASSERT_TRUE(sheet->IsOpen());
    // The sheet must receive the path where the picture was found, not the one written in the
    // record.
    EXPECT_EQ(sheet->Request().file.string(), here);
}

// A record's picture path can name anything; a FIFO there once held the app in its open for good.
TEST_F(SavedDollPanelTest, SaveOfAPictureThatIsAFifoSaysSoWithoutWaiting) {
    // The FIFO takes the very path the record names, so the regular file has to go first.
    std::filesystem::remove(newer.Picture());
    engine::testing::Fifo fifo(newer.Picture());
    ASSERT_TRUE(fifo.Made());
    // Opening a FIFO for reading normally blocks until a writer appears. The time limit turns such
    // a wait into a failed test instead of a run that never ends.
    ASSERT_TRUE(engine::testing::FinishesWithin(
        std::chrono::seconds(5), [&] { app.Click(*PanelObject("Card/SaveButton")); }, fifo))
        << "Save to gallery waited on the FIFO";
    EXPECT_EQ(engine::Gallery::PendingCallbacks(), 0u);
    EXPECT_TRUE(NotificationPopup::Instance()->IsShown());
    EXPECT_NE(NotificationPopup::Instance()->Message()->GetText(), "Success!");
    EXPECT_FALSE(LoadingController::Instance()->IsShown());
    // Not even the album folder may be created for a picture that is turned down.
    EXPECT_FALSE(std::filesystem::exists(app.Data().Path() / "Pictures" / "Figurio"));
}

TEST_F(SavedDollPanelTest, ShareOffersTheDesktopTargetsAndRunsTheChosenOne) {
    app.shareTargets = {{engine::ShareTargetKind::Email, "Email", "xdg-email"},
                        {engine::ShareTargetKind::CopyToClipboard, "Copy to clipboard", "xclip"}};
    ASSERT_EQ(AppPreferences::GetInt(AppPreferences::DONE_SHARE), 0);
    app.Click(*PanelObject("Card/ShareButton"));
    // Counted at the click on Share, before a target has been chosen.
    EXPECT_EQ(AppPreferences::GetInt(AppPreferences::DONE_SHARE), 1);
    ShareSheet* sheet = engine::FindObjectOfType<ShareSheet>(true);
    ASSERT_TRUE(sheet->IsOpen());
    EXPECT_EQ(sheet->Request().title, "Share Doll");
    EXPECT_EQ(sheet->Request().subject, "Check out my doll!");
    EXPECT_EQ(sheet->Request().file.string(), newer.Picture());
    app.Ui().RunFrame();
    // The buttons follow the order of shareTargets, so index 1 is the clipboard entry.
    const auto buttons = sheet->TargetButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1]->GetGameObject().GetComponentInChildren<engine::Text>()->GetText(), "Copy to clipboard");
    app.Click(buttons[1]->GetGameObject());
    EXPECT_FALSE(sheet->IsOpen());
    ASSERT_EQ(app.sharedCommands.size(), 1u);
    // The picture path is an argument of its own, so spaces in it would not split it.
    EXPECT_EQ(app.sharedCommands[0].arguments,
              (std::vector<std::string>{"xclip", "-selection", "clipboard", "-t", "image/png", "-i", newer.Picture()}));
}

TEST_F(SavedDollPanelTest, ACancelledShareStillCountsAsShared) {
    // With no targets to offer, the sheet still opens and shows its notice, and Back is the way
    // out.
    app.shareTargets = {};
    app.Click(*PanelObject("Card/ShareButton"));
    ShareSheet* sheet = engine::FindObjectOfType<ShareSheet>(true);
    ASSERT_TRUE(sheet->IsOpen());
    EXPECT_TRUE(sheet->GetGameObject().Find("Container/Card/EmptyNotice")->ActiveSelf());
    app.Ui().Back();
    app.Ui().RunFrame();
    EXPECT_FALSE(sheet->IsOpen());
    EXPECT_TRUE(app.sharedCommands.empty());
    EXPECT_EQ(AppPreferences::GetInt(AppPreferences::DONE_SHARE), 1);
}

TEST_F(SavedDollPanelTest, EditOpensTheEditorOnThatRecord) {
    app.Click(*PanelObject("Card/EditButton"));
    // The choice is checked before waiting for the scene, which takes further frames to change.
    ASSERT_TRUE(FigurioManager::Instance()->SelectedDoll().has_value());
    EXPECT_EQ(FigurioManager::Instance()->SelectedDoll()->Id(), "doll-newer");
    EXPECT_TRUE(app.Ui().Engine().RunUntil([] { return HomeTestApp::ActiveScene() == "DollEdit"; }, 10));
}

}  // namespace
}  // namespace figurio

namespace figurio {
namespace {

// Leaving the scene with the name field focused ends its edit during the teardown; the
// rename still lands and nothing touches the destroyed panel (the sanitizer build checks).
TEST(SavedDollPanelTeardownTest, LeavingWithTheNameFieldFocusedKeepsTheTypedName) {
    testing::HomeTestApp app;
    app.SaveDoll("doll-a", "Before");
    ASSERT_TRUE(app.OpenList(1));
    app.Click(testing::HomeTestApp::ShownButtons()[0]->GetGameObject());
    auto* panel = engine::FindObjectOfType<DollEditManager>(true);
    ASSERT_NE(panel, nullptr);
    app.Click(panel->DollName()->GetGameObject());
    ASSERT_TRUE(panel->DollName()->IsFocused());
    panel->DollName()->SetText("After");
    // The scene change destroys the panel, so the pointer is dead from here on and the result is
    // read from the stored record.
    ASSERT_TRUE(app.Enter("DollEdit"));
    auto stored = FileManager::Instance()->LoadDoll((FileManager::DollDataFolder() / "doll-a.JSON").string());
    ASSERT_TRUE(stored.IsOk());
    EXPECT_EQ(stored->DollName(), "After");
}

}  // namespace
}  // namespace figurio
