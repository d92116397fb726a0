#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added (a button's click, a field's end
// of edit). A listener added or removed while the event runs takes effect from the next call.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener pListener) {
        _listeners.push_back({++_lastId, std::move(pListener)});
        return _lastId;
    }
    void RemoveListener(ListenerId pId) {
        std::erase_if(_listeners, [pId](const Entry& pEntry) { return pEntry.id == pId; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... pArgs) const {
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot) {
            entry.listener(pArgs...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    ListenerId _lastId = 0;
};

}  // namespace engine
