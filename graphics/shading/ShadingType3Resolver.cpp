#include "graphics/shading/ShadingType3Resolver.h"

#include "graphics/functions/NearlyEqual.h"
#include "graphics/raster/RasterGeometry.h"

#include <cmath>

namespace GraphicsTools {

ShadingType3Resolver::ShadingType3Resolver(const double matrix[6], double x0, double y0, double x1,
                                           double y1, double r0, double r1, double t0, double t1,
                                           bool extendStart, bool extendEnd)
    : ShadingResolver(matrix), mX0(x0), mY0(y0), mDx(x1 - x0), mDy(y1 - y0), mR0(r0), mR1(r1),
      mT0(t0), mT1(t1), mExtendStart(extendStart), mExtendEnd(extendEnd) {
    mTouching = false;
    if (r0 == 0.0 || r1 == 0.0) {
        const double radius = r0 == 0.0 ? r1 : r0;
        const double d = std::sqrt(mDx * mDx + mDy * mDy);
        mTouching = d > radius && NearlyEqual(d, radius);
    }
    mA = mTouching ? 0.0 : mDx * mDx + mDy * mDy - (r1 - r0) * (r1 - r0);
}

double ShadingType3Resolver::ParameterAt(double l, double f) const {
    if (mDx == 0.0 && mDy == 0.0) {
        const double r = Private::FastHypot(l, f);
        if (mR1 != mR0)
            return (r - mR0) / (mR1 - mR0);
        return mR0 > r ? 0.0 : 1.0;
    }
    const double b = -2.0 * (mDx * l + mDy * f + (mR1 - mR0) * mR0);
    const double c = l * l + f * f - mR0 * mR0;
    double roots[2];
    int count = 0;
    if (mA != 0.0) {
        const double discriminant = b * b - 4.0 * mA * c;
        if (discriminant >= 0.0) {
            const double h = std::sqrt(discriminant);
            const double q = b < 0.0 ? -0.5 * (b - h) : -0.5 * (b + h);
            roots[count++] = q / mA;
            if (q != 0.0)
                roots[count++] = c / q;
        }
    } else if (b != 0.0) {
        roots[count++] = -c / b;
    }
    if (count == 1)
        return roots[0];
    if (count == 0)
        return 0.0;
    const double high = roots[0] > roots[1] ? roots[0] : roots[1];
    const double low = roots[0] > roots[1] ? roots[1] : roots[0];
    if (low > 1.0)
        return low;
    if (high > 1.0 && !mExtendEnd)
        return low;
    if (mExtendEnd && mR0 > mR1 && mR0 + high * (mR1 - mR0) < 0.0)
        return low;
    return high;
}

void ShadingType3Resolver::ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre, int32_t,
                                      float* outBegin, float* outEnd, int32_t) {
    if (outEnd <= outBegin)
        return;
    const std::ptrdiff_t count = outEnd - outBegin;
    const double* m = mInverse;
    const double u0 = m[0] * firstCentre + m[2] * y + m[4] - mX0;
    const double v0 = m[1] * firstCentre + m[3] * y + m[5] - mY0;
    const double u1 = m[0] * lastCentre + m[2] * y + m[4] - mX0;
    const double v1 = m[1] * lastCentre + m[3] * y + m[5] - mY0;
    const double du = (u1 - u0) / double(count);
    const double dv = (v1 - v0) / double(count);
    double l = u0;
    double f = v0;
    for (float* out = outBegin; out < outEnd; ++out, l += du, f += dv) {
        const double s = ParameterAt(l, f);
        const double t = s < 0.0 ? mT0 : (s > 1.0 ? mT1 : mT0 + (mT1 - mT0) * s);
        *out = float(t);
    }
}

} // namespace GraphicsTools
