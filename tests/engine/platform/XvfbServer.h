/*
 * Helpers for tests that need a real X display or a child process. XvfbServer starts a virtual
 * display in its constructor and stops it in its destructor; UseXvfbDisplay then directs windows
 * opened later to it. ProgramExists lets a test skip when a tool is missing, RunProgram collects a
 * tool's output, and XwdImage::Parse turns a screen dump into pixels. Check IsRunning before using
 * a server, since a failed start is not reported in any other way.
 */
#pragma once

// A private virtual X display for window tests, and a reader for the screenshots its xwd
// tool writes. Each server takes a random display number that no other server holds, so tests
// running side by side (or other programs' virtual displays) never meet.

#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/ScopedEnvironment.h"

// POSIX leaves this declaration to the program. It is handed to the children, so they see the
// environment as it is at the time of the spawn.
extern char** environ;

namespace engine::testing {

inline bool ProgramExists(const std::string& pName) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The bound includes the size because a PATH ending in a colon leaves start just past the end;
    // substr then gives an empty folder, which is skipped.
    while (start <= rest.size()) {
        const size_t end = rest.find(':', start);
        const std::string folder = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty() && ::access((folder + "/" + pName).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// Runs a program with arguments (no shell) and returns its standard output and exit status.
inline std::optional<std::pair<int, std::string>> RunProgram(const std::vector<std::string>& pArguments) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes into the pipe as its standard output, while its standard error is thrown
    // away below. A caller that wants both must merge them itself, for example through sh.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The spawn call takes pointers to non-const characters, so it gets copies, which must live
    // until it returns. The list needs at least the program's name, as argv[0] is what gets
    // started.
    std::vector<std::string> copies = pArguments;
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, before any reading: while it stayed open, read would
    // never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[65536];
    ssize_t got = 0;
    // Everything is read before waiting for the exit. A child that fills the pipe blocks until
    // someone reads, so waiting for it first could hang both sides.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and is reported as -1, which no normal exit can
    // give.
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::move(output));
}

class XvfbServer {
public:
    // Tries up to five random numbers and stops as soon as Start has set _pid. If none works, the
    // object still exists, with IsRunning false.
    XvfbServer() {
        std::random_device seed;
        std::mt19937 random(seed());
        std::uniform_int_distribution<int> pick(300, 899);
        for (int attempt = 0; attempt < 5 && _pid == 0; ++attempt) {
            Start(pick(random));
        }
    }
    // Waiting after the signal keeps the server from lingering as a zombie, and makes sure it is
    // gone when the destructor returns.
    ~XvfbServer() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
    }
    // Two copies would own the same process, and the second destructor would signal a pid that was
    // already reaped.
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool IsRunning() const { return _pid > 0; }
    // Without a running server this gives ":0", which may be someone's real desktop, so ask
    // IsRunning before using it.
    std::string Name() const { return ":" + std::to_string(_number); }

    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 1024;

private:
    void Start(int pNumber) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(pNumber);
        const std::string lock = "/tmp/.X" + std::to_string(pNumber) + "-lock";
        // Either file marks the number as taken. This is only a quick check; another server may
        // still take the number before ours starts, which the loop below handles.
        if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) {
            return;
        }
        std::vector<std::string> arguments{"Xvfb", ":" + std::to_string(pNumber), "-nolisten", "tcp", "-screen", "0",
                                           std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) + "x24"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int failed = posix_spawnp(&child, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            return;
        }
        // Ready once its socket exists; gone at once when the number was taken after all.
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            // With WNOHANG the call returns 0 while the child lives. Its own pid means it has
            // exited and is now reaped, so there is nothing left to kill. The check comes before
            // the socket test, as a socket found after our child gave up would belong to another
            // server.
            if (::waitpid(child, &status, WNOHANG) == child) {
                return;
            }
            if (std::filesystem::exists(socket)) {
                _pid = child;
                _number = pNumber;
                return;
            }
            // A thousand rounds of 10 ms give the server about ten seconds; after that it is
            // stopped, reaped, and the attempt counts as failed.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
    }

    pid_t _pid = 0;
    int _number = 0;
};

// A true-colour XWD dump (what `xwd -root` writes for a 24-bit screen).
struct XwdImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    // Pixels lie row by row from the top. There is no bounds check, so the caller keeps within
    // width and height.
    Color32 At(int pX, int pY) const { return pixels[static_cast<size_t>(pY) * width + pX]; }

    static std::optional<XwdImage> Parse(const std::string& pBytes) {
        // Header fields are 32-bit words with the highest byte first, whatever the machine's own
        // order: the bytes 0, 0, 1, 2 give 258.
        auto field = [&](size_t pIndex) -> uint32_t {
            const auto* bytes = reinterpret_cast<const uint8_t*>(pBytes.data()) + pIndex * 4;
            return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
        };
        // Must come before any field is read. The highest one used is number 19, which ends at
        // byte 80, well within the 100.
        if (pBytes.size() < 100) {
            return std::nullopt;
        }
        const uint32_t headerSize = field(0);
        const uint32_t format = field(2);
        const uint32_t byteOrder = field(7);
        const uint32_t bytesPerLine = field(12);
        const uint32_t visualClass = field(13);
        const uint32_t masks[3] = {field(14), field(15), field(16)};
        const uint32_t colours = field(19);
        XwdImage image;
        image.width = static_cast<int>(field(4));
        image.height = static_cast<int>(field(5));
        // The header is followed by the colour entries of 12 bytes each, then the pixels. A header
        // of 100 bytes with 256 colours puts the pixels at 100 + 3072 = 3172.
        const size_t dataStart = headerSize + static_cast<size_t>(colours) * 12;
        if (format != 2 || image.width <= 0 || pBytes.size() < dataStart + static_cast<size_t>(bytesPerLine) * image.height) {
            return std::nullopt;
        }
        // Bits per pixel become bytes. A line may be longer than width times stride because of
        // padding, so rows are found by bytesPerLine and pixels by stride.
        const uint32_t stride = field(11) / 8;
        if ((stride != 3 && stride != 4) || bytesPerLine < stride * image.width) {
            return std::nullopt;
        }
        // Shifts the value down by the mask's lowest set bit and keeps eight bits. With mask
        // 0x00FF00 the value 0x123456 is shifted by 8 and gives 0x34. A zero mask would never
        // reach a set bit, so the loop tests for it.
        auto channel = [](uint32_t pValue, uint32_t pMask) {
            int shift = 0;
            while (pMask != 0 && (pMask & 1) == 0) {
                pMask >>= 1;
                ++shift;
            }
            return static_cast<uint8_t>((pValue >> shift) & 0xFF);
        };
        // A DirectColor visual sends each channel through the colour map; TrueColor does not.
        uint8_t lookup[3][256];
        // Starts as an identity table, so the pixel loop can look up every channel without asking
        // which visual it has.
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < 256; ++i) {
                lookup[c][i] = static_cast<uint8_t>(i);
            }
        }
        if (visualClass == 5) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(pBytes.data());
            for (uint32_t k = 0; k < colours; ++k) {
                const uint8_t* entry = bytes + headerSize + k * 12;
                const uint32_t pixel = (uint32_t{entry[0]} << 24) | (uint32_t{entry[1]} << 16) | (uint32_t{entry[2]} << 8) | entry[3];
                for (int c = 0; c < 3; ++c) {
                    // An entry holds its pixel value in bytes 0 to 3, then red, green and blue
                    // with 16 bits each. Bytes 4, 6 and 8 are their high halves, so 0xABCD becomes
                    // 0xAB.
                    lookup[c][channel(pixel, masks[c])] = entry[4 + c * 2];
                }
            }
        }
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y) {
            const auto* row = reinterpret_cast<const uint8_t*>(pBytes.data()) + dataStart + static_cast<size_t>(y) * bytesPerLine;
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = row + x * stride;
                uint32_t value = 0;
                for (uint32_t b = 0; b < stride; ++b) {
                    // Puts the pixel together in the dump's byte order. The bytes 11 22 33 44
                    // (hex) give 0x44332211 when byteOrder is 0 and 0x11223344 otherwise.
                    value |= uint32_t{p[byteOrder == 0 ? b : stride - 1 - b]} << (8 * b);
                }
                image.pixels[static_cast<size_t>(y) * image.width + x] =
                    Color32{lookup[0][channel(value, masks[0])], lookup[1][channel(value, masks[1])],
                            lookup[2][channel(value, masks[2])], 255};
            }
        }
        return image;
    }
};

// Points this process's windows at pServer: its display, no Wayland, the default video driver.
inline void UseXvfbDisplay(const XvfbServer& pServer, ScopedEnvironment& pEnvironment) {
    // Call this before opening the window, and keep pEnvironment alive for as long as the window
    // is in use.
    pEnvironment.Set("DISPLAY", pServer.Name().c_str());
    pEnvironment.Set("WAYLAND_DISPLAY", nullptr);
    pEnvironment.Set("SDL_VIDEODRIVER", nullptr);
}

}  // namespace engine::testing
