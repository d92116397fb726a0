#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/Window.h"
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

Color32 Expected(int pX, int pY) {
    if (pX >= MARK_AREA.x && pX < MARK_AREA.XMax() && pY >= MARK_AREA.y && pY < MARK_AREA.YMax()) {
        return MARK;
    }
    if (pY < 960) {
        return pX < 540 ? TOP_LEFT : TOP_RIGHT;
    }
    return pX < 540 ? BOTTOM_LEFT : BOTTOM_RIGHT;
}

bool Near(Color32 pA, Color32 pB, int pTolerance = 6) {
    return std::abs(pA.r - pB.r) <= pTolerance && std::abs(pA.g - pB.g) <= pTolerance &&
           std::abs(pA.b - pB.b) <= pTolerance;
}

::testing::AssertionResult ColourIs(Color32 pActual, Color32 pExpected) {
    if (Near(pActual, pExpected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << int(pActual.r) << "," << int(pActual.g) << "," << int(pActual.b)
                                         << " expected " << int(pExpected.r) << "," << int(pExpected.g) << ","
                                         << int(pExpected.b);
}

// Frame points well inside each region, away from the scaled edges.
const Vector2 PROBES[] = {{270, 480}, {810, 720}, {270, 1440}, {810, 1440}, {760, 360}};

class WindowSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::ProgramExists("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        }
        ASSERT_TRUE(_server.IsRunning()) << "Xvfb did not start";
        _environment.Set("DISPLAY", _server.Name().c_str());
        _environment.Set("WAYLAND_DISPLAY", nullptr);
        _environment.Set("SDL_VIDEODRIVER", nullptr);
        WindowSettings settings;
        settings.title = "Figurio smoke test";
        settings.emulatedFrameSize = PixelSize{1080, 1920};
        auto window = Window::Create(settings);
        ASSERT_TRUE(window.IsOk()) << window.GetError().message;
        _window = std::move(window).Value();

        Texture frame(1080, 1920);
        for (int y = 0; y < 1920; ++y) {
            for (int x = 0; x < 1080; ++x) {
                frame.SetPixel(x, y, Expected(x, y));
            }
        }
        _window->Present(frame);
        // Let the server map the window and ask for the first paint.
        Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::Expose; });
    }

    // The next event, received now or before, that pDone accepts; waits up to ten seconds.
    template <class Predicate>
    std::optional<InputEvent> Pump(Predicate pDone) {
        const auto deadline = Window::Clock::now() + std::chrono::seconds(10);
        std::vector<InputEvent> events;
        while (true) {
            for (; _next < _received.size(); ++_next) {
                if (pDone(_received[_next])) {
                    return _received[_next++];
                }
            }
            if (Window::Clock::now() >= deadline) {
                return std::nullopt;
            }
            _window->WaitForEvent(std::min(deadline, Window::Clock::now() + std::chrono::milliseconds(100)));
            events.clear();
            _window->PollEvents(events);
            _received.insert(_received.end(), events.begin(), events.end());
        }
    }

    // The desktop point (in the virtual screen) that shows a frame point.
    Vector2 DesktopPoint(Vector2 pFramePoint) const {
        const RectInt bounds = _window->DesktopBounds();
        const Vector2 inWindow = _window->Viewport().FrameToWindow(pFramePoint);
        return {bounds.x + inWindow.x, bounds.y + inWindow.y};
    }

    bool Xdotool(std::vector<std::string> pArguments) {
        pArguments.insert(pArguments.begin(), "xdotool");
        auto result = testing::RunProgram(pArguments);
        return result.has_value() && result->first == 0;
    }

    testing::XvfbServer _server;
    testing::ScopedEnvironment _environment;
    std::unique_ptr<Window> _window;
    std::vector<InputEvent> _received;
    size_t _next = 0;
};

TEST_F(WindowSmokeTest, TheDesktopShowsTheFrameScaledIntoTheWindow) {
    const PixelSize window = _window->WindowSize();
    EXPECT_LE(window.height, testing::XvfbServer::HEIGHT);
    EXPECT_NEAR(static_cast<float>(window.width) / window.height, 1080.0f / 1920.0f, 0.01f);

    auto readBack = _window->Screenshot();
    ASSERT_TRUE(readBack.IsOk()) << readBack.GetError().message;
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
    ASSERT_EQ(screen->width, testing::XvfbServer::WIDTH);
    for (const Vector2 probe : PROBES) {
        const Vector2 point = DesktopPoint(probe);
        EXPECT_TRUE(ColourIs(screen->At(static_cast<int>(point.x), static_cast<int>(point.y)),
                             Expected(static_cast<int>(probe.x), static_cast<int>(probe.y))))
            << "screen at frame " << probe.x << "," << probe.y;
    }
    // Just outside the window is the bare root window, not the frame.
    const RectInt bounds = _window->DesktopBounds();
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
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(static_cast<int>(std::lround(point.x))),
                         std::to_string(static_cast<int>(std::lround(point.y))), "click", "1"}));
    auto down = Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::PointerDown; });
    ASSERT_TRUE(down.has_value()) << "no pointer press arrived";
    EXPECT_EQ(down->button, PointerButton::Left);
    // One desktop point is about two frame pixels here.
    const float pixelsPerPoint = 1080.0f / _window->WindowSize().width;
    EXPECT_NEAR(down->position.x, target.x, pixelsPerPoint + 0.5f);
    EXPECT_NEAR(down->position.y, target.y, pixelsPerPoint + 0.5f);
    // The pixel under the click is the white mark that was drawn there.
    EXPECT_EQ(Expected(static_cast<int>(down->position.x), static_cast<int>(down->position.y)), MARK);
    auto up = Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::PointerUp; });
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->button, PointerButton::Left);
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
    EXPECT_TRUE(Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::Back; }).has_value());
    // X1 is button 8 in X11.
    ASSERT_TRUE(Xdotool({"click", "8"}));
    EXPECT_TRUE(Pump([](const InputEvent& pEvent) { return pEvent.type == InputEventType::Back; }).has_value());
}

}  // namespace
}  // namespace engine
