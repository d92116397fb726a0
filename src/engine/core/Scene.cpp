#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleAccess.h"

namespace engine {

Scene::Scene(std::string pName) : _name(std::move(pName)) {}

// Deleting the roots runs no lifecycle steps; DestroyAllObjects is the orderly way out.
Scene::~Scene() {
    while (!_roots.empty()) {
        _roots.pop_back();
    }
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        roots.push_back(root.get());
    }
    return roots;
}

GameObject* Scene::CreateGameObject(std::string pName) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(pName)));
    GameObject* raw = object.get();
    raw->AttachTo(std::move(object), nullptr, this);
    LifecycleAccess::SyncSubtree(*raw);
    return raw;
}

GameObject* Scene::Find(std::string_view pPath) const {
    while (!pPath.empty() && pPath.front() == '/') {
        pPath.remove_prefix(1);
    }
    const size_t slash = pPath.find('/');
    const std::string_view rootName = pPath.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : pPath.substr(slash + 1);
    for (const auto& root : _roots) {
        if (root->Name() == rootName) {
            return root->Find(rest);
        }
    }
    return nullptr;
}

void Scene::StartRunning() {
    if (_running) {
        return;
    }
    _running = true;
    // One pass over every component of every root, so all creation steps of the scene run
    // before any start step (starts are queued, never run here).
    for (GameObject* root : Roots()) {
        const Handle<GameObject> alive(root);
        if (alive) {
            LifecycleAccess::SyncSubtree(*root);
        }
    }
}

void Scene::DestroyAllObjects() {
    std::vector<Handle<GameObject>> roots;
    for (const auto& root : _roots) {
        roots.emplace_back(root.get());
    }
    for (const auto& root : roots) {
        DestroyImmediate(root.Get());
    }
}

}  // namespace engine
