#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOImageChainingFilter.h"

#include <cstdint>
#include <memory>

class GOColorSpaceResource;

// Turns the samples of a Separation or DeviceN space whose colorants are all process colorants
// (or "None") into DeviceCMYK samples: each colorant's value goes to its CMYK component, a
// later colorant of the same component overwrites an earlier one, and components no colorant
// feeds are 0.
class GOSpecialCSToProcessCSFilter : public GOImageChainingFilter {
public:
    // With an upstream the colorants are mapped at once.
    explicit GOSpecialCSToProcessCSFilter(std::unique_ptr<GOImageFilter> upstream);
    GOSpecialCSToProcessCSFilter(const GOSpecialCSToProcessCSFilter& other);
    ~GOSpecialCSToProcessCSFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    int32_t GetComponentCount() override { return 4; }
    GOColorSpaceResource* GetColorSpace() override { return mOutput.Get(); }
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    // The colorants are Cyan, Magenta, Yellow, Black in that order and the upstream passes its
    // samples.
    bool LeavesSamplesUnchanged() override;
    void SetUpstream(std::unique_ptr<GOImageFilter> upstream) override;

private:
    GSharedObject<GOColorSpaceResource> mOutput;
    GTable<int32_t> mProcessIndex;
    bool mInOrder = false;
    GTable<double> mScratch;
};

// Whether the space is a Separation or DeviceN space whose colorants are all process colorants
// or "None".
bool IsProcessColorantSpace(GOColorSpaceResource* space);
