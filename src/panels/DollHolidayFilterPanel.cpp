/*
 * Draws the seasonal overlay through the stage dresser and remembers its position and whether it
 * hides the hair. A new overlay comes in through LoadFeature, while a doll's record goes through
 * FillColorsFromRecord and then ApplyFeature, which treats a record without an overlay
 * differently. The switch _showHolidayButton decides whether the panel and its category are
 * offered, and it also changes which overlay LoadFeature draws.
 */
#include "panels/DollHolidayFilterPanel.h"

#include "editor/CategoriesScroll.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {

DollHolidayFilterPanel::DollHolidayFilterPanel()
    : FeaturePanel({RESOURCES_FOLDER_PATH,
                    {&DollScriptableObject::HolidayFilter, &DollScriptableObject::SetHolidayFilter, &Doll::HolidayFilterID},
                    [](const HolidayFilterScriptableObject& pOverlay) {
                        engine::Log("icon: " + pOverlay.Icon());
                        return engine::ResourceStore::Shared().LoadSprite(pOverlay.Icon());
                    },
                    DollButtonBox::ShadowType::eight, -1, true, {StageDresser::Family::HolidayFilter}, OPEN_ROWS}) {}

void DollHolidayFilterPanel::Awake() {
    FeaturePanel::Awake();
    // The base has already run, so these sprites replace the category icons it works with. A panel
    // that is switched off or set to another holiday keeps its own.
    if (_showHolidayButton && _currentHoliday == Holidays::Halloween) {
        _categoryUnselectedIcon = _halloweenUnselectedButtonSprite;
        _categorySelectedIcon = _halloweenSelectedButtonSprite;
        // The new icon fields do not alter a picture already on screen, so the unselected sprite
        // is also set on the image itself.
        if (engine::Image* image = _categoryImage.Get()) {
            image->SetSprite(_categoryUnselectedIcon);
        }
    }
}

void DollHolidayFilterPanel::Start() {
    // A switched-off panel and its category are not offered; the category row is the scene's,
    // complete only once the scene is built.
    if (!_showHolidayButton) {
        if (engine::Button* category = _categoryButton.Get()) {
            CategoriesScroll::ShowCategoryButton(&category->GetGameObject(), false);
        }
        GetGameObject().SetActive(false);
    }
}

void DollHolidayFilterPanel::Initialize() {
    _strip.Open();
    FeaturePanel::Initialize();
}

void DollHolidayFilterPanel::Exit() {
    _strip.Close();
    FeaturePanel::Exit();
}

void DollHolidayFilterPanel::LoadFeature(FeaturePtr pFeature) {
    // While the panel is switched off every overlay becomes the list's first; the selection
    // still takes the asset that was passed in.
    auto overlay = std::dynamic_pointer_cast<HolidayFilterScriptableObject>(pFeature);
    // With overlays A, B and C in the list and C passed in, A is stored and drawn while C still
    // goes to the base call at the end. An empty list leaves C in place.
    if (overlay && !_showHolidayButton && !_assets.empty()) {
        overlay = _assets.front();
    }
    if (overlay) {
        Store(overlay);
        Draw(*overlay);
    } else {
        engine::Log("Not a feature of the holiday filter panel: " + FeatureLabel(pFeature.get()));
    }
    // Runs even when the cast failed. The feature is moved here, so nothing after this line may
    // use it.
    DollEditPanel::LoadFeature(std::move(pFeature));
}

void DollHolidayFilterPanel::ApplyFeature(DollScriptableObject& pDoll) {
    if (_recordNamedOne) {
        FeaturePanel::ApplyFeature(pDoll);
        return;
    }
    // The default doll's overlay goes straight to the dresser without ChangeHolidayFilter, so the
    // remembered position and hair flag keep their earlier values.
    if (StageDresser* dresser = Dresser(); dresser && pDoll.HolidayFilter()) {
        dresser->HolidayFilter(*pDoll.HolidayFilter());
    }
}

engine::Image* DollHolidayFilterPanel::HolidayFilterImage() const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Layer("HolidayFilterImage") : nullptr;
}

void DollHolidayFilterPanel::Draw(HolidayFilterScriptableObject& pOverlay) { ChangeHolidayFilter(pOverlay); }

void DollHolidayFilterPanel::ChangeHolidayFilter(HolidayFilterScriptableObject& pOverlay) {
    StageDresser* dresser = Dresser();
    if (!dresser) {
        return;
    }
    dresser->HolidayFilter(pOverlay);
    // Read after the dresser has drawn, because the hair is hidden only if the layer really has a
    // sprite. An overlay that asks to hide the hair but shows no picture leaves it visible.
    const engine::Image* image = HolidayFilterImage();
    _currentPosition = pOverlay.Position();
    _hidingHair = image != nullptr && image->GetSprite() != nullptr && pOverlay.HideHair();
}

void DollHolidayFilterPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    FeaturePanel::VisitProperties(pVisitor);
    _strip.VisitProperties(pVisitor);
    pVisitor.Property("_halloweenUnselectedButtonSprite", _halloweenUnselectedButtonSprite);
    pVisitor.Property("_halloweenSelectedButtonSprite", _halloweenSelectedButtonSprite);
    pVisitor.Property("_showHolidayButton", _showHolidayButton);
    pVisitor.Property("_currentHoliday", _currentHoliday);
}

}  // namespace figurio
