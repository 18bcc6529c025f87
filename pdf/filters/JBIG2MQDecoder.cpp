/*
 * Sets up the arithmetic decoder and builds integers and symbol IDs out of single decoded bits.
 * Start must run before anything is decoded; after it, each decoded bit moves the shared registers
 * on, so values have to be read in the order they were coded. Both number procedures pick their
 * states by the bits already read and adapt the caller's table as they go.
 */
#include "pdf/filters/JBIG2MQDecoder.h"

// ITU-T T.88, Table E.1: Qe, next index after an MPS, after an LPS, and the MPS switch.
const JBIG2MQDecoder::Qe JBIG2MQDecoder::kQeTable[47] = {
    {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},
    {0x0521, 5, 29, 0},  {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},
    {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0}, {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0},
    {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1}, {0x5401, 16, 14, 0},
    {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
    {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0},
    {0x1C01, 25, 22, 0}, {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0},
    {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0}, {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0},
    {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0}, {0x02A1, 36, 33, 0},
    {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
    {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0},
    {0x0005, 45, 42, 0}, {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0},
};

void JBIG2MQDecoder::Start(const uint8_t* data, size_t size, size_t position) {
    mData = data;
    mSize = size;
    mPosition = position;
    mPastEnd = 0;
    mC = ByteAt(mPosition) << 16;
    ByteIn();
    mC <<= 7;
    // Leaves 1 or 0 bits in hand; DecodeBit fetches a byte at 0 before it shifts.
    mCT -= 7;
    mA = 0x8000;
}

bool JBIG2MQDecoder::DecodeInt(uint8_t* states, int32_t& value) {
    uint32_t prev = 1;
    auto bit = [&]() {
        const int d = DecodeBit(states[prev]);
        // From 256 on, prev keeps its last 8 bits below a fixed top bit, so it stays in 256..511.
        prev =
            prev < 256 ? ((prev << 1) | uint32_t(d)) : ((((prev << 1) | uint32_t(d)) & 511) | 256);
        return d;
    };
    const int sign = bit();
    int bits;
    int64_t offset;
    // Each further 1 selects a wider field that starts where the last one ended: 2 bits cover
    // 0..3, 4 bits 4..19. The prefix 10 and then 0101 give 5 + 4 = 9.
    if (!bit()) {
        bits = 2;
        offset = 0;
    } else if (!bit()) {
        bits = 4;
        offset = 4;
    } else if (!bit()) {
        bits = 6;
        offset = 20;
    } else if (!bit()) {
        bits = 8;
        offset = 84;
    } else if (!bit()) {
        bits = 12;
        offset = 340;
    } else {
        bits = 32;
        offset = 4436;
    }
    uint32_t v = 0;
    for (int i = 0; i < bits; ++i)
        v = (v << 1) | uint32_t(bit());
    // In 64 bits, as a full 32-bit v plus 4436 would wrap.
    int64_t result = int64_t(v) + offset;
    // Minus zero is the out-of-band code; value is left untouched.
    if (sign && result == 0)
        return false;
    if (sign)
        result = -result;
    if (result > INT32_MAX)
        result = INT32_MAX;
    if (result < INT32_MIN)
        result = INT32_MIN;
    value = static_cast<int32_t>(result);
    return true;
}

// The leading 1 in prev keeps prefixes of different lengths apart and is subtracted at the end.
// With codeLength 3 and bits 1, 0, 1, prev goes 1, 3, 6, 13, and the ID is 13 - 8 = 5.
uint32_t JBIG2MQDecoder::DecodeIAID(uint8_t* states, int codeLength) {
    uint32_t prev = 1;
    for (int i = 0; i < codeLength; ++i)
        prev = (prev << 1) | uint32_t(DecodeBit(states[prev]));
    return prev - (uint32_t(1) << codeLength);
}
