/*
 * Keeps a window's bounds and maximised state in a small JSON file and adapts them to the desktops
 * present at the next start. Load yields a placement only when the file can be read and its bounds
 * are not empty. FittedTo works on a copy: it applies the minimum, picks a desktop, then limits
 * the size and the position, in that order.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/resources/Json.h"

namespace engine {
namespace {

constexpr size_t MAX_FILE_BYTES = 4096;

// Ranges 0 to 100 and 60 to 160 share 40; desktops that only touch give 0.
int OverlapArea(const RectInt& pA, const RectInt& pB) {
    const int width = std::min(pA.XMax(), pB.XMax()) - std::max(pA.x, pB.x);
    const int height = std::min(pA.YMax(), pB.YMax()) - std::max(pA.y, pB.y);
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& pFile) {
    std::error_code error;
    // A file that does not exist is an ordinary case and passes without a warning, unlike one that
    // cannot be read.
    if (!std::filesystem::exists(pFile, error)) {
        return std::nullopt;
    }
    auto text = Files::ReadAll(pFile, MAX_FILE_BYTES);
    if (text.IsError()) {
        LogWarning("Window placement not read from " + pFile.string() + ": " + text.GetError().message);
        return std::nullopt;
    }
    auto placement = Json::Deserialize<WindowPlacement>(*text);
    if (placement.IsError() || placement->bounds.IsEmpty()) {
        LogWarning("Window placement in " + pFile.string() + " is damaged; opening at the default size");
        return std::nullopt;
    }
    return *placement;
}

Status WindowPlacement::Save(const std::filesystem::path& pFile) const {
    return Files::WriteAtomically(pFile, Json::Serialize(*this));
}

WindowPlacement WindowPlacement::FittedTo(std::span<const RectInt> pDesktops, PixelSize pMinimum) const {
    WindowPlacement fitted = *this;
    RectInt& bounds = fitted.bounds;
    bounds.width = std::max(bounds.width, pMinimum.width);
    bounds.height = std::max(bounds.height, pMinimum.height);
    if (pDesktops.empty()) {
        return fitted;
    }
    // The desktop it mostly lies on; the primary one when it lies on none.
    const RectInt* home = &pDesktops.front();
    int best = 0;
    for (const RectInt& desktop : pDesktops) {
        const int overlap = OverlapArea(bounds, desktop);
        // Strictly greater, so the earlier desktop wins a tie.
        if (overlap > best) {
            best = overlap;
            home = &desktop;
        }
    }
    // The minimum wins over the desktop: a width of 2000 becomes 1920 on a 1920 wide desktop, but
    // stays 2000 if that is the minimum.
    bounds.width = std::min(bounds.width, std::max(home->width, pMinimum.width));
    bounds.height = std::min(bounds.height, std::max(home->height, pMinimum.height));
    // With a width of 800 on a desktop from 0 to 1920, x 1800 moves to 1120. The inner max keeps
    // clamp's upper limit from falling below its lower one when the window is wider than the
    // desktop, which then starts at the left edge.
    bounds.x = std::clamp(bounds.x, home->x, std::max(home->x, home->XMax() - bounds.width));
    bounds.y = std::clamp(bounds.y, home->y, std::max(home->y, home->YMax() - bounds.height));
    return fitted;
}

}  // namespace engine
