/*
 * Carries one alpha value both ways: UpdatePosition places the handle from the shade image, and
 * DragTo moves the handle and sends its normalised x to the panel.
 */
#include "background_and_moles/ShadeTransparencyDragger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace figurio {

void ShadeTransparencyDragger::UpdatePosition() {
    const engine::Image* shade = _glassesPanel ? _glassesPanel->ShadeImage() : nullptr;
    if (!shade) {
        return;
    }
    PlaceAt(shade->GetColor().a);
}

void ShadeTransparencyDragger::DragTo(engine::Vector2 pPointerWorld) {
    FollowHorizontally(pPointerWorld);
    ChangeTransparency();
}

void ShadeTransparencyDragger::ChangeTransparency() {
    const float t = NormalisedX();
    engine::Log("Current transparency: " + std::to_string(t));
    if (_glassesPanel) {
        _glassesPanel->ChangeShadeTransparency(t);
    }
}

void ShadeTransparencyDragger::Release() {
    // Sent once more before saving, so the panel has the handle's current place when it stores the
    // alpha.
    ChangeTransparency();
    if (_glassesPanel) {
        _glassesPanel->SaveShadeTransparency();
    }
}

}  // namespace figurio
