/*
 * Ties each scene name to the function that fills the scene, after registering the component types
 * that scene content names. The start-up and intro builders place a shell prefab and, when it
 * cannot be loaded, put a bare object with the needed component in its place. The list builder has
 * the home screen built first and then joins the bundle download to the root that carries the list
 * manager. Start-up also gives the bundle manager its server address before stored bundles are
 * loaded.
 */
#include "app/AppScenes.h"

#include <string>

#include "data/FeatureCatalog.h"
#include "app/BundleDownloadSteps.h"
#include "app/EditorScene.h"
#include "content/AssetBundleManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/EventSystem.h"
#include "shell/core/AppSettings.h"
#include "shell/core/FigurioManager.h"
#include "shell/core/IntroScreen.h"
#include "shell/core/LoadingController.h"
#include "shell/core/LoadingSpinner.h"
#include "shell/core/NotificationPopup.h"
#include "shell/core/Splash.h"
#include "shell/home/DollListManager.h"
#include "shell/home/HomeScenes.h"

namespace figurio {

void AppScenes::RegisterAll() {
    FeatureCatalog::RegisterTypes();
    // Scene files name these types; the static library keeps their code only if it is named
    // here too.
    engine::ComponentRegistry::Register<FigurioManager>();
    engine::ComponentRegistry::Register<LoadingController>();
    engine::ComponentRegistry::Register<NotificationPopup>();
    engine::ComponentRegistry::Register<Splash>();
    engine::ComponentRegistry::Register<IntroScreen>();
    engine::ComponentRegistry::Register<LoadingSpinner>();
    HomeScenes::RegisterTypes();

    engine::SceneManager::RegisterScene(std::string(START_SCENE), &BuildStartupScene);
    engine::SceneManager::RegisterScene(std::string(INTRO_SCENE), &BuildIntroScene);
    engine::SceneManager::RegisterScene(std::string(LIST_SCENE), &BuildListScene);
    engine::SceneManager::RegisterScene(std::string(EDIT_SCENE), &EditorScene::BuildScene);
}

engine::GameObject* AppScenes::CreateEventSystem() {
    // A current event system is returned as it is, so a repeated call does not add a second one.
    if (engine::EventSystem* current = engine::EventSystem::Current()) {
        return &current->GetGameObject();
    }
    engine::GameObject* object = engine::GameObject::Create("EventSystem");
    object->AddComponent<engine::EventSystem>();
    // The mark keeps the object through scene changes, so the early return above can find it again
    // in a later scene.
    engine::DontDestroyOnLoad(object);
    return object;
}

engine::GameObject* AppScenes::PlacePrefab(std::string_view pPath) {
    auto prefab = engine::ResourceStore::Shared().LoadPrefab(pPath);
    // Value() may be read only past this check. The null tells the caller to choose its own
    // fallback, as both the start-up and the intro builder do.
    if (prefab.IsError()) {
        engine::LogError("Scene content not loaded: " + prefab.GetError().message);
        return nullptr;
    }
    return prefab.Value()->Instantiate();
}

void AppScenes::BuildStartupScene(engine::Scene&) {
    engine::GameObject::Create("FigurioManager")->AddComponent<FigurioManager>();
    // Bundles stored by an earlier download are loaded while the splash shows, off the main
    // thread, so the editor's panels find them.
    auto* bundles = engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
    bundles->SetContentServerBaseUrl(AppSettings::Current().ContentServerBaseUrl());
    bundles->LoadStoredBundles();
    if (!PlacePrefab("Prefabs/Shell/Startup")) {
        // Without its picture the splash must still move on.
        engine::GameObject::Create("Splash")->AddComponent<Splash>();
    }
}

void AppScenes::BuildListScene(engine::Scene& pScene) {
    // The home screen must be built before the loop, which looks for the list manager among the
    // scene's roots and would find no match without it.
    HomeScenes::BuildDollList(pScene);
    for (engine::GameObject* root : pScene.Roots()) {
        if (root->GetComponent<DollListManager>()) {
            root->AddComponent<BundleDownloadSteps>()->Bind(*root);
        }
    }
}

void AppScenes::BuildIntroScene(engine::Scene&) {
    if (!PlacePrefab("Prefabs/Shell/Intro")) {
        engine::GameObject::Create("IntroScreen")->AddComponent<IntroScreen>();
    }
}

}  // namespace figurio
