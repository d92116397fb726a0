#pragma once

#include "background_and_moles/Dragger.h"
#include "background_and_moles/ShadeTransparencyTarget.h"

namespace figurio {

// The glasses shade's slider: its place along the track is the shade's alpha, 0..1.
class ShadeTransparencyDragger final : public Dragger {
    FIGURIO_COMPONENT(ShadeTransparencyDragger)

public:
    ShadeTransparencyTarget* GlassesPanel() const { return _glassesPanel; }
    void SetGlassesPanel(ShadeTransparencyTarget* pPanel) { _glassesPanel = pPanel; }

    // Places the handle from the shade layer's alpha.
    void UpdatePosition() override;
    void DragTo(engine::Vector2 pPointerWorld) override;
    void Release() override;
    void ChangeTransparency();

private:
    ShadeTransparencyTarget* _glassesPanel = nullptr;
};

}  // namespace figurio
