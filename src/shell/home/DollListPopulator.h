#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace figurio {

class DollAvatarButtonLoaded;
class DollListManager;
class FileManager;

// Fills the home screen's list: after the new-doll button, one button per saved doll, newest
// first, one a frame so that a long list appears while the screen stays responsive.
//
// A button shows a thumbnail made from the doll's 1080 x 1080 picture, not the picture itself:
// a list of a few hundred dolls would otherwise hold a gigabyte of pixels. The saved-doll
// panel loads the full picture when it opens.
class DollListPopulator final : public engine::Behaviour {
    FIGURIO_COMPONENT(DollListPopulator)

public:
    // The longest side of a list thumbnail, in pixels: the picture of a two-column card on a
    // 1080-pixel-wide screen.
    static constexpr int THUMBNAIL_SIDE = 360;

    bool CanCreateDoll() const { return _canCreateDoll; }
    const engine::SpritePtr& MissingPictureSprite() const { return _missingPictureSprite; }
    const std::vector<engine::Handle<DollAvatarButtonLoaded>>& ButtonObjects() const { return _buttonObjects; }
    engine::RectTransform* ButtonsContainer() const { return _buttonsContainerTransform.Get(); }

    // Hides the buttons of the last fill and fills the list again.
    void RefillList();
    // The doll picture at the path as a list thumbnail, or none.
    engine::SpritePtr LoadSprite(const std::string& pPath) const;
    // The picture shrunk to fit pMaxSide through the thumbnail cache (0: the picture itself,
    // read afresh), or none when the path is empty, the file is missing or it is no picture;
    // each case is logged.
    static engine::SpritePtr LoadPicture(const std::string& pPath, int pMaxSide);
    void OpenEditScreen(engine::SpritePtr pDollPicture, const std::string& pDollPath, engine::Text* pDollText,
                        const std::string& pDollTexturePath);

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Start() override;

private:
    engine::Routine FillList();

    engine::Handle<engine::GameObject> _buttonTemplate;
    engine::Handle<engine::RectTransform> _buttonsContainerTransform;
    engine::Handle<engine::Button> _newAvatarButton;
    engine::Handle<engine::Image> _plusIcon;
    engine::SpritePtr _defaultPlusIcon;
    // A line under the list that shows only while there is no saved doll.
    engine::Handle<engine::GameObject> _emptyHint;
    // What a card shows when its doll's picture is missing or unreadable.
    engine::SpritePtr _missingPictureSprite;

    FileManager* _fileManager = nullptr;
    engine::Handle<DollListManager> _dollListManager;
    std::vector<engine::Handle<DollAvatarButtonLoaded>> _buttonObjects;
    bool _canCreateDoll = true;
    engine::RoutineHandle _fill;
};

}  // namespace figurio
