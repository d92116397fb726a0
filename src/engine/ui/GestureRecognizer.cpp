/*
 * Runs the state machine shared by the gestures, while subclasses measure the motion through
 * Track, Progress and Moved. Each Update first settles an ended or failed gesture, then takes
 * either the desktop pinch, considered only with no finger down, or the fingers. Both paths change
 * the same state through SetState, which calls the callbacks. Recognisers meet only in
 * BlockedByOthers, where one already running can keep another from starting.
 */
#include "engine/ui/GestureRecognizer.h"

#include <algorithm>

#include "engine/ui/GestureSystem.h"

namespace engine {

const char* GestureStateName(GestureState pState) {
    switch (pState) {
        case GestureState::Possible: return "Possible";
        case GestureState::Began: return "Began";
        case GestureState::Executing: return "Executing";
        case GestureState::Ended: return "Ended";
        case GestureState::Failed: return "Failed";
    }
    return "Unknown";
}

GestureRecognizer::GestureRecognizer(int pMinimumTouches, int pMaximumTouches)
    : _minimumTouches(pMinimumTouches), _maximumTouches(pMaximumTouches) {}

void GestureRecognizer::AllowSimultaneousExecution(GestureRecognizer& pOther) {
    // These addresses are only compared in MayRunWith, never followed.
    _simultaneous.push_back(&pOther);
    pOther._simultaneous.push_back(this);
}

bool GestureRecognizer::MayRunWith(const GestureRecognizer& pOther) const {
    return std::find(_simultaneous.begin(), _simultaneous.end(), &pOther) != _simultaneous.end();
}

GestureRecognizer::CallbackId GestureRecognizer::AddStateUpdated(StateCallback pCallback) {
    _callbacks.emplace_back(++_lastCallbackId, std::move(pCallback));
    return _lastCallbackId;
}

void GestureRecognizer::RemoveStateUpdated(CallbackId pId) {
    std::erase_if(_callbacks, [pId](const auto& pEntry) { return pEntry.first == pId; });
}

void GestureRecognizer::SetState(GestureState pState) {
    _state = pState;
    // The callbacks run from a copy, so one may add or remove entries meanwhile; an entry removed
    // in this round is still called. Setting the same state again also calls them, which is how
    // each executing step is reported.
    const auto callbacks = _callbacks;
    for (const auto& entry : callbacks) {
        entry.second(*this);
    }
}

bool GestureRecognizer::BlockedByOthers() const {
    for (const GestureRecognizer* other : GestureSystem::Recognizers()) {
        // One that is merely possible does not block, so the first to pass its threshold wins.
        if (other != this && (other->_state == GestureState::Executing || other->_state == GestureState::Began) &&
            !MayRunWith(*other)) {
            return true;
        }
    }
    return false;
}

void GestureRecognizer::Reset() {
    // A gesture under way is dropped without an ended callback; callbacks and threshold stay.
    _state = GestureState::Possible;
    _tracking = false;
    _desktopPinchExecuting = false;
    _delta = {};
    Rest();
}

void GestureRecognizer::Update(const std::vector<Vector2>& pTouches, const DesktopPinch& pPinch) {
    // Ended lasts until the next update, which can already start a new gesture.
    if (_state == GestureState::Ended) {
        _state = GestureState::Possible;
    }
    _delta = {};
    const int count = static_cast<int>(pTouches.size());
    _withinBounds = count >= _minimumTouches && count <= _maximumTouches;
    if (!pTouches.empty()) {
        Vector2 sum;
        for (Vector2 touch : pTouches) {
            sum += touch;
        }
        _focus = sum / static_cast<float>(count);
    }

    // Lifting some of the fingers is not enough: a failed gesture waits for all of them to go.
    if (_state == GestureState::Failed) {
        if (pTouches.empty()) {
            Reset();
        }
        return;
    }

    if (pTouches.empty()) {
        const bool step = TrackDesktopPinch(pPinch.multiplier);
        // A touchpad pinch held still between steps goes on without a callback.
        if (step || (_desktopPinchExecuting && pPinch.held)) {
            _focus = pPinch.position;
            // Only a step can begin the pinch; held alone merely keeps one going.
            if (!_desktopPinchExecuting) {
                _desktopPinchExecuting = true;
                SetState(GestureState::Began);
            }
            if (step) {
                SetState(GestureState::Executing);
            }
            return;
        }
    }
    // The pinch has stopped or fingers came down. It ends first, and any fingers are tracked from
    // the next update on.
    if (_desktopPinchExecuting) {
        _desktopPinchExecuting = false;
        SetState(GestureState::Ended);
        return;
    }

    // For a gesture that needs two fingers, lifting one ends it here. Clearing _tracking makes the
    // next touch in range a fresh start.
    if (!_withinBounds) {
        _tracking = false;
        Rest();
        if (_state == GestureState::Executing || _state == GestureState::Began) {
            SetState(GestureState::Ended);
        }
        return;
    }
    // Track comes before Progress and Moved, which judge the positions it has just taken in.
    Track(pTouches, !_tracking);
    _tracking = true;
    if (_state == GestureState::Possible) {
        // The default threshold of 0.1 units is 16 pixels. Motion short of it is not reported as a
        // delta.
        if (Progress(pTouches) < _thresholdUnits * UNIT_PIXELS) {
            _delta = {};
            return;
        }
        // Checked only once the threshold is passed, so resting fingers do not fail because
        // another gesture runs.
        if (BlockedByOthers()) {
            SetState(GestureState::Failed);
            return;
        }
        SetState(GestureState::Began);
        SetState(GestureState::Executing);
        return;
    }
    // Fingers held still cause no callback, and the gesture stays in its state.
    if (Moved()) {
        SetState(GestureState::Executing);
    }
}

}  // namespace engine
