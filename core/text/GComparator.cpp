#include "core/text/GComparator.h"

GComparator<double>::~GComparator() = default;

bool GComparator<double>::Compare(double value, double reference) const {
    switch (fOperator) {
    case kLessThan:
        return value < reference;
    case kLessThanOrEqual:
        return value <= reference;
    case kEqual:
        return value == reference;
    case kNotEqual:
        return value != reference;
    case kGreaterThanOrEqual:
        return value >= reference;
    case kGreaterThan:
        return value > reference;
    default:
        return false;
    }
}
