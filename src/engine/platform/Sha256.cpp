/*
 * Computes SHA-256 digests through OpenSSL's one-shot EVP call and spells them as hexadecimal
 * text; the text overload of Of only views its characters as bytes and forwards them.
 */
#include "engine/platform/Sha256.h"

#include <openssl/evp.h>

#include <cassert>

namespace engine {

Sha256::Digest Sha256::Of(std::span<const uint8_t> pBytes) {
    Digest digest{};
    unsigned int length = 0;
    // The one-shot EVP call picks the CPU's SHA extensions where there are any.
    const int done = EVP_Digest(pBytes.data(), pBytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    assert(done == 1 && length == digest.size());
    (void)done;
    return digest;
}

Sha256::Digest Sha256::Of(std::string_view pBytes) {
    return Of(std::span(reinterpret_cast<const uint8_t*>(pBytes.data()), pBytes.size()));
}

std::string Sha256::Hex(const Digest& pDigest) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(pDigest.size() * 2);
    for (uint8_t byte : pDigest) {
        // The high four bits go first, so the byte 0xa7 becomes "a7".
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 0x0f]);
    }
    return text;
}

}  // namespace engine
