/*
 * Runs the options screen: its buttons are wired once, it starts hidden, and Show opens it with an
 * action to run on closing. The close buttons, the background and the back key all lead to
 * OnCloseButtonPressed, which runs that action and then hides the screen. The link buttons take
 * their addresses from the app's settings and leave the screen open. _isActive changes together
 * with the container's visibility, and the back key relies on it.
 */
#include "shell/options/OptionsScreen.h"

#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Input.h"
#include "shell/core/AppInfo.h"
#include "shell/core/AppSettings.h"

namespace figurio {

// Listeners are cleared before one is added, so each button ends up with a single action. Buttons
// the view does not have are skipped.
void OptionsScreen::Awake() {
    for (const auto* close : {&_closeButton, &_closeButtonButton, &_backgroundButton}) {
        if (engine::Button* button = close->Get()) {
            button->OnClick().RemoveAllListeners();
            button->OnClick().AddListener([this] { OnCloseButtonPressed(); });
        }
    }
    const auto link = [](const engine::Handle<engine::Button>& pButton, std::function<void()> pAction) {
        if (engine::Button* button = pButton.Get()) {
            button->OnClick().RemoveAllListeners();
            button->OnClick().AddListener(std::move(pAction));
        }
    };
    link(_youtubeButton, [this] { OnYoutubeButtonPressed(); });
    link(_instagramButton, [this] { OnInstagramButtonPressed(); });
    link(_korvelButton, [this] { OnKorvelButtonPressed(); });
    if (engine::Text* version = _versionText.Get()) {
        version->SetText("Version " + std::string(AppVersion()));
    }
    Hide();
}

void OptionsScreen::Update() {
    // While the screen is hidden the back key is left alone; without the flag, a press meant for
    // another screen would run the close path here.
    if (_isActive && engine::Input::BackKeyDown()) {
        OnCloseButtonPressed();
    }
}

// A second call before closing replaces the first action, which then never runs. An empty action
// is fine, since closing tests for it.
void OptionsScreen::Show(std::function<void()> pOnCloseScreen) {
    _onCloseScreen = std::move(pOnCloseScreen);
    _isActive = true;
    if (engine::GameObject* container = _container.Get()) {
        container->SetActive(true);
    }
}

void OptionsScreen::OnCloseButtonPressed() {
    if (_onCloseScreen) {
        // Forgotten before it runs, so an action that closes the screen again runs once.
        auto action = std::move(_onCloseScreen);
        _onCloseScreen = nullptr;
        action();
    }
    // Hiding comes last, so IsActive still returns true while the action runs; with no action
    // stored this is all that closing does.
    Hide();
}

void OptionsScreen::Hide() {
    _isActive = false;
    if (engine::GameObject* container = _container.Get()) {
        container->SetActive(false);
    }
}

// pWhat serves only the log line. A link that fails to open is logged and the screen stays as it
// was.
void OptionsScreen::OpenLink(const std::string& pUrl, std::string_view pWhat) {
    engine::Log("Opening " + std::string(pWhat) + ": " + pUrl);
    if (engine::Status opened = engine::UrlOpener::Open(pUrl); opened.IsError()) {
        engine::LogError("Link not opened: " + opened.GetError().message);
    }
}

void OptionsScreen::OnYoutubeButtonPressed() { OpenLink(AppSettings::Current().YoutubeUrl(), "the video channel"); }

void OptionsScreen::OnInstagramButtonPressed() {
    OpenLink(AppSettings::Current().InstagramUrl(), "the photo page");
}

void OptionsScreen::OnKorvelButtonPressed() { OpenLink(AppSettings::Current().KorvelUrl(), "the studio site"); }

// The close action and the active flag are not visited: they are run-time state set by Show and
// Hide.
void OptionsScreen::VisitProperties(engine::PropertyVisitor& pVisitor) {
    ManagerView::VisitProperties(pVisitor);
    pVisitor.Property("_container", _container);
    pVisitor.Property("_closeButton", _closeButton);
    pVisitor.Property("_closeButtonButton", _closeButtonButton);
    pVisitor.Property("_backgroundButton", _backgroundButton);
    pVisitor.Property("_youtubeButton", _youtubeButton);
    pVisitor.Property("_instagramButton", _instagramButton);
    pVisitor.Property("_korvelButton", _korvelButton);
    pVisitor.Property("_versionText", _versionText);
}

}  // namespace figurio
