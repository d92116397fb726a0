/*
 * Decodes a PNG held in memory into RGBA8 pixels plus its text chunks, using libpng. Reading a
 * path loads the whole file first and then takes the same route. The decoder sets up the libpng
 * structs, lets a helper run the calls that can fail, and frees the structs on success and failure
 * alike. Errors inside libpng are stored as text in a sink and come back as a false result, which
 * becomes the returned error.
 */
#include "engine/resources/FallbackPngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/platform/Files.h"

namespace engine {
namespace {

constexpr size_t MAX_FILE_BYTES = 256u * 1024u * 1024u;
constexpr png_uint_32 MAX_SIDE = 16384;

struct MemoryInput {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

struct ErrorSink {
    char message[200];
};

void ReadFromMemory(png_structp pPng, png_bytep pOut, size_t pCount) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(pPng));
    // Compared by subtraction, since offset never exceeds size; adding pCount to the offset could
    // overflow.
    if (input->size - input->offset < pCount) {
        png_error(pPng, "file is cut short");
    }
    std::memcpy(pOut, input->data + input->offset, pCount);
    input->offset += pCount;
}

void OnError(png_structp pPng, png_const_charp pMessage) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(pPng));
    std::snprintf(sink->message, sizeof sink->message, "%s", pMessage);
    // libpng requires an error handler not to return, so this jumps back to the setjmp in
    // DecodeInto. The message is copied first because its text need not outlive the jump.
    png_longjmp(pPng, 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct Header {
    png_uint_32 width;
    png_uint_32 height;
};

// Everything between setjmp and a possible longjmp lives in the caller's frame or in plain C
// data, so no destructor is skipped when libpng reports an error.
bool DecodeInto(png_structp pPng, png_infop pInfo, MemoryInput* pInput, Header* pHeader,
                std::vector<uint8_t>* pPixels, std::vector<png_bytep>* pRows) {
    // Returns 0 when first called and non-zero after a jump from OnError. The jump is valid only
    // while this function is still running, so the reading calls stay inside it.
    if (setjmp(png_jmpbuf(pPng))) {
        return false;
    }
    png_set_read_fn(pPng, pInput, ReadFromMemory);
    // Set before the header is read, so an oversized picture is refused before the pixel buffer is
    // sized. At the limit that buffer takes 16384 * 16384 * 4 bytes, which is 1 GiB.
    png_set_user_limits(pPng, MAX_SIDE, MAX_SIDE);
    png_read_info(pPng, pInfo);
    pHeader->width = png_get_image_width(pPng, pInfo);
    pHeader->height = png_get_image_height(pPng, pInfo);
    const int colorType = png_get_color_type(pPng, pInfo);
    // These transforms bring each colour type to four 8-bit channels: palettes and low bit depths
    // are expanded, 16-bit samples cut to 8, grey tripled. An 8-bit grey pixel goes from 1 byte to
    // 3, then to 4 with the filler.
    png_set_expand(pPng);
    png_set_strip_16(pPng);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(pPng);
    }
    // Adds an opaque alpha byte only where the picture has no alpha of its own.
    png_set_filler(pPng, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(pPng);
    png_read_update_info(pPng, pInfo);
    // The row pointers below assume exactly 4 bytes per pixel; a wider row would be written past
    // its slot.
    if (png_get_rowbytes(pPng, pInfo) != static_cast<size_t>(pHeader->width) * 4) {
        png_error(pPng, "unexpected row layout");
    }
    pPixels->resize(static_cast<size_t>(pHeader->width) * pHeader->height * 4);
    pRows->resize(pHeader->height);
    for (png_uint_32 y = 0; y < pHeader->height; ++y) {
        (*pRows)[y] = pPixels->data() + static_cast<size_t>(y) * pHeader->width * 4;
    }
    png_read_image(pPng, pRows->data());
    // Reads the chunks after the pixels too, so text stored at the end of the file is also found.
    png_read_end(pPng, pInfo);
    return true;
}

}  // namespace

Result<DecodedImage> FallbackPngReader::Decode(const std::string& pBytes, const std::string& pName) {
    if (pBytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(pBytes.data()), 0, 8) != 0) {
        return MakeError(pName + " is not a PNG file");
    }
    ErrorSink sink{};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    if (png == nullptr) {
        return MakeError(pName + ": out of memory");
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return MakeError(pName + ": out of memory");
    }
    // Starts at 0 because the signature check consumed nothing and libpng reads those 8 bytes
    // itself.
    MemoryInput input{reinterpret_cast<const unsigned char*>(pBytes.data()), pBytes.size(), 0};
    Header header{};
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    const bool ok = DecodeInto(png, info, &input, &header, &pixels, &rows);
    DecodedImage image;
    if (ok) {
        // The text array belongs to the info struct, so the strings are copied before that struct
        // is destroyed.
        png_textp texts = nullptr;
        const int count = png_get_text(png, info, &texts, nullptr);
        for (int i = 0; i < count; ++i) {
            image.texts.emplace_back(texts[i].key != nullptr ? texts[i].key : "",
                                     std::string(texts[i].text != nullptr ? texts[i].text : "",
                                                 texts[i].text_length));
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        return MakeError(pName + " cannot be decoded: " + sink.message);
    }
    image.texture = std::make_shared<Texture>(static_cast<int>(header.width),
                                              static_cast<int>(header.height), std::move(pixels));
    return image;
}

Result<DecodedImage> FallbackPngReader::Read(const std::filesystem::path& pPath) {
    FIGURIO_TRY_ASSIGN(bytes, Files::ReadAll(pPath, MAX_FILE_BYTES));
    return Decode(bytes, pPath.string());
}

}  // namespace engine
