/*
 * Keeps one process-wide list of recogniser pointers and, in Update, turns the frame's input into
 * touch points and a desktop pinch, which it passes to the recognisers in the order they were
 * added. The list does not own them, so a recogniser has to be removed before it is destroyed.
 */
#include "engine/ui/GestureSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GestureRecognizer.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScaleGestureRecognizer.h"

namespace engine {
namespace {

std::vector<GestureRecognizer*>& List() {
    static std::vector<GestureRecognizer*> recognizers;
    return recognizers;
}

}  // namespace

void GestureSystem::AddGesture(GestureRecognizer& pRecognizer) {
    if (std::find(List().begin(), List().end(), &pRecognizer) == List().end()) {
        // Only a first registration resets; adding a recogniser twice leaves its gesture in
        // progress alone.
        pRecognizer.Reset();
        List().push_back(&pRecognizer);
    }
}

void GestureSystem::RemoveGesture(GestureRecognizer& pRecognizer) { std::erase(List(), &pRecognizer); }

const std::vector<GestureRecognizer*>& GestureSystem::Recognizers() { return List(); }

void GestureSystem::Update() {
    std::vector<Vector2> touches;
    for (const Input::Touch& touch : Input::Touches()) {
        if (touch.phase != Input::TouchPhase::Ended) {
            touches.push_back(touch.position);
        }
    }
    // Without a touch screen the held mouse is the one finger.
    if (touches.empty() && Input::GetMouseButton()) {
        touches.push_back(Input::MousePosition());
    }
    // A desktop's pinch: ctrl + wheel notches and a touchpad's steps are one input.
    DesktopPinch pinch;
    const Vector2 wheel = Input::MouseScrollDelta();
    if (Input::Modifiers().ctrl && wheel.y != 0) {
        // A wheel.y of 2 gives WHEEL_STEP squared and -2 its inverse, so equal turns cancel out.
        pinch.multiplier = std::pow(ScaleGestureRecognizer::WHEEL_STEP, wheel.y);
        pinch.position = Input::MousePosition();
    }
    // The scale is tested as well, since a pinch that ends within the frame is no longer held but
    // has still changed it.
    if (Input::TouchpadPinching() || Input::TouchpadPinchScale() != 1) {
        pinch.multiplier *= Input::TouchpadPinchScale();
        pinch.held = Input::TouchpadPinching();
        pinch.position = Input::TouchpadPinchPosition();
    }
    // Callbacks may change the list, which would invalidate its iterators. A recogniser added
    // meanwhile waits for the next Update.
    const std::vector<GestureRecognizer*> snapshot = List();
    for (GestureRecognizer* recognizer : snapshot) {
        // A callback may have removed a later recogniser.
        if (std::find(List().begin(), List().end(), recognizer) != List().end()) {
            recognizer->Update(touches, pinch);
        }
    }
}

void GestureSystem::Reset() { List().clear(); }

}  // namespace engine
