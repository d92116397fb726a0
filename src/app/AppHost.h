#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Display.h"

namespace figurio {

// How the app runs: in a desktop window, or headless on a fake clock into an off-screen
// frame; with or without a script of user actions.
struct AppOptions {
    static constexpr engine::PixelSize DEFAULT_HEADLESS_SIZE{1080, 1920};

    bool headless = false;
    // The phone screen to emulate (--window WxH); the window otherwise follows its own size.
    std::optional<engine::PixelSize> frameSize;
    std::filesystem::path scriptFile;
    // Headless without a script: frames to run; 0 runs until the home screen's first frame.
    int frames = 0;
    // Headless: frames on the real clock at the frame rate, as in a window (for measurements).
    bool realTime = false;
    // A file descriptor for measurements (-1 for none) that gets a line for each step of the
    // start, once: "home" when the home screen's first frame is drawn, "cards" when a drawn
    // frame shows the pictures of every doll card in view, "filled" when one shows every
    // saved doll's card; and "rss BYTES" (the resident memory) when the run ends.
    int readyFd = -1;
};

// The app host: the engine's frame loop with the window's (or a script's) input feeding the
// UI, the canvases drawn into one frame and shown, from the start-up scene onwards.
class AppHost {
public:
    static constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;

    explicit AppHost(AppOptions pOptions);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Runs until the window closes, the script ends or the headless run is over; returns the
    // process exit code (0; 1 for a failed script or no display; 2 for a bad script file).
    int Run();

private:
    struct State;
    AppOptions _options;
    std::unique_ptr<State> _state;
};

}  // namespace figurio
