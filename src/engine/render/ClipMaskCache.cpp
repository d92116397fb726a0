/*
 * Hashes a mask key from the addresses of its sprite and parent mask together with its placement
 * and area.
 */
#include "engine/render/ClipMaskCache.h"

#include "engine/render/PlacementHash.h"

namespace engine {

size_t ClipMaskKeyHash::operator()(const ClipMaskKey& pKey) const {
    size_t hash = std::hash<const void*>{}(pKey.sprite.get());
    HashMatrix(hash, pKey.placement);
    HashRect(hash, pKey.area);
    HashMix(hash, reinterpret_cast<uintptr_t>(pKey.parent.get()));
    return hash;
}

}  // namespace engine
