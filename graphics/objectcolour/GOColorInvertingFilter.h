#pragma once

#include "core/containers/GTable.h"
#include "model/resources/GOImageChainingFilter.h"

#include <memory>

// Inverts every component within its range: v becomes min + max - v, limited to the range.
class GOColorInvertingFilter : public GOImageChainingFilter {
public:
    // With an upstream the ranges of its colour space are read at once.
    explicit GOColorInvertingFilter(std::unique_ptr<GOImageFilter> upstream);
    GOColorInvertingFilter(const GOColorInvertingFilter& other);
    ~GOColorInvertingFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    // A space that reports no ranges leaves the samples as they are.
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    bool LeavesSamplesUnchanged() override { return false; }
    void SetUpstream(std::unique_ptr<GOImageFilter> upstream) override;

private:
    GTable<double> mRanges;
};
