/*
 * Computes the painted bounds of a path and keeps the one installed object through which they are
 * asked for. Install takes ownership of its argument, so a pointer from Installed is good only
 * until another object is installed.
 */
#include "model/content/GOPathSupport.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"

#include <cmath>

namespace {

GOPathSupport* gInstalled = nullptr;

} // namespace

GOPathSupport::~GOPathSupport() = default;

GRectBase<double> GOPathSupport::GetPathBBox(const GOPath& path) {
    const GMatrix matrix = path.GetMatrix();
    GRectBase<double> box;
    for (int32_t i = path.GetSubPathCount() - 1; i >= 0; --i) {
        if (const GOSubPath* subPath = path.GetSubPath(i))
            box.Unite(GOPathSegments::GetBounds(subPath->GetSegments(), matrix));
    }
    // A box of four zeros is returned as it is, even for a stroked path.
    if (!path.IsStroked() || (box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0))
        return box;
    // Half the width as the matrix maps it, whatever it rotates, skews or mirrors.
    const double half = std::fabs(path.GetLineWidth()) / 2;
    // For width 2 under a quarter turn scaled by 3, growX is 1 * (0 + 3) = 3.
    const double growX = half * (std::fabs(matrix.mA) + std::fabs(matrix.mC));
    const double growY = half * (std::fabs(matrix.mB) + std::fabs(matrix.mD));
    box.mX0 -= growX;
    box.mX1 += growX;
    box.mY0 -= growY;
    box.mY1 += growY;
    return box;
}

void GOPathSupport::Install(GOPathSupport* support) {
    // Installing the current object again must stop here, or it would be deleted and then kept as
    // a dangling pointer.
    if (support == gInstalled)
        return;
    delete gInstalled;
    gInstalled = support;
}

GOPathSupport* GOPathSupport::Installed() {
    return gInstalled;
}
