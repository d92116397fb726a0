#pragma once

#include <vector>

#include "background_and_moles/BlendEffectSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace figurio {

// The blend-mode fallback of a scene: at creation every marked layer it lists loses its
// blend-mode effect and draws with the default material. The layers without a mark keep their
// effects, which the panels and the picture renderer switch as usual.
class BlendModeSupportController final : public engine::Behaviour {
    FIGURIO_COMPONENT(BlendModeSupportController)

public:
    // The app draws no layer with a blend effect it relies on; the marked layers fall back.
    static constexpr bool IsBlendModeSupport() { return false; }

    const std::vector<engine::Handle<BlendEffectSupport>>& Effects() const { return _effects; }
    void SetEffects(std::vector<engine::Handle<BlendEffectSupport>> pEffects) { _effects = std::move(pEffects); }
    bool Validate() const { return _validate; }
    void SetValidate(bool pValidate) { _validate = pValidate; }

    // The authoring aid: while the flag is set, it is cleared and the list becomes every marked
    // layer of the loaded scenes (inactive ones too).
    void OnValidate();

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    bool _validate = false;
    std::vector<engine::Handle<BlendEffectSupport>> _effects;
};

}  // namespace figurio
