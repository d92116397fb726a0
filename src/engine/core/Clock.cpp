/*
 * Turns the steady clock, which does not jump when the system time is set, into seconds, and
 * sleeps for whatever remains until the target.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <thread>

namespace engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepUntil(double pTime) {
    const double wait = pTime - Now();
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

}  // namespace engine
