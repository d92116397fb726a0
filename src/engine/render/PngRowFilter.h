#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The five PNG row filters, shared by the decoder and the encoder. Rows are byte arrays of
// `pLength` bytes; `pBytesPerPixel` is the filter distance (1 for sub-byte samples).
class PngRowFilter {
public:
    static constexpr uint8_t NONE = 0;
    static constexpr uint8_t SUB = 1;
    static constexpr uint8_t UP = 2;
    static constexpr uint8_t AVERAGE = 3;
    static constexpr uint8_t PAETH = 4;

    // Reverses the filter in place; false for an unknown filter type. pAbove is nullptr for
    // the first row of an image or pass.
    static bool Unfilter(uint8_t pType, uint8_t* pRow, const uint8_t* pAbove, size_t pLength,
                         int pBytesPerPixel);

    // Writes the filtered row to pOut (pLength bytes, not the type byte). pAbove is never
    // null: the first row is filtered against a row of zeros.
    static void Filter(uint8_t pType, const uint8_t* pRow, const uint8_t* pAbove, uint8_t* pOut,
                       size_t pLength, int pBytesPerPixel);
};

}  // namespace engine
