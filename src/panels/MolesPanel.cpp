/*
 * Carries the behaviour shared by the moles pages: opening, closing, the look of the tab and the
 * way to the manager. A tab click does not open the page directly; it goes through
 * SelectPanelClicked to the manager's OnSelectPanel. Initialize and Exit then switch the content
 * and the tab picture, and derived pages call them from their own versions. Scene objects are
 * reached through handles and checked at each use, so a page with some of them unset still works
 * with the rest.
 */
#include "panels/MolesPanel.h"

#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {

void MolesPanel::Awake() {
    engine::Button* tab = TabButton();
    // One listener per page, even if Awake runs again.
    if (tab && !_tabBound) {
        _tabBound = true;
        engine::Handle<MolesPanel> self(this);
        tab->OnClick().AddListener([self] {
            if (MolesPanel* page = self.Get()) {
                page->SelectPanelClicked();
            }
        });
    }
}

engine::Button* MolesPanel::TabButton() const {
    // The tab's button sits on the tab's image.
    engine::Image* image = _buttonImage.Get();
    return image ? image->GetComponent<engine::Button>() : nullptr;
}

void MolesPanel::Initialize() {
    engine::Log("Entering panel: " + GetGameObject().Name());
    if (engine::Text* title = _titleText.Get()) {
        title->SetText(_titleString);
    }
    // A missing sprite leaves the tab's present picture in place instead of blanking it.
    if (engine::Image* image = _buttonImage.Get(); image && _selectedSprite) {
        image->SetSprite(_selectedSprite);
    }
    engine::SetActive(_panel, true);
}

void MolesPanel::Exit() {
    engine::Log("Exiting panel: " + GetGameObject().Name());
    engine::SetActive(_panel, false);
    if (engine::Image* image = _buttonImage.Get(); image && _unselectedSprite) {
        image->SetSprite(_unselectedSprite);
    }
}

void MolesPanel::EnableTab(bool pEnabled) {
    if (engine::Image* image = _buttonImage.Get()) {
        // The open page's tab keeps its selected look while the tabs are enabled again.
        const MolesManager* manager = Manager();
        const bool open = manager && manager->CurrentPanel() == this;
        // Disabling comes first: with pEnabled false even the open page's tab gets the disabled
        // sprite, and with true the choice falls between selected and unselected.
        const engine::SpritePtr& sprite = !pEnabled ? _disabledSprite : open ? _selectedSprite : _unselectedSprite;
        if (sprite) {
            image->SetSprite(sprite);
        }
    }
    // The button is handled apart from the picture, so clicks are switched even when no sprite is
    // set for the state.
    if (engine::Button* tab = TabButton()) {
        tab->SetInteractable(pEnabled);
    }
}

void MolesPanel::SelectPanelClicked() {
    if (MolesManager* manager = Manager()) {
        manager->OnSelectPanel(this);
    }
}

// Moves the mole only; a page that displays the position must refresh itself afterwards, as
// MolesPositionPanel does.
void MolesPanel::SetPositionX(float pWorldX) {
    if (MolesManager* manager = Manager()) {
        manager->SetX(pWorldX);
    }
}

void MolesPanel::SetPositionY(float pWorldY) {
    if (MolesManager* manager = Manager()) {
        manager->SetY(pWorldY);
    }
}

void MolesPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    MolesPage::VisitProperties(pVisitor);
    pVisitor.Property("_molesManager", _molesManager);
    pVisitor.Property("_panel", _panel);
    pVisitor.Property("_titleBar", _titleBar);
    pVisitor.Property("_titleText", _titleText);
    pVisitor.Property("_titleString", _titleString);
    pVisitor.Property("_buttonImage", _buttonImage);
    pVisitor.Property("_unselectedSprite", _unselectedSprite);
    pVisitor.Property("_selectedSprite", _selectedSprite);
    pVisitor.Property("_disabledSprite", _disabledSprite);
    pVisitor.Property("_backPanel", _backPanel);
}

}  // namespace figurio
