#pragma once

#include "engine/render/Texture.h"

namespace engine {

// The eight EXIF orientations: how the stored pixels must be turned to stand upright.
enum class ImageOrientation : int {
    Normal = 1,
    MirrorHorizontal = 2,
    Rotate180 = 3,
    MirrorVertical = 4,
    Transpose = 5,       // mirror across the top-left to bottom-right diagonal
    Rotate90 = 6,        // turn 90 degrees clockwise to display
    Transverse = 7,      // mirror across the top-right to bottom-left diagonal
    Rotate270 = 8,       // turn 90 degrees counter-clockwise to display
};

class Orientation {
public:
    // An EXIF orientation value; anything outside 1..8 reads as Normal.
    static ImageOrientation FromExif(int pValue);
    static bool SwapsSides(ImageOrientation pOrientation);
    // The picture as it should be shown.
    static Texture MakeUpright(const Texture& pSource, ImageOrientation pOrientation);
};

}  // namespace engine
