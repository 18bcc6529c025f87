#pragma once

#include "core/text/GComparator.h"

// A comparison of a measured value with a reference that forgives differences up to a
// tolerance: the "or equal" operators widen by it and the strict ones narrow by it, so with a
// tolerance of 0.5 "less than 72" means below 71.5 and "at most 72" means at most 72.5.
class GToleranceComparator : public GComparator<double> {
public:
    GToleranceComparator(int32_t op, double tolerance)
        : GComparator<double>(op), fTolerance(tolerance) {}
    ~GToleranceComparator() override;

    // An unknown operator code never holds.
    bool Compare(double value, double reference) const override;

    double GetTolerance() const { return fTolerance; }
    void SetTolerance(double tolerance) { fTolerance = tolerance; }

private:
    double fTolerance;
};
