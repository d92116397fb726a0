/*
 * Draws a stage into one square off-screen target and hands the pixels back as a texture. A plain
 * picture is a single pass over white. A transparent one takes a second pass over black, and the
 * difference between the two tells how much background shows through each pixel. Both passes share
 * the target, so each result has to be copied out before the next pass begins.
 */
#include "picture/PictureRenderer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BlendModes.h"
#include "engine/render/Camera.h"
#include "engine/render/TintCache.h"

namespace figurio {

PictureRenderer::PictureRenderer(int pThreadCount) : _compositor(pThreadCount) {
    // The picture's layers are the screen's, sprite for sprite and tint for tint.
    _compositor.SetCache(engine::TintCache::ForScreen());
}

engine::Texture PictureRenderer::Render(const engine::GameObject& pStage, int pSize, engine::Color32 pClear) {
    assert(pSize > 0);
    if (_target.Width() != pSize || _target.Height() != pSize) {
        _target.Resize(pSize, pSize);
    }
    engine::Camera camera(_compositor);
    camera.SetBackgroundColor(pClear);
    // The stage's own rect, wherever the stage sits in its hierarchy.
    camera.SetView(pStage.Transform().RectInCanvas());
    camera.Render(pStage, _target);
    if (pClear.a != 255) {
        return _target.ToTexture();
    }
    // Over an opaque clear every pixel stays opaque (all blending is source-over), and an
    // opaque premultiplied pixel is its straight colour: the bytes are the picture as they are.
    static_assert(std::endian::native == std::endian::little && engine::PremultipliedPixel::Pack(1, 2, 3, 4) == 0x04030201u,
                  "pixel words hold R, G, B, A in memory order");
    // A copy of its own, because a second pass at the same size draws into the same target and
    // replaces these pixels.
    std::vector<uint8_t> bytes(static_cast<size_t>(pSize) * pSize * 4);
    std::memcpy(bytes.data(), _target.Pixels().data(), bytes.size());
    return engine::Texture(pSize, pSize, std::move(bytes));
}

engine::Texture PictureRenderer::RenderPicture(const engine::GameObject& pStage, int pSize, bool pTransparent) {
    engine::Texture overWhite = Render(pStage, pSize, engine::Color32{255, 255, 255, 255});
    if (!pTransparent) {
        return overWhite;
    }
    engine::Texture overBlack = Render(pStage, pSize, engine::Color32{0, 0, 0, 255});
    return RecoverTransparency(overWhite, overBlack);
}

engine::Texture PictureRenderer::RecoverTransparency(const engine::Texture& pOverWhite, const engine::Texture& pOverBlack) {
    assert(pOverWhite.Width() == pOverBlack.Width() && pOverWhite.Height() == pOverBlack.Height());
    engine::Texture result(pOverWhite.Width(), pOverWhite.Height());
    const uint8_t* white = pOverWhite.Pixels().data();
    const uint8_t* black = pOverBlack.Pixels().data();
    uint8_t* out = result.MutablePixels().data();
    const size_t count = static_cast<size_t>(pOverWhite.Width()) * pOverWhite.Height();
    // Example: pure red at alpha 128 reads (255, 127, 127) over white and (128, 0, 0) over black.
    // Alpha is 255 - (255 - 128) = 128, and red is (128 * 255 + 64) / 128 = 255.
    for (size_t i = 0; i < count; ++i, white += 4, black += 4, out += 4) {
        const int alpha = 255 - std::clamp(int(white[0]) - int(black[0]), 0, 255);
        // Skipping here also keeps the division below from dividing by zero.
        if (alpha == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
            continue;
        }
        for (int channel = 0; channel < 3; ++channel) {
            // Adding half of alpha rounds the quotient. The cap matters because alpha comes from
            // red alone: with alpha 100, a green of 101 would give 258 and wrap in the byte.
            out[channel] = static_cast<uint8_t>(std::min(255, (black[channel] * 255 + alpha / 2) / alpha));
        }
        out[3] = static_cast<uint8_t>(alpha);
    }
    return result;
}

}  // namespace figurio
