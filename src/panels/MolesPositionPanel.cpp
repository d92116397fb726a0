/*
 * Keeps the dragging circle and both edge sliders in line with the current mole while the position
 * page is open. Each move goes first to the manager, and FollowMole then reads back where the mole
 * really ended up, so the controls show the manager's result and not the raw pointer. Dragging is
 * allowed from Initialize until Exit.
 */
#include "panels/MolesPositionPanel.h"

#include <algorithm>

#include "background_and_moles/DragHandle.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectTransform.h"

namespace figurio {

void MolesPositionPanel::Awake() {
    MolesPanel::Awake();
    // Gives each slider this page as its position panel; either slider may be unset.
    for (DraggablePosition* slider : {_horizontalSlider.Get(), _verticalSlider.Get()}) {
        if (slider) {
            slider->SetPositionPanel(this);
        }
    }
}

void MolesPositionPanel::Initialize() {
    MolesPanel::Initialize();
    _canDrag = true;
    MolesManager* manager = Manager();
    // With no manager or no current mole the controls stay hidden, though the page itself still
    // opens.
    const bool mole = manager && manager->CurrentMoleObject();
    engine::SetActive(_draggingCircle, mole);
    engine::SetActive(_edgeSliders, mole);
    FollowMole();
}

void MolesPositionPanel::Exit() {
    // Dragging ends before the content is hidden.
    _canDrag = false;
    engine::SetActive(_draggingCircle, false);
    engine::SetActive(_edgeSliders, false);
    MolesPanel::Exit();
}

void MolesPositionPanel::SetPosition(engine::Vector3 pWorld) {
    if (MolesManager* manager = Manager()) {
        manager->SetPosition(pWorld);
    }
    // Must come after the manager's move, or the circle and guides would show the previous place.
    FollowMole();
}

void MolesPositionPanel::SetPositionX(float pWorldX) {
    MolesPanel::SetPositionX(pWorldX);
    FollowMole();
}

void MolesPositionPanel::SetPositionY(float pWorldY) {
    MolesPanel::SetPositionY(pWorldY);
    FollowMole();
}

void MolesPositionPanel::FollowMole() {
    MolesManager* manager = Manager();
    engine::GameObject* mole = manager ? manager->CurrentMoleObject() : nullptr;
    // Past this check the manager is known to exist too, since the mole could only come from it.
    if (!mole) {
        return;
    }
    // The mole is already inside the frame, so the circle lands inside it too.
    if (engine::GameObject* circle = _draggingCircle.Get()) {
        const engine::Vector2 world = DragHandle::WorldPosition(mole->Transform());
        // Placed in world coordinates first, because the circle and the mole may have different
        // parents; the clamp then works on the circle's own local position.
        DragHandle::SetWorldPosition(circle->Transform(), {world.x, world.y, 0});
        engine::RectTransform& rect = circle->Transform();
        const engine::Vector3 local = rect.LocalPosition();
        // With edges at -100 and 100, a local x of 130 becomes 100 and one of 40 stays. std::clamp
        // needs left not above right and bottom not above top.
        rect.SetLocalPosition({std::clamp(local.x, manager->FrameLeft(), manager->FrameRight()),
                               std::clamp(local.y, manager->FrameBottom(), manager->FrameTop()), 0});
    }
    // The sliders get the mole's local position, not the world one used for the circle.
    const engine::Vector3 local = mole->Transform().LocalPosition();
    for (DraggablePosition* slider : {_horizontalSlider.Get(), _verticalSlider.Get()}) {
        if (slider) {
            slider->SetToMolePosition(local);
        }
    }
}

// None of the position setters above calls this, so saving is a separate step for the caller.
void MolesPositionPanel::SaveMolePosition() {
    if (MolesManager* manager = Manager()) {
        manager->SaveMolePosition();
    }
}

void MolesPositionPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    MolesPanel::VisitProperties(pVisitor);
    pVisitor.Property("_draggingCircle", _draggingCircle);
    pVisitor.Property("_edgeSliders", _edgeSliders);
    pVisitor.Property("_horizontalSlider", _horizontalSlider);
    pVisitor.Property("_verticalSlider", _verticalSlider);
    pVisitor.Property("_canDrag", _canDrag);
}

}  // namespace figurio
