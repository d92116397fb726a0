#include "panels/MolesTransparencyPanel.h"

#include <string>

#include "engine/core/Log.h"

namespace figurio {

void MolesTransparencyPanel::ToggleMask(bool pShown) {
    if (MolesManager* manager = Manager()) manager->ToggleMoleDarkMask(pShown);
}

void MolesTransparencyPanel::SetTransparency(int pAlpha) {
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
