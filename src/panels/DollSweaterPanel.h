#pragma once

#include "panels/DollOutfitPanel.h"

namespace figurio {

// The outfit panel for the garment worn over the outfit: its own scene instance, layers and
// folders, writing the doll's sweater and sweater colours. A "none" sweater draws nothing.
class DollSweaterPanel final : public DollOutfitPanel {
    FIGURIO_COMPONENT(DollSweaterPanel)

public:
    DollSweaterPanel();

    void LoadFeature(FeaturePtr pFeature) override;
    void ChangeOutfitColor(const FeaturePtr& pColor) override;
    void ChangeOutfitColorPrimary(const FeaturePtr& pColor) override;
    void ChangeOutfitColorSecondary(const FeaturePtr& pColor) override;
    // The saved picture's outfit order is the outfit panel's.
    void FillPictureOptions(PictureOptions&) const override {}

protected:
    void FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) override;
    // A doll without a sweater, or without a sweater colour, keeps the stage's sweater layers.
    void ApplyFeature(DollScriptableObject& pDoll) override;
    void ApplyColors(DollScriptableObject& pDoll) override;
    const DollFeatureScriptableObject* WornColor(Zone pZone) const override;
};

}  // namespace figurio
