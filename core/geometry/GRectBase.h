#pragma once

#include "core/geometry/GGeometryTraits.h"
#include "core/geometry/GPointBase.h"

#include <cstdint>

class GMatrix;
class GOPathSegments;
class GString;
template <typename T>
class GTable;

// An axis-parallel rectangle (x0 left, y0 bottom, x1 right, y1 top). An edge at the type's
// negative infinity (x0, y0) or positive infinity (x1, y1) means no limit on that side; the
// all-zero rectangle is the empty one.
template <typename T>
class GRectBase {
public:
    using Traits = GGeometryTraits<T>;
    using Matrix = typename Traits::Matrix;

    GRectBase() : mX0(0), mY0(0), mX1(0), mY1(0) {}
    GRectBase(T x0, T y0, T x1, T y1) : mX0(x0), mY0(y0), mX1(x1), mY1(y1) {}

    // Positive infinity when any edge is unbounded.
    T Width() const;
    T Height() const;
    bool IsInfinite() const;
    // Not wider than tall; an unbounded rectangle is infinitely both, so it counts as portrait.
    bool IsPortrait() const { return Width() <= Height(); }

    // Edges compared in the order x0, x1, y0, y1 under the process-wide comparison tolerance.
    bool IsNearlyEqual(const GRectBase& other) const;
    // Empty when the rectangles do not overlap; touching ones give a zero-width result.
    void Intersect(const GRectBase& other);
    void Unite(const GRectBase& other);
    // On an empty rectangle the point (0, 0) gives a tiny square, so that the result is not
    // mistaken for the empty rectangle.
    void AddPoint(T x, T y);
    void AddPoint(const GPointBase<T>& point) { AddPoint(point.mX, point.mY); }
    // The bounding box of the four mapped corners.
    void Transform(const Matrix& matrix);

    // x0 y0 x1 y1 as "%.15g", with "NegInf" and "PosInf" for unbounded edges.
    void ToString(GString& out) const;
    // (x0, y0), (x1, y0), (x1, y1), (x0, y1).
    void GetCorners(GTable<GPointBase<T>>& corners) const;
    // The corners through the matrix as moveto, three linetos and a closepath.
    void AppendToPath(const GMatrix& matrix, GOPathSegments& path) const;

    T mX0;
    T mY0;
    T mX1;
    T mY1;

private:
    bool IsEmpty() const { return mX0 == 0 && mY0 == 0 && mX1 == 0 && mY1 == 0; }
};

extern template class GRectBase<double>;
extern template class GRectBase<int32_t>;
