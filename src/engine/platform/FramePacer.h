#pragma once

#include <chrono>

namespace engine {

// Keeps frames on a fixed rate without catching up in bursts: a frame that starts late
// pushes the schedule back instead of being followed by frames in quick succession.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int DEFAULT_FRAME_RATE = 60;

    explicit FramePacer(int pFramesPerSecond = DEFAULT_FRAME_RATE);

    int TargetFrameRate() const { return _framesPerSecond; }
    // Zero or less means the default rate; rates above 1000 are clamped.
    void SetTargetFrameRate(int pFramesPerSecond);
    Clock::duration Period() const { return _period; }

    // Records that a frame started at pNow and returns when the next one is due.
    Clock::time_point FrameStarted(Clock::time_point pNow);
    Clock::time_point NextFrameTime() const { return _next; }
    // The soonest a frame may start after an idle wait: one period after the last one, so a
    // stream of input events cannot drive frames above the target rate.
    Clock::time_point EarliestNextFrame() const { return _last + _period; }
    // Forgets the schedule, so the next frame is due at once (after an idle wait).
    void Reset() { _started = false; }

private:
    int _framesPerSecond = DEFAULT_FRAME_RATE;
    Clock::duration _period{};
    Clock::time_point _next{};
    Clock::time_point _last{};
    bool _started = false;
};

}  // namespace engine
