/*
 * Tests a Window from the outside. Frames given to Present are read back with Screenshot and
 * counted with UploadCount, while events pushed into SDL's queue must come back through
 * PollEvents. The fixture, the pinch fallback test and the phone-size test run on SDL's offscreen
 * driver. The last tests take the display variables away or point them at a dead display, then
 * expect OpenTestWindow, or the app run as a child process, to fail with a message about the
 * missing display. The environment has to be set before a window is opened, because SDL picks its
 * video driver when video starts.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"

#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/OpenTestWindow.h"
#include "engine/platform/XvfbServer.h"

namespace engine {
namespace {

// Every pixel gets the same colour, so a test may probe any position and expect the same value.
Texture Filled(int pWidth, int pHeight, Color32 pColour) {
    Texture texture(pWidth, pHeight);
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            texture.SetPixel(x, y, pColour);
        }
    }
    return texture;
}

// SDL's offscreen driver: a real window, renderer and event queue with no desktop at all,
// for what does not need a display server.
class OffscreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to come before OpenTestWindow: once SDL video is running, a changed variable no
        // longer picks another driver.
        _environment.Set("SDL_VIDEODRIVER", "offscreen");
        auto window = testing::OpenTestWindow(_settings);
        ASSERT_TRUE(window.IsOk()) << window.GetError().message;
        _window = std::move(window).Value();
    }

    WindowSettings _settings{.title = "test", .windowSize = {64, 48}};
    // Members are destroyed in reverse order, so the window goes before the environment object it
    // was opened under.
    testing::ScopedEnvironment _environment;
    std::unique_ptr<Window> _window;
};

TEST_F(OffscreenWindowTest, FrameFollowsTheWindowWhenNotEmulating) {
    EXPECT_FALSE(_window->IsEmulatingFrame());
    EXPECT_EQ(_window->WindowSize(), (PixelSize{64, 48}));
    EXPECT_EQ(_window->FrameSize(), _window->DrawableSize());
}

TEST_F(OffscreenWindowTest, ShowsExactlyThePresentedFrame) {
    Texture frame(64, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The factors keep both channels within a byte (63 * 4 = 252, 47 * 5 = 235) and give
            // each pixel a colour of its own, so a shifted, flipped or swapped picture cannot
            // pass.
            frame.SetPixel(x, y, Color32{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), 200, 255});
        }
    }
    _window->Present(frame);
    auto shot = _window->Screenshot();
    ASSERT_TRUE(shot.IsOk()) << shot.GetError().message;
    // The whole pixel array is compared, so the screenshot must match in size, row order and
    // channel order, and its alpha must be 255 as in the frame.
    EXPECT_EQ(shot->Pixels(), frame.Pixels());
}

TEST_F(OffscreenWindowTest, SendsAFrameOnlyWhenItChanged) {
    Texture frame = Filled(64, 48, {10, 20, 30, 255});
    _window->Present(frame);
    EXPECT_EQ(_window->UploadCount(), 1u);
    _window->Present(frame);
    EXPECT_EQ(_window->UploadCount(), 1u);
    // The same Texture object changed in place has to be noticed; remembering only which object
    // was shown last would miss this.
    frame.SetPixel(0, 0, {1, 2, 3, 255});
    _window->Present(frame);
    EXPECT_EQ(_window->UploadCount(), 2u);
    // This is a new object that differs from the last upload only at (0, 0), where that one holds
    // {1, 2, 3}.
    Texture other = Filled(64, 48, {10, 20, 30, 255});
    _window->Present(other);
    EXPECT_EQ(_window->UploadCount(), 3u);
    // An empty frame is refused and the last one stays.
    _window->Present(Texture());
    EXPECT_EQ(_window->UploadCount(), 3u);
    // The empty frame neither raised the count nor cleared the picture, so the colour of the last
    // accepted frame is still there.
    EXPECT_EQ(_window->Screenshot()->GetPixel(5, 5), (Color32{10, 20, 30, 255}));
}

TEST_F(OffscreenWindowTest, SendsOnlyTheChangedRectangles) {
    Texture frame = Filled(64, 48, {0, 0, 0, 255});
    _window->Present(frame);
    frame.SetPixel(10, 10, {255, 0, 0, 255});
    frame.SetPixel(50, 40, {0, 255, 0, 255});
    // The rectangle covers x and y from 8 to 11. The pixel at (10, 10) lies inside it and the one
    // at (50, 40) outside, although both changed in the texture.
    const RectInt changed[] = {{8, 8, 4, 4}};
    _window->Present(frame, changed);
    auto shot = _window->Screenshot();
    ASSERT_TRUE(shot.IsOk());
    EXPECT_EQ(shot->GetPixel(10, 10), (Color32{255, 0, 0, 255}));
    // Outside the rectangles nothing was sent, so the window still shows the old pixel.
    EXPECT_EQ(shot->GetPixel(50, 40), (Color32{0, 0, 0, 255}));
}

TEST_F(OffscreenWindowTest, ShowsARawBufferWithItsStride) {
    // Rows of 70 pixels of which the first 64 are the frame; the padding is poison.
    const int stride = 70 * 4;
    // A row takes 280 bytes, of which 256 are picture and 24 padding. The value 0xEE never occurs
    // in the picture: red ends at 63, green at 47, blue is 7 and alpha 255.
    std::vector<uint8_t> buffer(static_cast<size_t>(stride) * 48, 0xEE);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* pixel = buffer.data() + static_cast<size_t>(y) * stride + x * 4;
            pixel[0] = static_cast<uint8_t>(x);
            pixel[1] = static_cast<uint8_t>(y);
            pixel[2] = 7;
            pixel[3] = 255;
        }
    }
    _window->Present(buffer.data(), {64, 48}, stride);
    auto shot = _window->Screenshot();
    ASSERT_TRUE(shot.IsOk());
    // The corners and one inner pixel are enough to catch a wrong stride. If rows were read 256
    // bytes apart, (0, 47) would come from offset 12032, which is row 42 at byte 272, inside the
    // padding.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 47}, std::pair{63, 47}, std::pair{20, 30}}) {
        EXPECT_EQ(shot->GetPixel(x, y), (Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255})) << x << "," << y;
    }
    // The same buffer again is sent again: a buffer has no version to compare.
    const uint64_t uploads = _window->UploadCount();
    _window->Present(buffer.data(), {64, 48}, stride);
    EXPECT_EQ(_window->UploadCount(), uploads + 1);
    // A stride shorter than a row is refused.
    _window->Present(buffer.data(), {64, 48}, 10);
    // A row of 64 pixels needs 256 bytes, so a stride of 10 cannot hold it; the refusal shows as
    // an unchanged upload count.
    EXPECT_EQ(_window->UploadCount(), uploads + 1);
}

TEST_F(OffscreenWindowTest, ShowsAnOpaqueFrameWhateverItsAlpha) {
    // The source alpha is 0, yet the colour must arrive undimmed and the alpha read back as 255:
    // the frame is copied to the window, not blended over it.
    _window->Present(Filled(64, 48, {200, 100, 50, 0}));
    EXPECT_EQ(_window->Screenshot()->GetPixel(30, 30), (Color32{200, 100, 50, 255}));
}

TEST_F(OffscreenWindowTest, DeliversQueuedEventsInOrderAndWaitsForThem) {
    std::vector<InputEvent> events;
    // Opening the window may have queued events of its own. They are drained here so that the wait
    // below starts from an empty queue.
    _window->PollEvents(events);
    // The deadline has already come, so with nothing queued the call must return false instead of
    // blocking.
    EXPECT_FALSE(_window->WaitForEvent(Window::Clock::now()));
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 12;
    down.button.y = 34;
    // The copy keeps the button and position; only the type differs, so order is the one thing
    // that tells the two events apart.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    // Both events are queued before this wait, which has no deadline, so it has something to
    // return for.
    EXPECT_TRUE(_window->WaitForEvent(std::nullopt));
    events.clear();
    _window->PollEvents(events);
    std::vector<InputEventType> types;
    for (const InputEvent& event : events) {
        // Other kinds of event may arrive in between and are ignored; just the order of down and
        // up counts. The position stays (12, 34) because this window does not emulate another
        // frame size.
        if (event.type == InputEventType::PointerDown || event.type == InputEventType::PointerUp) {
            types.push_back(event.type);
            EXPECT_EQ(event.position, (Vector2{12, 34}));
        }
    }
    EXPECT_EQ(types, (std::vector<InputEventType>{InputEventType::PointerDown, InputEventType::PointerUp}));
}

TEST_F(OffscreenWindowTest, TellsTheDesktopOfTheCaretAreaOnlyWhenItMoves) {
    EXPECT_FALSE(_window->TextInputArea().has_value());
    _window->SetTextInputArea(std::nullopt);
    // Having no area before one was ever set is not a change, so the count stays at zero.
    EXPECT_EQ(_window->TextInputAreaUpdates(), 0u);
    _window->StartTextInput(Rect{10, 12, 2, 20});
    EXPECT_EQ(_window->TextInputArea(), (RectInt{10, 12, 2, 20}));
    // The same caret, or a shift within the same window points, is not news.
    _window->SetTextInputArea(Rect{10, 12, 2, 20});
    // This caret spans 10.2 to 11.7 across, which still lies within the whole points 10 to 12 that
    // were already reported.
    _window->SetTextInputArea(Rect{10.2f, 12, 1.5f, 20});
    // No focused field says nothing new either: the desktop keeps the last place.
    _window->SetTextInputArea(std::nullopt);
    // The single update comes from StartTextInput; the three calls after it added none.
    EXPECT_EQ(_window->TextInputAreaUpdates(), 1u);
    _window->SetTextInputArea(Rect{30, 12, 2, 20});
    EXPECT_EQ(_window->TextInputArea(), (RectInt{30, 12, 2, 20}));
    EXPECT_EQ(_window->TextInputAreaUpdates(), 2u);
    _window->StopTextInput();
}

TEST(OffscreenPinchFallbackTest, WithoutAnX11DesktopTheWindowSaysSoOnceAndCarriesOn) {
    testing::ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "offscreen");
    // The capture starts before any window is opened, as the line searched for below is written
    // while one is being set up or used.
    LogCapture capture;
    for (int i = 0; i < 2; ++i) {
        auto window = testing::OpenTestWindow({.title = "test", .windowSize = {64, 48}});
        ASSERT_TRUE(window.IsOk()) << window.GetError().message;
        EXPECT_FALSE((*window)->HasTouchpadPinch());
        // A quit event pushed by hand shows that the queue still works without pinches. Exactly
        // one event is expected, so nothing else may slip in.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        std::vector<InputEvent> events;
        (*window)->PollEvents(events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, InputEventType::Quit);
    }
    // An info line for the first window of the process only, and no warning.
    int lines = 0;
    for (const LogLine& line : capture.Lines()) {
        if (line.message.find("Touchpad pinch") != std::string::npos) {
            ++lines;
            EXPECT_EQ(line.level, LogLevel::Trace) << line.message;
        }
    }
    // Zero lines are fine too: an earlier test in the same process may have opened a window and
    // used up the one message.
    EXPECT_LE(lines, 1);
}

TEST(OffscreenEmulatedWindowTest, ComposesAtThePhoneSizeAndShowsItScaled) {
    testing::ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "offscreen");
    WindowSettings settings;
    settings.emulatedFrameSize = PixelSize{1080, 2340};
    auto window = testing::OpenTestWindow(settings);
    ASSERT_TRUE(window.IsOk()) << window.GetError().message;
    EXPECT_TRUE((*window)->IsEmulatingFrame());
    EXPECT_EQ((*window)->FrameSize(), (PixelSize{1080, 2340}));
    const PixelSize shown = (*window)->WindowSize();
    EXPECT_LE(shown.width, 1080);
    // The ratio is about 0.4615. The tolerance of 0.01 leaves room for a window size rounded to
    // whole points.
    EXPECT_NEAR(static_cast<float>(shown.width) / shown.height, 1080.0f / 2340.0f, 0.01f);
    // Top half red, bottom half blue: the scaled picture keeps them apart.
    Texture frame(1080, 2340);
    for (int y = 0; y < 2340; ++y) {
        for (int x = 0; x < 1080; ++x) {
            frame.SetPixel(x, y, y < 1170 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
        }
    }
    (*window)->Present(frame);
    auto shot = (*window)->Screenshot();
    ASSERT_TRUE(shot.IsOk());
    // The picture may not fill the whole window, so the probes are placed relative to the
    // destination rectangle. A quarter and three quarters down match frame rows of about 585 and
    // 1755, both far from the seam at 1170, where scaling could mix the colours.
    const RectInt destination = (*window)->Viewport().Destination();
    EXPECT_EQ(shot->GetPixel(destination.x + destination.width / 2, destination.y + destination.height / 4),
              (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel(destination.x + destination.width / 2, destination.y + destination.height * 3 / 4),
              (Color32{0, 0, 255, 255}));
}

TEST(NoDisplayTest, WindowCreationSaysThereIsNoDisplay) {
    testing::ScopedEnvironment environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    // A driver left over from the caller's environment, such as offscreen, would let the window
    // open and defeat the test.
    environment.Set("SDL_VIDEODRIVER", nullptr);
    auto window = testing::OpenTestWindow();
    ASSERT_TRUE(window.IsError());
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(window.GetError().message.rfind("no display", 0), 0u) << window.GetError().message;
}

TEST(NoDisplayTest, UnreachableDisplayIsNoDisplayNotAnInvisibleWindow) {
    // SDL quietly falls back to a driver that shows nothing when the X display is gone.
    int number = 4100;
    // Counts up until no socket file exists for the number, so the display named below has no
    // local server behind it.
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
        ++number;
    }
    testing::ScopedEnvironment environment;
    environment.Set("DISPLAY", (":" + std::to_string(number)).c_str());
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("SDL_VIDEODRIVER", nullptr);
    // Wayland's library complains on standard error when this is missing; harmless here.
    environment.Set("XDG_RUNTIME_DIR", nullptr);
    auto window = testing::OpenTestWindow();
    ASSERT_TRUE(window.IsError());
    const std::string& message = window.GetError().message;
    EXPECT_EQ(message.rfind("no display", 0), 0u) << message;
    // The message must also name the display that was tried, so the user can see which setting was
    // wrong.
    EXPECT_NE(message.find(":" + std::to_string(number)), std::string::npos) << message;
}

TEST(NoDisplayTest, TheAppExitsWithAnExplanation) {
    // The link leads to the running test binary; the app is expected in the same folder, whatever
    // the current directory is.
    const std::filesystem::path app = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "figurio";
    ASSERT_TRUE(std::filesystem::exists(app)) << app;
    // env -i: no DISPLAY, no WAYLAND_DISPLAY, nothing else either. Standard error goes to the
    // pipe through sh so the message can be read.
    auto result = testing::RunProgram({"sh", "-c", "env -i \"$0\" 2>&1", app.string()});
    ASSERT_TRUE(result.has_value());
    EXPECT_NE(result->first, 0);
    EXPECT_EQ(result->second.rfind("figurio: no display", 0), 0u) << result->second;
    EXPECT_NE(result->second.find("xvfb-run"), std::string::npos) << result->second;
}

}  // namespace
}  // namespace engine
