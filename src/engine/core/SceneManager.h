#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A scene load in progress. Progress goes from 0 to 0.9 while the scene is built and to 1
// once it is active and its objects are awake.
class SceneLoad {
public:
    explicit SceneLoad(std::string pSceneName) : _sceneName(std::move(pSceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // Called once when the load completes (at once if it already has).
    void OnCompleted(std::function<void()> pCallback);

private:
    friend class SceneManager;
    enum class Stage { Requested, Built, Done };

    std::string _sceneName;
    Stage _stage = Stage::Requested;
    float _progress = 0;
    bool _done = false;
    std::vector<std::function<void()>> _callbacks;
};

// Named scene builders and the scenes loaded from them. One scene is active at a time; a
// second one, never unloaded, holds the objects marked to survive scene loads.
//
// A load asked for in frame N builds the scene (its builder runs, with lifecycle calls held
// back) at the start of frame N+1, and at the start of frame N+2 destroys the previous scene's
// objects, makes the new scene active and runs every creation step of it.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string pName, Builder pBuilder);
    static bool HasScene(std::string_view pName);
    // Null (and an error line) for a name without a builder.
    static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view pName);

    static Scene& ActiveScene();
    static Scene& PersistentScene();
    // Where an object made without a parent goes: the scene being built, else the active one.
    static Scene& SceneForNewRoots();
    // The active scene, then the scene of surviving objects.
    static std::vector<Scene*> LoadedScenes();

    // Advances pending loads; the frame loop calls it at the start of each frame.
    static void ProcessLoads();
    // Destroys every object of every scene (with their end steps), forgets the builders and
    // starts again with one empty active scene. For tests and shutdown.
    static void Reset();
};

}  // namespace engine
