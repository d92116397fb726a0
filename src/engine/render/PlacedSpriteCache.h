#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RecentlyUsedCache.h"
#include "engine/render/SpriteSampler.h"
#include "engine/render/TintCache.h"

namespace engine {

// A turned or scaled layer resampled once into target pixels. Drawing it is then a copy of
// rows, like a layer placed on whole pixels, and gives the same bytes as resampling it again.
struct PlacedSprite {
    RectInt area;                                  // the target pixels it covers
    std::vector<uint32_t> pixels;                  // premultiplied, area.width a row
    std::vector<SpriteSampler::ColumnSpan> spans;  // a row's reached columns, from area.x

    const uint32_t* Row(int pTargetY) const {
        return pixels.data() + static_cast<size_t>(pTargetY - area.y) * area.width;
    }
    const SpriteSampler::ColumnSpan& Span(int pTargetY) const { return spans[static_cast<size_t>(pTargetY - area.y)]; }
    size_t ByteSize() const { return pixels.size() * 4 + spans.size() * sizeof(SpriteSampler::ColumnSpan); }

    static std::shared_ptr<const PlacedSprite> Make(const TintedSprite& pSprite, const Matrix2D& pPlacement,
                                                    RectInt pArea);
};

using PlacedSpritePtr = std::shared_ptr<const PlacedSprite>;

// The sprite is named by address only: the cache must not keep layers alive that the tint
// cache has let go of. Each entry's weak reference tells whether that address still holds the
// sprite it was made from.
struct PlacedSpriteKey {
    const TintedSprite* sprite;
    Matrix2D placement;
    RectInt area;
    bool operator==(const PlacedSpriteKey&) const = default;
};

struct PlacedSpriteEntry {
    std::weak_ptr<const TintedSprite> source;
    PlacedSpritePtr placed;  // none while the placement has been asked for only once
};

struct PlacedSpriteKeyHash {
    size_t operator()(const PlacedSpriteKey& pKey) const;
};

// Resampled layers by sprite, placement and area. A placement is resampled and kept only when
// it is asked for a second time: the first time it is just noted, so a layer that moves every
// frame (a pinch, a scroll) costs no more than drawing it directly.
class PlacedSpriteCache : public RecentlyUsedCache<PlacedSpriteKey, PlacedSpriteEntry, PlacedSpriteKeyHash> {
public:
    // Larger areas are drawn directly: their copy would crowd out every other layer.
    static constexpr int64_t MAX_AREA = int64_t(4) << 20;

    explicit PlacedSpriteCache(size_t pCapacity = 1024, size_t pBudgetBytes = size_t(96) << 20);

    // The placed pixels, or none when the placement is new or too large to keep.
    PlacedSpritePtr Get(const TintedSpritePtr& pSprite, const Matrix2D& pPlacement, RectInt pArea);
};

}  // namespace engine
