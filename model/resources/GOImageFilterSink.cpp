#include "model/resources/GOImageFilterSink.h"

#include "core/streams/GException.h"
#include "model/GOException.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageFilter.h"
#include "model/resources/GOSampleEncoder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The most pixels asked of the chain at once, so that a large read never holds more than a
// bounded batch of doubles.
constexpr int64_t kMaxPixelsPerPull = int64_t(1) << 16;

// The number of components the encoder gives ranges for, as GOSampleEncoder counts them.
int32_t EncodedComponentsOfSinkSpace(GOColorSpaceResource& space) {
    auto* uniform = space.IsUniform() ? dynamic_cast<GOUniformColorSpace*>(&space) : nullptr;
    if (!uniform)
        return 1;
    GTable<double> ranges;
    return uniform->GetComponentRanges(ranges);
}

} // namespace

GOImageFilterSink::GOImageFilterSink(std::unique_ptr<GOImageFilter> filter)
    : mFilter(std::move(filter)) {
    if (!mFilter)
        throw GOSimpleException(1116020);
    std::pair<int32_t, int32_t> size(0, 0);
    mFilter->GetSize(size);
    mWidth = size.first;
    mBits = mFilter->GetBitsPerComponent();
    mComponents = mFilter->GetComponentCount();
    if (mComponents < 1)
        throw GOSimpleException(1112009);
    GOColorSpaceResource* space = mFilter->GetColorSpace();
    if (!space)
        throw GOSimpleException(1116001);
    mEncoder = std::make_unique<GOSampleEncoder>(*space, mBits);
    // Components beyond the space's own (a colour-key mask value, say) are stored from [0, 1].
    const GTable<double> unitRange{0.0, 1.0};
    for (int32_t c = EncodedComponentsOfSinkSpace(*space); c < mComponents; ++c)
        mEncoder->SetRanges(unitRange);
    if (mBits < 8 && mWidth > 0) {
        const int64_t rowBits = int64_t(mBits) * mWidth * mComponents;
        mRowPadding = static_cast<int32_t>(7 - (rowBits - 1) % 8);
    }
}

GOImageFilterSink::GOImageFilterSink(const GOImageFilterSink& other,
                                     std::unique_ptr<GOImageFilter> filter)
    : mFilter(std::move(filter)), mEncoder(std::make_unique<GOSampleEncoder>(*other.mEncoder)),
      mWidth(other.mWidth), mColumn(other.mColumn), mBits(other.mBits),
      mComponents(other.mComponents), mRowPadding(other.mRowPadding), mCarried(other.mCarried),
      mCarriedBits(other.mCarriedBits) {}

GOImageFilterSink::~GOImageFilterSink() = default;

GInStream* GOImageFilterSink::Clone() {
    std::unique_ptr<GOImageFilter> filter = mFilter->Clone();
    if (!filter)
        return nullptr;
    return new GOImageFilterSink(*this, std::move(filter));
}

void GOImageFilterSink::Rewind() {
    mFilter->Rewind();
    mColumn = 0;
    mCarried.SetLength(0);
    mCarriedBits = 0;
}

int32_t GOImageFilterSink::Read(GBuffer& out, int32_t n) {
    out.SetLength(0);
    if (n <= 0)
        return -1;
    out.Swap(mCarried);
    mCarried.SetLength(0);
    int64_t position = mCarriedBits;
    mCarriedBits = 0;
    const int64_t wanted = int64_t(n) * 8;
    const int64_t pixelBits = int64_t(mComponents) * mBits;
    // A stage may hand over fewer pixels than asked for without being at its end: the chain is
    // asked again until the read is full, so that a short read always means the end.
    while (position < wanted) {
        const int64_t pixels =
            std::min((wanted - position + pixelBits - 1) / pixelBits, kMaxPixelsPerPull);
        if (!mFilter->ReadPixels(mPixels, static_cast<int32_t>(pixels)))
            break;
        const int32_t got = mPixels.GetCount() / mComponents;
        if (got <= 0)
            break;
        Pack(out, position, got);
    }
    if (out.Length() > n) {
        mCarried.Assign(out.Data() + n, out.Length() - n);
        mCarriedBits = position - wanted;
        out.SetLength(n);
    }
    return out.Length() > 0 ? out.Length() : -1;
}

void GOImageFilterSink::Pack(GBuffer& buffer, int64_t& position, int32_t pixels) {
    const int64_t pixelBits = int64_t(mComponents) * mBits;
    const int32_t bytesPerComponent = (mBits - 1) / 8 + 1;
    int64_t mostBits =
        position + pixels * (mBits < 8 ? pixelBits : int64_t(mComponents) * 8 * bytesPerComponent);
    if (mBits < 8 && mWidth > 0)
        mostBits += (pixels / mWidth + 1) * int64_t(mRowPadding);
    const int64_t mostBytes = (mostBits + 7) / 8;
    if (mostBytes > std::numeric_limits<int32_t>::max() - 16)
        throw GException(GException::kBufferTooLong);
    const int32_t oldLength = buffer.Length();
    buffer.SetLength(static_cast<int32_t>(mostBytes));
    auto* out = reinterpret_cast<unsigned char*>(buffer.WritableCStr());
    if (mostBytes > oldLength)
        std::memset(out + oldLength, 0, static_cast<size_t>(mostBytes - oldLength));

    // The whole batch in one call: rows below 8 bits end on whole bytes.
    position = mEncoder->EncodePixels(mPixels.GetElements(), pixels, mComponents, out, position,
                                      mBits < 8 ? mWidth : 0, mColumn);
    buffer.SetLength(static_cast<int32_t>((position + 7) / 8));
}
