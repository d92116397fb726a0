#include "engine/ui/GestureSystem.h"

#include <algorithm>

#include "engine/ui/GestureRecognizer.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

std::vector<GestureRecognizer*>& List() {
    static std::vector<GestureRecognizer*> recognizers;
    return recognizers;
}

}  // namespace

void GestureSystem::AddGesture(GestureRecognizer& pRecognizer) {
    if (std::find(List().begin(), List().end(), &pRecognizer) == List().end()) {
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
    const std::vector<GestureRecognizer*> snapshot = List();
    for (GestureRecognizer* recognizer : snapshot) {
        // A callback may have removed a later recogniser.
        if (std::find(List().begin(), List().end(), recognizer) != List().end()) {
            recognizer->Update(touches, Input::MouseScrollDelta(), Input::Modifiers().ctrl);
        }
    }
}

void GestureSystem::Reset() { List().clear(); }

}  // namespace engine
