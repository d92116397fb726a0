/*
 * Lists the outfits for the doll's gender, dresses the stage in the chosen one and colours its
 * zones. Awake loads garments, colours and the fallback objects from folders and paths that the
 * property visitor can replace. LoadFeature stores a garment in the doll and draws it; Draw also
 * decides through _dualColorView whether OfferColors returns one row or two. Colour choices pass
 * through ChangeZoneColor, which stores before it tints. The layer set name selects the stage
 * layers, which lets a derived panel reuse this code for another garment.
 */
#include "panels/DollOutfitPanel.h"

#include "engine/core/PropertyVisitor.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"

namespace figurio {
namespace {

engine::SpritePtr OutfitIcon(const OutfitScriptableObject& pOutfit) {
    return engine::ResourceStore::Shared().LoadSprite(pOutfit.OutfitIcon());
}

// The result becomes the suffix of stage layer names in GarmentLayer, so these spellings must
// match the stage's.
const char* GenderName(Doll::Gender pGender) { return pGender == Doll::Gender::Male ? "Male" : "Female"; }

}  // namespace

DollOutfitPanel::DollOutfitPanel()
    : DollOutfitPanel({&DollScriptableObject::Outfit, &DollScriptableObject::SetOutfit, &Doll::OutfitID},
                      StageDresser::Family::Outfit) {}

// A derived panel passes its own doll slot and stage family here. The resource folder given to the
// base is a starting value, which Awake replaces with _resourcesFolder.
DollOutfitPanel::DollOutfitPanel(Slot pSlot, StageDresser::Family pStage)
    : FeaturePanel({RESOURCES_FOLDER_PATH, pSlot, &OutfitIcon, DollButtonBox::ShadowType::four, -1, true, {pStage},
                    OPEN_ROWS}) {}

void DollOutfitPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    FeaturePanel::VisitProperties(pVisitor);
    pVisitor.Property("_resourcesFolder", _resourcesFolder);
    pVisitor.Property("_colorResourcesFolder", _colorResourcesFolder);
    pVisitor.Property("_layerSet", _layerSet);
    pVisitor.Property("_defaultOutfitFemale", _defaultOutfitFemalePath);
    pVisitor.Property("_emptyOutfitColor", _emptyOutfitColorPath);
}

void DollOutfitPanel::Awake() {
    // The folder must be set before the base class wakes, because the visited properties may have
    // changed it since construction and the asset list is expected to be filled right after that
    // call.
    SetFolder(_resourcesFolder);
    FeaturePanel::Awake();
    engine::Log(std::string("Outfit list null? ") + (_assets.empty() ? "True" : "False"));
    _outfitColorList = LoadList<OutfitColorScriptableObject>(_colorResourcesFolder);
    engine::ResourceStore& store = engine::ResourceStore::Shared();
    // An empty path leaves the default outfit null, and GetFeatureFromID then returns null for an
    // unknown id. The empty colour below follows the same rule.
    if (!_defaultOutfitFemalePath.empty()) {
        _defaultOutfitFemale = store.Load<OutfitScriptableObject>(_defaultOutfitFemalePath);
        if (_defaultOutfitFemale) {
            _defaultOutfitFemale->SetObjectsStrings();
        }
    }
    if (!_emptyOutfitColorPath.empty()) {
        _emptyOutfitColor = store.Load<OutfitColorScriptableObject>(_emptyOutfitColorPath);
    }
}

// The answer comes from the first stage family given at construction, not from _layerSet. A panel
// without families counts as an outfit panel.
bool DollOutfitPanel::IsSweater() const {
    const std::vector<StageDresser::Family> families = Families();
    return !families.empty() && families.front() == StageDresser::Family::Sweater;
}

void DollOutfitPanel::Initialize() {
    engine::Log(IsSweater() ? "this panel is sweater" : "this panel is outfit");
    engine::Log("Selected feature: " + FeatureLabel(Current().get()));
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetColumnsPerScreen(2);
    }
    engine::Log("Loaded objects in panel outfits from folder");
    FeaturePanel::Initialize();
}

// An outfit whose Show flag is off gets no button even if it fits the doll's gender.
bool DollOutfitPanel::Lists(const OutfitScriptableObject& pOutfit) const {
    return pOutfit.Show() && FitsDollGender(pOutfit);
}

void DollOutfitPanel::DecorateButton(DollButtonBox& pBox, const OutfitScriptableObject&, int) {
    pBox.GetGameObject().Transform().SetSizeDelta(BUTTON_SIZE);
}

// A null feature takes the same path as one of another kind: an error line is logged and null is
// returned.
std::shared_ptr<OutfitScriptableObject> DollOutfitPanel::GarmentOf(const FeaturePtr& pFeature) const {
    auto garment = std::dynamic_pointer_cast<OutfitScriptableObject>(pFeature);
    if (!garment) {
        engine::LogError("Not a garment of the " + _layerSet + " panel: " + FeatureLabel(pFeature.get()));
    }
    return garment;
}

// A feature that is not a garment is neither stored nor drawn, but it still reaches the base
// class. The pointer is moved in the last statement because the log lines above still read it.
void DollOutfitPanel::LoadFeature(FeaturePtr pFeature) {
    if (auto outfit = GarmentOf(pFeature)) {
        engine::Log("Loading outfit. Received outfit: " + FeatureLabel(pFeature.get()));
        engine::Log("Converted outfit: " + FeatureLabel(outfit.get()));
        Store(outfit);
        engine::Log("Outfit set to current doll: " + FeatureLabel(Current().get()));
        Draw(*outfit);
    }
    // The call goes to DollEditPanel instead of FeaturePanel, since this method has already done
    // the storing and drawing.
    DollEditPanel::LoadFeature(std::move(pFeature));
}

void DollOutfitPanel::Draw(OutfitScriptableObject& pGarment) {
    // The flag starts as true and is cleared once the stage reports no secondary main picture. If
    // the method returns early for lack of a stage or doll, it stays true.
    _dualColorView = true;
    StageDresser* dresser = Dresser();
    const DollScriptableObject* doll = CurrentDoll();
    if (!dresser || !doll) {
        return;
    }
    // The stage must know the doll's gender before the garment's pictures are put on.
    dresser->SetGender(doll->DollGender());
    engine::Log("Changing outfit");
    const StageDresser::GarmentShown shown = dresser->GarmentPictures(_layerSet, pGarment);
    engine::Log(shown.skin ? "Primary skin different from null!" : "Primary skin is null!");
    engine::Log(shown.main ? "Primary Main different from null!" : "Primary Main is null!");
    if (!shown.secondaryMain) {
        _dualColorView = false;
    }
}

void DollOutfitPanel::ChangeZoneColor(const FeaturePtr& pColor,
                                      void (DollScriptableObject::*pSet)(engine::AssetRef<OutfitColorScriptableObject>),
                                      Zone pZone, bool pFemaleOnly, std::string_view pLogLine) {
    // A null result means that there is no colour to apply, so the layers keep their tint. Storing
    // comes before the stage check, which means a choice reaches the doll even when no stage is
    // present.
    auto colour = StoreColor<OutfitColorScriptableObject>(pColor, pSet, nullptr, _layerSet + " colour");
    if (!colour) {
        return;
    }
    engine::Log(std::string(pLogLine) + FeatureLabel(colour.get()));
    if (StageDresser* dresser = Dresser()) {
        dresser->GarmentColor(_layerSet, pZone, *colour, pFemaleOnly);
    }
}

void DollOutfitPanel::ChangeOutfitColor(const FeaturePtr& pColor) {
    ChangeZoneColor(pColor, &DollScriptableObject::SetOutfitColor, Zone::Primary, true, "Loading outfit color: ");
}

void DollOutfitPanel::ChangeOutfitColorPrimary(const FeaturePtr& pColor) {
    ChangeZoneColor(pColor, &DollScriptableObject::SetOutfitColor, Zone::Primary, false, "Loading outfit color: ");
}

void DollOutfitPanel::ChangeOutfitColorSecondary(const FeaturePtr& pColor) {
    ChangeZoneColor(pColor, &DollScriptableObject::SetSecondaryOutfitColor, Zone::Secondary, false,
                    "Loading outfit color: ");
}

// The fallback can be a female outfit on a male doll, so callers should not take a non-null result
// as proof that the id was found.
DollEditPanel::FeaturePtr DollOutfitPanel::GetFeatureFromID(const std::string& pScriptableID) {
    engine::Log(std::string("Outfit list null? ") + (_assets.empty() ? "True" : "False"));
    engine::Log("outfits length: " + std::to_string(_assets.size()));
    engine::Log("Loading outfit: " + pScriptableID);
    FeaturePtr found = FeaturePanel::GetFeatureFromID(pScriptableID);
    if (found) {
        engine::Log("found outfit: " + FeatureLabel(found.get()));
        return found;
    }
    return _defaultOutfitFemale;
}

DollEditPanel::FeaturePtr DollOutfitPanel::GetOutfitColorFromID(const std::string& pScriptableID) {
    FeaturePtr found = FindByID(_outfitColorList, pScriptableID);
    if (!found) {
        found = _emptyOutfitColor;
    }
    engine::Log("returning color: " + FeatureLabel(found.get()));
    return found;
}

// This fills the doll's slots without touching the stage; ApplyColors does the tinting. An id that
// matches no colour stores the empty colour, or null when that was not loaded.
void DollOutfitPanel::FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) {
    pDoll.SetOutfitColor(ColorFromID(pRecord.OutfitColorID()));
    pDoll.SetSecondaryOutfitColor(ColorFromID(pRecord.SecondaryOutfitColorID()));
}

// GetOutfitColorFromID returns the general feature type, so the result is cast back to fit the
// doll's colour slots. A null passes through as null.
std::shared_ptr<OutfitColorScriptableObject> DollOutfitPanel::ColorFromID(const std::string& pScriptableID) {
    return std::dynamic_pointer_cast<OutfitColorScriptableObject>(GetOutfitColorFromID(pScriptableID));
}

void DollOutfitPanel::ApplyFeature(DollScriptableObject& pDoll) {
    engine::Log("Sending outfit to doll");
    LoadFeature(pDoll.Outfit().Shared());
}

// Both primary calls store the same colour: the first tints the female group's layers, the second
// those of both groups. The methods are virtual, so a derived panel can send each step to its own
// slots.
void DollOutfitPanel::ApplyColors(DollScriptableObject& pDoll) {
    const FeaturePtr primary = pDoll.OutfitColor().Shared();
    ChangeOutfitColor(primary);
    ChangeOutfitColorPrimary(primary);
    ChangeOutfitColorSecondary(pDoll.SecondaryOutfitColor().Shared());
}

const DollFeatureScriptableObject* DollOutfitPanel::WornColor(Zone pZone) const {
    const DollScriptableObject* doll = CurrentDoll();
    if (!doll) {
        return nullptr;
    }
    return pZone == Zone::Primary ? doll->OutfitColor().Get() : doll->SecondaryOutfitColor().Get();
}

// The number of rows depends on the last garment drawn, so Draw has to run before the offer is
// right for a new outfit. An outfit with a secondary main picture gives two titled rows; one
// without gives a single untitled row.
ColorOffer DollOutfitPanel::OfferColors() {
    engine::Log("Opening outfit panel colors");
    ColorOffer offer;
    offer.spacing = ColorOffer::Spacing::Four;
    engine::Log(std::string("Show outfit colors. Dual color view: ") + (_dualColorView ? "True" : "False"));
    const auto main = [](const OutfitColorScriptableObject& pColour) { return pColour.Main().ToColor(); };
    // Each row keeps its own mark; a choice leaves the panel's single selection where it is.
    ColorOffer::Row primary = SwatchRow(_outfitColorList, main);
    primary.marking = ColorOffer::Marking::RowMark;
    primary.choose = ChoiceFor<DollOutfitPanel>(*this, &DollOutfitPanel::ChangeOutfitColorPrimary);
    if (!_dualColorView) {
        engine::Log("Outfit Colors in array: " + std::to_string(_outfitColorList.size()));
        // The single row is returned without a worn colour set in its marked field; the two-row
        // offer below sets that field for both rows.
        offer.rows.push_back(std::move(primary));
        return offer;
    }
    offer.title = "Pick 2 Colors!";
    primary.marked = WornColor(Zone::Primary);
    // Both rows are built from the same colour list and differ in the worn colour they mark and
    // the method that a choice calls.
    ColorOffer::Row secondary = SwatchRow(_outfitColorList, main);
    secondary.marking = ColorOffer::Marking::RowMark;
    secondary.marked = WornColor(Zone::Secondary);
    secondary.choose = ChoiceFor<DollOutfitPanel>(*this, &DollOutfitPanel::ChangeOutfitColorSecondary);
    offer.rows.push_back(std::move(primary));
    offer.rows.push_back(std::move(secondary));
    return offer;
}

void DollOutfitPanel::FillPictureOptions(PictureOptions& pOptions) const { pOptions.outfitOrder = _currentOutfitOrder; }

// The name is joined as zone, layer set, role and gender. Primary, "Outfit", "Main" and female
// give "PrimaryOutfitMainFemale", so a change to _layerSet redirects every lookup made here.
engine::Image* DollOutfitPanel::GarmentLayer(Zone pZone, std::string_view pRole, Doll::Gender pGender) const {
    StageDresser* dresser = Dresser();
    if (!dresser) {
        return nullptr;
    }
    return dresser->Layer(std::string(pZone == Zone::Primary ? "Primary" : "Secondary") + _layerSet + std::string(pRole) +
                          GenderName(pGender));
}

// With the layer set "Sweater" this asks for "SweaterLayersFemale". The result is null when there
// is no stage.
engine::GameObject* DollOutfitPanel::FemaleLayers() const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Object(_layerSet + "LayersFemale") : nullptr;
}

engine::GameObject* DollOutfitPanel::MaleLayers() const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Object(_layerSet + "LayersMale") : nullptr;
}

}  // namespace figurio
