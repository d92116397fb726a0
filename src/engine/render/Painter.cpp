/*
 * Records drawing calls as a list of DrawCommands and paints nothing itself. A stack of states
 * holds the transform, clip rectangle, mask and opacity, and each draw is resolved against the top
 * state when it is made, so later state changes do not affect it. The clip methods only ever
 * narrow the top state; Restore is what widens it again. Draw and FillRect both end in Record,
 * which drops invisible sprites, fetches tinted pixels from the cache and appends a command.
 * TakeCommands then hands over the list.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/RectMath.h"
#include "engine/render/ClipMaskCache.h"
#include "engine/render/PlacedSpriteCache.h"
#include "engine/render/SpriteSampler.h"

namespace engine {

// The bottom state clips to the whole target, with no mask and full opacity, so there is a current
// state before any Save.
Painter::Painter(TintCache& pCache, int pTargetWidth, int pTargetHeight)
    : _cache(pCache), _width(pTargetWidth), _height(pTargetHeight) {
    _stack.push_back(PainterState{Matrix2D::Identity(), RectInt{0, 0, pTargetWidth, pTargetHeight}, nullptr, 1.0f});
}

void Painter::Save() { _stack.push_back(State()); }

void Painter::Restore() {
    assert(_stack.size() > 1 && "Restore without a matching Save");
    // Tested again because the assert is gone in builds with NDEBUG; the bottom state must never
    // be popped.
    if (_stack.size() > 1) {
        _stack.pop_back();
    }
}

// Clips to the upright box around the transformed corners, so under a rotation the clip is larger
// than the rectangle itself.
void Painter::ClipToRect(const Rect& pRect) {
    const Matrix2D& m = State().transform;
    const Vector2 corners[4] = {m.Apply(pRect.Min()), m.Apply({pRect.XMax(), pRect.y}), m.Apply({pRect.x, pRect.YMax()}),
                                m.Apply(pRect.Max())};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& corner : corners) {
        x0 = std::min(x0, corner.x);
        x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y);
        y1 = std::max(y1, corner.y);
    }
    // A pixel belongs to the rectangle when its centre does.
    const auto edge = [](float pValue) {
        return static_cast<int>(std::clamp(std::round(pValue), -1e8f, 1e8f));
    };
    const RectInt rect{edge(x0), edge(y0), edge(x1) - edge(x0), edge(y1) - edge(y0)};
    State().clip = Intersect(State().clip, rect);
}

// Scales the full, untrimmed frame to pDest, so a 100 wide frame in a 50 wide rectangle gets a
// scale of 0.5. The trimmed size stands in when no full size is set. A frame side of zero gives a
// scale of zero, which callers notice as a zero determinant.
Matrix2D Painter::FrameToRect(const Sprite& pSprite, const Rect& pDest) {
    const float frameWidth = pSprite.fullSize.x > 0 ? pSprite.fullSize.x : static_cast<float>(pSprite.rect.width);
    const float frameHeight = pSprite.fullSize.y > 0 ? pSprite.fullSize.y : static_cast<float>(pSprite.rect.height);
    const float scaleX = frameWidth > 0 ? pDest.width / frameWidth : 0.0f;
    const float scaleY = frameHeight > 0 ? pDest.height / frameHeight : 0.0f;
    return Matrix2D{scaleX, 0, 0, scaleY, pDest.x, pDest.y};
}

// Applied right to left: the trim offset moves the trimmed pixels to their place in the frame,
// then the frame goes to local space, then to the target.
Matrix2D Painter::SpriteToTarget(const Sprite& pSprite, const Matrix2D& pFrameToLocal) const {
    return State().transform * pFrameToLocal * Matrix2D::Translation(pSprite.trimOffset);
}

void Painter::ClipToSprite(const Sprite& pSprite, const Rect& pDest, Color pTint) {
    ClipToSprite(pSprite, FrameToRect(pSprite, pDest), pTint);
}

// Replaces the current mask with the sprite's alpha multiplied by the mask already there, so
// nested clips accumulate. The area is cut to the clip and the old mask first, to resample no more
// than can show.
void Painter::ClipToSprite(const Sprite& pSprite, const Matrix2D& pFrameToLocal, Color pTint) {
    const TintedSpritePtr tinted = _cache.Get(pSprite, TintBytes(pTint));
    const Matrix2D placement = SpriteToTarget(pSprite, pFrameToLocal);
    auto mask = std::make_shared<ClipMask>();
    RectInt area = State().clip;
    if (State().mask) {
        area = Intersect(area, State().mask->area);
    }
    if (placement.Determinant() != 0) {
        int offsetX = 0;
        int offsetY = 0;
        const bool integer = SpriteSampler::IsIntegerTranslation(placement, offsetX, offsetY);
        area = Intersect(area, SpriteSampler::CoveredBounds(*tinted, placement, integer));
    } else {
        // A collapsed sprite covers nothing. The empty mask is still installed below, so later
        // draws are clipped away entirely instead of ignoring this clip.
        area = RectInt{};
    }
    // The coverage depends on the area and the parent mask as well as on the sprite and its
    // placement, so all four belong in the key.
    ClipMaskCache::Key key{tinted, placement, area, State().mask};
    if (std::optional<ClipMaskPtr> cached = _cache.Masks().Find(key)) {
        State().mask = std::move(*cached);
        return;
    }
    mask->area = area;
    if (!area.IsEmpty()) {
        // Rows of the working buffer are padded to a multiple of four, so a width of 5 takes 8
        // bytes; the mask itself is stored without padding.
        const int stride = (area.width + 3) & ~3;
        std::vector<uint8_t> alpha(static_cast<size_t>(stride) * area.height);
        SpriteSampler::ResampleAlpha(*tinted, placement, area, alpha.data(), stride);
        mask->coverage.resize(static_cast<size_t>(area.width) * area.height);
        for (int y = 0; y < area.height; ++y) {
            const uint8_t* in = alpha.data() + static_cast<size_t>(y) * stride;
            uint8_t* out = mask->coverage.data() + static_cast<size_t>(y) * area.width;
            if (State().mask) {
                // The area was intersected with the parent's above, so the row and the column
                // offset stay inside the parent's coverage.
                const uint8_t* parent = State().mask->Row(area.y + y) + (area.x - State().mask->area.x);
                for (int x = 0; x < area.width; ++x) {
                    out[x] = static_cast<uint8_t>(DivideBy255(in[x] * parent[x]));
                }
            } else {
                std::copy(in, in + area.width, out);
            }
        }
    }
    // Stored before the move below empties `mask`. From here on the cache may hand out the same
    // mask again, so its coverage must not be changed.
    _cache.Masks().Store(std::move(key), mask);
    State().mask = std::move(mask);
}

void Painter::Draw(const Sprite& pSprite, const Rect& pDest, Color pTint, BlendMode pBlend) {
    Draw(pSprite, FrameToRect(pSprite, pDest), pTint, pBlend);
}

void Painter::Draw(const Sprite& pSprite, const Matrix2D& pFrameToLocal, Color pTint, BlendMode pBlend) {
    Record(pSprite, pFrameToLocal, pTint, pBlend, false);
}

// A fill is one white pixel stretched over the rectangle and tinted with the colour. The pixel is
// made once, on first use, and padded edges keep the stretched border from fading.
void Painter::FillRect(const Rect& pRect, Color pColor, BlendMode pBlend) {
    static const SpritePtr white = [] {
        auto texture = std::make_shared<Texture>(1, 1);
        texture->SetPixel(0, 0, Color32{255, 255, 255, 255});
        return Sprite::FromTexture(std::move(texture), "white");
    }();
    Record(*white, FrameToRect(*white, pRect), pColor, pBlend, true);
}

void Painter::Record(const Sprite& pSprite, const Matrix2D& pFrameToLocal, Color pTint, BlendMode pBlend,
                     bool pPadEdges) {
    if (!pSprite.texture || pSprite.rect.IsEmpty()) {
        return;
    }
    const PainterState& state = State();
    const Color32 tint = TintBytes(pTint);
    const uint8_t opacity = static_cast<uint8_t>(std::lround(Clamp01(state.opacity) * 255.0f));
    if (tint.a == 0 || opacity == 0) {
        return;
    }
    DrawCommand command;
    command.transform = SpriteToTarget(pSprite, pFrameToLocal);
    if (command.transform.Determinant() == 0) {
        return;
    }
    // A sprite wholly outside the clip is dropped before its tinted copy is fetched or made:
    // otherwise every picture of a long clipped list is tinted and kept each frame.
    const Rect placed = RectMath::TransformedBounds(
        command.transform, Rect{0, 0, static_cast<float>(pSprite.rect.width), static_cast<float>(pSprite.rect.height)});
    // A cautious box with one spare pixel on each side: from 10.3 to 20.2 it runs from 9 up to but
    // not including 22. It may be too large but serves only to reject; the exact bounds follow
    // once the sprite is fetched.
    const int reachX = static_cast<int>(std::floor(placed.x)) - 1;
    const int reachY = static_cast<int>(std::floor(placed.y)) - 1;
    RectInt reach{reachX, reachY, static_cast<int>(std::ceil(placed.XMax())) + 1 - reachX,
                  static_cast<int>(std::ceil(placed.YMax())) + 1 - reachY};
    reach = Intersect(reach, state.clip);
    if (state.mask) {
        reach = Intersect(reach, state.mask->area);
    }
    if (reach.IsEmpty()) {
        return;
    }
    command.integerPlacement =
        SpriteSampler::IsIntegerTranslation(command.transform, command.offsetX, command.offsetY);
    // Resampling mixes neighbouring pixels, which needs premultiplied colour; only an unscaled,
    // normally blended copy asks for the straight form.
    const bool straight = command.integerPlacement && pBlend == BlendMode::Normal;
    command.sprite = _cache.Get(pSprite, tint, straight ? PixelForm::Straight : PixelForm::Premultiplied);
    command.blend = pBlend;
    command.opacity = opacity;
    command.mask = state.mask;
    command.padEdges = pPadEdges;
    const RectInt covered =
        SpriteSampler::CoveredBounds(*command.sprite, command.transform, command.integerPlacement, pPadEdges);
    if (!command.integerPlacement && !pPadEdges) {
        // Fills are not kept: one row of their colour already serves every row.
        command.placed = _cache.Placed().Get(command.sprite, command.transform,
                                             Intersect(covered, RectInt{0, 0, _width, _height}));
    }
    RectInt bounds = Intersect(covered, state.clip);
    if (state.mask) {
        bounds = Intersect(bounds, state.mask->area);
    }
    // This can still be empty, because the earlier test used the wider box.
    if (bounds.IsEmpty()) {
        return;
    }
    command.bounds = bounds;
    _commands.push_back(std::move(command));
}

DrawList Painter::TakeCommands() {
    DrawList out = std::move(_commands);
    // A moved-from vector has unspecified contents, so it is cleared to start the next list empty.
    // The state stack is left as it is.
    _commands.clear();
    return out;
}

}  // namespace engine
