/*
 * Checks the turning of stored pixels into an upright picture and the mapping of raw EXIF numbers
 * to orientations. A small texture carries one letter per pixel, goes through MakeUpright, and is
 * read back as text, so each expected layout can be compared as a string.
 */
#include "engine/render/Orientation.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A 3 x 2 picture whose pixels are the letters a..f in reading order (red channel).
Texture Letters() {
    Texture texture(3, 2);
    for (int i = 0; i < 6; ++i) {
        // For i = 4 this writes 'e' at x = 1, y = 1, the middle of the second row.
        texture.SetPixel(i % 3, i / 3, Color32{static_cast<uint8_t>('a' + i), 0, 0, 255});
    }
    return texture;
}

std::string Read(const Texture& pTexture) {
    std::string rows;
    for (int y = 0; y < pTexture.Height(); ++y) {
        // The slash goes between rows only, so a result 2 wide and 3 high reads like "da/eb/fc"
        // and the string shows the size too.
        if (y > 0) rows += '/';
        for (int x = 0; x < pTexture.Width(); ++x) {
            rows += static_cast<char>(pTexture.GetPixel(x, y).r);
        }
    }
    return rows;
}

TEST(OrientationTests, EachOrientationTurnsTheStoredPixelsUpright) {
    // Stored "abc/def"; the upright picture for each EXIF value.
    const std::pair<ImageOrientation, const char*> cases[] = {
        {ImageOrientation::Normal, "abc/def"},      {ImageOrientation::MirrorHorizontal, "cba/fed"},
        {ImageOrientation::Rotate180, "fed/cba"},   {ImageOrientation::MirrorVertical, "def/abc"},
        {ImageOrientation::Transpose, "ad/be/cf"},  {ImageOrientation::Rotate90, "da/eb/fc"},
        {ImageOrientation::Transverse, "fc/eb/da"}, {ImageOrientation::Rotate270, "cf/be/ad"},
    };
    for (const auto& [orientation, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(orientation));
        EXPECT_EQ(Read(Orientation::MakeUpright(Letters(), orientation)), expected);
    }
}

TEST(OrientationTests, ExifValuesOutsideOneToEightReadAsNormal) {
    EXPECT_EQ(Orientation::FromExif(0), ImageOrientation::Normal);
    EXPECT_EQ(Orientation::FromExif(9), ImageOrientation::Normal);
    EXPECT_EQ(Orientation::FromExif(-3), ImageOrientation::Normal);
    // An in-range value, so a FromExif that answered Normal to everything would fail.
    EXPECT_EQ(Orientation::FromExif(6), ImageOrientation::Rotate90);
}

}  // namespace
}  // namespace engine
