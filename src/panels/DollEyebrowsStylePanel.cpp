/*
 * Puts eyebrow shapes and colours on the doll and keeps the two in step with its gender and skin.
 * Shapes run through the base panel and reach the stage in Draw. Colours are loaded in Awake,
 * offered by OfferColors and put on by ChangeEyebrowsColor, which updates the doll, the stage and
 * the remembered position together. That position lets FollowSkin swap a colour that no longer
 * fits for its counterpart on the new skin.
 */
#include "panels/DollEyebrowsStylePanel.h"

#include "editor/ScrollingSystem.h"
#include "panels/SkinVariants.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {
namespace {
// The index into this table is the pIndex of LayerInUse, so the order is part of that method's
// contract and pIndex must stay within 0 to 5.
constexpr const char* ROLES[6] = {"Hairs", "HairsHighlight", "HairsShadow", "Shape", "ShapeHighlight", "ShapeShadow"};
}  // namespace

DollEyebrowsStylePanel::DollEyebrowsStylePanel()
    : FeaturePanel({STYLE_RESOURCES_FOLDER_PATH,
                    {&DollScriptableObject::EyebrowsStyle, &DollScriptableObject::SetEyebrowsStyle, &Doll::EyebrowsStyleID},
                    [](const EyebrowsStyleScriptableObject& pStyle) { return pStyle.EyebrowsIcon().Get(); },
                    DollButtonBox::ShadowType::four, -1, false, {StageDresser::Family::Eyebrows}}) {}

// The colours are a second list beside the base panel's styles, so they need their own load.
// Record lookups, offers and skin changes all search this list and find nothing while it is empty.
void DollEyebrowsStylePanel::Awake() {
    FeaturePanel::Awake();
    _eyebrowsColorsList = LoadList<EyebrowsColorScriptableObject>(COLOR_RESOURCES_FOLDER_PATH);
    engine::Log("Eyebrows styles: " + std::to_string(_assets.size()));
    engine::Log("Eyebrows color number: " + std::to_string(_eyebrowsColorsList.size()));
}

void DollEyebrowsStylePanel::Initialize() {
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->RemoveButtons();
    }
    // Exit puts the spacing back to CLOSED_ROW_SPACING, so the two calls belong together: 120
    // while this panel is open, 55 afterwards.
    SetRowsSpacing(OPEN_ROW_SPACING);
    FeaturePanel::Initialize();
}

void DollEyebrowsStylePanel::DecorateButton(DollButtonBox& pBox, const EyebrowsStyleScriptableObject&, int) {
    pBox.Transform().SetSizeDelta(BUTTON_SIZE);
    const DollScriptableObject* doll = CurrentDoll();
    // Only the picture's own transform is scaled, to 0.75 on each axis for a male doll; the size
    // delta of 400 by 200 set above is the same for both genders.
    if (doll && doll->DollGender() == Doll::Gender::Male && pBox.ButtonImage()) {
        pBox.ButtonImage()->Transform().SetLocalScale({MALE_PICTURE_SCALE, MALE_PICTURE_SCALE, MALE_PICTURE_SCALE});
    }
}

void DollEyebrowsStylePanel::Exit() {
    SetRowsSpacing(CLOSED_ROW_SPACING);
    FeaturePanel::Exit();
}

void DollEyebrowsStylePanel::Draw(EyebrowsStyleScriptableObject& pStyle) {
    if (StageDresser* dresser = Dresser()) {
        dresser->EyebrowsStyle(pStyle);
        engine::Log("Eyebrows shape highlight layer: EyebrowsShapeHighlight" + std::string(dresser->G()));
    }
}

// Builds the layer's name from a fixed prefix, the role and the dresser's gender suffix: index 4
// gives "EyebrowsShapeHighlight" followed by G(). Without a dresser the result is null, so callers
// must check it.
engine::Image* DollEyebrowsStylePanel::LayerInUse(int pIndex) const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Layer(std::string("Eyebrows") + ROLES[pIndex] + dresser->G()) : nullptr;
}

void DollEyebrowsStylePanel::FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) {
    // An id that matches no colour gives a null pointer, and that null is stored, so the doll then
    // holds no eyebrow colour. FollowSkin treats this case as a colour that does not fit.
    pDoll.SetEyebrowsColor(std::dynamic_pointer_cast<EyebrowsColorScriptableObject>(GetEyebrowsColorFromID(pRecord.EyebrowsColorID())));
    engine::Log("Eyebrows color id: " + pRecord.EyebrowsColorID());
}

DollEditPanel::FeaturePtr DollEyebrowsStylePanel::GetEyebrowsColorFromID(const std::string& pEyebrowsColorID) {
    auto found = FindByID(_eyebrowsColorsList, pEyebrowsColorID);
    if (found) {
        engine::Log("Found eyebrows color: " + FeatureLabel(found.get()));
    }
    return found;
}

// The one way a colour is put on, whether it comes from a swatch, a loaded doll or a skin change.
// A null or a feature of another kind is logged and changes nothing.
void DollEyebrowsStylePanel::ChangeEyebrowsColor(const FeaturePtr& pDollEyebrowsColor) {
    auto colour = std::dynamic_pointer_cast<EyebrowsColorScriptableObject>(pDollEyebrowsColor);
    if (!colour) {
        engine::Log("Not an eyebrows color: " + FeatureLabel(pDollEyebrowsColor.get()));
        return;
    }
    if (PanelHost* host = Host()) {
        host->Changes().Set(&DollScriptableObject::SetEyebrowsColor, colour);
    }
    if (StageDresser* dresser = Dresser()) {
        dresser->EyebrowsColor(*colour);
    }
    // Remembered for the next skin change: FixEyebrowsColor looks up the same position among the
    // new skin's variants.
    _colorCounter = FindEyebrowsColorCounter(colour.get());
}

int DollEyebrowsStylePanel::FindEyebrowsColorCounter(const EyebrowsColorScriptableObject* pDollEyebrowsColor) {
    const DollScriptableObject* doll = CurrentDoll();
    return SkinVariants::Position(_eyebrowsColorsList, pDollEyebrowsColor, doll ? doll->Skin().Get() : nullptr,
                                  "Current eyebrows color counter: ");
}

void DollEyebrowsStylePanel::FixEyebrowsColor() {
    const DollScriptableObject* doll = CurrentDoll();
    // Uses the position stored by the last colour change, or the starting value 5 if there was
    // none. When no variant is found the doll keeps the colour it has.
    auto colour = SkinVariants::AtPosition(_eyebrowsColorsList, _colorCounter, doll ? doll->Skin().Get() : nullptr);
    if (colour) {
        ChangeEyebrowsColor(colour);
    }
}

void DollEyebrowsStylePanel::FollowSkin() {
    const DollScriptableObject* doll = CurrentDoll();
    if (!doll) {
        return;
    }
    engine::Log("Current doll skin: " + FeatureLabel(doll->Skin().Get()));
    engine::Log("Current eyebrows color: " + FeatureLabel(doll->EyebrowsColor().Get()));
    // The test for a missing colour must stay first, because the second half reads the colour's
    // skins through it.
    if (!doll->EyebrowsColor() || !SkinVariants::CheckColorSkinCompatibility(doll->EyebrowsColor()->CompatibleSkins(), doll->Skin().Get())) {
        FixEyebrowsColor();
    }
}

ColorOffer DollEyebrowsStylePanel::OfferColors() {
    ColorOffer offer;
    offer.spacing = ColorOffer::Spacing::Eight;
    ColorOffer::Row row;
    // The callback outlives this call, so it keeps a handle and asks it for the panel at each
    // choice, doing nothing if there is none.
    engine::Handle<DollEyebrowsStylePanel> self(this);
    row.choose = [self](const FeaturePtr& pFeature) {
        if (!pFeature) {
            engine::Log("Feature is null!");
        }
        if (DollEyebrowsStylePanel* panel = self.Get()) {
            panel->ChangeEyebrowsColor(pFeature);
        }
    };
    const DollScriptableObject* doll = CurrentDoll();
    row.marked = doll ? doll->EyebrowsColor().Get() : nullptr;
    engine::Log("EYEBROWS IN LIST: " + std::to_string(_eyebrowsColorsList.size()));
    for (const auto& colour : _eyebrowsColorsList) {
        if (!doll || !FitsDollGender(*colour)) {
            continue;
        }
        const ColorOffer::Swatch swatch{colour, ColorButtonIcon(), colour->EyebrowsHairColor().ToColor()};
        // An empty skin list means the colour suits every skin, so it is offered without a
        // comparison.
        if (colour->CompatibleSkins().empty()) {
            row.swatches.push_back(swatch);
            continue;
        }
        // Offered once for each of its skins that is the doll's.
        for (const auto& skin : colour->CompatibleSkins()) {
            // Skins are compared by address, so a match needs the very same skin asset, not one
            // with equal contents.
            if (skin.Get() == doll->Skin().Get()) {
                engine::Log("Adding color: " + FeatureLabel(colour.get()));
                row.swatches.push_back(swatch);
            }
        }
    }
    offer.rows.push_back(std::move(row));
    return offer;
}


}  // namespace figurio
