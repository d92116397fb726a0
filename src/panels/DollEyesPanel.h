#pragma once

#include <memory>
#include <vector>

#include "data/EyesScriptableObject.h"
#include "editor/DollEditPanel.h"
#include "engine/core/Result.h"

namespace figurio {

class DollColorsPanel;

// Eye colours, the same for both eyes or one per eye. The panel has no feature buttons of
// its own: opening it shows the chooser between the two, which opens the colours panel.
class DollEyesPanel final : public DollEditPanel {
    FIGURIO_COMPONENT(DollEyesPanel)

public:
    enum class EyesSide { Left = 0, Right = 1, Both = 2 };
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Eyes";

    void Initialize() override;
    void SetCurrentSelectedDollFeature() override;
    void AddButtons() override;
    void Exit() override;
    void DoTask(FeaturePtr pButtonObject) override;
    void LoadFeature(FeaturePtr pFeature) override;
    FeaturePtr GetFeatureFromID(const std::string& pScriptableID) override;

    void OpenColorsForEven();
    void OpenColorsForHeterochromia();
    void ChangeEyesColor(const FeaturePtr& pFeature, EyesSide pSide);

    const std::vector<std::shared_ptr<EyesScriptableObject>>& EyesList() const { return _eyesList; }
    void SetEyesList(std::vector<std::shared_ptr<EyesScriptableObject>> pList) { _eyesList = std::move(pList); }
    bool Heterochromia() const { return _heterochromia; }
    const engine::SpritePtr& ColorButtonIcon() const { return _colorButtonIcon; }
    void SetColorButtonIcon(engine::SpritePtr pSprite) { _colorButtonIcon = std::move(pSprite); }
    void SetEyesTypeSelectPanel(engine::GameObject* pPanel) { _eyesTypeSelectPanel = pPanel; }
    void SetColorsPanel(DollColorsPanel* pPanel) { _colorsPanel = pPanel; }
    engine::Status BindStage(const engine::GameObject& pStage);

    // The layers in use (the doll's gender's), for checks.
    engine::Image* BaseImage(EyesSide pSide) const { return (pSide == EyesSide::Right ? _baseImageRight : _baseImageLeft).Get(); }
    engine::Image* ShadowsImage(EyesSide pSide) const { return (pSide == EyesSide::Right ? _shadowsImageRight : _shadowsImageLeft).Get(); }
    engine::Image* OutlineImage(EyesSide pSide) const { return (pSide == EyesSide::Right ? _outlineImageRight : _outlineImageLeft).Get(); }

protected:
    void Awake() override;

private:
    using Layer = engine::Handle<engine::Image>;
    // One eye's five layers.
    struct EyeLayers {
        Layer base, highlights, outline, shadows, reflection;
    };
    void ChangeEyes(engine::Color32 pBaseColor, engine::Color32 pHighlightColor, engine::Color32 pOutlineColor,
                    engine::Color32 pReflectionColor, EyesSide pSide);
    void UseLayers(const EyeLayers& pLeft, const EyeLayers& pRight, bool pWithShadows);

    Layer _baseImageLeft, _highlightsImageLeft, _outlineImageLeft, _shadowsImageLeft, _reflectionImageLeft;
    Layer _baseImageRight, _highlightsImageRight, _outlineImageRight, _shadowsImageRight, _reflectionImageRight;
    std::vector<std::shared_ptr<EyesScriptableObject>> _eyesList;
    engine::Handle<engine::GameObject> _femaleObjects;
    engine::Handle<engine::GameObject> _maleObjects;
    EyeLayers _maleLeft, _maleRight, _femaleLeft, _femaleRight;
    engine::Handle<engine::GameObject> _eyesTypeSelectPanel;
    engine::Handle<DollColorsPanel> _colorsPanel;
    engine::SpritePtr _colorButtonIcon;
    bool _heterochromia = false;
};

}  // namespace figurio
