/*
 * Switches objects behind handles on or off and disables images that have no sprite.
 */
#include "panels/StageBinding.h"

#include <string>

namespace figurio {

void StageBinding::Show(const engine::Handle<engine::Image>& pLayer, bool pShown) {
    if (engine::Image* image = pLayer.Get()) {
        image->GetGameObject().SetActive(pShown);
    }
}

void StageBinding::Show(const engine::Handle<engine::GameObject>& pObject, bool pShown) {
    if (engine::GameObject* object = pObject.Get()) {
        object->SetActive(pShown);
    }
}

void StageBinding::HideEmptyLayers(engine::GameObject& pStage) {
    for (engine::Image* image : pStage.GetComponentsInChildren<engine::Image>(true)) {
        if (!image->GetSprite()) {
            // Only the image is disabled, not its object; code that sets a sprite later must
            // enable the image again.
            image->SetEnabled(false);
        }
    }
}

}  // namespace figurio
