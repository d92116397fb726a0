#include "background_and_moles/BlendEffectSupport.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace figurio {

void BlendEffectSupport::ConfirmSupport() {
    if (_initialized) {
        return;
    }
    engine::GameObject& object = GetGameObject();
    _image = object.GetComponent<engine::Image>();
    // Every effect goes: a layer could carry more than one, and the first enabled one decides.
    while (auto* effect = object.GetComponent<engine::BlendModeEffect>()) {
        object.RemoveComponent(effect);
    }
    if (engine::Image* image = _image.Get()) {
        image->SetMaterial(std::make_shared<engine::Material>(std::string(DEFAULT_SHADER)));
    }
    _initialized = true;
}

}  // namespace figurio
