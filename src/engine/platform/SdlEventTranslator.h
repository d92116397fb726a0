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
    void Translate(const SDL_Event& pEvent, std::vector<InputEvent>& pOut);

    // The held modifiers as of the last key event translated. SDL's own modifier state is
    // already that of the end of a batch of events, so a ctrl + wheel followed by the release
    // of ctrl in the same batch would read as a plain wheel.
    KeyModifiers Modifiers() const { return _modifiers; }
    void SetModifiers(KeyModifiers pModifiers) { _modifiers = pModifiers; }
    static KeyModifiers ModifiersFromSdl(uint16_t pMod);

    static Key KeyFromSdl(int32_t pKeyCode);

private:
    FrameViewport _viewport;
    KeyModifiers _modifiers;
};

}  // namespace engine
