/*
 * Compares two measurements within a tolerance, after rounding, or by near equality. A comparator
 * brings its own mode and value, but a process-wide rule for its unit replaces both at the moment
 * of comparing. RoundValue follows the same precedence, so a value it rounds agrees with the rule
 * in force.
 */
#include "visitors/framework/GOVComparator.h"

#include "core/geometry/GComparisonTolerance.h"

#include <cmath>

namespace {

// The value is a tolerance in kTolerance mode and a number of decimals in kRound mode.
struct UnitRule {
    int32_t mode;
    double value;
};

// Written by the rounding-rules action on the thread that runs visitors; read by every later
// comparison of the process.
UnitRule gUnitRules[GOVComparator::kUnitCount] = {
    {GOVComparator::kNoRule, 0}, {GOVComparator::kNoRule, 0}, {GOVComparator::kNoRule, 0}};

// Null means the caller's own mode applies: the unit has no rule or is out of range, as with the
// -1 of a comparator made without a unit.
const UnitRule* RuleOf(int32_t unit) {
    if (unit < 0 || unit >= GOVComparator::kUnitCount)
        return nullptr;
    const UnitRule& rule = gUnitRules[unit];
    return rule.mode == GOVComparator::kNoRule ? nullptr : &rule;
}

// With b 10 and t 0.5, an a of 9.7 counts as equal and as less than or equal, but not as less
// than, which needs a below 9.5.
bool ToleranceCompare(int32_t comparison, double a, double b, double t) {
    switch (comparison) {
    case GComparatorBase::kLessThan:
        return a < b - t;
    case GComparatorBase::kLessThanOrEqual:
        return a <= b + t;
    case GComparatorBase::kEqual:
        return std::fabs(a - b) <= t;
    case GComparatorBase::kNotEqual:
        return std::fabs(a - b) > t;
    case GComparatorBase::kGreaterThanOrEqual:
        return a >= b - t;
    case GComparatorBase::kGreaterThan:
        return a > b + t;
    default:
        return false;
    }
}

// floor(s * x + 0.50001) with s = 10^decimals; the decimals stay a double so that a stored
// count of any size never goes through an integer conversion.
double Rounded(double x, double decimals) {
    const double whole = std::trunc(decimals);
    // Zero, negative and NaN decimals all end here and round to a whole number, as does 0.9, which
    // truncates to 0.
    if (!(whole > 0))
        return std::floor(x + 0.50001);
    // Stays scaled, which is enough for comparing two values scaled alike: with 2 decimals 1.234
    // and 1.231 both become 123 and are equal.
    return std::floor(std::pow(10.0, whole) * x + 0.50001);
}

} // namespace

GOVComparator::GOVComparator(int32_t comparison, int32_t unit, int32_t mode, double value)
    : GComparator<double>(comparison), mUnit(unit), mMode(mode), mValue(value) {}

GOVComparator::GOVComparator(int32_t comparison, int32_t mode, double value)
    : GOVComparator(comparison, -1, mode, value) {}

GOVComparator::~GOVComparator() = default;

bool GOVComparator::Compare(double measured, double reference) const {
    int32_t mode = mMode;
    double value = mValue;
    if (const UnitRule* rule = RuleOf(mUnit)) {
        mode = rule->mode;
        value = rule->value;
    }
    if (mode == kTolerance)
        return ToleranceCompare(GetOperator(), measured, reference, value);
    if (mode == kRound)
        return GComparator<double>::Compare(Rounded(measured, value), Rounded(reference, value));
    // Reached by every mode other than tolerance and rounding.
    return PlainCompare(GetOperator(), measured, reference);
}

void GOVComparator::SetUnitRule(int32_t unit, int32_t mode, double value) {
    if (unit < 0 || unit >= kUnitCount)
        return;
    gUnitRules[unit] = {mode, value};
}

void GOVComparator::ResetUnitRules() {
    for (int32_t unit = 0; unit < kUnitCount; ++unit)
        SetUnitRule(unit, kNoRule, 0);
}

// Only rounding alters the value; under a tolerance rule it comes back unchanged.
double GOVComparator::RoundValue(int32_t unit, double value, int32_t mode, double ruleValue) {
    if (const UnitRule* rule = RuleOf(unit)) {
        mode = rule->mode;
        ruleValue = rule->value;
    }
    if (mode != kRound)
        return value;
    const double whole = std::trunc(ruleValue);
    if (!(whole > 0))
        return std::floor(value + 0.50001);
    const double scale = std::pow(10.0, whole);
    // The extra 0.00001 lifts halves that floating point left slightly low: 2.345 with 2 decimals
    // scales to about 234.5, floors to 235 and gives 2.35.
    return std::floor(scale * value + 0.50001) / scale;
}

// Near equality outranks order: a value a hair below the reference is equal to it, not less.
bool GOVComparator::PlainCompare(int32_t comparison, double measured, double reference) {
    const bool near = GComparisonTolerance::IsNearlyEqual(measured, reference);
    switch (comparison) {
    case kLessThan:
        return measured < reference && !near;
    case kLessThanOrEqual:
        return measured < reference || near;
    case kEqual:
        return near;
    case kNotEqual:
        return !near;
    case kGreaterThanOrEqual:
        return measured > reference || near;
    case kGreaterThan:
        return measured > reference && !near;
    default:
        return false;
    }
}
