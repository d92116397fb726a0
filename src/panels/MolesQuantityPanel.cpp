/*
 * Keeps a row of buttons matched to the manager's moles and remembers which button is current. A
 * button's place in _moleButtons is its mole's index, and SelectMole and RecreateButtons rely on
 * that to find it. Adding asks the manager for a mole first and makes a button only if that
 * succeeds; selecting updates the manager and then the marks. RecreateButtons throws the whole row
 * away and builds it anew, which gives the buttons fresh numbers without gaps.
 */
#include "panels/MolesQuantityPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace figurio {

void MolesQuantityPanel::Awake() {
    MolesPanel::Awake();
    // Bound once, since a second listener would add two moles for one press.
    if (engine::Button* add = _addButton.Get(); add && !_addBound) {
        _addBound = true;
        engine::Handle<MolesQuantityPanel> self(this);
        add->OnClick().AddListener([self] {
            if (MolesQuantityPanel* page = self.Get()) {
                page->CreateMole();
            }
        });
    }
}

void MolesQuantityPanel::OnEnable() { ActivateButton(); }

void MolesQuantityPanel::Initialize() {
    MolesPanel::Initialize();
    // Comes after the base has opened the page; Exit shows the title bar again for the other
    // pages.
    engine::SetActive(_titleBar, false);
    ActivateButton();
}

void MolesQuantityPanel::Exit() {
    engine::SetActive(_titleBar, true);
    // Only the look is reset. _currentButton is kept, so the next Initialize can mark the same
    // button again.
    if (MolesButton* current = _currentButton.Get()) {
        current->ReturnToNormal();
    }
    MolesPanel::Exit();
}

void MolesQuantityPanel::CreateMole() {
    MolesManager* manager = Manager();
    if (!manager) {
        engine::LogError("The moles list has no manager; no mole is added");
        return;
    }
    const int index = manager->CreateMole();
    // A negative index means the manager made no mole, so no button may appear for it.
    if (index >= 0) {
        CreateMoleButton(index);
    }
}

void MolesQuantityPanel::SelectMole(int pIndex) {
    // The old button is reset before _currentButton changes, as afterwards nothing here would
    // point to it.
    if (MolesButton* current = _currentButton.Get()) {
        engine::Log("Deselecting: " + std::to_string(current->MoleIndex()));
        current->ReturnToNormal();
    }
    if (MolesManager* manager = Manager()) {
        manager->SelectMole(pIndex);
    }
    // An index outside the row leaves _currentButton alone, so the button reset above is marked
    // again below. With three buttons, 0 to 2 are accepted and 3 is not.
    if (pIndex >= 0 && static_cast<size_t>(pIndex) < _moleButtons.size()) {
        engine::GameObject* object = _moleButtons[static_cast<size_t>(pIndex)].Get();
        _currentButton = object ? object->GetComponent<MolesButton>() : nullptr;
    }
    engine::Log("Selecting: " + std::to_string(pIndex));
    if (MolesButton* current = _currentButton.Get()) {
        current->SetClickedState();
    }
}

// The new button goes to the end of the row, so pIndex has to equal the number of buttons already
// there; otherwise SelectMole would find the wrong one.
void MolesQuantityPanel::CreateMoleButton(int pIndex) {
    engine::GameObject* buttonTemplate = _moleButtonTemplate.Get();
    engine::GameObject* container = _moleButtonsContainer.Get();
    if (!buttonTemplate || !container) {
        engine::LogError("The moles list has no button template or container");
        return;
    }
    engine::GameObject* object = engine::Instantiate(*buttonTemplate, container);
    object->SetName("MoleButton" + std::to_string(pIndex));
    // The copy is shown even if the template itself is kept inactive.
    object->SetActive(true);
    if (MolesButton* previous = _currentButton.Get()) {
        previous->ReturnToNormal();
    }
    MolesButton* button = object->GetComponent<MolesButton>();
    if (button) {
        button->SetValues(pIndex, this);
    }
    // Becomes current without being marked; ActivateButton or SelectMole shows the mark.
    _currentButton = button;
    _moleButtons.emplace_back(object);
    FitContainer();
}

void MolesQuantityPanel::FitContainer() {
    // The row grows with its buttons, so its scroll view can scroll to the last one.
    engine::GameObject* container = _moleButtonsContainer.Get();
    auto* layout = container ? container->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    if (layout) {
        engine::RectTransform& rect = container->Transform();
        // Only the width follows the layout: a preferred width of 640 in a row 120 high gives 640
        // by 120.
        rect.SetSizeDelta({layout->PreferredSize().x, rect.SizeDelta().y});
    }
}

void MolesQuantityPanel::RecreateButtons(int pCount) {
    engine::Log("Deleting all buttons");
    for (const engine::Handle<engine::GameObject>& button : _moleButtons) {
        if (engine::GameObject* object = button.Get()) {
            // Hidden and renamed before Destroy, so an old button cannot be mistaken by name for
            // one made further down.
            object->SetActive(false);
            object->SetName("DeletedMoleButton");
            engine::Destroy(object);
        }
    }
    // Both must be emptied before rebuilding: leftover entries would shift the new buttons away
    // from their indexes, and CreateMoleButton would reset a button that is being destroyed.
    _moleButtons.clear();
    _currentButton = nullptr;
    engine::Log("Re-creating all buttons");
    engine::Log("Moles in manager: " + std::to_string(pCount));
    for (int i = 0; i < pCount; ++i) {
        CreateMoleButton(i);
    }
    // Needed when pCount is 0, because the loop then never fits the row and it would keep its old
    // width.
    FitContainer();
    // The list marks the mole that is selected (the first after a deletion), not merely the
    // last button made.
    const MolesManager* manager = Manager();
    const int selected = manager ? manager->CurrentIndex() : -1;
    // The loop leaves the last button current. With four moles and mole 0 selected, button 3 is
    // reset and button 0 takes over; with -1 or an index past the row, the last one stays.
    if (selected >= 0 && static_cast<size_t>(selected) < _moleButtons.size()) {
        if (MolesButton* last = _currentButton.Get()) {
            last->ReturnToNormal();
        }
        engine::GameObject* object = _moleButtons[static_cast<size_t>(selected)].Get();
        _currentButton = object ? object->GetComponent<MolesButton>() : nullptr;
    }
}

void MolesQuantityPanel::ActivateButton() {
    if (MolesButton* current = _currentButton.Get()) {
        current->SetClickedState();
    }
}

// Destroyed objects are skipped, so a position in the result need not be the mole's index, and an
// entry is null if its object has no MolesButton.
std::vector<MolesButton*> MolesQuantityPanel::MoleButtons() const {
    std::vector<MolesButton*> buttons;
    for (const auto& handle : _moleButtons) {
        if (engine::GameObject* object = handle.Get()) {
            buttons.push_back(object->GetComponent<MolesButton>());
        }
    }
    return buttons;
}

void MolesQuantityPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    MolesPanel::VisitProperties(pVisitor);
    pVisitor.Property("_moleButtonTemplate", _moleButtonTemplate);
    pVisitor.Property("_moleButtonsContainer", _moleButtonsContainer);
    pVisitor.Property("_addButton", _addButton);
}

}  // namespace figurio
