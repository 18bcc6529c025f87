/*
 * Measures how far apart two colours look, and how colourful one colour is, by first bringing them
 * into Lab. GetColorDifference converts both colours with the same settings and hands their
 * components to ColorDifferenceOfLab, which is plain arithmetic. GetSourceChroma takes a separate
 * path through an engine request with its own fixed Lab space.
 */
#include "graphics/objectcolour/GOColorDifference.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"

#include <cmath>

namespace {

constexpr double kBlueHueCentre = 4.799655442984406;
constexpr double kBlueHueWidth = 0.3;
constexpr double kTwoPi = 6.283185307179586;

// True guarantees at least three components, so the caller may read indexes 0 to 2 unchecked. That
// the target is a Lab space is left to the caller.
bool LabComponentsOf(const GOColorSpec& color, GOColorSpaceResource& target,
                     const GOTintConversionSettings& settings, GTable<double>& lab) {
    GAutoPtr<GOColorSpec> converted;
    bool changed = false;
    ConvertTintValueImp(converted, changed, color, target, settings);
    if (!converted.Get() || !converted->GetValue())
        return false;
    converted->GetValue()->GetComponents(lab);
    return lab.GetCount() >= 3;
}

} // namespace

double ColorDifferenceOfLab(double l1, double a1, double b1, double l2, double a2, double b2) {
    const double c1 = std::sqrt(a1 * a1 + b1 * b1);
    const double c2 = std::sqrt(a2 * a2 + b2 * b2);
    const double dL = l1 - l2;
    const double dC = c1 - c2;
    // The squared hue difference is what remains of the a/b distance once the chroma difference is
    // taken out. For (3, 4) and (0, 5) both chromas are 5, so dC is 0 and dH2 is 9 + 1 = 10.
    const double dH2 = (a1 - a2) * (a1 - a2) + (b1 - b2) * (b1 - b2) - dC * dC;
    const double sC = 1.0 + 0.045 * c1;
    const double sH = 1.0 + 0.015 * c1;
    const double dE = std::sqrt(dL * dL + (dC / sC) * (dC / sC) + dH2 / (sH * sH));
    double hue = std::atan2(b1, a1);
    // atan2 answers from -pi to pi, while the blue centre is given on a scale of 0 to two pi, so
    // an angle of -1.48 becomes about 4.80. A neutral colour's angle of 0 becomes two pi, far
    // enough from blue to get almost no extra weight.
    if (!(hue > 0.0))
        hue += kTwoPi;
    const double z = (hue - kBlueHueCentre) / kBlueHueWidth;
    const double weight = 1.0 + std::exp(-0.5 * z * z) / (kBlueHueWidth * std::sqrt(kTwoPi));
    return dE * weight;
}

double GetColorDifference(const GOColorSpec& first, const GOColorSpec& second,
                          GOColorSpaceResource& labTarget,
                          const GOTintConversionSettings& settings) {
    GTable<double> one;
    GTable<double> two;
    if (!LabComponentsOf(first, labTarget, settings, one) ||
        !LabComponentsOf(second, labTarget, settings, two))
        return -1.0;
    return ColorDifferenceOfLab(one[0], one[1], one[2], two[0], two[1], two[2]);
}

namespace {

const GCLab& ChromaLabSpace() {
    static const GCLab space(GCXYZValue{0.9505, 1.0, 1.089}, GCXYZValue{0.0, 0.0, 0.0},
                             GTable<double>{0, 100, -128, 127, -128, 127});
    return space;
}

// Spaces whose colours the engine places in Lab without a profile of the source.
bool ConvertsWithoutSourceProfile(int32_t kind) {
    return (kind >= kGCICCBasedGray && kind <= kGCICCBasedLab) || kind == kGCXYZ ||
           kind == kGCCalGray || kind == kGCCalRGB || kind == kGCLab;
}

} // namespace

double GetSourceChroma(const GCSourceObjectInfo& source) {
    GCConversionRequest request(source, ChromaLabSpace(), GSharedObject<GCICCProfile>(), -1);
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    if (settings && settings->ResolveSettingFlag(source.GetObjectClass())) {
        const int32_t kind = source.GetColorSpace().GetType();
        // The check comes before the ICC conversion and leaves by an exception, so a device source
        // without a profile never reaches ConvertColorICC.
        if (!ConvertsWithoutSourceProfile(kind) && source.GetProfile().IsNull())
            RaiseMissingProfileError(kind);
        request.ConvertColorICC();
    } else {
        request.ConvertColor();
    }
    const GTable<double>& lab = request.GetTarget().GetComponents();
    if (lab.GetCount() < 3)
        return 0.0;
    // No root is taken, so a = 3 and b = -4 give 25; compare the answer with squared limits.
    return lab[1] * lab[1] + lab[2] * lab[2];
}
