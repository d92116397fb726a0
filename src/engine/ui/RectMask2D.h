#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// Clips every element below this object to this object's rect (its axis-aligned bounds in
// canvas space), drawn in by the padding: drawing and pointer hits alike. A scroll view's
// viewport carries one; a pager narrows it to the page it shows.
class RectMask2D final : public Behaviour {
    FIGURIO_COMPONENT(RectMask2D)

public:
    // How far the clip lies inside the rect on each side, in the object's units; negative
    // values let children show past it.
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;

        constexpr bool operator==(const Padding&) const = default;
    };

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding pPadding);

    // The clip in the object's local space, and in canvas space.
    Rect ClipRect() const;
    Rect ClipRectInCanvas() const;

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Padding _padding;
};

}  // namespace engine
