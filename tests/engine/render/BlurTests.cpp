#include "engine/render/Blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/BlendModes.h"
#include "engine/render/SyntheticPortrait.h"

namespace engine {
namespace {

// Premultiplied float Gaussian with the same clamped edges, straight bytes back: the answer
// the box passes approximate.
Texture ReferenceGaussian(const Texture& pSource, double pSigma) {
    const int width = pSource.Width();
    const int height = pSource.Height();
    const int reach = static_cast<int>(std::ceil(4 * pSigma));
    std::vector<double> kernel(2 * reach + 1);
    double total = 0;
    for (int i = -reach; i <= reach; ++i) {
        kernel[i + reach] = std::exp(-(i * i) / (2 * pSigma * pSigma));
        total += kernel[i + reach];
    }
    for (double& k : kernel) k /= total;
    std::vector<double> image(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color32 p = pSource.GetPixel(x, y);
            double* q = image.data() + (static_cast<size_t>(y) * width + x) * 4;
            q[0] = p.r * p.a / 255.0;
            q[1] = p.g * p.a / 255.0;
            q[2] = p.b * p.a / 255.0;
            q[3] = p.a;
        }
    }
    auto pass = [&](bool pAlongRows) {
        std::vector<double> out(image.size(), 0.0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int i = -reach; i <= reach; ++i) {
                    const int sx = pAlongRows ? std::clamp(x + i, 0, width - 1) : x;
                    const int sy = pAlongRows ? y : std::clamp(y + i, 0, height - 1);
                    for (int c = 0; c < 4; ++c) {
                        out[(static_cast<size_t>(y) * width + x) * 4 + c] +=
                            kernel[i + reach] * image[(static_cast<size_t>(sy) * width + sx) * 4 + c];
                    }
                }
            }
        }
        image.swap(out);
    };
    pass(true);
    pass(false);
    Texture result(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double* q = image.data() + (static_cast<size_t>(y) * width + x) * 4;
            auto byte = [](double pValue) { return static_cast<uint8_t>(std::clamp(std::lround(pValue), 0L, 255L)); };
            const double a = q[3];
            result.SetPixel(x, y, a < 0.5 ? Color32{0, 0, 0, 0}
                                          : Color32{byte(q[0] * 255 / a), byte(q[1] * 255 / a), byte(q[2] * 255 / a), byte(a)});
        }
    }
    return result;
}

TEST(BlurTests, BoxWidthsAddUpToTheGaussiansVariance) {
    EXPECT_EQ(Blur::BoxWidths(12), (std::array<int, 3>{23, 23, 25}));
    for (int radius = 1; radius <= 40; ++radius) {
        SCOPED_TRACE(radius);
        const std::array<int, 3> widths = Blur::BoxWidths(radius);
        double variance = 0;
        for (int w : widths) {
            EXPECT_EQ(w % 2, 1);
            variance += (w * w - 1) / 12.0;
        }
        EXPECT_LE(widths[2] - widths[0], 2);
        // Within one box step of the target variance.
        EXPECT_NEAR(variance, radius * radius, (widths[2] + 1) * 0.7);
    }
}

std::vector<uint8_t> Premultiplied(const Texture& pTexture) {
    std::vector<uint8_t> bytes = pTexture.Pixels();
    for (size_t i = 0; i < bytes.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            bytes[i + c] = static_cast<uint8_t>(DivideBy255(bytes[i + c] * bytes[i + 3]));
        }
    }
    return bytes;
}

// The popup blur runs its iterations as one blur of the combined radius: that must come as
// close to the true repeated Gaussian as repeating the approximate blur does.
TEST(BlurTests, OneBlurOfTheCombinedRadiusIsAsGoodAsRepeatedBlurs) {
    const Texture portrait = testing::MakeSyntheticPortrait(160, true);
    const std::vector<uint8_t> source = Premultiplied(portrait);
    for (const int iterations : {2, 3}) {
        SCOPED_TRACE(iterations);
        const double combined = 4 * std::sqrt(double(iterations));
        const std::vector<uint8_t> truth = Premultiplied(ReferenceGaussian(portrait, combined));
        std::vector<uint8_t> repeated = source;
        for (int i = 0; i < iterations; ++i) {
            Blur::BlurPremultiplied(repeated.data(), repeated.data(), 160, 160, 4);
        }
        std::vector<uint8_t> once = source;
        Blur::BlurPremultiplied(once.data(), once.data(), 160, 160, combined);
        const auto errors = [&](const std::vector<uint8_t>& pBlurred) {
            double total = 0;
            int worst = 0;
            for (size_t i = 0; i < pBlurred.size(); ++i) {
                const int difference = std::abs(int(pBlurred[i]) - int(truth[i]));
                total += difference;
                worst = std::max(worst, difference);
            }
            return std::pair{total / double(pBlurred.size()), worst};
        };
        const auto [onceMean, onceWorst] = errors(once);
        const auto [repeatedMean, repeatedWorst] = errors(repeated);
        // Within a level on average, as the repeated blur is, and never as far off as the
        // repeated blur's rounding between passes takes it.
        EXPECT_LT(onceMean, 1.0);
        EXPECT_LT(repeatedMean, 1.0);
        EXPECT_LE(onceWorst, repeatedWorst);
    }
}

TEST(BlurTests, MatchesAFloatGaussianWithinAFewLevels) {
    const Texture portrait = testing::MakeSyntheticPortrait(160, true);
    struct Case {
        int radius;
        double worst;  // premultiplied levels
        double mean;
    };
    // Odd box widths fit small radii coarsely (radius 1 is boxes of 1, 1 and 3), so the bound
    // is loose there and tight where the approximation is good.
    for (const Case c : {Case{1, 20, 0.6}, Case{3, 7, 0.4}, Case{12, 3, 0.45}}) {
        const int radius = c.radius;
        SCOPED_TRACE(radius);
        const Texture ours = Blur::GaussianBlur(portrait, radius);
        const Texture reference = ReferenceGaussian(portrait, radius);
        // Compared premultiplied: that is what shows, and what the passes average.
        auto shown = [](const Texture& pTexture, size_t pIndex) {
            const std::vector<uint8_t>& p = pTexture.Pixels();
            return pIndex % 4 == 3 ? p[pIndex] : p[pIndex] * p[pIndex - pIndex % 4 + 3] / 255.0;
        };
        double worst = 0;
        double total = 0;
        for (size_t i = 0; i < ours.Pixels().size(); ++i) {
            const double difference = std::abs(shown(ours, i) - shown(reference, i));
            worst = std::max(worst, difference);
            total += difference;
        }
        EXPECT_LE(worst, c.worst);
        EXPECT_LE(total / static_cast<double>(ours.Pixels().size()), c.mean);
    }
}

TEST(BlurTests, FlatPicturesStayFlatAtEverySizeAndRadius) {
    const Color32 colour{37, 180, 222, 200};
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {1, 9}, {9, 1}, {5, 7}, {64, 40}}) {
        Texture flat(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) flat.SetPixel(x, y, colour);
        }
        for (int radius : {1, 2, 12, 30, 150}) {
            SCOPED_TRACE(::testing::Message() << width << "x" << height << " radius " << radius);
            const Texture blurred = Blur::GaussianBlur(flat, radius);
            ASSERT_EQ(blurred.Width(), width);
            ASSERT_EQ(blurred.Height(), height);
            for (size_t i = 0; i < blurred.Pixels().size(); i += 4) {
                ASSERT_EQ(blurred.Pixels()[i], colour.r);
                ASSERT_EQ(blurred.Pixels()[i + 1], colour.g);
                ASSERT_EQ(blurred.Pixels()[i + 2], colour.b);
                ASSERT_EQ(blurred.Pixels()[i + 3], colour.a);
            }
        }
    }
}

TEST(BlurTests, ClearPixelsLendNoColour) {
    // Left half clear but with red colour bytes, right half opaque blue.
    Texture picture(40, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 40; ++x) {
            picture.SetPixel(x, y, x < 20 ? Color32{255, 0, 0, 0} : Color32{0, 0, 255, 255});
        }
    }
    const Texture blurred = Blur::GaussianBlur(picture, 4);
    for (int x = 0; x < 40; ++x) {
        const Color32 p = blurred.GetPixel(x, 4);
        if (p.a > 0) {
            EXPECT_EQ(p.r, 0) << x;
            EXPECT_EQ(p.b, 255) << x;
        }
    }
    // Alpha falls off across the edge: mostly clear on the far left, opaque on the far right.
    EXPECT_LT(blurred.GetPixel(12, 4).a, 20);
    EXPECT_GT(blurred.GetPixel(19, 4).a, 90);
    EXPECT_LT(blurred.GetPixel(19, 4).a, 128);
    EXPECT_EQ(blurred.GetPixel(39, 4).a, 255);
}

TEST(BlurTests, PremultipliedFormWorksInPlaceAndAgreesWithTheStraightForm) {
    const Texture portrait = testing::MakeSyntheticPortrait(96, false);
    std::vector<uint8_t> separate(portrait.Pixels().size());
    Blur::BlurPremultiplied(portrait.Pixels().data(), separate.data(), 96, 96, 5);
    std::vector<uint8_t> inPlace = portrait.Pixels();
    Blur::BlurPremultiplied(inPlace.data(), inPlace.data(), 96, 96, 5);
    EXPECT_TRUE(inPlace == separate);
    // The picture is opaque, so premultiplied and straight are the same up to rounding.
    const std::vector<uint8_t> straight = Blur::GaussianBlur(portrait, 5).Pixels();
    for (size_t i = 0; i < straight.size(); ++i) {
        ASSERT_NEAR(straight[i], separate[i], 1) << i;
    }
    EXPECT_FALSE(separate == portrait.Pixels());

    std::vector<uint8_t> untouched = portrait.Pixels();
    Blur::BlurPremultiplied(untouched.data(), untouched.data(), 96, 96, 0);
    EXPECT_TRUE(untouched == portrait.Pixels());
}

// The three-box blur done plainly: one convolution, in doubles, of the edge-extended picture
// with the three boxes' combined kernel, down the columns and then along the rows.
std::vector<double> PlainThreeBoxes(const std::vector<uint8_t>& pPixels, int pWidth, int pHeight, double pRadius) {
    std::vector<double> kernel{1.0};
    for (const int width : Blur::BoxWidths(pRadius)) {
        std::vector<double> wider(kernel.size() + width - 1, 0.0);
        for (size_t i = 0; i < kernel.size(); ++i) {
            for (int j = 0; j < width; ++j) wider[i + j] += kernel[i] / width;
        }
        kernel.swap(wider);
    }
    const int reach = static_cast<int>(kernel.size() / 2);
    std::vector<double> image(pPixels.begin(), pPixels.end());
    const auto pass = [&](bool pAlongRows) {
        std::vector<double> out(image.size(), 0.0);
        for (int y = 0; y < pHeight; ++y) {
            for (int x = 0; x < pWidth; ++x) {
                for (int k = -reach; k <= reach; ++k) {
                    const int sx = pAlongRows ? std::clamp(x + k, 0, pWidth - 1) : x;
                    const int sy = pAlongRows ? y : std::clamp(y + k, 0, pHeight - 1);
                    for (int c = 0; c < 4; ++c) {
                        out[(static_cast<size_t>(y) * pWidth + x) * 4 + c] +=
                            kernel[k + reach] * image[(static_cast<size_t>(sy) * pWidth + sx) * 4 + c];
                    }
                }
            }
        }
        image.swap(out);
    };
    pass(false);
    pass(true);
    return image;
}

std::vector<uint8_t> RandomPremultiplied(int pWidth, int pHeight, unsigned pSeed) {
    std::mt19937 random(pSeed);
    std::vector<uint8_t> pixels(static_cast<size_t>(pWidth) * pHeight * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const auto alpha = static_cast<uint8_t>(random() % 256);
        for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>(random() % (alpha + 1u));
        pixels[i + 3] = alpha;
    }
    return pixels;
}

// The blur keeps only the rows its windows span; pictures narrower, shorter or much shorter
// than the blur's reach show whether the rows it slides in and out are the right ones.
TEST(BlurTests, MatchesThePlainThreeBoxBlurAtAwkwardSizes) {
    const std::vector<std::pair<int, int>> sizes{{1, 1}, {1, 7}, {7, 1}, {3, 40}, {40, 3}, {23, 17}, {66, 9}};
    for (const auto& [width, height] : sizes) {
        for (const double radius : {1.0, 2.5, 4 * std::sqrt(2.0), 12.0, 40.0}) {
            SCOPED_TRACE(::testing::Message() << width << "x" << height << " radius " << radius);
            const std::vector<uint8_t> source = RandomPremultiplied(width, height, static_cast<unsigned>(width * 131 + height));
            std::vector<uint8_t> blurred(source.size());
            Blur::BlurPremultiplied(source.data(), blurred.data(), width, height, radius);
            const std::vector<double> exact = PlainThreeBoxes(source, width, height, radius);
            double worst = 0;
            for (size_t i = 0; i < blurred.size(); ++i) {
                worst = std::max(worst, std::abs(blurred[i] - exact[i]));
            }
            // Rounded once at the end; the fixed-point picture between the directions adds at
            // most a 32nd of a level at these radii.
            EXPECT_LE(worst, 0.55);
        }
    }
}

// Callers of the row stream overwrite their source as blurred rows arrive, the popup blur
// overwriting the very screen it shrinks: the rows must still come out as the whole-picture blur.
TEST(BlurTests, RowStreamAsksForEachRowOnceAndAllowsWritingBehindIt) {
    for (const auto& [width, height, radius] : std::vector<std::tuple<int, int, double>>{{31, 45, 4 * std::sqrt(2.0)}, {9, 5, 12}, {12, 60, 1}}) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height << " radius " << radius);
        const std::vector<uint8_t> source = RandomPremultiplied(width, height, 7);
        std::vector<uint8_t> expected(source.size());
        Blur::BlurPremultiplied(source.data(), expected.data(), width, height, radius);

        std::vector<uint8_t> pixels = source;
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        std::vector<int> asked;
        int delivered = 0;
        Blur::BlurRows(
            width, height, radius,
            [&](int pY, uint8_t* pRow) {
                asked.push_back(pY);
                std::memcpy(pRow, pixels.data() + pY * rowBytes, rowBytes);
            },
            [&](int pY, const uint8_t* pRow) {
                ASSERT_EQ(pY, delivered++);
                std::memcpy(pixels.data() + pY * rowBytes, pRow, rowBytes);
            });
        std::vector<int> inOrder(static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) inOrder[static_cast<size_t>(y)] = y;
        EXPECT_EQ(asked, inOrder);
        EXPECT_EQ(delivered, height);
        EXPECT_TRUE(pixels == expected);
    }
}

// Each thread keeps one set of rings for its blurs; a blur started from inside another's row
// callback must not write into the rings the outer blur is still using.
TEST(BlurTests, BlurInsideARowCallbackLeavesTheOuterBlurIntact) {
    const int width = 24;
    const int height = 30;
    const std::vector<uint8_t> outerSource = RandomPremultiplied(width, height, 3);
    const std::vector<uint8_t> innerSource = RandomPremultiplied(width, height, 4);
    std::vector<uint8_t> outerExpected(outerSource.size());
    std::vector<uint8_t> innerExpected(innerSource.size());
    Blur::BlurPremultiplied(outerSource.data(), outerExpected.data(), width, height, 3);
    Blur::BlurPremultiplied(innerSource.data(), innerExpected.data(), width, height, 3);

    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> outer(outerSource.size());
    std::vector<uint8_t> inner(innerSource.size());
    Blur::BlurRows(
        width, height, 3,
        [&](int pY, uint8_t* pRow) { std::memcpy(pRow, outerSource.data() + pY * rowBytes, rowBytes); },
        [&](int pY, const uint8_t* pRow) {
            std::memcpy(outer.data() + pY * rowBytes, pRow, rowBytes);
            if (pY == height / 2) {
                Blur::BlurPremultiplied(innerSource.data(), inner.data(), width, height, 3);
            }
        });
    EXPECT_TRUE(outer == outerExpected);
    EXPECT_TRUE(inner == innerExpected);
}

}  // namespace
}  // namespace engine
