/*
 * Checks a comparison chosen at run time by an integer code, and the function that maps a code to
 * its opposite. The cases fix the meaning of each code, then NaN and the negated codes are tested
 * against those meanings. Codes outside 1 to 6 are accepted without an error.
 */
#include "core/text/GComparator.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const double kComparatorNaN = std::numeric_limits<double>::quiet_NaN();
const double kComparatorInf = std::numeric_limits<double>::infinity();

TEST(GComparatorTest, CompareFollowsTheOperatorCode) {
    struct Case {
        int32_t op;
        double value;
        double reference;
        bool expected;
    };
    // The rows show 1 as less, 2 as less or equal, 3 as equal, 4 as not equal, 5 as greater or
    // equal and 6 as greater. Equality is exact: 2.0 and 2.0000001 differ.
    const Case cases[] = {
        {1, 1.0, 2.0, true},
        {1, 2.0, 2.0, false},
        {1, 3.0, 2.0, false},
        {2, 1.0, 2.0, true},
        {2, 2.0, 2.0, true},
        {2, 3.0, 2.0, false},
        {3, 2.0, 2.0, true},
        {3, 2.0, 2.0000001, false},
        {4, 2.0, 2.0, false},
        {4, 1.0, 2.0, true},
        {5, 1.0, 2.0, false},
        {5, 2.0, 2.0, true},
        {5, 3.0, 2.0, true},
        {6, 2.0, 2.0, false},
        {6, 3.0, 2.0, true},
        {6, -kComparatorInf, 2.0, false},
        {1, -kComparatorInf, 2.0, true},
        {6, kComparatorInf, 1e308, true},
        // Signed zeros are one value.
        {3, 0.0, -0.0, true},
        {4, 0.0, -0.0, false},
        {1, -0.0, 0.0, false},
        {5, -0.0, 0.0, true},
        // Unknown codes never hold.
        {0, 1.0, 1.0, false},
        {0, 1.0, 2.0, false},
        {7, 1.0, 1.0, false},
        {7, 2.0, 1.0, false},
        {-1, 1.0, 1.0, false},
        {0, kComparatorNaN, kComparatorNaN, false},
        {7, kComparatorNaN, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " (" << c.value << ", "
                                        << c.reference << ")");
        EXPECT_EQ(GComparator<double>(c.op).Compare(c.value, c.reference), c.expected);
    }
}

TEST(GComparatorTest, NaNOnEitherSideHoldsOnlyForNotEqual) {
    const double pairs[][2] = {{kComparatorNaN, kComparatorNaN},
                               {kComparatorNaN, 1.0},
                               {1.0, kComparatorNaN},
                               {kComparatorNaN, kComparatorInf}};
    for (int32_t op = 1; op <= 6; ++op) {
        for (const auto& pair : pairs) {
            SCOPED_TRACE(testing::Message() << "op " << op << " (" << pair[0] << ", " << pair[1]
                                            << ")");
            // Comparisons with NaN are false except for not equal. Writing code 2 as "not greater"
            // would pass on ordinary numbers but fail here, since NaN is not greater than 1.0
            // either.
            EXPECT_EQ(GComparator<double>(op).Compare(pair[0], pair[1]), op == 4);
        }
    }
}

TEST(GComparatorTest, NegatedCodeHoldsExactlyWhenTheCodeDoesNot) {
    // 1 -> 5, 2 -> 6, 3 -> 4 and back, checked on ordinary numbers.
    const int32_t negation[] = {0, 5, 6, 4, 3, 1, 2};
    // Includes 1.0, the reference used below, because only equal values tell code 1 from 2 or 5
    // from 6. NaN can't be in the list: both 1 and its opposite 5 are false for it, so the two
    // results would not differ.
    const double values[] = {-1.0, 0.0, 1.0, 2.5};
    for (int32_t op = 1; op <= 6; ++op) {
        EXPECT_EQ(NegateComparisonType(op), negation[op]) << "op " << op;
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << "op " << op << " value " << v);
            EXPECT_NE(GComparator<double>(op).Compare(v, 1.0),
                      GComparator<double>(NegateComparisonType(op)).Compare(v, 1.0));
        }
    }
    // An unknown code comes back unchanged, having no opposite.
    EXPECT_EQ(NegateComparisonType(0), 0);
    EXPECT_EQ(NegateComparisonType(9), 9);
}

} // namespace
