#include "panels/MolesScalePanel.h"

namespace figurio {

void MolesScalePanel::Initialize() { MolesPanel::Initialize(); }

void MolesScalePanel::SetScale(float pScale) {
    if (MolesManager* manager = Manager()) manager->SetMoleScale(pScale);
}

engine::Vector3 MolesScalePanel::GetCurrentMoleScale() const {
    const MolesManager* manager = Manager();
    return manager ? manager->CurrentMoleScale() : engine::Vector3{1, 1, 1};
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

}  // namespace figurio
