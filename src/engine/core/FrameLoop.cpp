/*
 * Advances the engine one frame at a time. A frame sets the shared Time values, then goes through
 * loads, input hooks, the fixed steps due, background completions, updates, late updates, and the
 * layout and render hooks, resuming waiting routines at set points between them, and ends with the
 * pending destructions. Pending starts are run before each fixed step and again before Update, so
 * that objects made earlier in the frame are started first.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BackgroundTasks.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifecycleAccess.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

void CallEach(void (*pStep)(Component&)) {
    // Walks a snapshot of handles, so a step may add or destroy components without disturbing the
    // loop; a handle whose component is gone gives null.
    for (const Handle<Component>& handle : LifecycleAccess::UpdatableSnapshot()) {
        Component* component = handle.Get();
        // Still live: an earlier call this step may have disabled or destroyed it.
        if (component && component->IsActiveAndEnabled()) {
            pStep(*component);
        }
    }
}

}  // namespace

FrameLoop::FrameLoop(Clock& pClock) : _clock(pClock), _lastTime(pClock.Now()) {}

FrameLoop::HookId FrameLoop::AddHook(FramePhase pPhase, std::function<void()> pHook) {
    const HookId id = _nextHookId++;
    _hooks.push_back({id, pPhase, std::move(pHook)});
    return id;
}

void FrameLoop::RemoveHook(HookId pId) {
    std::erase_if(_hooks, [pId](const Hook& pHook) { return pHook.id == pId; });
}

void FrameLoop::RunHooks(FramePhase pPhase) {
    // A hook may add or remove hooks; it sees the list as it was when the phase began.
    std::vector<std::function<void()>> callbacks;
    // The callbacks are copied because a change to _hooks would break a loop over it. A hook
    // removed by an earlier one in the same phase therefore still runs this once.
    for (const Hook& hook : _hooks) {
        if (hook.phase == pPhase) {
            callbacks.push_back(hook.callback);
        }
    }
    for (auto& callback : callbacks) {
        callback();
    }
}

void FrameLoop::RunFrame() {
    const double now = _clock.Now();
    // A long stall is cut to the maximum delta, and a clock that went back counts as 0, so the
    // engine's time never decreases here.
    const double delta = std::clamp(now - _lastTime, 0.0, static_cast<double>(Time::MAXIMUM_DELTA_TIME));
    _lastTime = now;
    Time::_deltaTime = static_cast<float>(delta);
    Time::_time += delta;
    ++Time::_frameCount;

    SceneManager::ProcessLoads();
    LifecycleAccess::RunPendingStarts();
    RunHooks(FramePhase::Input);

    // Counting steps from the start, rather than accumulating a remainder, keeps 50 steps in
    // every simulated second however the frames fall.
    const double fixedDelta = Time::_fixedDeltaTime;
    // This is the total due since time 0: with a step of 0.02, a time of 0.05 gives 2, and only
    // those not yet counted are run. The small addend keeps a quotient such as 2.9999999 from
    // putting a step off to the next frame.
    const auto stepsDue = static_cast<int64_t>(std::floor(Time::_time / fixedDelta + 1e-6));
    while (Time::_fixedStepCount < stepsDue) {
        ++Time::_fixedStepCount;
        Time::_fixedTime = static_cast<double>(Time::_fixedStepCount) * fixedDelta;
        Time::_inFixedStep = true;
        LifecycleAccess::RunPendingStarts();
        CallEach(&LifecycleAccess::FixedUpdate);
        RoutineScheduler::ResumeAfterFixedStep();
        Time::_inFixedStep = false;
    }

    // Delivered before the starts are run, so that components a completion creates can be started
    // ahead of this frame's Update.
    BackgroundTasks::Shared().DeliverFinished();
    LifecycleAccess::RunPendingStarts();
    CallEach(&LifecycleAccess::Update);
    RoutineScheduler::ResumeAfterUpdate();
    CallEach(&LifecycleAccess::LateUpdate);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    RoutineScheduler::ResumeAtEndOfFrame();
    FlushPendingDestroys();
}

void FrameLoop::Run(const std::function<bool()>& pShouldStop) {
    while (!pShouldStop()) {
        // Taken before the frame runs, so its work counts towards the interval: at 60 frames a
        // second, a frame that took 10 ms is followed by a wait of about 6.7 ms. A target of zero
        // or less means no wait.
        const double frameStart = _clock.Now();
        RunFrame();
        if (Time::TargetFrameRate() > 0) {
            _clock.SleepUntil(frameStart + 1.0 / Time::TargetFrameRate());
        }
    }
}

}  // namespace engine
