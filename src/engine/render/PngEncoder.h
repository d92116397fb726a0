#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Texture.h"

namespace engine {

struct PngEncodeOptions {
    // RGBA keeps the alpha channel; RGB drops it (the picture is written as if opaque).
    bool withAlpha = true;
    // 0: runs of the previous byte only (RunLengthDeflate), the fastest; 1 to 12: libdeflate's
    // levels, 1 fastest. On a composed 1080 x 1080 doll picture level 0 writes about 1.1 times
    // libpng's level-6 size, level 1 about 1.15 times at twice the time; higher levels save a
    // few percent for far more time.
    int compressionLevel = 0;
    // Written as tEXt chunks before the image data.
    std::vector<PngText> texts;
};

// Writes 8-bit RGB or RGBA PNG files: one adaptive filter per row, the whole image deflated
// in one stream.
class PngEncoder {
public:
    static Result<std::vector<uint8_t>> Encode(const Texture& pTexture, const PngEncodeOptions& pOptions = {});
    // Encodes and replaces the file atomically.
    static Status EncodeFile(const std::filesystem::path& pPath, const Texture& pTexture,
                             const PngEncodeOptions& pOptions = {});
};

}  // namespace engine
