#include "shell/core/NotificationPopup.h"

#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace figurio {

void NotificationPopup::Awake() {
    Hide();
    if (engine::Button* ok = _okButton.Get()) {
        ok->OnClick().AddListener([this] { Close(); });
    }
}

void NotificationPopup::Update() {
    // The back key closes the popup even when it is not shown, which matters only when an
    // action is still remembered.
    if (engine::Input::BackKeyDown()) {
        Close();
    }
}

void NotificationPopup::Show(const std::string& pMessage, std::function<void()> pOnClosePopup) {
    engine::Log("Notification: " + pMessage);
    _onOkButtonPressed = std::move(pOnClosePopup);
    if (engine::Text* message = _message.Get()) {
        message->SetText(pMessage);
    }
    if (engine::GameObject* container = _container.Get()) {
        container->SetActive(true);
    }
}

void NotificationPopup::Close() {
    if (_onOkButtonPressed) {
        // Forgotten before it runs, so a close from inside the action cannot run it twice.
        std::function<void()> action = std::move(_onOkButtonPressed);
        _onOkButtonPressed = nullptr;
        action();
    }
    Hide();
}

void NotificationPopup::Hide() {
    if (engine::GameObject* container = _container.Get()) {
        container->SetActive(false);
    }
}

bool NotificationPopup::IsShown() const {
    const engine::GameObject* container = _container.Get();
    return container && container->ActiveInHierarchy();
}

void NotificationPopup::VisitProperties(engine::PropertyVisitor& pVisitor) {
    ManagerView::VisitProperties(pVisitor);
    pVisitor.Property("_container", _container);
    pVisitor.Property("_okButton", _okButton);
    pVisitor.Property("_message", _message);
}

}  // namespace figurio
