#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Clock;

// Where other systems plug into the frame: the window and test harness feed input events,
// the UI lays out, the compositor renders.
enum class FramePhase { Input, Layout, Render };

// Runs frames in this order:
//   1. time advances; pending scene loads move on
//   2. Start for components that wait for it
//   3. input hooks
//   4. fixed steps, as many as the elapsed time needs (FixedUpdate, then routines waiting
//      for a fixed step, per step)
//   5. completions of finished background work (BackgroundTasks), then Update
//   6. routines waiting for the next frame, for seconds, for a condition or another routine
//   7. LateUpdate
//   8. layout hooks, then render hooks
//   9. routines waiting for the end of the frame
//  10. deferred destruction
class FrameLoop {
public:
    using HookId = uint64_t;

    explicit FrameLoop(Clock& pClock);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    HookId AddHook(FramePhase pPhase, std::function<void()> pHook);
    void RemoveHook(HookId pId);

    void RunFrame();
    // Runs frames until pShouldStop says so, waiting between frames for the target frame rate.
    void Run(const std::function<bool()>& pShouldStop);

private:
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> callback;
    };
    void RunHooks(FramePhase pPhase);

    Clock& _clock;
    double _lastTime;
    std::vector<Hook> _hooks;
    HookId _nextHookId = 1;
};

}  // namespace engine
