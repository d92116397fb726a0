#pragma once

#include "panels/MolesPanel.h"

namespace figurio {

// The fade page: one slider fades the mole in over its left half and its dark layer over the
// right half.
class MolesTransparencyPanel final : public MolesPanel {
    FIGURIO_COMPONENT(MolesTransparencyPanel)

public:
    void ToggleMask(bool pShown);
    void SetTransparency(int pAlpha);
    void SetMaskTransparency(int pAlpha);
    void SaveMoleTransparency();
};

}  // namespace figurio
