#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Texture.h"

namespace engine {

// One tEXt chunk: a Latin-1 keyword (1 to 79 bytes) and its text.
struct PngText {
    std::string keyword;
    std::string text;

    bool operator==(const PngText&) const = default;
};

// A decoded PNG: the picture as RGBA8 straight alpha and the text chunks in file order.
struct DecodedPng {
    Texture texture;
    std::vector<PngText> texts;

    // The text of the first chunk with the keyword, or nullptr.
    const std::string* FindText(std::string_view pKeyword) const;
};

// Reads PNG files of every colour type and bit depth, interlaced or not, into RGBA8. Sixteen
// bit samples are rounded to eight bits; a tRNS chunk becomes alpha. Gamma and colour-space
// chunks are ignored: pictures are shown as stored. Corrupt input (bad CRC or checksum,
// truncation, broken chunks, bad filter bytes) gives an error and never a partial picture.
class PngDecoder {
public:
    // 8192 x 8192: the largest picture accepted unless a caller asks for another bound.
    static constexpr int64_t MAX_PIXEL_COUNT = int64_t{8192} * 8192;
    // A file larger than this is refused before it is read.
    static constexpr size_t MAX_FILE_BYTES = size_t{512} << 20;

    static Result<DecodedPng> Decode(std::span<const uint8_t> pBytes,
                                     int64_t pMaxPixelCount = MAX_PIXEL_COUNT);
    static Result<DecodedPng> DecodeFile(const std::filesystem::path& pPath,
                                         int64_t pMaxPixelCount = MAX_PIXEL_COUNT);
};

}  // namespace engine
