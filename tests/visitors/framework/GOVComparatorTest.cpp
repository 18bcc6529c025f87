/*
 * Checks how two doubles compare under a tolerance, under rounding to a number of decimals, and
 * under the process-wide tolerance. Tables of inputs are fed to freshly built comparators, and the
 * answers are matched with results written out beforehand. A rule can also be set for a unit, and
 * it then takes the place of the rule a comparator of that unit was built with. Unit rules and the
 * process tolerance are shared by the whole process, so tests that change them have to leave them
 * as they were.
 */
#include "visitors/framework/GOVComparator.h"

#include "core/geometry/GComparisonTolerance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Restores the process-wide rules however a test ends.
class GOVComparatorTest : public ::testing::Test {
protected:
    // Runs after each test, even one stopped by a fatal failure. It clears unit rules but not
    // GComparisonTolerance, so a test that changes the latter must put it back itself.
    void TearDown() override {
        for (int32_t unit = 0; unit < GOVComparator::kUnitCount; ++unit)
            GOVComparator::SetUnitRule(unit, GOVComparator::kNoRule, 0);
    }
};

TEST_F(GOVComparatorTest, OwnRulesCompareByToleranceRoundingOrTheProcessTolerance) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        // 1 to 6 stand for less, less or equal, equal, not equal, greater or equal, and greater. 0
        // and 7 are outside that range and must give false.
        int32_t comparison;
        int32_t mode;
        // The allowed distance in mode 1 and the number of decimals in mode 0.
        double value;
        double a;
        double b;
        bool result;
    };
    // With a tolerance of 0.1, less means below 10 - 0.1 = 9.9, so 9.85 passes and 9.95 does not.
    // With one decimal, 7.96 becomes floor(79.6 + 0.50001) = 80 and equals 8.0, while 7.94 becomes
    // 79. The rows with modes -1 and 7 use the process tolerance as they find it, so they fail if
    // another test leaves it changed.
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

// Expected results of a short Python model of the rules (tolerance: a < b - t ...; rounding:
// floor(10^trunc(v) * x + 0.50001), or floor(x + 0.50001) for v <= 0; plain: |a - b| <= 0.01, or
// with the relative flag |a - b| / max(|a|, |b|) <= 0.01) for operator codes 0 to 7.
TEST_F(GOVComparatorTest, EveryModeAndOperatorAgreesWithAModelOfTheRules) {
    struct Case {
        int32_t mode;
        double value;
        bool relative;
        double a;
        double b;
        // One digit per operator code, indexed from 0. "00110100" is the pattern for equal values
        // (codes 2, 3 and 5 hold), "01101000" for a less than b (1, 2 and 4), and "00001110" for a
        // greater than b (4, 5 and 6).
        const char* byOperator;
    };
    // A value of 2.7 is cut to two decimals, so 7.96 gives 796 against 800 and is less. For 100
    // and 100.5 the plain difference of 0.5 exceeds 0.01, but the relative one is about 0.005 and
    // counts as equal. The pair -0.5 and -0.49 is less even in plain mode, because the difference
    // in binary comes out slightly above 0.01. Mode 2 is unknown and follows the process
    // tolerance.
    const Case cases[] = {
        {1, 0.1, false, 7.96, 8.0, "00110100"},    {1, 0.1, false, 7.94, 8.0, "00110100"},
        {1, 0.1, false, 9.95, 10, "00110100"},     {1, 0.1, false, 10.05, 10, "00110100"},
        {1, 0.1, false, 2.5, 2.49999, "00110100"}, {1, 0.1, false, 2.4999, 3, "01101000"},
        {1, 0.1, false, 100, 100.5, "01101000"},   {1, 0.1, false, 1, 1.005, "00110100"},
        {1, 0.1, false, -0.5, -0.49, "00110100"},  {1, 0.1, false, 3, 3, "00110100"},
        {0, 1, false, 7.96, 8.0, "00110100"},      {0, 1, false, 7.94, 8.0, "01101000"},
        {0, 1, false, 9.95, 10, "00110100"},       {0, 1, false, 10.05, 10, "00001110"},
        {0, 1, false, 2.5, 2.49999, "00110100"},   {0, 1, false, 2.4999, 3, "01101000"},
        {0, 1, false, 100, 100.5, "01101000"},     {0, 1, false, 1, 1.005, "00110100"},
        {0, 1, false, -0.5, -0.49, "00110100"},    {0, 1, false, 3, 3, "00110100"},
        {0, 0, false, 7.96, 8.0, "00110100"},      {0, 0, false, 7.94, 8.0, "00110100"},
        {0, 0, false, 9.95, 10, "00110100"},       {0, 0, false, 10.05, 10, "00110100"},
        {0, 0, false, 2.5, 2.49999, "00110100"},   {0, 0, false, 2.4999, 3, "01101000"},
        {0, 0, false, 100, 100.5, "01101000"},     {0, 0, false, 1, 1.005, "00110100"},
        {0, 0, false, -0.5, -0.49, "00110100"},    {0, 0, false, 3, 3, "00110100"},
        {0, 2.7, false, 7.96, 8.0, "01101000"},    {0, 2.7, false, 7.94, 8.0, "01101000"},
        {0, 2.7, false, 9.95, 10, "01101000"},     {0, 2.7, false, 10.05, 10, "00001110"},
        {0, 2.7, false, 2.5, 2.49999, "00110100"}, {0, 2.7, false, 2.4999, 3, "01101000"},
        {0, 2.7, false, 100, 100.5, "01101000"},   {0, 2.7, false, 1, 1.005, "01101000"},
        {0, 2.7, false, -0.5, -0.49, "01101000"},  {0, 2.7, false, 3, 3, "00110100"},
        {0, -3, false, 7.96, 8.0, "00110100"},     {0, -3, false, 7.94, 8.0, "00110100"},
        {0, -3, false, 9.95, 10, "00110100"},      {0, -3, false, 10.05, 10, "00110100"},
        {0, -3, false, 2.5, 2.49999, "00110100"},  {0, -3, false, 2.4999, 3, "01101000"},
        {0, -3, false, 100, 100.5, "01101000"},    {0, -3, false, 1, 1.005, "00110100"},
        {0, -3, false, -0.5, -0.49, "00110100"},   {0, -3, false, 3, 3, "00110100"},
        {-1, 0, false, 7.96, 8.0, "01101000"},     {-1, 0, false, 7.94, 8.0, "01101000"},
        {-1, 0, false, 9.95, 10, "01101000"},      {-1, 0, false, 10.05, 10, "00001110"},
        {-1, 0, false, 2.5, 2.49999, "00110100"},  {-1, 0, false, 2.4999, 3, "01101000"},
        {-1, 0, false, 100, 100.5, "01101000"},    {-1, 0, false, 1, 1.005, "00110100"},
        {-1, 0, false, -0.5, -0.49, "01101000"},   {-1, 0, false, 3, 3, "00110100"},
        {-1, 0, true, 7.96, 8.0, "00110100"},      {-1, 0, true, 7.94, 8.0, "00110100"},
        {-1, 0, true, 9.95, 10, "00110100"},       {-1, 0, true, 10.05, 10, "00110100"},
        {-1, 0, true, 2.5, 2.49999, "00110100"},   {-1, 0, true, 2.4999, 3, "01101000"},
        {-1, 0, true, 100, 100.5, "00110100"},     {-1, 0, true, 1, 1.005, "00110100"},
        {-1, 0, true, -0.5, -0.49, "01101000"},    {-1, 0, true, 3, 3, "00110100"},
        {2, 0, true, 7.96, 8.0, "00110100"},       {2, 0, true, 7.94, 8.0, "00110100"},
        {2, 0, true, 9.95, 10, "00110100"},        {2, 0, true, 10.05, 10, "00110100"},
        {2, 0, true, 2.5, 2.49999, "00110100"},    {2, 0, true, 2.4999, 3, "01101000"},
        {2, 0, true, 100, 100.5, "00110100"},      {2, 0, true, 1, 1.005, "00110100"},
        {2, 0, true, -0.5, -0.49, "01101000"},     {2, 0, true, 3, 3, "00110100"},
    };
    // Both settings are saved before the first change so they can be put back after the loop.
    const double tolerance = GComparisonTolerance::GetTolerance();
    const bool relative = GComparisonTolerance::GetRelative();
    // The plain and relative rows were worked out for 0.01 and hold for that tolerance.
    GComparisonTolerance::SetTolerance(0.01);
    for (const Case& c : cases) {
        // Set for each row, because rows with and without the relative flag share one table.
        GComparisonTolerance::SetRelative(c.relative);
        for (int32_t op = 0; op < 8; ++op) {
            SCOPED_TRACE(::testing::Message()
                         << "mode " << c.mode << " value " << c.value << " relative " << c.relative
                         << " " << c.a << " op " << op << " " << c.b);
            const bool expected = c.byOperator[op] == '1';
            EXPECT_EQ(GOVComparator(op, c.mode, c.value).Compare(c.a, c.b), expected);
            // A unit rule gives the same answer to a comparator whose own rule differs.
            GOVComparator::SetUnitRule(GOVComparator::kLineWidthUnit, c.mode, c.value);
            // Setting kNoRule leaves the unit without a rule, so there would be nothing to
            // override the comparator's own.
            if (c.mode != GOVComparator::kNoRule) {
                EXPECT_EQ(
                    GOVComparator(op, GOVComparator::kLineWidthUnit, GOVComparator::kNoRule, 0)
                        .Compare(c.a, c.b),
                    expected);
            }
            GOVComparator::SetUnitRule(GOVComparator::kLineWidthUnit, GOVComparator::kNoRule, 0);
        }
    }
    // Reached even when a comparison fails, because EXPECT_EQ does not leave the test. An ASSERT
    // inside the loop would skip this and leak the changed settings into later tests.
    GComparisonTolerance::SetTolerance(tolerance);
    GComparisonTolerance::SetRelative(relative);
}

TEST_F(GOVComparatorTest, AUnitRuleReplacesTheOwnRuleOfThatUnitOnly) {
    // All three comparators start with a tolerance of 0.001, under which 7.96 and 8.0 differ. Any
    // later change of answer must therefore come from a unit rule.
    const GOVComparator textSize(GComparatorBase::kEqual, GOVComparator::kTextSizeUnit,
                                 GOVComparator::kTolerance, 0.001);
    const GOVComparator lineWidth(GComparatorBase::kEqual, GOVComparator::kLineWidthUnit,
                                  GOVComparator::kTolerance, 0.001);
    const GOVComparator noUnit(GComparatorBase::kEqual, GOVComparator::kTolerance, 0.001);
    EXPECT_FALSE(textSize.Compare(7.96, 8.0));
    GOVComparator::SetUnitRule(GOVComparator::kTextSizeUnit, GOVComparator::kRound, 1);
    // The comparator was built before the rule was set, so the rule has to be looked up at
    // comparison time. Rounded to one decimal, both values are 8.0.
    EXPECT_TRUE(textSize.Compare(7.96, 8.0));
    EXPECT_FALSE(lineWidth.Compare(7.96, 8.0));
    EXPECT_FALSE(noUnit.Compare(7.96, 8.0));
    // Units beyond the table are ignored.
    GOVComparator::SetUnitRule(3, GOVComparator::kRound, 0);
    // Rounding to no decimals would turn 7.96 and 8.0 both into 8, so the check below would fail
    // if this rule reached a comparator without a unit.
    GOVComparator::SetUnitRule(-1, GOVComparator::kRound, 0);
    EXPECT_FALSE(noUnit.Compare(7.96, 8.0));
    GOVComparator::SetUnitRule(GOVComparator::kTextSizeUnit, GOVComparator::kNoRule, 0);
    // Clearing the unit rule brings back the comparator's own tolerance of 0.001.
    EXPECT_FALSE(textSize.Compare(7.96, 8.0));
}

TEST_F(GOVComparatorTest, RoundValueShowsWhatTheComparisonSees) {
    struct Case {
        int32_t mode;
        double decimals;
        double value;
        double shown;
    };
    // With two decimals, 7.9996 becomes floor(799.96 + 0.50001) = 800 and shows as 8. Modes 1 and
    // -1 do not round, so 7.94 comes back unchanged.
    const Case cases[] = {
        {0, 0, 2.5, 3},    {0, 0, 2.49999, 3}, {0, 0, 2.4999, 2},   {0, 2, 7.9996, 8},
        {0, 1, 7.94, 7.9}, {1, 1, 7.94, 7.94}, {-1, 0, 7.94, 7.94},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Unit -1 leaves the mode and decimals passed in to decide. The comparison allows for the
        // last-digit error of scaling by a power of ten.
        EXPECT_DOUBLE_EQ(GOVComparator::RoundValue(-1, c.value, c.mode, c.decimals), c.shown);
    }
    GOVComparator::SetUnitRule(GOVComparator::kCoordinatesUnit, GOVComparator::kRound, 1);
    // The arguments ask for mode 1, which would leave 7.94 as it is, so 7.9 shows that the unit
    // rule wins here as it does in Compare. TearDown clears that rule.
    EXPECT_DOUBLE_EQ(GOVComparator::RoundValue(GOVComparator::kCoordinatesUnit, 7.94, 1, 3), 7.9);
}

} // namespace
