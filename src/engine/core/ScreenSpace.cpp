/*
 * Works out how many screen pixels one canvas unit covers, from the ratios of the screen's sides
 * to the reference resolution's.
 */
#include "engine/core/ScreenSpace.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ScreenSpace::ScaleFactor() const {
    const double byWidth = static_cast<double>(screenSize.x) / referenceResolution.x;
    const double byHeight = static_cast<double>(screenSize.y) / referenceResolution.y;
    if (expand) {
        return static_cast<float>(std::min(byWidth, byHeight));
    }
    // The ends are exact ratios; only a true blend goes through logarithms.
    if (matchWidthOrHeight <= 0) {
        return static_cast<float>(byWidth);
    }
    if (matchWidthOrHeight >= 1) {
        return static_cast<float>(byHeight);
    }
    // A 2160 x 1920 screen against 1080 x 1920 has ratios 2 and 1; at 0.5 their logarithms 1 and 0
    // blend to 0.5, a scale of about 1.414.
    const double blended = std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * matchWidthOrHeight;
    return static_cast<float>(std::exp2(blended));
}

}  // namespace engine
