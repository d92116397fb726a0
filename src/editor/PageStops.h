#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"

namespace figurio {

// The page stops of a paged strip (0, s, 2s, ...) and the glide that moves a scroll view's
// horizontal position to one of them.
//
// Two cases the pager's step can reach are settled here:
// - a step below zero means the content fits one screen (fewer top-row buttons than columns,
//   or a panel that leaves the count at 0); such a strip has the single stop 0, so a page
//   turn goes nowhere and a snap back returns to the start instead of past the left end;
// - a step of zero, an infinite step or one that is not a number has no stops at all, and
//   neither has a position that is not a finite number; the walk is also cut off after
//   MAX_WALK_STEPS stops, so a tiny step cannot stall a frame. Every such move is skipped.
class PageStops {
public:
    static constexpr int MAX_WALK_STEPS = 100000;

    // The stop nearest to pPosition, walking up from 0 and moving on at an exact tie; none
    // when the move has to be skipped.
    static std::optional<float> Nearest(float pPosition, float pStep);

    // Whether the view has anything to scroll sideways (half a unit of layout rounding aside);
    // a pager shows no arrows and makes no moves over content that fits its view.
    static bool CanScroll(const engine::ScrollRect* pScrollRect);

    // Moves the view towards pTarget once a frame by linear interpolation with the factor
    // pSpeed x the frame's length (at most 1), and after reaching it waits one more frame.
    static engine::Routine Glide(engine::Handle<engine::ScrollRect> pScrollRect, float pTarget, float pSpeed);
};

}  // namespace figurio
