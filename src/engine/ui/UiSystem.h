#pragma once

#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/platform/InputEvent.h"

namespace engine {

// The UI's place in the frame. Input events queued by the window (or a test) are applied in
// the input phase: to the polled input state and to the current event system; then a back
// key nobody used goes to the topmost back-key target (BackKeyTarget). The layout
// phase sizes the root canvases to the screen and runs the frame's one layout pass.
class UiSystem {
public:
    struct Hooks {
        FrameLoop::HookId input = 0;
        FrameLoop::HookId layout = 0;
    };

    static Hooks Install(FrameLoop& pLoop);
    static void Uninstall(FrameLoop& pLoop, const Hooks& pHooks);

    // Positions are frame pixels (y down), as the window reports them.
    static void QueueEvent(InputEvent pEvent);
    static void ProcessInput();
    static void RunLayout();

    // Frame pixels (y down) to screen pixels (y up), and the other way.
    static Vector2 FrameToScreen(Vector2 pFramePoint);
    static Vector2 ScreenToFrame(Vector2 pScreenPoint);

    // Forgets queued events and the input state, back to the default screen (tests).
    static void Reset();

private:
    static inline std::vector<InputEvent> _queue;
};

}  // namespace engine
