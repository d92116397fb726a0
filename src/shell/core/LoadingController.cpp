/*
 * Covers the screen while a scene loads. LoadScene shows the container and starts a routine that
 * waits frame by frame for the load, runs the caller's callback and then hides the container.
 * Missing container or message elements are skipped, so the load itself does not depend on them.
 */
#include "shell/core/LoadingController.h"

#include "engine/core/PropertyVisitor.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

namespace figurio {

void LoadingController::Awake() { Hide(); }

void LoadingController::Show(const std::string& pMessage) {
    if (engine::GameObject* container = _container.Get()) {
        container->SetActive(true);
    }
    if (engine::Text* message = _message.Get()) {
        if (!pMessage.empty()) {
            message->SetText(pMessage);
        }
        message->GetGameObject().SetActive(!pMessage.empty());
    }
}

void LoadingController::Hide() {
    if (engine::GameObject* container = _container.Get()) {
        container->SetActive(false);
    }
}

bool LoadingController::IsShown() const {
    const engine::GameObject* container = _container.Get();
    return container && container->ActiveInHierarchy();
}

void LoadingController::LoadScene(const std::string& pSceneName, std::function<void()> pOnSceneLoaded) {
    engine::Log("Loading scene " + pSceneName);
    Show("");
    StartRoutine(LoadSceneRoutine(pSceneName, std::move(pOnSceneLoaded)));
}

// Both parameters are taken by value because the routine outlives the LoadScene call; references
// could dangle after the first co_await.
engine::Routine LoadingController::LoadSceneRoutine(std::string pSceneName, std::function<void()> pOnSceneLoaded) {
    Show("");
    std::shared_ptr<engine::SceneLoad> load = engine::SceneManager::LoadSceneAsync(pSceneName);
    if (!load) {
        // The view stays up, as for any load that never finishes.
        co_return;
    }
    while (!load->IsDone()) {
        co_await engine::EndOfFrame{};
    }
    // Runs before Hide, so whatever the callback changes in the new scene happens while the view
    // still covers it.
    if (pOnSceneLoaded) {
        pOnSceneLoaded();
    }
    Hide();
}

void LoadingController::VisitProperties(engine::PropertyVisitor& pVisitor) {
    ManagerView::VisitProperties(pVisitor);
    pVisitor.Property("_container", _container);
    pVisitor.Property("_message", _message);
}

}  // namespace figurio
