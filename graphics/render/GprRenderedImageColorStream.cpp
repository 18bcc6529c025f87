#include "graphics/render/GprRenderedImageColorStream.h"

#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderedImage.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

bool sKeepSharedRuns = true;
bool sFusedRowBytes = true;
bool sUnwrittenRunsAtOnce = true;
bool sStraightPaperReads = true;

} // namespace

void GprRenderedImageColorStream::SetKeptSharedRuns(bool on) {
    sKeepSharedRuns = on;
}

void GprRenderedImageColorStream::SetFusedRowBytes(bool on) {
    sFusedRowBytes = on;
}

void GprRenderedImageColorStream::SetUnwrittenRunsAtOnce(bool on) {
    sUnwrittenRunsAtOnce = on;
}

void GprRenderedImageColorStream::SetStraightPaperReads(bool on) {
    sStraightPaperReads = on;
}

GprRenderedImageColorStream::GprRenderedImageColorStream(GprRenderedImage* image, int32_t kind,
                                                         int32_t channel)
    : GprRenderedImageByteStream(image), mKind(kind), mChannel(-1) {
    if (channel >= 0) {
        if (kind == kAllChannels || kind == kProcessChannels)
            mChannel = channel;
        else if (kind == kSpotChannels)
            mChannel = channel + mProcessCount;
    }
    SetChannelRange();
}

void GprRenderedImageColorStream::SetChannelRange() {
    // The kind and the channel stay what the stream was made with: the bytes per pixel and the
    // channels each pixel gives are worked out once rather than at every read.
    mFrom = 0;
    mCount = GetStride();
    if (mChannel >= 0) {
        mFrom = mChannel;
        mCount = 1;
    } else if (mKind == kProcessChannels) {
        mCount = mProcessCount;
    } else if (mKind == kSpotChannels) {
        mFrom = mProcessCount;
        mCount = mSpotCount;
    }
    mBytesPerPixel = ComputeBytesPerPixel();
}

GprRenderedImageColorStream::~GprRenderedImageColorStream() = default;

GInStream* GprRenderedImageColorStream::Clone() {
    return new GprRenderedImageColorStream(*this);
}

int32_t GprRenderedImageColorStream::ComputeBytesPerPixel() const {
    if (mChannel >= 0)
        return 1;
    switch (mKind) {
    case kAllChannels:
        return mProcessCount + mSpotCount;
    case kProcessChannels:
        return mProcessCount;
    case kSpotChannels:
        return mSpotCount;
    default:
        return 0;
    }
}

void GprRenderedImageColorStream::FetchPixels(int64_t first, int64_t end) {
    mFirst = first;
    mEnd = std::max(first, std::min(end, mImage->GetPixelCount()));
}

void GprRenderedImageColorStream::ConvertRun(const double* values, int32_t pixels, bool repeated,
                                             int64_t source, uint8_t* bytes) {
    if (source < 0 || repeated || !sKeepSharedRuns) {
        ConvertValues(values, pixels, repeated, bytes);
        return;
    }
    const size_t length = size_t(pixels) * size_t(mBytesPerPixel);
    if (source == mKeptSource && mKeptBytes.size() == length) {
        std::memcpy(bytes, mKeptBytes.data(), length);
        return;
    }
    ConvertValues(values, pixels, repeated, bytes);
    mKeptSource = source;
    mKeptBytes.assign(bytes, bytes + length);
}

void GprRenderedImageColorStream::ConvertRow(const GprRaster& band, int32_t y, int32_t xFrom,
                                             int32_t xTo, const double* paper, int64_t source,
                                             uint8_t* bytes) {
    const size_t length = size_t(xTo - xFrom) * size_t(mBytesPerPixel);
    const bool keep = source >= 0 && sKeepSharedRuns;
    if (keep && source == mKeptSource && mKeptBytes.size() == length) {
        std::memcpy(bytes, mKeptBytes.data(), length);
        return;
    }
    band.FlattenedRowBytes(y, xFrom, xTo, paper, bytes);
    if (keep) {
        mKeptSource = source;
        mKeptBytes.assign(bytes, bytes + length);
    }
}

void GprRenderedImageColorStream::ConvertValues(const double* values, int32_t pixels, bool repeated,
                                                uint8_t* bytes) {
    const int32_t stride = GetStride();
    const int32_t from = mFrom;
    const int32_t count = mCount;
    if (repeated && pixels > 0) {
        for (int32_t k = 0; k < count; ++k)
            bytes[k] = ValueToByte(values[from + k]);
        mRepeated.Write(bytes, count, pixels, bytes);
        return;
    }
    if (from == 0 && count == stride) {
        // Every value of the run, one after the other.
        ValuesToBytes(values, int64_t(pixels) * stride, bytes);
        return;
    }
    int64_t at = 0;
    for (int32_t i = 0; i < pixels; ++i) {
        const double* pixel = values + int64_t(i) * stride + from;
        int32_t k = 0;
        for (; k + 4 <= count; k += 4) {
            bytes[at] = ValueToByte(pixel[k]);
            bytes[at + 1] = ValueToByte(pixel[k + 1]);
            bytes[at + 2] = ValueToByte(pixel[k + 2]);
            bytes[at + 3] = ValueToByte(pixel[k + 3]);
            at += 4;
        }
        for (; k < count; ++k)
            bytes[at++] = ValueToByte(pixel[k]);
    }
}

bool GprRenderedImageColorStream::WriteUnwrittenRun(uint8_t* out) {
    if (mFirst < mUnwrittenFrom || mEnd > mUnwrittenTo) {
        int64_t runEnd = 0;
        const double* pixel = mImage->FindUnwrittenRun(mFirst, mEnd, &runEnd);
        if (!pixel)
            return false;
        mUnwrittenBytes.resize(size_t(mCount));
        for (int32_t k = 0; k < mCount; ++k)
            mUnwrittenBytes[size_t(k)] = ValueToByte(pixel[mFrom + k]);
        mUnwrittenFill = mUnwrittenBytes[0];
        for (int32_t k = 1; k < mCount; ++k)
            if (mUnwrittenBytes[size_t(k)] != mUnwrittenBytes[0])
                mUnwrittenFill = -1;
        mUnwrittenFrom = mFirst;
        mUnwrittenTo = runEnd;
    }
    // Paper of one byte value throughout is one fill there.
    mRepeated.Write(mUnwrittenBytes.data(), mCount, mEnd - mFirst, out);
    return true;
}

int32_t GprRenderedImageColorStream::Read(GBuffer& out, int32_t n) {
    // The rows of margins and blank pages: the read's pixels are the run's, one pixel's bytes.
    // (A run is found only by a read that had mCount bytes a pixel, mBytesPerPixel of them.)
    const int32_t bytesPerPixel = mBytesPerPixel;
    if (sStraightPaperReads && n > 0 && bytesPerPixel > 0 && mLeftover.Length() == 0 &&
        n % bytesPerPixel == 0 && mPosition >= mUnwrittenFrom &&
        mPosition + n / bytesPerPixel <= mUnwrittenTo) {
        const int64_t pixels = n / bytesPerPixel;
        out.SetLength(n);
        uint8_t* bytes = reinterpret_cast<uint8_t*>(out.WritableCStr());
        if (mUnwrittenFill >= 0 && GprRepeatedPixelBytes::IsUniformFill())
            GprRepeatedPixelBytes::Fill(bytes, uint8_t(mUnwrittenFill), int64_t(n));
        else
            mRepeated.Write(mUnwrittenBytes.data(), mCount, pixels, bytes);
        mPosition += pixels;
        return n;
    }
    return GprRenderedImageByteStream::Read(out, n);
}

void GprRenderedImageColorStream::ConvertPixels(GBuffer& out) {
    const int32_t stride = GetStride();
    const int32_t bytesPerPixel = mBytesPerPixel;
    // A channel index beyond the stride delivers nothing rather than read past the values.
    if (stride <= 0 || bytesPerPixel <= 0 || mChannel >= stride || mEnd <= mFirst)
        return;
    // The bytes of every pixel asked for, written in place run after run: the buffer takes its
    // final length once rather than growing by each run. (Beyond what a buffer holds, SetLength
    // fails as the growth did.)
    const int32_t at = out.Length();
    const int64_t bytes = (mEnd - mFirst) * int64_t(bytesPerPixel);
    const int64_t length = int64_t(at) + bytes;
    if (length > int64_t(std::numeric_limits<int32_t>::max()) - 2) {
        out.SetLength(std::numeric_limits<int32_t>::max());
        return;
    }
    out.SetLength(int32_t(length));
    // Margins and blank pages: the pixels' bytes are those of one pixel, no run to visit.
    if (sUnwrittenRunsAtOnce &&
        WriteUnwrittenRun(reinterpret_cast<uint8_t*>(out.WritableCStr()) + at))
        return;
    struct Runs {
        GprRenderedImageColorStream* stream;
        uint8_t* next;
        int32_t bytesPerPixel;
    } runs{this, reinterpret_cast<uint8_t*>(out.WritableCStr()) + at, bytesPerPixel};
    uint8_t* const start = runs.next;
    try {
        mImage->VisitColorValues(
            mFirst, mEnd,
            [](void* context, const double* values, int32_t pixels, bool repeated, int64_t source) {
                Runs& r = *static_cast<Runs*>(context);
                r.stream->ConvertRun(values, pixels, repeated, source, r.next);
                r.next += int64_t(pixels) * r.bytesPerPixel;
            },
            &runs,
            // Every channel of a row in one pass, straight from the planes to the bytes.
            sFusedRowBytes && mFrom == 0 && mCount == stride
                ? [](void* context, const GprRaster& band, int32_t y, int32_t xFrom, int32_t xTo,
                     const double* paper, int64_t source) {
                      Runs& r = *static_cast<Runs*>(context);
                      r.stream->ConvertRow(band, y, xFrom, xTo, paper, source, r.next);
                      r.next += int64_t(xTo - xFrom) * r.bytesPerPixel;
                  }
                : GprRenderedImage::ColorRowVisitor(nullptr));
    } catch (...) {
        // The buffer ends after the runs converted.
        out.SetLength(at + int32_t(runs.next - start));
        throw;
    }
    if (runs.next - start != bytes)
        out.SetLength(at + int32_t(runs.next - start));
}
