#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/HairstyleColorScriptableObject.h"
#include "data/HairstyleScriptableObject.h"
#include "content/PanelBundle.h"
#include "data/OutfitColorScriptableObject.h"
#include "editor/FeaturePanel.h"

namespace figurio {

// The hairstyles, each with its hat when it has one, in the hair colour and the hat colour
// chosen in the colours panel (a male doll with a hat picks both in two rows). A hairstyle also
// says whether the ears hide under it and whether the glasses go behind its last layers.
class DollHairstylePanel final : public FeaturePanel<HairstyleScriptableObject> {
    FIGURIO_COMPONENT(DollHairstylePanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Hairstyles";
    static constexpr std::string_view COLOR_RESOURCES_FOLDER_PATH = "HairstylesColors";
    static constexpr std::string_view OUTFITS_COLOR_RESOURCES_FOLDER_PATH = "OutfitsColors";
    // The rows while the panel is open, on tall screens, and after it closes.
    static constexpr Family::OpenRows OPEN_ROWS{160, 110, -20, 55};

    using HairColors = std::vector<std::shared_ptr<HairstyleColorScriptableObject>>;
    using HatColors = std::vector<std::shared_ptr<OutfitColorScriptableObject>>;

    DollHairstylePanel();

    void AddButtons() override;
    ColorOffer OfferColors() override;
    void FillPictureOptions(PictureOptions& pOptions) const override;

    void ChangeHairstyleColor(const FeaturePtr& pColor);
    void ChangeHatColor(const FeaturePtr& pColor);
    FeaturePtr GetHairstyleColorFromID(const std::string& pScriptableID);
    // The hat colour of the id, or the empty hat colour when none has it.
    FeaturePtr GetHatColorFromID(const std::string& pScriptableID);

    const List& HairstyleList() const { return Assets(); }
    void SetHairstyleList(List pList) { SetAssets(std::move(pList)); }
    const HairColors& HairstyleColorsList() const { return _hairstyleColorsList; }
    void SetHairstyleColorsList(HairColors pList) { _hairstyleColorsList = std::move(pList); }
    const HatColors& HatColorsList() const { return _hatColorsList; }
    void SetHatColorsList(HatColors pList) { _hatColorsList = std::move(pList); }
    const std::shared_ptr<OutfitColorScriptableObject>& EmptyHatColor() const { return _emptyHatColor; }
    void SetEmptyHatColor(std::shared_ptr<OutfitColorScriptableObject> pColor) { _emptyHatColor = std::move(pColor); }
    bool DualColorView() const { return _dualColorView; }
    bool PlacingGlassesBehindStill() const { return _placingGlassesBehindStill; }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) override;
    void ApplyColors(DollScriptableObject& pDoll) override;
    void Awake() override;
    void Draw(HairstyleScriptableObject& pHairstyle) override { ChangeHairstyle(pHairstyle); }
    void DecorateButton(DollButtonBox& pBox, const HairstyleScriptableObject& pHairstyle, int pIndex) override;

private:
    void ChangeHairstyle(HairstyleScriptableObject& pHairstyle);

    HairColors _hairstyleColorsList;
    HatColors _hatColorsList;
    // Named in the scene by its resource path.
    std::string _emptyHatColorPath;
    std::shared_ptr<OutfitColorScriptableObject> _emptyHatColor;
    bool _dualColorView = false;
    bool _placingGlassesBehindStill = false;
    PanelBundle _hairAssetBundle{AssetBundleManager::AssetBundleType::Hairstyles};
};

}  // namespace figurio
