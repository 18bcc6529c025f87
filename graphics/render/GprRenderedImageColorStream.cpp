#include "graphics/render/GprRenderedImageColorStream.h"

#include "graphics/render/GprRenderedImage.h"

#include <algorithm>
#include <cstring>
#include <limits>

GprRenderedImageColorStream::GprRenderedImageColorStream(GprRenderedImage* image, int32_t kind,
                                                         int32_t channel)
    : GprRenderedImageByteStream(image), mKind(kind), mChannel(-1) {
    if (channel < 0)
        return;
    if (kind == kAllChannels || kind == kProcessChannels)
        mChannel = channel;
    else if (kind == kSpotChannels)
        mChannel = channel + mProcessCount;
}

GprRenderedImageColorStream::~GprRenderedImageColorStream() = default;

GInStream* GprRenderedImageColorStream::Clone() {
    return new GprRenderedImageColorStream(*this);
}

int32_t GprRenderedImageColorStream::GetBytesPerPixel() const {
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
                                             uint8_t* bytes) {
    const int32_t stride = GetStride();
    int32_t from = 0;
    int32_t count = stride;
    if (mChannel >= 0) {
        from = mChannel;
        count = 1;
    } else if (mKind == kProcessChannels) {
        count = mProcessCount;
    } else if (mKind == kSpotChannels) {
        from = mProcessCount;
        count = mSpotCount;
    }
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

void GprRenderedImageColorStream::ConvertPixels(GBuffer& out) {
    const int32_t stride = GetStride();
    const int32_t bytesPerPixel = GetBytesPerPixel();
    // A channel index beyond the stride delivers nothing rather than read past the values.
    if (stride <= 0 || bytesPerPixel <= 0 || mChannel >= stride || mEnd <= mFirst)
        return;
    struct Runs {
        GprRenderedImageColorStream* stream;
        GBuffer* out;
        int32_t bytesPerPixel;
    } runs{this, &out, bytesPerPixel};
    // The runs append to the buffer one after the other: room for all of them at once, where
    // growing by each run's bytes would copy what is there again at every run.
    // (Beyond what a buffer holds, the runs' growth fails as it did.)
    const int64_t room = int64_t(out.Length()) + (mEnd - mFirst) * int64_t(bytesPerPixel);
    if (room <= std::numeric_limits<int32_t>::max() - 2)
        out.Reserve(int32_t(room));
    mImage->VisitColorValues(
        mFirst, mEnd,
        [](void* context, const double* values, int32_t pixels, bool repeated) {
            Runs& r = *static_cast<Runs*>(context);
            const int32_t at = r.out->Length();
            r.out->SetLength(at + pixels * r.bytesPerPixel);
            r.stream->ConvertRun(values, pixels, repeated,
                                 reinterpret_cast<uint8_t*>(r.out->WritableCStr()) + at);
        },
        &runs);
}
