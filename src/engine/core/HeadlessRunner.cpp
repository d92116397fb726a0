/*
 * Steps a frame loop on a fake clock, with the engine state reset before the loop is built and
 * again on destruction.
 */
#include "engine/core/HeadlessRunner.h"

#include "engine/core/EngineState.h"

namespace engine {

// The comma operator runs the reset before _loop is constructed; _clock is declared first, so it
// already exists.
HeadlessRunner::HeadlessRunner() : _loop((EngineState::Reset(), _clock)) {}

HeadlessRunner::~HeadlessRunner() { EngineState::Reset(); }

void HeadlessRunner::RunFrame(double pSeconds) {
    _clock.Advance(pSeconds);
    _loop.RunFrame();
}

void HeadlessRunner::RunFrames(int pCount, double pSeconds) {
    for (int i = 0; i < pCount; ++i) {
        RunFrame(pSeconds);
    }
}

// With pMaxFrames at 0 the condition is not checked and the result is false.
bool HeadlessRunner::RunUntil(const std::function<bool()>& pCondition, int pMaxFrames, double pSeconds) {
    for (int i = 0; i < pMaxFrames; ++i) {
        RunFrame(pSeconds);
        if (pCondition()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
