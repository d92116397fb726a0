#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An RGBA8 picture in memory: rows top to bottom, bytes R, G, B, A, straight alpha.
// The compositor keeps its own premultiplied copies; a Texture is what codecs produce and
// consume and what per-pixel access reads.
class Texture {
public:
    Texture() = default;
    Texture(int pWidth, int pHeight);
    Texture(int pWidth, int pHeight, std::vector<uint8_t> pPixels);
    // A copy is a new picture: it gets its own id, so caches keyed on id and version never
    // confuse it with the original once either changes.
    Texture(const Texture& pOther);
    Texture& operator=(const Texture& pOther);
    Texture(Texture&&) noexcept = default;
    Texture& operator=(Texture&&) noexcept = default;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _width == 0 || _height == 0; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Writable pixels; bumps the version so caches keyed on this texture refresh.
    std::vector<uint8_t>& MutablePixels();
    uint8_t* Row(int pY) { return _pixels.data() + static_cast<size_t>(pY) * _width * 4; }
    const uint8_t* Row(int pY) const { return _pixels.data() + static_cast<size_t>(pY) * _width * 4; }

    Color32 GetPixel(int pX, int pY) const;
    void SetPixel(int pX, int pY, Color32 pColor);

    // Unique for the life of the process; changes when the pixels are changed.
    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _id = NextId();
    uint64_t _version = 0;

    static uint64_t NextId();
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
