#include "panels/StageBinding.h"

#include <string>

namespace figurio {

engine::Status StageBinding::BindImage(const engine::GameObject& pStage, std::string_view pPath,
                                       engine::Handle<engine::Image>& pField) {
    FIGURIO_TRY_ASSIGN(object, pStage.FindRequired(pPath));
    engine::Image* image = object->GetComponent<engine::Image>();
    if (!image) {
        return engine::MakeError("Stage layer '" + std::string(pPath) + "' has no image");
    }
    pField = image;
    return {};
}

engine::Status StageBinding::BindObject(const engine::GameObject& pStage, std::string_view pPath,
                                        engine::Handle<engine::GameObject>& pField) {
    FIGURIO_TRY_ASSIGN(object, pStage.FindRequired(pPath));
    pField = object;
    return {};
}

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

void StageBinding::SetSprite(const engine::Handle<engine::Image>& pLayer, const engine::SpritePtr& pSprite) {
    if (engine::Image* image = pLayer.Get()) {
        image->SetSprite(pSprite);
        image->SetEnabled(pSprite != nullptr);
    }
}

void StageBinding::HideEmptyLayers(engine::GameObject& pStage) {
    for (engine::Image* image : pStage.GetComponentsInChildren<engine::Image>(true)) {
        if (!image->GetSprite()) {
            image->SetEnabled(false);
        }
    }
}

void StageBinding::SetColor(const engine::Handle<engine::Image>& pLayer, engine::Color pColor) {
    if (engine::Image* image = pLayer.Get()) {
        image->SetColor(pColor);
    }
}

}  // namespace figurio
