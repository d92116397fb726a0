/*
 * Connects coroutines to the scheduler: it manages ownership of the coroutine frame and lets each
 * awaitable record its wait in the routine's promise. The scheduler copies that wait once the
 * resumed routine has suspended.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

bool RoutineHandle::IsRunning() const { return RoutineScheduler::IsRunning(*this); }

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the frame loop carries on, as with any UI operation.
    try {
        // Rethrows the exception in flight so that its type can be matched below.
        throw;
    } catch (const std::exception& exception) {
        LogError(std::string("A routine ended with an exception: ") + exception.what());
    } catch (...) {
        LogError("A routine ended with an exception");
    }
}

Routine& Routine::operator=(Routine&& pOther) noexcept {
    if (this != &pOther) {
        if (_coroutine) {
            _coroutine.destroy();
        }
        _coroutine = std::exchange(pOther._coroutine, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_coroutine) {
        _coroutine.destroy();
    }
}

bool Routine::await_suspend(CoroutineHandle pAwaiting) {
    // Release gives the frame to the scheduler, so this object's destructor will not destroy it
    // too. A false result means the child is no longer running, and the awaiting routine continues
    // without suspending.
    const bool waiting = RoutineScheduler::StartChild(pAwaiting.promise().id, Release());
    return waiting;
}

namespace {

RoutineWait& Begin(Routine::CoroutineHandle pRoutine, RoutineWait::Kind pKind) {
    RoutineWait& wait = pRoutine.promise().wait;
    // Clears leftovers of the previous wait, such as its predicate or child id.
    wait = RoutineWait{};
    wait.kind = pKind;
    wait.frame = Time::FrameCount();
    wait.fixedStep = Time::FixedStepCount();
    return wait;
}

}  // namespace

void NextFrame::await_suspend(Routine::CoroutineHandle pRoutine) const { Begin(pRoutine, RoutineWait::Kind::NextFrame); }

void EndOfFrame::await_suspend(Routine::CoroutineHandle pRoutine) const { Begin(pRoutine, RoutineWait::Kind::EndOfFrame); }

void FixedStep::await_suspend(Routine::CoroutineHandle pRoutine) const { Begin(pRoutine, RoutineWait::Kind::FixedStep); }

void Seconds::await_suspend(Routine::CoroutineHandle pRoutine) const {
    // Stores an absolute deadline: 0.2 seconds awaited at 10.0 gives 10.2.
    Begin(pRoutine, RoutineWait::Kind::Seconds).until = Time::TimeSinceStart() + seconds;
}

void Until::await_suspend(Routine::CoroutineHandle pRoutine) const {
    Begin(pRoutine, RoutineWait::Kind::Until).predicate = predicate;
}

}  // namespace engine
