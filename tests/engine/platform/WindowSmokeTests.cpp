/*
 * Drives a real window on a private X server and checks what it shows and which input events it
 * reports. One fixture presents a phone frame of four coloured quadrants and a white mark, so that
 * a pixel on screen or a click can be traced back to a frame position; xdotool supplies the mouse
 * and keys, and events are pumped into a list that the tests search in order. The other fixture
 * leaves opening the window to its tests, which resize it and look at the frame size, the bars and
 * the caret area. Tests are skipped where the tools they need are not installed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/Window.h"
#include "engine/platform/OpenTestWindow.h"
#include "engine/platform/XvfbServer.h"

namespace engine {
namespace {

// Four quadrants and a white square at a known spot of a 1080 x 1920 phone frame.
constexpr Color32 TOP_LEFT{230, 40, 40, 255};
constexpr Color32 TOP_RIGHT{40, 200, 60, 255};
constexpr Color32 BOTTOM_LEFT{40, 60, 220, 255};
constexpr Color32 BOTTOM_RIGHT{240, 200, 30, 255};
constexpr Color32 MARK{255, 255, 255, 255};
constexpr RectInt MARK_AREA{700, 300, 120, 120};

// The mark is tested first because it lies inside the top right quadrant: x 700 to 819 is beyond
// 540 and y 300 to 419 is above 960. Tested later, it would come out as that quadrant's colour.
Color32 Expected(int pX, int pY) {
    if (pX >= MARK_AREA.x && pX < MARK_AREA.XMax() && pY >= MARK_AREA.y && pY < MARK_AREA.YMax()) {
        return MARK;
    }
    if (pY < 960) {
        return pX < 540 ? TOP_LEFT : TOP_RIGHT;
    }
    return pX < 540 ? BOTTOM_LEFT : BOTTOM_RIGHT;
}

// Each channel may differ by the tolerance on its own, which leaves room for rounding in scaling
// and drawing. Alpha is not compared.
bool Near(Color32 pA, Color32 pB, int pTolerance = 6) {
    return std::abs(pA.r - pB.r) <= pTolerance && std::abs(pA.g - pB.g) <= pTolerance &&
           std::abs(pA.b - pB.b) <= pTolerance;
}

::testing::AssertionResult ColourIs(Color32 pActual, Color32 pExpected) {
    if (Near(pActual, pExpected)) {
        return ::testing::AssertionSuccess();
    }
    // The channels are cast to int so that the stream prints them as numbers and not as
    // characters.
    return ::testing::AssertionFailure() << "got " << int(pActual.r) << "," << int(pActual.g) << "," << int(pActual.b)
                                         << " expected " << int(pExpected.r) << "," << int(pExpected.g) << ","
                                         << int(pExpected.b);
}

// Frame points well inside each region, away from the scaled edges.
const Vector2 PROBES[] = {{270, 480}, {810, 720}, {270, 1440}, {810, 1440}, {760, 360}};

class WindowSmokeTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can use
    // _window without checking it.
    void SetUp() override {
        if (!testing::ProgramExists("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        }
        ASSERT_TRUE(_server.IsRunning()) << "Xvfb did not start";
        // Comes before the window is opened, because the display to connect to is looked up at
        // that moment.
        testing::UseXvfbDisplay(_server, _environment);
        WindowSettings settings;
        settings.title = "Figurio smoke test";
        // The frame keeps this size whatever size the window gets, which is why the tests convert
        // between frame and window points.
        settings.emulatedFrameSize = PixelSize{1080, 1920};
        auto window = testing::OpenTestWindow(settings);
        ASSERT_TRUE(window.IsOk()) << window.GetError().message;
        _window = std::move(window).Value();

        Texture frame(1080, 1920);
        for (int y = 0; y < 1920; ++y) {
            for (int x = 0; x < 1080; ++x) {
                frame.SetPixel(x, y, Expected(x, y));
            }
        }
        // Presented before the wait below, so there is already a frame to show when the first
        // paint is asked for.
        _window->Present(frame);
        // Let the server map the window and ask for the first paint.
        Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::Expose; });
    }

    // The next event, received now or before, that pDone accepts; waits up to ten seconds.
    template <class Predicate>
    std::optional<InputEvent> Pump(Predicate pDone) {
        // One deadline covers the whole call, however many unrelated events arrive in the
        // meantime.
        const auto deadline = Window::Clock::now() + std::chrono::seconds(10);
        std::vector<InputEvent> events;
        while (true) {
            // Events that are passed over are not offered to a later call, so tests must wait for
            // things in the order they happen, such as the press before the release. Those behind
            // the match stay queued for the next call.
            for (; _next < _received.size(); ++_next) {
                if (pDone(_received[_next])) {
                    return _received[_next++];
                }
            }
            // Checked after the scan, so events from the last poll are still looked at before the
            // call gives up.
            if (Window::Clock::now() >= deadline) {
                return std::nullopt;
            }
            // Waits in slices of at most 100 ms, the last one cut short at the deadline.
            _window->WaitForEvent(std::min(deadline, Window::Clock::now() + std::chrono::milliseconds(100)));
            // Emptied on each round so that an earlier batch is not added to _received twice.
            events.clear();
            _window->PollEvents(events);
            _received.insert(_received.end(), events.begin(), events.end());
        }
    }

    // The desktop point (in the virtual screen) that shows a frame point.
    Vector2 DesktopPoint(Vector2 pFramePoint) const {
        // The viewport gives a point relative to the window, and xdotool and the screen dump count
        // from the desktop's corner, so the window's origin is added.
        const RectInt bounds = _window->DesktopBounds();
        const Vector2 inWindow = _window->Viewport().FrameToWindow(pFramePoint);
        return {bounds.x + inWindow.x, bounds.y + inWindow.y};
    }

    // True only if xdotool could be run and exited with 0. It does not mean that the window has
    // seen the input, which is why the tests pump for an event afterwards.
    bool Xdotool(std::vector<std::string> pArguments) {
        pArguments.insert(pArguments.begin(), "xdotool");
        auto result = testing::RunProgram(pArguments);
        return result.has_value() && result->first == 0;
    }

    // Members are destroyed in reverse order, so the window goes first and the X server it is
    // connected to last.
    testing::XvfbServer _server;
    testing::ScopedEnvironment _environment;
    std::unique_ptr<Window> _window;
    // Holds all events polled since SetUp, including those Pump passed over.
    std::vector<InputEvent> _received;
    // Index of the first event in _received that Pump has not examined yet.
    size_t _next = 0;
};

TEST_F(WindowSmokeTest, TheDesktopShowsTheFrameScaledIntoTheWindow) {
    const PixelSize window = _window->WindowSize();
    EXPECT_LE(window.height, testing::XvfbServer::HEIGHT);
    // The window was opened in the phone's shape, 1080 / 1920 = 0.5625, so the frame fills it
    // without bars of note.
    EXPECT_NEAR(static_cast<float>(window.width) / window.height, 1080.0f / 1920.0f, 0.01f);

    auto readBack = _window->Screenshot();
    ASSERT_TRUE(readBack.IsOk()) << readBack.GetError().message;
    // The probe (760, 360) falls in the white mark and the others in one quadrant each. (810, 720)
    // is in the mark's quadrant but well below its lower edge at 420.
    for (const Vector2 probe : PROBES) {
        const Vector2 point = _window->Viewport().FrameToWindow(probe);
        EXPECT_TRUE(ColourIs(readBack->GetPixel(static_cast<int>(point.x), static_cast<int>(point.y)),
                             Expected(static_cast<int>(probe.x), static_cast<int>(probe.y))))
            << "read back at frame " << probe.x << "," << probe.y;
    }

    // What the X server itself holds on screen, read by its own screenshot tool.
    if (!testing::ProgramExists("xwd")) {
        GTEST_SKIP() << "xwd is not installed (x11-apps); the window was checked by read-back only";
    }
    auto dump = testing::RunProgram({"xwd", "-root", "-silent", "-display", _server.Name()});
    ASSERT_TRUE(dump.has_value() && dump->first == 0);
    auto screen = testing::XwdImage::Parse(dump->second);
    ASSERT_TRUE(screen.has_value()) << dump->second.size() << " bytes from xwd";
    // The dump must be as wide as the server's screen, so that desktop points can be used as its
    // pixel positions directly.
    ASSERT_EQ(screen->width, testing::XvfbServer::WIDTH);
    for (const Vector2 probe : PROBES) {
        const Vector2 point = DesktopPoint(probe);
        EXPECT_TRUE(ColourIs(screen->At(static_cast<int>(point.x), static_cast<int>(point.y)),
                             Expected(static_cast<int>(probe.x), static_cast<int>(probe.y))))
            << "screen at frame " << probe.x << "," << probe.y;
    }
    // Just outside the window is the bare root window, not the frame.
    const RectInt bounds = _window->DesktopBounds();
    // Keeps the column two to the left of the window on the screen: with x = 3 it would be column
    // 1.
    if (bounds.x > 2) {
        EXPECT_FALSE(Near(screen->At(bounds.x - 2, bounds.y + bounds.height / 2), TOP_LEFT));
    }
}

TEST_F(WindowSmokeTest, AClickArrivesAtItsFramePixel) {
    if (!testing::ProgramExists("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh installs it)";
    }
    const Vector2 target{760, 360};
    const Vector2 point = DesktopPoint(target);
    // The pointer moves in whole points, so the exact position is rounded to the nearest one.
    // --sync makes xdotool wait for the move before it clicks.
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(static_cast<int>(std::lround(point.x))),
                         std::to_string(static_cast<int>(std::lround(point.y))), "click", "1"}));
    auto down = Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::PointerDown; });
    ASSERT_TRUE(down.has_value()) << "no pointer press arrived";
    EXPECT_EQ(down->button, PointerButton::Left);
    // One desktop point is about two frame pixels here.
    const float pixelsPerPoint = 1080.0f / _window->WindowSize().width;
    // One point of leeway plus half a pixel: a window 540 points wide would give 2 pixels a point
    // and a tolerance of 2.5. The target is 60 pixels from each edge of the mark, so an accepted
    // position is still on it.
    EXPECT_NEAR(down->position.x, target.x, pixelsPerPoint + 0.5f);
    EXPECT_NEAR(down->position.y, target.y, pixelsPerPoint + 0.5f);
    // The pixel under the click is the white mark that was drawn there.
    EXPECT_EQ(Expected(static_cast<int>(down->position.x), static_cast<int>(down->position.y)), MARK);
    auto up = Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::PointerUp; });
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->button, PointerButton::Left);
}

TEST_F(WindowSmokeTest, WheelNotchesArriveWithTheCtrlKey) {
    if (!testing::ProgramExists("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh installs it)";
    }
    const Vector2 point = DesktopPoint({540, 960});
    // X11 reports the wheel as buttons 4 (away from the user) and 5 (towards).
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(static_cast<int>(point.x)),
                         std::to_string(static_cast<int>(point.y)), "click", "4"}));
    auto away = Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::Wheel; });
    ASSERT_TRUE(away.has_value()) << "no wheel event arrived";
    // Away from the user is +1 and towards the user -1, one unit for each notch.
    EXPECT_FLOAT_EQ(away->delta.y, 1.0f);
    EXPECT_FALSE(away->modifiers.ctrl);
    // Cutting the point down to whole numbers above can cost nearly one point, about two frame
    // pixels, which the tolerance of 3 covers.
    EXPECT_NEAR(away->position.x, 540, 3);
    EXPECT_NEAR(away->position.y, 960, 3);
    // Key and click go in one command, so ctrl is held while the wheel turns and is released again
    // afterwards. The pointer is still where the first command put it.
    ASSERT_TRUE(Xdotool({"keydown", "ctrl", "click", "5", "keyup", "ctrl"}));
    auto towards = Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::Wheel; });
    ASSERT_TRUE(towards.has_value());
    EXPECT_FLOAT_EQ(towards->delta.y, -1.0f);
    EXPECT_TRUE(towards->modifiers.ctrl);
}

TEST_F(WindowSmokeTest, TypedTextArrivesOnlyWhileTextInputIsOn) {
    if (!testing::ProgramExists("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh installs it)";
    }
    const Vector2 point = DesktopPoint({540, 960});
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(static_cast<int>(point.x)),
                         std::to_string(static_cast<int>(point.y)), "click", "1"}));
    ASSERT_TRUE(Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::PointerUp; }).has_value());
    EXPECT_FALSE(_window->IsTextInputActive());
    ASSERT_TRUE(Xdotool({"type", "q"}));
    // Waits until the key has come and gone. Otherwise the q could still be on its way when text
    // input starts and be taken for text.
    ASSERT_TRUE(Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::KeyUp; }).has_value());

    _window->StartTextInput(Rect{100, 200, 300, 60});
    EXPECT_TRUE(_window->IsTextInputActive());
    ASSERT_TRUE(Xdotool({"type", "Zoe"}));
    std::string typed;
    // The text may come in one event or several, so the pieces are joined until three bytes are
    // there.
    while (typed.size() < 3) {
        auto text = Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::TextInput; });
        ASSERT_TRUE(text.has_value()) << "typed so far: " << typed;
        typed += text->text;
    }
    EXPECT_EQ(typed, "Zoe");
    _window->StopTextInput();
    EXPECT_FALSE(_window->IsTextInputActive());
    // Nothing typed before text input was on came through as text.
    for (const InputEvent& event : _received) {
        EXPECT_FALSE(event.type == InputEventType::TextInput && event.text == "q");
    }
}

TEST_F(WindowSmokeTest, EscapeAndTheMouseBackButtonAreTheBackKey) {
    if (!testing::ProgramExists("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh installs it)";
    }
    const Vector2 point = DesktopPoint({540, 960});
    // The window takes keys once the pointer is over it (there is no window manager here).
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(static_cast<int>(point.x)),
                         std::to_string(static_cast<int>(point.y)), "click", "1"}));
    ASSERT_TRUE(Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::PointerUp; }).has_value());
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    auto key = Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::KeyDown; });
    ASSERT_TRUE(key.has_value()) << "no key press arrived";
    EXPECT_EQ(key->key, Key::Escape);
    // The search goes on behind the key press found above, so the Back event has to come after it:
    // Escape is reported both as a key and as Back.
    EXPECT_TRUE(Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::Back; }).has_value());
    // X1 is button 8 in X11.
    ASSERT_TRUE(Xdotool({"click", "8"}));
    // The Back event from Escape has already been passed, so only a new one from the mouse button
    // can satisfy this.
    EXPECT_TRUE(Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::Back; }).has_value());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A window whose frame follows its size, as when no phone screen is emulated.
class ResizableWindowSmokeTest : public ::testing::Test {
protected:
    // Prepares the display only. Each test opens its own window, since the settings differ.
    void SetUp() override {
        if (!testing::ProgramExists("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        }
        ASSERT_TRUE(_server.IsRunning()) << "Xvfb did not start";
        testing::UseXvfbDisplay(_server, _environment);
    }

    // Returns the first event of the given type, or nothing after ten seconds. Unlike the Pump of
    // the other fixture it keeps no list: events behind the match in the same batch are lost, so a
    // test cannot ask for them in a second call.
    std::optional<InputEvent> PumpUntil(Window& pWindow, InputEventType pType) {
        const auto deadline = Window::Clock::now() + std::chrono::seconds(10);
        std::vector<InputEvent> events;
        while (Window::Clock::now() < deadline) {
            pWindow.WaitForEvent(std::min(deadline, Window::Clock::now() + std::chrono::milliseconds(100)));
            events.clear();
            pWindow.PollEvents(events);
            for (const InputEvent& event : events) {
                if (event.type == pType) {
                    return event;
                }
            }
        }
        return std::nullopt;
    }

    testing::XvfbServer _server;
    testing::ScopedEnvironment _environment;
};

TEST_F(ResizableWindowSmokeTest, OpensPortraitAndFollowsAResize) {
    auto created = testing::OpenTestWindow();
    ASSERT_TRUE(created.IsOk()) << created.GetError().message;
    // The first star reaches the owning pointer in the result, the second the window. The result
    // stays the owner, so it has to outlive this reference.
    Window& window = **created;
    // The default 540 x 960 does not fit a 1024-high desktop with room to spare: it shrinks.
    EXPECT_EQ(window.WindowSize(), Display::FitWindow(Display::DEFAULT_WINDOW_SIZE,
                                                      {testing::XvfbServer::WIDTH, testing::XvfbServer::HEIGHT}));
    EXPECT_LT(window.WindowSize().width, window.WindowSize().height);
    // With no emulated phone the frame has as many pixels as the window can draw.
    EXPECT_EQ(window.FrameSize(), window.DrawableSize());
    window.SetWindowSize({400, 700});
    auto resized = PumpUntil(window, InputEventType::Resize);
    ASSERT_TRUE(resized.has_value()) << "no resize event arrived";
    EXPECT_EQ(resized->width, 400);
    EXPECT_EQ(resized->height, 700);
    EXPECT_EQ(window.FrameSize(), (PixelSize{400, 700}));
}

TEST_F(ResizableWindowSmokeTest, AnEmulatedPhoneKeepsItsSizeAndIsLetterboxed) {
    WindowSettings settings;
    settings.emulatedFrameSize = PixelSize{1080, 1920};
    auto created = testing::OpenTestWindow(settings);
    ASSERT_TRUE(created.IsOk()) << created.GetError().message;
    Window& window = **created;
    // Four bytes a pixel, all 255, make an opaque white frame that stands out from the bars.
    window.Present(Texture(1080, 1920, std::vector<uint8_t>(1080 * 1920 * 4, 255)));
    // Twice as wide as the phone's shape: bars on both sides.
    window.SetWindowSize({1000, 900});
    const auto deadline = Window::Clock::now() + std::chrono::seconds(10);
    std::vector<InputEvent> events;
    // Watches the size itself and not a Resize event, because none is expected here: the frame
    // stays as it is. The polled events are kept for the check that follows.
    while (!(window.WindowSize() == PixelSize{1000, 900}) && Window::Clock::now() < deadline) {
        window.WaitForEvent(Window::Clock::now() + std::chrono::milliseconds(100));
        window.PollEvents(events);
    }
    ASSERT_EQ(window.WindowSize(), (PixelSize{1000, 900}));
    for (const InputEvent& event : events) {
        EXPECT_NE(event.type, InputEventType::Resize);
    }
    EXPECT_EQ(window.FrameSize(), (PixelSize{1080, 1920}));
    // The height limits the scale: 900 / 1920 = 0.46875, so the frame is about 506 points wide and
    // leaves a bar of about 247 on each side.
    const RectInt destination = window.Viewport().Destination();
    EXPECT_EQ(destination.height, 900);
    EXPECT_GT(destination.x, 200);
    auto shot = window.Screenshot();
    ASSERT_TRUE(shot.IsOk());
    // The middle of the window shows the white frame; x = 50 lies in the left bar and must not be
    // white.
    EXPECT_EQ(shot->GetPixel(500, 450), (Color32{255, 255, 255, 255}));
    EXPECT_NE(shot->GetPixel(50, 450), (Color32{255, 255, 255, 255}));
}

TEST_F(ResizableWindowSmokeTest, TheCaretAreaFollowsTheFrameIntoAResizedWindow) {
    WindowSettings settings;
    settings.emulatedFrameSize = PixelSize{1080, 1920};
    auto created = testing::OpenTestWindow(settings);
    ASSERT_TRUE(created.IsOk()) << created.GetError().message;
    Window& window = **created;
    const Rect caret{100, 160, 3, 60};
    window.StartTextInput(caret);
    // The area is kept in window points, whereas the caret was given in frame pixels.
    const std::optional<RectInt> before = window.TextInputArea();
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(*before, window.Viewport().FrameRectToWindow(caret));
    // Starting text input passes the area on once, which is the base for the count after the
    // resize.
    EXPECT_EQ(window.TextInputAreaUpdates(), 1u);

    window.SetWindowSize({1000, 900});
    const auto deadline = Window::Clock::now() + std::chrono::seconds(10);
    std::vector<InputEvent> events;
    while (!(window.WindowSize() == PixelSize{1000, 900}) && Window::Clock::now() < deadline) {
        window.WaitForEvent(Window::Clock::now() + std::chrono::milliseconds(100));
        window.PollEvents(events);
    }
    ASSERT_EQ(window.WindowSize(), (PixelSize{1000, 900}));
    // The frame did not change, the caret in it neither, but the frame now sits between bars.
    EXPECT_EQ(window.TextInputArea(), window.Viewport().FrameRectToWindow(caret));
    // The new bars alone push the area about 247 points to the right, so it cannot be the old one.
    EXPECT_NE(window.TextInputArea(), before);
    // Exactly one more than before the resize: polling that leaves the area where it is must not
    // add to the count.
    EXPECT_EQ(window.TextInputAreaUpdates(), 2u);
    window.StopTextInput();
}

}  // namespace
}  // namespace engine
