#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A zlib stream whose only matches are runs of the previous byte (distance 1), coded with a
// fresh dynamic Huffman table every block. Filtered PNG rows are mostly runs of zeros and
// small residuals, for which this gets within a few percent of a full match search at a
// fraction of its time.
class RunLengthDeflate {
public:
    // Appends the zlib stream of pData to pOut.
    static void Compress(const uint8_t* pData, size_t pLength, std::vector<uint8_t>& pOut);
};

}  // namespace engine
