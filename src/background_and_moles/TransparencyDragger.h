#pragma once

#include "background_and_moles/MoleTransparencyTarget.h"
#include "background_and_moles/TrackHandle.h"

namespace figurio {

// The mole's fade slider: the left half fades the mole in, the right half shows its dark mask
// and fades that in. Unlike the freckles slider it leaves the other layer's alpha as it was
// last set, and nothing places it: it stays where the user left it.
class TransparencyDragger final : public TrackHandle {
    FIGURIO_COMPONENT(TransparencyDragger)

public:
    MoleTransparencyTarget* TransparencyPanel() const { return _transparencyPanel; }
    void SetTransparencyPanel(MoleTransparencyTarget* pPanel) { _transparencyPanel = pPanel; }

    void DragTo(engine::Vector2 pPointerWorld) override;
    void Release() override;
    void ChangeTransparency();

protected:
    void Start() override { ReadTrack(); }

private:
    MoleTransparencyTarget* _transparencyPanel = nullptr;
};

}  // namespace figurio
