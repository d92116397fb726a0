#pragma once

#include <cstdint>

namespace engine {

// Counters that move whenever something changes that the next frame must show. The renderer
// keeps the Version() it last drew and skips a frame in which it did not move; the layout pass
// does the same with LayoutVersion(), which moves only for changes that can move or resize
// laid-out rects (sizes, anchors, activity, hierarchy order, components added or removed).
class ChangeTracker {
public:
    static uint64_t Version() { return _version; }
    static uint64_t LayoutVersion() { return _layoutVersion; }
    // A change of look or placement only: a position, rotation, scale, colour or sprite.
    static void MarkChanged() { ++_version; }
    // A change that can affect layout; implies MarkChanged.
    static void MarkLayoutChanged() {
        ++_version;
        ++_layoutVersion;
    }

private:
    static inline uint64_t _version = 1;
    static inline uint64_t _layoutVersion = 1;
};

}  // namespace engine
