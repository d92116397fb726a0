/*
 * Ties the fade handle to the mole: Awake makes this panel the handle's target, and mask, fade and
 * save calls pass on to the manager, doing nothing without one.
 */
#include "panels/MolesTransparencyPanel.h"

#include "engine/core/PropertyVisitor.h"

#include <string>

#include "engine/core/Log.h"

namespace figurio {

void MolesTransparencyPanel::Awake() {
    MolesPanel::Awake();
    // An unset handle is skipped, so the page still wakes without one.
    if (TransparencyDragger* handle = _transparencyDragger.Get()) {
        handle->SetTransparencyPanel(this);
    }
}

void MolesTransparencyPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    MolesPanel::VisitProperties(pVisitor);
    pVisitor.Property("_transparencyDragger", _transparencyDragger);
}

void MolesTransparencyPanel::ToggleMask(bool pShown) {
    if (MolesManager* manager = Manager()) manager->ToggleMoleDarkMask(pShown);
}

void MolesTransparencyPanel::SetTransparency(int pAlpha) {
    // Logged before the manager is looked up, so the value appears even when no manager takes it.
    engine::Log("Setting transparency: " + std::to_string(pAlpha));
    if (MolesManager* manager = Manager()) manager->SetTransparency(pAlpha);
}

void MolesTransparencyPanel::SetMaskTransparency(int pAlpha) {
    if (MolesManager* manager = Manager()) manager->SetMaskTransparency(pAlpha);
}

void MolesTransparencyPanel::SaveMoleTransparency() {
    if (MolesManager* manager = Manager()) manager->SaveMoleTransparency();
}

}  // namespace figurio
