#include "pdf/filters/JBIG2Bitmap.h"

#include "core/streams/GException.h"
#include "pdf/filters/GFilterStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

void Reserve(std::vector<uint8_t>& data, int64_t size, uint8_t fill) {
    try {
        data.resize(static_cast<size_t>(size), fill);
    } catch (const std::bad_alloc&) {
        throw GMemoryException();
    }
}

// Eight pixels of row starting at pixel bit (which may lie outside the row: those are 0).
inline uint32_t EightBits(const uint8_t* row, int32_t bytesPerRow, int32_t bit) {
    const int32_t byte = bit >> 3;
    const int shift = bit & 7;
    uint32_t hi = 0;
    uint32_t lo = 0;
    if (byte >= 0 && byte < bytesPerRow)
        hi = row[byte];
    if (byte + 1 >= 0 && byte + 1 < bytesPerRow)
        lo = row[byte + 1];
    return (((hi << 8) | lo) >> (8 - shift)) & 0xFF;
}

inline uint8_t Apply(uint8_t dst, uint8_t src, uint8_t mask, int op) {
    uint8_t value;
    switch (op) {
    case JBIG2Bitmap::kOr:
        value = dst | src;
        break;
    case JBIG2Bitmap::kAnd:
        value = dst & src;
        break;
    case JBIG2Bitmap::kXor:
        value = dst ^ src;
        break;
    case JBIG2Bitmap::kXnor:
        value = static_cast<uint8_t>(~(dst ^ src));
        break;
    default:
        value = src;
        break;
    }
    return static_cast<uint8_t>((dst & ~mask) | (value & mask));
}

} // namespace

int64_t JBIG2Bitmap::ByteSize(int64_t width, int64_t height) {
    // Room is left above the width for the template offsets (at most 255 pixels) that are
    // added to coordinates.
    if (width < 0 || height < 0 || width > std::numeric_limits<int32_t>::max() - 512)
        return -1;
    const int64_t size = height * ((width + 7) / 8);
    return size > std::numeric_limits<int32_t>::max() ? -1 : size;
}

JBIG2Bitmap::JBIG2Bitmap(uint32_t segmentNumber, int32_t width, int32_t height)
    : JBIG2Segment(segmentNumber), mWidth(width), mHeight(height), mBytesPerRow(0) {
    const int64_t size = ByteSize(width, height);
    if (size < 0)
        throw GSimpleException(GFilterStream::kInvalidDataToDecode);
    mBytesPerRow = (width + 7) / 8;
    Reserve(mData, size, 0);
}

JBIG2Bitmap::~JBIG2Bitmap() = default;

void JBIG2Bitmap::Fill(int pixel) {
    std::fill(mData.begin(), mData.end(), pixel ? 0xFF : 0x00);
}

void JBIG2Bitmap::Combine(const JBIG2Bitmap& source, int32_t x, int32_t y, int op) {
    const int64_t x0 = std::max<int64_t>(x, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(x) + source.mWidth, mWidth);
    const int64_t y0 = std::max<int64_t>(y, 0);
    const int64_t y1 = std::min<int64_t>(int64_t(y) + source.mHeight, mHeight);
    if (x0 >= x1 || y0 >= y1)
        return;
    const int32_t firstByte = static_cast<int32_t>(x0 >> 3);
    const int32_t lastByte = static_cast<int32_t>((x1 - 1) >> 3);
    const uint8_t headMask = static_cast<uint8_t>(0xFF >> (x0 & 7));
    const uint8_t tailMask = static_cast<uint8_t>(0xFF << (7 - ((x1 - 1) & 7)));
    // The source bit under the first pixel of destination byte firstByte.
    const int32_t bitOffset = static_cast<int32_t>(int64_t(firstByte) * 8 - x);
    const bool aligned = (bitOffset & 7) == 0;
    for (int64_t dy = y0; dy < y1; ++dy) {
        uint8_t* dst = GetRow(static_cast<int32_t>(dy));
        const uint8_t* src = source.GetRow(static_cast<int32_t>(dy - y));
        int32_t bit = bitOffset;
        for (int32_t b = firstByte; b <= lastByte; ++b, bit += 8) {
            uint8_t mask = 0xFF;
            if (b == firstByte)
                mask &= headMask;
            if (b == lastByte)
                mask &= tailMask;
            uint32_t bits;
            if (aligned && bit >= 0 && (bit >> 3) < source.mBytesPerRow)
                bits = src[bit >> 3];
            else
                bits = EightBits(src, source.mBytesPerRow, bit);
            dst[b] = Apply(dst[b], static_cast<uint8_t>(bits), mask, op);
        }
    }
}

std::unique_ptr<JBIG2Bitmap> JBIG2Bitmap::Slice(int32_t x, int32_t y, int32_t width,
                                                int32_t height) const {
    auto slice = std::make_unique<JBIG2Bitmap>(0, width, height);
    if (x > std::numeric_limits<int32_t>::min() && y > std::numeric_limits<int32_t>::min())
        slice->Combine(*this, -x, -y, kReplace);
    return slice;
}

void JBIG2Bitmap::Grow(int32_t height, int pixel) {
    if (height <= mHeight)
        return;
    const int64_t size = ByteSize(mWidth, height);
    if (size < 0)
        throw GSimpleException(GFilterStream::kInvalidDataToDecode);
    Reserve(mData, size, pixel ? 0xFF : 0x00);
    mHeight = height;
}

void JBIG2Bitmap::CopyRow(int32_t to, int32_t from) {
    // A bitmap 0 pixels wide has rows of no bytes and no storage at all.
    if (mBytesPerRow == 0)
        return;
    std::memcpy(GetRow(to), GetRow(from), static_cast<size_t>(mBytesPerRow));
}
