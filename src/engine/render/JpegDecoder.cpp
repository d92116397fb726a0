/*
 * Turns JPEG bytes into RGBA pixels with libjpeg and finds the EXIF orientation with a marker walk
 * of its own. DecodeFile loads the bytes and hands them to Decode, which checks the signature,
 * runs DecodeWithLibjpeg, reads the orientation from the same bytes and shrinks the result when
 * the decoder's scale missed the wanted size. Fatal libjpeg errors jump back into
 * DecodeWithLibjpeg, travel as text in RawDecode and leave as an error Result. The orientation is
 * only reported; the pixels stay as stored.
 */
#include "engine/render/JpegDecoder.h"

// libjpeg's headers need FILE and size_t declared first.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <csetjmp>
#include <jerror.h>
#include <jpeglib.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// `base` must stay the first member: libjpeg hands the callbacks a pointer to it, and they cast
// that pointer back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted before the jump, while
// the library's error state is still at hand, into a buffer that belongs to the frame being jumped
// to.
[[noreturn]] void OnFatal(j_common_ptr pInfo) {
    auto* manager = reinterpret_cast<ErrorManager*>(pInfo->err);
    manager->base.format_message(pInfo, manager->message);
    std::longjmp(manager->jump, 1);
}

// libjpeg only warns about a file that ends early and fills the rest with grey; that is a
// truncated file here. Other warnings (stray bytes between markers) leave a usable picture.
void OnMessage(j_common_ptr pInfo, int pLevel) {
    auto* manager = reinterpret_cast<ErrorManager*>(pInfo->err);
    // Levels of zero and above are trace output; warnings arrive as -1.
    if (pLevel >= 0) {
        return;
    }
    if (manager->base.msg_code == JWRN_JPEG_EOF) {
        OnFatal(pInfo);
    }
    // Only the first warning of a picture is logged, since a damaged file can raise a great many;
    // the rest are just counted.
    if (manager->base.num_warnings++ == 0) {
        char text[JMSG_LENGTH_MAX];
        manager->base.format_message(pInfo, text);
        LogWarning(std::string("JPEG: ") + text);
    }
}

// The source sides are those of the stored picture, while `width` and `height` are those of
// `pixels` after the decoder's own scaling.
struct RawDecode {
    int sourceWidth = 0;
    int sourceHeight = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
};

// Everything with a destructor lives in pOut, outside the setjmp frame, so a longjmp out of
// libjpeg skips no destructor.
bool DecodeWithLibjpeg(std::span<const uint8_t> pBytes, int pMaxSide, int64_t pMaxPixelCount, RawDecode& pOut) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatal;
    errors.base.emit_message = OnMessage;
    // setjmp returns 0 when first called and 1 when OnFatal jumps here, so this branch is the
    // shared exit for every fatal error in the calls below.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        pOut.error = errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, pBytes.data(), static_cast<unsigned long>(pBytes.size()));
    jpeg_read_header(&info, TRUE);
    pOut.sourceWidth = static_cast<int>(info.image_width);
    pOut.sourceHeight = static_cast<int>(info.image_height);
    // Checked straight after the header, before the pixel buffer is allocated, and multiplied in
    // 64 bits so that large sides cannot overflow.
    if (int64_t{info.image_width} * info.image_height > pMaxPixelCount) {
        jpeg_destroy_decompress(&info);
        pOut.error = "JPEG too large: " + std::to_string(info.image_width) + " x " +
                     std::to_string(info.image_height) + " exceeds the limit of " +
                     std::to_string(pMaxPixelCount) + " pixels";
        return false;
    }
    // libjpeg does not convert CMYK or YCCK to RGB, so those come out as CMYK and are converted
    // below. Both output formats take four bytes a pixel, so the stride is the same.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    const ImageSize target = ImageResize::FitWithin({pOut.sourceWidth, pOut.sourceHeight}, pMaxSide);
    info.scale_denom = 8;
    // Takes the smallest scale in eighths that still covers the target on both sides. For 4000 x
    // 3000 with a maximum side of 900 the target is 900 x 675; 1/8 gives 500 x 375, which is too
    // small, and 2/8 gives 1000 x 750, which is taken. Full size, 8/8, always covers the target
    // because FitWithin never enlarges.
    for (unsigned numerator = 1; numerator <= 8; ++numerator) {
        info.scale_num = numerator;
        jpeg_calc_output_dimensions(&info);
        if (static_cast<int>(info.output_width) >= target.width && static_cast<int>(info.output_height) >= target.height) {
            break;
        }
    }
    jpeg_start_decompress(&info);
    pOut.width = static_cast<int>(info.output_width);
    pOut.height = static_cast<int>(info.output_height);
    const size_t stride = static_cast<size_t>(pOut.width) * 4;
    pOut.pixels.resize(stride * pOut.height);
    JSAMPROW rows[16];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        // libjpeg may deliver fewer rows than asked for, so each round starts again from
        // output_scanline instead of counting batches.
        JDIMENSION batch = std::min<JDIMENSION>(16, info.output_height - first);
        for (JDIMENSION i = 0; i < batch; ++i) {
            rows[i] = pOut.pixels.data() + (first + i) * stride;
        }
        jpeg_read_scanlines(&info, rows, batch);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cmyk) {
        // Adobe writes CMYK inverted, so each stored byte is already 255 minus the ink.
        for (size_t i = 0; i < pOut.pixels.size(); i += 4) {
            uint8_t* p = pOut.pixels.data() + i;
            const unsigned k = p[3];
            // Multiplying two inverted inks gives the light left by both, rounded: 200 with a k of
            // 128 becomes 100.
            p[0] = static_cast<uint8_t>((p[0] * k + 127) / 255);
            p[1] = static_cast<uint8_t>((p[1] * k + 127) / 255);
            p[2] = static_cast<uint8_t>((p[2] * k + 127) / 255);
            p[3] = 255;
        }
    }
    return true;
}

uint16_t Read16(const uint8_t* pAt, bool pBigEndian) {
    return pBigEndian ? static_cast<uint16_t>((pAt[0] << 8) | pAt[1]) : static_cast<uint16_t>((pAt[1] << 8) | pAt[0]);
}

uint32_t Read32(const uint8_t* pAt, bool pBigEndian) {
    return pBigEndian ? (uint32_t{Read16(pAt, true)} << 16) | Read16(pAt + 2, true)
                      : (uint32_t{Read16(pAt + 2, false)} << 16) | Read16(pAt, false);
}

// pTiff points at the byte-order mark, and the offsets inside the block count from there. Anything
// malformed reads as Normal, so bad metadata never fails the decode.
ImageOrientation OrientationFromTiff(const uint8_t* pTiff, size_t pLength) {
    if (pLength < 8) {
        return ImageOrientation::Normal;
    }
    bool bigEndian;
    if (pTiff[0] == 'M' && pTiff[1] == 'M') {
        bigEndian = true;
    } else if (pTiff[0] == 'I' && pTiff[1] == 'I') {
        bigEndian = false;
    } else {
        return ImageOrientation::Normal;
    }
    if (Read16(pTiff + 2, bigEndian) != 42) {
        return ImageOrientation::Normal;
    }
    const uint32_t directory = Read32(pTiff + 4, bigEndian);
    // Two bytes must remain for the entry count; the subtraction cannot wrap because pLength is at
    // least 8 here.
    if (directory > pLength - 2) {
        return ImageOrientation::Normal;
    }
    const unsigned entries = Read16(pTiff + directory, bigEndian);
    for (unsigned i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8 they start at 10,
        // 22, 34 and so on. The sum is done in size_t, and an entry running past the block ends
        // the search.
        const size_t entry = size_t{directory} + 2 + size_t{i} * 12;
        if (entry + 12 > pLength) {
            break;
        }
        const uint8_t* e = pTiff + entry;
        if (Read16(e, bigEndian) == 0x0112) {
            // SHORT, count 1: the value sits in the first two bytes of the value field.
            if (Read16(e + 2, bigEndian) != 3) {
                return ImageOrientation::Normal;
            }
            return Orientation::FromExif(Read16(e + 8, bigEndian));
        }
    }
    return ImageOrientation::Normal;
}

}  // namespace

ImageOrientation JpegDecoder::ReadOrientation(std::span<const uint8_t> pBytes) {
    const uint8_t* b = pBytes.data();
    const size_t size = pBytes.size();
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        return ImageOrientation::Normal;
    }
    // Starts just after the two-byte start marker; each round leaves `at` on the next expected
    // marker.
    size_t at = 2;
    while (at + 4 <= size) {
        if (b[at] != 0xFF) {
            break;
        }
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) {
            break;  // image data starts: no metadata after this point matters
        }
        // The length is big-endian and counts its own two bytes but not the marker, so a segment
        // at 2 with length 16 is followed by the next at 20. A length below 2 is impossible and
        // ends the walk.
        const size_t length = (size_t{b[at + 2]} << 8) | b[at + 3];
        if (length < 2 || at + 2 + length > size) {
            break;
        }
        // A length of 8 covers the length field and the six-byte signature, so the comparison
        // stays inside the segment. The TIFF block starts 10 bytes after the marker begins and is
        // length - 8 bytes long.
        if (marker == 0xE1 && length >= 8 && std::memcmp(b + at + 4, "Exif\0\0", 6) == 0) {
            return OrientationFromTiff(b + at + 10, length - 8);
        }
        at += 2 + length;
    }
    return ImageOrientation::Normal;
}

Result<DecodedJpeg> JpegDecoder::Decode(std::span<const uint8_t> pBytes, int pMaxSide, int64_t pMaxPixelCount) {
    if (pBytes.size() < 4 || pBytes[0] != 0xFF || pBytes[1] != 0xD8) {
        return MakeError("not a JPEG file (no start-of-image marker)");
    }
    RawDecode raw;
    if (!DecodeWithLibjpeg(pBytes, pMaxSide, pMaxPixelCount, raw)) {
        // The size limit has a message of its own and is recognised by its prefix, so that text
        // must match the one built in DecodeWithLibjpeg.
        return MakeError(raw.error.starts_with("JPEG too large") ? raw.error : "corrupt JPEG: " + raw.error);
    }
    DecodedJpeg decoded;
    decoded.orientation = ReadOrientation(pBytes);
    decoded.sourceSize = ImageSize{raw.sourceWidth, raw.sourceHeight};
    Texture scaled(raw.width, raw.height, std::move(raw.pixels));
    // Computed from the stored size, not the decoded one, so it is the same target the decoder's
    // scale was chosen to cover.
    const ImageSize target = ImageResize::FitWithin(decoded.sourceSize, pMaxSide);
    if (target.width == raw.width && target.height == raw.height) {
        decoded.texture = std::move(scaled);
    } else {
        decoded.texture = ImageResize::AreaResize(scaled, target.width, target.height);
    }
    return decoded;
}

Result<DecodedJpeg> JpegDecoder::DecodeFile(const std::filesystem::path& pPath, int pMaxSide, int64_t pMaxPixelCount) {
    Result<std::string> bytes = Files::ReadAll(pPath, MAX_FILE_BYTES);
    if (bytes.IsError()) {
        return bytes.TakeError();
    }
    // The span below points into this string, so `bytes` has to stay alive until Decode returns.
    const std::string& text = bytes.Value();
    Result<DecodedJpeg> decoded = Decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), pMaxSide, pMaxPixelCount);
    if (decoded.IsError()) {
        return MakeError(pPath.string() + ": " + decoded.GetError().message);
    }
    return decoded;
}

}  // namespace engine
