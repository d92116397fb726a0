/*
 * Encodes generated pictures and reads the result back, with libpng as an independent judge and
 * with the project's own decoder. Pixels must survive unchanged, apart from alpha becoming opaque
 * in RGB files, and text entries must keep their order and content. Further tests bound the file
 * size against libpng's on a synthetic portrait, list the inputs that must be refused, and cover
 * writing to disk. MakeMixedPicture supplies most of the pixels, and ExpectedPixels says what
 * should come back for a given alpha setting.
 */
#include "engine/render/PngEncoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/platform/TempFolder.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngTestFiles.h"
#include "engine/render/SyntheticPortrait.h"

namespace engine {
namespace {

using testing::Bytes;

// Pixels chosen to exercise every filter: flat runs, gradients, noise, and alpha that ranges
// from clear to opaque independently of the colour.
Texture MakeMixedPicture(int pWidth, int pHeight) {
    Texture texture(pWidth, pHeight);
    // A fixed seed gives the same picture on every run, so a failure can be repeated.
    uint32_t state = 12345;
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            // Unsigned arithmetic wraps modulo 2^32. The state moves on for every pixel, also in
            // the bands that don't use it.
            state = state * 1664525u + 1013904223u;
            uint8_t* p = texture.Row(y) + x * 4;
            // The bands split by integer division: 7 rows give 2 of gradient, 2 flat and 3 of
            // noise. A picture one row high is all noise, since both bounds are 0.
            if (y < pHeight / 3) {
                // The casts keep the low eight bits, so gradients wrap in wide pictures: x = 37
                // gives 259, stored as 3.
                p[0] = static_cast<uint8_t>(x * 7);
                p[1] = static_cast<uint8_t>(y * 5);
                p[2] = static_cast<uint8_t>(x + y);
                p[3] = static_cast<uint8_t>(255 - x);
            } else if (y < 2 * pHeight / 3) {
                p[0] = p[1] = p[2] = 200;
                // Alpha switches every four pixels: x = 0 to 3 is clear, 4 to 7 opaque. Clear
                // pixels still hold the colour 200, so an encoder that dropped colour under zero
                // alpha would fail the comparison.
                p[3] = (x / 4) % 2 ? 255 : 0;
            } else {
                p[0] = static_cast<uint8_t>(state >> 24);
                p[1] = static_cast<uint8_t>(state >> 16);
                p[2] = static_cast<uint8_t>(state >> 8);
                p[3] = static_cast<uint8_t>(state);
            }
        }
    }
    return texture;
}

// The texture as libpng should read it back: alpha dropped to opaque for RGB files.
Bytes ExpectedPixels(const Texture& pTexture, bool pWithAlpha) {
    Bytes pixels = pTexture.Pixels();
    if (!pWithAlpha) {
        // Only the alpha bytes change; both readers fill in 255 when the file stores no alpha.
        for (size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
    }
    return pixels;
}

TEST(PngEncoderTests, EncodedFilesReadBackBitForBitInLibpngAndOurDecoder) {
    struct Case {
        int width;
        int height;
        bool withAlpha;
        int level;
    };
    // Widths below, at and around the 16-byte vector step, one-pixel images, several levels.
    // Level 0 is the run-length stream; the others are libdeflate's.
    const Case cases[] = {{1, 1, true, 0},    {1, 1, false, 2},     {3, 7, true, 1},    {5, 3, false, 0},
                          {16, 16, true, 6},  {17, 9, false, 0},    {64, 48, true, 0},  {63, 48, false, 2},
                          {300, 200, true, 12}, {301, 199, false, 0}, {257, 130, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << (c.withAlpha ? " RGBA" : " RGB")
                                          << " level " << c.level);
        const Texture picture = MakeMixedPicture(c.width, c.height);
        PngEncodeOptions options;
        options.withAlpha = c.withAlpha;
        options.compressionLevel = c.level;
        Result<std::vector<uint8_t>> encoded = PngEncoder::Encode(picture, options);
        ASSERT_TRUE(encoded.IsOk()) << encoded.GetError().message;
        const Bytes expected = ExpectedPixels(picture, c.withAlpha);

        // A mistake made alike in our encoder and decoder would cancel out in a round trip, so
        // libpng has to agree on the pixels too.
        const std::optional<testing::RgbaImage> reference = testing::LibpngDecode(encoded.Value());
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(reference->width, c.width);
        EXPECT_EQ(reference->height, c.height);
        EXPECT_TRUE(reference->pixels == expected);

        Result<DecodedPng> ours = PngDecoder::Decode(encoded.Value());
        ASSERT_TRUE(ours.IsOk()) << ours.GetError().message;
        EXPECT_TRUE(ours->texture.Pixels() == expected);
    }
}

TEST(PngEncoderTests, PortraitStaysWithinAFifthOfLibpngsDefaultSize) {
    for (bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha ? "RGBA" : "RGB");
        // The side must match the 1080 x 1080 passed to LibpngEncode below, which reads that many
        // rows from the packed buffer.
        const Texture picture = testing::MakeSyntheticPortrait(1080, withAlpha);
        PngEncodeOptions options;
        options.withAlpha = withAlpha;
        Result<std::vector<uint8_t>> encoded = PngEncoder::Encode(picture, options);
        ASSERT_TRUE(encoded.IsOk());

        const int channels = withAlpha ? 4 : 3;
        Bytes packed;
        // LibpngEncode expects rows without gaps, so for RGB the first three bytes of each four
        // are copied and alpha is left out.
        for (size_t i = 0; i < picture.Pixels().size(); i += 4) {
            packed.insert(packed.end(), picture.Pixels().begin() + i, picture.Pixels().begin() + i + channels);
        }
        const Bytes libpngFile = testing::LibpngEncode(packed.data(), 1080, 1080, channels, 6);
        // LibpngEncode returns an empty vector on an error, which would make the size bound
        // meaningless.
        ASSERT_FALSE(libpngFile.empty());
        EXPECT_LE(static_cast<double>(encoded->size()), 1.2 * static_cast<double>(libpngFile.size()))
            << "ours " << encoded->size() << " bytes, libpng " << libpngFile.size();
        // Decoding again makes sure that the size was not reached by losing pixels.
        Result<DecodedPng> decoded = PngDecoder::Decode(encoded.Value());
        ASSERT_TRUE(decoded.IsOk());
        EXPECT_TRUE(decoded->texture.Pixels() == ExpectedPixels(picture, withAlpha));
    }
}

TEST(PngEncoderTests, TextChunksRoundTrip) {
    PngEncodeOptions options;
    options.texts = {{"figurio:frame", "12 30 512 512"}, {"Software", "Figurio"}};
    Result<std::vector<uint8_t>> encoded = PngEncoder::Encode(MakeMixedPicture(4, 4), options);
    ASSERT_TRUE(encoded.IsOk());
    Result<DecodedPng> decoded = PngDecoder::Decode(encoded.Value());
    ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
    EXPECT_EQ(decoded->texts, options.texts);
    // Checks that libpng still reads a file with text chunks to its end.
    EXPECT_TRUE(testing::LibpngDecode(encoded.Value()).has_value());
}

TEST(PngEncoderTests, RejectsWhatCannotBeWritten) {
    struct Case {
        const char* name;
        Texture texture;
        PngEncodeOptions options;
    };
    PngEncodeOptions badLevel;
    // One above 12, the highest level the round-trip test encodes with; -1 below is one under the
    // lowest, 0.
    badLevel.compressionLevel = 13;
    PngEncodeOptions negativeLevel;
    negativeLevel.compressionLevel = -1;
    PngEncodeOptions emptyKeyword;
    emptyKeyword.texts = {{"", "x"}};
    PngEncodeOptions longKeyword;
    // PNG keywords may be 1 to 79 bytes long, so the empty one and this one lie just outside the
    // range.
    longKeyword.texts = {{std::string(80, 'k'), "x"}};
    PngEncodeOptions nulInText;
    // The length is given because a plain literal would end at the zero byte and the text would be
    // a harmless "a".
    nulInText.texts = {{"key", std::string("a\0b", 3)}};
    const Case cases[] = {{"empty texture", Texture(0, 0), {}},
                          {"level 13", Texture(2, 2), badLevel},
                          {"level -1", Texture(2, 2), negativeLevel},
                          {"empty keyword", Texture(2, 2), emptyKeyword},
                          {"80-byte keyword", Texture(2, 2), longKeyword},
                          {"NUL in text", Texture(2, 2), nulInText}};
    // Apart from the empty texture, which uses default options, each case pairs a valid 2 x 2
    // texture with one bad option, so the refusal can be put down to that option.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(PngEncoder::Encode(c.texture, c.options).IsError());
    }
}

TEST(PngEncoderTests, EncodeFileWritesADecodableFile) {
    engine::testing::TempFolder folder;
    const Texture picture = MakeMixedPicture(20, 10);
    const std::filesystem::path path = folder / "picture.png";
    ASSERT_TRUE(PngEncoder::EncodeFile(path, picture).IsOk());
    Result<DecodedPng> decoded = PngDecoder::DecodeFile(path);
    ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
    // Compared with the unchanged pixels, alpha included, so default options have to write an
    // alpha channel.
    EXPECT_TRUE(decoded->texture.Pixels() == picture.Pixels());

    // The parent folder does not exist; the call has to report that and not create it.
    Status failed = PngEncoder::EncodeFile(folder / "missing-folder" / "picture.png", picture);
    EXPECT_TRUE(failed.IsError());
}

}  // namespace
}  // namespace engine
