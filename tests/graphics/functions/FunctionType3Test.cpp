/*
 * Checks how FunctionType3 joins sub-functions over a single domain: the bounds cut the domain
 * into intervals, and an encode pair maps each interval onto the input of its sub-function. The
 * sub-functions are linear ramps on [0, 1], so expected values can be worked by hand. Tests set
 * the fields, call Init on the stitched function and then evaluate it or compare the error
 * message. Init also reaches the sub-functions, which is why their errors and a cycle among them
 * surface there.
 */
#include "graphics/functions/FunctionType3.h"
#include "graphics/functions/Exception.h"
#include "graphics/functions/FunctionType2.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using GraphicsTools::Function;
using GraphicsTools::FunctionType2;
using GraphicsTools::FunctionType3;

// Returned without a call to Init, because Init of the enclosing FunctionType3 does that; this
// lets Ramp({0, 0}, {1}) carry bad data into the error cases. The exponent keeps its default, and
// the expected values rely on that being linear.
std::shared_ptr<Function> Ramp(std::vector<double> c0, std::vector<double> c1) {
    auto f = std::make_shared<FunctionType2>();
    f->domain = {{0, 1}};
    f->c0 = std::move(c0);
    f->c1 = std::move(c1);
    return f;
}

// Up then down over [0, 1]: ramps 0 to 1 and 1 to 0, each on its full domain.
std::unique_ptr<FunctionType3> UpDown(std::vector<double> bounds, std::vector<double> range = {}) {
    auto f = std::make_unique<FunctionType3>();
    f->domain = {{0, 1}};
    f->functions = {Ramp({0}, {1}), Ramp({1}, {0})};
    // Two sub-functions need exactly one bound. With bound 0.5, x = 0.25 is halfway through [0,
    // 0.5], so its encode pair {0, 1} passes 0.5 to the first ramp.
    f->bounds = std::move(bounds);
    f->encode = {0, 1, 0, 1};
    f->range = std::move(range);
    f->Init();
    return f;
}

// Room for one value only, so f must have a single output. The ramps stay within 0 and 1, so a y
// left at -1 shows that nothing was written.
double FunctionType3At(FunctionType3& f, double x) {
    double y = -1;
    f.EvaluateScalar(x, &y);
    return y;
}

// Errors raised by sub-functions during Init arrive here too, with their own message.
std::string FunctionType3InitError(FunctionType3& f) {
    try {
        f.Init();
    } catch (const GraphicsTools::Exception& e) {
        return e.Message();
    }
    return "";
}

TEST(FunctionType3Test, StitchesIntervals) {
    struct Case {
        std::vector<double> bounds;
        double x, expected;
    };
    // An x equal to a bound belongs to the interval after it: with bound 0.5, x = 0.5 starts the
    // falling ramp and gives 1, not the end of the rising one. Inputs outside the domain act as
    // its nearest end, so 3 is taken as 1 and gives 0.
    const Case cases[] = {
        {{0.5}, 0.25, 0.5},
        {{0.5}, 0.5, 1.0},
        {{0.5}, 0.75, 0.5},
        {{0.5}, 0.0, 0.0},
        {{0.5}, 1.0, 0.0},
        {{0.5}, -3, 0.0},
        {{0.5}, 3, 0.0},
        // First bound at the domain start: only x = 0 reaches the first sub-function.
        {{0.0}, 0.0, 0.0},
        {{0.0}, 0.25, 0.75},
        // Last bound at the domain end: x = 1 and beyond evaluate the last at its start.
        {{1.0}, 1.0, 1.0},
        {{1.0}, 5.0, 1.0},
        {{1.0}, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bound " + std::to_string(c.bounds[0]) + " at " + std::to_string(c.x));
        auto f = UpDown(c.bounds);
        EXPECT_NEAR(FunctionType3At(*f, c.x), c.expected, 1e-12);
    }
}

TEST(FunctionType3Test, ThreeIntervalsWithABoundAtTheStart) {
    auto f = std::make_unique<FunctionType3>();
    f->domain = {{0, 1}};
    f->functions = {Ramp({0}, {1}), Ramp({1}, {0}), Ramp({0}, {1})};
    // The bound at 0 leaves sub-function 0 an interval of zero width. By the usual rule x = 0
    // would go to sub-function 1 and give 1; the expected 0 shows that the domain start is an
    // exception.
    f->bounds = {0, 0.5};
    f->encode = {0, 1, 0, 1, 0, 1};
    f->Init();
    EXPECT_TRUE(f->firstBoundAtStart);
    EXPECT_FALSE(f->lastBoundAtEnd);
    EXPECT_DOUBLE_EQ(FunctionType3At(*f, 0.0), 0.0);  // sub-function 0 at Encode[0]
    EXPECT_DOUBLE_EQ(FunctionType3At(*f, 0.25), 0.5); // sub-function 1 on [0, 0.5]
    EXPECT_DOUBLE_EQ(FunctionType3At(*f, 0.75), 0.5); // sub-function 2 on [0.5, 1]
}

TEST(FunctionType3Test, EqualBoundsAndReversedEncode) {
    auto f = std::make_unique<FunctionType3>();
    f->domain = {{0, 1}};
    f->functions = {Ramp({0}, {1}), Ramp({0}, {1}), Ramp({0}, {1})};
    // Bounds may repeat but not decrease.
    f->bounds = {0.5, 0.5};
    f->encode = {0, 1, 1, 0, 1, 0};
    f->Init();
    EXPECT_DOUBLE_EQ(FunctionType3At(*f, 0.25), 0.5);
    // The empty middle interval is skipped; 0.5 starts the last one at its Encode start.
    EXPECT_DOUBLE_EQ(FunctionType3At(*f, 0.5), 1.0);
    // 0.75 is halfway through [0.5, 1], and the reversed pair {1, 0} turns that into 1 + 0.5 * (0
    // - 1) = 0.5.
    EXPECT_DOUBLE_EQ(FunctionType3At(*f, 0.75), 0.5);
    // A stitched function does not count as linear here even though each of its ramps is.
    EXPECT_FALSE(f->IsLinear());
}

TEST(FunctionType3Test, OutputsFromRangeOrFirstSubFunction) {
    auto plain = UpDown({0.5});
    EXPECT_EQ(plain->outputCount, 1);
    // Clipping comes after the sub-function has run: the ramps give 0.5, 1 and 0 at the three
    // inputs below, and the Range turns these into 0.5, 0.6 and 0.2.
    auto clipped = UpDown({0.5}, {0.2, 0.6});
    EXPECT_DOUBLE_EQ(FunctionType3At(*clipped, 0.25), 0.5);
    EXPECT_DOUBLE_EQ(FunctionType3At(*clipped, 0.5), 0.6);
    EXPECT_DOUBLE_EQ(FunctionType3At(*clipped, 0.0), 0.2);
    // NaN reaches a sub-function, which keeps it within its table.
    const double y = FunctionType3At(*plain, std::numeric_limits<double>::quiet_NaN());
    // Comparisons with NaN are false, so a NaN result fails this check as well.
    EXPECT_TRUE(y >= 0.0 && y <= 1.0);
}

TEST(FunctionType3Test, InitErrors) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> domain;
        std::vector<std::shared_ptr<Function>> functions;
        std::vector<double> bounds, encode, range;
        const char* message;
    };
    // Each failing case breaks one rule and keeps the rest valid, so the message identifies the
    // check. For n sub-functions there must be n - 1 bounds and 2n encode values. Bounds must stay
    // within the domain, ends included. All sub-functions need the same number of outputs, and a
    // Range must have one pair for each of them.
    const Case cases[] = {
        {"no domain", {}, {Ramp({0}, {1})}, {}, {0, 1}, {}, "Type 3 function data missing"},
        {"no encode", {{0, 1}}, {Ramp({0}, {1})}, {}, {}, {}, "Type 3 function data missing"},
        {"no functions", {{0, 1}}, {}, {}, {0, 1}, {}, "Type 3 function data missing"},
        {"empty function",
         {{0, 1}},
         {Ramp({0}, {1}), nullptr},
         {0.5},
         {0, 1, 0, 1},
         {},
         "Inconsistent sub function array in type 3 function"},
        {"sub-function error",
         {{0, 1}},
         {Ramp({0, 0}, {1})},
         {},
         {0, 1},
         {},
         "Inconsistent type 2 function data"},
        {"encode length",
         {{0, 1}},
         {Ramp({0}, {1}), Ramp({0}, {1})},
         {0.5},
         {0, 1},
         {},
         "Inconsistent type 3 function data"},
        {"bounds length",
         {{0, 1}},
         {Ramp({0}, {1}), Ramp({0}, {1})},
         {},
         {0, 1, 0, 1},
         {},
         "Inconsistent type 3 function data"},
        {"two domain pairs",
         {{0, 1}, {0, 1}},
         {Ramp({0}, {1})},
         {},
         {0, 1},
         {},
         "Inconsistent type 3 function data"},
        {"decreasing bounds",
         {{0, 1}},
         {Ramp({0}, {1}), Ramp({0}, {1}), Ramp({0}, {1})},
         {0.6, 0.4},
         {0, 1, 0, 1, 0, 1},
         {},
         "Invalid Bounds array in type 3 function"},
        {"bound before domain",
         {{0, 1}},
         {Ramp({0}, {1}), Ramp({0}, {1})},
         {-0.1},
         {0, 1, 0, 1},
         {},
         "Invalid Bounds array in type 3 function"},
        {"bound after domain",
         {{0, 1}},
         {Ramp({0}, {1}), Ramp({0}, {1})},
         {1.1},
         {0, 1, 0, 1},
         {},
         "Invalid Bounds array in type 3 function"},
        {"output counts differ",
         {{0, 1}},
         {Ramp({0}, {1}), Ramp({0, 0}, {1, 1})},
         {0.5},
         {0, 1, 0, 1},
         {},
         "Inconsistent sub function array in type 3 function"},
        {"range disagrees with outputs",
         {{0, 1}},
         {Ramp({0}, {1})},
         {},
         {0, 1},
         {0, 1, 0, 1},
         "Inconsistent sub function array in type 3 function"},
        {"valid", {{0, 1}}, {Ramp({0}, {1}), Ramp({0}, {1})}, {0.5}, {0, 1, 0, 1}, {0, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionType3 f;
        f.domain = c.domain;
        // This copies shared pointers, so Init works on the very ramps held in the table. No ramp
        // appears in two cases, which keeps one case from affecting another.
        f.functions = c.functions;
        f.bounds = c.bounds;
        f.encode = c.encode;
        f.range = c.range;
        EXPECT_EQ(FunctionType3InitError(f), c.message);
    }
}

TEST(FunctionType3Test, ASubFunctionCycleFailsInsteadOfRecursing) {
    auto outer = std::make_shared<FunctionType3>();
    auto inner = std::make_shared<FunctionType3>();
    // Apart from the cycle both functions are valid, with one sub-function, no bounds and one
    // encode pair, so nothing else can cause the error.
    outer->domain = inner->domain = {{0, 1}};
    outer->encode = inner->encode = {0, 1};
    outer->functions = {inner};
    inner->functions = {outer};
    // Init goes from outer to inner and back to outer, where it must stop with an exception;
    // unchecked, it would recurse until the stack ran out. EXPECT rather than ASSERT matters,
    // because a mismatch must still reach the clear below.
    EXPECT_EQ(FunctionType3InitError(*outer), "Inconsistent sub function array in type 3 function");
    // Break the cycle so that the shared pointers free both.
    inner->functions.clear();
}

} // namespace
