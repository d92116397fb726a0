/*
 * Turns pointer events into a look for the target graphic and clicks into calls of the listeners.
 * The handlers keep _pressed and _hovered, and every change of look goes through ApplyLook, which
 * compares the new look with _look to swap sprites and then sets the tint. Clicks by pointer or by
 * key both end in Press.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// A target graphic that is already set is kept; otherwise the button tints a graphic on its own
// object.
void Button::Awake() {
    if (!_targetGraphic.Get()) {
        _targetGraphic = GetComponent<Graphic>();
    }
}

void Button::SetInteractable(bool pInteractable) {
    if (pInteractable == _interactable) {
        return;
    }
    _interactable = pInteractable;
    // Dropping the press means a button switched back on while still held shows its resting look.
    // _hovered is kept, so that look is Hovered if the mouse is over it.
    if (!_interactable) {
        _pressed = false;
    }
    ApplyLook(_interactable ? (_pressed ? Look::Pressed : RestingLook()) : Look::Disabled);
}

void Button::SetTargetGraphic(Graphic* pGraphic) {
    if (_targetGraphic.Get() == pGraphic) {
        return;
    }
    if (Graphic* old = _targetGraphic.Get()) {
        old->SetTransitionTint(engine::Color::White());
    }
    _targetGraphic = pGraphic;
    // Starting again from Normal lets ApplyLook treat a held button as newly pressed, so it saves
    // the new image's sprite before swapping in the pressed one.
    const Look look = _look;
    _look = Look::Normal;
    ApplyLook(look);
}

void Button::SetNormalColor(engine::Color pColor) {
    _normalColor = pColor;
    // Applying the current look again refreshes the tint and leaves the sprite alone, since the
    // look does not change.
    ApplyLook(_look);
}

void Button::SetPressedColor(engine::Color pColor) {
    _pressedColor = pColor;
    ApplyLook(_look);
}

void Button::SetDisabledColor(engine::Color pColor) {
    _disabledColor = pColor;
    ApplyLook(_look);
}

void Button::SetPressedSprite(SpritePtr pSprite) { _pressedSprite = std::move(pSprite); }

void Button::OnPointerDown(PointerEventData&) {
    if (!_interactable) {
        return;
    }
    _pressed = true;
    ApplyLook(Look::Pressed);
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    if (_interactable) {
        ApplyLook(RestingLook());
    }
}

void Button::OnPointerEnter(PointerEventData&) {
    // Recorded even while disabled or pressed, because RestingLook needs it after the release or
    // when the button is switched on again.
    _hovered = true;
    if (_interactable && !_pressed) {
        ApplyLook(Look::Hovered);
    }
}

void Button::OnPointerExit(PointerEventData&) {
    _hovered = false;
    if (_interactable && !_pressed) {
        ApplyLook(Look::Normal);
    }
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!_interactable || !IsActiveAndEnabled()) {
        return;
    }
    _onClick.Invoke();
}

void Button::OnEnable() { ApplyLook(_interactable ? Look::Normal : Look::Disabled); }

// Going back to Normal also returns the image's own sprite if the button was disabled in the
// middle of a press.
void Button::OnDisable() {
    _pressed = false;
    _hovered = false;
    ApplyLook(Look::Normal);
}

void Button::ApplyLook(Look pLook) {
    Graphic* graphic = _targetGraphic.Get();
    auto* image = dynamic_cast<Image*>(graphic);
    // The image's sprite is saved only on entering Pressed; saving it on a repeated Pressed would
    // store the pressed sprite as the normal one. _look must be updated after this check, which
    // needs the previous look.
    if (image && _pressedSprite) {
        if (pLook == Look::Pressed && _look != Look::Pressed) {
            _normalSprite = image->GetSprite();
            image->SetSprite(_pressedSprite);
        } else if (pLook != Look::Pressed && _look == Look::Pressed) {
            image->SetSprite(_normalSprite);
        }
    }
    _look = pLook;
    if (graphic) {
        // The shade leaves alpha alone: a normal color of (1, 1, 1, 0.5) becomes (0.96, 0.96,
        // 0.96, 0.5).
        const engine::Color hovered{_normalColor.r * HOVER_SHADE, _normalColor.g * HOVER_SHADE,
                                    _normalColor.b * HOVER_SHADE, _normalColor.a};
        graphic->SetTransitionTint(pLook == Look::Pressed    ? _pressedColor
                                   : pLook == Look::Disabled ? _disabledColor
                                   : pLook == Look::Hovered  ? hovered
                                                             : _normalColor);
    }
}

void Button::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_interactable", _interactable);
    pVisitor.Property("_targetGraphic", _targetGraphic);
    pVisitor.Property("_normalColor", _normalColor);
    pVisitor.Property("_pressedColor", _pressedColor);
    pVisitor.Property("_disabledColor", _disabledColor);
}

}  // namespace engine
