#include "pdf/filters/GPNGEncode.h"

#include "core/streams/GStreamHelpers.h"

#include <cstring>

GPNGEncode::GPNGEncode(GInStream* source, bool ownsSource, int32_t columns, int32_t colors,
                       int32_t bitsPerComponent, uint8_t tag)
    : GFilterStream(source, ownsSource), mTag(tag),
      mRowLength(CheckedRowLength(columns, colors, bitsPerComponent)),
      mPixelLength(CheckedRowLength(1, colors, bitsPerComponent)), mFilteredPosition(0),
      mFinished(false) {}

int32_t GPNGEncode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (mFinished)
        return -1;
    if (n <= 0)
        return 0;
    out.Reserve(n);
    for (;;) {
        const int32_t left = mFiltered.Length() - mFilteredPosition;
        const int32_t room = n - out.Length();
        const int32_t take = left < room ? left : room;
        out.Append(mFiltered.Data() + mFilteredPosition, take);
        mFilteredPosition += take;
        if (out.Length() >= n)
            break;
        if (!ReadRowInBlocks(mRow, mRowLength)) {
            mFinished = true;
            break;
        }
        const int32_t length = mRow.Length();
        if (mPreviousRow.Length() < length) {
            // Zeros above the first row, sized by the data rather than by the parameters.
            const int32_t had = mPreviousRow.Length();
            mPreviousRow.SetLength(length);
            std::memset(mPreviousRow.WritableCStr() + had, 0, static_cast<size_t>(length - had));
        }
        mFiltered.SetLength(length);
        FilterRow(reinterpret_cast<const uint8_t*>(mRow.Data()),
                  reinterpret_cast<const uint8_t*>(mPreviousRow.Data()), length, mPixelLength,
                  reinterpret_cast<uint8_t*>(mFiltered.WritableCStr()));
        std::memcpy(mPreviousRow.WritableCStr(), mRow.Data(), static_cast<size_t>(length));
        mFilteredPosition = 0;
        out.AppendByte(mTag);
    }
    return out.Length() > 0 ? out.Length() : -1;
}
