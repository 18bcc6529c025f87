#pragma once

#include "graphics/shading/ShadingResolver.h"

#include <cstddef>

namespace GraphicsTools {

// A radial shading: the parameter of the circle through each point, with the larger root
// preferred, as the extend-end flag allows.
class ShadingType3Resolver : public ShadingResolver {
public:
    ShadingType3Resolver(const double matrix[6], double x0, double y0, double x1, double y1,
                         double r0, double r1, double t0, double t1, bool extendStart,
                         bool extendEnd);

    void ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre, int32_t cellSize,
                    float* outBegin, float* outEnd, int32_t valuesPerCell) override;
    bool ConvertColours(ColourConverter&) override { return false; }
    bool ExtendsStart() const { return mExtendStart; }
    bool ExtendsEnd() const { return mExtendEnd; }

    // At most how many fine cells the circle parameter crosses from 0 to 1 anywhere: the
    // distance of the centres and the change of the radius together, through the largest
    // stretch of the shading-to-device matrix (0 when it is not finite).
    double ParameterCellsBound() const;
    double QuadraticCoefficient() const { return mA; }
    bool Touching() const { return mTouching; }
    // The circle parameter for a point (l, f) relative to the start centre.
    double ParameterAt(double l, double f) const;
    // Up to how many points ResolveRow solves for a step, where the processor allows it: 8
    // (the default), 4, or 2 below that; the values are the same, bit for bit.
    static void SetLanes(int32_t lanes);
    // Whether ResolveRow finds the points of a row whose running sums of steps are all exact
    // each as the start plus so many steps (the default) or all by the running sums; the
    // points, and so the values, are the same, bit for bit.
    static void SetExactSteps(bool on);
    // Whether every running sum of up to count steps from start is exact, as far as a check
    // shows: start and step finite multiples of one power of two that leaves room for all the
    // sums (which lie between start and the last) with two bits to spare. Then the sum of i
    // steps is start + i * step.
    static bool ExactRunningSums(double start, double step, size_t count);
    // ResolveRow one cell at a time through ParameterAt: the same values, bit for bit.
    void ResolveRowCellByCell(int32_t y, int32_t firstCentre, int32_t lastCentre, float* outBegin,
                              float* outEnd) const;

private:
    // The values of n points (l[i], f[i]) into out, several points a step.
    void ValuesOf(const double* l, const double* f, size_t n, float* out) const;

    double mX0, mY0, mDx, mDy, mR0, mR1, mT0, mT1;
    bool mExtendStart, mExtendEnd;
    double mA;
    bool mTouching;
};

} // namespace GraphicsTools
