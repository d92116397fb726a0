/*
 * Offers two kinds of earrings in one panel: ordinary ones, left largely to AccessoryPanel, and a
 * special piece chosen by gender, which is an outfit asset. The feature's type tells them apart,
 * so DoTask and LoadFeature cast it and send special pieces down their own path.
 * PutOnSpecialEarring and Draw each record the change through the host, have the dresser show it
 * and then refit the earrings. _usingSpecialEarring follows the kind last picked or drawn and
 * decides which button is marked and which colours are offered.
 */
#include "panels/DollEarringsPanel.h"

#include "data/FeatureLookup.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {

// The three accessors cover reading the doll's earrings, setting them and getting their id from a
// Doll record; the lambda supplies the icon. The last pointer leads from a type to its earrings.
DollEarringsPanel::DollEarringsPanel()
    : AccessoryPanel({RESOURCES_FOLDER_PATH,
                      {&DollScriptableObject::Earrings, &DollScriptableObject::SetEarrings, &Doll::EarringsID},
                      [](const EarringsScriptableObject& pEarrings) { return pEarrings.EarringsIcon().Get(); },
                      DollButtonBox::ShadowType::eight, -1, true, {StageDresser::Family::Earrings}, std::nullopt},
                     &EarringsTypeScriptableObject::Earrings, "Found earrings in type: ") {}

void DollEarringsPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    AccessoryPanel::VisitProperties(pVisitor);
    pVisitor.Property("_specialEarringFemale", _specialEarringFemalePath);
    pVisitor.Property("_specialEarringMale", _specialEarringMalePath);
}

// Special earrings are listed from the same folder as the ordinary ones and differ by asset type.
// The lists serve the lookups by id, while the extra button uses only the piece loaded by path for
// the doll's gender. An empty path leaves that piece null, and then no button is added for it.
void DollEarringsPanel::Awake() {
    AccessoryPanel::Awake();
    _specialEarringsList = LoadList<OutfitScriptableObject>(RESOURCES_FOLDER_PATH);
    _specialEarringsColorList = LoadList<OutfitColorScriptableObject>(_colorResourcesFolder);
    engine::ResourceStore& store = engine::ResourceStore::Shared();
    if (!_specialEarringFemalePath.empty()) {
        _specialEarringFemale = store.Load<OutfitScriptableObject>(_specialEarringFemalePath);
    }
    if (!_specialEarringMalePath.empty()) {
        _specialEarringMale = store.Load<OutfitScriptableObject>(_specialEarringMalePath);
    }
}

// Every gender other than Male gets the female piece. The result can be null.
std::shared_ptr<OutfitScriptableObject> DollEarringsPanel::SpecialEarringFor(Doll::Gender pGender) const {
    return pGender == Doll::Gender::Male ? _specialEarringMale : _specialEarringFemale;
}

// Adds the special earring behind the type buttons. The doll is needed for its gender, so without
// a doll, or without a piece for that gender, nothing is added.
void DollEarringsPanel::AddButtonsAfter(int pNextIndex) {
    const DollScriptableObject* doll = CurrentDoll();
    const std::shared_ptr<OutfitScriptableObject> special = doll ? SpecialEarringFor(doll->DollGender()) : nullptr;
    if (!special) {
        return;
    }
    // Placed where the next type button would go, and not counted in the top row.
    DollButtonBox* box = MakeButton(pNextIndex, _itemsPerScreen, DollButtonBox::ShadowType::eight,
                                    DollButtonBox::CheckType::Default, nullptr, false);
    if (!box) {
        return;
    }
    special->SetObjectsStrings();
    SetButtonPicture(*box, engine::ResourceStore::Shared().LoadSprite(special->OutfitIcon()));
    // The button carries the outfit asset itself, and that type is how DoTask recognises the
    // choice as special.
    if (DollEditButton* edit = box->EditButton()) {
        edit->SetDollEditFeature(special);
    }
    NameAfter(*box, special.get());
    engine::GameObject* row = box->GetGameObject().Parent();
    engine::Log("Button parent: " + (row ? row->Name() : std::string("none")));
    engine::Log("Doll feature: " + FeatureLabel(special.get()));
    BindClick(*box);
}

// Ordinary earrings are left to AccessoryPanel. For a special one the selection is set here and
// DollEditPanel's version is called directly, past AccessoryPanel's.
void DollEarringsPanel::SetCurrentSelectedDollFeature() {
    const DollScriptableObject* doll = CurrentDoll();
    if (!_usingSpecialEarring || !doll || !doll->SpecialEarring()) {
        AccessoryPanel::SetCurrentSelectedDollFeature();
        return;
    }
    // The special earring's button is the marked one.
    _currentSelectedDollFeature = doll->SpecialEarring().Shared();
    DollEditPanel::SetCurrentSelectedDollFeature();
}

// Ordinary earrings are stored on the doll here; a special one only sets the flag, as
// PutOnSpecialEarring does the storing. A null feature passes neither cast and leaves the flag
// alone.
void DollEarringsPanel::DoTask(FeaturePtr pButtonObject) {
    if (auto earrings = std::dynamic_pointer_cast<EarringsScriptableObject>(pButtonObject)) {
        if (PanelHost* host = Host()) {
            host->Changes().Set(&DollScriptableObject::SetEarrings, earrings);
        }
        _usingSpecialEarring = false;
    } else if (std::dynamic_pointer_cast<OutfitScriptableObject>(pButtonObject)) {
        _usingSpecialEarring = true;
    }
    // The base's DoTask of the variant panel would store a special earring as no earrings.
    DollEditPanel::DoTask(std::move(pButtonObject));
}

// Whatever is not an outfit asset, null included, goes on to AccessoryPanel.
void DollEarringsPanel::LoadFeature(FeaturePtr pFeature) {
    engine::Log("Loading earring: " + FeatureLabel(pFeature.get()));
    if (auto special = std::dynamic_pointer_cast<OutfitScriptableObject>(pFeature)) {
        PutOnSpecialEarring(special);
        DollEditPanel::LoadFeature(std::move(pFeature));
        return;
    }
    AccessoryPanel::LoadFeature(std::move(pFeature));
}

// Gives the doll both the piece and the flag, because holding a piece does not mean wearing it.
void DollEarringsPanel::PutOnSpecialEarring(const std::shared_ptr<OutfitScriptableObject>& pEarring) {
    engine::Log("Loading special earring");
    if (PanelHost* host = Host()) {
        host->Changes().Set(&DollScriptableObject::SetSpecialEarring, pEarring);
        host->Changes().Set(&DollScriptableObject::SetUsingSpecialEarring, true);
    }
    _usingSpecialEarring = true;
    if (StageDresser* dresser = Dresser()) {
        dresser->SpecialEarringPictures(*pEarring);
    }
    FixEarrings();
}

// Switches only the flag off, so the doll keeps its special earring while it wears ordinary ones.
void DollEarringsPanel::Draw(EarringsScriptableObject& pEarrings) {
    FindCurrentType(pEarrings);
    if (PanelHost* host = Host()) {
        host->Changes().Set(&DollScriptableObject::SetUsingSpecialEarring, false);
    }
    _usingSpecialEarring = false;
    if (StageDresser* dresser = Dresser()) {
        dresser->Earrings(pEarrings);
    }
    FixEarrings();
}

// Comes last on both paths, once the pictures are set, because the fit depends on the hairstyle.
// It does nothing without a dresser or a doll.
void DollEarringsPanel::FixEarrings() {
    StageDresser* dresser = Dresser();
    const DollScriptableObject* doll = CurrentDoll();
    if (dresser && doll) {
        dresser->FitEarrings(doll->Hairstyle().Get());
    }
}

// Serves both as the callback of the colour row in OfferColors and as the way ApplyFeature
// restores a doll's colour.
void DollEarringsPanel::ChangeSpecialEarringsColor(const FeaturePtr& pColor) {
    StoreColor(pColor, &DollScriptableObject::SetSpecialEarringColor, &StageDresser::SpecialEarringColor,
               "special earring colour");
}

// Searches the whole list rather than the two pieces loaded by path, so a saved id may belong to
// another piece.
DollEditPanel::FeaturePtr DollEarringsPanel::GetSpecialEarringFromID(const std::string& pScriptableID) const {
    return FeatureLookup::FindLast(_specialEarringsList, pScriptableID);
}

DollEditPanel::FeaturePtr DollEarringsPanel::GetSpecialEarringColorFromID(const std::string& pScriptableID) const {
    return FeatureLookup::FindLast(_specialEarringsColorList, pScriptableID);
}

// The lookups return the general feature type, so each result is cast back. A null result stays
// null through the cast and is set on the doll as such.
void DollEarringsPanel::FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) {
    pDoll.SetSpecialEarring(std::dynamic_pointer_cast<OutfitScriptableObject>(GetSpecialEarringFromID(pRecord.SpecialEarringID())));
    pDoll.SetSpecialEarringColor(
        std::dynamic_pointer_cast<OutfitColorScriptableObject>(GetSpecialEarringColorFromID(pRecord.SpecialEarringColorID())));
}

void DollEarringsPanel::ApplyFeature(DollScriptableObject& pDoll) {
    // The colour first, so the special pieces show in it as they are put on.
    if (pDoll.SpecialEarringColor()) {
        ChangeSpecialEarringsColor(pDoll.SpecialEarringColor().Shared());
    }
    // Both checks are needed: Draw leaves an unworn piece on the doll, and a set flag without a
    // piece would give nothing to load.
    if (pDoll.UsingSpecialEarring() && pDoll.SpecialEarring()) {
        LoadFeature(pDoll.SpecialEarring().Shared());
    } else {
        LoadFeature(pDoll.Earrings().Shared());
    }
}

// Offers one row and no slider in either case, which DollColorsPanel shows in its single-colour
// view. A special earring gets the outfit colours; ordinary earrings get their variations.
ColorOffer DollEarringsPanel::OfferColors() {
    ColorOffer offer;
    if (_usingSpecialEarring) {
        offer.spacing = ColorOffer::Spacing::Four;
        engine::Log("Outfit Colors in array: " + std::to_string(_specialEarringsColorList.size()));
        ColorOffer::Row row = SwatchRow(_specialEarringsColorList, [](const auto& pColour) { return pColour.Main().ToColor(); });
        // The colour is a value of its own on the doll, so the row keeps its own mark and the
        // earring stays the panel's selection. Without a doll, marked is null and no swatch starts
        // out marked.
        row.marking = ColorOffer::Marking::RowMark;
        const DollScriptableObject* doll = CurrentDoll();
        row.marked = doll ? doll->SpecialEarringColor().Get() : nullptr;
        row.choose = ChoiceFor(*this, &DollEarringsPanel::ChangeSpecialEarringsColor);
        offer.rows.push_back(std::move(row));
        return offer;
    }
    offer.spacing = ColorOffer::Spacing::Eight;
    ColorOffer::Row row = VariantRow([](const EarringsScriptableObject& pEarrings) -> const engine::SpriteRef& {
        return pEarrings.EarringsIcon();
    }, [](const EarringsScriptableObject& pEarrings) { return pEarrings.EarringColor(); });
    engine::Log("Earring variations: " + std::to_string(row.swatches.size()));
    for (size_t i = 0; i < row.swatches.size(); ++i) {
        engine::Log("Adding earring: " + std::to_string(i));
        engine::Log("name: " + FeatureLabel(row.swatches[i].feature.get()));
    }
    offer.rows.push_back(std::move(row));
    return offer;
}

}  // namespace figurio
