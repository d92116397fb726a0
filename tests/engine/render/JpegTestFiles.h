#pragma once

// libjpeg as a writer of test and benchmark inputs.

#include <cstdio>
#include <cstdint>
#include <vector>

#include <jpeglib.h>

namespace engine::testing {

// pComponents: 1 gray, 3 RGB, 4 CMYK (stored inverted, as Adobe software writes it).
// pApp1, when not empty, is written as an APP1 segment (an EXIF block) after the header.
inline std::vector<uint8_t> EncodeJpeg(const uint8_t* pSamples, int pWidth, int pHeight, int pComponents,
                                       int pQuality = 90, bool pProgressive = false,
                                       const std::vector<uint8_t>& pApp1 = {}) {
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
    if (!pApp1.empty()) {
        jpeg_write_marker(&info, JPEG_APP0 + 1, pApp1.data(), static_cast<unsigned int>(pApp1.size()));
    }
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

// An APP1 EXIF block whose first directory holds only the orientation tag (0x0112, one
// SHORT), in Intel or Motorola byte order.
inline std::vector<uint8_t> ExifOrientationBlock(int pOrientation, bool pBigEndian) {
    std::vector<uint8_t> block{'E', 'x', 'i', 'f', 0, 0};
    const auto put16 = [&](uint16_t pValue) {
        block.push_back(static_cast<uint8_t>(pBigEndian ? pValue >> 8 : pValue));
        block.push_back(static_cast<uint8_t>(pBigEndian ? pValue : pValue >> 8));
    };
    const auto put32 = [&](uint32_t pValue) {
        for (int i = 0; i < 4; ++i) {
            const int shift = pBigEndian ? 24 - 8 * i : 8 * i;
            block.push_back(static_cast<uint8_t>(pValue >> shift));
        }
    };
    block.push_back(pBigEndian ? 'M' : 'I');
    block.push_back(pBigEndian ? 'M' : 'I');
    put16(42);
    put32(8);  // the first directory follows the header
    put16(1);  // one entry
    put16(0x0112);
    put16(3);  // SHORT
    put32(1);
    put16(static_cast<uint16_t>(pOrientation));
    put16(0);  // the value field's unused half
    put32(0);  // no next directory
    return block;
}

struct StoredSamples {
    std::vector<uint8_t> samples;  // RGB
    int width = 0;
    int height = 0;
};

// The pixels a camera stores for an upright RGB picture under EXIF orientation pOrientation
// (0 and 1 store it as it is). The tag says where the stored rows and columns belong: 2 the
// first column is on the right, 3 the picture is upside down, 4 the first row is at the
// bottom, 5 rows are columns from the left, 6 the first row is the right column, 7 the first
// row is the right column read upwards, 8 the first row is the left column read upwards.
inline StoredSamples StoreForOrientation(const std::vector<uint8_t>& pUpright, int pWidth, int pHeight,
                                         int pOrientation) {
    const bool swapped = pOrientation >= 5 && pOrientation <= 8;
    StoredSamples stored{std::vector<uint8_t>(pUpright.size()), swapped ? pHeight : pWidth, swapped ? pWidth : pHeight};
    for (int sy = 0; sy < stored.height; ++sy) {
        for (int sx = 0; sx < stored.width; ++sx) {
            int ux = sx;
            int uy = sy;
            switch (pOrientation) {
                case 2: ux = pWidth - 1 - sx; break;
                case 3: ux = pWidth - 1 - sx; uy = pHeight - 1 - sy; break;
                case 4: uy = pHeight - 1 - sy; break;
                case 5: ux = sy; uy = sx; break;
                case 6: ux = pWidth - 1 - sy; uy = sx; break;
                case 7: ux = pWidth - 1 - sy; uy = pHeight - 1 - sx; break;
                case 8: ux = sy; uy = pHeight - 1 - sx; break;
                default: break;
            }
            const uint8_t* from = pUpright.data() + (static_cast<size_t>(uy) * pWidth + ux) * 3;
            uint8_t* to = stored.samples.data() + (static_cast<size_t>(sy) * stored.width + sx) * 3;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return stored;
}

}  // namespace engine::testing
