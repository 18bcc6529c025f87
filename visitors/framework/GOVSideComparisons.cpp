/*
 * Three wrappers fix the comparison operator and leave the side to one shared helper, so the
 * swapping rule stands in a single place.
 */
#include "visitors/framework/GOVSideComparisons.h"

#include "core/text/GComparator.h"

namespace {

// With a = 10 and b = 20, "greater" is false for side 0 but true for side 1.
bool CompareCoordinatesForSide(int32_t op, int32_t side, double a, double b) {
    const GComparator<double> comparator(op);
    switch (side) {
    case 0:
    case 3:
        return comparator.Compare(a, b);
    case 1:
    case 2:
        return comparator.Compare(b, a);
    default:
        return false;
    }
}

} // namespace

bool IsGreaterForSide(int32_t side, double a, double b) {
    return CompareCoordinatesForSide(GComparatorBase::kGreaterThan, side, a, b);
}

bool IsGreaterOrEqualForSide(int32_t side, double a, double b) {
    return CompareCoordinatesForSide(GComparatorBase::kGreaterThanOrEqual, side, a, b);
}

bool IsLessForSide(int32_t side, double a, double b) {
    return CompareCoordinatesForSide(GComparatorBase::kLessThan, side, a, b);
}
