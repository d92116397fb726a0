/*
 * Checks UiBlur against two slow reference blurs that shrink a region by block averages, blur the
 * small picture, grow it back bilinearly and mix it with the sharp pixels. The float reference
 * allows a small error, while the integer one must match bit for bit. Both tests fill a target
 * from a fixed seed, let Apply change a copy, and compute the expected pixels from the untouched
 * original. The references leave the middle step to Blur::BlurPremultiplied and spell out the
 * steps around it.
 */
#include "engine/ui/UiBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/BlendModes.h"
#include "engine/render/Blur.h"
#include "engine/render/RenderTarget.h"

namespace engine {
namespace {

// The blur spelled out plainly in floats: block averages, one blur, bilinear growth, mix.
std::vector<float> PlainBlur(const RenderTarget& pTarget, RectInt pRegion, int pFactor, double pRadius, float pMix) {
    // Rounded up, so a ragged last block still gets a pixel: 71 wide at a factor of 4 gives 18
    // blocks, the last one 3 pixels wide.
    const int sw = (pRegion.width + pFactor - 1) / pFactor;
    const int sh = (pRegion.height + pFactor - 1) / pFactor;
    std::vector<uint8_t> small(static_cast<size_t>(sw) * sh * 4);
    for (int sy = 0; sy < sh; ++sy) {
        for (int sx = 0; sx < sw; ++sx) {
            double sum[4] = {0, 0, 0, 0};
            int count = 0;
            // Cut at the region's edge, so pixels outside it never enter an average. The count
            // then holds the block's real size, and the rounding up above keeps it at 1 or more.
            for (int y = sy * pFactor; y < std::min(pRegion.height, (sy + 1) * pFactor); ++y) {
                for (int x = sx * pFactor; x < std::min(pRegion.width, (sx + 1) * pFactor); ++x) {
                    const Color32 p = pTarget.PremultipliedAt(pRegion.x + x, pRegion.y + y);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                    ++count;
                }
            }
            for (int c = 0; c < 4; ++c) {
                small[(static_cast<size_t>(sy) * sw + sx) * 4 + c] = static_cast<uint8_t>(std::lround(sum[c] / count));
            }
        }
    }
    Blur::BlurPremultiplied(small.data(), small.data(), sw, sh, pRadius);
    std::vector<float> out(static_cast<size_t>(pRegion.width) * pRegion.height * 4);
    for (int y = 0; y < pRegion.height; ++y) {
        // Pixel centres are mapped, hence the two halves. With a factor of 2, pixel 1 lands at 1.5
        // / 2 - 0.5 = 0.25, a quarter of the way from small pixel 0 to 1; pixel 0 would land at
        // -0.25 and is clamped to 0.
        const float fy = std::clamp((y + 0.5f) / pFactor - 0.5f, 0.0f, float(sh - 1));
        // On the last small row both indices are equal, so the growth reads nothing past the end.
        const int y0 = int(fy), y1 = std::min(sh - 1, y0 + 1);
        for (int x = 0; x < pRegion.width; ++x) {
            const float fx = std::clamp((x + 0.5f) / pFactor - 0.5f, 0.0f, float(sw - 1));
            const int x0 = int(fx), x1 = std::min(sw - 1, x0 + 1);
            const Color32 sharp = pTarget.PremultipliedAt(pRegion.x + x, pRegion.y + y);
            const float sharpChannels[4] = {float(sharp.r), float(sharp.g), float(sharp.b), float(sharp.a)};
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](int pX, int pY) { return float(small[(static_cast<size_t>(pY) * sw + pX) * 4 + c]); };
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * (fx - x0);
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * (fx - x0);
                const float blurred = top + (bottom - top) * (fy - y0);
                out[(static_cast<size_t>(y) * pRegion.width + x) * 4 + c] = sharpChannels[c] * (1 - pMix) + blurred * pMix;
            }
        }
    }
    return out;
}

TEST(UiBlurTests, MatchesThePlainComputationOnOddRegions) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> byte(0, 255);
    RenderTarget target(97, 61);
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            // Blocks of colour, so the blur has edges to soften, and varied alpha.
            const uint8_t a = static_cast<uint8_t>(((x / 9 + y / 7) % 3) * 100 + 55);
            // Red climbs by 30 every 13 columns and can wrap near the right edge, where 210 + 63 =
            // 273 becomes 17. Braces evaluate their values from left to right, which fixes the
            // order of the two random draws.
            target.Row(y)[x] = RenderTarget::Premultiply(
                Color32{static_cast<uint8_t>(byte(random) / 4 + (x / 13) * 30), static_cast<uint8_t>((y * 4) % 256),
                        static_cast<uint8_t>(byte(random)), a});
        }
    }
    struct Case {
        int downsample;
        int iterations;
        float interpolation;
        RectInt region;
    };
    // The downsample is a power of two: 0, 1 and 2 give factors of 1, 2 and 4. The last region
    // ends exactly at the target's last column and row (50 + 47 = 97, 20 + 41 = 61).
    for (const Case c : {Case{1, 2, 0.75f, RectInt{0, 0, 97, 61}}, Case{2, 1, 1.0f, RectInt{3, 5, 71, 37}},
                         Case{0, 3, 0.5f, RectInt{10, 1, 40, 30}}, Case{1, 1, 0.3f, RectInt{50, 20, 47, 41}}}) {
        SCOPED_TRACE(testing::Message() << "downsample " << c.downsample << " region " << c.region.x);
        RenderTarget blurred = target;
        std::unique_ptr<GameObject> holder = GameObject::CreateDetached("Blur");
        auto* blur = holder->AddComponent<UiBlur>();
        blur->SetDownsample(c.downsample);
        blur->SetIterations(c.iterations);
        blur->SetInterpolation(c.interpolation);
        blur->Apply(blurred, c.region);
        // Repeated Gaussian blurs add their variances, so n passes count as one whose radius is
        // sqrt(n) times as large. The mix is rounded to 256ths: 0.3 becomes 77 / 256.
        const std::vector<float> expected = PlainBlur(target, c.region, 1 << c.downsample,
                                                      UiBlur::ITERATION_RADIUS * std::sqrt(double(c.iterations)),
                                                      std::lround(c.interpolation * 256) / 256.0f);
        float worst = 0;
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                const Color32 got = blurred.PremultipliedAt(x, y);
                const int channels[4] = {got.r, got.g, got.b, got.a};
                const bool inside = x >= c.region.x && y >= c.region.y && x < c.region.XMax() && y < c.region.YMax();
                if (!inside) {
                    // Nothing outside the region may change, not even by one step, so the packed
                    // pixels are compared whole.
                    ASSERT_EQ(blurred.Row(y)[x], target.Row(y)[x]) << x << "," << y;
                    continue;
                }
                ASSERT_LE(got.r, got.a);
                for (int ch = 0; ch < 4; ++ch) {
                    // The expected buffer starts at the region's corner and the picture at the
                    // target's, so the corner is subtracted.
                    const float want = expected[(static_cast<size_t>(y - c.region.y) * c.region.width + (x - c.region.x)) * 4 + ch];
                    worst = std::max(worst, std::fabs(want - channels[ch]));
                }
            }
        }
        // The reference keeps fractions in its growth and mix while the target holds whole bytes,
        // so the two cannot agree exactly.
        EXPECT_LE(worst, 1.6f);
    }
}

// The same blur in plain integer arithmetic: block averages rounded to nearest (ties to even,
// as floats round), bilinear weights in 128ths, the mix in 256ths, no colour above alpha.
RenderTarget PlainIntegerBlur(const RenderTarget& pTarget, RectInt pRegion, int pFactor, double pRadius, int pMix) {
    const int sw = (pRegion.width + pFactor - 1) / pFactor;
    const int sh = (pRegion.height + pFactor - 1) / pFactor;
    std::vector<uint8_t> small(static_cast<size_t>(sw) * sh * 4);
    for (int sy = 0; sy < sh; ++sy) {
        for (int sx = 0; sx < sw; ++sx) {
            int sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int y = sy * pFactor; y < std::min(pRegion.height, (sy + 1) * pFactor); ++y) {
                for (int x = sx * pFactor; x < std::min(pRegion.width, (sx + 1) * pFactor); ++x) {
                    const uint32_t p = pTarget.Row(pRegion.y + y)[pRegion.x + x];
                    for (int c = 0; c < 4; ++c) sum[c] += PremultipliedPixel::Channel(p, c);
                    ++count;
                }
            }
            for (int c = 0; c < 4; ++c) {
                // Multiplying by the reciprocal can differ from a division in the last bit. In the
                // default rounding mode nearbyint takes ties to even: a 2 x 2 block summing to 10
                // averages 2.5 and gives 2, where lround would give 3.
                small[(static_cast<size_t>(sy) * sw + sx) * 4 + c] =
                    static_cast<uint8_t>(std::nearbyint(static_cast<float>(sum[c]) * (1.0f / static_cast<float>(count))));
            }
        }
    }
    Blur::BlurPremultiplied(small.data(), small.data(), sw, sh, pRadius);
    struct Tap {
        int first, second, weight;
    };
    // Finds the two small pixels around a pixel's centre and the second one's weight in 128ths.
    // With a factor of 2, pixel 1 sits at 0.25, which gives first 0, second 1 and weight 32. At
    // the far edge both are the same pixel, so nothing past the end is read.
    const auto tap = [pFactor](int pI, int pCount) {
        const float position = std::clamp((pI + 0.5f) / static_cast<float>(pFactor) - 0.5f, 0.0f, float(pCount - 1));
        const int first = static_cast<int>(position);
        return Tap{first, std::min(pCount - 1, first + 1), static_cast<int>(std::lround((position - first) * 128.0f))};
    };
    // Starts as a full copy, so pixels outside the region keep their values and the test can
    // compare whole targets.
    RenderTarget out = pTarget;
    for (int y = 0; y < pRegion.height; ++y) {
        const Tap ty = tap(y, sh);
        for (int x = 0; x < pRegion.width; ++x) {
            const Tap tx = tap(x, sw);
            const auto at = [&](int pX, int pY, int pC) { return int(small[(static_cast<size_t>(pY) * sw + pX) * 4 + pC]); };
            const uint32_t sharp = pTarget.Row(pRegion.y + y)[pRegion.x + x];
            int value[4];
            for (int c = 0; c < 4; ++c) {
                const int upper = at(tx.first, ty.first, c) * (128 - tx.weight) + at(tx.second, ty.first, c) * tx.weight;
                const int lower = at(tx.first, ty.second, c) * (128 - tx.weight) + at(tx.second, ty.second, c) * tx.weight;
                // The weights sum to 128 in each direction, so the total scale is 128 * 128 =
                // 2^14, and 8192 is half of that, for rounding to nearest. With 100 beside 200 at
                // weight 32, upper is 16000; if lower is the same, the result is 125.
                const int blurred = (upper * (128 - ty.weight) + lower * ty.weight + 8192) >> 14;
                value[c] = (PremultipliedPixel::Channel(sharp, c) * (256 - pMix) + blurred * pMix + 128) >> 8;
            }
            // A source pixel may hold more colour than alpha and the mix would carry that on, so
            // the colours are capped once the alpha is final.
            for (int c = 0; c < 3; ++c) value[c] = std::min(value[c], value[3]);
            out.Row(pRegion.y + y)[pRegion.x + x] = PremultipliedPixel::Pack(
                uint8_t(value[0]), uint8_t(value[1]), uint8_t(value[2]), uint8_t(value[3]));
        }
    }
    return out;
}

// The vector paths (the popup's halving above all) work in groups of pixels with ragged ends;
// they must give exactly the plain integer arithmetic, tails and borders included, even on
// pixels whose colour exceeds their alpha.
TEST(UiBlurTests, GivesExactlyThePlainIntegerArithmetic) {
    std::mt19937 random(11);
    RenderTarget target(93, 70);
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            // Runs past 255 and wraps, so the alpha has sharp drops as well as slopes.
            const auto a = static_cast<uint8_t>(x * 5 + y * 2);
            // About one pixel in 29 is raw random bits that skip Premultiply, which is how colours
            // above their alpha get into the picture.
            target.Row(y)[x] = random() % 29 == 0 ? static_cast<uint32_t>(random())
                                                  : RenderTarget::Premultiply(Color32{static_cast<uint8_t>(random()), static_cast<uint8_t>(y * 3), static_cast<uint8_t>(x * 7), a});
        }
    }
    struct Case {
        int downsample;
        int iterations;
        float interpolation;
        RectInt region;
    };
    // The small regions reach the edge cases: 18 x 2 halves to 9 x 1, so both vertical taps read
    // the same row, and 1 x 9 halves to a single column of 5. The 83 x 57 region at a factor of 4
    // leaves a corner block of 3 x 1 pixels.
    for (const Case c : {Case{1, 2, 0.75f, RectInt{0, 0, 93, 70}}, Case{1, 2, 0.75f, RectInt{2, 3, 88, 61}},
                         Case{1, 1, 0.6f, RectInt{5, 1, 18, 2}}, Case{1, 3, 1.0f, RectInt{40, 20, 1, 9}},
                         Case{0, 1, 0.5f, RectInt{7, 9, 30, 21}}, Case{2, 2, 0.9f, RectInt{1, 4, 83, 57}}}) {
        SCOPED_TRACE(testing::Message() << "downsample " << c.downsample << " region " << c.region.x << "," << c.region.y
                                        << " " << c.region.width << "x" << c.region.height);
        RenderTarget blurred = target;
        std::unique_ptr<GameObject> holder = GameObject::CreateDetached("Blur");
        auto* blur = holder->AddComponent<UiBlur>();
        blur->SetDownsample(c.downsample);
        blur->SetIterations(c.iterations);
        blur->SetInterpolation(c.interpolation);
        blur->Apply(blurred, c.region);
        const RenderTarget expected =
            PlainIntegerBlur(target, c.region, 1 << c.downsample, UiBlur::ITERATION_RADIUS * std::sqrt(double(c.iterations)),
                             static_cast<int>(std::lround(c.interpolation * 256)));
        int wrong = 0;
        // Runs over the whole target, so a stray write outside the region counts too. Counting
        // gives one failure with a total instead of one for each wrong pixel.
        for (size_t i = 0; i < expected.Pixels().size(); ++i) {
            wrong += blurred.Pixels()[i] != expected.Pixels()[i];
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace engine
