#pragma once

#include <optional>
#include <string>

#include "data/Doll.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace figurio {

class DollListManager;
class ShareSheet;

// The saved-doll panel over the blurred list: the doll's picture and editable name, and its
// actions: edit in the editor, delete after a confirmation, share, save to the pictures
// folder, duplicate. It works on the record it was opened with.
class DollEditManager final : public engine::Behaviour {
    FIGURIO_COMPONENT(DollEditManager)

public:
    static constexpr const char* EDIT_SCENE = "DollEdit";
    static constexpr const char* SHARE_TEXT = "Check out my doll!";
    static constexpr const char* SHARE_TITLE = "Share Doll";
    static constexpr const char* SAVE_SUCCESS_TEXT = "Success!";
    static constexpr const char* COPY_NAME_SUFFIX = " (copy)";

    // The list hands over the thumbnail of its button; the panel shows the full picture from
    // pDollTexturePath instead when it can be read.
    void InitializePanel(engine::SpritePtr pPicture, const std::string& pName, const figurio::Doll& pDoll,
                         const std::string& pDollTexturePath);

    void EditDoll();
    void OpenDelete();
    void CloseDelete();
    void DeleteDoll();
    void ShareDoll();
    void DownloadDoll();
    // Closes the panel as closing does (a typed name is kept) and saves a copy of the doll
    // under a new id, which the list then shows where a new doll goes.
    void DuplicateDoll();
    static std::string CopyName(const std::string& pName) { return pName + COPY_NAME_SUFFIX; }
    void CloseAndSave();
    void CloseNoSave();
    void OnEditEnded(const std::string& pName);
    void HandleMediaSaveCallback(const std::optional<std::string>& pError);

    const figurio::Doll& CurrentDoll() const { return _currentDoll; }
    const engine::SpritePtr& CurrentDollSprite() const { return _currentDollSprite; }
    const std::string& DollTexturePath() const { return _dollTexturePath; }
    engine::Image* DollPicture() const { return _dollPicture.Get(); }
    engine::InputField* DollName() const { return _dollName.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    engine::Handle<DollListManager> _dollListManager;
    engine::Handle<engine::Image> _dollPicture;
    engine::Handle<engine::InputField> _dollName;
    engine::Handle<engine::GameObject> _deletePanel;
    engine::Handle<engine::Image> _dollEditImage;
    engine::SpritePtr _dollEditSelectedSprite;
    engine::Handle<ShareSheet> _shareSheet;
    engine::Handle<engine::Button> _editButton;
    engine::Handle<engine::Button> _deleteButton;
    engine::Handle<engine::Button> _deleteYesButton;
    engine::Handle<engine::Button> _deleteNoButton;
    engine::Handle<engine::Button> _shareButton;
    engine::Handle<engine::Button> _downloadButton;
    engine::Handle<engine::Button> _duplicateButton;
    engine::Handle<engine::Button> _closeAndSaveButton;
    engine::Handle<engine::Button> _closeNoSaveButton;

    figurio::Doll _currentDoll;
    engine::SpritePtr _currentDollSprite;
    std::string _dollTexturePath;
};

}  // namespace figurio
