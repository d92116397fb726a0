/*
 * Polls for its key combination on each update and presses the button on the same object.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Input.h"

namespace engine {

void KeyShortcut::Set(Key pKey, KeyModifiers pModifiers) {
    _key = pKey;
    _modifiers = pModifiers;
}

void KeyShortcut::Update() {
    // Modifiers must match exactly, so Ctrl+Shift+S does not trigger Ctrl+S. Key::Other means no
    // key is set.
    if (_key == Key::Other || !Input::GetKeyDown(_key) || !(Input::Modifiers() == _modifiers)) {
        return;
    }
    Button* button = GetGameObject().GetComponent<Button>();
    if (button && FocusNavigator::IsReachable(GetGameObject())) {
        button->Press();
    }
}

}  // namespace engine
