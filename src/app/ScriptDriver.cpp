/*
 * Plays a parsed script against the running user interface. BeforeFrame calls Step again and
 * again: true means the current command is done and Next moves on, false means it needs another
 * frame or has failed. _index selects the command and _step counts its progress, while _from, _to
 * and _startedAt keep what it must remember between frames. Input is queued with UiSystem, so a
 * command that sends events spans several calls, whereas checks and file output finish in one. The
 * first failure fills _failure and ends the run.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace figurio {
namespace {

using Kind = ScriptCommand::Kind;

// Down and up events leave the delta at zero; a drag's moves pass the distance since the move
// before.
engine::InputEvent PointerEvent(engine::InputEventType pType, engine::Vector2 pPoint, engine::Vector2 pDelta = {}) {
    engine::InputEvent event;
    event.type = pType;
    event.position = pPoint;
    event.delta = pDelta;
    event.button = engine::PointerButton::Left;
    event.fingerId = -1;
    return event;
}

engine::InputEvent KeyEvent(engine::InputEventType pType, engine::Key pKey, engine::KeyModifiers pModifiers = {}) {
    engine::InputEvent event;
    event.type = pType;
    event.key = pKey;
    event.modifiers = pModifiers;
    return event;
}

// An input field is asked first, so an object that has both components answers with the field's
// content. One with neither gives an empty text.
std::string TextOf(const engine::GameObject& pObject) {
    if (const auto* field = pObject.GetComponent<engine::InputField>()) {
        return field->GetText();
    }
    if (const auto* text = pObject.GetComponent<engine::Text>()) {
        return text->GetText();
    }
    return {};
}

// Why an object is not wholly on show: its rect reaches past what the views it lies in show
// (their clips) or off its canvas. None when it is wholly inside. Whether something is drawn
// over it is not looked at.
std::optional<std::string> WhyNotWhollyShown(engine::GameObject& pObject) {
    // Layout rounding is not a cut.
    constexpr float TOLERANCE = 0.5f;
    const engine::Rect rect = pObject.Transform().RectInCanvas();
    // Starts from the root's rect and narrows it by the clips around the object, so one comparison
    // covers both the canvas edge and scroll views.
    engine::Rect shown = pObject.Root().Transform().RectInCanvas();
    if (const std::optional<engine::Rect> clip = engine::Clipping::AncestorClipRect(pObject)) {
        shown = engine::Clipping::Intersect(shown, *clip);
    }
    // How far each side reaches past the shown area; zero or less means inside. Here y grows
    // upwards, so YMax is the top. With the shown area starting at x 0, a rect starting at x -20
    // overruns the left by 0 - (-20) = 20.
    const std::pair<float, const char*> overruns[] = {{shown.x - rect.x, "left"},
                                                      {rect.XMax() - shown.XMax(), "right"},
                                                      {rect.YMax() - shown.YMax(), "top"},
                                                      {shown.y - rect.y, "bottom"}};
    // Only the largest overrun is reported, so an object cut on two sides names one of them.
    const auto worst = std::max_element(std::begin(overruns), std::end(overruns),
                                        [](const auto& pA, const auto& pB) { return pA.first < pB.first; });
    if (worst->first <= TOLERANCE) {
        return std::nullopt;
    }
    // Rounded up, so an overrun of 3.2 reads as 4 units, and one just above the tolerance reads as
    // 1 and not 0.
    return "not wholly in view: it reaches " + std::to_string(static_cast<int>(std::ceil(worst->first))) +
           " units past the " + worst->second + " edge of what is shown";
}

// Whether two pictures written by the script agree over the command's region, every channel of
// every pixel within its tolerance.
engine::Status CompareScreenshots(const ScriptCommand& pCommand) {
    auto first = engine::PngDecoder::DecodeFile(pCommand.text);
    auto second = engine::PngDecoder::DecodeFile(pCommand.otherText);
    if (first.IsError() || second.IsError()) {
        // If both pictures are unreadable, the message is about the first.
        return engine::MakeError("cannot read " + (first.IsError() ? pCommand.text + ": " + first.GetError().message
                                                                   : pCommand.otherText + ": " + second.GetError().message));
    }
    const engine::Texture& a = first->texture;
    const engine::Texture& b = second->texture;
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return engine::MakeError("the pictures differ in size: " + std::to_string(a.Width()) + "x" + std::to_string(a.Height()) +
                                 " and " + std::to_string(b.Width()) + "x" + std::to_string(b.Height()));
    }
    // A command without a region compares the whole picture.
    const engine::RectInt region = pCommand.region.IsEmpty() ? engine::RectInt{0, 0, a.Width(), a.Height()} : pCommand.region;
    // XMax and YMax are exclusive in the loops below, so a region may end exactly at the edge: x
    // 60 with width 40 fits a picture 100 wide.
    if (region.x < 0 || region.y < 0 || region.XMax() > a.Width() || region.YMax() > a.Height()) {
        return engine::MakeError("the region lies outside the " + std::to_string(a.Width()) + "x" +
                                 std::to_string(a.Height()) + " pictures");
    }
    int differing = 0;
    int worst = 0;
    std::string firstAt;
    for (int y = region.y; y < region.YMax(); ++y) {
        for (int x = region.x; x < region.XMax(); ++x) {
            const engine::Color32 p = a.GetPixel(x, y);
            const engine::Color32 q = b.GetPixel(x, y);
            // The channel that differs most decides, alpha included. For (10,20,30,255) and
            // (12,20,25,255) the differences are 2, 0, 5 and 0, so the pixel passes within 5 and
            // fails within 4.
            const int difference = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            if (difference > pCommand.tolerance) {
                // True for the first differing pixel only. The scan goes row by row, so the place
                // kept is the one with the lowest y, then the lowest x.
                if (differing++ == 0) {
                    firstAt = std::to_string(x) + "," + std::to_string(y);
                }
                worst = std::max(worst, difference);
            }
        }
    }
    if (differing > 0) {
        return engine::MakeError(std::to_string(differing) + " pixels differ by more than " +
                                 std::to_string(pCommand.tolerance) + " levels (up to " + std::to_string(worst) +
                                 "), the first at " + firstAt);
    }
    return {};
}

}  // namespace

ScriptDriver::ScriptDriver(Script pScript) : _script(std::move(pScript)) {
    // An empty script is finished from the start, so BeforeFrame never asks for a current command
    // that does not exist.
    _finished = _script.Commands().empty();
}

// Null means nothing matched, and it is also the answer for a point, which names no object.
// Callers that take points must handle them before they come here, as FramePointOf does.
engine::GameObject* ScriptDriver::Resolve(const ScriptTarget& pTarget) {
    switch (pTarget.kind) {
        case ScriptTarget::Kind::Path:
            // The first loaded scene that has the path wins.
            for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
                if (engine::GameObject* found = scene->Find(pTarget.value)) {
                    return found;
                }
            }
            return nullptr;
        case ScriptTarget::Kind::Text: {
            // Canvases come in drawing order and labels in hierarchy order, so the last match
            // is the one drawn on top, the one a finger would reach.
            engine::GameObject* topmost = nullptr;
            for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
                for (engine::Text* text : canvas->GetGameObject().GetComponentsInChildren<engine::Text>()) {
                    // The label's text has to be equal as a whole; a part of it does not match.
                    // Inactive labels are left out, so a text target that resolves was on an
                    // active label.
                    if (text->IsActiveAndEnabled() && text->GetText() == pTarget.value) {
                        topmost = &text->GetGameObject();
                    }
                }
            }
            return topmost;
        }
        case ScriptTarget::Kind::Point:
        case ScriptTarget::Kind::None:
            break;
    }
    return nullptr;
}

// A point is passed on untouched, since scripts give it in frame pixels already. For an object it
// is the centre of its rect, taken from canvas units to the screen and from there to the frame,
// the space in which events are queued.
engine::Result<engine::Vector2> ScriptDriver::FramePointOf(const ScriptTarget& pTarget) {
    if (pTarget.kind == ScriptTarget::Kind::Point) {
        return pTarget.point;
    }
    engine::GameObject* object = Resolve(pTarget);
    if (!object) {
        return engine::MakeError(pTarget.kind == ScriptTarget::Kind::Text ? "no active label shows that text"
                                                                          : "no such object");
    }
    if (!object->ActiveInHierarchy()) {
        return engine::MakeError("the object is inactive");
    }
    // The canvas is looked for on the root object, because the rect's centre is measured in that
    // canvas and needs it for the conversion.
    const engine::Canvas* canvas = object->Root().GetComponent<engine::Canvas>();
    if (!canvas) {
        return engine::MakeError("the object is not on a canvas");
    }
    const engine::Vector2 centre = object->Transform().RectInCanvas().Center();
    return engine::UiSystem::ScreenToFrame(canvas->CanvasToScreen(centre));
}

void ScriptDriver::BeforeFrame(const engine::RenderTarget& pFrame) {
    // Commands that finish at once run one after the other before the same frame, so a row of
    // checks all looks at the same state. Fail sets _finished, which also ends the loop.
    while (!_finished && Step(pFrame)) {
        Next();
    }
}

void ScriptDriver::Next() {
    ++_index;
    // Step takes _step 0 as the start of a command: without this reset the next one would skip its
    // first action and keep the old start time.
    _step = 0;
    if (_index >= _script.Commands().size()) {
        _finished = true;
    }
}

// Must be called while the failing command is still the current one, since the message takes its
// line and source from it. After calling it Step returns false, so Next does not run.
void ScriptDriver::Fail(const std::string& pWhy) {
    const ScriptCommand& command = Current();
    _failure = _script.FileName() + ":" + std::to_string(command.line) + ": " + command.source + ": " + pWhy;
    engine::Log("Script failed: " + _failure);
    _finished = true;
}

bool ScriptDriver::Step(const engine::RenderTarget& pFrame) {
    const ScriptCommand& command = Current();
    // Runs on the first call of a command. A command that waits has to raise _step before it
    // returns false, or this block would log it again and restart its clock.
    if (_step == 0) {
        engine::Log("Script line " + std::to_string(command.line) + ": " + command.source);
        _startedAt = engine::Time::TimeSinceStart();
    }
    const double waited = engine::Time::TimeSinceStart() - _startedAt;
    switch (command.kind) {
        case Kind::Tap:
            // Press, release and completion take three calls, so a frame passes after the press
            // and another after the release before the next command looks at the result.
            if (_step == 0) {
                auto point = FramePointOf(command.target);
                if (point.IsError()) {
                    Fail("cannot tap " + command.target.Describe() + ": " + point.GetError().message);
                    return false;
                }
                _from = *point;
                engine::UiSystem::QueueEvent(PointerEvent(engine::InputEventType::PointerDown, _from));
                ++_step;
                return false;
            }
            if (_step == 1) {
                // Released where it was pressed. The target is not resolved again, so it does not
                // matter if the press moved or hid it.
                engine::UiSystem::QueueEvent(PointerEvent(engine::InputEventType::PointerUp, _from));
                ++_step;
                return false;
            }
            return true;
        case Kind::Drag:
            if (_step == 0) {
                auto from = FramePointOf(command.target);
                // With an offset there is no second target to resolve; the start's result is
                // reused so that the error test covers both forms.
                auto to = command.by ? from : FramePointOf(command.to);
                if (from.IsError() || to.IsError()) {
                    Fail("cannot drag " + command.target.Describe() + " to " +
                         (command.by ? std::string("its offset") : command.to.Describe()) + ": " +
                         (from.IsError() ? from.GetError().message : to.GetError().message));
                    return false;
                }
                _from = *from;
                _to = command.by ? *from + *command.by : *to;
                engine::UiSystem::QueueEvent(PointerEvent(engine::InputEventType::PointerDown, _from));
                ++_step;
                return false;
            }
            // Steps 1 to N each send one move. From (100,500) to (200,500) in 10 frames, step 1
            // moves to x 110 and step 10 to x 200, each with a delta of 10. The last fraction is
            // N/N = 1, so the pointer ends on the target itself.
            if (_step <= command.frames) {
                const float previous = static_cast<float>(_step - 1) / static_cast<float>(command.frames);
                const float now = static_cast<float>(_step) / static_cast<float>(command.frames);
                const engine::Vector2 last = _from + (_to - _from) * previous;
                const engine::Vector2 here = _from + (_to - _from) * now;
                engine::UiSystem::QueueEvent(PointerEvent(engine::InputEventType::PointerMove, here, here - last));
                ++_step;
                return false;
            }
            // The release gets a call of its own after the last move, so the interface sees the
            // pointer at the end of the path before it is let go.
            if (_step == command.frames + 1) {
                engine::UiSystem::QueueEvent(PointerEvent(engine::InputEventType::PointerUp, _to));
                ++_step;
                return false;
            }
            return true;
        case Kind::Type:
        case Kind::Key:
        case Kind::Back:
            if (_step == 0) {
                if (command.kind == Kind::Type) {
                    engine::InputEvent event;
                    event.type = engine::InputEventType::TextInput;
                    // The whole text travels in one event, not letter by letter.
                    event.text = command.text;
                    engine::UiSystem::QueueEvent(std::move(event));
                } else {
                    const engine::Key key = command.kind == Kind::Back ? engine::Key::Escape : command.key;
                    // Back is sent in two forms, a Back event followed by the Escape key going
                    // down and up, so code listening for either one reacts.
                    if (command.kind == Kind::Back) {
                        engine::InputEvent back;
                        back.type = engine::InputEventType::Back;
                        engine::UiSystem::QueueEvent(back);
                    }
                    engine::UiSystem::QueueEvent(KeyEvent(engine::InputEventType::KeyDown, key, command.modifiers));
                    // Down and up are queued together, so a key is not held across frames.
                    engine::UiSystem::QueueEvent(KeyEvent(engine::InputEventType::KeyUp, key, command.modifiers));
                }
                ++_step;
                return false;
            }
            // Reached on the second call, when a frame has had the chance to handle the queued
            // events.
            return true;
        case Kind::WaitFrames:
            // "wait 2 frames" returns false at steps 0 and 1 and is done on the third call; with 0
            // it is done on the first.
            if (_step < command.frames) {
                ++_step;
                return false;
            }
            return true;
        case Kind::WaitSeconds:
            // Keeps the start time from being taken anew on the next call; without it the time
            // waited would stay near zero and the command would never end.
            ++_step;
            return waited >= command.seconds;
        case Kind::WaitActive:
        case Kind::WaitScene: {
            ++_step;
            const bool reached = command.kind == Kind::WaitScene
                                     ? engine::SceneManager::ActiveScene().Name() == command.text
                                     : [&] {
                                           engine::GameObject* object = Resolve(command.target);
                                           return object && object->ActiveInHierarchy();
                                       }();
            // Tested before the deadline, so something that appears just as the time runs out
            // still counts.
            if (reached) {
                return true;
            }
            if (waited >= command.seconds) {
                // The failure falls through to the same "return false" that otherwise waits for
                // another frame; _finished tells the two apart.
                Fail("still not there after " + std::to_string(command.seconds) + " s" +
                     (command.kind == Kind::WaitScene ? " (active scene: " + engine::SceneManager::ActiveScene().Name() + ")"
                                                      : std::string()));
            }
            return false;
        }
        case Kind::Screenshot: {
            const std::filesystem::path file(command.text);
            std::error_code error;
            if (file.has_parent_path()) {
                // The error is not examined here: if the folder could not be made, writing the
                // file fails below and gives the message.
                std::filesystem::create_directories(file.parent_path(), error);
            }
            // A frame without width has no picture yet, as when a script starts with a screenshot.
            if (pFrame.Width() == 0) {
                Fail("no frame has been drawn yet");
                return false;
            }
            // Saves the frame as it was handed in, before the coming one is drawn, so a change
            // shows up only after a frame has drawn it. "wait N frames" gives it that time.
            const engine::Status written = engine::PngEncoder::EncodeFile(file, pFrame.ToTexture());
            if (written.IsError()) {
                Fail("screenshot not written: " + written.GetError().message);
                return false;
            }
            engine::Log("Screenshot written to " + file.string());
            return true;
        }
        case Kind::Dump: {
            const std::string tree = engine::EngineState::DumpTree();
            if (command.text.empty()) {
                std::cout << tree << std::flush;
                return true;
            }
            // Binary mode keeps the line ends as they are on every platform.
            std::ofstream out(command.text, std::ios::binary);
            out << tree;
            // A file that could not be opened leaves the stream failed, so this one test after
            // writing covers that case as well.
            if (!out) {
                Fail("dump not written to " + command.text);
                return false;
            }
            return true;
        }
        case Kind::ExpectActive:
        case Kind::ExpectInactive: {
            engine::GameObject* object = Resolve(command.target);
            // A missing object counts as not active, so "expect inactive" passes for an object
            // that does not exist, while "expect active" fails with a reason that tells missing
            // from inactive.
            const bool active = object && object->ActiveInHierarchy();
            if (command.kind == Kind::ExpectActive && !active) {
                Fail(object ? "the object is inactive"
                            : (command.target.kind == ScriptTarget::Kind::Text ? "no active label shows that text"
                                                                               : "no such object"));
                return false;
            }
            if (command.kind == Kind::ExpectInactive && active) {
                Fail("the object is active");
                return false;
            }
            return true;
        }
        case Kind::ExpectVisible: {
            engine::GameObject* object = Resolve(command.target);
            // Being active comes first, because the rect of an inactive object says nothing about
            // what is on show.
            if (!object || !object->ActiveInHierarchy()) {
                Fail(object ? "the object is inactive"
                            : (command.target.kind == ScriptTarget::Kind::Text ? "no active label shows that text"
                                                                               : "no such object"));
                return false;
            }
            if (const std::optional<std::string> why = WhyNotWhollyShown(*object)) {
                Fail(*why);
                return false;
            }
            return true;
        }
        case Kind::ExpectText: {
            engine::GameObject* object = Resolve(command.target);
            // Only existence is required: the text of an inactive object can be checked too.
            if (!object) {
                Fail("no such object");
                return false;
            }
            const std::string text = TextOf(*object);
            if (text != command.text) {
                Fail("expected the text \"" + command.text + "\", found \"" + text + "\"");
                return false;
            }
            return true;
        }
        case Kind::ExpectSame: {
            // Reads both pictures from disk. A screenshot is written within its own step, so a
            // script can compare one it took on the line before.
            auto difference = CompareScreenshots(command);
            if (difference.IsError()) {
                Fail(difference.GetError().message);
                return false;
            }
            return true;
        }
        case Kind::ExpectScene:
            // Looks once and does not wait; after an action that changes the scene, "wait scene"
            // has to come first.
            if (engine::SceneManager::ActiveScene().Name() != command.text) {
                Fail("the active scene is " + engine::SceneManager::ActiveScene().Name());
                return false;
            }
            return true;
    }
    // Each kind returns inside the switch, so this is reached only by a value outside the enum,
    // which is passed over as done.
    return true;
}

}  // namespace figurio
