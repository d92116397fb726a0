#pragma once

#include <cstdint>

#include "engine/render/BlendModes.h"

namespace engine::BlendModes {

// The vector row loops behind BlendRow, shared between the SSE2 and the AVX2 files. Every
// pair computes the same bytes; the AVX2 ones are used when the processor has it.
namespace Simd {
bool HasAvx2();
void NormalRowSse2(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                   uint8_t pOpacity);
void NormalRowAvx2(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                   uint8_t pOpacity);
void OverStraightRowSse2(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                         uint8_t pOpacity);
void OverStraightRowAvx2(uint32_t* pBackdrop, const uint32_t* pSource, int pCount, const uint8_t* pCoverage,
                         uint8_t pOpacity);
// Soft light and linear light, in float.
void SeparableRowSse2(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                      const uint8_t* pCoverage, uint8_t pOpacity);
void SeparableRowAvx2(BlendMode pMode, uint32_t* pBackdrop, const uint32_t* pSource, int pCount,
                      const uint8_t* pCoverage, uint8_t pOpacity);
}  // namespace Simd

}  // namespace engine::BlendModes
