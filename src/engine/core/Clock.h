#pragma once

namespace engine {

// The source of time for the frame loop, in seconds from an arbitrary origin.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    // Waits until Now() reaches pTime (returns at once if it already has).
    virtual void SleepUntil(double pTime) = 0;
};

// The monotonic system clock.
class SystemClock final : public Clock {
public:
    double Now() const override;
    void SleepUntil(double pTime) override;
};

// A clock that moves only when told, so tests can run frames of exact lengths.
class FakeClock final : public Clock {
public:
    double Now() const override { return _now; }
    void SleepUntil(double pTime) override {
        if (pTime > _now) {
            _now = pTime;
        }
    }
    void Advance(double pSeconds) { _now += pSeconds; }

private:
    double _now = 0;
};

}  // namespace engine
