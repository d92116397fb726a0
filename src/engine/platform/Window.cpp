/*
 * Opens the desktop window through SDL, shows the app's frames in it and collects its input. A
 * frame passes from Present through Upload into one streaming texture, which Redraw draws fitted
 * into the window; that texture stays, so an exposed or resized window can be painted again
 * without the app. Input runs from PollEvents to the window event handler, the SDL translator or
 * the pinch translator, which append to one list. The viewport is what ties both directions
 * together: UpdateViewport rebuilds it on a size change and hands it to the translators and the
 * caret area.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/X11TouchpadPinch.h"

namespace engine {

namespace {

// The colour of the bars beside a letterboxed frame.
constexpr uint8_t BAR_GREY = 0x20;

// SDL reports an empty string when no error is set, which would leave a log line without a reason.
std::string SdlError() {
    const char* message = SDL_GetError();
    return message != nullptr && message[0] != '\0' ? message : "unknown SDL error";
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Create(const WindowSettings& pSettings) {
    FIGURIO_TRY(Display::CheckEnvironment());

    // Touches are delivered as touches; SDL's mouse copies of them (and touch copies of the
    // mouse) would make every tap arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A desktop app must not turn the compositor off or keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    // The unique_ptr owns the half-built window from here on, so every early return below runs the
    // destructor, which frees only what has been made so far.
    std::unique_ptr<Window> window(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Display::NoDisplayError(SdlError());
    }
    // Set only after the subsystem has started, so the destructor's quit is matched by an init.
    window->_ownsVideo = true;
    // When the named display cannot be opened SDL falls back to drivers that show nothing;
    // the user must hear that there is no display rather than stare at an invisible window.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    // A driver that shows nothing is accepted when it was asked for by name: "dummy" passes with
    // SDL_VIDEODRIVER=dummy, but is an error when the variable is unset.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        (requested == nullptr || driver != requested)) {
        const char* display = std::getenv("DISPLAY");
        return Display::NoDisplayError(display != nullptr && display[0] != '\0'
                                           ? "cannot open the X display \"" + std::string(display) + "\""
                                           : "cannot open the Wayland display");
    }
    // SDL switches the screen saver off by default, so it has to be allowed again explicitly.
    SDL_EnableScreenSaver();

    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        LogWarning("Window: desktop size unknown (" + SdlError() + "), opening at the default size");
    }
    const PixelSize desktop{usable.w, usable.h};
    window->_emulatedFrame = pSettings.emulatedFrameSize;
    // A desktop that counts in pixels (X11) leaves the scale to the app; one that counts in
    // points (Wayland) scales the drawable itself, which the frame follows.
    const float scale = driver == "x11" ? Display::DesktopScale() : 1.0f;
    // An emulated frame size is taken as it is, without the desktop scale; only the ordinary
    // window size is multiplied by it.
    const PixelSize wanted = pSettings.emulatedFrameSize.value_or(Display::Scaled(pSettings.windowSize, scale));
    PixelSize size = Display::FitWindow(wanted, desktop);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    const PixelSize minimum = Display::Scaled(pSettings.minimumSize, scale);
    bool maximize = false;
    if (pSettings.placement && !pSettings.emulatedFrameSize) {
        std::vector<RectInt> desktops;
        // Displays whose bounds cannot be read are left out. The others keep SDL's order, which
        // matters because FittedTo falls back on the first entry.
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds{0, 0, 0, 0};
            if (SDL_GetDisplayUsableBounds(i, &bounds) == 0) {
                desktops.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
            }
        }
        // The fitted placement replaces both the centred position and the size worked out above.
        const WindowPlacement fitted = pSettings.placement->FittedTo(desktops, minimum);
        x = fitted.bounds.x;
        y = fitted.bounds.y;
        size = {fitted.bounds.width, fitted.bounds.height};
        maximize = fitted.maximized;
    }

    uint32_t flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (pSettings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (maximize) {
        flags |= SDL_WINDOW_MAXIMIZED;
    }
    window->_window = SDL_CreateWindow(pSettings.title.c_str(), x, y, size.width, size.height, flags);
    if (window->_window == nullptr) {
        return Display::NoDisplayError("the window could not be opened: " + SdlError());
    }
    // Never below what the window opened at, which a small desktop may have made smaller.
    SDL_SetWindowMinimumSize(window->_window, std::min(minimum.width, size.width),
                             std::min(minimum.height, size.height));
    // Gives the restored bounds a value for a window that opens maximised, as NoteRestoredBounds
    // then leaves them alone. The centring marker is not a coordinate, so 0 stands in for it; for
    // an ordinary window the next call overwrites all four numbers with the real ones.
    window->_restoredBounds = {x == SDL_WINDOWPOS_CENTERED ? 0 : x, y == SDL_WINDOWPOS_CENTERED ? 0 : y, size.width,
                               size.height};
    window->NoteRestoredBounds();
    window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_ACCELERATED);
    if (window->_renderer == nullptr) {
        Log("Window: no accelerated renderer (" + SdlError() + "), drawing in software");
        window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (window->_renderer == nullptr) {
        return MakeError("the window cannot draw: " + SdlError());
    }
    window->_touchpadPinch = X11TouchpadPinch::Attach(window->_window);
    window->_pacer.SetTargetFrameRate(pSettings.targetFrameRate);
    // Has to come after the renderer is made, because the drawable size is asked of it.
    window->UpdateViewport();
    // Keys already held when the window opens send no press event here, so the translator is given
    // their state to start from.
    window->_translator.SetModifiers(SdlEventTranslator::ModifiersFromSdl(static_cast<uint16_t>(SDL_GetModState())));
    // SDL can start with text input switched on; here typing becomes text only after
    // StartTextInput.
    SDL_StopTextInput();

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->_renderer, &info);
    const PixelSize frame = window->FrameSize();
    Log("Window: " + std::to_string(size.width) + "x" + std::to_string(size.height) + " points, frame " +
        std::to_string(frame.width) + "x" + std::to_string(frame.height) + " pixels, renderer " +
        (info.name != nullptr ? info.name : "?"));
    // There is no texture yet, so this fills the window with the bar colour until the first frame
    // is presented.
    window->Redraw();
    return window;
}

// Releases in the reverse order of creation: the pinch source is attached to the window, the
// texture belongs to the renderer and the renderer to the window, so each goes before what it
// depends on. The video subsystem goes last.
Window::~Window() {
    _touchpadPinch.reset();
    if (_texture != nullptr) {
        SDL_DestroyTexture(_texture);
    }
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    if (_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// The position is asked of SDL at each call, while the size comes from the viewport and is as
// recent as the last UpdateViewport.
RectInt Window::DesktopBounds() const {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(_window, &x, &y);
    const PixelSize size = WindowSize();
    return {x, y, size.width, size.height};
}

void Window::SetTitle(const std::string& pTitle) { SDL_SetWindowTitle(_window, pTitle.c_str()); }

// Called at creation and on size and move events. The size of a maximised, minimised or full
// screen window must not be recorded, or the size to return to would be lost.
void Window::NoteRestoredBounds() {
    const uint32_t flags = SDL_GetWindowFlags(_window);
    if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) == 0) {
        SDL_GetWindowPosition(_window, &_restoredBounds.x, &_restoredBounds.y);
        SDL_GetWindowSize(_window, &_restoredBounds.width, &_restoredBounds.height);
    }
}

// For a maximised window the bounds are those noted before it was maximised, so both the state and
// the size behind it can be saved.
WindowPlacement Window::Placement() const {
    WindowPlacement placement;
    placement.bounds = _restoredBounds;
    placement.maximized = (SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED) != 0;
    return placement;
}

PixelSize Window::MinimumSize() const {
    PixelSize size;
    SDL_GetWindowMinimumSize(_window, &size.width, &size.height);
    return size;
}

void Window::SetWindowSize(PixelSize pSize) {
    if (pSize.width <= 0 || pSize.height <= 0) {
        LogWarning("Window: ignored a request for a " + std::to_string(pSize.width) + "x" +
                   std::to_string(pSize.height) + " window");
        return;
    }
    SDL_SetWindowSize(_window, pSize.width, pSize.height);
}

// Relates three sizes: the window in points, the drawable in pixels and the frame the app
// composes. If the renderer cannot tell its output size, one point is taken as one pixel.
void Window::UpdateViewport() {
    PixelSize window;
    SDL_GetWindowSize(_window, &window.width, &window.height);
    PixelSize drawable;
    if (SDL_GetRendererOutputSize(_renderer, &drawable.width, &drawable.height) != 0) {
        drawable = window;
    }
    // A window of 800x600 points with a 1600x1200 drawable gets a 1600x1200 frame, while an
    // emulated 390x844 frame stays 390x844 whatever the window does.
    const PixelSize frame = _emulatedFrame.value_or(drawable);
    _viewport = FrameViewport(window, drawable, frame);
    _translator.SetViewport(_viewport);
    _pinchTranslator.SetViewport(_viewport);
    // The caret stays where it was in the frame, but the frame may sit elsewhere now.
    SendTextInputArea();
}

void Window::Present(const Texture& pFrame) { Present(pFrame, {}); }

void Window::Present(const Texture& pFrame, std::span<const RectInt> pChanged) {
    if (pFrame.IsEmpty()) {
        LogWarning("Window: an empty frame was given to show; ignored");
        return;
    }
    // The id and the version together tell whether these pixels were the last ones sent. A changed
    // texture must therefore carry a new version, or it is not shown.
    if (_hasFrame && pFrame.Id() == _shownId && pFrame.Version() == _shownVersion) {
        return;
    }
    // The shown id and version are recorded only after a successful upload, so a frame that failed
    // is tried again at the next call.
    if (!Upload(pFrame.Pixels().data(), {pFrame.Width(), pFrame.Height()}, pFrame.Width() * 4, pChanged)) {
        return;
    }
    _hasFrame = true;
    _shownId = pFrame.Id();
    _shownVersion = pFrame.Version();
    ++_uploadCount;
    Redraw();
}

void Window::Present(const uint8_t* pRgba, PixelSize pSize, int pStride, std::span<const RectInt> pChanged) {
    // Each row needs four bytes per pixel, so a 100 pixel wide frame needs a stride of at least
    // 400; a smaller one would make the rows overlap.
    if (pRgba == nullptr || pSize.width <= 0 || pSize.height <= 0 || pStride < pSize.width * 4) {
        LogWarning("Window: an empty or malformed frame buffer was given to show; ignored");
        return;
    }
    if (!Upload(pRgba, pSize, pStride, pChanged)) {
        return;
    }
    // A raw buffer has no identity; a texture shown next is always sent.
    _hasFrame = false;
    ++_uploadCount;
    Redraw();
}

bool Window::Upload(const uint8_t* pRgba, PixelSize pSize, int pStride, std::span<const RectInt> pChanged) {
    const PixelSize size = pSize;
    // Decided before the texture is replaced, since afterwards the sizes match again. A new
    // texture holds no earlier frame, so the changed rectangles alone would leave the rest of it
    // undefined.
    bool whole = pChanged.empty() || _texture == nullptr || !(size == _textureSize);
    if (_texture == nullptr || !(size == _textureSize)) {
        if (_texture != nullptr) {
            SDL_DestroyTexture(_texture);
        }
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, size.width,
                                     size.height);
        if (_texture == nullptr) {
            LogError("Window: cannot make a " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                     " frame texture: " + SdlError());
            // Cleared together with the texture, so that no size is remembered for one that does
            // not exist.
            _textureSize = {};
            return false;
        }
        // The frame is opaque by contract; its alpha must not let the bars show through.
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
        _textureSize = size;
    }
    const RectInt all{0, 0, size.width, size.height};
    // Cuts the rectangle to the frame before locking, so neither the source nor the texture is
    // accessed outside its bounds. One reaching from x -10 to 20 copies columns 0 to 19; one
    // wholly outside copies nothing.
    auto copyRect = [&](RectInt pRect) {
        const int x0 = std::clamp(pRect.x, 0, size.width);
        const int y0 = std::clamp(pRect.y, 0, size.height);
        const int x1 = std::clamp(pRect.XMax(), 0, size.width);
        const int y1 = std::clamp(pRect.YMax(), 0, size.height);
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(_texture, &area, &pixels, &pitch) != 0) {
            LogError("Window: cannot update the frame texture: " + SdlError());
            return;
        }
        // Rows are copied one by one because the texture's pitch and pStride may differ, and
        // either may be longer than the row. With a stride of 400, an area at x 5, y 2 starts
        // reading at byte 2 * 400 + 5 * 4 = 820.
        const size_t rowBytes = static_cast<size_t>(area.w) * 4;
        for (int row = 0; row < area.h; ++row) {
            std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(row) * pitch,
                        pRgba + static_cast<size_t>(area.y + row) * pStride + static_cast<size_t>(area.x) * 4, rowBytes);
        }
        SDL_UnlockTexture(_texture);
    };
    if (whole) {
        copyRect(all);
    } else {
        for (const RectInt& rect : pChanged) {
            copyRect(rect);
        }
    }
    return true;
}

// Draws from the kept texture alone, so it can run at any time after creation. The whole target is
// cleared first, because its content after the last present is undefined and the frame may not
// cover the bars.
void Window::Redraw() {
    SDL_SetRenderDrawColor(_renderer, BAR_GREY, BAR_GREY, BAR_GREY, 255);
    SDL_RenderClear(_renderer);
    if (_texture != nullptr) {
        // A frame of another size than the viewport's (just after a resize, before the app
        // composes again) is fitted by its own size.
        const RectInt destination = FrameViewport(WindowSize(), DrawableSize(), _textureSize).Destination();
        const SDL_Rect target{destination.x, destination.y, destination.width, destination.height};
        SDL_RenderCopy(_renderer, _texture, nullptr, &target);
    }
    SDL_RenderPresent(_renderer);
}

Result<Texture> Window::Screenshot() {
    // The back buffer's content after a present is undefined, so the frame is drawn again,
    // exactly as Redraw does, and read before it is presented.
    SDL_SetRenderDrawColor(_renderer, BAR_GREY, BAR_GREY, BAR_GREY, 255);
    SDL_RenderClear(_renderer);
    if (_texture != nullptr) {
        const RectInt destination = FrameViewport(WindowSize(), DrawableSize(), _textureSize).Destination();
        const SDL_Rect target{destination.x, destination.y, destination.width, destination.height};
        SDL_RenderCopy(_renderer, _texture, nullptr, &target);
    }
    // The read covers the whole render target, so the image must have the drawable's size, with
    // rows of exactly four bytes per pixel.
    const PixelSize size = DrawableSize();
    Texture shot(size.width, size.height);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.MutablePixels().data(),
                             size.width * 4) != 0) {
        return MakeError("cannot read the window back: " + SdlError());
    }
    SDL_RenderPresent(_renderer);
    return shot;
}

void Window::HandleWindowEvent(const SDL_Event& pEvent, std::vector<InputEvent>& pOut) {
    InputEvent event;
    event.timestamp = pEvent.window.timestamp;
    switch (pEvent.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            NoteRestoredBounds();
            // Taken before UpdateViewport replaces the viewport. With an emulated frame both sizes
            // are equal, so the window is redrawn but the app gets no Resize event.
            const PixelSize before = FrameSize();
            UpdateViewport();
            Redraw();
            const PixelSize after = FrameSize();
            if (!(before == after)) {
                event.type = InputEventType::Resize;
                event.width = after.width;
                event.height = after.height;
                pOut.push_back(std::move(event));
            }
            return;
        }
        case SDL_WINDOWEVENT_MOVED:
            NoteRestoredBounds();
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Once another window has the focus, the end of a pinch begun here may never come.
            _pinchTranslator.Abandon(event.timestamp, pOut);
            return;
        case SDL_WINDOWEVENT_EXPOSED:
            // The last frame is painted again at once from the texture; the event then tells the
            // app as well.
            Redraw();
            event.type = InputEventType::Expose;
            pOut.push_back(std::move(event));
            return;
        default:
            return;
    }
}

// Empties SDL's queue into pOut without clearing it. Pinches are collected at the place of their
// system event in the queue, which keeps them in order with the other input.
void Window::PollEvents(std::vector<InputEvent>& pOut) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event, pOut);
        } else if (event.type == SDL_SYSWMEVENT) {
            // The pinch source read this X event while it was queued.
            TakeTouchpadPinches(pOut);
        } else {
            _translator.Translate(event, pOut);
        }
    }
    // Collects samples that no system event in this loop has fetched; it adds nothing when there
    // are none.
    TakeTouchpadPinches(pOut);
}

void Window::TakeTouchpadPinches(std::vector<InputEvent>& pOut) {
    if (!_touchpadPinch) {
        return;
    }
    // The vector is a member so that its memory is reused from one poll to the next; it must be
    // emptied first, or old samples would be translated again.
    _pinchSamples.clear();
    _touchpadPinch->TakeSamples(_pinchSamples);
    for (const TouchpadPinchSample& sample : _pinchSamples) {
        _pinchTranslator.Translate(sample, pOut);
    }
}

bool Window::WaitForEvent(std::optional<Clock::time_point> pDeadline) {
    if (!pDeadline) {
        // A null event pointer leaves the event in the queue, so PollEvents still finds it.
        return SDL_WaitEvent(nullptr) != 0;
    }
    // Rounded up, because 0.4 ms cut down to 0 would count as a deadline already passed and the
    // caller would spin until it came.
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(*pDeadline - Clock::now()).count();
    if (remaining <= 0) {
        return SDL_PollEvent(nullptr) != 0;
    }
    // The cap of 2^30 ms, about 12 days, keeps the cast to int in range.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(remaining, 1 << 30))) != 0;
}

void Window::WaitForNextFrame(bool pIdle, std::optional<Clock::time_point> pWakeAt) {
    if (pIdle) {
        WaitForEvent(pWakeAt);
        // An event ends the wait early, but the frame still holds to the pacer's earliest time, so
        // a burst of mouse moves does not start one frame per event.
        std::this_thread::sleep_until(_pacer.EarliestNextFrame());
    } else {
        std::this_thread::sleep_until(_pacer.NextFrameTime());
    }
    // Recorded after the sleep, so the pacer counts from when the frame really begins.
    _pacer.FrameStarted(Clock::now());
}

// The area is sent before text input starts, so the input method knows the place from the
// beginning. Without one, the last area stays in force.
void Window::StartTextInput(std::optional<Rect> pCaretArea) {
    SetTextInputArea(pCaretArea);
    SDL_StartTextInput();
}

void Window::SetTextInputArea(std::optional<Rect> pCaretArea) {
    if (pCaretArea) {
        _textInputArea = pCaretArea;
        SendTextInputArea();
    }
}

// Reached from a moved caret and from UpdateViewport alike. The comparison is made in window
// points, after conversion, so a caret move too small to change them sends nothing. Before the
// first send the stored value is empty and equals no area.
void Window::SendTextInputArea() {
    if (!_textInputArea) {
        return;
    }
    const RectInt area = _viewport.FrameRectToWindow(*_textInputArea);
    if (_sentTextInputArea == area) {
        return;
    }
    _sentTextInputArea = area;
    ++_textInputAreaUpdates;
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_SetTextInputRect(&rect);
}

void Window::StopTextInput() { SDL_StopTextInput(); }

bool Window::IsTextInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace engine
