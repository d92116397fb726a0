/*
 * Drives the panel of one saved doll: rename, edit, delete, share, save to the gallery and
 * duplicate. InitializePanel has to come first, because it stores the record and picture path that
 * the other actions work on. Names go through OnEditEnded to the list manager, whichever way the
 * edit finishes. Deleting and duplicating change the stored dolls through FileManager and then
 * have the list refilled, so its cards match again. Failures in reading, decoding or copying are
 * logged and shown in a popup, and end that action.
 */
#include "shell/saved/DollEditManager.h"

#include <algorithm>
#include <span>

#include "data/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/platform/Files.h"
#include "engine/render/PngDecoder.h"
#include "shell/core/AppPreferences.h"
#include "shell/core/FigurioManager.h"
#include "shell/core/LoadingController.h"
#include "shell/core/NotificationPopup.h"
#include "shell/home/DollListManager.h"
#include "shell/home/DollListPopulator.h"
#include "shell/saved/ShareSheet.h"

namespace figurio {
namespace {

// The limit is 64 x 1,048,576 = 67,108,864 bytes. A 1080 x 1080 doll picture takes 4,665,600 bytes
// even unpacked at four bytes a pixel, so ordinary pictures stay far below it.
constexpr size_t MAX_PICTURE_BYTES = 64u << 20;

// Empty text counts as blank too, because all_of is true for an empty range. Only spaces and tabs
// are looked for, so a line break or any other byte makes the text a name.
bool IsBlank(std::string_view pText) {
    return std::all_of(pText.begin(), pText.end(), [](char pByte) { return pByte == ' ' || pByte == '\t'; });
}

}  // namespace

// Listeners are added without clearing earlier ones, so this has to run once per panel; a second
// run would make each click act twice. Buttons that are not set are skipped.
void DollEditManager::Awake() {
    const auto bind = [](const engine::Handle<engine::Button>& pButton, std::function<void()> pAction) {
        if (engine::Button* button = pButton.Get()) {
            button->OnClick().AddListener(std::move(pAction));
        }
    };
    bind(_editButton, [this] { EditDoll(); });
    bind(_deleteButton, [this] { OpenDelete(); });
    bind(_deleteYesButton, [this] { DeleteDoll(); });
    bind(_deleteNoButton, [this] { CloseDelete(); });
    bind(_shareButton, [this] { ShareDoll(); });
    bind(_downloadButton, [this] { DownloadDoll(); });
    bind(_duplicateButton, [this] { DuplicateDoll(); });
    bind(_closeAndSaveButton, [this] { CloseAndSave(); });
    bind(_closeNoSaveButton, [this] { CloseNoSave(); });
}

// May be called again for another doll: picture, name, record and path are all replaced, and the
// name listener is renewed.
void DollEditManager::InitializePanel(engine::SpritePtr pPicture, const std::string& pName,
                                      const figurio::Doll& pDoll, const std::string& pDollTexturePath) {
    // A maximum side of 0 asks for the full picture instead of a thumbnail. If that cannot be
    // loaded, the picture the caller passed in is shown in its place.
    engine::SpritePtr full = DollListPopulator::LoadPicture(pDollTexturePath, 0);
    _currentDollSprite = full ? std::move(full) : std::move(pPicture);
    if (engine::Image* picture = _dollPicture.Get()) {
        picture->SetSprite(_currentDollSprite);
    }
    engine::InputField* field = _dollName.Get();
    if (field) {
        field->SetText(pName);
    }
    _currentDoll = pDoll;
    _dollTexturePath = pDollTexturePath;
    engine::Log("Name on doll: " + pName);
    engine::Log("Name written: " + (field ? field->GetText() : std::string()));
    if (field) {
        // Cleared on each call, since the panel is filled anew for each doll: after a third call,
        // one finished edit would otherwise reach OnEditEnded three times.
        field->OnEndEdit().RemoveAllListeners();
        // A focused field ends its edit when it is switched off, which can be while the scene
        // is torn down and this panel is already gone.
        field->OnEndEdit().AddListener([self = engine::Handle<DollEditManager>(this)](const std::string& pText) {
            if (DollEditManager* panel = self.Get()) {
                panel->OnEditEnded(pText);
            }
        });
    }
}

void DollEditManager::OnEditEnded(const std::string& pName) {
    // A cleared name would leave a blank card that no one can tell apart or tap by its name:
    // the doll keeps the one it had.
    std::string name = IsBlank(pName) ? _currentDoll.DollName() : pName;
    // With a doll named "Mia" and a field holding two spaces, name becomes "Mia", differs from
    // what was typed, and is written back to the field. For a typed "Zoe" the two are equal and
    // the field is left alone.
    if (name != pName) {
        engine::Log("Empty name not taken, keeping: " + name);
        if (engine::InputField* field = _dollName.Get()) {
            field->SetText(name);
        }
    }
    // The list gets the name after the blank check, so a cleared field passes on the stored name
    // and the panel still closes.
    if (DollListManager* list = _dollListManager.Get()) {
        list->SaveAndClose(name);
    }
}

// Takes the same path as a finished edit, so the rule for blank names holds here too. Without a
// name field nothing is passed to the list.
void DollEditManager::CloseAndSave() {
    if (engine::InputField* field = _dollName.Get()) {
        OnEditEnded(field->GetText());
    }
}

// The delete question is hidden along with the overlay; left active, it would still be up the next
// time the panel is shown.
void DollEditManager::CloseNoSave() {
    if (engine::GameObject* confirm = _deletePanel.Get()) {
        confirm->SetActive(false);
    }
    if (DollListManager* list = _dollListManager.Get()) {
        list->DeactivateOverlay();
    }
}

void DollEditManager::EditDoll() {
    // The doll is handed to the manager before the scene change is requested, so the selection is
    // already in place when the editing scene starts.
    FigurioManager::Instance()->SetSelectedDoll(_currentDoll);
    engine::Log("Doll on manager before scene change: " + DollListManager::Describe(_currentDoll));
    // The button's picture changes only when both the image and its selected sprite are set; the
    // scene change goes ahead either way.
    if (engine::Image* image = _dollEditImage.Get(); image && _dollEditSelectedSprite) {
        image->SetSprite(_dollEditSelectedSprite);
    }
    LoadingController::Instance()->LoadScene(EDIT_SCENE);
}

void DollEditManager::OpenDelete() {
    if (engine::GameObject* confirm = _deletePanel.Get()) {
        confirm->SetActive(true);
    }
}

void DollEditManager::CloseDelete() {
    if (engine::GameObject* confirm = _deletePanel.Get()) {
        confirm->SetActive(false);
    }
}

// Order matters: the record goes first, so that the refill builds the list without it, and the
// overlay is taken away last.
void DollEditManager::DeleteDoll() {
    FileManager::Instance()->DeleteDoll(_currentDoll);
    CloseDelete();
    if (DollListManager* list = _dollListManager.Get()) {
        list->RefillList();
        list->DeactivateOverlay();
    }
}

void DollEditManager::ShareDoll() {
    engine::ShareRequest request;
    request.subject = SHARE_TEXT;
    request.text = SHARE_TEXT;
    // The file comes from the picture named in the doll's record, not from the texture path that
    // the panel displays and DownloadDoll reads.
    request.file = FileManager::PictureFile(_currentDoll.Picture());
    request.title = SHARE_TITLE;
    // Stored before the sheet opens: the rate prompt counts the wish to share, not its outcome.
    AppPreferences::SetInt(AppPreferences::DONE_SHARE, 1);
    if (ShareSheet* sheet = _shareSheet.Get()) {
        sheet->Open(std::move(request));
    } else {
        engine::LogError("The saved-doll panel has no share sheet");
    }
}

// Reading and decoding both finish before the loading screen appears, so the early returns have
// nothing to hide again.
void DollEditManager::DownloadDoll() {
    auto bytes = engine::Files::ReadAll(_dollTexturePath, MAX_PICTURE_BYTES);
    if (bytes.IsError()) {
        engine::LogError("Doll picture not read for the gallery: " + bytes.GetError().message);
        NotificationPopup::Instance()->Show(bytes.GetError().message);
        return;
    }
    const std::string& data = bytes.Value();
    // The picture is decoded first so that only a sound picture reaches the gallery; the
    // file's own bytes are what is saved, so it is not encoded a second time.
    auto decoded = engine::PngDecoder::Decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    if (decoded.IsError()) {
        engine::LogError("Doll picture not decoded for the gallery: " + decoded.GetError().message);
        NotificationPopup::Instance()->Show(decoded.GetError().message);
        return;
    }
    // Paired with the Hide in HandleMediaSaveCallback; a new way out after this line has to hide
    // the loading screen as well.
    LoadingController::Instance()->Show("");
    // The handle is tested before the panel is touched, because the panel may be gone by the time
    // the answer arrives.
    FileManager::Instance()->DownloadDoll(std::string_view(data), [this, self = engine::Handle<DollEditManager>(this)](
                                                                      std::optional<std::string> pError) {
        if (self) {
            HandleMediaSaveCallback(pError);
        }
    });
}

// The list is needed twice, for the record to copy and for the refill, so without one the method
// stops before saving anything.
void DollEditManager::DuplicateDoll() {
    DollListManager* list = _dollListManager.Get();
    if (!list) {
        engine::LogError("The saved-doll panel has no list to duplicate into");
        return;
    }
    // Runs before the copy so that a name still being typed counts: a field changed from "Mia" to
    // "Zoe" gives CopyName "Zoe" to work from. A copy that fails below does not undo this step.
    CloseAndSave();
    // The list's record holds the name just kept.
    auto copy = FileManager::Instance()->DuplicateDoll(list->CurrentDoll(), CopyName(list->CurrentDoll().DollName()));
    if (copy.IsError()) {
        engine::LogError("Doll not duplicated: " + copy.GetError().message);
        NotificationPopup::Instance()->Show(copy.GetError().message);
        return;
    }
    engine::Log("Duplicated as: " + DollListManager::Describe(copy.Value()));
    // Refilled only after a successful copy, which is when there is a new record to show.
    list->RefillList();
}

// Success is either no value or an empty string, and both show the success text; any other string
// is shown as the error itself. The loading screen is hidden in both cases.
void DollEditManager::HandleMediaSaveCallback(const std::optional<std::string>& pError) {
    const std::string text = pError && !pError->empty() ? *pError : std::string(SAVE_SUCCESS_TEXT);
    NotificationPopup::Instance()->Show(text);
    LoadingController::Instance()->Hide();
}

// The current doll, its sprite and its texture path are not visited, since InitializePanel sets
// them each time.
void DollEditManager::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_dollListManager", _dollListManager);
    pVisitor.Property("_dollPicture", _dollPicture);
    pVisitor.Property("_dollName", _dollName);
    pVisitor.Property("_deletePanel", _deletePanel);
    pVisitor.Property("_dollEditImage", _dollEditImage);
    pVisitor.Property("_dollEditSelectedSprite", _dollEditSelectedSprite);
    pVisitor.Property("_shareSheet", _shareSheet);
    pVisitor.Property("_editButton", _editButton);
    pVisitor.Property("_deleteButton", _deleteButton);
    pVisitor.Property("_deleteYesButton", _deleteYesButton);
    pVisitor.Property("_deleteNoButton", _deleteNoButton);
    pVisitor.Property("_shareButton", _shareButton);
    pVisitor.Property("_downloadButton", _downloadButton);
    pVisitor.Property("_duplicateButton", _duplicateButton);
    pVisitor.Property("_closeAndSaveButton", _closeAndSaveButton);
    pVisitor.Property("_closeNoSaveButton", _closeNoSaveButton);
}

}  // namespace figurio
