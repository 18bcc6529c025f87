#include "model/content/GOImageSampleDecoder.h"

#include "model/GOException.h"
#include "model/GOImageInterface.h"
#include "model/resources/GOUniformColorSpace.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kCouldNotGetDecode = 1116015;
constexpr int32_t kCouldNotGetBits = 1116017;

int32_t SampleBytesOfDecoder(int32_t bits) {
    return bits <= 8 ? 1 : bits / 8;
}

} // namespace

GOImageSampleDecoder::GOImageSampleDecoder(GOImageInterface& image)
    : mBits(image.GetBitsPerComponent()) {
    switch (mBits) {
    case 1:
    case 2:
    case 4:
    case 8:
        mTableSize = 256;
        break;
    case 16:
        mTableSize = 65536;
        break;
    case 32:
        break;
    default:
        throw GOSimpleException(kCouldNotGetBits);
    }
    GTable<double> decode;
    const bool own = image.GetDecode(decode);
    const bool mask = image.IsImageMask();
    if (mask) {
        mComponents = 1;
    } else {
        GOColorSpaceResource* space = image.GetColorSpace();
        auto* uniform =
            space && space->IsUniform() ? dynamic_cast<GOUniformColorSpace*>(space) : nullptr;
        mComponents = uniform ? uniform->GetComponentRanges(mRanges) : decode.GetCount() / 2;
    }
    // A file's own Decode may be short for its colour space: its pairs cannot be guessed, so
    // the default pairs stand in for the whole array.
    if (own && decode.GetCount() < 2 * mComponents)
        image.GetDefaultDecode(decode);
    if (mComponents < 1 || decode.GetCount() < 2 * mComponents)
        throw GOSimpleException(kCouldNotGetDecode);
    const double maximum = std::ldexp(1.0, mBits) - 1.0;
    for (int32_t c = 0; c < mComponents; ++c) {
        mOffsets.Append(decode[2 * c]);
        mScales.Append((decode[2 * c + 1] - decode[2 * c]) / maximum);
    }
    if (mTableSize > 0) {
        mLookup.resize(size_t(mTableSize) * size_t(mComponents));
        for (int32_t c = 0; c < mComponents; ++c) {
            double* table = mLookup.data() + size_t(c) * size_t(mTableSize);
            for (int32_t j = 0; j < mTableSize; ++j)
                table[j] = Clamped(c, mOffsets[c] + j * mScales[c]);
        }
    }
    mPixel.Resize(mComponents);
}

double GOImageSampleDecoder::Clamped(int32_t component, double value) const {
    if (mRanges.GetCount() != 2 * mComponents)
        return value;
    return std::min(std::max(value, mRanges[2 * component]), mRanges[2 * component + 1]);
}

void GOImageSampleDecoder::Decode(const uint8_t* bytes, int32_t length,
                                  GTable<double>& values) const {
    const int32_t sampleBytes = SampleBytesOfDecoder(mBits);
    const int32_t count = length / sampleBytes;
    if (values.GetCount() != count)
        values.Resize(count);
    double* out = values.GetElements();
    int32_t c = 0;
    if (mBits <= 8) {
        for (int32_t k = 0; k < count; ++k) {
            out[k] = mLookup[size_t(c) * 256 + bytes[k]];
            if (++c == mComponents)
                c = 0;
        }
    } else if (mBits == 16) {
        for (int32_t k = 0; k < count; ++k) {
            const uint32_t sample = (uint32_t(bytes[2 * k]) << 8) | bytes[2 * k + 1];
            out[k] = mLookup[size_t(c) * 65536 + sample];
            if (++c == mComponents)
                c = 0;
        }
    } else {
        for (int32_t k = 0; k < count; ++k) {
            const uint8_t* s = bytes + 4 * size_t(k);
            const uint32_t sample = (uint32_t(s[0]) << 24) | (uint32_t(s[1]) << 16) |
                                    (uint32_t(s[2]) << 8) | uint32_t(s[3]);
            out[k] = Clamped(c, sample * mScales[c] + mOffsets[c]);
            if (++c == mComponents)
                c = 0;
        }
    }
}

const GTable<double>& GOImageSampleDecoder::DecodePixel(const uint8_t* bytes) {
    Decode(bytes, mComponents * SampleBytesOfDecoder(mBits), mPixel);
    return mPixel;
}
