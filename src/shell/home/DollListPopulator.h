#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DollThumbnailCache.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/home/DollListOrder.h"

namespace figurio {

class DollAvatarButtonLoaded;
class DollCardPictures;
class DollListManager;
class FileManager;

// Fills the home screen's list: after the new-doll button, one button per saved doll, newest
// first unless the sort button chose another order (DollListOrder). The search field above the
// list hides the cards whose names do not hold what is typed (engine::TextFolding); the
// new-doll button always stays. The buttons are made a slice of each frame (`_fillSliceSeconds`), so that a long list
// appears while the screen stays responsive and a few hundred dolls are listed within a second.
//
// A button shows a thumbnail of the doll's 1080 x 1080 picture, not the picture itself, and
// only while it is in or near the view: DollCardPictures reads them on worker threads, the
// cards in view first, and lets go of those far from it. The saved-doll panel loads the full
// picture when it opens.
class DollListPopulator final : public engine::Behaviour {
    FIGURIO_COMPONENT(DollListPopulator)

public:
    static constexpr int THUMBNAIL_SIDE = DollThumbnailCache::LIST_SIDE;
    // Time each frame may spend making buttons: about a third of a frame at 60 per second.
    static constexpr float FILL_SLICE_SECONDS = 0.006f;

    bool CanCreateDoll() const { return _canCreateDoll; }
    const engine::SpritePtr& MissingPictureSprite() const { return _missingPictureSprite; }
    const std::vector<engine::Handle<DollAvatarButtonLoaded>>& ButtonObjects() const { return _buttonObjects; }
    engine::RectTransform* ButtonsContainer() const { return _buttonsContainerTransform.Get(); }
    float FillSliceSeconds() const { return _fillSliceSeconds; }
    void SetFillSliceSeconds(float pSeconds) { _fillSliceSeconds = pSeconds; }
    // Every record of the last fill has its button.
    bool IsFilled() const { return _filled; }
    // The view is as it will stay: the buttons in it are made (all of them, or enough to pass
    // its foot) and show their pictures (or the placeholder).
    bool IsViewShown() const;
    const DollCardPictures* Pictures() const { return _pictures.get(); }

    // Hides the buttons of the last fill and fills the list again.
    void RefillList();
    // The doll picture at the path as a list thumbnail, or none; read at once, on this thread.
    engine::SpritePtr LoadSprite(const std::string& pPath) const;
    // The picture shrunk to fit pMaxSide through the thumbnail cache (0: the picture itself,
    // read afresh), or none when the path is empty, the file is missing or it is no picture;
    // each case is logged.
    static engine::SpritePtr LoadPicture(const std::string& pPath, int pMaxSide);
    void OpenEditScreen(engine::SpritePtr pDollPicture, const std::string& pDollPath, engine::Text* pDollText,
                        const std::string& pDollTexturePath);

    // Shows only the cards whose names hold pQuery, folded; a blank query shows them all.
    void SetSearch(const std::string& pQuery);
    const std::string& Search() const { return _search; }
    // Puts the cards in this order, remembers it and brings the list back to its top.
    void SetOrder(DollListOrder::Kind pOrder);
    DollListOrder::Kind Order() const { return _order; }
    // Cards a search leaves showing.
    size_t ShownCount() const;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine FillList();
    // The list's viewport in canvas space.
    engine::Rect ViewInCanvas() const;
    void UpdatePictures();
    // Removes the thumbnails of pictures no record shows any more, on a worker.
    void PruneThumbnails() const;
    // Shows the cards the search finds, and says so when none is found; pArrange also puts
    // them in the chosen order.
    void ApplySearchAndOrder(bool pArrange);

    engine::Handle<engine::GameObject> _buttonTemplate;
    engine::Handle<engine::RectTransform> _buttonsContainerTransform;
    engine::Handle<engine::Button> _newAvatarButton;
    engine::Handle<engine::Image> _plusIcon;
    engine::SpritePtr _defaultPlusIcon;
    // A line under the list that shows only while there is no saved doll.
    engine::Handle<engine::GameObject> _emptyHint;
    engine::Handle<engine::InputField> _searchField;
    engine::Handle<engine::Button> _sortButton;
    engine::Handle<engine::Text> _sortLabel;
    // Shows while a search finds no doll; its message names what was typed.
    engine::Handle<engine::GameObject> _noResultsHint;
    engine::Handle<engine::Text> _noResultsMessage;
    // What a card shows when its doll's picture is missing or unreadable.
    engine::SpritePtr _missingPictureSprite;
    // 0 makes one button a frame.
    float _fillSliceSeconds = FILL_SLICE_SECONDS;

    FileManager* _fileManager = nullptr;
    engine::Handle<DollListManager> _dollListManager;
    std::vector<engine::Handle<DollAvatarButtonLoaded>> _buttonObjects;
    // What orders and finds each of _buttonObjects, index for index.
    std::vector<DollListOrder::Card> _cards;
    std::string _search;
    DollListOrder::Kind _order = DollListOrder::Kind::NewestFirst;
    bool _canCreateDoll = true;
    bool _filled = false;
    engine::RoutineHandle _fill;
    // Made at start: a copy of this component must not share the pictures of another list.
    std::shared_ptr<DollCardPictures> _pictures;
};

}  // namespace figurio
