#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/core/ManagerView.h"

namespace figurio {

// The one-button message box. It survives scene loads; the OK button or the back key closes
// it, running the action given with the message.
class NotificationPopup final : public ManagerView<NotificationPopup> {
    FIGURIO_COMPONENT(NotificationPopup)

public:
    // The view's resource path keeps the spelling the shipped resources use.
    static constexpr std::string_view RESOURCE_PATH = "Managers/NotificarionPopup";

    // Shows the message and remembers the action (replacing an earlier one; may be empty).
    void Show(const std::string& pMessage, std::function<void()> pOnClosePopup = {});
    // Runs the remembered action, if any, then hides the popup.
    void Close();
    bool IsShown() const;

    engine::GameObject* Container() const { return _container.Get(); }
    engine::Button* OkButton() const { return _okButton.Get(); }
    engine::Text* Message() const { return _message.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Hide();

    engine::Handle<engine::GameObject> _container;
    engine::Handle<engine::Button> _okButton;
    engine::Handle<engine::Text> _message;
    std::function<void()> _onOkButtonPressed;
};

}  // namespace figurio
