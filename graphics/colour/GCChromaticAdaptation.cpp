/*
 * Moves XYZ triples between a given white and D50. The private constructor sorts the white into
 * one of three cases: near D50 nothing changes, near D65 a fixed matrix applies, and otherwise
 * each coordinate is scaled. The factories fill mScale for one direction only, so an object from
 * ToD50 belongs with ApplyToD50, and one from FromD50 with ApplyFromD50 or ApplyFromD50ToY.
 */
#include "graphics/colour/GCChromaticAdaptation.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"

#include <algorithm>

namespace {

constexpr double kWhiteTolerance = 0.0005;

bool IsNearWhite(const GCXYZValue& a, const GCXYZValue& b) {
    return IsNearlyEqualTriple(a.mX, a.mY, a.mZ, b.mX, b.mY, b.mZ, kWhiteTolerance,
                               GComparisonTolerance::GetRelative());
}

// A coordinate of 0 would make the factor infinite.
double GCChromaticAdaptationDivisor(double v) {
    return v == 0 ? 0.001 : v;
}

double ClampXYZ(double v) {
    // Written so that NaN ends at 0.
    return v > 0 ? std::min(v, kGCXYZMaximum) : 0;
}

} // namespace

// Members are initialised in declaration order, so mAdapt must stay declared before mFromD65,
// which reads it.
GCChromaticAdaptation::GCChromaticAdaptation(const GCXYZValue& white)
    : mAdapt(!IsNearWhite(white, kGCWhiteD50)),
      mFromD65(mAdapt && IsNearWhite(white, kGCWhiteD65)), mScale{1, 1, 1} {}

GCChromaticAdaptation GCChromaticAdaptation::ToD50(const GCXYZValue& white) {
    GCChromaticAdaptation adaptation(white);
    if (adaptation.mAdapt && !adaptation.mFromD65) {
        // Y takes 1 as its target, so a white with Y 0.5 gets the factor 2.
        adaptation.mScale = {kGCWhiteD50.mX / GCChromaticAdaptationDivisor(white.mX), 1 / GCChromaticAdaptationDivisor(white.mY),
                             kGCWhiteD50.mZ / GCChromaticAdaptationDivisor(white.mZ)};
    }
    return adaptation;
}

GCChromaticAdaptation GCChromaticAdaptation::FromD50(const GCXYZValue& white) {
    GCChromaticAdaptation adaptation(white);
    // The divisors are the D50 constants, so a 0 in the white needs no guard here and just gives
    // the factor 0.
    if (adaptation.mAdapt && !adaptation.mFromD65)
        adaptation.mScale = {white.mX / kGCWhiteD50.mX, white.mY, white.mZ / kGCWhiteD50.mZ};
    return adaptation;
}

void GCChromaticAdaptation::ApplyToD50(double& x, double& y, double& z) const {
    if (!mAdapt)
        return;
    // Each row needs the old x, y and z, so the results wait in locals until all three are
    // computed.
    double ax, ay, az;
    if (mFromD65) {
        ax = 1.0478400544409316 * x + 0.02289491247951734 * y - 0.05019915906852422 * z;
        ay = 0.02954696259775433 * x + 0.990506612589328 * y - 0.0170716258388368 * z;
        az = -0.00925060100592729 * x + 0.01507176911521644 * y + 0.7517272058226976 * z;
    } else {
        ax = x * mScale.mX;
        ay = y * mScale.mY;
        az = z * mScale.mZ;
    }
    x = ClampXYZ(ax);
    y = ClampXYZ(ay);
    z = ClampXYZ(az);
}

void GCChromaticAdaptation::ApplyFromD50(double& x, double& y, double& z) const {
    if (!mAdapt)
        return;
    double ax, ay, az;
    if (mFromD65) {
        ax = 0.9555527998739866 * x - 0.023049964753284143 * y + 0.0632868496136382 * z;
        ay = -0.028291842117983277 * x + 1.0099180851136218 * y + 0.021045822036995086 * z;
        az = 0.012326074847639333 * x - 0.020532020275035395 * y + 1.3306266367324215 * z;
    } else {
        ax = x * mScale.mX;
        ay = y * mScale.mY;
        az = z * mScale.mZ;
    }
    x = ClampXYZ(ax);
    y = ClampXYZ(ay);
    z = ClampXYZ(az);
}

double GCChromaticAdaptation::ApplyFromD50ToY(double x, double y, double z) const {
    if (!mAdapt)
        return y;
    // The middle row of the matrix in ApplyFromD50; change both together, or gray targets drift
    // from colour ones.
    if (mFromD65)
        return ClampXYZ(-0.028291842117983277 * x + 1.0099180851136218 * y +
                        0.021045822036995086 * z);
    return ClampXYZ(y * mScale.mY);
}
