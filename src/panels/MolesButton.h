#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace figurio {

class MolesQuantityPanel;

// One mole's button in the list page: pressed, it selects its mole; the current one pulses
// and shows its check mark. It is labelled with the mole's place in the list, from 1.
class MolesButton final : public engine::Behaviour {
    FIGURIO_COMPONENT(MolesButton)

public:
    void SetValues(int pMoleIndex, MolesQuantityPanel* pPage);
    void SelectMole();
    void SetClickedState();
    void ReturnToNormal();

    int MoleIndex() const { return _moleIndex; }
    bool Checked() const;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

private:
    void LogOldState() const;
    // Both triggers reset, pTrigger set, the check mark shown or hidden.
    void ShowState(std::string_view pTrigger, bool pChecked);

    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::GameObject> _check;
    engine::Handle<engine::Text> _label;
    int _moleIndex = 0;
    engine::Handle<MolesQuantityPanel> _molesPanel;
    bool _clickBound = false;
};

}  // namespace figurio
