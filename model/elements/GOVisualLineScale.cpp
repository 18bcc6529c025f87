/*
 * Divides the length of the image of (1, 1) by sqrt(2): uniform scale 3 gives sqrt(18)/sqrt(2) =
 * 3.
 */
#include "model/elements/GOVisualLineScale.h"

#include "core/geometry/GMatrix.h"

#include <cmath>

namespace {

const double kSqrt2 = 1.4142135623730951;

} // namespace

double VisualLineScale(const GMatrix& matrix) {
    const double x = matrix.mA + matrix.mC;
    const double y = matrix.mB + matrix.mD;
    return std::sqrt(x * x + y * y) / kSqrt2;
}
