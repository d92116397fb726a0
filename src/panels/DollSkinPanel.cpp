#include "panels/DollSkinPanel.h"

#include "data/DollScriptableObject.h"
#include "editor/DollCreatorManager.h"
#include "editor/ScrollingSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "panels/StageBinding.h"

namespace figurio {

void DollSkinPanel::Awake() {
    DollEditPanel::Awake();
    _skinList = LoadList<SkinScriptableObject>(RESOURCES_FOLDER_PATH);
    for (const auto& skin : _skinList) {
        skin->SetObjectsStrings();
    }
}

engine::Status DollSkinPanel::BindStage(const engine::GameObject& pStage) {
    FIGURIO_TRY(StageBinding::BindImage(pStage, "CharacterPic/Skin", _characterImage));
    FIGURIO_TRY(StageBinding::BindImage(pStage, "CharacterPic/EyesWhiteFemale", _eyesWhiteFemale));
    FIGURIO_TRY(StageBinding::BindImage(pStage, "CharacterPic/EyesWhiteMale", _eyesWhiteMale));
    _characterEyesWhites = _eyesWhiteFemale;
    return {};
}

void DollSkinPanel::SetMasks(engine::Image* pDollMask, engine::SpritePtr pFemale, engine::SpritePtr pMale) {
    _dollMask = pDollMask;
    _femaleMask = std::move(pFemale);
    _maleMask = std::move(pMale);
}

void DollSkinPanel::Initialize() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->Skin().Shared();
    }
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->SetColumnsPerScreen(4);
        scrolling->SetDoCheck(true);
    }
    engine::Log("INITIALIZING SKIN PANEL");
    engine::Log(std::string("Current panel on manager? ") +
                (Manager() && Manager()->CurrentPanel() ? Manager()->CurrentPanel()->GetGameObject().Name() : "none"));
    engine::Log("Skin objects: " + std::to_string(_skinList.size()));
    DollEditPanel::Initialize();
}

void DollSkinPanel::SetCurrentSelectedDollFeature() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->Skin().Shared();
    }
    DollEditPanel::SetCurrentSelectedDollFeature();
}

void DollSkinPanel::AddButtons() {
    _buttonsOnBot = 0;
    int index = 0;
    for (const auto& skin : _skinList) {
        if (!FitsDollGender(*skin)) {
            continue;
        }
        DollButtonBox* box = AddFeatureButton(skin, _buttonSprite, index, DollButtonBox::ShadowType::eight);
        if (box && box->ButtonImage()) {
            box->ButtonImage()->SetColor(skin->SkinColor().ToColor());
        }
        if ((index / _itemsPerScreen) % 2 == 1) {
            ++_buttonsOnBot;
        }
        ++index;
    }
    DollEditPanel::AddButtons();
}

void DollSkinPanel::DoTask(FeaturePtr pButtonObject) {
    if (DollScriptableObject* doll = CurrentDoll()) {
        doll->SetSkin(std::dynamic_pointer_cast<SkinScriptableObject>(pButtonObject));
    }
    DollEditPanel::DoTask(std::move(pButtonObject));
}

void DollSkinPanel::LoadFeature(FeaturePtr pFeature) {
    engine::Log("Loading feature: " + FeatureLabel(pFeature.get()));
    engine::Log(pFeature ? "Feature not null" : "feature null");
    auto skin = std::dynamic_pointer_cast<SkinScriptableObject>(pFeature);
    if (skin) {
        engine::ResourceStore& store = engine::ResourceStore::Shared();
        ChangeSkin(skin->DollSprite().empty() ? nullptr : store.LoadSprite(skin->DollSprite()),
                   skin->DollEyesWhiteSprite().empty() ? nullptr : store.LoadSprite(skin->DollEyesWhiteSprite()));
    }
    DollEditPanel::LoadFeature(std::move(pFeature));
}

void DollSkinPanel::ChangeSkin(const engine::SpritePtr& pSkinSprite, const engine::SpritePtr& pEyesWhitesSprite) {
    StageBinding::SetSprite(_characterImage, pSkinSprite);
    StageBinding::SetSprite(_characterEyesWhites, pEyesWhitesSprite);
    if (DollCreatorManager* manager = Manager()) {
        manager->FixColors();
    }
}

DollEditPanel::FeaturePtr DollSkinPanel::GetFeatureFromID(const std::string& pScriptableID) {
    engine::Log("Loading feature from skin id");
    engine::Log("Skin amount: " + std::to_string(_skinList.size()));
    FeaturePtr found = FindByID(_skinList, pScriptableID);
    engine::Log("Removed skins");
    const DollScriptableObject* doll = CurrentDoll();
    if (!doll) {
        return found;
    }
    const bool female = doll->DollGender() == Doll::Gender::Female;
    if (!female && doll->DollGender() != Doll::Gender::Male) {
        return found;
    }
    _characterEyesWhites = female ? _eyesWhiteFemale : _eyesWhiteMale;
    StageBinding::Show(female ? _eyesWhiteMale : _eyesWhiteFemale, false);
    StageBinding::Show(_characterEyesWhites, true);
    if (engine::Image* mask = _dollMask.Get()) {
        mask->SetSprite(female ? _femaleMask : _maleMask);
    }
    return found;
}

}  // namespace figurio
