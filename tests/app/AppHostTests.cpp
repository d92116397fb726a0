#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "app/AppHost.h"
#include "data/Doll.h"
#include "data/FileManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/PngEncoder.h"
#include "engine/resources/PreferenceStore.h"

namespace figurio {
namespace {

class AppHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolders::SetDataRoot(_folder / "data");
        engine::PreferenceStore::ResetShared();
    }
    void TearDown() override {
        engine::DataFolders::SetDataRoot({});
        engine::PreferenceStore::ResetShared();
    }

    AppOptions Headless(std::string_view pScript = {}) const {
        AppOptions options;
        options.headless = true;
        if (!pScript.empty()) {
            options.scriptFile = _folder.Write("test.script", pScript);
        }
        return options;
    }

    // Runs the app with a report pipe and returns what it wrote there; pAfterRun looks at the
    // app before it goes.
    static std::string RunReporting(AppOptions pOptions, const std::function<void()>& pAfterRun = {}) {
        int report[2];
        if (pipe(report) != 0) {
            return "no pipe";
        }
        pOptions.readyFd = report[1];
        {
            AppHost host(pOptions);
            EXPECT_EQ(host.Run(), 0);
            if (pAfterRun) {
                pAfterRun();
            }
        }
        close(report[1]);
        std::string lines;
        char buffer[128];
        for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) {
            lines.append(buffer, static_cast<size_t>(got));
        }
        close(report[0]);
        return lines;
    }

    engine::testing::TempFolder _folder;
};

TEST_F(AppHostTest, HeadlessRunStopsAtTheHomeScreensFirstFrameAndReportsIt) {
    const std::string lines =
        RunReporting(Headless(), [] { EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "DollList"); });
    // With no saved doll the first frame also shows the whole list, with nothing to picture.
    EXPECT_TRUE(lines.starts_with("home\ncards\nfilled\nrss ")) << lines;
    EXPECT_GT(std::stoll(lines.substr(22)), 0) << lines;
}

// The start's steps that a measurement times come once each, in the order they are reached.
TEST_F(AppHostTest, TheReportNamesTheHomeScreenItsPicturesAndItsFullList) {
    for (int i = 0; i < 3; ++i) {
        Doll doll;
        doll.SetId("doll-" + std::to_string(i));
        doll.SetPicture(FileManager::PicturePath(doll.Id()));
        std::filesystem::create_directories(FileManager::ScreenshotsFolder());
        ASSERT_TRUE(engine::PngEncoder::EncodeFile(doll.Picture(), engine::Texture(64, 64)).IsOk());
        ASSERT_TRUE(FileManager().SaveDoll(doll).IsOk());
    }
    AppOptions options = Headless();
    options.frames = 120;
    const std::string lines = RunReporting(options);
    ASSERT_TRUE(lines.starts_with("home\n")) << lines;
    const size_t cards = lines.find("\ncards\n");
    const size_t filled = lines.find("\nfilled\n");
    const size_t rss = lines.find("\nrss ");
    ASSERT_NE(cards, std::string::npos) << lines;
    ASSERT_NE(filled, std::string::npos) << lines;
    EXPECT_LT(std::max(cards, filled), rss) << lines;
    EXPECT_EQ(lines.find("cards", cards + 2), std::string::npos) << "cards came twice: " << lines;
}

TEST_F(AppHostTest, HeadlessRunOfAGivenFrameCountRunsExactlyThose) {
    AppOptions options = Headless();
    options.frames = 5;
    AppHost host(options);
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(engine::Time::FrameCount(), 5);
    // Five frames of a sixtieth: the intro's pause has not even begun.
    EXPECT_NE(engine::SceneManager::ActiveScene().Name(), "DollList");
}

// Measurements run headless on the real clock: frames come at the frame rate, not at once.
TEST_F(AppHostTest, ARealTimeHeadlessRunPacesItsFrames) {
    AppOptions options = Headless();
    options.frames = 12;
    options.realTime = true;
    AppHost host(options);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(host.Run(), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(11 * 1000 / 60));
    EXPECT_EQ(engine::Time::FrameCount(), 12);
}

// A save that was killed leaves its temporary file; the next start takes it away, but not the
// temporary of a write still going on in this (running) process.
TEST_F(AppHostTest, StartRemovesTheTemporariesOfKilledWrites) {
    const auto stale = _folder.Write("data/DollData/d.JSON.tmp-" + std::to_string(INT32_MAX) + "-0a1b2c3d", "{\"_id");
    const auto live = _folder.Write("data/DollData/e.JSON.tmp-" + std::to_string(getpid()) + "-0a1b2c3d", "{");
    AppOptions options = Headless();
    options.frames = 1;
    AppHost host(options);
    EXPECT_EQ(host.Run(), 0);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
}

TEST_F(AppHostTest, ExitCodesOfScripts) {
    struct Case {
        const char* script;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"wait scene DollList\nexpect scene DollList\n", 0, ""},
        {"wait scene DollList\nexpect active Nowhere\n", 1,
         "figurio: script failed at test.script:2: expect active Nowhere: no such object\n"},
        {"wait scene DollList\nwait 3 hours\n", 2, "figurio: test.script:2: unknown unit \"hours\" (frames or seconds): wait 3 hours\n"},
    };
    for (const Case& c : cases) {
        AppHost host(Headless(c.script));
        ::testing::internal::CaptureStderr();
        const int exitCode = host.Run();
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, c.exitCode) << c.script;
        EXPECT_EQ(errors, c.message) << c.script;
    }
}

}  // namespace
}  // namespace figurio
