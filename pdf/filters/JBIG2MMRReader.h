#pragma once

#include <cstddef>
#include <cstdint>

class JBIG2Bitmap;

// Decodes MMR (two-dimensional T.6) coded bitmaps from a segment's data in memory; past the
// end it sees 0 bits, which no code starts with, so decoding stops there.
class JBIG2MMRReader {
public:
    void Start(const uint8_t* data, size_t size, size_t position);
    // Fills bitmap (all 0 before) row by row. Then, with a known dataLength (bytes from the
    // start position), moves to its end; without one (negative), passes the end-of-block code
    // and moves to the next byte boundary. Rows after broken data stay 0.
    void DecodeBitmap(JBIG2Bitmap& bitmap, int64_t dataLength);
    // The byte position after the bitmap's data.
    size_t GetPosition() const { return mBytePosition; }

private:
    uint32_t Peek(int count) const;
    void Consume(int count) { mBitPosition += static_cast<uint64_t>(count); }
    // A run with its make-up codes; an invalid code drops one bit and counts as a run of 1.
    // -1 at the end of the data.
    int32_t ReadRun(int color);

    const uint8_t* mData = nullptr;
    size_t mSize = 0;
    size_t mStart = 0;
    uint64_t mBitPosition = 0;
    size_t mBytePosition = 0;
};
