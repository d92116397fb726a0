#pragma once

#include "background_and_moles/Dragger.h"
#include "background_and_moles/FrecklesTransparencyTarget.h"

namespace figurio {

// One slider for two layers: its left half fades the freckles in, its right half keeps them
// opaque and fades their mask in. The freckles panel places it when it opens.
class FrecklesTransparencyDragger final : public Dragger {
    FIGURIO_COMPONENT(FrecklesTransparencyDragger)

public:
    FrecklesTransparencyTarget* FrecklesPanel() const { return _frecklesPanel; }
    void SetFrecklesPanel(FrecklesTransparencyTarget* pPanel) { _frecklesPanel = pPanel; }

    void DragTo(engine::Vector2 pPointerWorld) override;
    void Release() override;
    void ChangeTransparency();

    // The slider's place for the two alphas (0..1): the inverse of the drag's mapping.
    static float PlaceFor(float pFrecklesAlpha, float pMaskAlpha) { return pFrecklesAlpha * 0.5f + pMaskAlpha * 0.5f; }

private:
    FrecklesTransparencyTarget* _frecklesPanel = nullptr;
};

}  // namespace figurio
