/*
 * Switches the popup objects on and off together with the blur and the back key flag. Opening goes
 * through DoBlur, which clears the flag at once; closing goes through RemoveBlur, which sets it
 * again only after a delay.
 */
#include "editor/EditorPopups.h"

namespace figurio {

void EditorPopups::Bind(const Binding& pBinding) {
    _popupsScreen = pBinding.popupsScreen;
    _saveInputPanel = pBinding.saveInputPanel;
    _homePopup = pBinding.homePopup;
    _blur = pBinding.blur;
    _overlayCanvas = pBinding.overlayCanvas;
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
    // Returns without waiting: the popups close now, and the flag follows 0.2 seconds later on the
    // owner's routine.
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
    engine::SetActive(_overlayCanvas, true);
    engine::SetActive(_popupsScreen, true);
    engine::SetActive(_saveInputPanel, false);
    engine::SetActive(_homePopup, true);
}

void EditorPopups::ClosePopups(engine::Component& pOwner) {
    RemoveBlur(pOwner);
    engine::SetActive(_saveInputPanel, false);
    engine::SetActive(_homePopup, false);
    engine::SetActive(_popupsScreen, false);
    engine::SetActive(_overlayCanvas, false);
}

// Leaves the home popup as it is, so a caller coming from there hides it first.
void EditorPopups::ShowNameEntry() {
    DoBlur();
    engine::SetActive(_overlayCanvas, true);
    engine::SetActive(_popupsScreen, true);
    engine::SetActive(_saveInputPanel, true);
}

void EditorPopups::HideHomePopup() { engine::SetActive(_homePopup, false); }

bool EditorPopups::NameEntryShown() const {
    const engine::GameObject* panel = _saveInputPanel.Get();
    // With no panel bound this is true, so a name can still be confirmed and saved without one.
    return !panel || panel->ActiveInHierarchy();
}

}  // namespace figurio
