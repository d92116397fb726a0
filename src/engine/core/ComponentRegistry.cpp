/*
 * Keeps one map from type name to factory, which Register fills and the other methods read. The
 * map is ordered, so TypeNames returns the names sorted, and its transparent comparison lets a
 * string_view be looked up without building a string.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Filled during static initialisation, so it must exist before any other static asks.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on the first call, so a static initialiser in any source file can register whatever
    // the order; never deleted, so it stays valid while other statics are destroyed at exit.
    static auto* factories = new std::map<std::string, ComponentRegistry::Factory, std::less<>>;
    return *factories;
}

}  // namespace

bool ComponentRegistry::Register(std::string_view pTypeName, Factory pFactory) {
    Factories().try_emplace(std::string(pTypeName), std::move(pFactory));
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view pTypeName) {
    auto& factories = Factories();
    auto found = factories.find(pTypeName);
    if (found == factories.end()) {
        LogError("Unknown component type: " + std::string(pTypeName));
        return nullptr;
    }
    return found->second();
}

bool ComponentRegistry::IsRegistered(std::string_view pTypeName) {
    return Factories().find(pTypeName) != Factories().end();
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
