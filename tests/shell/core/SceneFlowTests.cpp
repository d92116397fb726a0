/*
 * Runs the app's scenes frame by frame on a headless harness and checks what has to hold across
 * scene changes. Each test builds its own ShellTestApp, which registers the scenes over a fresh
 * data folder and resets the engine when it is destroyed. Enter loads a scene directly, while
 * LoadingController::LoadScene and ExitCreator bring up the loading view on the way. The manager
 * and the views are shared instances, so tests keep the pointer from before a load and compare it
 * afterwards. The look tests at the end render frames and judge single pixels, with no stored
 * pictures to compare against.
 */
#include <gtest/gtest.h>

#include "data/Doll.h"
#include "editor/DollCreatorManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/core/FigurioManager.h"
#include "shell/core/IntroScreen.h"
#include "shell/core/LoadingController.h"
#include "shell/core/NotificationPopup.h"
#include "shell/core/ShellTestApp.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRenderer.h"
#include <cstdlib>

namespace figurio {
namespace {

using testing::ShellTestApp;

TEST(SceneFlowTests, StartupGoesToIntroThenAfterAFifthOfASecondToTheList) {
    ShellTestApp app;
    engine::SceneManager::LoadSceneAsync(AppScenes::START_SCENE);
    ASSERT_TRUE(app.Ui().Engine().RunUntil([] { return ShellTestApp::ActiveScene() == "Startup"; }, 5));
    ASSERT_TRUE(app.Ui().Engine().RunUntil([] { return ShellTestApp::ActiveScene() == "Intro"; }, 10));
    // The pause is measured from the frame on which Intro was first seen active, read from the
    // engine's own clock.
    const double introAt = engine::Time::TimeSinceStart();

    // Frame by frame: the list must not come before the intro's pause is over.
    double listAt = -1;
    // A negative listAt means the list has not been seen yet. The cap of 60 frames turns a chain
    // that never arrives into a failed assertion below instead of an endless loop.
    for (int frame = 0; frame < 60 && listAt < 0; ++frame) {
        app.Ui().RunFrame();
        if (ShellTestApp::ActiveScene() == "DollList") {
            listAt = engine::Time::TimeSinceStart();
        } else {
            // Only Intro may be active until the list is, so a detour through some third scene
            // fails here.
            ASSERT_EQ(ShellTestApp::ActiveScene(), "Intro");
        }
    }
    ASSERT_GE(listAt, 0) << "the list scene never became active";
    // The 1e-6 absorbs the rounding of subtracting two clock readings.
    EXPECT_GE(listAt - introAt, IntroScreen::DELAY_SECONDS - 1e-6);
    // The pause, then a load of two frames watched after fixed steps.
    EXPECT_LE(listAt - introAt, IntroScreen::DELAY_SECONDS + 4.0 / 60.0);
    // The start-up chain never shows the loading view.
    const LoadingController* loading = LoadingController::ExistingInstance();
    // ExistingInstance can be null and that passes too: nothing on this path has to make the
    // controller. Instance() would not do here, because it hands out a controller even when no
    // scene has been entered.
    EXPECT_TRUE(loading == nullptr || !loading->IsShown());
    // The manager made in the start-up scene survived both loads.
    EXPECT_NE(FigurioManager::ExistingInstance(), nullptr);
}

TEST(SceneFlowTests, LoadingViewCoversTheWholeLoadAndHidesWhenItIsDone) {
    ShellTestApp app;
    ASSERT_TRUE(app.Enter("DollList"));
    LoadingController* loading = LoadingController::Instance();
    ASSERT_NE(loading, nullptr);
    // Made from the ready-made view, hidden at creation.
    ASSERT_NE(loading->Container(), nullptr);
    ASSERT_NE(loading->Message(), nullptr);
    EXPECT_FALSE(loading->IsShown());

    bool callbackRan = false;
    // The order under test is: the scene becomes active, the action runs, the view hides. Hiding
    // before the action would uncover a scene the action has not finished with.
    loading->LoadScene("DollEdit", [&] {
        callbackRan = true;
        // The scene is there when the action runs and the view is still up.
        EXPECT_EQ(ShellTestApp::ActiveScene(), "DollEdit");
        EXPECT_TRUE(LoadingController::Instance()->IsShown());
    });
    // No frame has run since LoadScene, so the view must go up within the call itself.
    EXPECT_TRUE(loading->IsShown());
    EXPECT_FALSE(loading->Message()->GetGameObject().ActiveSelf());
    int frames = 0;
    // The view is checked before every frame. No frame runs after the one that activates the
    // scene, so the action and the hiding must both have happened in that same frame.
    while (ShellTestApp::ActiveScene() != "DollEdit" && frames < 10) {
        EXPECT_TRUE(loading->IsShown()) << "frame " << frames;
        app.Ui().RunFrame();
        ++frames;
    }
    ASSERT_EQ(ShellTestApp::ActiveScene(), "DollEdit");
    EXPECT_TRUE(callbackRan);
    EXPECT_FALSE(loading->IsShown());
    // The same view serves the next scene.
    EXPECT_EQ(LoadingController::Instance(), loading);
}

TEST(SceneFlowTests, LoadingViewShowsAMessageOnlyWhenOneIsGiven) {
    ShellTestApp app;
    LoadingController* loading = LoadingController::Instance();
    ASSERT_NE(loading, nullptr);
    loading->Show("Saving your doll");
    EXPECT_TRUE(loading->IsShown());
    // ActiveInHierarchy also needs the parents to be active, so this fails if the message is
    // switched on inside a hidden container.
    EXPECT_TRUE(loading->Message()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(loading->Message()->GetText(), "Saving your doll");
    // A second Show without a Hide between them must drop the earlier message while the view
    // itself stays up.
    loading->Show("");
    EXPECT_TRUE(loading->IsShown());
    EXPECT_FALSE(loading->Message()->GetGameObject().ActiveInHierarchy());
    loading->Hide();
    EXPECT_FALSE(loading->IsShown());
}

TEST(SceneFlowTests, SelectedDollSurvivesSceneLoadsAndASecondManagerDestroysItself) {
    ShellTestApp app;
    // This scene builds a second manager by hand, next to the one that Startup makes and that
    // outlives its scene.
    engine::SceneManager::RegisterScene("WithSecondManager", [](engine::Scene&) {
        engine::GameObject::Create("FigurioManager")->AddComponent<FigurioManager>();
    });
    ASSERT_TRUE(app.Enter("Startup"));
    FigurioManager* manager = FigurioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->SelectedDoll().has_value());
    Doll doll;
    doll.SetId("6f1d3c2e-0000-4000-8000-00000000beef");
    doll.SetDollName("Ada");
    manager->SetSelectedDoll(doll);

    LoadingController::Instance()->LoadScene("DollEdit");
    ASSERT_TRUE(app.Ui().Engine().RunUntil([] { return ShellTestApp::ActiveScene() == "DollEdit"; }, 10));
    // Two loads now lie behind the selection: one through the loading view and one direct, into
    // the scene with the rival manager.
    ASSERT_TRUE(app.Enter("WithSecondManager"));
    app.Ui().RunFrame();

    // Pointer and count are both needed: the pointer shows that the first manager won, the count
    // that the second is gone and not merely ignored.
    EXPECT_EQ(FigurioManager::Instance(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<FigurioManager>(true).size(), 1u);
    ASSERT_TRUE(manager->SelectedDoll().has_value());
    EXPECT_EQ(manager->SelectedDoll()->Id(), doll.Id());
    EXPECT_EQ(manager->SelectedDoll()->DollName(), "Ada");
}

// A second copy of a manager view destroys itself during its own creation, before any frame
// could draw it.
template <class View>
void ExpectSecondViewDestroyedAtOnce() {
    // Instance() supplies the first copy, so the prefab instantiated below is bound to be the
    // second.
    View* first = View::Instance();
    ASSERT_NE(first, nullptr);
    auto prefab = engine::ResourceStore::Shared().LoadPrefab(View::RESOURCE_PATH);
    ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
    engine::GameObject* second = prefab.Value()->Instantiate();
    // A null result means the copy was destroyed before Instantiate returned. No frame is run
    // here, since one would hide a destruction that came late.
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<View>(true).size(), 1u);
    EXPECT_EQ(View::Instance(), first);
}

TEST(SceneFlowTests, SecondManagerViewsAreDestroyedAtOnce) {
    ShellTestApp app;
    // A view type used here needs a static Instance() and a RESOURCE_PATH that names its prefab.
    ExpectSecondViewDestroyedAtOnce<LoadingController>();
    ExpectSecondViewDestroyedAtOnce<NotificationPopup>();
}

TEST(SceneFlowTests, ManagerViewsSurviveSceneLoads) {
    ShellTestApp app;
    ASSERT_TRUE(app.Enter("DollList"));
    LoadingController* loading = LoadingController::Instance();
    NotificationPopup* popup = NotificationPopup::Instance();
    ASSERT_TRUE(app.Enter("DollEdit"));
    EXPECT_EQ(LoadingController::Instance(), loading);
    EXPECT_EQ(NotificationPopup::Instance(), popup);
}

TEST(SceneFlowTests, BackKeyClosesThePopupAndRunsItsActionOnce) {
    ShellTestApp app;
    ASSERT_TRUE(app.Enter("DollList"));
    NotificationPopup* popup = NotificationPopup::Instance();
    ASSERT_NE(popup, nullptr);
    app.Ui().RunFrame();
    // Asking for the instance and running a frame must not show the popup; only Show does.
    EXPECT_FALSE(popup->IsShown());

    int closed = 0;
    popup->Show("Success!", [&] { ++closed; });
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->Message()->GetText(), "Success!");
    app.Ui().Back();
    app.Ui().RunFrame();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(closed, 1);
    // The popup is already closed, so this second key press must not reach the old action: the
    // count stays at 1.
    app.Ui().Back();
    app.Ui().RunFrame();
    EXPECT_EQ(closed, 1);
}

TEST(SceneFlowTests, OkButtonClosesThePopupAndALaterShowReplacesTheAction) {
    ShellTestApp app;
    ASSERT_TRUE(app.Enter("DollList"));
    NotificationPopup* popup = NotificationPopup::Instance();
    std::vector<std::string> ran;
    popup->Show("first", [&] { ran.push_back("first"); });
    // The popup is still open from the first Show. The newer action takes the place of the older
    // one, which is dropped without being run.
    popup->Show("second", [&] { ran.push_back("second"); });
    app.Ui().RunFrame();
    app.Ui().Click(popup->OkButton()->Transform().RectInCanvas().Center());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST(SceneFlowTests, LeavingTheEditorReturnsToTheListThroughTheLoadingView) {
    ShellTestApp app;
    ASSERT_TRUE(app.Enter("DollEdit"));
    ASSERT_NE(DollCreatorManager::ExistingInstance(), nullptr);
    DollCreatorManager::ExistingInstance()->ExitCreator();
    // One frame after leaving, the view must be up while the list is still loading.
    app.Ui().RunFrame();
    EXPECT_TRUE(LoadingController::Instance()->IsShown());
    ASSERT_TRUE(app.Ui().Engine().RunUntil([] { return ShellTestApp::ActiveScene() == "DollList"; }, 10));
    // RunUntil stops as soon as the list is active; one more frame is run before the view is
    // expected to be hidden.
    app.Ui().RunFrame();
    EXPECT_FALSE(LoadingController::Instance()->IsShown());
}

struct ScreenCase {
    int width;
    int height;
    bool tall;
};

class TallScreenTests : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TallScreenTests, ManagerReadsTheScreenAtCreation) {
    const ScreenCase screen = GetParam();
    EXPECT_EQ(FigurioManager::IsTallScreen(screen.width, screen.height), screen.tall);
    ShellTestApp app(screen.width, screen.height);
    // Both settings are changed before Startup makes the manager, so leftovers cannot satisfy the
    // checks below: HideInput starts false and has to end true.
    engine::Time::SetTargetFrameRate(0);
    engine::TouchScreenKeyboard::SetHideInput(false);
    ASSERT_TRUE(app.Enter("Startup"));
    ASSERT_NE(FigurioManager::ExistingInstance(), nullptr);
    EXPECT_EQ(FigurioManager::ExistingInstance()->DeviceHasIPhoneXRatio(), screen.tall);
    EXPECT_EQ(engine::Time::TargetFrameRate(), FigurioManager::TARGET_FRAME_RATE);
    EXPECT_TRUE(engine::TouchScreenKeyboard::HideInput());
}

// The cases sit on both sides of the limit: 2160 / 1080 is exactly 2 and not tall, while 2161 is
// just over and is. The landscape case shows that a long width does not count.
INSTANTIATE_TEST_SUITE_P(Screens, TallScreenTests,
                         ::testing::Values(ScreenCase{1080, 1920, false}, ScreenCase{1080, 2160, false},
                                           ScreenCase{1080, 2161, true}, ScreenCase{1080, 2280, true},
                                           ScreenCase{1920, 1080, false}));

TEST(FigurioManagerTests, BlendEffectStatusTogglesOnlyAnExistingEffect) {
    ShellTestApp app;
    engine::GameObject* withEffect = engine::GameObject::Create("Beard");
    auto* image = withEffect->AddComponent<engine::Image>();
    auto* effect = withEffect->AddComponent<engine::BlendModeEffect>();
    FigurioManager::SetBlendEffectStatus(image, false);
    EXPECT_FALSE(effect->Enabled());
    FigurioManager::SetBlendEffectStatus(image, true);
    EXPECT_TRUE(effect->Enabled());

    engine::GameObject* plain = engine::GameObject::Create("Plain");
    auto* plainImage = plain->AddComponent<engine::Image>();
    // Asking for the effect on an image without one must not add the component.
    FigurioManager::SetBlendEffectStatus(plainImage, true);
    EXPECT_EQ(plain->GetComponent<engine::BlendModeEffect>(), nullptr);
    // A null image has to be accepted; reaching the end of the test is the check.
    FigurioManager::SetBlendEffectStatus(nullptr, true);
}

}  // namespace
}  // namespace figurio

namespace figurio {
namespace {

// The views draw over every scene: the popup's OK button shows its accent pill (beside its
// label) in the middle of the screen above the home screen, and the loading view dims what
// lies beneath.
TEST(ManagerViewLookTests, PopupAndLoadingViewDrawOverTheScene) {
    ShellTestApp app;
    ASSERT_TRUE(app.Enter("DollList"));
    engine::UiRenderer renderer(1);
    engine::RenderTarget frame;
    app.Ui().RunFrame();
    ASSERT_TRUE(renderer.Render(frame));
    // This pixel near the bottom of the 1920 rows is read before either view is shown, and is the
    // reference for both dimming checks.
    const engine::Color32 backgroundBefore = frame.StraightAt(540, 1800);

    NotificationPopup* popup = NotificationPopup::Instance();
    popup->Show("Your doll is in your pictures.");
    app.Ui().RunFrame();
    ASSERT_TRUE(renderer.Render(frame));
    // Pictures are written only when the variable names a folder. The result is discarded, so a
    // failed write does not fail the test.
    if (const char* file = std::getenv("FIGURIO_LOOK_SHOTS")) {
        (void)engine::PngEncoder::EncodeFile(std::string(file) + "/popup.png", frame.ToTexture());
    }
    const engine::Vector2 ok = popup->OkButton()->Transform().RectInCanvas().Center();
    // Canvas y grows upwards and frame rows count downwards, hence the subtraction: a centre at y
    // 700 is read from row 1220. The 150 pixels to the left step off the label and onto the pill.
    const engine::Color32 pill = frame.StraightAt(static_cast<int>(ok.x) - 150, 1920 - static_cast<int>(ok.y));
    EXPECT_GT(pill.r, 240);
    EXPECT_LT(pill.g, 140);
    const engine::Color32 dimmed = frame.StraightAt(540, 1800);
    EXPECT_LT(dimmed.r, backgroundBefore.r - 80);
    // Closed first, so that the darkening measured next comes from the loading view alone.
    popup->Close();

    LoadingController::Instance()->Show("Saving your doll");
    app.Ui().RunFrame();
    ASSERT_TRUE(renderer.Render(frame));
    if (const char* file = std::getenv("FIGURIO_LOOK_SHOTS")) {
        (void)engine::PngEncoder::EncodeFile(std::string(file) + "/loading.png", frame.ToTexture());
    }
    EXPECT_LT(frame.StraightAt(540, 1800).r, backgroundBefore.r - 80);
    // A frame later the spinner has turned, so the view is drawn again though nothing else moved.
    app.Ui().RunFrame();
    EXPECT_TRUE(renderer.Render(frame));
}

// The sharpest step between two neighbouring pixels of a row, in grey levels, within a region
// of the frame given in canvas units.
int SharpestStep(const engine::RenderTarget& pFrame, const engine::Rect& pCanvasRegion) {
    // The weights add up to 10, so white stays at (765 + 1530 + 255) / 10 = 255.
    const auto grey = [](engine::Color32 pPixel) { return (pPixel.r * 3 + pPixel.g * 6 + pPixel.b) / 10; };
    int sharpest = 0;
    // The region's upper edge becomes its first row: in a frame 1920 high, y 900 with height 100
    // gives YMax 1000 and rows 920 to 1019.
    const int top = pFrame.Height() - static_cast<int>(pCanvasRegion.YMax());
    for (int y = std::max(0, top); y < top + static_cast<int>(pCanvasRegion.height); ++y) {
        // The bound on x + 1 keeps the right-hand neighbour inside the region; a region under two
        // pixels wide yields 0.
        for (int x = static_cast<int>(pCanvasRegion.x); x + 1 < static_cast<int>(pCanvasRegion.XMax()); ++x) {
            sharpest = std::max(sharpest, std::abs(grey(pFrame.StraightAt(x, y)) - grey(pFrame.StraightAt(x + 1, y))));
        }
    }
    return sharpest;
}

// Over the empty list, the loading view leaves no text of the list readable, so its own mark
// and spinner are plainly what is on top: the dark scrim alone left dark letters as crisp as
// before.
TEST(ManagerViewLookTests, TheLoadingViewCoversTheListsTextInsteadOfSittingAmongIt) {
    ShellTestApp app;
    ASSERT_TRUE(app.Enter("DollList"));
    engine::GameObject* hint = nullptr;
    ASSERT_TRUE(app.Ui().Engine().RunUntil([&] {
        hint = engine::SceneManager::ActiveScene().Find("DollList/Safe/List/EmptyHint/Message");
        return hint && hint->ActiveInHierarchy();
    }, 10));
    // The message's left part, clear of the mark and the spinner in the middle of the screen.
    const engine::Rect message = hint->Transform().RectInCanvas();
    // The region ends at x 340, which is 200 left of the centre at 540. A message starting at 140
    // would give a width of 200.
    const engine::Rect region{message.x, message.y, 540 - 200 - message.x, message.height};
    engine::UiRenderer renderer(1);
    engine::RenderTarget frame;
    app.Ui().RunFrame();
    ASSERT_TRUE(renderer.Render(frame, true));
    // Proves that the region holds crisp letters to begin with; without this, a blank region would
    // pass the last check.
    EXPECT_GT(SharpestStep(frame, region), 100);

    LoadingController::Instance()->Show("");
    app.Ui().RunFrame();
    ASSERT_TRUE(renderer.Render(frame, true));
    if (const char* file = std::getenv("FIGURIO_LOOK_SHOTS")) {
        (void)engine::PngEncoder::EncodeFile(std::string(file) + "/loading_over_list.png", frame.ToTexture());
    }
    // Dimming alone only scales the steps: a step of 200 at half brightness is still 100. Staying
    // under 16 takes a cover that hides or smooths the letters.
    EXPECT_LT(SharpestStep(frame, region), 16);
}

}  // namespace
}  // namespace figurio
