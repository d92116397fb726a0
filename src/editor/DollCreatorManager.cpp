#include "editor/DollCreatorManager.h"

#include "content/StageDresser.h"
#include "data/FileManager.h"
#include "editor/DollEditPanel.h"
#include "editor/EditorHost.h"
#include "editor/EditorScene.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Input.h"
#include "panels/DollColorsPanel.h"
#include "panels/DollEyebrowsStylePanel.h"
#include "panels/DollEyelashesPanel.h"
#include "panels/DollEyesPanel.h"
#include "panels/DollMouthPanel.h"
#include "panels/DollSkinPanel.h"
#include "picture/ScreenCapture.h"
#include "shell/core/FigurioManager.h"
#include "shell/core/LoadingController.h"

namespace figurio {
namespace {

engine::Handle<DollCreatorManager>& StoredInstance() {
    static engine::Handle<DollCreatorManager> instance;
    return instance;
}

template <class T>
std::shared_ptr<T> As(const DollEditPanel::FeaturePtr& pFeature) {
    return std::dynamic_pointer_cast<T>(pFeature);
}

const char* GenderName(Doll::Gender pGender) {
    switch (pGender) {
        case Doll::Gender::Female: return "Female";
        case Doll::Gender::Male: return "Male";
    }
    return "Unknown";
}

// The feature families whose panels are not in the editor yet, named as in the warnings.
constexpr const char* MISSING_PANELS[] = {"freckles", "background", "glasses", "necklace", "earrings",
                                          "fun filter", "outfit", "sweater", "hairstyle", "moles",
                                          "beard", "holiday filter", "mask"};

// Puts an id-less stand-in into every feature slot that holds no asset, naming the slots.
struct EmptySlotFiller {
    std::vector<std::string> filled;
    template <class F>
    void operator()(std::string_view pName, F& pField) {
        if constexpr (std::is_base_of_v<engine::AssetRefBase, F>) {
            if (!pField.Base()) {
                using Asset = std::remove_pointer_t<decltype(pField.Get())>;
                pField = F(std::make_shared<Asset>());
                filled.emplace_back(pName);
            }
        }
    }
};

}  // namespace

engine::Result<Doll> DollCreatorManager::RecordOf(const DollScriptableObject& pDoll) {
    DollScriptableObject copy = pDoll;
    EmptySlotFiller filler;
    copy.VisitFields(filler);
    for (const std::string& slot : filler.filled) {
        engine::LogWarning("Doll slot " + slot + " holds no asset; the record stores no id for it");
    }
    return FigurioManager::ConvertDollFromScriptable(&copy);
}

DollCreatorManager* DollCreatorManager::ExistingInstance() { return StoredInstance().Get(); }

DollCreatorManager* DollCreatorManager::Instance() {
    if (DollCreatorManager* stored = StoredInstance().Get()) {
        return stored;
    }
    if (auto* found = engine::FindObjectOfType<DollCreatorManager>(true)) {
        StoredInstance() = found;
        return found;
    }
    auto* made = engine::GameObject::Create("CreatorManager")->AddComponent<DollCreatorManager>();
    StoredInstance() = made;
    return made;
}

DollEditPanel* DollCreatorManager::CurrentPanel() const { return _currentPanel.Get(); }
void DollCreatorManager::SetCurrentPanel(DollEditPanel* pPanel) { _currentPanel = pPanel; }
DollSkinPanel* DollCreatorManager::SkinPanel() const { return _dollSkinPanel.Get(); }
DollEyesPanel* DollCreatorManager::EyesPanel() const { return _dollEyesPanel.Get(); }
DollEyelashesPanel* DollCreatorManager::EyelashesPanel() const { return _dollEyelashesPanel.Get(); }
DollEyebrowsStylePanel* DollCreatorManager::EyebrowsStylePanel() const { return _dollEyebrowsStylePanel.Get(); }
DollMouthPanel* DollCreatorManager::MouthPanel() const { return _dollMouthPanel.Get(); }
DollColorsPanel* DollCreatorManager::ColorsPanel() const { return _dollColorsPanel.Get(); }

void DollCreatorManager::Bind(const SceneBinding& pBinding) {
    _startGender = pBinding.startGender;
    _defaultDollMale = pBinding.defaultDollMale;
    _defaultDollFemale = pBinding.defaultDollFemale;
    _dollSkinPanel = pBinding.skinPanel;
    _dollEyesPanel = pBinding.eyesPanel;
    _dollEyelashesPanel = pBinding.eyelashesPanel;
    _dollEyebrowsStylePanel = pBinding.eyebrowsStylePanel;
    _dollMouthPanel = pBinding.mouthPanel;
    _dollColorsPanel = pBinding.colorsPanel;
    _currentDoll = pBinding.currentDoll;
    _screenCapture = pBinding.screenCapture;
    // A manager added to a running scene has already awoken.
    _defaultDoll = _startGender == Doll::Gender::Male ? _defaultDollMale : _defaultDollFemale;
    _popupsScreen = pBinding.popupsScreen;
    _saveInputPanel = pBinding.saveInputPanel;
    _homePopup = pBinding.homePopup;
    _nameInput = pBinding.nameInput;
    _blur = pBinding.blur;
    _overlayCanvas = pBinding.overlayCanvas;
    _dollSaveImage = pBinding.dollSaveImage;
    _dollSaveSelectedSprite = pBinding.dollSaveSelectedSprite;
    _fullTutorialScreen = pBinding.fullTutorialScreen;
    _colorTutorialScreen = pBinding.colorTutorialScreen;
    _swipeTutorialImage = pBinding.swipeTutorialImage;
    _swipeTutorialSprite1 = pBinding.swipeTutorialSprite1;
    _swipeTutorialSprite2 = pBinding.swipeTutorialSprite2;
    _saveInputField = pBinding.saveInputField;
    _beardsButton = pBinding.beardsButton;
}

void DollCreatorManager::Awake() {
    _defaultDoll = _startGender == Doll::Gender::Male ? _defaultDollMale : _defaultDollFemale;
    if (!_currentDoll) {
        _currentDoll = std::make_shared<DollScriptableObject>();
    }
}

void DollCreatorManager::Start() {
    DollCreatorManager* stored = StoredInstance().Get();
    if (stored && stored != this) {
        _destroyedAsSecond = true;
        engine::Destroy(&GetGameObject());
        return;
    }
    StoredInstance() = this;
    RemoveBlur();
    _currentPanel = _dollSkinPanel.Get();
    const EditorHost& host = EditorHost::Current();
    std::optional<Doll> selected = host.selectedDoll ? host.selectedDoll() : FigurioManager::Instance()->SelectedDoll();
    if (selected) {
        engine::Log("Loading figurio manager doll");
        LoadDoll(*selected);
    } else {
        engine::Log("Loading default doll");
        auto record = _defaultDoll ? RecordOf(*_defaultDoll) : engine::Result<Doll>(engine::MakeError("no default doll"));
        if (record.IsError()) {
            engine::LogError("The default doll cannot be loaded: " + record.GetError().message);
        } else {
            LoadDoll(record.Value());
        }
    }
    if (DollEditPanel* panel = _currentPanel.Get()) {
        engine::Log("Added manager current panel: " + panel->GetGameObject().Name());
        panel->Initialize();
    }
    engine::PreferenceStore& preferences = engine::PreferenceStore::Shared();
    _doneFullTutorial = preferences.GetString(DONE_FULL_TUTORIAL_KEY) == "true";
    _doneColorTutorial = preferences.GetString(DONE_COLOR_TUTORIAL_KEY) == "true";
    if (!_doneFullTutorial) {
        OpenFullTutorial();
    }
    engine::Log(std::string("Loaded doll gender: ") + GenderName(_currentDoll->DollGender()));
}

void DollCreatorManager::Update() {
    if (_destroyedAsSecond) {
        return;
    }
    if (engine::Input::BackKeyDown() && _isHomeActive) {
        OpenHomePopup();
    }
}

void DollCreatorManager::FillSlotsOfMissingPanels(const DollScriptableObject& pDefault) {
    DollScriptableObject& doll = *_currentDoll;
    doll.SetHairstyle(pDefault.Hairstyle());
    doll.SetHairstyleColor(pDefault.HairstyleColor());
    doll.SetFreckles(pDefault.Freckles());
    doll.SetBackground(pDefault.Background());
    doll.SetGlasses(pDefault.Glasses());
    doll.SetNecklace(pDefault.Necklace());
    doll.SetEarrings(pDefault.Earrings());
    doll.SetFunFilter(pDefault.FunFilter());
    doll.SetHatColor(pDefault.HatColor());
    doll.SetOutfit(pDefault.Outfit());
    doll.SetOutfitColor(pDefault.OutfitColor());
    doll.SetSecondaryOutfitColor(pDefault.SecondaryOutfitColor());
    doll.SetSweater(pDefault.Sweater());
    doll.SetSweaterColor(pDefault.SweaterColor());
    doll.SetSecondarySweaterColor(pDefault.SecondarySweaterColor());
    doll.SetBeard(pDefault.Beard());
    doll.SetBeardColor(pDefault.BeardColor());
    doll.SetSpecialEarring(pDefault.SpecialEarring());
    doll.SetSpecialEarringColor(pDefault.SpecialEarringColor());
    doll.SetGlassesShadeColor(pDefault.GlassesShadeColor());
    doll.SetMask(pDefault.Mask());
    doll.SetHolidayFilter(pDefault.HolidayFilter());
}

void DollCreatorManager::DressFamiliesWithoutPanels() {
    // Without their panels these layers would show the stage's own pictures untinted; they
    // show the doll's slots instead, so the stage and the saved picture are the doll.
    if (engine::GameObject* stage = EditorScene::FindStage()) {
        StageDresser dresser(StageDresser::LayersUnder(*stage), engine::ResourceStore::Shared(),
                             _currentDoll->DollGender());
        dresser.FamiliesWithoutPanels(*_currentDoll);
    }
}

void DollCreatorManager::WarnMissingPanels() {
    for (const char* panel : MISSING_PANELS) {
        engine::LogWarning(std::string("No ") + panel + " panel in the editor yet: its slots keep the default doll's assets");
    }
}

void DollCreatorManager::LoadDoll(const Doll& pDoll) {
    _isHomeActive = true;
    engine::Log("Loading doll " + pDoll.Id() + ", name: " + pDoll.DollName() +
                ", custom background: " + (pDoll.UsingCustomBackground() ? "True" : "False"));
    DollScriptableObject& doll = *_currentDoll;
    doll.SetId(pDoll.Id());
    doll.SetDollGender(pDoll.DollGender());
    if (engine::GameObject* beards = _beardsButton.Get()) {
        beards->SetActive(pDoll.DollGender() == Doll::Gender::Male);
    }
    doll.SetDollName(pDoll.DollName());
    doll.SetPicture(pDoll.Picture());
    const std::shared_ptr<DollScriptableObject>& genderDefault =
        pDoll.DollGender() == Doll::Gender::Male ? _defaultDollMale : _defaultDollFemale;
    if (genderDefault) {
        FillSlotsOfMissingPanels(*genderDefault);
    }

    DollSkinPanel* skin = _dollSkinPanel.Get();
    DollEyesPanel* eyes = _dollEyesPanel.Get();
    DollEyelashesPanel* lashes = _dollEyelashesPanel.Get();
    DollEyebrowsStylePanel* brows = _dollEyebrowsStylePanel.Get();
    DollMouthPanel* mouth = _dollMouthPanel.Get();
    if (skin) {
        doll.SetSkin(As<SkinScriptableObject>(skin->GetFeatureFromID(pDoll.SkinID())));
    }
    if (eyes) {
        doll.SetEyes(As<EyesScriptableObject>(eyes->GetFeatureFromID(pDoll.EyesID())));
    }
    if (lashes) {
        doll.SetEyelashes(As<EyelashesScriptableObject>(lashes->GetFeatureFromID(pDoll.EyelashesID())));
    }
    if (brows) {
        doll.SetEyebrowsStyle(As<EyebrowsStyleScriptableObject>(brows->GetFeatureFromID(pDoll.EyebrowsStyleID())));
        doll.SetEyebrowsColor(As<EyebrowsColorScriptableObject>(brows->GetEyebrowsColorFromID(pDoll.EyebrowsColorID())));
        engine::Log("Eyebrows color id: " + pDoll.EyebrowsColorID());
    }
    if (mouth) {
        doll.SetMouth(As<MouthScriptableObject>(mouth->GetFeatureFromID(pDoll.MouthID())));
    }
    // A face id that matches nothing (an old or foreign record) takes the default doll's
    // asset, so the doll is drawn whole and its record saves whole.
    if (genderDefault) {
        auto fill = [](auto& pSlot, const auto& pFallback) {
            if (!pSlot) {
                pSlot = pFallback;
            }
        };
        auto skinSlot = doll.Skin();
        fill(skinSlot, genderDefault->Skin());
        doll.SetSkin(skinSlot);
        auto eyesSlot = doll.Eyes();
        fill(eyesSlot, genderDefault->Eyes());
        doll.SetEyes(eyesSlot);
        auto lashesSlot = doll.Eyelashes();
        fill(lashesSlot, genderDefault->Eyelashes());
        doll.SetEyelashes(lashesSlot);
        auto styleSlot = doll.EyebrowsStyle();
        fill(styleSlot, genderDefault->EyebrowsStyle());
        doll.SetEyebrowsStyle(styleSlot);
        auto colourSlot = doll.EyebrowsColor();
        fill(colourSlot, genderDefault->EyebrowsColor());
        doll.SetEyebrowsColor(colourSlot);
        auto mouthSlot = doll.Mouth();
        fill(mouthSlot, genderDefault->Mouth());
        doll.SetMouth(mouthSlot);
    }
    doll.SetMoles(pDoll.Moles());
    doll.SetNecklaceBelow(pDoll.NecklaceBelow());
    doll.SetFrecklesMaskActive(pDoll.FrecklesMaskActive());
    doll.SetFrecklesTransparency(pDoll.FrecklesTransparency());
    doll.SetFrecklesMaskTransparency(pDoll.FrecklesMaskTransparency());
    doll.SetUsingCustomBackground(pDoll.UsingCustomBackground());
    doll.SetCustomBackgroundPath(pDoll.CustomBackgroundPath());
    doll.SetCustomBackgroundPosition(pDoll.CustomBackgroundPosition());
    doll.SetCustomBackgroundScale(pDoll.CustomBackgroundScale());
    doll.SetBackgroundBlur(pDoll.BackgroundBlur());
    doll.SetBackgroundRotation(pDoll.BackgroundRotation());
    doll.SetCustomBackgroundSizeDelta(pDoll.CustomBackgroundSizeDelta());
    doll.SetUsingSpecialEarring(pDoll.UsingSpecialEarring());
    if (eyes) {
        if (auto left = As<EyesScriptableObject>(eyes->GetFeatureFromID(pDoll.LeftEyeID()))) {
            doll.SetLeftEye(left);
        }
        if (auto right = As<EyesScriptableObject>(eyes->GetFeatureFromID(pDoll.RightEyeID()))) {
            doll.SetRightEye(right);
        }
    }
    doll.SetGlassesShadeTransparency(pDoll.GlassesShadeTransparency());
    WarnMissingPanels();
    DressFamiliesWithoutPanels();

    // The panels apply the doll in this order; later steps read what earlier ones set.
    if (skin) {
        skin->LoadFeature(doll.Skin().Shared());
    }
    if (lashes) {
        lashes->LoadFeature(doll.Eyelashes().Shared());
    }
    if (brows) {
        brows->LoadFeature(doll.EyebrowsStyle().Shared());
        brows->ChangeEyebrowsColor(doll.EyebrowsColor().Shared());
    }
    if (mouth) {
        mouth->LoadFeature(doll.Mouth().Shared());
    }
    if (eyes) {
        if (!doll.LeftEye() || !doll.RightEye()) {
            eyes->LoadFeature(doll.Eyes().Shared());
        } else {
            eyes->ChangeEyesColor(doll.LeftEye().Shared(), DollEyesPanel::EyesSide::Left);
            eyes->ChangeEyesColor(doll.RightEye().Shared(), DollEyesPanel::EyesSide::Right);
        }
    }
    FixEarrings();
    engine::Log("Outfit: " + (doll.Outfit() ? doll.Outfit()->ScriptableID() : std::string("none")));
    if (!doll.HolidayFilter() && _defaultDoll) {
        doll.SetHolidayFilter(_defaultDoll->HolidayFilter());
    }
    if (!doll.Mask() && _defaultDoll) {
        doll.SetMask(_defaultDoll->Mask());
    }
}

bool DollCreatorManager::CheckColorSkinCompatibility(
    const std::vector<engine::AssetRef<SkinScriptableObject>>& pCompatibleSkins, const SkinScriptableObject* pSkin) {
    for (const auto& skin : pCompatibleSkins) {
        if (skin.Get() == pSkin && pSkin) {
            return true;
        }
    }
    return false;
}

void DollCreatorManager::FixColors() {
    FixEyebrowColors();
    FixMouthColor();
    FixMolesColor();
}

void DollCreatorManager::FixEyebrowColors() {
    const DollScriptableObject& doll = *_currentDoll;
    engine::Log("Current doll skin: " + FeatureLabel(doll.Skin().Get()));
    engine::Log("Current eyebrows color: " + FeatureLabel(doll.EyebrowsColor().Get()));
    const bool fits = doll.EyebrowsColor() &&
                      CheckColorSkinCompatibility(doll.EyebrowsColor()->CompatibleSkins(), doll.Skin().Get());
    if (!fits) {
        if (DollEyebrowsStylePanel* brows = _dollEyebrowsStylePanel.Get()) {
            brows->FixEyebrowsColor();
        }
    }
}

void DollCreatorManager::FixMouthColor() {
    const DollScriptableObject& doll = *_currentDoll;
    const bool fits = doll.Mouth() && CheckColorSkinCompatibility(doll.Mouth()->CompatibleSkins(), doll.Skin().Get());
    if (!fits) {
        if (DollMouthPanel* mouth = _dollMouthPanel.Get()) {
            mouth->FixMouthColor();
        }
    }
}

void DollCreatorManager::FixMolesColor() {
    // The moles panel is not in the editor yet; its moles keep their colours.
}

void DollCreatorManager::FixEarrings() {
    // The earrings panel is not in the editor yet; nothing to fit to the hairstyle.
}

void DollCreatorManager::OpenFullTutorial() {
    Show(_fullTutorialScreen, true);
    StopRoutine(_fullTutorialCoroutine);
    _fullTutorialCoroutine = StartRoutine(FullTutorialCoroutine());
    _doneFullTutorial = true;
    engine::PreferenceStore::Shared().SetString(DONE_FULL_TUTORIAL_KEY, "true");
}

engine::Routine DollCreatorManager::FullTutorialCoroutine() {
    _doingFullTutorial = true;
    while (_doingFullTutorial) {
        if (engine::Image* image = _swipeTutorialImage.Get()) {
            image->SetSprite(_swipeTutorialSprite1);
        }
        co_await engine::Seconds{1.0f};
        if (engine::Image* image = _swipeTutorialImage.Get()) {
            image->SetSprite(_swipeTutorialSprite2);
        }
        co_await engine::Seconds{1.0f};
    }
    co_await engine::NextFrame{};
}

void DollCreatorManager::EndFullTutorial() {
    _doingFullTutorial = false;
    Show(_fullTutorialScreen, false);
    StopRoutine(_fullTutorialCoroutine);
    _fullTutorialCoroutine = {};
}

void DollCreatorManager::OpenColorTutorial() {
    Show(_colorTutorialScreen, true);
    _doneColorTutorial = true;
    engine::PreferenceStore::Shared().SetString(DONE_COLOR_TUTORIAL_KEY, "true");
}

void DollCreatorManager::EndColorTutorial() { Show(_colorTutorialScreen, false); }

void DollCreatorManager::Show(const engine::Handle<engine::GameObject>& pObject, bool pShown) {
    if (engine::GameObject* object = pObject.Get()) {
        object->SetActive(pShown);
    }
}

void DollCreatorManager::DoBlur() {
    _isHomeActive = false;
    if (engine::UiBlur* blur = _blur.Get()) {
        blur->SetInterpolation(0.75f);
        blur->SetDownsample(1);
        blur->SetIterations(2);
    }
}

void DollCreatorManager::RemoveBlur() {
    StartRoutine(RestoreActive());
    if (engine::UiBlur* blur = _blur.Get()) {
        blur->SetInterpolation(0);
        blur->SetDownsample(0);
        blur->SetIterations(0);
    }
}

engine::Routine DollCreatorManager::RestoreActive() {
    co_await engine::Seconds{BACK_KEY_REARM_SECONDS};
    _isHomeActive = true;
}

void DollCreatorManager::OpenHomePopup() {
    DoBlur();
    Show(_overlayCanvas, true);
    Show(_popupsScreen, true);
    Show(_saveInputPanel, false);
    Show(_homePopup, true);
}

void DollCreatorManager::ClosePopups() {
    RemoveBlur();
    Show(_saveInputPanel, false);
    Show(_homePopup, false);
    Show(_popupsScreen, false);
    Show(_overlayCanvas, false);
}

void DollCreatorManager::OpenSavePanel() {
    Show(_homePopup, false);
    if (!_currentDoll->DollName().empty()) {
        SaveDoll();
        return;
    }
    DoBlur();
    Show(_overlayCanvas, true);
    Show(_popupsScreen, true);
    Show(_saveInputPanel, true);
    if (engine::InputField* field = _saveInputField.Get()) {
        field->GetGameObject().SetActive(true);
        field->Select();
        field->OnEndEdit().RemoveAllListeners();
        // The field also ends its edit when it is switched off, as the scene goes; the handle
        // keeps that from reaching a manager that has gone already.
        engine::Handle<DollCreatorManager> self(this);
        field->OnEndEdit().AddListener([self](const std::string& pText) {
            if (DollCreatorManager* manager = self.Get()) {
                manager->OnEditNameEnded(pText);
            }
        });
    }
}

void DollCreatorManager::OnEditNameEnded(const std::string& pText) {
    // Only a name confirmed in the open name panel saves, not an edit ended by leaving.
    engine::GameObject* panel = _saveInputPanel.Get();
    if (panel && !panel->ActiveInHierarchy()) {
        return;
    }
    if (!pText.empty()) {
        SaveDoll();
    }
}

void DollCreatorManager::SaveDoll() {
    DollScriptableObject& doll = *_currentDoll;
    engine::Log("Doll save ID: " + doll.Id());
    if (engine::Image* save = _dollSaveImage.Get()) {
        save->SetSprite(_dollSaveSelectedSprite);
    }
    if (doll.Id().empty()) {
        doll.SetId(engine::Guid::NewGuid());
        engine::Log("Created new ID for doll: " + doll.Id());
    }
    std::string typed;
    if (engine::InputField* field = _saveInputField.Get()) {
        typed = field->GetText();
    } else if (engine::Text* name = _nameInput.Get()) {
        typed = name->GetText();
    }
    if (!typed.empty()) {
        doll.SetDollName(typed);
    }
    const EditorHost& host = EditorHost::Current();
    // The outfit and hairstyle panels are not in the editor yet: outfit order 0 and no glasses
    // behind the hair.
    if (host.takeScreenshot) {
        host.takeScreenshot(doll.Id(), 0, false);
    } else if (ScreenCapture* capture = _screenCapture.Get()) {
        capture->TakeScreenshot(doll.Id(), 0, false);
    } else {
        engine::LogWarning("No doll picture renderer in the editor: the doll is saved without a picture");
        FinishSaveDoll();
    }
    engine::Log("Pressed save button");
}

void DollCreatorManager::SetDollScreenshot(const std::string& pPicturePath) {
    _currentDoll->SetPicture(pPicturePath);
    engine::Log("Doll path on Doll object: " + pPicturePath);
    FinishSaveDoll();
}

void DollCreatorManager::FinishSaveDoll() {
    const DollScriptableObject& doll = *_currentDoll;
    engine::Log("FINISH SAVE DOLL");
    engine::Log("Doll id: " + doll.Id());
    if (!doll.Moles().empty()) {
        engine::Log("Moles: " + std::to_string(doll.Moles().size()));
    }
    engine::Log(std::string("Using custom background: ") + (doll.UsingCustomBackground() ? "True" : "False"));
    auto record = RecordOf(doll);
    if (record.IsError()) {
        engine::LogError("The doll cannot be saved: " + record.GetError().message);
        return;
    }
    engine::Status saved = FileManager::Instance()->SaveDoll(record.Value());
    if (saved.IsError()) {
        engine::LogError("The doll cannot be saved: " + saved.GetError().message);
        return;
    }
    engine::Log("Saved doll!");
    engine::PreferenceStore::Shared().SetInt(DONE_SAVE_KEY, 1);
    ExitCreator();
}

void DollCreatorManager::ExitCreator() {
    const EditorHost& host = EditorHost::Current();
    if (host.endGestures) {
        host.endGestures();
    }
    if (host.loadScene) {
        host.loadScene(LIST_SCENE);
    } else {
        LoadingController::Instance()->LoadScene(std::string(LIST_SCENE));
    }
}

void DollCreatorManager::ReloadPanel() {
    if (DollEditPanel* panel = _currentPanel.Get()) {
        panel->Exit();
        panel->Initialize();
    }
}

}  // namespace figurio
