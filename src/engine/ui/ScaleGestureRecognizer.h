#pragma once

#include "engine/ui/GestureRecognizer.h"

namespace engine {

// A pinch: two fingers move apart or together. ScaleMultiplier() is the ratio of their
// distance now to their distance at the last update. On a desktop each notch of the wheel with
// ctrl held is a pinch step of WHEEL_STEP (up enlarges), and a touchpad's pinch steps by its
// fingers' spread; either scales about the pointer (FocusPosition).
class ScaleGestureRecognizer final : public GestureRecognizer {
public:
    static constexpr float WHEEL_STEP = 1.1f;

    ScaleGestureRecognizer() : GestureRecognizer(2, 2) {}

    float ScaleMultiplier() const { return _multiplier; }

protected:
    float Progress(const std::vector<Vector2>& pTouches) const override;
    void Track(const std::vector<Vector2>& pTouches, bool pFirst) override;
    bool TrackDesktopPinch(float pMultiplier) override;
    bool Moved() const override { return _multiplier != 1; }
    void Rest() override { _multiplier = 1; }

private:
    float _startDistance = 0;
    float _previousDistance = 0;
    float _multiplier = 1;
};

}  // namespace engine
