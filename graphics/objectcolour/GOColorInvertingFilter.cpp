/*
 * Mirrors each sample within its component's range as it passes from the upstream filter. The
 * ranges are read again whenever the upstream is set, and half their count is the number of
 * components per pixel that ReadPixels steps by.
 */
#include "graphics/objectcolour/GOColorInvertingFilter.h"

#include "graphics/objectcolour/GOImageFilterSupport.h"

#include <algorithm>

GOColorInvertingFilter::GOColorInvertingFilter(std::unique_ptr<GOImageFilter> upstream)
    : GOImageChainingFilter(nullptr) {
    if (upstream)
        SetUpstream(std::move(upstream));
}

GOColorInvertingFilter::GOColorInvertingFilter(const GOColorInvertingFilter& other)
    : GOImageChainingFilter(other), mRanges(other.mRanges) {}

GOColorInvertingFilter::~GOColorInvertingFilter() = default;

std::unique_ptr<GOImageFilter> GOColorInvertingFilter::Clone() {
    return std::make_unique<GOColorInvertingFilter>(*this);
}

void GOColorInvertingFilter::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    GOImageChainingFilter::SetUpstream(std::move(upstream));
    ReadComponentRanges(GetUpstream(), mRanges);
}

bool GOColorInvertingFilter::ReadPixels(GTable<double>& values, int32_t count) {
    if (!Upstream().ReadPixels(values, count))
        return false;
    const int32_t k = mRanges.GetCount() / 2;
    if (k <= 0)
        return true;
    const int32_t n = values.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        const double low = mRanges[2 * (i % k)];
        const double high = mRanges[2 * (i % k) + 1];
        // In the range -128 to 127, 100 becomes -1 - 100 = -101. In the range 0 to 1, an input of
        // 1.2 would give -0.2 and is limited to 0.
        values[i] = std::min(high, std::max(low, low + high - values[i]));
    }
    return true;
}
