#pragma once

#include <memory>

#include "editor/DollButtonBox.h"
#include "editor/DollEditPanel.h"
#include "engine/ui/Text.h"

namespace figurio {

class DollEyebrowsStylePanel;
class DollEyesPanel;
class ScrollingSystem;

// The second-level panel that asks which colour or variant the feature of the panel that
// opened it (the origin) should have. It shows swatches built from the origin's lists in one
// of its views and hands each choice back to the origin, which draws and stores it.
//
//   view          rows                                       origins served here
//   single colour the base's two rows, runs of four           eyebrows, eyes alike
//   two colours   a top and a bottom row, each its own pager  eyes one per side
// Further origins join the dispatch of InitializeColorPanel in its documented order.
class DollColorsPanel final : public DollEditPanel {
    FIGURIO_COMPONENT(DollColorsPanel)

public:
    static constexpr std::string_view TITLE_PICK = "Pick a Color";
    static constexpr std::string_view TITLE_PICK_EYES = "Pick a Color!";
    static constexpr std::string_view TITLE_PICK_TWO = "Pick 2 Colors!";
    static constexpr int SINGLE_RUN_LENGTH = 4;
    static constexpr float LEAVE_ROW_SPACING = 55;

    void InitializeColorPanel();
    void DisableColorPanel();
    void Exit() override;
    void RemoveButtons() override;
    void FixButtonsForSuperTall() override;

    void FixButtonsFour();
    void FixButtonsSix();
    void FixButtonsEight();
    static int GetDualPaddingValue(float pScreenRatio);
    static float GetDualSpacingValue(float pScreenRatio);
    static float DetermineDualScrollAmount(int pAmount);

    // Choice handlers.
    void ChangeEyebrowsColor(const FeaturePtr& pFeature);
    void ChangeEyeColor(const FeaturePtr& pFeature, DollButtonBox* pBox, int pSide, bool pPrimary);

    DollEditPanel* OriginPanel() const { return _originPanel.Get(); }
    DollButtonBox* PreviousSelectedDualTop() const { return _previousSelectedDualTop.Get(); }
    DollButtonBox* PreviousSelectedDualBottom() const { return _previousSelectedDualBottom.Get(); }
    float EyebrowsScrollPosition() const { return _eyebrowsScrollPosition; }
    const std::string& Title() const;

    struct ColorsBinding {
        engine::SpritePtr colorIconDefaultSprite, colorIconSelectedSprite;
        engine::Image* colorIconImage = nullptr;
        engine::GameObject* categoriesRow = nullptr;
        engine::GameObject* colorText = nullptr;
        engine::Text* colorTextText = nullptr;
        engine::GameObject* buttonsScrollView = nullptr;
        engine::GameObject* frecklesTransparencyPanel = nullptr;
        engine::GameObject* backgroundBlurPanel = nullptr;
        engine::GameObject* oneColorView = nullptr;
        engine::GameObject* dualColorView = nullptr;
        engine::GameObject* dualTop = nullptr;
        engine::GameObject* dualBottom = nullptr;
        const engine::GameObject* dualTopTemplate = nullptr;
        const engine::GameObject* dualBottomTemplate = nullptr;
        engine::ScrollRect* dualTopScrollRect = nullptr;
        engine::ScrollRect* dualBottomScrollRect = nullptr;
        ScrollingSystem* dualTopScrolling = nullptr;
        ScrollingSystem* dualBottomScrolling = nullptr;
        engine::GameObject* glassesSelectionPanel = nullptr;
        engine::GameObject* glassesShadeTransparencyPanel = nullptr;
        engine::Button* backButton = nullptr;
    };
    void BindColors(const ColorsBinding& pBinding);

protected:
    void Awake() override;

private:
    void SetTitle(std::string_view pTitle);
    void ApplyDualMetrics(bool pTopOnly);
    void ShowEyebrowsColors();
    void ShowEyesColors();
    // A swatch of the single-colour view or of a two-colour row (pRow 0 main, 1 top, 2 bottom).
    DollButtonBox* MakeSwatch(int pRow, int pIndex, DollButtonBox::CheckType pCheckType, const FeaturePtr& pFeature,
                              const engine::SpritePtr& pPicture, engine::Color pTint);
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
    engine::Handle<DollEyebrowsStylePanel> _eyebrowsPanel;
    engine::Handle<DollEyesPanel> _eyesPanel;
    engine::Handle<DollButtonBox> _previousSelectedDualTop;
    engine::Handle<DollButtonBox> _previousSelectedDualBottom;
    float _eyebrowsScrollPosition = 0;
    std::string _title;
};

}  // namespace figurio
