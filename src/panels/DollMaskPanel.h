#pragma once

#include "data/MaskScriptableObject.h"
#include "editor/FeaturePanel.h"
#include "panels/FilterStripLayout.h"

namespace figurio {

// Masks over the doll's face. The panel can be switched off in the scene: then it offers
// nothing, yet it still loads its assets and answers the editor's lookups and loads.
class DollMaskPanel final : public FeaturePanel<MaskScriptableObject> {
    FIGURIO_COMPONENT(DollMaskPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Masks";
    // Tall screens take the base's preset, so the tall values here are unused.
    static constexpr Family::OpenRows OPEN_ROWS{28, 0, 0, 55};

    DollMaskPanel();

    void Initialize() override;
    void FixButtonsForSuperTall() override { DollEditPanel::FixButtonsForSuperTall(); }
    void Exit() override;
    void VisitProperties(engine::PropertyVisitor& pVisitor) override;
    FilterStripLayout& Strip() { return _strip; }

    const List& MaskList() const { return Assets(); }
    void SetMaskList(List pList) { SetAssets(std::move(pList)); }
    bool ShowMaskButton() const { return _showMaskButton; }
    void SetShowMaskButton(bool pShown) { _showMaskButton = pShown; }
    engine::Image* MaskImage() const;

protected:
    void Start() override;
    void Draw(MaskScriptableObject& pMask) override { ChangeMask(pMask); }
    // The icon keeps the size the template gives the button's picture.
    void DecorateButton(DollButtonBox& pBox, const MaskScriptableObject& pMask, int) override;
    // A record that names no mask keeps the default doll's, which no panel draws over.
    void FillColorsFromRecord(const Doll&, DollScriptableObject& pDoll) override { _recordNamedOne = pDoll.Mask().Get() != nullptr; }
    void ApplyFeature(DollScriptableObject& pDoll) override;

private:
    void ChangeMask(MaskScriptableObject& pMask);

    FilterStripLayout _strip{-92, std::nullopt};
    bool _showMaskButton = true;
    bool _recordNamedOne = true;
};

}  // namespace figurio
