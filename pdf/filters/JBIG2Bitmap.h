#pragma once

#include "pdf/filters/JBIG2Segment.h"

#include <cstdint>
#include <memory>
#include <vector>

// A bilevel image, rows top to bottom, most significant bit first, 1 = black; rows are padded
// to whole bytes.
class JBIG2Bitmap : public JBIG2Segment {
public:
    enum Operator { kOr = 0, kAnd = 1, kXor = 2, kXnor = 3, kReplace = 4 };

    // The byte size of a width x height bitmap, or -1 when a side is negative or the size (or
    // a coordinate plus a template offset) does not fit 32-bit signed arithmetic.
    static int64_t ByteSize(int64_t width, int64_t height);

    // All pixels 0. Sizes that ByteSize refuses throw kInvalidDataToDecode; memory that cannot
    // be had throws GMemoryException.
    JBIG2Bitmap(uint32_t segmentNumber, int32_t width, int32_t height);
    ~JBIG2Bitmap() override;
    Kind GetKind() const override { return kBitmap; }

    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    int32_t GetBytesPerRow() const { return mBytesPerRow; }
    uint8_t* GetRow(int32_t y) { return mData.data() + static_cast<size_t>(y) * mBytesPerRow; }
    const uint8_t* GetRow(int32_t y) const {
        return mData.data() + static_cast<size_t>(y) * mBytesPerRow;
    }
    const uint8_t* GetData() const { return mData.data(); }
    int64_t GetByteSize() const { return static_cast<int64_t>(mData.size()); }

    // 0 outside the bitmap.
    int GetPixel(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return 0;
        return (GetRow(y)[x >> 3] >> (7 - (x & 7))) & 1;
    }
    // Inside the bitmap only.
    void SetPixel(int32_t x, int32_t y) {
        GetRow(y)[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    }

    // Every pixel, padding bits included, to pixel.
    void Fill(int pixel);
    // Places source with its top-left corner at (x, y), clipped; only covered pixels change.
    void Combine(const JBIG2Bitmap& source, int32_t x, int32_t y, int op);
    // The part at (x, y) of width x height; pixels outside this bitmap are 0.
    std::unique_ptr<JBIG2Bitmap> Slice(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // Adds rows of pixel at the bottom up to height; a smaller height does nothing.
    void Grow(int32_t height, int pixel);
    void CopyRow(int32_t to, int32_t from);

private:
    int32_t mWidth;
    int32_t mHeight;
    int32_t mBytesPerRow;
    std::vector<uint8_t> mData;
};
