#pragma once

#include <cstdint>

// One line of a Huffman table: the values value .. value + 2^rangeLength - 1 have the prefix
// code prefix of prefixLength bits. Special range lengths mark the table's end, the
// out-of-band code and the open lower and upper ranges.
struct JBIG2HuffmanEntry {
    enum : int32_t { kEnd = -1, kOutOfBand = -2, kLower = -3, kUpper = 32 };

    int32_t value;
    uint32_t prefixLength;
    int32_t rangeLength;
    uint32_t prefix;
};
