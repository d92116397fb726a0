#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/platform/InputEvent.h"

namespace engine {

// What the event system knows about one pointer (the mouse, or one finger) while it is
// pressed, handed to every handler it calls. Positions are screen pixels, origin bottom-left,
// y up; `delta` is the motion since the previous event of this pointer.
struct PointerEventData {
    static constexpr int64_t MOUSE_POINTER_ID = -1;

    int64_t pointerId = MOUSE_POINTER_ID;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Wheel notches: y positive away from the user, x positive to the right.
    Vector2 scrollDelta;
    KeyModifiers modifiers;

    // The topmost raycast target under the pointer at this event.
    Handle<GameObject> pointerEnter;
    // The object that took the press (its up and click events go there, wherever the pointer is).
    Handle<GameObject> pointerPress;
    // The raycast target hit at the press, whether or not anything handled the press.
    Handle<GameObject> rawPointerPress;
    // The object that takes this pointer's drag events, chosen at the press.
    Handle<GameObject> pointerDrag;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // Cleared by an initialise-drag handler that wants its drag to begin at the first motion.
    bool useDragThreshold = true;
    // Set by a handler to stop the search for further handlers of the same event.
    bool used = false;
};

}  // namespace engine
