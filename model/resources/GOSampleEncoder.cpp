#include "model/resources/GOSampleEncoder.h"

#include "model/GOException.h"
#include "model/resources/GOUniformColorSpace.h"

#include <cmath>

GOSampleEncoder::GOSampleEncoder(GOColorSpaceResource& space, int32_t bitsPerComponent)
    : mBitsPerComponent(bitsPerComponent), mMaxSample(0) {
    if (bitsPerComponent < 1 || bitsPerComponent > 32)
        throw GOSimpleException(1116017);
    GTable<double> ranges;
    auto* uniform = space.IsUniform() ? dynamic_cast<GOUniformColorSpace*>(&space) : nullptr;
    if (uniform) {
        uniform->GetComponentRanges(ranges);
    } else {
        ranges.Append(0.0);
        ranges.Append(1.0);
    }
    SetRanges(ranges);
}

GOSampleEncoder::GOSampleEncoder(const GOSampleEncoder& other)
    : mMinima(other.mMinima), mBitsPerComponent(other.mBitsPerComponent),
      mMaxSample(other.mMaxSample), mScales(other.mScales) {
    mOutput.SetLength(other.mOutput.Length());
}

void GOSampleEncoder::SetRanges(const GTable<double>& ranges) {
    // 2^bits - 0.5 truncated: 1, 3, 15, 255, 65535, and 2^32 - 1 for 32 bits, which needs the
    // wider type.
    mMaxSample = static_cast<int64_t>(std::ldexp(1.0, mBitsPerComponent) - 0.5);
    const double maximum = static_cast<double>(mMaxSample);
    for (int32_t i = 0; i + 1 < ranges.GetCount(); i += 2) {
        const double width = ranges[i + 1] - ranges[i];
        mMinima.Append(ranges[i]);
        // A range of no width would scale by infinity; all its samples are the minimum.
        mScales.Append(width != 0 ? maximum / width : 0.0);
    }
    mOutput.SetLength(mMinima.GetCount() * BytesPerComponent());
}

const GBuffer& GOSampleEncoder::Encode(const GTable<double>& components) {
    const int32_t bytes = BytesPerComponent();
    const int32_t count =
        components.GetCount() < mMinima.GetCount() ? components.GetCount() : mMinima.GetCount();
    char* out = mOutput.WritableCStr();
    for (int32_t i = 0; i < count; ++i) {
        const double v = std::trunc((components[i] - mMinima[i]) * mScales[i] + 0.5);
        uint64_t sample;
        // Below 8 bits an overflowing sample is written as 255 and the caller's packing masks
        // it; from 9 bits on it is the maximum sample. NaN counts as below.
        if (!(v >= 0))
            sample = 0;
        else if (v > static_cast<double>(mMaxSample))
            sample = bytes == 1 ? 255 : static_cast<uint64_t>(mMaxSample);
        else
            sample = static_cast<uint64_t>(v);
        for (int32_t b = 0; b < bytes; ++b)
            out[i * bytes + b] = static_cast<char>((sample >> (8 * (bytes - 1 - b))) & 0xFF);
    }
    return mOutput;
}
