#pragma once

#include "core/text/GComparator.h"

#include <cstdint>

// Compares a measured number of an object with a reference the way the user asked: by one of
// the operator codes and under a rounding rule. The rule is the comparator's own unless a
// rounding-rules action has set one for the comparator's kind of measure (its unit), so that a
// text size of 7.9996 counts as 8 wherever sizes are rounded to two decimals.
class GOVComparator : public GComparator<double> {
public:
    // Rule modes.
    enum : int32_t { kNoRule = -1, kRound = 0, kTolerance = 1 };
    // Units with process-wide rules.
    enum : int32_t { kTextSizeUnit = 0, kLineWidthUnit = 1, kCoordinatesUnit = 2, kUnitCount = 3 };

    // mode kRound: value is the number of decimals; kTolerance: the tolerance; any other mode
    // compares under the process-wide comparison tolerance.
    GOVComparator(int32_t comparison, int32_t unit, int32_t mode, double value);
    // No unit: the process-wide rules never apply.
    GOVComparator(int32_t comparison, int32_t mode, double value);
    GOVComparator(const GOVComparator& other) = default;
    GOVComparator& operator=(const GOVComparator& other) = default;
    ~GOVComparator() override;

    // Whether measured stands in the operator's relation to reference; false for any operator
    // code outside 1 to 6.
    bool Compare(double measured, double reference) const override;

    int32_t GetUnit() const { return mUnit; }
    int32_t GetMode() const { return mMode; }
    double GetValue() const { return mValue; }

    // Sets the process-wide rule of a unit; mode kNoRule removes it. Units outside 0 to 2 are
    // ignored.
    static void SetUnitRule(int32_t unit, int32_t mode, double value);
    // Removes the rules of all three units.
    static void ResetUnitRules();
    // The value as a comparison of that unit would see it, for display: rounded when the unit's
    // rule (else the given mode) is kRound, unchanged otherwise.
    static double RoundValue(int32_t unit, double value, int32_t mode, double ruleValue);
    // The comparison under the process-wide tolerance.
    static bool PlainCompare(int32_t comparison, double measured, double reference);

private:
    int32_t mUnit;
    int32_t mMode;
    double mValue;
};
