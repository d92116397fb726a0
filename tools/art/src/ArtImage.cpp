/*
 * Reads and writes PNG files through libpng for the art tool. Reading gives premultiplied float
 * planes while writing expects straight colour, so a caller that saves a picture it has read must
 * divide by alpha first. Both public writers end in WriteRows, which handles the file and the
 * optional frame text; WritePng finds the trim bounds and rounds floats to bytes before that.
 * ReadPng hands the frame text back, so that a trimmed picture can be put in its old place.
 */
#include "ArtImage.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace figurio::art {
namespace {

struct FileCloser {
    void operator()(FILE* pFile) const { if (pFile) std::fclose(pFile); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The negated test also sends NaN to 0. Values round to the nearest byte, so 0.5 gives 127.5 and
// then 128, and anything below 0.5 / 255 becomes 0.
uint8_t ToByte(float pValue) {
    if (!(pValue > 0.0f)) return 0;
    if (pValue >= 1.0f) return 255;
    return uint8_t(std::lround(pValue * 255.0f));
}

bool WriteRows(const std::string& pPath, int pWidth, int pHeight, const uint8_t* pPixels, const Frame* pFrame,
               std::string& pError) {
    std::filesystem::create_directories(std::filesystem::path(pPath).parent_path());
    // The rows go to a side file that is renamed only once complete, so a libpng failure leaves an
    // earlier picture at pPath as it was.
    std::string temporary = pPath + ".part";
    FilePtr file(std::fopen(temporary.c_str(), "wb"));
    if (!file) { pError = "cannot write " + pPath; return false; }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        pError = "libpng failed writing " + pPath;
        return false;
    }
    png_init_io(png, file.get());
    // Level 6 keeps the store small; the trimmed layers are small enough that it costs little.
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(pWidth), png_uint_32(pHeight), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::string frameText;
    png_text text{};
    if (pFrame && pFrame->present) {
        frameText = std::to_string(pFrame->x) + " " + std::to_string(pFrame->y) + " " +
                    std::to_string(pFrame->width) + " " + std::to_string(pFrame->height);
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<char*>("figurio:frame");
        text.text = frameText.data();
        text.text_length = frameText.size();
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    for (int y = 0; y < pHeight; ++y) {
        png_write_row(png, const_cast<uint8_t*>(pPixels + size_t(y) * size_t(pWidth) * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the remaining bytes and lets Windows rename the file, which it refuses while
    // the file is open.
    file.reset();
    std::filesystem::rename(temporary, pPath);
    return true;
}

}  // namespace

// Fills pImage only after libpng has finished, so a failed read leaves it unchanged. A null pFrame
// skips the text lookup.
bool ReadPng(const std::string& pPath, Image& pImage, Frame* pFrame, std::string& pError) {
    FilePtr file(std::fopen(pPath.c_str(), "rb"));
    if (!file) { pError = "cannot open " + pPath; return false; }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> pixels;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        pError = "bad PNG " + pPath;
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // These conversions bring palette, grey, 16-bit and alpha-less files to four 8-bit channels,
    // which the row size of width * 4 relies on.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    int width = int(png_get_image_width(png, info));
    int height = int(png_get_image_height(png, info));
    pixels.resize(size_t(width) * size_t(height) * 4);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[size_t(y)] = pixels.data() + size_t(y) * size_t(width) * 4;
    png_read_image(png, rows.data());
    png_read_end(png, info);
    if (pFrame) {
        *pFrame = Frame{};
        png_textp texts = nullptr;
        int count = 0;
        // Asked for after png_read_end, so text stored behind the pixels is found too.
        png_get_text(png, info, &texts, &count);
        for (int i = 0; i < count; ++i) {
            if (std::strcmp(texts[i].key, "figurio:frame") == 0) {
                Frame frame;
                if (std::sscanf(texts[i].text, "%d %d %d %d", &frame.x, &frame.y, &frame.width, &frame.height) == 4) {
                    frame.present = true;
                    *pFrame = frame;
                }
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    pImage.r = Plane(width, height);
    pImage.g = Plane(width, height);
    pImage.b = Plane(width, height);
    pImage.a = Plane(width, height);
    // Premultiplies while converting: a colour byte of 200 under alpha 128 becomes 0.784 * 0.502 =
    // 0.394.
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
        float alpha = float(pixels[i * 4 + 3]) / 255.0f;
        pImage.r.values[i] = float(pixels[i * 4 + 0]) / 255.0f * alpha;
        pImage.g.values[i] = float(pixels[i * 4 + 1]) / 255.0f * alpha;
        pImage.b.values[i] = float(pixels[i * 4 + 2]) / 255.0f * alpha;
        pImage.a.values[i] = alpha;
    }
    return true;
}

bool WritePng(const std::string& pPath, const Plane& pRed, const Plane& pGreen, const Plane& pBlue,
              const Plane& pAlpha, bool pTrim, std::string& pError) {
    int width = pAlpha.width, height = pAlpha.height;
    // Bounds are inclusive and start inside out, so right stays -1 when no pixel rounds to a
    // visible alpha.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (ToByte(pAlpha.At(x, y)) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    Frame frame;
    if (!pTrim) {
        left = 0; top = 0; right = width - 1; bottom = height - 1;
    } else {
        if (right < 0) { left = 0; top = 0; right = 0; bottom = 0; }  // nothing visible: one clear pixel
        // Width and height here are those of the full picture. A 1080 x 1080 picture visible in
        // columns 100 to 299 and rows 50 to 149 is saved as 200 x 100 with the text "100 50 1080
        // 1080".
        frame = Frame{left, top, width, height, true};
    }
    int outWidth = right - left + 1, outHeight = bottom - top + 1;
    std::vector<uint8_t> pixels(size_t(outWidth) * size_t(outHeight) * 4);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            uint8_t* out = &pixels[(size_t(y) * size_t(outWidth) + size_t(x)) * 4];
            uint8_t alpha = ToByte(pAlpha.At(left + x, top + y));
            // Skipped pixels keep the zeros of the buffer, so no colour is stored under clear
            // alpha.
            if (alpha == 0) continue;
            out[0] = ToByte(pRed.At(left + x, top + y));
            out[1] = ToByte(pGreen.At(left + x, top + y));
            out[2] = ToByte(pBlue.At(left + x, top + y));
            out[3] = alpha;
        }
    }
    return WriteRows(pPath, outWidth, outHeight, pixels.data(), &frame, pError);
}

// pPixels must hold pWidth * pHeight * 4 bytes, since WriteRows steps through it by that size.
bool WriteRgba8(const std::string& pPath, int pWidth, int pHeight, const std::vector<uint8_t>& pPixels,
                std::string& pError) {
    return WriteRows(pPath, pWidth, pHeight, pPixels.data(), nullptr, pError);
}

}  // namespace figurio::art
