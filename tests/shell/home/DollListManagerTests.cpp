/*
 * Works the doll list screen through its overlays, by clicks or by direct calls to its manager,
 * and checks which windows are active, which doll is selected and which scene follows. Objects are
 * found by their path below the manager's object, so the view's hierarchy is part of what is
 * tested. A choice passes from a button through the manager to FigurioManager's selected doll and
 * on to the editor scene. The rate prompt depends on stored preferences that carry over from one
 * opening of the list to the next within a test.
 */
#include <gtest/gtest.h>

#include "data/DollScriptableObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiBlur.h"
#include "shell/core/AppPreferences.h"
#include "shell/core/FigurioManager.h"
#include "shell/core/LoadingController.h"
#include "shell/home/DollAvatarButtonNew.h"
#include "shell/home/HomeTestApp.h"
#include "shell/options/OptionsScreen.h"

namespace figurio {
namespace {

using testing::HomeTestApp;

// The shipped templates must convert to records before a new doll can start; until every
// feature family has art, some slots are empty and the conversion refuses them.
#define SKIP_UNLESS_TEMPLATE_CONVERTS(pTemplate)                                                   \
    do {                                                                                           \
        auto converted = FigurioManager::ConvertDollFromScriptable((pTemplate).get());             \
        if (converted.IsError()) {                                                                 \
            GTEST_SKIP() << "shipped template incomplete: " << converted.GetError().message;       \
        }                                                                                          \
    } while (false)

// The path must name an object in the view, though it may be inactive; callers use the result
// straight away.
engine::GameObject* ListObject(std::string_view pPath) {
    engine::GameObject* object = HomeTestApp::Manager()->GetGameObject().Find(pPath);
    EXPECT_NE(object, nullptr) << pPath;
    return object;
}

// True only when the object and all its parents are active. A window left switched on below an
// inactive Overlay counts as not shown, which is why the closing checks look at ActiveSelf of
// each.
bool Shown(std::string_view pPath) { return ListObject(pPath)->ActiveInHierarchy(); }

TEST(DollListManagerTest, TheNewDollButtonOpensTheGenderWindowAndEachChoiceStartsItsTemplate) {
    struct Case {
        const char* button;
        Doll::Gender gender;
    } cases[] = {{"FemaleButton", Doll::Gender::Female}, {"MaleButton", Doll::Gender::Male}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        // Each case needs its own app, because a choice leaves a doll selected and moves on to the
        // editor.
        HomeTestApp app;
        ASSERT_TRUE(app.OpenList(0));
        // A skip returns from the whole test, so one template that does not convert ends both
        // cases. Both are tried before the first click.
        SKIP_UNLESS_TEMPLATE_CONVERTS(HomeTestApp::Manager()->FemaleTemplate());
        SKIP_UNLESS_TEMPLATE_CONVERTS(HomeTestApp::Manager()->MaleTemplate());
        // The new-doll button is the container's first child; the list was opened with no saved
        // dolls.
        engine::GameObject* newDoll = HomeTestApp::Populator()->ButtonsContainer()->GetGameObject().GetChild(0);
        app.Click(*newDoll);
        ASSERT_TRUE(Shown("Overlay/GenderScreen"));
        EXPECT_FALSE(Shown("Overlay/EditScreen"));
        EXPECT_FALSE(Shown("Overlay/RateScreen"));
        EXPECT_FLOAT_EQ(engine::FindObjectOfType<engine::UiBlur>(true)->Interpolation(), 0.75f);

        // Capture starts after the window is open, so the line looked for below comes from the
        // choice itself.
        engine::LogCapture log;
        app.Click(*ListObject(std::string("Overlay/GenderScreen/Card/") + test.button));
        // Both flags are checked: with only Overlay off, the gender window would reappear the next
        // time any overlay opens.
        EXPECT_FALSE(ListObject("Overlay")->ActiveSelf());
        EXPECT_FALSE(ListObject("Overlay/GenderScreen")->ActiveSelf());
        ASSERT_TRUE(FigurioManager::Instance()->SelectedDoll().has_value());
        EXPECT_EQ(FigurioManager::Instance()->SelectedDoll()->DollGender(), test.gender);
        EXPECT_TRUE(log.Contains("Loading doll: "));
        EXPECT_TRUE(LoadingController::Instance()->IsShown());
        EXPECT_TRUE(app.Ui().Engine().RunUntil([] { return HomeTestApp::ActiveScene() == "DollEdit"; }, 10));
    }
}

TEST(DollListManagerTest, TheGenderWindowsCancelClosesEverything) {
    HomeTestApp app;
    ASSERT_TRUE(app.OpenList(0));
    HomeTestApp::Manager()->OpenGenderWindow();
    app.Ui().RunFrame();
    app.Click(*ListObject("Overlay/GenderScreen/Card/CloseButton"));
    EXPECT_FALSE(ListObject("Overlay")->ActiveSelf());
    // Cancelling must also take back the blur, which stands at 0.75 while the window is open.
    EXPECT_FLOAT_EQ(engine::FindObjectOfType<engine::UiBlur>(true)->Interpolation(), 0);
    EXPECT_EQ(HomeTestApp::ActiveScene(), "DollList");
    EXPECT_FALSE(FigurioManager::Instance()->SelectedDoll().has_value());
}

TEST(DollListManagerTest, NewDollButtonStartsItsOwnTemplateWithoutTheWindow) {
    HomeTestApp app;
    ASSERT_TRUE(app.OpenList(0));
    auto* newButton = engine::FindObjectOfType<DollAvatarButtonNew>(true);
    ASSERT_NE(newButton->ScriptableDoll(), nullptr);
    SKIP_UNLESS_TEMPLATE_CONVERTS(newButton->ScriptableDoll());
    engine::LogCapture log;
    // Called directly, since a click on the button in the list opens the gender window instead.
    newButton->LoadDoll();
    EXPECT_TRUE(log.Contains("Scriptable doll: female_template"));
    ASSERT_TRUE(FigurioManager::Instance()->SelectedDoll().has_value());
    // The button's own doll and the selected one must be the same record, not two separate
    // conversions of the template.
    EXPECT_EQ(newButton->Doll().Id(), FigurioManager::Instance()->SelectedDoll()->Id());
    EXPECT_TRUE(app.Ui().Engine().RunUntil([] { return HomeTestApp::ActiveScene() == "DollEdit"; }, 10));
}

// One opening of the list: whether the prompt showed and with which picture.
struct Opening {
    bool shown;
    // It is -1 when the prompt shows neither picture, which then fails the comparisons with 1 and
    // 2.
    int picture;  // 1 first, 2 second, 0 when not shown
};

TEST(DollListManagerTest, RatePromptComesAfterSaveAndShareThenEveryFifthOpeningUntilTheStore) {
    HomeTestApp app;
    auto first = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4), "first");
    auto second = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4), "second");
    // Every opening loads the list scene again, so the pictures are handed over by a hook on the
    // scene and not once to a single manager.
    app.sceneHook = [&](engine::Scene& pScene) {
        pScene.Find("DollList")->GetComponent<DollListManager>()->SetRatePictures(first, second);
    };
    const auto open = [&]() -> Opening {
        // Passing through the editor makes the next step a real new opening of the list.
        EXPECT_TRUE(app.Enter("DollEdit"));
        EXPECT_TRUE(app.OpenList(0));
        app.Ui().RunFrame();
        if (!Shown("Overlay/RateScreen")) {
            return {false, 0};
        }
        // Pictures are compared by pointer, so two equally blank textures are enough to tell them
        // apart.
        const engine::SpritePtr& picture = ListObject("Overlay/RateScreen/Card/Picture")->GetComponent<engine::Image>()->GetSprite();
        const Opening seen{true, picture == first ? 1 : picture == second ? 2 : -1};
        // The close button only dismisses this prompt; later ones still come.
        app.Click(*ListObject("Overlay/RateScreen/Card/CloseButton"));
        EXPECT_FALSE(ListObject("Overlay")->ActiveSelf());
        return seen;
    };

    // Saved but not shared: never.
    AppPreferences::SetInt(AppPreferences::DONE_SAVE, 1);
    // Six openings are more than the interval of five, so a prompt that needed only the save would
    // turn up here.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(open().shown) << "opening " << i;
    }
    AppPreferences::SetInt(AppPreferences::DONE_SHARE, 1);
    // With both marks set the prompt comes on the very next opening, without waiting for a fifth.
    const Opening armed = open();
    EXPECT_TRUE(armed.shown);
    EXPECT_EQ(armed.picture, 1);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(open().shown) << "opening " << i << " after the first prompt";
    }
    // The fifth opening after the first prompt: four quiet ones, then this, now with the other
    // picture.
    const Opening again = open();
    EXPECT_TRUE(again.shown);
    EXPECT_EQ(again.picture, 2);
    // Showing the prompt sets the count back to 0, which starts the next round of five.
    EXPECT_EQ(AppPreferences::GetInt(AppPreferences::TIMES_OPENED_APP), 0);

    // Four more openings, then the fifth shows it once more; the store button ends it.
    for (int i = 1; i <= 4; ++i) {
        open();
    }
    // The steps of open() are written out here because open() would press the close button, and
    // this time the prompt has to stay up for the store button.
    ASSERT_TRUE(app.Enter("DollEdit"));
    ASSERT_TRUE(app.OpenList(0));
    ASSERT_TRUE(Shown("Overlay/RateScreen"));
    app.Click(*ListObject("Overlay/RateScreen/Card/StoreButton"));
    EXPECT_EQ(AppPreferences::GetInt(AppPreferences::SHOW_RATE_SCREEN), 0);
    EXPECT_EQ(app.OpenedUrls(1), (std::vector<std::string>{"https://store.example/figurio"}));
    // Twelve openings span two full rounds of five, so a prompt that was merely postponed would be
    // caught.
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(open().shown) << "opening " << i << " after the store";
    }
}

TEST(DollListManagerTest, RateCheckLogsItsState) {
    HomeTestApp app;
    AppPreferences::SetInt(AppPreferences::DONE_SAVE, 1);
    AppPreferences::SetInt(AppPreferences::TIMES_OPENED_APP, 2);
    // The check runs while the list opens, so the capture has to begin before that.
    engine::LogCapture log;
    ASSERT_TRUE(app.OpenList(0));
    EXPECT_TRUE(log.Contains("Already saved: True"));
    EXPECT_TRUE(log.Contains("Already shared: False"));
    EXPECT_TRUE(log.Contains("First time rate: False"));
    // The opening itself is counted before the state is logged: the stored 2 becomes 3, in the log
    // and in the preferences alike.
    EXPECT_TRUE(log.Contains("times opened app: 3"));
    EXPECT_TRUE(log.Contains("Ready to show rate screen: False"));
    EXPECT_EQ(AppPreferences::GetInt(AppPreferences::TIMES_OPENED_APP), 3);
}

TEST(DollListManagerTest, DownloadStepsMoveBetweenTheLoadingViewAndTheirPanels) {
    HomeTestApp app;
    ASSERT_TRUE(app.OpenList(0));
    DollListManager* manager = HomeTestApp::Manager();
    LoadingController* loading = LoadingController::Instance();

    // The test plays the download's part and calls the steps itself, in order: start, started,
    // then failed or succeeded.
    manager->StartDownload();
    EXPECT_TRUE(loading->IsShown());
    EXPECT_FALSE(ListObject("Overlay/DownloadPanel")->ActiveSelf());
    manager->OnDownloadStarted();
    // The loading view gives way to the panel here; the two are not up together.
    EXPECT_FALSE(loading->IsShown());
    EXPECT_TRUE(ListObject("Overlay/DownloadPanel")->ActiveInHierarchy()) << "the panel is seen, not only switched on";

    engine::LogCapture log;
    manager->OnDownloadFailed();
    EXPECT_TRUE(log.Contains("Failed all asset bundles download", engine::LogLevel::Warning));
    EXPECT_FALSE(ListObject("Overlay/DownloadPanel")->ActiveSelf());
    ASSERT_TRUE(Shown("Overlay/FailedDownloadNotification"));
    app.Ui().RunFrame();
    app.Click(*ListObject("Overlay/FailedDownloadNotification/Card/OkButton"));
    EXPECT_FALSE(ListObject("Overlay")->ActiveSelf());
    EXPECT_FALSE(ListObject("Overlay/FailedDownloadNotification")->ActiveSelf());

    // A failure must leave the manager ready for another attempt, so the same one goes through the
    // steps again.
    manager->StartDownload();
    manager->OnDownloadStarted();
    manager->OnDownloadSuccess();
    EXPECT_TRUE(log.Contains("Finished all asset bundles download", engine::LogLevel::Warning));
    EXPECT_FALSE(ListObject("Overlay/DownloadPanel")->ActiveSelf());
    EXPECT_FALSE(ListObject("Overlay")->ActiveSelf());
    EXPECT_TRUE(app.Ui().Engine().RunUntil([] { return HomeTestApp::ActiveScene() == "DollEdit"; }, 10));
}

TEST(DollListManagerTest, TheOptionsButtonShowsTheOptionsScreen) {
    HomeTestApp app;
    ASSERT_TRUE(app.OpenList(0));
    app.Click(*ListObject("Safe/Header/OptionsButton"));
    // Looked up after the click and without creating anything, so the screen must already exist by
    // then.
    OptionsScreen* options = OptionsScreen::ExistingInstance();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->IsActive());
    EXPECT_TRUE(options->Container()->ActiveInHierarchy());
}

}  // namespace
}  // namespace figurio

namespace figurio {
namespace {

// Whatever the templates hold, the gender window opens, and a choice that cannot start a
// doll leaves the list usable rather than loading the editor on nothing.
TEST(DollListManagerTest, AGenderChoiceThatCannotConvertStaysOnTheList) {
    testing::HomeTestApp app;
    ASSERT_TRUE(app.OpenList(0));
    engine::GameObject* newDoll = testing::HomeTestApp::Populator()->ButtonsContainer()->GetGameObject().GetChild(0);
    app.Click(*newDoll);
    engine::GameObject* gender = testing::HomeTestApp::Manager()->GetGameObject().Find("Overlay/GenderScreen");
    ASSERT_TRUE(gender->ActiveInHierarchy());
    // Null stands in for a choice that yields no doll. Passing it directly makes the case
    // independent of what the shipped templates hold, so no skip is needed.
    testing::HomeTestApp::Manager()->SelectDoll(nullptr);
    // A few frames are run so that a scene load started by mistake would have time to show.
    app.Ui().RunFrames(3);
    EXPECT_EQ(testing::HomeTestApp::ActiveScene(), "DollList");
    EXPECT_FALSE(FigurioManager::Instance()->SelectedDoll().has_value());
}

}  // namespace
}  // namespace figurio
