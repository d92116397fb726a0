/*
 * Runs the life of a feature panel: opening builds a button strip, pages it and marks the selected
 * button, a click moves the selection, and closing keeps the scroll position and destroys the
 * buttons. Initialize drives the opening and first makes the host's current panel exit. Clicks
 * reach DoTask through the listener that BindClick adds, and DoTask goes on to OnFeatureSelect and
 * LoadFeature. MakeButton fills the list of button objects, SetCurrentSelectedButton searches it
 * and RemoveButtons clears it. Awake has to run before row spacing or padding can change, since it
 * fetches the layouts.
 */
#include "editor/DollEditPanel.h"

#include <algorithm>
#include <cmath>

#include "data/DollScriptableObject.h"
#include "editor/DollCreatorManager.h"
#include "editor/DollEditButton.h"
#include "editor/ScrollingSystem.h"
#include "editor/StripPages.h"
#include "editor/TallScreen.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/LayoutRebuilder.h"

namespace figurio {

std::string FeatureLabel(const DollFeatureScriptableObject* pFeature) {
    if (!pFeature) {
        return "null";
    }
    // A feature with an empty object name is logged by its Name() instead.
    return pFeature->ObjectName().empty() ? pFeature->Name() : pFeature->ObjectName();
}

void DollEditPanel::Awake() {
    engine::Log("Start panel: " + GetGameObject().Name());
    _manager = engine::FindObjectOfType<DollCreatorManager>(true);
    if (DollCreatorManager* manager = _manager.Get()) {
        engine::Log("Found manager: " + manager->GetGameObject().Name() + " on: " + GetGameObject().Name());
    } else {
        engine::Log("Couldn't find manager");
    }
    if (engine::GameObject* row = _viewportContentTransformOne.Get()) {
        _layoutOne = row->GetComponent<engine::HorizontalLayoutGroup>();
    }
    if (engine::GameObject* row = _viewportContentTransformTwo.Get()) {
        _layoutTwo = row->GetComponent<engine::HorizontalLayoutGroup>();
    }
    // The listener goes on whichever host is known at this moment, so a host given through SetHost
    // after this step does not get one here.
    if (PanelHost* host = Host()) {
        // The listener holds a handle instead of the panel itself, so a skin change that comes
        // after the panel is gone finds null and does nothing.
        engine::Handle<DollEditPanel> self(this);
        host->SkinChanged().AddListener([self] {
            if (DollEditPanel* panel = self.Get()) {
                panel->FollowSkin();
            }
        });
    }
    // The category button opens the panel.
    if (engine::Button* category = _categoryButton.Get()) {
        engine::Handle<DollEditPanel> self(this);
        category->OnClick().AddListener([self] {
            if (DollEditPanel* panel = self.Get()) {
                panel->Initialize();
            }
        });
    }
}

DollCreatorManager* DollEditPanel::Manager() const { return _manager.Get(); }

// A host given through SetHost wins over the manager found in Awake. With neither, the result is
// null, which callers have to test.
PanelHost* DollEditPanel::Host() const { return _host ? _host : static_cast<PanelHost*>(_manager.Get()); }

DollScriptableObject* DollEditPanel::CurrentDoll() const {
    PanelHost* host = Host();
    return host ? host->CurrentDoll() : nullptr;
}

StageDresser* DollEditPanel::Dresser() const {
    PanelHost* host = Host();
    return host ? host->Dresser() : nullptr;
}

void DollEditPanel::FillFromRecord(const Doll&, DollScriptableObject&) {}

void DollEditPanel::ApplyDoll(DollScriptableObject&) {}

// Without a doll nothing fits, so a list filtered through this comes out empty, not unfiltered.
bool DollEditPanel::FitsDollGender(const DollFeatureScriptableObject& pFeature) const {
    const DollScriptableObject* doll = CurrentDoll();
    if (!doll) {
        return false;
    }
    switch (doll->DollGender()) {
        case Doll::Gender::Female: return pFeature.FemaleObject();
        case Doll::Gender::Male: return pFeature.MaleObject();
    }
    return false;
}

void DollEditPanel::Initialize() {
    PanelHost* manager = Host();
    if (!manager) {
        engine::Log("Couldn't find manager on Initialize");
    } else {
        engine::Log("Found manager on Initialize: " + (_manager ? _manager->GetGameObject().Name() : std::string("host")));
        engine::Log("Initializing panel: " + GetGameObject().Name());
        DollEditPanel* current = manager->CurrentPanel();
        // The comparison with this keeps a panel that is already current from closing itself.
        if (current && current != this) {
            current->Exit();
        }
        manager->SetCurrentPanel(this);
        if (_categorySelectedIcon) {
            if (engine::Image* image = _categoryImage.Get()) {
                image->SetSprite(_categorySelectedIcon);
            }
        }
        // MakeButton counts up from the value it finds, so without this reset a second opening
        // would add its row one to the first opening's count.
        _buttonsOnTop = 0;
        _isActive = true;
        AddButtons();
        if (TallScreen::IsActive()) {
            FixButtonsForSuperTall();
        }
        engine::Log("Buttons on top: " + std::to_string(_buttonsOnTop));
        // These are starting values. PreparePages later reads the columns per screen as the wanted
        // page size, then replaces it and the top count with what it measured, so this has to
        // happen before SetCurrentSelectedDollFeature below.
        if (ScrollingSystem* scrolling = _scrolling.Get()) {
            scrolling->SetButtonsOnTop(static_cast<float>(_buttonsOnTop));
            scrolling->SetButtonsOnBot(static_cast<float>(_buttonsOnBot));
            scrolling->SetColumnsPerScreen(static_cast<float>(_itemsPerScreen));
        }
        // The base makes the category button unclickable without testing for it; a panel
        // without one is a scene fault, reported rather than fatal.
        if (engine::Button* category = _categoryButton.Get()) {
            category->SetInteractable(false);
        } else {
            engine::LogError("Panel " + GetGameObject().Name() + " has no category button");
        }
        engine::Log("Prepare scroll from: " + GetGameObject().Name());
        // Started before the strip is laid out below, but it waits for the end of the frame, so
        // the scroll position is set after that layout.
        StartRoutine(WaitBeforeSettingScrollAmount());
    }
    engine::Log("Current selected feature: " + FeatureLabel(_currentSelectedDollFeature.get()));
    // Stands outside the branch, so the strip is laid out and the selection marked even when no
    // host was found.
    SetCurrentSelectedDollFeature();
}

void DollEditPanel::FixButtonsForSuperTall() {
    engine::Log("Fix buttons general");
    SetRowsSpacing(16);
    SetRowsPadding(-40, -40);
}

void DollEditPanel::SetCurrentSelectedDollFeature() {
    engine::Log("Entered method");
    engine::Log("Current selected feature: " + FeatureLabel(_currentSelectedDollFeature.get()));
    engine::Log("Current selected feature: " + FeatureLabel(_currentSelectedDollFeature.get()));
    ScrollingSystem* scrolling = _scrolling.Get();
    engine::ScrollRect* scroll = _scrollView.Get();
    // Paging needs both the pager and the scroll view. With one of them missing, the other still
    // gets its own part: a layout rebuild for the view, or PrepareScroll for the pager.
    if (scrolling && scroll) {
        PreparePages(*scrolling, *scroll, {_viewportContentTransformOne.Get(), _viewportContentTransformTwo.Get()});
    } else {
        if (scroll) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(scroll->Transform());
        }
        if (scrolling) {
            scrolling->PrepareScroll();
        }
    }
    engine::Log("Current selected feature: " + FeatureLabel(_currentSelectedDollFeature.get()));
    OnFeatureSelect();
}

void DollEditPanel::OnFeatureSelected(FeaturePtr pFeature) {
    engine::Log("Feature selected: " + FeatureLabel(pFeature.get()));
    DoTask(std::move(pFeature));
}

// Finds the button by comparing shared pointers, so the selection has to be the very asset object
// the button holds, not another one with the same id. A null selection matches the first button
// that carries no feature. Without a match, _currentSelectedButton keeps its old value.
void DollEditPanel::SetCurrentSelectedButton() {
    engine::Log("Setting current selected feature");
    engine::Log("Buttons in panel: " + std::to_string(_panelButtonObjects.size()));
    engine::Log("Current selected feature: " + FeatureLabel(_currentSelectedDollFeature.get()));
    for (const auto& handle : _panelButtonObjects) {
        engine::GameObject* object = handle.Get();
        DollButtonBox* box = object ? object->GetComponent<DollButtonBox>() : nullptr;
        engine::GameObject* clickable = box ? box->Button() : nullptr;
        DollEditButton* edit = clickable ? clickable->GetComponent<DollEditButton>() : nullptr;
        if (edit && edit->DollEditFeature() == _currentSelectedDollFeature) {
            _currentSelectedButton = object;
            box->DoClickSequence();
            // Stops at the first match, so of two buttons with the same feature only the earlier
            // one is marked.
            return;
        }
    }
}

// Initialize calls this after zeroing the row-one count and before passing it to the pager, so an
// override has to make its buttons before it returns.
void DollEditPanel::AddButtons() {}

// Empties both rows by walking their children, not the button list, so anything else parented to a
// row goes too.
void DollEditPanel::RemoveButtons() {
    for (const auto& rowHandle : {_viewportContentTransformOne, _viewportContentTransformTwo}) {
        engine::GameObject* row = rowHandle.Get();
        if (!row) {
            continue;
        }
        // The index can run upwards because children stay in the row until the frame ends. If they
        // left at once, the rest would move down: after removing the first of four, index 1 would
        // hit the old third child and skip the second.
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            engine::GameObject* child = row->GetChild(i);
            if (DollButtonBox* box = child->GetComponent<DollButtonBox>()) {
                if (engine::GameObject* clickable = box->Button()) {
                    if (DollEditButton* edit = clickable->GetComponent<DollEditButton>()) {
                        // Keeps a click that still arrives in this frame from reaching DoTask
                        // through a button about to go.
                        edit->OnClick().RemoveAllListeners();
                    }
                }
            }
            // Hidden at once so that the rows lay out without it before it goes at frame end.
            child->SetActive(false);
            engine::Destroy(child);
        }
    }
    _panelButtonObjects.clear();
}

// Leaves the selected feature in place, so the next opening can mark it again, and leaves the
// host's current panel for the newly opened one to replace.
void DollEditPanel::Exit() {
    if (_categoryUnselectedIcon) {
        if (engine::Image* image = _categoryImage.Get()) {
            image->SetSprite(_categoryUnselectedIcon);
        }
    }
    _isActive = false;
    if (engine::Button* category = _categoryButton.Get()) {
        category->SetInteractable(true);
    }
    // Read while the buttons still stand, because the position is relative to the width of the
    // strip, which changes once they are removed.
    if (engine::ScrollRect* scroll = _scrollView.Get()) {
        _currentScrollAmount = scroll->HorizontalNormalizedPosition();
    }
    RemoveButtons();
}

void DollEditPanel::DoTask(FeaturePtr pButtonObject) {
    // The old button is unchecked first: OnFeatureSelect overwrites _currentSelectedButton when it
    // finds the new one, and the old one could then no longer be reached from here.
    if (engine::GameObject* selected = _currentSelectedButton.Get()) {
        if (DollButtonBox* box = selected->GetComponent<DollButtonBox>()) {
            box->DisableCheckState();
            box->ReturnButtonToNormal();
        }
    }
    // Copied, not moved, because LoadFeature needs the pointer too. It has to be set before
    // OnFeatureSelect, which finds the button by it.
    _currentSelectedDollFeature = pButtonObject;
    OnFeatureSelect();
    LoadFeature(std::move(pButtonObject));
}

// Sets the selection itself, so a caller that does not come through DoTask still leaves the right
// feature selected, though no button is marked here.
void DollEditPanel::LoadFeature(FeaturePtr pFeature) {
    _currentSelectedDollFeature = std::move(pFeature);
    engine::Log("Loading feature: " + FeatureLabel(_currentSelectedDollFeature.get()));
    engine::Log(std::string("Is feature null? ") + (_currentSelectedDollFeature ? "False" : "True"));
    FixButtonsByGender();
}

DollEditPanel::FeaturePtr DollEditPanel::GetFeatureFromID(const std::string& pScriptableID) {
    (void)pScriptableID;
    return nullptr;
}

void DollEditPanel::OnFeatureSelect() {
    SetCurrentSelectedButton();
    // With nothing selected, the colour button stays as it was, shown or hidden.
    if (!_currentSelectedDollFeature) {
        return;
    }
    engine::GameObject* colorButton = _colorButton.Get();
    if (_currentSelectedDollFeature->Coloreable()) {
        // Acts only on the change from hidden to shown, so choosing one colourable feature after
        // another does not bring up the tutorial each time.
        if (colorButton && !colorButton->ActiveSelf()) {
            colorButton->SetActive(true);
            PanelHost* manager = Host();
            if (manager && !manager->DoneColorTutorial()) {
                manager->OpenColorTutorial();
            }
        }
    } else if (colorButton && colorButton->ActiveSelf()) {
        colorButton->SetActive(false);
    }
}

void DollEditPanel::SelectPanelButton() {}

void DollEditPanel::FixButtonsByGender() {
    // All four sprites are needed; with one missing, the panel keeps the icons it has.
    if (!_femaleSelectedSprite || !_femaleUnSelectedSprite || !_maleSelectedSprite || !_maleUnSelectedSprite) {
        return;
    }
    engine::Image* image = _categoryImage.Get();
    // While the selected icon is showing, nothing is swapped, because the last step would put the
    // unselected icon on an open panel. A swap therefore needs LoadFeature to run while the panel
    // shows another icon.
    if (!image || image->GetSprite() == _categorySelectedIcon) {
        return;
    }
    const DollScriptableObject* doll = CurrentDoll();
    if (!doll) {
        return;
    }
    // Both icons change together, so the next Initialize and Exit use a pair of the same gender.
    if (doll->DollGender() == Doll::Gender::Female) {
        _categoryUnselectedIcon = _femaleUnSelectedSprite;
        _categorySelectedIcon = _femaleSelectedSprite;
    } else if (doll->DollGender() == Doll::Gender::Male) {
        _categoryUnselectedIcon = _maleUnSelectedSprite;
        _categorySelectedIcon = _maleSelectedSprite;
    } else {
        return;
    }
    image->SetSprite(_categoryUnselectedIcon);
}

engine::Routine DollEditPanel::WaitBeforeSettingScrollAmount() {
    // The normalized position is a share of the scrollable width, so the same number set before
    // the layout is done could land on a different place.
    co_await engine::EndOfFrame{};
    engine::Log("Current scroll amount: " + std::to_string(_currentScrollAmount));
    if (engine::ScrollRect* scroll = _scrollView.Get()) {
        scroll->SetHorizontalNormalizedPosition(_currentScrollAmount);
        engine::Log("Scroll position: " + std::to_string(scroll->HorizontalNormalizedPosition()));
    }
}

DollButtonBox* DollEditPanel::MakeButton(int pIndex, int pRunLength, DollButtonBox::ShadowType pShadowType,
                                         DollButtonBox::CheckType pCheckType, const engine::GameObject* pTemplate,
                                         bool pCountTopRow) {
    const engine::GameObject* prefab = pTemplate ? pTemplate : _buttonPrefab;
    if (!prefab) {
        engine::LogError("Panel " + GetGameObject().Name() + " has no button template");
        return nullptr;
    }
    // Rows take turns in runs of pRunLength. With a run of 4, indexes 0 to 3 divide to 0 and go to
    // row one, 4 to 7 divide to 1 and go to row two, and 8 to 11 divide to 2 and return to row
    // one. Testing the run length first also keeps a zero out of the division.
    const bool firstRow = pRunLength <= 0 || (pIndex / pRunLength) % 2 == 0;
    engine::GameObject* row = (firstRow ? _viewportContentTransformOne : _viewportContentTransformTwo).Get();
    engine::GameObject* copy = engine::Instantiate(*prefab, row);
    copy->SetActive(true);
    // Recorded before the box is looked up, so a copy without a DollButtonBox is still listed and
    // counted although the caller gets null.
    _panelButtonObjects.emplace_back(copy);
    if (firstRow && pCountTopRow) {
        ++_buttonsOnTop;
    }
    DollButtonBox* box = copy->GetComponent<DollButtonBox>();
    if (box) {
        box->Initialize(pShadowType, pCheckType);
    }
    return box;
}

void DollEditPanel::SetButtonPicture(DollButtonBox& pBox, const engine::SpritePtr& pSprite) {
    engine::Image* picture = pBox.ButtonImage();
    if (!picture) {
        return;
    }
    // The sprite goes in before SetNativeSize, which takes the size from it.
    picture->SetSprite(pSprite);
    picture->SetNativeSize();
    picture->Transform().SetLocalPosition({0.5f, 0.5f, 0});
    picture->SetPreserveAspect(true);
}

void DollEditPanel::ShowWidePicture(DollButtonBox& pBox, const engine::SpritePtr& pSprite, engine::Vector2 pButtonSize,
                                    float pScale) {
    constexpr float MARGIN = 20;
    // Done before the picture test, so a box without a picture still takes its width in the strip.
    pBox.GetGameObject().Transform().SetSizeDelta(pButtonSize);
    engine::Image* picture = pBox.ButtonImage();
    if (!picture) {
        return;
    }
    picture->SetSprite(pSprite);
    picture->SetPreserveAspect(true);
    // The margin comes off both sides: a button of 200 by 100 gives the picture 160 by 60, before
    // pScale is applied.
    picture->Transform().SetSizeDelta({pButtonSize.x - 2 * MARGIN, pButtonSize.y - 2 * MARGIN});
    picture->Transform().SetLocalScale({pScale, pScale, pScale});
}

// With no feature or an empty object name, the button keeps the name its copy came with.
void DollEditPanel::NameAfter(DollButtonBox& pBox, const DollFeatureScriptableObject* pFeature) {
    if (pFeature && !pFeature->ObjectName().empty()) {
        pBox.GetGameObject().SetName(pFeature->ObjectName());
    }
}

void DollEditPanel::BindClick(DollButtonBox& pBox) {
    DollEditButton* edit = pBox.EditButton();
    if (!edit) {
        return;
    }
    engine::Handle<DollEditButton> handle(edit);
    // The feature is read from the button at the moment of the click, so a later
    // SetDollEditFeature or a box's override is what DoTask receives. DoTask is virtual, so a
    // concrete panel's own version runs.
    edit->OnClick().AddListener([this, handle] {
        if (DollEditButton* button = handle.Get()) {
            DoTask(button->DollEditFeature());
        }
    });
}

DollButtonBox* DollEditPanel::AddFeatureButton(const FeaturePtr& pFeature, const engine::SpritePtr& pIcon, int pIndex,
                                               DollButtonBox::ShadowType pShadowType,
                                               const engine::GameObject* pTemplate, bool pCountTopRow) {
    DollButtonBox* box = MakeButton(pIndex, _itemsPerScreen, pShadowType, DollButtonBox::CheckType::Default, pTemplate,
                                    pCountTopRow);
    if (!box) {
        return nullptr;
    }
    SetButtonPicture(*box, pIcon);
    if (DollEditButton* edit = box->EditButton()) {
        // A box's override may replace pFeature here, while the picture and the name still follow
        // the arguments.
        edit->SetDollEditFeature(pFeature);
    }
    NameAfter(*box, pFeature.get());
    BindClick(*box);
    return box;
}

void DollEditPanel::PreparePages(ScrollingSystem& pScrolling, engine::ScrollRect& pScroll,
                                 std::initializer_list<engine::GameObject*> pRows) {
    // Only whole columns are asked for: 4.9 becomes 4. Since the fitted number is written back
    // below, a repeated call without Initialize in between starts from it: if 4 were wanted and 3
    // fitted, the next call would want 3.
    const int wanted = static_cast<int>(std::floor(pScrolling.ColumnsPerScreen()));
    const StripPages::Layout pages = StripPages::Fit(pScroll, pRows, wanted);
    engine::Log("Strip of " + std::to_string(pages.columns) + " columns, " + std::to_string(pages.columnsPerPage) +
                " a page: " + std::to_string(pages.pages) + " pages");
    pScrolling.SetButtonsOnTop(static_cast<float>(pages.columns));
    pScrolling.SetColumnsPerScreen(static_cast<float>(pages.columnsPerPage));
    // The column counts and the layout are both settled before PrepareScroll, so that it starts
    // from the finished strip.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(pScroll.Transform());
    pScrolling.PrepareScroll();
}

void DollEditPanel::SetRowsSpacing(float pSpacing) {
    for (const auto& layout : {_layoutOne, _layoutTwo}) {
        // A row whose layout was not found in Awake is passed over, so a panel with a single row
        // works too.
        if (engine::HorizontalLayoutGroup* group = layout.Get()) {
            group->SetSpacing(pSpacing);
        }
    }
}

void DollEditPanel::SetRowsPadding(int pLeft, int pRight) {
    for (const auto& layout : {_layoutOne, _layoutTwo}) {
        if (engine::HorizontalLayoutGroup* group = layout.Get()) {
            // Changes a copy of the group's padding, so the top and bottom values stay as they
            // were.
            engine::RectOffset padding = group->Padding();
            padding.left = pLeft;
            padding.right = pRight;
            group->SetPadding(padding);
        }
    }
}

// The visitor is given each field under its string, so renaming a field leaves the property name
// alone as long as the string stays. The counts, the selection and the scroll position are
// run-time state and are not listed.
void DollEditPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    engine::Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_categoryUnselectedIcon", _categoryUnselectedIcon);
    pVisitor.Property("_categorySelectedIcon", _categorySelectedIcon);
    pVisitor.Property("_categoryButton", _categoryButton);
    pVisitor.Property("_categoryImage", _categoryImage);
    pVisitor.Property("_itemsPerScreen", _itemsPerScreen);
    pVisitor.Property("_viewportContentTransformOne", _viewportContentTransformOne);
    pVisitor.Property("_viewportContentTransformTwo", _viewportContentTransformTwo);
    pVisitor.Property("_scrollView", _scrollView);
    pVisitor.Property("_colorButton", _colorButton);
    pVisitor.Property("_scrolling", _scrolling);
    pVisitor.Property("_femaleSelectedSprite", _femaleSelectedSprite);
    pVisitor.Property("_femaleUnSelectedSprite", _femaleUnSelectedSprite);
    pVisitor.Property("_maleSelectedSprite", _maleSelectedSprite);
    pVisitor.Property("_maleUnSelectedSprite", _maleUnSelectedSprite);
    pVisitor.Property("_colorButtonIcon", _colorButtonIcon);
}

}  // namespace figurio
