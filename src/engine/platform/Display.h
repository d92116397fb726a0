#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelSize&) const = default;
};

// Facts about the desktop the window lives on, and the sizing rules that do not need SDL.
namespace Display {

// Whether a desktop session is reachable at all, judged from the environment alone. The error
// text says what is missing and what to do, for a user who started the app from a terminal.
Status CheckEnvironment();

// The same advice for a display that is named but cannot be opened.
Error NoDisplayError(std::string_view pDetail);

// "1080x2340" -> {1080, 2340}. Both sides from 1 to 16384.
Result<PixelSize> ParseSize(std::string_view pText);

// The largest window (in desktop points) that shows pFrame with its aspect kept and that fits
// in pUsable with a margin for the title bar and panels. Never larger than pFrame itself
// divided by pPixelRatio: a phone frame is never shown above its own size.
PixelSize FitWindow(PixelSize pFrame, PixelSize pUsable, float pPixelRatio = 1.0f);

// The portrait window the app opens with when no size is asked for.
constexpr PixelSize DEFAULT_WINDOW_SIZE{540, 960};
// The smallest window, in desktop points, in which every screen still reads: the canvas keeps
// the whole phone screen in view at any shape, so only its size needs a floor.
constexpr PixelSize MINIMUM_WINDOW_SIZE{360, 640};

// The desktop's scale factor for a desktop that reports sizes in pixels (X11): the integer
// window scale the session sets in pWindowScale (GDK_SCALE) times the text scale in pTextScale
// (GDK_DPI_SCALE), each 1 when unset or not a sensible number; kept between 1 and 8.
float ScaleFromSettings(std::string_view pWindowScale, std::string_view pTextScale);
// The same, read from the environment.
float DesktopScale();
// pSize (points at scale 1) at pScale, rounded.
PixelSize Scaled(PixelSize pSize, float pScale);

}  // namespace Display

}  // namespace engine
