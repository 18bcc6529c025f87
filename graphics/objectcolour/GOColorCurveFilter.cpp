/*
 * Maps samples pulled from the upstream filter through one curve per component, in place.
 * SetUpstream reads the component ranges of the new upstream, and ReadPixels takes the number of
 * components per pixel from them. With no ranges read, the samples pass through unmapped.
 */
#include "graphics/objectcolour/GOColorCurveFilter.h"

#include "core/geometry/GFunction.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"

GOColorCurveFilter::GOColorCurveFilter(const GTable<GFunction*>& curves)
    : GOImageChainingFilter(nullptr), mCurves(curves) {}

GOColorCurveFilter::GOColorCurveFilter(const GOColorCurveFilter& other)
    : GOImageChainingFilter(other), mRanges(other.mRanges), mCurves(other.mCurves) {}

GOColorCurveFilter::~GOColorCurveFilter() = default;

std::unique_ptr<GOImageFilter> GOColorCurveFilter::Clone() {
    return std::make_unique<GOColorCurveFilter>(*this);
}

void GOColorCurveFilter::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    GOImageChainingFilter::SetUpstream(std::move(upstream));
    ReadComponentRanges(GetUpstream(), mRanges);
}

bool GOColorCurveFilter::ReadPixels(GTable<double>& values, int32_t count) {
    if (!Upstream().ReadPixels(values, count))
        return false;
    const int32_t k = mRanges.GetCount() / 2;
    if (k <= 0)
        return true;
    const int32_t curves = std::min(k, mCurves.GetCount());
    // Cut to whole pixels: 10 values of 4 components give n = 8, and the last 2 stay unmapped.
    const int32_t n = values.GetCount() / k * k;
    mInput.Resize(1);
    for (int32_t l = 0; l < curves; ++l) {
        GFunction* curve = mCurves[l];
        if (!curve)
            continue;
        for (int32_t i = l; i < n; i += k) {
            mInput[0] = values[i];
            curve->Evaluate(mInput, mOutput);
            // A curve that gives no output leaves the sample as it was.
            if (mOutput.GetCount() > 0)
                values[i] = mOutput[0];
        }
    }
    return true;
}
