#include "graphics/render/GprRenderedImageColorStream.h"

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

void GprRenderedImageColorStream::ConvertPixels(GBuffer& out) {
    const int32_t stride = GetStride();
    if (stride <= 0)
        return;
    const int32_t pixels = mValues.GetCount() / stride;
    const int32_t bytesPerPixel = GetBytesPerPixel();
    // A channel index beyond the stride delivers nothing rather than read past the values.
    if (bytesPerPixel <= 0 || mChannel >= stride)
        return;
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
    int32_t at = out.Length();
    out.SetLength(at + pixels * count);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(out.WritableCStr());
    const double* values = mValues.GetElements();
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
