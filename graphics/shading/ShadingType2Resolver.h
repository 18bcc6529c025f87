#pragma once

#include "graphics/shading/ShadingResolver.h"

namespace GraphicsTools {

// An axial shading: the parameter t of each value, t0 before the start, t1 past the end.
class ShadingType2Resolver : public ShadingResolver {
public:
    ShadingType2Resolver(const double matrix[6], double x0, double y0, double x1, double y1,
                         double t0, double t1, bool extendStart, bool extendEnd);

    void ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre, int32_t cellSize,
                    float* outBegin, float* outEnd, int32_t valuesPerCell) override;
    bool ConvertColours(ColourConverter&) override { return false; }
    bool ExtendsStart() const { return mExtendStart; }
    bool ExtendsEnd() const { return mExtendEnd; }
    // Whether ResolveRow gives every row the values it gives any other for the same centres:
    // the row's coordinate falls out of the parameter exactly (an axis along the rows' direction
    // in shading space, or a start equal to the end), up to the sign of a zero.
    bool RowsRepeat() const;
    // The units of the cells' coordinates the axis spans from start to end along the steepest
    // rise of the parameter; 0 when the parameter does not change across the cells or the span
    // is not finite.
    double AxisCells() const;
    // Whether ResolveRow finds each cell's fraction of the axis as the first cell's plus its
    // index times the step, four cells at a time where the processor has AVX (the default), or
    // as the running sum of the steps from the first, as a reference for tests. The sums round
    // apart by a few units of their last place across a row; the parameters, as floats, hardly
    // ever differ.
    static void SetSteppedLanes(bool on);

private:
    double mX0, mY0, mX1, mY1;
    double mT0, mT1;
    bool mExtendStart, mExtendEnd;
    // The largest finite double when start equals end.
    double mInverseSquaredLength;
};

} // namespace GraphicsTools
