/*
 * Turns an RGBA texture into a complete PNG held in memory, and can hand the result on to be
 * written to disk. Encode checks its input, filters the rows one by one into a single buffer,
 * compresses that buffer and wraps it in chunks. Each chunk is built at the end of the growing
 * file: eight bytes are reserved, the data follows, and FinishChunk fills in the length, type and
 * checksum. The only state kept between calls is the per-thread set of libdeflate compressors.
 */
#include "engine/render/PngEncoder.h"

#include <emmintrin.h>
#include <libdeflate.h>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/platform/Files.h"
#include "engine/render/PngRowFilter.h"
#include "engine/render/RunLengthDeflate.h"

namespace engine {

namespace {

constexpr std::array<uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// PNG integers are big-endian: 258 is stored as 00 00 01 02.
void PutU32(uint8_t* pOut, uint32_t pValue) {
    pOut[0] = static_cast<uint8_t>(pValue >> 24);
    pOut[1] = static_cast<uint8_t>(pValue >> 16);
    pOut[2] = static_cast<uint8_t>(pValue >> 8);
    pOut[3] = static_cast<uint8_t>(pValue);
}

// Appends a chunk whose data is already in place after 8 reserved bytes at pStart.
void FinishChunk(std::vector<uint8_t>& pFile, size_t pStart, const char* pType) {
    const size_t length = pFile.size() - pStart - 8;
    PutU32(pFile.data() + pStart, static_cast<uint32_t>(length));
    std::memcpy(pFile.data() + pStart + 4, pType, 4);
    uint8_t crc[4];
    // The CRC covers the type and the data but not the length, so the type has to be copied in
    // first.
    PutU32(crc, libdeflate_crc32(0, pFile.data() + pStart + 4, length + 4));
    pFile.insert(pFile.end(), crc, crc + 4);
}

// pData must not point into pFile, since the resize may move its storage. Empty data gives a valid
// 12-byte chunk.
void AppendChunk(std::vector<uint8_t>& pFile, const char* pType, std::string_view pData) {
    const size_t start = pFile.size();
    pFile.resize(start + 8);
    pFile.insert(pFile.end(), pData.begin(), pData.end());
    FinishChunk(pFile, start, pType);
}

// The usual heuristic: the filter whose output, read as signed bytes, sums to the smallest
// magnitude tends to deflate best.
uint64_t FilterCost(const uint8_t* pBytes, size_t pLength) {
    // |v| of a signed byte is min(v, 256 - v) of the unsigned one; psadbw sums the bytes.
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    size_t i = 0;
    for (; i + 16 <= pLength; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBytes + i));
        // Negation wraps within the byte, so 0xFE (-2) gives min(254, 2) = 2, and 0x80 stays 128.
        const __m128i magnitude = _mm_min_epu8(v, _mm_sub_epi8(zero, v));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(magnitude, zero));
    }
    // psadbw leaves one partial sum in each 64-bit half, so the two are added here.
    uint64_t sum = static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
                   static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    for (; i < pLength; ++i) {
        const int v = static_cast<int8_t>(pBytes[i]);
        sum += static_cast<uint64_t>(v < 0 ? -v : v);
    }
    return sum;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* pCompressor) const { libdeflate_free_compressor(pCompressor); }
};

// Compressors are costly to set up at the high levels, so each thread keeps one per level.
libdeflate_compressor* ThreadCompressor(int pLevel) {
    // Slots 0 to 12 are indexed directly by level, so the caller must have checked the range. A
    // failed allocation leaves the slot null, and the next call tries again.
    thread_local std::array<std::unique_ptr<libdeflate_compressor, CompressorDeleter>, 13> compressors;
    auto& slot = compressors[static_cast<size_t>(pLevel)];
    if (!slot) {
        slot.reset(libdeflate_alloc_compressor(pLevel));
    }
    return slot.get();
}

}  // namespace

Result<std::vector<uint8_t>> PngEncoder::Encode(const Texture& pTexture, const PngEncodeOptions& pOptions) {
    if (pTexture.IsEmpty()) {
        return MakeError("cannot encode an empty picture as PNG");
    }
    if (pOptions.compressionLevel < 0 || pOptions.compressionLevel > 12) {
        return MakeError("PNG compression level must be 0 to 12, not " + std::to_string(pOptions.compressionLevel));
    }
    // In a tEXt chunk a zero byte separates keyword from text, so neither may contain one.
    for (const PngText& text : pOptions.texts) {
        if (text.keyword.empty() || text.keyword.size() > 79 || text.keyword.find('\0') != std::string::npos ||
            text.text.find('\0') != std::string::npos) {
            return MakeError("invalid PNG text keyword \"" + text.keyword + "\"");
        }
    }
    const int width = pTexture.Width();
    const int height = pTexture.Height();
    const int channels = pOptions.withAlpha ? 4 : 3;
    const size_t stride = static_cast<size_t>(width) * channels;
    // Each row is preceded by its filter type byte: a 2 x 2 RGB picture has a stride of 6 and
    // needs 14 bytes.
    const size_t filteredSize = (stride + 1) * static_cast<size_t>(height);

    std::unique_ptr<uint8_t[]> filtered(new uint8_t[filteredSize]);
    std::vector<uint8_t> zeros(stride, 0);
    // Room for two RGB rows used in turn, because the row above must stay intact while the current
    // one is packed.
    std::vector<uint8_t> packed(channels == 3 ? stride * 2 : 0);
    // One slot per filter from SUB to PAETH, so that trying a later filter does not overwrite the
    // best candidate so far.
    std::vector<uint8_t> candidates(stride * 4);
    const uint8_t* above = zeros.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pTexture.Row(y);
        if (channels == 3) {
            uint8_t* target = packed.data() + (y % 2) * stride;
            for (int x = 0; x < width; ++x) {
                target[x * 3] = row[x * 4];
                target[x * 3 + 1] = row[x * 4 + 1];
                target[x * 3 + 2] = row[x * 4 + 2];
            }
            row = target;
        }
        uint8_t bestType = PngRowFilter::NONE;
        const uint8_t* best = row;
        uint64_t bestCost = FilterCost(row, stride);
        for (uint8_t type = PngRowFilter::SUB; type <= PngRowFilter::PAETH; ++type) {
            uint8_t* candidate = candidates.data() + (type - 1) * stride;
            PngRowFilter::Filter(type, row, above, candidate, stride, channels);
            const uint64_t cost = FilterCost(candidate, stride);
            // The strict comparison lets the earlier type win a tie, so an all-zero row stays
            // unfiltered.
            if (cost < bestCost) {
                bestCost = cost;
                bestType = type;
                best = candidate;
            }
        }
        uint8_t* out = filtered.get() + static_cast<size_t>(y) * (stride + 1);
        out[0] = bestType;
        std::memcpy(out + 1, best, stride);
        // Prediction uses the unfiltered bytes of the previous row, not the filtered output.
        above = row;
    }

    std::vector<uint8_t> file(SIGNATURE.begin(), SIGNATURE.end());
    uint8_t header[13];
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header + 4, static_cast<uint32_t>(height));
    // Eight bits per sample, then colour type 6 for RGBA or 2 for RGB; the zeros select the
    // standard compression and filter methods and no interlacing.
    header[8] = 8;
    header[9] = channels == 4 ? 6 : 2;
    header[10] = header[11] = header[12] = 0;
    AppendChunk(file, "IHDR", std::string_view(reinterpret_cast<const char*>(header), sizeof header));
    for (const PngText& text : pOptions.texts) {
        std::string data = text.keyword;
        data.push_back('\0');
        data += text.text;
        AppendChunk(file, "tEXt", data);
    }
    const size_t dataStart = file.size();
    if (pOptions.compressionLevel == 0) {
        // The reserved size is an estimate, not a limit. The resize then leaves the eight bytes
        // that FinishChunk fills in.
        file.reserve(dataStart + 8 + filteredSize / 4 + 64);
        file.resize(dataStart + 8);
        RunLengthDeflate::Compress(filtered.get(), filteredSize, file);
    } else {
        libdeflate_compressor* compressor = ThreadCompressor(pOptions.compressionLevel);
        if (compressor == nullptr) {
            return MakeError("out of memory setting up the PNG compressor");
        }
        // The file grows to the worst-case size so libdeflate can write straight into it, and is
        // trimmed to the real size afterwards.
        const size_t bound = libdeflate_zlib_compress_bound(compressor, filteredSize);
        file.resize(dataStart + 8 + bound);
        const size_t compressedSize =
            libdeflate_zlib_compress(compressor, filtered.get(), filteredSize, file.data() + dataStart + 8, bound);
        if (compressedSize == 0) {
            return MakeError("PNG image data did not compress");
        }
        file.resize(dataStart + 8 + compressedSize);
    }
    // A PNG chunk length may not exceed 2^31 - 1, and the whole image goes into one IDAT. This
    // must be checked before FinishChunk narrows the length to 32 bits.
    if (file.size() - dataStart - 8 > 0x7FFFFFFFu) {
        return MakeError("PNG image data too large to write");
    }
    FinishChunk(file, dataStart, "IDAT");
    AppendChunk(file, "IEND", {});
    return file;
}

Status PngEncoder::EncodeFile(const std::filesystem::path& pPath, const Texture& pTexture,
                              const PngEncodeOptions& pOptions) {
    Result<std::vector<uint8_t>> encoded = Encode(pTexture, pOptions);
    // An encoding error returns before any write, so an existing file at the path is left alone.
    if (encoded.IsError()) {
        return MakeError(pPath.string() + ": " + encoded.GetError().message);
    }
    const std::vector<uint8_t>& bytes = encoded.Value();
    return Files::WriteAtomically(pPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace engine
