/*
 * Checks when routines start, resume and stop, by the frame numbers they leave in the journal. The
 * small routines at the top cover the kinds of wait and write through Note(); a component starts
 * them, the harness runs frames, and Notes() drops the owner's lifecycle lines before the
 * comparison. A routine runs inside StartRoutine() up to its first wait, so what it notes there
 * carries the current frame number, 0 before any frame has run.
 */
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "harness/EngineHarness.h"

namespace engine {
namespace {

using test::Journal;
using test::Recorder;
using Steps = std::vector<std::string>;

void Note(const std::string& pText) { Journal().push_back(pText + "@" + std::to_string(Time::FrameCount())); }

// pName is taken by value because the routine outlives the call: parameters are copied into the
// coroutine's frame, and a reference to a temporary string would dangle after the first wait. With
// pFrames 0 it ends without waiting at all.
Routine WaitFrames(int pFrames, std::string pName) {
    Note(pName + " begin");
    for (int i = 0; i < pFrames; ++i) {
        co_await NextFrame{};
        Note(pName + " frame");
    }
    Note(pName + " end");
}

Routine WaitSeconds(float pSeconds) {
    co_await Seconds{pSeconds};
    Note("seconds");
}

Routine WaitEndOfFrame() {
    co_await EndOfFrame{};
    Note("end of frame");
    co_await EndOfFrame{};
    Note("end of frame");
}

Routine WaitFixedStep() {
    co_await FixedStep{};
    Note("fixed");
}

// Keeps the pointer and reads through it at each check, so the flag must outlive the routine.
Routine WaitUntil(const bool* pFlag) {
    co_await Until{[pFlag] { return *pFlag; }};
    Note("until");
}

Routine Parent() {
    Note("parent begin");
    co_await WaitFrames(2, "child");
    Note("parent after child");
    co_await WaitFrames(0, "instant");
    Note("parent end");
}

class RoutineTests : public ::testing::Test {
protected:
    RoutineTests() {
        LogSettings::SetEchoToStandardError(false);
        Journal().clear();
        owner = GameObject::Create("owner")->AddComponent<Recorder>();
        owner->label = "owner";
        // The owner's first steps ran before its label was set, so they would get past the
        // "owner." filter in Notes().
        Journal().clear();
    }
    ~RoutineTests() override { LogSettings::SetEchoToStandardError(true); }

    std::vector<std::string> Notes() const {
        std::vector<std::string> notes;
        for (const auto& line : Journal()) {
            // With position 0, rfind() can match only at the start, so this tests for a prefix.
            if (line.rfind("owner.", 0) != 0) {
                notes.push_back(line);
            }
        }
        return notes;
    }

    EngineHarness harness;
    Recorder* owner = nullptr;
};

TEST_F(RoutineTests, StartedRoutineRunsToFirstWaitAndResumesNextFrame) {
    harness.RunFrame();
    // The routine starts inside Update of frame 2, before waiting routines resume in that frame,
    // yet its first NextFrame must not end until frame 3.
    owner->onStep = [](Recorder& pSelf, const std::string& pStep) {
        if (pStep == "Update" && Time::FrameCount() == 2) {
            pSelf.StartRoutine(WaitFrames(2, "r"));
        }
    };
    harness.RunFrames(4);
    EXPECT_EQ(Notes(), (Steps{"r begin@2", "r frame@3", "r frame@4", "r end@4"}));
}

TEST_F(RoutineTests, ResumesAfterUpdateAndBeforeLateUpdate) {
    owner->StartRoutine(WaitFrames(1, "r"));
    harness.RunFrame();
    const Steps& journal = Journal();
    const auto at = [&journal](const std::string& pLine) {
        return std::find(journal.begin(), journal.end(), pLine) - journal.begin();
    };
    EXPECT_LT(at("owner.Update"), at("r frame@1"));
    EXPECT_LT(at("r frame@1"), at("owner.LateUpdate"));
}

TEST_F(RoutineTests, SecondsWaitForFrameTime) {
    struct Case {
        float seconds;
        double frameSeconds;
        int64_t expectedFrame;
    };
    // Started before frame 1 at time 0; resumes in the first frame whose time has reached it.
    const Case cases[] = {{0.2f, 1.0 / 60, 12}, {0.2f, 0.1, 2}, {0.25f, 0.1, 3}, {0, 1.0 / 60, 1}, {1, 0.25, 4}};
    // Frames of 0.1 reach 0.2 and then 0.3, so a wait of 0.25 ends in frame 3; a wait of 0 still
    // needs frame 1. 0.2f is slightly more than 0.2, so 12 frames of 1/60 are enough only if the
    // comparison allows for float rounding.
    for (const Case& testCase : cases) {
        // Time and frame count must start from 0 again for each case, or the expected frame
        // numbers would not hold.
        EngineHarness fresh;
        Journal().clear();
        Recorder* recorder = GameObject::Create("owner")->AddComponent<Recorder>();
        recorder->label = "owner";
        Journal().clear();
        recorder->StartRoutine(WaitSeconds(testCase.seconds));
        fresh.RunFrames(20, testCase.frameSeconds);
        EXPECT_EQ(Notes(), (Steps{"seconds@" + std::to_string(testCase.expectedFrame)})) << testCase.seconds;
    }
}

TEST_F(RoutineTests, EndOfFrameFixedStepAndUntil) {
    bool flag = false;
    harness.RunFrame(0.01);
    owner->StartRoutine(WaitEndOfFrame());
    owner->StartRoutine(WaitFixedStep());
    owner->StartRoutine(WaitUntil(&flag));
    harness.RunFrame(0.005);  // no fixed step is due in this frame
    // Brings the frame times to 0.01 + 0.005 + 0.005 = 0.02, which makes a fixed step due.
    harness.RunFrame(0.005);
    flag = true;
    harness.RunFrame(0.005);
    EXPECT_EQ(Notes(), (Steps{"end of frame@2", "fixed@3", "end of frame@3", "until@4"}));
}

TEST_F(RoutineTests, RoutineAwaitsAnotherRoutine) {
    // The "instant" child never waits, so the parent goes straight on to its end within frame 2.
    owner->StartRoutine(Parent());
    harness.RunFrames(3);
    EXPECT_EQ(Notes(), (Steps{"parent begin@0", "child begin@0", "child frame@1", "child frame@2", "child end@2",
                              "parent after child@2", "instant begin@2", "instant end@2", "parent end@2"}));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTests, StopByHandleAndStopAll) {
    RoutineHandle first = owner->StartRoutine(WaitFrames(5, "a"));
    owner->StartRoutine(WaitFrames(5, "b"));
    harness.RunFrame();
    owner->StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());
    harness.RunFrame();
    owner->StopAllRoutines();
    harness.RunFrames(2);
    EXPECT_EQ(Notes(), (Steps{"a begin@0", "b begin@0", "a frame@1", "b frame@1", "b frame@2"}));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTests, StoppingAParentStopsTheChildItAwaits) {
    RoutineHandle parent = owner->StartRoutine(Parent());
    harness.RunFrame();
    owner->StopRoutine(parent);
    harness.RunFrames(3);
    EXPECT_EQ(Notes(), (Steps{"parent begin@0", "child begin@0", "child frame@1"}));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTests, StopWithTheirComponent) {
    struct Case {
        std::string what;
        std::function<void(Recorder&)> end;
        bool keepsRunning;
    };
    const Case cases[] = {
        {"deactivate", [](Recorder& pOwner) { pOwner.GetGameObject().SetActive(false); }, false},
        {"deactivate parent", [](Recorder& pOwner) { pOwner.GetGameObject().Parent()->SetActive(false); }, false},
        {"destroy object", [](Recorder& pOwner) { Destroy(&pOwner.GetGameObject()); }, false},
        {"destroy component", [](Recorder& pOwner) { DestroyImmediate(&pOwner); }, false},
        {"disable component", [](Recorder& pOwner) { pOwner.SetEnabled(false); }, true},
    };
    for (const Case& testCase : cases) {
        EngineHarness fresh;
        GameObject* parent = GameObject::Create("parent");
        Recorder* recorder = GameObject::Create("child", parent)->AddComponent<Recorder>();
        // Ten frames outlast the two that run, so a routine found not running was stopped and did
        // not finish by itself.
        RoutineHandle routine = recorder->StartRoutine(WaitFrames(10, "r"));
        fresh.RunFrame();
        testCase.end(*recorder);
        // The component may be gone by now, so only the handle is used from here on.
        fresh.RunFrame();
        EXPECT_EQ(routine.IsRunning(), testCase.keepsRunning) << testCase.what;
    }
}

TEST_F(RoutineTests, RefusedOnInactiveObject) {
    LogCapture capture;
    owner->GetGameObject().SetActive(false);
    // The body of a routine does not begin until StartRoutine() accepts it, so a refusal leaves
    // not even "r begin".
    RoutineHandle routine = owner->StartRoutine(WaitFrames(1, "r"));
    EXPECT_TRUE(routine.IsNone());
    EXPECT_TRUE(Notes().empty());
    EXPECT_TRUE(capture.Contains("inactive object", LogLevel::Warning));
}

TEST_F(RoutineTests, RoutineMayDestroyItsOwnObject) {
    struct SelfDestruct {
        static Routine Run(GameObject* pObject) {
            co_await NextFrame{};
            // This stops the very routine that is executing: it goes on to its next wait and is
            // not resumed after that. pObject must not be used below.
            DestroyImmediate(pObject);
            Note("after destroy");
            co_await NextFrame{};
            Note("never");
        }
    };
    owner->StartRoutine(SelfDestruct::Run(&owner->GetGameObject()));
    harness.RunFrames(3);
    EXPECT_EQ(Notes(), (Steps{"after destroy@1"}));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTests, RoutineStartedDuringAPhaseWaitsForTheNextOne) {
    struct Spawner {
        static Routine Outer(Recorder* pOwner) {
            co_await EndOfFrame{};
            Note("outer");
            // Inner() reaches its wait inside this call, while the end-of-frame phase of frame 1
            // is still going on. Were it picked up in the same pass, it would note frame 1 and not
            // 2.
            pOwner->StartRoutine(Inner());
        }
        static Routine Inner() {
            co_await EndOfFrame{};
            Note("inner");
        }
    };
    owner->StartRoutine(Spawner::Outer(owner));
    harness.RunFrames(2);
    EXPECT_EQ(Notes(), (Steps{"outer@1", "inner@2"}));
}

}  // namespace
}  // namespace engine
