#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/platform/Display.h"

namespace engine {

// Where the window was and how large, kept between runs in a small file of its own, so the app
// opens where the user left it.
struct WindowPlacement {
    static constexpr const char* FILE_NAME = "window.json";

    // The window's content area on the desktop, in points, while it was neither maximised nor
    // full screen: what to restore to.
    RectInt bounds;
    bool maximized = false;

    bool operator==(const WindowPlacement&) const = default;

    template <class V>
    void VisitFields(V& v) {
        v("x", bounds.x);
        v("y", bounds.y);
        v("width", bounds.width);
        v("height", bounds.height);
        v("maximized", maximized);
    }

    // None when the file is missing or unreadable (a first run, a damaged file): the app
    // then opens at its default size, centred.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& pFile);
    Status Save(const std::filesystem::path& pFile) const;

    // This placement made safe for the desktops there are now: at least pMinimum, at most the
    // usable area of the desktop it is on, and moved back onto it when it hangs off every one
    // (a monitor that was unplugged). pDesktops are usable areas, the first the primary one.
    WindowPlacement FittedTo(std::span<const RectInt> pDesktops, PixelSize pMinimum) const;
};

}  // namespace engine
