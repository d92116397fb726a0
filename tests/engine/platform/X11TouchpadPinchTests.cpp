/*
 * Checks how touchpad pinches get from X to the engine's input events, on a private Xvfb server.
 * The fixture starts the server, points the environment at it, opens the window and then finds
 * that window again over a second X connection, in that order. Deliver dresses a made-up XInput
 * event as an SDL system event, and PinchEvents polls the window and keeps what came out as
 * pinches. The tests cover filtering, scale and position, the event selection on SDL's own X
 * connection, and a pinch cut short by losing focus.
 */
#include "engine/platform/X11TouchpadPinch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/OpenTestWindow.h"
#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/Window.h"
#include "engine/platform/XvfbServer.h"

// After every engine header: the X headers' macros clash with engine names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>

namespace engine {
namespace {

// The title is the only link between the engine's window and its X and SDL handles: FindWindow and
// FindSdlWindow both search by it.
constexpr const char* TITLE = "Figurio pinch test";

// The top-level window with pTitle on pDisplay; 0 when there is none.
::Window FindWindow(::Display* pDisplay, const char* pTitle) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    // Only the root's direct children are listed. That is enough here because the private server
    // runs without a window manager, which could wrap the window in a frame and push it one level
    // down.
    if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        // Xlib allocates the name, and a window may have none; it has to be freed whether or not
        // it matches.
        if (XFetchName(pDisplay, children[i], &name) != 0 && name != nullptr) {
            if (std::string(name) == pTitle) {
                found = children[i];
            }
            XFree(name);
        }
    }
    XFree(children);
    return found;
}

// A window on a private X server with the pinch events of XInput 2.4, where the server has
// them; the pinches themselves are made up here, as no touchpad can be driven on a virtual
// display, and handed to SDL the way its X event pump hands them on.
class X11TouchpadPinchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::ProgramExists("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        }
        // The server was started by the member's constructor, before SetUp runs, so only the
        // result is left to check.
        ASSERT_TRUE(_server.IsRunning()) << "Xvfb did not start";
        testing::UseXvfbDisplay(_server, _environment);
        WindowSettings settings;
        settings.title = TITLE;
        // An emulated frame makes window points and frame pixels differ, so a position passed on
        // without conversion is noticed.
        settings.emulatedFrameSize = PixelSize{1080, 1920};
        auto window = testing::OpenTestWindow(settings);
        ASSERT_TRUE(window.IsOk()) << window.GetError().message;
        _window = std::move(window).Value();
        // A connection separate from SDL's, used just for lookups, so it takes no events away from
        // the window under test.
        _display = XOpenDisplay(_server.Name().c_str());
        ASSERT_NE(_display, nullptr);
        int firstEvent = 0;
        int firstError = 0;
        // The server assigns the extension's opcode when it starts. Generic events carry that
        // number, so Deliver needs the real one.
        ASSERT_TRUE(XQueryExtension(_display, "XInputExtension", &_opcode, &firstEvent, &firstError));
        int major = 2;
        int minor = 4;
        // The call takes the version the client wants and overwrites it with the one the server
        // offers. A server with 2.3 sets minor to 3 and counts as having no pinches.
        _serverHasPinches = XIQueryVersion(_display, &major, &minor) == Success && (major > 2 || minor >= 4);
        _xWindow = FindWindow(_display, TITLE);
        ASSERT_NE(_xWindow, 0u);
    }

    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp was skipped or failed, so the display may never
        // have been opened.
        if (_display != nullptr) {
            XCloseDisplay(_display);
        }
    }

    // What SDL's pump does with an XInput event while it still holds the event's data.
    void Deliver(int pType, ::Window pTarget, Vector2 pPoint, double pScale, int pOpcode = -1) {
        XIGesturePinchEvent pinch{};
        pinch.type = GenericEvent;
        // The default of -1 stands for the real XInput opcode; any value from 0 up replaces it, to
        // imitate another extension.
        pinch.extension = pOpcode >= 0 ? pOpcode : _opcode;
        pinch.evtype = pType;
        pinch.event = pTarget;
        pinch.event_x = pPoint.x;
        pinch.event_y = pPoint.y;
        pinch.scale = pScale;
        SDL_SysWMmsg message{};
        SDL_VERSION(&message.version);
        message.subsystem = SDL_SYSWM_X11;
        XGenericEventCookie& cookie = message.msg.x11.event.xcookie;
        cookie.type = GenericEvent;
        cookie.extension = pinch.extension;
        cookie.evtype = pType;
        // The cookie points at a local variable that is gone once Deliver returns. The values must
        // therefore be read while SDL_PushEvent is running, from an event filter or watch, and not
        // later from the queue.
        cookie.data = &pinch;
        SDL_Event event{};
        event.type = SDL_SYSWMEVENT;
        event.syswm.msg = &message;
        SDL_PushEvent(&event);
    }

    std::vector<InputEvent> PinchEvents() {
        std::vector<InputEvent> events;
        _window->PollEvents(events);
        // Polling also returns unrelated events such as those from opening the window; dropping
        // them lets the tests count exactly.
        std::erase_if(events, [](const InputEvent& pEvent) {
            return pEvent.type != InputEventType::PinchBegin && pEvent.type != InputEventType::PinchUpdate &&
                   pEvent.type != InputEventType::PinchEnd;
        });
        return events;
    }

    // Declared before the window and so destroyed after it: the window still has its server while
    // it closes.
    testing::XvfbServer _server;
    testing::ScopedEnvironment _environment;
    std::unique_ptr<Window> _window;
    ::Display* _display = nullptr;
    ::Window _xWindow = 0;
    int _opcode = 0;
    bool _serverHasPinches = false;
};

TEST_F(X11TouchpadPinchTest, PinchesOnTheWindowBecomePinchEventsAtTheirFramePixel) {
    // Without XInput 2.4 the window carries on without pinches (ctrl + wheel stays).
    ASSERT_EQ(_window->HasTouchpadPinch(), _serverHasPinches);
    if (!_serverHasPinches) {
        GTEST_SKIP() << "this X server has no XInput 2.4 pinch events";
    }
    const PixelSize size = _window->WindowSize();
    // A quarter of the way across gives frame pixel 0.25 * 1080 = 270, which is checked below.
    const Vector2 point{size.width * 0.25f, size.height * 0.5f};
    Deliver(XI_GesturePinchBegin, _xWindow, point, 1);
    Deliver(XI_GesturePinchUpdate, _xWindow, point, 1.5);
    // Another window's pinch, another extension's event, a swipe: none of this window's pinch.
    Deliver(XI_GesturePinchUpdate, _xWindow + 1, point, 3);
    // The stray events carry a scale of 3 so that they leave a trace. If one were taken, there
    // would be an extra event and the next ratio would be 1.2 / 3 = 0.4.
    Deliver(XI_GesturePinchUpdate, _xWindow, point, 3, _opcode + 1);
    Deliver(XI_GestureSwipeUpdate, _xWindow, point, 3);
    Deliver(XI_GesturePinchUpdate, _xWindow, point, 1.2);
    Deliver(XI_GesturePinchEnd, _xWindow, point, 1.2);

    const std::vector<InputEvent> events = PinchEvents();
    // Seven events were delivered; the three strays must be gone.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEventType::PinchBegin);
    EXPECT_EQ(events[1].type, InputEventType::PinchUpdate);
    EXPECT_FLOAT_EQ(events[1].scale, 1.5f);
    EXPECT_EQ(events[2].type, InputEventType::PinchUpdate);
    // X reports the scale since the pinch began, while the engine's event holds the step since the
    // previous one. From 1.5 to 1.2 that step is 1.2 / 1.5 = 0.8, and for the update before it 1.5
    // / 1 = 1.5.
    EXPECT_FLOAT_EQ(events[2].scale, 0.8f);
    EXPECT_EQ(events[3].type, InputEventType::PinchEnd);
    const Vector2 frame = _window->Viewport().WindowToFrame(point);
    EXPECT_NEAR(frame.x, 270, 1);
    for (const InputEvent& event : events) {
        EXPECT_NEAR(event.position.x, frame.x, 0.01f);
        EXPECT_NEAR(event.position.y, frame.y, 0.01f);
    }
}

// The window as SDL's own X connection sees it: its selections are that connection's.
SDL_Window* FindSdlWindow(const char* pTitle) {
    // Window ids are tried one by one, as earlier tests in the process may have used up the low
    // ones. SDL returns null for an id without a window.
    for (Uint32 id = 1; id < 100000; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && std::string(SDL_GetWindowTitle(window)) == pTitle) {
            return window;
        }
    }
    return nullptr;
}

TEST_F(X11TouchpadPinchTest, PinchesAreSelectedBesideWhatSdlSelected) {
    if (!_serverHasPinches) {
        GTEST_SKIP() << "this X server has no XInput 2.4 pinch events";
    }
    SDL_Window* window = FindSdlWindow(TITLE);
    ASSERT_NE(window, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    int count = 0;
    XIEventMask* masks = XIGetSelectedEvents(info.info.x11.display, info.info.x11.window, &count);
    ASSERT_NE(masks, nullptr);
    std::vector<int> selected;
    for (int i = 0; i < count; ++i) {
        // X keeps one mask per device, and a new selection replaces the client's old mask for that
        // device. A pinch selection that left out SDL's touch bits would therefore switch touch
        // off.
        if (masks[i].deviceid == XIAllMasterDevices) {
            // The mask length is in bytes, and a bit's position is the number of its event type.
            for (int bit = 0; bit < masks[i].mask_len * 8; ++bit) {
                if (XIMaskIsSet(masks[i].mask, bit)) {
                    selected.push_back(bit);
                }
            }
        }
    }
    XFree(masks);
    // SDL's touches stay selected; the pinches are added.
    for (int wanted : {XI_TouchBegin, XI_TouchUpdate, XI_TouchEnd, XI_GesturePinchBegin, XI_GesturePinchUpdate,
                       XI_GesturePinchEnd}) {
        EXPECT_NE(std::find(selected.begin(), selected.end(), wanted), selected.end()) << wanted;
    }
}

TEST_F(X11TouchpadPinchTest, AFocusLossEndsAPinchWhoseEndNeverCame) {
    if (!_serverHasPinches) {
        GTEST_SKIP() << "this X server has no XInput 2.4 pinch events";
    }
    Deliver(XI_GesturePinchBegin, _xWindow, {10, 10}, 1);
    // This poll also empties the queue, so the next one shows only what the focus loss causes.
    ASSERT_EQ(PinchEvents().size(), 1u);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    const std::vector<InputEvent> events = PinchEvents();
    // The window has to make up the missing end itself, and exactly once; otherwise its user would
    // stay in a pinch forever.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::PinchEnd);
}

}  // namespace
}  // namespace engine
