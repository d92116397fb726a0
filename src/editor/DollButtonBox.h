/*
 * Declares the component that ties together the scene objects of one feature button. The visited
 * objects and sprites are its inputs, and Initialize works out the remaining component handles
 * from them. A caller picks the look with ShadowType and CheckType, then drives the box with the
 * click and normal sequences.
 */
#pragma once

#include <memory>

#include "data/DollFeatureScriptableObject.h"
#include "editor/DollButtonAnimator.h"
#include "editor/DollEditButton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace figurio {

class DollButtonAnimator;
class DollEditButton;

// A feature button: the picture, the clickable child with its animation, and the highlight
// and check mark that show while it is the selected button.
class DollButtonBox : public engine::Behaviour {
    FIGURIO_COMPONENT(DollButtonBox)

public:
    enum class ShadowType { four = 0, six = 1, eight = 2 };
    enum class CheckType { Default = 0, One = 1, Two = 2, Left = 3, Right = 4, Check = 5 };

    using FeaturePtr = std::shared_ptr<DollFeatureScriptableObject>;

    void Initialize(ShadowType pShadowType, CheckType pForceCheck);
    void SetShadowImage(ShadowType pShadowType);
    void DoClickSequence();
    void DoNormalSequence();
    // Hides the icons but leaves animation and clickability alone; ReturnButtonToNormal does the
    // opposite half, and DoNormalSequence runs both.
    void DisableCheckState();
    void ReturnButtonToNormal();

    engine::GameObject* Button() const { return _button.Get(); }
    engine::Image* ButtonImage() const { return _buttonImage.Get(); }
    engine::GameObject* Shadow() const { return _shadow.Get(); }
    engine::GameObject* Check() const { return _check.Get(); }
    // Null until Initialize has found the component on the button object.
    DollEditButton* EditButton() const { return _editButton.Get(); }
    // The box only stores this feature; its own sequences never read it. The returned reference
    // shows whatever the setter stores next.
    const FeaturePtr& OverrideDollEditFeature() const { return _overrideDollEditFeature; }
    void SetOverrideDollEditFeature(FeaturePtr pFeature) { _overrideDollEditFeature = std::move(pFeature); }
    bool ActivateAdditionalIcons() const { return _activateAdditionalIcons; }
    void SetActivateAdditionalIcons(bool pValue) { _activateAdditionalIcons = pValue; }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

private:
    engine::Handle<engine::GameObject> _shadow;
    engine::Handle<engine::GameObject> _button;
    engine::Handle<engine::GameObject> _check;
    engine::SpritePtr _shadowFour;
    engine::SpritePtr _shadowSix;
    engine::SpritePtr _shadowEight;
    engine::SpritePtr _checkOne;
    engine::SpritePtr _checkTwo;
    engine::SpritePtr _checkLeft;
    engine::SpritePtr _checkRight;
    engine::SpritePtr _checkCheck;
    engine::Handle<engine::Image> _buttonImage;
    FeaturePtr _overrideDollEditFeature;
    // These three handles are looked up once, in Initialize, so a different _button or _shadow
    // takes effect only after another call.
    engine::Handle<DollEditButton> _editButton;
    engine::Handle<DollButtonAnimator> _buttonAnimator;
    engine::Handle<engine::Image> _shadowImage;
    // Read when DoClickSequence runs, so a change made while the button is selected shows at the
    // next click sequence.
    bool _activateAdditionalIcons = true;
};

}  // namespace figurio
