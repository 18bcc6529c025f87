#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOImageChainingFilter.h"

#include <memory>

class GOColorSpaceResource;
class GOFunction;

// Turns the samples of a Separation or DeviceN image into samples of the space's alternate
// space through its tint transform; a run of equal pixels costs one evaluation.
class GOSpecialCSToAltCSFilter : public GOImageChainingFilter {
public:
    // With an upstream its space's alternate and tint transform are read at once: an upstream
    // of another family raises GOSimpleException 1112023, a bad entry the space's exception.
    explicit GOSpecialCSToAltCSFilter(std::unique_ptr<GOImageFilter> upstream);
    GOSpecialCSToAltCSFilter(const GOSpecialCSToAltCSFilter& other);
    ~GOSpecialCSToAltCSFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    int32_t GetComponentCount() override;
    GOColorSpaceResource* GetColorSpace() override { return mAlternate.Get(); }
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    bool LeavesSamplesUnchanged() override { return false; }
    void SetUpstream(std::unique_ptr<GOImageFilter> upstream) override;

    // How many times the tint transform ran since construction.
    int64_t GetEvaluationCount() const { return mEvaluations; }

private:
    void Prepare();

    GSharedObject<GOColorSpaceResource> mAlternate;
    GSharedObject<GOFunction> mTint;
    GTable<double> mScratch;
    GTable<double> mLastPixel;
    GTable<double> mLastOutput;
    int64_t mEvaluations = 0;
};
