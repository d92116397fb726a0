#pragma once

#include <cstddef>
#include <list>
#include <mutex>

#include "engine/core/Math.h"
#include "engine/render/DrawCommand.h"

namespace engine {

// Clip masks by what they were made from, so a masked subtree that did not move reuses its
// mask from one frame to the next instead of resampling it. The key holds the sprite and the
// parent mask alive, so a pointer in it can never stand for a newer object.
class ClipMaskCache {
public:
    struct Key {
        TintedSpritePtr sprite;
        Matrix2D placement;
        RectInt area;
        ClipMaskPtr parent;
        bool operator==(const Key&) const = default;
    };

    explicit ClipMaskCache(size_t pCapacity = 256) : _capacity(pCapacity) {}

    ClipMaskPtr Find(const Key& pKey);
    void Store(Key pKey, ClipMaskPtr pMask);
    void Clear();
    size_t Size() const;

private:
    struct Entry {
        Key key;
        ClipMaskPtr mask;
    };

    mutable std::mutex _mutex;
    std::list<Entry> _order;  // front = most recently used
    size_t _capacity;
};

}  // namespace engine
