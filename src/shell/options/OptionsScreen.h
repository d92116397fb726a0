#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/core/ManagerView.h"

namespace figurio {

// The options screen: the maker's three links and ways to close it (two close buttons, the
// dimmed area around it, the back key). Made on first use from its ready-made view and kept
// across scenes, hidden while not in use.
class OptionsScreen final : public ManagerView<OptionsScreen> {
    FIGURIO_COMPONENT(OptionsScreen)

public:
    static constexpr std::string_view RESOURCE_PATH = "Managers/OptionsScreen";

    // Remembers the action to run once when the screen closes, and shows the screen.
    void Show(std::function<void()> pOnCloseScreen);
    void OnCloseButtonPressed();
    void OnYoutubeButtonPressed();
    void OnInstagramButtonPressed();
    void OnKorvelButtonPressed();

    bool IsActive() const { return _isActive; }
    engine::GameObject* Container() const { return _container.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Hide();
    static void OpenLink(const std::string& pUrl, std::string_view pWhat);

    engine::Handle<engine::GameObject> _container;
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::Button> _closeButtonButton;
    engine::Handle<engine::Button> _backgroundButton;
    engine::Handle<engine::Button> _youtubeButton;
    engine::Handle<engine::Button> _instagramButton;
    engine::Handle<engine::Button> _korvelButton;
    // Shows the app's version under the links.
    engine::Handle<engine::Text> _versionText;

    std::function<void()> _onCloseScreen;
    bool _isActive = false;
};

}  // namespace figurio
