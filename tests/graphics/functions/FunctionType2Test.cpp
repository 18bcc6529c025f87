/*
 * Checks FunctionType2 by filling its public fields, calling Init and then reading either the
 * outputs of EvaluateScalar or the table that Init leaves behind. Valid functions come ready to
 * use from Exponential, while the failing ones are built field by field and their exception is
 * turned into text for comparison. Expected values are worked by hand, taken from std::pow at the
 * table points, or printed by a Python script.
 */
#include "graphics/functions/FunctionType2.h"
#include "graphics/functions/Exception.h"
#include "tests/TestTools.h"
#include "tests/graphics/functions/ReferenceRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using GraphicsTools::FunctionType2;
using namespace functiontests;

constexpr double kFunctionType2NaN = std::numeric_limits<double>::quiet_NaN();

// Empty c0 and c1 select the defaults, and an empty range leaves the outputs unclipped. Init runs
// last because it works from the fields set before it; an exception it throws escapes into the
// calling test, so pass only data that Init accepts.
std::unique_ptr<FunctionType2> Exponential(double d0, double d1, std::vector<double> c0,
                                           std::vector<double> c1, double n,
                                           std::vector<double> range = {}) {
    auto f = std::make_unique<FunctionType2>();
    f->domain = {{d0, d1}};
    f->c0 = std::move(c0);
    f->c1 = std::move(c1);
    f->exponent = n;
    f->range = std::move(range);
    f->Init();
    return f;
}

// An empty result means that Init returned normally. An exception of another type is not caught
// and fails the test.
std::string FunctionType2InitError(FunctionType2& f) {
    try {
        f.Init();
    } catch (const GraphicsTools::Exception& e) {
        return e.Message();
    }
    return "";
}

TEST(FunctionType2Test, DefaultsGiveTheIdentity) {
    // The empty C0 and C1 act as 0 and 1, so N = 1 gives 0 + x * (1 - 0) = x. Exact equality can
    // be asked for because 0, 0.5 and 1 fall on table points 0, 256 and 512.
    auto f = Exponential(0, 1, {}, {}, 1.0);
    EXPECT_EQ(f->outputCount, 1);
    EXPECT_TRUE(f->IsLinear());
    for (double x : {0.0, 0.5, 1.0}) {
        double y = -1;
        f->EvaluateScalar(x, &y);
        EXPECT_EQ(y, x) << "at " << x;
    }
}

TEST(FunctionType2Test, TablePointsAndEnds) {
    auto f = Exponential(0, 1, {0}, {1}, 2.0);
    EXPECT_FALSE(f->IsLinear());
    // Between table points 153 and 154: their linear interpolation, close to 0.09.
    const double p153 = std::pow(153.0 / 512, 2), p154 = std::pow(154.0 / 512, 2);
    // 0.3 * 512 = 153.6, so the result lies 0.6 of the way from point 153 (about 0.089298) to
    // point 154 (about 0.090469), which is about 0.090001.
    double y = 0;
    f->EvaluateScalar(0.3, &y);
    EXPECT_NEAR(y, p153 + (p154 - p153) * (0.3 * 512 - 153), 1e-15);
    EXPECT_NEAR(y, 0.09, (p154 - p153) / 4);
    // Beyond the domain end: the value at the end; before its start: the value at the start.
    f->EvaluateScalar(7.0, &y);
    EXPECT_EQ(y, 1.0);
    f->EvaluateScalar(-7.0, &y);
    EXPECT_EQ(y, 0.0);
}

// The same bits, or both NaN (whose sign no evaluation reads).
bool SameValue(double a, double b) {
    // Unlike ==, memcmp tells 0.0 from -0.0.
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// The table holds pow(x, N) at its points, bit for bit; the linear one is filled without pow.
// Over domains of ordinary, negative, tiny, huge, reversed, zero-width and non-finite ends, with
// N = 1 and exponents either side of it.
TEST(FunctionType2Test, TableHoldsThePowersOfItsPoints) {
    const double inf = std::numeric_limits<double>::infinity();
    const double domains[][2] = {
        {0, 1},     {-3, 7.5}, {1e-300, 3e-300}, {-1e300, 1e300}, {1, 0},
        {0.5, 0.5}, {0, inf},  {-inf, 0},        {0.1, 0.7},      {0, kFunctionType2NaN}};
    // 1.0000001 lies just off 1: if it were taken for the linear case, the table would differ from
    // pow in its last bits.
    for (const double n : {1.0, 2.0, 0.5, 1.0000001}) {
        for (const auto& d : domains) {
            SCOPED_TRACE(testing::Message() << "N " << n << ", domain " << d[0] << " ... " << d[1]);
            auto f = Exponential(d[0], d[1], {0}, {1}, n);
            ASSERT_EQ(f->table.size(), size_t(FunctionType2::kTableSize));
            // Counting the mismatches gives one failure per domain instead of up to 512.
            int32_t differing = 0;
            for (int i = 0; i < 512; ++i) {
                // 0.001953125 is exactly 1/512. The order of operations matters for a bitwise
                // match: width, times step, plus start. A start of -inf makes each of these points
                // NaN, since the width is inf and inf - inf is NaN.
                const double power = std::pow((d[1] - d[0]) * (i * 0.001953125) + d[0], n);
                differing += SameValue(power, f->table[size_t(i)]) ? 0 : 1;
            }
            EXPECT_EQ(0, differing) << "points of 512";
            // The last entry comes from the domain end itself, not from start plus width. For the
            // domain -inf to 0 that sum would be NaN, while the entry must be pow(0, N) = 0.
            EXPECT_TRUE(SameValue(std::pow(d[1], n), f->table[512])) << f->table[512];
        }
    }
}

TEST(FunctionType2Test, SeveralOutputsAndRangeClip) {
    // The Range holds one pair per output, six values for three outputs. At 0.75 the unclipped
    // results are 0.75, 1 - 0.75 = 0.25 and 0.5 + 0.75 * 1.5 = 1.625.
    auto f = Exponential(0, 1, {0, 1, 0.5}, {1, 0, 2}, 1.0, {0, 1, 0, 1, 0, 1});
    EXPECT_EQ(f->outputCount, 3);
    double y[3] = {};
    f->EvaluateScalar(0.75, y);
    EXPECT_DOUBLE_EQ(y[0], 0.75);
    EXPECT_DOUBLE_EQ(y[1], 0.25);
    EXPECT_EQ(y[2], 1.0); // 1.625 clipped to the Range
}

TEST(FunctionType2Test, NaNAndZeroWidthDomainsReadTheDomainStart) {
    // NaN must act as x = 0.25, giving 0.25 squared = 0.0625. In the flat function both ends are
    // 0.5, so whatever x is, the result is 0.5 cubed = 0.125.
    auto f = Exponential(0.25, 1, {0}, {1}, 2.0);
    double y = -1;
    f->EvaluateScalar(kFunctionType2NaN, &y);
    EXPECT_DOUBLE_EQ(y, 0.0625);
    auto flat = Exponential(0.5, 0.5, {0}, {1}, 3.0);
    for (double x : {0.0, 0.5, 9.0, kFunctionType2NaN}) {
        flat->EvaluateScalar(x, &y);
        EXPECT_DOUBLE_EQ(y, 0.125) << "at " << x;
    }
}

TEST(FunctionType2Test, InitErrors) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> domain;
        std::vector<double> c0, c1, range;
        const char* message;
    };
    // C0 and C1 must have equal lengths after defaults, and an empty C1 counts as one value. A
    // non-empty Range needs two values per output, so {0, 1, 0, 1} fails with one output and
    // passes with two.
    const Case cases[] = {
        {"no domain", {}, {0}, {1}, {}, "Type 2 function data missing"},
        {"two domain pairs", {{0, 1}, {0, 1}}, {0}, {1}, {}, "Inconsistent type 2 function data"},
        {"C0 and C1 lengths", {{0, 1}}, {0, 0}, {1}, {}, "Inconsistent type 2 function data"},
        {"C0 given, C1 default of another length",
         {{0, 1}},
         {0, 0},
         {},
         {},
         "Inconsistent type 2 function data"},
        {"range of one value", {{0, 1}}, {0}, {1}, {0}, "Inconsistent type 2 Range data"},
        {"range too long", {{0, 1}}, {0}, {1}, {0, 1, 0, 1}, "Inconsistent type 2 Range data"},
        {"valid", {{0, 1}}, {0, 0}, {1, 1}, {0, 1, 0, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionType2 f;
        f.domain = c.domain;
        f.c0 = c.c0;
        f.c1 = c.c1;
        f.range = c.range;
        EXPECT_EQ(FunctionType2InitError(f), c.message);
    }
}

TEST(FunctionType2Test, MatchesPython) {
    QZV_NEED_TOOLS(kPython);
    struct Case {
        double d0, d1, c0, c1, n, x;
    };
    const Case cases[] = {
        {0, 1, 0, 1, 2, 0.3},      {0, 1, 0, 1, 2.2, 0.123}, {0, 1, 1, 0, 0.5, 0.77},
        {0, 1, 0.2, 0.9, 3, 1},    {0, 2, 0, 1, 1.5, 1.234}, {1, 3, -1, 1, 2, 2.9},
        {0.5, 4, 0, 10, 0.3, 3.3}, {0, 1, 0, 1, 1, 0.999},   {-1, 1, 0, 1, 2, -0.4},
        {0, 1, 0, 1, 7, 0.05},
    };
    std::string input;
    char line[256];
    for (const Case& c : cases) {
        // 17 significant digits let a double survive the trip through text, so the script computes
        // with the same inputs.
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g %.17g %.17g\n", c.d0, c.d1, c.c0,
                      c.c1, c.n, c.x);
        input += line;
    }
    const std::string output =
        RunCommand("printf '" + input + "' | " + kPython +
                   " " QZV_SOURCE_DIR "/tests/graphics/functions/exponential_reference.py");
    const std::vector<std::string> words = Words(output);
    // The script answers with two numbers per case: word 2i must match EvaluateScalar to 1e-12,
    // and word 2i + 1 is the exact power.
    ASSERT_EQ(words.size(), 2 * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        auto f = Exponential(c.d0, c.d1, {c.c0}, {c.c1}, c.n);
        double y = 0;
        f->EvaluateScalar(c.x, &y);
        EXPECT_NEAR(y, ParseNumber(words[2 * i]), 1e-12);
        // The table stays close to the exact power for smooth exponents.
        if (c.n >= 1) {
            // The tolerance grows with the distance from C0 to C1; for 0.2 and 0.9 it is about
            // 7e-4. Exponents below 1 are left out because their curve is steep near 0, where
            // straight lines between points follow it less closely.
            EXPECT_NEAR(y, ParseNumber(words[2 * i + 1]), 1e-3 * std::fabs(c.c1 - c.c0) + 1e-12);
        }
    }
}

} // namespace
