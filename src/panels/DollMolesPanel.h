#pragma once

#include <vector>

#include "background_and_moles/MolesManager.h"
#include "data/Mole.h"
#include "editor/DollEditPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace figurio {

// The moles category: opening it swaps the panel strip for the moles editor, whose pages and
// manager do the work. It loads the doll's moles, clips them to the gender's silhouette, and
// re-shades them when the skin changes. It has no feature buttons and no feature of its own.
class DollMolesPanel final : public DollEditPanel {
    FIGURIO_COMPONENT(DollMolesPanel)

public:
    void Initialize() override;
    void Exit() override;
    void LoadFeature(FeaturePtr pFeature) override { (void)pFeature; }
    FeaturePtr GetFeatureFromID(const std::string& pScriptableID) override {
        (void)pScriptableID;
        return nullptr;
    }
    void ApplyDoll(DollScriptableObject& pDoll) override;
    void FollowSkin() override { FixMolesColor(); }
    // The back key on a page of the moles editor returns to the page it came from.
    bool GoBack() override;

    void LoadMoles(const std::vector<Mole>& pMoles);
    void FixMolesColor();

    // The stage is built apart from the screen: the scene builder hands in the object the
    // moles go under and the image that clips them.
    void SetStage(engine::GameObject* pMolesContainer, engine::Image* pMoleMask);

    MolesManager* GetMolesManager() const { return _molesManager.Get(); }
    const engine::SpritePtr& MoleLight() const { return _moleLight; }
    const engine::SpritePtr& MoleMedium() const { return _moleMedium; }
    const engine::SpritePtr& MoleDark() const { return _moleDark; }
    engine::Image* MoleMask() const { return _moleMask.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    // The manager learns the editor, the pictures and the container it works with.
    void WireManager();

    engine::Handle<engine::GameObject> _normalPanel;
    engine::Handle<engine::GameObject> _molesPanel;
    engine::Handle<MolesManager> _molesManager;
    engine::Handle<engine::GameObject> _arrowLeft;
    engine::Handle<engine::GameObject> _arrowRight;
    engine::SpritePtr _moleLight;
    engine::SpritePtr _moleMedium;
    engine::SpritePtr _moleDark;
    engine::Handle<engine::Image> _moleMask;
    engine::SpritePtr _moleMaskMale;
    engine::SpritePtr _moleMaskFemale;
    engine::Handle<engine::GameObject> _molesContainer;
};

}  // namespace figurio
