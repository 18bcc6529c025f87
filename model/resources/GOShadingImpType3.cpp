/*
 * Colours a point by finding which circles of the blended family pass through it, choosing the one
 * that is painted on top and turning its position s into a function input. Load reads the
 * dictionary once; FindPositions solves for the circles and GetColorAt chooses between them with
 * IsPaintedPosition. The coordinate accessors use the dictionary directly, so a rewritten "Coords"
 * shows there and in the natural bounds but not in lookups after loading.
 */
#include "model/resources/GOShadingImpType3.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/text/GName.h"
#include "model/content/GOColorNValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"

#include <algorithm>

// Unlike the types 1 and 2, the kind of object is not checked here: a shading that is no
// dictionary is accepted now and raises in Load.
GOShadingImpType3::GOShadingImpType3(const GAObject& shading) : GOShadingImp(shading) {}

GOShadingImpType3::~GOShadingImpType3() = default;

void GOShadingImpType3::Load() {
    if (mLoaded)
        return;
    LoadBackground();
    const GADict dict(GetPDFObject());
    // Read into locals first: a failure leaves the shading unloaded, with nothing half read.
    const GAArray coords = dict.GetArray(GName("Coords"));
    // The order is x, y and radius of the start circle, then the same of the end circle.
    double values[6];
    for (int32_t i = 0; i < 6; ++i)
        values[i] = coords.GetNumber(i).GetReal();
    bool extend0 = false;
    bool extend1 = false;
    if (dict.HasKey(GName("Extend"))) {
        const GAArray extend = dict.GetArray(GName("Extend"));
        extend0 = extend.GetBool(0).GetValue();
        extend1 = extend.GetBool(1).GetValue();
    }
    double t0 = 0.0;
    double t1 = 1.0;
    if (dict.HasKey(GName("Domain"))) {
        const GAArray domain = dict.GetArray(GName("Domain"));
        t0 = domain.GetNumber(0).GetReal();
        t1 = domain.GetNumber(1).GetReal();
    }
    LoadFunctions(dict);
    mX0 = values[0];
    mY0 = values[1];
    mR0 = values[2];
    mX1 = values[3];
    mY1 = values[4];
    mR1 = values[5];
    mExtend0 = extend0;
    mExtend1 = extend1;
    mT0 = t0;
    mT1 = t1;
    mLoaded = true;
}

// The circle at s has its centre at c0 + s * (c1 - c0) and the radius r0 + s * (r1 - r0). With
// different radii the equation is solved for the radius, whose sign tells real circles from
// impossible ones, and s follows from it; with equal radii it is solved for s directly.
int32_t GOShadingImpType3::FindPositions(double px, double py, double s[2]) const {
    double first = 0.0;
    double second = 0.0;
    if (mR0 != mR1) {
        const double dr = mR1 - mR0;
        const double ax = dr * px + mR0 * mX1 - mR1 * mX0;
        const double ay = dr * py + mR0 * mY1 - mR1 * mY0;
        // Negative when one circle lies inside the other. As c is never negative, the two roots
        // then have opposite signs and one circle remains; when a is positive they share a sign,
        // so both count or neither does.
        const double a = (mX0 - mX1) * (mX0 - mX1) + (mY0 - mY1) * (mY0 - mY1) - dr * dr;
        const double b = 2 * ((mX0 - mX1) * ax + (mY0 - mY1) * ay);
        const double c = ax * ax + ay * ay;
        const int32_t count = SolveQuadratic(a, b, c, first, second);
        if (count == 1) {
            // One circle touches the other from inside: the equation is linear, and a negative
            // radius is no circle.
            if (first < 0)
                return 0;
            s[0] = (first - mR0) / dr;
            return 1;
        }
        if (count != 2 || (first < 0 && second < 0))
            return 0;
        // For circles around (0, 0) with radii 0 and 10, the point (5, 0) gives the radii 5 and
        // -5; only 5 is a circle, at s = 0.5.
        if (first < 0 || second < 0) {
            s[0] = ((second > 0 ? second : first) - mR0) / dr;
            return 1;
        }
        // Both radii make circles; the one of the larger position is painted last: the larger
        // radius when the circles grow, the smaller when they shrink.
        const double later = mR0 < mR1 ? std::max(first, second) : std::min(first, second);
        const double earlier = mR0 < mR1 ? std::min(first, second) : std::max(first, second);
        // With a start circle (0, 0, 0) and an end circle (20, 0, 10), the point (10, 0) lies on
        // the circles of radius 10 and 3.33, so s[0] is 1 and s[1] is 0.33.
        s[0] = (later - mR0) / dr;
        s[1] = (earlier - mR0) / dr;
        return 2;
    }
    const double dx = mX1 - mX0;
    const double dy = mY1 - mY0;
    const double ex = px - mX0;
    const double ey = py - mY0;
    // Without this case the leading coefficient of the equation below would be 0.
    if (dx == 0 && dy == 0) {
        // Both circles coincide: inside is the start, outside the end.
        s[0] = ex * ex + ey * ey < mR0 * mR0 ? 0.0 : 1.0;
        return 1;
    }
    const int32_t count = SolveQuadratic(dx * dx + dy * dy, -2 * (ex * dx + ey * dy),
                                         ex * ex + ey * ey - mR0 * mR0, first, second);
    if (count == 1) {
        s[0] = first;
        return 1;
    }
    if (count != 2)
        return 0;
    // With radius 5 and centres (0, 0) and (10, 0), the point (8, 0) gives 1.3 and 0.3, the later
    // circle first.
    s[0] = std::max(first, second);
    s[1] = std::min(first, second);
    return 2;
}

// Both ends belong to the painted part: s = 0 and s = 1 count even when nothing extends.
bool GOShadingImpType3::IsPaintedPosition(double s) const {
    return (s >= 0 || mExtend0) && (s <= 1 || mExtend1);
}

bool GOShadingImpType3::GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) {
    Load();
    double positions[2] = {0.0, 0.0};
    const int32_t count = FindPositions(x, y, positions);
    // No circle means no s to hand on, so the background is applied here instead of in
    // ColorAtPosition.
    if (count == 0) {
        const GTable<double>& background = GetBackground();
        if (background.GetCount() == 0)
            return false;
        color.SetComponents(background);
        return true;
    }
    // The circle painted last wins, unless it lies beyond an end that does not extend: then the
    // earlier circle through the point, when it is painted, gives the colour.
    double s = positions[0];
    // From the positions 1.3 and 0.3, a shading that does not extend at its end takes 0.3. When
    // neither is painted, the later one is kept and ColorAtPosition settles use-nearest and the
    // background.
    if (count == 2 && !IsPaintedPosition(s) && IsPaintedPosition(positions[1]))
        s = positions[1];
    return ColorAtPosition(s, mT0, mT1, mExtend0, mExtend1, useNearest, color);
}

void GOShadingImpType3::GetEndColors(GOColorNValue& first, GOColorNValue& second) {
    Load();
    GTable<double> outputs;
    EvaluateAt(0.0, outputs);
    first.SetComponents(outputs);
    EvaluateAt(1.0, outputs);
    second.SetComponents(outputs);
}

bool GOShadingImpType3::SetFunction(GOFunction* function) {
    return SetFunctionWithinDomain(function);
}

void GOShadingImpType3::GetDomain(GTable<double>& domain) {
    GetDomainOrUnit(domain);
}

void GOShadingImpType3::GetUsedComponents(GTable<bool>& used, bool withBackground) {
    Load();
    MarkUsedComponents(used, withBackground && !(mExtend0 && mExtend1));
}

void GOShadingImpType3::GetExtend(bool& extend0, bool& extend1) {
    Load();
    extend0 = mExtend0;
    extend1 = mExtend1;
}

bool GOShadingImpType3::GetNaturalBounds(GRectBase<double>& bounds) {
    double x0 = 0.0;
    double y0 = 0.0;
    double r0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double r1 = 0.0;
    ReadRadialCoords(x0, y0, r0, x1, y1, r1);
    bool extend0 = false;
    bool extend1 = false;
    GetExtend(extend0, extend1);
    // Circles of equal radius give no larger end to decide by, and the apex below divides by the
    // difference of the radii.
    if (GComparisonTolerance::IsNearlyEqual(r0, r1))
        return false;
    // Beyond the larger end the circles grow without limit, so no box can hold them; beyond the
    // smaller end they shrink to a point.
    const bool largerExtends = r1 < r0 ? extend0 : extend1;
    if (largerExtends)
        return false;
    bounds = GRectBase<double>(std::min(x0 - r0, x1 - r1), std::min(y0 - r0, y1 - r1),
                               std::max(x0 + r0, x1 + r1), std::max(y0 + r0, y1 + r1));
    const bool smallerExtends = r1 < r0 ? extend1 : extend0;
    if (smallerExtends) {
        // The apex is the centre where the radius reaches 0, at s = r0 / (r0 - r1). For (0, 0, 10)
        // and (10, 0, 5) that is s = 2 and x = 100 / 5 = 20, which moves the right edge from 15 to
        // 20.
        const double apexX = (x1 * r0 - x0 * r1) / (r0 - r1);
        const double apexY = (y1 * r0 - y0 * r1) / (r0 - r1);
        bounds.mX0 = std::min(bounds.mX0, apexX);
        bounds.mY0 = std::min(bounds.mY0, apexY);
        bounds.mX1 = std::max(bounds.mX1, apexX);
        bounds.mY1 = std::max(bounds.mY1, apexY);
    }
    return true;
}

void GOShadingImpType3::ReadRadialCoords(double& x0, double& y0, double& r0, double& x1, double& y1,
                                         double& r1) const {
    const GAArray coords = GADict(GetPDFObject()).GetArray(GName("Coords"));
    x0 = coords.GetNumber(0).GetReal();
    y0 = coords.GetNumber(1).GetReal();
    r0 = coords.GetNumber(2).GetReal();
    x1 = coords.GetNumber(3).GetReal();
    y1 = coords.GetNumber(4).GetReal();
    r1 = coords.GetNumber(5).GetReal();
}

void GOShadingImpType3::SetRadialCoords(double x0, double y0, double r0, double x1, double y1,
                                        double r1) {
    const GAArray coords = GADict(GetPDFObject()).GetArray(GName("Coords"));
    const GADoc doc = coords.GetDoc();
    coords.RemoveAll();
    for (const double value : {x0, y0, r0, x1, y1, r1})
        coords.Append(GANumber(doc, value, GAObjectImp::kCreateDirect));
    // The kept copy was made from the old circles, and writing into the array does not drop it by
    // itself.
    DropPaintingCopy();
}
