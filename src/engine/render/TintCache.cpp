/*
 * Builds tinted copies of texture rectangles as packed 32-bit pixels and caches them by texture
 * id, version, rectangle, tint and pixel form. Get looks under the lock, builds with
 * TintedSprite::Make outside it, then locks again to store the result. The list holds the entries,
 * most recently used first, and the index points into it; both change together with _bytes under
 * _mutex, and TrimLocked drops entries from the back once the budget is exceeded.
 */
#include "engine/render/TintCache.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/ClipMaskCache.h"
#include "engine/render/PlacedSpriteCache.h"
#include "engine/render/BlendModes.h"

namespace engine {

// Out-of-range channels are clamped before rounding, so the cast cannot wrap; 0.5 gives 127.5 and
// becomes 128.
Color32 TintBytes(Color pTint) {
    auto toByte = [](float pValue) {
        return static_cast<uint8_t>(std::lround(Clamp01(pValue) * 255.0f));
    };
    return Color32{toByte(pTint.r), toByte(pTint.g), toByte(pTint.b), toByte(pTint.a)};
}

std::shared_ptr<const TintedSprite> TintedSprite::Make(const TexturePtr& pTexture, RectInt pRect, Color32 pTint,
                                                      PixelForm pForm) {
    auto tinted = std::make_shared<TintedSprite>();
    tinted->source = pTexture;
    tinted->tint = pTint;
    tinted->form = pForm;
    if (!pTexture) {
        return tinted;
    }
    // Only the part of the rectangle that lies on the texture has pixels.
    const int x0 = std::max(pRect.x, 0);
    const int y0 = std::max(pRect.y, 0);
    const int x1 = std::min(pRect.XMax(), pTexture->Width());
    const int y1 = std::min(pRect.YMax(), pTexture->Height());
    // A rectangle at x -3 with width 10 on a texture 20 wide keeps columns 0 to 6, so x is 0 and
    // width 7. One that misses the texture gets size 0 instead of a negative size.
    tinted->sourceRect = RectInt{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    const int width = tinted->sourceRect.width;
    const int height = tinted->sourceRect.height;
    tinted->width = width;
    tinted->height = height;
    tinted->pixels.assign(static_cast<size_t>(width) * height, 0);
    tinted->spans.assign(static_cast<size_t>(height), {});

    const auto tintRows = [&](auto pChannel) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = pTexture->Row(y0 + y) + static_cast<size_t>(x0) * 4;
            uint32_t* out = tinted->pixels.data() + static_cast<size_t>(y) * width;
            // Starting with begin past end marks a row as empty until a visible pixel is met. In a
            // row 8 wide with visible pixels at 2 and 5 the span is {2, 6}; transparent pixels
            // between them stay inside it as zero words.
            int begin = width;
            int end = 0;
            for (int x = 0; x < width; ++x, in += 4) {
                const uint32_t alpha = in[3] * uint32_t(pTint.a);
                const uint8_t a = static_cast<uint8_t>(DivideBy255(alpha));
                if (a == 0) {
                    continue;
                }
                out[x] = PremultipliedPixel::Pack(pChannel(in[0], pTint.r, alpha, a), pChannel(in[1], pTint.g, alpha, a),
                                                  pChannel(in[2], pTint.b, alpha, a), a);
                begin = std::min(begin, x);
                end = x + 1;
            }
            tinted->spans[y] = begin < end ? TintedSprite::RowSpan{begin, end} : TintedSprite::RowSpan{0, 0};
        }
    };
    // Each form has its own loop so that the divisions below are by constants where they can be.
    constexpr uint64_t CUBE = 255ull * 255ull * 255ull;
    constexpr uint64_t SQUARE = 255ull * 255ull;
    if (pForm == PixelForm::Premultiplied) {
        // round(c * t * a * ta / 255^3): tint and premultiply rounded once.
        tintRows([](uint64_t pValue, uint64_t pTintChannel, uint64_t pAlpha, uint8_t pA) {
            // The limit pA keeps a colour channel from exceeding its alpha, which premultiplied
            // pixels must never do.
            return static_cast<uint8_t>(std::min<uint64_t>((pValue * pTintChannel * pAlpha + CUBE / 2) / CUBE, pA));
        });
    } else if (pTint.a == 255) {
        // With an opaque tint the straight colour is round(c * t / 255).
        tintRows([](uint32_t pValue, uint32_t pTintChannel, uint32_t, uint8_t) {
            return static_cast<uint8_t>(DivideBy255(pValue * pTintChannel));
        });
    } else {
        // The colour that, times the rounded alpha A, gives the premultiplied value above:
        // round(c * t * a * ta / (255^2 * A)).
        tintRows([](uint64_t pValue, uint64_t pTintChannel, uint64_t pAlpha, uint8_t pA) {
            // pA is not 0 here, as tintRows skips such pixels. For c 200, t 255, a 128 and ta 128,
            // the product 16384 gives A = 64 and a colour of 200.78, so 201: slightly above 200 to
            // make up for the alpha rounded down from 64.25.
            const uint64_t divisor = SQUARE * pA;
            return static_cast<uint8_t>(std::min<uint64_t>((pValue * pTintChannel * pAlpha + divisor / 2) / divisor, 255));
        });
    }
    return tinted;
}

size_t TintCache::KeyHash::operator()(const Key& pKey) const {
    uint64_t h = pKey.textureId * 0x9E3779B97F4A7C15ull;
    const auto mix = [&h](uint64_t pValue) { h = (h ^ pValue) * 0x100000001B3ull + (h >> 29); };
    mix(pKey.version);
    // y goes through uint32_t so that a negative value fills only the low half; -1 extended to 64
    // bits would overwrite x.
    mix((uint64_t(uint32_t(pKey.rect.x)) << 32) | uint32_t(pKey.rect.y));
    mix((uint64_t(uint32_t(pKey.rect.width)) << 32) | uint32_t(pKey.rect.height));
    mix(PremultipliedPixel::Pack(pKey.tint.r, pKey.tint.g, pKey.tint.b, pKey.tint.a));
    mix(static_cast<uint64_t>(pKey.form));
    return static_cast<size_t>(h);
}

TintCache::TintCache(size_t pBudgetBytes)
    : _budget(pBudgetBytes), _masks(std::make_unique<ClipMaskCache>()), _placed(std::make_unique<PlacedSpriteCache>()) {}

TintCache::~TintCache() = default;

const std::shared_ptr<TintCache>& TintCache::ForScreen() {
    static const std::shared_ptr<TintCache> cache = std::make_shared<TintCache>();
    return cache;
}

TintedSpritePtr TintCache::Get(const Sprite& pSprite, Color32 pTint, PixelForm pForm) {
    return Get(pSprite.texture, pSprite.rect, pTint, pForm);
}

TintedSpritePtr TintCache::Get(const TexturePtr& pTexture, RectInt pRect, Color32 pTint, PixelForm pForm) {
    if (!pTexture) {
        return TintedSprite::Make(nullptr, pRect, pTint, pForm);
    }
    // Changing the picture raises its version and so leads to a miss; the entry for the old
    // version remains until it is trimmed or cleared.
    const Key key{pTexture->Id(), pTexture->Version(), pRect, pTint, pForm};
    {
        std::lock_guard lock(_mutex);
        auto found = _index.find(key);
        if (found != _index.end()) {
            ++_hits;
            _order.splice(_order.begin(), _order, found->second);
            return found->second->sprite;
        }
        ++_misses;
    }
    // Built outside the lock: tinting a large layer must not stall other users of the cache.
    TintedSpritePtr sprite = TintedSprite::Make(pTexture, pRect, pTint, pForm);
    std::lock_guard lock(_mutex);
    auto found = _index.find(key);
    // Another thread may have stored the same key while this one was building. Its sprite is
    // returned and this one dropped, so the bytes are not counted twice.
    if (found != _index.end()) {
        return found->second->sprite;
    }
    _order.push_front(Entry{key, sprite});
    _index.emplace(key, _order.begin());
    _bytes += sprite->ByteSize();
    TrimLocked();
    return sprite;
}

// The caller must already hold _mutex, as Get and SetBudget do.
void TintCache::TrimLocked() {
    // The newest entry stays even when it alone exceeds the budget; it is about to be drawn.
    while (_bytes > _budget && _order.size() > 1) {
        Entry& oldest = _order.back();
        _bytes -= oldest.sprite->ByteSize();
        // The index entry goes first, because oldest refers to the list node that pop_back
        // destroys.
        _index.erase(oldest.key);
        _order.pop_back();
    }
}

// The two inner caches are cleared before _mutex is taken, so it is not held during their calls.
// The budget and the hit and miss counts are kept.
void TintCache::Clear() {
    _masks->Clear();
    _placed->Clear();
    std::lock_guard lock(_mutex);
    _order.clear();
    _index.clear();
    _bytes = 0;
}

void TintCache::SetBudget(size_t pBudgetBytes) {
    std::lock_guard lock(_mutex);
    _budget = pBudgetBytes;
    TrimLocked();
}

size_t TintCache::BytesHeld() const {
    std::lock_guard lock(_mutex);
    return _bytes;
}

size_t TintCache::EntryCount() const {
    std::lock_guard lock(_mutex);
    return _order.size();
}

}  // namespace engine
