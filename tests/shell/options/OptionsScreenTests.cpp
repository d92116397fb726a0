/*
 * Tests the options screen on top of the home list: that one instance outlives a scene change,
 * that each way of closing runs the action given to Show a single time, and that the links reach
 * the URL opener. The list is opened first in each test and the screen is then fetched through
 * Instance. A frame is run after Show before anything is clicked, and click points are taken from
 * the live layout.
 */
#include <gtest/gtest.h>

#include "shell/core/AppInfo.h"
#include "shell/home/HomeTestApp.h"
#include "shell/options/OptionsScreen.h"

namespace figurio {
namespace {

using testing::HomeTestApp;

// Paths start at the screen's own object and not at the list scene. A wrong path is reported by
// name, and null is returned.
engine::GameObject* Part(OptionsScreen& pScreen, std::string_view pPath) {
    engine::GameObject* object = pScreen.GetGameObject().Find(pPath);
    EXPECT_NE(object, nullptr) << pPath;
    return object;
}

TEST(OptionsScreenTest, MadeOnceFromItsViewAndKeptAcrossScenes) {
    HomeTestApp app;
    ASSERT_TRUE(app.OpenList(0));
    OptionsScreen* screen = OptionsScreen::Instance();
    ASSERT_NE(screen, nullptr);
    app.Ui().RunFrame();
    EXPECT_FALSE(screen->IsActive());
    EXPECT_FALSE(screen->Container()->ActiveSelf());
    EXPECT_EQ(Part(*screen, "Container/Card/Version")->GetComponent<engine::Text>()->GetText(),
              "Version " + std::string(AppVersion()));
    ASSERT_TRUE(app.Enter("DollEdit"));
    // Comparing pointers shows that the new scene didn't bring a second screen with it.
    EXPECT_EQ(OptionsScreen::Instance(), screen);
}

TEST(OptionsScreenTest, EveryWayOfClosingRunsTheRememberedActionOnce) {
    struct Case {
        const char* name;
        const char* path;  // what is clicked; none means the back key
    } cases[] = {
        {"back key", nullptr},
        {"close button", "Container/Card/CloseButton"},
        {"done button", "Container/Card/DoneButton"},
        {"dimmed area around the card", "Container/Backdrop"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new app for each case, so a screen left open or an action still remembered can't carry
        // over to the next.
        HomeTestApp app;
        ASSERT_TRUE(app.OpenList(0));
        OptionsScreen* screen = OptionsScreen::Instance();
        app.Ui().RunFrame();
        int closes = 0;
        screen->Show([&closes] { ++closes; });
        app.Ui().RunFrame();
        ASSERT_TRUE(screen->Container()->ActiveInHierarchy());
        if (test.path) {
            engine::GameObject* target = Part(*screen, test.path);
            // The dimmed area is clicked in its corner, away from the card.
            const engine::Rect rect = target->Transform().RectInCanvas();
            // The centre of the backdrop would lie under the card, and the click would land there,
            // so a point 20 units in from its corner is used instead.
            app.Ui().Click(std::string_view(test.path) == "Container/Backdrop" ? engine::Vector2{rect.x + 20, rect.y + 20} : rect.Center());
        } else {
            app.Ui().Back();
            app.Ui().RunFrame();
        }
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(screen->IsActive());
        EXPECT_FALSE(screen->Container()->ActiveSelf());
        // The screen is already closed here. Pressing its close button and then back must find no
        // action left to run, so the count stays at 1.
        screen->OnCloseButtonPressed();
        app.Ui().Back();
        app.Ui().RunFrame();
        EXPECT_EQ(closes, 1) << "a second close ran the action again";
    }
}

TEST(OptionsScreenTest, ATapOnTheCardItselfDoesNotClose) {
    HomeTestApp app;
    ASSERT_TRUE(app.OpenList(0));
    OptionsScreen* screen = OptionsScreen::Instance();
    screen->Show({});
    app.Ui().RunFrame();
    const engine::Rect card = Part(*screen, "Container/Card")->Transform().RectInCanvas();
    // The point is on the card's vertical middle line, 40 units inside its edge. The backdrop
    // extends behind the card, so a tap that fell through would close the screen.
    app.Ui().Click({card.Center().x, card.YMax() - 40});
    EXPECT_TRUE(screen->IsActive());
}

TEST(OptionsScreenTest, LinkButtonsOpenTheAddressesFromTheSettings) {
    HomeTestApp app;
    ASSERT_TRUE(app.OpenList(0));
    OptionsScreen* screen = OptionsScreen::Instance();
    screen->Show({});
    app.Ui().RunFrame();
    struct Link {
        const char* button;
        const char* url;
    } links[] = {{"YoutubeButton", "https://video.example/korvel"},
                 {"InstagramButton", "https://photo.example/korvel"},
                 {"KorvelButton", "https://korvel.example"}};
    // The opener runs on its own, so each address is awaited before the next button.
    for (size_t i = 0; i < std::size(links); ++i) {
        app.Click(*Part(*screen, std::string("Container/Card/") + links[i].button));
        const std::vector<std::string> opened = app.OpenedUrls(i + 1);
        ASSERT_EQ(opened.size(), i + 1) << links[i].button;
        EXPECT_EQ(opened.back(), links[i].url);
    }
    // Links leave the screen open.
    EXPECT_TRUE(screen->IsActive());
}

}  // namespace
}  // namespace figurio
