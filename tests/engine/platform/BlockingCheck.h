#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

namespace engine::testing {

// A named pipe for tests of code that must never wait on one. Release() lets a reader stuck in
// opening it go on (it then reads an empty stream), so a faulty read fails its test instead of
// hanging the whole run.
class Fifo {
public:
    explicit Fifo(std::filesystem::path pPath) : _path(std::move(pPath)) { _made = mkfifo(_path.c_str(), 0644) == 0; }
    ~Fifo() {
        Release();
        unlink(_path.c_str());
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool Made() const { return _made; }
    const std::filesystem::path& Path() const { return _path; }
    std::string String() const { return _path.string(); }

    void Release() const {
        const int fd = open(_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
        }
    }

private:
    std::filesystem::path _path;
    bool _made = false;
};

// Runs pWork on another thread and says whether it returned within pLimit. When it did not,
// the FIFO is released until the work comes back, so the caller can report the fault.
inline bool FinishesWithin(std::chrono::milliseconds pLimit, const std::function<void()>& pWork, const Fifo& pFifo) {
    std::future<void> done = std::async(std::launch::async, pWork);
    if (done.wait_for(pLimit) == std::future_status::ready) {
        return true;
    }
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        pFifo.Release();
    }
    return false;
}

}  // namespace engine::testing
