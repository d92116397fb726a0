#pragma once

#include <memory>
#include <vector>

#include "data/EyesScriptableObject.h"
#include "editor/FeaturePanel.h"

namespace figurio {

// Eye colours, the same for both eyes or one per eye. The panel has no feature buttons of
// its own: opening it shows the chooser between the two, which opens the colours panel.
class DollEyesPanel final : public FeaturePanel<EyesScriptableObject> {
    FIGURIO_COMPONENT(DollEyesPanel)

public:
    enum class EyesSide { Left = 0, Right = 1, Both = 2 };
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Eyes";

    DollEyesPanel();

    void Initialize() override;
    void AddButtons() override;
    void Exit() override;
    ColorOffer OfferColors() override;
    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

    void OpenColorsForEven();
    void OpenColorsForHeterochromia();
    void ChangeEyesColor(const FeaturePtr& pFeature, EyesSide pSide);

    const List& EyesList() const { return Assets(); }
    void SetEyesList(List pList) { SetAssets(std::move(pList)); }
    bool Heterochromia() const { return _heterochromia; }
    void SetEyesTypeSelectPanel(engine::GameObject* pPanel) { _eyesTypeSelectPanel = pPanel; }

    // The eye layers of the doll's gender, for checks; a female doll has no shadows per side.
    engine::Image* BaseImage(EyesSide pSide) const { return EyeLayer("EyesBase", pSide); }
    engine::Image* ShadowsImage(EyesSide pSide) const;
    engine::Image* OutlineImage(EyesSide pSide) const { return EyeLayer("EyesOutline", pSide); }

protected:
    // The two eyes, each set only when its id names an eye colour.
    void FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) override;
    // Both eyes alike unless the doll holds both eyes.
    void ApplyFeature(DollScriptableObject& pDoll) override;
    void Draw(EyesScriptableObject& pEyes) override;
    List ListedAssets() const override { return {}; }

private:
    engine::Image* EyeLayer(const char* pRole, EyesSide pSide) const;
    void ChangeEyes(const EyesScriptableObject& pEyes, EyesSide pSide);
    void OpenColors(bool pHeterochromia);

    engine::Handle<engine::GameObject> _eyesTypeSelectPanel;
    bool _heterochromia = false;
};

}  // namespace figurio
