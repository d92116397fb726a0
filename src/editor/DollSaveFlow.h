#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editor/PictureOptions.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace figurio {

class DollScriptableObject;
class EditorPopups;
class ScreenCapture;

// Saving from the editor: the name entry when the doll has none, a new id when it has none,
// the picture (rendered over the next frames), then the record, the "DoneSave" flag and the
// way back to the list. The second half runs when the picture renderer hands back its path.
class DollSaveFlow {
public:
    static constexpr std::string_view DONE_SAVE_KEY = "DoneSave";
    static constexpr std::string_view LIST_SCENE = "DollList";

    struct Binding {
        engine::Text* nameInput = nullptr;
        engine::InputField* saveInputField = nullptr;
        engine::Image* dollSaveImage = nullptr;
        engine::SpritePtr dollSaveSelectedSprite;
        ScreenCapture* screenCapture = nullptr;
        // The picture's options at the moment of saving; without it, those of the doll alone.
        std::function<PictureOptions()> pictureOptions;
    };
    void Bind(const Binding& pBinding);

    // pOnNameEnded receives the name field's end of edit.
    void OpenSavePanel(DollScriptableObject& pDoll, EditorPopups& pPopups,
                       std::function<void(const std::string&)> pOnNameEnded);
    void OnEditNameEnded(DollScriptableObject& pDoll, const EditorPopups& pPopups, const std::string& pText);
    void SaveDoll(DollScriptableObject& pDoll);
    void SetDollScreenshot(DollScriptableObject& pDoll, const std::string& pPicturePath);
    void FinishSaveDoll(const DollScriptableObject& pDoll);
    static void ExitCreator();
    // The options the doll gives by itself: the outfit in its layer order (0), the glasses
    // behind the hair's last layers when its hairstyle asks for it.
    static PictureOptions PictureOptionsOf(const DollScriptableObject& pDoll);

private:
    engine::Handle<engine::Text> _nameInput;
    engine::Handle<engine::InputField> _saveInputField;
    engine::Handle<engine::Image> _dollSaveImage;
    engine::SpritePtr _dollSaveSelectedSprite;
    engine::Handle<ScreenCapture> _screenCapture;
    std::function<PictureOptions()> _pictureOptions;
};

}  // namespace figurio
