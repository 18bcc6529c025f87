#include "core/text/GToleranceComparator.h"

#include <cmath>

GToleranceComparator::~GToleranceComparator() = default;

bool GToleranceComparator::Compare(double value, double reference) const {
    switch (GetOperator()) {
    case kLessThan:
        return value < reference - fTolerance;
    case kLessThanOrEqual:
        return value <= reference + fTolerance;
    case kEqual:
        return std::fabs(value - reference) <= fTolerance;
    case kNotEqual:
        return std::fabs(value - reference) > fTolerance;
    case kGreaterThanOrEqual:
        return value >= reference - fTolerance;
    case kGreaterThan:
        return value > reference + fTolerance;
    default:
        return false;
    }
}
