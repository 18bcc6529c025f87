#include "visitors/framework/GOVComparator.h"

#include "core/geometry/GComparisonTolerance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Restores the process-wide rules however a test ends.
class GOVComparatorTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int32_t unit = 0; unit < GOVComparator::kUnitCount; ++unit)
            GOVComparator::SetUnitRule(unit, GOVComparator::kNoRule, 0);
    }
};

TEST_F(GOVComparatorTest, OwnRulesCompareByToleranceRoundingOrTheProcessTolerance) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int32_t comparison;
        int32_t mode;
        double value;
        double a;
        double b;
        bool result;
    };
    const Case cases[] = {
        {"9.95 is not less than 10 under 0.1", 1, 1, 0.1, 9.95, 10, false},
        {"9.85 is less than 10 under 0.1", 1, 1, 0.1, 9.85, 10, true},
        {"10.05 is less or equal to 10 under 0.1", 2, 1, 0.1, 10.05, 10, true},
        {"10.05 equals 10 under 0.1", 3, 1, 0.1, 10.05, 10, true},
        {"10.2 is not equal to 10 under 0.1", 4, 1, 0.1, 10.2, 10, true},
        {"9.95 is greater or equal to 10 under 0.1", 5, 1, 0.1, 9.95, 10, true},
        {"10.05 is not greater than 10 under 0.1", 6, 1, 0.1, 10.05, 10, false},
        {"7.96 rounds to 8.0 with one decimal", 3, 0, 1, 7.96, 8.0, true},
        {"7.94 does not", 3, 0, 1, 7.94, 8.0, false},
        {"2.5 and 2.49999 both round to 3", 3, 0, 0, 2.5, 2.49999, true},
        {"2.4999 rounds to 2", 3, 0, 0, 2.4999, 3, false},
        {"a huge decimal count does not fail", 3, 0, 1e300, 1, 1, true},
        {"within 1.6e-05 is equal", 3, -1, 0, 1, 1.00001, true},
        {"nearly equal is not less", 1, -1, 0, 1, 1.00001, false},
        {"nearly equal is less or equal", 2, -1, 0, 1.00001, 1, true},
        {"2e-05 apart is greater", 6, -1, 0, 1.00002, 1, true},
        {"an unknown mode uses the process tolerance", 4, 7, 0, 1, 1.00001, false},
        {"NaN is never within a tolerance", 3, 1, 0.1, nan, 1, false},
        {"operator 0 is false", 0, 1, 0.1, 1, 1, false},
        {"operator 7 is false", 7, 0, 2, 1, 1, false},
        {"operator 7 is false without a rule", 7, -1, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GOVComparator(c.comparison, c.mode, c.value).Compare(c.a, c.b), c.result);
    }
}

TEST_F(GOVComparatorTest, AUnitRuleReplacesTheOwnRuleOfThatUnitOnly) {
    const GOVComparator textSize(GComparatorBase::kEqual, GOVComparator::kTextSizeUnit,
                                 GOVComparator::kTolerance, 0.001);
    const GOVComparator lineWidth(GComparatorBase::kEqual, GOVComparator::kLineWidthUnit,
                                  GOVComparator::kTolerance, 0.001);
    const GOVComparator noUnit(GComparatorBase::kEqual, GOVComparator::kTolerance, 0.001);
    EXPECT_FALSE(textSize.Compare(7.96, 8.0));
    GOVComparator::SetUnitRule(GOVComparator::kTextSizeUnit, GOVComparator::kRound, 1);
    EXPECT_TRUE(textSize.Compare(7.96, 8.0));
    EXPECT_FALSE(lineWidth.Compare(7.96, 8.0));
    EXPECT_FALSE(noUnit.Compare(7.96, 8.0));
    // Units beyond the table are ignored.
    GOVComparator::SetUnitRule(3, GOVComparator::kRound, 0);
    GOVComparator::SetUnitRule(-1, GOVComparator::kRound, 0);
    EXPECT_FALSE(noUnit.Compare(7.96, 8.0));
    GOVComparator::SetUnitRule(GOVComparator::kTextSizeUnit, GOVComparator::kNoRule, 0);
    EXPECT_FALSE(textSize.Compare(7.96, 8.0));
}

TEST_F(GOVComparatorTest, RoundValueShowsWhatTheComparisonSees) {
    struct Case {
        int32_t mode;
        double decimals;
        double value;
        double shown;
    };
    const Case cases[] = {
        {0, 0, 2.5, 3},    {0, 0, 2.49999, 3}, {0, 0, 2.4999, 2},   {0, 2, 7.9996, 8},
        {0, 1, 7.94, 7.9}, {1, 1, 7.94, 7.94}, {-1, 0, 7.94, 7.94},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(GOVComparator::RoundValue(-1, c.value, c.mode, c.decimals), c.shown);
    }
    GOVComparator::SetUnitRule(GOVComparator::kCoordinatesUnit, GOVComparator::kRound, 1);
    EXPECT_DOUBLE_EQ(GOVComparator::RoundValue(GOVComparator::kCoordinatesUnit, 7.94, 1, 3), 7.9);
}

} // namespace
