/*
 * Checks a function that sends each input component through its own curve and holds the result
 * within 0 to 1. A null entry in the curve list stands for a component passed through unchanged,
 * and it still counts as an input and an output. The curves are simple lines defined here, chosen
 * so that some results leave the unit interval. The function borrows its curves, so whoever
 * created them must keep them alive while it is in use and destroy them afterwards.
 */
#include "graphics/functions/GOCombinedColorCurvesFunction.h"
#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocombinedcolorcurvesfunctiontest {

// y = a x + b, which leaves 0..1 for some inputs.
class LinearCurve : public GFunction {
public:
    LinearCurve(double a, double b) : mA(a), mB(b), mDomain{0.0, 1.0} {}
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        output.Resize(1);
        output[0] = mA * input[0] + mB;
    }
    int32_t GetInputCount() const override { return 1; }
    int32_t GetOutputCount() const override { return 1; }
    int32_t GetDomainSize() const override { return 2; }
    // The curve reports no range and does not limit its own output, so any clamping seen in the
    // tests comes from the combined function.
    int32_t GetRangeSize() const override { return 0; }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return GTable<double>(); }

private:
    double mA;
    double mB;
    GTable<double> mDomain;
};

// Copies the table into a vector, which can be compared as a whole and is printed by the test
// framework when it differs.
std::vector<double> Values(const GTable<double>& table) {
    std::vector<double> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table[i]);
    return values;
}

TEST(GOCombinedColorCurvesFunctionTest, CountsDomainAndRangeFollowTheCurves) {
    LinearCurve first(1, 0);
    LinearCurve third(2, -0.5);
    const struct {
        GTable<GFunction*> curves;
        int32_t count;
    } kCases[] = {
        {GTable<GFunction*>{&first, nullptr, &third}, 3},
        {GTable<GFunction*>(), 0},
        {GTable<GFunction*>{nullptr}, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.count);
        GOCombinedColorCurvesFunction function(c.curves);
        EXPECT_EQ(function.GetInputCount(), c.count);
        EXPECT_EQ(function.GetOutputCount(), c.count);
        // Domain and range hold a low and a high value for each component, so three curves give
        // six numbers and an empty list gives none.
        EXPECT_EQ(function.GetDomainSize(), 2 * c.count);
        EXPECT_EQ(function.GetRangeSize(), 2 * c.count);
        std::vector<double> pairs;
        for (int32_t i = 0; i < c.count; ++i) {
            pairs.push_back(0.0);
            pairs.push_back(1.0);
        }
        EXPECT_EQ(Values(function.GetDomain()), pairs);
        EXPECT_EQ(Values(function.GetRange()), pairs);
    }
}

TEST(GOCombinedColorCurvesFunctionTest, EachComponentThroughItsCurveClamped) {
    LinearCurve steep(2, -0.5);
    LinearCurve negative(-1, 0.25);
    GOCombinedColorCurvesFunction function(GTable<GFunction*>{&steep, nullptr, &negative});
    // The steep curve gives 2 * 0.9 - 0.5 = 1.3, held at 1, and 2 * 0.1 - 0.5 = -0.3, held at 0.
    // The falling one gives -0.5 + 0.25 = -0.25, also held at 0. The middle value returns as it
    // went in.
    const struct {
        std::vector<double> input;
        std::vector<double> output;
    } kCases[] = {
        {{0.5, 0.3, 0.1}, {0.5, 0.3, 0.15}},
        {{0.9, 0.7, 0.5}, {1.0, 0.7, 0.0}},
        {{0.1, 1.0, 0.0}, {0.0, 1.0, 0.25}},
    };
    for (const auto& c : kCases) {
        GTable<double> input(c.input.data(), int32_t(c.input.size()));
        GTable<double> output;
        function.Evaluate(input, output);
        ASSERT_EQ(output.GetCount(), 3);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_NEAR(output[i], c.output[size_t(i)], 1e-12) << i;
    }
}

TEST(GOCombinedColorCurvesFunctionTest, DestroyingItLeavesTheCurvesUsable) {
    // The unique_ptr stays the owner. If the combined function deleted its curves, the call below
    // would use a dead object and the curve would be freed twice.
    auto curve = std::make_unique<LinearCurve>(1, 0.25);
    { GOCombinedColorCurvesFunction function(GTable<GFunction*>{curve.get()}); }
    GTable<double> output;
    curve->Evaluate(GTable<double>{0.5}, output);
    EXPECT_DOUBLE_EQ(output[0], 0.75);
}

} // namespace gocombinedcolorcurvesfunctiontest
