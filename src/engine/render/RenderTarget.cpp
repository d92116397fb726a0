/*
 * Stores a picture as packed premultiplied words and converts to and from straight-alpha colours
 * at its boundary. Clear multiplies colour by alpha on the way in; StraightAt and ToTexture divide
 * it out again through Unpremultiply, while PremultipliedAt hands out the stored bytes. The round
 * trip loses precision, more of it at low alpha.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cassert>

#include "engine/render/BlendModes.h"
#include "engine/render/DrawCommand.h"

namespace engine {

RenderTarget::RenderTarget(int pWidth, int pHeight) { Resize(pWidth, pHeight); }

void RenderTarget::Resize(int pWidth, int pHeight) {
    assert(pWidth >= 0 && pHeight >= 0);
    _width = pWidth;
    _height = pHeight;
    // Drops the old picture: every pixel becomes transparent, and pointers taken from Row before
    // the call may no longer be valid.
    _pixels.assign(static_cast<size_t>(pWidth) * pHeight, 0);
}

void RenderTarget::Clear(Color32 pColor) { std::fill(_pixels.begin(), _pixels.end(), Premultiply(pColor)); }

void RenderTarget::Clear(Color32 pColor, RectInt pRegion) {
    const RectInt region = Intersect(pRegion, Bounds());
    const uint32_t value = Premultiply(pColor);
    for (int y = region.y; y < region.YMax(); ++y) {
        std::fill_n(Row(y) + region.x, region.width, value);
    }
}

uint32_t RenderTarget::Premultiply(Color32 pColor) {
    return PremultipliedPixel::Pack(static_cast<uint8_t>(DivideBy255(pColor.r * pColor.a)),
                                    static_cast<uint8_t>(DivideBy255(pColor.g * pColor.a)),
                                    static_cast<uint8_t>(DivideBy255(pColor.b * pColor.a)), pColor.a);
}

Color32 RenderTarget::Unpremultiply(uint32_t pPixel) {
    const uint32_t alpha = PremultipliedPixel::Alpha(pPixel);
    // Avoids a division by zero; a fully transparent pixel has no colour to recover.
    if (alpha == 0) {
        return Color32{0, 0, 0, 0};
    }
    const auto channel = [&](int pIndex) {
        const uint32_t value = PremultipliedPixel::Channel(pPixel, pIndex);
        // Adding alpha / 2 rounds to nearest. 200 at alpha 128 is stored as 100 and comes back as
        // (25500 + 64) / 128 = 199. The cap keeps a channel larger than its alpha from wrapping
        // around in the byte.
        return static_cast<uint8_t>(std::min<uint32_t>((value * 255 + alpha / 2) / alpha, 255));
    };
    return Color32{channel(0), channel(1), channel(2), static_cast<uint8_t>(alpha)};
}

Color32 RenderTarget::PremultipliedAt(int pX, int pY) const {
    if (pX < 0 || pY < 0 || pX >= _width || pY >= _height) {
        return Color32{0, 0, 0, 0};
    }
    const uint32_t pixel = Row(pY)[pX];
    return Color32{PremultipliedPixel::Channel(pixel, 0), PremultipliedPixel::Channel(pixel, 1),
                   PremultipliedPixel::Channel(pixel, 2), PremultipliedPixel::Alpha(pixel)};
}

Color32 RenderTarget::StraightAt(int pX, int pY) const {
    if (pX < 0 || pY < 0 || pX >= _width || pY >= _height) {
        return Color32{0, 0, 0, 0};
    }
    return Unpremultiply(Row(pY)[pX]);
}

Texture RenderTarget::ToTexture() const {
    std::vector<uint8_t> bytes(static_cast<size_t>(_width) * _height * 4);
    uint8_t* out = bytes.data();
    for (uint32_t pixel : _pixels) {
        const Color32 straight = Unpremultiply(pixel);
        out[0] = straight.r;
        out[1] = straight.g;
        out[2] = straight.b;
        out[3] = straight.a;
        out += 4;
    }
    return Texture(_width, _height, std::move(bytes));
}

}  // namespace engine
