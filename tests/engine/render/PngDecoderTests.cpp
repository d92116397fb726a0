/*
 * Feeds PNG bytes to the decoder and checks both what it returns and what it refuses. Correct
 * decoding is judged against three references: libpng's expansion of the same bytes, a progressive
 * twin of each interlaced image, and pixels worked out by hand. Refusals are checked with damaged,
 * truncated, malformed and oversized input, often down to a word in the error message. Most cases
 * are built in memory and go through DecodeBytes, while the tests of file handling write to or
 * look in a temporary folder and call DecodeFile. Loops set a trace with the case name, so a
 * failure tells which image caused it.
 */
#include "engine/render/PngDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/TempFolder.h"
#include "engine/render/PngCorpus.h"
#include "engine/render/PngTestFiles.h"

namespace engine {
namespace {

using testing::Bytes;
using testing::BuildPng;
using testing::HeaderData;
using testing::NamedPng;

// Outside test files, used when they are there: they add cases to those the tests make.
const std::filesystem::path SUITE = std::filesystem::path(FIGURIO_TESTDATA_DIR) / "png" / "pngsuite";
const std::filesystem::path CRASHERS = std::filesystem::path(FIGURIO_TESTDATA_DIR) / "png" / "crashers";

// Takes the made images by value and appends to that copy. The path becomes the name, so a failure
// on an outside file shows where it lies.
std::vector<NamedPng> WithFilesUnder(std::vector<NamedPng> pMade, const std::filesystem::path& pFolder) {
    for (const std::filesystem::path& path : testing::PngFilesUnder(pFolder)) {
        pMade.push_back({path.string(), testing::ReadFileBytes(path)});
    }
    return pMade;
}

// Leaves the pixel limit at its default; the test of that limit calls Decode directly with a
// second argument.
Result<DecodedPng> DecodeBytes(const Bytes& pBytes) { return PngDecoder::Decode(pBytes); }

TEST(PngDecoderTests, EverySuiteImageMatchesLibpngExpansionToRgba8) {
    const std::vector<NamedPng> suite = WithFilesUnder(testing::MadeSuite(), SUITE);
    // Keeps the loop from passing on a list that is empty or too short: there must be at least as
    // many images as there are forms.
    ASSERT_GE(suite.size(), testing::EveryPngForm().size());
    for (const NamedPng& png : suite) {
        SCOPED_TRACE(png.name);
        const std::optional<testing::RgbaImage> expected = testing::LibpngDecode(png.bytes);
        // Has to stop the test here, since expected is dereferenced below and libpng's helper
        // returns nullopt on an error.
        ASSERT_TRUE(expected.has_value());
        Result<DecodedPng> decoded = DecodeBytes(png.bytes);
        ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
        EXPECT_EQ(decoded->texture.Width(), expected->width);
        EXPECT_EQ(decoded->texture.Height(), expected->height);
        EXPECT_TRUE(decoded->texture.Pixels() == expected->pixels);
    }
}

// The made images hold keyed, palette-alpha and opaque pixels alike, so the comparison above
// covers transparency as well as colour.
TEST(PngDecoderTests, MadeImagesHoldTransparentAndOpaquePixels) {
    for (const testing::PngForm& form : testing::EveryPngForm()) {
        // Only forms with transparency and at least 100 pixels are checked, as a tiny image may
        // not hold both kinds of pixel. A 9 x 11 image (99 pixels) is skipped, a 10 x 10 one is
        // not.
        if (!form.transparency || form.width * form.height < 100) {
            continue;
        }
        SCOPED_TRACE(form.Name());
        Result<DecodedPng> decoded = DecodeBytes(testing::WriteMadePng(form));
        ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
        std::set<uint8_t> alphas;
        // Pixels are four bytes in RGBA order, so alpha sits at offsets 3, 7, 11 and so on.
        for (size_t i = 3; i < decoded->texture.Pixels().size(); i += 4) {
            alphas.insert(decoded->texture.Pixels()[i]);
        }
        // Together the two checks ask for opaque pixels and at least one other alpha value, which
        // may be partial and need not be 0.
        EXPECT_TRUE(alphas.contains(255));
        EXPECT_GE(alphas.size(), 2u);
    }
}

TEST(PngDecoderTests, InterlacedImagesEqualTheirProgressiveTwins) {
    std::vector<std::pair<std::string, std::pair<Bytes, Bytes>>> twins;
    // The form is a copy on purpose: its interlaced flag is flipped below to write the second file
    // of the pair from otherwise equal settings.
    for (testing::PngForm form : testing::EveryPngForm()) {
        if (form.interlaced) {
            continue;
        }
        const Bytes progressive = testing::WriteMadePng(form);
        form.interlaced = true;
        twins.push_back({form.Name(), {progressive, testing::WriteMadePng(form)}});
    }
    for (const char* name : {"basn0g01", "basn0g16", "basn2c08", "basn3p08", "basn4a16", "basn6a08", "ftbwn3p08"}) {
        std::filesystem::path interlacedPath = SUITE / ("i" + std::string(name) + ".png");
        // The interlaced file is looked for beside the progressive one first, then in a subfolder.
        // A pair is added only if both files exist, so the test also runs without the outside
        // suite.
        if (!std::filesystem::exists(interlacedPath)) {
            interlacedPath = SUITE / "interlaced" / ("i" + std::string(name) + ".png");
        }
        const std::filesystem::path progressivePath = SUITE / (std::string(name) + ".png");
        if (std::filesystem::exists(progressivePath) && std::filesystem::exists(interlacedPath)) {
            twins.push_back({name, {testing::ReadFileBytes(progressivePath), testing::ReadFileBytes(interlacedPath)}});
        }
    }
    for (const auto& [name, files] : twins) {
        SCOPED_TRACE(name);
        Result<DecodedPng> progressive = DecodeBytes(files.first);
        Result<DecodedPng> interlaced = DecodeBytes(files.second);
        ASSERT_TRUE(progressive.IsOk()) << progressive.GetError().message;
        ASSERT_TRUE(interlaced.IsOk()) << interlaced.GetError().message;
        // Guards the comparison that follows: if both files were the same bytes, equal pixels
        // would prove nothing about interlacing.
        EXPECT_NE(files.first, files.second);
        EXPECT_TRUE(progressive->texture.Pixels() == interlaced->texture.Pixels());
    }
}

TEST(PngDecoderTests, KnownPixelsOfHandBuiltImages) {
    struct Case {
        const char* name;
        Bytes header;
        std::vector<testing::ExtraChunk> chunks;
        // Image data before compression: each row starts with its filter type byte, followed by
        // the filtered samples.
        Bytes filtered;
        std::vector<Color32> expected;  // row by row
    };
    // The filter case has four rows of two gray pixels. Row 0 is stored as 100, 50. Up adds 1 to
    // each, giving 101, 51. Average adds 10 to the halved sum of left and above: (0 + 101) / 2 =
    // 50 gives 60, then (60 + 51) / 2 = 55 gives 65. Paeth picks 60 from above for the first
    // pixel, giving 65, then 65 from the left for the second, giving 70. In the last case the
    // 16-bit alpha 0x0080 is just under half a step of 257, so it rounds to 0.
    const std::vector<Case> cases = {
        // 16-bit gray with a colour key: the key matches at full depth only, so 0x1234 is
        // transparent while 0x1235 (same high byte) stays opaque; 0x8080 rounds to 128.
        {"gray16 key", HeaderData(3, 1, 16, 0), {{"tRNS", {0x12, 0x34}}},
         {0, 0x12, 0x34, 0x12, 0x35, 0x80, 0x80},
         {{18, 18, 18, 0}, {18, 18, 18, 255}, {128, 128, 128, 255}}},
        // 2-bit gray scales 0..3 to 0, 85, 170, 255.
        {"gray2", HeaderData(4, 1, 2, 0), {}, {0, 0b00011011}, {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
        // RGB with a key; Sub filter on the second pixel.
        {"rgb8 key sub", HeaderData(2, 1, 8, 2), {{"tRNS", {0, 10, 0, 20, 0, 30}}},
         {1, 10, 20, 30, 1, 1, 1},
         {{10, 20, 30, 0}, {11, 21, 31, 255}}},
        // Palette with partial tRNS; index 2 lies past the palette and reads as opaque black.
        {"palette", HeaderData(3, 1, 8, 3), {{"PLTE", {255, 0, 0, 0, 255, 0}}, {"tRNS", {128}}},
         {0, 0, 1, 2},
         {{255, 0, 0, 128}, {0, 255, 0, 255}, {0, 0, 0, 255}}},
        // Two rows: Up, then Average and Paeth on the second row.
        {"up average paeth", HeaderData(2, 4, 8, 0), {},
         {0, 100, 50, 2, 1, 1, 3, 10, 10, 4, 5, 5},
         {{100, 100, 100, 255}, {50, 50, 50, 255},
          {101, 101, 101, 255}, {51, 51, 51, 255},
          {60, 60, 60, 255}, {65, 65, 65, 255},
          {65, 65, 65, 255}, {70, 70, 70, 255}}},
        // 16-bit gray + alpha.
        {"gray alpha 16", HeaderData(1, 1, 16, 4), {}, {0, 0xFF, 0xFF, 0x00, 0x80}, {{255, 255, 255, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result<DecodedPng> decoded = DecodeBytes(BuildPng(c.header, c.chunks, c.filtered));
        ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
        const Texture& texture = decoded->texture;
        // Must hold before the loop, which derives coordinates from the expected list and would
        // otherwise read outside a smaller texture.
        ASSERT_EQ(static_cast<size_t>(texture.Width() * texture.Height()), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // Turns the running index into a column and a row: with width 2, index 5 is x = 1, y =
            // 2.
            const Color32 pixel = texture.GetPixel(static_cast<int>(i) % texture.Width(),
                                                   static_cast<int>(i) / texture.Width());
            EXPECT_EQ(pixel.r, c.expected[i].r) << "pixel " << i;
            EXPECT_EQ(pixel.g, c.expected[i].g) << "pixel " << i;
            EXPECT_EQ(pixel.b, c.expected[i].b) << "pixel " << i;
            EXPECT_EQ(pixel.a, c.expected[i].a) << "pixel " << i;
        }
    }
}

TEST(PngDecoderTests, TextChunksComeBackInFileOrder) {
    // Lays out a tEXt chunk as the keyword, one zero byte and the value. An empty value leaves the
    // zero byte as the last one.
    auto text = [](std::string pKeyword, std::string pValue) {
        Bytes data(pKeyword.begin(), pKeyword.end());
        data.push_back(0);
        data.insert(data.end(), pValue.begin(), pValue.end());
        return testing::ExtraChunk{"tEXt", data};
    };
    // The same keyword appears twice with another between, so the list shows whether duplicates
    // are kept and whether file order survives.
    const Bytes file = BuildPng(HeaderData(1, 1, 8, 0),
                                {text("figurio:frame", "3 4 10 20"), text("Comment", ""), text("figurio:frame", "later")},
                                {0, 7});
    Result<DecodedPng> decoded = DecodeBytes(file);
    ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
    const std::vector<PngText> expected{{"figurio:frame", "3 4 10 20"}, {"Comment", ""}, {"figurio:frame", "later"}};
    EXPECT_EQ(decoded->texts, expected);
    ASSERT_NE(decoded->FindText("figurio:frame"), nullptr);
    // With a repeated keyword the first value in the file wins, not "later".
    EXPECT_EQ(*decoded->FindText("figurio:frame"), "3 4 10 20");
    // The whole keyword has to match; a prefix of one finds nothing.
    EXPECT_EQ(decoded->FindText("figurio"), nullptr);
}

TEST(PngDecoderTests, EveryCrasherIsAnError) {
    const Bytes good = testing::WriteMadePng(testing::PngForm{3, 4, false, true});
    // The crashers are made from this file, so it must decode. Otherwise they could all fail for a
    // reason they share with it.
    ASSERT_TRUE(DecodeBytes(good).IsOk());
    engine::testing::TempFolder folder;
    std::vector<std::filesystem::path> files = testing::PngFilesUnder(CRASHERS);
    int made = 0;
    for (const NamedPng& crasher : testing::MadeCrashers(good)) {
        // Each made crasher is also written to disk, to go through DecodeFile below along with the
        // outside ones. The counter keeps the file names distinct, and the explicit size keeps
        // zero bytes in the data from ending it early.
        files.push_back(folder.Write("crasher-" + std::to_string(made++) + ".png",
                                     std::string_view(reinterpret_cast<const char*>(crasher.bytes.data()),
                                                      crasher.bytes.size())));
        SCOPED_TRACE(crasher.name);
        EXPECT_TRUE(DecodeBytes(crasher.bytes).IsError());
    }
    EXPECT_GE(made, 30);
    for (const std::filesystem::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        Result<DecodedPng> decoded = PngDecoder::DecodeFile(path);
        ASSERT_TRUE(decoded.IsError());
        // Errors from a file have to name that file, which DecodeBytes has no way to do.
        EXPECT_NE(decoded.GetError().message.find(path.string()), std::string::npos) << decoded.GetError().message;
    }
}

TEST(PngDecoderTests, EveryTruncationAndEveryChangedByteIsAnError) {
    const Bytes good = testing::WriteMadePng(testing::PngForm{3, 2, false, false, 32, 32}, 3, false);
    ASSERT_TRUE(DecodeBytes(good).IsOk());
    // Runs from the empty input up to one byte short of the full file; the full length is left out
    // because it is valid.
    for (size_t length = 0; length < good.size(); ++length) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_TRUE(DecodeBytes(cut).IsError()) << "cut at " << length;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        Bytes changed = good;
        // XOR with a nonzero value changes the byte whatever it was: 'I' (0x49) becomes 0x08. Each
        // round starts from a fresh copy, so exactly one byte is wrong. Within a chunk's type,
        // data or checksum, the CRC-32 exposes such a change.
        changed[at] ^= 0x41;
        EXPECT_TRUE(DecodeBytes(changed).IsError()) << "byte " << at;
    }
}

TEST(PngDecoderTests, MalformedStructureIsAnError) {
    struct Case {
        const char* name;
        Bytes file;
        // Part of the expected message. It shows that the file was refused for the intended reason
        // and not for some other flaw.
        const char* messagePart;
    };
    const Bytes oneGray{0, 7};
    Bytes noEnd = BuildPng(HeaderData(1, 1, 8, 0), {}, oneGray);
    // Cuts off the whole IEND chunk: 4 bytes of length, 4 of type, no data and 4 of CRC make 12.
    noEnd.resize(noEnd.size() - 12);
    Bytes splitData{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    testing::AppendChunk(splitData, "IHDR", HeaderData(1, 1, 8, 0));
    // The stream is 13 bytes long and is cut after the fourth. Every chunk is well formed and the
    // two parts join into a valid stream, so the tIME chunk between them is the only fault.
    const Bytes stream = testing::ZlibStored(oneGray);
    testing::AppendChunk(splitData, "IDAT", Bytes(stream.begin(), stream.begin() + 4));
    testing::AppendChunk(splitData, "tIME", {7, 0xE0, 1, 1, 0, 0, 0});
    testing::AppendChunk(splitData, "IDAT", Bytes(stream.begin() + 4, stream.end()));
    testing::AppendChunk(splitData, "IEND", {});
    // The data cases miss the needed size on either side: 2 x 2 gray needs 2 * (1 + 2) = 6 bytes
    // and gets 5, while 1 x 1 needs 2 and gets 4. Filter type 5 is one past the last defined type.
    const std::vector<Case> cases = {
        {"bad filter type", BuildPng(HeaderData(1, 1, 8, 0), {}, {5, 7}), "filter"},
        {"too little data", BuildPng(HeaderData(2, 2, 8, 0), {}, {0, 7, 7, 0, 7}), "early"},
        {"too much data", BuildPng(HeaderData(1, 1, 8, 0), {}, {0, 7, 0, 7}), "more image data"},
        {"no end chunk", noEnd, "truncated"},
        {"split image data", splitData, "consecutive"},
        {"palette without PLTE", BuildPng(HeaderData(1, 1, 8, 3), {}, oneGray), "PLTE"},
        {"zero width", BuildPng(HeaderData(0, 1, 8, 0), {}, {0}), "size"},
        {"bad depth for RGB", BuildPng(HeaderData(1, 1, 4, 2), {}, oneGray), "bit depth"},
        {"unknown critical chunk", BuildPng(HeaderData(1, 1, 8, 0), {{"ABCD", {}}}, oneGray), "ABCD"},
        {"tEXt without keyword", BuildPng(HeaderData(1, 1, 8, 0), {{"tEXt", {0, 'x'}}}, oneGray), "tEXt"},
        {"tRNS wrong size", BuildPng(HeaderData(1, 1, 8, 0), {{"tRNS", {0}}}, oneGray), "tRNS"},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "signature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result<DecodedPng> decoded = DecodeBytes(c.file);
        ASSERT_TRUE(decoded.IsError());
        EXPECT_NE(decoded.GetError().message.find(c.messagePart), std::string::npos) << decoded.GetError().message;
    }
}

TEST(PngDecoderTests, RefusesImagesAboveThePixelLimit) {
    // The header claims 100000 x 100000 but the data is a few bytes: the refusal has to come
    // from the header, before anything of that size is allocated.
    const Bytes huge = BuildPng(HeaderData(100000, 100000, 8, 6), {}, {0, 1, 2, 3, 4});
    Result<DecodedPng> decoded = DecodeBytes(huge);
    ASSERT_TRUE(decoded.IsError());
    EXPECT_NE(decoded.GetError().message.find("too large"), std::string::npos) << decoded.GetError().message;

    // Four rows of one filter byte and four samples make 20 bytes. The image has 16 pixels, so the
    // limits 15 and 16 show that the limit itself is still allowed.
    const Bytes small = BuildPng(HeaderData(4, 4, 8, 0), {}, Bytes(4 * 5, 0));
    EXPECT_TRUE(PngDecoder::Decode(small, 15).IsError());
    EXPECT_TRUE(PngDecoder::Decode(small, 16).IsOk());
}

TEST(PngDecoderTests, MissingFileIsAnErrorNamingThePath) {
    engine::testing::TempFolder folder;
    const std::filesystem::path path = folder / "absent.png";
    Result<DecodedPng> decoded = PngDecoder::DecodeFile(path);
    ASSERT_TRUE(decoded.IsError());
    EXPECT_NE(decoded.GetError().message.find(path.string()), std::string::npos);
}

}  // namespace
}  // namespace engine
