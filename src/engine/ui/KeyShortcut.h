#pragma once

#include "engine/core/Behaviour.h"
#include "engine/platform/InputEvent.h"

namespace engine {

class Button;

// A key combination that presses the button on its object (Ctrl+S for a save button), while
// a click could reach the button: not while a popup covers it or its screen is hidden.
class KeyShortcut final : public Behaviour {
    FIGURIO_COMPONENT(KeyShortcut)

public:
    Key GetKey() const { return _key; }
    KeyModifiers Modifiers() const { return _modifiers; }
    void Set(Key pKey, KeyModifiers pModifiers);

protected:
    void Update() override;

private:
    Key _key = Key::Other;
    KeyModifiers _modifiers;
};

}  // namespace engine
