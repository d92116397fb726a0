#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed set of worker threads that run the items of one job at a time. The calling thread
// works too, so a pool of N runs N items at once with N - 1 workers.
class RenderThreadPool {
public:
    explicit RenderThreadPool(int pThreadCount);
    ~RenderThreadPool();
    RenderThreadPool(const RenderThreadPool&) = delete;
    RenderThreadPool& operator=(const RenderThreadPool&) = delete;

    int ThreadCount() const { return static_cast<int>(_workers.size()) + 1; }

    // Calls pWork(item, slot) for every item in [0, pCount) and returns when all are done.
    // slot is in [0, ThreadCount()) and is the same for calls that run on the same thread.
    void Run(int pCount, const std::function<void(int pItem, int pSlot)>& pWork);

private:
    void WorkerLoop(int pSlot);
    void RunItems(int pSlot);

    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    const std::function<void(int, int)>* _work = nullptr;
    int _count = 0;
    int _next = 0;
    int _busy = 0;
    uint64_t _generation = 0;
    bool _stopping = false;
};

}  // namespace engine
