#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace figurio {

// Marks a layer whose blend-mode effect is not to be relied on: once confirmed, the effect is
// gone from the layer's object and its image draws with a plain default material, so switching
// the effect on or off afterwards finds nothing and the layer looks the same everywhere.
class BlendEffectSupport final : public engine::Behaviour {
    FIGURIO_COMPONENT(BlendEffectSupport)

public:
    static constexpr std::string_view DEFAULT_SHADER = "UI/Default";

    // Does its work once, whoever asks first (the layer itself or the controller).
    void ConfirmSupport();
    bool Initialized() const { return _initialized; }
    engine::Image* LayerImage() const { return _image.Get(); }

protected:
    void Awake() override { ConfirmSupport(); }

private:
    engine::Handle<engine::Image> _image;
    bool _initialized = false;
};

}  // namespace figurio
