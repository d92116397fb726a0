/*
 * Passes a click on a mole to the manager as an index, which has to match that mole's place in the
 * list because TapMole is given nothing else.
 */
#include "background_and_moles/MolesController.h"

#include "background_and_moles/MolesManager.h"
#include "engine/core/Log.h"

namespace figurio {

MolesManager* MolesController::Manager() const { return _manager.Get(); }
void MolesController::SetManager(MolesManager* pManager) { _manager = pManager; }

void MolesController::OnPointerClick(engine::PointerEventData&) {
    engine::Log("Click");
    engine::Log("Tapped mole");
    if (MolesManager* manager = _manager.Get()) {
        manager->TapMole(_index);
    }
}

}  // namespace figurio
