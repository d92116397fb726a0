#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Keys the engine names. Everything else arrives as Key::Other with its raw code kept, so a
// consumer can still tell two unnamed keys apart.
enum class Key {
    Other,
    Escape,
    Enter,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Space,
    A,
    C,
    V,
    X,
    Y,
    Z,
    Q,
    S,
    F3,
};

std::string_view KeyName(Key pKey);

enum class PointerButton { None, Left, Middle, Right };

// Held modifier keys at the time of the event.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    constexpr bool operator==(const KeyModifiers&) const = default;
};

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    // The back key of a phone: Escape on a keyboard and the mouse's back (X1) button. Escape
    // also arrives as a KeyDown, so a focused text field can see it; the back button does not.
    Back,
    TextInput,
    // IME composition in progress: the text shown under the caret before it is committed.
    TextEditing,
    // The frame size changed; the app should compose at the new size.
    Resize,
    // The desktop lost what the window showed; the window repaints its last frame by itself.
    Expose,
    Quit,
    // A pinch on a touchpad, where the desktop reports one: two fingers down, each change of
    // their spread, the fingers lifted. A ctrl + wheel notch is a step of the same kind.
    PinchBegin,
    PinchUpdate,
    PinchEnd,
};

std::string_view InputEventTypeName(InputEventType pType);

// One input event in plain data. Positions are in frame pixels, the pixels the app composes
// into: origin at the top-left of the frame, y down, the same orientation as image rows.
// They can lie outside the frame while a pointer is held and dragged beyond the window.
struct InputEvent {
    InputEventType type = InputEventType::Quit;
    Vector2 position;
    // Wheel: scroll amount in notches, y positive away from the user, x positive to the right.
    // Pointer and touch moves: motion since the previous event of that pointer, in frame pixels.
    Vector2 delta;
    PointerButton button = PointerButton::None;
    // Touch finger id, stable from TouchDown to TouchUp; -1 for the mouse.
    int64_t fingerId = -1;
    Key key = Key::Other;
    int32_t rawKeyCode = 0;
    bool repeat = false;
    KeyModifiers modifiers;
    // TextInput: the committed UTF-8 text. TextEditing: the composition text.
    std::string text;
    // TextEditing: the cursor and selection inside the composition, in code points.
    int editingStart = 0;
    int editingLength = 0;
    // PinchUpdate: the spread of the fingers over their spread at the previous step (above 1
    // when they move apart). Pinch events' position is the pointer the pinch scales about.
    float scale = 1;
    // Resize: the new frame size in pixels.
    int width = 0;
    int height = 0;
    // Milliseconds since the window opened, from the desktop's own clock.
    uint32_t timestamp = 0;
};

}  // namespace engine
