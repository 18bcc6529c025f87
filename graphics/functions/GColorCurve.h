#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/geometry/GPointBase.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/functions/GCurveSegment.h"

#include <cstdint>

class GBuffer;

// A tone curve of the colour-curve fix: segments in increasing x that together give y as a
// function of x, and the function the curve stands for (the one it was fitted from, or the
// sampled function made from it; empty until either sets it).
//
// A run is a maximal chain of segments each starting where the previous one ends (x and y
// within 1e-10); between runs the curve steps vertically. The knots of a run are the starts of
// its segments and the end of its last one. A run of several segments is a smooth spline
// through its knots; a run of one segment keeps its own shape.
class GColorCurve {
public:
    GColorCurve() = default;
    // A copy has the segments only; it makes its own function on first request.
    GColorCurve(const GColorCurve& other);
    GColorCurve& operator=(const GColorCurve& other);
    GColorCurve(GColorCurve&& other) noexcept = default;
    GColorCurve& operator=(GColorCurve&& other) noexcept = default;

    // The stored form: the eight numbers of every segment in storage order, each in the short
    // decimal form of GBuffer(double), joined by ";". Reading drops empty pieces and a last
    // group of fewer than eight numbers; it never fails.
    static GColorCurve FromText(const GBuffer& text);
    GBuffer ToText() const;
    // The curve fitted to the function (1000 samples, 1e-4), holding that very function; a null
    // function gives an empty curve.
    static GColorCurve FromFunction(const GSmartPtr<GFunction>& function);
    // The function of the curve: the held one, or one sampled from the segments and kept. Null
    // for an empty curve or one that cannot be sampled (tried again on the next call).
    GSmartPtr<GFunction> GetFunction();
    // Every segment straight and its ends on y = x (exactly); true for an empty curve.
    bool IsIdentity() const;

    // Adjacent segments share x at their joins and every segment is monotonic in x; true for
    // an empty curve.
    bool IsFunction() const;
    // The run holding the point: its first and last segment and its knots, appended. A point on
    // the boundary of two runs belongs to the earlier one when it is that run's last knot. The
    // curve must hold a segment.
    void KnotsAround(const GPointBase<double>& point, int32_t& first, int32_t& last,
                     GTable<GPointBase<double>>& knots) const;
    // Moves the knot at from to to; a spline run is rebuilt through its knots, a single segment
    // reshaped. False, with the curve unchanged, when the move cannot be made.
    bool MoveKnot(const GPointBase<double>& from, const GPointBase<double>& to);
    // Removes the knot at the point, joining two runs when it is where they meet. False, with
    // the curve unchanged, when it cannot be removed.
    bool RemoveKnot(const GPointBase<double>& point);

    GTable<GCurveSegment> segments;
    GSmartPtr<GFunction> function;
};

// The inner control values of the cubic spline through the knot values K0..Kn (n >= 1), each
// segment parameterised over [0, 1], with continuous first and second derivatives at the inner
// knots and none at the ends; the segments listed in straight get their controls at the thirds
// of their chord. out receives (first control, second control) per segment.
void SplineControlValues(const GTable<double>& knots, const GTable<int32_t>& straight,
                         GTable<GPointBase<double>>& out);
// The spline through two or more knots into the curve's segments, which it replaces.
void BuildSplineCurve(const GTable<GPointBase<double>>& knots, GColorCurve& curve,
                      const GTable<int32_t>& straight);
// The spline through the knots, rebuilt with its segments that swing back in x forced straight
// when the free one is not a function. Whether the built curve is a function; it is left built
// either way.
bool BuildFunctionSplineCurve(const GTable<GPointBase<double>>& knots, GColorCurve& curve);
