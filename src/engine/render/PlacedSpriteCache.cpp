#include "engine/render/PlacedSpriteCache.h"

#include <bit>

#include "engine/render/ClipMaskCache.h"

namespace engine {

namespace {

// Equal floats hash alike, so 0 and -0 (which compare equal) must too.
uint64_t FloatBits(float pValue) { return pValue == 0 ? 0 : std::bit_cast<uint32_t>(pValue); }

void HashMatrix(size_t& pHash, const Matrix2D& pMatrix) {
    for (float value : {pMatrix.a, pMatrix.b, pMatrix.c, pMatrix.d, pMatrix.tx, pMatrix.ty}) {
        HashMix(pHash, FloatBits(value));
    }
}

void HashRect(size_t& pHash, RectInt pRect) {
    HashMix(pHash, (uint64_t(uint32_t(pRect.x)) << 32) | uint32_t(pRect.y));
    HashMix(pHash, (uint64_t(uint32_t(pRect.width)) << 32) | uint32_t(pRect.height));
}

}  // namespace

size_t ClipMaskKeyHash::operator()(const ClipMaskKey& pKey) const {
    size_t hash = std::hash<const void*>{}(pKey.sprite.get());
    HashMatrix(hash, pKey.placement);
    HashRect(hash, pKey.area);
    HashMix(hash, reinterpret_cast<uintptr_t>(pKey.parent.get()));
    return hash;
}

size_t PlacedSpriteKeyHash::operator()(const PlacedSpriteKey& pKey) const {
    size_t hash = std::hash<const void*>{}(pKey.sprite.get());
    HashMatrix(hash, pKey.placement);
    HashRect(hash, pKey.area);
    return hash;
}

std::shared_ptr<const PlacedSprite> PlacedSprite::Make(const TintedSprite& pSprite, const Matrix2D& pPlacement,
                                                       RectInt pArea) {
    auto placed = std::make_shared<PlacedSprite>();
    placed->area = pArea;
    if (pArea.IsEmpty()) {
        return placed;
    }
    placed->pixels.resize(static_cast<size_t>(pArea.width) * pArea.height);
    placed->spans.resize(static_cast<size_t>(pArea.height));
    SpriteSampler::Resample(pSprite, pPlacement, pArea, placed->pixels.data(), false, placed->spans.data());
    return placed;
}

PlacedSpriteCache::PlacedSpriteCache(size_t pCapacity, size_t pBudgetBytes)
    : RecentlyUsedCache(pCapacity, pBudgetBytes, [](const PlacedSpritePtr& pPlaced) {
          return pPlaced ? pPlaced->ByteSize() : size_t(0);
      }) {}

PlacedSpritePtr PlacedSpriteCache::Get(const TintedSpritePtr& pSprite, const Matrix2D& pPlacement, RectInt pArea) {
    if (!pSprite || pArea.IsEmpty() || int64_t(pArea.width) * pArea.height > MAX_AREA) {
        return nullptr;
    }
    PlacedSpriteKey key{pSprite, pPlacement, pArea};
    const std::optional<PlacedSpritePtr> found = Find(key);
    if (!found) {
        Store(key, nullptr);
        return nullptr;
    }
    if (*found) {
        return *found;
    }
    PlacedSpritePtr placed = PlacedSprite::Make(*pSprite, pPlacement, pArea);
    Store(key, placed);
    return placed;
}

}  // namespace engine
