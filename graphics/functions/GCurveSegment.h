#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"

// One cubic Bezier piece of a tone curve y(x). The storage order is start, end, control1,
// control2, which is also the order of the eight numbers per segment (x before y) of the curve
// text that the colour-curve fix reads and writes, joined by ";". The point at parameter t is
// (1-t)^3 start + 3(1-t)^2 t control1 + 3(1-t) t^2 control2 + t^3 end.
//
// Tests that allow a tolerance forgive 1e-10.
class GCurveSegment {
public:
    GCurveSegment() = default;
    GCurveSegment(const GPointBase<double>& start, const GPointBase<double>& end,
                  const GPointBase<double>& control1, const GPointBase<double>& control2)
        : start(start), end(end), control1(control1), control2(control2) {}

    // The y at x, for x within [start.x, end.x], when exactly one parameter reaches x; false
    // otherwise, with t and y untouched.
    bool ValueAt(double x, double& t, double& y) const;
    bool ValueAt(double x, double& y) const;
    // Every x at which the segment reaches y, in the root solver's order.
    GTable<double> XValuesAt(double y) const;
    // Whether the segment can be a piece of a function: a straight segment that is not vertical,
    // or a curve running left to right whose x never turns back.
    bool IsMonotonicInX() const;
    // Whether the controls lie on the chord between the ends, within their x span.
    bool IsStraight() const;
    // Splits at x, strictly inside the segment, into two segments meeting at (x, y(x)); the
    // split point takes the requested x. False, with out untouched, otherwise.
    bool SplitAtX(double x, GTable<GCurveSegment>& out) const;

    GPointBase<double> start;
    GPointBase<double> end;
    GPointBase<double> control1;
    GPointBase<double> control2;
};

// The parameters t in [0, 1] at which the one-dimensional cubic Bezier p0..p3 equals value,
// with roots within 1e-10 of the interval kept and a doubled root reported once.
GTable<double> CubicBezierRoots(double p0, double p1, double p2, double p3, double value);
