#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// Names a running routine, for StopRoutine. Reads as none once the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsNone() const { return id == 0; }
    bool IsRunning() const;
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for; set by the awaitables below.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, FixedStep, Seconds, Until, Routine };
    Kind kind = Kind::None;
    int64_t frame = 0;      // the frame in which the wait began
    int64_t fixedStep = 0;  // the fixed steps run when the wait began
    double until = 0;       // for Seconds: the frame time to reach
    std::function<bool()> predicate;
    uint64_t child = 0;     // for Routine: the routine waited for
};

// The return type of a routine: a C++20 coroutine that a component starts with StartRoutine
// and that waits with co_await NextFrame{}, EndOfFrame{}, FixedStep{}, Seconds{s},
// Until{predicate} or another Routine (which then runs as its child and is stopped with it).
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        uint64_t id = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& pOther) noexcept : _coroutine(std::exchange(pOther._coroutine, {})) {}
    Routine& operator=(Routine&& pOther) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    CoroutineHandle Release() { return std::exchange(_coroutine, {}); }

    // Awaiting a routine runs it at once up to its first wait; the awaiting routine goes on
    // when it ends (at once if it ended without waiting).
    bool await_ready() const noexcept { return false; }
    bool await_suspend(CoroutineHandle pAwaiting);
    void await_resume() const noexcept {}

private:
    explicit Routine(CoroutineHandle pCoroutine) : _coroutine(pCoroutine) {}
    CoroutineHandle _coroutine;
};

namespace detail {
// Shared body of the awaitables: record the wait in the routine's promise and suspend.
struct WaitAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after the Updates of the next frame.
struct NextFrame : detail::WaitAwaitable {
    void await_suspend(Routine::CoroutineHandle pRoutine) const;
};
// Resumes after rendering, at the end of the frame in which it was awaited.
struct EndOfFrame : detail::WaitAwaitable {
    void await_suspend(Routine::CoroutineHandle pRoutine) const;
};
// Resumes after the next fixed step's FixedUpdates.
struct FixedStep : detail::WaitAwaitable {
    void await_suspend(Routine::CoroutineHandle pRoutine) const;
};
// Resumes after the Updates of the first later frame whose time is at least this much later.
struct Seconds : detail::WaitAwaitable {
    explicit Seconds(float pSeconds) : seconds(pSeconds) {}
    float seconds;
    void await_suspend(Routine::CoroutineHandle pRoutine) const;
};
// Checks the predicate after the Updates of each later frame and resumes when it holds.
struct Until : detail::WaitAwaitable {
    explicit Until(std::function<bool()> pPredicate) : predicate(std::move(pPredicate)) {}
    std::function<bool()> predicate;
    void await_suspend(Routine::CoroutineHandle pRoutine) const;
};

}  // namespace engine
