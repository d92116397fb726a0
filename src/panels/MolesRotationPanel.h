#pragma once

#include "panels/MolesPanel.h"

namespace figurio {

// The rotation page: the rotation handle turns the mole about the view axis.
class MolesRotationPanel final : public MolesPanel {
    FIGURIO_COMPONENT(MolesRotationPanel)

public:
    void SetMoleRotation(float pDegrees);
    void SaveMoleRotation(float pDegrees);
};

}  // namespace figurio
