/*
 * Checks how GCurveFitter turns functions into Bezier segments and curves into sampled functions.
 * The fitting tests wrap a lambda with OneInput, sample it by arc length or fit it into a
 * GColorCurve, and inspect the segments. For the harder shapes the segments also go through a
 * temporary file to an external Python script, which measures how far they stray from the
 * function. The later tests go the other way, building a curve from a segment or knots and reading
 * back the samples, order and range that MakeSampledFunction sets. Input that cannot be handled
 * must yield false and leave the outputs as they were.
 */
#include "graphics/functions/GCurveFitter.h"

#include "graphics/functions/GColorCurve.h"
#include "graphics/functions/GSampledFunction.h"
#include "tests/TestTools.h"
#include "tests/graphics/functions/TestFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>

using functiontests::GCallableFunction;

namespace {

using CurveFitterPoint = GPointBase<double>;
constexpr const char* kCurveFitterPython = "/usr/bin/python3";

// The lambda holds its own copy of f, so a temporary callable may be passed. Only in[0] is read
// and only out[0] is written, which fits a domain and a range of one pair each.
GCallableFunction OneInput(GTable<double> range, std::function<double(double)> f,
                           GTable<double> domain = {0, 1}) {
    return GCallableFunction(
        domain, range, [f](const double* in, double* out) { out[0] = f(in[0]); }, 1);
}

// The curve's segments, one a line in storage order, checked by curve_check.py against the
// named function; answers the largest difference it found, or a negative number when the
// check could not run.
double LargestDeviation(const GColorCurve& curve, const char* function) {
    // mkstemp overwrites the six X characters in place, so this must be a writable array and not a
    // pointer to a literal. From then on path holds the real file name, used by both the command
    // and the unlink.
    char path[] = "/tmp/qzv-curve-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0)
        return -1;
    FILE* file = ::fdopen(fd, "w");
    for (int32_t i = 0; i < curve.segments.GetCount(); ++i) {
        const GCurveSegment& s = curve.segments[i];
        // Seventeen significant digits bring a double back exactly, so the script measures the
        // fitted segments and not a rounding of them. The column order is start, end, control1,
        // control2, x before y.
        std::fprintf(file, "%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", s.start.mX,
                     s.start.mY, s.end.mX, s.end.mY, s.control1.mX, s.control1.mY, s.control2.mX,
                     s.control2.mY);
    }
    // Closing flushes the buffered lines and also closes fd. It has to happen before the command
    // runs, or the script could read a truncated curve.
    std::fclose(file);
    const std::string command = std::string(kCurveFitterPython) +
                                " " QZV_SOURCE_DIR "/tests/graphics/functions/curve_check.py " +
                                function + " < " + path;
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ::pclose(pipe);
    }
    ::unlink(path);
    char* end = nullptr;
    // strtod leaves end at the start of the text when it finds no number there, as with empty
    // output from a script that failed. That is the test for failure, since a returned 0 could
    // also be a perfect fit.
    const double value = std::strtod(output.c_str(), &end);
    if (end == output.c_str())
        ADD_FAILURE() << "curve_check.py said: " << output;
    return end == output.c_str() ? -1 : value;
}

TEST(GCurveFitterTest, IdentityFitsOneDiagonalSegment) {
    GCallableFunction identity = OneInput(GTable<double>(), [](double x) { return x; });
    GCurveFitter fitter(1000, 1e-4);
    GTable<CurveFitterPoint> samples;
    ASSERT_TRUE(fitter.SampleByArcLength(identity, samples));
    // Samples one step (1/999) apart along the diagonal within the sampler's 1e-4, so the
    // diagonal's length over the step give or take a tenth: the last step may be short.
    const double step = 1.0 / 999;
    // The loop stops before the last sample because the final step ends at the domain's end and
    // may be shorter than the others.
    for (int32_t i = 1; i + 1 < samples.GetCount(); ++i) {
        const double dx = samples[i].mX - samples[i - 1].mX;
        const double dy = samples[i].mY - samples[i - 1].mY;
        ASSERT_NEAR(std::sqrt(dx * dx + dy * dy), step, 1e-4) << "sample " << i;
    }
    // With a step of about 0.001001 the two bounds come to 1284 and 1571 samples for a diagonal of
    // length 1.4142. The 2 added to the upper bound allows for the first sample and a short last
    // step.
    EXPECT_GE(samples.GetCount(), int32_t(std::sqrt(2.0) / (step + 1e-4)));
    EXPECT_LE(samples.GetCount(), int32_t(std::sqrt(2.0) / (step - 1e-4)) + 2);
    EXPECT_EQ(samples[0].mX, 0);
    EXPECT_EQ(samples[samples.GetCount() - 1].mX, 1);

    GColorCurve curve;
    fitter.FitFunction(identity, curve);
    ASSERT_EQ(curve.segments.GetCount(), 1);
    const GCurveSegment& s = curve.segments[0];
    EXPECT_EQ(s.start.mX, 0);
    EXPECT_EQ(s.end.mX, 1);
    // On the diagonal x equals y, so equal control coordinates show that the controls lie on the
    // line, wherever along it the fit put them.
    EXPECT_NEAR(s.control1.mX, s.control1.mY, 1e-12);
    EXPECT_NEAR(s.control2.mX, s.control2.mY, 1e-12);
    EXPECT_TRUE(s.IsStraight());
}

TEST(GCurveFitterTest, FittedCurvesFollowTheirFunctions) {
    QZV_NEED(std::system(
                 (std::string(kCurveFitterPython) + " -c 'import numpy' 2>/dev/null").c_str()) == 0,
             "python3-numpy");
    struct Case {
        // The name also goes to curve_check.py as the function to compare with, so a case can only
        // be renamed or added together with the script's own name for it.
        const char* name;
        std::function<double(double)> f;
        // A lower bound, as the fit may use more segments. The ramp needs three because it is flat
        // up to x = 0.25, rises to x = 0.75 and is flat again.
        int32_t minimumSegments;
    };
    const Case cases[] = {
        {"gamma", [](double x) { return std::pow(x, 2.2); }, 1},
        // Flat at 0, rising, flat at 1: runs meet in shared samples at the corners.
        {"ramp", [](double x) { return std::fmin(std::fmax(2 * x - 0.5, 0.0), 1.0); }, 3},
        // A jump of more than a tenth of the range: a vertical step between two runs.
        {"step", [](double x) { return x < 0.5 ? 0.2 : 0.8; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCallableFunction function = OneInput({0, 1}, c.f);
        GColorCurve curve;
        GCurveFitter(1000, 1e-4).FitFunction(function, curve);
        ASSERT_GE(curve.segments.GetCount(), c.minimumSegments);
        EXPECT_TRUE(curve.IsFunction());
        const double deviation = LargestDeviation(curve, c.name);
        // A negative answer means the check did not run. Without this line such a -1 would pass
        // the upper limit below.
        EXPECT_GE(deviation, 0);
        EXPECT_LT(deviation, 0.01);
    }

    // The step keeps its two levels on the two sides of one shared x.
    GCallableFunction step = OneInput({0, 1}, [](double x) { return x < 0.5 ? 0.2 : 0.8; });
    GColorCurve curve;
    GCurveFitter(1000, 1e-4).FitFunction(step, curve);
    int32_t steps = 0;
    for (int32_t i = 1; i < curve.segments.GetCount(); ++i) {
        const GCurveSegment& a = curve.segments[i - 1];
        const GCurveSegment& b = curve.segments[i];
        EXPECT_EQ(a.end.mX, b.start.mX) << "join " << i;
        // The two levels differ by 0.6, so a gap above 0.5 between neighbouring segments can only
        // be the jump. A jump fitted as one steep segment would leave no gap here and steps would
        // stay 0.
        if (std::fabs(a.end.mY - b.start.mY) > 0.5) {
            ++steps;
            EXPECT_NEAR(a.end.mX, 0.5, 1e-3);
        }
    }
    EXPECT_EQ(steps, 1);
}

TEST(GCurveFitterTest, FittingAppendsAfterExistingSegments) {
    GColorCurve curve;
    // Covers x from -1 to 0, so the fitted segment for 0 to 1 continues it. Finding -1 still at
    // index 0 afterwards shows that the fit neither clears the curve nor inserts in front.
    curve.segments.Append(GCurveSegment({-1, 0}, {0, 0}, {-0.5, 0}, {-0.5, 0}));
    GCallableFunction identity = OneInput(GTable<double>(), [](double x) { return x; });
    GCurveFitter(1000, 1e-4).FitFunction(identity, curve);
    ASSERT_EQ(curve.segments.GetCount(), 2);
    EXPECT_EQ(curve.segments[0].start.mX, -1);
    EXPECT_EQ(curve.segments[1].end.mX, 1);
}

// Functions the sampler cannot follow end the sampling; none of them hangs.
TEST(GCurveFitterTest, UnfollowableFunctionsAddNoSegments) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        GTable<double> domain;
        std::function<double(double)> f;
        uint32_t count;
    };
    const Case cases[] = {
        {"not a number inside", {0, 1}, [kNaN](double x) { return x > 0.3 ? kNaN : x; }, 1000},
        {"infinite at the end",
         {0, 1},
         [kInfinity](double x) { return x == 1 ? kInfinity : x; },
         1000},
        {"infinite domain", {0, kInfinity}, [](double x) { return x; }, 1000},
        {"not-a-number domain", {kNaN, 1}, [](double x) { return x; }, 1000},
        {"one sample", {0, 1}, [](double x) { return x; }, 1},
        {"no samples", {0, 1}, [](double x) { return x; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCallableFunction function = OneInput(GTable<double>(), c.f, c.domain);
        GCurveFitter fitter(c.count, 1e-4);
        GTable<CurveFitterPoint> samples;
        EXPECT_FALSE(fitter.SampleByArcLength(function, samples));
        // The first case turns into NaN only after x = 0.3, when samples may already have been
        // taken, so an empty table shows that no partial result is handed out.
        EXPECT_EQ(samples.GetCount(), 0);
        GColorCurve curve;
        fitter.FitFunction(function, curve);
        EXPECT_EQ(curve.segments.GetCount(), 0);
    }

    // A graph thousands of times longer than its domain stops at a bounded number of samples.
    GCallableFunction steep = OneInput(GTable<double>(), [](double x) { return 1e6 * x; });
    GCurveFitter fitter(100, 1e-4);
    GTable<CurveFitterPoint> samples;
    ASSERT_TRUE(fitter.SampleByArcLength(steep, samples));
    // At a step of 1/99 a graph of length 1e6 would take about 99 million samples. The bound is 64
    // times the requested count plus one, here 6401, and the last sample must still reach the
    // domain's end.
    EXPECT_LE(samples.GetCount(), 64 * 100 + 1);
    EXPECT_EQ(samples[samples.GetCount() - 1].mX, 1);
}

// Reads the first output only, so it suits functions with one output.
double EvaluateOne(GSampledFunction& function, double x) {
    GTable<double> output;
    function.Evaluate({x}, output);
    return output[0];
}

TEST(GCurveFitterTest, MakeSampledFunctionFromAStraightSegment) {
    GColorCurve curve;
    // The controls sit at the thirds of the line y = 0.1 + 0.8x. Two samples at order 1 describe
    // it fully, and at 0.5 they give 0.1 + 0.4 = 0.5.
    curve.segments.Append(
        GCurveSegment({0, 0.1}, {1, 0.9}, {1.0 / 3, 0.1 + 0.8 / 3}, {2.0 / 3, 0.1 + 1.6 / 3}));
    GSampledFunction function;
    ASSERT_TRUE(GCurveFitter(1000, 1e-4).MakeSampledFunction(curve, function));
    ASSERT_EQ(function.GetSamples().GetCount(), 2);
    EXPECT_EQ(function.GetSamples()[0], 0.1);
    EXPECT_EQ(function.GetSamples()[1], 0.9);
    EXPECT_EQ(function.GetOrder(), 1);
    EXPECT_EQ(function.GetDomain()[0], 0);
    EXPECT_EQ(function.GetDomain()[1], 1);
    EXPECT_EQ(function.GetRange()[0], 0.1);
    EXPECT_EQ(function.GetRange()[1], 0.9);
    EXPECT_NEAR(EvaluateOne(function, 0.5), 0.5, 1e-15);
}

TEST(GCurveFitterTest, MakeSampledFunctionFromASpline) {
    GColorCurve curve;
    ASSERT_TRUE(BuildFunctionSplineCurve(
        []() {
            GTable<CurveFitterPoint> knots;
            knots.Append({0, 0});
            knots.Append({0.5, 0.5});
            knots.Append({1, 1});
            return knots;
        }(),
        curve));
    GSampledFunction function;
    // Whatever the function held before is replaced.
    function.SetDomain({0, 1, 0, 1});
    // If this encode survived, 0.123456 would map to sample position 0.617 and evaluate to about
    // 0.0006, so the last check below also proves the replacement.
    function.SetEncode({0, 5, 0, 5});
    ASSERT_TRUE(GCurveFitter(1000, 1e-4).MakeSampledFunction(curve, function));
    EXPECT_EQ(function.GetOrder(), 3);
    EXPECT_EQ(function.GetInputCount(), 1);
    EXPECT_EQ(function.GetOutputCount(), 1);
    ASSERT_EQ(function.GetSamples().GetCount(), 1000);
    ASSERT_EQ(function.GetSizes().GetCount(), 1);
    EXPECT_EQ(function.GetSizes()[0], 1000);
    for (int32_t k = 0; k < 1000; ++k)
        ASSERT_NEAR(function.GetSamples()[k], k / 999.0, 1e-12) << "sample " << k;
    // Position 0.123456 * 999 = 123.33 lies between two samples, so this exercises the cubic
    // interpolation and not a stored value.
    EXPECT_NEAR(EvaluateOne(function, 0.123456), 0.123456, 1e-9);
}

TEST(GCurveFitterTest, MakeSampledFunctionWidensTheRangeOnlyBetweenKnots) {
    // A peak at the inner knot (0.5, 1) above both ends (0 and 0.2). With five samples the knot
    // falls on sample 2, which does not widen the range; samples 1 and 3 do.
    GColorCurve curve;
    GTable<CurveFitterPoint> knots;
    knots.Append({0, 0});
    knots.Append({0.5, 1});
    knots.Append({1, 0.2});
    ASSERT_TRUE(BuildFunctionSplineCurve(knots, curve));
    double left = 0;
    double right = 0;
    // Five samples over 0 to 1 are 0.25 apart, so x = 0.25 is sample 1 on the first segment and x
    // = 0.75 is sample 3 on the second. The larger of the two becomes the top of the range.
    ASSERT_TRUE(curve.segments[0].ValueAt(0.25, left));
    ASSERT_TRUE(curve.segments[1].ValueAt(0.75, right));
    GSampledFunction function;
    ASSERT_TRUE(GCurveFitter(5, 1e-4).MakeSampledFunction(curve, function));
    ASSERT_EQ(function.GetSamples().GetCount(), 5);
    EXPECT_EQ(function.GetSamples()[2], 1);
    const GTable<double> range = function.GetRange();
    EXPECT_EQ(range[0], 0);
    EXPECT_EQ(range[1], std::fmax(left, right));
    EXPECT_LT(range[1], 1);
    // The knot's sample lies above the range and is clipped to it.
    EXPECT_EQ(EvaluateOne(function, 0.5), range[1]);
}

TEST(GCurveFitterTest, MakeSampledFunctionRefusals) {
    GColorCurve line;
    line.segments.Append(GCurveSegment({0, 0}, {1, 1}, {0.5, 0.5}, {0.5, 0.5}));
    GColorCurve backwards;
    // The controls' x run 1, then 0, out of order between the ends. Here x(t) = 3t - 6t^2 + 4t^3
    // pauses at t = 0.5 without reversing, and the curve is still expected to be refused.
    backwards.segments.Append(GCurveSegment({0, 0}, {1, 1}, {1, 0}, {0, 1}));
    struct Case {
        const char* name;
        const GColorCurve* curve;
        uint32_t count;
    };
    const GColorCurve empty;
    const Case cases[] = {
        {"empty curve", &empty, 1000},
        {"one sample", &line, 1},
        {"not a function", &backwards, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSampledFunction function;
        // A domain that none of the curves would produce, so finding the 3 again after the refusal
        // shows that the function was not touched.
        function.SetDomain({3, 4});
        EXPECT_FALSE(GCurveFitter(c.count, 1e-4).MakeSampledFunction(*c.curve, function));
        EXPECT_EQ(function.GetDomain()[0], 3);
    }
}

} // namespace
