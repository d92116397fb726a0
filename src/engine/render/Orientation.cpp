/*
 * Maps EXIF orientation values to the enum and rebuilds a picture upright. MakeUpright visits each
 * stored pixel, computes where it belongs and copies its four bytes there, with the sides
 * exchanged when SwapsSides says so.
 */
#include "engine/render/Orientation.h"

#include <cstring>

namespace engine {

ImageOrientation Orientation::FromExif(int pValue) {
    return (pValue >= 1 && pValue <= 8) ? static_cast<ImageOrientation>(pValue) : ImageOrientation::Normal;
}

// Relies on the EXIF numbering: values 5 to 8 are the ones that exchange width and height.
bool Orientation::SwapsSides(ImageOrientation pOrientation) {
    return static_cast<int>(pOrientation) >= static_cast<int>(ImageOrientation::Transpose);
}

Texture Orientation::MakeUpright(const Texture& pSource, ImageOrientation pOrientation) {
    const int width = pSource.Width();
    const int height = pSource.Height();
    if (pOrientation == ImageOrientation::Normal) {
        return Texture(width, height, pSource.Pixels());
    }
    const bool swap = SwapsSides(pOrientation);
    Texture result(swap ? height : width, swap ? width : height);
    for (int sy = 0; sy < height; ++sy) {
        const uint8_t* row = pSource.Row(sy);
        for (int sx = 0; sx < width; ++sx) {
            int dx = sx;
            int dy = sy;
            // sx, sy is the stored position and dx, dy the upright one. For Rotate90 a 3 x 2
            // picture becomes 2 x 3, and its top-left pixel (0, 0) lands at (1, 0), the top-right
            // corner.
            switch (pOrientation) {
                case ImageOrientation::MirrorHorizontal: dx = width - 1 - sx; break;
                case ImageOrientation::Rotate180: dx = width - 1 - sx; dy = height - 1 - sy; break;
                case ImageOrientation::MirrorVertical: dy = height - 1 - sy; break;
                case ImageOrientation::Transpose: dx = sy; dy = sx; break;
                case ImageOrientation::Rotate90: dx = height - 1 - sy; dy = sx; break;
                case ImageOrientation::Transverse: dx = height - 1 - sy; dy = width - 1 - sx; break;
                case ImageOrientation::Rotate270: dx = sy; dy = width - 1 - sx; break;
                case ImageOrientation::Normal: break;
            }
            std::memcpy(result.Row(dy) + dx * 4, row + sx * 4, 4);
        }
    }
    return result;
}

}  // namespace engine
