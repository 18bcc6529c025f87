/*
 * Moves colours between calibrated gray, RGB or Lab values and XYZ, one whole table per call.
 * Towards XYZ, a converter undoes the gamma or Lab curve, scales by the matrix or white point,
 * then adapts to D50. Away from XYZ it adapts first and applies the curve last, so the two
 * directions mirror each other. The small numeric helpers at the top keep undefined powers, zero
 * divisors and infinities out of the results. AppendStepsFromXYZ chooses which of these converters
 * finish a longer chain for a given target space.
 */
#include "graphics/colour/GCCIEConverters.h"

#include "graphics/colour/GCChromaticAdaptation.h"
#include "graphics/colour/GCDeviceConverters.h"

#include <algorithm>
#include <cmath>

namespace {

// A gamma of 0 or below has no meaning and would give infinite or undefined powers; such a
// space is read as linear.
double UsableGamma(double gamma) {
    // NaN fails the first comparison, so it is read as linear too. The result is positive and
    // finite, which lets the callers use it as an exponent or take its reciprocal.
    return gamma > 0 && std::isfinite(gamma) ? gamma : 1;
}

// Replaces only NaN and the infinities; a finite value passes through unchanged, even one beyond
// kGCXYZMaximum.
double Finite(double v) {
    if (std::isnan(v))
        return 0;
    if (std::isinf(v))
        return v > 0 ? kGCXYZMaximum : -kGCXYZMaximum;
    return v;
}

// A negative base with a fractional exponent would give NaN, so anything not above 0 decodes to 0.
// There is no upper bound: 2 with gamma 2 gives 4.
double Decode(double v, double gamma) {
    return v > 0 ? std::pow(v, gamma) : 0;
}

double Encode(double v, double inverseGamma) {
    // Written so that NaN ends at 0.
    if (!(v > 0))
        return 0;
    // The result stays within 0 to 1, which is where out-of-gamut colours are clipped: 0.25 with
    // inverse gamma 0.5 gives 0.5, while 1.2 gives 1.
    return std::min(1.0, std::pow(v, inverseGamma));
}

// A white coordinate divides the values; 0 is read as 0.001, as the adaptation does.
double Divisor(double v) {
    return v == 0 ? 0.001 : v;
}

double LabInverse(double t) {
    return t >= 0.20689655172413793 ? t * t * t : (t - 0.13793103448275862) * 0.12841854934601665;
}

// The threshold is (6/29) cubed and the slope 841/108, so both branches meet at 6/29. Zero and
// negative ratios take the straight line: 0 gives 4/29.
double LabForward(double t) {
    return t > 0.008856451679035631 ? std::pow(t, 0.3333333333333333)
                                    : 7.787037037037037 * t + 0.13793103448275862;
}

// Component k has its minimum at 2k and its maximum at 2k + 1. Without a complete pair the value
// is returned unclamped.
double ClampTo(double v, const GTable<double>& ranges, int32_t component) {
    const int32_t i = 2 * component;
    if (i + 1 >= ranges.GetCount())
        return v;
    // Maximum first, then minimum; NaN becomes the minimum.
    v = std::min(ranges[i + 1], v);
    // Because the minimum is applied last, it wins if a pair is reversed.
    return v >= ranges[i] ? v : ranges[i];
}

} // namespace

void GCCalGrayToXYZ::Convert(const GTable<double>& input, const GCTransferTable&, GFunction*,
                             GFunction*, GTable<double>& output) {
    GTable<double> copy;
    // The output is resized before the loop reads the input, so the two must not share a table.
    // The scratch table is declared first because it has to outlive this reference.
    const GTable<double>& in = GCDistinctInput(input, output, copy);
    const int32_t count = in.GetCount();
    const GCXYZValue white = mSpace.GetWhitePoint();
    const double gamma = UsableGamma(mSpace.GetGamma());
    const GCChromaticAdaptation adaptation = GCChromaticAdaptation::ToD50(white);
    GCSizeValues(output, 3 * count);
    double* out = output.GetElements();
    for (int32_t i = 0; i < count; ++i, out += 3) {
        // One decoded value scales all three white coordinates, so gray stays on the white's axis:
        // 0.5 with gamma 2 gives a quarter of the white before adaptation.
        const double a = Decode(in[i], gamma);
        double x = white.mX * a, y = white.mY * a, z = white.mZ * a;
        adaptation.ApplyToD50(x, y, z);
        out[0] = Finite(x);
        out[1] = Finite(y);
        out[2] = Finite(z);
    }
}

void GCCalRGBToXYZ::Convert(const GTable<double>& input, const GCTransferTable&, GFunction*,
                            GFunction*, GTable<double>& output) {
    // The count is divided by 3 below, which would silently drop a partial colour, so it is
    // checked first.
    GCCheckInputCount(input, 3);
    GTable<double> copy;
    const GTable<double>& in = GCDistinctInput(input, output, copy);
    const int32_t count = in.GetCount() / 3;
    const double* m = mSpace.GetMatrix().GetElements();
    const GTable<double>& gammas = mSpace.GetGamma();
    double gamma[3];
    for (int32_t k = 0; k < 3; ++k)
        gamma[k] = UsableGamma(k < gammas.GetCount() ? gammas[k] : 1);
    const GCChromaticAdaptation adaptation = GCChromaticAdaptation::ToD50(mSpace.GetWhitePoint());
    GCSizeValues(output, 3 * count);
    const double* v = in.GetElements();
    double* out = output.GetElements();
    for (int32_t i = 0; i < count; ++i, v += 3, out += 3) {
        const double a = Decode(v[0], gamma[0]);
        const double b = Decode(v[1], gamma[1]);
        const double c = Decode(v[2], gamma[2]);
        // The matrix is read by columns: input (1, 0, 0) gives m[0], m[1], m[2] before adaptation.
        double x = m[0] * a + m[3] * b + m[6] * c;
        double y = m[1] * a + m[4] * b + m[7] * c;
        double z = m[2] * a + m[5] * b + m[8] * c;
        adaptation.ApplyToD50(x, y, z);
        out[0] = Finite(x);
        out[1] = Finite(y);
        out[2] = Finite(z);
    }
}

void GCLabToXYZ::Convert(const GTable<double>& input, const GCTransferTable&, GFunction*,
                         GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, 3);
    GTable<double> copy;
    const GTable<double>& in = GCDistinctInput(input, output, copy);
    const int32_t count = in.GetCount() / 3;
    const GCXYZValue white = mSpace.GetWhitePoint();
    const GCChromaticAdaptation adaptation = GCChromaticAdaptation::ToD50(white);
    GCSizeValues(output, 3 * count);
    const double* v = in.GetElements();
    double* out = output.GetElements();
    for (int32_t i = 0; i < count; ++i, v += 3, out += 3) {
        // L* 100 gives fy = 1 and so the white's own Y; L* 0 gives 16/116 = 4/29, which LabInverse
        // turns into 0.
        const double fy = (v[0] + 16) / 116;
        const double fx = fy + v[1] / 500;
        const double fz = fy - v[2] / 200;
        // Clamped before adaptation because LabInverse goes below 0 for dark or strongly coloured
        // input. With 0.0 as the first argument, NaN becomes 0 as well.
        double x = std::max(0.0, white.mX * LabInverse(fx));
        double y = std::max(0.0, white.mY * LabInverse(fy));
        double z = std::max(0.0, white.mZ * LabInverse(fz));
        adaptation.ApplyToD50(x, y, z);
        out[0] = Finite(x);
        out[1] = Finite(y);
        out[2] = Finite(z);
    }
}

void GCLabToGray::Convert(const GTable<double>& input, const GCTransferTable&, GFunction*,
                          GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, 3);
    const GCTransferTable none;
    GTable<double> xyz;
    GTable<double> rgb;
    // Each step writes its own table. The input is last read here and the output is first written
    // by the final step.
    GCLabToXYZ(mSpace).Convert(input, none, nullptr, nullptr, xyz);
    GCXYZToCalRGB(GetBuiltInCalRGBD50()).Convert(xyz, none, nullptr, nullptr, rgb);
    GCRGBToGray().Convert(rgb, none, nullptr, nullptr, output);
}

void GCXYZToCalGray::Convert(const GTable<double>& input, const GCTransferTable&, GFunction*,
                             GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, 3);
    GTable<double> copy;
    const GTable<double>& in = GCDistinctInput(input, output, copy);
    const int32_t count = in.GetCount() / 3;
    const GCXYZValue white = mSpace.GetWhitePoint();
    const double whiteY = Divisor(white.mY);
    const double inverseGamma = 1 / UsableGamma(mSpace.GetGamma());
    const GCChromaticAdaptation adaptation = GCChromaticAdaptation::FromD50(white);
    GCSizeValues(output, count);
    const double* v = in.GetElements();
    double* out = output.GetElements();
    // Three values are read for each one written, so the input pointer advances by 3 while the
    // output is indexed by colour.
    for (int32_t i = 0; i < count; ++i, v += 3) {
        const double y = adaptation.ApplyFromD50ToY(v[0], v[1], v[2]);
        out[i] = Encode(y / whiteY, inverseGamma);
    }
}

void GCXYZToCalRGB::Convert(const GTable<double>& input, const GCTransferTable&, GFunction*,
                            GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, 3);
    GTable<double> copy;
    const GTable<double>& in = GCDistinctInput(input, output, copy);
    const int32_t count = in.GetCount() / 3;
    const double* p = mSpace.GetInverseMatrix().GetElements();
    const GTable<double>& gammas = mSpace.GetGamma();
    double inverseGamma[3];
    for (int32_t k = 0; k < 3; ++k)
        inverseGamma[k] = 1 / UsableGamma(k < gammas.GetCount() ? gammas[k] : 1);
    const GCChromaticAdaptation adaptation = GCChromaticAdaptation::FromD50(mSpace.GetWhitePoint());
    GCSizeValues(output, 3 * count);
    const double* v = in.GetElements();
    double* out = output.GetElements();
    for (int32_t i = 0; i < count; ++i, v += 3, out += 3) {
        double x = v[0], y = v[1], z = v[2];
        adaptation.ApplyFromD50(x, y, z);
        // The inverse matrix is read by rows, unlike the forward matrix in GCCalRGBToXYZ, so the
        // index patterns of the two loops are not interchangeable.
        out[0] = Encode(p[0] * x + p[1] * y + p[2] * z, inverseGamma[0]);
        out[1] = Encode(p[3] * x + p[4] * y + p[5] * z, inverseGamma[1]);
        out[2] = Encode(p[6] * x + p[7] * y + p[8] * z, inverseGamma[2]);
    }
}

void GCXYZToLab::Convert(const GTable<double>& input, const GCTransferTable&, GFunction*,
                         GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, 3);
    GTable<double> copy;
    const GTable<double>& in = GCDistinctInput(input, output, copy);
    const int32_t count = in.GetCount() / 3;
    const GCXYZValue white = mSpace.GetWhitePoint();
    const double wx = Divisor(white.mX), wy = Divisor(white.mY), wz = Divisor(white.mZ);
    const GTable<double>& ranges = mSpace.GetRanges();
    const GCChromaticAdaptation adaptation = GCChromaticAdaptation::FromD50(white);
    GCSizeValues(output, 3 * count);
    const double* v = in.GetElements();
    double* out = output.GetElements();
    for (int32_t i = 0; i < count; ++i, v += 3, out += 3) {
        double x = v[0], y = v[1], z = v[2];
        adaptation.ApplyFromD50(x, y, z);
        const double fx = LabForward(x / wx);
        const double fy = LabForward(y / wy);
        const double fz = LabForward(z / wz);
        // A Y equal to the white's gives fy = 1 and L* 100. Finite comes after the clamp because
        // ClampTo lets a value through untouched when its range is absent.
        out[0] = Finite(ClampTo(116 * fy - 16, ranges, 0));
        out[1] = Finite(ClampTo(500 * (fx - fy), ranges, 1));
        out[2] = Finite(ClampTo(200 * (fy - fz), ranges, 2));
    }
}

// The casts rely on GetType matching the object's class. Each converter stores its own copy of the
// space, so the appended steps do not refer back to the target.
void AppendStepsFromXYZ(const GCColorSpace& target, GCConverterSteps& steps) {
    switch (target.GetType()) {
    case kGCDeviceGray:
    case kGCICCBasedGray:
        // Device and ICC-based gray share a built-in D65 space; nothing but the type is read from
        // the target here.
        steps.Append(GSmartPtr<GCConverter>(new GCXYZToCalGray(GetBuiltInCalGrayD65())));
        break;
    case kGCDeviceRGB:
    case kGCICCBasedRGB:
        steps.Append(GSmartPtr<GCConverter>(new GCXYZToCalRGB(GetBuiltInCalRGBD65())));
        break;
    case kGCDeviceCMYK:
    case kGCICCBasedCMYK:
        // CMYK takes two steps in this order, as the second consumes the RGB values of the first.
        // The intermediate RGB is the D50 space, not the D65 one used for RGB targets.
        steps.Append(GSmartPtr<GCConverter>(new GCXYZToCalRGB(GetBuiltInCalRGBD50())));
        steps.Append(GSmartPtr<GCConverter>(new GCRGBToCMYK));
        break;
    case kGCCalGray:
        steps.Append(
            GSmartPtr<GCConverter>(new GCXYZToCalGray(static_cast<const GCCalGray&>(target))));
        break;
    case kGCCalRGB:
        steps.Append(
            GSmartPtr<GCConverter>(new GCXYZToCalRGB(static_cast<const GCCalRGB&>(target))));
        break;
    case kGCLab:
        steps.Append(GSmartPtr<GCConverter>(new GCXYZToLab(static_cast<const GCLab&>(target))));
        break;
    case kGCICCBasedLab:
        steps.Append(GSmartPtr<GCConverter>(
            new GCXYZToLab(GCLab(static_cast<const GCICCBasedLab&>(target)))));
        break;
    default:
        break;
    }
}
