/*
 * Decodes a PNG held in memory into an RGBA8 texture and its tEXt entries. Decode walks the chunks
 * once, checking their order, size and CRC while it fills a PixelFormat and gathers the compressed
 * data. It then inflates that data into one buffer of exactly computed size, and DecodePass
 * unfilters each row in place and has PixelFormat::ConvertRow expand it. Interlaced images go
 * through the same steps once for each pass that has pixels. Any violation ends decoding with an
 * error, so no partial picture is returned.
 */
#include "engine/render/PngDecoder.h"

#include <libdeflate.h>

#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "engine/platform/Files.h"
#include "engine/render/PngRowFilter.h"

namespace engine {

namespace {

constexpr std::array<uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The largest length PNG allows, which also bounds width and height below, so that both fit an
// int.
constexpr uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFFu;

// The values are those stored in the IHDR byte, so header.colorType can be compared with them
// directly.
enum ColorType : uint8_t { GRAY = 0, RGB = 2, PALETTE = 3, GRAY_ALPHA = 4, RGBA = 6 };

// PNG numbers are big-endian. Assembling them byte by byte works at any alignment, and widening
// first keeps the shift by 24 out of signed int.
uint32_t ReadU32(const uint8_t* pBytes) {
    return (uint32_t{pBytes[0]} << 24) | (uint32_t{pBytes[1]} << 16) | (uint32_t{pBytes[2]} << 8) | pBytes[3];
}

uint16_t ReadU16(const uint8_t* pBytes) { return static_cast<uint16_t>((pBytes[0] << 8) | pBytes[1]); }

// Rounds a 16-bit sample to the nearest 8-bit one (v * 255 / 65535).
inline uint8_t Scale16(unsigned pHigh, unsigned pLow) {
    // Adding 32895 before the shift does the rounding without a division: 128 gives 65535 >> 16 =
    // 0, 129 gives 65790 >> 16 = 1, and 65535 gives 255. The largest sum stays well inside 32
    // bits.
    const unsigned v = (pHigh << 8) | pLow;
    return static_cast<uint8_t>((v * 255u + 32895u) >> 16);
}

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colorType = 0;
    bool interlaced = false;

    // Gray and palette images take the default: one sample per pixel, which for a palette is an
    // index.
    int Channels() const {
        switch (colorType) {
            case RGB: return 3;
            case GRAY_ALPHA: return 2;
            case RGBA: return 4;
            default: return 1;
        }
    }
    int BitsPerPixel() const { return Channels() * bitDepth; }
    // The filter distance: whole bytes per pixel, at least one.
    int FilterDistance() const { return BitsPerPixel() < 8 ? 1 : BitsPerPixel() / 8; }
    // Rows are padded to whole bytes, so the bit count is rounded up: 10 pixels of 1 bit give (10
    // + 7) / 8 = 2 bytes. The filter byte in front of each row is not included.
    size_t RowBytes(uint32_t pWidth) const {
        return (static_cast<size_t>(pWidth) * BitsPerPixel() + 7) / 8;
    }
};

// Rejects depths before anything is computed from them; ConvertRow divides by the depth and relies
// on packed samples being 1, 2 or 4 bits wide.
bool IsValidDepth(int pColorType, int pDepth) {
    switch (pColorType) {
        case GRAY: return pDepth == 1 || pDepth == 2 || pDepth == 4 || pDepth == 8 || pDepth == 16;
        case PALETTE: return pDepth == 1 || pDepth == 2 || pDepth == 4 || pDepth == 8;
        case RGB:
        case GRAY_ALPHA:
        case RGBA: return pDepth == 8 || pDepth == 16;
        default: return false;
    }
}

// The first column and row of a pass in the full image, and the steps between its pixels.
struct Adam7Pass {
    int x0, y0, dx, dy;
};
constexpr std::array<Adam7Pass, 7> ADAM7{{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};

// Counts the positions pStart, pStart + pStep and so on that lie below pFull. For a width of 10,
// start 4 and step 8 give (10 - 4 + 7) / 8 = 1, since column 12 is outside. The comparison comes
// first because the unsigned subtraction would wrap for images narrower than the start; those
// passes are empty.
uint32_t PassSize(uint32_t pFull, int pStart, int pStep) {
    return pFull > static_cast<uint32_t>(pStart) ? (pFull - pStart + pStep - 1) / pStep : 0;
}

// Everything that turns unfiltered sample rows into RGBA8.
struct PixelFormat {
    Header header;
    // Palette entries with their tRNS alpha; entries past the palette read as opaque black.
    std::array<uint8_t, 256 * 4> palette{};
    bool hasKey = false;  // tRNS colour key of a gray or RGB image, compared at full depth
    // Both keys hold the raw samples of the tRNS chunk and mean nothing until hasKey is set.
    uint16_t keyGray = 0;
    uint16_t keyRgb[3] = {0, 0, 0};

    void ConvertRow(const uint8_t* pSource, uint32_t pWidth, uint8_t* pOut) const;
};

// Writes pWidth * 4 bytes to pOut from one unfiltered row. pWidth must be at least 1, because the
// plain RGB branch handles its last pixel separately. Colour keys are compared with the stored
// samples before scaling, as several 16-bit values collapse into one 8-bit value and would turn
// transparent by mistake.
void PixelFormat::ConvertRow(const uint8_t* pSource, uint32_t pWidth, uint8_t* pOut) const {
    const int depth = header.bitDepth;
    switch (header.colorType) {
        case GRAY:
            if (depth < 8) {
                const int perByte = 8 / depth;
                const unsigned mask = (1u << depth) - 1;
                // The mask is 1, 3 or 15, each of which divides 255 exactly, so full white stays
                // 255. At 2 bits the scale is 85 and a sample of 2 becomes 170.
                const unsigned scale = 255 / mask;
                for (uint32_t x = 0; x < pWidth; ++x) {
                    // The leftmost pixel sits in the highest bits: at 2 bits, x = 0 shifts by 6
                    // and x = 3 by 0.
                    const int shift = 8 - depth * (1 + static_cast<int>(x % perByte));
                    const unsigned v = (pSource[x / perByte] >> shift) & mask;
                    const uint8_t g = static_cast<uint8_t>(v * scale);
                    uint8_t* o = pOut + x * 4;
                    o[0] = o[1] = o[2] = g;
                    o[3] = (hasKey && v == keyGray) ? 0 : 255;
                }
            } else if (depth == 8) {
                for (uint32_t x = 0; x < pWidth; ++x) {
                    const uint8_t g = pSource[x];
                    uint8_t* o = pOut + x * 4;
                    o[0] = o[1] = o[2] = g;
                    o[3] = (hasKey && g == keyGray) ? 0 : 255;
                }
            } else {
                for (uint32_t x = 0; x < pWidth; ++x) {
                    const uint8_t* s = pSource + x * 2;
                    const uint8_t g = Scale16(s[0], s[1]);
                    uint8_t* o = pOut + x * 4;
                    o[0] = o[1] = o[2] = g;
                    // The key is matched against all 16 bits, not against the rounded g.
                    o[3] = (hasKey && ReadU16(s) == keyGray) ? 0 : 255;
                }
            }
            break;
        case RGB:
            if (depth == 8 && !hasKey) {
                // Four-byte loads read one byte past each pixel, so the last pixel goes alone.
                static_assert(std::endian::native == std::endian::little);
                for (uint32_t x = 0; x + 1 < pWidth; ++x) {
                    uint32_t value;
                    std::memcpy(&value, pSource + x * 3, 4);
                    // On a little-endian machine the fourth loaded byte, which belongs to the next
                    // pixel, is the top byte of the value. It is cleared and replaced by an opaque
                    // alpha.
                    value = (value & 0x00FFFFFFu) | 0xFF000000u;
                    std::memcpy(pOut + x * 4, &value, 4);
                }
                // With a width of 0 this offset would wrap around, which is why Decode skips empty
                // passes.
                const uint8_t* s = pSource + (pWidth - 1) * 3;
                uint8_t* o = pOut + (pWidth - 1) * 4;
                o[0] = s[0];
                o[1] = s[1];
                o[2] = s[2];
                o[3] = 255;
            } else if (depth == 8) {
                for (uint32_t x = 0; x < pWidth; ++x) {
                    const uint8_t* s = pSource + x * 3;
                    uint8_t* o = pOut + x * 4;
                    o[0] = s[0];
                    o[1] = s[1];
                    o[2] = s[2];
                    // The key is 16 bits wide and is compared whole, so a key above 255 matches no
                    // 8-bit pixel.
                    o[3] = (s[0] == keyRgb[0] && s[1] == keyRgb[1] && s[2] == keyRgb[2]) ? 0 : 255;
                }
            } else {
                for (uint32_t x = 0; x < pWidth; ++x) {
                    const uint8_t* s = pSource + x * 6;
                    uint8_t* o = pOut + x * 4;
                    o[0] = Scale16(s[0], s[1]);
                    o[1] = Scale16(s[2], s[3]);
                    o[2] = Scale16(s[4], s[5]);
                    const bool keyed = hasKey && ReadU16(s) == keyRgb[0] && ReadU16(s + 2) == keyRgb[1] &&
                                       ReadU16(s + 4) == keyRgb[2];
                    o[3] = keyed ? 0 : 255;
                }
            }
            break;
        case PALETTE:
            if (depth == 8) {
                for (uint32_t x = 0; x < pWidth; ++x) {
                    // An index byte reaches at most entry 255 and the table always has 256, so no
                    // range check is needed even when PLTE was shorter.
                    std::memcpy(pOut + x * 4, palette.data() + pSource[x] * 4, 4);
                }
            } else {
                const int perByte = 8 / depth;
                const unsigned mask = (1u << depth) - 1;
                for (uint32_t x = 0; x < pWidth; ++x) {
                    const int shift = 8 - depth * (1 + static_cast<int>(x % perByte));
                    const unsigned index = (pSource[x / perByte] >> shift) & mask;
                    std::memcpy(pOut + x * 4, palette.data() + index * 4, 4);
                }
            }
            break;
        case GRAY_ALPHA:
            for (uint32_t x = 0; x < pWidth; ++x) {
                uint8_t* o = pOut + x * 4;
                if (depth == 8) {
                    const uint8_t* s = pSource + x * 2;
                    o[0] = o[1] = o[2] = s[0];
                    o[3] = s[1];
                } else {
                    const uint8_t* s = pSource + x * 4;
                    o[0] = o[1] = o[2] = Scale16(s[0], s[1]);
                    o[3] = Scale16(s[2], s[3]);
                }
            }
            break;
        case RGBA:
            if (depth == 8) {
                // The stored layout is already the output layout.
                std::memcpy(pOut, pSource, static_cast<size_t>(pWidth) * 4);
            } else {
                // Runs over samples instead of pixels, since all four channels are narrowed the
                // same way.
                for (uint32_t x = 0; x < pWidth * 4; ++x) {
                    pOut[x] = Scale16(pSource[x * 2], pSource[x * 2 + 1]);
                }
            }
            break;
        default:
            break;
    }
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* pDecompressor) const { libdeflate_free_decompressor(pDecompressor); }
};

// A libdeflate decompressor must not serve two threads at once, so each thread gets its own on
// first use and reuses it for later images. The pointer is only borrowed: the thread_local owner
// frees it when the thread ends.
libdeflate_decompressor* ThreadDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

Error Corrupt(const std::string& pWhat) { return MakeError("corrupt PNG: " + pWhat); }

// The four type bytes have no terminator, so the length is given explicitly.
std::string ChunkName(const uint8_t* pType) { return std::string(reinterpret_cast<const char*>(pType), 4); }

bool IsChunkType(const uint8_t* pType, const char* pName) { return std::memcmp(pType, pName, 4) == 0; }

// Ancillary chunks whose size is fixed; a wrong size marks a damaged file.
bool HasValidFixedSize(const uint8_t* pType, uint32_t pLength, int pColorType) {
    if (IsChunkType(pType, "gAMA")) return pLength == 4;
    if (IsChunkType(pType, "sRGB")) return pLength == 1;
    if (IsChunkType(pType, "pHYs")) return pLength == 9;
    if (IsChunkType(pType, "tIME")) return pLength == 7;
    if (IsChunkType(pType, "cHRM")) return pLength == 32;
    // The background is a palette index, three 16-bit samples or one 16-bit sample. Decode calls
    // this only after IHDR, so the colour type is known.
    if (IsChunkType(pType, "bKGD")) {
        return pLength == (pColorType == PALETTE ? 1u : (pColorType == RGB || pColorType == RGBA) ? 6u : 2u);
    }
    // Chunks not named above are accepted at any size.
    return true;
}

// Unfilters and converts one image or interlace pass stored at pRaw; returns the bytes used.
Result<size_t> DecodePass(const PixelFormat& pFormat, uint8_t* pRaw, uint32_t pWidth, uint32_t pHeight,
                          const Adam7Pass& pPass, Texture& pTexture, std::vector<uint8_t>& pScratch) {
    const Header& header = pFormat.header;
    const size_t rowBytes = header.RowBytes(pWidth);
    const int distance = header.FilterDistance();
    // Only the single pass of a plain image has both steps equal to 1; even the last interlace
    // pass steps by 2 rows. Such rows are converted straight into the texture.
    const bool direct = pPass.dx == 1 && pPass.dy == 1;
    if (!direct) {
        // The scratch row is shared by the passes, so its memory is reused when widths allow.
        pScratch.resize(static_cast<size_t>(pWidth) * 4);
    }
    const uint8_t* above = nullptr;
    for (uint32_t y = 0; y < pHeight; ++y) {
        // A stored row is one filter byte followed by rowBytes of data. For 3 RGB pixels of 8
        // bits, rowBytes is 9 and row 2 starts at byte 20.
        uint8_t* line = pRaw + y * (rowBytes + 1);
        uint8_t* row = line + 1;
        // Filters refer to the row above in its unfiltered form, so rows must be handled top to
        // bottom and in place. The first row of each pass has none above and passes null.
        if (!PngRowFilter::Unfilter(line[0], row, above, rowBytes, distance)) {
            return Corrupt("unknown filter type " + std::to_string(line[0]));
        }
        above = row;
        if (direct) {
            pFormat.ConvertRow(row, pWidth, pTexture.Row(static_cast<int>(y)));
            continue;
        }
        pFormat.ConvertRow(row, pWidth, pScratch.data());
        uint8_t* target = pTexture.Row(static_cast<int>(pPass.y0 + y * pPass.dy));
        for (uint32_t x = 0; x < pWidth; ++x) {
            // Spreads the packed pixels of the pass over the image: in the pass that starts at
            // column 4 with step 8, x = 1 lands in column 12.
            std::memcpy(target + (pPass.x0 + x * pPass.dx) * 4, pScratch.data() + x * 4, 4);
        }
    }
    // The caller adds this to its position to find the next pass.
    return pHeight * (rowBytes + 1);
}

}  // namespace

// Returns the first entry when a keyword occurs more than once, and null when there is none. The
// pointer leads into texts, so it is valid only while this object lives and that list is
// unchanged.
const std::string* DecodedPng::FindText(std::string_view pKeyword) const {
    for (const PngText& entry : texts) {
        if (entry.keyword == pKeyword) {
            return &entry.text;
        }
    }
    return nullptr;
}

Result<DecodedPng> PngDecoder::Decode(std::span<const uint8_t> pBytes, int64_t pMaxPixelCount) {
    if (pBytes.size() < SIGNATURE.size() || std::memcmp(pBytes.data(), SIGNATURE.data(), SIGNATURE.size()) != 0) {
        return MakeError("not a PNG file (bad signature)");
    }
    PixelFormat format;
    Header& header = format.header;
    // Entries start out opaque; a later tRNS lowers the alpha of those it covers.
    for (size_t i = 0; i < 256; ++i) {
        format.palette[i * 4 + 3] = 255;
    }
    DecodedPng decoded;
    bool sawHeader = false;
    bool sawEnd = false;
    // Stays -1 until a PLTE is seen, which exposes both a second palette and a missing one.
    int paletteSize = -1;
    bool sawTransparency = false;
    // Moves only forward. PLTE and tRNS are accepted in Before alone, and an IDAT met in After
    // means the data was interrupted.
    enum class DataState { Before, Inside, After } dataState = DataState::Before;
    std::span<const uint8_t> compressed;  // the one IDAT, or `joined` when there are several
    std::vector<uint8_t> joined;

    size_t offset = SIGNATURE.size();
    while (!sawEnd) {
        // The smallest chunk takes 12 bytes: length, type and CRC of 4 each. The offset never
        // passes the end of the input, so the subtraction cannot wrap.
        if (pBytes.size() - offset < 12) {
            return Corrupt("truncated before the end chunk");
        }
        const uint8_t* chunk = pBytes.data() + offset;
        const uint32_t length = ReadU32(chunk);
        const uint8_t* type = chunk + 4;
        // Compares the length with what remains instead of adding it to the offset; the check
        // above guarantees that at least 12 bytes can be subtracted.
        if (length > MAX_CHUNK_LENGTH || length > pBytes.size() - offset - 12) {
            return Corrupt("chunk " + ChunkName(type) + " runs past the end of the file");
        }
        for (int i = 0; i < 4; ++i) {
            const uint8_t c = type[i];
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
                return Corrupt("invalid chunk type");
            }
        }
        const uint8_t* data = chunk + 8;
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // from type. It is checked before any of the chunk's content is used.
        if (libdeflate_crc32(0, type, length + 4) != ReadU32(data + length)) {
            return Corrupt("CRC mismatch in chunk " + ChunkName(type));
        }
        // Moves on to the next chunk already; the code below works through data and length only.
        offset += 12 + size_t{length};

        const bool isHeader = IsChunkType(type, "IHDR");
        if (!sawHeader && !isHeader) {
            return Corrupt("the first chunk is not IHDR");
        }
        const bool isData = IsChunkType(type, "IDAT");
        // The first other chunk after an IDAT closes the run for good.
        if (dataState == DataState::Inside && !isData) {
            dataState = DataState::After;
        }

        if (isHeader) {
            // The length is settled before the fixed offsets up to data[12] are read.
            if (sawHeader || length != 13) {
                return Corrupt("bad IHDR");
            }
            sawHeader = true;
            header.width = ReadU32(data);
            header.height = ReadU32(data + 4);
            header.bitDepth = data[8];
            header.colorType = data[9];
            header.interlaced = data[12] == 1;
            if (header.width == 0 || header.height == 0 || header.width > MAX_CHUNK_LENGTH ||
                header.height > MAX_CHUNK_LENGTH) {
                return Corrupt("bad image size");
            }
            if (!IsValidDepth(header.colorType, header.bitDepth) || data[10] != 0 || data[11] != 0 || data[12] > 1) {
                return Corrupt("unsupported colour type, bit depth, compression, filter or interlace");
            }
            // Both sides are below 2^31, so the 64-bit product cannot overflow. Refusing here
            // comes before the image data is joined, inflated or given a texture.
            const int64_t pixels = int64_t{header.width} * header.height;
            if (pixels > pMaxPixelCount) {
                return MakeError("PNG too large: " + std::to_string(header.width) + " x " +
                                 std::to_string(header.height) + " exceeds the limit of " +
                                 std::to_string(pMaxPixelCount) + " pixels");
            }
        } else if (IsChunkType(type, "PLTE")) {
            // A palette is also legal in RGB images, where it is only a suggestion and ConvertRow
            // does not look at it.
            if (paletteSize >= 0 || dataState != DataState::Before || length == 0 || length % 3 != 0 ||
                length > 256 * 3 || header.colorType == GRAY || header.colorType == GRAY_ALPHA) {
                return Corrupt("bad PLTE");
            }
            paletteSize = static_cast<int>(length / 3);
            for (int i = 0; i < paletteSize; ++i) {
                // Copies red, green and blue only and leaves the alpha byte at 255.
                std::memcpy(format.palette.data() + i * 4, data + i * 3, 3);
            }
        } else if (IsChunkType(type, "tRNS")) {
            if (sawTransparency || dataState != DataState::Before) {
                return Corrupt("misplaced tRNS");
            }
            sawTransparency = true;
            if (header.colorType == PALETTE) {
                // The chunk may be shorter than the palette: 3 bytes for 10 entries set entries 0
                // to 2 and the rest stay opaque. It can't be longer, and PLTE has to come first.
                if (paletteSize < 0 || length > static_cast<uint32_t>(paletteSize)) {
                    return Corrupt("bad tRNS");
                }
                for (uint32_t i = 0; i < length; ++i) {
                    format.palette[i * 4 + 3] = data[i];
                }
            } else if (header.colorType == GRAY) {
                if (length != 2) {
                    return Corrupt("bad tRNS");
                }
                format.hasKey = true;
                format.keyGray = ReadU16(data);
            } else if (header.colorType == RGB) {
                if (length != 6) {
                    return Corrupt("bad tRNS");
                }
                format.hasKey = true;
                for (int i = 0; i < 3; ++i) {
                    format.keyRgb[i] = ReadU16(data + i * 2);
                }
            }
            // Images with an alpha channel ignore a tRNS chunk.
        } else if (isData) {
            if (dataState == DataState::After) {
                return Corrupt("IDAT chunks are not consecutive");
            }
            if (header.colorType == PALETTE && paletteSize < 0) {
                return Corrupt("palette image without PLTE");
            }
            if (dataState == DataState::Before) {
                // A lone IDAT is inflated directly from the input without a copy.
                compressed = std::span<const uint8_t>(data, length);
            } else {
                // The second IDAT is the point where copying starts, so the first one is brought
                // over before it is appended.
                if (joined.empty()) {
                    joined.assign(compressed.begin(), compressed.end());
                }
                joined.insert(joined.end(), data, data + length);
                // The span is taken anew after each insert, because the vector may have moved its
                // memory.
                compressed = joined;
            }
            dataState = DataState::Inside;
        } else if (IsChunkType(type, "IEND")) {
            if (length != 0) {
                return Corrupt("bad IEND");
            }
            // Ends the loop; bytes after this chunk are not looked at.
            sawEnd = true;
        } else if (IsChunkType(type, "tEXt")) {
            // The keyword must end in a zero within the first 80 bytes, so it is 1 to 79 bytes
            // long. The text runs from there to the end of the chunk: a length of 8 with the zero
            // at index 5 leaves 2 bytes of text.
            const void* separator = std::memchr(data, 0, length < 80 ? length : 80);
            if (separator == nullptr || separator == data) {
                return Corrupt("bad tEXt keyword");
            }
            const size_t keywordLength = static_cast<const uint8_t*>(separator) - data;
            decoded.texts.push_back(PngText{std::string(reinterpret_cast<const char*>(data), keywordLength),
                                            std::string(reinterpret_cast<const char*>(data) + keywordLength + 1,
                                                        length - keywordLength - 1)});
        } else if ((type[0] & 0x20) == 0) {
            return Corrupt("unknown critical chunk " + ChunkName(type));
        } else if (!HasValidFixedSize(type, length, header.colorType)) {
            return Corrupt("bad " + ChunkName(type) + " chunk size");
        }
    }
    if (dataState == DataState::Before) {
        return Corrupt("no IDAT chunk");
    }

    // The exact size of the filtered data follows from the header; libdeflate inflates the
    // whole stream in one call and checks its Adler-32.
    size_t rawSize = 0;
    // Adds up the filter byte and data of every row in every pass. A plain 10 x 10 RGB image of 8
    // bits needs 10 * (30 + 1) = 310 bytes. Passes without pixels store nothing, not even filter
    // bytes.
    for (int pass = 0; pass < (header.interlaced ? 7 : 1); ++pass) {
        const Adam7Pass p = header.interlaced ? ADAM7[pass] : Adam7Pass{0, 0, 1, 1};
        const uint32_t w = PassSize(header.width, p.x0, p.dx);
        const uint32_t h = PassSize(header.height, p.y0, p.dy);
        if (w != 0 && h != 0) {
            rawSize += h * (header.RowBytes(w) + 1);
        }
    }
    // The buffer is left uninitialised; the check that produced equals rawSize ensures that every
    // byte was written before a row is read.
    std::unique_ptr<uint8_t[]> raw(new uint8_t[rawSize]);
    size_t produced = 0;
    const libdeflate_result inflated = libdeflate_zlib_decompress(ThreadDecompressor(), compressed.data(),
                                                                  compressed.size(), raw.get(), rawSize, &produced);
    if (inflated == LIBDEFLATE_INSUFFICIENT_SPACE) {
        return Corrupt("more image data than the header allows");
    }
    if (inflated != LIBDEFLATE_SUCCESS) {
        return Corrupt("the image data does not inflate (damaged stream or checksum)");
    }
    // Because libdeflate is given somewhere to report the size, it counts a short output as
    // success, so the shortfall has to be caught here.
    if (produced != rawSize) {
        return Corrupt("image data ends early");
    }

    Texture texture(static_cast<int>(header.width), static_cast<int>(header.height));
    std::vector<uint8_t> scratch;
    size_t consumed = 0;
    // Must visit the passes in the same order and skip the same empty ones as the sizing loop
    // above, or consumed would point into the wrong row.
    for (int pass = 0; pass < (header.interlaced ? 7 : 1); ++pass) {
        const Adam7Pass p = header.interlaced ? ADAM7[pass] : Adam7Pass{0, 0, 1, 1};
        const uint32_t w = PassSize(header.width, p.x0, p.dx);
        const uint32_t h = PassSize(header.height, p.y0, p.dy);
        if (w == 0 || h == 0) {
            continue;
        }
        FIGURIO_TRY_ASSIGN(used, DecodePass(format, raw.get() + consumed, w, h, p, texture, scratch));
        consumed += used;
    }
    decoded.texture = std::move(texture);
    return decoded;
}

// Reads at most MAX_FILE_BYTES and decodes from that string, which has to outlive the call to
// Decode. Decoding errors get the path in front, while read errors are passed on as they are.
Result<DecodedPng> PngDecoder::DecodeFile(const std::filesystem::path& pPath, int64_t pMaxPixelCount) {
    Result<std::string> bytes = Files::ReadAll(pPath, MAX_FILE_BYTES);
    if (bytes.IsError()) {
        return bytes.TakeError();
    }
    const std::string& text = bytes.Value();
    Result<DecodedPng> decoded = Decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), pMaxPixelCount);
    if (decoded.IsError()) {
        return MakeError(pPath.string() + ": " + decoded.GetError().message);
    }
    return decoded;
}

}  // namespace engine
