#include "app/AppHost.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <thread>
#include <cstdio>
#include <vector>

#include "app/AppScenes.h"
#include "app/StartMilestones.h"
#include "app/ScriptDriver.h"
#include "data/FileManager.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineState.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/ColorSchemePalette.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "shell/core/AppSettings.h"

namespace figurio {
namespace {

// A frame with nothing to draw and nothing waiting sleeps until input arrives, but wakes at
// least this often so that timers of components without routines still move.
constexpr auto IDLE_WAKE = std::chrono::milliseconds(250);

// The app's two schemes: the light one its screens are drawn in, and the dark one the desktop
// may ask for. The doll's stage keeps its own colours in both.
constexpr engine::Color32 LIGHT_BACKGROUND{0xFA, 0xF6, 0xF1, 0xFF};
constexpr engine::Color32 DARK_BACKGROUND{0x1E, 0x1D, 0x22, 0xFF};

engine::ColorSchemePalette DarkSchemePalette() {
    const engine::Color darkSurface = engine::Color32{0x2A, 0x29, 0x30, 0xFF}.ToColor();
    return engine::ColorSchemePalette(
        {
            {LIGHT_BACKGROUND.ToColor(), DARK_BACKGROUND.ToColor()},
            {engine::Color::White(), darkSurface},
            // The quiet surfaces of secondary buttons and fields.
            {{0.965f, 0.945f, 0.925f, 1}, engine::Color32{0x36, 0x34, 0x3C, 0xFF}.ToColor()},
            {{0.96f, 0.94f, 0.92f, 1}, engine::Color32{0x36, 0x34, 0x3C, 0xFF}.ToColor()},
        },
        {
            {engine::Color32{0x2B, 0x2B, 0x33, 0xFF}.ToColor(), engine::Color32{0xF3, 0xEE, 0xE8, 0xFF}.ToColor()},
            {{0.42f, 0.42f, 0.47f, 1}, engine::Color32{0xB9, 0xB4, 0xAE, 0xFF}.ToColor()},
        },
        // The white shapes the screens are built of: the shell's rounded panels, the popup card
        // and the outlined button.
        {"rounded", "popup_panel", "button_outline"});
}

std::filesystem::path PlacementFile() {
    return engine::DataFolders::DataRoot() / engine::WindowPlacement::FILE_NAME;
}

}  // namespace

struct AppHost::State {
    std::unique_ptr<engine::Clock> clock;
    engine::FakeClock* fakeClock = nullptr;
    std::unique_ptr<engine::FrameLoop> loop;
    std::unique_ptr<engine::Window> window;
    engine::UiRenderer renderer;
    engine::RenderTarget frame;
    bool rendered = false;
    bool textInput = false;
    std::optional<ScriptDriver> script;
    // The desktop's appearance settings, in a window only: a headless run looks the same on
    // every machine.
    std::unique_ptr<engine::DesktopSettings> desktop;
};

AppHost::AppHost(AppOptions pOptions) : _options(std::move(pOptions)), _state(std::make_unique<State>()) {}

AppHost::~AppHost() {
    // Scene objects go before the window they draw into.
    engine::EngineState::Reset();
}

int AppHost::Run() {
    State& state = *_state;
    if (!_options.scriptFile.empty()) {
        auto script = Script::Load(_options.scriptFile);
        if (script.IsError()) {
            std::fprintf(stderr, "figurio: %s\n", script.GetError().message.c_str());
            return 2;
        }
        state.script.emplace(std::move(script).Value());
    }

    engine::PixelSize size = _options.frameSize.value_or(AppOptions::DEFAULT_HEADLESS_SIZE);
    if (_options.headless && _options.realTime) {
        state.clock = std::make_unique<engine::SystemClock>();
    } else if (_options.headless) {
        auto fake = std::make_unique<engine::FakeClock>();
        state.fakeClock = fake.get();
        state.clock = std::move(fake);
    } else {
        engine::WindowSettings settings;
        settings.emulatedFrameSize = _options.frameSize;
        settings.placement = engine::WindowPlacement::Load(PlacementFile());
        auto window = [&settings] {
#if defined(__SANITIZE_ADDRESS__)
            // What the desktop's libraries allocate while the video driver starts they keep for
            // the life of the process, in modules unloaded before exit where no suppression
            // can name them; the leak checker is not to count it.
            __lsan::ScopedDisabler disabler;
#endif
            return engine::Window::Create(settings);
        }();
        if (window.IsError()) {
            std::fprintf(stderr, "figurio: %s\nfigurio: --headless runs the app without a display\n",
                         window.GetError().message.c_str());
            return 1;
        }
        state.window = std::move(window).Value();
        size = state.window->FrameSize();
        state.desktop = engine::DesktopSettings::Connect();
        engine::DesktopSettings::Apply(state.desktop->Current());
        state.clock = std::make_unique<engine::SystemClock>();
    }
    engine::Screen::SetSize(size.width, size.height);
    state.loop = std::make_unique<engine::FrameLoop>(*state.clock);
    engine::FrameLoop& loop = *state.loop;
    const engine::UiSystem::Hooks uiHooks = engine::UiSystem::Install(loop);
    engine::Gallery::AttachToFrameLoop(loop);
    // After the layout, so what a frame builds is in the scheme's colours when it is drawn.
    engine::ColorSchemePalette palette = DarkSchemePalette();
    loop.AddHook(engine::FramePhase::Layout, [&state, &palette] {
        const bool dark = engine::DesktopSettings::Applied().colorScheme == engine::DesktopSettings::ColorScheme::Dark;
        if (dark != palette.IsDark()) {
            state.renderer.SetClearColor(dark ? DARK_BACKGROUND : LIGHT_BACKGROUND);
        }
        palette.Apply(dark);
    });
    loop.AddHook(engine::FramePhase::Render, [&state] { state.rendered = state.renderer.Render(state.frame); });

    // Read now, so that a broken settings override is reported at start, not at first use.
    (void)AppSettings::Current();
    // Before any scene can start a write of its own.
    FileManager::RemoveStaleTemporaries();
    AppScenes::RegisterAll();
    AppScenes::CreateEventSystem();
    engine::SceneManager::LoadSceneAsync(AppScenes::START_SCENE);
    engine::Log("App started at " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                (_options.headless ? " headless" : " in a window"));

    bool homeShown = false;
    StartMilestones milestones(_options.readyFd);
    engine::FramePacer pacer;
    int exitCode = 0;
    std::vector<engine::InputEvent> events;
    for (int64_t frameIndex = 0;; ++frameIndex) {
        bool quit = false;
        events.clear();
        if (state.window) {
            state.window->PollEvents(events);
            for (engine::InputEvent& event : events) {
                if (event.type == engine::InputEventType::Quit) {
                    quit = true;
                } else if (event.type != engine::InputEventType::Expose) {
                    engine::UiSystem::QueueEvent(std::move(event));
                }
            }
        }
        if (quit) {
            engine::Log("Window closed");
            break;
        }
        if (state.desktop && state.desktop->Poll()) {
            engine::DesktopSettings::Apply(state.desktop->Current());
            engine::Log(std::string("Desktop appearance changed: reduced motion ") +
                        (state.desktop->Current().reducedMotion ? "on" : "off"));
        }
        if (state.script) {
            state.script->BeforeFrame(state.frame);
            if (state.script->Finished()) {
                if (state.script->Failed()) {
                    std::fprintf(stderr, "figurio: script failed at %s\n", state.script->Failure().c_str());
                    exitCode = 1;
                }
                break;
            }
        } else if (_options.headless && _options.frames > 0 && frameIndex >= _options.frames) {
            break;
        }

        if (state.fakeClock) {
            state.fakeClock->Advance(HEADLESS_FRAME_SECONDS);
        } else if (!state.window) {
            std::this_thread::sleep_until(pacer.FrameStarted(engine::FramePacer::Clock::now()));
        }
        state.rendered = false;
        loop.RunFrame();

        if (engine::Input::GetKeyDown(engine::Key::Q) && engine::Input::Modifiers() == engine::KeyModifiers{.ctrl = true}) {
            engine::Log("Quit from the keyboard");
            break;
        }
        const bool onHome = engine::SceneManager::ActiveScene().Name() == AppScenes::LIST_SCENE;
        milestones.AfterFrame(onHome && state.frame.Width() > 0);
        if (onHome && !homeShown && state.frame.Width() > 0) {
            homeShown = true;
            engine::Log("First frame of the home screen after " + std::to_string(frameIndex + 1) + " frames");
            if (_options.headless && !state.script && _options.frames == 0) {
                break;
            }
        }

        if (state.window) {
            engine::Window& window = *state.window;
            if (state.rendered) {
                window.Present(reinterpret_cast<const uint8_t*>(state.frame.Pixels().data()),
                               engine::PixelSize{state.frame.Width(), state.frame.Height()}, state.frame.Width() * 4);
            }
            // The input method's candidate list goes by the focused field's caret, which moves
            // as the user types, as the view scrolls and as the window changes.
            const bool keyboard = engine::TouchScreenKeyboard::Visible();
            if (keyboard != state.textInput) {
                state.textInput = keyboard;
                keyboard ? window.StartTextInput(engine::TouchScreenKeyboard::CaretArea()) : window.StopTextInput();
            } else if (keyboard) {
                window.SetTextInputArea(engine::TouchScreenKeyboard::CaretArea());
            }
            if (engine::Time::TargetFrameRate() > 0 && window.TargetFrameRate() != engine::Time::TargetFrameRate()) {
                window.SetTargetFrameRate(engine::Time::TargetFrameRate());
            }
            // Routines, a script, pending gallery callbacks and background work all need the
            // next frame soon.
            const bool idle = !state.rendered && events.empty() && !state.script &&
                              engine::RoutineScheduler::Count() == 0 && engine::Gallery::PendingCallbacks() == 0 &&
                              engine::BackgroundTasks::Shared().Pending() == 0;
            window.WaitForNextFrame(idle, engine::Window::Clock::now() + IDLE_WAKE);
        }
    }
    if (state.window && !_options.frameSize && engine::DataFolders::EnsureDataRoot()) {
        const engine::Status saved = state.window->Placement().Save(PlacementFile());
        if (saved.IsError()) {
            engine::LogWarning("Window placement not saved: " + saved.GetError().message);
        }
    }
    const std::optional<int64_t> resident = engine::ProcessMemory::ResidentBytes();
    engine::Log("Resident memory at the end of the run: " + std::to_string(resident.value_or(0) >> 20) + " MB");
    milestones.WriteResidentMemory(resident.value_or(0));
    engine::UiSystem::Uninstall(loop, uiHooks);
    return exitCode;
}

}  // namespace figurio
