#include "panels/DollEyesPanel.h"

#include "data/DollScriptableObject.h"
#include "editor/ScrollingSystem.h"
#include "engine/core/Log.h"
#include "panels/DollColorsPanel.h"
#include "panels/StageBinding.h"

namespace figurio {

void DollEyesPanel::Awake() {
    DollEditPanel::Awake();
    _eyesList = LoadList<EyesScriptableObject>(RESOURCES_FOLDER_PATH);
}

engine::Status DollEyesPanel::BindStage(const engine::GameObject& pStage) {
    FIGURIO_TRY(StageBinding::BindObject(pStage, "CharacterPic/EyesFemale", _femaleObjects));
    FIGURIO_TRY(StageBinding::BindObject(pStage, "CharacterPic/EyesMale", _maleObjects));
    for (const char* gender : {"Female", "Male"}) {
        const bool male = std::string_view(gender) == "Male";
        for (const char* side : {"Left", "Right"}) {
            EyeLayers& eye = male ? (std::string_view(side) == "Left" ? _maleLeft : _maleRight)
                                  : (std::string_view(side) == "Left" ? _femaleLeft : _femaleRight);
            const std::string folder = std::string("CharacterPic/Eyes") + gender + "/Eyes";
            const std::string suffix = std::string(side) + gender;
            FIGURIO_TRY(StageBinding::BindImage(pStage, folder + "Base" + suffix, eye.base));
            FIGURIO_TRY(StageBinding::BindImage(pStage, folder + "Highlights" + suffix, eye.highlights));
            FIGURIO_TRY(StageBinding::BindImage(pStage, folder + "Outline" + suffix, eye.outline));
            FIGURIO_TRY(StageBinding::BindImage(pStage, folder + "Reflection" + suffix, eye.reflection));
            if (male) {
                FIGURIO_TRY(StageBinding::BindImage(pStage, folder + "Shadows" + suffix, eye.shadows));
            }
        }
    }
    UseLayers(_femaleLeft, _femaleRight, false);
    return {};
}

void DollEyesPanel::UseLayers(const EyeLayers& pLeft, const EyeLayers& pRight, bool pWithShadows) {
    _baseImageLeft = pLeft.base;
    _highlightsImageLeft = pLeft.highlights;
    _outlineImageLeft = pLeft.outline;
    _reflectionImageLeft = pLeft.reflection;
    _baseImageRight = pRight.base;
    _highlightsImageRight = pRight.highlights;
    _outlineImageRight = pRight.outline;
    _reflectionImageRight = pRight.reflection;
    // A female doll leaves the shadow references as they were, as the switch always has.
    if (pWithShadows) {
        _shadowsImageLeft = pLeft.shadows;
        _shadowsImageRight = pRight.shadows;
    }
}

void DollEyesPanel::Initialize() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->Eyes().Shared();
    }
    if (engine::ScrollRect* scroll = ScrollView()) {
        scroll->SetHorizontalNormalizedPosition(0);
    }
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetDoCheck(true);
    }
    DollEditPanel::Initialize();
}

void DollEyesPanel::SetCurrentSelectedDollFeature() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->Eyes().Shared();
    }
    DollEditPanel::SetCurrentSelectedDollFeature();
}

void DollEyesPanel::AddButtons() {
    StageBinding::Show(_eyesTypeSelectPanel, true);
    DollEditPanel::AddButtons();
}

void DollEyesPanel::Exit() {
    StageBinding::Show(_eyesTypeSelectPanel, false);
    DollEditPanel::Exit();
}

void DollEyesPanel::DoTask(FeaturePtr pButtonObject) {
    if (DollScriptableObject* doll = CurrentDoll()) {
        doll->SetEyes(std::dynamic_pointer_cast<EyesScriptableObject>(pButtonObject));
    }
    DollEditPanel::DoTask(std::move(pButtonObject));
}

void DollEyesPanel::LoadFeature(FeaturePtr pFeature) {
    if (auto eyes = std::dynamic_pointer_cast<EyesScriptableObject>(pFeature)) {
        if (DollScriptableObject* doll = CurrentDoll()) {
            doll->SetLeftEye(eyes);
            doll->SetRightEye(eyes);
        }
        ChangeEyes(eyes->BaseColor(), eyes->HighlightColor(), eyes->OutlineColor(), eyes->ReflectionColor(),
                   EyesSide::Both);
    }
    DollEditPanel::LoadFeature(std::move(pFeature));
}

void DollEyesPanel::ChangeEyesColor(const FeaturePtr& pFeature, EyesSide pSide) {
    auto eyes = std::dynamic_pointer_cast<EyesScriptableObject>(pFeature);
    if (!eyes) {
        engine::Log("Eye colour is not an eyes asset");
        return;
    }
    if (DollScriptableObject* doll = CurrentDoll()) {
        if (pSide == EyesSide::Left || pSide == EyesSide::Both) {
            doll->SetLeftEye(eyes);
        }
        if (pSide == EyesSide::Right || pSide == EyesSide::Both) {
            doll->SetRightEye(eyes);
        }
    }
    ChangeEyes(eyes->BaseColor(), eyes->HighlightColor(), eyes->OutlineColor(), eyes->ReflectionColor(), pSide);
}

void DollEyesPanel::ChangeEyes(engine::Color32 pBaseColor, engine::Color32 pHighlightColor,
                               engine::Color32 pOutlineColor, engine::Color32 pReflectionColor, EyesSide pSide) {
    auto paint = [&](const Layer& pBase, const Layer& pHighlights, const Layer& pOutline, const Layer& pShadows,
                     const Layer& pReflection) {
        StageBinding::SetColor(pBase, pBaseColor.ToColor());
        StageBinding::SetColor(pHighlights, pHighlightColor.ToColor());
        StageBinding::SetColor(pOutline, pOutlineColor.ToColor());
        StageBinding::SetColor(pShadows, pOutlineColor.ToColor());
        StageBinding::SetColor(pReflection, pReflectionColor.ToColor());
    };
    if (pSide == EyesSide::Left || pSide == EyesSide::Both) {
        paint(_baseImageLeft, _highlightsImageLeft, _outlineImageLeft, _shadowsImageLeft, _reflectionImageLeft);
    }
    if (pSide == EyesSide::Right || pSide == EyesSide::Both) {
        paint(_baseImageRight, _highlightsImageRight, _outlineImageRight, _shadowsImageRight, _reflectionImageRight);
    }
}

void DollEyesPanel::OpenColorsForEven() {
    StageBinding::Show(_eyesTypeSelectPanel, false);
    _heterochromia = false;
    if (DollColorsPanel* colors = _colorsPanel.Get()) {
        colors->InitializeColorPanel();
    }
}

void DollEyesPanel::OpenColorsForHeterochromia() {
    StageBinding::Show(_eyesTypeSelectPanel, false);
    _heterochromia = true;
    if (DollColorsPanel* colors = _colorsPanel.Get()) {
        colors->InitializeColorPanel();
    }
}

DollEditPanel::FeaturePtr DollEyesPanel::GetFeatureFromID(const std::string& pScriptableID) {
    FeaturePtr found = FindByID(_eyesList, pScriptableID);
    const DollScriptableObject* doll = CurrentDoll();
    if (doll && doll->DollGender() == Doll::Gender::Female) {
        StageBinding::Show(_femaleObjects, true);
        StageBinding::Show(_maleObjects, false);
        UseLayers(_femaleLeft, _femaleRight, false);
    } else if (doll && doll->DollGender() == Doll::Gender::Male) {
        StageBinding::Show(_femaleObjects, false);
        StageBinding::Show(_maleObjects, true);
        UseLayers(_maleLeft, _maleRight, true);
    }
    return found;
}

}  // namespace figurio
