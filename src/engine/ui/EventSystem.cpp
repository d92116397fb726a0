/*
 * Turns raw input events into handler calls on scene objects, with ProcessEvent as the entry. A
 * press finds the topmost graphic, moves the selection and stores the pointer's state under its
 * id; moves and releases look that state up and do nothing without it. Keys go to the selected
 * object if it handles them, otherwise to the navigator, while text goes to the selected object
 * alone. Enabled systems register in one shared list, from which the current one is taken.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

std::vector<Handle<EventSystem>>& EnabledSystems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = EnabledSystems();
    std::erase_if(systems, [](const Handle<EventSystem>& pHandle) { return pHandle.Get() == nullptr; });
    // The system enabled last is current; when it is disabled, the one enabled before it takes
    // over again.
    return systems.empty() ? nullptr : systems.back().Get();
}

void EventSystem::Update() { _navigator.Update(); }

void EventSystem::OnEnable() { EnabledSystems().push_back(this); }

void EventSystem::OnDisable() {
    // The selection and the hovered object are left as they are; just the held pointers are
    // dropped.
    std::erase_if(EnabledSystems(), [this](const Handle<EventSystem>& pHandle) { return pHandle.Get() == this; });
    // Pointers held across a disable would otherwise end with events to stale targets.
    _pointers.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* pObject) {
    GameObject* previous = _currentSelected.Get();
    if (previous == pObject) {
        return;
    }
    // Stored before the deselect call, so a handler that selects this same object again returns
    // early at the check above.
    _currentSelected = pObject;
    ExecuteEvents::Execute<SelectHandler>(previous, [](SelectHandler& pHandler) { pHandler.OnDeselect(); });
    // A deselect handler may itself have moved the focus; only then is the new one skipped.
    if (_currentSelected.Get() == pObject) {
        ExecuteEvents::Execute<SelectHandler>(pObject, [](SelectHandler& pHandler) { pHandler.OnSelect(); });
    }
}

GameObject* EventSystem::RaycastTopmost(Vector2 pScreenPosition) {
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    // Both lists are in drawing order, so walking them backwards meets the topmost graphic first.
    // The point is converted per canvas because each can have its own scale. A graphic that is no
    // raycast target lets the search go on to what lies beneath it.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const Vector2 point = (*canvas)->ScreenToCanvas(pScreenPosition);
        const std::vector<Graphic*> graphics = (*canvas)->GraphicsInDrawOrder();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            if ((*graphic)->RaycastTarget() && (*graphic)->Raycast(point)) {
                return &(*graphic)->GetGameObject();
            }
        }
    }
    return nullptr;
}

const PointerEventData* EventSystem::PressedPointer(int64_t pPointerId) const {
    const auto found = _pointers.find(pPointerId);
    // Points into the map, so it must not be kept past the pointer's release or a disable, which
    // erase the entry.
    return found == _pointers.end() ? nullptr : &found->second;
}

void EventSystem::ProcessEvent(const InputEvent& pEvent, Vector2 pScreenPosition) {
    switch (pEvent.type) {
        case InputEventType::PointerDown:
            if (pEvent.button == PointerButton::Left) {
                Press(PointerEventData::MOUSE_POINTER_ID, pEvent.button, pScreenPosition, pEvent.modifiers);
            }
            break;
        case InputEventType::PointerMove:
            Move(PointerEventData::MOUSE_POINTER_ID, pScreenPosition, pEvent.modifiers);
            // Hover runs for the mouse alone; finger moves go through Move without it.
            Hover(pScreenPosition, pEvent.modifiers);
            break;
        case InputEventType::PointerUp:
            if (pEvent.button == PointerButton::Left) {
                Release(PointerEventData::MOUSE_POINTER_ID, pScreenPosition, pEvent.modifiers);
            }
            break;
        case InputEventType::TouchDown:
            Press(pEvent.fingerId, PointerButton::Left, pScreenPosition, pEvent.modifiers);
            break;
        case InputEventType::TouchMove:
            Move(pEvent.fingerId, pScreenPosition, pEvent.modifiers);
            break;
        case InputEventType::TouchUp:
            Release(pEvent.fingerId, pScreenPosition, pEvent.modifiers);
            break;
        case InputEventType::Wheel:
            Scroll(pScreenPosition, pEvent.delta, pEvent.modifiers);
            break;
        case InputEventType::KeyDown:
            KeyDown(pEvent);
            break;
        case InputEventType::TextInput:
        case InputEventType::TextEditing:
            SendToSelected(pEvent);
            break;
        default:
            break;
    }
}

void EventSystem::Press(int64_t pPointerId, PointerButton pButton, Vector2 pPosition, KeyModifiers pModifiers) {
    if (_pointers.contains(pPointerId)) {
        // A press without its release (a lost event): finish the old one first.
        Release(pPointerId, pPosition, pModifiers);
    }
    PointerEventData& data = _pointers[pPointerId];
    data = PointerEventData{};
    data.pointerId = pPointerId;
    data.button = pButton;
    data.position = pPosition;
    data.pressPosition = pPosition;
    data.modifiers = pModifiers;
    data.pressed = true;
    data.eligibleForClick = true;

    GameObject* hit = RaycastTopmost(pPosition);
    data.pointerEnter = hit;
    data.rawPointerPress = hit;

    // The selection changes before the pointer-down call, so the object losing the focus hears of
    // it first. A press where no select handler is found clears the selection.
    SetSelectedGameObject(ExecuteEvents::FindHandlerObject<SelectHandler>(hit));
    _navigator.FollowPointer(hit);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        hit, [&data](PointerDownHandler& pHandler) { pHandler.OnPointerDown(data); });
    if (!pressed) {
        // With no pointer-down handler, the object that would take the click counts as pressed, so
        // Release can still match it and send the click.
        pressed = ExecuteEvents::FindHandlerObject<PointerClickHandler>(hit);
    }
    data.pointerPress = pressed;

    // Searched separately from the pressed object: a press on a button inside a scrolling list can
    // have the button as pressed and the list as drag target.
    GameObject* drag = ExecuteEvents::FindHandlerObject<DragHandler>(hit);
    data.pointerDrag = drag;
    ExecuteEvents::Execute<InitializePotentialDragHandler>(
        drag, [&data](InitializePotentialDragHandler& pHandler) { pHandler.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(int64_t pPointerId, Vector2 pPosition, KeyModifiers pModifiers) {
    const auto found = _pointers.find(pPointerId);
    if (found == _pointers.end()) {
        return;
    }
    PointerEventData& data = found->second;
    data.delta = pPosition - data.position;
    data.position = pPosition;
    data.modifiers = pModifiers;
    // Position and delta are already updated here, so they stay current even while nothing takes
    // the drag or it has not started.
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) {
        return;
    }
    if (!data.dragging) {
        // Measured from the press position, not from the last move, so slow motion adds up: with a
        // threshold of 10, three moves of 4 pixels in one direction give 4, 8 and 12, and the
        // third starts the drag. Exactly 10 starts it too. If useDragThreshold is off, the first
        // move does.
        const bool pastDeadZone = (pPosition - data.pressPosition).Length() >= static_cast<float>(_pixelDragThreshold);
        if (data.useDragThreshold && !pastDeadZone) {
            return;
        }
        data.dragging = true;
        ExecuteEvents::Execute<BeginDragHandler>(drag, [&data](BeginDragHandler& pHandler) { pHandler.OnBeginDrag(data); });
        GameObject* pressed = data.pointerPress.Get();
        // When another object takes the drag, the pressed one gets its pointer-up now and loses
        // its click; clearing pointerPress keeps Release from sending a second up. An object that
        // is both pressed and dragged stays pressed and eligible for the click.
        if (pressed && pressed != drag) {
            ExecuteEvents::Execute<PointerUpHandler>(pressed, [&data](PointerUpHandler& pHandler) { pHandler.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    }
    ExecuteEvents::Execute<DragHandler>(drag, [&data](DragHandler& pHandler) { pHandler.OnDrag(data); });
}

void EventSystem::Release(int64_t pPointerId, Vector2 pPosition, KeyModifiers pModifiers) {
    const auto found = _pointers.find(pPointerId);
    if (found == _pointers.end()) {
        return;
    }
    // Handlers may press again or disable this system; work on a copy.
    PointerEventData data = found->second;
    _pointers.erase(found);
    data.delta = pPosition - data.position;
    data.position = pPosition;
    data.modifiers = pModifiers;
    data.pressed = false;

    GameObject* hit = RaycastTopmost(pPosition);
    data.pointerEnter = hit;
    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<PointerUpHandler>(pressed, [&data](PointerUpHandler& pHandler) { pHandler.OnPointerUp(data); });
    // The click needs the release to resolve to the object that was pressed. Releasing over a
    // label inside a button resolves to the button, so that still clicks; sliding off it does not.
    // If a child took the pointer-down and its parent handles clicks, the two differ and no click
    // is sent.
    if (pressed && data.eligibleForClick && ExecuteEvents::FindHandlerObject<PointerClickHandler>(hit) == pressed) {
        ExecuteEvents::Execute<PointerClickHandler>(pressed,
                                                    [&data](PointerClickHandler& pHandler) { pHandler.OnPointerClick(data); });
    }
    // The end of the drag comes last, after the pointer-up and any click.
    if (data.dragging) {
        data.dragging = false;
        ExecuteEvents::Execute<EndDragHandler>(data.pointerDrag.Get(),
                                               [&data](EndDragHandler& pHandler) { pHandler.OnEndDrag(data); });
    }
}

void EventSystem::Scroll(Vector2 pPosition, Vector2 pNotches, KeyModifiers pModifiers) {
    // A wheel event uses fresh data and leaves the stored state of held pointers untouched.
    PointerEventData data;
    data.position = pPosition;
    data.scrollDelta = pNotches;
    data.modifiers = pModifiers;
    GameObject* hit = RaycastTopmost(pPosition);
    data.pointerEnter = hit;
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(hit, [&data](ScrollHandler& pHandler) { pHandler.OnScroll(data); });
}

void EventSystem::KeyDown(const InputEvent& pEvent) {
    // Tab, with or without shift, goes to the navigator even when a text field has the focus, so
    // the keyboard can leave the field. With ctrl or alt it counts as an ordinary key.
    const bool tab = pEvent.key == Key::Tab && !pEvent.modifiers.ctrl && !pEvent.modifiers.alt;
    GameObject* selected = _currentSelected.Get();
    const bool takesKeys = selected && !ExecuteEvents::HandlersOn<KeyboardHandler>(*selected).empty();
    if (!tab && takesKeys) {
        SendToSelected(pEvent);
        return;
    }
    _navigator.HandleKey(pEvent, *this);
}

void EventSystem::Hover(Vector2 pPosition, KeyModifiers pModifiers) {
    // A held button is a press or a drag, not a hover; the pointer's state stays as it was.
    if (!_pointers.empty()) {
        return;
    }
    // Compared by click handler, not by graphic: moving from a button's background to its label
    // resolves to the same button, so no exit and enter are sent.
    GameObject* hovered = ExecuteEvents::FindHandlerObject<PointerClickHandler>(RaycastTopmost(pPosition));
    GameObject* previous = _hovered.Get();
    if (hovered == previous) {
        return;
    }
    PointerEventData data;
    data.pointerId = PointerEventData::MOUSE_POINTER_ID;
    data.position = pPosition;
    data.modifiers = pModifiers;
    // Stored before the handlers run; the old object's exit then comes before the new one's enter.
    _hovered = hovered;
    ExecuteEvents::Execute<PointerExitHandler>(previous, [&data](PointerExitHandler& pHandler) { pHandler.OnPointerExit(data); });
    ExecuteEvents::Execute<PointerEnterHandler>(hovered,
                                                [&data](PointerEnterHandler& pHandler) { pHandler.OnPointerEnter(data); });
}

void EventSystem::SendToSelected(const InputEvent& pEvent) {
    GameObject* selected = _currentSelected.Get();
    if (!selected) {
        return;
    }
    if (pEvent.type == InputEventType::KeyDown) {
        const KeyEventData key{pEvent.key, pEvent.rawKeyCode, pEvent.modifiers, pEvent.repeat};
        ExecuteEvents::Execute<KeyboardHandler>(selected, [&key](KeyboardHandler& pHandler) { pHandler.OnKeyDown(key); });
    } else if (pEvent.type == InputEventType::TextInput) {
        ExecuteEvents::Execute<KeyboardHandler>(selected,
                                                [&pEvent](KeyboardHandler& pHandler) { pHandler.OnTextInput(pEvent.text); });
    } else {
        ExecuteEvents::Execute<KeyboardHandler>(selected, [&pEvent](KeyboardHandler& pHandler) {
            pHandler.OnTextEditing(pEvent.text, pEvent.editingStart, pEvent.editingLength);
        });
    }
}

void EventSystem::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    // The threshold is in screen pixels, as Move compares it with unscaled pointer positions.
    pVisitor.Property("_pixelDragThreshold", _pixelDragThreshold);
}

}  // namespace engine
