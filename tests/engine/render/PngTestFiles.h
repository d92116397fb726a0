#pragma once

// Helpers for codec tests: hand-built PNG files (so a test can state exactly which bytes are
// wrong) and libpng as an independent reader and writer.

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

using Bytes = std::vector<uint8_t>;

inline uint32_t Crc32(const uint8_t* pData, size_t pLength, uint32_t pCrc = 0) {
    pCrc = ~pCrc;
    for (size_t i = 0; i < pLength; ++i) {
        pCrc ^= pData[i];
        for (int k = 0; k < 8; ++k) {
            pCrc = (pCrc >> 1) ^ (0xEDB88320u & (0u - (pCrc & 1u)));
        }
    }
    return ~pCrc;
}

inline void PutU32(Bytes& pOut, uint32_t pValue) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        pOut.push_back(static_cast<uint8_t>(pValue >> shift));
    }
}

// A zlib stream of stored (uncompressed) deflate blocks.
inline Bytes ZlibStored(const Bytes& pData) {
    Bytes out{0x78, 0x01};
    size_t offset = 0;
    do {
        const size_t length = std::min<size_t>(65535, pData.size() - offset);
        const bool last = offset + length == pData.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), pData.begin() + offset, pData.begin() + offset + length);
        offset += length;
    } while (offset < pData.size());
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : pData) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(out, (b << 16) | a);
    return out;
}

inline void AppendChunk(Bytes& pFile, const char* pType, const Bytes& pData) {
    PutU32(pFile, static_cast<uint32_t>(pData.size()));
    const size_t start = pFile.size();
    pFile.insert(pFile.end(), pType, pType + 4);
    pFile.insert(pFile.end(), pData.begin(), pData.end());
    PutU32(pFile, Crc32(pFile.data() + start, pFile.size() - start));
}

inline Bytes HeaderData(uint32_t pWidth, uint32_t pHeight, uint8_t pDepth, uint8_t pColorType,
                        uint8_t pInterlace = 0) {
    Bytes data;
    PutU32(data, pWidth);
    PutU32(data, pHeight);
    data.insert(data.end(), {pDepth, pColorType, 0, 0, pInterlace});
    return data;
}

struct ExtraChunk {
    std::string type;
    Bytes data;
};

// A PNG with the given header, the chunks before the image data, and pFiltered (filter type
// bytes included) as one stored zlib stream in one IDAT.
inline Bytes BuildPng(const Bytes& pHeader, const std::vector<ExtraChunk>& pBefore, const Bytes& pFiltered) {
    Bytes file{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    AppendChunk(file, "IHDR", pHeader);
    for (const ExtraChunk& chunk : pBefore) {
        AppendChunk(file, chunk.type.c_str(), chunk.data);
    }
    AppendChunk(file, "IDAT", ZlibStored(pFiltered));
    AppendChunk(file, "IEND", {});
    return file;
}

inline Bytes ReadFileBytes(const std::filesystem::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct RgbaImage {
    int width = 0;
    int height = 0;
    Bytes pixels;
};

// libpng's own expansion of any PNG to RGBA8 (palette and low depths expanded, tRNS to alpha,
// 16-bit samples scaled with rounding, gray copied to RGB, opaque alpha added).
inline std::optional<RgbaImage> LibpngDecode(const Bytes& pFile) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    struct Reader {
        const Bytes* bytes;
        size_t offset;
    } reader{&pFile, 0};
    RgbaImage image;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &reader, [](png_structp pPng, png_bytep pOut, png_size_t pLength) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(pPng));
        if (r->offset + pLength > r->bytes->size()) {
            png_error(pPng, "truncated");
        }
        std::memcpy(pOut, r->bytes->data() + r->offset, pLength);
        r->offset += pLength;
    });
    png_read_info(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(image.pixels.data() + static_cast<size_t>(y) * image.width * 4);
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

// libpng's writer into memory: pWrite sets the header and writes the image through libpng
// alone (an error jumps back here, past anything pWrite holds). Empty on an error.
template <class Write>
Bytes LibpngWrite(const Write& pWrite) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp pPng, png_bytep pData, png_size_t pLength) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(pPng));
            o->insert(o->end(), pData, pData + pLength);
        },
        nullptr);
    pWrite(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// libpng's writer at a zlib level with its default filter choice, for size comparisons.
inline Bytes LibpngEncode(const uint8_t* pPixels, int pWidth, int pHeight, int pChannels, int pLevel) {
    return LibpngWrite([&](png_structp pPng, png_infop pInfo) {
        png_set_compression_level(pPng, pLevel);
        png_set_IHDR(pPng, pInfo, pWidth, pHeight, 8, pChannels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(pPng, pInfo);
        for (int y = 0; y < pHeight; ++y) {
            png_write_row(pPng, const_cast<png_bytep>(pPixels + static_cast<size_t>(y) * pWidth * pChannels));
        }
        png_write_end(pPng, nullptr);
    });
}

}  // namespace engine::testing
