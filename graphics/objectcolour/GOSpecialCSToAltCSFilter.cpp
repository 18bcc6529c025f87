/*
 * Replaces each pixel of a special colour space by the output of that space's tint transform.
 * Setting an upstream reads the alternate space and the transform through Prepare; ReadPixels then
 * pulls raw samples into mScratch and evaluates them pixel by pixel. The last pixel and its output
 * are kept during one call so that neighbours with equal components can reuse the result.
 */
#include "graphics/objectcolour/GOSpecialCSToAltCSFilter.h"

#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "model/GOException.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <algorithm>

GOSpecialCSToAltCSFilter::GOSpecialCSToAltCSFilter(std::unique_ptr<GOImageFilter> upstream)
    : GOImageChainingFilter(nullptr) {
    // The base starts with no upstream, so that this class's SetUpstream runs and Prepare reads
    // the space.
    if (upstream)
        SetUpstream(std::move(upstream));
}

// The scratch tables and the evaluation count are not taken over: a clone counts from 0.
GOSpecialCSToAltCSFilter::GOSpecialCSToAltCSFilter(const GOSpecialCSToAltCSFilter& other)
    : GOImageChainingFilter(other), mAlternate(other.mAlternate), mTint(other.mTint) {}

GOSpecialCSToAltCSFilter::~GOSpecialCSToAltCSFilter() = default;

std::unique_ptr<GOImageFilter> GOSpecialCSToAltCSFilter::Clone() {
    return std::make_unique<GOSpecialCSToAltCSFilter>(*this);
}

void GOSpecialCSToAltCSFilter::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    // Must be worked out before the move below empties the pointer. A null upstream keeps the
    // alternate space and transform already read.
    const bool changed = upstream && upstream.get() != GetUpstream();
    GOImageChainingFilter::SetUpstream(std::move(upstream));
    if (changed)
        Prepare();
}

void GOSpecialCSToAltCSFilter::Prepare() {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(Upstream().GetColorSpace());
    if (!special)
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
    GSharedObject<GOFunction> tint = special->GetTintTransform();
    if (alternate.IsNull() || tint.IsNull())
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    // Stored only once both are known to be present, so the two members come from the same space.
    mAlternate = alternate;
    mTint = tint;
}

int32_t GOSpecialCSToAltCSFilter::GetComponentCount() {
    return ComponentCountOfSpace(mAlternate.Get());
}

bool GOSpecialCSToAltCSFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    if (!Upstream().ReadPixels(mScratch, count))
        return false;
    if (mTint.IsNull())
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    const int32_t perPixel = Upstream().GetComponentCount();
    if (perPixel <= 0)
        return false;
    // Whole pixels only: 7 samples of 3 components give 2 pixels, and the last sample is dropped.
    const int32_t pixels = mScratch.GetCount() / perPixel;
    mLastPixel.RemoveAll();
    mLastOutput.RemoveAll();
    for (int32_t p = 0; p < pixels; ++p) {
        const double* pixel = &mScratch[p * perPixel];
        // The emptied table has count 0, which never equals perPixel here, so the first pixel is
        // always evaluated. The comparison is exact: 0.5 and 0.5000001 count as different pixels.
        bool same = mLastPixel.GetCount() == perPixel;
        for (int32_t i = 0; same && i < perPixel; ++i)
            same = mLastPixel[i] == pixel[i];
        if (!same) {
            mLastPixel = GTable<double>(pixel, perPixel);
            mTint->Evaluate(mLastPixel, mLastOutput);
            ++mEvaluations;
            // A tint transform of the wrong output count must not shift the pixels after it.
            mLastOutput.Resize(std::max<int32_t>(0, GetComponentCount()));
        }
        if (mLastOutput.GetCount() > 0)
            values.AppendArray(&mLastOutput[0], mLastOutput.GetCount());
    }
    return true;
}
