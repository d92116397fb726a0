#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/OutfitColorScriptableObject.h"
#include "data/OutfitScriptableObject.h"
#include "editor/FeaturePanel.h"

namespace engine {
class Image;
}

namespace figurio {

// The outfits of the doll's gender, each drawn in two colour zones (primary and secondary)
// tinted with their own outfit colours, picked in the colours panel: one row when the outfit
// has no secondary zone, two rows otherwise. The sweater panel is this panel on the sweater's
// slots, layers and folders.
class DollOutfitPanel : public FeaturePanel<OutfitScriptableObject> {
    FIGURIO_COMPONENT(DollOutfitPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Outfits";
    static constexpr std::string_view COLOR_RESOURCES_FOLDER_PATH = "OutfitsColors";
    // The rows while the panel is open, on tall screens, and after it closes.
    static constexpr Family::OpenRows OPEN_ROWS{120, 30, -20, 55};
    static constexpr engine::Vector2 BUTTON_SIZE{400, 200};

    using Zone = StageDresser::GarmentZone;
    using Colors = std::vector<std::shared_ptr<OutfitColorScriptableObject>>;

    DollOutfitPanel();

    void Initialize() override;
    void LoadFeature(FeaturePtr pFeature) override;
    // The outfit of the id; the default female outfit when none has it, whatever the gender.
    FeaturePtr GetFeatureFromID(const std::string& pScriptableID) override;
    ColorOffer OfferColors() override;
    void FillPictureOptions(PictureOptions& pOptions) const override;

    // The primary colour on the female group's primary layers only (the editor's load).
    virtual void ChangeOutfitColor(const FeaturePtr& pColor);
    // The primary colour on both groups' primary layers.
    virtual void ChangeOutfitColorPrimary(const FeaturePtr& pColor);
    // The secondary colour on both groups' secondary layers.
    virtual void ChangeOutfitColorSecondary(const FeaturePtr& pColor);
    // The colour of the id, or the empty colour when none has it.
    FeaturePtr GetOutfitColorFromID(const std::string& pScriptableID);

    const List& OutfitList() const { return Assets(); }
    void SetOutfitList(List pList) { SetAssets(std::move(pList)); }
    const Colors& OutfitColorList() const { return _outfitColorList; }
    void SetOutfitColorList(Colors pList) { _outfitColorList = std::move(pList); }
    const std::shared_ptr<OutfitScriptableObject>& DefaultOutfitFemale() const { return _defaultOutfitFemale; }
    const std::shared_ptr<OutfitColorScriptableObject>& EmptyOutfitColor() const { return _emptyOutfitColor; }
    bool DualColorView() const { return _dualColorView; }
    int CurrentOutfitOrder() const { return _currentOutfitOrder; }
    const std::string& ResourcesFolder() const { return _resourcesFolder; }
    const std::string& ColorResourcesFolder() const { return _colorResourcesFolder; }
    // The stage's layer of a zone and role ("Main", "Shadow", "Textures", ...) for a gender, and
    // the two genders' groups, of this panel's layer set.
    engine::Image* GarmentLayer(Zone pZone, std::string_view pRole, Doll::Gender pGender) const;
    engine::GameObject* FemaleLayers() const;
    engine::GameObject* MaleLayers() const;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    // The sweater's panel: its own slot and stage family.
    DollOutfitPanel(Slot pSlot, StageDresser::Family pStage);

    void Awake() override;
    bool Lists(const OutfitScriptableObject& pOutfit) const override;
    void DecorateButton(DollButtonBox& pBox, const OutfitScriptableObject& pOutfit, int pIndex) override;
    void Draw(OutfitScriptableObject& pGarment) override;
    void FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) override;
    void ApplyFeature(DollScriptableObject& pDoll) override;
    void ApplyColors(DollScriptableObject& pDoll) override;

    // The garment a feature names, or null (and an error line) for another kind.
    std::shared_ptr<OutfitScriptableObject> GarmentOf(const FeaturePtr& pFeature) const;
    // A colour choice: written into the doll's slot, then the zone's layers tinted (the female
    // group's alone, or both).
    void ChangeZoneColor(const FeaturePtr& pColor, void (DollScriptableObject::*pSet)(engine::AssetRef<OutfitColorScriptableObject>),
                         Zone pZone, bool pFemaleOnly, std::string_view pLogLine);
    // The doll's colour of a zone, which the two-colour rows mark.
    virtual const DollFeatureScriptableObject* WornColor(Zone pZone) const;
    // Whether this panel writes the sweater's slots.
    bool IsSweater() const;
    std::shared_ptr<OutfitColorScriptableObject> ColorFromID(const std::string& pScriptableID);

    std::string _resourcesFolder{RESOURCES_FOLDER_PATH};
    std::string _colorResourcesFolder{COLOR_RESOURCES_FOLDER_PATH};
    // The stage's layer names of this panel: "Outfit" or "Sweater".
    std::string _layerSet = "Outfit";
    bool _dualColorView = false;

private:
    Colors _outfitColorList;
    // Named in the scene by their resource paths.
    std::string _defaultOutfitFemalePath;
    std::string _emptyOutfitColorPath;
    std::shared_ptr<OutfitScriptableObject> _defaultOutfitFemale;
    std::shared_ptr<OutfitColorScriptableObject> _emptyOutfitColor;
    int _currentOutfitOrder = 0;
};

}  // namespace figurio
