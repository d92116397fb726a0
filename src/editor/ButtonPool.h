#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace figurio {

// Hidden copies of the button template, made once at start. Nothing in the editor takes
// buttons from it; panels make their buttons anew at each opening.
class ButtonPool final : public engine::Behaviour {
    FIGURIO_COMPONENT(ButtonPool)

public:
    const std::vector<engine::Handle<engine::GameObject>>& Buttons() const { return _buttons; }
    void SetButtonPrefab(engine::GameObject* pPrefab) { _buttonPrefab = pPrefab; }
    void SetPoolAmount(int pAmount) { _poolAmount = pAmount; }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Start() override;

private:
    engine::Handle<engine::GameObject> _buttonPrefab;
    int _poolAmount = 60;
    std::vector<engine::Handle<engine::GameObject>> _buttons;
};

}  // namespace figurio
