/*
 * Colours a point of a function-based shading by taking it back through the inverse of the
 * shading's matrix and handing the resulting (u, v) to the functions. Load fills the matrix and
 * the domain once, and the colour lookup, the used components and the natural bounds call it
 * before they rely on them. Later changes of these dictionary entries therefore do not reach them.
 */
#include "model/resources/GOShadingImpType1.h"

#include "core/text/GName.h"
#include "model/content/GOColorNValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GANumber.h"

#include <algorithm>
#include <cmath>

GOShadingImpType1::GOShadingImpType1(const GAObject& shading) : GOShadingImp(shading) {
    if (shading.GetType() != GAObjectImp::kDict)
        throw GAExWrongObjectType();
}

GOShadingImpType1::~GOShadingImpType1() = default;

void GOShadingImpType1::Load() {
    if (mLoaded)
        return;
    const GADict dict(GetPDFObject());
    // Read into locals first: a failure leaves the shading unloaded, with nothing half read.
    GMatrix matrix;
    if (dict.HasKey(GName("Matrix")))
        ReadMatrixFromArray(dict.GetArray(GName("Matrix")), matrix);
    // Both limits of the first input come before those of the second: [0 2 0 3] lets u run from 0
    // to 2 and v from 0 to 3.
    double domain[4] = {0.0, 1.0, 0.0, 1.0};
    if (dict.HasKey(GName("Domain"))) {
        const GAArray array = dict.GetArray(GName("Domain"));
        for (int32_t i = 0; i < 4; ++i)
            domain[i] = array.GetNumber(i).GetReal();
    }
    LoadBackground();
    LoadFunctions(dict);
    mMatrix = matrix;
    mDomainX0 = domain[0];
    mDomainX1 = domain[1];
    mDomainY0 = domain[2];
    mDomainY1 = domain[3];
    mLoaded = true;
}

bool GOShadingImpType1::GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) {
    Load();
    GMatrix inverse;
    mMatrix.Inverted(inverse);
    double u = inverse.mA * x + inverse.mC * y + inverse.mE;
    double v = inverse.mB * x + inverse.mD * y + inverse.mF;
    const GRectBase<double>& bounds = GetBBox();
    // This test comes before the one on the domain, so use-nearest gives no colour outside the
    // box.
    if ((x < bounds.mX0 || x > bounds.mX1 || y < bounds.mY0 || y > bounds.mY1) &&
        !bounds.IsInfinite())
        return false;
    // A point that maps to no number (a matrix beyond the range of doubles) is outside too.
    const bool lost = std::isnan(u) || std::isnan(v);
    // NaN fails every comparison and would pass through the clamping below unchanged, so without
    // its own test such a point would count as inside and reach the functions.
    if (lost || u < mDomainX0 || v < mDomainY0 || u > mDomainX1 || v > mDomainY1) {
        if (!useNearest || lost) {
            const GTable<double>& background = GetBackground();
            if (background.GetCount() == 0)
                return false;
            color.SetComponents(background);
            return true;
        }
        u = std::min(std::max(u, mDomainX0), mDomainX1);
        v = std::min(std::max(v, mDomainY0), mDomainY1);
    }
    SetColorFromInputs(u, v, color);
    return true;
}

void GOShadingImpType1::GetDomain(GTable<double>& domain) {
    GOShadingImp::GetDomain(domain);
    if (domain.GetCount() == 0) {
        for (const double value : {0.0, 1.0, 0.0, 1.0})
            domain.Append(value);
    }
}

void GOShadingImpType1::GetUsedComponents(GTable<bool>& used, bool withBackground) {
    Load();
    MarkUsedComponents(used, withBackground);
}

// Under a rotating or skewing matrix this box is larger than the painted area, so the lookup still
// has to test u and v against the domain.
bool GOShadingImpType1::GetNaturalBounds(GRectBase<double>& bounds) {
    Load();
    bounds = GRectBase<double>(mDomainX0, mDomainY0, mDomainX1, mDomainY1);
    bounds.Transform(mMatrix);
    return true;
}
