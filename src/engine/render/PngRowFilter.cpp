#include "engine/render/PngRowFilter.h"

#include <cstdlib>

namespace engine {

namespace {

inline uint8_t PaethPredictor(int pA, int pB, int pC) {
    const int pa = std::abs(pB - pC);
    const int pb = std::abs(pA - pC);
    const int pc = std::abs(pA + pB - 2 * pC);
    if (pa <= pb && pa <= pc) {
        return static_cast<uint8_t>(pA);
    }
    return static_cast<uint8_t>(pb <= pc ? pB : pC);
}

// The distance is a template argument so that the common pixel sizes get loops the compiler
// can keep in registers; the dependency on the pixel to the left is what bounds their speed.
template <int B>
void UnfilterSub(uint8_t* pRow, size_t pLength) {
    for (size_t i = B; i < pLength; ++i) {
        pRow[i] = static_cast<uint8_t>(pRow[i] + pRow[i - B]);
    }
}

template <int B>
void UnfilterAverage(uint8_t* pRow, const uint8_t* pAbove, size_t pLength) {
    const size_t head = pLength < B ? pLength : B;
    for (size_t i = 0; i < head; ++i) {
        pRow[i] = static_cast<uint8_t>(pRow[i] + (pAbove[i] >> 1));
    }
    for (size_t i = B; i < pLength; ++i) {
        pRow[i] = static_cast<uint8_t>(pRow[i] + ((pRow[i - B] + pAbove[i]) >> 1));
    }
}

template <int B>
void UnfilterPaeth(uint8_t* pRow, const uint8_t* pAbove, size_t pLength) {
    const size_t head = pLength < B ? pLength : B;
    for (size_t i = 0; i < head; ++i) {
        pRow[i] = static_cast<uint8_t>(pRow[i] + pAbove[i]);
    }
    for (size_t i = B; i < pLength; ++i) {
        pRow[i] = static_cast<uint8_t>(pRow[i] + PaethPredictor(pRow[i - B], pAbove[i], pAbove[i - B]));
    }
}

template <int B>
bool UnfilterWith(uint8_t pType, uint8_t* pRow, const uint8_t* pAbove, size_t pLength) {
    switch (pType) {
        case PngRowFilter::NONE:
            return true;
        case PngRowFilter::SUB:
            UnfilterSub<B>(pRow, pLength);
            return true;
        case PngRowFilter::UP:
            if (pAbove != nullptr) {
                for (size_t i = 0; i < pLength; ++i) {
                    pRow[i] = static_cast<uint8_t>(pRow[i] + pAbove[i]);
                }
            }
            return true;
        case PngRowFilter::AVERAGE:
            if (pAbove == nullptr) {
                for (size_t i = B; i < pLength; ++i) {
                    pRow[i] = static_cast<uint8_t>(pRow[i] + (pRow[i - B] >> 1));
                }
            } else {
                UnfilterAverage<B>(pRow, pAbove, pLength);
            }
            return true;
        case PngRowFilter::PAETH:
            // With no row above, the predictor always picks the left neighbour.
            if (pAbove == nullptr) {
                UnfilterSub<B>(pRow, pLength);
            } else {
                UnfilterPaeth<B>(pRow, pAbove, pLength);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

bool PngRowFilter::Unfilter(uint8_t pType, uint8_t* pRow, const uint8_t* pAbove, size_t pLength,
                            int pBytesPerPixel) {
    switch (pBytesPerPixel) {
        case 1: return UnfilterWith<1>(pType, pRow, pAbove, pLength);
        case 2: return UnfilterWith<2>(pType, pRow, pAbove, pLength);
        case 3: return UnfilterWith<3>(pType, pRow, pAbove, pLength);
        case 4: return UnfilterWith<4>(pType, pRow, pAbove, pLength);
        case 6: return UnfilterWith<6>(pType, pRow, pAbove, pLength);
        case 8: return UnfilterWith<8>(pType, pRow, pAbove, pLength);
        default: return false;
    }
}

void PngRowFilter::Filter(uint8_t pType, const uint8_t* pRow, const uint8_t* pAbove, uint8_t* pOut,
                          size_t pLength, int pBytesPerPixel) {
    const size_t b = static_cast<size_t>(pBytesPerPixel);
    auto above = [&](size_t i) -> int { return pAbove != nullptr ? pAbove[i] : 0; };
    auto left = [&](size_t i) -> int { return i >= b ? pRow[i - b] : 0; };
    auto upperLeft = [&](size_t i) -> int { return (i >= b && pAbove != nullptr) ? pAbove[i - b] : 0; };
    switch (pType) {
        case NONE:
            for (size_t i = 0; i < pLength; ++i) pOut[i] = pRow[i];
            break;
        case SUB:
            for (size_t i = 0; i < pLength; ++i) pOut[i] = static_cast<uint8_t>(pRow[i] - left(i));
            break;
        case UP:
            for (size_t i = 0; i < pLength; ++i) pOut[i] = static_cast<uint8_t>(pRow[i] - above(i));
            break;
        case AVERAGE:
            for (size_t i = 0; i < pLength; ++i) {
                pOut[i] = static_cast<uint8_t>(pRow[i] - ((left(i) + above(i)) >> 1));
            }
            break;
        case PAETH:
            for (size_t i = 0; i < pLength; ++i) {
                pOut[i] = static_cast<uint8_t>(pRow[i] - PaethPredictor(left(i), above(i), upperLeft(i)));
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
