/*
 * Exercises the tinting of texture rectangles and the cache on top of it. Tests of pixel values,
 * row spans and sub-rectangles call TintedSprite::Make directly, so they judge the arithmetic with
 * no cache in between. The last two go through TintCache::Get and tell a hit from a rebuild by
 * comparing the returned pointers or the miss counter. MakeTexture supplies evenly filled input
 * and Bytes unpacks results for comparison.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/BlendModes.h"
#include "engine/render/TintCache.h"

namespace engine {
namespace {

// Tests that edit the texture later do so through the returned pointer, so the change reaches the
// same object that Make or the cache was given.
TexturePtr MakeTexture(int pWidth, int pHeight, Color32 pFill) {
    auto texture = std::make_shared<Texture>(pWidth, pHeight);
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            texture->SetPixel(x, y, pFill);
        }
    }
    return texture;
}

// Only unpacks and never divides by alpha, so the result is premultiplied or straight according to
// the form the sprite was made in.
Color32 Bytes(uint32_t pPixel) {
    return Color32{PremultipliedPixel::Channel(pPixel, 0), PremultipliedPixel::Channel(pPixel, 1),
                   PremultipliedPixel::Channel(pPixel, 2), PremultipliedPixel::Alpha(pPixel)};
}

TEST(TintCacheTests, TintMultipliesColourAndAlphaThenPremultiplies) {
    struct Case {
        Color32 pixel;
        Color32 tint;
        Color32 expected;  // premultiplied
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, {255, 128, 0, 255}, {255, 128, 0, 255}},
        {{200, 100, 50, 255}, {255, 255, 255, 255}, {200, 100, 50, 255}},
        {{255, 255, 255, 128}, {255, 255, 255, 255}, {128, 128, 128, 128}},
        // Tint alpha fades like pixel alpha: 255 * 0.5 * 0.5 = 63.75.
        {{255, 255, 255, 128}, {255, 255, 255, 128}, {64, 64, 64, 64}},
        // 200 * 0.5 (tint) * 0.5 (alpha) = 50.
        {{200, 200, 200, 255}, {128, 128, 128, 128}, {50, 50, 50, 128}},
        {{10, 20, 30, 0}, {255, 255, 255, 255}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto tinted = TintedSprite::Make(MakeTexture(1, 1, c.pixel), RectInt{0, 0, 1, 1}, c.tint);
        const Color32 got = Bytes(tinted->pixels[0]);
        // Colour may be one level off, which leaves room for where the rounding falls. Alpha is a
        // single product, such as 128 * 128 / 255 = 64.25 giving 64 in the fourth row, and must
        // match exactly.
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_EQ(got.a, c.expected.a);
    }
}

// A straight pixel keeps the colour whose product with the rounded alpha is the premultiplied
// value, so a faded tint loses no more than the premultiplied form does.
TEST(TintCacheTests, StraightFormTimesAlphaGivesThePremultipliedValue) {
    struct Case {
        Color32 pixel;
        Color32 tint;
        Color32 straight;
    };
    // The second row shows why the straight colour cannot be recovered from premultiplied bytes:
    // red 200 at alpha 3 premultiplies to 200 * 3 / 255 = 2.35, stored as 2, and 2 * 255 / 3 gives
    // back only 170. The test demands the full 200.
    const Case cases[] = {
        {{200, 100, 50, 255}, {255, 128, 0, 255}, {200, 50, 0, 255}},
        {{255, 255, 255, 3}, {200, 150, 100, 255}, {200, 150, 100, 3}},
        // Premultiplied 255 * (128 / 255) * (128 / 255) * (77 / 255) = 19.4 over an alpha of
        // 128 * 77 / 255 = 38.65, rounded to 39: the colour is 19.4 * 255 / 39 = 126.8.
        {{255, 255, 255, 128}, {128, 128, 128, 77}, {127, 127, 127, 39}},
        {{10, 20, 30, 0}, {255, 255, 255, 255}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto texture = MakeTexture(1, 1, c.pixel);
        const auto straight = TintedSprite::Make(texture, RectInt{0, 0, 1, 1}, c.tint, PixelForm::Straight);
        const auto premultiplied = TintedSprite::Make(texture, RectInt{0, 0, 1, 1}, c.tint);
        EXPECT_EQ(straight->form, PixelForm::Straight);
        EXPECT_EQ(Bytes(straight->pixels[0]), c.straight);
        const Color32 p = Bytes(premultiplied->pixels[0]);
        EXPECT_EQ(p.a, c.straight.a);
        // Premultiplies the straight colour again for comparison. In the third row 127 * 39 / 255
        // = 19.4, which agrees with the product worked out above.
        EXPECT_NEAR(DivideBy255(c.straight.r * c.straight.a), p.r, 1);
    }
    // Every colour level, opaque and faded tints, faint and solid pixels.
    auto ramp = std::make_shared<Texture>(256, 2);
    // Red climbs while green falls, so both take each level from 0 to 255. At alpha 7 one
    // premultiplied step covers about 255 / 7 = 36 straight levels, which makes row 0 the harsh
    // case for rounding.
    for (int x = 0; x < 256; ++x) {
        ramp->SetPixel(x, 0, Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x), 128, 7});
        ramp->SetPixel(x, 1, Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x), 128, 255});
    }
    // The last tint fades row 0 further, to an alpha of 7 * 77 / 255 = 2.1, stored as 2.
    for (const Color32 tint : {Color32{255, 255, 255, 255}, Color32{200, 91, 3, 255}, Color32{200, 91, 3, 77}}) {
        const auto straight = TintedSprite::Make(ramp, RectInt{0, 0, 256, 2}, tint, PixelForm::Straight);
        const auto premultiplied = TintedSprite::Make(ramp, RectInt{0, 0, 256, 2}, tint);
        for (size_t i = 0; i < straight->pixels.size(); ++i) {
            const Color32 s = Bytes(straight->pixels[i]);
            const Color32 p = Bytes(premultiplied->pixels[i]);
            // ASSERT ends the test at the first bad pixel and prints its index; EXPECT could
            // report up to 512 pixels for each tint.
            ASSERT_EQ(s.a, p.a) << i;
            ASSERT_NEAR(DivideBy255(s.r * s.a), p.r, 1) << i;
            ASSERT_NEAR(DivideBy255(s.g * s.a), p.g, 1) << i;
            ASSERT_NEAR(DivideBy255(s.b * s.a), p.b, 1) << i;
            // Pixels are stored row by row, so i % 256 is the x that set the red level. The check
            // ignores pixel alpha: at x = 100 a red tint of 200 gives 100 * 200 / 255 = 78.4, so
            // 78 in the faint row and the solid row alike.
            if (tint.a == 255) {
                // Opaque tints keep the tinted colour itself.
                ASSERT_EQ(s.r, DivideBy255(int(i % 256) * tint.r)) << i;
            }
        }
    }
}

TEST(TintCacheTests, TintBytesRoundEachChannel) {
    // Rounds to nearest: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(TintBytes(Color{1.0f, 0.5f, 0.0f, 0.2f}), (Color32{255, 128, 0, 51}));
    // Values outside 0 to 1 are clamped instead of wrapping, and 0.999 * 255 = 254.7 rounds up to
    // 255 where truncation would give 254.
    EXPECT_EQ(TintBytes(Color{2.0f, -1.0f, 0.999f, 1.0f}), (Color32{255, 0, 255, 255}));
}

TEST(TintCacheTests, RowSpansCoverExactlyTheVisiblePixels) {
    auto texture = MakeTexture(6, 3, Color32{0, 0, 0, 0});
    texture->SetPixel(2, 0, Color32{255, 0, 0, 255});
    texture->SetPixel(4, 0, Color32{255, 0, 0, 1});
    texture->SetPixel(0, 2, Color32{255, 0, 0, 9});
    const auto tinted = TintedSprite::Make(texture, RectInt{0, 0, 6, 3}, Color32{255, 255, 255, 255});
    EXPECT_EQ(tinted->spans[0].begin, 2);
    // The end is one past the last visible pixel. The clear pixel at x = 3 lies inside the span,
    // and alpha 1 at x = 4 is enough to count as visible.
    EXPECT_EQ(tinted->spans[0].end, 5);
    // A row with nothing visible has an empty span; where it sits is left open.
    EXPECT_EQ(tinted->spans[1].begin, tinted->spans[1].end);
    EXPECT_EQ(tinted->spans[2].begin, 0);
    EXPECT_EQ(tinted->spans[2].end, 1);
}

TEST(TintCacheTests, SubRectangleReadsOnlyThoseTexels) {
    auto texture = MakeTexture(4, 4, Color32{0, 0, 255, 255});
    // Red marks the rectangle's own corner, so it must come out as pixel 0. Swapping x and y would
    // start at (1, 2) and give blue.
    texture->SetPixel(2, 1, Color32{255, 0, 0, 255});
    const auto tinted = TintedSprite::Make(texture, RectInt{2, 1, 2, 2}, Color32{255, 255, 255, 255});
    ASSERT_EQ(tinted->width, 2);
    ASSERT_EQ(tinted->height, 2);
    EXPECT_EQ(Bytes(tinted->pixels[0]), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Bytes(tinted->pixels[1]), (Color32{0, 0, 255, 255}));
}

TEST(TintCacheTests, SameKeyIsSharedAndAnyKeyChangeRebuilds) {
    TintCache cache;
    auto texture = MakeTexture(2, 2, Color32{255, 255, 255, 255});
    const RectInt rect{0, 0, 2, 2};
    const Color32 red{255, 0, 0, 255};
    // Kept until the end so that its address stays in use and a rebuilt sprite cannot match it by
    // chance.
    const TintedSpritePtr first = cache.Get(texture, rect, red);
    EXPECT_EQ(cache.Get(texture, rect, red), first);
    EXPECT_NE(cache.Get(texture, rect, Color32{0, 255, 0, 255}), first);
    EXPECT_NE(cache.Get(texture, RectInt{0, 0, 1, 2}, red), first);
    const TintedSpritePtr straight = cache.Get(texture, rect, red, PixelForm::Straight);
    EXPECT_NE(straight, first);
    // The form is part of the key, so the straight sprite is cached in its own right.
    EXPECT_EQ(cache.Get(texture, rect, red, PixelForm::Straight), straight);

    // Editing the texture bumps its version; the stale tinted copy must not be returned.
    texture->SetPixel(0, 0, Color32{0, 0, 0, 255});
    const TintedSpritePtr edited = cache.Get(texture, rect, red);
    EXPECT_NE(edited, first);
    // Black stays black under the red tint, while the stale sprite would still hold red here.
    EXPECT_EQ(Bytes(edited->pixels[0]), (Color32{0, 0, 0, 255}));
}

TEST(TintCacheTests, BudgetEvictsLeastRecentlyUsed) {
    auto texture = MakeTexture(8, 8, Color32{255, 255, 255, 255});
    const RectInt rect{0, 0, 8, 8};
    // Measured on a sprite built outside the cache, so the budget holds exactly two entries even
    // if ByteSize changes. This relies on the size not depending on the tint.
    const size_t entryBytes = TintedSprite::Make(texture, rect, Color32{})->ByteSize();
    TintCache cache(entryBytes * 2);
    const Color32 a{1, 1, 1, 255}, b{2, 2, 2, 255}, c{3, 3, 3, 255};
    const TintedSpritePtr first = cache.Get(texture, rect, a);
    cache.Get(texture, rect, b);
    EXPECT_EQ(cache.Get(texture, rect, a), first);  // a is now the most recent
    cache.Get(texture, rect, c);                      // evicts b
    EXPECT_LE(cache.BytesHeld(), entryBytes * 2);
    const uint64_t missesBefore = cache.Misses();
    // Must come before the request for b: that miss adds an entry and evicts the oldest one, which
    // would be a if it had not just been used.
    EXPECT_EQ(cache.Get(texture, rect, a), first);
    EXPECT_EQ(cache.Misses(), missesBefore);
    cache.Get(texture, rect, b);
    EXPECT_EQ(cache.Misses(), missesBefore + 1);
}

}  // namespace
}  // namespace engine
