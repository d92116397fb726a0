#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A set of root objects, loaded and unloaded together. While a scene is being built its
// objects get no lifecycle calls; when the build ends every Awake and OnEnable of the scene runs,
// then each Start before that component's first update.
class Scene {
public:
    explicit Scene(std::string pName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    size_t RootCount() const { return _roots.size(); }
    GameObject* GetRoot(size_t pIndex) const { return _roots[pIndex].get(); }
    std::vector<GameObject*> Roots() const;
    GameObject* CreateGameObject(std::string pName);
    // An object by a path whose first step names a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view pPath) const;
    // True once built: its objects receive lifecycle calls.
    bool IsRunning() const { return _running; }

    // Ends a build: marks the scene running and runs every Awake and OnEnable of its objects.
    void StartRunning();
    // Destroys every object of the scene at once (with OnDisable and OnDestroy).
    void DestroyAllObjects();

private:
    friend class GameObject;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _running = false;
};

}  // namespace engine
