#include "editor/EditorPopups.h"

namespace figurio {

void EditorPopups::Bind(const Binding& pBinding) {
    _popupsScreen = pBinding.popupsScreen;
    _saveInputPanel = pBinding.saveInputPanel;
    _homePopup = pBinding.homePopup;
    _blur = pBinding.blur;
    _overlayCanvas = pBinding.overlayCanvas;
}

void EditorPopups::Show(const engine::Handle<engine::GameObject>& pObject, bool pShown) {
    if (engine::GameObject* object = pObject.Get()) {
        object->SetActive(pShown);
    }
}

void EditorPopups::DoBlur() {
    _isHomeActive = false;
    if (engine::UiBlur* blur = _blur.Get()) {
        blur->SetInterpolation(0.75f);
        blur->SetDownsample(1);
        blur->SetIterations(2);
    }
}

void EditorPopups::RemoveBlur(engine::Component& pOwner) {
    pOwner.StartRoutine(RestoreActive());
    if (engine::UiBlur* blur = _blur.Get()) {
        blur->SetInterpolation(0);
        blur->SetDownsample(0);
        blur->SetIterations(0);
    }
}

engine::Routine EditorPopups::RestoreActive() {
    co_await engine::Seconds{BACK_KEY_REARM_SECONDS};
    _isHomeActive = true;
}

void EditorPopups::OpenHomePopup() {
    DoBlur();
    Show(_overlayCanvas, true);
    Show(_popupsScreen, true);
    Show(_saveInputPanel, false);
    Show(_homePopup, true);
}

void EditorPopups::ClosePopups(engine::Component& pOwner) {
    RemoveBlur(pOwner);
    Show(_saveInputPanel, false);
    Show(_homePopup, false);
    Show(_popupsScreen, false);
    Show(_overlayCanvas, false);
}

void EditorPopups::ShowNameEntry() {
    DoBlur();
    Show(_overlayCanvas, true);
    Show(_popupsScreen, true);
    Show(_saveInputPanel, true);
}

void EditorPopups::HideHomePopup() { Show(_homePopup, false); }

bool EditorPopups::NameEntryShown() const {
    const engine::GameObject* panel = _saveInputPanel.Get();
    return !panel || panel->ActiveInHierarchy();
}

}  // namespace figurio
