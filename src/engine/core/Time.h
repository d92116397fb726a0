#pragma once

#include <cstdint>

namespace engine {

// Frame timing, set by the frame loop. Times are in seconds.
class Time {
public:
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;
    // A frame longer than this (a stall, a debugger) counts as this long, so the fixed steps
    // never have to catch up with more than a few.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    // The length of the current frame; inside a fixed step, the fixed step's length.
    static float DeltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float UnscaledFrameTime() { return _deltaTime; }
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float pSeconds);
    // Time at the start of this frame since the first frame (sum of the frames' delta times).
    static double TimeSinceStart() { return _time; }
    // Time of the fixed step being run, or of the last one.
    static double FixedTime() { return _fixedTime; }
    // Frames started so far; the first frame is 1.
    static int64_t FrameCount() { return _frameCount; }
    // Fixed steps run so far.
    static int64_t FixedStepCount() { return _fixedStepCount; }
    static bool InFixedStep() { return _inFixedStep; }
    // Frames per second the loop aims at; 0 or less means as fast as possible.
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int pFramesPerSecond) { _targetFrameRate = pFramesPerSecond; }

    // Back to the state before the first frame (tests).
    static void Reset();

private:
    friend class FrameLoop;

    static inline float _deltaTime = 0;
    static inline float _fixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
    static inline double _time = 0;
    static inline double _fixedTime = 0;
    static inline int64_t _frameCount = 0;
    static inline int64_t _fixedStepCount = 0;
    static inline bool _inFixedStep = false;
    static inline int _targetFrameRate = 60;
};

}  // namespace engine
