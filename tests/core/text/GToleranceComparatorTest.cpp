/*
 * Checks how a comparator built from an operator code and a tolerance judges pairs of doubles. The
 * first test runs a table of codes with a tolerance of 0.5, wide enough to place values exactly on
 * its edges. The second uses 1e-10, far above rounding error but small enough to keep close
 * numbers apart, and adds NaN.
 */
#include "core/text/GToleranceComparator.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const double kToleranceComparatorNaN = std::numeric_limits<double>::quiet_NaN();

// With a tolerance of 0.5, "less than 72" means below 71.5 and "at most 72" means at most 72.5.
TEST(GToleranceComparatorTest, ToleranceWidensOrEqualAndNarrowsStrict) {
    struct Case {
        int32_t op;
        double value;
        bool expected;
    };
    // Both edges belong to the equal band: against 72, the values 71.5 and 72.5 satisfy codes 2, 3
    // and 5 and fail 1, 4 and 6. Halves are exact in binary, so rounding can't blur these rows.
    const Case cases[] = {
        {1, 71.4, true},
        {1, 71.5, false},
        {1, 71.9, false},
        {2, 72.5, true},
        {2, 72.6, false},
        {2, 10.0, true},
        {3, 71.5, true},
        {3, 72.5, true},
        {3, 72.6, false},
        {3, 71.4, false},
        {4, 72.6, true},
        {4, 72.4, false},
        {4, 71.5, false},
        {5, 71.5, true},
        {5, 71.4, false},
        {5, 99.0, true},
        {6, 72.6, true},
        {6, 72.5, false},
        {6, 72.1, false},
        // Unknown codes never hold.
        {0, 72.0, false},
        {7, 72.0, false},
        {-3, 72.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " value " << c.value);
        const GToleranceComparator comparator(c.op, 0.5);
        EXPECT_EQ(comparator.Compare(c.value, 72.0), c.expected);
        // Through the base, as the visitors call it.
        const GComparator<double>& base = comparator;
        EXPECT_EQ(base.Compare(c.value, 72.0), c.expected);
    }
}

TEST(GToleranceComparatorTest, TinyToleranceSeparatesNeighboursAndNaNFails) {
    const GToleranceComparator equal(GComparatorBase::kEqual, 1e-10);
    // The sum is about 5.6e-17 above 0.3, so a plain == would fail.
    EXPECT_TRUE(equal.Compare(0.1 + 0.2, 0.3));
    EXPECT_FALSE(equal.Compare(0.3 + 2e-10, 0.3));
    EXPECT_FALSE(equal.Compare(kToleranceComparatorNaN, 0.3));
    const GToleranceComparator notEqual(GComparatorBase::kNotEqual, 1e-10);
    EXPECT_FALSE(notEqual.Compare(0.1 + 0.2, 0.3));
    // The built-in != holds for NaN; this comparator's answer is false here as well.
    EXPECT_FALSE(notEqual.Compare(kToleranceComparatorNaN, 0.3));
    const GToleranceComparator atMost(GComparatorBase::kLessThanOrEqual, 1e-10);
    EXPECT_TRUE(atMost.Compare(1 + 1e-11, 1));
    EXPECT_FALSE(atMost.Compare(1 + 1e-9, 1));
}

} // namespace
