#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Doll.h"
#include "content/StageDresser.h"
#include "data/DollFeatureScriptableObject.h"
#include "editor/ColorOffer.h"
#include "editor/DollButtonBox.h"
#include "editor/PanelHost.h"
#include "editor/PictureOptions.h"
#include "editor/ScrollingSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/resources/ResourceStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace figurio {

class DollCreatorManager;
class DollScriptableObject;
class ScrollingSystem;

// The base of every feature panel: the strip of feature buttons in two rows, its category
// button, the colour button, the selection, the remembered scroll position.
//
//   state   input                          what happens                                next
//   closed  Initialize (category button)   the open panel exits; this one becomes the  open
//                                          manager's current panel and builds buttons
//   open    a feature button's click       DoTask: selection moves, feature applied    open
//   open    another panel's Initialize     Exit: scroll position kept, buttons go      closed
//
// A concrete panel loads its asset list in its creation step (after this one's), writes its
// slot of the run-time doll in DoTask, draws on its layers in LoadFeature, and builds its
// buttons with AddFeatureButton, which holds the placement rule every panel shares.
class DollEditPanel : public engine::Behaviour {
public:
    static constexpr std::string_view TYPE_NAME = "DollEditPanel";
    using FeaturePtr = std::shared_ptr<DollFeatureScriptableObject>;

    // The fourteen operations, in slot order; the creation step is Awake.
    virtual void Initialize();
    virtual void FixButtonsForSuperTall();
    virtual void SetCurrentSelectedDollFeature();
    virtual void OnFeatureSelected(FeaturePtr pFeature);
    virtual void SetCurrentSelectedButton();
    virtual void AddButtons();
    virtual void RemoveButtons();
    virtual void Exit();
    virtual void DoTask(FeaturePtr pButtonObject);
    virtual void LoadFeature(FeaturePtr pFeature);
    virtual FeaturePtr GetFeatureFromID(const std::string& pScriptableID);
    virtual void OnFeatureSelect();
    virtual void SelectPanelButton();

    // The editor's load, in two halves: the lookups that fill this panel's slots of the
    // run-time doll from a record, and the drawing of those slots on the stage (called in the
    // manager's load order, after every panel has filled its slots).
    virtual void FillFromRecord(const Doll& pRecord, DollScriptableObject& pDoll);
    virtual void ApplyDoll(DollScriptableObject& pDoll);
    // The stage families this panel draws; the editor draws the others from the doll itself.
    virtual std::vector<StageDresser::Family> Families() const { return {}; }
    // What the colours panel shows when this panel opens it; empty by default.
    virtual ColorOffer OfferColors() { return {}; }
    // What this panel adds to the saved picture's options (the glasses' place, the outfit's
    // order); nothing by default.
    virtual void FillPictureOptions(PictureOptions& pOptions) const { (void)pOptions; }
    // The doll's skin changed; a panel whose feature must fit the skin fixes it here.
    virtual void FollowSkin() {}
    // The doll's hairstyle changed or a doll was loaded; a panel whose feature depends on the
    // hair (the earrings) fits it here.
    virtual void FollowHairstyle() {}
    // The back key while this panel is open: true when the panel took it (a panel opened from
    // another goes back to it); false leaves it to the editor, which opens the home popup.
    virtual bool GoBack() { return false; }
    // The swatch picture the colours panel shows for this panel's colours.
    const engine::SpritePtr& ColorButtonIcon() const { return _colorButtonIcon; }
    void SetColorButtonIcon(engine::SpritePtr pSprite) { _colorButtonIcon = std::move(pSprite); }

    // The editor this panel works in: the scene's manager found at creation, unless the scene
    // builder handed in another host.
    PanelHost* Host() const;
    void SetHost(PanelHost* pHost) { _host = pHost; }

    engine::ScrollRect* ScrollView() const { return _scrollView.Get(); }
    bool NotShowing() const { return _notShowing; }
    void SetNotShowing(bool pValue) { _notShowing = pValue; }
    float CurrentScrollAmount() const { return _currentScrollAmount; }
    void SetCurrentScrollAmount(float pValue) { _currentScrollAmount = pValue; }
    bool IsActive() const { return _isActive; }
    const FeaturePtr& CurrentSelectedDollFeature() const { return _currentSelectedDollFeature; }
    engine::GameObject* CurrentSelectedButton() const { return _currentSelectedButton.Get(); }
    const std::vector<engine::Handle<engine::GameObject>>& PanelButtonObjects() const { return _panelButtonObjects; }
    int ButtonsOnTop() const { return _buttonsOnTop; }
    int ItemsPerScreen() const { return _itemsPerScreen; }
    engine::Button* CategoryButton() const { return _categoryButton.Get(); }
    engine::Image* CategoryImage() const { return _categoryImage.Get(); }
    engine::GameObject* ColorButton() const { return _colorButton.Get(); }
    ScrollingSystem* Scrolling() const { return _scrolling.Get(); }
    engine::HorizontalLayoutGroup* LayoutOne() const { return _layoutOne.Get(); }
    engine::HorizontalLayoutGroup* LayoutTwo() const { return _layoutTwo.Get(); }

    // The button template is a prefab of its own, which a property cannot name.
    void SetButtonPrefab(const engine::GameObject* pPrefab) { _buttonPrefab = pPrefab; }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    // The base creation step: finds the manager, takes the rows' layouts. An override calls
    // it first, then loads its list.
    void Awake() override;

    DollCreatorManager* Manager() const;
    // The editor's run-time doll, or null without a host.
    DollScriptableObject* CurrentDoll() const;
    // The stage's dresser, or null without a host or a stage.
    StageDresser* Dresser() const;
    // The gender filter every list goes through.
    bool FitsDollGender(const DollFeatureScriptableObject& pFeature) const;

    // The shared button pattern: a copy of pTemplate (the panel's button template when null)
    // appended to the button list, put in row one or two by runs of pRunLength taken by
    // pIndex, its box initialised, its picture set (native size, centred, aspect kept), the
    // feature given to its edit button and its click bound to DoTask. Counts row one in
    // _buttonsOnTop. Null when there is no template.
    DollButtonBox* AddFeatureButton(const FeaturePtr& pFeature, const engine::SpritePtr& pIcon, int pIndex,
                                    DollButtonBox::ShadowType pShadowType,
                                    const engine::GameObject* pTemplate = nullptr, bool pCountTopRow = true);
    // A copy of a template placed by the run rule (a run length of 0 puts every button in row
    // one) and counted when asked, without picture or click.
    DollButtonBox* MakeButton(int pIndex, int pRunLength, DollButtonBox::ShadowType pShadowType,
                              DollButtonBox::CheckType pCheckType, const engine::GameObject* pTemplate = nullptr,
                              bool pCountTopRow = true);
    static void SetButtonPicture(DollButtonBox& pBox, const engine::SpritePtr& pSprite);
    // A button of its own size (the glasses' wide frames) whose picture fills it inside a
    // margin at its own aspect, not at the sprite's native size, scaled by pScale.
    static void ShowWidePicture(DollButtonBox& pBox, const engine::SpritePtr& pSprite, engine::Vector2 pButtonSize,
                                float pScale);
    void BindClick(DollButtonBox& pBox);
    // A button is named after its feature's asset, so object paths (scripts, tree dumps) can
    // name it.
    static void NameAfter(DollButtonBox& pBox, const DollFeatureScriptableObject* pFeature);
    // Lays the rows out in whole pages of at most the pager's ColumnsPerScreen columns (fewer
    // when fewer fit the view), tells the pager the columns built and the columns a page
    // holds, forces the layout and prepares the pager. Every strip is paged by what it shows,
    // whether or not its panel counts its top row.
    static void PreparePages(ScrollingSystem& pScrolling, engine::ScrollRect& pScroll,
                             std::initializer_list<engine::GameObject*> pRows);
    // Both rows' spacing, and optionally padding.
    void SetRowsSpacing(float pSpacing);
    void SetRowsPadding(int pLeft, int pRight);

    engine::Routine WaitBeforeSettingScrollAmount();

    // Every asset of a kind under a folder of the shared store, in its order; empty (and an
    // error line) when the folder cannot be read.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadList(std::string_view pFolder) {
        auto loaded = engine::ResourceStore::Shared().LoadAll<T>(pFolder);
        if (loaded.IsError()) {
            engine::LogError("Cannot load the assets under " + std::string(pFolder) + ": " + loaded.GetError().message);
            return {};
        }
        return std::move(loaded.Value());
    }
    // A colours-panel row of the colours that fit the doll's gender, in list order, each shown
    // as this panel's colour icon tinted by pTint(colour).
    template <class T, class TintOf>
    ColorOffer::Row SwatchRow(const std::vector<std::shared_ptr<T>>& pColours, TintOf pTint) const {
        ColorOffer::Row row;
        for (const auto& colour : pColours) {
            if (colour && FitsDollGender(*colour)) {
                row.swatches.push_back({colour, ColorButtonIcon(), pTint(*colour)});
            }
        }
        return row;
    }
    // A colours-panel choice handed to pChange of pPanel while the panel lives; a null choice
    // is logged and still handed on.
    template <class P>
    static std::function<void(const FeaturePtr&)> ChoiceFor(P& pPanel, void (P::*pChange)(const FeaturePtr&)) {
        engine::Handle<P> panel(&pPanel);
        return [panel, pChange](const FeaturePtr& pFeature) {
            if (!pFeature) {
                engine::Log("Feature is null!");
            }
            if (P* live = panel.Get()) {
                (live->*pChange)(pFeature);
            }
        };
    }
    // The first asset of the list whose id is exactly pID.
    template <class T>
    static std::shared_ptr<T> FindByID(const std::vector<std::shared_ptr<T>>& pList, const std::string& pID) {
        for (const auto& asset : pList) {
            if (asset && asset->ScriptableID() == pID) {
                return asset;
            }
        }
        return nullptr;
    }

    engine::SpritePtr _categoryUnselectedIcon;
    engine::SpritePtr _categorySelectedIcon;
    engine::Handle<engine::Button> _categoryButton;
    engine::Handle<engine::Image> _categoryImage;
    int _itemsPerScreen = 4;
    int _buttonsOnTop = 0;
    int _buttonsOnBot = 0;
    engine::Handle<engine::GameObject> _viewportContentTransformOne;
    engine::Handle<engine::GameObject> _viewportContentTransformTwo;
    const engine::GameObject* _buttonPrefab = nullptr;
    engine::Handle<engine::GameObject> _colorButton;
    engine::Handle<ScrollingSystem> _scrolling;
    bool _isActive = false;
    engine::Handle<DollCreatorManager> _manager;
    PanelHost* _host = nullptr;
    engine::SpritePtr _colorButtonIcon;
    std::vector<engine::Handle<engine::GameObject>> _panelButtonObjects;
    FeaturePtr _currentSelectedDollFeature;
    engine::Handle<engine::GameObject> _currentSelectedButton;
    engine::Handle<engine::HorizontalLayoutGroup> _layoutOne;
    engine::Handle<engine::HorizontalLayoutGroup> _layoutTwo;

private:
    void FixButtonsByGender();

    engine::Handle<engine::ScrollRect> _scrollView;
    engine::SpritePtr _femaleSelectedSprite;
    engine::SpritePtr _femaleUnSelectedSprite;
    engine::SpritePtr _maleSelectedSprite;
    engine::SpritePtr _maleUnSelectedSprite;
    bool _notShowing = false;
    float _currentScrollAmount = 0;
};

// A feature's name for log lines, "null" for none.
std::string FeatureLabel(const DollFeatureScriptableObject* pFeature);

}  // namespace figurio
