/*
 * Checks that the back key closes just the topmost window of the home screen and harms neither the
 * windows beneath nor the saved record. The fixture saves one doll and opens the list; each test
 * then opens windows by clicks or direct calls, presses back through a helper that also runs a
 * frame, and looks at which parts of the scene are still active. The record is read from disk
 * again, since a wrong button could have renamed or deleted it while the screen looked right. One
 * test goes through the windows case by case, the others through a stack of them and an unfinished
 * rename.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/FileManager.h"
#include "engine/core/GameObject.h"
#include "shell/core/AppPreferences.h"
#include "shell/core/LoadingController.h"
#include "shell/core/NotificationPopup.h"
#include "shell/home/HomeTestApp.h"
#include "shell/options/OptionsScreen.h"
#include "shell/saved/ShareSheet.h"

namespace figurio {
namespace {

using testing::HomeTestApp;

// The home screen with one saved doll, on the real prefabs: the back key acts on the window
// on top, as that window's close or back button does, and leaves what lies beneath alone.
class HomeBackKeyTest : public ::testing::Test {
protected:
    // The doll is kept in the fixture so that a test can look for its picture file later. With one
    // record, index 0 of the shown buttons is Leo's.
    void SetUp() override {
        leo = app.SaveDoll("doll-leo", "Leo");
        ASSERT_TRUE(app.OpenList(1));
    }

    static engine::GameObject* List(std::string_view pPath) {
        engine::GameObject* object = HomeTestApp::Manager()->GetGameObject().Find(pPath);
        EXPECT_NE(object, nullptr) << pPath;
        return object;
    }
    // Asks for the whole chain of parents to be active, so a window whose own flag is on but whose
    // Overlay is off counts as closed.
    static bool Shown(std::string_view pPath) { return List(pPath)->ActiveInHierarchy(); }
    void OpenPanel() {
        app.Click(HomeTestApp::ShownButtons()[0]->GetGameObject());
        ASSERT_TRUE(Shown("Overlay/EditScreen"));
    }
    void Back() {
        app.Ui().Back();
        app.Ui().RunFrame();
    }
    // Loads the file instead of trusting the button or panel. It is false if the record was
    // deleted or can't be read, and also if a new name was stored.
    bool RecordKept() const {
        auto stored = FileManager::Instance()->LoadDoll((FileManager::DollDataFolder() / "doll-leo.JSON").string());
        return stored.IsOk() && stored->DollName() == "Leo";
    }

    HomeTestApp app;
    Doll leo;
};

// One row of the table: open brings up the windows, then the loop runs a frame, presses back and
// calls check. Both are std::function so that lambdas capturing the fixture can be held in one
// array.
struct BackCase {
    const char* name;
    std::function<void()> open;
    // What the back key leaves on screen.
    std::function<void()> check;
};

TEST_F(HomeBackKeyTest, TheWindowOnTopClosesAsItsOwnButtonWould) {
    const auto click = [this](std::string_view pPath) { app.Click(*List(pPath)); };
    const BackCase cases[] = {
        {"gender window: Cancel", [&] { click("Safe/List/Content/NewDollButton"); },
         [&] {
             EXPECT_FALSE(Shown("Overlay/GenderScreen"));
             EXPECT_FALSE(Shown("Overlay"));
             // The scene is still the list, so the key cancelled the choice and did not go on to
             // make a doll.
             EXPECT_EQ(HomeTestApp::ActiveScene(), "DollList");
         }},
        {"saved-doll panel: its close button", [&] { OpenPanel(); },
         [&] {
             EXPECT_FALSE(Shown("Overlay/EditScreen"));
             EXPECT_FALSE(Shown("Overlay"));
             EXPECT_TRUE(RecordKept());
         }},
        {"delete confirmation: Keep, the panel stays",
         [&] {
             OpenPanel();
             click("Overlay/EditScreen/Card/DeleteButton");
             ASSERT_TRUE(Shown("Overlay/EditScreen/DeletePanel"));
         },
         [&] {
             EXPECT_FALSE(Shown("Overlay/EditScreen/DeletePanel"));
             // The panel must survive: the key answers the question on top and not the window that
             // asked it.
             EXPECT_TRUE(Shown("Overlay/EditScreen"));
             EXPECT_TRUE(RecordKept());
         }},
        {"rate prompt: Not now", [&] { HomeTestApp::Manager()->OpenRateWindow(); },
         [&] {
             EXPECT_FALSE(Shown("Overlay/RateScreen"));
             EXPECT_FALSE(Shown("Overlay"));
             // Back counts as putting the question off, so the preference set to 1 before the loop
             // has to be 1 still.
             EXPECT_EQ(AppPreferences::GetInt(AppPreferences::SHOW_RATE_SCREEN), 1);
         }},
        {"share sheet over the panel: Cancel",
         [&] {
             OpenPanel();
             click("Overlay/EditScreen/Card/ShareButton");
         },
         [&] {
             EXPECT_FALSE(engine::FindObjectOfType<ShareSheet>(true)->IsOpen());
             EXPECT_TRUE(Shown("Overlay/EditScreen"));
         }},
        {"notification over the panel: OK",
         [&] {
             OpenPanel();
             NotificationPopup::Instance()->Show("Success!");
         },
         [&] {
             EXPECT_FALSE(NotificationPopup::Instance()->IsShown());
             EXPECT_TRUE(Shown("Overlay/EditScreen"));
         }},
        {"failed download notice: OK", [&] { HomeTestApp::Manager()->OnDownloadFailed(); },
         [&] {
             EXPECT_FALSE(Shown("Overlay/FailedDownloadNotification"));
             EXPECT_FALSE(Shown("Overlay"));
         }},
        {"options screen: closes", [&] { OptionsScreen::Instance()->Show({}); },
         [&] { EXPECT_FALSE(OptionsScreen::Instance()->IsActive()); }},
        {"loading view over the panel: nothing is left behind it",
         [&] {
             OpenPanel();
             LoadingController::Instance()->Show("");
         },
         [&] {
             EXPECT_TRUE(LoadingController::Instance()->IsShown());
             EXPECT_TRUE(Shown("Overlay/EditScreen"));
             // The loading view isn't closed by the key, so the case hides it itself.
             LoadingController::Instance()->Hide();
         }},
    };
    // Gives the rate prompt case a known value to compare with, whatever the preference was
    // before.
    AppPreferences::SetInt(AppPreferences::SHOW_RATE_SCREEN, 1);
    for (const BackCase& test : cases) {
        SCOPED_TRACE(test.name);
        test.open();
        app.Ui().RunFrame();
        Back();
        test.check();
        // Back on the bare list, whatever the case left open.
        HomeTestApp::Manager()->CloseAllOverlay();
        // All cases share one app, so the closing of the overlay has to settle before the next
        // case clicks on the list.
        app.Ui().RunFrame();
    }
}

// Three windows lie on one another: the panel, the delete confirmation and the notification. After
// each press the window below is checked as well, so a key that closed two at once would be
// noticed.
TEST_F(HomeBackKeyTest, EachPressClosesOneWindowFromTheTopDown) {
    OpenPanel();
    app.Click(*List("Overlay/EditScreen/Card/DeleteButton"));
    NotificationPopup::Instance()->Show("Success!");
    app.Ui().RunFrame();
    Back();
    EXPECT_FALSE(NotificationPopup::Instance()->IsShown());
    EXPECT_TRUE(Shown("Overlay/EditScreen/DeletePanel"));
    Back();
    EXPECT_FALSE(Shown("Overlay/EditScreen/DeletePanel"));
    EXPECT_TRUE(Shown("Overlay/EditScreen"));
    Back();
    EXPECT_FALSE(Shown("Overlay"));
    EXPECT_TRUE(RecordKept());
    // The bare list takes the key without leaving the app.
    Back();
    EXPECT_EQ(HomeTestApp::ActiveScene(), "DollList");
    // The record and its picture are separate files, so the picture is checked on its own to show
    // that no press took the delete path.
    EXPECT_TRUE(std::filesystem::exists(leo.Picture()));
}

TEST_F(HomeBackKeyTest, EscapeWhileRenamingPutsTheNameBackAndClosesThePanelOnce) {
    OpenPanel();
    engine::GameObject* field = List("Overlay/EditScreen/Card/NameField");
    app.Click(*field);
    app.Ui().TextInput(" Jr");
    app.Ui().RunFrame();
    // A single press has to do both: drop the edit and close the panel. Had it only ended the
    // edit, Overlay would still be shown.
    Back();
    EXPECT_FALSE(Shown("Overlay"));
    // Typing made the field's text differ from the stored name. If closing the panel had saved it,
    // the record would no longer be "Leo"; the button's label is checked next because it could
    // change without the file.
    EXPECT_TRUE(RecordKept());
    EXPECT_EQ(HomeTestApp::ShownButtons()[0]->DollNameText()->GetText(), "Leo");
}

}  // namespace
}  // namespace figurio
