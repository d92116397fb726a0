#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few worker threads for work that must not hold up a frame, such as reading and decoding
// pictures, whose results come back on the main thread.
//
// Work runs on a worker and touches no scene object: it returns a completion, which the frame
// loop runs on the main thread once a frame, before the updates (DeliverFinished), oldest
// first. A completion never runs inside Post, and it should check that what it feeds is still
// there (a Handle), since scenes change while work runs. Work is started in the order it was
// posted; a caller that wants some first posts those first.
class BackgroundTasks {
public:
    using Completion = std::function<void()>;
    using Work = std::function<Completion()>;

    // A small pool: up to MAX_SHARED_THREADS, one core always left to the main thread.
    static constexpr int MAX_SHARED_THREADS = 3;
    static BackgroundTasks& Shared();

    // The workers start with the first Post.
    explicit BackgroundTasks(int pThreadCount);
    // Drops what has not started and waits for what has.
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    int ThreadCount() const { return _threadCount; }

    void Post(Work pWork);
    // Work with a result: pWork on a worker, then pDone(result) on the main thread.
    template <typename T>
    void Run(std::function<T()> pWork, std::function<void(T)> pDone) {
        Post([work = std::move(pWork), done = std::move(pDone)]() -> Completion {
            auto result = std::make_shared<T>(work());
            return [done, result] { done(std::move(*result)); };
        });
    }

    // Runs the completions of the work finished so far; returns how many ran. Completions
    // that those post wait for the next call.
    size_t DeliverFinished();
    // Work posted and not yet delivered: queued, running or finished.
    size_t Pending() const;
    // Waits until no work is queued or running; the completions still wait for delivery.
    void WaitUntilIdle();
    // Forgets everything posted so far: queued work is dropped, running work is waited for,
    // and no completion of either is delivered. For a clean start (a test, a shutdown).
    void Cancel();

private:
    struct Task {
        Work work;
        uint64_t generation;
    };
    struct Finished {
        Completion completion;
        uint64_t generation;
    };
    void StartWorkers();
    void WorkerLoop();

    const int _threadCount;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Task> _queue;
    std::vector<Finished> _finished;
    std::vector<std::thread> _workers;
    size_t _running = 0;
    uint64_t _generation = 0;
    bool _stopping = false;
};

}  // namespace engine
