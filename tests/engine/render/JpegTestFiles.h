#pragma once

// libjpeg as a writer of test and benchmark inputs.

#include <cstdio>
#include <cstdint>
#include <vector>

#include <jpeglib.h>

namespace engine::testing {

// pComponents: 1 gray, 3 RGB, 4 CMYK (stored inverted, as Adobe software writes it).
inline std::vector<uint8_t> EncodeJpeg(const uint8_t* pSamples, int pWidth, int pHeight, int pComponents,
                                       int pQuality = 90, bool pProgressive = false) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pWidth);
    info.image_height = static_cast<JDIMENSION>(pHeight);
    info.input_components = pComponents;
    info.in_color_space = pComponents == 1 ? JCS_GRAYSCALE : pComponents == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, pQuality, TRUE);
    if (pProgressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pSamples + static_cast<size_t>(info.next_scanline) * pWidth * pComponents);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A photo-like RGB picture: gradients, a blob, and (with pGrain) sensor-like noise so that a
// large one compresses about as a phone photo does.
inline std::vector<uint8_t> MakePhotoSamples(int pWidth, int pHeight, int pGrain = 0) {
    std::vector<uint8_t> samples(static_cast<size_t>(pWidth) * pHeight * 3);
    uint32_t state = 2463534242u;
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            uint8_t* p = samples.data() + (static_cast<size_t>(y) * pWidth + x) * 3;
            const int dx = x - pWidth / 3;
            const int dy = y - pHeight / 2;
            const bool blob = dx * dx + dy * dy < (pHeight / 4) * (pHeight / 4);
            p[0] = static_cast<uint8_t>(x * 255 / pWidth);
            p[1] = static_cast<uint8_t>(y * 255 / pHeight);
            p[2] = blob ? 230 : 40;
            if (pGrain > 0) {
                for (int c = 0; c < 3; ++c) {
                    state ^= state << 13;
                    state ^= state >> 17;
                    state ^= state << 5;
                    const int v = p[c] + static_cast<int>(state % (2 * pGrain + 1)) - pGrain;
                    p[c] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
                }
            }
        }
    }
    return samples;
}

}  // namespace engine::testing
