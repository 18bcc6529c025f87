/*
 * Streams an image's samples after a linear remapping that builds the Decode array into the data.
 * The constructor derives one offset and one scale per component; Read then calls ReadUnit until
 * enough bytes are pending, and ReadUnit passes each sample through Map and packs it at the
 * original depth. Bytes left over wait in mPending for the next Read, and mEnded stays set until
 * Rewind.
 */
#include "visitors/fontsimages/GOImageDefaultDecode.h"

#include "core/geometry/GComparisonTolerance.h"
#include "model/GOException.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOImageBitExpander.h"
#include "pdf/filters/GImageSampleLayout.h"

#include <cmath>

namespace {
namespace imagedefaultdecode {

// The most bytes asked of the source at a time for pixels of 8 bits and more.
const int32_t kPixelsPerRead = 4096;

} // namespace imagedefaultdecode
} // namespace

GOImageDefaultDecode::GOImageDefaultDecode(GOImageInterface& image) {
    mBits = image.GetBitsPerComponent();
    mComponents = image.GetComponentCount();
    mWidth = image.GetSize().first;
    // Depth and size are checked before they enter the products below. A width below 1 is checked
    // as 1.
    GImageSampleLayout::CheckBits(mBits, true);
    GImageSampleLayout::CheckSize(mWidth < 1 ? 1 : mWidth, 1, mComponents);
    if (mBits < 8) {
        // The expander gives one byte per sample, so a source row has as many bytes as samples.
        // Five pixels of three 4-bit components are 15 source bytes, but 60 bits, or 8 bytes, when
        // packed.
        mSourceUnit = GImageSampleLayout::CheckedProduct(mComponents, mWidth);
        mPackedUnit = int32_t((int64_t(mSourceUnit) * mBits + 7) / 8);
        mSource = std::make_unique<GOImageBitExpander>(image, false);
    } else {
        mSourceUnit = mPackedUnit = mBits / 8 * mComponents;
        mSource = image.OpenDecodedData(false);
    }
    GTable<double> decode;
    image.GetDecode(decode);
    GTable<double> defaults;
    image.GetDefaultDecode(defaults);
    const double maximum = std::ldexp(1.0, mBits) - 1;
    for (int32_t i = 0; i < mComponents; ++i) {
        // Missing default entries count as 0 and 1, and missing Decode entries fall back to the
        // default, which leaves that component unchanged.
        const double e0 = 2 * i < defaults.GetCount() ? defaults[2 * i] : 0.0;
        const double e1 = 2 * i + 1 < defaults.GetCount() ? defaults[2 * i + 1] : 1.0;
        const double d0 = 2 * i < decode.GetCount() ? decode[2 * i] : e0;
        const double d1 = 2 * i + 1 < decode.GetCount() ? decode[2 * i + 1] : e1;
        const double range = e1 - e0;
        // A default range of zero cannot be divided by; offset and scale 0 make Map return 0 for
        // this component.
        if (GComparisonTolerance::IsNearlyEqual(range, 0.0)) {
            mOffsets.Append(0.0);
            mScales.Append(0.0);
            continue;
        }
        // Solves d0 + s * (d1 - d0) / maximum = e0 + t * (e1 - e0) / maximum for t. The added 0.5
        // makes the truncation in Map round to nearest. For 8 bits with Decode 1 0 and default 0
        // 1, the offset is 255.5 and the scale -1, so 0 becomes 255 and 255 becomes 0.
        mOffsets.Append((d0 - e0) * maximum / range + 0.5);
        mScales.Append((d1 - d0) / range);
    }
}

// Pending bytes and the end flag are copied so that the clone continues at the same output
// position. mWork is left out because ReadUnit empties it before use.
GOImageDefaultDecode::GOImageDefaultDecode(const GOImageDefaultDecode& other,
                                           std::unique_ptr<GInStream> source)
    : mSource(std::move(source)), mBits(other.mBits), mComponents(other.mComponents),
      mWidth(other.mWidth), mSourceUnit(other.mSourceUnit), mPackedUnit(other.mPackedUnit),
      mOffsets(other.mOffsets), mScales(other.mScales), mPending(other.mPending),
      mEnded(other.mEnded) {}

GOImageDefaultDecode::~GOImageDefaultDecode() = default;

GInStream* GOImageDefaultDecode::Clone() {
    std::unique_ptr<GInStream> source(mSource ? mSource->Clone() : nullptr);
    if (!source)
        return nullptr;
    return new GOImageDefaultDecode(*this, std::move(source));
}

void GOImageDefaultDecode::Rewind() {
    mSource->Rewind();
    mPending.SetLength(0);
    mWork.SetLength(0);
    mEnded = false;
}

uint32_t GOImageDefaultDecode::Map(uint32_t sample, int32_t component) const {
    const double maximum = std::ldexp(1.0, mBits) - 1;
    const double value = std::trunc(sample * mScales[component] + mOffsets[component]);
    // A Decode array beyond the colour space's range would leave the depth: the nearest end.
    return value <= 0 ? 0u : value >= maximum ? uint32_t(maximum) : uint32_t(value);
}

bool GOImageDefaultDecode::ReadUnit() {
    // The constant counts pixels here: three 8-bit components make a request of 12,288 bytes.
    const int32_t units = mBits < 8 ? 1 : imagedefaultdecode::kPixelsPerRead;
    GBuffer in;
    const int32_t wanted = mSourceUnit * units;
    int32_t got = 0;
    mWork.SetLength(0);
    // The source may return less than asked for, so reading goes on until the request is met or
    // the source ends.
    while (got < wanted) {
        const int32_t count = mSource->Read(in, wanted - got);
        if (count <= 0)
            break;
        mWork.Append(in.Data(), count);
        got += count;
    }
    if (got < mSourceUnit)
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(mWork.Data());
    if (mBits < 8) {
        // One expanded row: pack it back, padded to a whole byte.
        uint32_t accumulator = 0;
        int32_t filled = 0;
        for (int32_t i = 0; i < mSourceUnit; ++i) {
            // The first sample lands in the highest bits: 2-bit values 1, 2, 3, 0 give binary
            // 01101100. Depths 1, 2 and 4 divide 8, so filled reaches 8 exactly.
            accumulator = (accumulator << mBits) | Map(bytes[i], i % mComponents);
            filled += mBits;
            if (filled == 8) {
                mPending.AppendByte(uint8_t(accumulator));
                accumulator = 0;
                filled = 0;
            }
        }
        if (filled > 0)
            mPending.AppendByte(uint8_t(accumulator << (8 - filled)));
        return true;
    }
    const int32_t bytesPerSample = mBits / 8;
    // The integer division drops an incomplete pixel at the end of the data.
    const int32_t samples = got / mSourceUnit * mComponents;
    for (int32_t s = 0; s < samples; ++s) {
        const uint8_t* at = bytes + int64_t(s) * bytesPerSample;
        uint32_t sample = 0;
        // Samples wider than a byte are read and written with the high byte first.
        for (int32_t k = 0; k < bytesPerSample; ++k)
            sample = (sample << 8) | at[k];
        const uint32_t mapped = Map(sample, s % mComponents);
        for (int32_t k = bytesPerSample - 1; k >= 0; --k)
            mPending.AppendByte(uint8_t(mapped >> (8 * k)));
    }
    return true;
}

// Returns fewer than n bytes only when the source has ended, and -1 when nothing is left or n is
// not positive.
int32_t GOImageDefaultDecode::Read(GBuffer& out, int32_t n) {
    out.SetLength(0);
    if (n <= 0)
        return -1;
    while (mPending.Length() < n && !mEnded)
        if (!ReadUnit())
            mEnded = true;
    if (mPending.Length() == 0)
        return -1;
    const int32_t count = mPending.Length() < n ? mPending.Length() : n;
    out.Assign(mPending.Data(), count);
    mPending.Remove(0, count);
    return count;
}
