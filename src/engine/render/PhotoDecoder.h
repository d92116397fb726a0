#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/render/Texture.h"

namespace engine {

// The kinds of picture file a person's photos come in, told apart by their first bytes and
// never by the file's name: a text file named ".jpg" is no JPEG.
enum class PhotoFormat { Unknown, Jpeg, Png, WebP, Heif };

// Reads a photo as people have them (a phone's JPEG with its EXIF turn, a PNG, a WebP, an
// HEIC) into an upright RGBA8 picture no larger than a maximum side. Everything from outside is
// bounded before it costs memory: the file's size, and the picture's claimed size before any
// pixel is decoded. Each failure is an error whose message says what is wrong with the file.
class PhotoDecoder {
public:
    // A photo file larger than this is refused before it is read.
    static constexpr size_t MAX_FILE_BYTES = size_t{200} << 20;
    // The largest picture accepted: room for every camera sold today (200 megapixels) and
    // refusing pictures that only claim to be huge. Scaled decoding keeps a large one cheap.
    static constexpr int64_t MAX_PIXEL_COUNT = int64_t{16384} * 16384;

    static PhotoFormat Sniff(std::span<const uint8_t> pBytes);
    static std::string_view FormatName(PhotoFormat pFormat);

    // pMaxSide <= 0 keeps the full size. The result is upright: an EXIF orientation (JPEG) or
    // a rotation and mirror property (HEIF) has been applied.
    static Result<Texture> Decode(std::span<const uint8_t> pBytes, int pMaxSide);
    // Refuses anything but a regular file without opening it (a FIFO never blocks).
    static Result<Texture> DecodeFile(const std::filesystem::path& pPath, int pMaxSide);
};

}  // namespace engine
