/*
 * Starts loading the next scene without a pause and checks the load after each fixed step until
 * done.
 */
#include "shell/core/Splash.h"

#include "engine/core/SceneManager.h"

namespace figurio {

void Splash::Start() { StartRoutine(LoadNextScene()); }

engine::Routine Splash::LoadNextScene() {
    std::shared_ptr<engine::SceneLoad> load = engine::SceneManager::LoadSceneAsync(NEXT_SCENE);
    while (load && !load->IsDone()) {
        co_await engine::FixedStep{};
    }
}

}  // namespace figurio
