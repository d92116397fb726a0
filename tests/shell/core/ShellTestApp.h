#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/AppScenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolders.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/platform/TempFolder.h"
#include "harness/UiHarness.h"

namespace figurio::testing {

// The app's scenes on a headless UI harness, over the built resource store and a fresh data
// folder, so preferences and records of one test never reach another.
class ShellTestApp {
public:
    explicit ShellTestApp(int pWidth = 1080, int pHeight = 1920) : _ui(pWidth, pHeight) {
        engine::DataFolders::SetDataRoot(_data.Path());
        engine::PreferenceStore::ResetShared();
        AppScenes::RegisterAll();
        AppScenes::CreateEventSystem();
    }
    ~ShellTestApp() {
        engine::EngineHarness::ResetEngine();
        engine::DataFolders::SetDataRoot({});
        engine::PreferenceStore::ResetShared();
    }

    engine::UiHarness& Ui() { return _ui; }
    const engine::testing::TempFolder& Data() const { return _data; }

    static std::string ActiveScene() { return engine::SceneManager::ActiveScene().Name(); }

    // Loads a scene directly and runs frames until it is the active one.
    bool Enter(std::string_view pScene) {
        engine::SceneManager::LoadSceneAsync(pScene);
        return _ui.Engine().RunUntil([&] { return ActiveScene() == pScene; }, 10);
    }

private:
    engine::testing::TempFolder _data;
    engine::UiHarness _ui;
};

}  // namespace figurio::testing
