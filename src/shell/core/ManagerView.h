#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {

// An app-wide single instance that is a ready-made view: the first Instance() copies the
// prefab at T::RESOURCE_PATH into the scene, and the copy's own creation step registers it.
// A second instance destroys its object at once, not at the end of the frame, so a duplicate
// view never draws even for one frame.
template <typename T>
class ManagerView : public engine::SingleInstance<T, engine::InstanceScope::App> {
    using Base = engine::SingleInstance<T, engine::InstanceScope::App>;

public:
    static T* Instance() {
        static const bool factorySet = (Base::SetFactory(&MakeFromView), true);
        (void)factorySet;
        return Base::Instance();
    }

protected:
    bool AcceptAwake() override {
        T* registered = Base::ExistingInstance();
        if (registered && registered != static_cast<T*>(this)) {
            engine::Log(std::string("Second ") + std::string(T::TYPE_NAME) + " destroys its object");
            engine::DestroyImmediate(&this->GetGameObject());
            return false;
        }
        return Base::AcceptAwake();
    }

private:
    static T* MakeFromView() {
        auto prefab = engine::ResourceStore::Shared().LoadPrefab(T::RESOURCE_PATH);
        if (prefab.IsError()) {
            // The app goes on without the view: its operations still run, with nothing to show.
            engine::LogError("View " + std::string(T::RESOURCE_PATH) + " not loaded: " + prefab.GetError().message);
            return engine::GameObject::Create(std::string(T::TYPE_NAME))->template AddComponent<T>();
        }
        engine::GameObject* view = prefab.Value()->Instantiate();
        if (!view) {
            return Base::ExistingInstance();
        }
        T* made = view->GetComponentInChildren<T>(true);
        if (!made) {
            engine::LogError("View " + std::string(T::RESOURCE_PATH) + " has no " + std::string(T::TYPE_NAME));
            engine::DestroyImmediate(view);
            return engine::GameObject::Create(std::string(T::TYPE_NAME))->template AddComponent<T>();
        }
        return made;
    }
};

}  // namespace figurio
