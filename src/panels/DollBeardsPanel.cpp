/*
 * Ties the beard list, the beard colours and two fallback defaults to the shared feature panel.
 * Awake loads the colours and defaults that the id lookups draw on. A colour from a record is
 * found by its id and set on the doll, while a colour chosen in the colours panel goes through
 * ChangeBeardColor. The current doll's gender decides what the lookups return and whether Draw
 * asks for pictures.
 */
#include "panels/DollBeardsPanel.h"

#include "engine/core/PropertyVisitor.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {

// The base reaches the doll's beard and the record's beard id through the member pointers given
// here.
DollBeardsPanel::DollBeardsPanel()
    : FeaturePanel({RESOURCES_FOLDER_PATH, {&DollScriptableObject::Beard, &DollScriptableObject::SetBeard, &Doll::BeardID},
                    [](const BeardScriptableObject& pBeard) {
                        return engine::ResourceStore::Shared().LoadSprite(pBeard.BeardIcon());
                    },
                    DollButtonBox::ShadowType::six, -1, true, {StageDresser::Family::Beard}, OPEN_ROWS}) {}

void DollBeardsPanel::Awake() {
    FeaturePanel::Awake();
    _beardColorsList = LoadList<HairstyleColorScriptableObject>(COLOR_RESOURCES_FOLDER_PATH);
    engine::ResourceStore& store = engine::ResourceStore::Shared();
    // Without a path the default keeps its value, null unless a setter gave one.
    if (!_defaultBeardPath.empty()) {
        _defaultBeard = store.Load<BeardScriptableObject>(_defaultBeardPath);
    }
    if (!_defaultBeardColorPath.empty()) {
        _defaultBeardColor = store.Load<HairstyleColorScriptableObject>(_defaultBeardColorPath);
    }
}

void DollBeardsPanel::Start() {
    // The beard's layers show for a male doll only.
    StageDresser* dresser = Dresser();
    const DollScriptableObject* doll = CurrentDoll();
    if (dresser && doll) {
        dresser->SetGender(doll->DollGender());
        dresser->ShowGroups(StageDresser::Family::Beard);
    }
}

void DollBeardsPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    FeaturePanel::VisitProperties(pVisitor);
    pVisitor.Property("_defaultBeard", _defaultBeardPath);
    pVisitor.Property("_defaultBeardColor", _defaultBeardColorPath);
}

// Having no doll counts as not male, so the lookups then give the defaults.
bool DollBeardsPanel::DollIsMale() const {
    const DollScriptableObject* doll = CurrentDoll();
    return doll && doll->DollGender() == Doll::Gender::Male;
}

void DollBeardsPanel::Draw(BeardScriptableObject& pBeard) {
    // Any other doll than a male one gets no beard pictures: loading a beard empties them.
    StageDresser* dresser = Dresser();
    // Hold is called before the null check, so it also runs when there is no dresser.
    _beardsAssetBundle.Hold(dresser);
    if (dresser) {
        dresser->BeardPictures(pBeard, DollIsMale());
    }
}

void DollBeardsPanel::ChangeBeardColor(const FeaturePtr& pColor) {
    engine::Log("received beard color: " + FeatureLabel(pColor.get()));
    // The second log reads the colour back from the doll, so it shows what was stored rather than
    // what was asked for.
    if (StoreColor(pColor, &DollScriptableObject::SetBeardColor, &StageDresser::BeardColor, "beard colour")) {
        const DollScriptableObject* doll = CurrentDoll();
        engine::Log("Beard color: " + FeatureLabel(doll ? doll->BeardColor().Get() : nullptr));
    }
}

// The base lookup runs for any doll, but its result counts only for a male one; otherwise the id
// is ignored.
DollEditPanel::FeaturePtr DollBeardsPanel::GetFeatureFromID(const std::string& pScriptableID) {
    FeaturePtr found = FeaturePanel::GetFeatureFromID(pScriptableID);
    if (DollIsMale()) {
        return found;
    }
    GetGameObject().SetActive(false);
    return _defaultBeard;
}

DollEditPanel::FeaturePtr DollBeardsPanel::GetBeardColorFromID(const std::string& pScriptableID) {
    engine::Log("Received ID: " + pScriptableID);
    engine::Log("Beard color list length: " + std::to_string(_beardColorsList.size()));
    FeaturePtr found;
    if (DollIsMale()) {
        // The search stops at the first match, so the earlier of two equal ids wins; null entries
        // are logged with an empty id and passed over. With ids a, b, b and a request for b,
        // indices 0 and 1 are logged and entry 1 is returned.
        for (size_t i = 0; i < _beardColorsList.size() && !found; ++i) {
            const auto& colour = _beardColorsList[i];
            engine::Log("Beard color " + std::to_string(i) + ": " + (colour ? colour->ScriptableID() : std::string()));
            if (colour && colour->ScriptableID() == pScriptableID) {
                found = colour;
            }
        }
    }
    if (!found) {
        found = _defaultBeardColor;
    }
    engine::Log("Returning beard color: " + FeatureLabel(found.get()));
    return found;
}

void DollBeardsPanel::FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) {
    // The lookup returns the general feature type, hence the cast; a null result stays null and is
    // set on the doll as such.
    pDoll.SetBeardColor(std::dynamic_pointer_cast<HairstyleColorScriptableObject>(GetBeardColorFromID(pRecord.BeardColorID())));
    engine::Log("Beard color id: " + pRecord.BeardColorID());
}


ColorOffer DollBeardsPanel::OfferColors() {
    ColorOffer offer;
    offer.spacing = ColorOffer::Spacing::Eight;
    // Each swatch is tinted with its colour's Main value. The row is offered even when the colour
    // list is empty.
    ColorOffer::Row row = SwatchRow(_beardColorsList, [](const auto& pColour) { return pColour.Main().ToColor(); });
    row.choose = ChoiceFor(*this, &DollBeardsPanel::ChangeBeardColor);
    engine::Log("Colors in array: " + std::to_string(_beardColorsList.size()));
    offer.rows.push_back(std::move(row));
    return offer;
}

}  // namespace figurio
