/*
 * Converts one SDL event at a time into engine events appended to the caller's vector. Mouse and
 * finger coordinates go through the stored viewport, so it has to match the window the events came
 * from. Key events also update the stored modifiers, which later button and wheel events copy;
 * events therefore need to be translated in the order they arrived. Event types without a case add
 * nothing.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>

namespace engine {

namespace {

// None stands for a button the engine does not name, and Translate drops such an event.
PointerButton ButtonFromSdl(uint8_t pButton) {
    switch (pButton) {
        case SDL_BUTTON_LEFT: return PointerButton::Left;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        default: return PointerButton::None;
    }
}

// The state is a bit mask and may hold several buttons, while a move event carries one. Left wins
// over right and right over middle, so left and middle held together give Left.
PointerButton HeldButtonFromSdl(uint32_t pState) {
    if (pState & SDL_BUTTON_LMASK) {
        return PointerButton::Left;
    }
    if (pState & SDL_BUTTON_RMASK) {
        return PointerButton::Right;
    }
    if (pState & SDL_BUTTON_MMASK) {
        return PointerButton::Middle;
    }
    return PointerButton::None;
}

}  // namespace

KeyModifiers SdlEventTranslator::ModifiersFromSdl(uint16_t pMod) {
    // Each of these masks covers the left and the right key of its kind, so any set bit counts as
    // held.
    return {(pMod & KMOD_SHIFT) != 0, (pMod & KMOD_CTRL) != 0, (pMod & KMOD_ALT) != 0};
}

Key SdlEventTranslator::KeyFromSdl(int32_t pKeyCode) {
    // These are key codes, which follow the keyboard layout, not physical positions: SDLK_a is the
    // key that types an a. The two Enter keys become one Key and can still be told apart by
    // rawKeyCode.
    switch (pKeyCode) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_SPACE: return Key::Space;
        case SDLK_a: return Key::A;
        case SDLK_c: return Key::C;
        case SDLK_v: return Key::V;
        case SDLK_x: return Key::X;
        case SDLK_y: return Key::Y;
        case SDLK_z: return Key::Z;
        case SDLK_q: return Key::Q;
        case SDLK_s: return Key::S;
        case SDLK_F3: return Key::F3;
        default: return Key::Other;
    }
}

void SdlEventTranslator::Translate(const SDL_Event& pEvent, std::vector<InputEvent>& pOut) {
    InputEvent event;
    event.timestamp = pEvent.common.timestamp;
    switch (pEvent.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = pEvent.button;
            // Touches arrive on their own; SDL's mouse copies of them would double every tap.
            if (button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            // Computed before the back button is handled, so a Back from the mouse carries a
            // position; one from the keyboard leaves it at its default.
            event.position = _viewport.WindowToFrame({static_cast<float>(button.x), static_cast<float>(button.y)});
            if (button.button == SDL_BUTTON_X1) {
                // The press alone gives the Back; the release is swallowed, or one click would go
                // back twice.
                if (pEvent.type == SDL_MOUSEBUTTONDOWN) {
                    event.type = InputEventType::Back;
                    pOut.push_back(std::move(event));
                }
                return;
            }
            event.button = ButtonFromSdl(button.button);
            if (event.button == PointerButton::None) {
                return;
            }
            event.type = pEvent.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            event.modifiers = _modifiers;
            pOut.push_back(std::move(event));
            return;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& motion = pEvent.motion;
            if (motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            event.type = InputEventType::PointerMove;
            event.position = _viewport.WindowToFrame({static_cast<float>(motion.x), static_cast<float>(motion.y)});
            // Motion is a difference between two points, so it takes the delta conversion instead
            // of the position one.
            event.delta = _viewport.WindowDeltaToFrame({static_cast<float>(motion.xrel), static_cast<float>(motion.yrel)});
            event.button = HeldButtonFromSdl(motion.state);
            pOut.push_back(std::move(event));
            return;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& wheel = pEvent.wheel;
            if (wheel.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            // With flipped scrolling SDL reports the opposite sign. Multiplying by -1 restores the
            // event's convention: a y of -1 becomes 1, away from the user.
            const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            event.type = InputEventType::Wheel;
            event.position = _viewport.WindowToFrame({static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY)});
            // The precise values keep fractions of a notch, such as 0.25 from a touchpad, which
            // SDL's whole-number fields cannot hold.
            event.delta = {wheel.preciseX * flip, wheel.preciseY * flip};
            event.modifiers = _modifiers;
            pOut.push_back(std::move(event));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = pEvent.tfinger;
            event.type = pEvent.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                         : pEvent.type == SDL_FINGERUP   ? InputEventType::TouchUp
                                                         : InputEventType::TouchMove;
            event.fingerId = static_cast<int64_t>(finger.fingerId);
            event.position = _viewport.NormalizedToFrame({finger.x, finger.y});
            const PixelSize window = _viewport.Window();
            // SDL gives finger motion as a share of the window, so it is scaled to window pixels
            // first: a dx of 0.1 in a window 800 wide is 80 pixels, which then become frame
            // pixels.
            event.delta = _viewport.WindowDeltaToFrame({finger.dx * window.width, finger.dy * window.height});
            pOut.push_back(std::move(event));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_KeyboardEvent& keyboard = pEvent.key;
            event.type = pEvent.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            event.rawKeyCode = keyboard.keysym.sym;
            event.key = KeyFromSdl(keyboard.keysym.sym);
            event.repeat = keyboard.repeat != 0;
            // Stored on press and release alike, so that a wheel event later in the same batch
            // sees the modifiers as they were at that point.
            _modifiers = ModifiersFromSdl(keyboard.keysym.mod);
            event.modifiers = _modifiers;
            // Repeats are left out: a held Escape goes on giving KeyDown events but only one Back.
            const bool backKey = pEvent.type == SDL_KEYDOWN && !event.repeat &&
                                 (event.key == Key::Escape || keyboard.keysym.sym == SDLK_AC_BACK);
            if (keyboard.keysym.sym != SDLK_AC_BACK) {
                // Copied, not moved, because the Back built below still reads the timestamp and
                // modifiers from it.
                pOut.push_back(event);
            }
            if (backKey) {
                InputEvent back;
                back.type = InputEventType::Back;
                back.timestamp = event.timestamp;
                back.modifiers = event.modifiers;
                pOut.push_back(std::move(back));
            }
            return;
        }
        case SDL_TEXTINPUT:
            event.type = InputEventType::TextInput;
            // The characters lie in a buffer inside the SDL event; the assignment copies them, so
            // the result outlives pEvent.
            event.text = pEvent.text.text;
            pOut.push_back(std::move(event));
            return;
        case SDL_TEXTEDITING:
            event.type = InputEventType::TextEditing;
            event.text = pEvent.edit.text;
            event.editingStart = pEvent.edit.start;
            event.editingLength = pEvent.edit.length;
            pOut.push_back(std::move(event));
            return;
        case SDL_QUIT:
            event.type = InputEventType::Quit;
            pOut.push_back(std::move(event));
            return;
        default:
            return;
    }
}

}  // namespace engine
