#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"

#include <cstdint>

class GColorCurve;
class GFunction;
class GSampledFunction;

// Converts between one-input functions and tone curves. Fitting samples the function's graph at
// about equal steps along its length, cuts the samples into runs at jumps and where the function
// lies on its range bounds, and fits each run with cubic segments by least squares, splitting
// at the worst point until every sample lies within the tolerance (compared with squared
// distances). The colour-curve fix uses 1000 samples and 1e-4.
class GCurveFitter {
public:
    GCurveFitter(uint32_t sampleCount, double tolerance);

    // Appends the fitted segments to the curve. A function that gives a non-finite value, or
    // whose domain is not finite, adds no segment.
    void FitFunction(GFunction& function, GColorCurve& curve);
    // Appends samples of the graph about one step apart along it, the domain's ends included;
    // at most a fixed multiple of the sample count. False, with points left as they were, when
    // the function or its domain is not finite, or when fewer than 2 samples are asked for.
    bool SampleByArcLength(GFunction& function, GTable<GPointBase<double>>& points);
    // Fills the function from the curve with the sample count: two samples of order 1 for one
    // straight segment, else the sample count of order 3. False, with the function untouched,
    // when the curve is empty or not a function, a sample cannot be taken, or the count is
    // below 2.
    bool MakeSampledFunction(const GColorCurve& curve, GSampledFunction& function) const;

private:
    struct Range;

    void FitPoints(const GPointBase<double>* points, int32_t count, double tolerance);
    void FitRange(const GPointBase<double>* points, int32_t first, int32_t last,
                  const GPointBase<double>& tangent1, const GPointBase<double>& tangent2,
                  double tolerance);
    void AppendCubic(const GPointBase<double>* cubic);

    GColorCurve* mOutputCurve;
    int32_t mIterationLimit;
    uint32_t mSampleCount;
    double mTolerance;
};
