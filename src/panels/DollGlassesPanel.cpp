/*
 * Puts glasses on the doll and lets the user colour the frame and the shade separately. A frame
 * colour is another glasses asset of the same type, so it goes through the accessory panel's
 * variants and ends in Draw. A shade colour is a tint on the stage's shade layer, whose alpha is
 * the transparency that the slider works on. That alpha lives in the image until
 * SaveShadeTransparency copies it to the doll.
 */
#include "panels/DollGlassesPanel.h"

#include "background_and_moles/ShadeTransparencyDragger.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {

// No picture getter is given, because DecorateButton loads each frame's sprite by path and shows
// it as a wide picture.
DollGlassesPanel::DollGlassesPanel()
    : AccessoryPanel({RESOURCES_FOLDER_PATH,
                      {&DollScriptableObject::Glasses, &DollScriptableObject::SetGlasses, &Doll::GlassesID},
                      nullptr, DollButtonBox::ShadowType::four, -1, true, {StageDresser::Family::Glasses}, OPEN_ROWS},
                     &GlassesTypeScriptableObject::Glasses, "Found glasses in type: ") {}

void DollGlassesPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    AccessoryPanel::VisitProperties(pVisitor);
    pVisitor.Property("_colorIcon", _colorIcon);
    pVisitor.Property("_shadeSliderPanel", _shadeSliderPanel);
}

void DollGlassesPanel::Awake() {
    engine::Log("AWAKEN GLASSES PANEL");
    AccessoryPanel::Awake();
    _shadeColorsList = LoadList<ShadeColorScriptableObject>(SHADE_COLOR_FOLDER_PATH);
}

// Links both ways: the panel moves the slider after a colour change, and the slider is told which
// panel it serves. Null only clears the panel's end.
void DollGlassesPanel::SetShadeSlider(ShadeTransparencyDragger* pDragger) {
    _shadeTransparencyDragger = pDragger;
    if (pDragger) {
        pDragger->SetGlassesPanel(this);
    }
}

void DollGlassesPanel::FixButtonsForSuperTall() {
    engine::Log("Fix glasses n stuff");
    AccessoryPanel::FixButtonsForSuperTall();
}

void DollGlassesPanel::DecorateButton(DollButtonBox& pBox, const GlassesScriptableObject& pGlasses, int) {
    const DollScriptableObject* doll = CurrentDoll();
    // True for a male doll with glasses outside the first type; these pictures get
    // MALE_PICTURE_SCALE, while all others stay at 1.
    const bool larger = doll && doll->DollGender() == Doll::Gender::Male && !IsOfFirstType(pGlasses);
    ShowWidePicture(pBox, engine::ResourceStore::Shared().LoadSprite(pGlasses.GlassesSprite()), BUTTON_SIZE,
                     larger ? MALE_PICTURE_SCALE : 1.0f);
    engine::Log("Added glasses type of " + FeatureLabel(&pGlasses) + ", picture: " + pGlasses.GlassesSprite());
}

engine::Image* DollGlassesPanel::Shade() const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Layer(std::string("GlassesShade") + dresser->G()) : nullptr;
}

const engine::Image* DollGlassesPanel::ShadeImage() const { return Shade(); }

void DollGlassesPanel::Draw(GlassesScriptableObject& pGlasses) {
    // Finds the type the new frame belongs to, so that the type follows a frame that was loaded
    // and not picked by type.
    FindCurrentType(pGlasses);
    pGlasses.SetObjectsStrings();
    engine::Log("Glass object: " + FeatureLabel(&pGlasses));
    engine::Log("Glass sprite: " + pGlasses.GlassesSprite());
    engine::Log("Loading glasses from path: " + pGlasses.GlassesSprite());
    // Set before the dresser check, so the panel's state follows the new frame even when there is
    // no stage to draw on.
    SetNotShowing(pGlasses.DontShow());
    StageDresser* dresser = Dresser();
    if (!dresser) {
        return;
    }
    // The shade keeps its colour and transparency across frames; a new frame only brings
    // its own pictures.
    dresser->GlassesPictures(pGlasses);
    engine::Log("Changing glasses");
}

// Tints the shade without touching its transparency: on a shade with alpha 0.3, a new colour
// replaces red, green and blue and the 0.3 stays. A null or a feature of another kind changes
// nothing.
void DollGlassesPanel::ChangeShadeColor(const FeaturePtr& pColor) {
    auto colour = std::dynamic_pointer_cast<ShadeColorScriptableObject>(pColor);
    engine::Image* shade = Shade();
    if (!colour) {
        return;
    }
    // Read before the tint, since it decides below whether the shade was invisible. A missing
    // shade layer counts as 0.
    const float alpha = shade ? shade->GetColor().a : 0.0f;
    if (shade) {
        const engine::Color rgb = colour->ShadeColor();
        shade->SetColor({rgb.r, rgb.g, rgb.b, alpha});
    }
    if (PanelHost* host = Host()) {
        host->Changes().Set(&DollScriptableObject::SetGlassesShadeColor, colour);
    }
    // The first colour of an invisible shade makes it half transparent, and the slider shows it.
    if (alpha == 0.0f) {
        ChangeShadeTransparency(FIRST_SHADE_TRANSPARENCY);
        if (ShadeTransparencyDragger* slider = _shadeTransparencyDragger.Get()) {
            slider->UpdatePosition();
        }
    }
}

// Changes the image alone, not the doll, so the value can follow the slider freely until
// SaveShadeTransparency records it.
void DollGlassesPanel::ChangeShadeTransparency(float pT) {
    if (engine::Image* shade = Shade()) {
        engine::Color colour = shade->GetColor();
        colour.a = pT;
        shade->SetColor(colour);
    }
}

void DollGlassesPanel::SaveShadeTransparency() {
    const engine::Image* shade = Shade();
    if (PanelHost* host = Host(); host && shade) {
        // The image's alpha is the source of the saved value. With no host or no shade layer the
        // doll keeps its old one.
        host->Changes().Set(&DollScriptableObject::SetGlassesShadeTransparency, shade->GetColor().a);
    }
}

DollEditPanel::FeaturePtr DollGlassesPanel::GetShadeColorFromID(const std::string& pScriptableID) const {
    return FindByID(_shadeColorsList, pScriptableID);
}

void DollGlassesPanel::FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) {
    // An id that matches no shade colour stores null, which leaves the doll without one;
    // ApplyColors copes with that.
    pDoll.SetGlassesShadeColor(
        std::dynamic_pointer_cast<ShadeColorScriptableObject>(GetShadeColorFromID(pRecord.GlassesShadeColorID())));
}

void DollGlassesPanel::ApplyColors(DollScriptableObject& pDoll) {
    const float transparency = pDoll.GlassesShadeTransparency();
    ChangeShadeColor(pDoll.GlassesShadeColor().Shared());
    // Has to come after the colour, which raises an alpha of 0 to FIRST_SHADE_TRANSPARENCY. A doll
    // saved with a colour and transparency 0 would otherwise show a visible shade. It also applies
    // when the doll has no shade colour, where the call above returns early.
    ChangeShadeTransparency(transparency);
    if (ShadeTransparencyDragger* slider = _shadeTransparencyDragger.Get()) {
        // Moved again because the alpha may have changed since the colour step placed the slider.
        slider->UpdatePosition();
    }
}

ColorOffer DollGlassesPanel::FrameOffer() {
    ColorOffer offer;
    offer.title = "Frame Color";
    offer.spacing = ColorOffer::Spacing::Four;
    ColorOffer::Row row;
    const DollScriptableObject* doll = CurrentDoll();
    const bool male = doll && doll->DollGender() == Doll::Gender::Male;
    // The swatches are the variants of the current type, shown by their own pictures, so choosing
    // a colour here swaps the whole glasses asset.
    for (const AssetPtr& variant : CurrentVariants()) {
        row.swatches.push_back({variant, engine::ResourceStore::Shared().LoadSprite(variant->GlassesSprite())});
    }
    row.marked = Current().get();
    row.runLength = 2;
    row.swatchSize = BUTTON_SIZE;
    row.pictureScale = male ? MALE_PICTURE_SCALE : 1.0f;
    row.choose = ChoiceFor<AccessoryPanel>(*this, &DollGlassesPanel::ChooseVariant);
    offer.rows.push_back(std::move(row));
    return offer;
}

ColorOffer DollGlassesPanel::ShadeOffer() {
    ColorOffer offer;
    offer.title = "Shade Color";
    offer.spacing = ColorOffer::Spacing::Four;
    offer.remembersScroll = false;
    // The slider's panel travels with this offer only; the frame offer has none, as transparency
    // belongs to the shade.
    offer.sliderPanel = _shadeSliderPanel.Get();
    engine::Log("Shade colors: " + std::to_string(_shadeColorsList.size()));
    ColorOffer::Row row;
    for (const auto& colour : _shadeColorsList) {
        // Empty entries are skipped before the gender test, which needs a real colour.
        if (colour && FitsDollGender(*colour)) {
            row.swatches.push_back({colour, _colorIcon, colour->ShadeColor()});
        }
    }
    row.checkType = DollButtonBox::CheckType::Check;
    row.choose = ChoiceFor(*this, &DollGlassesPanel::ChangeShadeColor);
    offer.rows.push_back(std::move(row));
    return offer;
}

ColorOffer DollGlassesPanel::OfferColors() {
    ColorOffer offer;
    offer.title = "Frame or Shade?";
    offer.spacing = ColorOffer::Spacing::Four;
    engine::Handle<DollGlassesPanel> self(this);
    // Each step is a function, not a finished offer, so its swatches are built when the step is
    // called and reflect the frame worn at that moment. If the panel is gone by then, the step
    // gives an empty offer.
    offer.steps.push_back([self] { return self ? self->FrameOffer() : ColorOffer{}; });
    offer.steps.push_back([self] { return self ? self->ShadeOffer() : ColorOffer{}; });
    return offer;
}

}  // namespace figurio
