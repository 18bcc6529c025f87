#include "pdf/filters/GBitExpander.h"

#include "core/streams/GStreamHelpers.h"
#include "pdf/filters/GImageSampleLayout.h"

#include <algorithm>

GBitExpander::GBitExpander(GInStream& source, int32_t bits) : GBitExpander(&source, false, bits) {}

GBitExpander::GBitExpander(GInStream* source, int32_t bits)
    : GBitExpander(source, source != nullptr, bits) {}

GBitExpander::GBitExpander(GInStream* source, bool ownsSource, int32_t bits)
    : GFilterStream(source, ownsSource), mBits(bits), mSamplesPerByte(1) {
    // A refused adopted source goes with the base.
    GImageSampleLayout::CheckBits(bits, true);
    if (bits < 8)
        mSamplesPerByte = 8 / bits;
}

GBitExpander::~GBitExpander() = default;

GInStream* GBitExpander::Clone() {
    GInStream* source = mSource ? mSource->Clone() : nullptr;
    if (mSource && !source)
        return nullptr;
    return new GBitExpander(source, mBits);
}

void GBitExpander::Rewind() {
    if (mSource)
        mSource->Rewind();
    mHeldBack.SetLength(0);
}

int32_t GBitExpander::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0 || !mSource)
        return -1;
    if (mBits >= 8)
        return mSource->Read(out, n);
    const int32_t fromHeld = std::min(n, mHeldBack.Length());
    out.Append(mHeldBack.Data(), fromHeld);
    mHeldBack.Remove(0, fromHeld);
    const int32_t remaining = n - fromHeld;
    if (remaining > 0) {
        const int32_t wanted = remaining / mSamplesPerByte + (remaining % mSamplesPerByte ? 1 : 0);
        const int32_t got = mSource->Read(mPacked, wanted);
        if (got > 0) {
            const int64_t made = int64_t(got) * mSamplesPerByte;
            const int32_t start = out.Length();
            out.SetLength(static_cast<int32_t>(std::min<int64_t>(made, remaining)) + start);
            mHeldBack.SetLength(0);
            const auto* packed = reinterpret_cast<const uint8_t*>(mPacked.Data());
            const uint32_t mask = (1u << mBits) - 1;
            char* dst = out.WritableCStr() + start;
            int64_t k = 0;
            int32_t i = 0;
            // Bytes whose samples all go out: no check per sample.
            const int32_t whole =
                static_cast<int32_t>(std::min<int64_t>(got, remaining / mSamplesPerByte));
            if (mBits == 1) {
                for (; i < whole; ++i, k += 8) {
                    const uint32_t byte = packed[i];
                    for (int32_t b = 0; b < 8; ++b)
                        dst[k + b] = static_cast<char>((byte >> (7 - b)) & 1u);
                }
            } else {
                for (; i < whole; ++i) {
                    for (int32_t shift = 8 - mBits; shift >= 0; shift -= mBits, ++k)
                        dst[k] = static_cast<char>((packed[i] >> shift) & mask);
                }
            }
            for (; i < got; ++i) {
                for (int32_t shift = 8 - mBits; shift >= 0; shift -= mBits, ++k) {
                    const auto sample = static_cast<uint8_t>((packed[i] >> shift) & mask);
                    if (k < remaining)
                        dst[k] = static_cast<char>(sample);
                    else
                        mHeldBack.AppendByte(sample);
                }
            }
        }
    }
    return out.Length() > 0 ? out.Length() : -1;
}
