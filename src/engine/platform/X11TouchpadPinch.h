#pragma once

#include <memory>
#include <vector>

#include "engine/platform/TouchpadPinchTranslator.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// Touchpad pinches on an X11 desktop. SDL reports no touchpad gestures, but an X server with
// XInput 2.4 does: this selects the pinch events on the window and picks them out of the X
// events SDL hands to its event watchers (the only place where an XInput event's data still
// exists). Elsewhere (Wayland, an older server) there is none; ctrl + wheel pinches instead.
class X11TouchpadPinch {
public:
    // Null, after saying why once per process, when the desktop cannot report pinches.
    static std::unique_ptr<X11TouchpadPinch> Attach(SDL_Window* pWindow);
    ~X11TouchpadPinch();
    X11TouchpadPinch(const X11TouchpadPinch&) = delete;
    X11TouchpadPinch& operator=(const X11TouchpadPinch&) = delete;

    // Moves the reports received since the last call to the end of pOut.
    void TakeSamples(std::vector<TouchpadPinchSample>& pOut);

private:
    X11TouchpadPinch() = default;
    static int Watch(void* pUserData, SDL_Event* pEvent);

    unsigned long _window = 0;
    int _opcode = 0;
    int _previousSysWmState = 0;
    std::vector<TouchpadPinchSample> _samples;
};

}  // namespace engine
