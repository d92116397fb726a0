#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Result.h"
#include "engine/ui/Image.h"

namespace figurio {

// Small helpers for the editor's views and stage: showing an object behind a handle, and
// switching off the stage's empty layers.
class StageBinding {
public:
    // Shows or hides the object of a layer or group; none is ignored.
    static void Show(const engine::Handle<engine::Image>& pLayer, bool pShown);
    static void Show(const engine::Handle<engine::GameObject>& pObject, bool pShown);
    // An image without a sprite would fill its whole rect; a layer without a picture is
    // therefore switched off, at the start for every empty layer of the stage and whenever a
    // panel sets a layer's sprite.
    static void HideEmptyLayers(engine::GameObject& pStage);
};

}  // namespace figurio
