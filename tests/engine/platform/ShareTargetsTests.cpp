/*
 * Follows the sharing of a file through desktop programs, from the choice of targets to the
 * started process. Available picks targets for a described desktop, BuildCommand turns one target
 * and a request into an argument list, and Share passes such a command to a runner. Most tests use
 * a desktop filled in by hand or a runner that only records, so nothing opens on the screen. The
 * last test starts a real process and waits for the file it writes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ShareTargets.h"
#include "TempFolder.h"

namespace engine {
namespace {

// Describes a desktop by hand so that the programs installed on the test machine do not matter.
// The lambda keeps its own copy of the set because it outlives this call.
ShareTargets::Desktop DesktopWith(std::set<std::string> pPrograms, bool pWayland, bool pX11, bool pBus) {
    ShareTargets::Desktop desktop;
    desktop.hasProgram = [pPrograms](std::string_view pName) { return pPrograms.contains(std::string(pName)); };
    desktop.wayland = pWayland;
    desktop.x11 = pX11;
    desktop.sessionBus = pBus;
    return desktop;
}

// Keeps order and duplicates, since the expected lists compare both.
std::vector<std::string> Programs(const std::vector<ShareTarget>& pTargets) {
    std::vector<std::string> programs;
    for (const ShareTarget& target : pTargets) {
        programs.push_back(target.program);
    }
    return programs;
}

TEST(ShareTargetsTest, OffersOnlyWhatTheDesktopHas) {
    struct Case {
        const char* name;
        ShareTargets::Desktop desktop;
        std::vector<std::string> expected;
    };
    // Being installed is not enough for the clipboard programs: the second case has xclip but no
    // display, and the third has wl-copy but no Wayland, so neither is offered. An xdg-open listed
    // twice serves two kinds of target, opening the file and showing its folder.
    const Case cases[] = {
        {"nothing installed", DesktopWith({}, true, true, true), {}},
        {"no mail program: the opener alone also shows the folder",
         DesktopWith({"xdg-open", "xclip"}, false, false, false), {"xdg-open", "xdg-open"}},
        {"full X desktop with a session bus",
         DesktopWith({"xdg-email", "xdg-open", "dbus-send", "xclip", "wl-copy"}, false, true, true),
         {"xdg-email", "xdg-open", "dbus-send", "xclip"}},
        {"Wayland prefers wl-copy",
         DesktopWith({"xdg-open", "wl-copy", "xclip"}, true, true, false), {"xdg-open", "xdg-open", "wl-copy"}},
        {"Wayland without wl-copy falls back to xclip on XWayland",
         DesktopWith({"xclip"}, true, true, false), {"xclip"}},
        {"a bus but no dbus-send", DesktopWith({"xdg-open"}, false, false, true), {"xdg-open", "xdg-open"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Programs(ShareTargets::Available(test.desktop)), test.expected);
    }
    // The table compares only program names, which cannot tell the two xdg-open entries apart, so
    // the kinds are checked here in their order.
    const auto full = ShareTargets::Available(DesktopWith({"xdg-email", "xdg-open", "xclip"}, false, true, false));
    ASSERT_EQ(full.size(), 4u);
    EXPECT_EQ(full[0].kind, ShareTargetKind::Email);
    EXPECT_EQ(full[1].kind, ShareTargetKind::OpenWith);
    EXPECT_EQ(full[2].kind, ShareTargetKind::ShowInFolder);
    EXPECT_EQ(full[3].kind, ShareTargetKind::CopyToClipboard);
}

// File names that a shell line or an option parser would misread each stay one argument,
// absolute, exactly as named.
TEST(ShareTargetsTest, CommandsKeepAwkwardFileNamesAsSingleAbsoluteArguments) {
    testing::TempFolder folder;
    const std::string names[] = {"my doll.png", "it's \"quoted\" $(rm -rf ~).png", "-rf.png", "a,b;c|d.png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The file is never created; building a command needs only its path.
        const std::filesystem::path file = folder / name;
        const std::string absolute = file.string();
        ShareRequest request{"Check out my doll!", "Check out my doll!", file, "Share Doll"};

        auto email = ShareTargets::BuildCommand({ShareTargetKind::Email, "Email", "xdg-email"}, request);
        ASSERT_TRUE(email.IsOk());
        EXPECT_EQ(email->arguments, (std::vector<std::string>{"xdg-email", "--subject", "Check out my doll!", "--body",
                                                              "Check out my doll!", "--attach", absolute}));

        auto open = ShareTargets::BuildCommand({ShareTargetKind::OpenWith, "Open", "xdg-open"}, request);
        ASSERT_TRUE(open.IsOk());
        EXPECT_EQ(open->arguments, (std::vector<std::string>{"xdg-open", absolute}));

        auto folderOpen = ShareTargets::BuildCommand({ShareTargetKind::ShowInFolder, "Show", "xdg-open"}, request);
        ASSERT_TRUE(folderOpen.IsOk());
        // xdg-open has no way to select a file, so it gets the folder that holds it.
        EXPECT_EQ(folderOpen->arguments, (std::vector<std::string>{"xdg-open", folder.Path().string()}));

        auto bus = ShareTargets::BuildCommand({ShareTargetKind::ShowInFolder, "Show", "dbus-send"}, request);
        ASSERT_TRUE(bus.IsOk());
        ASSERT_EQ(bus->arguments.size(), 8u);
        EXPECT_EQ(bus->arguments[6], "array:string:" + ShareTargets::FileUri(file));
        // dbus-send splits array items at commas; the encoded URI has none.
        EXPECT_EQ(bus->arguments[6].find(','), std::string::npos);

        auto xclip = ShareTargets::BuildCommand({ShareTargetKind::CopyToClipboard, "Copy", "xclip"}, request);
        ASSERT_TRUE(xclip.IsOk());
        // The two clipboard programs take the file differently: xclip gets the path as its last
        // argument and no input, while wl-copy gets only the type and reads the picture from
        // standard input.
        EXPECT_EQ(xclip->arguments.back(), absolute);
        EXPECT_TRUE(xclip->standardInput.empty());

        auto wayland = ShareTargets::BuildCommand({ShareTargetKind::CopyToClipboard, "Copy", "wl-copy"}, request);
        ASSERT_TRUE(wayland.IsOk());
        EXPECT_EQ(wayland->arguments, (std::vector<std::string>{"wl-copy", "--type", "image/png"}));
        EXPECT_EQ(wayland->standardInput.string(), absolute);
    }
}

TEST(ShareTargetsTest, RelativeFilesBecomeAbsoluteSoALeadingDashIsNoOption) {
    ShareRequest request{"s", "t", "-x.png", "Share Doll"};
    auto open = ShareTargets::BuildCommand({ShareTargetKind::OpenWith, "Open", "xdg-open"}, request);
    ASSERT_TRUE(open.IsOk());
    ASSERT_EQ(open->arguments.size(), 2u);
    // The folder part depends on where the tests run, so only the leading slash and the file name
    // are compared.
    EXPECT_EQ(open->arguments[1].front(), '/');
    EXPECT_EQ(std::filesystem::path(open->arguments[1]).filename().string(), "-x.png");
    // A request without a file is an error, not a command with an empty argument.
    EXPECT_TRUE(ShareTargets::BuildCommand({ShareTargetKind::OpenWith, "Open", "xdg-open"}, ShareRequest{}).IsError());
}

TEST(ShareTargetsTest, FileUriEncodesEverythingButUnreservedBytes) {
    // The slashes stay as separators, while the space becomes %20 and the comma %2C.
    EXPECT_EQ(ShareTargets::FileUri("/home/a/my doll,1.png"), "file:///home/a/my%20doll%2C1.png");
    EXPECT_EQ(ShareTargets::FileUri("/p/\"q'%\n.png"), "file:///p/%22q%27%25%0A.png");
    // Escaping works byte by byte: this one character is two bytes in UTF-8 and gives two escapes.
    EXPECT_EQ(ShareTargets::FileUri("/p/\xC3\xA9.png"), "file:///p/%C3%A9.png");
}

TEST(ShareTargetsTest, ShareRunsTheBuiltCommandOnlyForAnExistingFile) {
    testing::TempFolder folder;
    std::vector<ShareCommand> ran;
    // The runner is shared by the whole process and holds a reference to the local vector, so it
    // must be taken out before this test returns.
    ShareTargets::SetRunner([&ran](const ShareCommand& pCommand) {
        ran.push_back(pCommand);
        return Status{};
    });
    const ShareTarget open{ShareTargetKind::OpenWith, "Open", "xdg-open"};
    EXPECT_TRUE(ShareTargets::Share(open, {"s", "t", folder / "missing.png", "Share Doll"}).IsError());
    // The missing file is refused before the runner is reached.
    EXPECT_TRUE(ran.empty());
    const auto file = folder.Write("doll picture.png", "png");
    EXPECT_TRUE(ShareTargets::Share(open, {"s", "t", file, "Share Doll"}).IsOk());
    // This comes before the ASSERT because a failing ASSERT leaves the test at once, and the
    // runner would then point at a vector that is gone.
    ShareTargets::SetRunner({});
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].arguments, (std::vector<std::string>{"xdg-open", file.string()}));
}

TEST(ShareTargetsTest, ProgramOnPathFindsOnlyExecutableFiles) {
    testing::TempFolder folder;
    const auto tool = folder.Write("bin/tool", "#!/bin/sh\n");
    chmod(tool.c_str(), 0755);
    folder.Write("bin/plain", "not executable");
    // Folders usually carry the execute bit too, so testing that bit alone would accept this one
    // as a program.
    std::filesystem::create_directories(folder / "bin/dir");
    // The search must get past a folder that does not exist and an empty entry between the two
    // colons before it reaches the real one.
    const std::string path = "/nonexistent::" + (folder / "bin").string();
    EXPECT_TRUE(ShareTargets::ProgramOnPath("tool", path));
    EXPECT_FALSE(ShareTargets::ProgramOnPath("plain", path));
    EXPECT_FALSE(ShareTargets::ProgramOnPath("dir", path));
    // The file bin/tool does exist below this folder, but a name with a slash is not looked up on
    // the path.
    EXPECT_FALSE(ShareTargets::ProgramOnPath("bin/tool", folder.Path().string()));
    EXPECT_FALSE(ShareTargets::ProgramOnPath("tool", "/nonexistent"));
}

// The real spawn: a stand-in program records its arguments and its standard input, so a
// shell between the app and the program would show up as split or expanded arguments.
TEST(ShareTargetsTest, SpawnPassesArgumentsVerbatimAndFeedsTheInputFile) {
    testing::TempFolder folder;
    const auto out = folder / "args.txt";
    // The script brackets each argument so that a split would show, and appends its standard
    // input. It writes to args.tmp and renames at the end, so args.txt appears only when complete.
    const auto script = folder.Write("record",
                                     "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" +
                                         (folder / "args.tmp").string() + "\"\ncat >> \"" +
                                         (folder / "args.tmp").string() + "\"\nmv \"" +
                                         (folder / "args.tmp").string() + "\" \"" + out.string() + "\"\n");
    chmod(script.c_str(), 0755);
    const auto input = folder.Write("in put.bin", "PICTURE");
    ShareCommand command{{script.string(), "two words", "-rf", "$HOME", "'q'\"q\""}, input};
    ASSERT_TRUE(ShareTargets::Spawn(command).IsOk());
    // Spawn can return before the program has finished, so this polls up to 500 times 10 ms, about
    // five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(testing::TempFolder::Read(out), "[two words]\n[-rf]\n[$HOME]\n['q'\"q\"]\nPICTURE");
    EXPECT_TRUE(ShareTargets::Spawn({{(folder / "no-such-program").string()}, {}}).IsError());
}

}  // namespace
}  // namespace engine
