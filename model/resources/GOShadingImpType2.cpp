/*
 * Colours a point by projecting it onto the shading's axis and turning the position s, 0 at the
 * start point and 1 at the end point, into a function input. Load reads the dictionary once and
 * prepares the axis so that each lookup stays cheap; the lookup also keeps a pointer to the box
 * cached by the base. The coordinate accessors work on the dictionary itself, so after
 * SetAxialCoords they show the new axis while lookups go on with the loaded one.
 */
#include "model/resources/GOShadingImpType2.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/text/GName.h"
#include "model/content/GOColorNValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"

#include <cmath>
#include <limits>

GOShadingImpType2::GOShadingImpType2(const GAObject& shading) : GOShadingImp(shading) {
    if (shading.GetType() != GAObjectImp::kDict)
        throw GAExWrongObjectType();
}

GOShadingImpType2::~GOShadingImpType2() = default;

void GOShadingImpType2::Load() {
    if (mLoaded)
        return;
    LoadBackground();
    const GADict dict(GetPDFObject());
    // Read into locals first: a failure leaves the shading unloaded, with nothing half read.
    const GAArray coords = dict.GetArray(GName("Coords"));
    const double x0 = coords.GetNumber(0).GetReal();
    const double y0 = coords.GetNumber(1).GetReal();
    const double x1 = coords.GetNumber(2).GetReal();
    const double y1 = coords.GetNumber(3).GetReal();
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
    // The last step that can raise comes before the first member is set, so a failed Load keeps
    // the old values and the next call tries again.
    LoadFunctions(dict);
    mX0 = x0;
    mY0 = y0;
    mX1 = x1;
    mY1 = y1;
    mExtend0 = extend0;
    mExtend1 = extend1;
    mT0 = t0;
    mT1 = t1;
    // The axis divided by its squared length once, so that a position is two products.
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length = dx * dx + dy * dy;
    // Guards the divisions below. An axis so short that its squared length underflows to 0 counts
    // as no axis too.
    mHasAxis = length != 0;
    mAxisX = mHasAxis ? dx / length : 0.0;
    mAxisY = mHasAxis ? dy / length : 0.0;
    mLoaded = true;
}

bool GOShadingImpType2::GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) {
    if (!mLoaded)
        Load();
    // Unlimited bounds never refuse a point, so they are tested once.
    if (!mBoundsChecked) {
        const GRectBase<double>& bounds = GetBBox();
        // The pointer stays valid because the base computes its box once and holds it as long as
        // the shading lives.
        mBoundsTest = bounds.IsInfinite() ? nullptr : &bounds;
        mBoundsChecked = true;
    }
    if (mBoundsTest && (x < mBoundsTest->mX0 || x > mBoundsTest->mX1 || y < mBoundsTest->mY0 ||
                        y > mBoundsTest->mY1))
        return false;
    // Two equal points make no axis: every point lies outside the shading.
    if (!mHasAxis) {
        const GTable<double>& background = GetBackground();
        if (background.GetCount() == 0)
            return false;
        color.SetComponents(background);
        return true;
    }
    // For an axis from (10, 0) to (30, 0) the stored factor is 20 / 400 = 0.05, so a point at x =
    // 20 gets s = 10 * 0.05 = 0.5, whatever its y.
    const double s = (x - mX0) * mAxisX + (y - mY0) * mAxisY;
    return ColorAtPosition(s, mT0, mT1, mExtend0, mExtend1, useNearest, color);
}

void GOShadingImpType2::GetEndColors(GOColorNValue& first, GOColorNValue& second) {
    Load();
    GTable<double> outputs;
    EvaluateAt(0.0, outputs);
    first.SetComponents(outputs);
    EvaluateAt(1.0, outputs);
    second.SetComponents(outputs);
}

// Looser than the base, which wants exactly the same domain: a wider one is fine here, since the
// inputs come from the shading's own t0 to t1.
bool GOShadingImpType2::SetFunction(GOFunction* function) {
    return SetFunctionWithinDomain(function);
}

void GOShadingImpType2::GetDomain(GTable<double>& domain) {
    GetDomainOrUnit(domain);
}

void GOShadingImpType2::GetUsedComponents(GTable<bool>& used, bool withBackground) {
    Load();
    // With both ends extending, every position along the axis takes its colour from the functions,
    // so the background adds no component.
    MarkUsedComponents(used, withBackground && !(mExtend0 && mExtend1));
}

void GOShadingImpType2::GetExtend(bool& extend0, bool& extend1) {
    Load();
    extend0 = mExtend0;
    extend1 = mExtend1;
}

// Decides from the coordinates now in the dictionary but from the extend flags as loaded. Each
// return of false comes before the first write, so the caller's rectangle is then untouched.
bool GOShadingImpType2::GetNaturalBounds(GRectBase<double>& bounds) {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    ReadAxialCoords(x0, y0, x1, y1);
    bool extend0 = false;
    bool extend1 = false;
    GetExtend(extend0, extend1);
    if (extend0 && extend1)
        return false;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Along the axis the bounds are the two ends, open where an end extends; across it, none.
    const auto span = [&](double a0, double a1, double& low, double& high) {
        const bool firstLow = a0 <= a1;
        low = firstLow ? (extend0 ? -kInf : a0) : (extend1 ? -kInf : a1);
        high = firstLow ? (extend1 ? kInf : a1) : (extend0 ? kInf : a0);
    };
    if (GComparisonTolerance::IsNearlyEqual(x0, x1)) {
        if (GComparisonTolerance::IsNearlyEqual(y0, y1))
            return false;
        bounds.mX0 = -kInf;
        bounds.mX1 = kInf;
        span(y0, y1, bounds.mY0, bounds.mY1);
        return true;
    }
    if (GComparisonTolerance::IsNearlyEqual(y0, y1)) {
        bounds.mY0 = -kInf;
        bounds.mY1 = kInf;
        span(x0, x1, bounds.mX0, bounds.mX1);
        return true;
    }
    // A slanted axis paints a slanted strip, which no upright rectangle can limit.
    return false;
}

void GOShadingImpType2::ReadAxialCoords(double& x0, double& y0, double& x1, double& y1) const {
    const GAArray coords = GADict(GetPDFObject()).GetArray(GName("Coords"));
    x0 = coords.GetNumber(0).GetReal();
    y0 = coords.GetNumber(1).GetReal();
    x1 = coords.GetNumber(2).GetReal();
    y1 = coords.GetNumber(3).GetReal();
}

void GOShadingImpType2::SetAxialCoords(double x0, double y0, double x1, double y1) {
    const GAArray coords = GADict(GetPDFObject()).GetArray(GName("Coords"));
    // The document is fetched first because the new numbers are created in it. The array itself is
    // kept and only its elements are replaced.
    const GADoc doc = coords.GetDoc();
    coords.RemoveAll();
    for (const double value : {x0, y0, x1, y1})
        coords.Append(GANumber(doc, value, GAObjectImp::kCreateDirect));
    // The numbers went straight into the array, past the base's setters, so the copy made from the
    // old axis has to be dropped here.
    DropPaintingCopy();
}
