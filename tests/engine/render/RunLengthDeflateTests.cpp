#include "engine/render/RunLengthDeflate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/PngTestFiles.h"

namespace engine {
namespace {

using testing::Bytes;

// zlib, through libpng, as the independent inflater: the data becomes one row of an 8-bit
// gray PNG (filter byte 0 first) whose image data is our stream.
Bytes InflateWithLibpng(const Bytes& pData) {
    Bytes raw{0};
    raw.insert(raw.end(), pData.begin(), pData.end());
    Bytes stream;
    RunLengthDeflate::Compress(raw.data(), raw.size(), stream);
    Bytes file{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    testing::AppendChunk(file, "IHDR", testing::HeaderData(static_cast<uint32_t>(pData.size()), 1, 8, 0));
    testing::AppendChunk(file, "IDAT", stream);
    testing::AppendChunk(file, "IEND", {});
    const std::optional<testing::RgbaImage> image = testing::LibpngDecode(file);
    if (!image) {
        return {};
    }
    Bytes gray;
    for (size_t i = 0; i < image->pixels.size(); i += 4) {
        gray.push_back(image->pixels[i]);
    }
    return gray;
}

TEST(RunLengthDeflateTests, StreamsInflateBackToTheInput) {
    struct Case {
        std::string name;
        Bytes data;
    };
    std::vector<Case> cases;
    cases.push_back({"one byte", Bytes{42}});
    cases.push_back({"two equal bytes", Bytes{7, 7}});
    // Runs of every length around the 3..258 match range and its code boundaries.
    Bytes runs;
    for (int length : {1, 2, 3, 4, 10, 11, 18, 19, 130, 257, 258, 259, 516, 517, 1000}) {
        runs.insert(runs.end(), static_cast<size_t>(length), static_cast<uint8_t>(length));
        runs.push_back(0xEE);
    }
    cases.push_back({"runs", runs});
    // Uniform noise: every literal, hardly any runs.
    Bytes noise(70000);
    uint32_t state = 1;
    for (uint8_t& b : noise) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 23);
    }
    cases.push_back({"noise", noise});
    // Fibonacci frequencies make an unrestricted Huffman code deeper than 15 bits.
    Bytes skewed;
    uint32_t a = 1, b = 1;
    for (int symbol = 0; symbol < 24; ++symbol) {
        skewed.insert(skewed.end(), a, static_cast<uint8_t>(symbol * 10));
        const uint32_t c = a + b;
        a = b;
        b = c;
    }
    for (size_t i = skewed.size() - 1; i > 0; --i) {
        state = state * 1103515245u + 12345u;
        std::swap(skewed[i], skewed[(state >> 8) % (i + 1)]);
    }
    cases.push_back({"skewed", skewed});
    // Long enough for many blocks, each with its own tables.
    Bytes long_(400000);
    for (size_t i = 0; i < long_.size(); ++i) {
        long_[i] = (i / 5000) % 2 ? 0 : static_cast<uint8_t>(i * 7 / 3);
    }
    cases.push_back({"many blocks", long_});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(InflateWithLibpng(c.data) == c.data);
    }
}

TEST(RunLengthDeflateTests, RunsShrinkToAFewBytes) {
    const Bytes zeros(100000, 0);
    Bytes stream;
    RunLengthDeflate::Compress(zeros.data(), zeros.size(), stream);
    EXPECT_LT(stream.size(), 200u);
    EXPECT_TRUE(InflateWithLibpng(zeros) == zeros);
}

}  // namespace
}  // namespace engine
