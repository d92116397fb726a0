#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Makes components from their type name, for prefab files. Component classes declared with
// FIGURIO_COMPONENT register themselves when any file that includes their header is linked;
// a layer whose types might only be named by data should also register them explicitly at
// start-up, because a static library drops object files nothing refers to.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // The first registration of a name wins; every file that includes a component's header
    // registers it again, so later ones are ignored. Returns true so it can initialise a static.
    static bool Register(std::string_view pTypeName, Factory pFactory);
    template <typename T>
    static bool Register(std::string_view pTypeName) {
        return Register(pTypeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    template <typename T>
    static bool Register() {
        return Register<T>(T::TYPE_NAME);
    }

    // A new default component of that type, or null (and an error line) if the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view pTypeName);
    static bool IsRegistered(std::string_view pTypeName);
    static std::vector<std::string> TypeNames();
};

}  // namespace engine
