#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/BlendModes.h"

namespace engine {

// Draws the image on the same object with another blend mode while enabled; disabled or
// removed, the image blends normally again.
class BlendModeEffect final : public Behaviour {
    FIGURIO_COMPONENT(BlendModeEffect)

public:
    BlendMode Mode() const { return _blendMode; }
    void SetMode(BlendMode pMode);

    // The mode an element on pObject draws with.
    static BlendMode ModeFor(const GameObject& pObject);

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BlendMode _blendMode = BlendMode::Multiply;
};

}  // namespace engine
