#include "panels/DollEyelashesPanel.h"

#include "data/DollScriptableObject.h"
#include "editor/DollEditButton.h"
#include "editor/ScrollingSystem.h"
#include "engine/core/Log.h"
#include "panels/StageBinding.h"

namespace figurio {

void DollEyelashesPanel::Awake() {
    DollEditPanel::Awake();
    _eyelashesList = LoadList<EyelashesScriptableObject>(RESOURCES_FOLDER_PATH);
}

engine::Status DollEyelashesPanel::BindStage(const engine::GameObject& pStage) {
    FIGURIO_TRY(StageBinding::BindImage(pStage, "CharacterPic/EyelashesFemale", _eyelashesImageFemale));
    FIGURIO_TRY(StageBinding::BindImage(pStage, "CharacterPic/EyelashesMale", _eyelashesImageMale));
    _eyelashesImage = _eyelashesImageFemale;
    return {};
}

void DollEyelashesPanel::Initialize() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->Eyelashes().Shared();
    }
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->RemoveButtons();
    }
    DollEditPanel::Initialize();
}

void DollEyelashesPanel::SetCurrentSelectedDollFeature() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->Eyelashes().Shared();
    }
    DollEditPanel::SetCurrentSelectedDollFeature();
}

void DollEyelashesPanel::AddButtons() {
    // All in row one, and not counted: the pager has its arrows switched off for this panel.
    for (const auto& lashes : _eyelashesList) {
        if (!FitsDollGender(*lashes)) {
            continue;
        }
        DollButtonBox* box =
            MakeButton(0, 0, DollButtonBox::ShadowType::eight, DollButtonBox::CheckType::Default, nullptr, false);
        if (box) {
            SetButtonPicture(*box, lashes->EyelashesIcon().Get());
            if (DollEditButton* edit = box->EditButton()) {
                edit->SetDollEditFeature(lashes);
            }
            NameAfter(*box, lashes.get());
            BindClick(*box);
        }
    }
    DollEditPanel::AddButtons();
}

void DollEyelashesPanel::DoTask(FeaturePtr pButtonObject) {
    if (DollScriptableObject* doll = CurrentDoll()) {
        doll->SetEyelashes(std::dynamic_pointer_cast<EyelashesScriptableObject>(pButtonObject));
    }
    DollEditPanel::DoTask(std::move(pButtonObject));
}

void DollEyelashesPanel::LoadFeature(FeaturePtr pFeature) {
    DollEditPanel::LoadFeature(pFeature);
    auto lashes = std::dynamic_pointer_cast<EyelashesScriptableObject>(pFeature);
    if (!lashes) {
        engine::Log("Can't find eyelashes!");
        return;
    }
    if (DollScriptableObject* doll = CurrentDoll()) {
        doll->SetEyelashes(lashes);
    }
    ChangeEyelashes(lashes->EyelashesSprite().Get());
}

void DollEyelashesPanel::ChangeEyelashes(const engine::SpritePtr& pEyelashesSprite) {
    engine::Image* layer = _eyelashesImage.Get();
    if (!layer) {
        return;
    }
    if (!pEyelashesSprite) {
        layer->SetEnabled(false);
        return;
    }
    layer->SetEnabled(true);
    layer->SetSprite(pEyelashesSprite);
}

DollEditPanel::FeaturePtr DollEyelashesPanel::GetFeatureFromID(const std::string& pScriptableID) {
    FeaturePtr found = FindByID(_eyelashesList, pScriptableID);
    const DollScriptableObject* doll = CurrentDoll();
    if (doll && (doll->DollGender() == Doll::Gender::Female || doll->DollGender() == Doll::Gender::Male)) {
        const bool female = doll->DollGender() == Doll::Gender::Female;
        StageBinding::Show(female ? _eyelashesImageFemale : _eyelashesImageMale, true);
        StageBinding::Show(female ? _eyelashesImageMale : _eyelashesImageFemale, false);
        _eyelashesImage = female ? _eyelashesImageFemale : _eyelashesImageMale;
    }
    return found;
}

}  // namespace figurio
