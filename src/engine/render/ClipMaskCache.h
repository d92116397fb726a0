#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/RecentlyUsedCache.h"

namespace engine {

// What a clip mask was made from. The key holds the sprite and the parent mask alive, so a
// pointer in it can never stand for a newer object.
struct ClipMaskKey {
    TintedSpritePtr sprite;
    Matrix2D placement;
    RectInt area;
    ClipMaskPtr parent;
    bool operator==(const ClipMaskKey&) const = default;
};

struct ClipMaskKeyHash {
    size_t operator()(const ClipMaskKey& pKey) const;
};

// Clip masks by what they were made from, so a masked subtree that did not move reuses its
// mask from one frame to the next instead of resampling it.
class ClipMaskCache : public RecentlyUsedCache<ClipMaskKey, ClipMaskPtr, ClipMaskKeyHash> {
public:
    explicit ClipMaskCache(size_t pCapacity = 256) : RecentlyUsedCache(pCapacity) {}
};

}  // namespace engine
