#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace figurio::art {

// A single-channel float picture: coverage masks, alpha planes and one colour channel each.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Plane() = default;
    Plane(int pWidth, int pHeight, float pFill = 0.0f)
        : width(pWidth), height(pHeight), values(size_t(pWidth) * size_t(pHeight), pFill) {}
    float& At(int pX, int pY) { return values[size_t(pY) * size_t(width) + size_t(pX)]; }
    float At(int pX, int pY) const { return values[size_t(pY) * size_t(width) + size_t(pX)]; }
    float Sample(int pX, int pY) const {
        if (pX < 0 || pY < 0 || pX >= width || pY >= height) return 0.0f;
        return At(pX, pY);
    }
};

// Premultiplied RGBA in 0..1, the space in which the SVG renderer's output is linear in a fill.
struct Image {
    Plane r, g, b, a;
    int Width() const { return a.width; }
    int Height() const { return a.height; }
};

struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
    bool present = false;
};

bool ReadPng(const std::string& pPath, Image& pImage, Frame* pFrame, std::string& pError);

// Writes straight-alpha RGBA8. With pTrim the picture is cut to its visible bounds and the
// offset inside the full picture is kept as a "figurio:frame" text chunk.
bool WritePng(const std::string& pPath, const Plane& pRed, const Plane& pGreen, const Plane& pBlue,
              const Plane& pAlpha, bool pTrim, std::string& pError);

// Writes already-straight 8-bit rows without trimming (contact sheets).
bool WriteRgba8(const std::string& pPath, int pWidth, int pHeight, const std::vector<uint8_t>& pPixels,
                std::string& pError);

}  // namespace figurio::art
