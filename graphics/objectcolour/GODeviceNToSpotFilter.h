#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOImageChainingFilter.h"

#include <cstdint>
#include <memory>

class GOColorSpaceResource;

namespace GOColorSupport {
namespace Private {

// Keeps the one channel of a DeviceN image whose colorant has its own Separation space: the
// first colorant other than "None" that has one. The image becomes an image in that space.
// Without such a colorant the filter changes nothing: it reports the upstream's space and
// samples as they are and delivers no pixel.
class GODeviceNToSpotFilter : public GOImageChainingFilter {
public:
    explicit GODeviceNToSpotFilter(std::unique_ptr<GOImageFilter> upstream);
    GODeviceNToSpotFilter(const GODeviceNToSpotFilter& other);
    ~GODeviceNToSpotFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    int32_t GetComponentCount() override;
    GOColorSpaceResource* GetColorSpace() override;
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    bool LeavesSamplesUnchanged() override { return mChannel < 0; }
    void SetUpstream(std::unique_ptr<GOImageFilter> upstream) override;

    // -1 until a spot channel is found.
    int32_t GetSpotChannel() const { return mChannel; }

private:
    void FindSpotChannel();

    GSharedObject<GOColorSpaceResource> mSpot;
    int32_t mCount = -1;
    int32_t mChannel = -1;
    GTable<double> mScratch;
};

} // namespace Private
} // namespace GOColorSupport
