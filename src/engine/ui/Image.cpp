/*
 * Works out where a sprite's frame lands in the element's rect and draws it there, or fills the
 * rect when there is no sprite. DrawRect is the base for both painting and AlphaAtCanvasPoint, so
 * the pixel tested is the one under the pointer. Sprites may be trimmed: fullSize is the whole
 * frame, while rect and trimOffset say which part of it the texture holds.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Blur.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/BlendModeEffect.h"

namespace engine {

void Image::SetSprite(SpritePtr pSprite) {
    if (pSprite == _sprite) {
        return;
    }
    _sprite = std::move(pSprite);
    SetDirty();
}

void Image::SetPreserveAspect(bool pPreserve) {
    if (pPreserve == _preserveAspect) {
        return;
    }
    _preserveAspect = pPreserve;
    SetDirty();
}

void Image::SetMaterial(MaterialPtr pMaterial) {
    if (pMaterial == _material) {
        return;
    }
    _material = std::move(pMaterial);
    SetDirty();
}

void Image::SetNativeSize() {
    if (!_sprite) {
        return;
    }
    RectTransform& rect = Transform();
    // The size delta is added to the span between the anchors, so they are brought together first
    // to make it the full size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(_sprite->fullSize);
}

Rect Image::DrawRect() const {
    const Rect rect = Transform().GetRect();
    // Sizes of zero or less would make the aspect divisions below meaningless, so the plain rect
    // is used.
    if (!_preserveAspect || !_sprite || _sprite->fullSize.x <= 0 || _sprite->fullSize.y <= 0 || rect.width <= 0 ||
        rect.height <= 0) {
        return rect;
    }
    const float spriteAspect = _sprite->fullSize.x / _sprite->fullSize.y;
    Vector2 size = rect.Size();
    // A rect wider than the sprite's shape limits by height, otherwise by width. A square sprite
    // in a 200 x 100 rect becomes 100 x 100, and a pivot x of 0.5 moves it 50 to the right.
    if (rect.width / rect.height > spriteAspect) {
        size.x = rect.height * spriteAspect;
    } else {
        size.y = rect.width / spriteAspect;
    }
    // The spare room is shared out by the pivot, as the rect's own anchoring would.
    const Vector2 pivot = Transform().Pivot();
    return {rect.x + (rect.width - size.x) * pivot.x, rect.y + (rect.height - size.y) * pivot.y, size.x, size.y};
}

uint8_t Image::AlphaAtCanvasPoint(Vector2 pCanvasPoint) const {
    const Vector2 local = Transform().CanvasMatrix().Inverse().Apply(pCanvasPoint);
    const Rect draw = DrawRect();
    if (local.x < draw.x || local.x > draw.XMax() || local.y < draw.y || local.y > draw.YMax()) {
        return 0;
    }
    if (!_sprite || !_sprite->texture || draw.width <= 0 || draw.height <= 0) {
        return 255;
    }
    // Frame pixels are y-down; the rect is y-up.
    const float frameX = (local.x - draw.x) / draw.width * _sprite->fullSize.x;
    const float frameY = (draw.YMax() - local.y) / draw.height * _sprite->fullSize.y;
    // From frame pixels to pixels of the trimmed part. With a trim offset of 10, frame x 5 gives
    // -5, which is trimmed away, and frame x 50 gives 40.
    const int x = static_cast<int>(std::floor(frameX - _sprite->trimOffset.x));
    const int y = static_cast<int>(std::floor(frameY - _sprite->trimOffset.y));
    if (x < 0 || y < 0 || x >= _sprite->rect.width || y >= _sprite->rect.height) {
        return 0;
    }
    // The part's own origin in the texture is added, as several sprites may share one. The alpha
    // comes from the original sprite even when a blurred copy is drawn.
    return _sprite->texture->GetPixel(_sprite->rect.x + x, _sprite->rect.y + y).a;
}

Matrix2D Image::FrameToLocal() const {
    const Rect draw = DrawRect();
    const Vector2 frame = _sprite ? _sprite->fullSize : Vector2{1, 1};
    const float sx = frame.x > 0 ? draw.width / frame.x : 0;
    const float sy = frame.y > 0 ? draw.height / frame.y : 0;
    // Negative y scale with the origin at the top edge: frame (0, 0) lands on the top-left corner
    // of the draw rect and the frame's far corner on the bottom-right.
    return Matrix2D{sx, 0, 0, -sy, draw.x, draw.YMax()};
}

// The pointer is borrowed from _sprite or _blurredSprite, so use it before either is replaced.
const Sprite* Image::SpriteToDraw() const {
    if (!_sprite || !_sprite->texture) {
        return _sprite.get();
    }
    const int radius = _material && _material->HasProperty(BLUR_SIZE_PROPERTY) ? _material->GetInt(BLUR_SIZE_PROPERTY) : 0;
    if (radius <= 0) {
        return _sprite.get();
    }
    // The texture's version catches pixels edited in place, and the sprite's address tells apart
    // sprites that share a texture.
    const uint64_t key[4] = {_sprite->texture->Id(), _sprite->texture->Version(), static_cast<uint64_t>(radius),
                             reinterpret_cast<uintptr_t>(_sprite.get())};
    if (!_blurredSprite || !std::equal(key, key + 4, _blurredKey)) {
        // The copy keeps the rect, trim and frame size, so the blurred texture is drawn through
        // the same FrameToLocal.
        auto blurred = std::make_shared<Sprite>(*_sprite);
        blurred->texture = std::make_shared<Texture>(Blur::GaussianBlur(*_sprite->texture, radius));
        _blurredSprite = std::move(blurred);
        std::copy(key, key + 4, _blurredKey);
    }
    return _blurredSprite.get();
}

void Image::Paint(Painter& pPainter) const {
    // A blend effect on the object decides; without one, a blending material does.
    BlendMode blend = BlendModeEffect::ModeFor(GetGameObject());
    if (blend == BlendMode::Normal) {
        blend = CanvasRenderer::BlendModeOf(_material.get());
    }
    const engine::Color color = DrawColor();
    if (const Sprite* sprite = SpriteToDraw()) {
        pPainter.Draw(*sprite, FrameToLocal(), color, blend);
    } else {
        pPainter.FillRect(DrawRect(), color, blend);
    }
}

void Image::VisitProperties(PropertyVisitor& pVisitor) {
    // The material is not among the visited properties.
    Graphic::VisitProperties(pVisitor);
    pVisitor.Property("_sprite", _sprite);
    pVisitor.Property("_preserveAspect", _preserveAspect);
}

}  // namespace engine
