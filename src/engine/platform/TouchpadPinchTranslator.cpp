/*
 * Turns touchpad pinch samples, whose scale is the spread since the pinch began, into input events
 * whose scale is the step since the previous one. Translate keeps begin and end events paired even
 * when the desktop loses one, using _pinching and _lastScale as its memory between samples.
 * Abandon closes an open pinch when no end sample will do it.
 */
#include "engine/platform/TouchpadPinchTranslator.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Zero, negative, infinite or NaN scales would spoil the division that makes a step, and every
// later step through _lastScale.
bool IsUsableScale(double pScale) { return std::isfinite(pScale) && pScale > 0; }

}  // namespace

InputEvent TouchpadPinchTranslator::Event(InputEventType pType, const TouchpadPinchSample& pSample) const {
    InputEvent event;
    event.type = pType;
    event.position = _viewport.WindowToFrame(pSample.windowPoint);
    event.timestamp = pSample.timestamp;
    return event;
}

void TouchpadPinchTranslator::Translate(const TouchpadPinchSample& pSample, std::vector<InputEvent>& pOut) {
    const bool usable = IsUsableScale(pSample.scale);
    if (!usable && !_warned) {
        // A run of bad samples logs one warning; the next Begin clears the flag.
        _warned = true;
        LogWarning("Touchpad pinch: the desktop reported a spread of " + std::to_string(pSample.scale) +
                   "; such reports are skipped");
    }
    _lastPoint = pSample.windowPoint;
    switch (pSample.phase) {
        case TouchpadPinchSample::Phase::Begin:
            if (_pinching) {
                // The last pinch's end was lost.
                pOut.push_back(Event(InputEventType::PinchEnd, pSample));
            }
            _pinching = true;
            _warned = false;
            // An unusable first scale is replaced by 1, the spread of a pinch that has not moved
            // yet.
            _lastScale = usable ? pSample.scale : 1;
            pOut.push_back(Event(InputEventType::PinchBegin, pSample));
            return;
        case TouchpadPinchSample::Phase::Update: {
            if (!usable) {
                return;
            }
            if (!_pinching) {
                // The begin was lost: the spread so far belongs to nobody, the steps count
                // from here.
                _pinching = true;
                _lastScale = pSample.scale;
                pOut.push_back(Event(InputEventType::PinchBegin, pSample));
                return;
            }
            // Scales of 1, 1.2 and 1.5 give steps of 1.2 and 1.25, whose product is again 1.5.
            const double step = pSample.scale / _lastScale;
            _lastScale = pSample.scale;
            if (step == 1) {
                return;
            }
            InputEvent event = Event(InputEventType::PinchUpdate, pSample);
            event.scale = static_cast<float>(step);
            pOut.push_back(std::move(event));
            return;
        }
        case TouchpadPinchSample::Phase::End:
            if (!_pinching) {
                return;
            }
            // The end carries the final spread, which may have moved since the last update.
            if (usable && pSample.scale != _lastScale) {
                InputEvent event = Event(InputEventType::PinchUpdate, pSample);
                event.scale = static_cast<float>(pSample.scale / _lastScale);
                pOut.push_back(std::move(event));
            }
            _pinching = false;
            pOut.push_back(Event(InputEventType::PinchEnd, pSample));
            return;
    }
}

// Does nothing when no pinch is open. The end is placed at the point of the last sample, which
// Translate records even when that sample's scale is unusable.
void TouchpadPinchTranslator::Abandon(uint32_t pTimestamp, std::vector<InputEvent>& pOut) {
    if (!_pinching) {
        return;
    }
    _pinching = false;
    InputEvent event;
    event.type = InputEventType::PinchEnd;
    event.position = _viewport.WindowToFrame(_lastPoint);
    event.timestamp = pTimestamp;
    pOut.push_back(std::move(event));
}

}  // namespace engine
