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
    // libdeflate level, 1 (fastest) to 12 (smallest). Level 1 by measurement: on a composed
    // 1080 x 1080 doll picture its file is about 1.15 times libpng's level 6, and each level
    // above costs far more time than the few percent of size it saves.
    int compressionLevel = 1;
    // Written as tEXt chunks before the image data.
    std::vector<PngText> texts;
};

// Writes 8-bit RGB or RGBA PNG files: one adaptive filter per row, the whole image deflated
// in one call by libdeflate.
class PngEncoder {
public:
    static Result<std::vector<uint8_t>> Encode(const Texture& pTexture, const PngEncodeOptions& pOptions = {});
    // Encodes and replaces the file atomically.
    static Status EncodeFile(const std::filesystem::path& pPath, const Texture& pTexture,
                             const PngEncodeOptions& pOptions = {});
};

}  // namespace engine
