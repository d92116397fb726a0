#pragma once

#include <optional>
#include <string>

#include "app/Script.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {
class GameObject;
class RenderTarget;
}  // namespace engine

namespace figurio {

// Plays a script against the running app, one step before each frame: input commands queue
// the events of the coming frame (a tap is a press in one frame and a release in the next),
// waits let frames run, and checks, screenshots and dumps happen at once, between frames.
class ScriptDriver {
public:
    explicit ScriptDriver(Script pScript);

    // Called before each frame, with the picture of the last frame.
    void BeforeFrame(const engine::RenderTarget& pFrame);

    bool Finished() const { return _finished; }
    bool Failed() const { return !_failure.empty(); }
    // "home.script:7: expect active Popup: the object is inactive"
    const std::string& Failure() const { return _failure; }

    // Where a target is on the frame, in frame pixels (y down); an error says why not.
    static engine::Result<engine::Vector2> FramePointOf(const ScriptTarget& pTarget);
    // The object a target names: by path from a scene root, or the topmost active label
    // showing the text. None for a point.
    static engine::GameObject* Resolve(const ScriptTarget& pTarget);

private:
    // Runs the current command's step; true when the command is done and the next one may
    // run before the same frame.
    bool Step(const engine::RenderTarget& pFrame);
    void Fail(const std::string& pWhy);
    void Next();
    const ScriptCommand& Current() const { return _script.Commands()[_index]; }

    Script _script;
    size_t _index = 0;
    // Progress inside the current command: frames it has run, when its wait began.
    int _step = 0;
    double _startedAt = 0;
    engine::Vector2 _from;
    engine::Vector2 _to;
    bool _finished = false;
    std::string _failure;
};

}  // namespace figurio
