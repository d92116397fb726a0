#pragma once

#include <cstdint>

namespace engine {

// A counter that moves whenever something that can change the drawn picture or the layout
// changes: a transform, activity, hierarchy order, or a component's look. The renderer keeps the
// value it last drew and skips a frame in which the counter did not move.
class ChangeTracker {
public:
    static uint64_t Version() { return _version; }
    static void MarkChanged() { ++_version; }

private:
    static inline uint64_t _version = 1;
};

}  // namespace engine
