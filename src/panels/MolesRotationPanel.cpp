/*
 * Links the rotation dragger to this page and passes its angles to the manager, which applies them
 * to the mole.
 */
#include "panels/MolesRotationPanel.h"

#include "engine/core/PropertyVisitor.h"

namespace figurio {

void MolesRotationPanel::Awake() {
    MolesPanel::Awake();
    // The dragger is optional; without it the page still opens.
    if (RotationDragger* handle = _rotationDragger.Get()) {
        handle->SetRotationPanel(this);
    }
}

void MolesRotationPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    MolesPanel::VisitProperties(pVisitor);
    pVisitor.Property("_rotationDragger", _rotationDragger);
}

void MolesRotationPanel::SetMoleRotation(float pDegrees) {
    if (MolesManager* manager = Manager()) manager->SetMoleRotation(pDegrees);
}

// Separate from SetMoleRotation, which does not call it, so a caller can turn the mole repeatedly
// and save once.
void MolesRotationPanel::SaveMoleRotation(float pDegrees) {
    if (MolesManager* manager = Manager()) manager->SaveMoleRotation(pDegrees);
}

}  // namespace figurio
