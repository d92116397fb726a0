#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace figurio {

// One page of the moles editor as the moles manager sees it: it opens and closes, and its tab
// button is usable or not. The pages themselves are panels; the manager knows them only
// through these interfaces, as it sits below the panel layer.
class MolesPage : public engine::Behaviour {
public:
    static constexpr std::string_view TYPE_NAME = "MolesPage";

    virtual void Initialize() = 0;
    virtual void Exit() = 0;
    // An enabled tab shows its unselected picture and takes clicks; a disabled one shows its
    // disabled picture and does not.
    virtual void EnableTab(bool pEnabled) = 0;
    // The page a back button on this page opens; none for a page without one.
    virtual MolesPage* BackPage() const = 0;
};

// The list page: one button per mole.
class MolesListPage {
public:
    virtual ~MolesListPage() = default;
    // A new button for mole pIndex becomes the list's current button.
    virtual void CreateMoleButton(int pIndex) = 0;
    // Every button goes; one is made for each of the pCount moles, in order.
    virtual void RecreateButtons(int pCount) = 0;
    // The current button, if any, is shown as clicked.
    virtual void ActivateButton() = 0;
    // A mole chosen on the doll rather than by its button: the list follows.
    virtual void SelectMole(int pIndex) = 0;
};

// The position page, which the selection ring moves the mole through.
class MolesPositionPage {
public:
    virtual ~MolesPositionPage() = default;
    virtual bool CanDrag() const = 0;
    virtual void SetPosition(engine::Vector3 pWorld) = 0;
    virtual void SaveMolePosition() = 0;
};

}  // namespace figurio
