#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

enum class InstanceScope {
    Scene,  // lives and dies with its scene
    App,    // moves to the surviving scene at creation and outlives scene loads
};

// The single-instance pattern as a base class:
//   class FileManager : public engine::SingleInstance<FileManager, engine::InstanceScope::App>
//
// Instance() returns the registered instance; else one found in the loaded scenes (which it
// registers); else a new one, made by the factory if one is set (a view copied from a prefab,
// say) or else as a new object named after the class. An instance registers itself when it
// awakes; a second one destroys its own object instead and gets no lifecycle steps.
template <typename T, InstanceScope SCOPE = InstanceScope::Scene>
class SingleInstance : public Behaviour {
public:
    using Factory = std::function<T*()>;

    static T* Instance() {
        if (T* registered = Registered().Get()) {
            return registered;
        }
        if (T* found = FindObjectOfType<T>(true)) {
            Registered() = found;
            return found;
        }
        T* made = MakeFactory() ? MakeFactory()() : GameObject::Create(std::string(T::TYPE_NAME))->template AddComponent<T>();
        if (made && !Registered()) {
            Registered() = made;
        }
        return made;
    }
    // The registered instance, without searching or making one.
    static T* ExistingInstance() { return Registered().Get(); }
    static void SetFactory(Factory pFactory) { MakeFactory() = std::move(pFactory); }

protected:
    bool AcceptAwake() override {
        T* self = static_cast<T*>(this);
        if (T* registered = Registered().Get(); registered && registered != self) {
            Log(std::string("Second ") + std::string(T::TYPE_NAME) + " destroys its object");
            Destroy(&GetGameObject());
            return false;
        }
        Registered() = self;
        if constexpr (SCOPE == InstanceScope::App) {
            DontDestroyOnLoad(&GetGameObject());
        }
        return true;
    }

private:
    // The handle reads as none once the instance is deleted, so nothing needs unregistering.
    static Handle<T>& Registered() {
        static Handle<T> registered;
        return registered;
    }
    static Factory& MakeFactory() {
        static Factory factory;
        return factory;
    }
};

}  // namespace engine
