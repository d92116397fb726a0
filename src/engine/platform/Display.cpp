/*
 * Tells from environment variables whether a desktop can be reached, and does the arithmetic for
 * window sizes and scale factors. None of it opens a window or keeps state between calls, so the
 * order of calls does not matter. CheckEnvironment and ParseSize report failure through their
 * return value, while FitWindow and ScaleFromSettings replace unusable input with a default.
 */
#include "engine/platform/Display.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

constexpr int MAX_SIDE = 16384;
// Room kept free around the window for a title bar and the desktop's own panels.
constexpr float DESKTOP_FILL = 0.9f;

// A variable that is set but empty counts as unset, so an empty DISPLAY does not pass for a
// desktop.
bool IsSet(const char* pName) {
    const char* value = std::getenv(pName);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

namespace Display {

Error NoDisplayError(std::string_view pDetail) {
    std::string message = "no display";
    if (!pDetail.empty()) {
        message += " (";
        message += pDetail;
        message += ")";
    }
    message +=
        ". Figurio needs a graphical desktop: start it from an X11 or Wayland session, or "
        "under a virtual display with: xvfb-run -s \"-screen 0 1280x1024x24\" figurio";
    return MakeError(std::move(message));
}

Status CheckEnvironment() {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
        return {};
    }
    // A video driver picked by hand (for example the offscreen one) needs no desktop.
    if (IsSet("SDL_VIDEODRIVER")) {
        return {};
    }
    return NoDisplayError("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

Result<PixelSize> ParseSize(std::string_view pText) {
    const size_t cross = pText.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return MakeError("window size \"" + std::string(pText) + "\" is not WIDTHxHEIGHT");
    }
    auto parseSide = [](std::string_view pSide, int& pOut) {
        if (pSide.empty()) {
            return false;
        }
        // from_chars skips no blanks and stops at the first character that is not part of the
        // number, so the check on end refuses trailing text: "10x20x30" splits at the first x and
        // fails on "20x30". A number too big for int fails here too, while a negative one parses
        // and is left to the range check.
        const auto [end, error] = std::from_chars(pSide.data(), pSide.data() + pSide.size(), pOut);
        return error == std::errc() && end == pSide.data() + pSide.size();
    };
    PixelSize size;
    if (!parseSide(pText.substr(0, cross), size.width) ||
        !parseSide(pText.substr(cross + 1), size.height)) {
        return MakeError("window size \"" + std::string(pText) + "\" is not WIDTHxHEIGHT");
    }
    if (size.width < 1 || size.height < 1 || size.width > MAX_SIDE || size.height > MAX_SIDE) {
        return MakeError("window size \"" + std::string(pText) + "\" is out of range (1 to " +
                         std::to_string(MAX_SIDE) + " a side)");
    }
    return size;
}

PixelSize FitWindow(PixelSize pFrame, PixelSize pUsable, float pPixelRatio) {
    if (pFrame.width <= 0 || pFrame.height <= 0) {
        return DEFAULT_WINDOW_SIZE;
    }
    const float ratio = pPixelRatio > 0 ? pPixelRatio : 1.0f;
    const float natural = 1.0f / ratio;
    float scale = natural;
    if (pUsable.width > 0 && pUsable.height > 0) {
        const float fitX = pUsable.width * DESKTOP_FILL / pFrame.width;
        const float fitY = pUsable.height * DESKTOP_FILL / pFrame.height;
        // The tightest limit wins, which keeps the aspect. A 1080x2340 frame on a usable area of
        // 1920x1080 at ratio 1 gives 1, 1.6 and about 0.415, so the window becomes 449x972.
        scale = std::min({natural, fitX, fitY});
    }
    return {std::max(1, static_cast<int>(std::lround(pFrame.width * scale))),
            std::max(1, static_cast<int>(std::lround(pFrame.height * scale)))};
}

float ScaleFromSettings(std::string_view pWindowScale, std::string_view pTextScale) {
    const auto parse = [](std::string_view pText, float pLeast) {
        float value = 0;
        const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
        // from_chars reads "inf" and "nan" as numbers, and a NaN would slip past the comparison
        // with pLeast, so isfinite has to refuse them.
        if (pText.empty() || error != std::errc() || end != pText.data() + pText.size() || !std::isfinite(value) ||
            value < pLeast) {
            return 1.0f;
        }
        return value;
    };
    // The window scale is a whole number of pixels per point; the text scale may be any factor.
    const float window = std::floor(parse(pWindowScale, 1.0f));
    const float text = parse(pTextScale, 0.25f);
    // Settings of "2" and "1.5" give 3, while "1" and "0.5" give 0.5, which is raised to 1.
    return std::clamp(window * text, 1.0f, 8.0f);
}

float DesktopScale() {
    const char* window = std::getenv("GDK_SCALE");
    const char* text = std::getenv("GDK_DPI_SCALE");
    return ScaleFromSettings(window ? window : "", text ? text : "");
}

PixelSize Scaled(PixelSize pSize, float pScale) {
    return {static_cast<int>(std::lround(pSize.width * pScale)), static_cast<int>(std::lround(pSize.height * pScale))};
}

}  // namespace Display

}  // namespace engine
