#include "core/geometry/GMatrix.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cmath>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kSingular = 1e-30;

} // namespace

GMatrix::GMatrix(int32_t kind, double value) : GMatrix() {
    switch (kind) {
    case kTranslation:
        mE = mF = value;
        break;
    case kScale:
        mA = mD = value;
        break;
    case kRotation:
        // The quarter turns are exact, so that rotated pages keep whole coordinates.
        if (value == 0) {
        } else if (value == 90 || value == -270) {
            *this = GMatrix(0, 1, -1, 0, 0, 0);
        } else if (value == 180 || value == -180) {
            *this = GMatrix(-1, 0, 0, -1, 0, 0);
        } else if (value == 270 || value == -90) {
            *this = GMatrix(0, -1, 1, 0, 0, 0);
        } else {
            const double t = value * kDegreesToRadians;
            mA = mD = std::cos(t);
            mB = std::sin(t);
            mC = -mB;
        }
        break;
    default:
        break;
    }
}

void GMatrix::Concat(const GMatrix& o) {
    *this =
        GMatrix(mA * o.mA + mB * o.mC, mA * o.mB + mB * o.mD, mC * o.mA + mD * o.mC,
                mC * o.mB + mD * o.mD, mE * o.mA + mF * o.mC + o.mE, mE * o.mB + mF * o.mD + o.mF);
}

bool GMatrix::PreservesAxes() const {
    if (GComparisonTolerance::IsNearlyEqual(mA, 0) && GComparisonTolerance::IsNearlyEqual(mD, 0))
        return true;
    return GComparisonTolerance::IsNearlyEqual(mB, 0) && GComparisonTolerance::IsNearlyEqual(mC, 0);
}

void GMatrix::PreConcat(const GMatrix& other) {
    GMatrix product(other);
    product.Concat(*this);
    *this = product;
}

void GMatrix::Invert() {
    GMatrix inverse;
    Inverted(inverse);
    *this = inverse;
}

void GMatrix::Inverted(GMatrix& out) const {
    if (mB == 0 && mC == 0) {
        if (std::fabs(mA) < kSingular || std::fabs(mD) < kSingular) {
            out = GMatrix();
            return;
        }
        out = GMatrix(1 / mA, 0, 0, 1 / mD, -mE / mA, -mF / mD);
        return;
    }
    const double det = mA * mD - mB * mC;
    if (std::fabs(det) < kSingular) {
        out = GMatrix();
        return;
    }
    out = GMatrix(mD / det, -mB / det, -mC / det, mA / det, (mC * mF - mD * mE) / det,
                  (mB * mE - mA * mF) / det);
}

void GMatrix::GetScale(double& sx, double& sy) const {
    sx = std::sqrt(mA * mA + mB * mB);
    if (GComparisonTolerance::IsNearlyEqual(sx, 0))
        sy = std::sqrt(mC * mC + mD * mD);
    else
        sy = std::fabs(mA * mD - mB * mC) / sx;
}

bool GMatrix::IsNearlyEqual(const GMatrix& other) const {
    return GComparisonTolerance::IsNearlyEqual(mA, other.mA) &&
           GComparisonTolerance::IsNearlyEqual(mB, other.mB) &&
           GComparisonTolerance::IsNearlyEqual(mC, other.mC) &&
           GComparisonTolerance::IsNearlyEqual(mD, other.mD) &&
           GComparisonTolerance::IsNearlyEqual(mE, other.mE) &&
           GComparisonTolerance::IsNearlyEqual(mF, other.mF);
}

void GMatrix::ToString(GString& out) const {
    const GBuffer format("%.15g");
    const double entries[6] = {mA, mB, mC, mD, mE, mF};
    GBuffer text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            text.AppendByte(' ');
        text += GBuffer(entries[i], format);
    }
    out.Assign(text, GAsciiEncodingGet(), true);
}
