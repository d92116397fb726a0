/*
 * Splits one slider position into two alpha bytes and passes them to the panel on each drag step,
 * then once more on release before saving, so the stored alphas match the handle's final place.
 */
#include "background_and_moles/FrecklesTransparencyDragger.h"

#include <string>

#include "engine/core/Log.h"

namespace figurio {

void FrecklesTransparencyDragger::DragTo(engine::Vector2 pPointerWorld) {
    FollowHorizontally(pPointerWorld);
    ChangeTransparency();
}

void FrecklesTransparencyDragger::ChangeTransparency() {
    const float t = NormalisedX();
    engine::Log("Current transparency: " + std::to_string(t));
    if (!_frecklesPanel) {
        return;
    }
    // At t = 0.25 the freckles get 127.5, rounded to 128, with the mask hidden; at 0.75 they stay
    // at 255 and the mask gets 128. Exactly 0.5 shows the mask at alpha 0.
    if (t < 0.5f) {
        _frecklesPanel->ToggleMask(false);
        _frecklesPanel->SetMaskTransparency(0);
        _frecklesPanel->SetTransparency(Nearest(t * 2 * 255));
    } else {
        _frecklesPanel->ToggleMask(true);
        _frecklesPanel->SetTransparency(255);
        _frecklesPanel->SetMaskTransparency(Nearest((t - 0.5f) * 2 * 255));
    }
}

void FrecklesTransparencyDragger::Release() {
    ChangeTransparency();
    if (_frecklesPanel) {
        _frecklesPanel->SaveFrecklesTransparency();
    }
}

}  // namespace figurio
