/*
 * Declares the controller of the home screen's windows together with the scene objects it drives.
 * Other components call in through the public methods: the list populator passes a clicked card to
 * OpenEditScreen, whose record then stays in _currentDoll for Save. Scene objects are held through
 * handles, which may be empty. The rate pictures must be in place before Start, which may show one
 * of them, and the templates before their buttons are clicked.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Doll.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBlur.h"

namespace figurio {

// Forward declarations are enough, as the class holds these types only through handles, pointers
// and shared pointers.
class DollEditManager;
class DollListPopulator;
class DollScriptableObject;

// The home screen's windows: the blurred overlay that holds them, the saved-doll panel, the
// gender window with the two template dolls, the rate prompt and its counters, the options
// button, and the screens of the feature bundle download.
class DollListManager final : public engine::Behaviour {
    FIGURIO_COMPONENT(DollListManager)

public:
    static constexpr const char* EDIT_SCENE = "DollEdit";

    // The blur behind the windows.
    static constexpr float BLUR_INTERPOLATION = 0.75f;
    static constexpr int BLUR_DOWNSAMPLE = 1;
    static constexpr int BLUR_ITERATIONS = 2;
    // Openings of the list after which the armed rate prompt comes back.
    static constexpr int RATE_REOPEN_COUNT = 4;

    // pDollText is the name label on the clicked card, which Save rewrites; without one, Save
    // changes the record alone. The picture and pDollTexturePath are passed on to the edit panel.
    void OpenEditScreen(engine::SpritePtr pDollPicture, const std::string& pDollPath, engine::Text* pDollText,
                        const std::string& pDollTexturePath);
    void SaveAndClose(const std::string& pDollName);
    void Save(const std::string& pDollName);
    void DeactivateOverlay();
    void RefillList();

    void OpenGenderWindow();
    void SelectDoll(const DollScriptableObject* pDoll);
    void CloseAllOverlay();

    void OpenRateWindow();
    void CloseRateWindow();
    void GoToStorePage();

    void DoBlur();
    void RemoveBlur();

    void StartDownload();
    void OnDownloadStarted();
    void OnDownloadSuccess();
    void OnDownloadFailed();
    void CloseFailedDownloadNotification();

    // Refers to the member itself, so the next OpenEditScreen or Save changes what the caller
    // sees.
    const figurio::Doll& CurrentDoll() const { return _currentDoll; }
    // RateCheck sets this when the prompt is first armed and clears it once the window has opened.
    bool BypassRateCheck() const { return _bypassRateCheck; }

    // Scene content the builder binds.
    void SetStorePageUrl(std::string pUrl) { _storePageUrl = std::move(pUrl); }
    // The first picture goes with the prompt's first showing, the second with later ones.
    void SetRatePictures(engine::SpritePtr pFirst, engine::SpritePtr pSecond) {
        _rateFirstWindow = std::move(pFirst);
        _rateSecondWindow = std::move(pSecond);
    }
    void SetTemplates(std::shared_ptr<DollScriptableObject> pFemale, std::shared_ptr<DollScriptableObject> pMale);
    const std::shared_ptr<DollScriptableObject>& FemaleTemplate() const { return _femaleTemplate; }
    const std::shared_ptr<DollScriptableObject>& MaleTemplate() const { return _maleTemplate; }

    // A record as a log line names it: its id and name.
    static std::string Describe(const figurio::Doll& pDoll);

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void RateCheck();
    static void SetActive(const engine::Handle<engine::GameObject>& pObject, bool pActive);

    engine::Handle<engine::GameObject> _editScreen;
    engine::Handle<engine::GameObject> _overlayCanvas;
    engine::Handle<DollEditManager> _editManager;
    engine::Handle<DollListPopulator> _listPopulator;
    engine::Handle<engine::UiBlur> _blur;
    engine::Handle<engine::GameObject> _rateScreen;
    engine::Handle<engine::Image> _rateScreenWindow;
    engine::SpritePtr _rateFirstWindow;
    engine::SpritePtr _rateSecondWindow;
    engine::Handle<engine::GameObject> _genderScreen;
    engine::Handle<engine::Button> _optionButton;
    engine::Handle<engine::GameObject> _downloadPanel;
    engine::Handle<engine::GameObject> _failedDownloadNotificationPanel;
    engine::Handle<engine::Button> _femaleButton;
    engine::Handle<engine::Button> _maleButton;
    engine::Handle<engine::Button> _rateStoreButton;
    engine::Handle<engine::Button> _rateCloseButton;
    engine::Handle<engine::Button> _genderCloseButton;
    engine::Handle<engine::Button> _failedDownloadCloseButton;

    // Kept alive here, since the gender buttons hand SelectDoll a plain pointer.
    std::shared_ptr<DollScriptableObject> _femaleTemplate;
    std::shared_ptr<DollScriptableObject> _maleTemplate;
    std::string _storePageUrl;

    figurio::Doll _currentDoll;
    // A handle, because the card that owns the label can go away while the edit screen is open.
    engine::Handle<engine::Text> _currentDollText;
    bool _bypassRateCheck = false;
};

}  // namespace figurio
