#pragma once

#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"

namespace engine {

// Runs the engine without a window on a fake clock, frame by frame, as fast as asked (the
// render command draws a doll this way; tests drive scenes with it). It starts from an empty
// engine and leaves one behind, so one run does not see another's objects. Input events are
// injected through an input hook on Loop() (FramePhase::Input).
class HeadlessRunner {
public:
    static constexpr double DEFAULT_FRAME_SECONDS = 1.0 / 60.0;

    HeadlessRunner();
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    FakeClock& GetClock() { return _clock; }
    FrameLoop& Loop() { return _loop; }

    // Advances the clock by pSeconds, then runs one frame.
    void RunFrame(double pSeconds = DEFAULT_FRAME_SECONDS);
    void RunFrames(int pCount, double pSeconds = DEFAULT_FRAME_SECONDS);
    // Runs frames until the condition holds (checked after each frame) or pMaxFrames ran.
    bool RunUntil(const std::function<bool()>& pCondition, int pMaxFrames = 600,
                  double pSeconds = DEFAULT_FRAME_SECONDS);

private:
    FakeClock _clock;
    FrameLoop _loop;
};

}  // namespace engine
