/*
 * Stores the doll in the app-wide manager before the scene change, so the editor can find it.
 */
#include "shell/home/DollAvatarButton.h"

#include "shell/core/FigurioManager.h"
#include "shell/core/LoadingController.h"

namespace figurio {

void DollAvatarButton::LoadDoll() {
    FigurioManager::Instance()->SetSelectedDoll(_doll);
    LoadingController::Instance()->LoadScene(EDIT_SCENE);
}

}  // namespace figurio
