/*
 * Shares out a job's items through a counter under one mutex, so faster threads take more of them.
 * Run publishes the job, raises the generation and wakes the workers, then takes items itself as
 * slot 0 and waits until none is left or running. There is one set of job fields, so a job must
 * end before the next one is published.
 */
#include "engine/render/RenderThreadPool.h"

#include <algorithm>

namespace engine {

RenderThreadPool::RenderThreadPool(int pThreadCount) {
    const int workers = std::max(pThreadCount, 1) - 1;
    _workers.reserve(workers);
    for (int slot = 1; slot <= workers; ++slot) {
        _workers.emplace_back([this, slot] { WorkerLoop(slot); });
    }
}

RenderThreadPool::~RenderThreadPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
}

void RenderThreadPool::RunItems(int pSlot) {
    std::unique_lock lock(_mutex);
    while (_work != nullptr && _next < _count) {
        const int item = _next++;
        const auto* work = _work;
        ++_busy;
        // Items run unlocked; _busy keeps Run waiting meanwhile, so the caller's pWork outlives
        // every use.
        lock.unlock();
        (*work)(item, pSlot);
        lock.lock();
        --_busy;
    }
    if (_busy == 0 && _next >= _count) {
        _finished.notify_all();
    }
}

void RenderThreadPool::WorkerLoop(int pSlot) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            // Comparing generations lets a worker that was not yet waiting at the notification
            // still find the job.
            _wake.wait(lock, [&] { return _stopping || _generation != seen; });
            if (_stopping) {
                return;
            }
            seen = _generation;
        }
        RunItems(pSlot);
    }
}

void RenderThreadPool::Run(int pCount, const std::function<void(int, int)>& pWork) {
    if (pCount <= 0) {
        return;
    }
    if (_workers.empty() || pCount == 1) {
        for (int item = 0; item < pCount; ++item) {
            pWork(item, 0);
        }
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _work = &pWork;
        _count = pCount;
        _next = 0;
        _busy = 0;
        ++_generation;
    }
    _wake.notify_all();
    RunItems(0);
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [&] { return _busy == 0 && _next >= _count; });
    _work = nullptr;
    _count = 0;
}

}  // namespace engine
