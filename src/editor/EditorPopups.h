#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiBlur.h"

namespace figurio {

// The editor's popup layer: the home popup, the name entry, the blur behind them and the flag
// that lets the back key open the home popup (off while a popup is up and for a moment after
// it closes, so one key press cannot close and reopen it).
class EditorPopups {
public:
    static constexpr float BACK_KEY_REARM_SECONDS = 0.2f;

    struct Binding {
        engine::GameObject* popupsScreen = nullptr;
        engine::GameObject* saveInputPanel = nullptr;
        engine::GameObject* homePopup = nullptr;
        engine::UiBlur* blur = nullptr;
        engine::GameObject* overlayCanvas = nullptr;
    };
    void Bind(const Binding& pBinding);

    // pOwner runs the routine that re-arms the back key.
    void DoBlur();
    void RemoveBlur(engine::Component& pOwner);
    void OpenHomePopup();
    void ClosePopups(engine::Component& pOwner);
    // The name entry, over the blurred editor.
    void ShowNameEntry();
    void HideHomePopup();

    bool IsHomeActive() const { return _isHomeActive; }
    void SetHomeActive(bool pValue) { _isHomeActive = pValue; }
    bool NameEntryShown() const;

private:
    engine::Routine RestoreActive();

    engine::Handle<engine::GameObject> _popupsScreen;
    engine::Handle<engine::GameObject> _saveInputPanel;
    engine::Handle<engine::GameObject> _homePopup;
    engine::Handle<engine::UiBlur> _blur;
    engine::Handle<engine::GameObject> _overlayCanvas;
    bool _isHomeActive = false;
};

}  // namespace figurio
