#pragma once

#include "core/containers/GTable.h"

#include <array>
#include <cstdint>

// The histogram behind a curve editor: a raw histogram of 1000 bins, smoothed once per change of
// its source, shown as one bar per pixel column at a scale that narrow spikes do not decide.
class GMOvCurveHistogram {
public:
    static constexpr int32_t kBinCount = 1000;
    using Bins = std::array<double, kBinCount>;

    GMOvCurveHistogram();

    // Takes the raw bins and the version that names them: a new version for new bins, 0 for no
    // histogram. Smoothing waits for the next Resample (or Smooth).
    void SetSource(const Bins& bins, uint64_t version);
    uint64_t GetSourceVersion() const { return mSourceVersion; }
    // The source version the smoothed bins were made from.
    uint64_t GetSmoothedVersion() const { return mSmoothedVersion; }
    const GTable<double>& GetSmoothedBins() const { return mSmoothed; }
    // 0 when there is nothing to show.
    double GetScale() const { return mScale; }

    // Fills the gaps, sums each bin's 11-bin window and chooses the scale; does nothing while
    // the source version is the one smoothed last.
    void Smooth();
    // n bar heights in 0 to 1 into bars (emptied first); reversed counts the bins from the last.
    void Resample(int32_t n, GTable<double>& bars, bool reversed);

    // Bridges every run of empty bins between two non-empty ones (the leading empty bins stay):
    // a run shorter than limit by a straight line between its neighbours, a longer one by lines
    // falling to 0 within limit / 2 bins of each neighbour, the middle left empty.
    static void FillGaps(double* bins, int32_t count, int32_t limit);
    // The highest level of the bins that is not a narrow spike: every local maximum counts
    // with its height, or with its base when its feet (walked down at most window bins on each
    // side) stand closer than its rise above the base divided by factor. 0 when none is positive.
    static double FindPeak(const double* bins, int32_t count, int32_t window, double factor);

private:
    uint64_t mSourceVersion = 0;
    Bins mSource{};
    GTable<double> mSmoothed;
    int32_t mBinCount = kBinCount;
    double mScale = 0;
    uint64_t mSmoothedVersion = 0;
};
