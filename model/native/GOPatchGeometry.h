#pragma once

#include <cstdint>

// The geometry of bicubic patches as the patch-mesh shadings use it. A patch is a 4 x 4 grid of
// control points P[j][i] stored row by row, each row as its four x values followed by its four
// y values (32 doubles); u runs along j, v along i, so P[0][0] sits at (u, v) = (0, 0), P[3][0]
// at (1, 0), P[0][3] at (0, 1) and P[3][3] at (1, 1). A curve is a cubic Bezier curve as its
// four x values followed by its four y values (8 doubles).
class GOPatchGeometry {
public:
    static constexpr int32_t kPatchValues = 32;
    static constexpr int32_t kCurveValues = 8;
    // Below this many halvings the search takes the box that still holds the point as found:
    // parameters finer than 2^-24 show nowhere, and the limit keeps huge patches finite.
    static constexpr int32_t kMaxSearchDepth = 24;
    // The most sub-patches one search looks at. Sound patches need a few hundred; a patch folded
    // onto a curve would branch at every level. A search that reaches the limit keeps what it
    // has found by then.
    static constexpr int32_t kMaxSearchSteps = 1 << 12;

    static int32_t XIndex(int32_t j, int32_t i) { return j * 8 + i; }
    static int32_t YIndex(int32_t j, int32_t i) { return j * 8 + 4 + i; }

    // The Coons surface bounded by the patch's four outer curves, at (u, v).
    static double CoonsPointX(const double* patch, double u, double v);
    static double CoonsPointY(const double* patch, double u, double v);
    // Sets the four inner control points of a Coons patch from its twelve boundary points, so
    // that the tensor-product surface of the grid is exactly the Coons surface of its sides.
    static void SetCoonsInnerPoints(double* patch);
    // The first or the second half of the curve, split at t = 1/2 (de Casteljau).
    static void SplitCurveHalf(const double* curve, double* half, bool secondHalf);
    // The quarter of the patch for one half of u (secondU) and one half of v (secondV).
    static void SplitPatch(const double* patch, double* quarter, bool secondU, bool secondV);
    // Looks for the parameters of the point inside the square [u, u + size] x [v, v + size]
    // that the patch covers. False, with u and v unchanged, when the point is outside the box
    // of the control points; true with u and v unchanged when that box fits the tolerances;
    // otherwise the quarters are searched, those of larger v first, so where the patch folds
    // over itself the larger v wins, then the larger u. Control points, the point or
    // tolerances that are not finite, and tolerances of 0 or less, give false at once. After
    // kMaxSearchSteps sub-patches the search looks at no more: the answer is what it found so
    // far, false when nothing.
    static bool FindPatchParameters(const double* patch, double& u, double& v, double size,
                                    double x, double y, double toleranceX, double toleranceY);
};
