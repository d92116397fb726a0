/*
 * Reads the command line from left to right and either runs one command and exits, or collects
 * options and hands them to the app host. An option takes effect as it is read, so --data-dir has
 * to stand before list, check, render or export: those words take the rest of the line as their
 * own arguments and end the loop. If the loop runs out without a command, the app itself starts.
 * Exit code 2 stands for a command line that could not be used, and 1 for a command that threw.
 */
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppHost.h"
#include "app/RecordCommands.h"
#include "app/RenderCommands.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Display.h"
#include "engine/render/TextRenderer.h"
#include "shell/core/AppInfo.h"

namespace {

void PrintUsage() {
    // The text is a printf format: its %s and %d are filled from RenderCommands, in that order, so
    // the help follows the real size limits. A literal percent sign added here would have to be
    // doubled.
    std::printf(
        "Usage: figurio [options] [list | check FILE | render RECORD OUT | export --all DIR]\n"
        "  (no command)       open the app in a window\n"
        "  list               print the saved dolls, newest first: id, name, picture\n"
        "  check FILE         print a doll record in canonical form, or why it is unreadable\n"
        "  render RECORD.JSON OUT.png [--size N]   draw a doll record's picture, N x N pixels:\n"
        "                     N %s, %d when not given\n"
        "  export --all DIR [--size N]             draw every saved doll into DIR/<id>.png\n"
        "  --data-dir DIR     keep dolls, settings and the log in DIR\n"
        "  --window WxH       emulate a phone screen of W x H pixels (e.g. 1080x2340)\n"
        "  --headless         run without a window, on a fake clock, into an off-screen frame\n"
        "                     (1080x1920 unless --window says otherwise); without a script it\n"
        "                     stops at the home screen's first frame\n"
        "  --frames N         headless: run N frames instead\n"
        "  --real-time        headless: frames on the real clock, 60 a second (for measurements)\n"
        "  --script FILE      play a script of user actions (see docs/scripts.md); exits 1 and\n"
        "                     names the line when a step fails\n"
        "  --ready-fd FD      write \"home\" to FD at the home screen's first frame,\n"
        "                     \"cards\" once the cards in view show their pictures,\n"
        "                     \"filled\" once every saved doll has its card and\n"
        "                     \"rss BYTES\" when the run ends (for measurements)\n"
        "  --version          print the version and exit\n"
        "  --help             print this text and exit\n",
        figurio::RenderCommands::SizeRange().c_str(), figurio::RenderCommands::DEFAULT_SIZE);
}

// A command's failure that escaped it ends the process with its reason, not an abort.
int RunCommand(const auto& pCommand) {
    try {
        // The command's own exit code passes through unchanged. Only exceptions derived from
        // std::exception are turned into a message and code 1.
        return pCommand();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "figurio: %s\n", error.what());
        return 1;
    }
}

// Accepts a whole decimal number from 0 to 1000000000 and gives nullopt for everything else. "12"
// gives 12; "12x" stops at the x and is refused, "" has no digits, and "-1" is below zero. A
// number too large for long comes back from strtol as its maximum, which the upper limit also
// refuses, so the cast to int cannot overflow.
std::optional<int> ParseCount(const char* pText) {
    char* end = nullptr;
    const long value = std::strtol(pText, &end, 10);
    if (end == pText || *end != '\0' || value < 0 || value > 1000000000) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    figurio::AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--data-dir" || argument.starts_with("--data-dir=")) {
            // Both spellings are handled here: "--data-dir" is 10 characters long, so in
            // "--data-dir=dolls" the value starts at index 11, after the equals sign. At exactly
            // 10 characters the folder is the next argument, and ++i steps over it so that the
            // loop does not read it as an option.
            std::string folder = argument.size() > 10 ? argument.substr(11) : std::string();
            if (argument.size() == 10) {
                if (i + 1 >= argc) {
                    std::fprintf(stderr, "figurio: --data-dir needs a folder\n");
                    return 2;
                }
                folder = argv[++i];
            }
            engine::DataFolders::SetDataRoot(folder);
            continue;
        }
        if (argument == "list" || argument == "check") {
            // Copies the command word and everything after it, so the word itself is element 0 of
            // what Run receives.
            const std::vector<std::string> command(argv + i, argv + argc);
            // An empty result from Run becomes 2, the same code as for a bad option.
            return RunCommand([&] { return figurio::RecordCommands::Run(command, std::cout, std::cerr).value_or(2); });
        }
        if (argument == "render" || argument == "export") {
            // Started here because this branch returns before the call at the end of main. Any
            // --data-dir to the left has been applied by now, so the log goes to that folder.
            engine::DataFolders::StartLogFile();
            const std::vector<std::string> command(argv + i, argv + argc);
            return RunCommand([&] { return figurio::RenderCommands::Run(command, std::cout, std::cerr).value_or(2); });
        }
        if (argument == "--version") {
            std::printf("figurio %s\n", std::string(figurio::AppVersion()).c_str());
            return 0;
        }
        if (argument == "--help") {
            PrintUsage();
            return 0;
        }
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        if (argument == "--real-time") {
            options.realTime = true;
            continue;
        }
        // These four share the check for a missing value; the branches below then differ only in
        // how they read it.
        if (argument == "--window" || argument == "--script" || argument == "--frames" || argument == "--ready-fd") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "figurio: %s needs a value\n", argument.c_str());
                return 2;
            }
            const char* value = argv[++i];
            if (argument == "--window") {
                auto size = engine::Display::ParseSize(value);
                if (size.IsError()) {
                    std::fprintf(stderr, "figurio: %s\n", size.GetError().message.c_str());
                    return 2;
                }
                options.frameSize = *size;
            } else if (argument == "--script") {
                options.scriptFile = value;
            } else {
                // Reached by --frames and --ready-fd alone, which take the same kind of number;
                // the conditional below picks the field that receives it. Zero is a valid count
                // here.
                const std::optional<int> count = ParseCount(value);
                if (!count) {
                    std::fprintf(stderr, "figurio: %s needs a whole number, not \"%s\"\n", argument.c_str(), value);
                    return 2;
                }
                (argument == "--frames" ? options.frames : options.readyFd) = *count;
            }
            continue;
        }
        std::fprintf(stderr, "figurio: unknown argument \"%s\" (see --help)\n", argument.c_str());
        return 2;
    }
    // The text renderer's font map reads the font configuration on a thread of its own; made
    // now, that reading overlaps the window's set-up and the first scenes instead of holding up
    // the first frame that draws a text.
    engine::TextRenderer::Shared();
    // Comes after the loop because only then has the last --data-dir been read, and the log
    // belongs in that folder.
    engine::DataFolders::StartLogFile();
    figurio::AppHost host(options);
    return host.Run();
}
