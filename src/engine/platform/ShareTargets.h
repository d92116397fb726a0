#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// What a user asks to share: a file with a subject and a text for the programs that take them.
struct ShareRequest {
    std::string subject;
    std::string text;
    std::filesystem::path file;
    // The heading of the sheet that offers the targets.
    std::string title;
};

enum class ShareTargetKind { Email, OpenWith, ShowInFolder, CopyToClipboard };

// One way this desktop can pass a file on, and the program that does it.
struct ShareTarget {
    ShareTargetKind kind = ShareTargetKind::OpenWith;
    std::string label;
    std::string program;

    bool operator==(const ShareTarget&) const = default;
};

// A program to start: its argument vector (the first entry names the program) and, when not
// empty, a file it reads as its standard input.
struct ShareCommand {
    std::vector<std::string> arguments;
    std::filesystem::path standardInput;

    bool operator==(const ShareCommand&) const = default;
};

// The share sheet of a Linux desktop: the ways to pass a file on that the installed programs
// offer (a mail program, the default app for the file, the file manager, the clipboard), and
// the commands that do it. Every command is an argument vector given straight to the program,
// never a shell line, and files are passed by absolute path, so no file name (spaces, quotes,
// a leading dash) can be read as an option or as more than one argument.
class ShareTargets {
public:
    // What the desktop has, so that tests can describe a desktop of their own.
    struct Desktop {
        std::function<bool(std::string_view)> hasProgram;
        bool wayland = false;     // a Wayland display is named
        bool x11 = false;         // an X display is named
        bool sessionBus = false;  // a D-Bus session bus is reachable
    };

    // The desktop this process runs on: programs looked up on PATH, displays and the session
    // bus from the environment.
    static Desktop CurrentDesktop();
    // The targets the desktop supports, in the order a sheet lists them.
    static std::vector<ShareTarget> Available(const Desktop& pDesktop);

    // The command that shares the request's file through the target; fails for a request
    // without a file.
    static Result<ShareCommand> BuildCommand(const ShareTarget& pTarget, const ShareRequest& pRequest);

    // Checks that the file exists, builds the command and starts it without waiting for it.
    static Status Share(const ShareTarget& pTarget, const ShareRequest& pRequest);

    // Starts commands for Share; tests put a recorder here. An empty runner restores Spawn.
    using Runner = std::function<Status(const ShareCommand&)>;
    static void SetRunner(Runner pRunner);
    // Starts the program (looked up on PATH) and reaps it off the main thread.
    static Status Spawn(const ShareCommand& pCommand);

    // "file://" + the absolute path with every byte outside the unreserved set and "/"
    // percent-encoded.
    static std::string FileUri(const std::filesystem::path& pPath);
    // Whether an executable file of that name is in one of the folders of a PATH value.
    static bool ProgramOnPath(std::string_view pProgram, std::string_view pPathValue);
};

}  // namespace engine
