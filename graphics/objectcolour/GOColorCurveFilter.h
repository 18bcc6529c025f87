#pragma once

#include "core/containers/GTable.h"
#include "model/resources/GOImageChainingFilter.h"

#include <memory>

class GFunction;

// Runs each component through its own curve: the curve's first output at the component's
// value. The curves are borrowed and must outlive the filter; a shorter table or a null entry
// leaves a component as it is.
class GOColorCurveFilter : public GOImageChainingFilter {
public:
    // The table is copied; the upstream comes with SetUpstream.
    explicit GOColorCurveFilter(const GTable<GFunction*>& curves);
    GOColorCurveFilter(const GOColorCurveFilter& other);
    ~GOColorCurveFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    bool LeavesSamplesUnchanged() override { return false; }
    void SetUpstream(std::unique_ptr<GOImageFilter> upstream) override;

private:
    GTable<double> mRanges;
    GTable<GFunction*> mCurves;
    GTable<double> mInput;
    GTable<double> mOutput;
};
