/*
 * Builds the pictures and draw lists that the compositor tests run on, with the passed seed as the
 * only source of randomness. The texture helpers make flat or blob-shaped pixels, and a sprite
 * wraps them in a frame that may be larger than the pixels themselves. The scene painter records
 * such sprites through a Painter and renders nothing itself, so a test can give the same commands
 * to several compositors and compare their output.
 */
#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace engine::test {

inline TexturePtr SolidTexture(int pWidth, int pHeight, Color32 pColor) {
    auto texture = std::make_shared<Texture>(pWidth, pHeight);
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            texture->SetPixel(x, y, pColor);
        }
    }
    return texture;
}

// A sprite whose pixels sit at pOffset inside an untrimmed frame of pFrame pixels.
inline SpritePtr TrimmedSprite(TexturePtr pTexture, Vector2 pFrame, Vector2 pOffset) {
    auto sprite = Sprite::FromTexture(std::move(pTexture));
    sprite->fullSize = pFrame;
    sprite->trimOffset = pOffset;
    return sprite;
}

// A blob with a soft edge and varied colour, so blends see many values and rows have
// transparent margins.
inline TexturePtr BlobTexture(int pWidth, int pHeight, uint32_t pSeed) {
    std::mt19937 random(pSeed);
    std::uniform_int_distribution<int> byte(0, 255);
    auto texture = std::make_shared<Texture>(pWidth, pHeight);
    const float cx = pWidth * 0.5f, cy = pHeight * 0.5f;
    const int r0 = byte(random), g0 = byte(random), b0 = byte(random);
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Alpha stays full up to five sixths of the radius and falls to zero at the rim. At
            // distance 0.9 it is 0.1 * 6 = 0.6, stored as 153. The corners lie beyond distance 1
            // and clamp to 0.
            const float alpha = Clamp01((1.0f - distance) * 6.0f);
            texture->SetPixel(x, y,
                              Color32{static_cast<uint8_t>((r0 + x * 3) & 0xFF), static_cast<uint8_t>((g0 + y * 5) & 0xFF),
                                      static_cast<uint8_t>(b0), static_cast<uint8_t>(std::lround(alpha * 255.0f))});
        }
    }
    return texture;
}

// A mixed scene: placed, scaled and rotated sprites, mostly normal and every third in one of
// the other blend modes, some under a
// soft clip mask, some faded.
inline void PaintMixedScene(Painter& pPainter, uint32_t pSeed) {
    std::mt19937 random(pSeed);
    const int width = pPainter.TargetWidth();
    const int height = pPainter.TargetHeight();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const BlendMode modes[] = {BlendMode::Normal,  BlendMode::Multiply,  BlendMode::Screen,
                               BlendMode::Overlay, BlendMode::SoftLight, BlendMode::LinearLight};
    pPainter.Draw(*Sprite::FromTexture(SolidTexture(width, height, Color32{230, 210, 190, 255})),
                  Rect{0, 0, float(width), float(height)});
    for (int i = 0; i < 36; ++i) {
        const int w = 9 + static_cast<int>(unit(random) * width * 0.5f);
        const int h = 9 + static_cast<int>(unit(random) * height * 0.5f);
        // The frame leaves 3 clear pixels left and right, 1 above and 3 below, so a mistake in
        // handling the trim offset moves the picture.
        auto sprite = TrimmedSprite(BlobTexture(w, h, pSeed * 100 + i), Vector2(w + 6.0f, h + 4.0f), Vector2(3, 1));
        const Color tint{unit(random), unit(random), unit(random), 0.4f + 0.6f * unit(random)};
        // Sprites 2, 5, 8, 11 and 14 take the five modes after Normal in turn, and sprite 17
        // starts again at Multiply.
        const BlendMode mode = i % 3 == 2 ? modes[1 + (i / 3) % 5] : BlendMode::Normal;
        // Undoes the clip, opacity and transform at the end of each pass. Without it masks would
        // intersect and opacities multiply from one sprite to the next.
        PainterStateSaver saver(pPainter);
        if (i % 7 == 3) {
            pPainter.ClipToSprite(*Sprite::FromTexture(BlobTexture(width / 2, height / 2, pSeed + 1)),
                                  Rect{width * 0.2f, height * 0.3f, width * 0.6f, height * 0.5f});
        }
        if (i % 5 == 4) {
            pPainter.MultiplyOpacity(0.6f);
        }
        // The centre of the pixels falls within the target, so sprites near an edge hang over it
        // and exercise cropping.
        const float x = unit(random) * width - w / 2.0f;
        const float y = unit(random) * height - h / 2.0f;
        if (i % 4 == 1) {
            const Vector2 centre{x + w / 2.0f, y + h / 2.0f};
            pPainter.Concat(Matrix2D::Translation(centre) * Matrix2D::Rotation(unit(random) * 360.0f) *
                            Matrix2D::Scaling({0.7f + unit(random), 0.7f + unit(random)}) *
                            Matrix2D::Translation(-centre));
        }
        // The rectangle has the size of the frame and whole-number corners, so a sprite that was
        // not turned above is drawn pixel for pixel.
        pPainter.Draw(*sprite, Rect{std::round(x), std::round(y), w + 6.0f, h + 4.0f}, tint, mode);
    }
}

}  // namespace engine::test
