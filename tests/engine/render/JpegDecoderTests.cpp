/*
 * Checks JPEG decoding from file bytes to upright pixels. Most tests encode synthetic samples,
 * decode them, often with a limit on the longer side, and compare sizes, colours or averages, with
 * tolerances because JPEG is lossy. Turning a picture upright is a separate step after decoding,
 * driven by the orientation that the decoder reports. The remaining tests feed in damaged,
 * oversized or hand-built files, where the decoder must return an error or, for a bad orientation
 * tag, fall back to normal.
 */
#include "engine/render/JpegDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/JpegTestFiles.h"
#include "engine/render/PngTestFiles.h"

namespace engine {
namespace {

using testing::Bytes;

// Outside example photos, used when they are there.
const std::filesystem::path PHOTOS = std::filesystem::path(FIGURIO_TESTDATA_DIR) / "photos" / "exif-orientation";

// The mean colour of each cell of a 4 x 4 grid over the picture.
std::vector<double> GridMeans(const Texture& pTexture) {
    // Returns 48 numbers, red, green and blue for each of 16 cells, row by row. Means over large
    // cells hardly notice compression noise but change clearly when the picture is turned or
    // mirrored. Both sides must be at least 4 pixels, or a cell would be empty and its mean would
    // divide by zero.
    std::vector<double> means;
    for (int cy = 0; cy < 4; ++cy) {
        for (int cx = 0; cx < 4; ++cx) {
            double sums[3] = {0, 0, 0};
            int count = 0;
            // Bounds come from whole-number division of the running product, so cells meet without
            // gaps or overlap. A height of 225 splits into 56, 56, 56 and 57 rows.
            for (int y = cy * pTexture.Height() / 4; y < (cy + 1) * pTexture.Height() / 4; ++y) {
                for (int x = cx * pTexture.Width() / 4; x < (cx + 1) * pTexture.Width() / 4; ++x) {
                    const Color32 p = pTexture.GetPixel(x, y);
                    sums[0] += p.r;
                    sums[1] += p.g;
                    sums[2] += p.b;
                    ++count;
                }
            }
            for (double sum : sums) {
                means.push_back(sum / count);
            }
        }
    }
    return means;
}

// Both pictures must have the same size, as the loop runs over the bytes of the first. Alpha bytes
// count too: for two opaque pictures that differ by 4 in each colour channel the result is 3.
double MeanAbsoluteDifference(const Texture& pA, const Texture& pB) {
    double total = 0;
    for (size_t i = 0; i < pA.Pixels().size(); ++i) {
        total += std::abs(static_cast<int>(pA.Pixels()[i]) - static_cast<int>(pB.Pixels()[i]));
    }
    return total / static_cast<double>(pA.Pixels().size());
}

struct OrientedPhoto {
    std::string name;
    Bytes file;
    int tag;    // the orientation it was stored with; 0 for no tag
    bool made;  // by the test, not an outside example
};

// A landscape and a portrait photo stored under every orientation, the tag in both byte
// orders; then the outside examples of the same, when they are there.
std::vector<OrientedPhoto> OrientedPhotos(const std::string& pKind, int pWidth, int pHeight) {
    const std::vector<uint8_t> upright = testing::MakePhotoSamples(pWidth, pHeight);
    std::vector<OrientedPhoto> photos;
    // Starts at 0, the file without a tag, because the test that reads this list takes its
    // expected values from that photo before it meets the turned ones.
    for (int tag = 0; tag <= 8; ++tag) {
        const testing::StoredSamples stored = testing::StoreForOrientation(upright, pWidth, pHeight, tag);
        // Odd tags are written little-endian and even ones big-endian, so both byte orders are
        // covered without doubling the number of files.
        const bool bigEndian = tag % 2 == 0;
        const std::vector<uint8_t> exif = tag == 0 ? std::vector<uint8_t>{} : testing::ExifOrientationBlock(tag, bigEndian);
        photos.push_back({pKind + " made " + std::to_string(tag),
                          testing::EncodeJpeg(stored.samples.data(), stored.width, stored.height, 3, 92, false, exif), tag, true});
    }
    for (int tag = 0; tag <= 8; ++tag) {
        const std::filesystem::path path = PHOTOS / (pKind + "_" + std::to_string(tag) + ".jpg");
        // A missing example is skipped without a failure, so the test still runs on the made
        // photos alone.
        if (std::filesystem::exists(path)) {
            photos.push_back({path.string(), testing::ReadFileBytes(path), tag, false});
        }
    }
    return photos;
}

TEST(JpegDecoderTests, EveryExifOrientationTurnsUprightToTheSamePicture) {
    for (const auto& [kind, width, height] : {std::tuple{"Landscape", 480, 320}, std::tuple{"Portrait", 320, 480}}) {
        const std::vector<OrientedPhoto> photos = OrientedPhotos(kind, width, height);
        std::map<bool, std::vector<double>> expected;  // made or outside: the untagged photo's grid
        for (const OrientedPhoto& photo : photos) {
            SCOPED_TRACE(photo.name);
            Result<DecodedJpeg> decoded = JpegDecoder::Decode(photo.file, 300);
            ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
            // A file without a tag must report 1, the value for a picture that is already upright.
            EXPECT_EQ(static_cast<int>(decoded->orientation), photo.tag == 0 ? 1 : photo.tag);
            const Texture upright = Orientation::MakeUpright(decoded->texture, decoded->orientation);
            // Tags 5 to 8 store the picture with its sides swapped, so the shape shows whether the
            // turn exchanged them back.
            EXPECT_EQ(upright.Width() > upright.Height(), width > height);
            if (photo.tag == 0) {
                expected[photo.made] = GridMeans(upright);
                continue;
            }
            // Made and outside photos show different pictures and have separate expectations. If
            // outside examples are present, the untagged one must be among them.
            ASSERT_TRUE(expected.contains(photo.made));
            const std::vector<double> means = GridMeans(upright);
            for (size_t i = 0; i < means.size(); ++i) {
                // Turned copies are compressed in differently laid out blocks and scaled along
                // other axes, so their means agree only roughly. Six levels allows for that.
                EXPECT_NEAR(means[i], expected[photo.made][i], 6.0) << "cell " << i / 3 << " channel " << i % 3;
            }
        }
    }
}

TEST(JpegDecoderTests, MaximumSideKeepsTheAspectAndNeverGrows) {
    struct Case {
        int width, height, maxSide;
        ImageSize expected;
    };
    // 1001 x 999 within 1000 is a shrink by barely one pixel: 999 * 1000 / 1001 is 998.002, so the
    // height is 998. A limit of 0 leaves the size alone.
    const Case cases[] = {{1000, 600, 300, {300, 180}}, {600, 1000, 300, {180, 300}}, {200, 100, 720, {200, 100}},
                          {640, 480, 0, {640, 480}},    {1001, 999, 1000, {1000, 998}}, {800, 16, 100, {100, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " max " << c.maxSide);
        const std::vector<uint8_t> samples = testing::MakePhotoSamples(c.width, c.height);
        const std::vector<uint8_t> file = testing::EncodeJpeg(samples.data(), c.width, c.height, 3);
        Result<DecodedJpeg> decoded = JpegDecoder::Decode(file, c.maxSide);
        ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
        EXPECT_EQ(decoded->texture.Width(), c.expected.width);
        EXPECT_EQ(decoded->texture.Height(), c.expected.height);
        // The size in the file is reported even when the pixels were decoded smaller.
        EXPECT_EQ(decoded->sourceSize, (ImageSize{c.width, c.height}));
    }
}

TEST(JpegDecoderTests, ScaledDecodeLooksLikeAFullDecodeShrunk) {
    const std::vector<uint8_t> samples = testing::MakePhotoSamples(2000, 1500);
    const std::vector<uint8_t> file = testing::EncodeJpeg(samples.data(), 2000, 1500, 3);
    Result<DecodedJpeg> full = JpegDecoder::Decode(file);
    Result<DecodedJpeg> scaled = JpegDecoder::Decode(file, 360);
    ASSERT_TRUE(full.IsOk());
    ASSERT_TRUE(scaled.IsOk());
    // The expected height follows from the aspect, 1500 * 360 / 2000 = 270. Both pictures must
    // have this size before their bytes can be compared.
    const Texture shrunk = ImageResize::AreaResize(full->texture, 360, 270);
    ASSERT_EQ(scaled->texture.Width(), 360);
    ASSERT_EQ(scaled->texture.Height(), 270);
    EXPECT_LT(MeanAbsoluteDifference(scaled->texture, shrunk), 2.0);
    // Steps through the alpha bytes, the fourth of each pixel. JPEG has no alpha, so each must be
    // filled in as opaque.
    for (size_t i = 3; i < scaled->texture.Pixels().size(); i += 4) {
        ASSERT_EQ(scaled->texture.Pixels()[i], 255);
    }
}

TEST(JpegDecoderTests, GrayAndCmykBecomeRgb) {
    const std::vector<uint8_t> gray(16 * 16, 100);
    Result<DecodedJpeg> fromGray = JpegDecoder::Decode(testing::EncodeJpeg(gray.data(), 16, 16, 1));
    ASSERT_TRUE(fromGray.IsOk()) << fromGray.GetError().message;
    const Color32 g = fromGray->texture.GetPixel(8, 8);
    EXPECT_NEAR(g.r, 100, 2);
    // The level may be off by a little after compression, but the three channels must be exactly
    // equal, or gray would take on a tint.
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_EQ(g.a, 255);

    // Inverted CMYK: full cyan ink is a stored 0 in the first channel, no black ink is 255.
    std::vector<uint8_t> cmyk;
    for (int i = 0; i < 16 * 16; ++i) {
        cmyk.insert(cmyk.end(), {0, 255, 255, 255});
    }
    Result<DecodedJpeg> fromCmyk = JpegDecoder::Decode(testing::EncodeJpeg(cmyk.data(), 16, 16, 4));
    ASSERT_TRUE(fromCmyk.IsOk()) << fromCmyk.GetError().message;
    const Color32 c = fromCmyk->texture.GetPixel(8, 8);
    // Full cyan takes away all red and leaves green and blue, so the result is close to (0, 255,
    // 255). The margins allow for lossy compression.
    EXPECT_LE(c.r, 4);
    EXPECT_GE(c.g, 250);
    EXPECT_GE(c.b, 250);
    EXPECT_EQ(c.a, 255);
}

TEST(JpegDecoderTests, CorruptTruncatedAndOversizedFilesAreErrors) {
    const std::vector<uint8_t> samples = testing::MakePhotoSamples(64, 48);
    const std::vector<uint8_t> good = testing::EncodeJpeg(samples.data(), 64, 48, 3);
    ASSERT_TRUE(JpegDecoder::Decode(good).IsOk());
    // The cuts run from an empty file to one that lacks only its last two bytes, where a JPEG has
    // its end marker. Even that last one must be an error and not a picture that is almost
    // complete.
    for (size_t length : {size_t{0}, size_t{3}, size_t{20}, good.size() / 2, good.size() - 2}) {
        SCOPED_TRACE(length);
        EXPECT_TRUE(JpegDecoder::Decode(std::span(good.data(), length)).IsError());
    }
    Bytes garbage = good;
    // Starts at 2 to keep the start marker, so the file still looks like a JPEG at first and must
    // be rejected for what follows.
    for (size_t i = 2; i < 200; ++i) {
        garbage[i] = static_cast<uint8_t>(i * 37);
    }
    EXPECT_TRUE(JpegDecoder::Decode(garbage).IsError());
    const std::vector<uint8_t> rgb(16 * 16 * 3, 90);
    const Bytes png = testing::LibpngEncode(rgb.data(), 16, 16, 3, 6);
    ASSERT_FALSE(png.empty());
    EXPECT_TRUE(JpegDecoder::Decode(png).IsError());

    // The picture has 64 * 48 = 3072 pixels and the limit is 3071, so it is over by exactly one.
    // The side limit of 0 keeps scaling out of the matter.
    Result<DecodedJpeg> tooLarge = JpegDecoder::Decode(good, 0, 64 * 48 - 1);
    ASSERT_TRUE(tooLarge.IsError());
    EXPECT_NE(tooLarge.GetError().message.find("too large"), std::string::npos);
}

TEST(JpegDecoderTests, ProgressiveFilesDecodeLikeBaselineOnes) {
    const std::vector<uint8_t> samples = testing::MakePhotoSamples(640, 480);
    Result<DecodedJpeg> baseline = JpegDecoder::Decode(testing::EncodeJpeg(samples.data(), 640, 480, 3, 90, false), 320);
    // Same samples, quality and size limit as the baseline file, so the progressive flag is the
    // one difference, and the pictures may differ by less than one level on average.
    Result<DecodedJpeg> progressive = JpegDecoder::Decode(testing::EncodeJpeg(samples.data(), 640, 480, 3, 90, true), 320);
    ASSERT_TRUE(baseline.IsOk());
    ASSERT_TRUE(progressive.IsOk()) << progressive.GetError().message;
    ASSERT_EQ(progressive->texture.Width(), 320);
    EXPECT_LT(MeanAbsoluteDifference(baseline->texture, progressive->texture), 1.0);
}

TEST(JpegDecoderTests, AbsurdDimensionsAreRefusedFromTheHeader) {
    const std::vector<uint8_t> samples = testing::MakePhotoSamples(16, 16);
    Bytes file = testing::EncodeJpeg(samples.data(), 16, 16, 3);
    // The frame header (FFC0 length precision height width) claims 60000 x 60000.
    size_t frame = 2;
    // Looks for the marker of a baseline frame. The check on frame + 9 keeps the height and width
    // bytes, at offsets 5 to 8, inside the file.
    while (frame + 9 < file.size() && !(file[frame] == 0xFF && file[frame + 1] == 0xC0)) {
        ++frame;
    }
    ASSERT_LT(frame + 9, file.size());
    for (size_t at : {frame + 5, frame + 7}) {
        // Both fields are big-endian: 60000 is 0xEA60, written as 0xEA and then 0x60.
        file[at] = 60000 >> 8;
        file[at + 1] = 60000 & 0xFF;
    }
    // A side limit of 720 must not rescue the file, since it is the claimed source size that
    // counts. The data behind the header is still that of a 16 x 16 picture.
    Result<DecodedJpeg> decoded = JpegDecoder::Decode(file, 720);
    ASSERT_TRUE(decoded.IsError());
    EXPECT_NE(decoded.GetError().message.find("too large"), std::string::npos) << decoded.GetError().message;
}

// A JPEG start marker followed by one APP1 segment holding pTiff.
Bytes WithExif(const Bytes& pTiff) {
    Bytes file{0xFF, 0xD8, 0xFF, 0xE1};
    // The segment length counts its own 2 bytes and the 6 of the Exif signature besides the block.
    // A block of 26 bytes gives 34, stored high byte first. There is no image data, so the result
    // suits reading the orientation but not decoding.
    const size_t length = pTiff.size() + 8;
    file.push_back(static_cast<uint8_t>(length >> 8));
    file.push_back(static_cast<uint8_t>(length));
    file.insert(file.end(), {'E', 'x', 'i', 'f', 0, 0});
    file.insert(file.end(), pTiff.begin(), pTiff.end());
    file.insert(file.end(), {0xFF, 0xD9});
    return file;
}

TEST(JpegDecoderTests, OrientationTagIsReadInBothByteOrdersAndDamageReadsAsNormal) {
    struct Case {
        const char* name;
        Bytes file;
        ImageOrientation expected;
    };
    // One directory entry: tag 0x0112, type SHORT, count 1, value.
    const Bytes littleSix{'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
    // Bytes 4 to 7 give the directory offset, 8 and 9 the entry count, 10 and 11 the tag, 12 and
    // 13 the type, and 18 and 19 the value. The damaged variants below change single bytes by
    // these positions.
    const Bytes bigEight{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 0};
    // The first entry has another tag, so the reader must step over its 12 bytes to find
    // orientation 3. The block ends right after the second entry, with no offset to a next
    // directory.
    Bytes secondEntry{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2, 0x01, 0x1A, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0,
                      0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 3, 0, 0};
    Bytes directoryOutside = bigEight;
    // The directory would start at byte 200 of a block that is only 26 bytes long.
    directoryOutside[7] = 200;
    Bytes tooManyEntries = bigEight;
    // Claims 65535 entries where there is room for one, so the search must stop at the end of the
    // block and not at the count.
    tooManyEntries[8] = 0xFF;
    tooManyEntries[9] = 0xFF;
    tooManyEntries[11] = 0x13;  // the one entry present is not the orientation
    Bytes wrongType = bigEight;
    // Type 4 is LONG, while the orientation is stored as a SHORT.
    wrongType[13] = 4;
    Bytes outOfRange = bigEight;
    // Orientations run from 1 to 8, so 9 is the first value past the end.
    outOfRange[19] = 9;
    Bytes badSegmentLength = WithExif(bigEight);
    // Changes the high byte of the segment length, which turns 34 into 0x7F22, or 32546, in a file
    // of 40 bytes.
    badSegmentLength[4] = 0x7F;
    const std::vector<Case> cases = {
        {"little-endian 6", WithExif(littleSix), ImageOrientation::Rotate90},
        {"big-endian 8", WithExif(bigEight), ImageOrientation::Rotate270},
        {"second entry", WithExif(secondEntry), ImageOrientation::Rotate180},
        {"directory outside the block", WithExif(directoryOutside), ImageOrientation::Normal},
        {"entry count past the block", WithExif(tooManyEntries), ImageOrientation::Normal},
        {"wrong type", WithExif(wrongType), ImageOrientation::Normal},
        {"value 9", WithExif(outOfRange), ImageOrientation::Normal},
        {"segment longer than the file", badSegmentLength, ImageOrientation::Normal},
        {"no EXIF", Bytes{0xFF, 0xD8, 0xFF, 0xD9}, ImageOrientation::Normal},
        {"empty", Bytes{}, ImageOrientation::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JpegDecoder::ReadOrientation(c.file), c.expected);
    }
}

}  // namespace
}  // namespace engine
