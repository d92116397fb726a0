#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace engine {

struct TintedSprite;

// Shrunk copies of one premultiplied tinted sprite, for placements that draw it much smaller
// than its pixels: each level is half the one before on both sides (rounded up, a missing row
// or column counting as transparent), every pixel the mean of the four under it, down to
// 1 x 1. Level texel (i, j) covers exactly the level-0 texels [i 2^L, (i + 1) 2^L) across and
// down, so a placement of level L is the sprite's placement scaled by 2^L.
//
// The levels are made together on first use, once, whichever drawing thread asks first.
class SpriteLevels {
public:
    SpriteLevels();
    ~SpriteLevels();
    SpriteLevels(const SpriteLevels&) = delete;
    SpriteLevels& operator=(const SpriteLevels&) = delete;

    // pLevel from 1 to Count(pSprite) - 1; pSprite must be the sprite that holds these levels.
    const TintedSprite& Get(const TintedSprite& pSprite, int pLevel) const;
    // Levels including the sprite itself as level 0.
    static int Count(const TintedSprite& pSprite);
    // One halving: pSource's pixels box-filtered two by two.
    static std::unique_ptr<TintedSprite> Halve(const TintedSprite& pSource);

private:
    mutable std::once_flag _made;
    mutable std::vector<std::unique_ptr<TintedSprite>> _levels;  // level 1 onwards
};

}  // namespace engine
