#include "pdf/filters/GPNGOptiDecode.h"

#include "core/streams/GStreamHelpers.h"
#include "pdf/filters/GPNGPaeth.h"

#include <algorithm>
#include <cstring>

GPNGOptiDecode::GPNGOptiDecode(GInStream& source, int32_t columns, int32_t colors,
                               int32_t bitsPerComponent)
    : GPNGOptiDecode(&source, false, columns, colors, bitsPerComponent) {}

GPNGOptiDecode::GPNGOptiDecode(GInStream* source, int32_t columns, int32_t colors,
                               int32_t bitsPerComponent)
    : GPNGOptiDecode(source, true, columns, colors, bitsPerComponent) {}

GPNGOptiDecode::GPNGOptiDecode(GInStream* source, bool ownsSource, int32_t columns, int32_t colors,
                               int32_t bitsPerComponent)
    : GFilterStream(source, ownsSource),
      mRowLength(CheckedRowLength(columns, colors, bitsPerComponent)),
      mPixelLength(CheckedRowLength(1, colors, bitsPerComponent)), mTag(-1), mFill(0),
      mHasAbove(false) {}

GPNGOptiDecode::GPNGOptiDecode(GInStream* source, const GPNGOptiDecode& other)
    : GFilterStream(source, true), mRowLength(other.mRowLength), mPixelLength(other.mPixelLength),
      mTag(other.mTag), mFill(other.mFill), mHasAbove(other.mHasAbove), mPending(other.mPending),
      mPreviousRow(other.mPreviousRow), mRow(other.mRow) {}

GInStream* GPNGOptiDecode::Clone() {
    GInStream* source = mSource->Clone();
    return source ? new GPNGOptiDecode(source, *this) : nullptr;
}

void GPNGOptiDecode::Rewind() {
    mSource->Rewind();
    mPending.SetLength(0);
    mTag = -1;
    mFill = 0;
    mHasAbove = false;
    SetDamaged(false);
}

void GPNGOptiDecode::GrowRow(int32_t length) {
    if (length <= mRow.Length())
        return;
    // Doubling keeps the copies linear while a long row trickles in.
    int64_t grown = std::max<int64_t>(length, int64_t(mRow.Length()) * 2);
    grown = std::min<int64_t>(grown, mRowLength);
    GBuffer bigger;
    bigger.SetLength(static_cast<int32_t>(grown));
    if (mFill > 0)
        std::memcpy(bigger.WritableCStr(), mRow.Data(), static_cast<size_t>(mFill));
    mRow.Swap(bigger);
}

void GPNGOptiDecode::DecodeSpan(const uint8_t* in, int32_t from, int32_t to) {
    auto* row = reinterpret_cast<uint8_t*>(mRow.WritableCStr());
    const auto* above = mHasAbove ? reinterpret_cast<const uint8_t*>(mPreviousRow.Data()) : nullptr;
    const int32_t p = mPixelLength;
    // Bytes of the first pixel have no left neighbour: [from, split) of them here.
    const int32_t split = std::max(from, std::min(to, p));
    in -= from;
    switch (mTag) {
    case 1:
        for (int32_t i = from; i < split; ++i)
            row[i] = in[i];
        for (int32_t i = split; i < to; ++i)
            row[i] = static_cast<uint8_t>(in[i] + row[i - p]);
        break;
    case 2:
        if (!above) {
            std::memcpy(row + from, in + from, static_cast<size_t>(to - from));
            break;
        }
        for (int32_t i = from; i < to; ++i)
            row[i] = static_cast<uint8_t>(in[i] + above[i]);
        break;
    case 3:
        if (!above) {
            for (int32_t i = from; i < split; ++i)
                row[i] = in[i];
            for (int32_t i = split; i < to; ++i)
                row[i] = static_cast<uint8_t>(in[i] + row[i - p] / 2);
            break;
        }
        for (int32_t i = from; i < split; ++i)
            row[i] = static_cast<uint8_t>(in[i] + above[i] / 2);
        for (int32_t i = split; i < to; ++i)
            row[i] = static_cast<uint8_t>(in[i] + (row[i - p] + above[i]) / 2);
        break;
    case 4:
        // With no left neighbour the upper left is missing too, and Paeth(0, b, 0) is b; with no
        // row above, Paeth(a, 0, 0) is a.
        if (!above) {
            for (int32_t i = from; i < split; ++i)
                row[i] = in[i];
            for (int32_t i = split; i < to; ++i)
                row[i] = static_cast<uint8_t>(in[i] + row[i - p]);
            break;
        }
        for (int32_t i = from; i < split; ++i)
            row[i] = static_cast<uint8_t>(in[i] + above[i]);
        for (int32_t i = split; i < to; ++i)
            row[i] = static_cast<uint8_t>(in[i] + PNGPaeth(row[i - p], above[i], above[i - p]));
        break;
    default:
        // 0, and the tags no PNG filter has: the row is stored as it is.
        std::memcpy(row + from, in + from, static_cast<size_t>(to - from));
        break;
    }
}

void GPNGOptiDecode::DecodeInput(GBuffer& out) {
    const auto* in = reinterpret_cast<const uint8_t*>(mInput.Data());
    const int32_t got = mInput.Length();
    int32_t at = 0;
    while (at < got) {
        if (mTag < 0) {
            mTag = in[at++];
            mFill = 0;
            continue;
        }
        const int32_t take = std::min(mRowLength - mFill, got - at);
        GrowRow(mFill + take);
        DecodeSpan(in + at, mFill, mFill + take);
        out.Append(mRow.Data() + mFill, take);
        mFill += take;
        at += take;
        if (mFill == mRowLength) {
            mRow.Swap(mPreviousRow);
            mHasAbove = true;
            mTag = -1;
            mFill = 0;
        }
    }
}

void GPNGOptiDecode::EndOfData() {
    // A row whose tag came but not all of its bytes: what decoded is delivered, but the data
    // is not whole.
    if (mTag >= 0)
        SetDamaged(true);
}

int32_t GPNGOptiDecode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    out.Swap(mPending);
    const int64_t tagged = int64_t(mRowLength) + 1;
    while (out.Length() < n) {
        // As much as the caller still needs, with the tag bytes of its rows, in requests no
        // larger than a block; since the source fills every request unless its data ends, this
        // reads what row-by-row requests would.
        const int64_t missing = int64_t(n) - out.Length();
        const int64_t wanted = (missing + mRowLength - 1) / mRowLength * tagged + 1;
        const int32_t request = static_cast<int32_t>(std::min<int64_t>(wanted, kBlockSize));
        if (mSource->Read(mInput, request) <= 0) {
            EndOfData();
            break;
        }
        DecodeInput(out);
        if (mInput.Length() < request) {
            EndOfData();
            break;
        }
    }
    if (out.Length() > n) {
        mPending.Assign(out.Data() + n, out.Length() - n);
        out.SetLength(n);
    }
    return out.Length() > 0 ? out.Length() : -1;
}
