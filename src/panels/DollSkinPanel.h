#pragma once

#include <memory>
#include <vector>

#include "data/SkinScriptableObject.h"
#include "editor/FeaturePanel.h"

namespace figurio {

// Skin tone: the body picture and the eye whites of the doll's gender; each change makes the
// editor bring the eyebrow colour, the mouth and the moles in line with the new skin.
class DollSkinPanel final : public FeaturePanel<SkinScriptableObject> {
    FIGURIO_COMPONENT(DollSkinPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Skins";

    DollSkinPanel();

    void Initialize() override;
    void AddButtons() override;
    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

    const List& SkinList() const { return Assets(); }
    void SetSkinList(List pList) { SetAssets(std::move(pList)); }
    void SetButtonSprite(engine::SpritePtr pSprite) { _buttonSprite = std::move(pSprite); }
    void SetMasks(engine::Image* pDollMask, engine::SpritePtr pFemale, engine::SpritePtr pMale);
    // The stage's silhouette clip (the freckles lie inside it), bound by the scene builder: the
    // stage is not part of the panels' screen. Its sprites by gender are the panel's properties.
    void SetDollMask(engine::Image* pDollMask) { _dollMask = pDollMask; }
    engine::Image* DollMask() const { return _dollMask.Get(); }

    engine::Image* CharacterImage() const;
    engine::Image* CharacterEyesWhites() const;

protected:
    void Awake() override;
    void Draw(SkinScriptableObject& pSkin) override { ChangeSkin(pSkin); }
    void DecorateButton(DollButtonBox& pBox, const SkinScriptableObject& pSkin, int pIndex) override;

private:
    void ChangeSkin(SkinScriptableObject& pSkin);

    engine::Handle<engine::Image> _dollMask;
    engine::SpritePtr _femaleMask;
    engine::SpritePtr _maleMask;
    engine::SpritePtr _buttonSprite;
};

}  // namespace figurio
