/*
 * Keeps sprites already resampled for a given placement and area. Get notes a placement on its
 * first request, has PlacedSprite::Make resample it on the second, and hands out the stored pixels
 * from then on while the entry stays cached.
 */
#include "engine/render/PlacedSpriteCache.h"

#include "engine/render/PlacementHash.h"

namespace engine {

// Mixes in the same three fields that key equality compares, so equal keys hash alike.
size_t PlacedSpriteKeyHash::operator()(const PlacedSpriteKey& pKey) const {
    size_t hash = std::hash<const void*>{}(pKey.sprite);
    HashMatrix(hash, pKey.placement);
    HashRect(hash, pKey.area);
    return hash;
}

std::shared_ptr<const PlacedSprite> PlacedSprite::Make(const TintedSprite& pSprite, const Matrix2D& pPlacement,
                                                       RectInt pArea) {
    auto placed = std::make_shared<PlacedSprite>();
    placed->area = pArea;
    // An empty area yields no rows, so Row and Span must not be called on it.
    if (pArea.IsEmpty()) {
        return placed;
    }
    placed->pixels.resize(static_cast<size_t>(pArea.width) * pArea.height);
    placed->spans.resize(static_cast<size_t>(pArea.height));
    SpriteSampler::Resample(pSprite, pPlacement, pArea, placed->pixels.data(), false, placed->spans.data());
    return placed;
}

PlacedSpriteCache::PlacedSpriteCache(size_t pCapacity, size_t pBudgetBytes)
    : RecentlyUsedCache(pCapacity, pBudgetBytes, [](const PlacedSpriteEntry& pEntry) {
          // Noted placements count as zero bytes; only the entry capacity limits them.
          return pEntry.placed ? pEntry.placed->ByteSize() : size_t(0);
      }) {}

PlacedSpritePtr PlacedSpriteCache::Get(const TintedSpritePtr& pSprite, const Matrix2D& pPlacement, RectInt pArea) {
    // The 64-bit product avoids int overflow; 2048 x 2048 is exactly MAX_AREA and still passes.
    if (!pSprite || pArea.IsEmpty() || int64_t(pArea.width) * pArea.height > MAX_AREA) {
        return nullptr;
    }
    const PlacedSpriteKey key{pSprite.get(), pPlacement, pArea};
    const std::optional<PlacedSpriteEntry> found = Find(key);
    // An expired entry was made from an earlier sprite at the same address.
    if (!found || found->source.expired()) {
        Store(key, PlacedSpriteEntry{pSprite, nullptr});
        return nullptr;
    }
    if (found->placed) {
        return found->placed;
    }
    PlacedSpritePtr placed = PlacedSprite::Make(*pSprite, pPlacement, pArea);
    Store(key, PlacedSpriteEntry{pSprite, placed});
    return placed;
}

}  // namespace engine
