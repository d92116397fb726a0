/*
 * Checks the expansion-file screen in two steps: first the plain mapping from a downloader's state
 * to labels and a fetch button, then the component that shows this mapping in a UI harness. The
 * second test swaps the state while the screen is up and needs a frame to pass before the button
 * can be clicked.
 */
#include <gtest/gtest.h>

#include "shell/widgets/DownloadObbExample.h"
#include "WidgetTestScreen.h"

namespace figurio {
namespace {

using Downloader = DownloadObbExample::Downloader;

TEST(DownloadObbExampleTest, DescribesEachDownloaderState) {
    struct Case {
        const char* name;
        Downloader downloader;
        std::vector<std::string> labels;
        bool fetch;
    };
    // Each downloader lists, in order, whether it runs on a device, the storage folder, the main
    // file, the patch file and the fetch action. A label replaces the folder with "...":
    // "/sd/obb/main.1.obb" in "/sd/obb" becomes ".../main.1.obb".
    const Case cases[] = {
        {"a desktop", {}, {DownloadObbExample::ONLY_ON_DEVICE_TEXT}, false},
        {"no storage", {true, std::nullopt, std::nullopt, std::nullopt, {}}, {"External storage is not available!"}, false},
        {"both files", {true, "/sd/obb", "/sd/obb/main.1.obb", "/sd/obb/patch.1.obb", {}},
         {"Main = .../main.1.obb", "Patch = .../patch.1.obb"}, false},
        {"patch missing", {true, "/sd/obb", "/sd/obb/main.1.obb", std::nullopt, {}},
         {"Main = .../main.1.obb", "Patch = ... NOT AVAILABLE"}, true},
        {"a path outside the folder is shown whole", {true, "/sd/obb", "/other/main.obb", "/sd/obb/p.obb", {}},
         {"Main = .../other/main.obb", "Patch = .../p.obb"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const DownloadObbExample::Screen screen = DownloadObbExample::Describe(test.downloader);
        EXPECT_EQ(screen.labels, test.labels);
        EXPECT_EQ(screen.fetchButton, test.fetch);
    }
    EXPECT_FALSE(DownloadObbExample::PlatformDownloader().runningOnDevice);
}

TEST(DownloadObbExampleTest, ShowsItsLabelsAndFetchesOnTheButton) {
    engine::UiHarness ui;
    engine::Canvas* canvas = ui.CreateCanvas();
    engine::GameObject* object = testing::FullScreenObject(*canvas, "Obb");
    DownloadObbExample* screen = object->AddComponent<DownloadObbExample>();
    ui.RunFrame();
    ASSERT_EQ(screen->Current().labels.size(), 1u);
    EXPECT_FALSE(screen->FetchButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(object->FindChild("ObbLabel0")->GetComponent<engine::Text>()->GetText(),
              DownloadObbExample::ONLY_ON_DEVICE_TEXT);
    // The label lies 10 from the top and is 20 high, so on a canvas 1920 high with y pointing up
    // it starts at 1920 - 10 - 20 = 1890.
    EXPECT_EQ(object->FindChild("ObbLabel0")->Transform().RectInCanvas(), (engine::Rect{10, 1890, 1070, 20}));
    EXPECT_FALSE(object->FindChild("ObbLabel1")->ActiveSelf());

    int fetches = 0;
    // The main file is there and the patch is not, which is the state that brings up the button.
    screen->SetDownloader({true, "/sd", "/sd/main.obb", std::nullopt, [&fetches] { ++fetches; }});
    ui.RunFrame();
    ASSERT_TRUE(screen->FetchButton()->GetGameObject().ActiveSelf());
    // The button's screen rect (10, 100, 100 x 100) from the top-left is canvas y 1720..1820.
    ui.Click({60, 1770});
    EXPECT_EQ(fetches, 1);
}

}  // namespace
}  // namespace figurio
