/*
 * Finds the multiple of a page step closest to a scroll position, and glides a scroll view to a
 * given position over several frames. Nothing is kept between calls: the caller asks for a stop,
 * brings it into range and starts the glide as a routine. The view is looked up again each frame,
 * so the glide ends once its handle yields none.
 */
#include "editor/PageStops.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/DesktopSettings.h"

namespace figurio {

std::optional<float> PageStops::Nearest(float pPosition, float pStep) {
    if (!std::isfinite(pStep) || pStep == 0 || !std::isfinite(pPosition)) {
        return std::nullopt;
    }
    if (pStep < 0) {
        return 0.0f;
    }
    float stop = 0;
    // With step 0.25, position 0.3 gives 0.25, while 1.2 gives 1.25, as the walk has no upper end.
    for (int step = 0; std::fabs(stop - pPosition) >= std::fabs((stop + pStep) - pPosition); ++step) {
        if (step >= MAX_WALK_STEPS) {
            return std::nullopt;
        }
        stop += pStep;
    }
    return stop;
}

bool PageStops::CanScroll(const engine::ScrollRect* pScrollRect) {
    return pScrollRect && pScrollRect->ScrollableSize().x > 0.5f;
}

engine::Routine PageStops::Glide(engine::Handle<engine::ScrollRect> pScrollRect, float pTarget, float pSpeed) {
    while (engine::ScrollRect* scroll = pScrollRect.Get()) {
        const float position = scroll->HorizontalNormalizedPosition();
        if (position == pTarget) {
            break;
        }
        // With the desktop asking for less motion the page is there at once.
        const float factor = engine::DesktopSettings::Applied().reducedMotion
                                 ? 1.0f
                                 : std::min(1.0f, pSpeed * engine::Time::DeltaTime());
        scroll->SetHorizontalNormalizedPosition(position + (pTarget - position) * factor);
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

}  // namespace figurio
