#pragma once

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

// Writes a small PNG for store tests with libpng itself (so a decoder under test is checked
// against an independent encoder). Colour type: 6 = RGBA, 2 = RGB, 0 = gray, 4 = gray+alpha.
// pBytes holds the channels of that type, rows top to bottom.
inline bool WriteTestPng(const std::filesystem::path& pPath, int pWidth, int pHeight,
                         const std::vector<unsigned char>& pBytes, int pColorType = 6,
                         const std::vector<std::pair<std::string, std::string>>& pTexts = {}) {
    std::filesystem::create_directories(pPath.parent_path());
    FILE* file = std::fopen(pPath.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, pWidth, pHeight, 8, pColorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_text> texts(pTexts.size());
    for (size_t i = 0; i < pTexts.size(); ++i) {
        texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[i].key = const_cast<char*>(pTexts[i].first.c_str());
        texts[i].text = const_cast<char*>(pTexts[i].second.c_str());
        texts[i].text_length = pTexts[i].second.size();
    }
    if (!texts.empty()) png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    png_write_info(png, info);
    const int channels = pColorType == 6 ? 4 : pColorType == 2 ? 3 : pColorType == 4 ? 2 : 1;
    for (int y = 0; y < pHeight; ++y) {
        png_write_row(png, pBytes.data() + static_cast<size_t>(y) * pWidth * channels);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

}  // namespace engine::testing
