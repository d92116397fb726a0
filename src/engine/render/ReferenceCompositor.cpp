/*
 * Draws a command list in float over a copy of a target's premultiplied pixels, then measures how
 * far a target's bytes are from the result. The constructor loads the backdrop, Render blends the
 * commands one after another in list order, and MaxDifference compares without changing anything.
 * Values stay premultiplied from the texel fetch to the blend, and repeated Render calls build on
 * the same pixels.
 */
#include "engine/render/ReferenceCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/BlendModes.h"

namespace engine {

ReferenceCompositor::ReferenceCompositor(const RenderTarget& pBackdrop)
    : _width(pBackdrop.Width()), _height(pBackdrop.Height()), _pixels(static_cast<size_t>(_width) * _height * 4) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Color32 pixel = pBackdrop.PremultipliedAt(x, y);
            float* out = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
            out[0] = pixel.r / 255.0f;
            out[1] = pixel.g / 255.0f;
            out[2] = pixel.b / 255.0f;
            out[3] = pixel.a / 255.0f;
        }
    }
}

void ReferenceCompositor::Render(const DrawList& pCommands) {
    for (const DrawCommand& command : pCommands) {
        RenderCommand(command);
    }
}

void ReferenceCompositor::RenderCommand(const DrawCommand& pCommand) {
    const TintedSprite& sprite = *pCommand.sprite;
    if (!sprite.source || sprite.width == 0 || sprite.height == 0) {
        return;
    }
    const Texture& texture = *sprite.source;
    const float tint[4] = {sprite.tint.r / 255.0f, sprite.tint.g / 255.0f, sprite.tint.b / 255.0f,
                           sprite.tint.a / 255.0f};
    // Tinted premultiplied value of one sprite pixel; transparent outside the sprite.
    const auto texel = [&](int pX, int pY, float pOut[4]) {
        // Clamping repeats the border pixels outward; without it the neighbours outside are
        // transparent and a filtered edge fades out.
        if (pCommand.padEdges) {
            pX = std::clamp(pX, 0, sprite.width - 1);
            pY = std::clamp(pY, 0, sprite.height - 1);
        }
        if (pX < 0 || pY < 0 || pX >= sprite.width || pY >= sprite.height) {
            pOut[0] = pOut[1] = pOut[2] = pOut[3] = 0;
            return;
        }
        const Color32 c = texture.GetPixel(sprite.sourceRect.x + pX, sprite.sourceRect.y + pY);
        // Colour is multiplied by the tinted alpha before any filtering. Interpolating straight
        // colours would let the hidden colour of transparent pixels bleed into the edges.
        const float alpha = c.a / 255.0f * tint[3];
        pOut[0] = c.r / 255.0f * tint[0] * alpha;
        pOut[1] = c.g / 255.0f * tint[1] * alpha;
        pOut[2] = c.b / 255.0f * tint[2] * alpha;
        pOut[3] = alpha;
    };
    const Matrix2D inverse = pCommand.transform.Inverse();
    const RectInt area = Intersect(pCommand.bounds, RectInt{0, 0, _width, _height});
    for (int y = area.y; y < area.YMax(); ++y) {
        for (int x = area.x; x < area.XMax(); ++x) {
            float source[4];
            if (pCommand.integerPlacement) {
                texel(x - pCommand.offsetX, y - pCommand.offsetY, source);
            } else {
                // Taking 0.5 off again makes whole numbers fall on texel centres. For a sprite
                // shifted right by 0.25, target x = 3 maps to p.x = 3.25, so u = 2.75, i0 = 2 and
                // fu = 0.75: a quarter of texel 2 and three quarters of texel 3.
                const Vector2 p = inverse.Apply({x + 0.5f, y + 0.5f});
                const float u = p.x - 0.5f;
                const float v = p.y - 0.5f;
                // Needs floor because u can be negative: -0.25 must give i0 = -1 and fu = 0.75,
                // where a plain cast would give 0 and a negative weight.
                const int i0 = static_cast<int>(std::floor(u));
                const int j0 = static_cast<int>(std::floor(v));
                const float fu = u - i0;
                const float fv = v - j0;
                float t00[4], t10[4], t01[4], t11[4];
                texel(i0, j0, t00);
                texel(i0 + 1, j0, t10);
                texel(i0, j0 + 1, t01);
                texel(i0 + 1, j0 + 1, t11);
                for (int c = 0; c < 4; ++c) {
                    source[c] = (t00[c] * (1 - fu) + t10[c] * fu) * (1 - fv) + (t01[c] * (1 - fu) + t11[c] * fu) * fv;
                }
            }
            float coverage = pCommand.opacity / 255.0f;
            if (pCommand.mask) {
                coverage *= pCommand.mask->At(x, y) / 255.0f;
            }
            // Such a pixel keeps its backdrop value whatever the blend mode.
            if (coverage == 0 || source[3] == 0) {
                continue;
            }
            // Colour and alpha scale together, which keeps the value premultiplied.
            for (float& channel : source) {
                channel *= coverage;
            }
            BlendModes::ReferenceComposite(pCommand.blend, source,
                                           _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4);
        }
    }
}

// Walks this picture's own size: a smaller target reads as transparent beyond its edge, and the
// extra pixels of a larger one are not compared.
int ReferenceCompositor::MaxDifference(const RenderTarget& pTarget) const {
    int worst = 0;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Color32 actual = pTarget.PremultipliedAt(x, y);
            const uint8_t bytes[4] = {actual.r, actual.g, actual.b, actual.a};
            const float* expected = At(x, y);
            for (int c = 0; c < 4; ++c) {
                const int want = static_cast<int>(std::lround(std::clamp(expected[c], 0.0f, 1.0f) * 255.0f));
                worst = std::max(worst, std::abs(want - bytes[c]));
            }
        }
    }
    return worst;
}

}  // namespace engine
