/*
 * Matches the pictures on the list's cards to what the view shows. Update measures how far each
 * card is from the view, takes pictures off the far ones and passes the nearest empty ones to
 * Request, which starts a background load whose result comes back through Deliver. _generation
 * ties a result to the set of cards it was asked for, _inFlight limits the loads, and _changed
 * makes the next Update run in full even when nothing moved. The object must be owned by a
 * shared_ptr, because results find it through weak_from_this.
 */
#include "shell/home/DollCardPictures.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "data/DollThumbnailCache.h"
#include "data/FileManager.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "shell/home/DollAvatarButtonLoaded.h"

namespace figurio {

bool DollCardPictures::PictureFileExists(const std::string& pPath) {
    engine::Log("Loading doll picture: " + pPath);
    if (pPath.empty()) {
        engine::Log("string is null or empty");
        return false;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(pPath, error)) {
        engine::Log("Couldn't find file");
        return false;
    }
    engine::Log("File exists: " + pPath);
    return true;
}

void DollCardPictures::Add(DollAvatarButtonLoaded& pButton, std::string pStoredPicture) {
    _cards.push_back({&pButton, std::move(pStoredPicture), State::Empty});
    _changed = true;
}

void DollCardPictures::Clear() {
    _cards.clear();
    // Results asked for under the old number fail the check in Deliver and return before it lowers
    // the count, so _inFlight can start again from 0 here.
    ++_generation;
    _inFlight = 0;
    _viewShown = false;
    _changed = true;
}

size_t DollCardPictures::ShownCount() const {
    return static_cast<size_t>(
        std::count_if(_cards.begin(), _cards.end(), [](const Card& pCard) { return pCard.state == State::Shown; }));
}

std::optional<float> DollCardPictures::Distance(const Card& pCard, const engine::Rect& pView) {
    const DollAvatarButtonLoaded* button = pCard.button.Get();
    if (!button || pView.width <= 0 || pView.height <= 0) {
        return std::nullopt;
    }
    // A card a search hides keeps the place it had; it is as far as can be, so it lets go of
    // its picture and asks for none.
    if (!button->GetGameObject().ActiveInHierarchy()) {
        return std::numeric_limits<float>::infinity();
    }
    const engine::Rect card = button->Transform().RectInCanvas();
    // A view 1000 wide and 2000 high at 0,0 and a card from y 2500 to 2900, within the view's
    // width, give across 0 and down 500 / 2000 = 0.25, so the card is near enough to load.
    // Sideways distance counts in view widths.
    const float across = std::max({pView.x - card.XMax(), card.x - pView.XMax(), 0.0f}) / pView.width;
    const float down = std::max({pView.y - card.YMax(), card.y - pView.YMax(), 0.0f}) / pView.height;
    return std::max(across, down);
}

void DollCardPictures::Update(const engine::Rect& pView) {
    const uint64_t version = engine::ChangeTracker::Version();
    if (!_changed && version == _seenVersion && pView == _seenView) {
        return;
    }
    _seenVersion = version;
    _seenView = pView;
    // Cleared before the loops, since the request limit below may set it again for the next call.
    _changed = false;

    struct Wanted {
        float distance;
        size_t index;
    };
    std::vector<Wanted> wanted;
    std::vector<size_t> inView;
    for (size_t i = 0; i < _cards.size(); ++i) {
        const std::optional<float> distance = Distance(_cards[i], pView);
        if (!distance) {
            continue;
        }
        if (*distance == 0) {
            inView.push_back(i);
        }
        Card& card = _cards[i];
        if (card.state == State::Shown && *distance > FAR_SCREENS) {
            Release(card);
        } else if (card.state == State::Empty && *distance <= NEAR_SCREENS) {
            wanted.push_back({*distance, i});
        }
    }
    // Cards in view all have distance 0, and the stable sort keeps them in the order they were
    // added.
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& pA, const Wanted& pB) { return pA.distance < pB.distance; });
    for (const Wanted& next : wanted) {
        if (_inFlight >= MAX_IN_FLIGHT) {
            // Asked again once a thumbnail comes back, even if nothing moves.
            _changed = true;
            break;
        }
        Request(next.index);
    }
    // Checked after the requests, because a card with a missing file turns Shown at once. With no
    // card in view the result is true.
    _viewShown = std::all_of(inView.begin(), inView.end(),
                             [this](size_t pIndex) { return _cards[pIndex].state == State::Shown; });
}

void DollCardPictures::Request(size_t pIndex) {
    Card& card = _cards[pIndex];
    const std::string file = FileManager::PictureFile(card.storedPicture);
    if (!PictureFileExists(file)) {
        engine::Log("Couldn't find texture at path " + card.storedPicture);
        Show(card, _missingPicture);
        return;
    }
    card.state = State::Loading;
    ++_inFlight;
    const int side = _thumbnailSide;
    // The worker gets copies of the path and side, so it never touches this object, which may be
    // gone before it finishes.
    engine::BackgroundTasks::Shared().Run<engine::Result<engine::SpritePtr>>(
        [file, side]() -> engine::Result<engine::SpritePtr> {
            FIGURIO_TRY_ASSIGN(thumbnail, DollThumbnailCache::LoadTexture(file, side));
            return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(thumbnail)),
                                               std::filesystem::path(file).filename().string());
        },
        [self = weak_from_this(), pIndex, generation = _generation](engine::Result<engine::SpritePtr> pThumbnail) {
            if (std::shared_ptr<DollCardPictures> pictures = self.lock()) {
                pictures->Deliver(pIndex, generation, std::move(pThumbnail));
            }
        });
}

void DollCardPictures::Deliver(size_t pIndex, uint64_t pGeneration, engine::Result<engine::SpritePtr> pThumbnail) {
    if (pGeneration != _generation || pIndex >= _cards.size()) {
        return;
    }
    --_inFlight;
    // A place among the loads is free, so the next Update must look for waiting cards even if the
    // view stands still.
    _changed = true;
    Card& card = _cards[pIndex];
    if (card.state != State::Loading) {
        return;
    }
    // Measured against the view of the last Update, as the card may have been scrolled away or
    // hidden while its picture loaded.
    const std::optional<float> distance = Distance(card, _seenView);
    if (!distance || *distance > FAR_SCREENS) {
        card.state = State::Empty;
        return;
    }
    if (pThumbnail.IsError()) {
        engine::LogError(pThumbnail.GetError().message);
        engine::Log("Couldn't find texture at path " + card.storedPicture);
        Show(card, _missingPicture);
        return;
    }
    Show(card, std::move(pThumbnail.Value()));
}

void DollCardPictures::Show(Card& pCard, engine::SpritePtr pSprite) {
    // Set even when the card has no image to fill, so it is not asked for again and does not hold
    // back ViewShown.
    pCard.state = State::Shown;
    if (DollAvatarButtonLoaded* button = pCard.button.Get(); button && button->DollImage()) {
        button->DollImage()->SetSprite(std::move(pSprite));
    }
}

void DollCardPictures::Release(Card& pCard) {
    pCard.state = State::Empty;
    if (DollAvatarButtonLoaded* button = pCard.button.Get(); button && button->DollImage()) {
        button->DollImage()->SetSprite(nullptr);
    }
}

}  // namespace figurio
