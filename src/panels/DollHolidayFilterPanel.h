#pragma once

#include "data/HolidayFilterScriptableObject.h"
#include "editor/FeaturePanel.h"
#include "panels/FilterStripLayout.h"

namespace figurio {

// Seasonal overlays of the current season. An overlay is drawn at the depth of the doll's
// picture its position names and may hide the hair. The panel can be switched off in the scene:
// then it offers nothing, yet it still loads its assets and answers the editor's lookups, and
// every overlay it is asked to load becomes the list's first.
class DollHolidayFilterPanel final : public FeaturePanel<HolidayFilterScriptableObject> {
    FIGURIO_COMPONENT(DollHolidayFilterPanel)

public:
    using Holidays = HolidayFilterScriptableObject::Holidays;
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Holiday_Filters";
    // Tall screens take the base's preset, so the tall values here are unused.
    static constexpr Family::OpenRows OPEN_ROWS{28, 0, 0, 55};

    DollHolidayFilterPanel();

    void Initialize() override;
    void FixButtonsForSuperTall() override { DollEditPanel::FixButtonsForSuperTall(); }
    void Exit() override;
    void LoadFeature(FeaturePtr pFeature) override;
    void VisitProperties(engine::PropertyVisitor& pVisitor) override;
    FilterStripLayout& Strip() { return _strip; }

    const List& HolidayFilterList() const { return Assets(); }
    void SetHolidayFilterList(List pList) { SetAssets(std::move(pList)); }
    bool ShowHolidayButton() const { return _showHolidayButton; }
    void SetShowHolidayButton(bool pShown) { _showHolidayButton = pShown; }
    Holidays CurrentHoliday() const { return _currentHoliday; }
    void SetCurrentHoliday(Holidays pHoliday) { _currentHoliday = pHoliday; }
    // The anchor the overlay in use is drawn at, and whether it hides the hair; both last until
    // another overlay is loaded.
    int CurrentPosition() const { return _currentPosition; }
    bool HidingHair() const { return _hidingHair; }
    engine::Image* HolidayFilterImage() const;

protected:
    void Awake() override;
    void Start() override;
    void Draw(HolidayFilterScriptableObject& pOverlay) override;
    bool Lists(const HolidayFilterScriptableObject& pOverlay) const override {
        return pOverlay.Holiday() == _currentHoliday && FitsDollGender(pOverlay);
    }
    void DecorateButton(DollButtonBox& pBox, const HolidayFilterScriptableObject&, int) override {
        FilterStripLayout::SizeButton(pBox);
    }
    // A record that names no overlay keeps the default doll's, which no panel draws over.
    void FillColorsFromRecord(const Doll&, DollScriptableObject& pDoll) override { _recordNamedOne = pDoll.HolidayFilter().Get() != nullptr; }
    void ApplyFeature(DollScriptableObject& pDoll) override;

private:
    void ChangeHolidayFilter(HolidayFilterScriptableObject& pOverlay);

    FilterStripLayout _strip{-92, std::nullopt};
    engine::SpritePtr _halloweenUnselectedButtonSprite;
    engine::SpritePtr _halloweenSelectedButtonSprite;
    bool _showHolidayButton = true;
    Holidays _currentHoliday = Holidays::Halloween;
    int _currentPosition = 2;
    bool _hidingHair = false;
    bool _recordNamedOne = true;
};

}  // namespace figurio
