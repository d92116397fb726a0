/*
 * Shows the skins as coloured swatches and puts the chosen skin on the stage. AddButtons restarts
 * a counter that DecorateButton raises for buttons on every second screenful. ChangeSkin dresses
 * the stage, swaps the doll mask to suit the gender, and then has the host fix the colours that
 * depend on the skin.
 */
#include "panels/DollSkinPanel.h"

#include "editor/ScrollingSystem.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {

DollSkinPanel::DollSkinPanel()
    // Every button is the swatch picture in the skin's colour (DecorateButton).
    : FeaturePanel({RESOURCES_FOLDER_PATH, {&DollScriptableObject::Skin, &DollScriptableObject::SetSkin, &Doll::SkinID},
                    nullptr, DollButtonBox::ShadowType::eight, -1, true, {StageDresser::Family::Skin}}) {}

void DollSkinPanel::Awake() {
    FeaturePanel::Awake();
    for (const auto& skin : _assets) {
        skin->SetObjectsStrings();
    }
}

void DollSkinPanel::SetMasks(engine::Image* pDollMask, engine::SpritePtr pFemale, engine::SpritePtr pMale) {
    _dollMask = pDollMask;
    _femaleMask = std::move(pFemale);
    _maleMask = std::move(pMale);
}

void DollSkinPanel::Initialize() {
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetColumnsPerScreen(4);
        scrolling->SetDoCheck(true);
    }
    engine::Log("INITIALIZING SKIN PANEL");
    PanelHost* host = Host();
    engine::Log(std::string("Current panel on manager? ") +
                (host && host->CurrentPanel() ? host->CurrentPanel()->GetGameObject().Name() : "none"));
    engine::Log("Skin objects: " + std::to_string(_assets.size()));
    FeaturePanel::Initialize();
}

void DollSkinPanel::AddButtons() {
    // The counter is cleared before the base class adds buttons, otherwise counts from an earlier
    // filling would pile up.
    _buttonsOnBot = 0;
    FeaturePanel::AddButtons();
}

void DollSkinPanel::DecorateButton(DollButtonBox& pBox, const SkinScriptableObject& pSkin, int pIndex) {
    SetButtonPicture(pBox, _buttonSprite);
    if (engine::Image* picture = pBox.ButtonImage()) {
        picture->SetColor(pSkin.SkinColor().ToColor());
    }
    // Integer division gives the button's screenful. With 8 items per screen, indices 0 to 7 give
    // 0 and are not counted, 8 to 15 give 1 and are, and 16 starts an uncounted group again. The
    // divisor must not be zero.
    if ((pIndex / _itemsPerScreen) % 2 == 1) {
        ++_buttonsOnBot;
    }
}

engine::Image* DollSkinPanel::CharacterImage() const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Layer("Skin") : nullptr;
}

engine::Image* DollSkinPanel::CharacterEyesWhites() const {
    StageDresser* dresser = Dresser();
    // The layer name ends in the stage's own gender suffix, so the result follows the gender last
    // set on the dresser.
    return dresser ? dresser->Layer(std::string("EyesWhite") + dresser->G()) : nullptr;
}

void DollSkinPanel::ChangeSkin(SkinScriptableObject& pSkin) {
    if (StageDresser* dresser = Dresser()) {
        dresser->Skin(pSkin);
        // The mask is optional. Its sprite follows the stage's gender, not the skin.
        if (engine::Image* mask = _dollMask.Get()) {
            mask->SetSprite(dresser->Gender() == Doll::Gender::Female ? _femaleMask : _maleMask);
        }
    }
    if (PanelHost* host = Host()) {
        // Colours are fixed last, once the new skin is on the stage. This step also runs when
        // there is no stage.
        host->FixColors();
    }
}

void DollSkinPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    FeaturePanel::VisitProperties(pVisitor);
    pVisitor.Property("_buttonSprite", _buttonSprite);
    pVisitor.Property("_femaleMask", _femaleMask);
    pVisitor.Property("_maleMask", _maleMask);
}

}  // namespace figurio
