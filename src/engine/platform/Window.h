#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/Display.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/FrameViewport.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/TouchpadPinchTranslator.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class X11TouchpadPinch;

struct WindowSettings {
    std::string title = "Figurio";
    // When set, the app composes at this size (a phone screen) and the window shows the frame
    // scaled to fit the desktop. Otherwise the frame follows the window's drawable size.
    std::optional<PixelSize> emulatedFrameSize;
    // The window's size in desktop points when no frame size is emulated; shrunk to fit.
    PixelSize windowSize = Display::DEFAULT_WINDOW_SIZE;
    bool resizable = true;
    // Where the window was when the app last closed; it opens there again (fitted to the
    // desktops there are now). Not used with an emulated frame.
    std::optional<WindowPlacement> placement;
    // The least window, in points at scale 1; the desktop's scale factor multiplies it, as it
    // does the window size, on a desktop that counts in pixels.
    PixelSize minimumSize = Display::MINIMUM_WINDOW_SIZE;
    int targetFrameRate = FramePacer::DEFAULT_FRAME_RATE;
};

// The desktop window: shows the frames the app composes and turns the desktop's input into
// engine events. One per process; it owns SDL's video subsystem while it lives.
class Window {
public:
    using Clock = FramePacer::Clock;

    // Fails with a "no display" error when there is no desktop to open a window on.
    static Result<std::unique_ptr<Window>> Create(const WindowSettings& pSettings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size the app composes at, in pixels.
    PixelSize FrameSize() const { return _viewport.Frame(); }
    PixelSize WindowSize() const { return _viewport.Window(); }
    PixelSize DrawableSize() const { return _viewport.Drawable(); }
    bool IsEmulatingFrame() const { return _emulatedFrame.has_value(); }
    const FrameViewport& Viewport() const { return _viewport; }
    // The window's content area on the desktop, in points.
    RectInt DesktopBounds() const;
    void SetTitle(const std::string& pTitle);
    // Where the window is now, to be opened there next time: its restored bounds and whether
    // it is maximised.
    WindowPlacement Placement() const;
    PixelSize MinimumSize() const;
    // Asks the desktop for another window size (points); a Resize event follows when the
    // frame size changes with it.
    void SetWindowSize(PixelSize pSize);

    // Shows pFrame. The pixels are sent to the desktop only when pFrame is another texture
    // or a newer version of the one shown last; otherwise nothing is drawn at all.
    void Present(const Texture& pFrame);
    // As Present, sending only the given rectangles (image pixels) of a same-sized frame.
    void Present(const Texture& pFrame, std::span<const RectInt> pChanged);
    // Shows a frame held elsewhere (a render target's buffer): RGBA bytes, rows top-down,
    // pStride bytes apart. Always sent, or only pChanged when given, as nothing tells whether
    // the buffer changed.
    void Present(const uint8_t* pRgba, PixelSize pSize, int pStride, std::span<const RectInt> pChanged = {});
    // Frames sent to the desktop so far; stays put while the same frame is presented.
    uint64_t UploadCount() const { return _uploadCount; }

    // What the window shows now, at drawable resolution, bars included. For tests.
    Result<Texture> Screenshot();

    // Appends every pending event, in the order they happened.
    void PollEvents(std::vector<InputEvent>& pOut);
    // Whether touchpad pinches arrive as pinch events (an X server with XInput 2.4);
    // otherwise ctrl + wheel is the only pinch.
    bool HasTouchpadPinch() const { return _touchpadPinch != nullptr; }
    // Blocks until the next frame is due. When pIdle (nothing animates, nothing changed) it
    // sleeps without spinning until an event arrives or pWakeAt passes; otherwise it sleeps
    // until the next tick of the target frame rate.
    void WaitForNextFrame(bool pIdle, std::optional<Clock::time_point> pWakeAt = std::nullopt);
    // Blocks until an event is pending or pDeadline passes; true when an event is pending.
    bool WaitForEvent(std::optional<Clock::time_point> pDeadline);

    int TargetFrameRate() const { return _pacer.TargetFrameRate(); }
    void SetTargetFrameRate(int pFramesPerSecond) { _pacer.SetTargetFrameRate(pFramesPerSecond); }

    // Text entry: while active, typing arrives as TextInput and IME composition as TextEditing.
    // pCaretArea (frame pixels, y down) is where the IME places its candidate list.
    void StartTextInput(std::optional<Rect> pCaretArea = std::nullopt);
    void StopTextInput();
    bool IsTextInputActive() const;
    // Tells the input method where the caret is (frame pixels, y down). The desktop hears of it
    // only when the window points covering it change, which a resize or another placement of
    // the frame can do as well as a moved caret. None keeps what the desktop was told last.
    void SetTextInputArea(std::optional<Rect> pCaretArea);
    // The caret area the desktop was last told of, in window points, and how often it was told.
    std::optional<RectInt> TextInputArea() const { return _sentTextInputArea; }
    uint64_t TextInputAreaUpdates() const { return _textInputAreaUpdates; }

private:
    Window() = default;
    void UpdateViewport();
    void Redraw();
    bool Upload(const uint8_t* pRgba, PixelSize pSize, int pStride, std::span<const RectInt> pChanged);
    void HandleWindowEvent(const SDL_Event& pEvent, std::vector<InputEvent>& pOut);
    void SendTextInputArea();
    void TakeTouchpadPinches(std::vector<InputEvent>& pOut);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    PixelSize _textureSize;
    uint64_t _shownId = 0;
    uint64_t _shownVersion = 0;
    bool _hasFrame = false;
    uint64_t _uploadCount = 0;
    std::optional<PixelSize> _emulatedFrame;
    FrameViewport _viewport;
    SdlEventTranslator _translator;
    std::unique_ptr<X11TouchpadPinch> _touchpadPinch;
    TouchpadPinchTranslator _pinchTranslator;
    std::vector<TouchpadPinchSample> _pinchSamples;
    FramePacer _pacer;
    bool _ownsVideo = false;
    // The bounds to restore to, kept while the window is neither maximised nor full screen.
    RectInt _restoredBounds;
    void NoteRestoredBounds();
    std::optional<Rect> _textInputArea;
    std::optional<RectInt> _sentTextInputArea;
    uint64_t _textInputAreaUpdates = 0;
};

}  // namespace engine
