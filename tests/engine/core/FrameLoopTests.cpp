/*
 * Checks the order of phases inside one frame, the time values seen by each step, and the pacing
 * of Run. Hooks, component steps and a routine all write to the same journal, so a single list
 * shows how they interleave. The harness feeds chosen frame lengths from a fake clock, which makes
 * counts and times exact enough to compare.
 */
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "harness/EngineHarness.h"

namespace engine {
namespace {

using test::Journal;
using test::Recorder;
using Steps = std::vector<std::string>;

// Wakes twice a frame, once at each kind of wait, and notes which wait it came back from. It has
// no end of its own.
Routine Waits() {
    while (true) {
        co_await NextFrame{};
        Journal().push_back("routine.NextFrame");
        co_await EndOfFrame{};
        Journal().push_back("routine.EndOfFrame");
    }
}

TEST(FrameLoopTests, PhasesRunInFrameOrder) {
    EngineHarness harness;
    Journal().clear();
    FrameLoop& loop = harness.Loop();
    // The hooks are added in the reverse of their phase order, so the expected list can only come
    // out right if the phase decides, not the order of adding.
    loop.AddHook(FramePhase::Render, [] { Journal().push_back("hook.Render"); });
    loop.AddHook(FramePhase::Layout, [] { Journal().push_back("hook.Layout"); });
    loop.AddHook(FramePhase::Input, [] { Journal().push_back("hook.Input"); });
    Recorder* recorder = GameObject::Create("object")->AddComponent<Recorder>();
    recorder->StartRoutine(Waits());
    // The object is marked for destruction in Update, yet its routine and LateUpdate still run.
    // OnDisable and OnDestroy follow after the end-of-frame wait.
    recorder->onStep = [](Recorder& pSelf, const std::string& pStep) {
        if (pStep == "Update") {
            Destroy(&pSelf.GetGameObject());
        }
    };
    // Drops the Awake and OnEnable noted when the recorder was added, leaving just the frame
    // itself.
    Journal().clear();
    harness.RunFrame(Time::DEFAULT_FIXED_DELTA_TIME);
    EXPECT_EQ(Journal(), (Steps{"r.Start", "hook.Input", "r.FixedUpdate", "r.Update", "routine.NextFrame",
                                "r.LateUpdate", "hook.Layout", "hook.Render", "routine.EndOfFrame", "r.OnDisable",
                                "r.OnDestroy"}));
}

TEST(FrameLoopTests, TimeSeenInsideTheSteps) {
    EngineHarness harness;
    std::vector<float> deltas;
    std::vector<double> times;
    Recorder* recorder = GameObject::Create("object")->AddComponent<Recorder>();
    recorder->onStep = [&](Recorder&, const std::string& pStep) {
        if (pStep == "FixedUpdate" || pStep == "Update") {
            deltas.push_back(Time::DeltaTime());
            times.push_back(Time::TimeSinceStart());
        }
    };
    harness.RunFrame(0.05);
    harness.RunFrame(0.01);
    // The 0.05 s frame gives two fixed steps of 0.02 and keeps 0.01 over. The next 0.01 s
    // completes a third step. DeltaTime reads 0.02 inside a fixed step and the full frame length
    // inside Update.
    EXPECT_EQ(deltas, (std::vector<float>{0.02f, 0.02f, 0.05f, 0.02f, 0.01f}));
    EXPECT_NEAR(times.back(), 0.06, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_EQ(Time::FixedStepCount(), 3);
}

TEST(FrameLoopTests, RemovedHookStopsAndRunLoopHonoursTargetRate) {
    EngineHarness harness;
    int calls = 0;
    const FrameLoop::HookId id = harness.Loop().AddHook(FramePhase::Render, [&calls] { ++calls; });
    harness.RunFrame();
    harness.Loop().RemoveHook(id);
    harness.RunFrame();
    EXPECT_EQ(calls, 1);

    // With the fake clock, Run's waits between frames advance it by exactly one frame each.
    Time::SetTargetFrameRate(50);
    const double start = harness.GetClock().Now();
    // Two frames have already run, so stopping at 12 leaves ten for Run. At 50 frames a second
    // each takes 0.02 s, 0.2 s in all.
    harness.Loop().Run([] { return Time::FrameCount() >= 12; });
    EXPECT_NEAR(harness.GetClock().Now() - start, 10 * 0.02, 1e-9);
}

}  // namespace
}  // namespace engine
