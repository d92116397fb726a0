#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/InputEvent.h"

namespace engine {

// The state of the input devices this frame, for code that polls rather than handles events:
// the back key, held and pressed keys, the primary pointer, the fingers on the screen, the
// wheel. Positions are screen pixels, origin bottom-left, y up.
class Input {
public:
    enum class TouchPhase { Began, Moved, Stationary, Ended };

    struct Touch {
        int64_t fingerId = 0;
        Vector2 position;
        // Motion since the previous frame.
        Vector2 deltaPosition;
        TouchPhase phase = TouchPhase::Began;
    };

    // The back key (Escape, the mouse's back button) went down this frame.
    static bool BackKeyDown() { return _backDown; }
    // Whoever acts on this frame's back key marks it used, so that what lies beneath does not
    // act on it too. A focused field that takes Escape marks it before the back event itself
    // is applied, so the mark stands for the whole frame either way.
    static void UseBackKey() { _backUsed = true; }
    static bool BackKeyUsed() { return _backUsed; }
    // Uses the back key when it went down this frame and nobody used it yet; true then.
    static bool TakeBackKey();
    static bool GetKey(Key pKey) { return _held.contains(pKey); }
    static bool GetKeyDown(Key pKey) { return _pressed.contains(pKey); }
    static KeyModifiers Modifiers() { return _modifiers; }

    // The mouse, or the first finger while fingers are down.
    static Vector2 MousePosition() { return _mousePosition; }
    static bool GetMouseButton() { return _mouseHeld; }
    static bool GetMouseButtonDown() { return _mouseDown; }
    static bool GetMouseButtonUp() { return _mouseUp; }
    // Wheel notches this frame.
    static Vector2 MouseScrollDelta() { return _scrollDelta; }
    // A touchpad pinch: the scale its steps this frame make together (1 for none), whether its
    // fingers are still down, and the pointer it scales about.
    static float TouchpadPinchScale() { return _pinchScale; }
    static bool TouchpadPinching() { return _pinching; }
    static Vector2 TouchpadPinchPosition() { return _pinchPosition; }

    // Fingers down this frame, those lifted this frame included (phase Ended), in the order
    // they touched.
    static size_t TouchCount() { return _touches.size(); }
    static const Touch& GetTouch(size_t pIndex) { return _touches[pIndex]; }
    static const std::vector<Touch>& Touches() { return _touches; }

    // Frame bookkeeping, called by the UI system: forget the last frame's edges, then apply
    // each event. pScreenPosition is the event's position in screen space.
    static void BeginFrame();
    static void Apply(const InputEvent& pEvent, Vector2 pScreenPosition, Vector2 pScreenDelta);
    static void Reset();

private:
    static inline bool _backDown = false;
    static inline bool _backUsed = false;
    static inline std::set<Key> _held;
    static inline std::set<Key> _pressed;
    static inline KeyModifiers _modifiers;
    static inline Vector2 _mousePosition;
    static inline bool _mouseHeld = false;
    static inline bool _mouseDown = false;
    static inline bool _mouseUp = false;
    static inline Vector2 _scrollDelta;
    static inline float _pinchScale = 1;
    static inline bool _pinching = false;
    static inline Vector2 _pinchPosition;
    static inline std::vector<Touch> _touches;
};

}  // namespace engine
