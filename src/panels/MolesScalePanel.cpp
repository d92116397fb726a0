/*
 * Connects the size and stretch handles to the mole. Awake makes this panel the target of the
 * handles that are set, and Initialize places them from the mole's current scale. Scale, stretch
 * and save calls pass on to the manager and are dropped when there is none.
 */
#include "panels/MolesScalePanel.h"

#include <algorithm>

#include "engine/core/PropertyVisitor.h"

namespace figurio {

void MolesScalePanel::Awake() {
    MolesPanel::Awake();
    // Either handle may be unset; the other is still connected.
    for (ScaleDragger* dragger : {_draggerScale.Get(), _draggerStretch.Get()}) {
        if (dragger) {
            dragger->SetScalePanel(this);
        }
    }
}

void MolesScalePanel::Initialize() {
    MolesPanel::Initialize();
    // The smaller side counts as the size: a scale of 1.5 by 1 shows as 1 on the size handle.
    const engine::Vector2 scale = GetCurrentMoleScale();
    if (ScaleDragger* size = _draggerScale.Get()) {
        size->SetComponents();
        size->ShowCurrentScale(std::min(scale.x, scale.y));
    }
    if (ScaleDragger* stretch = _draggerStretch.Get()) {
        stretch->SetComponents();
        stretch->ShowCurrentStretch();
    }
}

void MolesScalePanel::SetScale(float pScale) {
    if (MolesManager* manager = Manager()) manager->SetMoleScale(pScale);
}

engine::Vector2 MolesScalePanel::GetCurrentMoleScale() const {
    const MolesManager* manager = Manager();
    // Without a manager the scale reads 1 by 1, so Initialize still has a value to show.
    return manager ? manager->CurrentMoleScale().XY() : engine::Vector2{1, 1};
}

void MolesScalePanel::SetStretchX(float pStretchX, float pMinScale) {
    if (MolesManager* manager = Manager()) manager->SetMoleScaleX(pStretchX, pMinScale);
}

void MolesScalePanel::SetStretchY(float pStretchY, float pMinScale) {
    if (MolesManager* manager = Manager()) manager->SetMoleScaleY(pStretchY, pMinScale);
}

void MolesScalePanel::SaveMoleScale() {
    if (MolesManager* manager = Manager()) manager->SaveMoleScale();
}

void MolesScalePanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    MolesPanel::VisitProperties(pVisitor);
    pVisitor.Property("_draggerScale", _draggerScale);
    pVisitor.Property("_draggerStretch", _draggerStretch);
}

}  // namespace figurio
