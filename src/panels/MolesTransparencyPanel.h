#pragma once

#include "background_and_moles/MoleTransparencyTarget.h"
#include "background_and_moles/TransparencyDragger.h"
#include "panels/MolesPanel.h"

namespace figurio {

// The fade page: one slider fades the mole in over its left half and its dark layer over the
// right half.
class MolesTransparencyPanel final : public MolesPanel, public MoleTransparencyTarget {
    FIGURIO_COMPONENT(MolesTransparencyPanel)

public:
    void ToggleMask(bool pShown) override;
    void SetTransparency(int pAlpha) override;
    void SetMaskTransparency(int pAlpha) override;
    void SaveMoleTransparency() override;

    TransparencyDragger* FadeHandle() const { return _transparencyDragger.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    engine::Handle<TransparencyDragger> _transparencyDragger;
};

}  // namespace figurio
