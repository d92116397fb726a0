#include "engine/render/ClipMaskCache.h"

namespace engine {

ClipMaskPtr ClipMaskCache::Find(const Key& pKey) {
    std::lock_guard lock(_mutex);
    for (auto entry = _order.begin(); entry != _order.end(); ++entry) {
        if (entry->key == pKey) {
            _order.splice(_order.begin(), _order, entry);
            return _order.front().mask;
        }
    }
    return nullptr;
}

void ClipMaskCache::Store(Key pKey, ClipMaskPtr pMask) {
    std::lock_guard lock(_mutex);
    _order.push_front(Entry{std::move(pKey), std::move(pMask)});
    while (_order.size() > _capacity) {
        _order.pop_back();
    }
}

void ClipMaskCache::Clear() {
    std::lock_guard lock(_mutex);
    _order.clear();
}

size_t ClipMaskCache::Size() const {
    std::lock_guard lock(_mutex);
    return _order.size();
}

}  // namespace engine
