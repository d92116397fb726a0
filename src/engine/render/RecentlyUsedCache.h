#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace engine {

// Values by key, most recently used first, bounded by a count and by the bytes the values
// hold; the least recently used go first. Safe to call from several threads.
template <class K, class V, class Hash>
class RecentlyUsedCache {
public:
    using Key = K;
    using Weigh = std::function<size_t(const V&)>;

    explicit RecentlyUsedCache(size_t pCapacity, size_t pByteBudget = SIZE_MAX, Weigh pWeigh = {})
        : _capacity(pCapacity), _byteBudget(pByteBudget), _weigh(std::move(pWeigh)) {}

    // The stored value, now the most recently used; none when the key is not held.
    std::optional<V> Find(const K& pKey) {
        std::lock_guard lock(_mutex);
        const auto found = _index.find(pKey);
        if (found == _index.end()) {
            return std::nullopt;
        }
        _order.splice(_order.begin(), _order, found->second);
        return found->second->value;
    }

    // Stores pValue under pKey, replacing what the key held.
    void Store(const K& pKey, V pValue) {
        std::lock_guard lock(_mutex);
        if (const auto found = _index.find(pKey); found != _index.end()) {
            _bytes -= found->second->bytes;
            _order.erase(found->second);
            _index.erase(found);
        }
        const size_t bytes = _weigh ? _weigh(pValue) : 0;
        _order.push_front(Entry{pKey, std::move(pValue), bytes});
        _index.emplace(pKey, _order.begin());
        _bytes += bytes;
        while (_order.size() > 1 && (_order.size() > _capacity || _bytes > _byteBudget)) {
            _bytes -= _order.back().bytes;
            _index.erase(_order.back().key);
            _order.pop_back();
        }
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _index.clear();
        _order.clear();
        _bytes = 0;
    }

    size_t Size() const {
        std::lock_guard lock(_mutex);
        return _order.size();
    }

    size_t BytesHeld() const {
        std::lock_guard lock(_mutex);
        return _bytes;
    }

private:
    struct Entry {
        K key;
        V value;
        size_t bytes;
    };

    mutable std::mutex _mutex;
    std::list<Entry> _order;  // front = most recently used
    std::unordered_map<K, typename std::list<Entry>::iterator, Hash> _index;
    size_t _capacity;
    size_t _byteBudget;
    size_t _bytes = 0;
    Weigh _weigh;
};

// Mixes one more value into a running hash.
inline void HashMix(size_t& pHash, uint64_t pValue) {
    pHash = (pHash ^ (pValue + 0x9E3779B97F4A7C15ull + (pHash << 6) + (pHash >> 2))) * 0x100000001B3ull;
}

}  // namespace engine
