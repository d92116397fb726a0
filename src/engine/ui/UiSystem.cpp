/*
 * Drives the UI through two hooks on the frame loop, one for input and one for layout. Queued
 * events wait in a static queue until the input hook offers each one to the immediate GUI, then to
 * the polled state and the current event system. The layout hook works on the active canvases, the
 * pending layouts and the immediate GUI's frame, in that order.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"

namespace engine {

UiSystem::Hooks UiSystem::Install(FrameLoop& pLoop) {
    Hooks hooks;
    hooks.input = pLoop.AddHook(FramePhase::Input, [] { ProcessInput(); });
    hooks.layout = pLoop.AddHook(FramePhase::Layout, [] { RunLayout(); });
    return hooks;
}

void UiSystem::Uninstall(FrameLoop& pLoop, const Hooks& pHooks) {
    pLoop.RemoveHook(pHooks.input);
    pLoop.RemoveHook(pHooks.layout);
}

void UiSystem::QueueEvent(InputEvent pEvent) { _queue.push_back(std::move(pEvent)); }

Vector2 UiSystem::FrameToScreen(Vector2 pFramePoint) {
    return {pFramePoint.x, static_cast<float>(Screen::Height()) - pFramePoint.y};
}

Vector2 UiSystem::ScreenToFrame(Vector2 pScreenPoint) {
    return {pScreenPoint.x, static_cast<float>(Screen::Height()) - pScreenPoint.y};
}

void UiSystem::ProcessInput() {
    Input::BeginFrame();
    // Handlers may queue events (a test's, or a synthetic one); those wait for the next frame.
    std::vector<InputEvent> events;
    // The swap also keeps the loop's iterators valid when a handler pushes to the queue.
    events.swap(_queue);
    for (const InputEvent& event : events) {
        // A resize applies at its place in the queue, so later events are flipped with the new
        // height.
        if (event.type == InputEventType::Resize) {
            Screen::SetSize(event.width, event.height);
            continue;
        }
        // An event the immediate GUI takes reaches neither the polled state nor the event system.
        if (ImmediateGui::Shared().HandleEvent(event)) {
            continue;
        }
        const Vector2 position = FrameToScreen(event.position);
        // A delta is a difference of positions, so the screen height cancels out and only its sign
        // flips.
        Input::Apply(event, position, {event.delta.x, -event.delta.y});
        if (EventSystem* system = EventSystem::Current()) {
            system->ProcessEvent(event, position);
        }
    }
    // After every event of the frame, so a field that took Escape has had its say.
    BackKeyTarget::Dispatch();
    GestureSystem::Update();
}

void UiSystem::RunLayout() {
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        canvas->UpdateCanvasRect();
    }
    LayoutRebuilder::RunPendingLayouts();
    ImmediateGui::Shared().RunFrame();
}

void UiSystem::Reset() {
    _queue.clear();
    Input::Reset();
    Screen::Reset();
    LayoutRebuilder::ForgetPending();
    GestureSystem::Reset();
    ImmediateGui::Shared().Reset();
}

}  // namespace engine
