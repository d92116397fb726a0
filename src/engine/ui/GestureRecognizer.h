#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class GestureState { Possible, Began, Executing, Ended, Failed };

// A pinch without fingers on the screen, as a desktop makes one: ctrl + wheel notches and a
// touchpad's pinch, gathered for one frame.
struct DesktopPinch {
    // The scale this frame's steps make together; 1 for none.
    float multiplier = 1;
    // A touchpad pinch is going on (its fingers are down), with or without a step now.
    bool held = false;
    // The pointer the pinch scales about, screen pixels, y up.
    Vector2 position;
};

const char* GestureStateName(GestureState pState);

// Recognises one kind of gesture from the fingers on the screen (the mouse counts as one
// finger while its button is held). Registered recognisers are updated once a frame, after the
// frame's input, by GestureSystem.
//
//   state      input                                         next (callbacks get each)
//   possible   fingers in range move past the start          began, then executing at once
//              threshold from where they were first in range
//   possible   another recogniser executes and may not run    failed
//              beside this one
//   executing  an update with motion                         executing (with this update's delta)
//   executing  the finger count leaves the range             ended
//   ended,     the next update                               possible (no callback)
//   failed     (failed waits until every finger is lifted)
//
// Distances are in gesture units: UNIT_PIXELS screen pixels each.
class GestureRecognizer {
public:
    static constexpr float UNIT_PIXELS = 160;
    using StateCallback = std::function<void(GestureRecognizer&)>;
    using CallbackId = uint64_t;

    virtual ~GestureRecognizer() = default;

    GestureState State() const { return _state; }
    float ThresholdUnits() const { return _thresholdUnits; }
    void SetThresholdUnits(float pUnits) { _thresholdUnits = pUnits; }
    int MinimumNumberOfTouchesToTrack() const { return _minimumTouches; }
    void SetMinimumNumberOfTouchesToTrack(int pCount) { _minimumTouches = pCount; }
    int MaximumNumberOfTouchesToTrack() const { return _maximumTouches; }
    void SetMaximumNumberOfTouchesToTrack(int pCount) { _maximumTouches = pCount; }
    // Lets both recognisers execute at the same time (it works both ways).
    void AllowSimultaneousExecution(GestureRecognizer& pOther);
    bool MayRunWith(const GestureRecognizer& pOther) const;

    CallbackId AddStateUpdated(StateCallback pCallback);
    void RemoveStateUpdated(CallbackId pId);

    // The motion of the tracked fingers' centre since the last update, screen pixels, y up.
    float DeltaX() const { return _delta.x; }
    float DeltaY() const { return _delta.y; }
    Vector2 FocusPosition() const { return _focus; }
    // Whether the number of tracked fingers is within the minimum and maximum.
    bool TrackedTouchCountIsWithinBounds() const { return _withinBounds; }

    // One update from the fingers down now (screen pixels) and the desktop's pinch; the
    // gesture system calls it.
    void Update(const std::vector<Vector2>& pTouches, const DesktopPinch& pPinch);
    // Back to possible without callbacks.
    void Reset();

protected:
    GestureRecognizer(int pMinimumTouches, int pMaximumTouches);
    // How far the gesture has gone from its start, in pixels, for the start threshold.
    virtual float Progress(const std::vector<Vector2>& pTouches) const = 0;
    // Called when the tracked fingers start being in range and at each update after.
    virtual void Track(const std::vector<Vector2>& pTouches, bool pFirst) = 0;
    // A step of the desktop's pinch (ctrl + wheel, a touchpad) by pMultiplier; true when this
    // gesture takes it, which only a pinch does.
    virtual bool TrackDesktopPinch(float pMultiplier) {
        (void)pMultiplier;
        return false;
    }
    // The tracked fingers are gone: forget the last update's motion.
    virtual void Rest() {}
    // Whether the last Track moved anything.
    virtual bool Moved() const = 0;
    void SetDelta(Vector2 pDelta) { _delta = pDelta; }

private:
    void SetState(GestureState pState);
    bool BlockedByOthers() const;

    GestureState _state = GestureState::Possible;
    float _thresholdUnits = 0.1f;
    int _minimumTouches;
    int _maximumTouches;
    bool _withinBounds = false;
    bool _tracking = false;
    bool _desktopPinchExecuting = false;
    Vector2 _delta;
    Vector2 _focus;
    std::vector<const GestureRecognizer*> _simultaneous;
    std::vector<std::pair<CallbackId, StateCallback>> _callbacks;
    CallbackId _lastCallbackId = 0;
};

}  // namespace engine
