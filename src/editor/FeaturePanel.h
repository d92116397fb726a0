#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Doll.h"
#include "data/DollScriptableObject.h"
#include "editor/DollChanges.h"
#include "editor/DollEditButton.h"
#include "editor/DollEditPanel.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetRef.h"

namespace figurio {

// A feature panel for one asset type: the fourteen panel operations done once, from a small
// description of the family and a few hooks. A concrete panel gives its descriptor, draws an
// asset in Draw, and overrides a hook where its family differs (which assets get buttons, how
// a button is decorated, which colours it offers).
template <class T>
class FeaturePanel : public DollEditPanel {
public:
    using AssetPtr = std::shared_ptr<T>;
    using List = std::vector<AssetPtr>;

    // The doll's slot and the record's id for it.
    struct Slot {
        const engine::AssetRef<T>& (DollScriptableObject::*get)() const;
        void (DollScriptableObject::*set)(engine::AssetRef<T>);
        const std::string& (Doll::*recordID)() const;
    };

    struct Family {
        // The resource folder the list loads from.
        std::string_view folder;
        Slot slot;
        // The sprite a button shows; none leaves the template's picture.
        engine::SpritePtr (*buttonPicture)(const T&);
        DollButtonBox::ShadowType shadow = DollButtonBox::ShadowType::eight;
        // Buttons per run of a row: 0 puts every button in row one; -1 takes the panel's
        // items per screen.
        int runLength = -1;
        // Whether row-one buttons count towards the pager's ButtonsOnTop.
        bool countTopRow = true;
        // The stage families the panel draws.
        std::vector<StageDresser::Family> stageFamilies;
        // The rows' spacing while the panel is open (set as it opens and as its buttons are
        // added), their spacing and padding on tall screens, and the spacing they are left
        // with; a panel that sets them also has the pager check its pages. Unset keeps the
        // layouts' own spacing and the base's tall-screen preset.
        struct OpenRows {
            float spacing;
            float tallSpacing;
            int tallPadding;
            float closedSpacing;
        };
        std::optional<OpenRows> openRows;
    };

    explicit FeaturePanel(Family pFamily) : _family(std::move(pFamily)) {}

    void Initialize() override {
        TakeCurrentFeature();
        if (_family.openRows) {
            if (ScrollingSystem* scrolling = Scrolling()) {
                scrolling->SetDoCheck(true);
            }
            SetRowsSpacing(_family.openRows->spacing);
        }
        DollEditPanel::Initialize();
    }

    void FixButtonsForSuperTall() override {
        if (!_family.openRows) {
            DollEditPanel::FixButtonsForSuperTall();
            return;
        }
        SetRowsSpacing(_family.openRows->tallSpacing);
        SetRowsPadding(_family.openRows->tallPadding, _family.openRows->tallPadding);
    }

    void Exit() override {
        if (_family.openRows) {
            SetRowsSpacing(_family.openRows->closedSpacing);
        }
        DollEditPanel::Exit();
    }

    void SetCurrentSelectedDollFeature() override {
        TakeCurrentFeature();
        DollEditPanel::SetCurrentSelectedDollFeature();
    }

    void AddButtons() override {
        if (_family.openRows) {
            SetRowsSpacing(_family.openRows->spacing);
        }
        int index = 0;
        for (const AssetPtr& asset : ListedAssets()) {
            const int run = _family.runLength < 0 ? _itemsPerScreen : _family.runLength;
            DollButtonBox* box = MakeButton(index, run, _family.shadow, DollButtonBox::CheckType::Default,
                                            ButtonTemplate(*asset), _family.countTopRow);
            ++index;
            if (!box) {
                continue;
            }
            if (_family.buttonPicture) {
                SetButtonPicture(*box, _family.buttonPicture(*asset));
            }
            if (DollEditButton* edit = box->EditButton()) {
                edit->SetDollEditFeature(asset);
            }
            NameAfter(*box, asset.get());
            DecorateButton(*box, *asset, index - 1);
            BindClick(*box);
        }
        AddButtonsAfter(index);
        DollEditPanel::AddButtons();
    }

    void DoTask(FeaturePtr pButtonObject) override {
        Store(std::dynamic_pointer_cast<T>(pButtonObject));
        DollEditPanel::DoTask(std::move(pButtonObject));
    }

    void LoadFeature(FeaturePtr pFeature) override {
        if (AssetPtr asset = std::dynamic_pointer_cast<T>(pFeature)) {
            Store(asset);
            Draw(*asset);
        } else {
            engine::Log("Not a feature of the " + std::string(Folder()) + " panel: " + FeatureLabel(pFeature.get()));
        }
        DollEditPanel::LoadFeature(std::move(pFeature));
    }

    // A lookup also turns the panel's layers to the doll's gender, found or not.
    FeaturePtr GetFeatureFromID(const std::string& pScriptableID) override {
        ShowLayersOfDollGender();
        return FindByID(_assets, pScriptableID);
    }

    void FillFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) final {
        (pDoll.*_family.slot.set)(std::dynamic_pointer_cast<T>(GetFeatureFromID((pRecord.*_family.slot.recordID)())));
        FillColorsFromRecord(pRecord, pDoll);
    }

    void ApplyDoll(DollScriptableObject& pDoll) final {
        ApplyFeature(pDoll);
        ApplyColors(pDoll);
    }

    std::vector<StageDresser::Family> Families() const override { return _family.stageFamilies; }

    const List& Assets() const { return _assets; }
    // The assets get their picture paths, as the loaded list does at creation.
    void SetAssets(List pAssets) {
        _assets = std::move(pAssets);
        FillPicturePaths();
    }
    const Family& Descriptor() const { return _family; }

protected:
    void Awake() override {
        DollEditPanel::Awake();
        _assets = LoadList<T>(Folder());
        FillPicturePaths();
    }

    // Puts the asset on the stage.
    virtual void Draw(T& pAsset) = 0;
    // Whether an asset gets a button; by default, when it fits the doll's gender.
    virtual bool Lists(const T& pAsset) const { return FitsDollGender(pAsset); }
    // The assets that get buttons, in button order.
    virtual List ListedAssets() const {
        List listed;
        for (const AssetPtr& asset : _assets) {
            if (asset && Lists(*asset)) {
                listed.push_back(asset);
            }
        }
        return listed;
    }
    // The template a button of this asset is made from; none takes the panel's.
    virtual const engine::GameObject* ButtonTemplate(const T&) const { return nullptr; }
    // Dresses a built button further (pIndex: its place in build order).
    virtual void DecorateButton(DollButtonBox&, const T&, int) {}
    // Buttons of another kind after the assets' buttons; pNextIndex is the place the next
    // asset button would have taken.
    virtual void AddButtonsAfter(int pNextIndex) { (void)pNextIndex; }
    // The load's two steps for a panel whose feature has colour slots of its own (eyebrows, hair,
    // hat, beard) or more slots than one (the eyes): after the feature's slot is looked up, the
    // others; after the feature is put on, the colours.
    virtual void FillColorsFromRecord(const Doll&, DollScriptableObject&) {}
    virtual void ApplyFeature(DollScriptableObject& pDoll) { LoadFeature((pDoll.*_family.slot.get)().Shared()); }
    virtual void ApplyColors(DollScriptableObject&) {}

    // The doll's asset of this panel.
    AssetPtr Current() const {
        const DollScriptableObject* doll = CurrentDoll();
        return doll ? (doll->*_family.slot.get)().Shared() : nullptr;
    }
    // A colour chosen for this panel's feature: written into the doll's slot through the one
    // change path and drawn by the dresser (when pDraw is given; a panel that draws its colour
    // itself passes none). A feature of another kind (or none) is refused with
    // an error naming what was expected, and the doll keeps its colour.
    template <class C>
    std::shared_ptr<C> StoreColor(const FeaturePtr& pFeature, void (DollScriptableObject::*pSet)(engine::AssetRef<C>),
                                  void (StageDresser::*pDraw)(const C&), std::string_view pWhat) {
        auto colour = std::dynamic_pointer_cast<C>(pFeature);
        if (!colour) {
            engine::LogError("Not a " + std::string(pWhat) + ": " + FeatureLabel(pFeature.get()));
            return nullptr;
        }
        if (PanelHost* host = Host()) {
            host->Changes().Set(pSet, colour);
        }
        if (StageDresser* dresser = Dresser(); dresser && pDraw) {
            (dresser->*pDraw)(*colour);
        }
        return colour;
    }
    // A panel whose scene names its resource folder loads from there; set before the creation
    // step. The folder the list loads from.
    void SetFolder(std::string pFolder) { _folder = std::move(pFolder); }
    std::string_view Folder() const { return _folder.empty() ? _family.folder : std::string_view(_folder); }
    // Writes the asset into the doll's slot, as every change of the doll is written.
    void Store(const AssetPtr& pAsset) {
        if (PanelHost* host = Host()) {
            host->Changes().Set(_family.slot.set, pAsset);
        }
    }

    List _assets;

private:
    void FillPicturePaths() {
        for (const AssetPtr& asset : _assets) {
            if (asset) {
                asset->SetObjectsStrings();
            }
        }
    }

    void ShowLayersOfDollGender() {
        StageDresser* dresser = Dresser();
        const DollScriptableObject* doll = CurrentDoll();
        if (!dresser || !doll) {
            return;
        }
        dresser->SetGender(doll->DollGender());
        for (StageDresser::Family family : _family.stageFamilies) {
            dresser->ShowGroups(family);
        }
    }

    void TakeCurrentFeature() {
        if (CurrentDoll()) {
            _currentSelectedDollFeature = Current();
        }
    }

    Family _family;
    std::string _folder;
};

}  // namespace figurio
