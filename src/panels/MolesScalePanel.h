#pragma once

#include "background_and_moles/MoleScaleTarget.h"
#include "background_and_moles/ScaleDragger.h"
#include "panels/MolesPanel.h"

namespace figurio {

// The size and stretch page: the size handle sets the mole's smaller side, the stretch handle
// lengthens one side against the other; opening the page places both from the mole.
class MolesScalePanel final : public MolesPanel, public MoleScaleTarget {
    FIGURIO_COMPONENT(MolesScalePanel)

public:
    void Initialize() override;

    void SetScale(float pScale) override;
    engine::Vector2 GetCurrentMoleScale() const override;
    void SetStretchX(float pStretchX, float pMinScale) override;
    void SetStretchY(float pStretchY, float pMinScale) override;
    void SaveMoleScale() override;

    ScaleDragger* DraggerScale() const { return _draggerScale.Get(); }
    ScaleDragger* DraggerStretch() const { return _draggerStretch.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    engine::Handle<ScaleDragger> _draggerScale;
    engine::Handle<ScaleDragger> _draggerStretch;
};

}  // namespace figurio
