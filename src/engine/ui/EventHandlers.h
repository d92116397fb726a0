#pragma once

#include <string_view>

#include "engine/platform/InputEvent.h"

namespace engine {

struct PointerEventData;

// The events the event system delivers. A component receives one by deriving from its handler
// (besides Component or Behaviour); the event goes to the nearest object, from the one hit up
// through its ancestors, that has an active handler, and to every such handler on that object.
// They are grouped in one header because each is a single function.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& pEvent) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& pEvent) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& pEvent) = 0;
};

// Called at the press on the object that will take the drag, before any drag motion.
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& pEvent) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& pEvent) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& pEvent) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& pEvent) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& pEvent) = 0;
};

// A mouse pointer (not a finger) came over the object or left it: hover.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& pEvent) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& pEvent) = 0;
};

// A strip of buttons that turns pages (a pager on a scroll view's object): the keyboard asks it
// for the next (+1) or previous (-1) page when the focus moves past what it shows, or at the
// page keys. True when a page turn started.
class PageHandler {
public:
    virtual ~PageHandler() = default;
    virtual bool OnPage(int pDirection) = 0;
    virtual bool IsTurningPage() const = 0;
};

// Keyboard focus: the selected object gets key and text events.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

struct KeyEventData {
    Key key = Key::Other;
    int32_t rawKeyCode = 0;
    KeyModifiers modifiers;
    bool repeat = false;
};

class KeyboardHandler {
public:
    virtual ~KeyboardHandler() = default;
    virtual void OnKeyDown(const KeyEventData& pEvent) = 0;
    virtual void OnTextInput(std::string_view pText) = 0;
    // IME composition in progress: the text under the caret, not yet committed.
    virtual void OnTextEditing(std::string_view pComposition, int pCursor, int pSelectionLength) = 0;
};

}  // namespace engine
