/*
 * Tests whether colours belong to a limited colour set and picks the tint of a set entry that
 * replaces a foreign colour. Process colours are tested by IsTintOf on their CMYK values, spot
 * colours by name and full-tint alternate. SnapToColorSet lists the candidates, rates each by an
 * exact CMYK tint or else in the comparison space, and hands the winner's index and factor to
 * MakeSnappedColor.
 */
#include "graphics/objectcolour/GOColorSetMatching.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kTintTolerance = 1e-4;
constexpr double kSpotAlternateTolerance = 0.01;
// The index of the black candidate.
constexpr int32_t kBlackCandidate = -1;

bool IsNearlyZeroForColorSet(double value) {
    return IsNearlyEqual(value, 0.0, kTintTolerance, GComparisonTolerance::GetRelative());
}

std::unique_ptr<GOColorValue> ComponentsValue(std::initializer_list<double> components) {
    GTable<double> table;
    for (const double c : components)
        table.Append(c);
    return std::make_unique<GOColorNValue>(table);
}

// The index refers to the colour set, or is kBlackCandidate; it is not the position in the
// candidate list, which is shifted by one when black is included.
struct SnapCandidate {
    int32_t index;
    double c, m, y, k;
};

} // namespace

// The ratio of lengths gives the only factor that could fit, and the components then have to
// confirm it. (0.2, 0.1, 0, 0) against (0.4, 0.2, 0, 0) gives r = 0.5 and passes; against (0.2,
// 0.4, 0, 0) it also gives 0.5 but fails on the first component. A first colour of all zeros is a
// tint with factor 0 of any other colour.
bool IsTintOf(double c1, double m1, double y1, double k1, double c2, double m2, double y2,
              double k2, double& factor) {
    factor = 1;
    const double reference = c2 * c2 + m2 * m2 + y2 * y2 + k2 * k2;
    if (reference == 0)
        return false;
    const double r = std::sqrt((c1 * c1 + m1 * m1 + y1 * y1 + k1 * k1) / reference);
    // Written as a negation so that a NaN ratio is refused too.
    if (!(r <= 1))
        return false;
    if (!IsNearlyZeroForColorSet(c1 - r * c2) || !IsNearlyZeroForColorSet(m1 - r * m2) ||
        !IsNearlyZeroForColorSet(y1 - r * y2) || !IsNearlyZeroForColorSet(k1 - r * k2))
        return false;
    factor = r;
    return true;
}

bool IsTintOfProcessColor(double c, double m, double y, double k, bool acceptGrey,
                          const GTable<XASnapColor>& set) {
    // Black plays no part here: any amount of K passes as long as C, M and Y are nearly zero.
    if (acceptGrey && IsNearlyZeroForColorSet(c * c + m * m + y * y))
        return true;
    for (int32_t i = 0; i < set.GetCount(); ++i) {
        const XASnapColor& entry = set[i];
        if (entry.IsSpot())
            continue;
        double factor;
        if (IsTintOf(c, m, y, k, entry.GetC(), entry.GetM(), entry.GetY(), entry.GetK(), factor))
            return true;
    }
    return false;
}

bool IsSeparationInColorSet(GOColorSpaceResource& space, const GTable<XASnapColor>& set) {
    if (space.GetType() != GOColorSpaceResource::kSeparation)
        return false;
    auto* separation = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (!separation)
        return false;
    const GSharedObject<GOColorSpaceResource> alternate = separation->GetAlternateSpace();
    if (alternate.IsNull() || alternate->GetType() != GOColorSpaceResource::kDeviceCMYK)
        return false;
    // The tint transform is run at tint 1 to get the CMYK values that the set's spot entry is
    // compared with.
    const std::unique_ptr<GOColorSpec> full = separation->CreateTintValueChecked(GOTintValue(1));
    if (!full || !full->GetValue())
        return false;
    GTable<double> components;
    full->GetValue()->GetComponents(components);
    if (components.GetCount() < 4)
        return false;
    GBuffer name;
    space.GetSeparationName(name);
    for (int32_t i = 0; i < set.GetCount(); ++i) {
        const XASnapColor& entry = set[i];
        // A matching name whose values differ does not end the search, as a later entry may carry
        // the same name with other values.
        if (!entry.IsSpot() || entry.GetName().Encode(GUtf8EncodingGet()) != name)
            continue;
        if (std::fabs(entry.GetC() - components[0]) <= kSpotAlternateTolerance &&
            std::fabs(entry.GetM() - components[1]) <= kSpotAlternateTolerance &&
            std::fabs(entry.GetY() - components[2]) <= kSpotAlternateTolerance &&
            std::fabs(entry.GetK() - components[3]) <= kSpotAlternateTolerance)
            return true;
    }
    return false;
}

void ToComparisonComponents(const GOColorSpec& colour, int32_t objectType,
                            GOColorSpaceResource& comparisonSpace, bool managed,
                            bool blackPointCompensation, double& first, double& second,
                            double& third) {
    // Set first, so that the outputs are defined on each return, including the one for a failed
    // conversion.
    first = second = third = 0;
    GAutoPtr<GOColorSpec> converted;
    ConvertTintValue(converted, colour, comparisonSpace, objectType, managed, 0,
                     blackPointCompensation, GTable<GFunction*>(), nullptr, nullptr);
    if (!converted.Get() || !converted->GetValue())
        return;
    GTable<double> components;
    converted->GetValue()->GetComponents(components);
    double* const out[3] = {&first, &second, &third};
    for (int32_t i = 0; i < 3 && i < components.GetCount(); ++i)
        *out[i] = components[i];
}

GOColorSpec& MakeSnappedColor(GOColorSpec& out, int32_t index, double factor,
                              GTable<XASnapColor>& set, GODocument* document) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (index == kBlackCandidate) {
        // DeviceGray runs from 0 for black to 1 for white, so the factor is turned round: 0.3 of
        // black is gray 0.7.
        out.Assign(factory->GetDeviceGraySpace(), ComponentsValue({1 - factor}));
        return out;
    }
    if (index < 0 || index >= set.GetCount()) {
        out = GOColorSpec();
        return out;
    }
    XASnapColor& entry = set[index];
    if (entry.IsSpot()) {
        // The factor is the tint itself; the spot entry's CMYK values are not scaled here, unlike
        // those of a process entry below.
        out.Assign(entry.GetSeparationSpace(document), ComponentsValue({factor}));
        return out;
    }
    out.Assign(factory->GetDeviceCMYKSpace(),
               ComponentsValue({factor * entry.GetC(), factor * entry.GetM(), factor * entry.GetY(),
                                factor * entry.GetK()}));
    return out;
}

GOColorSpec& SnapToColorSet(GOColorSpec& out, const GOColorSpec& colour, int32_t objectType,
                            bool includeBlack, GTable<XASnapColor>& set,
                            GOColorSpaceResource& comparisonSpace, GODocument* document,
                            bool blackPointCompensation) {
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    // Resolved once, so that the colour and all candidates are converted in the same way and their
    // components can be compared.
    const bool managed = manipulation && manipulation->ResolveSettingFlag(objectType);
    double l1, a1, b1;
    ToComparisonComponents(colour, objectType, comparisonSpace, managed, blackPointCompensation, l1,
                           a1, b1);

    GTable<SnapCandidate> candidates;
    // Black goes in first as pure K, which lets it win ties against the entries of the set.
    if (includeBlack)
        candidates.Append(SnapCandidate{kBlackCandidate, 0, 0, 0, 1});
    for (int32_t i = 0; i < set.GetCount(); ++i)
        candidates.Append(
            SnapCandidate{i, set[i].GetC(), set[i].GetM(), set[i].GetY(), set[i].GetK()});
    if (candidates.GetCount() == 0) {
        out = colour;
        return out;
    }

    // An exact tint is only told for a colour that is CMYK once its alternates are resolved.
    bool isCMYK = false;
    double colourCMYK[4] = {0, 0, 0, 0};
    // A colour that resolves to another space, or not at all, leaves isCMYK false and is compared
    // by converted components alone.
    if (const std::unique_ptr<GOColorSpec> resolved = colour.ResolveThroughAlternates()) {
        GTable<double> components;
        if (resolved->GetValue() &&
            resolved->GetColorSpace()->GetType() == GOColorSpaceResource::kDeviceCMYK) {
            resolved->GetValue()->GetComponents(components);
            isCMYK = components.GetCount() == 4;
            for (int32_t i = 0; isCMYK && i < 4; ++i)
                colourCMYK[i] = components[i];
        }
    }

    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    int32_t best = 0;
    double bestFactor = 0;
    double bestDistance = 0;
    for (int32_t i = 0; i < candidates.GetCount(); ++i) {
        const SnapCandidate& candidate = candidates[i];
        double t = 0;
        double distance = 0;
        // An exact tint keeps the distance 0 and the factor from IsTintOf. Otherwise the 1 that
        // IsTintOf leaves in t is replaced below.
        if (!isCMYK || !IsTintOf(colourCMYK[0], colourCMYK[1], colourCMYK[2], colourCMYK[3],
                                 candidate.c, candidate.m, candidate.y, candidate.k, t)) {
            // Spot candidates are compared by their CMYK values as well; their Separation space is
            // not needed until one is chosen.
            const GOColorSpec candidateColour(
                cmyk, ComponentsValue({candidate.c, candidate.m, candidate.y, candidate.k}));
            double l2, a2, b2;
            ToComparisonComponents(candidateColour, objectType, comparisonSpace, managed,
                                   blackPointCompensation, l2, a2, b2);
            // The factor is the colour's darkness over the candidate's: lightness 70 against a
            // candidate of 40 gives 30 / 60 = 0.5. Above 1, even the full candidate is lighter
            // than the colour. A candidate of lightness 100 has no darkness to scale and gets 0,
            // which also avoids dividing by zero.
            t = l2 != 100 ? (100 - l1) / (100 - l2) : 0;
            const double a = 1 - std::min(1.0, t);
            distance = (a1 - a * a2) * (a1 - a * a2) + (l1 - a * l2) * (l1 - a * l2) +
                       (b1 - a * b2) * (b1 - a * b2);
        }
        // A factor above 1 marks a candidate too light to reach the colour. It can replace only
        // another such candidate, by a smaller factor or, at equal factors, a smaller distance. A
        // reachable candidate replaces an unreachable one whatever the distances: after a best of
        // 1.4, both 1.2 and 0.9 are taken, but 1.2 is not taken after 0.9. The strict comparisons
        // keep the earlier candidate on ties.
        bool choose;
        if (i == 0)
            choose = true;
        else if (t > 1)
            choose =
                bestFactor > 1 && (bestFactor > t || (bestFactor == t && bestDistance > distance));
        else
            choose = bestFactor > 1 || bestDistance > distance;
        if (choose) {
            best = i;
            bestFactor = t;
            bestDistance = distance;
        }
    }
    // The position in the list is turned back into the set's index. A winner that cannot reach the
    // colour is used at full strength, so a factor of 1.2 becomes 1.
    return MakeSnappedColor(out, candidates[best].index, std::min(1.0, bestFactor), set, document);
}
