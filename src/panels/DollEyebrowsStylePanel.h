#pragma once

#include <memory>
#include <vector>

#include "data/EyebrowsColorScriptableObject.h"
#include "data/EyebrowsStyleScriptableObject.h"
#include "editor/DollEditPanel.h"
#include "engine/core/Result.h"

namespace figurio {

// Eyebrow shape (its buttons) and eyebrow colour (chosen in the colours panel), with the
// colour kept at the same variant position when the skin changes.
class DollEyebrowsStylePanel final : public DollEditPanel {
    FIGURIO_COMPONENT(DollEyebrowsStylePanel)

public:
    static constexpr std::string_view STYLE_RESOURCES_FOLDER_PATH = "Eyebrows/EyebrowsStyles";
    static constexpr std::string_view COLOR_RESOURCES_FOLDER_PATH = "Eyebrows/EyebrowsColors";
    static constexpr engine::Vector2 BUTTON_SIZE{400, 200};
    static constexpr float MALE_PICTURE_SCALE = 0.75f;
    static constexpr float OPEN_ROW_SPACING = 120;
    static constexpr float CLOSED_ROW_SPACING = 55;

    void Initialize() override;
    void SetCurrentSelectedDollFeature() override;
    void AddButtons() override;
    void Exit() override;
    void DoTask(FeaturePtr pButtonObject) override;
    void LoadFeature(FeaturePtr pFeature) override;
    FeaturePtr GetFeatureFromID(const std::string& pScriptableID) override;

    FeaturePtr GetEyebrowsColorFromID(const std::string& pEyebrowsColorID);
    void ChangeEyebrowsColor(const FeaturePtr& pDollEyebrowsColor);
    void FixEyebrowsColor();
    int FindEyebrowsColorCounter(const EyebrowsColorScriptableObject* pDollEyebrowsColor);

    const std::vector<std::shared_ptr<EyebrowsColorScriptableObject>>& EyebrowsColorsList() const { return _eyebrowsColorsList; }
    void SetEyebrowsColorsList(std::vector<std::shared_ptr<EyebrowsColorScriptableObject>> pList) {
        _eyebrowsColorsList = std::move(pList);
    }
    void SetEyebrowsStylesList(std::vector<std::shared_ptr<EyebrowsStyleScriptableObject>> pList) {
        _eyebrowsStylesList = std::move(pList);
    }
    const engine::SpritePtr& ColorButtonIcon() const { return _colorButtonIcon; }
    void SetColorButtonIcon(engine::SpritePtr pSprite) { _colorButtonIcon = std::move(pSprite); }
    int ColorCounter() const { return _colorCounter; }
    engine::Status BindStage(const engine::GameObject& pStage);
    // The six layers in use: hairs, hairs highlight, hairs shadow, shape, shape highlight,
    // shape shadow.
    engine::Image* LayerInUse(int pIndex) const { return _inUse[pIndex].Get(); }

protected:
    void Awake() override;

private:
    using Layer = engine::Handle<engine::Image>;
    using SixLayers = Layer[6];

    engine::Handle<engine::GameObject> _eyebrowsMale;
    engine::Handle<engine::GameObject> _eyebrowsFemale;
    SixLayers _male;
    SixLayers _female;
    SixLayers _inUse;
    engine::SpritePtr _colorButtonIcon;
    int _colorCounter = 5;
    std::vector<std::shared_ptr<EyebrowsStyleScriptableObject>> _eyebrowsStylesList;
    std::vector<std::shared_ptr<EyebrowsColorScriptableObject>> _eyebrowsColorsList;
};

}  // namespace figurio
