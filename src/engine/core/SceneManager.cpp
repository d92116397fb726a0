/*
 * Keeps the scenes of the process in one shared state and moves queued loads forward one stage for
 * each call of ProcessLoads. A request only joins the queue. The front load is built in one call
 * and made active in a later one, and the next load waits until the front one has been popped.
 * While a build is going on, the scene being built receives new root objects, and the active scene
 * stays in place until the new one is ready to replace it.
 */
#include "engine/core/SceneManager.h"

#include <deque>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleAccess.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float BUILT_PROGRESS = 0.9f;

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> building;
    std::deque<std::shared_ptr<SceneLoad>> loads;

    SceneState() { MakeFresh(); }

    void MakeFresh() {
        active = std::make_unique<Scene>("Untitled");
        active->StartRunning();
        persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        persistent->StartRunning();
    }
};

// The state is allocated once and never deleted, so no scene is destroyed among the static
// destructors at exit; Reset is what runs the end steps.
SceneState& State() {
    static SceneState* state = new SceneState;
    return *state;
}

}  // namespace

void SceneLoad::OnCompleted(std::function<void()> pCallback) {
    if (_done) {
        pCallback();
        return;
    }
    _callbacks.push_back(std::move(pCallback));
}

void SceneManager::RegisterScene(std::string pName, Builder pBuilder) {
    State().builders[std::move(pName)] = std::move(pBuilder);
}

bool SceneManager::HasScene(std::string_view pName) {
    return State().builders.find(pName) != State().builders.end();
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view pName) {
    if (!HasScene(pName)) {
        LogError("Scene '" + std::string(pName) + "' is not registered");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>(std::string(pName));
    State().loads.push_back(load);
    return load;
}

Scene& SceneManager::ActiveScene() { return *State().active; }

Scene& SceneManager::PersistentScene() { return *State().persistent; }

Scene& SceneManager::SceneForNewRoots() {
    SceneState& state = State();
    return state.building ? *state.building : *state.active;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    SceneState& state = State();
    return {state.active.get(), state.persistent.get()};
}

void SceneManager::ProcessLoads() {
    SceneState& state = State();
    if (state.loads.empty()) {
        return;
    }
    std::shared_ptr<SceneLoad> load = state.loads.front();
    if (load->_stage == SceneLoad::Stage::Requested) {
        auto builder = state.builders.find(load->_sceneName);
        // Set before the builder runs, so SceneForNewRoots already sends parentless objects here.
        // The scene is not running yet, which holds their lifecycle calls back.
        state.building = std::make_unique<Scene>(load->_sceneName);
        Log("Building scene " + load->_sceneName);
        if (builder != state.builders.end()) {
            builder->second(*state.building);
        }
        load->_stage = SceneLoad::Stage::Built;
        load->_progress = BUILT_PROGRESS;
        return;
    }
    state.loads.pop_front();
    // The old scene's objects see their end steps while it is still the active scene.
    state.active->DestroyAllObjects();
    // The old scene is deleted only after the new one has taken its place, so code reached from
    // its destruction still finds an active scene.
    std::unique_ptr<Scene> previous = std::move(state.active);
    state.active = std::move(state.building);
    previous.reset();
    Log("Scene " + load->_sceneName + " loaded");
    // Runs after the switch, so an Awake that asks for ActiveScene gets the scene it belongs to.
    state.active->StartRunning();
    load->_stage = SceneLoad::Stage::Done;
    load->_progress = 1;
    // Set before the callbacks run: one that registers another on this load has it called at once
    // instead of added to a list that is not run again.
    load->_done = true;
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(load->_callbacks);
    for (auto& callback : callbacks) {
        callback();
    }
}

void SceneManager::Reset() {
    SceneState& state = State();
    // Dropped loads never complete, so their callbacks are not called.
    state.loads.clear();
    if (state.building) {
        state.building.reset();
    }
    // Both scenes still exist while the end steps run, so those steps can reach either one.
    state.active->DestroyAllObjects();
    state.persistent->DestroyAllObjects();
    state.active.reset();
    state.persistent.reset();
    state.builders.clear();
    LifecycleAccess::ForgetPendingStarts();
    state.MakeFresh();
}

}  // namespace engine
