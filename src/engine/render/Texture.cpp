/*
 * Stores a picture's bytes together with an id and a change counter, the pair that TintCache
 * builds its keys from. New and copied pictures draw a fresh id, while moves carry the id and
 * version along.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cassert>

namespace engine {

uint64_t Texture::NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

Texture::Texture(int pWidth, int pHeight)
    : _width(pWidth), _height(pHeight), _pixels(static_cast<size_t>(pWidth) * pHeight * 4, 0) {
    assert(pWidth >= 0 && pHeight >= 0);
}

Texture::Texture(int pWidth, int pHeight, std::vector<uint8_t> pPixels)
    : _width(pWidth), _height(pHeight), _pixels(std::move(pPixels)) {
    assert(_pixels.size() == static_cast<size_t>(pWidth) * pHeight * 4);
}

// Leaves _id and _version out of the list on purpose of their default initialisers, which give a
// new id and version 0.
Texture::Texture(const Texture& pOther)
    : _width(pOther._width), _height(pOther._height), _pixels(pOther._pixels) {}

Texture& Texture::operator=(const Texture& pOther) {
    if (this != &pOther) {
        _width = pOther._width;
        _height = pOther._height;
        _pixels = pOther._pixels;
        _id = NextId();
        _version = 0;
    }
    return *this;
}

// The version rises at the call, not at the write, so writing later through a kept reference goes
// unnoticed by caches.
std::vector<uint8_t>& Texture::MutablePixels() {
    ++_version;
    return _pixels;
}

Color32 Texture::GetPixel(int pX, int pY) const {
    if (pX < 0 || pY < 0 || pX >= _width || pY >= _height) {
        return Color32{0, 0, 0, 0};
    }
    const uint8_t* p = Row(pY) + pX * 4;
    return Color32{p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int pX, int pY, Color32 pColor) {
    if (pX < 0 || pY < 0 || pX >= _width || pY >= _height) {
        return;
    }
    uint8_t* p = Row(pY) + pX * 4;
    p[0] = pColor.r;
    p[1] = pColor.g;
    p[2] = pColor.b;
    p[3] = pColor.a;
    ++_version;
}

}  // namespace engine
