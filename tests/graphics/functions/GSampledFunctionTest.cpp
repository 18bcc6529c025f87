#include "graphics/functions/GSampledFunction.h"

#include "core/geometry/GComparisonTolerance.h"
#include "tests/TestTools.h"
#include "tests/graphics/functions/TestFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using functiontests::GCallableFunction;

namespace {

constexpr const char* kSampledFunctionPython = "/usr/bin/python3";
const double kSampledFunctionNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

double SampledFunctionEvaluateOne(GSampledFunction& function, double x) {
    GTable<double> input{x};
    GTable<double> output;
    function.Evaluate(input, output);
    EXPECT_EQ(output.GetCount(), 1);
    return output[0];
}

// y = x^2 on [0, 1] sampled at 0, 0.5 and 1.
GSampledFunction SquareOnThreeSamples() {
    GSampledFunction function;
    function.SetDomain({0, 1});
    function.SetRange({0, 1});
    function.SetSamples({0, 0.25, 1}, {3}, {0, 1});
    return function;
}

TEST(GSampledFunctionTest, LinearOneInputCases) {
    GCallableFunction square({0, 1}, {0, 1},
                             [](const double* in, double* out) { out[0] = in[0] * in[0]; });
    GSampledFunction function(square, 3);
    ASSERT_EQ(function.GetSamples().GetCount(), 3);
    EXPECT_EQ(square.mEvaluations, 3);

    struct Case {
        const char* name;
        double x;
        double expected;
    };
    const Case cases[] = {
        {"grid point", 0.5, 0.25},
        {"between samples", 0.75, 0.625},
        {"first quarter", 0.25, 0.125},
        {"domain start", 0, 0},
        {"last grid point", 1, 1},
        {"below the domain", -3, 0},
        {"above the domain", 7, 1},
        {"minus infinity", -kInfinity, 0},
        {"plus infinity", kInfinity, 1},
        {"not a number is the domain start", kSampledFunctionNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(SampledFunctionEvaluateOne(function, c.x), c.expected, 1e-15);
    }
}

TEST(GSampledFunctionTest, DecodeEncodeAndRangeCases) {
    struct Case {
        const char* name;
        std::vector<double> encode;
        std::vector<double> decode;
        std::vector<double> range;
        double x;
        double expected;
    };
    const Case cases[] = {
        // The interpolated 0.25 is inverted before the clip.
        {"decode (1, 0) inverts", {}, {1, 0}, {0, 1}, 0.5, 0.75},
        {"decode (1, 0) at the end", {}, {1, 0}, {0, 1}, 1, 0},
        {"decode scales into the range", {}, {0, 10}, {0, 10}, 0.75, 6.25},
        {"range clips the top", {}, {0, 1}, {0, 0.5}, 0.75, 0.5},
        {"range clips the bottom", {}, {0, 1}, {0.3, 1}, 0.5, 0.3},
        // The default decode is the range: the sample range (0, 1) is mapped onto (0, 0.5).
        {"default decode is the range", {}, {}, {0, 0.5}, 0.75, 0.3125},
        {"encode (2, 0) reverses", {2, 0}, {}, {0, 1}, 0.25, 0.625},
        {"encode beyond the table is held at the last sample", {0, 5}, {}, {0, 1}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSampledFunction function;
        function.SetDomain({0, 1});
        function.SetRange(GTable<double>(c.range.data(), int32_t(c.range.size())));
        function.SetSamples({0, 0.25, 1}, {3}, {0, 1});
        if (!c.encode.empty())
            function.SetEncode(GTable<double>(c.encode.data(), int32_t(c.encode.size())));
        if (!c.decode.empty())
            function.SetDecode(GTable<double>(c.decode.data(), int32_t(c.decode.size())));
        EXPECT_NEAR(SampledFunctionEvaluateOne(function, c.x), c.expected, 1e-15);
    }
}

TEST(GSampledFunctionTest, DefaultsAreBuiltOnceAndKept) {
    GSampledFunction function = SquareOnThreeSamples();
    EXPECT_NEAR(SampledFunctionEvaluateOne(function, 1), 1, 1e-15);
    const GTable<double>& encode = function.GetEncode();
    ASSERT_EQ(encode.GetCount(), 2);
    EXPECT_EQ(encode[1], 2);
    ASSERT_EQ(function.GetDecode().GetCount(), 2);

    // Five samples now, but the encode made for three still maps the domain end to sample 2.
    function.SetSamples({0, 0.1, 0.2, 0.3, 0.4}, {5}, {0, 1});
    EXPECT_EQ(function.GetEncode()[1], 2);
    EXPECT_NEAR(SampledFunctionEvaluateOne(function, 1), 0.2, 1e-15);
    // A new range does not refresh the decode either: it still maps to (0, 1) before the clip.
    function.SetRange({0, 0.1});
    EXPECT_EQ(function.GetDecode()[1], 1);
    EXPECT_NEAR(SampledFunctionEvaluateOne(function, 0.5), 0.1, 1e-15);
}

// What an evaluation derives from the tables is rebuilt after any setter: each case evaluates
// once, changes one table, then expects the changed function (the defaults built by the first
// evaluation, encode (0, 2) and decode (0, 1), are kept).
TEST(GSampledFunctionTest, SettersAfterAnEvaluationTakeEffect) {
    struct Case {
        const char* name;
        void (*change)(GSampledFunction&);
        double x;
        double expected;
    };
    const Case cases[] = {
        {"encode",
         [](GSampledFunction& f) {
             f.SetEncode({0, 1});
         },
         1, 0.25},
        {"decode",
         [](GSampledFunction& f) {
             f.SetDecode({1, 0});
         },
         0.5, 0.75},
        {"domain",
         [](GSampledFunction& f) {
             f.SetDomain({0, 2});
         },
         1, 0.25},
        {"range",
         [](GSampledFunction& f) {
             f.SetRange({0, 0.5});
         },
         1, 0.5},
        {"samples",
         [](GSampledFunction& f) {
             f.SetSamples({0, 0.5, 1}, {3}, {0, 1});
         },
         0.5, 0.5},
        {"sample range",
         [](GSampledFunction& f) {
             f.SetSamples({0, 0.25, 1}, {3}, {0, 2});
         },
         0.5, 0.125},
        // Position 2 is held at the new last grid point, 1.
        {"sizes", [](GSampledFunction& f) { f.SetSizes({2}); }, 1, 0.25},
        // Cell 0 halfway with the samples mirrored: y-2..y3 = 1, 0.25, 0, 0.25, 1, 0.25, so the
        // controls are 0 and 0.25 - 0.2677, and (0 + 3 * 0 + 3 * -0.0177 + 0.25) / 8.
        {"order", [](GSampledFunction& f) { f.SetOrder(3); }, 0.25, 0.0246125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSampledFunction function = SquareOnThreeSamples();
        EXPECT_NEAR(SampledFunctionEvaluateOne(function, 0.5), 0.25, 1e-15);
        c.change(function);
        EXPECT_NEAR(SampledFunctionEvaluateOne(function, c.x), c.expected, 1e-12);
    }
}

TEST(GSampledFunctionTest, GridOrderHasTheFirstInputFastest) {
    // Two inputs, two outputs: (x + 10y, x * y).
    GCallableFunction function({0, 2, 0, 1}, {-100, 100, -100, 100},
                               [](const double* in, double* out) {
                                   out[0] = in[0] + 10 * in[1];
                                   out[1] = in[0] * in[1];
                               });
    GSampledFunction sampled(function, GTable<int32_t>{3, 2});
    const double expected[] = {0, 0, 1, 0, 2, 0, 10, 0, 11, 1, 12, 2};
    ASSERT_EQ(sampled.GetSamples().GetCount(), 12);
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(sampled.GetSamples()[i], expected[i]) << "sample " << i;
    EXPECT_EQ(sampled.GetInputCount(), 2);
    EXPECT_EQ(sampled.GetOutputCount(), 2);
    EXPECT_EQ(sampled.GetSampleRange().GetCount(), 4);

    // The function is bilinear, so interpolation reproduces it anywhere in the domain.
    GTable<double> output;
    sampled.Evaluate({1.5, 0.25}, output);
    ASSERT_EQ(output.GetCount(), 2);
    EXPECT_NEAR(output[0], 4, 1e-14);
    EXPECT_NEAR(output[1], 0.375, 1e-14);

    GTable<double> point;
    sampled.EvaluateAtIndex({2.9, 1}, point);
    EXPECT_EQ(point[0], 12);
    EXPECT_EQ(point[1], 2);
    // Outside the grid the coordinates are held at its edges.
    sampled.EvaluateAtIndex({-4, 9}, point);
    EXPECT_EQ(point[0], 10);
    sampled.EvaluateAtIndex({kSampledFunctionNaN, kInfinity}, point);
    EXPECT_EQ(point[0], 10);
}

TEST(GSampledFunctionTest, ChainIsSampledThroughEveryFunction) {
    GCallableFunction first({0, 1}, {0, 2, 0, 2}, [](const double* in, double* out) {
        out[0] = 2 * in[0];
        out[1] = in[0] + 1;
    });
    GCallableFunction second({0, 2, 0, 2}, {0, 10},
                             [](const double* in, double* out) { out[0] = in[0] * in[1]; });
    GTable<GFunction*> chain{&first, &second};
    GSampledFunction sampled(chain, GTable<int32_t>{5});
    ASSERT_EQ(sampled.GetSamples().GetCount(), 5);
    for (int32_t k = 0; k < 5; ++k) {
        const double x = k / 4.0;
        EXPECT_NEAR(sampled.GetSamples()[k], 2 * x * (x + 1), 1e-15) << "sample " << k;
    }
    EXPECT_EQ(sampled.GetDomain()[1], 1);
    EXPECT_EQ(sampled.GetRange()[1], 10);
}

TEST(GSampledFunctionTest, SizeOneInputHasNoInfluence) {
    GSampledFunction function;
    function.SetDomain({0, 1, 0, 1});
    function.SetRange({0, 1});
    function.SetSamples({0.1, 0.5, 0.9}, {1, 3}, {0, 1});
    for (double first : {0.0, 0.3, 1.0, kSampledFunctionNaN}) {
        SCOPED_TRACE(first);
        GTable<double> output;
        function.Evaluate({first, 0.75}, output);
        EXPECT_NEAR(output[0], 0.7, 1e-15);
    }
}

TEST(GSampledFunctionTest, CubicPassesGridPointsAndFollowsLines) {
    // Samples on a line: away from the edges, whose mirrored samples bend it, the cubic
    // reproduces the line, since its abscissa cubic is the same Bezier.
    GSampledFunction line;
    line.SetDomain({0, 9});
    line.SetRange({-100, 100});
    line.SetSamples({5, 3, 1, -1, -3, -5, -7, -9, -11, -13}, {10}, {-100, 100});
    line.SetOrder(3);
    for (double x : {2.0, 2.1, 2.5, 3.3, 4.75, 5.999, 6.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(SampledFunctionEvaluateOne(line, x), 5 - 2 * x, 1e-12);
    }

    // At a grid point the parameter is 0 and the sample comes back exactly.
    GSampledFunction bumpy;
    bumpy.SetDomain({0, 5});
    bumpy.SetRange({0, 1});
    bumpy.SetSamples({0.3, 0.17, 0.41, 0.22, 0.09, 0.04}, {6}, {0, 1});
    bumpy.SetOrder(3);
    const double samples[] = {0.3, 0.17, 0.41, 0.22, 0.09, 0.04};
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(SampledFunctionEvaluateOne(bumpy, k), samples[k]) << "grid point " << k;

    // Midway the parameter is 0.5: (y0 + 3 P1 + 3 P2 + y1) / 8 with the central-difference
    // controls (cell 2: y-2..y3 = 0.3, 0.17, 0.41, 0.22, 0.09, 0.04).
    const double p1 = 0.41 + 0.2677 * (0.22 - 0.17) - 0.0667 * (0.09 - 0.3);
    const double p2 = 0.22 - 0.2677 * (0.09 - 0.41) + 0.0667 * (0.04 - 0.17);
    EXPECT_NEAR(SampledFunctionEvaluateOne(bumpy, 2.5), (0.41 + 3 * p1 + 3 * p2 + 0.22) / 8, 1e-12);
}

// Two inputs at order 3 are interpolated along the first input on six rows, then along the
// second: halfway along both, each step is (y0 + 3 P1 + 3 P2 + y1) / 8 with the central-difference
// controls, and indices past the grid mirror at its ends.
TEST(GSampledFunctionTest, CubicOnTwoInputsFoldsTheFirstInputFirst) {
    auto sample = [](int32_t i, int32_t j) { return ((i * 7 + j * 3) % 5) / 10.0 + i * j / 50.0; };
    GTable<double> samples;
    for (int32_t j = 0; j < 6; ++j)
        for (int32_t i = 0; i < 6; ++i)
            samples.Append(sample(i, j));
    GSampledFunction function;
    function.SetDomain({0, 5, 0, 5});
    function.SetRange({-10, 10});
    function.SetSamples(samples, {6, 6}, {-10, 10});
    function.SetOrder(3);

    auto mirror = [](int32_t k) { return k < 0 ? -k : k > 5 ? 10 - k : k; };
    auto halfway = [](const double* y) {
        const double p1 = y[2] + 0.2677 * (y[3] - y[1]) - 0.0667 * (y[4] - y[0]);
        const double p2 = y[3] - 0.2677 * (y[4] - y[2]) + 0.0667 * (y[5] - y[1]);
        return (y[2] + 3 * p1 + 3 * p2 + y[3]) / 8;
    };
    struct Case {
        int32_t cellX;
        int32_t cellY;
    };
    const Case cases[] = {{2, 2}, {0, 4}, {4, 0}, {1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cellX) + ", " + std::to_string(c.cellY));
        double rows[6];
        for (int32_t r = 0; r < 6; ++r) {
            double y[6];
            for (int32_t k = 0; k < 6; ++k)
                y[k] = sample(mirror(c.cellX + k - 2), mirror(c.cellY + r - 2));
            rows[r] = halfway(y);
        }
        GTable<double> output;
        function.Evaluate({c.cellX + 0.5, c.cellY + 0.5}, output);
        ASSERT_EQ(output.GetCount(), 1);
        EXPECT_NEAR(output[0], halfway(rows), 1e-12);
    }
}

// Tables from a document may disagree with each other; nothing is read outside them.
TEST(GSampledFunctionTest, InconsistentTablesStayInside) {
    struct Case {
        const char* name;
        int32_t order;
        std::vector<double> samples;
        std::vector<int32_t> sizes;
        double x;
        double expected;
    };
    const Case cases[] = {
        {"samples missing past the table read as 0", 1, {1, 1}, {4}, 1, 0},
        {"samples missing, first cell intact", 1, {1, 1}, {4}, 0.2, 1},
        {"no samples at all", 1, {}, {3}, 0.5, 0},
        {"no sizes: one sample", 1, {0.75, 0.5}, {}, 0.9, 0.75},
        {"negative size: one sample", 1, {0.75, 0.5}, {-7}, 0.9, 0.75},
        {"huge size", 1, {0.5}, {2147483647}, 0.3, 0},
        {"cubic on two samples, start", 3, {0.2, 0.8}, {2}, 0, 0.2},
        {"cubic on two samples, end", 3, {0.2, 0.8}, {2}, 1, 0.8},
        {"cubic on one sample", 3, {0.4}, {1}, 0.6, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSampledFunction function;
        function.SetDomain({0, 1});
        function.SetRange({0, 1});
        function.SetSamples(GTable<double>(c.samples.data(), int32_t(c.samples.size())),
                            GTable<int32_t>(c.sizes.data(), int32_t(c.sizes.size())), {0, 1});
        function.SetOrder(c.order);
        EXPECT_NEAR(SampledFunctionEvaluateOne(function, c.x), c.expected, 1e-15);
    }

    // Cubic on three samples mid-cell: every mirrored index stays in the table (the sanitizer
    // watches), and the value stays between the samples' extremes.
    GSampledFunction three;
    three.SetDomain({0, 1});
    three.SetRange({-10, 10});
    three.SetSamples({0, 1, 0}, {3}, {-10, 10});
    three.SetOrder(3);
    for (double x : {0.1, 0.25, 0.6, 0.9}) {
        const double y = SampledFunctionEvaluateOne(three, x);
        EXPECT_TRUE(std::isfinite(y) && y >= -1 && y <= 2) << x << " gave " << y;
    }

    // Sizes whose product overflows 64 bits: the far corner lies beyond the table on every
    // path (linear, cubic, by index) and reads as 0, while the first sample is still found.
    GSampledFunction huge;
    huge.SetDomain({0, 1, 0, 1, 0, 1});
    huge.SetRange({0, 1});
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    huge.SetSamples({0.5}, {kMax, kMax, kMax}, {0, 1});
    for (int32_t order : {1, 3}) {
        SCOPED_TRACE(order);
        huge.SetOrder(order);
        GTable<double> output;
        huge.Evaluate({1, 1, 1}, output);
        EXPECT_EQ(output[0], 0);
        huge.Evaluate({0, 0, 0}, output);
        EXPECT_EQ(output[0], 0.5);
        huge.EvaluateAtIndex({1e300, 1e300, 1e300}, output);
        EXPECT_EQ(output[0], 0);
    }
    GTable<double> output;

    // Four inputs whose strides reach the cap only at the last input, of the largest size: the
    // grid lies beyond the table, which the sanitizer sees found without an overflow.
    GSampledFunction capped;
    capped.SetDomain({0, 1, 0, 1, 0, 1, 0, 1});
    capped.SetRange({0, 1});
    capped.SetSamples({0.5}, {1 << 27, 1 << 28, 3, kMax}, {0, 1});
    capped.Evaluate({0, 0, 0, 0}, output);
    EXPECT_EQ(output[0], 0.5);
    capped.Evaluate({0, 0, 0, 1}, output);
    EXPECT_EQ(output[0], 0);

    // Two inputs whose table lacks the last corner: it reads as 0 in the bilinear sum.
    GSampledFunction shortTwo;
    shortTwo.SetDomain({0, 1, 0, 1});
    shortTwo.SetRange({0, 1});
    shortTwo.SetSamples({1, 1, 1}, {2, 2}, {0, 1});
    shortTwo.Evaluate({0.5, 0.5}, output);
    EXPECT_NEAR(output[0], 0.75, 1e-15);
    shortTwo.Evaluate({1, 1}, output);
    EXPECT_EQ(output[0], 0);
    shortTwo.Evaluate({1, 0}, output);
    EXPECT_EQ(output[0], 1);

    // A domain of zero width puts every input on the first sample.
    GSampledFunction flat;
    flat.SetDomain({0.5, 0.5});
    flat.SetRange({0, 1});
    flat.SetSamples({0.3, 0.9}, {2}, {0, 1});
    EXPECT_EQ(SampledFunctionEvaluateOne(flat, 0.5), 0.3);
}

// Eleven inputs take the recursive path; the value is checked against the weighted sum over
// the cell's corners, the other way of writing multilinear interpolation.
TEST(GSampledFunctionTest, ManyInputsMatchTheCornerSum) {
    constexpr int32_t kInputs = 11;
    GTable<double> domain;
    GTable<int32_t> sizes;
    for (int32_t j = 0; j < kInputs; ++j) {
        domain.Append(0);
        domain.Append(1);
        sizes.Append(j == 3 ? 3 : 2);
    }
    const int32_t count = 3 << (kInputs - 1);
    GTable<double> samples;
    for (int32_t k = 0; k < count; ++k)
        samples.Append(std::fmod(k * 0.6180339887498949, 1.0));
    GSampledFunction function;
    function.SetDomain(domain);
    function.SetRange({0, 1});
    function.SetSamples(samples, sizes, {0, 1});

    const double x[kInputs] = {0.1, 0.9, 0.5, 0.7, 0.33, 0, 1, 0.25, 0.8, 0.45, 0.61};
    double expected = 0;
    for (int32_t corner = 0; corner < (1 << kInputs); ++corner) {
        double weight = 1;
        int32_t flat = 0;
        int32_t stride = 1;
        for (int32_t j = 0; j < kInputs; ++j) {
            const double position = x[j] * (sizes[j] - 1);
            const int32_t cell = std::min(int32_t(position), sizes[j] - 2);
            const double fraction = position - cell;
            const bool up = (corner >> j) & 1;
            weight *= up ? fraction : 1 - fraction;
            flat += (cell + (up ? 1 : 0)) * stride;
            stride *= sizes[j];
        }
        expected += weight * samples[flat];
    }
    GTable<double> output;
    function.Evaluate(GTable<double>(x, kInputs), output);
    ASSERT_EQ(output.GetCount(), 1);
    EXPECT_NEAR(output[0], expected, 1e-12);
}

TEST(GSampledFunctionTest, MoveAssignmentTakesTheTables) {
    GSampledFunction source = SquareOnThreeSamples();
    source.SetDecode({1, 0});
    GSampledFunction target;
    target.SetDomain({0, 1, 0, 1});
    target.SetRange({0, 1, 0, 1});
    target.SetSamples({1, 2, 3, 4, 5, 6, 7, 8}, {2, 2}, {0, 1, 0, 1});
    target.SetEncode({0, 1, 0, 1});
    target = std::move(source);
    EXPECT_EQ(target.GetInputCount(), 1);
    EXPECT_EQ(target.GetOutputCount(), 1);
    EXPECT_EQ(target.GetSamples().GetCount(), 3);
    EXPECT_NEAR(SampledFunctionEvaluateOne(target, 0.5), 0.75, 1e-15);
    EXPECT_EQ(source.GetSamples().GetCount(), 0);
}

struct SampledFunctionGridCase {
    int32_t inputs = 0;
    int32_t outputs = 0;
    std::vector<int32_t> sizes;
    std::vector<double> domain;
    std::vector<double> samples;
    std::vector<std::vector<double>> queries;
    std::vector<std::vector<double>> expected;
};

std::vector<double> ReadNumbers(std::istringstream& line, const char* stop = nullptr) {
    std::vector<double> values;
    std::string word;
    while (line >> word && (!stop || word != stop))
        values.push_back(std::stod(word));
    return values;
}

std::vector<SampledFunctionGridCase> SampledFunctionReadGridCases(const std::string& text) {
    std::vector<SampledFunctionGridCase> cases;
    std::istringstream lines(text);
    std::string row;
    while (std::getline(lines, row)) {
        std::istringstream line(row);
        std::string key;
        line >> key;
        if (key == "case") {
            cases.emplace_back();
            line >> cases.back().inputs >> cases.back().outputs;
        } else if (cases.empty()) {
            continue;
        } else if (key == "sizes") {
            for (double v : ReadNumbers(line))
                cases.back().sizes.push_back(int32_t(v));
        } else if (key == "domain") {
            cases.back().domain = ReadNumbers(line);
        } else if (key == "samples") {
            cases.back().samples = ReadNumbers(line);
        } else if (key == "query") {
            cases.back().queries.push_back(ReadNumbers(line, "expect"));
            cases.back().expected.push_back(ReadNumbers(line));
        }
    }
    return cases;
}

std::string SampledFunctionRunReference(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        if (::pclose(pipe) != 0)
            output.clear();
    }
    return output;
}

TEST(GSampledFunctionTest, LinearMatchesNumPyOnRandomGrids) {
    QZV_NEED(
        testtools::ToolAvailable(kSampledFunctionPython) &&
            std::system((std::string(kSampledFunctionPython) + " -c 'import numpy'").c_str()) == 0,
        "python3-numpy");
    const std::string text = SampledFunctionRunReference(
        std::string(kSampledFunctionPython) + " " QZV_SOURCE_DIR
                                              "/tests/graphics/functions/multilinear_reference.py");
    const std::vector<SampledFunctionGridCase> cases = SampledFunctionReadGridCases(text);
    ASSERT_EQ(cases.size(), 12u);
    for (size_t c = 0; c < cases.size(); ++c) {
        const SampledFunctionGridCase& grid = cases[c];
        SCOPED_TRACE("case " + std::to_string(c) + " with " + std::to_string(grid.inputs) +
                     " inputs");
        GSampledFunction function;
        function.SetDomain(GTable<double>(grid.domain.data(), int32_t(grid.domain.size())));
        GTable<double> range;
        for (int32_t i = 0; i < grid.outputs; ++i) {
            range.Append(-1);
            range.Append(1);
        }
        function.SetRange(range);
        function.SetSamples(GTable<double>(grid.samples.data(), int32_t(grid.samples.size())),
                            GTable<int32_t>(grid.sizes.data(), int32_t(grid.sizes.size())), range);
        ASSERT_EQ(function.GetInputCount(), grid.inputs);
        for (size_t q = 0; q < grid.queries.size(); ++q) {
            GTable<double> output;
            function.Evaluate(
                GTable<double>(grid.queries[q].data(), int32_t(grid.queries[q].size())), output);
            ASSERT_EQ(size_t(output.GetCount()), grid.expected[q].size());
            for (int32_t i = 0; i < output.GetCount(); ++i)
                EXPECT_NEAR(output[i], grid.expected[q][i], 1e-12)
                    << "query " << q << " output " << i;
        }
    }
}

// The direct linear way against the general one, to the bit, over grids of one to four inputs
// (sizes of 1 and 2 among them) of one to five outputs, encodes, decodes and sample ranges of
// either direction, a domain of zero width and a table short of samples (which keeps to the
// general way), at random inputs with values beyond the domain, infinities, NaN and missing
// inputs; the direct way both with the steps of any output count and with those of its own.
TEST(GSampledFunctionTest, DirectLinearWayMatchesTheGeneralWay) {
    struct Case {
        const char* name;
        std::vector<int32_t> sizes;
        int32_t outputs;
        std::vector<double> domain;
        std::vector<double> encode;
        std::vector<double> decode;
        std::vector<double> sampleRange;
        // Samples left off the end of the table.
        int32_t missing;
    };
    const Case cases[] = {
        {"one input", {5}, 3, {0, 1}, {}, {}, {}, 0},
        {"one input of size 1", {1}, 2, {0, 1}, {}, {}, {}, 0},
        {"two inputs", {2, 2}, 4, {0, 1, 0, 1}, {}, {}, {}, 0},
        {"two inputs, one of size 1", {3, 1}, 1, {0, 1, -1, 1}, {}, {}, {}, 0},
        {"three inputs", {4, 3, 5}, 4, {0, 1, 0, 1, 0, 1}, {}, {}, {}, 0},
        {"four inputs", {3, 2, 4, 3}, 3, {0, 1, 0, 1, 0, 1, 0, 1}, {}, {}, {}, 0},
        {"encode reversed, decode and sample range",
         {6, 4},
         2,
         {-2, 3, 0, 10},
         {5, 0, 0.5, 2.5},
         {1, -1, 0.2, 0.7},
         {0, 255, 0, 65535},
         0},
        {"domain reversed", {4, 4, 4}, 2, {1, 0, 0, 1, 2, -2}, {}, {}, {}, 0},
        {"domain of zero width", {3, 3}, 2, {0.5, 0.5, 0, 1}, {}, {}, {}, 0},
        {"encode past the grid", {4}, 2, {0, 1}, {-2, 7}, {}, {}, 0},
        {"samples missing", {3, 3}, 2, {0, 1, 0, 1}, {}, {}, {}, 1},
        // The output counts of gray, RGB and CMYK on every input count, and one beyond them.
        {"one input, one output", {4}, 1, {0, 1}, {}, {}, {}, 0},
        {"one input, four outputs", {3}, 4, {0, 1}, {}, {}, {}, 0},
        {"two inputs, three outputs", {3, 4}, 3, {0, 1, 0, 1}, {}, {}, {}, 0},
        {"two inputs, five outputs", {2, 3}, 5, {0, 1, 0, 1}, {}, {}, {}, 0},
        {"three inputs, one output", {2, 2, 3}, 1, {0, 1, 0, 1, 0, 1}, {}, {}, {}, 0},
        {"three inputs, three outputs", {2, 3, 2}, 3, {0, 1, 0, 1, 0, 1}, {}, {}, {}, 0},
        {"four inputs, one output", {2, 2, 2, 2}, 1, {0, 1, 0, 1, 0, 1, 0, 1}, {}, {}, {}, 0},
        {"four inputs, four outputs", {2, 3, 2, 2}, 4, {0, 1, 0, 1, 0, 1, 0, 1}, {}, {}, {}, 0},
        {"four outputs with decode and sample ranges of either direction",
         {5, 3},
         4,
         {-1, 2, 0, 4},
         {4, 0, 0, 2},
         {1, -1, 0.2, 0.7, 0, 1, -0.5, 0.5},
         {0, 255, 0, 65535, 0, 1, 300, 0},
         0},
        // Decodes of infinite ends make outputs that are not a number until the clip takes them
        // to the range's low end.
        {"decodes of infinite ends, one output",
         {3},
         1,
         {0, 1},
         {},
         {-kInfinity, kInfinity},
         {},
         0},
        {"decodes of infinite ends, three outputs",
         {3, 2},
         3,
         {0, 1, 0, 1},
         {},
         {-kInfinity, kInfinity, kInfinity, -kInfinity, 0, kInfinity},
         {},
         0},
    };
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(0, 1);
    const double specials[] = {kSampledFunctionNaN, kInfinity, -kInfinity, -5, 5, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSampledFunction function;
        function.SetDomain(GTable<double>(c.domain.data(), int32_t(c.domain.size())));
        GTable<double> range;
        for (int32_t i = 0; i < c.outputs; ++i) {
            range.Append(-0.25 * i);
            range.Append(1 + 0.5 * i);
        }
        function.SetRange(range);
        int32_t points = 1;
        for (const int32_t size : c.sizes)
            points *= size;
        GTable<double> samples;
        for (int32_t k = 0; k < points * c.outputs - c.missing; ++k)
            samples.Append(c.sampleRange.empty() ? unit(random) : 300 * unit(random));
        const std::vector<double>& sampleRange =
            c.sampleRange.empty()
                ? std::vector<double>(range.GetElements(), range.GetElements() + range.GetCount())
                : c.sampleRange;
        function.SetSamples(samples, GTable<int32_t>(c.sizes.data(), int32_t(c.sizes.size())),
                            GTable<double>(sampleRange.data(), int32_t(sampleRange.size())));
        if (!c.encode.empty())
            function.SetEncode(GTable<double>(c.encode.data(), int32_t(c.encode.size())));
        if (!c.decode.empty())
            function.SetDecode(GTable<double>(c.decode.data(), int32_t(c.decode.size())));
        const int32_t inputs = int32_t(c.sizes.size());
        for (int32_t q = 0; q < 400; ++q) {
            GTable<double> input;
            // Every tenth query gives one input too few.
            const int32_t given = q % 10 == 9 ? inputs - 1 : inputs;
            for (int32_t j = 0; j < given; ++j) {
                const double low = c.domain[size_t(2 * j)];
                const double high = c.domain[size_t(2 * j + 1)];
                const double pick = unit(random);
                input.Append(pick < 0.1   ? specials[q % 7]
                             : pick < 0.2 ? (pick < 0.15 ? low : high)
                                          : low + (high - low) * (1.4 * unit(random) - 0.2));
            }
            GTable<double> general;
            GSampledFunction::SetDirectLinearEvaluation(false);
            function.Evaluate(input, general);
            GSampledFunction::SetDirectLinearEvaluation(true);
            ASSERT_EQ(general.GetCount(), c.outputs);
            // The direct way with the steps of any output count, then with those of its own.
            for (const bool fixed : {false, true}) {
                GTable<double> direct;
                GSampledFunction::SetFixedOutputCounts(fixed);
                function.Evaluate(input, direct);
                GSampledFunction::SetFixedOutputCounts(true);
                ASSERT_EQ(direct.GetCount(), c.outputs);
                for (int32_t i = 0; i < c.outputs; ++i) {
                    uint64_t a = 0;
                    uint64_t b = 0;
                    std::memcpy(&a, &general[i], sizeof a);
                    std::memcpy(&b, &direct[i], sizeof b);
                    EXPECT_EQ(a, b)
                        << (fixed ? "fixed" : "any") << " output count, query " << q << " output "
                        << i << ": " << general[i] << " and " << direct[i];
                }
            }
        }
    }
}

} // namespace
