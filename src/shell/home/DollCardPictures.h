#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Sprite.h"

namespace figurio {

class DollAvatarButtonLoaded;

// The pictures of the home list's cards. They are read and decoded on worker threads, the
// cards in view first and then those nearest it, and a card far from the view lets go of its
// picture, so a library of thousands of dolls holds the pictures of a few screens.
//
//   state     when                                    then
//   empty     the card comes within NEAR_SCREENS      the picture file is checked (with its
//             view heights of the view                log lines); a missing one shows the
//                                                     placeholder at once (shown), else its
//                                                     thumbnail is asked of a worker (loading)
//   loading   the worker's result arrives             the thumbnail, or the placeholder when it
//                                                     failed, goes on the card (shown) - unless
//                                                     the card has moved beyond FAR_SCREENS by
//                                                     then (empty)
//   shown     the card is beyond FAR_SCREENS          the card lets go of its picture (empty)
//
// The gap between the two distances keeps a card at the edge from loading and dropping by
// turns as the list moves.
class DollCardPictures : public std::enable_shared_from_this<DollCardPictures> {
public:
    static constexpr float NEAR_SCREENS = 1.0f;
    static constexpr float FAR_SCREENS = 2.0f;
    // Thumbnails asked of the workers at once; the next ones wait, so that a view that moves on
    // is served before cards it left.
    static constexpr int MAX_IN_FLIGHT = 6;

    explicit DollCardPictures(int pThumbnailSide) : _thumbnailSide(pThumbnailSide) {}

    void SetMissingPicture(engine::SpritePtr pSprite) { _missingPicture = std::move(pSprite); }

    // A card of the list and its record's `_picture`.
    void Add(DollAvatarButtonLoaded& pButton, std::string pStoredPicture);
    // Forgets every card; thumbnails on their way for them are dropped when they come.
    void Clear();

    // Asks for the pictures the view needs and lets go of those it left; pView is the list's
    // viewport in canvas space. Cheap when nothing moved since the last call.
    void Update(const engine::Rect& pView);

    // Every card that meets the view shows its picture or the placeholder.
    bool ViewShown() const { return _viewShown; }
    size_t CardCount() const { return _cards.size(); }
    // Cards that hold a picture now (the placeholder counts).
    size_t ShownCount() const;
    size_t LoadingCount() const { return static_cast<size_t>(_inFlight); }

    // The first steps of loading a doll picture, with their log lines: whether a file is there
    // to decode.
    static bool PictureFileExists(const std::string& pPath);

private:
    enum class State { Empty, Loading, Shown };
    struct Card {
        engine::Handle<DollAvatarButtonLoaded> button;
        std::string storedPicture;
        State state = State::Empty;
    };

    // How far the card lies outside the view, in view heights (0 when they meet); none when
    // the card is gone.
    static std::optional<float> Distance(const Card& pCard, const engine::Rect& pView);
    void Request(size_t pIndex);
    void Deliver(size_t pIndex, uint64_t pGeneration, engine::Result<engine::SpritePtr> pThumbnail);
    void Show(Card& pCard, engine::SpritePtr pSprite);
    void Release(Card& pCard);

    const int _thumbnailSide;
    engine::SpritePtr _missingPicture;
    std::vector<Card> _cards;
    uint64_t _generation = 0;
    int _inFlight = 0;
    bool _viewShown = false;
    // What the last Update saw, so that a frame in which nothing moved costs nothing.
    uint64_t _seenVersion = 0;
    engine::Rect _seenView;
    bool _changed = true;
};

}  // namespace figurio
