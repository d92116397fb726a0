/*
 * Switches one feature button between its selected and its resting look. Initialize has to run
 * first: it hides both icons and looks up the button's components and the shadow image, which the
 * later calls reach through handles. DoClickSequence then shows the icons and plays the click, and
 * DoNormalSequence undoes both. A missing part is skipped, so before Initialize the icons can
 * still be toggled but no animation runs.
 */
#include "editor/DollButtonBox.h"

#include "editor/DollButtonAnimator.h"
#include "editor/DollEditButton.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {

void DollButtonBox::Initialize(ShadowType pShadowType, CheckType pForceCheck) {
    if (engine::GameObject* button = _button.Get()) {
        _editButton = button->GetComponent<DollEditButton>();
        _buttonAnimator = button->GetComponent<DollButtonAnimator>();
    }
    if (engine::GameObject* shadow = _shadow.Get()) {
        _shadowImage = shadow->GetComponent<engine::Image>();
        shadow->SetActive(false);
    }
    if (engine::GameObject* check = _check.Get()) {
        check->SetActive(false);
        engine::SpritePtr sprite;
        switch (pForceCheck) {
            case CheckType::Default: break;
            case CheckType::One: sprite = _checkOne; break;
            case CheckType::Two: sprite = _checkTwo; break;
            case CheckType::Left: sprite = _checkLeft; break;
            case CheckType::Right: sprite = _checkRight; break;
            case CheckType::Check: sprite = _checkCheck; break;
        }
        // Default keeps the sprite the check image already has. Any other value replaces it, so
        // CheckType::Left puts _checkLeft there, even when that field is empty.
        if (pForceCheck != CheckType::Default) {
            if (engine::Image* checkImage = check->GetComponent<engine::Image>()) {
                checkImage->SetSprite(sprite);
            }
        }
    }
    // This needs the _shadowImage found above; called earlier, it would pick a sprite and have no
    // image to put it on.
    SetShadowImage(pShadowType);
}

void DollButtonBox::SetShadowImage(ShadowType pShadowType) {
    engine::SpritePtr sprite;
    switch (pShadowType) {
        case ShadowType::four: sprite = _shadowFour; break;
        case ShadowType::six: sprite = _shadowSix; break;
        case ShadowType::eight:
            // Neither log ends the call: a missing image is skipped further down, while a missing
            // sprite is still assigned.
            if (!_shadowImage) {
                engine::Log("Shadow image null!");
            }
            if (!_shadowEight) {
                engine::Log("Shadow eight sprite null!");
            }
            sprite = _shadowEight;
            break;
    }
    if (engine::Image* image = _shadowImage.Get()) {
        image->SetSprite(sprite);
    }
}

void DollButtonBox::DoClickSequence() {
    engine::Log("Doing select click sequence");
    // The flag holds back only the showing. DisableCheckState hides both objects whatever its
    // value, so icons already shown still go away after it is turned off.
    if (_activateAdditionalIcons) {
        if (engine::GameObject* shadow = _shadow.Get()) {
            shadow->SetActive(true);
        }
        if (engine::GameObject* check = _check.Get()) {
            check->SetActive(true);
        }
    }
    engine::Log("Animate click sequence");
    if (DollButtonAnimator* animator = _buttonAnimator.Get()) {
        animator->DoEnableAnimation();
    }
}

void DollButtonBox::DoNormalSequence() {
    DisableCheckState();
    ReturnButtonToNormal();
}

void DollButtonBox::DisableCheckState() {
    engine::Log("Disabling check state");
    DollEditButton* edit = _editButton.Get();
    // A null feature covers two cases, no edit button and a button without a feature; both are
    // logged as "none".
    const auto& feature = edit ? edit->DollEditFeature() : nullptr;
    engine::Log("Feature in button: " + (feature ? feature->ObjectName() : std::string("none")));
    if (engine::GameObject* shadow = _shadow.Get()) {
        shadow->SetActive(false);
    }
    if (engine::GameObject* check = _check.Get()) {
        check->SetActive(false);
    }
}

void DollButtonBox::ReturnButtonToNormal() {
    if (DollButtonAnimator* animator = _buttonAnimator.Get()) {
        animator->ReturnToNormal();
    }
}

// _editButton, _buttonAnimator and _shadowImage are not visited; Initialize derives them from
// _button and _shadow.
void DollButtonBox::VisitProperties(engine::PropertyVisitor& pVisitor) {
    engine::Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_shadow", _shadow);
    pVisitor.Property("_button", _button);
    pVisitor.Property("_check", _check);
    pVisitor.Property("_shadowFour", _shadowFour);
    pVisitor.Property("_shadowSix", _shadowSix);
    pVisitor.Property("_shadowEight", _shadowEight);
    pVisitor.Property("_checkOne", _checkOne);
    pVisitor.Property("_checkTwo", _checkTwo);
    pVisitor.Property("_checkLeft", _checkLeft);
    pVisitor.Property("_checkRight", _checkRight);
    pVisitor.Property("_checkCheck", _checkCheck);
    pVisitor.Property("_buttonImage", _buttonImage);
    pVisitor.Property("_activateAdditionalIcons", _activateAdditionalIcons);
}

}  // namespace figurio
