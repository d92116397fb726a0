/*
 * Keeps one process-wide map from type name to the functions that create, read and walk that
 * class, with a mutex held during each lookup or change.
 */
#include "engine/resources/DataAssetTypes.h"

#include <mutex>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparison lets a string_view be looked up without building a std::string.
    std::map<std::string, DataAssetTypes::Entry, std::less<>> entries;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void DataAssetTypes::Add(Entry pEntry) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    // Copied first, because the entry holding the name is moved in the same call.
    std::string name = pEntry.name;
    registry.entries.insert_or_assign(std::move(name), std::move(pEntry));
}

const DataAssetTypes::Entry* DataAssetTypes::Find(std::string_view pName) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    auto found = registry.entries.find(pName);
    // std::map nodes stay put, so the pointer outlives the lock (until Unregister).
    return found != registry.entries.end() ? &found->second : nullptr;
}

void DataAssetTypes::Unregister(std::string_view pName) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    auto found = registry.entries.find(pName);
    if (found != registry.entries.end()) {
        registry.entries.erase(found);
    }
}

}  // namespace engine
