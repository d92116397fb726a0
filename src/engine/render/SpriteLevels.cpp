/*
 * Builds the chain of halvings behind one sprite: the first Get fills it under a once flag,
 * running Halve on each level to make the next, and Count fixes where it stops.
 */
#include "engine/render/SpriteLevels.h"

#include <algorithm>
#include <cassert>

#include "engine/render/TintCache.h"

namespace engine {

// Defined here, where TintedSprite is complete, as destroying the unique_ptr elements requires.
SpriteLevels::SpriteLevels() = default;
SpriteLevels::~SpriteLevels() = default;

int SpriteLevels::Count(const TintedSprite& pSprite) {
    int count = 1;
    // Rounds up as Halve does, so both agree on the chain: 5 x 3 has longer sides 5, 3, 2, 1,
    // giving 4.
    for (int side = std::max(pSprite.width, pSprite.height); side > 1; side = (side + 1) / 2) {
        ++count;
    }
    return count;
}

std::unique_ptr<TintedSprite> SpriteLevels::Halve(const TintedSprite& pSource) {
    assert(pSource.form == PixelForm::Premultiplied);
    auto level = std::make_unique<TintedSprite>();
    level->width = (pSource.width + 1) / 2;
    level->height = (pSource.height + 1) / 2;
    level->tint = pSource.tint;
    level->pixels.assign(static_cast<size_t>(level->width) * level->height, 0);
    const auto at = [&](int pX, int pY) -> uint32_t {
        return pX < pSource.width && pY < pSource.height ? pSource.Row(pY)[pX] : 0;
    };
    // Channels two apart share one word: four bytes sum to at most 1020, which fits in the
    // 16 bits each has, so two channels are averaged at once.
    constexpr uint32_t LOW = 0x00FF00FF;
    for (int y = 0; y < level->height; ++y) {
        uint32_t* out = level->pixels.data() + static_cast<size_t>(y) * level->width;
        for (int x = 0; x < level->width; ++x) {
            const uint32_t p[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                   at(2 * x + 1, 2 * y + 1)};
            // The 2 in each half rounds the mean to nearest: bytes 1, 1, 0, 0 give (2 + 2) >> 2 =
            // 1.
            uint32_t even = 0x00020002;
            uint32_t odd = 0x00020002;
            for (const uint32_t pixel : p) {
                even += pixel & LOW;
                odd += (pixel >> 8) & LOW;
            }
            // The masks drop the bits shifted down from the upper channel into the lower one's
            // half.
            out[x] = ((even >> 2) & LOW) | (((odd >> 2) & LOW) << 8);
        }
    }
    return level;
}

const TintedSprite& SpriteLevels::Get(const TintedSprite& pSprite, int pLevel) const {
    assert(pLevel >= 1 && pLevel < Count(pSprite));
    // Concurrent callers wait here until the whole chain exists; later calls only read it.
    std::call_once(_made, [&] {
        const TintedSprite* previous = &pSprite;
        for (int level = 1; level < Count(pSprite); ++level) {
            _levels.push_back(Halve(*previous));
            // Points at the heap object, so it survives the vector reallocating.
            previous = _levels.back().get();
        }
    });
    return *_levels[static_cast<size_t>(pLevel - 1)];
}

}  // namespace engine
