#pragma once

#include <memory>
#include <vector>

#include "data/MouthScriptableObject.h"
#include "editor/DollEditPanel.h"
#include "engine/core/Result.h"

namespace figurio {

// Mouths. Female mouths come in variants per skin tone and are drawn from one picture; male
// mouths fit every skin and are drawn from six detail layers in the skin's mouth colours.
class DollMouthPanel final : public DollEditPanel {
    FIGURIO_COMPONENT(DollMouthPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Mouths";

    void Initialize() override;
    void SetCurrentSelectedDollFeature() override;
    void AddButtons() override;
    void Exit() override;
    void DoTask(FeaturePtr pButtonObject) override;
    void LoadFeature(FeaturePtr pFeature) override;
    FeaturePtr GetFeatureFromID(const std::string& pScriptableID) override;

    void FixMouthColor();

    const std::vector<std::shared_ptr<MouthScriptableObject>>& MouthsList() const { return _mouthsList; }
    void SetMouthsList(std::vector<std::shared_ptr<MouthScriptableObject>> pList) { _mouthsList = std::move(pList); }
    // The list a female mouth fix reads again; by default the resource store's.
    void SetListReloader(std::function<std::vector<std::shared_ptr<MouthScriptableObject>>()> pReload) {
        _reloadList = std::move(pReload);
    }
    void SetDetailMouthButton(const engine::GameObject* pTemplate) { _detailMouthButton = pTemplate; }
    int MouthCounter() const { return _mouthCounter; }
    int ButtonCounter() const { return _buttonCounter; }
    engine::Status BindStage(const engine::GameObject& pStage);
    engine::Image* FemaleMouthImage() const { return _femaleMouthImage.Get(); }
    // The six male layers: darker, outlines, highlights, shadows, main, black.
    engine::Image* MaleLayer(int pIndex) const { return _maleLayers[pIndex].Get(); }

protected:
    void Awake() override;

private:
    void ChangeMouth(const engine::SpritePtr& pMouthSprite);
    void ChangeMouthDetail(const engine::SpritePtr& pMouthDarker, const engine::SpritePtr& pMouthOutlines,
                           const engine::SpritePtr& pMouthHighlights, const engine::SpritePtr& pMouthShadows,
                           const engine::SpritePtr& pMouthMain, const engine::SpritePtr& pMouthBlack);
    int FindMouthCounter(const MouthScriptableObject* pDollMouth);

    const engine::GameObject* _detailMouthButton = nullptr;
    engine::Handle<engine::Image> _femaleMouthImage;
    engine::Handle<engine::GameObject> _femaleMouth;
    engine::Handle<engine::GameObject> _maleMouth;
    // _maleMouthDarker, _maleMouthOutlines, _maleMouthHighlights, _maleMouthShadows,
    // _maleMouthMain, _maleMouthBlack.
    engine::Handle<engine::Image> _maleLayers[6];
    int _buttonCounter = 0;
    std::vector<std::shared_ptr<MouthScriptableObject>> _mouthsList;
    int _mouthCounter = 0;
    std::function<std::vector<std::shared_ptr<MouthScriptableObject>>()> _reloadList;
};

}  // namespace figurio
