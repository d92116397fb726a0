/*
 * Offers the masks as buttons and draws the chosen one through the stage dresser. The filter strip
 * is opened before the base panel is initialized and closed before the base exits.
 * FillColorsFromRecord notes whether the record named a mask, and ApplyFeature relies on that
 * note, so it has to be set first.
 */
#include "panels/DollMaskPanel.h"

#include "editor/CategoriesScroll.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {

// The null stands where the other panels pass an icon loader; DecorateButton sets each button's
// picture itself.
DollMaskPanel::DollMaskPanel()
    : FeaturePanel({RESOURCES_FOLDER_PATH, {&DollScriptableObject::Mask, &DollScriptableObject::SetMask, &Doll::MaskID}, nullptr,
                    DollButtonBox::ShadowType::eight, -1, true, {StageDresser::Family::Mask}, OPEN_ROWS}) {}

void DollMaskPanel::Start() {
    // A switched-off panel and its category are not offered; the category row is the scene's,
    // complete only once the scene is built.
    if (!_showMaskButton) {
        if (engine::Button* category = _categoryButton.Get()) {
            CategoriesScroll::ShowCategoryButton(&category->GetGameObject(), false);
        }
        GetGameObject().SetActive(false);
    }
}

void DollMaskPanel::Initialize() {
    _strip.Open();
    FeaturePanel::Initialize();
}

void DollMaskPanel::Exit() {
    _strip.Close();
    FeaturePanel::Exit();
}

void DollMaskPanel::DecorateButton(DollButtonBox& pBox, const MaskScriptableObject& pMask, int) {
    FilterStripLayout::SizeButton(pBox);
    engine::Log("icon: " + pMask.Icon());
    if (engine::Image* picture = pBox.ButtonImage()) {
        picture->SetSprite(engine::ResourceStore::Shared().LoadSprite(pMask.Icon()));
        picture->Transform().SetLocalPosition({0.5f, 0.5f, 0});
        picture->SetPreserveAspect(true);
    }
}

// A record that named a mask takes the base's usual path. Otherwise the default doll's mask, if it
// has one, is handed directly to the dresser, and nothing is drawn when either is missing.
void DollMaskPanel::ApplyFeature(DollScriptableObject& pDoll) {
    if (_recordNamedOne) {
        FeaturePanel::ApplyFeature(pDoll);
    } else if (StageDresser* dresser = Dresser(); dresser && pDoll.Mask()) {
        dresser->Mask(*pDoll.Mask());
    }
}

// The layer is looked up by name on each call, and the result is null when there is no dresser.
engine::Image* DollMaskPanel::MaskImage() const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Layer("MaskImage") : nullptr;
}

void DollMaskPanel::ChangeMask(MaskScriptableObject& pMask) {
    if (StageDresser* dresser = Dresser()) {
        dresser->Mask(pMask);
    }
}

void DollMaskPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    FeaturePanel::VisitProperties(pVisitor);
    _strip.VisitProperties(pVisitor);
    pVisitor.Property("_showMaskButton", _showMaskButton);
}

}  // namespace figurio
