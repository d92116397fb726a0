#pragma once

#include <vector>

#include "engine/platform/FrameViewport.h"
#include "engine/platform/InputEvent.h"

union SDL_Event;

namespace engine {

// Turns SDL's input events into the engine's plain events, in frame pixels. Window events
// are the window's business and are not translated here.
class SdlEventTranslator {
public:
    void SetViewport(const FrameViewport& pViewport) { _viewport = pViewport; }
    const FrameViewport& Viewport() const { return _viewport; }

    // Appends zero, one or two events (Escape gives a KeyDown and a Back) for pEvent.
    void Translate(const SDL_Event& pEvent, std::vector<InputEvent>& pOut) const;

    static Key KeyFromSdl(int32_t pKeyCode);

private:
    FrameViewport _viewport;
};

}  // namespace engine
