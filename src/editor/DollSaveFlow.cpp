/*
 * Takes a doll from the request to save to a stored record, in two halves. SaveDoll settles the id
 * and the name and asks for a picture; SetDollScreenshot later takes the picture's path and goes
 * on to FinishSaveDoll, which writes the record and leaves the editor. Nothing of the doll is kept
 * between the halves, so the caller has to pass the same one again.
 */
#include "editor/DollSaveFlow.h"

#include "data/DollScriptableObject.h"
#include "data/FileManager.h"
#include "editor/DollCreatorManager.h"
#include "editor/EditorHost.h"
#include "editor/EditorPopups.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "engine/resources/PreferenceStore.h"
#include "picture/ScreenCapture.h"

namespace figurio {

void DollSaveFlow::Bind(const Binding& pBinding) {
    _nameInput = pBinding.nameInput;
    _saveInputField = pBinding.saveInputField;
    _dollSaveImage = pBinding.dollSaveImage;
    _dollSaveSelectedSprite = pBinding.dollSaveSelectedSprite;
    _screenCapture = pBinding.screenCapture;
    _pictureOptions = pBinding.pictureOptions;
}

PictureOptions DollSaveFlow::PictureOptionsOf(const DollScriptableObject& pDoll) {
    PictureOptions options;
    // A doll without a hairstyle gets false here, as the null check comes before the call.
    options.placingGlassesBehindStill = pDoll.Hairstyle() && pDoll.Hairstyle()->PlaceGlassesBehindStill();
    return options;
}

void DollSaveFlow::OpenSavePanel(DollScriptableObject& pDoll, EditorPopups& pPopups,
                                 std::function<void(const std::string&)> pOnNameEnded) {
    // Hidden first on both paths, since ShowNameEntry does not hide the home popup itself.
    pPopups.HideHomePopup();
    if (!pDoll.DollName().empty()) {
        SaveDoll(pDoll);
        return;
    }
    pPopups.ShowNameEntry();
    if (engine::InputField* field = _saveInputField.Get()) {
        field->GetGameObject().SetActive(true);
        field->Select();
        // The field outlives one opening of the panel, so the earlier listener must go first, or
        // one end of edit would run the callback once for each opening.
        field->OnEndEdit().RemoveAllListeners();
        field->OnEndEdit().AddListener(std::move(pOnNameEnded));
    }
}

void DollSaveFlow::OnEditNameEnded(DollScriptableObject& pDoll, const EditorPopups& pPopups, const std::string& pText) {
    // Only a name confirmed in the open name panel saves, not an edit ended by leaving.
    if (!pPopups.NameEntryShown()) {
        return;
    }
    // An empty name saves nothing and leaves the panel open.
    if (!pText.empty()) {
        SaveDoll(pDoll);
    }
}

void DollSaveFlow::SaveDoll(DollScriptableObject& pDoll) {
    engine::Log("Doll save ID: " + pDoll.Id());
    if (engine::Image* save = _dollSaveImage.Get()) {
        save->SetSprite(_dollSaveSelectedSprite);
    }
    // The id must exist before the picture is requested below, because the request carries it. A
    // doll that already has one keeps it, so its id stays the same over repeated saves.
    if (pDoll.Id().empty()) {
        pDoll.SetId(engine::Guid::NewGuid());
        engine::Log("Created new ID for doll: " + pDoll.Id());
    }
    std::string typed;
    if (engine::InputField* field = _saveInputField.Get()) {
        typed = field->GetText();
    } else if (engine::Text* name = _nameInput.Get()) {
        typed = name->GetText();
    }
    // An empty field keeps the doll's present name; typed text replaces it, even on a doll that
    // was already named.
    if (!typed.empty()) {
        pDoll.SetDollName(typed);
    }
    // The panels that know the outfit's order and the glasses' place say so; without them the
    // doll's own hairstyle decides.
    const PictureOptions options = _pictureOptions ? _pictureOptions() : PictureOptionsOf(pDoll);
    const EditorHost& host = EditorHost::Current();
    // The host's renderer goes before the bound one. With either of them the save is not finished
    // when this method returns; only with neither is the record written right here.
    if (host.takeScreenshot) {
        host.takeScreenshot(pDoll.Id(), options.outfitOrder, options.placingGlassesBehindStill);
    } else if (ScreenCapture* capture = _screenCapture.Get()) {
        capture->TakeScreenshot(pDoll.Id(), options.outfitOrder, options.placingGlassesBehindStill);
    } else {
        engine::LogWarning("No doll picture renderer in the editor: the doll is saved without a picture");
        FinishSaveDoll(pDoll);
    }
    engine::Log("Pressed save button");
}

void DollSaveFlow::SetDollScreenshot(DollScriptableObject& pDoll, const std::string& pPicturePath) {
    pDoll.SetPicture(pPicturePath);
    engine::Log("Doll path on Doll object: " + pPicturePath);
    FinishSaveDoll(pDoll);
}

void DollSaveFlow::FinishSaveDoll(const DollScriptableObject& pDoll) {
    engine::Log("FINISH SAVE DOLL");
    engine::Log("Doll id: " + pDoll.Id());
    if (!pDoll.Moles().empty()) {
        engine::Log("Moles: " + std::to_string(pDoll.Moles().size()));
    }
    engine::Log(std::string("Using custom background: ") + (pDoll.UsingCustomBackground() ? "True" : "False"));
    // Both failures below return before the flag is set and the scene is left, so the editor stays
    // open and the save can be tried again.
    auto record = DollCreatorManager::RecordOf(pDoll);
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

void DollSaveFlow::ExitCreator() {
    const EditorHost& host = EditorHost::Current();
    if (host.endGestures) {
        host.endGestures();
    }
    if (host.loadScene) {
        host.loadScene(LIST_SCENE);
    } else {
        engine::LogError("The editor has no way to load the list scene");
    }
}

}  // namespace figurio
