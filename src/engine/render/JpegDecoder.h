#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/core/Result.h"
#include "engine/render/ImageResize.h"
#include "engine/render/Orientation.h"
#include "engine/render/Texture.h"

namespace engine {

struct DecodedJpeg {
    // The pixels as stored (not yet turned upright), opaque RGBA8, shrunk to the maximum side.
    Texture texture;
    // How to turn `texture` upright (Orientation::MakeUpright).
    ImageOrientation orientation = ImageOrientation::Normal;
    // The stored picture's full size before any shrinking.
    ImageSize sourceSize;
};

// Reads baseline and progressive JPEG files (gray, YCbCr, CMYK) with libjpeg-turbo. With a
// maximum side it decodes at the smallest DCT scale that still covers the fitted size, then
// area-averages down to it, so a phone photo costs a fraction of a full decode. A truncated or
// corrupt file is an error, not a grey-filled picture.
class JpegDecoder {
public:
    // The largest stored picture accepted: 16384 x 16384.
    static constexpr int64_t MAX_PIXEL_COUNT = int64_t{16384} * 16384;
    static constexpr size_t MAX_FILE_BYTES = size_t{256} << 20;

    // pMaxSide <= 0 keeps the full size.
    static Result<DecodedJpeg> Decode(std::span<const uint8_t> pBytes, int pMaxSide = 0,
                                      int64_t pMaxPixelCount = MAX_PIXEL_COUNT);
    static Result<DecodedJpeg> DecodeFile(const std::filesystem::path& pPath, int pMaxSide = 0,
                                          int64_t pMaxPixelCount = MAX_PIXEL_COUNT);

    // The orientation tag of the file's EXIF block (Normal when there is none or it is
    // damaged). Reads only the marker segments before the image data, every offset checked.
    static ImageOrientation ReadOrientation(std::span<const uint8_t> pBytes);
};

}  // namespace engine
