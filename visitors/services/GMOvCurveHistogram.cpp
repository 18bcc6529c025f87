/*
 * Turns a raw histogram into bar heights in two stages. Resample first has Smooth bridge the gaps
 * in a copy of the source, add up a sliding window and derive the scale through FindPeak; it then
 * maps the smoothed bins onto the requested bars and divides by that scale. Version numbers link
 * the stages: SetSource records one, and Smooth works again when it differs from the one smoothed
 * last.
 */
#include "visitors/services/GMOvCurveHistogram.h"

#include <algorithm>

namespace {

constexpr int32_t kGapLimit = 20;
constexpr int32_t kWindowHalf = 5;
constexpr int32_t kPeakWindow = 10;
constexpr double kPeakFactor = 4;

} // namespace

GMOvCurveHistogram::GMOvCurveHistogram() {
    mSmoothed.Resize(kBinCount);
}

void GMOvCurveHistogram::SetSource(const Bins& bins, uint64_t version) {
    mSource = bins;
    mSourceVersion = version;
}

void GMOvCurveHistogram::Smooth() {
    // The version alone decides, so new bins handed over under an unchanged version would keep the
    // old smoothed result.
    if (mSourceVersion == mSmoothedVersion)
        return;
    Bins work = mSource;
    FillGaps(work.data(), kBinCount, kGapLimit);
    double largest = 0;
    for (int32_t k = 0; k < kBinCount; ++k) {
        const int32_t from = std::max(0, k - kWindowHalf);
        const int32_t to = std::min(kBinCount - 1, k + kWindowHalf);
        double sum = 0;
        for (int32_t j = from; j <= to; ++j)
            sum += work[size_t(j)];
        mSmoothed[k] = sum / kBinCount;
        largest = std::max(largest, mSmoothed[k]);
    }
    // The scale leaves a ninth of headroom above the spike-free level.
    const double peak = FindPeak(&mSmoothed[0], kBinCount, kPeakWindow, kPeakFactor);
    // With a peak of 9 and a largest bin of 50 the scale is 10: the peak's bar shows 0.9 and
    // Resample clamps the spike to 1. A peak of 0 falls back to the largest bin.
    mScale = peak > 0 ? std::min(largest, peak * 10 / 9) : largest;
    mSmoothedVersion = mSourceVersion;
}

void GMOvCurveHistogram::Resample(int32_t n, GTable<double>& bars, bool reversed) {
    bars.RemoveAll();
    if (n <= 0)
        return;
    bars.Reserve(n);
    // Smoothing comes before the scale is asked: a scale made from an earlier source would show
    // nothing for a new histogram, or divide by zero for an empty one.
    if (mSourceVersion != 0)
        Smooth();
    if (mSourceVersion == 0 || mScale == 0) {
        for (int32_t i = 0; i < n; ++i)
            bars.Append(0);
        return;
    }
    if (n < 2) {
        bars.Append(1);
        return;
    }
    // For 300 bars a bar covers 3.33 bins, so bar 1 takes the largest of bins 3 to 5; for 2000
    // bars each bin serves two bars.
    const double perBar = double(mBinCount) / n;
    const auto bin = [&](int32_t index) {
        return mSmoothed[reversed ? mBinCount - 1 - index : index];
    };
    for (int32_t i = 0; i < n; ++i) {
        double value;
        if (perBar < 1) {
            value = bin(int32_t(i * perBar));
        } else {
            const int32_t from = int32_t(i * perBar);
            const int32_t to = std::min(mBinCount, std::max(from + 1, int32_t((i + 1) * perBar)));
            value = bin(from);
            for (int32_t j = from + 1; j < to; ++j)
                value = std::max(value, bin(j));
        }
        bars.Append(std::min(value / mScale, 1.0));
    }
}

void GMOvCurveHistogram::FillGaps(double* bins, int32_t count, int32_t limit) {
    const int32_t fall = limit / 2;
    int32_t left = 0;
    while (left < count && bins[left] == 0)
        ++left;
    while (left < count) {
        int32_t right = left + 1;
        while (right < count && bins[right] == 0)
            ++right;
        // The last non-empty bin has no right neighbour, so trailing empty bins stay empty too.
        if (right >= count)
            return;
        const int32_t run = right - left - 1;
        if (run > 0 && run < limit) {
            // Between 4 and 8 with three empty bins the step is (8 - 4) / 4 = 1, giving 5, 6 and
            // 7.
            const double step = (bins[right] - bins[left]) / (right - left);
            for (int32_t k = 1; k <= run; ++k)
                bins[left + k] = bins[left] + step * k;
        } else if (run > 0) {
            // With limit 20, fall is 10: a neighbour of 10 gives 9, 8 and so on down to 1. The run
            // has at least 20 bins, so the slopes cannot meet.
            for (int32_t k = 1; k < fall; ++k) {
                bins[left + k] = bins[left] * (fall - k) / fall;
                bins[right - k] = bins[right] * (fall - k) / fall;
            }
        }
        left = right;
    }
}

double GMOvCurveHistogram::FindPeak(const double* bins, int32_t count, int32_t window,
                                    double factor) {
    double best = 0;
    // Runs of equal bins are one level: a maximum is a run that the bins climb to (or that starts
    // the range) and fall from (or that ends it), so the leading rising part yields the first.
    int32_t first = 0;
    while (first < count) {
        int32_t last = first;
        while (last + 1 < count && bins[last + 1] == bins[first])
            ++last;
        const bool climbed = first == 0 || bins[first - 1] < bins[first];
        const bool falls = last == count - 1 || bins[last + 1] < bins[last];
        if (climbed && falls) {
            const double height = bins[first];
            int32_t leftFoot = first;
            while (leftFoot > 0 && first - leftFoot < window && bins[leftFoot - 1] < bins[leftFoot])
                --leftFoot;
            int32_t rightFoot = last;
            while (rightFoot < count - 1 && rightFoot - last < window &&
                   bins[rightFoot + 1] < bins[rightFoot])
                ++rightFoot;
            // A maximum on the border is its own foot on that side, so the higher foot would show
            // no rise; the lower one lets a spike there be recognised.
            const bool atEnd = leftFoot == 0 || rightFoot == count - 1;
            const double base = atEnd ? std::min(bins[leftFoot], bins[rightFoot])
                                      : std::max(bins[leftFoot], bins[rightFoot]);
            // For height 100, base 10 and feet 20 bins apart, 20 * 4 = 80 is below the rise of 90,
            // so the level counts as 10.
            const double counted = (rightFoot - leftFoot) * factor < height - base ? base : height;
            best = std::max(best, counted);
        }
        first = last + 1;
    }
    return best > 0 ? best : 0;
}
