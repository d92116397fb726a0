/*
 * Shows the necklaces by type and manages whether the worn one lies above or below the clothes.
 * Drawing a necklace finds its type, dresses the stage and then applies the placement stored in
 * the doll. Loading and toggling both go through Place, which keeps the remembered flag, the stage
 * order and the button picture in step. TogglePosition also records the flag as a change to the
 * doll, so later draws follow it.
 */
#include "panels/DollNecklacePanel.h"

#include "engine/core/PropertyVisitor.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {

DollNecklacePanel::DollNecklacePanel()
    : AccessoryPanel({RESOURCES_FOLDER_PATH,
                      {&DollScriptableObject::Necklace, &DollScriptableObject::SetNecklace, &Doll::NecklaceID},
                      [](const NecklaceScriptableObject& pNecklace) { return pNecklace.NecklaceIconSprite().Get(); },
                      DollButtonBox::ShadowType::eight, -1, true, {StageDresser::Family::Necklace}, std::nullopt},
                     &NecklaceTypeScriptableObject::Necklaces, "Found necklace in type: ") {}

void DollNecklacePanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    AccessoryPanel::VisitProperties(pVisitor);
    pVisitor.Property("_aboveSprite", _aboveSprite);
    pVisitor.Property("_belowSprite", _belowSprite);
    pVisitor.Property("_positionButtonObject", _positionButtonObject);
    pVisitor.Property("_positionButtonImage", _positionButtonImage);
}

void DollNecklacePanel::Initialize() {
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetColumnsPerScreen(COLUMNS_PER_SCREEN);
        scrolling->SetDoCheck(true);
    }
    // The position button is shown for as long as the panel is open; Exit hides it again.
    engine::SetActive(_positionButtonObject, true);
    AccessoryPanel::Initialize();
}

void DollNecklacePanel::Exit() {
    engine::SetActive(_positionButtonObject, false);
    AccessoryPanel::Exit();
}

void DollNecklacePanel::Draw(NecklaceScriptableObject& pNecklace) {
    FindCurrentType(pNecklace);
    if (StageDresser* dresser = Dresser()) {
        dresser->Necklace(pNecklace);
    }
    // Placement comes last, once the necklace is on the stage. After a toggle to below the group
    // sits at index 14; drawing another necklace reads the stored flag and moves it to 12.
    LoadPosition();
}

// The flag is updated even when there is no stage or button image, so the next toggle still starts
// from the latest placement.
void DollNecklacePanel::Place(bool pBelow, int pSiblingIndex) {
    _placedBelow = pBelow;
    // The picture stage follows the stage's place when the picture is composed.
    if (StageDresser* dresser = Dresser()) {
        dresser->PlaceNecklaceAt(pSiblingIndex);
    }
    if (engine::Image* image = _positionButtonImage.Get()) {
        image->SetSprite(pBelow ? _belowSprite : _aboveSprite);
    }
}

void DollNecklacePanel::LoadPosition() {
    engine::Log("Loading position");
    const DollScriptableObject* doll = CurrentDoll();
    // Without a current doll the necklace counts as above and is placed at index 4.
    const bool below = doll && doll->NecklaceBelow();
    engine::Log(std::string("Below? ") + (below ? "True" : "False"));
    Place(below, below ? LOADED_BELOW_INDEX : ABOVE_INDEX);
}

void DollNecklacePanel::TogglePosition() {
    engine::Log("Toggling position");
    // The choice rests on the last placement made by this panel, not on the doll's flag. That
    // field starts as true, so a toggle before the first load goes to above.
    if (_placedBelow) {
        Place(false, ABOVE_INDEX);
    } else {
        Place(true, TOGGLED_BELOW_INDEX);
    }
    if (PanelHost* host = Host()) {
        host->Changes().Set(&DollScriptableObject::SetNecklaceBelow, _placedBelow);
    }
}

ColorOffer DollNecklacePanel::OfferColors() {
    ColorOffer offer;
    offer.spacing = ColorOffer::Spacing::Eight;
    offer.rows.push_back(VariantRow([](const NecklaceScriptableObject& pNecklace) -> const engine::SpriteRef& {
        return pNecklace.NecklaceIconSprite();
    }, [](const NecklaceScriptableObject& pNecklace) { return pNecklace.NecklaceColor(); }));
    return offer;
}

}  // namespace figurio
