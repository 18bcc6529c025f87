/*
 * Routes colorant values straight into CMYK positions, without running a tint transform.
 * SetUpstream asks the upstream's space for a table of target positions, and ReadPixels uses that
 * table to scatter each pixel's samples. The same mapping yields the in-order flag, by which
 * LeavesSamplesUnchanged tells whether the scatter alters anything.
 */
#include "graphics/objectcolour/GOSpecialCSToProcessCSFilter.h"

#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"

#include <algorithm>

GOSpecialCSToProcessCSFilter::GOSpecialCSToProcessCSFilter(std::unique_ptr<GOImageFilter> upstream)
    : GOImageChainingFilter(nullptr), mOutput(GOObjectFactory::Instance()->GetDeviceCMYKSpace()) {
    if (upstream)
        SetUpstream(std::move(upstream));
}

GOSpecialCSToProcessCSFilter::GOSpecialCSToProcessCSFilter(
    const GOSpecialCSToProcessCSFilter& other)
    : GOImageChainingFilter(other), mOutput(other.mOutput), mProcessIndex(other.mProcessIndex),
      mInOrder(other.mInOrder) {}

GOSpecialCSToProcessCSFilter::~GOSpecialCSToProcessCSFilter() = default;

std::unique_ptr<GOImageFilter> GOSpecialCSToProcessCSFilter::Clone() {
    return std::make_unique<GOSpecialCSToProcessCSFilter>(*this);
}

void GOSpecialCSToProcessCSFilter::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    GOImageChainingFilter::SetUpstream(std::move(upstream));
    // The old mapping goes first, so an upstream that is null or has no colour space leaves an
    // empty table and no in-order claim.
    mProcessIndex.RemoveAll();
    mInOrder = false;
    if (GOImageFilter* source = GetUpstream()) {
        GOColorSpaceResource* space = source->GetColorSpace();
        // The flag counts only when the mapping succeeded.
        if (space && !space->MapColorantsToCMYK(mProcessIndex, mInOrder))
            mInOrder = false;
    }
}

bool GOSpecialCSToProcessCSFilter::LeavesSamplesUnchanged() {
    return mInOrder && Upstream().LeavesSamplesUnchanged();
}

bool GOSpecialCSToProcessCSFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    if (!Upstream().ReadPixels(mScratch, count))
        return false;
    const int32_t perPixel = Upstream().GetComponentCount();
    if (perPixel <= 0)
        return false;
    // The smaller count keeps both the pixel and the index table within bounds.
    const int32_t colorants = std::min(perPixel, mProcessIndex.GetCount());
    const int32_t pixels = mScratch.GetCount() / perPixel;
    values.Reserve(pixels * 4);
    for (int32_t p = 0; p < pixels; ++p) {
        // Cleared for each pixel, so nothing carries over from the one before. With indices {3,
        // 0}, the pixel (0.6, 0.2) becomes (0.2, 0, 0, 0.6).
        double cmyk[4] = {0, 0, 0, 0};
        const double* pixel = &mScratch[p * perPixel];
        for (int32_t i = 0; i < colorants; ++i) {
            const int32_t t = mProcessIndex[i];
            // An index outside 0 to 3 drops the colorant's value.
            if (t >= 0 && t < 4)
                cmyk[t] = pixel[i];
        }
        for (double v : cmyk)
            values.Append(v);
    }
    return true;
}

bool IsProcessColorantSpace(GOColorSpaceResource* space) {
    if (!space)
        return false;
    GTable<int32_t> indices;
    bool exact = false;
    // Only the verdict is wanted here; the indices and the order flag are discarded.
    return space->MapColorantsToCMYK(indices, exact);
}
