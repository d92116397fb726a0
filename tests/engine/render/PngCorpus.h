#pragma once

// PNG files the decoder tests make for themselves: libpng writes every colour type, bit depth
// and interlace the format allows, and damaged copies of them stand for the files that once
// crashed decoders. A folder of outside test files, when one is present, only adds cases.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PngTestFiles.h"

namespace engine::testing {

struct NamedPng {
    std::string name;
    Bytes bytes;
};

// One way of storing an image.
struct PngForm {
    int colorType = 0;  // 0 gray, 2 RGB, 3 palette, 4 gray + alpha, 6 RGBA
    int depth = 8;
    bool interlaced = false;
    bool transparency = false;  // a tRNS chunk: a colour key, or alpha for palette entries
    int width = 37;
    int height = 29;

    std::string Name() const {
        std::string name = "type" + std::to_string(colorType) + "-depth" + std::to_string(depth) +
                           (interlaced ? "-interlaced" : "") + (transparency ? "-trns" : "");
        if (width != 37 || height != 29) {
            name += "-" + std::to_string(width) + "x" + std::to_string(height);
        }
        return name;
    }
};

inline std::vector<int> DepthsOf(int pColorType) {
    switch (pColorType) {
        case 0: return {1, 2, 4, 8, 16};
        case 3: return {1, 2, 4, 8};
        default: return {8, 16};
    }
}

// Every colour type and bit depth, plain and interlaced, with a tRNS chunk where the colour
// type takes one; then every size from 1 x 1 to 9 x 9, where some interlace passes are empty.
inline std::vector<PngForm> EveryPngForm() {
    std::vector<PngForm> forms;
    for (const int type : {0, 2, 3, 4, 6}) {
        for (const int depth : DepthsOf(type)) {
            for (const bool interlaced : {false, true}) {
                forms.push_back(PngForm{type, depth, interlaced, false});
                if (type == 0 || type == 2 || type == 3) {
                    forms.push_back(PngForm{type, depth, interlaced, true});
                }
            }
        }
    }
    for (int side = 1; side <= 9; ++side) {
        for (const bool interlaced : {false, true}) {
            forms.push_back(PngForm{3, 2, interlaced, true, side, side});
            forms.push_back(PngForm{6, 16, interlaced, false, side, 10 - side});
        }
    }
    return forms;
}

// Samples that use the whole range of the depth, in a pattern that differs along both axes
// and between channels.
inline uint32_t MadeSample(int pX, int pY, int pChannel, int pDepth, uint32_t pSeed) {
    uint32_t h = pSeed ^ (static_cast<uint32_t>(pX) * 0x9E3779B1u) ^ (static_cast<uint32_t>(pY) * 0x85EBCA77u) ^
                 (static_cast<uint32_t>(pChannel) * 0xC2B2AE3Du);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h & ((1u << pDepth) - 1u);
}

// libpng's writer for pForm, with gAMA, pHYs, tIME, bKGD and tEXt chunks beside the image when
// pAncillary is set, so a reader has to step over chunks it does not use.
inline Bytes WriteMadePng(const PngForm& pForm, uint32_t pSeed = 7, bool pAncillary = true) {
    const int channels = pForm.colorType == 2 ? 3 : pForm.colorType == 4 ? 2 : pForm.colorType == 6 ? 4 : 1;
    // An 8-bit palette a little short of the 256 entries it could hold.
    const int paletteSize = std::min(256, 1 << pForm.depth) - (pForm.depth == 8 ? 6 : 0);
    const size_t rowBytes = (static_cast<size_t>(pForm.width) * channels * pForm.depth + 7) / 8;
    std::vector<Bytes> rows(static_cast<size_t>(pForm.height), Bytes(rowBytes, 0));
    for (int y = 0; y < pForm.height; ++y) {
        Bytes& row = rows[static_cast<size_t>(y)];
        size_t bit = 0;
        for (int x = 0; x < pForm.width; ++x) {
            for (int c = 0; c < channels; ++c, bit += static_cast<size_t>(pForm.depth)) {
                uint32_t sample = MadeSample(x, y, c, pForm.depth, pSeed);
                if (pForm.colorType == 3) {
                    sample %= static_cast<uint32_t>(paletteSize);
                }
                if (pForm.depth == 16) {
                    row[bit / 8] = static_cast<uint8_t>(sample >> 8);
                    row[bit / 8 + 1] = static_cast<uint8_t>(sample);
                } else {
                    row[bit / 8] |= static_cast<uint8_t>(sample << (8 - pForm.depth - bit % 8));
                }
            }
        }
    }
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    if (pForm.colorType == 3) {
        for (int i = 0; i < paletteSize; ++i) {
            palette.push_back(png_color{static_cast<png_byte>(i * 67), static_cast<png_byte>(255 - i * 13),
                                        static_cast<png_byte>(i * 151)});
            paletteAlpha.push_back(static_cast<png_byte>(60 + i * 97));
        }
    }
    // A colour key that some pixels match: the first pixel's value.
    png_color_16 key{};
    key.gray = static_cast<png_uint_16>(MadeSample(0, 0, 0, pForm.depth, pSeed));
    key.red = static_cast<png_uint_16>(MadeSample(0, 0, 0, pForm.depth, pSeed));
    key.green = static_cast<png_uint_16>(MadeSample(0, 0, 1, pForm.depth, pSeed));
    key.blue = static_cast<png_uint_16>(MadeSample(0, 0, 2, pForm.depth, pSeed));
    png_color_16 background{};
    background.index = 1;
    background.gray = 1;
    background.red = background.green = background.blue = 1;
    png_time time{2024, 5, 17, 12, 30, 0};
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>("made by the decoder tests");
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) {
        pointers.push_back(row.data());
    }
    return LibpngWrite([&](png_structp pPng, png_infop pInfo) {
        png_set_IHDR(pPng, pInfo, static_cast<png_uint_32>(pForm.width), static_cast<png_uint_32>(pForm.height),
                     pForm.depth, pForm.colorType, pForm.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (pForm.colorType == 3) {
            png_set_PLTE(pPng, pInfo, palette.data(), paletteSize);
        }
        if (pForm.transparency) {
            // Only part of the palette gets alpha: the entries past it stay opaque.
            const int alphaCount = pForm.colorType == 3 ? std::max(1, paletteSize / 2) : 0;
            png_set_tRNS(pPng, pInfo, pForm.colorType == 3 ? paletteAlpha.data() : nullptr, alphaCount,
                         pForm.colorType == 3 ? nullptr : &key);
        }
        if (pAncillary) {
            png_set_gAMA_fixed(pPng, pInfo, 45455);
            png_set_pHYs(pPng, pInfo, 2835, 2835, PNG_RESOLUTION_METER);
            png_set_tIME(pPng, pInfo, &time);
            png_set_bKGD(pPng, pInfo, &background);
            png_set_text(pPng, pInfo, &text, 1);
        }
        png_write_info(pPng, pInfo);
        png_write_image(pPng, pointers.data());
        png_write_end(pPng, nullptr);
    });
}

inline std::vector<NamedPng> MadeSuite() {
    std::vector<NamedPng> suite;
    for (const PngForm& form : EveryPngForm()) {
        suite.push_back({form.Name(), WriteMadePng(form)});
    }
    return suite;
}

// Where each chunk of a PNG starts (at its length field), in file order.
inline std::vector<size_t> ChunkOffsets(const Bytes& pFile) {
    std::vector<size_t> offsets;
    for (size_t at = 8; at + 12 <= pFile.size();) {
        offsets.push_back(at);
        const size_t length = (size_t{pFile[at]} << 24) | (size_t{pFile[at + 1]} << 16) | (size_t{pFile[at + 2]} << 8) |
                              pFile[at + 3];
        at += 12 + length;
    }
    return offsets;
}

inline std::string ChunkTypeAt(const Bytes& pFile, size_t pOffset) {
    return std::string(reinterpret_cast<const char*>(pFile.data() + pOffset + 4), 4);
}

// Damaged copies of pGood (a libpng file with ancillary chunks), each one a fault that has
// crashed decoders: a wrong check value, a chunk claiming more bytes than the file holds, a
// fixed-size chunk left empty.
inline std::vector<NamedPng> MadeCrashers(const Bytes& pGood) {
    std::vector<NamedPng> crashers;
    const std::vector<size_t> chunks = ChunkOffsets(pGood);
    for (size_t i = 0; i < chunks.size(); ++i) {
        const size_t end = i + 1 < chunks.size() ? chunks[i + 1] : pGood.size();
        Bytes bad = pGood;
        bad[end - 1] ^= 0x5A;
        crashers.push_back({"bad CRC of " + ChunkTypeAt(pGood, chunks[i]), bad});
        if (ChunkTypeAt(pGood, chunks[i]) == "IDAT") {
            // The zlib stream's Adler-32 changed, the chunk's CRC made to match again.
            Bytes badAdler = pGood;
            badAdler[end - 5] ^= 0x5A;
            const uint32_t crc = Crc32(badAdler.data() + chunks[i] + 4, end - 4 - (chunks[i] + 4));
            for (int k = 0; k < 4; ++k) {
                badAdler[end - 4 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
            }
            crashers.push_back({"bad Adler-32", badAdler});
        }
    }
    const size_t afterHeader = chunks.at(1);
    const Bytes head(pGood.begin(), pGood.begin() + static_cast<std::ptrdiff_t>(afterHeader));
    for (const char* type : {"bKGD", "cHRM", "eXIf", "gAMA", "hIST", "iCCP", "iTXt", "pCAL", "pHYs", "sCAL", "sPLT",
                             "sRGB", "sTER", "tEXt", "tIME", "zTXt", "juNk", "juNK", "IDAT"}) {
        Bytes huge = head;
        PutU32(huge, 0x7FFFFFF0u);
        huge.insert(huge.end(), type, type + 4);
        huge.insert(huge.end(), pGood.begin() + static_cast<std::ptrdiff_t>(afterHeader), pGood.end());
        crashers.push_back({std::string("huge ") + type + " chunk", huge});
    }
    for (const char* type : {"bKGD", "cHRM", "gAMA", "pHYs", "sRGB", "tIME", "tEXt"}) {
        Bytes empty = head;
        AppendChunk(empty, type, {});
        empty.insert(empty.end(), pGood.begin() + static_cast<std::ptrdiff_t>(afterHeader), pGood.end());
        crashers.push_back({std::string("empty ") + type + " chunk", empty});
    }
    return crashers;
}

// The .png files under pFolder, sorted; none when the folder is not there.
inline std::vector<std::filesystem::path> PngFilesUnder(const std::filesystem::path& pFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(pFolder, error)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pFolder)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine::testing
