#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/MouthScriptableObject.h"
#include "editor/FeaturePanel.h"

namespace figurio {

// Mouths. Female mouths come in variants per skin tone and are drawn from one picture; male
// mouths fit every skin and are drawn from six detail layers in the skin's mouth colours.
class DollMouthPanel final : public FeaturePanel<MouthScriptableObject> {
    FIGURIO_COMPONENT(DollMouthPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Mouths";

    DollMouthPanel();

    void Initialize() override;
    void AddButtons() override;
    void Exit() override;

    void FixMouthColor();
    // A mouth that does not fit the new skin is fixed.
    void FollowSkin() override;

    const List& MouthsList() const { return Assets(); }
    void SetMouthsList(List pList) { SetAssets(std::move(pList)); }
    // The list a female mouth fix reads again; by default the resource store's.
    void SetListReloader(std::function<List()> pReload) { _reloadList = std::move(pReload); }
    void SetDetailMouthButton(const engine::GameObject* pTemplate) { _detailMouthButton = pTemplate; }
    int MouthCounter() const { return _mouthCounter; }
    int ButtonCounter() const { return _buttonCounter; }
    engine::Image* FemaleMouthImage() const;
    // The six male layers: darker, outlines, highlights, shadows, main, black.
    engine::Image* MaleLayer(int pIndex) const;

protected:
    void Draw(MouthScriptableObject& pMouth) override;
    // Mouths with skin lists get one button per entry that is the doll's skin; those without
    // one fit every skin.
    List ListedAssets() const override;
    const engine::GameObject* ButtonTemplate(const MouthScriptableObject& pMouth) const override;
    void DecorateButton(DollButtonBox& pBox, const MouthScriptableObject& pMouth, int pIndex) override;

private:
    bool UsesDetailButton(const MouthScriptableObject& pMouth) const;
    int FindMouthCounter(const MouthScriptableObject* pDollMouth);

    const engine::GameObject* _detailMouthButton = nullptr;
    int _buttonCounter = 0;
    int _mouthCounter = 0;
    std::function<List()> _reloadList;
};

}  // namespace figurio
