#include "pdf/filters/GTIFFPred2Stream.h"

#include "core/streams/GStreamHelpers.h"
#include "pdf/filters/GTIFFPredictor.h"

namespace {

int32_t CheckedBits(int32_t bits) {
    GTIFFPredictor::CheckBits(bits);
    return bits;
}

} // namespace

GTIFFPred2Stream::GTIFFPred2Stream(GInStream* source, bool ownsSource, int32_t columns,
                                   int32_t colors, int32_t bits)
    : GFilterStream(source, ownsSource), mColumns(columns), mColors(colors),
      mBits(CheckedBits(bits)), mRowLength(CheckedRowLength(columns, colors, bits)),
      mRowPosition(0), mEnded(false) {}

GTIFFPred2Stream::GTIFFPred2Stream(GInStream* source, const GTIFFPred2Stream& other)
    : GFilterStream(source, true), mColumns(other.mColumns), mColors(other.mColors),
      mBits(other.mBits), mRowLength(other.mRowLength), mRow(other.mRow),
      mRowPosition(other.mRowPosition), mEnded(other.mEnded) {}

void GTIFFPred2Stream::Restart() {
    mRow.SetLength(0);
    mRowPosition = 0;
    mEnded = false;
}

int32_t GTIFFPred2Stream::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (mEnded)
        return -1;
    if (n <= 0)
        return 0;
    out.Reserve(n);
    for (;;) {
        const int32_t left = mRow.Length() - mRowPosition;
        const int32_t room = n - out.Length();
        const int32_t take = left < room ? left : room;
        out.Append(mRow.Data() + mRowPosition, take);
        mRowPosition += take;
        if (out.Length() >= n)
            break;
        if (!ReadRowInBlocks(mRow, mRowLength)) {
            mRow.SetLength(0);
            mRowPosition = 0;
            mEnded = true;
            break;
        }
        TransformRow(reinterpret_cast<uint8_t*>(mRow.WritableCStr()), mRow.Length());
        mRowPosition = 0;
    }
    return out.Length() > 0 ? out.Length() : -1;
}
