/*
 * Moves work through three stages under one mutex: a queue that workers pop from the front, a
 * count of running tasks, and a list of finished completions that DeliverFinished swaps out and
 * runs. Each task carries the generation current when it was posted, and Cancel raises that
 * number, so older results can be told apart and dropped. Work and completions run with the mutex
 * released, so they may call Post themselves.
 */
#include "engine/core/BackgroundTasks.h"

#include <algorithm>

namespace engine {

BackgroundTasks& BackgroundTasks::Shared() {
    // hardware_concurrency may return 0 when the count is unknown, and the clamp then turns -1
    // into 1. Two cores also give 1 thread, eight give 3.
    static BackgroundTasks shared(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, MAX_SHARED_THREADS));
    return shared;
}

BackgroundTasks::BackgroundTasks(int pThreadCount) : _threadCount(std::max(pThreadCount, 1)) {}

BackgroundTasks::~BackgroundTasks() {
    {
        // Setting the flag under the mutex keeps a worker from missing it between testing its wait
        // condition and going to sleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
}

void BackgroundTasks::StartWorkers() {
    for (int i = 0; i < _threadCount; ++i) {
        _workers.emplace_back([this] { WorkerLoop(); });
    }
}

void BackgroundTasks::Post(Work pWork) {
    {
        std::lock_guard lock(_mutex);
        if (_workers.empty()) {
            StartWorkers();
        }
        _queue.push_back({std::move(pWork), _generation});
    }
    _wake.notify_one();
}

void BackgroundTasks::WorkerLoop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping) {
            return;
        }
        Task task = std::move(_queue.front());
        _queue.pop_front();
        ++_running;
        lock.unlock();
        Completion completion = task.work();
        // The work's captures go here, off the main thread and outside the lock.
        task.work = nullptr;
        lock.lock();
        --_running;
        if (completion && task.generation == _generation) {
            _finished.push_back({std::move(completion), task.generation});
        } else {
            // The completion is destroyed unlocked, since its captures may run destructors that
            // take long or call back into this class.
            lock.unlock();
            completion = nullptr;
            lock.lock();
        }
        if (_running == 0 && _queue.empty()) {
            _idle.notify_all();
        }
    }
}

size_t BackgroundTasks::DeliverFinished() {
    std::vector<Finished> finished;
    uint64_t generation = 0;
    {
        std::lock_guard lock(_mutex);
        if (_finished.empty()) {
            return 0;
        }
        finished.swap(_finished);
        generation = _generation;
    }
    size_t delivered = 0;
    for (Finished& item : finished) {
        // A completion may cancel the rest.
        if (item.generation == generation) {
            item.completion();
            ++delivered;
            std::lock_guard lock(_mutex);
            // Items posted at generation 0 stop matching once a completion's Cancel has made this
            // 1.
            generation = _generation;
        }
    }
    return delivered;
}

size_t BackgroundTasks::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size() + _running + _finished.size();
}

void BackgroundTasks::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && _running == 0; });
}

void BackgroundTasks::Cancel() {
    // Both lists are declared outside the locked block, so the captures they hold are destroyed
    // after the mutex is released.
    std::vector<Finished> dropped;
    std::deque<Task> unstarted;
    {
        std::unique_lock lock(_mutex);
        ++_generation;
        unstarted.swap(_queue);
        _idle.wait(lock, [this] { return _running == 0; });
        dropped.swap(_finished);
    }
}

}  // namespace engine
