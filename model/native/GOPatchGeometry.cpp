/*
 * Evaluates, completes and halves cubic patches, and finds the parameters of a point by cutting a
 * patch into ever smaller quarters. The search rests on a Bezier surface lying within the box of
 * its control points: a sub-patch whose box misses the point is dropped, and one whose box fits
 * the tolerances is the answer. FindPatchParameters checks the input, then SearchPatch recurses
 * with SplitPatch, which in turn halves single curves. One step counter is shared by all branches
 * of a search.
 */
#include "model/native/GOPatchGeometry.h"

#include <cmath>

namespace {

// One coordinate of the cubic Bezier curve a, b, c, d at t.
double PatchBezier(double t, double a, double b, double c, double d) {
    const double s = 1.0 - t;
    return a * s * s * s + 3.0 * b * t * s * s + 3.0 * c * t * t * s + d * t * t * t;
}

// The Coons surface on one coordinate, the values of P[j][i] at base + j * 8 + i.
double PatchCoons(const double* p, double u, double v) {
    // The stride of 8 suits both coordinates: a caller passes the patch itself for x and patch + 4
    // for y.
    const auto at = [p](int32_t j, int32_t i) { return p[j * 8 + i]; };
    // Adds the two surfaces spanned between opposite sides, then takes off the bilinear surface of
    // the corners, which both contain. At u = v = 0 this is P[0][0] + P[0][0] - P[0][0], the
    // corner itself.
    return (1.0 - v) * PatchBezier(u, at(0, 0), at(1, 0), at(2, 0), at(3, 0)) +
           v * PatchBezier(u, at(0, 3), at(1, 3), at(2, 3), at(3, 3)) +
           (1.0 - u) * PatchBezier(v, at(0, 0), at(0, 1), at(0, 2), at(0, 3)) +
           u * PatchBezier(v, at(3, 0), at(3, 1), at(3, 2), at(3, 3)) -
           (1.0 - v) * ((1.0 - u) * at(0, 0) + u * at(3, 0)) -
           v * ((1.0 - u) * at(0, 3) + u * at(3, 3));
}

// Target and tolerances stay fixed during a search, while steps grows over all branches, so its
// limit bounds the total work and not one path.
struct PatchSearch {
    double x;
    double y;
    double toleranceX;
    double toleranceY;
    int32_t steps;
};

// The box of the control points; false when one of them is not finite.
bool PatchBox(const double* patch, double& minX, double& minY, double& maxX, double& maxY) {
    // Starting from a control point instead of 0 keeps the box tight for patches that lie away
    // from the origin.
    minX = maxX = patch[0];
    minY = maxY = patch[4];
    for (int32_t j = 0; j < 4; ++j) {
        for (int32_t i = 0; i < 4; ++i) {
            const double px = patch[j * 8 + i];
            const double py = patch[j * 8 + 4 + i];
            // Tested before the comparisons, since a NaN would fail each of them and leave a box
            // that ignores it.
            if (!std::isfinite(px) || !std::isfinite(py))
                return false;
            minX = px < minX ? px : minX;
            maxX = px > maxX ? px : maxX;
            minY = py < minY ? py : minY;
            maxY = py > maxY ? py : maxY;
        }
    }
    return true;
}

// The later of two results: the larger v, at equal v the larger u.
bool PatchIsLater(double u1, double v1, double u0, double v0) {
    return v1 > v0 || (v1 == v0 && u1 > u0);
}

// On entry u and v are the lower corner of this sub-patch's square of side size, on success that
// of the square found; on false they are unchanged. From (0, 0) with size 1, the quarter of larger
// u and v and then its quarter of smaller u and larger v give (0.5, 0.75).
bool SearchPatch(const double* patch, double& u, double& v, double size, int32_t depth,
                 PatchSearch& search) {
    // Past the limit every further quarter answers false, so a pair keeps its first result and
    // the search unwinds with what it has.
    if (++search.steps > GOPatchGeometry::kMaxSearchSteps)
        return false;
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    if (!PatchBox(patch, minX, minY, maxX, maxY))
        return false;
    // The edges count as inside, so a point on the seam of two quarters can be found in either.
    if (search.x < minX || search.x > maxX || search.y < minY || search.y > maxY)
        return false;
    // At the depth limit the answer is true even if the box is still larger than the tolerances.
    if ((maxX - minX <= search.toleranceX && maxY - minY <= search.toleranceY) ||
        depth >= GOPatchGeometry::kMaxSearchDepth)
        return true;
    const double h = size / 2.0;
    // One buffer serves the four quarters in turn: each level of the recursion has its own, and
    // every split reads patch, which stays as it is.
    double quarter[GOPatchGeometry::kPatchValues];
    double u1 = u + h;
    double v1 = v + h;
    GOPatchGeometry::SplitPatch(patch, quarter, true, true);
    // Both quarters of larger v are tried, because the one of smaller u may hold the point at a
    // larger v: 0.75 there beats 0.5 here. For a positive size the quarters of smaller v cannot
    // beat either, so they are left out.
    if (SearchPatch(quarter, u1, v1, h, depth + 1, search)) {
        double u2 = u;
        double v2 = v + h;
        GOPatchGeometry::SplitPatch(patch, quarter, false, true);
        if (SearchPatch(quarter, u2, v2, h, depth + 1, search) && PatchIsLater(u2, v2, u1, v1)) {
            u1 = u2;
            v1 = v2;
        }
        u = u1;
        v = v1;
        return true;
    }
    u1 = u;
    v1 = v + h;
    GOPatchGeometry::SplitPatch(patch, quarter, false, true);
    if (SearchPatch(quarter, u1, v1, h, depth + 1, search)) {
        u = u1;
        v = v1;
        return true;
    }
    // Reached only when neither quarter of larger v gave a result; the same pairing then repeats
    // for the smaller v.
    u1 = u + h;
    v1 = v;
    GOPatchGeometry::SplitPatch(patch, quarter, true, false);
    if (SearchPatch(quarter, u1, v1, h, depth + 1, search)) {
        double u2 = u;
        double v2 = v;
        GOPatchGeometry::SplitPatch(patch, quarter, false, false);
        if (SearchPatch(quarter, u2, v2, h, depth + 1, search) && PatchIsLater(u2, v2, u1, v1)) {
            u1 = u2;
            v1 = v2;
        }
        u = u1;
        v = v1;
        return true;
    }
    u1 = u;
    v1 = v;
    GOPatchGeometry::SplitPatch(patch, quarter, false, false);
    // False from all four quarters is normal even though the point was in the box, as the box can
    // reach beyond the surface.
    if (!SearchPatch(quarter, u1, v1, h, depth + 1, search))
        return false;
    u = u1;
    v = v1;
    return true;
}

} // namespace

double GOPatchGeometry::CoonsPointX(const double* patch, double u, double v) {
    return PatchCoons(patch, u, v);
}

double GOPatchGeometry::CoonsPointY(const double* patch, double u, double v) {
    return PatchCoons(patch + 4, u, v);
}

void GOPatchGeometry::SetCoonsInnerPoints(double* patch) {
    for (int32_t axis = 0; axis < 2; ++axis) {
        double* q = patch + axis * 4;
        const auto p = [q](int32_t j, int32_t i) { return q[j * 8 + i]; };
        // The weights add up to 9, so the division keeps an even grid even: with P[j][i] = j this
        // gives (0 + 6 - 6 + 12 - 3) / 9 = 1. The other three are the same formula seen from the
        // other corners.
        const double p11 = (-4 * p(0, 0) + 6 * (p(0, 1) + p(1, 0)) - 2 * (p(0, 3) + p(3, 0)) +
                            3 * (p(3, 1) + p(1, 3)) - p(3, 3)) /
                           9;
        const double p12 = (-4 * p(0, 3) + 6 * (p(0, 2) + p(1, 3)) - 2 * (p(0, 0) + p(3, 3)) +
                            3 * (p(3, 2) + p(1, 0)) - p(3, 0)) /
                           9;
        const double p21 = (-4 * p(3, 0) + 6 * (p(3, 1) + p(2, 0)) - 2 * (p(3, 3) + p(0, 0)) +
                            3 * (p(0, 1) + p(2, 3)) - p(0, 3)) /
                           9;
        const double p22 = (-4 * p(3, 3) + 6 * (p(3, 2) + p(2, 3)) - 2 * (p(3, 0) + p(0, 3)) +
                            3 * (p(0, 2) + p(2, 0)) - p(0, 0)) /
                           9;
        // The formulas read boundary points only, so writing in place disturbs nothing and a
        // second call gives the same points.
        q[1 * 8 + 1] = p11;
        q[1 * 8 + 2] = p12;
        q[2 * 8 + 1] = p21;
        q[2 * 8 + 2] = p22;
    }
}

void GOPatchGeometry::SplitCurveHalf(const double* curve, double* half, bool secondHalf) {
    for (int32_t axis = 0; axis < 2; ++axis) {
        const double* p = curve + axis * 4;
        double* out = half + axis * 4;
        // All four values are copied before the first write, so half may be the same array as
        // curve.
        const double p0 = p[0];
        const double p1 = p[1];
        const double p2 = p[2];
        const double p3 = p[3];
        // Both halves use this one expression, so they meet in exactly the same point. The values
        // 0, 1, 2, 3 give 1.5, with halves 0, 0.5, 1, 1.5 and 1.5, 2, 2.5, 3.
        const double middle = (p0 + 3.0 * p1 + 3.0 * p2 + p3) / 8.0;
        if (secondHalf) {
            out[0] = middle;
            out[1] = (p1 + 2.0 * p2 + p3) / 4.0;
            out[2] = (p2 + p3) / 2.0;
            out[3] = p3;
        } else {
            out[0] = p0;
            out[1] = (p0 + p1) / 2.0;
            out[2] = (p0 + 2.0 * p1 + p2) / 4.0;
            out[3] = middle;
        }
    }
}

void GOPatchGeometry::SplitPatch(const double* patch, double* quarter, bool secondU, bool secondV) {
    double halfU[kPatchValues];
    double curve[kCurveValues];
    double half[kCurveValues];
    // The curves along u (one per column i) first, into the chosen half of u.
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            // The points of a column lie 8 values apart, so they are gathered into a curve record
            // first.
            curve[j] = patch[XIndex(j, i)];
            curve[4 + j] = patch[YIndex(j, i)];
        }
        SplitCurveHalf(curve, half, secondU);
        for (int32_t j = 0; j < 4; ++j) {
            halfU[XIndex(j, i)] = half[j];
            halfU[YIndex(j, i)] = half[4 + j];
        }
    }
    // Then the curves along v (one per row j) of that half: a row is already a curve record.
    for (int32_t j = 0; j < 4; ++j)
        SplitCurveHalf(halfU + j * 8, quarter + j * 8, secondV);
}

bool GOPatchGeometry::FindPatchParameters(const double* patch, double& u, double& v, double size,
                                          double x, double y, double toleranceX,
                                          double toleranceY) {
    // The tolerances are tested as not greater than 0, which also refuses a NaN.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(u) || !std::isfinite(v) ||
        !std::isfinite(size) || !(toleranceX > 0.0) || !(toleranceY > 0.0))
        return false;
    PatchSearch search{x, y, toleranceX, toleranceY, 0};
    double foundU = u;
    double foundV = v;
    if (!SearchPatch(patch, foundU, foundV, size, 0, search))
        return false;
    // The result is the lower corner of the square found, not its centre.
    u = foundU;
    v = foundV;
    return true;
}
