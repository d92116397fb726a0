#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLevels.h"

namespace engine {

// How a tinted sprite's colour channels are stored.
// - Premultiplied: colour times alpha, which filtering needs (a resampled layer).
// - Straight: colour alone, for layers copied whole pixels at a time in normal blending. The
//   over then rounds the product of colour and alpha once, together with the backdrop, so a
//   stack of faint edges does not collect one extra rounding per layer.
enum class PixelForm : uint8_t { Premultiplied, Straight };

// A sprite's pixels tinted once, ready to composite. Rows also record the span that holds any
// coverage, so drawing skips the transparent margins of a trimmed layer.
struct TintedSprite {
    struct RowSpan {
        int begin = 0;  // first column with alpha above 0
        int end = 0;    // one past the last such column; begin == end for an empty row
    };

    int width = 0;
    int height = 0;
    PixelForm form = PixelForm::Premultiplied;
    std::vector<uint32_t> pixels;  // bytes R, G, B, A as PremultipliedPixel packs them, in `form`
    std::vector<RowSpan> spans;
    // Where the pixels came from, so a float reference can start from the same bytes.
    TexturePtr source;
    RectInt sourceRect;
    Color32 tint;
    // Halved copies, made when a placement first draws the sprite at under half its size.
    SpriteLevels levels;

    const uint32_t* Row(int pY) const { return pixels.data() + static_cast<size_t>(pY) * width; }
    size_t ByteSize() const { return pixels.size() * 4 + spans.size() * sizeof(RowSpan); }

    // Tints straight-alpha pixels by pTint (every channel, alpha too, times byte / 255) and
    // stores them in pForm; transparent pixels are all zero in either form.
    static std::shared_ptr<const TintedSprite> Make(const TexturePtr& pTexture, RectInt pRect, Color32 pTint,
                                                    PixelForm pForm = PixelForm::Premultiplied);
};

using TintedSpritePtr = std::shared_ptr<const TintedSprite>;

// A tint as the bytes the compositor multiplies by: round(channel * 255), clamped.
Color32 TintBytes(Color pTint);

// Tinted sprites by texture (id and version), rectangle and tint, most recently used kept.
// The budget bounds the bytes held; an entry still drawn elsewhere stays alive through its
// shared pointer even after the cache lets go of it. Safe to call from several threads.
class ClipMaskCache;
class PlacedSpriteCache;

class TintCache {
public:
    explicit TintCache(size_t pBudgetBytes = size_t(256) << 20);
    ~TintCache();

    // The cache of the screen's renderer, made on first use; renderers of off-screen pictures
    // of what the screen shows share it.
    static const std::shared_ptr<TintCache>& ForScreen();

    TintedSpritePtr Get(const Sprite& pSprite, Color32 pTint, PixelForm pForm = PixelForm::Premultiplied);
    TintedSpritePtr Get(const TexturePtr& pTexture, RectInt pRect, Color32 pTint,
                        PixelForm pForm = PixelForm::Premultiplied);

    void Clear();
    void SetBudget(size_t pBudgetBytes);
    size_t Budget() const { return _budget; }
    size_t BytesHeld() const;
    size_t EntryCount() const;
    uint64_t Hits() const { return _hits; }
    uint64_t Misses() const { return _misses; }
    // Clip masks made from the sprites of this cache.
    ClipMaskCache& Masks() { return *_masks; }
    // Turned and scaled layers resampled from the sprites of this cache.
    PlacedSpriteCache& Placed() { return *_placed; }

private:
    struct Key {
        uint64_t textureId;
        uint64_t version;
        RectInt rect;
        Color32 tint;
        PixelForm form;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& pKey) const;
    };
    struct Entry {
        Key key;
        TintedSpritePtr sprite;
    };

    void TrimLocked();

    mutable std::mutex _mutex;
    std::list<Entry> _order;  // front = most recently used
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
    size_t _budget;
    size_t _bytes = 0;
    uint64_t _hits = 0;
    uint64_t _misses = 0;
    std::unique_ptr<ClipMaskCache> _masks;
    std::unique_ptr<PlacedSpriteCache> _placed;
};

}  // namespace engine
