#include "engine/render/PngRowFilter.h"

#include <emmintrin.h>

#include <cstdlib>
#include <cstring>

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

inline __m128i Abs16(__m128i pValue) { return _mm_max_epi16(pValue, _mm_sub_epi16(_mm_setzero_si128(), pValue)); }

// The Paeth predictor on eight 16-bit lanes, ties broken as the scalar version does.
inline __m128i Paeth16(__m128i pA, __m128i pB, __m128i pC) {
    const __m128i bc = _mm_sub_epi16(pB, pC);
    const __m128i ac = _mm_sub_epi16(pA, pC);
    const __m128i pa = Abs16(bc);
    const __m128i pb = Abs16(ac);
    const __m128i pc = Abs16(_mm_add_epi16(bc, ac));
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i notB = _mm_cmpgt_epi16(pb, pc);
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(notB, pC), _mm_andnot_si128(notB, pB));
    return _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, pA));
}


// Three- and four-byte pixels: the channels go through the predictor together in 16-bit
// lanes, without the branches that make the scalar version slow on noisy rows; the chain from
// one pixel to the next is what remains serial. Each step loads and stores four bytes, so for
// three-byte pixels the fourth lane carries the next pixel's still-filtered first byte through
// unchanged, and the last pixel goes through the scalar code so that nothing is read past
// the row.
template <int B>
void UnfilterPaethVector(uint8_t* pRow, const uint8_t* pAbove, size_t pLength) {
    static_assert(B == 3 || B == 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_set1_epi16(0xFF);
    const __m128i predicted = B == 4 ? _mm_set1_epi32(-1) : _mm_set_epi32(0, 0, 0xFFFF, -1);
    const size_t pixels = pLength / B;
    const size_t vectorPixels = B == 4 ? pixels : (pixels > 0 ? pixels - 1 : 0);
    __m128i a = zero;
    __m128i c = zero;
    for (size_t p = 0; p < vectorPixels; ++p) {
        const size_t i = p * B;
        int above;
        int raw;
        std::memcpy(&above, pAbove + i, 4);
        std::memcpy(&raw, pRow + i, 4);
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(above), zero);
        const __m128i x = _mm_unpacklo_epi8(_mm_cvtsi32_si128(raw), zero);
        a = _mm_and_si128(_mm_add_epi16(x, _mm_and_si128(Paeth16(a, b, c), predicted)), low);
        const int value = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
        std::memcpy(pRow + i, &value, 4);
        c = b;
    }
    for (size_t i = vectorPixels * B; i < pLength; ++i) {
        const int left = i >= B ? pRow[i - B] : 0;
        const int upperLeft = i >= B ? pAbove[i - B] : 0;
        pRow[i] = static_cast<uint8_t>(pRow[i] + PaethPredictor(left, pAbove[i], upperLeft));
    }
}

template <>
void UnfilterPaeth<3>(uint8_t* pRow, const uint8_t* pAbove, size_t pLength) {
    UnfilterPaethVector<3>(pRow, pAbove, pLength);
}

template <>
void UnfilterPaeth<4>(uint8_t* pRow, const uint8_t* pAbove, size_t pLength) {
    UnfilterPaethVector<4>(pRow, pAbove, pLength);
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

inline __m128i Load(const uint8_t* pAt) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pAt)); }
inline void Store(uint8_t* pAt, __m128i pValue) { _mm_storeu_si128(reinterpret_cast<__m128i*>(pAt), pValue); }

// Filtering reads only unfiltered bytes, so these loops carry no dependency from byte to
// byte and run sixteen bytes at a time; the row above is never null here (the caller passes
// zeros for the first row).
template <int B>
void FilterWith(uint8_t pType, const uint8_t* pRow, const uint8_t* pAbove, uint8_t* pOut, size_t pLength) {
    const size_t head = pLength < B ? pLength : B;
    size_t i = B;
    switch (pType) {
        case PngRowFilter::SUB:
            for (size_t k = 0; k < head; ++k) pOut[k] = pRow[k];
            for (; i + 16 <= pLength; i += 16) {
                Store(pOut + i, _mm_sub_epi8(Load(pRow + i), Load(pRow + i - B)));
            }
            for (; i < pLength; ++i) pOut[i] = static_cast<uint8_t>(pRow[i] - pRow[i - B]);
            break;
        case PngRowFilter::UP:
            i = 0;
            for (; i + 16 <= pLength; i += 16) {
                Store(pOut + i, _mm_sub_epi8(Load(pRow + i), Load(pAbove + i)));
            }
            for (; i < pLength; ++i) pOut[i] = static_cast<uint8_t>(pRow[i] - pAbove[i]);
            break;
        case PngRowFilter::AVERAGE:
            for (size_t k = 0; k < head; ++k) pOut[k] = static_cast<uint8_t>(pRow[k] - (pAbove[k] >> 1));
            for (; i + 16 <= pLength; i += 16) {
                const __m128i left = Load(pRow + i - B);
                const __m128i up = Load(pAbove + i);
                // _mm_avg_epu8 rounds up; the filter wants the floor.
                const __m128i roundedUp = _mm_avg_epu8(left, up);
                const __m128i floor = _mm_sub_epi8(roundedUp, _mm_and_si128(_mm_xor_si128(left, up), _mm_set1_epi8(1)));
                Store(pOut + i, _mm_sub_epi8(Load(pRow + i), floor));
            }
            for (; i < pLength; ++i) {
                pOut[i] = static_cast<uint8_t>(pRow[i] - ((pRow[i - B] + pAbove[i]) >> 1));
            }
            break;
        case PngRowFilter::PAETH: {
            for (size_t k = 0; k < head; ++k) pOut[k] = static_cast<uint8_t>(pRow[k] - pAbove[k]);
            const __m128i zero = _mm_setzero_si128();
            for (; i + 16 <= pLength; i += 16) {
                const __m128i a = Load(pRow + i - B);
                const __m128i b = Load(pAbove + i);
                const __m128i c = Load(pAbove + i - B);
                const __m128i low = Paeth16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero),
                                            _mm_unpacklo_epi8(c, zero));
                const __m128i high = Paeth16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero),
                                             _mm_unpackhi_epi8(c, zero));
                Store(pOut + i, _mm_sub_epi8(Load(pRow + i), _mm_packus_epi16(low, high)));
            }
            for (; i < pLength; ++i) {
                pOut[i] = static_cast<uint8_t>(pRow[i] - PaethPredictor(pRow[i - B], pAbove[i], pAbove[i - B]));
            }
            break;
        }
        default:
            for (size_t k = 0; k < pLength; ++k) pOut[k] = pRow[k];
            break;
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
    switch (pBytesPerPixel) {
        case 1: FilterWith<1>(pType, pRow, pAbove, pOut, pLength); break;
        case 2: FilterWith<2>(pType, pRow, pAbove, pOut, pLength); break;
        case 3: FilterWith<3>(pType, pRow, pAbove, pOut, pLength); break;
        case 4: FilterWith<4>(pType, pRow, pAbove, pOut, pLength); break;
        case 6: FilterWith<6>(pType, pRow, pAbove, pOut, pLength); break;
        case 8: FilterWith<8>(pType, pRow, pAbove, pOut, pLength); break;
        default: break;
    }
}

}  // namespace engine
