/*
 * Switches the home screen between its windows by turning scene objects on and off under a shared
 * overlay canvas. The edit, gender and rate windows open with the background blurred, and their
 * close calls take the blur off again. Start counts the visit and may open the rate prompt, using
 * counters kept in AppPreferences. OpenEditScreen loads a record into _currentDoll and Save later
 * writes that same copy, so the two belong together. Both a chosen template and a finished
 * download lead on to the edit scene.
 */
#include "shell/home/DollListManager.h"

#include "data/DollScriptableObject.h"
#include "data/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/platform/UrlOpener.h"
#include "shell/core/AppPreferences.h"
#include "shell/core/FigurioManager.h"
#include "shell/core/LoadingController.h"
#include "shell/options/OptionsScreen.h"
#include "shell/home/DollListPopulator.h"
#include "shell/saved/DollEditManager.h"

namespace figurio {
namespace {

const char* TrueFalse(bool pValue) { return pValue ? "True" : "False"; }

}  // namespace

std::string DollListManager::Describe(const figurio::Doll& pDoll) {
    return "Doll " + pDoll.Id() + " \"" + pDoll.DollName() + "\"";
}

void DollListManager::SetTemplates(std::shared_ptr<DollScriptableObject> pFemale,
                                   std::shared_ptr<DollScriptableObject> pMale) {
    _femaleTemplate = std::move(pFemale);
    _maleTemplate = std::move(pMale);
}

// Scene objects are optional here: a handle with no object is passed over, so the window methods
// can name their screens without checking.
void DollListManager::SetActive(const engine::Handle<engine::GameObject>& pObject, bool pActive) {
    if (engine::GameObject* object = pObject.Get()) {
        object->SetActive(pActive);
    }
}

void DollListManager::Awake() {
    // The window buttons whose targets are this manager's own operations.
    const auto bind = [](const engine::Handle<engine::Button>& pButton, std::function<void()> pAction) {
        if (engine::Button* button = pButton.Get()) {
            button->OnClick().AddListener(std::move(pAction));
        }
    };
    // The templates are read when the button is clicked, so SetTemplates may come after Awake.
    bind(_femaleButton, [this] { SelectDoll(_femaleTemplate.get()); });
    bind(_maleButton, [this] { SelectDoll(_maleTemplate.get()); });
    bind(_genderCloseButton, [this] { CloseAllOverlay(); });
    bind(_rateStoreButton, [this] { GoToStorePage(); });
    bind(_rateCloseButton, [this] { CloseRateWindow(); });
    bind(_failedDownloadCloseButton, [this] { CloseFailedDownloadNotification(); });
}

void DollListManager::Start() {
    if (engine::Button* options = _optionButton.Get()) {
        // Listeners are cleared first so that one click runs just this handler.
        options->OnClick().RemoveAllListeners();
        options->OnClick().AddListener([] {
            if (OptionsScreen* screen = OptionsScreen::Instance()) {
                screen->Show({});
            }
        });
    }
    RemoveBlur();
    RateCheck();
}

// Decides at each start whether to ask for a rating. The first start that finds both a save and a
// share done arms the prompt and opens it at once; later ones wait for the count. From a stored 0,
// with the prompt armed, starts 1 to 4 only count, and the fifth gives 5 > 4, opens the window and
// stores 0.
void DollListManager::RateCheck() {
    const bool saved = AppPreferences::GetInt(AppPreferences::DONE_SAVE) == 1;
    const bool shared = AppPreferences::GetInt(AppPreferences::DONE_SHARE) == 1;
    const bool firstTimeRate = AppPreferences::GetInt(AppPreferences::FIRST_TIME_RATE) == 1;
    // FIRST_TIME_RATE becomes 1 when the prompt is armed, so this block does not arm it again
    // after the store button has disarmed it.
    if (saved && shared && !firstTimeRate) {
        AppPreferences::SetInt(AppPreferences::SHOW_RATE_SCREEN, 1);
        AppPreferences::SetInt(AppPreferences::FIRST_TIME_RATE, 1);
        _bypassRateCheck = true;
    }
    engine::Log(std::string("Already saved: ") + TrueFalse(saved));
    engine::Log(std::string("Already shared: ") + TrueFalse(shared));
    engine::Log(std::string("First time rate: ") + TrueFalse(firstTimeRate));

    int count = AppPreferences::GetInt(AppPreferences::TIMES_OPENED_APP) + 1;
    const bool ready = AppPreferences::GetInt(AppPreferences::SHOW_RATE_SCREEN) == 1;
    engine::Log("times opened app: " + std::to_string(count));
    engine::Log(std::string("Ready to show rate screen: ") + TrueFalse(ready));
    if (ready && (count > RATE_REOPEN_COUNT || _bypassRateCheck)) {
        // The picture is chosen before the flag is cleared below, since the flag tells the first
        // prompt from a repeat.
        if (engine::Image* picture = _rateScreenWindow.Get()) {
            picture->SetSprite(_bypassRateCheck ? _rateFirstWindow : _rateSecondWindow);
        }
        OpenRateWindow();
        _bypassRateCheck = false;
        count = 0;
    }
    AppPreferences::SetInt(AppPreferences::TIMES_OPENED_APP, count);
}

// The record is loaded again from its path rather than taken from the card, so the panel works on
// what is stored now. The overlay shows only after the load succeeds; a failure leaves the windows
// as they were and takes the blur off.
void DollListManager::OpenEditScreen(engine::SpritePtr pDollPicture, const std::string& pDollPath,
                                     engine::Text* pDollText, const std::string& pDollTexturePath) {
    engine::Log("Opening edit screen...");
    engine::Log("Doll path: " + pDollPath);
    // Kept so that Save can write the new name on the card in the list without a refill.
    _currentDollText = pDollText;
    DoBlur();
    engine::Result<figurio::Doll> loaded = FileManager::Instance()->LoadDoll(pDollPath);
    if (loaded.IsError()) {
        // The record went away or was damaged since the list was filled.
        engine::LogError("Doll not opened: " + loaded.GetError().message);
        RemoveBlur();
        return;
    }
    _currentDoll = std::move(loaded.Value());
    engine::Log("Doll name: " + _currentDoll.DollName());
    engine::Log("Doll picture path: " + _currentDoll.Picture());
    SetActive(_overlayCanvas, true);
    SetActive(_rateScreen, false);
    SetActive(_editScreen, true);
    if (DollEditManager* panel = _editManager.Get()) {
        panel->InitializePanel(std::move(pDollPicture), _currentDoll.DollName(), _currentDoll, pDollTexturePath);
    }
}

void DollListManager::SaveAndClose(const std::string& pDollName) {
    DeactivateOverlay();
    Save(pDollName);
}

// Works on the record OpenEditScreen loaded last, so a successful call of that must have come
// before.
void DollListManager::Save(const std::string& pDollName) {
    if (engine::Text* text = _currentDollText.Get()) {
        text->SetText(pDollName);
    }
    _currentDoll.SetDollName(pDollName);
    if (engine::Status saved = FileManager::Instance()->SaveDoll(_currentDoll); saved.IsError()) {
        engine::LogError("Renamed doll not saved: " + saved.GetError().message);
    }
}

// Leaves the rate and gender screens as they are, where CloseAllOverlay turns those off too.
void DollListManager::DeactivateOverlay() {
    RemoveBlur();
    SetActive(_editScreen, false);
    SetActive(_overlayCanvas, false);
}

void DollListManager::RefillList() {
    if (DollListPopulator* populator = _listPopulator.Get()) {
        populator->RefillList();
    }
}

void DollListManager::OpenGenderWindow() {
    DoBlur();
    SetActive(_overlayCanvas, true);
    SetActive(_editScreen, false);
    SetActive(_rateScreen, false);
    SetActive(_genderScreen, true);
}

// The template is converted before anything closes, so on an error the gender window stays open.
// The doll is handed to FigurioManager before the scene load begins.
void DollListManager::SelectDoll(const DollScriptableObject* pDoll) {
    auto converted = FigurioManager::ConvertDollFromScriptable(pDoll);
    if (converted.IsError()) {
        engine::LogError("Template doll not started: " + converted.GetError().message);
        return;
    }
    FigurioManager::Instance()->SetSelectedDoll(converted.Value());
    engine::Log("Loading doll: " + Describe(converted.Value()));
    CloseAllOverlay();
    LoadingController::Instance()->LoadScene(EDIT_SCENE);
}

void DollListManager::CloseAllOverlay() {
    RemoveBlur();
    SetActive(_overlayCanvas, false);
    SetActive(_editScreen, false);
    SetActive(_rateScreen, false);
    SetActive(_genderScreen, false);
}

void DollListManager::OpenRateWindow() {
    DoBlur();
    SetActive(_overlayCanvas, true);
    SetActive(_editScreen, false);
    SetActive(_genderScreen, false);
    SetActive(_rateScreen, true);
}

void DollListManager::CloseRateWindow() {
    RemoveBlur();
    SetActive(_overlayCanvas, false);
    SetActive(_editScreen, false);
    SetActive(_rateScreen, false);
    SetActive(_genderScreen, false);
}

// Going to the store disarms the prompt: with SHOW_RATE_SCREEN at 0, RateCheck stays quiet however
// high the count goes. CloseRateWindow leaves the prompt armed, so it can return.
void DollListManager::GoToStorePage() {
    AppPreferences::SetInt(AppPreferences::SHOW_RATE_SCREEN, 0);
    if (engine::Status opened = engine::UrlOpener::Open(_storePageUrl); opened.IsError()) {
        engine::LogError("Store page not opened: " + opened.GetError().message);
    }
}

// Sets fixed values and keeps no count of calls, so a single RemoveBlur ends the blur however
// often this ran.
void DollListManager::DoBlur() {
    if (engine::UiBlur* blur = _blur.Get()) {
        blur->SetInterpolation(BLUR_INTERPOLATION);
        blur->SetDownsample(BLUR_DOWNSAMPLE);
        blur->SetIterations(BLUR_ITERATIONS);
    }
}

void DollListManager::RemoveBlur() {
    if (engine::UiBlur* blur = _blur.Get()) {
        blur->SetInterpolation(0);
        blur->SetDownsample(0);
        blur->SetIterations(0);
    }
}

// Hands the screen to the loading display until OnDownloadStarted or one of the two results hides
// it again.
void DollListManager::StartDownload() {
    SetActive(_editScreen, false);
    SetActive(_downloadPanel, false);
    LoadingController::Instance()->Show("");
}

void DollListManager::OnDownloadStarted() {
    LoadingController::Instance()->Hide();
    // The download panel is one of the overlay's windows, so the overlay shows with it.
    SetActive(_overlayCanvas, true);
    SetActive(_downloadPanel, true);
}

void DollListManager::OnDownloadSuccess() {
    engine::LogWarning("Finished all asset bundles download");
    LoadingController::Instance()->Hide();
    SetActive(_downloadPanel, false);
    SetActive(_overlayCanvas, false);
    LoadingController::Instance()->LoadScene(EDIT_SCENE);
}

void DollListManager::OnDownloadFailed() {
    engine::LogWarning("Failed all asset bundles download");
    LoadingController::Instance()->Hide();
    SetActive(_downloadPanel, false);
    // Turned on here as well, so the notice has its overlay even if OnDownloadStarted has not run.
    SetActive(_overlayCanvas, true);
    SetActive(_failedDownloadNotificationPanel, true);
}

void DollListManager::CloseFailedDownloadNotification() {
    SetActive(_overlayCanvas, false);
    SetActive(_failedDownloadNotificationPanel, false);
}

// Lists the fields the scene binds, under their own names, after those of the base class. The
// templates and the store URL are not among them and come through their setters, while the two
// rate pictures have both ways.
void DollListManager::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_editScreen", _editScreen);
    pVisitor.Property("_overlayCanvas", _overlayCanvas);
    pVisitor.Property("_editManager", _editManager);
    pVisitor.Property("_listPopulator", _listPopulator);
    pVisitor.Property("_blur", _blur);
    pVisitor.Property("_rateScreen", _rateScreen);
    pVisitor.Property("_rateScreenWindow", _rateScreenWindow);
    pVisitor.Property("_rateFirstWindow", _rateFirstWindow);
    pVisitor.Property("_rateSecondWindow", _rateSecondWindow);
    pVisitor.Property("_genderScreen", _genderScreen);
    pVisitor.Property("_optionButton", _optionButton);
    pVisitor.Property("_downloadPanel", _downloadPanel);
    pVisitor.Property("_failedDownloadNotificationPanel", _failedDownloadNotificationPanel);
    pVisitor.Property("_femaleButton", _femaleButton);
    pVisitor.Property("_maleButton", _maleButton);
    pVisitor.Property("_genderCloseButton", _genderCloseButton);
    pVisitor.Property("_rateStoreButton", _rateStoreButton);
    pVisitor.Property("_rateCloseButton", _rateCloseButton);
    pVisitor.Property("_failedDownloadCloseButton", _failedDownloadCloseButton);
}

}  // namespace figurio
