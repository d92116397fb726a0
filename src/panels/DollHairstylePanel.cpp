/*
 * Puts the chosen hairstyle on the stage and keeps its hair and hat colours on the doll. Awake
 * loads two colour lists, which serve both the id lookups and the swatches of the colours panel.
 * Drawing a hairstyle also sets two flags, one for a two-row colour choice and one for glasses
 * behind the hair. OfferColors and FillPictureOptions read those flags later, so both answer for
 * the hairstyle drawn last. For a doll's record, FillColorsFromRecord turns the colour ids into
 * assets on the doll, and ApplyColors sends them from the doll to the stage.
 */
#include "panels/DollHairstylePanel.h"

#include "engine/core/PropertyVisitor.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {
namespace {

const char* GenderName(Doll::Gender pGender) { return pGender == Doll::Gender::Male ? "Male" : "Female"; }

}  // namespace

DollHairstylePanel::DollHairstylePanel()
    : FeaturePanel({RESOURCES_FOLDER_PATH,
                    {&DollScriptableObject::Hairstyle, &DollScriptableObject::SetHairstyle, &Doll::HairstyleID},
                    [](const HairstyleScriptableObject& pHairstyle) {
                        return engine::ResourceStore::Shared().LoadSprite(pHairstyle.HairstyleIcon());
                    },
                    DollButtonBox::ShadowType::six, -1, true, {StageDresser::Family::Hair}, OPEN_ROWS}) {}

void DollHairstylePanel::Awake() {
    const DollScriptableObject* doll = CurrentDoll();
    engine::LogWarning(std::string("BEFORE HAIRSTYLE STRINGS CREATION. GENDER: ") +
                       GenderName(doll ? doll->DollGender() : Doll::Gender::Female));
    FeaturePanel::Awake();
    // The ears start uncovered; from then on ChangeHairstyle sets the mask for each hairstyle it
    // draws.
    if (StageDresser* dresser = Dresser()) {
        dresser->ShowEarsMask(false);
    }
    _hairstyleColorsList = LoadList<HairstyleColorScriptableObject>(COLOR_RESOURCES_FOLDER_PATH);
    _hatColorsList = LoadList<OutfitColorScriptableObject>(OUTFITS_COLOR_RESOURCES_FOLDER_PATH);
    // A scene may leave this path empty. Nothing is loaded then, and GetHatColorFromID can return
    // null for an id it does not find.
    if (!_emptyHatColorPath.empty()) {
        _emptyHatColor = engine::ResourceStore::Shared().Load<OutfitColorScriptableObject>(_emptyHatColorPath);
    }
}

void DollHairstylePanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    FeaturePanel::VisitProperties(pVisitor);
    pVisitor.Property("_emptyHatColor", _emptyHatColorPath);
}

void DollHairstylePanel::AddButtons() {
    engine::Log("length: " + std::to_string(_assets.size()));
    FeaturePanel::AddButtons();
}

// The box is left as it is; this override only logs the button's index and label.
void DollHairstylePanel::DecorateButton(DollButtonBox&, const HairstyleScriptableObject& pHairstyle, int pIndex) {
    engine::Log("Hairstyle button " + std::to_string(pIndex) + " (" + FeatureLabel(&pHairstyle) +
                "), buttons on top: " + std::to_string(_buttonsOnTop));
}

void DollHairstylePanel::ChangeHairstyle(HairstyleScriptableObject& pHairstyle) {
    StageDresser* dresser = Dresser();
    const bool held = _hairAssetBundle.Hold(dresser);
    // The message asks whether the bundle is null, so a held bundle prints False.
    engine::Log(std::string("Hair asset bundle null? ") + (held ? "False" : "True"));
    // Set before the dresser is checked, so the picture options follow the new hairstyle even when
    // there is no stage to draw on.
    _placingGlassesBehindStill = pHairstyle.PlaceGlassesBehindStill();
    // Without a dresser nothing tells whether a hat is shown, so the colours panel falls back to
    // the single hair row.
    if (!dresser) {
        _dualColorView = false;
        return;
    }
    const StageDresser::HairShown shown = dresser->HairPictures(pHairstyle);
    engine::Log(shown.main ? "Hairstyle main NOT null. Enable." : "Hairstyle main null. Disable.");
    const DollScriptableObject* doll = CurrentDoll();
    // Two rows need both a male doll and a hat picture that was really shown. The same hairstyle
    // on a female doll, or one without a hat on a male doll, gives the hair row alone.
    _dualColorView = doll && doll->DollGender() == Doll::Gender::Male && shown.hatMain;
    dresser->ShowEarsMask(pHairstyle.HideEars());
    dresser->PlaceGlasses(_placingGlassesBehindStill);
    // Comes after the ears mask and the glasses have been set for this hairstyle.
    if (PanelHost* host = Host()) {
        host->FixEarrings();
    }
}

void DollHairstylePanel::ChangeHairstyleColor(const FeaturePtr& pColor) {
    // The setter and the dresser's tint are passed together, so the colour kept on the doll and
    // the one on the stage come from the same call.
    StoreColor(pColor, &DollScriptableObject::SetHairstyleColor, &StageDresser::HairColor, "hair colour");
}

void DollHairstylePanel::ChangeHatColor(const FeaturePtr& pColor) {
    engine::Log("Change hat color: " + FeatureLabel(pColor.get()));
    StoreColor(pColor, &DollScriptableObject::SetHatColor, &StageDresser::HatColor, "hat colour");
}

DollEditPanel::FeaturePtr DollHairstylePanel::GetHairstyleColorFromID(const std::string& pScriptableID) {
    return FindByID(_hairstyleColorsList, pScriptableID);
}

DollEditPanel::FeaturePtr DollHairstylePanel::GetHatColorFromID(const std::string& pScriptableID) {
    FeaturePtr found = FindByID(_hatColorsList, pScriptableID);
    // An empty or unknown id ends here too. The result is still null when no empty hat colour has
    // been set.
    if (!found) {
        found = _emptyHatColor;
    }
    engine::Log("returning color: " + FeatureLabel(found.get()));
    return found;
}

void DollHairstylePanel::FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) {
    // An id that matches no colour gives a null cast and so clears the doll's hair colour. The hat
    // lookup below has a fallback that the hair lookup lacks.
    pDoll.SetHairstyleColor(std::dynamic_pointer_cast<HairstyleColorScriptableObject>(
        GetHairstyleColorFromID(pRecord.HairstyleColorID())));
    pDoll.SetHatColor(std::dynamic_pointer_cast<OutfitColorScriptableObject>(GetHatColorFromID(pRecord.HatColorID())));
}

void DollHairstylePanel::ApplyColors(DollScriptableObject& pDoll) {
    // The hair colour is passed on even when it is null, while the hat below is tinted only when
    // the doll has a hat colour.
    ChangeHairstyleColor(pDoll.HairstyleColor().Shared());
    // The editor's load tints the hat last of all; no panel between the hair and the end of
    // the load touches the hat, so it is done here.
    if (pDoll.HatColor()) {
        ChangeHatColor(pDoll.HatColor().Shared());
    }
}

void DollHairstylePanel::FillPictureOptions(PictureOptions& pOptions) const {
    pOptions.placingGlassesBehindStill = _placingGlassesBehindStill;
}

ColorOffer DollHairstylePanel::OfferColors() {
    ColorOffer offer;
    offer.spacing = ColorOffer::Spacing::Eight;
    const DollScriptableObject* doll = CurrentDoll();
    const auto main = [](const auto& pColour) { return pColour.Main().ToColor(); };
    // Built before the branch because both views offer the hair row.
    ColorOffer::Row hair = SwatchRow(_hairstyleColorsList, main);
    hair.choose = ChoiceFor(*this, &DollHairstylePanel::ChangeHairstyleColor);
    engine::Log("Colors in array: " + std::to_string(_hairstyleColorsList.size()));
    if (!_dualColorView) {
        offer.rows.push_back(std::move(hair));
        return offer;
    }
    // A hat over the hair: the hat colours on top, the hair colours under them, each row with
    // its own mark that also moves the single selection.
    offer.title = "Pick 2 Colors!";
    ColorOffer::Row hat = SwatchRow(_hatColorsList, main);
    hat.choose = ChoiceFor(*this, &DollHairstylePanel::ChangeHatColor);
    // The marks are taken from the doll, so each row shows its own current colour. Without a doll
    // neither row is marked.
    hat.marked = doll ? doll->HatColor().Get() : nullptr;
    hair.marked = doll ? doll->HairstyleColor().Get() : nullptr;
    for (ColorOffer::Row* row : {&hat, &hair}) {
        row->marking = ColorOffer::Marking::RowMark;
        row->alsoSelects = true;
    }
    // The order of the pushes is the order of the rows. They come after the loop because it writes
    // to the local rows, and changes made after a move would not reach the offer.
    offer.rows.push_back(std::move(hat));
    offer.rows.push_back(std::move(hair));
    return offer;
}

}  // namespace figurio
