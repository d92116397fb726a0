/*
 * Turns pinches and drags into changes of the background picture's scale and position.
 * CreateGestures registers two recognisers whose callbacks point back at this object, and
 * EndGestures takes them down again. Each callback first asks Reports whether a panel with a
 * custom background is there, then changes the picture while the gesture executes and tells the
 * panel to save. When a gesture ends or fails, the panel saves once more.
 */
#include "background_and_moles/BackgroundInput.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/GestureSystem.h"

namespace figurio {

using engine::GestureRecognizer;
using engine::GestureState;

namespace {

std::string Text(engine::Vector3 pValue) {
    return "(" + std::to_string(pValue.x) + ", " + std::to_string(pValue.y) + ", " + std::to_string(pValue.z) + ")";
}

// A pointer converts to bool implicitly, so passing a string literal to Text would pick this
// overload and print "True".
std::string Text(bool pValue) { return pValue ? "True" : "False"; }

}  // namespace

// The recognisers and callback ids are left out because the callbacks capture the original's this
// pointer. The copy shares the original's panel until SetPanel gives it another.
BackgroundInput::BackgroundInput(const BackgroundInput& pOther)
    : engine::Behaviour(pOther),
      _acceptInput(pOther._acceptInput),
      _backgroundImageObject(pOther._backgroundImageObject),
      _acceptGesture(pOther._acceptGesture),
      _panel(pOther._panel) {}

// OnDestroy may already have ended the gestures; the null checks in EndGestures make a second call
// do nothing.
BackgroundInput::~BackgroundInput() { EndGestures(); }

void BackgroundInput::CreateGestures() {
    // Makes a repeated call replace the old pair. Assigning over the pointers alone would free
    // recognisers that are still registered with the gesture system.
    EndGestures();
    _scaleGesture = std::make_unique<engine::ScaleGestureRecognizer>();
    _scaleGesture->SetThresholdUnits(START_THRESHOLD);
    _scaleCallback = _scaleGesture->AddStateUpdated([this](GestureRecognizer& pGesture) { ScaleGestureCallback(pGesture); });
    engine::GestureSystem::AddGesture(*_scaleGesture);

    _panGesture = std::make_unique<engine::PanGestureRecognizer>();
    _panGesture->SetMinimumNumberOfTouchesToTrack(1);
    _panGesture->SetMaximumNumberOfTouchesToTrack(3);
    _panGesture->SetThresholdUnits(START_THRESHOLD);
    _panCallback = _panGesture->AddStateUpdated([this](GestureRecognizer& pGesture) { PanGestureCallback(pGesture); });
    engine::GestureSystem::AddGesture(*_panGesture);

    // Pinching and dragging at once: two fingers that spread while they travel do both.
    _scaleGesture->AllowSimultaneousExecution(*_panGesture);
}

void BackgroundInput::EndGestures() {
    if (_panGesture) {
        // The callback goes first, so a state change during removal no longer reaches this object;
        // the recogniser is freed only after it has left the gesture system.
        _panGesture->RemoveStateUpdated(_panCallback);
        engine::GestureSystem::RemoveGesture(*_panGesture);
        _panGesture.reset();
    }
    if (_scaleGesture) {
        _scaleGesture->RemoveStateUpdated(_scaleCallback);
        engine::GestureSystem::RemoveGesture(*_scaleGesture);
        _scaleGesture.reset();
    }
}

bool BackgroundInput::Reports(const GestureRecognizer& pGesture) const {
    // Both callbacks use _panel without a check of their own, relying on this test. _acceptInput
    // is only logged here; the callbacks test it themselves.
    if (_panel == nullptr || !_panel->UsingCustomBackground()) {
        return false;
    }
    engine::Log("Using custom background");
    engine::Log("Accept input: " + Text(_acceptInput));
    engine::Log(std::string("State: ") + engine::GestureStateName(pGesture.State()));
    return true;
}

void BackgroundInput::ScaleGestureCallback(GestureRecognizer& pGesture) {
    engine::LogWarning("DETECTED SCALE GESTURE");
    if (!Reports(pGesture)) {
        return;
    }
    engine::GameObject* picture = _backgroundImageObject.Get();
    if (pGesture.State() == GestureState::Executing && _acceptInput && picture) {
        engine::Log("SCALING!");
        engine::Log("Touch is within range? " + Text(pGesture.TrackedTouchCountIsWithinBounds()));
        // The cast holds because this callback is registered on the scale recogniser alone. The
        // factor applies to the current scale, so steps compound: from 2, two steps of 1.1 give
        // 2.2 and then 2.42.
        const float multiplier = static_cast<engine::ScaleGestureRecognizer&>(pGesture).ScaleMultiplier();
        engine::RectTransform& rect = picture->Transform();
        const engine::Vector3 scale = rect.LocalScale();
        // Unbounded on purpose: a photo can be blown up to a detail or shrunk to a stamp.
        rect.SetLocalScale({scale.x * multiplier, scale.y * multiplier, scale.z * multiplier});
        engine::Log("Current scale: " + Text(rect.LocalScale()));
        // Has to follow the new scale, or the panel would save the step before.
        _panel->SaveCustomBackgroundValues();
    } else if ((pGesture.State() == GestureState::Ended || pGesture.State() == GestureState::Failed) && _acceptInput) {
        engine::Log("Ended or failed");
        // Needs no picture, unlike the branch above, so the final save also happens when the
        // handle is empty.
        _panel->SaveCustomBackgroundValues();
    }
}

void BackgroundInput::PanGestureCallback(GestureRecognizer& pGesture) {
    engine::LogWarning("DETECTED PAN GESTURE");
    if (!Reports(pGesture)) {
        return;
    }
    engine::GameObject* picture = _backgroundImageObject.Get();
    if (pGesture.State() == GestureState::Executing && _acceptInput && picture) {
        engine::Log("Panning!");
        engine::Log("Touch is within range? " + Text(pGesture.TrackedTouchCountIsWithinBounds()));
        engine::RectTransform& rect = picture->Transform();
        // Moves in world space, although the log below prints the local position. Pixels are
        // divided by the constant: a drag of 350 pixels moves the picture 350 / 175 = 2 units. z
        // is passed back unchanged, which keeps the picture's depth.
        const engine::Vector3 world = rect.Position();
        // No bounds: the picture may be dragged off the frame and back.
        rect.SetPosition({world.x + pGesture.DeltaX() / PIXELS_PER_WORLD_UNIT,
                          world.y + pGesture.DeltaY() / PIXELS_PER_WORLD_UNIT, world.z});
        engine::Log("Background new local position: " + Text(rect.LocalPosition()));
        _panel->SaveCustomBackgroundValues();
    } else if ((pGesture.State() == GestureState::Ended || pGesture.State() == GestureState::Failed) && _acceptInput) {
        engine::Log("Ended or failed");
        _panel->SaveCustomBackgroundValues();
    }
}

// The panel and the recognisers are not visited; they come from SetPanel and CreateGestures at run
// time.
void BackgroundInput::VisitProperties(engine::PropertyVisitor& pVisitor) {
    engine::Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_acceptInput", _acceptInput);
    pVisitor.Property("_backgroundImageObject", _backgroundImageObject);
}

}  // namespace figurio
