#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/core/ManagerView.h"

namespace figurio {

// The screen-covering loading view that every scene change after start-up goes through. It
// survives scene loads, so it covers the screen for the whole load.
class LoadingController final : public ManagerView<LoadingController> {
    FIGURIO_COMPONENT(LoadingController)

public:
    static constexpr std::string_view RESOURCE_PATH = "Managers/LoadingController";

    // Shows the view; a non-empty message is shown in the text element, an empty one hides it.
    void Show(const std::string& pMessage);
    void Hide();
    bool IsShown() const;
    // Shows the view, loads the scene and hides the view once the load is done (after running
    // pOnSceneLoaded, which may be empty).
    void LoadScene(const std::string& pSceneName, std::function<void()> pOnSceneLoaded = {});

    engine::GameObject* Container() const { return _container.Get(); }
    engine::Text* Message() const { return _message.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    engine::Routine LoadSceneRoutine(std::string pSceneName, std::function<void()> pOnSceneLoaded);

    engine::Handle<engine::GameObject> _container;
    engine::Handle<engine::Text> _message;
};

}  // namespace figurio
