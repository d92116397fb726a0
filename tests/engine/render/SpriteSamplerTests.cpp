/*
 * Compares the sprite sampler with slow reference filters written out here. Each test makes a
 * sprite, places it with a matrix and resamples a region of target pixels. ExactSample serves as
 * the reference for bilinear filtering and AreaMean for strongly shrunk sprites. Other tests
 * compare the sampler with itself: parts against the whole, spans against a plain run, and the
 * alpha-only output against full pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/render/BlendModes.h"
#include "engine/render/SpriteSampler.h"
#include "engine/render/TintCache.h"

namespace engine {
namespace {

// Random colour and random alpha in each texel leave no smooth areas where a sampling error could
// hide. The fixed seed makes sprites of equal size identical from run to run, and the white tint
// is meant to leave the colours as drawn.
std::shared_ptr<const TintedSprite> NoiseSprite(int pWidth, int pHeight) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> byte(0, 255);
    auto texture = std::make_shared<Texture>(pWidth, pHeight);
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            // Braced arguments are evaluated left to right, so the four random draws reach the
            // channels in a fixed order.
            texture->SetPixel(x, y, Color32{static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                                            static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random))});
        }
    }
    return TintedSprite::Make(texture, RectInt{0, 0, pWidth, pHeight}, Color32{255, 255, 255, 255});
}

// Exact bilinear filtering of premultiplied bytes at a pixel centre, transparent outside.
float ExactSample(const TintedSprite& pSprite, const Matrix2D& pInverse, int pX, int pY, int pChannel) {
    // The inverse matrix takes the target pixel's centre back into sprite space. Texel centres lie
    // at half units there, so subtracting 0.5 makes whole numbers fall on texel centres. For p.x =
    // 2.75, u is 2.25, which takes 0.75 of texel 2 and 0.25 of texel 3.
    const Vector2 p = pInverse.Apply({pX + 0.5f, pY + 0.5f});
    const double u = double(p.x) - 0.5, v = double(p.y) - 0.5;
    // floor matters left of the first centre: p.x = 0.25 gives u = -0.25, i0 = -1 and fu = 0.75,
    // so a quarter of the weight falls on the clear outside. A plain cast would give 0 and a
    // negative weight.
    const int i0 = static_cast<int>(std::floor(u)), j0 = static_cast<int>(std::floor(v));
    const double fu = u - i0, fv = v - j0;
    const auto texel = [&](int pI, int pJ) -> double {
        if (pI < 0 || pJ < 0 || pI >= pSprite.width || pJ >= pSprite.height) {
            return 0;
        }
        return PremultipliedPixel::Channel(pSprite.Row(pJ)[pI], pChannel);
    };
    // Blends along x within the two rows first, then between the rows along y.
    return float((texel(i0, j0) * (1 - fu) + texel(i0 + 1, j0) * fu) * (1 - fv) +
                 (texel(i0, j0 + 1) * (1 - fu) + texel(i0 + 1, j0 + 1) * fu) * fv);
}

// Runs the sampler over the sprite's covered bounds and compares all four channels of each pixel
// with ExactSample. The placements cover a plain shift by a fraction, two turns with uneven
// scaling, and a sheared matrix. None shrinks below half size, where another filter takes over.
TEST(SpriteSamplerTests, ResampleMatchesExactBilinearForAnyAffinePlacement) {
    const auto sprite = NoiseSprite(13, 9);
    const Matrix2D placements[] = {
        Matrix2D::Translation({3.25f, 1.5f}),
        Matrix2D::Translation({10, 8}) * Matrix2D::Rotation(33) * Matrix2D::Scaling({1.7f, 0.8f}),
        Matrix2D::Translation({20, 2}) * Matrix2D::Rotation(-120) * Matrix2D::Scaling({0.6f, 1.3f}),
        Matrix2D{1.1f, 0.3f, -0.2f, 0.9f, 4.0f, 3.0f},
    };
    for (const Matrix2D& placement : placements) {
        const RectInt region = SpriteSampler::CoveredBounds(*sprite, placement, false);
        ASSERT_FALSE(region.IsEmpty());
        std::vector<uint32_t> pixels(static_cast<size_t>(region.width) * region.height);
        SpriteSampler::Resample(*sprite, placement, region, pixels.data());
        const Matrix2D inverse = placement.Inverse();
        int worst = 0;
        for (int y = 0; y < region.height; ++y) {
            for (int x = 0; x < region.width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const float exact = ExactSample(*sprite, inverse, region.x + x, region.y + y, c);
                    const int got = PremultipliedPixel::Channel(pixels[static_cast<size_t>(y) * region.width + x], c);
                    // Differences are rounded up to whole steps after a small allowance for float
                    // noise: 1.0005 still counts as 1, while 1.002 counts as 2 and fails the limit
                    // below.
                    worst = std::max(worst, static_cast<int>(std::ceil(std::fabs(exact - got) - 1e-3f)));
                }
            }
        }
        EXPECT_LE(worst, 1) << "placement tx " << placement.tx;
    }
}

// A pixel's value must not depend on which region asked for it, or bands would show seams.
TEST(SpriteSamplerTests, SubRegionsGiveTheSamePixels) {
    const auto sprite = NoiseSprite(170, 110);
    // The first placement enlarges and the second shrinks well below half, so both the bilinear
    // and the area filter are checked.
    const Matrix2D placements[] = {
        Matrix2D::Translation({9.3f, 7.7f}) * Matrix2D::Rotation(21) * Matrix2D::Scaling({1.3f, 1.3f}),
        Matrix2D::Translation({4.3f, 2.6f}) * Matrix2D::Rotation(-12) * Matrix2D::Scaling({0.13f, 0.2f}),
    };
    for (const Matrix2D& placement : placements) {
        SCOPED_TRACE(placement.a);
        const RectInt whole = SpriteSampler::CoveredBounds(*sprite, placement, false);
        std::vector<uint32_t> all(static_cast<size_t>(whole.width) * whole.height);
        SpriteSampler::Resample(*sprite, placement, whole, all.data());
        // The parts start a few pixels inside the whole region, so pixel (0, 0) of the first one
        // is pixel (3, 5) of the whole. Both parts must lie within the whole, or the index into
        // its pixels would run out of range.
        for (const RectInt part : {RectInt{whole.x + 3, whole.y + 5, 7, 4}, RectInt{whole.x + 1, whole.y + 1, 1, 9}}) {
            std::vector<uint32_t> pixels(static_cast<size_t>(part.width) * part.height);
            SpriteSampler::Resample(*sprite, placement, part, pixels.data());
            for (int y = 0; y < part.height; ++y) {
                for (int x = 0; x < part.width; ++x) {
                    // Exact equality, without tolerance: even one step of difference would show as
                    // a line where two bands meet.
                    EXPECT_EQ(pixels[static_cast<size_t>(y) * part.width + x],
                              all[static_cast<size_t>(part.y - whole.y + y) * whole.width + (part.x - whole.x + x)]);
                }
            }
        }
    }
}

// Row spans let the compositor skip the empty corners of a rotated layer: everything outside
// a span must be transparent, and inside it the pixels must be those of a plain resample.
TEST(SpriteSamplerTests, RowSpansHoldEveryVisiblePixel) {
    const auto sprite = NoiseSprite(23, 14);
    const struct {
        Matrix2D placement;
        int visible;  // at least this many pixels drawn
    } cases[] = {
        {Matrix2D::Translation({30, 20}) * Matrix2D::Rotation(17) * Matrix2D::Scaling({1.4f, 1.1f}), 100},
        {Matrix2D::Translation({30, 30}) * Matrix2D::Rotation(-95) * Matrix2D::Scaling({0.7f, 2.1f}), 100},
        {Matrix2D::Translation({40, 5}) * Matrix2D::Rotation(180), 100},
        {Matrix2D::Translation({4.5f, 6.25f}) * Matrix2D::Scaling({2.5f, 1.5f}), 100},
        {Matrix2D{-1.2f, 0.4f, 0.3f, -0.8f, 50.0f, 40.0f}, 100},
        // Shrunk: drawn through the area filter, whose samples reach further past the edges.
        {Matrix2D::Translation({10.4f, 12.2f}) * Matrix2D::Scaling({0.3f, 0.3f}), 25},
        {Matrix2D::Translation({30, 30}) * Matrix2D::Rotation(40) * Matrix2D::Scaling({0.12f, 0.45f}), 15},
    };
    // Larger than the drawn sprites and starting at negative coordinates, so the rows also include
    // pixels that the sprite does not reach.
    const RectInt region{-3, -2, 70, 60};
    const size_t count = static_cast<size_t>(region.width) * region.height;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visible);
        const RectInt covered = SpriteSampler::CoveredBounds(*sprite, c.placement, false);
        // The filler value exposes pixels that were not written. A plain resample must overwrite
        // all of them, with 0 where nothing is drawn. With spans, pixels outside a row's span may
        // keep the filler, so they are not compared.
        std::vector<uint32_t> plain(count, 0xDEADBEEF);
        SpriteSampler::Resample(*sprite, c.placement, region, plain.data());
        std::vector<uint32_t> spanned(count, 0xDEADBEEF);
        std::vector<SpriteSampler::ColumnSpan> spans(static_cast<size_t>(region.height));
        SpriteSampler::Resample(*sprite, c.placement, region, spanned.data(), false, spans.data());
        int visible = 0;
        for (int y = 0; y < region.height; ++y) {
            // Span columns count from the region's left edge, not from target x = 0, and end is
            // one past the last column. With region.x = -3, column 10 is target x = 7.
            const SpriteSampler::ColumnSpan span = spans[static_cast<size_t>(y)];
            for (int x = 0; x < region.width; ++x) {
                const size_t i = static_cast<size_t>(y) * region.width + x;
                if (x >= span.begin && x < span.end) {
                    ASSERT_EQ(spanned[i], plain[i]) << x << "," << y;
                } else {
                    ASSERT_EQ(plain[i], 0u) << x << "," << y << " outside [" << span.begin << "," << span.end << ")";
                }
                // Covered bounds are in target coordinates, so the region's origin is added before
                // comparing.
                if (plain[i] != 0) {
                    ++visible;
                    const int tx = region.x + x;
                    const int ty = region.y + y;
                    ASSERT_TRUE(tx >= covered.x && tx < covered.XMax() && ty >= covered.y && ty < covered.YMax())
                        << tx << "," << ty << " drawn outside the covered bounds";
                }
            }
        }
        // Without this floor, a sampler that drew nothing and returned empty spans would pass all
        // the checks above.
        EXPECT_GE(visible, c.visible);
    }
}

// The mean of the premultiplied texels under target pixel (pX, pY), by brute force: a grid of
// points over the pixel, eight to a texel, each taking the texel it falls on (none outside
// the sprite). pInside tells whether the whole pixel lies on the sprite.
std::array<double, 4> AreaMean(const TintedSprite& pSprite, const Matrix2D& pInverse, int pX, int pY, bool& pInside) {
    // The lengths of the matrix's two axis vectors say how many texels one pixel step crosses. At
    // a scale of 0.125 a step crosses 8 texels, giving a grid of 64 x 64 points; 16 is the minimum
    // for milder scales.
    const float texels = std::max(std::hypot(pInverse.a, pInverse.b), std::hypot(pInverse.c, pInverse.d));
    const int grid = std::max(16, static_cast<int>(std::ceil(texels * 8)));
    std::array<double, 4> sums{};
    pInside = true;
    for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
            const Vector2 p = pInverse.Apply({pX + (i + 0.5f) / grid, pY + (j + 0.5f) / grid});
            const int u = static_cast<int>(std::floor(p.x));
            const int v = static_cast<int>(std::floor(p.y));
            // Points off the sprite add nothing but still count in the divisor. A pixel with half
            // its points outside an even area of value 200 therefore averages 100, the same fade
            // to clear that the sampler should give.
            if (u < 0 || v < 0 || u >= pSprite.width || v >= pSprite.height) {
                pInside = false;
                continue;
            }
            for (int channel = 0; channel < 4; ++channel) {
                sums[static_cast<size_t>(channel)] += PremultipliedPixel::Channel(pSprite.Row(v)[u], channel);
            }
        }
    }
    for (double& sum : sums) {
        sum /= double(grid) * grid;
    }
    return sums;
}

// Opaque white lines one texel wide, one texel in pPeriod, on clear: what sampling at points
// drops or doubles.
std::shared_ptr<const TintedSprite> LinesSprite(int pWidth, int pHeight, int pPeriod) {
    auto texture = std::make_shared<Texture>(pWidth, pHeight);
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            // Columns repeat every pPeriod texels and rows every pPeriod + 1, so the two
            // directions fall differently on the pixel grid. With a period of 6, lines lie on
            // columns 0, 6, 12 and rows 0, 7, 14. At a sixth of the size, pixel centres fall at x
            // = 3, 9, 15, so point sampling would miss all the column lines.
            texture->SetPixel(x, y, x % pPeriod == 0 || y % (pPeriod + 1) == 0 ? Color32{255, 255, 255, 255}
                                                                               : Color32{0, 0, 0, 0});
        }
    }
    return TintedSprite::Make(texture, RectInt{0, 0, pWidth, pHeight}, Color32{255, 255, 255, 255});
}

// A sprite drawn at under half its size is area filtered: each pixel near the mean of the
// texels under it, however the placement falls on the texel grid.
TEST(SpriteSamplerTests, ShrunkPlacementsAverageTheTexelsUnderEachPixel) {
    const struct {
        const char* name;
        std::shared_ptr<const TintedSprite> sprite;
        Matrix2D placement;
    } cases[] = {
        {"noise a third", NoiseSprite(240, 180), Matrix2D::Translation({2.3f, 1.6f}) * Matrix2D::Scaling({1 / 3.0f, 1 / 3.0f})},
        {"noise an eighth", NoiseSprite(240, 180), Matrix2D::Translation({0.5f, 0.25f}) * Matrix2D::Scaling({0.125f, 0.125f})},
        {"noise stretched", NoiseSprite(240, 180), Matrix2D::Translation({1, 3}) * Matrix2D::Scaling({1 / 13.7f, 1 / 5.2f})},
        {"noise turned", NoiseSprite(240, 180),
         Matrix2D::Translation({20, 4}) * Matrix2D::Rotation(30) * Matrix2D::Scaling({1 / 6.5f, 1 / 6.5f})},
        {"noise a fortieth", NoiseSprite(400, 400), Matrix2D::Translation({0.7f, 0.2f}) * Matrix2D::Scaling({0.025f, 0.025f})},
        {"lines a sixth", LinesSprite(240, 180, 6), Matrix2D::Scaling({1 / 6.0f, 1 / 6.0f})},
        {"lines a twentieth", LinesSprite(400, 300, 5), Matrix2D::Translation({0.4f, 0.1f}) * Matrix2D::Scaling({0.05f, 0.05f})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RectInt region = SpriteSampler::CoveredBounds(*c.sprite, c.placement, false);
        std::vector<uint32_t> pixels(static_cast<size_t>(region.width) * region.height);
        SpriteSampler::Resample(*c.sprite, c.placement, region, pixels.data());
        const Matrix2D inverse = c.placement.Inverse();
        double worst = 0;
        double worstInside = 0;
        for (int y = 0; y < region.height; ++y) {
            for (int x = 0; x < region.width; ++x) {
                bool inside = false;
                const std::array<double, 4> want = AreaMean(*c.sprite, inverse, region.x + x, region.y + y, inside);
                for (int channel = 0; channel < 4; ++channel) {
                    const int got =
                        PremultipliedPixel::Channel(pixels[static_cast<size_t>(y) * region.width + x], channel);
                    const double difference = std::fabs(want[static_cast<size_t>(channel)] - got);
                    worst = std::max(worst, difference);
                    // A pixel partly off the sprite adds 0 here and so counts only towards the
                    // wider limit.
                    worstInside = std::max(worstInside, inside ? difference : 0.0);
                }
            }
        }
        // Along the sprite's edge the samples' spread past the pixel shows most.
        EXPECT_LE(worstInside, 12.0);
        EXPECT_LE(worst, 32.0);
    }
}

// A clip mask shrunk with the layers it clips is filtered as they are.
TEST(SpriteSamplerTests, ShrunkMasksKeepTheAlphaOfTheShrunkLayer) {
    const auto sprite = NoiseSprite(200, 150);
    const Matrix2D placement = Matrix2D::Translation({3.3f, 1.2f}) * Matrix2D::Rotation(8) * Matrix2D::Scaling({0.09f, 0.11f});
    const RectInt region = SpriteSampler::CoveredBounds(*sprite, placement, false);
    std::vector<uint32_t> pixels(static_cast<size_t>(region.width) * region.height);
    SpriteSampler::Resample(*sprite, placement, region, pixels.data());
    // Rounds the width up to a multiple of 4, so a width of 21 gives a stride of 24. The alpha
    // rows then usually differ in length from the pixel rows, and a sampler that ignored the
    // stride would write them in the wrong place.
    const int stride = (region.width + 3) & ~3;
    std::vector<uint8_t> alpha(static_cast<size_t>(stride) * region.height, 0xAB);
    SpriteSampler::ResampleAlpha(*sprite, placement, region, alpha.data(), stride);
    for (int y = 0; y < region.height; ++y) {
        for (int x = 0; x < region.width; ++x) {
            // The two buffers need different row steps: stride for the alpha bytes, region.width
            // for the pixels.
            EXPECT_EQ(alpha[static_cast<size_t>(y) * stride + x],
                      PremultipliedPixel::Alpha(pixels[static_cast<size_t>(y) * region.width + x]));
        }
    }
}

// Enlarges a single red texel to 4 x 2 pixels, so each pixel lies near an edge. With padding the
// texel's colour continues outwards and all eight pixels are opaque red; without it they blend
// with the clear outside.
TEST(SpriteSamplerTests, PaddedEdgesRepeatInsteadOfFading) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->SetPixel(0, 0, Color32{255, 0, 0, 255});
    const auto sprite = TintedSprite::Make(texture, RectInt{0, 0, 1, 1}, Color32{255, 255, 255, 255});
    const Matrix2D placement = Matrix2D::Scaling({4, 2});
    const RectInt region{0, 0, 4, 2};
    std::vector<uint32_t> padded(8), faded(8);
    SpriteSampler::Resample(*sprite, placement, region, padded.data(), true);
    SpriteSampler::Resample(*sprite, placement, region, faded.data(), false);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(padded[static_cast<size_t>(i)], PremultipliedPixel::Pack(255, 0, 0, 255));
    }
    // The centre of pixel (0, 0) maps to (0.125, 0.25) in the sprite. The texel gets weight 0.625
    // across and 0.75 down, about 0.47 together, so alpha comes out near 120.
    EXPECT_LT(PremultipliedPixel::Alpha(faded[0]), 255);
}

}  // namespace
}  // namespace engine
