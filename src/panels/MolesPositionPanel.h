#pragma once

#include "background_and_moles/DraggablePosition.h"
#include "background_and_moles/MolePositionTarget.h"
#include "panels/MolesPanel.h"

namespace figurio {

// The position page: while it is open the selection ring drags the mole, the two edge sliders
// move it along one axis each, and the sliders' guide lines and the dragging circle follow it.
class MolesPositionPanel final : public MolesPanel, public MolesPositionPage, public MolePositionTarget {
    FIGURIO_COMPONENT(MolesPositionPanel)

public:
    void Initialize() override;
    void Exit() override;

    bool CanDrag() const override { return _canDrag; }
    void SetCanDrag(bool pValue) { _canDrag = pValue; }
    // The mole and the dragging circle go to pWorld, both kept inside the moles frame.
    void SetPosition(engine::Vector3 pWorld) override;
    void SetPositionX(float pWorldX) override;
    void SetPositionY(float pWorldY) override;
    void SaveMolePosition() override;

    engine::GameObject* DraggingCircle() const { return _draggingCircle.Get(); }
    DraggablePosition* HorizontalSlider() const { return _horizontalSlider.Get(); }
    DraggablePosition* VerticalSlider() const { return _verticalSlider.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    // The circle and the sliders' guides go to the current mole.
    void FollowMole();

    engine::Handle<engine::GameObject> _draggingCircle;
    // The edge sliders and their guide lines, shown with the page.
    engine::Handle<engine::GameObject> _edgeSliders;
    engine::Handle<DraggablePosition> _horizontalSlider;
    engine::Handle<DraggablePosition> _verticalSlider;
    bool _canDrag = false;
};

}  // namespace figurio
