#include "core/geometry/GQuad.h"

#include "core/geometry/GMatrix.h"

void GQuad::Transform(const GMatrix& matrix) {
    for (GPointBase<double>& point : mPoints)
        point.Transform(matrix);
}

bool GQuad::Contains(const GPointBase<double>& point) const {
    int32_t negative = 0;
    int32_t nonNegative = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const GPointBase<double>& from = mPoints[i];
        const GPointBase<double>& to = mPoints[(i + 1) % 4];
        const double ux = from.mX - point.mX;
        const double uy = from.mY - point.mY;
        const double vx = to.mX - point.mX;
        const double vy = to.mY - point.mY;
        const double cross = ux * vy - uy * vx;
        // A NaN is neither, so a corner or point that is not a number is never inside.
        if (cross < 0)
            ++negative;
        else if (cross >= 0)
            ++nonNegative;
    }
    return negative == 4 || nonNegative == 4;
}
