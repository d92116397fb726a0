/*
 * Checks how a sprite is reduced to a chain of half-size copies. The first test compares one
 * halving with means worked out by hand; the second checks the length of the chain and that
 * concurrent requests share one copy of a level. Sprites are built from ready-made premultiplied
 * pixels, so no conversion step affects the numbers.
 */
#include "engine/render/SpriteLevels.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/render/BlendModes.h"
#include "engine/render/TintCache.h"

namespace engine {
namespace {

// Fills the sprite's fields directly, so the given pixels must already be premultiplied. The list
// may be empty where only the size matters, as for Count.
std::shared_ptr<const TintedSprite> Premultiplied(int pWidth, int pHeight, const std::vector<uint32_t>& pPixels) {
    auto sprite = std::make_shared<TintedSprite>();
    sprite->width = pWidth;
    sprite->height = pHeight;
    sprite->pixels = pPixels;
    return sprite;
}

TEST(SpriteLevelsTests, EachHalvingAveragesTheFourTexelsUnderItAndOddEdgesFadeToClear) {
    using PremultipliedPixel::Pack;
    // 3 x 3: the last column and row have no partners, which count as clear.
    const auto sprite = Premultiplied(3, 3,
                                      {Pack(200, 0, 10, 255), Pack(100, 50, 0, 128), Pack(30, 30, 30, 60),
                                       Pack(0, 0, 0, 0), Pack(20, 40, 60, 80), Pack(0, 0, 3, 3),
                                       Pack(8, 8, 8, 8), Pack(255, 255, 255, 255), Pack(1, 1, 1, 1)});
    const auto half = SpriteLevels::Halve(*sprite);
    ASSERT_EQ(half->width, 2);
    ASSERT_EQ(half->height, 2);
    // Means rounded half up: (200 + 100 + 0 + 20 + 2) / 4 = 80, and so on.
    const std::vector<uint32_t> expected = {Pack(80, 23, 18, 116), Pack(8, 8, 8, 16), Pack(66, 66, 66, 66),
                                            Pack(0, 0, 0, 0)};
    EXPECT_EQ(half->pixels, expected);
    // A premultiplied colour may not exceed its alpha, and rounding must keep it so.
    for (const uint32_t pixel : half->pixels) {
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_LE(PremultipliedPixel::Channel(pixel, channel), PremultipliedPixel::Alpha(pixel));
        }
    }
}

TEST(SpriteLevelsTests, LevelsHalveDownToOneTexelAndAreMadeOnceForEveryThread) {
    // Odd sizes round up: 640 goes 320, 160, 80, 40, 20, 10, 5, 3, 2, 1, which makes 11 levels.
    // The longer side decides.
    const struct {
        int width, height, count;
    } sizes[] = {{1, 1, 1}, {2, 1, 2}, {3, 3, 3}, {640, 7, 11}, {1000, 1000, 11}, {1024, 513, 11}};
    for (const auto& size : sizes) {
        EXPECT_EQ(SpriteLevels::Count(*Premultiplied(size.width, size.height, {})), size.count)
            << size.width << " x " << size.height;
    }
    const auto sprite = Premultiplied(37, 20, std::vector<uint32_t>(37 * 20, PremultipliedPixel::Pack(9, 9, 9, 9)));
    std::vector<const TintedSprite*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes only its own element, and the vector is read after every join, so the
        // pointers need no lock.
        threads.emplace_back([&, i] { seen[i] = &sprite->levels.Get(*sprite, 2); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const TintedSprite* level : seen) {
        EXPECT_EQ(level, seen[0]);
    }
    // 37 x 20 becomes 19 x 10, then 10 x 5.
    EXPECT_EQ(seen[0]->width, 10);
    EXPECT_EQ(seen[0]->height, 5);
    const TintedSprite& last = sprite->levels.Get(*sprite, SpriteLevels::Count(*sprite) - 1);
    EXPECT_EQ(last.width, 1);
    EXPECT_EQ(last.height, 1);
}

}  // namespace
}  // namespace engine
