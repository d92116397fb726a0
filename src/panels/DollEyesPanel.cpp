/*
 * Colours the doll's eyes, either both alike or one by one. The chooser panel leads to
 * OpenColorsForEven or OpenColorsForHeterochromia, which store the choice in a flag and open the
 * colours panel; OfferColors reads that flag to build one row or two. A picked swatch goes to
 * ChangeEyesColor, which records the side's eye and draws it. A feature loaded through the base
 * panel goes to Draw instead, which sets both sides at once.
 */
#include "panels/DollEyesPanel.h"

#include "editor/ScrollingSystem.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {
namespace {
StageDresser::EyeSide ToStage(DollEyesPanel::EyesSide pSide) {
    switch (pSide) {
        case DollEyesPanel::EyesSide::Left: return StageDresser::EyeSide::Left;
        case DollEyesPanel::EyesSide::Right: return StageDresser::EyeSide::Right;
        // Both leaves the switch for the shared return below, which also gives every path of the
        // function a value.
        case DollEyesPanel::EyesSide::Both: break;
    }
    return StageDresser::EyeSide::Both;
}

}  // namespace

DollEyesPanel::DollEyesPanel()
    // No feature buttons: the colours come through the colours panel.
    : FeaturePanel({RESOURCES_FOLDER_PATH, {&DollScriptableObject::Eyes, &DollScriptableObject::SetEyes, &Doll::EyesID},
                    nullptr, DollButtonBox::ShadowType::eight, -1, true, {StageDresser::Family::Eyes}}) {}

// Moves the scroll view back to its start and turns the scrolling check on before the base panel
// sets itself up.
void DollEyesPanel::Initialize() {
    if (engine::ScrollRect* scroll = ScrollView()) {
        scroll->SetHorizontalNormalizedPosition(0);
    }
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetDoCheck(true);
    }
    FeaturePanel::Initialize();
}

void DollEyesPanel::AddButtons() {
    // The chooser is shown here and hidden again by Exit, and also by OpenColors once a choice is
    // made, so it is not left over the colours.
    engine::SetActive(_eyesTypeSelectPanel, true);
    FeaturePanel::AddButtons();
}

void DollEyesPanel::Exit() {
    engine::SetActive(_eyesTypeSelectPanel, false);
    FeaturePanel::Exit();
}

void DollEyesPanel::FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) {
    // Otherwise an eye keeps its value.
    if (auto left = std::dynamic_pointer_cast<EyesScriptableObject>(GetFeatureFromID(pRecord.LeftEyeID()))) {
        pDoll.SetLeftEye(left);
    }
    if (auto right = std::dynamic_pointer_cast<EyesScriptableObject>(GetFeatureFromID(pRecord.RightEyeID()))) {
        pDoll.SetRightEye(right);
    }
}

void DollEyesPanel::ApplyFeature(DollScriptableObject& pDoll) {
    // One missing side is enough to fall back on the common Eyes asset. Loading it goes through
    // Draw, which then fills both sides, so a doll with only a left eye ends up with two equal
    // ones.
    if (!pDoll.LeftEye() || !pDoll.RightEye()) {
        LoadFeature(pDoll.Eyes().Shared());
        return;
    }
    ChangeEyesColor(pDoll.LeftEye().Shared(), EyesSide::Left);
    ChangeEyesColor(pDoll.RightEye().Shared(), EyesSide::Right);
}

void DollEyesPanel::Draw(EyesScriptableObject& pEyes) {
    if (PanelHost* host = Host()) {
        // The slot holds the asset being drawn: LoadFeature stored it first.
        AssetPtr eyes = Current();
        // Both side slots are written along with the common one; otherwise an earlier pair of
        // different eyes would stay on the doll and come back in ApplyFeature.
        host->Changes().Set(&DollScriptableObject::SetLeftEye, eyes);
        host->Changes().Set(&DollScriptableObject::SetRightEye, eyes);
    }
    ChangeEyes(pEyes, EyesSide::Both);
}

// Records and draws a colour for one side or both. Both passes each of the two side tests, so it
// writes two slots, while Left or Right leaves the other eye's slot untouched. A feature that is
// not an eyes asset is refused before anything changes.
void DollEyesPanel::ChangeEyesColor(const FeaturePtr& pFeature, EyesSide pSide) {
    auto eyes = std::dynamic_pointer_cast<EyesScriptableObject>(pFeature);
    if (!eyes) {
        engine::Log("Eye colour is not an eyes asset");
        return;
    }
    if (PanelHost* host = Host()) {
        if (pSide == EyesSide::Left || pSide == EyesSide::Both) {
            host->Changes().Set(&DollScriptableObject::SetLeftEye, eyes);
        }
        if (pSide == EyesSide::Right || pSide == EyesSide::Both) {
            host->Changes().Set(&DollScriptableObject::SetRightEye, eyes);
        }
    }
    ChangeEyes(*eyes, pSide);
}

void DollEyesPanel::ChangeEyes(const EyesScriptableObject& pEyes, EyesSide pSide) {
    if (StageDresser* dresser = Dresser()) {
        dresser->Eyes(pEyes, ToStage(pSide));
    }
}

engine::Image* DollEyesPanel::EyeLayer(const char* pRole, EyesSide pSide) const {
    StageDresser* dresser = Dresser();
    if (!dresser) {
        return nullptr;
    }
    // Layers exist per side, so Both has to name one of them and takes the left: "EyesBase" with
    // Both gives "EyesBaseLeft" followed by G().
    return dresser->Layer(std::string(pRole) + (pSide == EyesSide::Right ? "Right" : "Left") + dresser->G());
}

engine::Image* DollEyesPanel::ShadowsImage(EyesSide pSide) const {
    StageDresser* dresser = Dresser();
    return dresser && dresser->Gender() == Doll::Gender::Male ? EyeLayer("EyesShadows", pSide) : nullptr;
}

void DollEyesPanel::OpenColors(bool pHeterochromia) {
    engine::SetActive(_eyesTypeSelectPanel, false);
    // Must be set before the colours panel opens, because OfferColors decides from it how many
    // rows to build.
    _heterochromia = pHeterochromia;
    if (PanelHost* host = Host()) {
        host->OpenColorsPanel();
    }
}

void DollEyesPanel::OpenColorsForEven() { OpenColors(false); }

void DollEyesPanel::OpenColorsForHeterochromia() { OpenColors(true); }

ColorOffer DollEyesPanel::OfferColors() {
    ColorOffer offer;
    offer.spacing = ColorOffer::Spacing::None;
    // The eyes always open at the rows' start.
    offer.remembersScroll = false;
    const DollScriptableObject* doll = CurrentDoll();
    // Builds one row whose swatches all act on pSide. The lambda itself runs only inside this call
    // and can use the raw pointer, but the stored callback may run later and so goes through a
    // handle.
    auto row = [this, doll](EyesSide pSide, DollButtonBox::CheckType pCheck) {
        ColorOffer::Row made;
        made.marking = ColorOffer::Marking::RowMark;
        made.checkType = pCheck;
        made.marked = doll ? doll->Eyes().Get() : nullptr;
        engine::Handle<DollEyesPanel> self(this);
        made.choose = [self, pSide](const FeaturePtr& pFeature) {
            if (DollEyesPanel* panel = self.Get()) {
                panel->ChangeEyesColor(pFeature, pSide);
            }
        };
        for (const auto& colour : _assets) {
            if (FitsDollGender(*colour)) {
                made.swatches.push_back({colour, ColorButtonIcon(), colour->BaseColor().ToColor()});
            }
        }
        return made;
    };
    if (!_heterochromia) {
        offer.title = "Pick a Color!";
        offer.rows.push_back(row(EyesSide::Both, DollButtonBox::CheckType::Default));
    } else {
        offer.title = "Pick 2 Colors!";
        // Two rows with the same colours, each bound to its own eye: a pick in the first changes
        // only the left eye, a pick in the second only the right.
        offer.rows.push_back(row(EyesSide::Left, DollButtonBox::CheckType::Left));
        offer.rows.push_back(row(EyesSide::Right, DollButtonBox::CheckType::Right));
    }
    return offer;
}

void DollEyesPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    FeaturePanel::VisitProperties(pVisitor);
    pVisitor.Property("_eyesTypeSelectPanel", _eyesTypeSelectPanel);
}

}  // namespace figurio
