/*
 * Splits one slider between two layers: DragTo moves the handle, then ChangeTransparency picks the
 * layer by the half it stands in.
 */
#include "background_and_moles/TransparencyDragger.h"

#include <string>

#include "engine/core/Log.h"

namespace figurio {

void TransparencyDragger::DragTo(engine::Vector2 pPointerWorld) {
    FollowClamped({pPointerWorld.x, WorldPosition(Transform()).y});
    ChangeTransparency();
}

void TransparencyDragger::ChangeTransparency() {
    const float t = NormalisedX();
    engine::Log("Current transparency: " + std::to_string(t));
    if (!_transparencyPanel) {
        return;
    }
    // Each half is stretched to 0..255: t = 0.2 gives the mole 102, and t = 0.7 gives the mask
    // 102. Exactly 0.5 shows the mask at 0.
    if (t < 0.5f) {
        _transparencyPanel->ToggleMask(false);
        _transparencyPanel->SetTransparency(Nearest(t * 2 * 255));
    } else {
        _transparencyPanel->ToggleMask(true);
        _transparencyPanel->SetMaskTransparency(Nearest((t - 0.5f) * 2 * 255));
    }
}

void TransparencyDragger::Release() {
    if (_transparencyPanel) {
        _transparencyPanel->SaveMoleTransparency();
    }
}

}  // namespace figurio
