/*
 * Applies the blend fallback to a stored list of layers: OnValidate collects them while authoring,
 * VisitProperties exposes the list and its flag, and Awake goes through what was collected.
 */
#include "background_and_moles/BlendModeSupportController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {

void BlendModeSupportController::Awake() {
    engine::Log("Blending mode not supported");
    for (const engine::Handle<BlendEffectSupport>& entry : _effects) {
        // An entry whose layer no longer exists is skipped. A layer that has already confirmed
        // itself in its own Awake returns at once, so the two may run in either order.
        if (BlendEffectSupport* effect = entry.Get()) {
            effect->ConfirmSupport();
        }
    }
}

void BlendModeSupportController::OnValidate() {
    if (!_validate) {
        return;
    }
    _validate = false;
    _effects.clear();
    for (BlendEffectSupport* effect : engine::FindObjectsOfType<BlendEffectSupport>(true)) {
        _effects.emplace_back(effect);
    }
}

void BlendModeSupportController::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_validate", _validate);
    pVisitor.Property("_effects", _effects);
}

}  // namespace figurio
