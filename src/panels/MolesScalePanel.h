#pragma once

#include "panels/MolesPanel.h"

namespace figurio {

// The size and stretch page: the size handle sets the mole's smaller side, the stretch handle
// lengthens one side against the other; opening the page places both from the mole.
class MolesScalePanel final : public MolesPanel {
    FIGURIO_COMPONENT(MolesScalePanel)

public:
    void Initialize() override;

    void SetScale(float pScale);
    engine::Vector3 GetCurrentMoleScale() const;
    void SetStretchX(float pStretchX, float pMinScale);
    void SetStretchY(float pStretchY, float pMinScale);
    void SaveMoleScale();
};

}  // namespace figurio
