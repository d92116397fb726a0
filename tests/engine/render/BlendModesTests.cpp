/*
 * Holds the integer row blenders of BlendModes against a float reference, and their vector loops
 * against their scalar ones. The reference is itself checked against values worked out by hand,
 * then ReferencePixel applies it to whole pixels and the grid tests allow one byte step of
 * difference. Vector and scalar loops get no tolerance: random rows must come out identical.
 * BlendRow takes premultiplied sources and OverStraightRow straight ones; both write their result
 * into the backdrop row, so each run needs a fresh copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/render/BlendModes.h"

namespace engine {
namespace {

// The tests loop over this list, so a new mode is covered only once it is added here.
constexpr BlendMode ALL_MODES[] = {BlendMode::Normal,  BlendMode::Multiply,  BlendMode::Screen,
                                   BlendMode::Overlay, BlendMode::SoftLight, BlendMode::LinearLight};

// Scales each colour by the alpha, so no channel ends up above it: 200 at alpha 128 becomes 100.
uint32_t Premultiplied(int pR, int pG, int pB, int pA) {
    const auto scale = [&](int pValue) { return static_cast<uint8_t>(DivideBy255(pValue * pA)); };
    return PremultipliedPixel::Pack(scale(pR), scale(pG), scale(pB), static_cast<uint8_t>(pA));
}

// The reference applied to one premultiplied pixel pair, rounded to bytes.
uint32_t ReferencePixel(BlendMode pMode, uint32_t pSource, uint32_t pBackdrop, int pCoverage) {
    float source[4];
    float backdrop[4];
    for (int c = 0; c < 4; ++c) {
        // Coverage scales all four channels alike, alpha included. In premultiplied form that is
        // the same as making the source more transparent.
        source[c] = PremultipliedPixel::Channel(pSource, c) / 255.0f * (pCoverage / 255.0f);
        backdrop[c] = PremultipliedPixel::Channel(pBackdrop, c) / 255.0f;
    }
    // The result replaces the contents of the backdrop array, which is why the rounding below
    // reads from there.
    BlendModes::ReferenceComposite(pMode, source, backdrop);
    uint8_t out[4];
    for (int c = 0; c < 4; ++c) {
        // Clamped before rounding, since a value slightly above 1 would otherwise wrap around to a
        // small byte.
        out[c] = static_cast<uint8_t>(std::lround(std::fmin(std::fmax(backdrop[c], 0.0f), 1.0f) * 255.0f));
    }
    return PremultipliedPixel::Pack(out[0], out[1], out[2], out[3]);
}

// The largest gap counts, not the sum, so a limit of 1 means that no single channel is off by more
// than one step.
int MaxChannelDifference(uint32_t pA, uint32_t pB) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) {
        worst = std::max(worst, std::abs(PremultipliedPixel::Channel(pA, c) - PremultipliedPixel::Channel(pB, c)));
    }
    return worst;
}

TEST(BlendModesTests, ReferenceChannelMatchesKnownValues) {
    struct Case {
        BlendMode mode;
        float backdrop;
        float source;
        float expected;
    };
    // The rows put the backdrop before the source. They take in the branches and the clamping:
    // LinearLight adds twice the source and subtracts 1, so 0.25 + 0.5 - 1 = -0.25 must become 0,
    // while 0.5 + 1.2 - 1 gives 0.7. Overlay is tried with backdrops on both sides of one half.
    // SoftLight at 0.125 takes the polynomial for dark backdrops, ((16 * 0.125 - 12) * 0.125 + 4)
    // * 0.125 = 0.34375.
    const Case cases[] = {
        {BlendMode::Multiply, 0.5f, 0.5f, 0.25f},    {BlendMode::Screen, 0.5f, 0.5f, 0.75f},
        {BlendMode::Overlay, 0.25f, 0.5f, 0.25f},    {BlendMode::Overlay, 0.75f, 0.5f, 0.75f},
        {BlendMode::Overlay, 1.0f, 0.2f, 1.0f},      {BlendMode::SoftLight, 0.5f, 0.5f, 0.5f},
        {BlendMode::SoftLight, 0.5f, 0.0f, 0.25f},   {BlendMode::SoftLight, 0.25f, 1.0f, 0.5f},
        {BlendMode::SoftLight, 0.125f, 1.0f, 0.34375f}, {BlendMode::LinearLight, 0.5f, 0.75f, 1.0f},
        {BlendMode::LinearLight, 0.25f, 0.25f, 0.0f}, {BlendMode::LinearLight, 0.5f, 0.6f, 0.7f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BlendModes::ReferenceChannel(c.mode, c.backdrop, c.source), c.expected, 1e-6f)
            << BlendModeName(c.mode) << " cb=" << c.backdrop << " cs=" << c.source;
    }
}

TEST(BlendModesTests, HalfTransparentOverOpaqueIsExact) {
    uint32_t backdrop[1] = {PremultipliedPixel::Pack(0, 0, 255, 255)};
    const uint32_t source[1] = {PremultipliedPixel::Pack(128, 0, 0, 128)};
    BlendModes::BlendRow(BlendMode::Normal, backdrop, source, 1, nullptr, 255);
    // The backdrop keeps 255 - 128 = 127 parts of 255, so blue falls to 127 and alpha is 128 + 127
    // = 255. An opaque backdrop has to stay exactly opaque.
    EXPECT_EQ(backdrop[0], PremultipliedPixel::Pack(128, 0, 127, 255));
}

TEST(BlendModesTests, TransparentSourceAndZeroCoverageLeaveBackdrop) {
    for (BlendMode mode : ALL_MODES) {
        const uint32_t original = Premultiplied(10, 200, 90, 180);
        uint32_t backdrop[2] = {original, original};
        // Two ways of drawing nothing: pixel 0 has an empty source under full coverage, pixel 1 an
        // opaque source under none. The backdrop must survive to the byte, even in modes that
        // would change its colour.
        const uint32_t source[2] = {0, Premultiplied(255, 0, 0, 255)};
        const uint8_t coverage[2] = {255, 0};
        BlendModes::BlendRow(mode, backdrop, source, 2, coverage, 255);
        EXPECT_EQ(backdrop[0], original) << BlendModeName(mode);
        EXPECT_EQ(backdrop[1], original) << BlendModeName(mode);
    }
}

// Every mode, through the vector and the scalar loop, against the float reference over a
// grid of source and backdrop colours and alphas.
TEST(BlendModesTests, EveryModeMatchesReferenceOverGrid) {
    // Besides the ends, the levels include 127 and 128, the two bytes around one half, where some
    // modes switch formula.
    const int levels[] = {0, 1, 37, 64, 127, 128, 190, 254, 255};
    const int alphas[] = {0, 3, 64, 128, 200, 255};
    for (BlendMode mode : ALL_MODES) {
        std::vector<uint32_t> sources;
        std::vector<uint32_t> backdrops;
        for (int sa : alphas) {
            for (int ba : alphas) {
                for (int s : levels) {
                    for (int b : levels) {
                        // The channels run in different directions as s and b change, so a mix-up
                        // of channels shows. Six by six alphas and nine by nine levels make 2916
                        // pixels.
                        sources.push_back(Premultiplied(s, 255 - s, s / 2, sa));
                        backdrops.push_back(Premultiplied(b, b / 3, 255 - b, ba));
                    }
                }
            }
        }
        for (int coverage : {255, 128, 9}) {
            // Both loops overwrite their row, so each starts from its own copy and the original
            // stays for the reference.
            std::vector<uint32_t> vectorRow = backdrops;
            std::vector<uint32_t> scalarRow = backdrops;
            const int count = static_cast<int>(sources.size());
            BlendModes::BlendRow(mode, vectorRow.data(), sources.data(), count, nullptr,
                                 static_cast<uint8_t>(coverage));
            BlendModes::BlendRowScalar(mode, scalarRow.data(), sources.data(), count, nullptr,
                                       static_cast<uint8_t>(coverage));
            int worstVector = 0;
            int worstScalar = 0;
            for (size_t i = 0; i < sources.size(); ++i) {
                const uint32_t expected = ReferencePixel(mode, sources[i], backdrops[i], coverage);
                worstVector = std::max(worstVector, MaxChannelDifference(vectorRow[i], expected));
                worstScalar = std::max(worstScalar, MaxChannelDifference(scalarRow[i], expected));
                // A premultiplied colour must not exceed its alpha. The tolerance below would let
                // a red of 101 at alpha 100 through, so this is checked on its own.
                ASSERT_LE(PremultipliedPixel::Channel(vectorRow[i], 0), PremultipliedPixel::Alpha(vectorRow[i]))
                    << BlendModeName(mode) << " pixel " << i;
            }
            EXPECT_LE(worstVector, 1) << BlendModeName(mode) << " coverage " << coverage;
            EXPECT_LE(worstScalar, 1) << BlendModeName(mode) << " coverage " << coverage;
        }
    }
}

// The vector loop handles four pixels at a time and hands the tail to the scalar loop, so
// both must agree to the byte or a pixel's value would depend on where its row starts.
TEST(BlendModesTests, VectorAndScalarLoopsAgreeBitForBit) {
    // The fixed seed gives the same pixels on every run with a given compiler and library, so a
    // failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    // 1031 is 4 * 257 + 3, which leaves the longest possible tail of three pixels for the scalar
    // loop.
    const int count = 1031;
    std::vector<uint32_t> source(count);
    std::vector<uint32_t> backdrop(count);
    std::vector<uint8_t> coverage(count);
    for (int i = 0; i < count; ++i) {
        // A mix of transparent, opaque and partial pixels, as real layers have.
        const int pick = byte(random);
        // Out of 256 picks, 60 give a transparent pixel and 60 an opaque one. Purely random alphas
        // would hit either extreme only about once in 256 pixels.
        const int alpha = pick < 60 ? 0 : (pick < 120 ? 255 : byte(random));
        source[i] = Premultiplied(byte(random), byte(random), byte(random), alpha);
        backdrop[i] = Premultiplied(byte(random), byte(random), byte(random), byte(random));
        // The same pick steers the coverage: below 30 the pixel is also uncovered, and the opaque
        // ones from 60 to 119 are fully covered, so combinations that a loop may treat specially
        // do occur.
        coverage[i] = static_cast<uint8_t>(pick < 30 ? 0 : (pick < 160 ? 255 : byte(random)));
    }
    for (BlendMode mode : ALL_MODES) {
        for (bool withCoverage : {false, true}) {
            // Mask and opacity are tried apart and together, as a mask combined with an opacity of
            // 77 needs one more scaling step than either alone.
            for (int opacity : {255, 77}) {
                std::vector<uint32_t> vectorRow = backdrop;
                std::vector<uint32_t> scalarRow = backdrop;
                const uint8_t* mask = withCoverage ? coverage.data() : nullptr;
                BlendModes::BlendRow(mode, vectorRow.data(), source.data(), count, mask,
                                     static_cast<uint8_t>(opacity));
                BlendModes::BlendRowScalar(mode, scalarRow.data(), source.data(), count, mask,
                                           static_cast<uint8_t>(opacity));
                EXPECT_EQ(vectorRow, scalarRow) << BlendModeName(mode) << " coverage " << withCoverage;
            }
        }
    }
}

// Colours are stored as given and may exceed the alpha, unlike in Premultiplied: 200 at alpha 64
// stays 200. A fully transparent pixel becomes zero throughout.
uint32_t Straight(int pR, int pG, int pB, int pA) {
    return pA == 0 ? 0 : PremultipliedPixel::Pack(uint8_t(pR), uint8_t(pG), uint8_t(pB), uint8_t(pA));
}

TEST(BlendModesTests, StraightOverMatchesReferenceOverGrid) {
    const int levels[] = {0, 1, 37, 64, 127, 128, 190, 254, 255};
    // Alphas 1 and 254 join the ends because a straight source is multiplied during the blend, and
    // rounding matters most right next to the extremes.
    const int alphas[] = {0, 1, 3, 64, 128, 200, 254, 255};
    std::vector<uint32_t> straightSources;
    std::vector<uint32_t> backdrops;
    for (int sa : alphas) {
        for (int ba : alphas) {
            for (int s : levels) {
                for (int b : levels) {
                    straightSources.push_back(Straight(s, 255 - s, s / 2, sa));
                    backdrops.push_back(Premultiplied(b, b / 3, 255 - b, ba));
                }
            }
        }
    }
    for (int coverage : {255, 128, 9}) {
        std::vector<uint32_t> row = backdrops;
        BlendModes::OverStraightRow(row.data(), straightSources.data(), static_cast<int>(row.size()), nullptr,
                                    static_cast<uint8_t>(coverage));
        for (size_t i = 0; i < row.size(); ++i) {
            // The float reference of the exact source: straight colour times alpha, unrounded.
            float source[4];
            float backdrop[4];
            // Coverage is folded into the alpha, which then scales the colours. Alpha 128 under
            // coverage 128 gives about 0.252. Rounding to bytes first would spoil the reference:
            // colour 100 at alpha 3 is 1.18 and would turn into 1.
            const float alpha = PremultipliedPixel::Alpha(straightSources[i]) / 255.0f * (coverage / 255.0f);
            for (int c = 0; c < 4; ++c) {
                source[c] = c == 3 ? alpha : PremultipliedPixel::Channel(straightSources[i], c) / 255.0f * alpha;
                backdrop[c] = PremultipliedPixel::Channel(backdrops[i], c) / 255.0f;
            }
            BlendModes::ReferenceComposite(BlendMode::Normal, source, backdrop);
            for (int c = 0; c < 4; ++c) {
                ASSERT_NEAR(PremultipliedPixel::Channel(row[i], c), std::lround(backdrop[c] * 255.0f), 1)
                    << "pixel " << i << " channel " << c << " coverage " << coverage;
            }
            // The result is premultiplied although the source was not, so the rule that colour
            // stays within alpha holds here too.
            ASSERT_LE(PremultipliedPixel::Channel(row[i], 0), PremultipliedPixel::Alpha(row[i])) << "pixel " << i;
        }
    }
}

TEST(BlendModesTests, StraightOverVectorAndScalarLoopsAgreeBitForBit) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    // Counted in fours, 1033 leaves one pixel over. Starting at pixel 1 leaves 1032, which divides
    // evenly, so the loops below run both with and without a tail.
    const int count = 1033;
    std::vector<uint32_t> source(count);
    std::vector<uint32_t> backdrop(count);
    std::vector<uint8_t> coverage(count);
    for (int i = 0; i < count; ++i) {
        const int pick = byte(random);
        const int alpha = pick < 60 ? 0 : (pick < 120 ? 255 : byte(random));
        source[i] = Straight(byte(random), byte(random), byte(random), alpha);
        backdrop[i] = Premultiplied(byte(random), byte(random), byte(random), byte(random));
        coverage[i] = static_cast<uint8_t>(pick < 30 ? 0 : (pick < 160 ? 255 : byte(random)));
    }
    for (bool withCoverage : {false, true}) {
        for (int opacity : {255, 77}) {
            // Starting one pixel in shifts which pixels fall to the vector tail.
            for (int start : {0, 1}) {
                std::vector<uint32_t> vectorRow = backdrop;
                std::vector<uint32_t> scalarRow = backdrop;
                // The mask moves along with source and backdrop, so each pixel keeps its own
                // coverage wherever the run starts.
                const uint8_t* mask = withCoverage ? coverage.data() + start : nullptr;
                BlendModes::OverStraightRow(vectorRow.data() + start, source.data() + start, count - start, mask,
                                            static_cast<uint8_t>(opacity));
                BlendModes::OverStraightRowScalar(scalarRow.data() + start, source.data() + start, count - start,
                                                  mask, static_cast<uint8_t>(opacity));
                // Whole rows are compared, including the pixel before start, so one loop writing
                // outside its range would show up as well.
                EXPECT_EQ(vectorRow, scalarRow) << "coverage " << withCoverage << " opacity " << opacity;
            }
        }
    }
}

}  // namespace
}  // namespace engine
