/*
 * Turns key and event type values into fixed English names. Both functions return views of string
 * literals, which stay valid for the whole run, so callers need not copy them.
 */
#include "engine/platform/InputEvent.h"

namespace engine {

// The switch has no default on purpose of checking: a compiler that warns about unhandled
// enumerators can then point out a new Key without a name here.
std::string_view KeyName(Key pKey) {
    switch (pKey) {
        case Key::Other: return "Other";
        case Key::Escape: return "Escape";
        case Key::Enter: return "Enter";
        case Key::Tab: return "Tab";
        case Key::Backspace: return "Backspace";
        case Key::Delete: return "Delete";
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::Up: return "Up";
        case Key::Down: return "Down";
        case Key::Home: return "Home";
        case Key::End: return "End";
        case Key::PageUp: return "PageUp";
        case Key::PageDown: return "PageDown";
        case Key::Space: return "Space";
        case Key::A: return "A";
        case Key::C: return "C";
        case Key::V: return "V";
        case Key::X: return "X";
        case Key::Y: return "Y";
        case Key::Z: return "Z";
        case Key::Q: return "Q";
        case Key::S: return "S";
        case Key::F3: return "F3";
    }
    // Reached only by a number cast to Key that matches no enumerator, such as 100. The result
    // reads the same as for Key::Other, so the name alone does not tell the two apart.
    return "Other";
}

std::string_view InputEventTypeName(InputEventType pType) {
    switch (pType) {
        case InputEventType::PointerDown: return "PointerDown";
        case InputEventType::PointerMove: return "PointerMove";
        case InputEventType::PointerUp: return "PointerUp";
        case InputEventType::Wheel: return "Wheel";
        case InputEventType::TouchDown: return "TouchDown";
        case InputEventType::TouchMove: return "TouchMove";
        case InputEventType::TouchUp: return "TouchUp";
        case InputEventType::KeyDown: return "KeyDown";
        case InputEventType::KeyUp: return "KeyUp";
        case InputEventType::Back: return "Back";
        case InputEventType::TextInput: return "TextInput";
        case InputEventType::TextEditing: return "TextEditing";
        case InputEventType::Resize: return "Resize";
        case InputEventType::Expose: return "Expose";
        case InputEventType::Quit: return "Quit";
        case InputEventType::PinchBegin: return "PinchBegin";
        case InputEventType::PinchUpdate: return "PinchUpdate";
        case InputEventType::PinchEnd: return "PinchEnd";
    }
    // Unlike the fallback of KeyName, this text belongs to no enumerator, so it marks a value
    // outside the enum.
    return "Unknown";
}

}  // namespace engine
