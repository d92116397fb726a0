/*
 * Drives the engine without a window: points given in canvas units become input events in frame
 * pixels, which UiSystem queues until a frame runs. The constructor installs the UI into the
 * engine's loop and the destructor takes it out again. Pointer and touch calls share a map of last
 * points per finger, from which the movement in each event is worked out. Click and Drag run
 * frames themselves; after the other input calls the test must run one for the input to be seen.
 */
#include "harness/UiHarness.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

UiHarness::UiHarness(int pScreenWidth, int pScreenHeight) {
    // UiSystem and Screen are reached through static calls and outlive a harness, so leftovers are
    // dropped before this one sets its size and hooks.
    UiSystem::Reset();
    Screen::SetSize(pScreenWidth, pScreenHeight);
    _hooks = UiSystem::Install(_engine.Loop());
}

UiHarness::~UiHarness() {
    // Members are destroyed after this body, so the loop is still alive while the hooks come off.
    UiSystem::Uninstall(_engine.Loop(), _hooks);
    EngineHarness::ResetEngine();
    UiSystem::Reset();
}

Canvas* UiHarness::CreateCanvas(std::string pName) {
    if (!EventSystem::Current()) {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    return GameObject::Create(std::move(pName))->AddComponent<Canvas>();
}

GameObject* UiHarness::CreateRect(std::string pName, GameObject* pParent, Rect pRect) {
    GameObject* object = GameObject::Create(std::move(pName), pParent);
    RectTransform& rect = object->Transform();
    // With anchors and pivot all at the corner, the size delta is the whole size and the anchored
    // position is the bottom-left corner: a 100 by 50 rect at (10, 20) keeps just those numbers.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(pRect.Size());
    rect.SetAnchoredPosition(pRect.Min());
    return object;
}

Vector2 UiHarness::CanvasToFrame(Vector2 pCanvasPoint) const {
    // The first active canvas sets the scale for every point. With none, it is worked out from the
    // screen size. At scale 0.5 the canvas point (200, 100) is the screen point (100, 50), before
    // the change to frame coordinates.
    const auto canvases = Canvas::ActiveCanvases();
    const float scale = canvases.empty() ? Canvas::ScaleFactorFor(Screen::Width(), Screen::Height(), 0)
                                         : canvases.front()->ScaleFactor();
    return UiSystem::ScreenToFrame(pCanvasPoint * scale);
}

InputEvent UiHarness::PointerEvent(InputEventType pType, Vector2 pCanvasPoint, int64_t pFingerId) {
    InputEvent event;
    event.type = pType;
    event.position = CanvasToFrame(pCanvasPoint);
    event.fingerId = pFingerId;
    const auto last = _lastFramePoint.find(pFingerId);
    // A press starts afresh and keeps the default delta. Other events measure from the finger's
    // previous point: (100, 200) then (130, 180) gives (30, -20).
    if (last != _lastFramePoint.end() && pType != InputEventType::PointerDown && pType != InputEventType::TouchDown) {
        event.delta = event.position - last->second;
    }
    _lastFramePoint[pFingerId] = event.position;
    return event;
}

void UiHarness::PointerDown(Vector2 pCanvasPoint, PointerButton pButton, KeyModifiers pModifiers) {
    // The mouse is finger -1 in the map, so a touch with another id never disturbs its delta.
    InputEvent event = PointerEvent(InputEventType::PointerDown, pCanvasPoint, -1);
    event.button = pButton;
    event.modifiers = pModifiers;
    Queue(std::move(event));
}

void UiHarness::PointerMove(Vector2 pCanvasPoint, KeyModifiers pModifiers) {
    InputEvent event = PointerEvent(InputEventType::PointerMove, pCanvasPoint, -1);
    event.modifiers = pModifiers;
    Queue(std::move(event));
}

void UiHarness::PointerUp(Vector2 pCanvasPoint, PointerButton pButton, KeyModifiers pModifiers) {
    InputEvent event = PointerEvent(InputEventType::PointerUp, pCanvasPoint, -1);
    event.button = pButton;
    event.modifiers = pModifiers;
    Queue(std::move(event));
}

void UiHarness::TouchDown(int64_t pFingerId, Vector2 pCanvasPoint) {
    Queue(PointerEvent(InputEventType::TouchDown, pCanvasPoint, pFingerId));
}

void UiHarness::TouchMove(int64_t pFingerId, Vector2 pCanvasPoint) {
    Queue(PointerEvent(InputEventType::TouchMove, pCanvasPoint, pFingerId));
}

void UiHarness::TouchUp(int64_t pFingerId, Vector2 pCanvasPoint) {
    Queue(PointerEvent(InputEventType::TouchUp, pCanvasPoint, pFingerId));
    // A lifted finger is forgotten, while the mouse keeps its point after a release.
    _lastFramePoint.erase(pFingerId);
}

void UiHarness::Wheel(Vector2 pCanvasPoint, Vector2 pNotches, KeyModifiers pModifiers) {
    InputEvent event;
    event.type = InputEventType::Wheel;
    event.position = CanvasToFrame(pCanvasPoint);
    // Here the delta is in notches, and the last point stays as it was.
    event.delta = pNotches;
    event.modifiers = pModifiers;
    Queue(std::move(event));
}

void UiHarness::KeyDown(Key pKey, KeyModifiers pModifiers) {
    InputEvent event;
    event.type = InputEventType::KeyDown;
    event.key = pKey;
    event.modifiers = pModifiers;
    Queue(std::move(event));
}

void UiHarness::KeyUp(Key pKey, KeyModifiers pModifiers) {
    InputEvent event;
    event.type = InputEventType::KeyUp;
    event.key = pKey;
    event.modifiers = pModifiers;
    Queue(std::move(event));
}

void UiHarness::KeyPress(Key pKey, KeyModifiers pModifiers) {
    KeyDown(pKey, pModifiers);
    KeyUp(pKey, pModifiers);
}

void UiHarness::TextInput(std::string pText) {
    InputEvent event;
    event.type = InputEventType::TextInput;
    event.text = std::move(pText);
    Queue(std::move(event));
}

void UiHarness::TextEditing(std::string pComposition, int pCursor, int pSelectionLength) {
    InputEvent event;
    event.type = InputEventType::TextEditing;
    event.text = std::move(pComposition);
    event.editingStart = pCursor;
    event.editingLength = pSelectionLength;
    Queue(std::move(event));
}

void UiHarness::Back() {
    InputEvent back;
    back.type = InputEventType::Back;
    Queue(back);
    KeyPress(Key::Escape);
}

void UiHarness::Resize(int pScreenWidth, int pScreenHeight) {
    InputEvent event;
    event.type = InputEventType::Resize;
    event.width = pScreenWidth;
    event.height = pScreenHeight;
    // Points are converted when injected, so one given before the next frame still uses the old
    // size.
    Queue(std::move(event));
}

void UiHarness::Click(Vector2 pCanvasPoint) {
    PointerDown(pCanvasPoint);
    RunFrame();
    PointerUp(pCanvasPoint);
    RunFrame();
}

void UiHarness::Drag(Vector2 pFrom, Vector2 pTo, int pSteps) {
    PointerDown(pFrom);
    RunFrame();
    for (int i = 1; i <= pSteps; ++i) {
        // Five steps give t = 0.2 up to 1, so the last move is already at pTo. With no steps the
        // loop and its division are skipped.
        const float t = static_cast<float>(i) / static_cast<float>(pSteps);
        PointerMove(pFrom + (pTo - pFrom) * t);
        RunFrame();
    }
    PointerUp(pTo);
    RunFrame();
}

}  // namespace engine
