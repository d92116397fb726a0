#pragma once

#include "engine/render/Texture.h"

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;

    bool operator==(const ImageSize&) const = default;
};

// Shrinking pictures with an area (box) filter: each output pixel is the coverage-weighted
// mean of the source pixels under it, weighted by alpha so that clear pixels lend no colour.
class ImageResize {
public:
    // The size that fits within pMaxSide on both sides with the source's aspect (rounded, at
    // least 1 x 1); the source size itself when it already fits or pMaxSide <= 0.
    static ImageSize FitWithin(ImageSize pSource, int pMaxSide);

    // Resamples to any size; meant for shrinking, where it averages. Growing works but is
    // blocky (each output pixel takes the source pixel under it).
    static Texture AreaResize(const Texture& pSource, int pWidth, int pHeight);
};

}  // namespace engine
