#pragma once

#include <functional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"

namespace engine {

class GameObject;

// Runs the engine headless for tests: a fake clock, the frame loop, and a text dump of the
// object tree. It starts from an empty engine and leaves one behind, so tests do not see each
// other's objects. Input events are injected through an input hook on Loop() (FramePhase::Input).
class EngineHarness {
public:
    static constexpr double DEFAULT_FRAME_SECONDS = 1.0 / 60.0;

    EngineHarness();
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    FakeClock& GetClock() { return _clock; }
    FrameLoop& Loop() { return _loop; }

    // Advances the clock by pSeconds, then runs one frame.
    void RunFrame(double pSeconds = DEFAULT_FRAME_SECONDS);
    void RunFrames(int pCount, double pSeconds = DEFAULT_FRAME_SECONDS);
    // Runs frames until the condition holds (checked after each frame) or pMaxFrames ran.
    bool RunUntil(const std::function<bool()>& pCondition, int pMaxFrames = 600,
                  double pSeconds = DEFAULT_FRAME_SECONDS);

    // Every loaded scene, one object a line, indented two spaces a level:
    //   Scene Untitled
    //     Canvas [Canvas, Image]
    //       Panel (inactive) [Image (disabled)]
    // The RectTransform every object has is not listed.
    static std::string DumpTree();
    static std::string DumpTree(const GameObject& pRoot);

    // Empties the engine: every scene's objects, routines, pending starts and destructions,
    // scene builders, time.
    static void ResetEngine();

private:
    FakeClock _clock;
    FrameLoop _loop;
};

}  // namespace engine
