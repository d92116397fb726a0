#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Doll.h"
#include "data/DollScriptableObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBlur.h"

namespace figurio {

class DollColorsPanel;
class ScreenCapture;
class DollEditPanel;
class DollEyebrowsStylePanel;
class DollEyelashesPanel;
class DollEyesPanel;
class DollMouthPanel;
class DollSkinPanel;

// The one controller of the editor scene: it loads the handed-over doll into the run-time
// doll and onto the panels' layers in a fixed order, knows the open panel, runs the popups,
// the blur behind them, the back key and the tutorials, and saves.
//
// Panels of feature families that are not in the scene yet are skipped where the load tables
// call them (one warning each per load); their slots take the default doll's assets for the
// doll's gender, so every record written is complete and reloads.
class DollCreatorManager final : public engine::Behaviour {
    FIGURIO_COMPONENT(DollCreatorManager)

public:
    static constexpr std::string_view DONE_FULL_TUTORIAL_KEY = "DoneFullTutorial";
    static constexpr std::string_view DONE_COLOR_TUTORIAL_KEY = "DoneColorTutorial";
    static constexpr std::string_view DONE_SAVE_KEY = "DoneSave";
    static constexpr std::string_view LIST_SCENE = "DollList";
    static constexpr float BACK_KEY_REARM_SECONDS = 0.2f;

    // The stored instance, else one found in the loaded scenes, else a new object
    // "CreatorManager" carrying a new one.
    static DollCreatorManager* Instance();
    // The stored instance, without searching or making one.
    static DollCreatorManager* ExistingInstance();

    DollEditPanel* CurrentPanel() const;
    void SetCurrentPanel(DollEditPanel* pPanel);
    DollScriptableObject* CurrentDoll() const { return _currentDoll.get(); }
    void SetCurrentDoll(std::shared_ptr<DollScriptableObject> pDoll) { _currentDoll = std::move(pDoll); }
    bool DoneColorTutorial() const { return _doneColorTutorial; }
    void SetDoneColorTutorial(bool pValue) { _doneColorTutorial = pValue; }
    bool DoneFullTutorial() const { return _doneFullTutorial; }
    bool IsHomeActive() const { return _isHomeActive; }
    const std::shared_ptr<DollScriptableObject>& DefaultDoll() const { return _defaultDoll; }

    void LoadDoll(const Doll& pDoll);
    void FixColors();
    void FixEarrings();
    void OpenFullTutorial();
    void EndFullTutorial();
    void OpenColorTutorial();
    void EndColorTutorial();
    void OpenHomePopup();
    void ClosePopups();
    void OpenSavePanel();
    void OnEditNameEnded(const std::string& pText);
    void SaveDoll();
    void SetDollScreenshot(const std::string& pPicturePath);
    void FinishSaveDoll();
    void ExitCreator();
    void ReloadPanel();
    void DoBlur();
    void RemoveBlur();

    // The record of a run-time doll. A slot whose family ships no asset yet (no default doll
    // can fill it) is stored without an id, with a warning naming it, rather than refusing
    // the whole record: the editor reloads such a record with that slot's fallback.
    static engine::Result<Doll> RecordOf(const DollScriptableObject& pDoll);

    static bool CheckColorSkinCompatibility(const std::vector<engine::AssetRef<SkinScriptableObject>>& pCompatibleSkins,
                                            const SkinScriptableObject* pSkin);

    // Scene wiring, set by the scene builder (and tests).
    struct SceneBinding {
        Doll::Gender startGender = Doll::Gender::Female;
        std::shared_ptr<DollScriptableObject> defaultDollMale, defaultDollFemale;
        DollSkinPanel* skinPanel = nullptr;
        DollEyesPanel* eyesPanel = nullptr;
        DollEyelashesPanel* eyelashesPanel = nullptr;
        DollEyebrowsStylePanel* eyebrowsStylePanel = nullptr;
        DollMouthPanel* mouthPanel = nullptr;
        DollColorsPanel* colorsPanel = nullptr;
        std::shared_ptr<DollScriptableObject> currentDoll;
        ScreenCapture* screenCapture = nullptr;
        engine::GameObject* popupsScreen = nullptr;
        engine::GameObject* saveInputPanel = nullptr;
        engine::GameObject* homePopup = nullptr;
        engine::Text* nameInput = nullptr;
        engine::UiBlur* blur = nullptr;
        engine::GameObject* overlayCanvas = nullptr;
        engine::Image* dollSaveImage = nullptr;
        engine::SpritePtr dollSaveSelectedSprite;
        engine::GameObject* fullTutorialScreen = nullptr;
        engine::GameObject* colorTutorialScreen = nullptr;
        engine::Image* swipeTutorialImage = nullptr;
        engine::SpritePtr swipeTutorialSprite1, swipeTutorialSprite2;
        engine::InputField* saveInputField = nullptr;
        engine::GameObject* beardsButton = nullptr;
    };
    void Bind(const SceneBinding& pBinding);

    DollSkinPanel* SkinPanel() const;
    DollEyesPanel* EyesPanel() const;
    DollEyelashesPanel* EyelashesPanel() const;
    DollEyebrowsStylePanel* EyebrowsStylePanel() const;
    DollMouthPanel* MouthPanel() const;
    DollColorsPanel* ColorsPanel() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FixEyebrowColors();
    void FixMouthColor();
    void FixMolesColor();
    // Slots whose panel is not in the scene take the default doll's assets.
    void FillSlotsOfMissingPanels(const DollScriptableObject& pDefault);
    void WarnMissingPanels();
    void DressFamiliesWithoutPanels();
    engine::Routine FullTutorialCoroutine();
    engine::Routine RestoreActive();
    static void Show(const engine::Handle<engine::GameObject>& pObject, bool pShown);

    Doll::Gender _startGender = Doll::Gender::Female;
    std::shared_ptr<DollScriptableObject> _defaultDollMale;
    std::shared_ptr<DollScriptableObject> _defaultDollFemale;
    std::shared_ptr<DollScriptableObject> _defaultDoll;
    engine::Handle<DollSkinPanel> _dollSkinPanel;
    engine::Handle<DollEyesPanel> _dollEyesPanel;
    engine::Handle<DollEyelashesPanel> _dollEyelashesPanel;
    engine::Handle<DollEyebrowsStylePanel> _dollEyebrowsStylePanel;
    engine::Handle<DollMouthPanel> _dollMouthPanel;
    engine::Handle<DollColorsPanel> _dollColorsPanel;
    std::shared_ptr<DollScriptableObject> _currentDoll;
    engine::Handle<ScreenCapture> _screenCapture;
    engine::Handle<engine::GameObject> _popupsScreen;
    engine::Handle<engine::GameObject> _saveInputPanel;
    engine::Handle<engine::GameObject> _homePopup;
    engine::Handle<engine::Text> _nameInput;
    engine::Handle<engine::UiBlur> _blur;
    engine::Handle<engine::GameObject> _overlayCanvas;
    engine::Handle<engine::Image> _dollSaveImage;
    engine::SpritePtr _dollSaveSelectedSprite;
    engine::Handle<engine::GameObject> _fullTutorialScreen;
    engine::Handle<engine::GameObject> _colorTutorialScreen;
    engine::Handle<engine::Image> _swipeTutorialImage;
    engine::SpritePtr _swipeTutorialSprite1;
    engine::SpritePtr _swipeTutorialSprite2;
    engine::Handle<engine::InputField> _saveInputField;
    engine::Handle<engine::GameObject> _beardsButton;
    engine::Handle<DollEditPanel> _currentPanel;
    bool _doneFullTutorial = false;
    bool _doneColorTutorial = false;
    bool _doingFullTutorial = false;
    engine::RoutineHandle _fullTutorialCoroutine;
    bool _isHomeActive = false;
    bool _destroyedAsSecond = false;
};

}  // namespace figurio
