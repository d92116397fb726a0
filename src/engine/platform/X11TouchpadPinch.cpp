#include "engine/platform/X11TouchpadPinch.h"

#include <string>

#include "engine/core/Log.h"

// The X headers define macros (None, Status, Bool) that clash with engine names, so they come
// after every engine header.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace engine {
namespace {

// Set by the error handler while the selection is tried.
bool gSelectionFailed = false;

int CatchSelectionError(::Display*, XErrorEvent*) {
    gSelectionFailed = true;
    return 0;
}

// Whether the process has already said why there are no touchpad pinches.
bool gToldWhyNot = false;

std::unique_ptr<X11TouchpadPinch> Unavailable(const std::string& pWhy) {
    if (!gToldWhyNot) {
        gToldWhyNot = true;
        Log("Touchpad pinch: " + pWhy + "; ctrl + wheel pinches instead");
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<X11TouchpadPinch> X11TouchpadPinch::Attach(SDL_Window* pWindow) {
#if defined(XI_GesturePinchBegin)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (pWindow == nullptr || SDL_GetWindowWMInfo(pWindow, &info) != SDL_TRUE) {
        return Unavailable(std::string("the window system is unknown (") + SDL_GetError() + ")");
    }
    if (info.subsystem != SDL_SYSWM_X11) {
        const char* driver = SDL_GetCurrentVideoDriver();
        return Unavailable(std::string("the ") + (driver != nullptr ? driver : "current") +
                           " video driver reports no touchpad gestures");
    }
    ::Display* display = info.info.x11.display;
    const ::Window window = info.info.x11.window;
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) {
        return Unavailable("the X server has no XInput extension");
    }
    // The server keeps the highest version a client asks for, so SDL's own earlier request
    // for an older one does not stand in the way.
    int major = 2;
    int minor = 4;
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 4)) {
        return Unavailable("the X server speaks XInput " + std::to_string(major) + "." + std::to_string(minor) +
                           ", pinches need 2.4");
    }

    // A selection replaces the client's earlier one for the same devices, and SDL has already
    // selected touches and motion on this window: the pinch events are added to those.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    int count = 0;
    if (XIEventMask* selected = XIGetSelectedEvents(display, window, &count)) {
        for (int i = 0; i < count; ++i) {
            if (selected[i].deviceid != XIAllMasterDevices) {
                continue;
            }
            for (int byte = 0; byte < selected[i].mask_len && byte < static_cast<int>(sizeof bits); ++byte) {
                bits[byte] |= selected[i].mask[byte];
            }
        }
        XFree(selected);
    }
    XISetMask(bits, XI_GesturePinchBegin);
    XISetMask(bits, XI_GesturePinchUpdate);
    XISetMask(bits, XI_GesturePinchEnd);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XSync(display, False);
    gSelectionFailed = false;
    auto* previousHandler = XSetErrorHandler(CatchSelectionError);
    XISelectEvents(display, window, &mask, 1);
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    if (gSelectionFailed) {
        return Unavailable("the X server refused the pinch events");
    }

    std::unique_ptr<X11TouchpadPinch> pinch(new X11TouchpadPinch());
    pinch->_window = window;
    pinch->_opcode = opcode;
    // SDL passes on an X event's XInput data only while a watcher runs, and only when the
    // window system's events are wanted at all; they still land in the queue, where the
    // window skips them.
    pinch->_previousSysWmState = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(&X11TouchpadPinch::Watch, pinch.get());
    Log("Touchpad pinch: XInput " + std::to_string(major) + "." + std::to_string(minor) +
        " pinch events selected on the window");
    return pinch;
#else
    (void)pWindow;
    return Unavailable("this build's XInput headers predate pinch gestures");
#endif
}

X11TouchpadPinch::~X11TouchpadPinch() {
    SDL_DelEventWatch(&X11TouchpadPinch::Watch, this);
    SDL_EventState(SDL_SYSWMEVENT, _previousSysWmState);
}

void X11TouchpadPinch::TakeSamples(std::vector<TouchpadPinchSample>& pOut) {
    pOut.insert(pOut.end(), _samples.begin(), _samples.end());
    _samples.clear();
}

int X11TouchpadPinch::Watch(void* pUserData, SDL_Event* pEvent) {
#if defined(XI_GesturePinchBegin)
    // Watchers run on whichever thread pushes an event; X events are pumped on the main
    // thread, the only one this touches anything on.
    if (pEvent->type != SDL_SYSWMEVENT || pEvent->syswm.msg == nullptr ||
        pEvent->syswm.msg->subsystem != SDL_SYSWM_X11) {
        return 1;
    }
    auto* self = static_cast<X11TouchpadPinch*>(pUserData);
    const XGenericEventCookie& cookie = pEvent->syswm.msg->msg.x11.event.xcookie;
    if (cookie.type != GenericEvent || cookie.extension != self->_opcode || cookie.data == nullptr) {
        return 1;
    }
    TouchpadPinchSample sample;
    switch (cookie.evtype) {
        case XI_GesturePinchBegin: sample.phase = TouchpadPinchSample::Phase::Begin; break;
        case XI_GesturePinchUpdate: sample.phase = TouchpadPinchSample::Phase::Update; break;
        case XI_GesturePinchEnd: sample.phase = TouchpadPinchSample::Phase::End; break;
        default: return 1;
    }
    const auto* pinch = static_cast<const XIGesturePinchEvent*>(cookie.data);
    if (pinch->event != self->_window) {
        return 1;
    }
    // X11 window coordinates are the window's pixels, which are SDL's window points there.
    sample.windowPoint = {static_cast<float>(pinch->event_x), static_cast<float>(pinch->event_y)};
    sample.scale = pinch->scale;
    sample.timestamp = pEvent->syswm.timestamp;
    self->_samples.push_back(sample);
#else
    (void)pUserData, (void)pEvent;
#endif
    return 1;
}

}  // namespace engine
