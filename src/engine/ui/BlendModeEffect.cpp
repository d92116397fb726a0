/*
 * Stores a blend mode on an object and answers which mode applies there. Changing the mode or
 * switching the effect on or off marks a change with ChangeTracker.
 */
#include "engine/ui/BlendModeEffect.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"

namespace engine {

void BlendModeEffect::SetMode(BlendMode pMode) {
    if (pMode == _blendMode) {
        return;
    }
    _blendMode = pMode;
    ChangeTracker::MarkChanged();
}

// The first enabled effect in GetComponents order decides; without one the answer is Normal.
BlendMode BlendModeEffect::ModeFor(const GameObject& pObject) {
    for (const BlendModeEffect* effect : pObject.GetComponents<BlendModeEffect>()) {
        if (effect->IsActiveAndEnabled()) {
            return effect->_blendMode;
        }
    }
    return BlendMode::Normal;
}

void BlendModeEffect::OnEnable() { ChangeTracker::MarkChanged(); }

void BlendModeEffect::OnDisable() { ChangeTracker::MarkChanged(); }

void BlendModeEffect::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_blendMode", _blendMode);
}

}  // namespace engine
