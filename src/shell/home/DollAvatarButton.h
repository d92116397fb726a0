#pragma once

#include "data/Doll.h"
#include "engine/core/Behaviour.h"

namespace figurio {

// A list button that opens a doll in the editor. It sits beside the engine's button on the
// same object (the engine's button cannot be derived from) and holds the doll it opens.
class DollAvatarButton : public engine::Behaviour {
    FIGURIO_COMPONENT(DollAvatarButton)

public:
    static constexpr const char* EDIT_SCENE = "DollEdit";

    const figurio::Doll& Doll() const { return _doll; }
    void SetDoll(figurio::Doll pDoll) { _doll = std::move(pDoll); }

    // Makes the doll the selected one and loads the editor.
    virtual void LoadDoll();

protected:
    figurio::Doll _doll;
};

}  // namespace figurio
