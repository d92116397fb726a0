#pragma once

#include "background_and_moles/MoleRotationTarget.h"
#include "background_and_moles/RotationDragger.h"
#include "panels/MolesPanel.h"

namespace figurio {

// The rotation page: the rotation handle turns the mole about the view axis.
class MolesRotationPanel final : public MolesPanel, public MoleRotationTarget {
    FIGURIO_COMPONENT(MolesRotationPanel)

public:
    void SetMoleRotation(float pDegrees) override;
    void SaveMoleRotation(float pDegrees) override;

    RotationDragger* RotationHandle() const { return _rotationDragger.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    engine::Handle<RotationDragger> _rotationDragger;
};

}  // namespace figurio
