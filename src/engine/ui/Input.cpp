/*
 * Turns input events into state that can be asked for at any time in a frame. BeginFrame comes
 * first and clears what lasts a single frame, then Apply folds in each event; held keys, the held
 * button and live touches carry over. Touches also drive the mouse state, so code that reads only
 * the mouse works with a finger.
 */
#include "engine/ui/Input.h"

#include <algorithm>

namespace engine {
namespace {

Input::Touch* FindTouch(std::vector<Input::Touch>& pTouches, int64_t pFingerId) {
    for (Input::Touch& touch : pTouches) {
        // A finger id may come back in the frame its last touch ended, while the ended entry is
        // still listed, so that entry is skipped.
        if (touch.fingerId == pFingerId && touch.phase != Input::TouchPhase::Ended) {
            return &touch;
        }
    }
    return nullptr;
}

}  // namespace

bool Input::TakeBackKey() {
    // The first caller in a frame takes the back press and later callers get false, so one press
    // closes one thing.
    if (!_backDown || _backUsed) {
        return false;
    }
    _backUsed = true;
    return true;
}

void Input::BeginFrame() {
    _backDown = false;
    _backUsed = false;
    _pressed.clear();
    _mouseDown = false;
    _mouseUp = false;
    _scrollDelta = {};
    // Scales multiply, so 1 stands for no pinch.
    _pinchScale = 1;
    // Ended touches stay listed for the rest of their frame so readers can see the end, and are
    // dropped here.
    std::erase_if(_touches, [](const Touch& pTouch) { return pTouch.phase == TouchPhase::Ended; });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

void Input::Apply(const InputEvent& pEvent, Vector2 pScreenPosition, Vector2 pScreenDelta) {
    switch (pEvent.type) {
        case InputEventType::PointerDown:
            _modifiers = pEvent.modifiers;
            _mousePosition = pScreenPosition;
            if (pEvent.button == PointerButton::Left) {
                _mouseHeld = true;
                // Down and up are separate from held: a click that begins and ends within one
                // frame leaves both set, although held is false again.
                _mouseDown = true;
            }
            break;
        case InputEventType::PointerMove:
            _modifiers = pEvent.modifiers;
            _mousePosition = pScreenPosition;
            break;
        case InputEventType::PointerUp:
            _modifiers = pEvent.modifiers;
            _mousePosition = pScreenPosition;
            if (pEvent.button == PointerButton::Left) {
                _mouseHeld = false;
                _mouseUp = true;
            }
            break;
        case InputEventType::Wheel:
            _modifiers = pEvent.modifiers;
            _mousePosition = pScreenPosition;
            // Several wheel events in one frame add up.
            _scrollDelta += pEvent.delta;
            break;
        case InputEventType::PinchBegin:
            _pinching = true;
            _pinchPosition = pScreenPosition;
            break;
        case InputEventType::PinchUpdate:
            _pinchPosition = pScreenPosition;
            // Steps multiply, so two of 1.1 make 1.21. A scale of zero or less would wipe out or
            // flip the product and is ignored.
            if (pEvent.scale > 0) {
                _pinchScale *= pEvent.scale;
            }
            break;
        case InputEventType::PinchEnd:
            _pinching = false;
            _pinchPosition = pScreenPosition;
            break;
        case InputEventType::TouchDown: {
            // Worked out before the new touch is added, which would otherwise count itself. Only a
            // finger landing with no other down presses the mouse.
            const bool first = std::none_of(_touches.begin(), _touches.end(),
                                            [](const Touch& pTouch) { return pTouch.phase != TouchPhase::Ended; });
            _touches.push_back({pEvent.fingerId, pScreenPosition, {}, TouchPhase::Began});
            if (first) {
                _mousePosition = pScreenPosition;
                _mouseHeld = true;
                _mouseDown = true;
            }
            break;
        }
        case InputEventType::TouchMove:
            if (Touch* touch = FindTouch(_touches, pEvent.fingerId)) {
                // Deltas add up over the frame while the position is the latest: moves of 3 and 4
                // give 7.
                touch->deltaPosition += pScreenDelta;
                touch->position = pScreenPosition;
                // A touch that lands and moves in the same frame stays Began, so readers do not
                // miss its start.
                if (touch->phase != TouchPhase::Began) {
                    touch->phase = TouchPhase::Moved;
                }
                // The oldest live touch leads the mouse. The search finds at least this touch, so
                // the result can be dereferenced. When the leading finger lifts, the next one
                // takes over at its next move.
                if (touch == &*std::find_if(_touches.begin(), _touches.end(), [](const Touch& pTouch) {
                        return pTouch.phase != TouchPhase::Ended;
                    })) {
                    _mousePosition = pScreenPosition;
                }
            }
            break;
        case InputEventType::TouchUp:
            if (Touch* touch = FindTouch(_touches, pEvent.fingerId)) {
                touch->position = pScreenPosition;
                touch->phase = TouchPhase::Ended;
                const bool anyLeft = std::any_of(_touches.begin(), _touches.end(),
                                                 [](const Touch& pTouch) { return pTouch.phase != TouchPhase::Ended; });
                // The mouse is released only when the last finger lifts.
                if (!anyLeft) {
                    _mouseHeld = false;
                    _mouseUp = true;
                }
            }
            break;
        case InputEventType::KeyDown:
            _modifiers = pEvent.modifiers;
            // Key repeats do not count as new presses, though the key is still recorded as held.
            if (!pEvent.repeat) {
                _pressed.insert(pEvent.key);
            }
            _held.insert(pEvent.key);
            break;
        case InputEventType::KeyUp:
            _modifiers = pEvent.modifiers;
            // The key stays in _pressed, so a tap shorter than a frame is still seen.
            _held.erase(pEvent.key);
            break;
        case InputEventType::Back:
            _backDown = true;
            break;
        default:
            break;
    }
}

void Input::Reset() {
    // Clears the single-frame state; the lines below clear what BeginFrame lets carry over,
    // including touches still down.
    BeginFrame();
    _held.clear();
    _modifiers = {};
    _mousePosition = {};
    _mouseHeld = false;
    _touches.clear();
    _pinching = false;
    _pinchPosition = {};
}

}  // namespace engine
