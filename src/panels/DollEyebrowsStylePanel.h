#pragma once

#include <memory>
#include <vector>

#include "data/EyebrowsColorScriptableObject.h"
#include "data/EyebrowsStyleScriptableObject.h"
#include "editor/FeaturePanel.h"

namespace figurio {

// Eyebrow shape (its buttons) and eyebrow colour (chosen in the colours panel), with the
// colour kept at the same variant position when the skin changes.
class DollEyebrowsStylePanel final : public FeaturePanel<EyebrowsStyleScriptableObject> {
    FIGURIO_COMPONENT(DollEyebrowsStylePanel)

public:
    static constexpr std::string_view STYLE_RESOURCES_FOLDER_PATH = "Eyebrows/EyebrowsStyles";
    static constexpr std::string_view COLOR_RESOURCES_FOLDER_PATH = "Eyebrows/EyebrowsColors";
    static constexpr engine::Vector2 BUTTON_SIZE{400, 200};
    static constexpr float MALE_PICTURE_SCALE = 0.75f;
    static constexpr float OPEN_ROW_SPACING = 120;
    static constexpr float CLOSED_ROW_SPACING = 55;

    DollEyebrowsStylePanel();

    void Initialize() override;
    void Exit() override;
    ColorOffer OfferColors() override;
    // A colour that does not fit the new skin moves to the variant at the same position for it.
    void FollowSkin() override;

    FeaturePtr GetEyebrowsColorFromID(const std::string& pEyebrowsColorID);
    void ChangeEyebrowsColor(const FeaturePtr& pDollEyebrowsColor);
    void FixEyebrowsColor();
    int FindEyebrowsColorCounter(const EyebrowsColorScriptableObject* pDollEyebrowsColor);

    const std::vector<std::shared_ptr<EyebrowsColorScriptableObject>>& EyebrowsColorsList() const { return _eyebrowsColorsList; }
    void SetEyebrowsColorsList(std::vector<std::shared_ptr<EyebrowsColorScriptableObject>> pList) {
        _eyebrowsColorsList = std::move(pList);
    }
    void SetEyebrowsStylesList(List pList) { SetAssets(std::move(pList)); }
    int ColorCounter() const { return _colorCounter; }
    // The eyebrow layer of the doll's gender by role: hairs, hairs highlight, hairs shadow,
    // shape, shape highlight, shape shadow.
    engine::Image* LayerInUse(int pIndex) const;

protected:
    void FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) override;
    void ApplyColors(DollScriptableObject& pDoll) override { ChangeEyebrowsColor(pDoll.EyebrowsColor().Shared()); }
    void Awake() override;
    void Draw(EyebrowsStyleScriptableObject& pStyle) override;
    void DecorateButton(DollButtonBox& pBox, const EyebrowsStyleScriptableObject& pStyle, int pIndex) override;

private:
    int _colorCounter = 5;
    std::vector<std::shared_ptr<EyebrowsColorScriptableObject>> _eyebrowsColorsList;
};

}  // namespace figurio
