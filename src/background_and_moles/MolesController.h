#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace figurio {

class MolesManager;

// On each mole object of the stage: a tap on the mole selects it by its place in the list.
class MolesController final : public engine::Behaviour, public engine::PointerClickHandler {
    FIGURIO_COMPONENT(MolesController)

public:
    int Index() const { return _index; }
    void SetIndex(int pIndex) { _index = pIndex; }
    MolesManager* Manager() const;
    void SetManager(MolesManager* pManager);

    void OnPointerClick(engine::PointerEventData& pEvent) override;

private:
    int _index = 0;
    engine::Handle<MolesManager> _manager;
};

}  // namespace figurio
