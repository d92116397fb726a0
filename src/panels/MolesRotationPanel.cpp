#include "panels/MolesRotationPanel.h"

namespace figurio {

void MolesRotationPanel::SetMoleRotation(float pDegrees) {
    if (MolesManager* manager = Manager()) manager->SetMoleRotation(pDegrees);
}

void MolesRotationPanel::SaveMoleRotation(float pDegrees) {
    if (MolesManager* manager = Manager()) manager->SaveMoleRotation(pDegrees);
}

}  // namespace figurio
