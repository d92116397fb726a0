#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"

namespace engine::testing {

// The PNG file of a picture in one colour, as a bundle entry or a served body holds it.
inline std::string SolidPng(Color32 pColour, int pWidth = 4, int pHeight = 4) {
    Texture texture(pWidth, pHeight);
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            texture.SetPixel(x, y, pColour);
        }
    }
    auto bytes = PngEncoder::Encode(texture);
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine::testing
