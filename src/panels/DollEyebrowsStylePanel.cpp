#include "panels/DollEyebrowsStylePanel.h"

#include "data/DollScriptableObject.h"
#include "editor/DollEditButton.h"
#include "editor/ScrollingSystem.h"
#include "engine/core/Log.h"
#include "panels/SkinVariants.h"
#include "panels/StageBinding.h"

namespace figurio {
namespace {
// Layer names by position in the six: hairs, hairs highlight, hairs shadow, shape, shape
// highlight, shape shadow.
constexpr const char* ROLES[6] = {"Hairs", "HairsHighlight", "HairsShadow", "Shape", "ShapeHighlight", "ShapeShadow"};
}  // namespace

void DollEyebrowsStylePanel::Awake() {
    DollEditPanel::Awake();
    _eyebrowsStylesList = LoadList<EyebrowsStyleScriptableObject>(STYLE_RESOURCES_FOLDER_PATH);
    _eyebrowsColorsList = LoadList<EyebrowsColorScriptableObject>(COLOR_RESOURCES_FOLDER_PATH);
    engine::Log("Eyebrows styles: " + std::to_string(_eyebrowsStylesList.size()));
    engine::Log("Eyebrows color number: " + std::to_string(_eyebrowsColorsList.size()));
}

engine::Status DollEyebrowsStylePanel::BindStage(const engine::GameObject& pStage) {
    FIGURIO_TRY(StageBinding::BindObject(pStage, "CharacterPic/EyebrowsFemale", _eyebrowsFemale));
    FIGURIO_TRY(StageBinding::BindObject(pStage, "CharacterPic/EyebrowsMale", _eyebrowsMale));
    for (int i = 0; i < 6; ++i) {
        FIGURIO_TRY(StageBinding::BindImage(pStage, std::string("CharacterPic/EyebrowsFemale/Eyebrows") + ROLES[i] + "Female",
                                            _female[i]));
        FIGURIO_TRY(StageBinding::BindImage(pStage, std::string("CharacterPic/EyebrowsMale/Eyebrows") + ROLES[i] + "Male",
                                            _male[i]));
        _inUse[i] = _female[i];
    }
    return {};
}

void DollEyebrowsStylePanel::Initialize() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->EyebrowsStyle().Shared();
    }
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->RemoveButtons();
    }
    SetRowsSpacing(OPEN_ROW_SPACING);
    DollEditPanel::Initialize();
}

void DollEyebrowsStylePanel::SetCurrentSelectedDollFeature() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->EyebrowsStyle().Shared();
    }
    DollEditPanel::SetCurrentSelectedDollFeature();
}

void DollEyebrowsStylePanel::AddButtons() {
    const DollScriptableObject* doll = CurrentDoll();
    const bool male = doll && doll->DollGender() == Doll::Gender::Male;
    int index = 0;
    for (const auto& style : _eyebrowsStylesList) {
        if (!FitsDollGender(*style)) {
            continue;
        }
        DollButtonBox* box =
            AddFeatureButton(style, style->EyebrowsIcon().Get(), index++, DollButtonBox::ShadowType::four, nullptr, false);
        if (!box) {
            continue;
        }
        box->Transform().SetSizeDelta(BUTTON_SIZE);
        if (male && box->ButtonImage()) {
            box->ButtonImage()->Transform().SetLocalScale({MALE_PICTURE_SCALE, MALE_PICTURE_SCALE, MALE_PICTURE_SCALE});
        }
    }
    DollEditPanel::AddButtons();
}

void DollEyebrowsStylePanel::Exit() {
    SetRowsSpacing(CLOSED_ROW_SPACING);
    DollEditPanel::Exit();
}

void DollEyebrowsStylePanel::DoTask(FeaturePtr pButtonObject) {
    if (DollScriptableObject* doll = CurrentDoll()) {
        doll->SetEyebrowsStyle(std::dynamic_pointer_cast<EyebrowsStyleScriptableObject>(pButtonObject));
    }
    DollEditPanel::DoTask(std::move(pButtonObject));
}

void DollEyebrowsStylePanel::LoadFeature(FeaturePtr pFeature) {
    auto style = std::dynamic_pointer_cast<EyebrowsStyleScriptableObject>(pFeature);
    DollScriptableObject* doll = CurrentDoll();
    if (doll) {
        doll->SetEyebrowsStyle(style);
        const bool female = doll->DollGender() == Doll::Gender::Female;
        if (female || doll->DollGender() == Doll::Gender::Male) {
            StageBinding::Show(female ? _eyebrowsFemale : _eyebrowsMale, true);
            StageBinding::Show(female ? _eyebrowsMale : _eyebrowsFemale, false);
            for (int i = 0; i < 6; ++i) {
                _inUse[i] = female ? _female[i] : _male[i];
            }
        }
    }
    if (style) {
        const engine::SpriteRef* sprites[6] = {&style->EyebrowsHairs(),  &style->EyebrowsHairsHighlight(),
                                               &style->EyebrowsHairsShadow(), &style->EyebrowsShape(),
                                               &style->EyebrowsShapeHighlight(), &style->EyebrowsShapeShadow()};
        for (int i = 0; i < 6; ++i) {
            StageBinding::SetSprite(_inUse[i], sprites[i]->Get());
        }
        if (engine::Image* layer = _inUse[4].Get()) {
            engine::Log("Eyebrows shape highlight layer: " + layer->GetGameObject().Name());
        }
    }
    DollEditPanel::LoadFeature(std::move(pFeature));
}

DollEditPanel::FeaturePtr DollEyebrowsStylePanel::GetFeatureFromID(const std::string& pScriptableID) {
    return FindByID(_eyebrowsStylesList, pScriptableID);
}

DollEditPanel::FeaturePtr DollEyebrowsStylePanel::GetEyebrowsColorFromID(const std::string& pEyebrowsColorID) {
    auto found = FindByID(_eyebrowsColorsList, pEyebrowsColorID);
    if (found) {
        engine::Log("Found eyebrows color: " + FeatureLabel(found.get()));
    }
    return found;
}

void DollEyebrowsStylePanel::ChangeEyebrowsColor(const FeaturePtr& pDollEyebrowsColor) {
    auto colour = std::dynamic_pointer_cast<EyebrowsColorScriptableObject>(pDollEyebrowsColor);
    if (!colour) {
        engine::Log("Not an eyebrows color: " + FeatureLabel(pDollEyebrowsColor.get()));
        return;
    }
    if (DollScriptableObject* doll = CurrentDoll()) {
        doll->SetEyebrowsColor(colour);
    }
    const engine::Color32 tints[6] = {colour->EyebrowsHairColor(),  colour->EyebrowsHairsHighlightColor(),
                                      colour->EyebrowsHairsShadowColor(), colour->EyebrowsShapeColor(),
                                      colour->EyebrowsShapeHighlightColor(), colour->EyebrowsShapeShadowColor()};
    for (int i = 0; i < 6; ++i) {
        StageBinding::SetColor(_inUse[i], tints[i].ToColor());
    }
    _colorCounter = FindEyebrowsColorCounter(colour.get());
}

int DollEyebrowsStylePanel::FindEyebrowsColorCounter(const EyebrowsColorScriptableObject* pDollEyebrowsColor) {
    const DollScriptableObject* doll = CurrentDoll();
    bool found = false;
    const int count = SkinVariants::Position(_eyebrowsColorsList, pDollEyebrowsColor, doll ? doll->Skin().Get() : nullptr, found);
    if (found) {
        engine::Log("Current eyebrows color counter: " + std::to_string(count));
    }
    return count;
}

void DollEyebrowsStylePanel::FixEyebrowsColor() {
    const DollScriptableObject* doll = CurrentDoll();
    auto colour = SkinVariants::AtPosition(_eyebrowsColorsList, _colorCounter, doll ? doll->Skin().Get() : nullptr);
    if (colour) {
        ChangeEyebrowsColor(colour);
    }
}

}  // namespace figurio
