#pragma once

#include <map>
#include <memory>

#include "editor/DollButtonBox.h"
#include "editor/DollEditPanel.h"
#include "engine/ui/Text.h"

namespace figurio {

class ScrollingSystem;

// The second-level panel that asks which colour or variant the feature of the panel that
// opened it (the origin) should have. The origin offers the rows (ColorOffer); this panel lays
// them out in one of its views, marks the choice, hands each choice to the offer's callback and
// remembers the rows' scroll positions per origin.
//
//   view          rows                                       offer
//   single colour the base's two rows, runs of four           one row
//   two colours   a top and a bottom row, each its own pager  two rows
//   slider        the origin's slider panel                   a slider panel
class DollColorsPanel final : public DollEditPanel {
    FIGURIO_COMPONENT(DollColorsPanel)

public:
    static constexpr std::string_view TITLE_PICK = "Pick a Color";
    static constexpr std::string_view TITLE_PICK_EYES = "Pick a Color!";
    static constexpr std::string_view TITLE_PICK_TWO = "Pick 2 Colors!";
    static constexpr int SINGLE_RUN_LENGTH = 4;
    // Each two-colour row pages by whole screens of three swatches (fewer where fewer fit).
    // Whole pages replace the step 1 / (n / 3 - 1), which stopped short of or between
    // swatches whenever n was not a multiple of three.
    static constexpr float DUAL_COLUMNS_PER_SCREEN = 3;
    static constexpr float LEAVE_ROW_SPACING = 55;

    void InitializeColorPanel();
    void DisableColorPanel();
    void Exit() override;
    void RemoveButtons() override;
    // Back to the origin panel, as the back button does.
    bool GoBack() override;
    void FixButtonsForSuperTall() override;

    // The steps of an origin whose colours come in steps (the glasses): the question which,
    // then the frame colours or the shade colours with the shade's slider.
    void ShowGlassesSelectionPanel();
    void ShowGlassesColorsButtons();
    void ShowShadeColorPanel();

    void FixButtonsFour();
    void FixButtonsSix();
    void FixButtonsEight();
    static int GetDualPaddingValue(float pScreenRatio);
    static float GetDualSpacingValue(float pScreenRatio);

    // The remembered positions of an origin's rows: the main rows, the top and bottom rows.
    struct ScrollMemory {
        float main = 0;
        float top = 0;
        float bottom = 0;
    };
    ScrollMemory ScrollMemoryOf(const DollEditPanel* pOrigin) const;

    DollEditPanel* OriginPanel() const { return _originPanel.Get(); }
    DollButtonBox* PreviousSelectedDualTop() const { return _previousSelectedDualTop.Get(); }
    DollButtonBox* PreviousSelectedDualBottom() const { return _previousSelectedDualBottom.Get(); }
    const std::string& Title() const;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;
    // The two rows' swatch templates are prefabs of their own, which a property cannot name.
    void SetDualTemplates(const engine::GameObject* pTop, const engine::GameObject* pBottom) {
        _dualTopTemplate = pTop;
        _dualBottomTemplate = pBottom;
    }


protected:
    void Awake() override;

private:
    void SetTitle(std::string_view pTitle);
    void ApplyDualMetrics(bool pTopOnly);
    void ApplySpacing(ColorOffer::Spacing pSpacing);
    void ShowOffer();
    void ShowStep(size_t pStep);
    void ShowSlider(engine::GameObject& pSliderPanel);
    void ShowSingleRow(const ColorOffer::Row& pRow);
    void ShowDualRows();
    // A swatch of the single-colour view or of a two-colour row (pRow 0 main, 1 top, 2 bottom),
    // with its click bound to the offer's row pOfferRow.
    DollButtonBox* MakeSwatch(int pRow, int pIndex, const ColorOffer::Row& pOfferRow, size_t pOfferRowIndex,
                              const ColorOffer::Swatch& pSwatch);
    // A click on a swatch of the offer's row pOfferRow.
    void Choose(size_t pOfferRow, const FeaturePtr& pFeature, DollButtonBox* pBox);
    void Mark(DollButtonBox* pBox);
    static void Unmark(DollButtonBox* pBox);
    void SetBackButtonAction(void (DollColorsPanel::*pAction)());
    engine::Routine WaitBeforeFixingScrollNormal(float pScroll);
    engine::Routine WaitBeforeFixingScrollDual(float pScrollTop, float pScrollBot);

    engine::SpritePtr _colorIconDefaultSprite;
    engine::SpritePtr _colorIconSelectedSprite;
    engine::Handle<engine::Image> _colorIconImage;
    engine::Handle<engine::GameObject> _categoriesRow;
    engine::Handle<engine::GameObject> _colorText;
    engine::Handle<engine::Text> _colorTextText;
    engine::Handle<engine::GameObject> _buttonsScrollView;
    engine::Handle<engine::GameObject> _frecklesTransparencyPanel;
    engine::Handle<engine::GameObject> _backgroundBlurPanel;
    engine::Handle<engine::GameObject> _oneColorView;
    engine::Handle<engine::GameObject> _dualColorView;
    engine::Handle<engine::GameObject> _dualTop;
    engine::Handle<engine::GameObject> _dualBottom;
    const engine::GameObject* _dualTopTemplate = nullptr;
    const engine::GameObject* _dualBottomTemplate = nullptr;
    engine::Handle<engine::ScrollRect> _dualTopScrollRect;
    engine::Handle<engine::ScrollRect> _dualBottomScrollRect;
    engine::Handle<ScrollingSystem> _dualTopScrolling;
    engine::Handle<ScrollingSystem> _dualBottomScrolling;
    engine::Handle<engine::HorizontalLayoutGroup> _dualTopContentLayout;
    engine::Handle<engine::HorizontalLayoutGroup> _dualBottomContentLayout;
    engine::Handle<engine::GameObject> _glassesSelectionPanel;
    engine::Handle<engine::GameObject> _glassesShadeTransparencyPanel;
    engine::Handle<engine::Button> _backButton;

    engine::Handle<DollEditPanel> _originPanel;
    ColorOffer _offer;
    // The offer of an origin with steps, kept while one of its steps is shown.
    ColorOffer _stepsOffer;
    engine::Handle<DollButtonBox> _previousSelectedDualTop;
    engine::Handle<DollButtonBox> _previousSelectedDualBottom;
    // Keyed by the origin panel, which lives as long as this panel (the editor scene).
    std::map<const DollEditPanel*, ScrollMemory> _scrollMemory;
    std::string _title;
};

}  // namespace figurio
