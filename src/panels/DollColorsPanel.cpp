#include "panels/DollColorsPanel.h"

#include <cmath>

#include "data/DollScriptableObject.h"
#include "editor/DollCreatorManager.h"
#include "editor/DollEditButton.h"
#include "editor/ScrollingSystem.h"
#include "editor/TallScreen.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "panels/DollEyebrowsStylePanel.h"
#include "panels/DollEyesPanel.h"
#include "panels/StageBinding.h"

namespace figurio {
namespace {
constexpr float PADDING_SLOPE = -25.802464f;
constexpr float PADDING_OFFSET = -4.129154f;
constexpr float SPACING_SLOPE = -196.09872f;
constexpr float SPACING_OFFSET = 428.61844f;
enum Row { MAIN_ROWS = 0, TOP_ROW = 1, BOTTOM_ROW = 2 };
}  // namespace

void DollColorsPanel::Awake() {
    DollEditPanel::Awake();
    engine::Log("Initialized colors panel");
}

void DollColorsPanel::BindColors(const ColorsBinding& pBinding) {
    _colorIconDefaultSprite = pBinding.colorIconDefaultSprite;
    _colorIconSelectedSprite = pBinding.colorIconSelectedSprite;
    _colorIconImage = pBinding.colorIconImage;
    _categoriesRow = pBinding.categoriesRow;
    _colorText = pBinding.colorText;
    _colorTextText = pBinding.colorTextText;
    _buttonsScrollView = pBinding.buttonsScrollView;
    _frecklesTransparencyPanel = pBinding.frecklesTransparencyPanel;
    _backgroundBlurPanel = pBinding.backgroundBlurPanel;
    _oneColorView = pBinding.oneColorView;
    _dualColorView = pBinding.dualColorView;
    _dualTop = pBinding.dualTop;
    _dualBottom = pBinding.dualBottom;
    _dualTopTemplate = pBinding.dualTopTemplate;
    _dualBottomTemplate = pBinding.dualBottomTemplate;
    _dualTopScrollRect = pBinding.dualTopScrollRect;
    _dualBottomScrollRect = pBinding.dualBottomScrollRect;
    _dualTopScrolling = pBinding.dualTopScrolling;
    _dualBottomScrolling = pBinding.dualBottomScrolling;
    _dualTopContentLayout = pBinding.dualTop ? pBinding.dualTop->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    _dualBottomContentLayout =
        pBinding.dualBottom ? pBinding.dualBottom->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    _glassesSelectionPanel = pBinding.glassesSelectionPanel;
    _glassesShadeTransparencyPanel = pBinding.glassesShadeTransparencyPanel;
    _backButton = pBinding.backButton;
}

const std::string& DollColorsPanel::Title() const { return _title; }

void DollColorsPanel::SetTitle(std::string_view pTitle) {
    _title = std::string(pTitle);
    if (engine::Text* text = _colorTextText.Get()) {
        text->SetText(_title);
    }
}

void DollColorsPanel::SetBackButtonAction(void (DollColorsPanel::*pAction)()) {
    if (engine::Button* back = _backButton.Get()) {
        back->OnClick().RemoveAllListeners();
        back->OnClick().AddListener([this, pAction] { (this->*pAction)(); });
    }
}

void DollColorsPanel::InitializeColorPanel() {
    if (_isActive) {
        DisableColorPanel();
        return;
    }
    SetBackButtonAction(&DollColorsPanel::DisableColorPanel);
    StageBinding::Show(_dualColorView, false);
    StageBinding::Show(_oneColorView, true);
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetColumnsPerScreen(4);
        scrolling->SetDoCheck(true);
    }
    DollCreatorManager* manager = Manager();
    if (manager) {
        engine::Log("Initializing panel: " + GetGameObject().Name());
        if (DollEditPanel* current = manager->CurrentPanel()) {
            current->Exit();
        }
    }
    StageBinding::Show(_colorText, true);
    _isActive = true;
    if (engine::Image* icon = _colorIconImage.Get()) {
        icon->SetSprite(_colorIconSelectedSprite);
    }
    engine::Log("Initialize color panel");
    _originPanel = manager ? manager->CurrentPanel() : nullptr;
    if (manager) {
        manager->SetCurrentPanel(this);
    }
    DollEditPanel* origin = _originPanel.Get();
    engine::Log("Origin panel? " + (origin ? origin->GetGameObject().Name() : std::string("none")));
    SetTitle(TITLE_PICK);
    // Dispatch on the origin's class, first match in this order: eyebrows, necklace, glasses,
    // earrings, hairstyle, beard, outfit (and sweater), freckles, background, eyes. The
    // families whose panels are not in the editor yet have no branch; such an origin shows the
    // empty single-colour view.
    if (auto* eyebrows = dynamic_cast<DollEyebrowsStylePanel*>(origin)) {
        FixButtonsEight();
        _eyebrowsPanel = eyebrows;
        ShowEyebrowsColors();
    } else if (auto* eyes = dynamic_cast<DollEyesPanel*>(origin)) {
        _eyesPanel = eyes;
        ShowEyesColors();
    }
    SetCurrentSelectedDollFeature();
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->PrepareScroll();
        if (scrolling->ButtonsOnTop() <= scrolling->ColumnsPerScreen()) {
            scrolling->RemoveButtons();
        }
    }
}

void DollColorsPanel::FixButtonsForSuperTall() { engine::Log("overriding fixing buttons and doing nothing"); }

void DollColorsPanel::FixButtonsFour() {
    if (!TallScreen::IsActive()) {
        return;
    }
    engine::Log("Fix four buttons on color");
    SetRowsSpacing(44);
    SetRowsPadding(-20, -20);
}

void DollColorsPanel::FixButtonsSix() {
    if (!TallScreen::IsActive()) {
        return;
    }
    engine::Log("Fix six buttons on color");
    SetRowsSpacing(110);
    SetRowsPadding(-20, -20);
}

void DollColorsPanel::FixButtonsEight() {
    if (!TallScreen::IsActive()) {
        return;
    }
    engine::Log("Fix eight buttons on color");
    SetRowsSpacing(16);
    SetRowsPadding(-40, -40);
}

int DollColorsPanel::GetDualPaddingValue(float pScreenRatio) {
    const float product = pScreenRatio * PADDING_SLOPE;
    const float padding = product + PADDING_OFFSET;
    const int rounded = static_cast<int>(std::nearbyint(padding));
    engine::Log("Received screen ratio: " + std::to_string(pScreenRatio));
    engine::Log("m: " + std::to_string(PADDING_SLOPE));
    engine::Log("b: " + std::to_string(PADDING_OFFSET));
    engine::Log("Spacing: " + std::to_string(rounded));
    return rounded;
}

float DollColorsPanel::GetDualSpacingValue(float pScreenRatio) {
    const float product = pScreenRatio * SPACING_SLOPE;
    const float spacing = product + SPACING_OFFSET;
    engine::Log("Received screen ratio: " + std::to_string(pScreenRatio));
    engine::Log("m: " + std::to_string(SPACING_SLOPE));
    engine::Log("b: " + std::to_string(SPACING_OFFSET));
    engine::Log("Spacing: " + std::to_string(spacing));
    return spacing;
}

float DollColorsPanel::DetermineDualScrollAmount(int pAmount) {
    return 1.0f / (static_cast<float>(pAmount) / 3.0f - 1.0f);
}

void DollColorsPanel::ApplyDualMetrics(bool pTopOnly) {
    const float height = static_cast<float>(engine::Screen::Height());
    const float width = static_cast<float>(engine::Screen::Width());
    const float ratio = height / width;
    engine::Log("Screen height: " + std::to_string(height));
    engine::Log("Screen width: " + std::to_string(width));
    engine::Log("Current ratio: " + std::to_string(ratio));
    const int padding = ratio < 1.5f ? 0 : GetDualPaddingValue(ratio);
    const float spacing = GetDualSpacingValue(ratio);
    for (const auto& layout : {_dualTopContentLayout, _dualBottomContentLayout}) {
        engine::HorizontalLayoutGroup* group = layout.Get();
        if (!group || (pTopOnly && layout == _dualBottomContentLayout)) {
            continue;
        }
        engine::RectOffset offset = group->Padding();
        offset.left = padding;
        offset.right = padding;
        group->SetPadding(offset);
        group->SetSpacing(spacing);
    }
    const engine::HorizontalLayoutGroup* logged = (pTopOnly ? _dualTopContentLayout : _dualBottomContentLayout).Get();
    engine::Log("Padding: " + std::to_string(logged ? logged->Padding().right : 0));
}

DollButtonBox* DollColorsPanel::MakeSwatch(int pRow, int pIndex, DollButtonBox::CheckType pCheckType,
                                           const FeaturePtr& pFeature, const engine::SpritePtr& pPicture,
                                           engine::Color pTint) {
    DollButtonBox* box = nullptr;
    if (pRow == MAIN_ROWS) {
        box = MakeButton(pIndex, SINGLE_RUN_LENGTH, DollButtonBox::ShadowType::eight, pCheckType);
    } else {
        const engine::GameObject* prefab = pRow == TOP_ROW ? _dualTopTemplate : _dualBottomTemplate;
        engine::GameObject* parent = (pRow == TOP_ROW ? _dualTop : _dualBottom).Get();
        if (!prefab) {
            engine::LogError("Colours panel has no swatch template for its two-colour rows");
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(*prefab, parent);
        copy->SetActive(true);
        _panelButtonObjects.emplace_back(copy);
        box = copy->GetComponent<DollButtonBox>();
        if (box) {
            box->Initialize(DollButtonBox::ShadowType::eight, pCheckType);
        }
    }
    if (!box) {
        return nullptr;
    }
    SetButtonPicture(*box, pPicture);
    if (engine::Image* picture = box->ButtonImage()) {
        picture->SetColor(pTint);
    }
    if (DollEditButton* edit = box->EditButton()) {
        edit->SetDollEditFeature(pFeature);
    }
    NameAfter(*box, pFeature.get());
    return box;
}

void DollColorsPanel::Mark(DollButtonBox* pBox) {
    if (pBox) {
        pBox->DoClickSequence();
    }
}

void DollColorsPanel::Unmark(DollButtonBox* pBox) {
    if (pBox) {
        pBox->DisableCheckState();
        pBox->ReturnButtonToNormal();
    }
}

void DollColorsPanel::ShowEyebrowsColors() {
    DollEyebrowsStylePanel* eyebrows = _eyebrowsPanel.Get();
    const DollScriptableObject* doll = CurrentDoll();
    if (!eyebrows || !doll) {
        return;
    }
    const auto& list = eyebrows->EyebrowsColorsList();
    engine::Log("EYEBROWS IN LIST: " + std::to_string(list.size()));
    int index = 0;
    auto add = [&](const std::shared_ptr<EyebrowsColorScriptableObject>& pColour) {
        DollButtonBox* box = MakeSwatch(MAIN_ROWS, index++, DollButtonBox::CheckType::Default, pColour,
                                        eyebrows->ColorButtonIcon(), pColour->EyebrowsHairColor().ToColor());
        if (!box) {
            return;
        }
        if (DollEditButton* edit = box->EditButton()) {
            engine::Handle<DollEditButton> handle(edit);
            edit->OnClick().AddListener([this, handle] {
                if (DollEditButton* button = handle.Get()) {
                    ChangeEyebrowsColor(button->DollEditFeature());
                }
            });
        }
    };
    for (const auto& colour : list) {
        if (!FitsDollGender(*colour)) {
            continue;
        }
        if (colour->CompatibleSkins().empty()) {
            add(colour);
            continue;
        }
        for (const auto& skin : colour->CompatibleSkins()) {
            if (skin.Get() == doll->Skin().Get()) {
                engine::Log("Adding color: " + FeatureLabel(colour.get()));
                add(colour);
            }
        }
    }
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetButtonsOnTop(static_cast<float>(_buttonsOnTop));
    }
    StartRoutine(WaitBeforeFixingScrollNormal(_eyebrowsScrollPosition));
}

void DollColorsPanel::ShowEyesColors() {
    DollEyesPanel* eyes = _eyesPanel.Get();
    const DollScriptableObject* doll = CurrentDoll();
    if (!eyes || !doll) {
        return;
    }
    auto bindRow = [this](DollButtonBox* pBox, DollEyesPanel::EyesSide pSide, bool pPrimary) {
        DollEditButton* edit = pBox ? pBox->EditButton() : nullptr;
        if (!edit) {
            return;
        }
        engine::Handle<DollEditButton> handle(edit);
        engine::Handle<DollButtonBox> boxHandle(pBox);
        edit->OnClick().AddListener([this, handle, boxHandle, pSide, pPrimary] {
            if (DollEditButton* button = handle.Get()) {
                ChangeEyeColor(button->DollEditFeature(), boxHandle.Get(), static_cast<int>(pSide), pPrimary);
            }
        });
    };
    const auto& list = eyes->EyesList();
    if (!eyes->Heterochromia()) {
        SetTitle(TITLE_PICK_EYES);
        int index = 0;
        for (const auto& colour : list) {
            if (!FitsDollGender(*colour)) {
                continue;
            }
            DollButtonBox* box = MakeSwatch(MAIN_ROWS, index++, DollButtonBox::CheckType::Default, colour,
                                            eyes->ColorButtonIcon(), colour->BaseColor().ToColor());
            bindRow(box, DollEyesPanel::EyesSide::Both, true);
            if (box && colour.get() == doll->Eyes().Get()) {
                _previousSelectedDualTop = box;
                Mark(box);
            }
        }
        if (ScrollingSystem* scrolling = Scrolling()) {
            scrolling->SetButtonsOnTop(static_cast<float>(_buttonsOnTop));
        }
        return;
    }
    SetTitle(TITLE_PICK_TWO);
    ApplyDualMetrics(false);
    StageBinding::Show(_dualColorView, true);
    StageBinding::Show(_oneColorView, false);
    for (int row : {TOP_ROW, BOTTOM_ROW}) {
        const bool top = row == TOP_ROW;
        int count = 0;
        for (const auto& colour : list) {
            if (!FitsDollGender(*colour)) {
                continue;
            }
            DollButtonBox* box = MakeSwatch(row, count++, top ? DollButtonBox::CheckType::Left : DollButtonBox::CheckType::Right,
                                            colour, eyes->ColorButtonIcon(), colour->BaseColor().ToColor());
            bindRow(box, top ? DollEyesPanel::EyesSide::Left : DollEyesPanel::EyesSide::Right, top);
            if (box && colour.get() == doll->Eyes().Get()) {
                (top ? _previousSelectedDualTop : _previousSelectedDualBottom) = box;
                Mark(box);
            }
        }
        if (ScrollingSystem* scrolling = (top ? _dualTopScrolling : _dualBottomScrolling).Get()) {
            scrolling->SetScrollAmount(DetermineDualScrollAmount(count));
        }
        if (engine::ScrollRect* scroll = (top ? _dualTopScrollRect : _dualBottomScrollRect).Get()) {
            FitScrollContent(*scroll, {(top ? _dualTop : _dualBottom).Get()});
        }
    }
}

void DollColorsPanel::ChangeEyebrowsColor(const FeaturePtr& pFeature) {
    if (engine::GameObject* selected = _currentSelectedButton.Get()) {
        Unmark(selected->GetComponent<DollButtonBox>());
    }
    _currentSelectedDollFeature = pFeature;
    OnFeatureSelect();
    if (!pFeature) {
        engine::Log("Feature is null!");
    }
    if (DollEyebrowsStylePanel* eyebrows = _eyebrowsPanel.Get()) {
        eyebrows->ChangeEyebrowsColor(pFeature);
    }
}

void DollColorsPanel::ChangeEyeColor(const FeaturePtr& pFeature, DollButtonBox* pBox, int pSide, bool pPrimary) {
    engine::Handle<DollButtonBox>& marked = pPrimary ? _previousSelectedDualTop : _previousSelectedDualBottom;
    Unmark(marked.Get());
    marked = pBox;
    Mark(pBox);
    if (DollEyesPanel* eyes = _eyesPanel.Get()) {
        eyes->ChangeEyesColor(pFeature, static_cast<DollEyesPanel::EyesSide>(pSide));
    }
}

engine::Routine DollColorsPanel::WaitBeforeFixingScrollNormal(float pScroll) {
    co_await engine::EndOfFrame{};
    if (engine::ScrollRect* scroll = ScrollView()) {
        scroll->SetHorizontalNormalizedPosition(pScroll);
        engine::Log("Changed scroll amount on colors: " + std::to_string(scroll->HorizontalNormalizedPosition()));
    }
}

engine::Routine DollColorsPanel::WaitBeforeFixingScrollDual(float pScrollTop, float pScrollBot) {
    co_await engine::EndOfFrame{};
    if (engine::ScrollRect* top = _dualTopScrollRect.Get()) {
        top->SetHorizontalNormalizedPosition(pScrollTop);
    }
    if (engine::ScrollRect* bottom = _dualBottomScrollRect.Get()) {
        bottom->SetHorizontalNormalizedPosition(pScrollBot);
    }
    if (engine::ScrollRect* scroll = ScrollView()) {
        engine::Log("Changed scroll amount on colors: " + std::to_string(scroll->HorizontalNormalizedPosition()));
    }
}

void DollColorsPanel::Exit() {
    StageBinding::Show(_frecklesTransparencyPanel, false);
    StageBinding::Show(_backgroundBlurPanel, false);
    StageBinding::Show(_glassesSelectionPanel, false);
    SetRowsSpacing(LEAVE_ROW_SPACING);
    _buttonsOnTop = 0;
    if (engine::Image* icon = _colorIconImage.Get()) {
        icon->SetSprite(_colorIconDefaultSprite);
    }
    StageBinding::Show(_buttonsScrollView, true);
    StageBinding::Show(_categoriesRow, true);
    StageBinding::Show(_colorText, false);
    StageBinding::Show(_dualColorView, false);
    StageBinding::Show(_oneColorView, true);
    _isActive = false;
    const float position = ScrollView() ? ScrollView()->HorizontalNormalizedPosition() : 0.0f;
    SetCurrentScrollAmount(position);
    engine::Log("Scroll amount on leave: " + std::to_string(position));
    if (dynamic_cast<DollEyebrowsStylePanel*>(_originPanel.Get())) {
        _eyebrowsScrollPosition = position;
    }
    DollEditPanel::Exit();
}

void DollColorsPanel::RemoveButtons() {
    for (const auto& rowHandle : {_dualTop, _dualBottom}) {
        engine::GameObject* row = rowHandle.Get();
        if (!row) {
            continue;
        }
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            engine::GameObject* child = row->GetChild(i);
            if (DollButtonBox* box = child->GetComponent<DollButtonBox>(); box && box->EditButton()) {
                box->EditButton()->OnClick().RemoveAllListeners();
            }
            child->SetActive(false);
            engine::Destroy(child);
        }
    }
    DollEditPanel::RemoveButtons();
}

void DollColorsPanel::DisableColorPanel() {
    engine::Log("Disabling color");
    _isActive = false;
    StageBinding::Show(_categoriesRow, true);
    StageBinding::Show(_colorText, false);
    if (engine::Image* icon = _colorIconImage.Get()) {
        icon->SetSprite(_colorIconDefaultSprite);
    }
    if (DollEditPanel* origin = _originPanel.Get()) {
        origin->Initialize();
    }
}

}  // namespace figurio
