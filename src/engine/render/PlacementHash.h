#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/RecentlyUsedCache.h"

namespace engine {

// Hashing of the placements that key the render caches. Equal floats hash alike, so 0 and -0
// (which compare equal) must too.
inline void HashMatrix(size_t& pHash, const Matrix2D& pMatrix) {
    for (float value : {pMatrix.a, pMatrix.b, pMatrix.c, pMatrix.d, pMatrix.tx, pMatrix.ty}) {
        HashMix(pHash, value == 0 ? 0 : std::bit_cast<uint32_t>(value));
    }
}

inline void HashRect(size_t& pHash, RectInt pRect) {
    HashMix(pHash, (uint64_t(uint32_t(pRect.x)) << 32) | uint32_t(pRect.y));
    HashMix(pHash, (uint64_t(uint32_t(pRect.width)) << 32) | uint32_t(pRect.height));
}

}  // namespace engine
