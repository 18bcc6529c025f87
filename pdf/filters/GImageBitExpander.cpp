#include "pdf/filters/GImageBitExpander.h"

#include "core/streams/GStreamHelpers.h"
#include "pdf/filters/GBitExpander.h"
#include "pdf/filters/GImageSampleLayout.h"

#include <algorithm>
#include <memory>

GImageBitExpander::GImageBitExpander(GInStream& source, int32_t width, int32_t height,
                                     int32_t components, int32_t bits)
    : GImageBitExpander(&source, false, width, height, components, bits) {}

GImageBitExpander::GImageBitExpander(GInStream* source, int32_t width, int32_t height,
                                     int32_t components, int32_t bits)
    : GImageBitExpander(source, source != nullptr, width, height, components, bits) {}

GImageBitExpander::GImageBitExpander(GInStream* source, bool ownsSource, int32_t width,
                                     int32_t height, int32_t components, int32_t bits)
    : GFilterStream(source, ownsSource), mWidth(width), mHeight(height), mComponents(components),
      mBits(bits), mRowSamples(0), mPaddingSamples(0) {
    // A refused adopted source goes with the base.
    GImageSampleLayout::CheckSize(width, height, components);
    GImageSampleLayout::CheckBits(bits, true);
    mRowSamples = GImageSampleLayout::CheckedProduct(width, components);
    mPaddingSamples = GImageSampleLayout::PaddingSamples(width, components, bits);
    if (bits < 8 && source) {
        mSource = nullptr;
        mOwnsSource = false;
        mSource = ownsSource ? new GBitExpander(source, bits) : new GBitExpander(*source, bits);
        mOwnsSource = true;
    }
}

GImageBitExpander::~GImageBitExpander() = default;

GInStream* GImageBitExpander::Clone() {
    std::unique_ptr<GInStream> source(mSource ? mSource->Clone() : nullptr);
    if (mSource && !source)
        return nullptr;
    // The clone of the bit expander is taken as it is, not wrapped again.
    auto* copy = new GImageBitExpander(nullptr, false, mWidth, mHeight, mComponents, mBits);
    copy->mSource = source.release();
    copy->mOwnsSource = copy->mSource != nullptr;
    copy->mHeldBack.Assign(mHeldBack.Data() + mHeldFrom, mHeldBack.Length() - mHeldFrom);
    return copy;
}

void GImageBitExpander::Rewind() {
    if (mSource)
        mSource->Rewind();
    mHeldBack.SetLength(0);
    mHeldFrom = 0;
}

int32_t GImageBitExpander::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0 || !mSource)
        return -1;
    if (mBits >= 8)
        return mSource->Read(out, n);
    // A read of less than what is held back (pieces of a row wider than the reader's requests)
    // takes its samples from there and leaves the rest in place, instead of copying the rest
    // again for every piece.
    const int32_t held = mHeldBack.Length() - mHeldFrom;
    if (held >= n) {
        out.Assign(mHeldBack.Data() + mHeldFrom, n);
        mHeldFrom += n;
        if (mHeldFrom == mHeldBack.Length()) {
            mHeldBack.SetLength(0);
            mHeldFrom = 0;
        }
        return n;
    }
    if (mHeldFrom == 0) {
        out.Swap(mHeldBack);
    } else {
        out.Assign(mHeldBack.Data() + mHeldFrom, held);
        mHeldFrom = 0;
    }
    mHeldBack.SetLength(0);
    GBuffer padding;
    while (out.Length() < n) {
        const int32_t got = mSource->Read(mRow, mRowSamples);
        if (got <= 0)
            break;
        out.Append(mRow.Data(), got);
        if (got < mRowSamples)
            break;
        if (mPaddingSamples > 0 && mSource->Read(padding, mPaddingSamples) < mPaddingSamples)
            break;
    }
    if (out.Length() > n) {
        mHeldBack.Assign(out.Data() + n, out.Length() - n);
        out.SetLength(n);
    }
    return out.Length() > 0 ? out.Length() : -1;
}
