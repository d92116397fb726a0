#pragma once

#include <memory>
#include <vector>

#include "data/SkinScriptableObject.h"
#include "editor/DollEditPanel.h"
#include "engine/core/Result.h"

namespace figurio {

// Skin tone: the body picture and the eye whites of the doll's gender; each change makes the
// manager bring the eyebrow colour, the mouth and the moles in line with the new skin.
class DollSkinPanel final : public DollEditPanel {
    FIGURIO_COMPONENT(DollSkinPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Skins";

    void Initialize() override;
    void SetCurrentSelectedDollFeature() override;
    void AddButtons() override;
    void DoTask(FeaturePtr pButtonObject) override;
    void LoadFeature(FeaturePtr pFeature) override;
    FeaturePtr GetFeatureFromID(const std::string& pScriptableID) override;

    const std::vector<std::shared_ptr<SkinScriptableObject>>& SkinList() const { return _skinList; }
    void SetSkinList(std::vector<std::shared_ptr<SkinScriptableObject>> pList) { _skinList = std::move(pList); }
    void SetButtonSprite(engine::SpritePtr pSprite) { _buttonSprite = std::move(pSprite); }
    void SetMasks(engine::Image* pDollMask, engine::SpritePtr pFemale, engine::SpritePtr pMale);
    // The layers of the stage this panel draws on.
    engine::Status BindStage(const engine::GameObject& pStage);

    engine::Image* CharacterImage() const { return _characterImage.Get(); }
    engine::Image* CharacterEyesWhites() const { return _characterEyesWhites.Get(); }

protected:
    void Awake() override;

private:
    void ChangeSkin(const engine::SpritePtr& pSkinSprite, const engine::SpritePtr& pEyesWhitesSprite);

    engine::Handle<engine::Image> _characterImage;
    engine::Handle<engine::Image> _characterEyesWhites;
    engine::Handle<engine::Image> _eyesWhiteFemale;
    engine::Handle<engine::Image> _eyesWhiteMale;
    engine::Handle<engine::Image> _dollMask;
    engine::SpritePtr _femaleMask;
    engine::SpritePtr _maleMask;
    std::vector<std::shared_ptr<SkinScriptableObject>> _skinList;
    engine::SpritePtr _buttonSprite;
};

}  // namespace figurio
