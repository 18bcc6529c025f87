// Curve-editor histogram: the bars of a table of histograms against a NumPy model of the
// smoothing, gap filling, spike-free scale and resampling (curve_histogram_model.py), the gap
// filling by hand, and smoothing once per source version.
#include "visitors/services/GMOvCurveHistogram.h"

#include "core/containers/GTable.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcurvehistogramtest {

using Bins = GMOvCurveHistogram::Bins;

// Counts on a hill over the whole range with a ripple, so that bars differ from one another.
Bins Hill(double height) {
    Bins bins{};
    for (size_t i = 0; i < bins.size(); ++i)
        bins[i] = std::round(height * (1.5 + std::sin(double(i) / 90.0))) + double(i % 7);
    return bins;
}

// One bin far above a level stretch of the hill.
Bins Spike() {
    Bins bins = Hill(1000);
    for (size_t i = 440; i < 560; ++i)
        bins[i] = 1000;
    bins[500] = 1e7;
    return bins;
}

Bins WithGap(int32_t from, int32_t length) {
    Bins bins = Hill(500);
    for (int32_t i = from; i < from + length; ++i)
        bins[size_t(i)] = 0;
    return bins;
}

Bins LeadingZeros() {
    Bins bins = Hill(200);
    for (size_t i = 0; i < 120; ++i)
        bins[i] = 0;
    for (size_t i = 990; i < bins.size(); ++i)
        bins[i] = 0;
    return bins;
}

struct Case {
    const char* name;
    Bins bins;
    bool present;
    int32_t bars;
    bool reversed;
};

std::vector<Case> Cases() {
    return {
        {"spike", Spike(), true, 100, false},
        {"spike reversed", Spike(), true, 100, true},
        {"gap of 19 bridged", WithGap(300, 19), true, 1000, false},
        {"gap of 20 falls to 0", WithGap(300, 20), true, 1000, false},
        {"long gap", WithGap(600, 75), true, 1000, true},
        {"leading and trailing zeros", LeadingZeros(), true, 37, true},
        {"leading zeros not reversed", LeadingZeros(), true, 37, false},
        {"more bars than bins", Spike(), true, 1500, false},
        {"more bars than bins reversed", WithGap(400, 30), true, 1999, true},
        {"no bars", Spike(), true, 0, false},
        {"one bar", Spike(), true, 1, false},
        {"empty histogram", Bins{}, true, 12, false},
        {"no histogram", Hill(1), false, 5, false},
    };
}

std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The model's bars of every case, in the order of the cases.
std::vector<std::vector<double>> ModelBars(const std::vector<Case>& cases) {
    scratch::ScratchFolder folder;
    const std::string path = folder.Path("cases.json");
    {
        std::ofstream out(path);
        out << "[";
        for (size_t c = 0; c < cases.size(); ++c) {
            out << (c ? "," : "") << "{\"bins\":";
            if (!cases[c].present) {
                out << "null";
            } else {
                out << "[";
                for (size_t i = 0; i < cases[c].bins.size(); ++i)
                    out << (i ? "," : "") << Number(cases[c].bins[i]);
                out << "]";
            }
            out << ",\"n\":" << cases[c].bars
                << ",\"reversed\":" << (cases[c].reversed ? "true" : "false") << "}";
        }
        out << "]";
    }
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/visitors/services/curve_histogram_model.py '" +
                                           path + "' 2>&1",
                                       &output),
              0)
        << output;
    std::vector<std::vector<double>> all;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream numbers(line);
        std::vector<double> bars;
        double value;
        while (numbers >> value)
            bars.push_back(value);
        all.push_back(bars);
    }
    return all;
}

std::vector<double> Bars(GMOvCurveHistogram& histogram, int32_t n, bool reversed) {
    GTable<double> bars;
    bars.Append(42); // emptied first
    histogram.Resample(n, bars, reversed);
    std::vector<double> out;
    for (int32_t i = 0; i < bars.GetCount(); ++i)
        out.push_back(bars[i]);
    return out;
}

void ExpectBarsNear(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-12) << "bar " << i;
}

TEST(GMOvCurveHistogramTest, BarsAreThoseOfTheModel) {
    const std::vector<Case> cases = Cases();
    const std::vector<std::vector<double>> expected = ModelBars(cases);
    ASSERT_EQ(expected.size(), cases.size());
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(cases[c].name);
        GMOvCurveHistogram histogram;
        if (cases[c].present)
            histogram.SetSource(cases[c].bins, 7);
        ExpectBarsNear(Bars(histogram, cases[c].bars, cases[c].reversed), expected[c]);
    }
}

TEST(GMOvCurveHistogramTest, SpikeIsClippedWhileTheRestStaysVisible) {
    GMOvCurveHistogram histogram;
    histogram.SetSource(Spike(), 1);
    const std::vector<double> bars = Bars(histogram, 100, false);
    ASSERT_EQ(bars.size(), 100u);
    EXPECT_EQ(bars[50], 1.0);
    // Scaled by the largest bin, the hill would stay below a thousandth of the height.
    for (size_t i : {10u, 30u, 70u, 90u})
        EXPECT_GT(bars[i], 0.1) << "bar " << i;
    const GTable<double>& smoothed = histogram.GetSmoothedBins();
    double largest = 0;
    for (int32_t i = 0; i < smoothed.GetCount(); ++i)
        largest = std::max(largest, smoothed[i]);
    EXPECT_LT(histogram.GetScale(), largest / 100);
}

TEST(GMOvCurveHistogramTest, GapsShorterThanTheLimitAreBridgedLongerOnesFallToZero) {
    struct GapCase {
        const char* name;
        int32_t length;
        std::vector<double> expected; // the run's bins after filling
    };
    std::vector<double> fallen(20, 0.0);
    for (int32_t k = 1; k < 10; ++k) {
        fallen[size_t(k - 1)] = 10.0 * (10 - k) / 10;  // from the left neighbour 10
        fallen[size_t(20 - k)] = 40.0 * (10 - k) / 10; // up to the right neighbour 40
    }
    std::vector<double> bridged;
    for (int32_t k = 1; k <= 19; ++k)
        bridged.push_back(10.0 + 30.0 * k / 20);
    const GapCase cases[] = {{"19", 19, bridged}, {"20", 20, fallen}};
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leading zeros, 10, the gap, 40, trailing zeros.
        std::vector<double> bins(60, 0.0);
        bins[5] = 10;
        bins[size_t(6 + c.length)] = 40;
        GMOvCurveHistogram::FillGaps(bins.data(), int32_t(bins.size()), 20);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(bins[i], 0.0) << "leading bin " << i;
        for (size_t i = size_t(7 + c.length); i < bins.size(); ++i)
            EXPECT_EQ(bins[i], 0.0) << "trailing bin " << i;
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_NEAR(bins[6 + k], c.expected[k], 1e-12) << "gap bin " << k;
    }
}

TEST(GMOvCurveHistogramTest, SmoothsOncePerSourceVersion) {
    GMOvCurveHistogram histogram;
    const std::vector<Case> cases = {{"hill", Hill(100), true, 50, false},
                                     {"gap", WithGap(100, 40), true, 50, false}};
    const std::vector<std::vector<double>> expected = ModelBars(cases);
    ASSERT_EQ(expected.size(), 2u);
    histogram.SetSource(cases[0].bins, 3);
    ExpectBarsNear(Bars(histogram, 50, false), expected[0]);
    EXPECT_EQ(histogram.GetSmoothedVersion(), 3u);
    // New bins under the version already smoothed are not looked at.
    histogram.SetSource(cases[1].bins, 3);
    ExpectBarsNear(Bars(histogram, 50, false), expected[0]);
    histogram.SetSource(cases[1].bins, 4);
    ExpectBarsNear(Bars(histogram, 50, false), expected[1]);
    EXPECT_EQ(histogram.GetSmoothedVersion(), 4u);
    // Version 0 is no histogram, whatever the bins.
    histogram.SetSource(cases[0].bins, 0);
    ExpectBarsNear(Bars(histogram, 3, false), {0, 0, 0});
}

TEST(GMOvCurveHistogramTest, FindPeakCountsNarrowPeaksWithTheirBase) {
    struct PeakCase {
        const char* name;
        std::vector<double> bins;
        double expected;
    };
    const PeakCase cases[] = {
        // Feet 2 bins apart, rise 95 > 2 * 4: the base.
        {"narrow", {5, 5, 5, 100, 5, 5, 5}, 5},
        // Feet 6 bins apart, rise 6 < 6 * 4: the height.
        {"broad", {1, 1, 3, 5, 7, 5, 3, 1, 1}, 7},
        // A falling range: its maximum touches the start, the lower foot is the base.
        {"falling from the start", {100, 2, 1, 1}, 1},
        {"all zero", {0, 0, 0, 0}, 0},
    };
    for (const PeakCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GMOvCurveHistogram::FindPeak(c.bins.data(), int32_t(c.bins.size()), 10, 4),
                  c.expected);
    }
}

} // namespace gmovcurvehistogramtest
