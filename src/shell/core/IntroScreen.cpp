/*
 * Waits 0.2 seconds, then starts loading the next scene and checks the load after each fixed step
 * until it is done.
 */
#include "shell/core/IntroScreen.h"

#include "engine/core/SceneManager.h"

namespace figurio {

void IntroScreen::Start() { StartRoutine(LoadNextScene()); }

engine::Routine IntroScreen::LoadNextScene() {
    co_await engine::Seconds(DELAY_SECONDS);
    std::shared_ptr<engine::SceneLoad> load = engine::SceneManager::LoadSceneAsync(NEXT_SCENE);
    while (load && !load->IsDone()) {
        co_await engine::FixedStep{};
    }
}

}  // namespace figurio
