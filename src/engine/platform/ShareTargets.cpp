/*
 * Finds out which desktop helper programs can pass a file on, and starts the chosen one as a child
 * process. CurrentDesktop reads the environment, Available turns that into a list of targets, and
 * Share takes one of them through BuildCommand to the installed runner, or to Spawn when there is
 * none. The program name stored in a target matters as much as its kind, because BuildCommand
 * picks the argument form by it. The runner is the only state shared between calls, and a mutex
 * guards it.
 */
#include "engine/platform/ShareTargets.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Guards RunnerStorage. Both are function-local statics, so they are constructed on first use and
// do not depend on the initialisation order of other files.
std::mutex& RunnerMutex() {
    static std::mutex mutex;
    return mutex;
}

ShareTargets::Runner& RunnerStorage() {
    static ShareTargets::Runner runner;
    return runner;
}

// A variable that is set to empty text counts as not set.
bool EnvironmentSet(const char* pName) {
    const char* value = std::getenv(pName);
    return value != nullptr && value[0] != '\0';
}

std::string AbsoluteText(const std::filesystem::path& pPath) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(pPath, error);
    // When the absolute path cannot be determined, the path is used as given. Normalising works on
    // the text alone: "/a/b/../c.png" becomes "/a/c.png" without a look at the disk, and symbolic
    // links stay unresolved.
    return (error ? pPath : absolute).lexically_normal().string();
}

}  // namespace

ShareTargets::Desktop ShareTargets::CurrentDesktop() {
    Desktop desktop;
    const char* path = std::getenv("PATH");
    const std::string pathValue = path ? path : "/usr/local/bin:/usr/bin:/bin";
    // The lambda owns a copy of the PATH text, so the returned Desktop does not depend on the
    // environment staying unchanged.
    desktop.hasProgram = [pathValue](std::string_view pProgram) { return ProgramOnPath(pProgram, pathValue); };
    desktop.wayland = EnvironmentSet("WAYLAND_DISPLAY");
    desktop.x11 = EnvironmentSet("DISPLAY");
    desktop.sessionBus = EnvironmentSet("DBUS_SESSION_BUS_ADDRESS");
    return desktop;
}

std::vector<ShareTarget> ShareTargets::Available(const Desktop& pDesktop) {
    const auto has = [&pDesktop](std::string_view pProgram) {
        // A Desktop without a lookup function has no programs; calling an empty std::function
        // would throw.
        return pDesktop.hasProgram && pDesktop.hasProgram(pProgram);
    };
    std::vector<ShareTarget> targets;
    if (has("xdg-email")) {
        targets.push_back({ShareTargetKind::Email, "Email", "xdg-email"});
    }
    if (has("xdg-open")) {
        targets.push_back({ShareTargetKind::OpenWith, "Open with another app", "xdg-open"});
    }
    // The file manager can select the file itself over D-Bus; without a session bus the
    // folder is opened instead.
    if (pDesktop.sessionBus && has("dbus-send")) {
        targets.push_back({ShareTargetKind::ShowInFolder, "Show in file manager", "dbus-send"});
    } else if (has("xdg-open")) {
        targets.push_back({ShareTargetKind::ShowInFolder, "Show in file manager", "xdg-open"});
    }
    // Wayland is tried first because a Wayland session often names an X display too. With both
    // displays named but no wl-copy installed, xclip is still offered.
    if (pDesktop.wayland && has("wl-copy")) {
        targets.push_back({ShareTargetKind::CopyToClipboard, "Copy to clipboard", "wl-copy"});
    } else if (pDesktop.x11 && has("xclip")) {
        targets.push_back({ShareTargetKind::CopyToClipboard, "Copy to clipboard", "xclip"});
    }
    return targets;
}

Result<ShareCommand> ShareTargets::BuildCommand(const ShareTarget& pTarget, const ShareRequest& pRequest) {
    if (pRequest.file.empty()) {
        return MakeError("nothing to share: the request names no file");
    }
    const std::string file = AbsoluteText(pRequest.file);
    ShareCommand command;
    switch (pTarget.kind) {
        case ShareTargetKind::Email:
            command.arguments = {pTarget.program, "--subject", pRequest.subject, "--body", pRequest.text,
                                 "--attach", file};
            break;
        case ShareTargetKind::OpenWith:
            command.arguments = {pTarget.program, file};
            break;
        case ShareTargetKind::ShowInFolder:
            // Available offers this kind with either of two programs, and each needs its own
            // arguments. A further program added there needs a branch here, or it falls into the
            // xdg-open form.
            if (pTarget.program == "dbus-send") {
                // The URI is percent-encoded, so the comma that separates dbus-send's array
                // items cannot occur in it.
                command.arguments = {pTarget.program, "--session", "--type=method_call",
                                     "--dest=org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                     "org.freedesktop.FileManager1.ShowItems", "array:string:" + FileUri(file),
                                     "string:"};
            } else {
                // xdg-open gets the folder and not the file, which it would open: "/home/u/a.png"
                // gives "/home/u".
                command.arguments = {pTarget.program, std::filesystem::path(file).parent_path().string()};
            }
            break;
        case ShareTargetKind::CopyToClipboard:
            if (pTarget.program == "wl-copy") {
                command.arguments = {pTarget.program, "--type", "image/png"};
                // wl-copy takes the content from its standard input, so the file is not an
                // argument; Spawn opens it as the child's descriptor 0.
                command.standardInput = file;
            } else {
                command.arguments = {pTarget.program, "-selection", "clipboard", "-t", "image/png", "-i", file};
            }
            break;
    }
    return command;
}

Status ShareTargets::Share(const ShareTarget& pTarget, const ShareRequest& pRequest) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(pRequest.file, error)) {
        return MakeError("cannot share " + pRequest.file.string() + ": no such file");
    }
    FIGURIO_TRY_ASSIGN(command, BuildCommand(pTarget, pRequest));
    Runner runner;
    {
        std::lock_guard lock(RunnerMutex());
        // The runner is copied under the lock and called after its release, so a runner may itself
        // call SetRunner without a deadlock.
        runner = RunnerStorage();
    }
    Log("Sharing " + pRequest.file.string() + " through " + pTarget.program);
    return runner ? runner(command) : Spawn(command);
}

void ShareTargets::SetRunner(Runner pRunner) {
    std::lock_guard lock(RunnerMutex());
    RunnerStorage() = std::move(pRunner);
}

Status ShareTargets::Spawn(const ShareCommand& pCommand) {
    if (pCommand.arguments.empty() || pCommand.arguments.front().empty()) {
        return MakeError("no program to start");
    }
    // posix_spawnp wants mutable character pointers, so they point into this local copy. The
    // strings must not be changed or moved once argv has been filled.
    std::vector<std::string> arguments = pCommand.arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without an input file the child reads an immediate end of file instead of sharing the app's
    // standard input.
    const std::string input = pCommand.standardInput.empty() ? "/dev/null" : pCommand.standardInput.string();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    // The helpers' chatter belongs in no terminal: the app keeps standard output clean.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so the message is made from that value and not
    // from errno.
    if (failure != 0) {
        return MakeError("cannot start " + arguments.front() + ": " + std::strerror(failure));
    }
    // Waiting for the child keeps it from staying behind as a zombie, and the detached thread does
    // so without blocking the caller. The exit status is dropped: success from Spawn means that
    // the program started, not that it shared anything.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

std::string ShareTargets::FileUri(const std::filesystem::path& pPath) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : AbsoluteText(pPath)) {
        // Plain char may be signed, and a byte from 0x80 up would then give a negative index into
        // HEX. As unsigned bytes, a UTF-8 "é" (0xC3 0xA9) becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~' || byte == '/';
        if (unreserved) {
            uri += c;
        } else {
            uri += '%';
            uri += HEX[byte >> 4];
            uri += HEX[byte & 0xF];
        }
    }
    return uri;
}

bool ShareTargets::ProgramOnPath(std::string_view pProgram, std::string_view pPathValue) {
    // A name with a slash is a path, which a PATH search does not apply to.
    if (pProgram.empty() || pProgram.find('/') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= pPathValue.size()) {
        size_t end = pPathValue.find(':', start);
        if (end == std::string_view::npos) {
            end = pPathValue.size();
        }
        const std::string_view folder = pPathValue.substr(start, end - start);
        // An empty entry, as in "/usr/bin::/bin", conventionally means the current folder; it is
        // skipped here.
        if (!folder.empty()) {
            const std::string candidate = std::string(folder) + "/" + std::string(pProgram);
            struct stat info {};
            // stat follows symbolic links, so a link to a program counts. The regular-file test is
            // needed because folders usually pass the X_OK check as well.
            if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
                return true;
            }
        }
        // After the last entry, end is the size of the text, so start passes it and the loop
        // stops.
        start = end + 1;
    }
    return false;
}

}  // namespace engine
