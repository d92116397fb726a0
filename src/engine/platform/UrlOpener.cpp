/*
 * Accepts or refuses a web address by its form, then hands an accepted one to an external program
 * run as a child process. Open calls Check before anything else, starts the program with the
 * address as its single argument, and leaves a detached thread to wait for the child. The
 * program's name is shared by the whole process behind a mutex; Open works on its own copy, so the
 * lock is not held while the child starts.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

constexpr size_t MAX_URL_LENGTH = 8192;

std::mutex& ProgramMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers hold ProgramMutex while they use the returned reference, since it leads to the shared
// string itself.
std::string& ProgramStorage() {
    static std::string program = UrlOpener::DEFAULT_PROGRAM;
    return program;
}

bool StartsWithNoCase(std::string_view pText, std::string_view pPrefix) {
    if (pText.size() < pPrefix.size()) {
        return false;
    }
    for (size_t i = 0; i < pPrefix.size(); ++i) {
        const char c = pText[i] >= 'A' && pText[i] <= 'Z' ? static_cast<char>(pText[i] - 'A' + 'a') : pText[i];
        if (c != pPrefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

Status UrlOpener::Check(std::string_view pUrl) {
    if (pUrl.empty()) {
        return MakeError("an empty web address cannot be opened");
    }
    if (pUrl.size() > MAX_URL_LENGTH) {
        return MakeError("the web address is too long to open");
    }
    for (const char c : pUrl) {
        // Where char is signed, a UTF-8 byte above 0x7F would be negative and would be taken for a
        // control character below.
        const auto byte = static_cast<unsigned char>(c);
        // Spaces and control characters are never part of a well-formed address; a line
        // break in one is how a forged address smuggles a second command line into a helper.
        if (byte <= 0x20 || byte == 0x7F) {
            return MakeError("the web address contains a space or a control character");
        }
    }
    std::string_view rest;
    if (StartsWithNoCase(pUrl, "https://")) {
        rest = pUrl.substr(8);
    } else if (StartsWithNoCase(pUrl, "http://")) {
        rest = pUrl.substr(7);
    } else if (StartsWithNoCase(pUrl, "mailto:")) {
        if (pUrl.size() == 7) {
            return MakeError("the mail address is empty");
        }
        return {};
    } else {
        return MakeError("only http, https and mailto addresses are opened, not \"" +
                         std::string(pUrl.substr(0, std::min<size_t>(pUrl.size(), 64))) + "\"");
    }
    const size_t hostEnd = rest.find_first_of("/?#");
    if (rest.substr(0, hostEnd).empty()) {
        return MakeError("the web address has no host");
    }
    return {};
}

Status UrlOpener::Open(std::string_view pUrl) {
    FIGURIO_TRY(Check(pUrl));
    // Both strings are copied because argv needs writable, null-terminated text, which a
    // string_view does not promise.
    std::string program = Program();
    std::string url(pUrl);
    std::vector<char*> argv{program.data(), url.data(), nullptr};
    pid_t child = 0;
    const int failure = program.find('/') == std::string::npos
                            ? posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ)
                            : posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // The spawn functions return the error number instead of setting errno.
    if (failure != 0) {
        return MakeError("cannot start " + program + " to open the address: " + std::strerror(failure));
    }
    Log("UrlOpener: opening " + url + " with " + program);
    // The opener usually exits at once, after handing the address to the browser; it is
    // reaped off the main thread so it never lingers as a zombie and never blocks a frame.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended, so only EINTR repeats it.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

void UrlOpener::SetProgram(std::string pProgram) {
    std::lock_guard lock(ProgramMutex());
    // An empty name brings back the default program.
    ProgramStorage() = pProgram.empty() ? DEFAULT_PROGRAM : std::move(pProgram);
}

std::string UrlOpener::Program() {
    std::lock_guard lock(ProgramMutex());
    return ProgramStorage();
}

}  // namespace engine
