#pragma once

#include <memory>

#include "data/DollFeatureScriptableObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace figurio {

class DollButtonAnimator;

// The clickable part of a feature button: the engine's button carrying the feature it stands
// for. A button placed by hand (its box has an override feature) always keeps that feature.
class DollEditButton final : public engine::Button {
    FIGURIO_COMPONENT(DollEditButton)

public:
    using FeaturePtr = std::shared_ptr<DollFeatureScriptableObject>;

    const FeaturePtr& DollEditFeature() const { return _dollEditFeature; }
    void SetDollEditFeature(FeaturePtr pFeature);
    DollButtonAnimator* ButtonAnimator() const { return _buttonAnimator.Get(); }

    void ReturnToNormal();

protected:
    void Awake() override;

private:
    void ApplyOverride();

    FeaturePtr _dollEditFeature;
    engine::Handle<DollButtonAnimator> _buttonAnimator;
};

}  // namespace figurio
