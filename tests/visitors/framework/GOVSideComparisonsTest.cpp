#include "visitors/framework/GOVSideComparisons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govsidecomparisonstest {

TEST(GOVSideComparisonsTest, OperandsSwapForSidesOneAndTwo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int32_t side;
        double a;
        double b;
        bool greater;
        bool greaterOrEqual;
        bool less;
    } kCases[] = {
        {0, 2, 1, true, true, false},
        {3, 2, 1, true, true, false},
        {1, 2, 1, false, false, true},
        {2, 2, 1, false, false, true},
        {0, 1, 1, false, true, false},
        {1, 1, 1, false, true, false},
        {2, 1, 1, false, true, false},
        {3, 1, 1, false, true, false},
        // No tolerance.
        {0, 1.0000001, 1, true, true, false},
        {4, 2, 1, false, false, false},
        {-1, 1, 2, false, false, false},
        {0, nan, 1, false, false, false},
        {2, 1, nan, false, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.a << " " << c.b);
        EXPECT_EQ(IsGreaterForSide(c.side, c.a, c.b), c.greater);
        EXPECT_EQ(IsGreaterOrEqualForSide(c.side, c.a, c.b), c.greaterOrEqual);
        EXPECT_EQ(IsLessForSide(c.side, c.a, c.b), c.less);
    }
}

} // namespace govsidecomparisonstest
