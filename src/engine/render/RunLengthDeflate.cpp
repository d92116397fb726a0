/*
 * Compresses bytes into a zlib stream in which every match copies the byte just before it, so no
 * match search is needed. Compress turns the input into literal and run tokens, block by block,
 * and WriteBlock counts them, builds Huffman tables for that block and writes the tables followed
 * by the tokens. BuildLengths picks code lengths and BuildCodes turns them into bits, for the
 * block header's own code as well. BitWriter carries unfinished bytes from one block to the next,
 * so blocks must go through the same writer in order.
 */
#include "engine/render/RunLengthDeflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <queue>

namespace engine {

namespace {

constexpr int LITERAL_LENGTH_SYMBOLS = 286;
constexpr int END_OF_BLOCK = 256;
constexpr int DISTANCE_SYMBOLS = 30;
constexpr int CODE_LENGTH_SYMBOLS = 19;
constexpr int MAX_CODE_BITS = 15;
constexpr int MAX_CODE_LENGTH_BITS = 7;
constexpr int MIN_RUN = 3;
constexpr int MAX_RUN = 258;
// Symbols per block: small enough that each block's table follows the picture's regions.
constexpr size_t BLOCK_TOKENS = size_t{1} << 15;
// A token below 256 is a literal; 256 + n is a run of n copies of the previous byte.
constexpr uint16_t RUN_BASE = 256;

// The order in which the header sends the lengths of its own code. Lengths that are often unused
// come last, so WriteBlock can cut them off as trailing zeros.
constexpr std::array<uint8_t, CODE_LENGTH_SYMBOLS> CODE_LENGTH_ORDER{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                     11, 4,  12, 3, 13, 2, 14, 1, 15};

struct LengthCode {
    uint16_t symbol = 0;
    uint8_t extraBits = 0;
    uint16_t extra = 0;
};

// Tabulates symbol and extra bits by run length, so the token loop needs no search. Length 14
// falls in the range with base 13 and one extra bit, at index 9, so it gets symbol 266 with extra
// value 1. Entries 0 to 2 stay empty because runs start at MIN_RUN.
std::array<LengthCode, MAX_RUN + 1> MakeLengthCodes() {
    constexpr uint16_t BASES[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr uint8_t EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<LengthCode, MAX_RUN + 1> codes{};
    for (int code = 0; code < 29; ++code) {
        const int last = code == 28 ? 258 : std::min<int>(258, BASES[code] + (1 << EXTRA[code]) - 1);
        for (int length = BASES[code]; length <= last; ++length) {
            codes[length] = LengthCode{static_cast<uint16_t>(257 + code), EXTRA[code],
                                       static_cast<uint16_t>(length - BASES[code])};
        }
    }
    // 258 has its own symbol; the range of symbol 284 stops at 257.
    codes[258] = LengthCode{285, 0, 0};
    return codes;
}

const std::array<LengthCode, MAX_RUN + 1> LENGTH_CODES = MakeLengthCodes();

// Writes into room the caller reserves with Reserve before each block, so the inner loop is a
// shift, an or and an occasional four-byte store.
class BitWriter {
public:
    // Starts after the bytes already in pOut. From the first Reserve until Finish the vector may
    // be longer than what was written, so nothing else may append to it in between.
    explicit BitWriter(std::vector<uint8_t>& pOut) : _out(pOut), _used(pOut.size()) {}

    void Reserve(size_t pBytes) {
        if (_out.size() < _used + pBytes) {
            _out.resize(std::max(_used + pBytes, _out.size() * 3 / 2));
        }
    }

    // Up to 25 bits, least significant first.
    void Put(uint32_t pValue, int pCount) {
        // Fewer than 32 bits are pending between calls, so the new ones fit in the 64-bit buffer.
        // pValue must have no bits set above pCount, or they would mix with the next value.
        _bits |= static_cast<uint64_t>(pValue) << _count;
        _count += pCount;
        if (_count >= 32) {
            const uint32_t word = static_cast<uint32_t>(_bits);
            std::memcpy(_out.data() + _used, &word, 4);  // little-endian, as the stream wants
            _used += 4;
            _bits >>= 32;
            _count -= 32;
        }
    }

    // Pads to a whole byte and trims the vector to what was written.
    void Finish() {
        // At most 31 bits are pending, which is four bytes; the unused high bits of the last byte
        // are zero.
        Reserve(8);
        while (_count > 0) {
            _out[_used++] = static_cast<uint8_t>(_bits);
            _bits >>= 8;
            _count -= 8;
        }
        _out.resize(_used);
    }

private:
    std::vector<uint8_t>& _out;
    size_t _used;
    uint64_t _bits = 0;
    int _count = 0;
};

// Code lengths of a Huffman code for pFrequencies, none longer than pLimit. A code with a
// single used symbol gets a second one so that every code is complete.
void BuildLengths(std::vector<uint32_t> pFrequencies, int pLimit, uint8_t* pLengths) {
    const int symbols = static_cast<int>(pFrequencies.size());
    std::fill(pLengths, pLengths + symbols, 0);
    int used = 0;
    for (uint32_t f : pFrequencies) used += f > 0;
    if (used == 0) {
        pFrequencies[0] = 1;
    }
    // With no used symbol, 0 and 1 both get a one-bit code; with symbol 5 alone, 0 joins it; with
    // 0 alone, 1 does. A block without runs therefore still gets a valid distance table.
    if (used < 2) {
        pFrequencies[pFrequencies[0] > 0 ? 1 : 0] = 1;
    }
    // Plain Huffman depths from a heap of (weight, node).
    struct Node {
        uint64_t weight;
        int index;
        bool operator>(const Node& pOther) const {
            // Breaking ties by index makes the tree, and so the output, the same on every run.
            return weight != pOther.weight ? weight > pOther.weight : index > pOther.index;
        }
    };
    // Leaves take the indices below symbols and merged nodes those from symbols up. Merging n
    // leaves makes n - 1 nodes, so twice the symbol count is enough; -1 marks the root.
    std::vector<int> parent(static_cast<size_t>(symbols) * 2, -1);
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> heap;
    for (int s = 0; s < symbols; ++s) {
        if (pFrequencies[s] > 0) heap.push(Node{pFrequencies[s], s});
    }
    int next = symbols;
    while (heap.size() > 1) {
        const Node a = heap.top();
        heap.pop();
        const Node b = heap.top();
        heap.pop();
        parent[a.index] = next;
        parent[b.index] = next;
        heap.push(Node{a.weight + b.weight, next});
        ++next;
    }
    std::array<int, 64> counts{};
    int deepest = 0;
    for (int s = 0; s < symbols; ++s) {
        if (pFrequencies[s] == 0) continue;
        int depth = 0;
        for (int n = s; parent[n] >= 0; n = parent[n]) ++depth;
        ++counts[depth];
        deepest = std::max(deepest, depth);
    }
    // Too-deep codes are moved up in pairs, each pair displacing a shorter code one level down,
    // which keeps the code complete.
    for (int depth = deepest; depth > pLimit; --depth) {
        while (counts[depth] > 0) {
            // One code of the pair takes their parent's place, and the other joins a shorter code
            // at level j + 1. With a limit of 2 and depths 1, 2, 3, 3, the single code at depth 1
            // moves down and all four end at length 2, which again fills the code space exactly.
            int j = depth - 2;
            while (counts[j] == 0) --j;
            counts[depth] -= 2;
            counts[depth - 1] += 1;
            counts[j + 1] += 2;
            counts[j] -= 1;
        }
    }
    // The most frequent symbols take the shortest lengths.
    std::vector<int> order;
    for (int s = 0; s < symbols; ++s) {
        if (pFrequencies[s] > 0) order.push_back(s);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int pA, int pB) { return pFrequencies[pA] > pFrequencies[pB]; });
    size_t at = 0;
    for (int length = 1; length <= pLimit; ++length) {
        for (int k = 0; k < counts[length]; ++k) {
            pLengths[order[at++]] = static_cast<uint8_t>(length);
        }
    }
    assert(at == order.size());
}

// Canonical codes, bit-reversed because the stream is written least significant bit first.
void BuildCodes(const uint8_t* pLengths, int pSymbols, uint16_t* pCodes) {
    std::array<int, MAX_CODE_BITS + 2> counts{};
    for (int s = 0; s < pSymbols; ++s) ++counts[pLengths[s]];
    // Unused symbols have length 0 and must not take up code space.
    counts[0] = 0;
    std::array<int, MAX_CODE_BITS + 2> nextCode{};
    int code = 0;
    for (int bits = 1; bits <= MAX_CODE_BITS; ++bits) {
        code = (code + counts[bits - 1]) << 1;
        nextCode[bits] = code;
    }
    for (int s = 0; s < pSymbols; ++s) {
        const int length = pLengths[s];
        if (length == 0) {
            pCodes[s] = 0;
            continue;
        }
        int value = nextCode[length]++;
        int reversed = 0;
        for (int b = 0; b < length; ++b) {
            reversed = (reversed << 1) | (value & 1);
            value >>= 1;
        }
        pCodes[s] = static_cast<uint16_t>(reversed);
    }
}

struct CodeLengthSymbol {
    uint8_t symbol;
    uint8_t extra;
};

// The code lengths of both tables as the run-length symbols 0..18 of the block header.
std::vector<CodeLengthSymbol> RunLengthCodeLengths(const uint8_t* pLengths, int pCount) {
    std::vector<CodeLengthSymbol> out;
    int i = 0;
    while (i < pCount) {
        const uint8_t length = pLengths[i];
        int run = 1;
        while (i + run < pCount && pLengths[i + run] == length) ++run;
        i += run;
        if (length == 0) {
            while (run >= 11) {
                const int r = std::min(run, 138);
                out.push_back({18, static_cast<uint8_t>(r - 11)});
                run -= r;
            }
            if (run >= 3) {
                out.push_back({17, static_cast<uint8_t>(run - 3)});
                run = 0;
            }
        } else {
            // Symbol 16 repeats the length before it, so the first one is sent as itself. Nine
            // lengths of 5 become a 5, a 16 with extra 3 for six more, and two plain 5s.
            out.push_back({length, 0});
            --run;
            while (run >= 3) {
                const int r = std::min(run, 6);
                out.push_back({16, static_cast<uint8_t>(r - 3)});
                run -= r;
            }
        }
        for (; run > 0; --run) out.push_back({length, 0});
    }
    return out;
}

void WriteBlock(BitWriter& pWriter, const uint16_t* pTokens, size_t pCount, bool pFinal) {
    // At most 35 bits a token (length code, extra bits, distance code) plus the header.
    pWriter.Reserve(pCount * 5 + 1024);
    std::vector<uint32_t> literalFrequencies(LITERAL_LENGTH_SYMBOLS, 0);
    std::vector<uint32_t> distanceFrequencies(DISTANCE_SYMBOLS, 0);
    for (size_t i = 0; i < pCount; ++i) {
        const uint16_t token = pTokens[i];
        if (token < RUN_BASE) {
            ++literalFrequencies[token];
        } else {
            ++literalFrequencies[LENGTH_CODES[token - RUN_BASE].symbol];
            ++distanceFrequencies[0];
        }
    }
    // The end marker needs a code even in an empty block.
    literalFrequencies[END_OF_BLOCK] = 1;

    uint8_t lengths[LITERAL_LENGTH_SYMBOLS + DISTANCE_SYMBOLS];
    BuildLengths(literalFrequencies, MAX_CODE_BITS, lengths);
    BuildLengths(distanceFrequencies, MAX_CODE_BITS, lengths + LITERAL_LENGTH_SYMBOLS);
    // The header stores this count less 257, so the trimming stops there; the distance and header
    // counts below have minimums of 1 and 4 for the same reason.
    int literalCount = LITERAL_LENGTH_SYMBOLS;
    while (literalCount > 257 && lengths[literalCount - 1] == 0) --literalCount;
    int distanceCount = DISTANCE_SYMBOLS;
    while (distanceCount > 1 && lengths[LITERAL_LENGTH_SYMBOLS + distanceCount - 1] == 0) --distanceCount;

    uint8_t packed[LITERAL_LENGTH_SYMBOLS + DISTANCE_SYMBOLS];
    // The trimmed tables are joined without a gap because the header sends them as one sequence,
    // in which a repeat may cross from one into the other.
    std::memcpy(packed, lengths, literalCount);
    std::memcpy(packed + literalCount, lengths + LITERAL_LENGTH_SYMBOLS, distanceCount);
    const std::vector<CodeLengthSymbol> header = RunLengthCodeLengths(packed, literalCount + distanceCount);
    std::vector<uint32_t> headerFrequencies(CODE_LENGTH_SYMBOLS, 0);
    for (const CodeLengthSymbol& s : header) ++headerFrequencies[s.symbol];
    uint8_t headerLengths[CODE_LENGTH_SYMBOLS];
    BuildLengths(headerFrequencies, MAX_CODE_LENGTH_BITS, headerLengths);
    uint16_t headerCodes[CODE_LENGTH_SYMBOLS];
    BuildCodes(headerLengths, CODE_LENGTH_SYMBOLS, headerCodes);
    int headerCount = CODE_LENGTH_SYMBOLS;
    while (headerCount > 4 && headerLengths[CODE_LENGTH_ORDER[headerCount - 1]] == 0) --headerCount;

    pWriter.Put(pFinal ? 1 : 0, 1);
    pWriter.Put(2, 2);  // dynamic Huffman tables
    pWriter.Put(static_cast<uint32_t>(literalCount - 257), 5);
    pWriter.Put(static_cast<uint32_t>(distanceCount - 1), 5);
    pWriter.Put(static_cast<uint32_t>(headerCount - 4), 4);
    for (int i = 0; i < headerCount; ++i) {
        pWriter.Put(headerLengths[CODE_LENGTH_ORDER[i]], 3);
    }
    constexpr int EXTRA_BITS[3] = {2, 3, 7};
    for (const CodeLengthSymbol& s : header) {
        pWriter.Put(headerCodes[s.symbol], headerLengths[s.symbol]);
        if (s.symbol >= 16) {
            pWriter.Put(s.extra, EXTRA_BITS[s.symbol - 16]);
        }
    }

    uint16_t literalCodes[LITERAL_LENGTH_SYMBOLS];
    BuildCodes(lengths, LITERAL_LENGTH_SYMBOLS, literalCodes);
    uint16_t distanceCodes[DISTANCE_SYMBOLS];
    BuildCodes(lengths + LITERAL_LENGTH_SYMBOLS, DISTANCE_SYMBOLS, distanceCodes);
    // Distance symbol 0 means one byte back. BuildLengths pairs it with a single unused symbol, so
    // both get one-bit codes and each run pays one bit for its distance.
    const uint32_t distanceOne = distanceCodes[0];
    const int distanceOneBits = lengths[LITERAL_LENGTH_SYMBOLS];
    for (size_t i = 0; i < pCount; ++i) {
        const uint16_t token = pTokens[i];
        if (token < RUN_BASE) {
            pWriter.Put(literalCodes[token], lengths[token]);
        } else {
            const LengthCode& code = LENGTH_CODES[token - RUN_BASE];
            // The extra bits sit above the code, so they follow it in the stream. A run of 14 with
            // an 8-bit code for symbol 266 sets bit 8 and writes 9 bits; the most possible is 15 +
            // 5 = 20.
            pWriter.Put(literalCodes[code.symbol] | (static_cast<uint32_t>(code.extra) << lengths[code.symbol]),
                        lengths[code.symbol] + code.extraBits);
            pWriter.Put(distanceOne, distanceOneBits);
        }
    }
    pWriter.Put(literalCodes[END_OF_BLOCK], lengths[END_OF_BLOCK]);
}

}  // namespace

// Appends a complete zlib stream to pOut and keeps what it already held. Blocks end by token
// count, not input size, so a block of long runs can cover far more than 32768 bytes.
void RunLengthDeflate::Compress(const uint8_t* pData, size_t pLength, std::vector<uint8_t>& pOut) {
    pOut.push_back(0x78);  // deflate, 32 KiB window
    pOut.push_back(0x01);  // no dictionary, check bits
    BitWriter writer(pOut);
    // The eight-byte path can start with one token of room left and overshoot the block size by
    // seven.
    std::vector<uint16_t> tokens(BLOCK_TOKENS + 8);
    size_t at = 0;
    // Runs at least once, so empty input still produces a final block.
    do {
        size_t count = 0;
        while (at < pLength && count < BLOCK_TOKENS) {
            // Eight bytes at a time while none equals the byte before it.
            if (at > 0 && at + 8 <= pLength) {
                uint64_t here;
                uint64_t before;
                std::memcpy(&here, pData + at, 8);
                std::memcpy(&before, pData + at - 1, 8);
                const uint64_t same = here ^ before;
                // A byte of same is zero where a byte equals its predecessor, and the test is
                // nonzero exactly when such a byte exists. It covers the whole word, so byte order
                // does not matter.
                const bool anyEqual = ((same - 0x0101010101010101ull) & ~same & 0x8080808080808080ull) != 0;
                if (!anyEqual) {
                    for (int k = 0; k < 8; ++k) tokens[count + k] = pData[at + k];
                    count += 8;
                    at += 8;
                    continue;
                }
            }
            // The previous byte may belong to the block before, since matches can reach back
            // across blocks. Ten equal bytes at the start become one literal and a run of 9, token
            // 265.
            if (at > 0 && pData[at] == pData[at - 1]) {
                const uint8_t previous = pData[at - 1];
                const size_t limit = std::min<size_t>(MAX_RUN, pLength - at);
                size_t run = 1;
                while (run < limit && pData[at + run] == previous) ++run;
                // One or two repeats fall through and are stored as literals.
                if (run >= MIN_RUN) {
                    tokens[count++] = static_cast<uint16_t>(RUN_BASE + run);
                    at += run;
                    continue;
                }
            }
            tokens[count++] = pData[at];
            ++at;
        }
        WriteBlock(writer, tokens.data(), count, at >= pLength);
    } while (at < pLength);
    // Must come before the checksum is appended: it writes the pending bits and cuts off the
    // reserved room.
    writer.Finish();
    // The checksum covers the uncompressed bytes and is stored most significant byte first, unlike
    // the bit stream before it.
    const uint32_t adler = libdeflate_adler32(1, pData, pLength);
    for (int shift = 24; shift >= 0; shift -= 8) {
        pOut.push_back(static_cast<uint8_t>(adler >> shift));
    }
}

}  // namespace engine
