#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppInfo.h"
#include "app/RecordCommands.h"
#include "data/FeatureCatalog.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Display.h"
#include "engine/platform/Window.h"

namespace {

void PrintUsage() {
    std::printf(
        "Usage: figurio [options] [list | check FILE]\n"
        "  list               print the saved dolls, newest first: id, name, picture\n"
        "  check FILE         print a doll record in canonical form, or why it is unreadable\n"
        "  --data-dir DIR     keep dolls, settings and the log in DIR\n"
        "  --window WxH       emulate a phone screen of W x H pixels (e.g. 1080x2340)\n"
        "  --version          print the version and exit\n"
        "  --help             print this text and exit\n");
}

// Until the scenes exist the window shows the app's plain background.
int RunWindow(const engine::WindowSettings& pSettings) {
    auto window = engine::Window::Create(pSettings);
    if (window.IsError()) {
        std::fprintf(stderr, "figurio: %s\n", window.GetError().message.c_str());
        return 1;
    }
    engine::Texture frame;
    std::vector<engine::InputEvent> events;
    bool running = true;
    while (running) {
        const engine::PixelSize size = (*window)->FrameSize();
        if (frame.Width() != size.width || frame.Height() != size.height) {
            frame = engine::Texture(size.width, size.height);
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                    frame.SetPixel(x, y, engine::Color32{0xFA, 0xF6, 0xF1, 0xFF});
                }
            }
        }
        (*window)->Present(frame);
        (*window)->WaitForNextFrame(true);
        events.clear();
        (*window)->PollEvents(events);
        for (const engine::InputEvent& event : events) {
            running = running && event.type != engine::InputEventType::Quit;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::WindowSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--data-dir" || argument.starts_with("--data-dir=")) {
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
            const std::vector<std::string> command(argv + i, argv + argc);
            return figurio::RecordCommands::Run(command, std::cout, std::cerr).value_or(2);
        }
        if (argument == "--version") {
            std::printf("figurio %s\n", std::string(figurio::AppVersion()).c_str());
            return 0;
        }
        if (argument == "--help") {
            PrintUsage();
            return 0;
        }
        if (argument == "--window") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "figurio: --window needs a size such as 1080x2340\n");
                return 2;
            }
            auto size = engine::Display::ParseSize(argv[++i]);
            if (size.IsError()) {
                std::fprintf(stderr, "figurio: %s\n", size.GetError().message.c_str());
                return 2;
            }
            settings.emulatedFrameSize = *size;
            continue;
        }
    }
    engine::DataFolders::StartLogFile();
    figurio::FeatureCatalog::RegisterTypes();
    return RunWindow(settings);
}
