/*
 * Builds random identifier text from kernel random bytes and checks the shape of identifier text
 * handed in. The two share one layout, but NewGuid places hyphens by byte index and IsWellFormed
 * by character index, so a change to the grouping has to be made in both.
 */
#include "engine/platform/Guid.h"

#include <sys/random.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

void FillRandom(uint8_t* pBytes, size_t pCount) {
    size_t filled = 0;
    // getrandom may be interrupted or return fewer bytes than asked, so each round asks only for
    // the rest and continues behind what is already filled.
    while (filled < pCount) {
        const ssize_t got = getrandom(pBytes + filled, pCount - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Without a random source every id would collide; there is nothing safe to do.
            std::perror("figurio: getrandom");
            std::abort();
        }
        filled += static_cast<size_t>(got);
    }
}

bool IsHyphenPosition(size_t pIndex) {
    return pIndex == 8 || pIndex == 13 || pIndex == 18 || pIndex == 23;
}

}  // namespace

std::string Guid::NewGuid() {
    uint8_t bytes[16];
    FillRandom(bytes, sizeof bytes);
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(TEXT_LENGTH);
    for (size_t i = 0; i < sizeof bytes; ++i) {
        // A byte gives two digits, so these indices match IsHyphenPosition: before byte 6 the text
        // holds 12 digits and one hyphen, which puts the next hyphen at position 13.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0F];
    }
    assert(text.size() == TEXT_LENGTH);
    return text;
}

bool Guid::IsWellFormed(std::string_view pText) {
    if (pText.size() != TEXT_LENGTH) {
        return false;
    }
    for (size_t i = 0; i < pText.size(); ++i) {
        const char c = pText[i];
        if (IsHyphenPosition(i)) {
            if (c != '-') {
                return false;
            }
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
