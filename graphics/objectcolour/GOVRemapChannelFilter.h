#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "graphics/objectcolour/GOChannelRemapTable.h"
#include "model/resources/GOImageChainingFilter.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOColorSpaceResource;
class GOSampleConversionCache;

// Moves each channel of a DeviceN image to a channel of another DeviceN space, drops channels
// or turns them into process colours, as a channel remap says. Every decision is made at
// construction; a channel or CMYK component without a target is dropped, and several channels
// landing on one target combine as overlapping inks. Each distinct pixel is remapped once while
// the colour settings stay the same (see GOSampleConversionCache): a pixel's channels into
// process colours cost a conversion each.
class GOVRemapChannelFilter : public GOImageChainingFilter {
public:
    enum Mode : int32_t {
        kMove = 0,
        kDrop = 1,
        // The whole colour with every other channel at 0 into DeviceCMYK.
        kColorToProcess = 2,
        // The channel's tint through its colorant's own space into DeviceCMYK.
        kTintToProcess = 3,
    };

    // The upstream comes with SetUpstream.
    GOVRemapChannelFilter(GOColorSpaceResource& source, const GOChannelRemapTable& remap,
                          GOColorSpaceResource& target);
    GOVRemapChannelFilter(const GOVRemapChannelFilter& other);
    ~GOVRemapChannelFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    int32_t GetComponentCount() override { return mTargetCount; }
    GOColorSpaceResource* GetColorSpace() override { return mTarget.Get(); }
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    bool LeavesSamplesUnchanged() override { return false; }

    // The colour of the source space into DeviceCMYK; empty when it cannot be converted.
    void ConvertColorToCMYK(const GTable<double>& components, GTable<double>& cmyk);
    // The tint in the channel's colorant space into DeviceCMYK.
    void ConvertTintToCMYK(double tint, int32_t channel, GTable<double>& cmyk);

    int32_t GetMode(int32_t channel) const { return mChannels.at(channel).mMode; }
    int32_t GetTargetIndex(int32_t channel) const { return mChannels.at(channel).mTarget; }
    const GTable<int32_t>& GetProcessTargets() const { return mProcessTargets; }
    // Off, every pixel is remapped anew: the values the kept pixels must equal.
    void SetKeepsPixels(bool keep) { mKeepsPixels = keep; }

private:
    struct Channel {
        GSharedObject<GOColorSpaceResource> mSpace;
        int32_t mMode = kMove;
        int32_t mTarget = -1;
    };

    void ConvertToCMYK(GOColorSpaceResource* space, const GTable<double>& components,
                       GTable<double>& cmyk);
    // The mTargetCount values of one pixel of mSourceCount values.
    void RemapPixel(const double* pixel, double* out);

    GSharedObject<GOColorSpaceResource> mSource;
    int32_t mSourceCount = 0;
    std::vector<Channel> mChannels;
    GTable<int32_t> mProcessTargets;
    GSharedObject<GOColorSpaceResource> mTarget;
    int32_t mTargetCount = 0;
    GTable<double> mScratch;
    GTable<double> mPixel;
    GTable<double> mWork;
    GTable<double> mCMYK;
    bool mKeepsPixels = true;
    // The remapped pixels, under the colour settings of their generation: the conversions into
    // process colours resolve the settings for every colour.
    std::unique_ptr<GOSampleConversionCache> mPixels;
    uint64_t mPixelsGeneration = 0;
};
