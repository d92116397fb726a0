/*
 * Checks how the pictures folder is found and how images are saved into albums beneath it. The
 * first test feeds text straight to the parser. The others use a fixture that points HOME and
 * XDG_CONFIG_HOME at a temporary folder, so that user-dirs.dirs comes from there. A save reports
 * its outcome through a queued callback, which waits for DispatchCallbacks, called either directly
 * or by a frame loop hook. The folder override and the queue outlive a single test, so the fixture
 * resets them.
 */
#include "engine/platform/Gallery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

TEST(GalleryTests, ParsesThePicturesEntryAsXdgUserDirsDoes) {
    const struct {
        const char* name;
        const char* text;
        // No value means that the text must be refused, not that it yields an empty path.
        std::optional<std::string> expected;
    } cases[] = {
        {"home relative", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u/Pictures"},
        {"absolute", "XDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos"},
        {"home itself", "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/u"},
        {"blanks around", "  XDG_PICTURES_DIR =\t\"$HOME/Bilder\"  \n", "/home/u/Bilder"},
        {"escaped quote and space", "XDG_PICTURES_DIR=\"$HOME/My\\ \\\"Pics\\\"\"\n",
         "/home/u/My \"Pics\""},
        {"non-Latin folder", "XDG_PICTURES_DIR=\"$HOME/Изображения\"\n", "/home/u/Изображения"},
        {"last entry wins",
         "XDG_PICTURES_DIR=\"$HOME/First\"\nXDG_PICTURES_DIR=\"$HOME/Second\"\n",
         "/home/u/Second"},
        {"among other keys and comments",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
         "/home/u/Pictures"},
        {"no trailing line break", "XDG_PICTURES_DIR=\"/p\"", "/p"},
        {"relative path refused", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"other variable refused", "XDG_PICTURES_DIR=\"$HOMEX/Pictures\"\n", std::nullopt},
        {"unquoted refused", "XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"unterminated refused", "XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"commented out", "# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"other key only", "XDG_PICTURES_DIRS=\"/x\"\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        // The second argument takes the place of $HOME, so the result does not depend on the
        // machine: "$HOME/Pictures" becomes "/home/u/Pictures".
        const auto parsed = Gallery::ParseUserDirs(c.text, "/home/u");
        if (c.expected) {
            // Must be an ASSERT, because the next line dereferences the result.
            ASSERT_TRUE(parsed.has_value()) << c.name;
            EXPECT_EQ(parsed->string(), *c.expected) << c.name;
        } else {
            // The message is evaluated only on failure, which is when parsed holds a value to
            // print.
            EXPECT_FALSE(parsed.has_value()) << c.name << ": " << parsed->string();
        }
    }
}

class GalleryFolderTests : public ::testing::Test {
protected:
    void SetUp() override {
        _environment.Set("HOME", _home.Path().c_str());
        _environment.Set("XDG_CONFIG_HOME", (_home / "config").c_str());
        // An empty path drops the override, so the lookup goes through the environment set above.
        Gallery::SetPicturesFolder({});
    }
    void TearDown() override {
        // Empties the queue, because tests here expect exact dispatch counts and a leftover
        // callback would be added to the next one's.
        Gallery::DispatchCallbacks();
        Gallery::SetPicturesFolder({});
    }

    testing::TempFolder _home;
    // Declared after _home and so destroyed before it: the variables name paths inside that
    // folder.
    testing::ScopedEnvironment _environment;
};

// The file is missing, then valid, then refused, all within one process, so the answer has to
// follow the file at each call and not be remembered from the first.
TEST_F(GalleryFolderTests, PicturesFolderComesFromUserDirsElseHome) {
    // With no user-dirs.dirs the fallback is the home folder itself, not a Pictures folder inside
    // it.
    EXPECT_EQ(Gallery::PicturesFolder(), _home.Path());
    _home.Write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(Gallery::PicturesFolder(), _home.Path() / "Fotos");
    _home.Write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"relative\"\n");
    EXPECT_EQ(Gallery::PicturesFolder(), _home.Path());
}

TEST_F(GalleryFolderTests, SaveCreatesTheAlbumAndCallsBackOnlyWhenDispatched) {
    _home.Write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    std::vector<std::optional<std::string>> outcomes;
    Gallery::SaveImageToGallery("png bytes", "Figurio", "a.png",
                                [&](std::optional<std::string> pError) { outcomes.push_back(pError); });
    EXPECT_TRUE(outcomes.empty());
    // The bytes are on disk before any dispatch, so only the report is deferred, not the write.
    EXPECT_EQ(testing::TempFolder::Read(_home / "Pictures/Figurio/a.png"), "png bytes");

    // The return value is the number of callbacks run. The second call below gives 0, which shows
    // that a callback runs once and then leaves the queue.
    EXPECT_EQ(Gallery::DispatchCallbacks(), 1u);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].has_value());
    EXPECT_EQ(Gallery::DispatchCallbacks(), 0u);
}

TEST_F(GalleryFolderTests, FailureReachesTheCallbackAsText) {
    // A file where the album should be: the album cannot be made.
    _home.Write("Pictures", "not a folder");
    Gallery::SetPicturesFolder(_home / "Pictures");
    const struct {
        const char* name;
        const char* album;
        const char* file;
    } cases[] = {
        {"album cannot be created", "Figurio", "a.png"},
        {"file name with a separator", "Figurio", "../a.png"},
        {"album that climbs out", "..", "a.png"},
        {"empty file name", "Figurio", ""},
    };
    for (const auto& c : cases) {
        std::optional<std::string> outcome;
        // Tells a callback that reported success, which also leaves outcome empty, from one that
        // never ran.
        bool called = false;
        Gallery::SaveImageToGallery("x", c.album, c.file, [&](std::optional<std::string> pError) {
            called = true;
            outcome = pError;
        });
        Gallery::DispatchCallbacks();
        ASSERT_TRUE(called) << c.name;
        ASSERT_TRUE(outcome.has_value()) << c.name;
        EXPECT_FALSE(outcome->empty()) << c.name;
    }
    // Read as plain text, Pictures/../a.png names a.png in the home folder, which is where the
    // album ".." would have put the image.
    EXPECT_FALSE(std::filesystem::exists(_home / "a.png"));
}

// The first callback saves again while the queue is being dispatched. Each round counts 1, so the
// new entry is left for the next round, and a callback that keeps saving cannot hold one dispatch
// forever.
TEST_F(GalleryFolderTests, CallbacksQueuedDuringDispatchWaitForTheNextOne) {
    Gallery::SetPicturesFolder(_home / "Pictures");
    int second = 0;
    Gallery::SaveImageToGallery("1", "A", "1.png", [&](std::optional<std::string>) {
        Gallery::SaveImageToGallery("2", "A", "2.png", [&](std::optional<std::string>) { ++second; });
    });
    EXPECT_EQ(Gallery::DispatchCallbacks(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Gallery::DispatchCallbacks(), 1u);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(GalleryFolderTests, TheFrameLoopDispatchesCallbacksOncePerFrame) {
    Gallery::SetPicturesFolder(_home / "Pictures");
    FakeClock clock;
    FrameLoop loop(clock);
    const FrameLoop::HookId hook = Gallery::AttachToFrameLoop(loop);
    int calls = 0;
    Gallery::SaveImageToGallery("x", "A", "x.png", [&](std::optional<std::string>) { ++calls; });
    EXPECT_EQ(calls, 0);
    // Nothing here calls DispatchCallbacks directly, so the count can rise only through the hook.
    loop.RunFrame();
    EXPECT_EQ(calls, 1);
    loop.RemoveHook(hook);
}

}  // namespace
}  // namespace engine
