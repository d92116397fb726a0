#pragma once

#include <cstddef>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Keeps the running routines and resumes them at their points of the frame. Each phase walks
// a snapshot taken when it begins, so a routine started during a phase is not resumed in it,
// and a wait that began in a frame is not satisfied by that frame's own update phase.
class RoutineScheduler {
public:
    // Refused (warning, returns none) when the owner is not awake on an active object.
    static RoutineHandle Start(Component& pOwner, Routine pRoutine);
    // Stops the routine and every routine it is waiting for. A routine that is running when
    // stopped (it stopped itself) is destroyed when it next suspends.
    static void Stop(RoutineHandle pRoutine);
    static void StopAllOf(const Component& pOwner);
    static bool IsRunning(RoutineHandle pRoutine);
    static size_t Count();

    // Runs a child routine for Routine::await_suspend; false when it ended at once.
    static bool StartChild(uint64_t pParent, Routine::CoroutineHandle pChild);

    static void ResumeAfterFixedStep();
    static void ResumeAfterUpdate();
    static void ResumeAtEndOfFrame();
    // Destroys every routine without resuming it (tests, shutdown).
    static void Reset();
};

}  // namespace engine
