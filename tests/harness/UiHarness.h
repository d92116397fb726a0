#pragma once

#include <map>
#include <string>

#include "engine/platform/InputEvent.h"
#include "engine/ui/UiSystem.h"
#include "harness/EngineHarness.h"

namespace engine {

class Canvas;
class GameObject;

// The engine harness with the UI installed, a screen of a chosen size and input injected at
// canvas positions (reference units from the canvas's bottom-left corner, y up). Injected
// events are queued and take effect in the next frame's input phase, as the window's do.
class UiHarness {
public:
    explicit UiHarness(int pScreenWidth = 1080, int pScreenHeight = 1920);
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    EngineHarness& Engine() { return _engine; }
    void RunFrame(double pSeconds = EngineHarness::DEFAULT_FRAME_SECONDS) { _engine.RunFrame(pSeconds); }
    void RunFrames(int pCount, double pSeconds = EngineHarness::DEFAULT_FRAME_SECONDS) {
        _engine.RunFrames(pCount, pSeconds);
    }

    // A root canvas (and, the first time, an event system object beside it).
    Canvas* CreateCanvas(std::string pName = "Canvas");
    // A child of pParent with a rect placed by its bottom-left corner and size, anchored to
    // the parent's bottom-left corner.
    static GameObject* CreateRect(std::string pName, GameObject* pParent, Rect pRect);

    // Canvas units to frame pixels (y down) for the current screen.
    Vector2 CanvasToFrame(Vector2 pCanvasPoint) const;

    void PointerDown(Vector2 pCanvasPoint, PointerButton pButton = PointerButton::Left, KeyModifiers pModifiers = {});
    void PointerMove(Vector2 pCanvasPoint, KeyModifiers pModifiers = {});
    void PointerUp(Vector2 pCanvasPoint, PointerButton pButton = PointerButton::Left, KeyModifiers pModifiers = {});
    void TouchDown(int64_t pFingerId, Vector2 pCanvasPoint);
    void TouchMove(int64_t pFingerId, Vector2 pCanvasPoint);
    void TouchUp(int64_t pFingerId, Vector2 pCanvasPoint);
    void Wheel(Vector2 pCanvasPoint, Vector2 pNotches, KeyModifiers pModifiers = {});
    void KeyDown(Key pKey, KeyModifiers pModifiers = {});
    void KeyUp(Key pKey, KeyModifiers pModifiers = {});
    // KeyDown then KeyUp.
    void KeyPress(Key pKey, KeyModifiers pModifiers = {});
    void TextInput(std::string pText);
    void TextEditing(std::string pComposition, int pCursor = 0, int pSelectionLength = 0);
    // The back key, as the window reports Escape (a back event and an Escape key down).
    void Back();
    void Resize(int pScreenWidth, int pScreenHeight);

    // Press, one frame, release, one frame.
    void Click(Vector2 pCanvasPoint);
    // Press at pFrom, pSteps moves (one frame each) in equal steps to pTo, release, one frame.
    void Drag(Vector2 pFrom, Vector2 pTo, int pSteps = 5);

    void Queue(InputEvent pEvent) { UiSystem::QueueEvent(std::move(pEvent)); }

private:
    InputEvent PointerEvent(InputEventType pType, Vector2 pCanvasPoint, int64_t pFingerId);

    EngineHarness _engine;
    UiSystem::Hooks _hooks;
    std::map<int64_t, Vector2> _lastFramePoint;
};

}  // namespace engine
