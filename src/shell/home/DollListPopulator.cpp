/*
 * Builds the home list's cards from the saved records and keeps them filtered, ordered and
 * supplied with pictures. FillList runs as a routine in time slices, making a card for each
 * readable record and giving up the frame when its slice is spent; RefillList stops it, empties
 * the list and starts it over. _buttonObjects and _cards are parallel, so one index names a card's
 * button and its sort data. ApplySearchAndOrder applies the search text and order, both after a
 * slice and when the person changes them. Pictures arrive separately through DollCardPictures,
 * which LateUpdate feeds with the current view.
 */
#include "shell/home/DollListPopulator.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <span>

#include "data/DollThumbnailCache.h"
#include "data/FileManager.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/TextFolding.h"
#include "engine/platform/Files.h"
#include "engine/render/PngDecoder.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "shell/home/DollAvatarButtonLoaded.h"
#include "shell/home/DollCardPictures.h"
#include "shell/home/DollListManager.h"

namespace figurio {
namespace {

// A doll picture is 1080 x 1080; a file far larger than one is not a doll picture.
constexpr size_t MAX_PICTURE_BYTES = 64u << 20;
// 16,777,216 pixels, about 14 times the 1,166,400 of a doll picture. The first factor is widened
// so that the product is computed in 64 bits.
constexpr int64_t MAX_PICTURE_PIXELS = int64_t{4096} * 4096;

}  // namespace

// The placeholder and the stored order are set before the fill starts, because the fill asks for
// pictures and takes its direction from _order.
void DollListPopulator::Start() {
    _pictures = std::make_shared<DollCardPictures>(THUMBNAIL_SIDE);
    _pictures->SetMissingPicture(_missingPictureSprite);
    _order = DollListOrder::Stored();
    if (engine::Text* label = _sortLabel.Get()) {
        label->SetText(DollListOrder::Label(_order));
    }
    if (engine::Button* sort = _sortButton.Get()) {
        sort->OnClick().AddListener([this] { SetOrder(DollListOrder::Next(_order)); });
    }
    if (engine::InputField* field = _searchField.Get()) {
        field->OnValueChanged().AddListener([this](const std::string& pText) { SetSearch(pText); });
    }
    _fill = StartRoutine(FillList());
}

void DollListPopulator::LateUpdate() { UpdatePictures(); }

// Prefers the viewport of a ScrollRect on the container's parent, then the parent's own rectangle,
// then the container's. DollCardPictures passes over its cards when the view has no width or
// height.
engine::Rect DollListPopulator::ViewInCanvas() const {
    const engine::RectTransform* container = _buttonsContainerTransform.Get();
    if (!container) {
        return {};
    }
    const engine::GameObject* parent = container->GetGameObject().Parent();
    if (!parent) {
        return container->RectInCanvas();
    }
    if (const auto* scroll = parent->GetComponent<engine::ScrollRect>()) {
        return scroll->Viewport().RectInCanvas();
    }
    return parent->Transform().RectInCanvas();
}

void DollListPopulator::UpdatePictures() {
    if (_pictures) {
        _pictures->Update(ViewInCanvas());
    }
}

// During a fill, loaded pictures are not enough, since cards still to come may belong in the view.
// So the lowest active card is looked for, with y growing upwards, and it must lie wholly below
// the view: with the view's foot at y 0, a last card whose YMax is -20 passes and one at 30 does
// not.
bool DollListPopulator::IsViewShown() const {
    if (!_pictures || !_pictures->ViewShown()) {
        return false;
    }
    if (_filled) {
        return true;
    }
    // Before the list is complete, the view is whole once the cards made so far pass its foot.
    const DollAvatarButtonLoaded* last = nullptr;
    for (const auto& handle : _buttonObjects) {
        if (const DollAvatarButtonLoaded* button = handle.Get(); button && button->GetGameObject().ActiveSelf()) {
            if (!last || button->Transform().RectInCanvas().y < last->Transform().RectInCanvas().y) {
                last = button;
            }
        }
    }
    return last && last->Transform().RectInCanvas().YMax() < ViewInCanvas().y;
}

// Expects _buttonObjects and _cards to be empty, as RefillList leaves them, since it only appends
// to them. An early end leaves _filled false.
engine::Routine DollListPopulator::FillList() {
    if (!_dollListManager) {
        _dollListManager = engine::FindObjectOfType<DollListManager>(true);
    }
    if (!_fileManager) {
        _fileManager = FileManager::Instance();
    }
    _filled = false;
    _pictures->Clear();
    const std::vector<std::string> paths = _fileManager->GetFilePaths();
    if (engine::Button* newButton = _newAvatarButton.Get()) {
        newButton->GetGameObject().SetActive(true);
        newButton->SetInteractable(true);
    }
    if (engine::Image* plus = _plusIcon.Get(); plus && _defaultPlusIcon) {
        plus->SetSprite(_defaultPlusIcon);
    }
    _canCreateDoll = true;
    if (engine::GameObject* hint = _emptyHint.Get()) {
        hint->SetActive(paths.empty());
    }

    engine::RectTransform* container = _buttonsContainerTransform.Get();
    const engine::GameObject* buttonTemplate = _buttonTemplate.Get();
    if (!container || !buttonTemplate) {
        engine::LogError("The doll list has no container or no button template");
        co_return;
    }
    using Clock = std::chrono::steady_clock;
    const auto slice = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(_fillSliceSeconds));
    auto sliceEnd = Clock::now() + slice;
    // The buttons of this slice get their places and the view its pictures now, not a frame later.
    const auto endSlice = [&] {
        // Newest or oldest first, the buttons are made in their order already.
        ApplySearchAndOrder(_order == DollListOrder::Kind::NameAToZ);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
        UpdatePictures();
    };
    // Made in the order they will show, so the top of the list does not change under the
    // person's eyes as the fill goes on (names are known only as records are read).
    const bool oldestFirst = _order == DollListOrder::Kind::OldestFirst;
    for (size_t step = 0; step < paths.size(); ++step) {
        // index is the record's place newest first in either direction, and becomes the card's
        // age. Oldest first, 5 paths are read as 4, 3, 2, 1, 0.
        const size_t index = oldestFirst ? paths.size() - 1 - step : step;
        const std::string& path = paths[index];
        engine::Result<Doll> loaded = _fileManager->LoadDoll(path);
        if (loaded.IsError()) {
            // One unreadable record must not hide the others.
            engine::LogError("Skipping unreadable doll record " + path + ": " + loaded.GetError().message);
            // Skipping leaves a gap in the ages, which does not matter because DollListOrder only
            // compares them.
            continue;
        }
        const Doll& doll = loaded.Value();
        engine::GameObject* copy = engine::Instantiate(*buttonTemplate, &container->GetGameObject());
        copy->SetActive(true);
        auto* button = copy->GetComponent<DollAvatarButtonLoaded>();
        if (!button) {
            engine::LogError("The doll button template has no DollAvatarButtonLoaded");
            co_return;
        }
        // Both lists grow together here, after the checks that can leave this step, so their
        // indices stay matched.
        _buttonObjects.push_back(button);
        _cards.push_back({index, engine::TextFolding::Fold(doll.DollName())});

        button->SetDoll(doll);
        engine::Text* nameText = button->DollNameText();
        if (nameText) {
            nameText->SetText(doll.DollName());
        }
        button->SetDollPath(path);
        engine::Log("Doll name in text: " + (nameText ? nameText->GetText() : std::string()));
        engine::Log("Added doll to button: " + std::to_string(index) + ", Doll ID: " + doll.Id());
        engine::Log("Doll name: " + doll.DollName());
        _pictures->Add(*button, doll.Picture());

        if (auto* click = copy->GetComponent<engine::Button>()) {
            // The listener outlives this step, so it holds copies of the path and picture, and
            // handles to the card and its label, which are looked up again at the click.
            engine::Handle<engine::Text> text = nameText;
            engine::Handle<DollAvatarButtonLoaded> self = button;
            click->OnClick().AddListener([this, self, path, text, picture = doll.Picture()] {
                // The card's picture as it is now: a thumbnail, the placeholder, or none yet.
                engine::SpritePtr shown;
                if (DollAvatarButtonLoaded* card = self.Get(); card && card->DollImage()) {
                    shown = card->DollImage()->GetSprite();
                }
                OpenEditScreen(std::move(shown), path, text.Get(), FileManager::PictureFile(picture));
            });
        }
        // The test comes after a card is made, so a slice that ends here has added at least one,
        // however short it is. The last record is left out because the code after the loop ends
        // the final slice.
        if (Clock::now() >= sliceEnd && step + 1 < paths.size()) {
            endSlice();
            co_await engine::NextFrame{};
            // Timed from the moment the routine resumes, so the wait for the frame does not eat
            // into the slice.
            sliceEnd = Clock::now() + slice;
        }
    }
    // Set before the last endSlice, as the no-results hint shows only when _filled is true.
    _filled = true;
    endSlice();
    PruneThumbnails();
}

void DollListPopulator::PruneThumbnails() const {
    // Only a fill that saw every record knows which thumbnails are still wanted.
    std::vector<std::string> pictures;
    pictures.reserve(_buttonObjects.size());
    for (const auto& handle : _buttonObjects) {
        if (const DollAvatarButtonLoaded* button = handle.Get()) {
            pictures.push_back(FileManager::PictureFile(button->Doll().Picture()));
        }
    }
    engine::BackgroundTasks::Shared().Post([pictures = std::move(pictures)]() -> engine::BackgroundTasks::Completion {
        std::set<std::filesystem::path> keep;
        for (const std::string& picture : pictures) {
            // The side must be the one Start gives to DollCardPictures, or the thumbnails in use
            // would be missing from the set to keep.
            keep.insert(DollThumbnailCache::ThumbnailPath(picture, THUMBNAIL_SIDE));
        }
        DollThumbnailCache::Prune(keep);
        return nullptr;
    });
}

// The old fill is stopped first; if it resumed later, it would add cards to the lists emptied
// below.
void DollListPopulator::RefillList() {
    StopRoutine(_fill);
    if (engine::RectTransform* container = _buttonsContainerTransform.Get()) {
        engine::GameObject& list = container->GetGameObject();
        // Child 0 is the new-doll button, so the cards begin at 1 and the log numbers them from 0.
        for (size_t i = 1; i < list.ChildCount(); ++i) {
            engine::GameObject* child = list.GetChild(i);
            if (auto* click = child->GetComponent<engine::Button>()) {
                click->OnClick().RemoveAllListeners();
            }
            // The hidden buttons stay, as the list expects; their thumbnails need not.
            if (auto* button = child->GetComponent<DollAvatarButtonLoaded>(); button && button->DollImage()) {
                button->DollImage()->SetSprite(nullptr);
            }
            child->SetActive(false);
            engine::Log("Removed all listeners from button: " + child->Name() + " + " + std::to_string(i - 1));
        }
    }
    _buttonObjects.clear();
    _cards.clear();
    if (_pictures) {
        _pictures->Clear();
    }
    _fill = StartRoutine(FillList());
}

engine::SpritePtr DollListPopulator::LoadSprite(const std::string& pPath) const {
    return LoadPicture(pPath, THUMBNAIL_SIDE);
}

// A pMaxSide above 0 takes a thumbnail of that side through the cache; 0 or less decodes the full
// picture within the two limits above. On the full path the result is null when the file is
// missing, cannot be read or cannot be decoded.
engine::SpritePtr DollListPopulator::LoadPicture(const std::string& pPath, int pMaxSide) {
    if (!DollCardPictures::PictureFileExists(pPath)) {
        return nullptr;
    }
    if (pMaxSide > 0) {
        return DollThumbnailCache::Load(pPath, pMaxSide);
    }
    auto bytes = engine::Files::ReadAll(pPath, MAX_PICTURE_BYTES);
    if (bytes.IsError()) {
        engine::LogError("Doll picture not read: " + bytes.GetError().message);
        return nullptr;
    }
    const std::string& data = bytes.Value();
    // The span only views the bytes, so they must stay alive until Decode returns.
    auto decoded = engine::PngDecoder::Decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()), MAX_PICTURE_PIXELS);
    if (decoded.IsError()) {
        engine::LogError("Doll picture not decoded: " + pPath + ": " + decoded.GetError().message);
        return nullptr;
    }
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(decoded.Value().texture)),
                                       std::filesystem::path(pPath).filename().string());
}

void DollListPopulator::OpenEditScreen(engine::SpritePtr pDollPicture, const std::string& pDollPath,
                                       engine::Text* pDollText, const std::string& pDollTexturePath) {
    if (DollListManager* manager = _dollListManager.Get()) {
        manager->OpenEditScreen(std::move(pDollPicture), pDollPath, pDollText, pDollTexturePath);
    }
}

void DollListPopulator::SetSearch(const std::string& pQuery) {
    if (pQuery == _search) {
        return;
    }
    _search = pQuery;
    // Searching only shows and hides cards, so their places stay as they are.
    ApplySearchAndOrder(false);
}

void DollListPopulator::SetOrder(DollListOrder::Kind pOrder) {
    _order = pOrder;
    DollListOrder::Store(pOrder);
    engine::Log(std::string("Doll list order: ") + DollListOrder::Label(pOrder));
    if (engine::Text* label = _sortLabel.Get()) {
        label->SetText(DollListOrder::Label(pOrder));
    }
    ApplySearchAndOrder(true);
    // The cards have changed places, so the old scroll position would show an unrelated part of
    // the list.
    if (engine::RectTransform* container = _buttonsContainerTransform.Get()) {
        if (const engine::GameObject* parent = container->GetGameObject().Parent()) {
            if (auto* scroll = parent->GetComponent<engine::ScrollRect>()) {
                scroll->SetVerticalNormalizedPosition(1.0f);
            }
        }
    }
}

size_t DollListPopulator::ShownCount() const {
    size_t shown = 0;
    for (const auto& handle : _buttonObjects) {
        if (const DollAvatarButtonLoaded* button = handle.Get(); button && button->GetGameObject().ActiveSelf()) {
            ++shown;
        }
    }
    return shown;
}

// Walks the cards in the order they show and hides those whose folded name lacks the folded search
// text. With pArrange it also moves them among their siblings: for the order 1, 0, 2, card 1 gets
// sibling index 1, card 0 gets 2 and card 2 gets 3.
void DollListPopulator::ApplySearchAndOrder(bool pArrange) {
    const std::string needle = engine::TextFolding::FoldQuery(_search);
    const std::vector<size_t> order = DollListOrder::Arrange(_cards, _order);
    size_t shown = 0;
    for (size_t place = 0; place < order.size(); ++place) {
        DollAvatarButtonLoaded* button = _buttonObjects[order[place]].Get();
        if (!button) {
            continue;
        }
        // An empty needle is found at position 0 of any name, so without a search every card
        // shows.
        const bool found = _cards[order[place]].foldedName.find(needle) != std::string::npos;
        engine::GameObject& card = button->GetGameObject();
        card.SetActive(found);
        // Hidden cards are placed too, so clearing the search needs no new arranging.
        if (pArrange) {
            // After the new-doll button, which stays first.
            card.SetSiblingIndex(static_cast<int>(place) + 1);
        }
        shown += found ? 1 : 0;
    }
    if (engine::GameObject* hint = _noResultsHint.Get()) {
        // While a fill is running a match may still come, so the hint waits for _filled.
        hint->SetActive(!needle.empty() && shown == 0 && _filled);
    }
    if (engine::Text* message = _noResultsMessage.Get()) {
        message->SetText("No saved doll has \"" + _search + "\" in its name.");
    }
}

// _fillSliceSeconds is bound along with the scene objects, so the scene can set how long a slice
// lasts.
void DollListPopulator::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_buttonTemplate", _buttonTemplate);
    pVisitor.Property("_buttonsContainerTransform", _buttonsContainerTransform);
    pVisitor.Property("_newAvatarButton", _newAvatarButton);
    pVisitor.Property("_plusIcon", _plusIcon);
    pVisitor.Property("_defaultPlusIcon", _defaultPlusIcon);
    pVisitor.Property("_emptyHint", _emptyHint);
    pVisitor.Property("_missingPictureSprite", _missingPictureSprite);
    pVisitor.Property("_searchField", _searchField);
    pVisitor.Property("_sortButton", _sortButton);
    pVisitor.Property("_sortLabel", _sortLabel);
    pVisitor.Property("_noResultsHint", _noResultsHint);
    pVisitor.Property("_noResultsMessage", _noResultsMessage);
    pVisitor.Property("_fillSliceSeconds", _fillSliceSeconds);
}

}  // namespace figurio
