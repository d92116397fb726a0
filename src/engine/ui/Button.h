#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable element. Its look is a tint of the target graphic (and, when set, a sprite
// swapped in on an image target while pressed):
//
//   look      input                                       next look
//   normal    press (interactable)                        pressed
//   normal    the mouse comes over it (interactable)      hovered
//   hovered   the mouse leaves                            normal
//   hovered   press                                       pressed
//   pressed   release, or the press taken over by a drag  hovered if the mouse is over it, else normal
//   any       interactable switched off                   disabled
//   disabled  interactable switched on                    normal
//
// A click (a release over the button after a press on it) calls the listeners of OnClick()
// when the button is interactable. The hovered look shades the surface by HOVER_SHADE: a tint
// can only darken, and the app's surfaces are mostly white, where a darker shade is what shows.
class Button : public Behaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
    FIGURIO_COMPONENT(Button)

public:
    enum class Look { Normal, Hovered, Pressed, Disabled };
    static constexpr float HOVER_SHADE = 0.96f;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool pInteractable);
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* pGraphic);
    engine::Color NormalColor() const { return _normalColor; }
    void SetNormalColor(engine::Color pColor);
    engine::Color PressedColor() const { return _pressedColor; }
    void SetPressedColor(engine::Color pColor);
    engine::Color DisabledColor() const { return _disabledColor; }
    void SetDisabledColor(engine::Color pColor);
    // Shown on an image target while pressed; none keeps the image's own sprite.
    void SetPressedSprite(SpritePtr pSprite);

    UiEvent<>& OnClick() { return _onClick; }
    // A click from elsewhere than the pointer (a key that stands for the button): calls the
    // listeners when the button is interactable and active, as a click on it would.
    void Press();
    Look CurrentLook() const { return _look; }

    void OnPointerDown(PointerEventData& pEvent) override;
    void OnPointerUp(PointerEventData& pEvent) override;
    void OnPointerClick(PointerEventData& pEvent) override;
    void OnPointerEnter(PointerEventData& pEvent) override;
    void OnPointerExit(PointerEventData& pEvent) override;

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyLook(Look pLook);
    // The look when nothing presses it: normal or hovered.
    Look RestingLook() const { return _hovered ? Look::Hovered : Look::Normal; }

    bool _interactable = true;
    Handle<Graphic> _targetGraphic;
    engine::Color _normalColor = engine::Color::White();
    engine::Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    engine::Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpritePtr _pressedSprite;
    SpritePtr _normalSprite;
    bool _pressed = false;
    bool _hovered = false;
    Look _look = Look::Normal;
    UiEvent<> _onClick;
};

}  // namespace engine
