/*
 * Works out when each frame is due from a period and the previous due time.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int pFramesPerSecond) { SetTargetFrameRate(pFramesPerSecond); }

void FramePacer::SetTargetFrameRate(int pFramesPerSecond) {
    _framesPerSecond = pFramesPerSecond <= 0 ? DEFAULT_FRAME_RATE : std::min(pFramesPerSecond, 1000);
    _period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _framesPerSecond));
}

FramePacer::Clock::time_point FramePacer::FrameStarted(Clock::time_point pNow) {
    _last = pNow;
    if (!_started) {
        _started = true;
        _next = pNow + _period;
        return _next;
    }
    // Stepping from the due time rather than pNow keeps small delays from adding up. A frame later
    // than a whole period restarts the schedule from pNow.
    _next += _period;
    if (_next <= pNow) {
        _next = pNow + _period;
    }
    return _next;
}

}  // namespace engine
