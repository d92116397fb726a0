#pragma once

#include "panels/MolesPanel.h"

namespace figurio {

// The position page: while it is open the selection ring drags the mole, and the edge
// sliders and the dragging circle show on the stage.
class MolesPositionPanel final : public MolesPanel, public MolesPositionPage {
    FIGURIO_COMPONENT(MolesPositionPanel)

public:
    void Initialize() override;
    void Exit() override;

    bool CanDrag() const override { return _canDrag; }
    void SetCanDrag(bool pValue) { _canDrag = pValue; }
    // The mole and the dragging circle go to pWorld, both kept inside the moles frame.
    void SetPosition(engine::Vector3 pWorld) override;
    void SaveMolePosition() override;

    engine::GameObject* DraggingCircle() const { return _draggingCircle.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

private:
    void ClampCircle();

    engine::Handle<engine::GameObject> _draggingCircle;
    // The edge sliders and their guide lines, shown with the page.
    engine::Handle<engine::GameObject> _edgeSliders;
    bool _canDrag = false;
};

}  // namespace figurio
