#pragma once

#include "engine/ui/GestureRecognizer.h"

namespace engine {

// A drag with one or more fingers: the centre of the tracked fingers moves. Its delta is the
// centre's motion since the last update (a finger joining or leaving does not count as motion).
class PanGestureRecognizer final : public GestureRecognizer {
public:
    PanGestureRecognizer() : GestureRecognizer(1, 1) {}

protected:
    float Progress(const std::vector<Vector2>& pTouches) const override;
    void Track(const std::vector<Vector2>& pTouches, bool pFirst) override;
    bool Moved() const override { return _moved; }

private:
    Vector2 _start;
    Vector2 _previous;
    size_t _previousCount = 0;
    bool _moved = false;
};

}  // namespace engine
