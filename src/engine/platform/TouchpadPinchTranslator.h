#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/FrameViewport.h"
#include "engine/platform/InputEvent.h"

namespace engine {

// One report of a touchpad pinch as the desktop gives it: the phase, the pointer in window
// points, and the spread of the fingers relative to their spread when the pinch began.
struct TouchpadPinchSample {
    enum class Phase { Begin, Update, End };
    Phase phase = Phase::Update;
    Vector2 windowPoint;
    double scale = 1;
    uint32_t timestamp = 0;
};

// Turns a desktop's touchpad pinch reports into the engine's pinch events: a begin, one update
// per change of the spread with the step since the last one, an end. Reports that do not add
// up are mended rather than passed on: a begin while a pinch is going on ends that pinch
// first, an update without a begin starts one (its spread is where the steps count from), an
// end without a pinch is dropped, and a spread that is not a positive number is skipped.
class TouchpadPinchTranslator {
public:
    void SetViewport(const FrameViewport& pViewport) { _viewport = pViewport; }

    void Translate(const TouchpadPinchSample& pSample, std::vector<InputEvent>& pOut);
    // Ends the pinch in progress, if any, whose end will not come (the window lost the focus).
    void Abandon(uint32_t pTimestamp, std::vector<InputEvent>& pOut);
    bool IsPinching() const { return _pinching; }

private:
    InputEvent Event(InputEventType pType, const TouchpadPinchSample& pSample) const;

    FrameViewport _viewport;
    bool _pinching = false;
    bool _warned = false;
    double _lastScale = 1;
    Vector2 _lastPoint;
};

}  // namespace engine
