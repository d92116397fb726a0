#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 digests, as content bundles name their entries by: the 32 bytes and their lower-case
// hexadecimal text.
class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    static Digest Of(std::span<const uint8_t> pBytes);
    static Digest Of(std::string_view pBytes);
    // 64 lower-case hexadecimal digits.
    static std::string Hex(const Digest& pDigest);
    static std::string HexOf(std::string_view pBytes) { return Hex(Of(pBytes)); }
};

}  // namespace engine
