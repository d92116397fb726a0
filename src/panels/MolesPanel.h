#pragma once

#include <string>

#include "background_and_moles/MolesManager.h"
#include "background_and_moles/MolesPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace figurio {

// A page of the moles editor: its content, its title, its tab button in three looks
// (selected, unselected, disabled) and the page its back button opens. Opening shows the
// content and marks the tab; closing hides it. Every operation of a page works on the
// manager's current mole.
class MolesPanel : public MolesPage {
    FIGURIO_COMPONENT(MolesPanel)

public:
    void Initialize() override;
    void Exit() override;
    void EnableTab(bool pEnabled) override;
    MolesPage* BackPage() const override { return _backPanel.Get(); }

    // The tab's click: this page opens.
    void SelectPanelClicked();
    // The edge sliders move the mole along one axis (pointer world coordinates).
    void SetPositionX(float pWorldX);
    void SetPositionY(float pWorldY);

    MolesManager* GetMolesManager() const { return _molesManager.Get(); }
    void SetMolesManager(MolesManager* pManager) { _molesManager = pManager; }
    engine::GameObject* TitleBar() const { return _titleBar.Get(); }
    engine::Button* TabButton() const;
    engine::Image* TabImage() const { return _buttonImage.Get(); }
    const engine::SpritePtr& UnselectedSprite() const { return _unselectedSprite; }
    const engine::SpritePtr& SelectedSprite() const { return _selectedSprite; }
    const engine::SpritePtr& DisabledSprite() const { return _disabledSprite; }
    engine::GameObject* Content() const { return _panel.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    MolesManager* Manager() const { return _molesManager.Get(); }

    engine::Handle<MolesManager> _molesManager;
    engine::Handle<engine::GameObject> _panel;
    engine::Handle<engine::GameObject> _titleBar;
    engine::Handle<engine::Text> _titleText;
    std::string _titleString;
    engine::Handle<engine::Image> _buttonImage;
    engine::SpritePtr _unselectedSprite;
    engine::SpritePtr _selectedSprite;
    engine::SpritePtr _disabledSprite;
    engine::Handle<MolesPage> _backPanel;

private:
    bool _tabBound = false;
};

}  // namespace figurio
