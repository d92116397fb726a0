/*
 * Checks the two halves of shrinking a picture: choosing a size that fits a limit, and averaging
 * source pixels into that size. The averaging tests use tiny pictures whose results can be worked
 * out by hand, covering uneven overlap and clear pixels, and then a flat picture at awkward
 * ratios, where any error in the weights would show as a change of colour.
 */
#include "engine/render/ImageResize.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

Texture RowOf(std::vector<Color32> pPixels) {
    Texture texture(static_cast<int>(pPixels.size()), 1);
    for (size_t i = 0; i < pPixels.size(); ++i) {
        texture.SetPixel(static_cast<int>(i), 0, pPixels[i]);
    }
    return texture;
}

void ExpectPixel(const Texture& pTexture, int pX, int pY, Color32 pExpected) {
    const Color32 p = pTexture.GetPixel(pX, pY);
    EXPECT_EQ(p.r, pExpected.r) << pX << "," << pY;
    EXPECT_EQ(p.g, pExpected.g) << pX << "," << pY;
    EXPECT_EQ(p.b, pExpected.b) << pX << "," << pY;
    EXPECT_EQ(p.a, pExpected.a) << pX << "," << pY;
}

TEST(ImageResizeTests, FitWithinKeepsTheAspectAndNeverGrows) {
    struct Case {
        ImageSize source;
        int maxSide;
        ImageSize expected;
    };
    // 4032 x 3024 within 720 gives 3024 * 720 / 4032 = 540. For 10000 x 10 within 100 the short
    // side would be 0.1, and it is held at 1 so that no picture vanishes. A limit of 0 means no
    // limit.
    const Case cases[] = {{{4032, 3024}, 720, {720, 540}}, {{3024, 4032}, 720, {540, 720}},
                          {{500, 500}, 720, {500, 500}},   {{720, 100}, 720, {720, 100}},
                          {{10000, 10}, 100, {100, 1}},    {{1000, 3}, 10, {10, 1}},
                          {{300, 200}, 0, {300, 200}}};
    for (const Case& c : cases) {
        EXPECT_EQ(ImageResize::FitWithin(c.source, c.maxSide), c.expected)
            << c.source.width << "x" << c.source.height << " within " << c.maxSide;
    }
}

TEST(ImageResizeTests, AreaResizeAveragesByCoverage) {
    // 3 -> 2: each output covers one and a half source pixels.
    const Texture thirds = ImageResize::AreaResize(
        RowOf({{0, 0, 0, 255}, {90, 90, 90, 255}, {180, 180, 180, 255}}), 2, 1);
    // The middle pixel is shared half and half: (0 + 45) / 1.5 = 30 on the left and (45 + 180) /
    // 1.5 = 150 on the right.
    ExpectPixel(thirds, 0, 0, {30, 30, 30, 255});
    ExpectPixel(thirds, 1, 0, {150, 150, 150, 255});

    // 4 x 2 -> 2 x 1: plain 2 x 2 means.
    Texture block(4, 2);
    const uint8_t values[8] = {10, 20, 200, 100, 30, 40, 0, 100};
    for (int i = 0; i < 8; ++i) {
        block.SetPixel(i % 4, i / 4, Color32{values[i], values[i], 0, 255});
    }
    const Texture halves = ImageResize::AreaResize(block, 2, 1);
    ExpectPixel(halves, 0, 0, {25, 25, 0, 255});
    ExpectPixel(halves, 1, 0, {100, 100, 0, 255});
}

TEST(ImageResizeTests, ClearPixelsLendNoColour) {
    const Texture mixed = ImageResize::AreaResize(RowOf({{255, 0, 0, 0}, {0, 0, 255, 255}}), 1, 1);
    // Colour is weighted by alpha, so the clear red adds nothing and blue stays at 255, while
    // alpha is the plain mean, 127.5 rounded to 128.
    ExpectPixel(mixed, 0, 0, {0, 0, 255, 128});
    const Texture clear = ImageResize::AreaResize(RowOf({{255, 0, 0, 0}, {0, 255, 0, 0}}), 1, 1);
    // With no alpha at all there is no weight to divide by, and the result must be all zeros.
    ExpectPixel(clear, 0, 0, {0, 0, 0, 0});
}

TEST(ImageResizeTests, FlatPicturesStayFlatAtAnyRatio) {
    Texture flat(97, 61);
    for (int y = 0; y < 61; ++y) {
        for (int x = 0; x < 97; ++x) {
            flat.SetPixel(x, y, Color32{12, 200, 77, 255});
        }
    }
    // Covers ratios that do not divide evenly, a shrink by a single pixel, a single output pixel,
    // and a change in width alone.
    for (const ImageSize size : {ImageSize{40, 25}, ImageSize{96, 60}, ImageSize{1, 1}, ImageSize{33, 61}}) {
        const Texture small = ImageResize::AreaResize(flat, size.width, size.height);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                ExpectPixel(small, x, y, {12, 200, 77, 255});
            }
        }
    }
}

}  // namespace
}  // namespace engine
