#pragma once

#include "pdf/filters/JBIG2HuffmanEntry.h"

#include <cstddef>
#include <cstdint>

// Reads bit fields and Huffman codes most significant bit first from a segment's data in
// memory; past the end it sees 0xFF bytes.
class JBIG2HuffmanReader {
public:
    void Start(const uint8_t* data, size_t size, size_t position) {
        mData = data;
        mSize = size;
        mPosition = position;
        mBitCount = 0;
    }
    // Drops the buffered bits: reading goes on at the next byte boundary.
    void Reset() { mBitCount = 0; }
    // The byte position of the next unread byte.
    size_t GetPosition() const { return mPosition; }
    void SetPosition(size_t position) {
        mPosition = position;
        mBitCount = 0;
    }
    bool IsPastEnd() const { return mPosition > mSize; }

    uint32_t ReadBit() {
        if (mBitCount == 0) {
            mBuffer = mPosition < mSize ? mData[mPosition] : 0xFFu;
            ++mPosition;
            mBitCount = 8;
        }
        --mBitCount;
        return (mBuffer >> mBitCount) & 1u;
    }
    // n bits, n up to 32.
    uint32_t ReadBits(int n);
    // Decodes one value with table; false for the out-of-band code or no match.
    bool DecodeInt(const JBIG2HuffmanEntry* table, int32_t& value);

private:
    const uint8_t* mData = nullptr;
    size_t mSize = 0;
    size_t mPosition = 0;
    uint32_t mBuffer = 0;
    int mBitCount = 0;
};
