/*
 * Runs the colour step of the doll editor: it takes over from the open panel, asks that panel for
 * a ColorOffer and turns the offer into swatches or a slider. InitializeColorPanel does the
 * takeover, ShowOffer picks the view and MakeSwatch builds the buttons, whose clicks come back
 * through Choose to the offer's callback. Views, clicks and the clean-up in Exit all read _offer,
 * so what the old offer showed must be put away before it is replaced. An origin with steps also
 * fills _stepsOffer, from which each step's offer is made.
 */
#include "panels/DollColorsPanel.h"

#include <algorithm>
#include <cmath>

#include "data/DollScriptableObject.h"
#include "editor/DollEditButton.h"
#include "editor/ScrollingSystem.h"
#include "editor/TallScreen.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Screen.h"

namespace figurio {
namespace {
// Straight line for the two-colour rows' side padding against screen height divided by width:
// padding = slope * ratio + offset. The spacing pair below works the same way. Both slopes are
// negative, so a taller screen gets less of each.
constexpr float PADDING_SLOPE = -25.802464f;
constexpr float PADDING_OFFSET = -4.129154f;
constexpr float SPACING_SLOPE = -196.09872f;
constexpr float SPACING_OFFSET = 428.61844f;
// Values for MakeSwatch's pRow. The value decides which parent a swatch gets and which handle
// remembers it when it is marked.
enum Row { MAIN_ROWS = 0, TOP_ROW = 1, BOTTOM_ROW = 2 };
}  // namespace

// Finds the layout groups on the row objects, which themselves come in by property. A row that is
// not linked leaves its handle empty, and ApplyDualMetrics passes over it.
void DollColorsPanel::Awake() {
    DollEditPanel::Awake();
    if (engine::GameObject* top = _dualTop.Get()) _dualTopContentLayout = top->GetComponent<engine::HorizontalLayoutGroup>();
    if (engine::GameObject* bottom = _dualBottom.Get()) {
        _dualBottomContentLayout = bottom->GetComponent<engine::HorizontalLayoutGroup>();
    }
    engine::Log("Initialized colors panel");
}

// The row layouts are absent here because Awake looks them up, and the swatch templates because
// SetDualTemplates hands them over.
void DollColorsPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    DollEditPanel::VisitProperties(pVisitor);
    pVisitor.Property("_colorIconDefaultSprite", _colorIconDefaultSprite);
    pVisitor.Property("_colorIconSelectedSprite", _colorIconSelectedSprite);
    pVisitor.Property("_colorIconImage", _colorIconImage);
    pVisitor.Property("_categoriesRow", _categoriesRow);
    pVisitor.Property("_colorText", _colorText);
    pVisitor.Property("_colorTextText", _colorTextText);
    pVisitor.Property("_buttonsScrollView", _buttonsScrollView);
    pVisitor.Property("_frecklesTransparencyPanel", _frecklesTransparencyPanel);
    pVisitor.Property("_backgroundBlurPanel", _backgroundBlurPanel);
    pVisitor.Property("_oneColorView", _oneColorView);
    pVisitor.Property("_dualColorView", _dualColorView);
    pVisitor.Property("_dualTop", _dualTop);
    pVisitor.Property("_dualBottom", _dualBottom);
    pVisitor.Property("_dualTopScrollRect", _dualTopScrollRect);
    pVisitor.Property("_dualBottomScrollRect", _dualBottomScrollRect);
    pVisitor.Property("_dualTopScrolling", _dualTopScrolling);
    pVisitor.Property("_dualBottomScrolling", _dualBottomScrolling);
    pVisitor.Property("_glassesSelectionPanel", _glassesSelectionPanel);
    pVisitor.Property("_glassesShadeTransparencyPanel", _glassesShadeTransparencyPanel);
    pVisitor.Property("_backButton", _backButton);
}

const std::string& DollColorsPanel::Title() const { return _title; }

// Stores the title before looking for the text widget, so Title() gives the current one even when
// no widget is linked.
void DollColorsPanel::SetTitle(std::string_view pTitle) {
    _title = std::string(pTitle);
    if (engine::Text* text = _colorTextText.Get()) {
        text->SetText(_title);
    }
}

// Gives the back button exactly one action. The old listeners go first, otherwise a press in a
// glasses step would run the step's action and the leave action together. GoBack invokes the same
// button, so this also decides what the back key does.
void DollColorsPanel::SetBackButtonAction(void (DollColorsPanel::*pAction)()) {
    if (engine::Button* back = _backButton.Get()) {
        back->OnClick().RemoveAllListeners();
        back->OnClick().AddListener([this, pAction] { (this->*pAction)(); });
    }
}

// Opens the panel, or closes it when it is already open, so a second call works as a toggle.
// Opening keeps a fixed order: the current panel exits, is recorded as the origin, gives its place
// in the host to this panel and only then is asked for its offer.
void DollColorsPanel::InitializeColorPanel() {
    if (_isActive) {
        DisableColorPanel();
        return;
    }
    SetBackButtonAction(&DollColorsPanel::DisableColorPanel);
    engine::SetActive(_dualColorView, false);
    engine::SetActive(_oneColorView, true);
    if (ScrollingSystem* scrolling = Scrolling()) {
        // A starting width only; ShowSingleRow replaces it with the row's own runLength.
        scrolling->SetColumnsPerScreen(4);
        scrolling->SetDoCheck(true);
    }
    PanelHost* host = Host();
    if (host) {
        engine::Log("Initializing panel: " + GetGameObject().Name());
        if (DollEditPanel* current = host->CurrentPanel()) {
            current->Exit();
        }
    }
    engine::SetActive(_colorText, true);
    _isActive = true;
    if (engine::Image* icon = _colorIconImage.Get()) {
        icon->SetSprite(_colorIconSelectedSprite);
    }
    engine::Log("Initialize color panel");
    // Read before SetCurrentPanel(this). The other way round the panel would record itself as its
    // origin, ask itself for colours and later return to itself.
    _originPanel = host ? host->CurrentPanel() : nullptr;
    if (host) {
        host->SetCurrentPanel(this);
    }
    DollEditPanel* origin = _originPanel.Get();
    engine::Log("Origin panel? " + (origin ? origin->GetGameObject().Name() : std::string("none")));
    // An origin that offers nothing (or no origin) shows the empty single-colour view.
    _offer = origin ? origin->OfferColors() : ColorOffer{};
    // An offer with steps opens on the question instead of on swatches. It is kept aside because
    // each step overwrites _offer with an offer of its own.
    if (!_offer.steps.empty()) {
        _stepsOffer = _offer;
        ShowGlassesSelectionPanel();
        return;
    }
    ShowOffer();
}

// Chooses the view from what the offer holds. A slider without rows stands alone, one row without
// a slider goes to the base's rows, and everything else with rows goes to the two-colour view: two
// rows, or one row plus a slider, which then uses the top row only. An offer with neither adds no
// swatches, but its title and spacing are still applied.
void DollColorsPanel::ShowOffer() {
    SetTitle(_offer.title);
    ApplySpacing(_offer.spacing);
    if (_offer.sliderPanel && _offer.rows.empty()) {
        ShowSlider(*_offer.sliderPanel);
    } else if (_offer.rows.size() == 1 && !_offer.sliderPanel) {
        ShowSingleRow(_offer.rows.front());
    } else if (!_offer.rows.empty()) {
        ShowDualRows();
        if (_offer.sliderPanel) {
            _offer.sliderPanel->SetActive(true);
        }
    }
    // Has to follow the building of the swatches, since ShowSingleRow finds the selected feature
    // while it makes them.
    SetCurrentSelectedDollFeature();
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->PrepareScroll();
        // A top row that fits on one screen needs no paging: four swatches at four columns lead to
        // RemoveButtons, five do not.
        if (scrolling->ButtonsOnTop() <= scrolling->ColumnsPerScreen()) {
            scrolling->RemoveButtons();
        }
    }
}

// Shows the question both on opening and on the way back from a step. The swatches of the step
// left behind are removed and the offer with steps becomes current again, so that another step can
// be picked and Exit goes by that offer.
void DollColorsPanel::ShowGlassesSelectionPanel() {
    engine::Log("Showing glasses selection");
    SetBackButtonAction(&DollColorsPanel::DisableColorPanel);
    // Must come before _offer is replaced below, as the step's offer is the one that points to the
    // slider being hidden.
    if (_offer.sliderPanel) {
        _offer.sliderPanel->SetActive(false);
    }
    _offer = _stepsOffer;
    SetTitle(_offer.title);
    engine::SetActive(_glassesShadeTransparencyPanel, false);
    engine::SetActive(_dualColorView, false);
    engine::SetActive(_oneColorView, true);
    RemoveButtons();
    // ShowSingleRow reports this count to the scrolling, so a leftover would make the next step's
    // top row look longer than it is.
    _buttonsOnTop = 0;
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->RemoveButtons();
    }
    engine::SetActive(_glassesSelectionPanel, true);
}

void DollColorsPanel::ShowGlassesColorsButtons() { ShowStep(0); }

void DollColorsPanel::ShowShadeColorPanel() { ShowStep(1); }

// Opens one step: 0 for ShowGlassesColorsButtons, 1 for ShowShadeColorPanel. An index past the
// last step, or a closed panel, changes nothing. Back now leads to the question instead of to the
// origin.
void DollColorsPanel::ShowStep(size_t pStep) {
    if (pStep >= _stepsOffer.steps.size() || !_isActive) {
        return;
    }
    SetBackButtonAction(&DollColorsPanel::ShowGlassesSelectionPanel);
    engine::SetActive(_glassesSelectionPanel, false);
    // The step's function is called through _stepsOffer, so writing its result into _offer leaves
    // the function and its neighbours in place for the next choice.
    _offer = _stepsOffer.steps[pStep]();
    ShowOffer();
}

// Looks the origin up without adding an entry. An origin that has no entry yet gets zero for all
// three positions.
DollColorsPanel::ScrollMemory DollColorsPanel::ScrollMemoryOf(const DollEditPanel* pOrigin) const {
    auto found = _scrollMemory.find(pOrigin);
    return found == _scrollMemory.end() ? ScrollMemory{} : found->second;
}

// None leaves the rows as they stand. The other two have an effect only on a tall screen, since
// each Fix method checks that itself.
void DollColorsPanel::ApplySpacing(ColorOffer::Spacing pSpacing) {
    switch (pSpacing) {
        case ColorOffer::Spacing::None: break;
        case ColorOffer::Spacing::Four: FixButtonsFour(); break;
        case ColorOffer::Spacing::Eight: FixButtonsEight(); break;
    }
}

// The button scroll view makes room for the slider. Exit reverses both: it hides the slider and
// switches the scroll view on again.
void DollColorsPanel::ShowSlider(engine::GameObject& pSliderPanel) {
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->RemoveButtons();
    }
    engine::SetActive(_buttonsScrollView, false);
    pSliderPanel.SetActive(true);
}

// Replaces the base's adjustment with nothing but a log line; here the offer's Spacing decides,
// through ApplySpacing.
void DollColorsPanel::FixButtonsForSuperTall() { engine::Log("overriding fixing buttons and doing nothing"); }

// Negative padding lets the rows reach 20 past their edges on each side. Other screens keep the
// layout they have.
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

// Packs the rows closer than FixButtonsFour does: 16 between swatches instead of 44, and 40 past
// each side instead of 20.
void DollColorsPanel::FixButtonsEight() {
    if (!TallScreen::IsActive()) {
        return;
    }
    engine::Log("Fix eight buttons on color");
    SetRowsSpacing(16);
    SetRowsPadding(-40, -40);
}

// Works out the side padding and rounds it to a whole number. A 16 by 9 portrait screen has ratio
// 1.778: -45.871 - 4.129 is about -50.0, so the result is -50. At ratio 2.0 the sum is -55.73 and
// the result -56.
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

// Works out the gap between swatches, left unrounded. At ratio 1.778 it is 428.62 - 348.62, about
// 80; at 2.0 it is about 36.4. Past a ratio of roughly 2.186 the line drops below zero and
// neighbouring swatches begin to overlap.
float DollColorsPanel::GetDualSpacingValue(float pScreenRatio) {
    const float product = pScreenRatio * SPACING_SLOPE;
    const float spacing = product + SPACING_OFFSET;
    engine::Log("Received screen ratio: " + std::to_string(pScreenRatio));
    engine::Log("m: " + std::to_string(SPACING_SLOPE));
    engine::Log("b: " + std::to_string(SPACING_OFFSET));
    engine::Log("Spacing: " + std::to_string(spacing));
    return spacing;
}

// Fits the two-colour rows to the screen. With pTopOnly, used when a single row stands beside a
// slider, the bottom layout keeps its values.
void DollColorsPanel::ApplyDualMetrics(bool pTopOnly) {
    const float height = static_cast<float>(engine::Screen::Height());
    const float width = static_cast<float>(engine::Screen::Width());
    // Both sides are floats by now; whole-number division would turn 1920 / 1080 into 1 and lose
    // the ratio.
    const float ratio = height / width;
    engine::Log("Screen height: " + std::to_string(height));
    engine::Log("Screen width: " + std::to_string(width));
    engine::Log("Current ratio: " + std::to_string(ratio));
    // Below 1.5 the padding line is not used. At exactly 1.5 it is, so the padding jumps from 0 to
    // -43 there. The spacing has no such cut.
    const int padding = ratio < 1.5f ? 0 : GetDualPaddingValue(ratio);
    const float spacing = GetDualSpacingValue(ratio);
    for (const auto& layout : {_dualTopContentLayout, _dualBottomContentLayout}) {
        engine::HorizontalLayoutGroup* group = layout.Get();
        if (!group || (pTopOnly && layout == _dualBottomContentLayout)) {
            continue;
        }
        // Changed as a copy and written back, so the sides other than left and right keep their
        // values.
        engine::RectOffset offset = group->Padding();
        offset.left = padding;
        offset.right = padding;
        group->SetPadding(offset);
        group->SetSpacing(spacing);
    }
    const engine::HorizontalLayoutGroup* logged = (pTopOnly ? _dualTopContentLayout : _dualBottomContentLayout).Get();
    engine::Log("Padding: " + std::to_string(logged ? logged->Padding().right : 0));
}

// Builds one swatch from button to click. The main rows go through the base's MakeButton, placed
// by pIndex; a two-colour row gets a copy of its template and pIndex plays no part. Gives null
// when the template or the button box is missing.
DollButtonBox* DollColorsPanel::MakeSwatch(int pRow, int pIndex, const ColorOffer::Row& pOfferRow, size_t pOfferRowIndex,
                                           const ColorOffer::Swatch& pSwatch) {
    DollButtonBox* box = nullptr;
    if (pRow == MAIN_ROWS) {
        box = MakeButton(pIndex, pOfferRow.runLength, DollButtonBox::ShadowType::eight, pOfferRow.checkType);
    } else {
        const engine::GameObject* prefab = pRow == TOP_ROW ? _dualTopTemplate : _dualBottomTemplate;
        engine::GameObject* parent = (pRow == TOP_ROW ? _dualTop : _dualBottom).Get();
        if (!prefab) {
            engine::LogError("Colours panel has no swatch template for its two-colour rows");
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(*prefab, parent);
        copy->SetActive(true);
        // Recorded before the box is looked up, so that a copy without one is on the list as well.
        _panelButtonObjects.emplace_back(copy);
        box = copy->GetComponent<DollButtonBox>();
        if (box) {
            box->Initialize(DollButtonBox::ShadowType::eight, pOfferRow.checkType);
        }
    }
    if (!box) {
        return nullptr;
    }
    if (pOfferRow.swatchSize) {
        ShowWidePicture(*box, pSwatch.picture, *pOfferRow.swatchSize, pOfferRow.pictureScale);
    } else {
        SetButtonPicture(*box, pSwatch.picture);
    }
    if (engine::Image* picture = box->ButtonImage()) {
        picture->SetColor(pSwatch.tint);
    }
    if (DollEditButton* edit = box->EditButton()) {
        edit->SetDollEditFeature(pSwatch.feature);
        // The listener holds handles, not pointers, so it can tell when its button is gone. The
        // feature is read from the button at the time of the click, and the row is passed as an
        // index into whatever offer is then current.
        engine::Handle<DollEditButton> handle(edit);
        engine::Handle<DollButtonBox> boxHandle(box);
        edit->OnClick().AddListener([this, handle, boxHandle, pOfferRowIndex] {
            if (DollEditButton* button = handle.Get()) {
                Choose(pOfferRowIndex, button->DollEditFeature(), boxHandle.Get());
            }
        });
    }
    NameAfter(*box, pSwatch.feature.get());
    // Marks the swatch whose feature is the very object the offer names. The test for a non-null
    // marked keeps swatches without a feature from matching when nothing is marked. A main row
    // uses the top handle, because it is offer row 0 and Choose looks there for it.
    if (pOfferRow.marking == ColorOffer::Marking::RowMark && pOfferRow.marked &&
        pSwatch.feature.get() == pOfferRow.marked) {
        (pRow == BOTTOM_ROW ? _previousSelectedDualBottom : _previousSelectedDualTop) = box;
        Mark(box);
    }
    return box;
}

// Null is accepted here and in Unmark, because a row's handle is empty until something is marked
// and a clicked box may be gone.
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

// Fills the base's rows from the offer's only row. Each swatch passes 0 as its offer row, which
// Choose needs to find the callback again.
void DollColorsPanel::ShowSingleRow(const ColorOffer::Row& pRow) {
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetColumnsPerScreen(static_cast<float>(pRow.runLength));
    }
    int index = 0;
    for (const ColorOffer::Swatch& swatch : pRow.swatches) {
        MakeSwatch(MAIN_ROWS, index++, pRow, 0, swatch);
        // The doll's current colour is the panel's selection, which the base marks once the
        // swatches are laid out. The doll may hold another copy of the asset than the list's,
        // so the id decides.
        if (pRow.marking == ColorOffer::Marking::Selection && pRow.marked && swatch.feature &&
            swatch.feature->ScriptableID() == pRow.marked->ScriptableID()) {
            _currentSelectedDollFeature = swatch.feature;
        }
    }
    // The count is complete only after the loop, and ShowOffer compares it with the columns per
    // screen afterwards.
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetButtonsOnTop(static_cast<float>(_buttonsOnTop));
    }
    if (_offer.remembersScroll) {
        StartRoutine(WaitBeforeFixingScrollNormal(ScrollMemoryOf(_originPanel.Get()).main));
    }
}

// The first offer row goes to the top and the second to the bottom; further rows are ignored. Each
// row has its own scrolling and its own remembered position.
void DollColorsPanel::ShowDualRows() {
    const size_t rows = std::min<size_t>(_offer.rows.size(), 2);
    ApplyDualMetrics(rows == 1);
    engine::SetActive(_dualColorView, true);
    engine::SetActive(_oneColorView, false);
    for (size_t offerRow = 0; offerRow < rows; ++offerRow) {
        const bool top = offerRow == 0;
        const ColorOffer::Row& row = _offer.rows[offerRow];
        int count = 0;
        for (const ColorOffer::Swatch& swatch : row.swatches) {
            MakeSwatch(top ? TOP_ROW : BOTTOM_ROW, count++, row, offerRow, swatch);
        }
        // Paging is prepared after the row's swatches are in place, so that it works on the full
        // row.
        ScrollingSystem* scrolling = (top ? _dualTopScrolling : _dualBottomScrolling).Get();
        engine::ScrollRect* scroll = (top ? _dualTopScrollRect : _dualBottomScrollRect).Get();
        if (scrolling && scroll) {
            scrolling->SetColumnsPerScreen(DUAL_COLUMNS_PER_SCREEN);
            PreparePages(*scrolling, *scroll, {(top ? _dualTop : _dualBottom).Get()});
        }
    }
    if (_offer.remembersScroll) {
        const ScrollMemory memory = ScrollMemoryOf(_originPanel.Get());
        StartRoutine(WaitBeforeFixingScrollNormal(memory.main));
        StartRoutine(WaitBeforeFixingScrollDual(memory.top, memory.bottom));
    }
}

// Moves the mark first and then tells the origin through the row's callback. A Selection row
// shares the panel's one selection, while other rows keep a mark each, so a choice in the top row
// leaves the bottom one's mark alone. An index that does not fit the current offer is ignored.
void DollColorsPanel::Choose(size_t pOfferRow, const FeaturePtr& pFeature, DollButtonBox* pBox) {
    if (pOfferRow >= _offer.rows.size()) {
        return;
    }
    const ColorOffer::Row& row = _offer.rows[pOfferRow];
    if (row.marking == ColorOffer::Marking::Selection) {
        // The panel's single selection moves, as a feature panel's own buttons do.
        if (engine::GameObject* selected = _currentSelectedButton.Get()) {
            Unmark(selected->GetComponent<DollButtonBox>());
        }
        _currentSelectedDollFeature = pFeature;
        OnFeatureSelect();
    } else {
        engine::Handle<DollButtonBox>& marked = pOfferRow == 0 ? _previousSelectedDualTop : _previousSelectedDualBottom;
        Unmark(marked.Get());
        marked = pBox;
        Mark(pBox);
        if (row.alsoSelects) {
            OnFeatureSelect();
        }
    }
    // The choice callback may reopen panels; it takes a copy of what it needs.
    const auto choose = row.choose;
    if (choose) {
        choose(pFeature);
    }
}

// Restores the main rows' position at the end of the frame, because a normalized position means
// little until the new swatches have been laid out. The scroll view is fetched after the wait, so
// a missing one is skipped.
engine::Routine DollColorsPanel::WaitBeforeFixingScrollNormal(float pScroll) {
    co_await engine::EndOfFrame{};
    if (engine::ScrollRect* scroll = ScrollView()) {
        scroll->SetHorizontalNormalizedPosition(pScroll);
        engine::Log("Changed scroll amount on colors: " + std::to_string(scroll->HorizontalNormalizedPosition()));
    }
}

// Waits in the same way, then restores each two-colour row on its own, so one missing scroll rect
// does not stop the other.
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

// Puts away whatever the panel may have opened, without asking which view was in use, then saves
// the scroll positions and leaves the rest to the base.
void DollColorsPanel::Exit() {
    if (_offer.sliderPanel) {
        _offer.sliderPanel->SetActive(false);
    }
    engine::SetActive(_frecklesTransparencyPanel, false);
    engine::SetActive(_backgroundBlurPanel, false);
    engine::SetActive(_glassesSelectionPanel, false);
    engine::SetActive(_glassesShadeTransparencyPanel, false);
    // Replaces the 44 or 16 that the offer's spacing may have set.
    SetRowsSpacing(LEAVE_ROW_SPACING);
    _buttonsOnTop = 0;
    if (engine::Image* icon = _colorIconImage.Get()) {
        icon->SetSprite(_colorIconDefaultSprite);
    }
    engine::SetActive(_buttonsScrollView, true);
    engine::SetActive(_categoriesRow, true);
    engine::SetActive(_colorText, false);
    engine::SetActive(_dualColorView, false);
    engine::SetActive(_oneColorView, true);
    _isActive = false;
    const float position = ScrollView() ? ScrollView()->HorizontalNormalizedPosition() : 0.0f;
    SetCurrentScrollAmount(position);
    engine::Log("Scroll amount on leave: " + std::to_string(position));
    // _originPanel is still the panel that opened this one, so the positions land under the key
    // the next opening asks for. The first leave creates the entry, and a missing scroll rect
    // leaves its stored value as it was.
    if (_offer.remembersScroll) {
        ScrollMemory& memory = _scrollMemory[_originPanel.Get()];
        memory.main = position;
        if (engine::ScrollRect* top = _dualTopScrollRect.Get()) memory.top = top->HorizontalNormalizedPosition();
        if (engine::ScrollRect* bottom = _dualBottomScrollRect.Get()) memory.bottom = bottom->HorizontalNormalizedPosition();
    }
    DollEditPanel::Exit();
}

// Clears the two-colour rows by walking their children, then lets the base clear what it keeps.
void DollColorsPanel::RemoveButtons() {
    for (const auto& rowHandle : {_dualTop, _dualBottom}) {
        engine::GameObject* row = rowHandle.Get();
        if (!row) {
            continue;
        }
        // Each child loses its listeners and is hidden before Destroy, so it can be neither
        // clicked nor seen if it lingers. Walking forward by index reaches each child only while
        // Destroy leaves the row's child list unchanged during the loop.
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

// Returns false when the panel is closed, true once it has acted. From a glasses step this leads
// to the question; from the question or a plain offer it leads to the origin.
bool DollColorsPanel::GoBack() {
    if (!_isActive) {
        return false;
    }
    // The back button's listener follows the panel's step; the back key does what it does.
    if (engine::Button* back = _backButton.Get()) {
        back->OnClick().Invoke();
    } else {
        DisableColorPanel();
    }
    return true;
}

// Clears the active flag before the origin starts, so this panel already counts as closed while
// the origin initializes. Hiding the slider and saving the scroll positions belong to Exit, not to
// this method. Without an origin only the flag, the header and the icon change.
void DollColorsPanel::DisableColorPanel() {
    engine::Log("Disabling color");
    _isActive = false;
    engine::SetActive(_categoriesRow, true);
    engine::SetActive(_colorText, false);
    if (engine::Image* icon = _colorIconImage.Get()) {
        icon->SetSprite(_colorIconDefaultSprite);
    }
    if (DollEditPanel* origin = _originPanel.Get()) {
        origin->Initialize();
    }
}

}  // namespace figurio
