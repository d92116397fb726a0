#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"

namespace engine {

// Draws a sprite (its untrimmed frame stretched over the rect, or fitted inside it with the
// aspect kept), tinted by the colour; without a sprite it fills the rect with the colour.
class Image : public Graphic {
    FIGURIO_COMPONENT(Image)

public:
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr pSprite);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool pPreserve);
    // Null means the default material.
    const MaterialPtr& GetMaterial() const { return _material; }
    void SetMaterial(MaterialPtr pMaterial);

    // Sizes the rect to the sprite's untrimmed frame (one reference unit per pixel).
    void SetNativeSize();

    // Where the sprite's frame lands, in the rect's local space.
    Rect DrawRect() const;
    // The sprite's frame pixels (y down) to the rect's local space (y up).
    Matrix2D FrameToLocal() const;
    // The alpha (0..255) drawn at a canvas point before tinting: 0 outside the drawn frame
    // and in trimmed-away pixels; 255 everywhere inside the rect without a sprite.
    uint8_t AlphaAtCanvasPoint(Vector2 pCanvasPoint) const;

    void Paint(Painter& pPainter) const override;
    void VisitProperties(PropertyVisitor& pVisitor) override;

    // The material property that blurs the sprite, in pixels of the sprite.
    static constexpr std::string_view BLUR_SIZE_PROPERTY = "_BlurSize";

private:
    // The sprite, or a blurred copy of it when the material asks for one (kept until the
    // sprite, its pixels or the blur change).
    const Sprite* SpriteToDraw() const;

    mutable SpritePtr _blurredSprite;
    mutable uint64_t _blurredKey[4] = {0, 0, 0, 0};
    SpritePtr _sprite;
    bool _preserveAspect = false;
    MaterialPtr _material;
};

}  // namespace engine
