#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "harness/UiHarness.h"

namespace figurio::testing {

// An object stretched over the whole canvas, as the overlay widgets expect theirs.
inline engine::GameObject* FullScreenObject(engine::Canvas& pCanvas, const char* pName) {
    engine::GameObject* object = engine::GameObject::Create(pName, &pCanvas.GetGameObject());
    object->Transform().SetAnchorMin({0, 0});
    object->Transform().SetAnchorMax({1, 1});
    object->Transform().SetSizeDelta({0, 0});
    return object;
}

}  // namespace figurio::testing
