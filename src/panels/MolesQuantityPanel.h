#pragma once

#include <vector>

#include "panels/MolesButton.h"
#include "panels/MolesPanel.h"

namespace figurio {

// The list page: the add button and one button per mole; the title bar is hidden while it
// is open.
class MolesQuantityPanel final : public MolesPanel, public MolesListPage {
    FIGURIO_COMPONENT(MolesQuantityPanel)

public:
    void Initialize() override;
    void Exit() override;

    // The add button: a new mole, and its button.
    void CreateMole();
    // A list button pressed (or its mole tapped on the doll).
    void SelectMole(int pIndex) override;
    void CreateMoleButton(int pIndex) override;
    void RecreateButtons(int pCount) override;
    void ActivateButton() override;

    MolesButton* CurrentButton() const { return _currentButton.Get(); }
    std::vector<MolesButton*> MoleButtons() const;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void FitContainer();

    engine::Handle<engine::GameObject> _moleButtonTemplate;
    engine::Handle<engine::GameObject> _moleButtonsContainer;
    engine::Handle<engine::Button> _addButton;
    engine::Handle<MolesButton> _currentButton;
    std::vector<engine::Handle<engine::GameObject>> _moleButtons;
    bool _addBound = false;
};

}  // namespace figurio
