#pragma once

#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns input events into UI events: finds the topmost raycast target under a pointer,
// delivers presses, clicks and drags, keeps the keyboard focus and routes keys and text to
// the focused object. One is current at a time (the last enabled).
//
// Each pointer (the mouse's left button, each finger) goes through this machine:
//
//   state     input                      what happens                              next
//   idle      press                      focus moves to the nearest select handler  pressed
//                                        up from the hit (or is cleared); pointer
//                                        down bubbles up from the hit, the object
//                                        that takes it (else the nearest click
//                                        handler) captures the pointer; the nearest
//                                        drag handler is chosen and initialised
//   pressed   move within the dead zone  nothing
//   pressed   move past the dead zone    begin drag, then drag, on the drag object; dragging
//             (a drag object exists)     if it is not the pressed object, that one
//                                        gets pointer up now and loses its click
//   dragging  move                       drag                                      dragging
//   pressed   release                    pointer up on the pressed object; click    idle
//   dragging                             too when the nearest click handler under
//                                        the pointer is the pressed object and the
//                                        click was not lost; then end drag
//
// The dead zone is measured from the press position, in screen pixels. Wheel notches go to
// the nearest scroll handler under the pointer. A mouse moving with no button held hovers:
// the nearest click handler under it hears the pointer enter, and exit when it leaves (a
// finger never hovers).
//
// Keys: Tab always moves the focus (see FocusNavigator); any other key goes to the selected
// object when it takes the keyboard (a text field, a drag handle), else to the navigator
// (Enter, Space, the arrows and the page keys on the focused button).
class EventSystem final : public Behaviour {
    FIGURIO_COMPONENT(EventSystem)

public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;

    static EventSystem* Current();

    int PixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pPixels) { _pixelDragThreshold = pPixels; }

    GameObject* CurrentSelectedGameObject() const { return _currentSelected.Get(); }
    // Moves the keyboard focus: deselect on the old object, select on the new one.
    void SetSelectedGameObject(GameObject* pObject);

    // The topmost raycast target under a screen point, over every active canvas.
    static GameObject* RaycastTopmost(Vector2 pScreenPosition);

    // Handles one event; positions are screen pixels (y up).
    void ProcessEvent(const InputEvent& pEvent, Vector2 pScreenPosition);

    // The pressed pointer with this id, or null.
    const PointerEventData* PressedPointer(int64_t pPointerId) const;
    bool IsPointerPressed() const { return !_pointers.empty(); }

    FocusNavigator& Navigator() { return _navigator; }
    const FocusNavigator& Navigator() const { return _navigator; }
    // The object the mouse hovers, or null.
    GameObject* Hovered() const { return _hovered.Get(); }

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(int64_t pPointerId, PointerButton pButton, Vector2 pPosition, KeyModifiers pModifiers);
    void Move(int64_t pPointerId, Vector2 pPosition, KeyModifiers pModifiers);
    void Release(int64_t pPointerId, Vector2 pPosition, KeyModifiers pModifiers);
    void Scroll(Vector2 pPosition, Vector2 pNotches, KeyModifiers pModifiers);
    void SendToSelected(const InputEvent& pEvent);
    void Hover(Vector2 pPosition, KeyModifiers pModifiers);
    void KeyDown(const InputEvent& pEvent);

    int _pixelDragThreshold = DEFAULT_DRAG_THRESHOLD;
    Handle<GameObject> _currentSelected;
    std::map<int64_t, PointerEventData> _pointers;
    FocusNavigator _navigator;
    Handle<GameObject> _hovered;
};

}  // namespace engine
