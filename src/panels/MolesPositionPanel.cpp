#include "panels/MolesPositionPanel.h"

#include <algorithm>

#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectTransform.h"

namespace figurio {

void MolesPositionPanel::Initialize() {
    MolesPanel::Initialize();
    _canDrag = true;
    engine::GameObject* circle = _draggingCircle.Get();
    MolesManager* manager = Manager();
    engine::GameObject* mole = manager ? manager->CurrentMoleObject() : nullptr;
    if (circle && mole) {
        circle->Transform().SetPosition(mole->Transform().Position());
        circle->SetActive(true);
    }
    engine::SetActive(_edgeSliders, mole != nullptr);
}

void MolesPositionPanel::Exit() {
    _canDrag = false;
    engine::SetActive(_draggingCircle, false);
    engine::SetActive(_edgeSliders, false);
    MolesPanel::Exit();
}

void MolesPositionPanel::SetPosition(engine::Vector3 pWorld) {
    if (MolesManager* manager = Manager()) {
        manager->SetPosition(pWorld);
    }
    if (engine::GameObject* circle = _draggingCircle.Get()) {
        circle->Transform().SetPosition({pWorld.x, pWorld.y, 0});
        ClampCircle();
    }
}

void MolesPositionPanel::ClampCircle() {
    MolesManager* manager = Manager();
    engine::GameObject* circle = _draggingCircle.Get();
    if (!manager || !circle) return;
    engine::RectTransform& rect = circle->Transform();
    const engine::Vector3 local = rect.LocalPosition();
    rect.SetLocalPosition({std::clamp(local.x, manager->FrameLeft(), manager->FrameRight()),
                           std::clamp(local.y, manager->FrameBottom(), manager->FrameTop()), 0});
}

void MolesPositionPanel::SaveMolePosition() {
    if (MolesManager* manager = Manager()) {
        manager->SaveMolePosition();
    }
}

void MolesPositionPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    MolesPanel::VisitProperties(pVisitor);
    pVisitor.Property("_draggingCircle", _draggingCircle);
    pVisitor.Property("_edgeSliders", _edgeSliders);
    pVisitor.Property("_canDrag", _canDrag);
}

}  // namespace figurio
