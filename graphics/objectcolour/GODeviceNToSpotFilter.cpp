/*
 * Cuts interleaved DeviceN samples down to one spot channel. The channel is looked up when a
 * different upstream is set, and the stored result then decides the component count, the colour
 * space and what a read delivers.
 */
#include "graphics/objectcolour/GODeviceNToSpotFilter.h"

#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"

namespace GOColorSupport {
namespace Private {

// The base starts with no upstream so that SetUpstream sees a change and runs the channel search;
// handing the upstream to the base would leave the channel at -1.
GODeviceNToSpotFilter::GODeviceNToSpotFilter(std::unique_ptr<GOImageFilter> upstream)
    : GOImageChainingFilter(nullptr) {
    if (upstream)
        SetUpstream(std::move(upstream));
}

GODeviceNToSpotFilter::GODeviceNToSpotFilter(const GODeviceNToSpotFilter& other)
    : GOImageChainingFilter(other), mSpot(other.mSpot), mCount(other.mCount),
      mChannel(other.mChannel) {}

GODeviceNToSpotFilter::~GODeviceNToSpotFilter() = default;

std::unique_ptr<GOImageFilter> GODeviceNToSpotFilter::Clone() {
    return std::make_unique<GODeviceNToSpotFilter>(*this);
}

void GODeviceNToSpotFilter::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    // Compared before the move, which empties the pointer.
    const bool changed = upstream.get() != GetUpstream();
    GOImageChainingFilter::SetUpstream(std::move(upstream));
    if (changed)
        FindSpotChannel();
}

void GODeviceNToSpotFilter::FindSpotChannel() {
    mSpot = GSharedObject<GOColorSpaceResource>();
    mCount = -1;
    mChannel = -1;
    GOImageFilter* source = GetUpstream();
    if (!source)
        return;
    GOColorSpaceResource* space = source->GetColorSpace();
    auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
    GTable<GBuffer> names;
    if (!special || !ReadColorantNames(space, names))
        return;
    const int32_t count = source->GetComponentCount();
    // Skipped names still advance the index, since it is also the sample's position in the pixel:
    // "None", "Gold" gives channel 1.
    for (int32_t i = 0; i < names.GetCount() && i < count; ++i) {
        if (names[i] == GBuffer("None"))
            continue;
        if (GOColorSpaceResource* own = special->GetColorantSpace(names[i])) {
            mSpot = own;
            mChannel = i;
            mCount = count;
            return;
        }
    }
}

int32_t GODeviceNToSpotFilter::GetComponentCount() {
    return mChannel < 0 ? Upstream().GetComponentCount() : 1;
}

GOColorSpaceResource* GODeviceNToSpotFilter::GetColorSpace() {
    return mChannel < 0 ? Upstream().GetColorSpace() : mSpot.Get();
}

bool GODeviceNToSpotFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    if (mChannel < 0 || mCount <= 0)
        return false;
    if (!Upstream().ReadPixels(mScratch, count))
        return false;
    // An incomplete pixel at the end is dropped by the division. With 3 components and channel 1,
    // pixel 2 is read from index 2 * 3 + 1 = 7.
    const int32_t pixels = mScratch.GetCount() / mCount;
    values.Reserve(pixels);
    for (int32_t p = 0; p < pixels; ++p)
        values.Append(mScratch[p * mCount + mChannel]);
    return true;
}

} // namespace Private
} // namespace GOColorSupport
