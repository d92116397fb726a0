#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Result.h"
#include "engine/ui/Image.h"

namespace figurio {

// Binds a panel's layer fields to the stage's objects by path; a missing layer fails the
// scene load with its path.
class StageBinding {
public:
    static engine::Status BindImage(const engine::GameObject& pStage, std::string_view pPath,
                                    engine::Handle<engine::Image>& pField);
    static engine::Status BindObject(const engine::GameObject& pStage, std::string_view pPath,
                                     engine::Handle<engine::GameObject>& pField);
    // Shows or hides the object of a layer or group; none is ignored.
    static void Show(const engine::Handle<engine::Image>& pLayer, bool pShown);
    static void Show(const engine::Handle<engine::GameObject>& pObject, bool pShown);
    // An image without a sprite would fill its whole rect; a layer without a picture is
    // therefore switched off, at the start for every empty layer of the stage and whenever a
    // panel sets a layer's sprite.
    static void HideEmptyLayers(engine::GameObject& pStage);
    // The layer's sprite (drawn only when there is one) and its tint.
    static void SetSprite(const engine::Handle<engine::Image>& pLayer, const engine::SpritePtr& pSprite);
    static void SetColor(const engine::Handle<engine::Image>& pLayer, engine::Color pColor);
};

}  // namespace figurio
