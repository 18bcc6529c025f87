/*
 * Answers questions about one cubic piece by reducing them to polynomials in its parameter t.
 * CubicBezierRoots finds where one coordinate takes a value; ValueAt uses it on x and then
 * computes y from the parameter found, and XValuesAt does the reverse. SplitAtX builds on ValueAt
 * to find the parameter at which it divides the curve. The shape tests compare control points
 * first and solve for the turning points of x only when that does not settle the matter.
 */
#include "graphics/functions/GCurveSegment.h"

#include "core/geometry/GNumericFunctions.h"
#include "core/text/GToleranceComparator.h"

#include <cmath>

namespace {

constexpr double kGCurveSegmentTolerance = 1e-10;

bool GCurveSegmentEqualWithin(double a, double b) {
    return GToleranceComparator(GComparatorBase::kEqual, kGCurveSegmentTolerance).Compare(a, b);
}

bool AtMostWithin(double a, double b) {
    return GToleranceComparator(GComparatorBase::kLessThanOrEqual, kGCurveSegmentTolerance).Compare(a, b);
}

bool AtLeastWithin(double a, double b) {
    return GToleranceComparator(GComparatorBase::kGreaterThanOrEqual, kGCurveSegmentTolerance).Compare(a, b);
}

// One coordinate at a time; at t = 0.5 the four values weigh 1/8, 3/8, 3/8 and 1/8.
double Bezier(double t, double p0, double p1, double p2, double p3) {
    const double s = 1 - t;
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

GPointBase<double> Mix(double a, const GPointBase<double>& p, double b,
                       const GPointBase<double>& q) {
    return GPointBase<double>(a * p.mX + b * q.mX, a * p.mY + b * q.mY);
}

// With the weights s * s, 2 * t * s and t * t this gives a point of the quadratic through three
// controls, as SplitAtX needs it.
GPointBase<double> Mix3(double a, const GPointBase<double>& p, double b,
                        const GPointBase<double>& q, double c, const GPointBase<double>& r) {
    return GPointBase<double>(a * p.mX + b * q.mX + c * r.mX, a * p.mY + b * q.mY + c * r.mY);
}

} // namespace

// Rewrites the Bezier form as a t^3 + b t^2 + c t + d and solves for zero. The values 0, 0, 1, 1
// with value 0.5 give -2t^3 + 3t^2 - 0.5, whose roots are -0.366, 0.5 and 1.366; only 0.5 lies in
// the interval and is kept.
GTable<double> CubicBezierRoots(double p0, double p1, double p2, double p3, double value) {
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 3 * p0 - 6 * p1 + 3 * p2;
    const double c = 3 * p1 - 3 * p0;
    const double d = p0 - value;
    double roots[3] = {0, 0, 0};
    const int32_t count = SolveCubic(a, b, c, d, roots[0], roots[1], roots[2]);
    GTable<double> result;
    for (int32_t i = 0; i < count && i < 3; ++i)
        result.Append(roots[i]);
    // Runs backward so that a removal does not shift entries still to be tested.
    for (int32_t i = result.GetCount() - 1; i >= 0; --i) {
        if (!(AtMostWithin(0, result[i]) && AtMostWithin(result[i], 1)))
            result.RemoveAt(i);
    }
    // Only these two tests: three roots p, q, q with p apart from q all stay.
    if (result.GetCount() > 1 && GCurveSegmentEqualWithin(result[0], result[1]))
        result.RemoveAt(0);
    // Finishes a triple root: the test above takes one of the three away, and this one takes the
    // second.
    if (result.GetCount() == 2 && GCurveSegmentEqualWithin(result[0], result[1]))
        result.RemoveAt(1);
    return result;
}

bool GCurveSegment::ValueAt(double x, double& t, double& y) const {
    // The bounds are exact here, so an x beyond an end by mere rounding is refused.
    if (x < start.mX || x > end.mX)
        return false;
    const GTable<double> roots = CubicBezierRoots(start.mX, control1.mX, control2.mX, end.mX, x);
    // Several roots mean that x turns back and y is ambiguous, so no value is chosen.
    if (roots.GetCount() != 1)
        return false;
    t = roots[0];
    y = Bezier(t, start.mY, control1.mY, control2.mY, end.mY);
    return true;
}

bool GCurveSegment::ValueAt(double x, double& y) const {
    double t;
    return ValueAt(x, t, y);
}

GTable<double> GCurveSegment::XValuesAt(double y) const {
    const GTable<double> roots = CubicBezierRoots(start.mY, control1.mY, control2.mY, end.mY, y);
    GTable<double> xs;
    for (int32_t i = 0; i < roots.GetCount(); ++i)
        xs.Append(Bezier(roots[i], start.mX, control1.mX, control2.mX, end.mX));
    return xs;
}

bool GCurveSegment::IsMonotonicInX() const {
    if (GCurveSegmentEqualWithin(start.mX, end.mX))
        return false;
    // Comes before the tests of direction, so a straight segment running right to left passes too.
    if (IsStraight())
        return true;
    if (!AtMostWithin(start.mX, control1.mX) || !AtMostWithin(control2.mX, end.mX))
        return false;
    // Coefficients of the slope of x over t. For x values 0, 2, -1, 1 the slope is 30t^2 - 30t +
    // 6, with zeros at about 0.276 and 0.724, so x turns back between them.
    const double a = 3 * (-start.mX + 3 * control1.mX - 3 * control2.mX + end.mX);
    const double b = 6 * (start.mX - 2 * control1.mX + control2.mX);
    const double c = 3 * (control1.mX - start.mX);
    double r1 = 0;
    double r2 = 0;
    const int32_t count = SolveQuadratic(a, b, c, r1, r2);
    if (count <= 0)
        return true;
    const double roots[2] = {r1, r2};
    for (int32_t i = 0; i < count && i < 2; ++i) {
        // A zero at an end is allowed, as when a control shares the x of its end: 0, 0, 1, 1 has
        // the slope 6t - 6t^2, which is zero only at 0 and 1.
        if (roots[i] > 0 && roots[i] < 1)
            return false;
    }
    return true;
}

bool GCurveSegment::IsStraight() const {
    if (AtMostWithin(start.mX, end.mX)) {
        if (!AtMostWithin(start.mX, control1.mX) || !AtMostWithin(start.mX, control2.mX) ||
            !AtMostWithin(control1.mX, end.mX) || !AtMostWithin(control2.mX, end.mX))
            return false;
    } else {
        if (!AtLeastWithin(start.mX, control1.mX) || !AtLeastWithin(start.mX, control2.mX) ||
            !AtLeastWithin(control1.mX, end.mX) || !AtLeastWithin(control2.mX, end.mX))
            return false;
        const bool rising = AtMostWithin(start.mY, end.mY);
        auto ordered = [rising](double a, double b) {
            return rising ? AtMostWithin(a, b) : AtLeastWithin(a, b);
        };
        if (!ordered(start.mY, control1.mY) || !ordered(start.mY, control2.mY) ||
            !ordered(control1.mY, end.mY) || !ordered(control2.mY, end.mY))
            return false;
    }
    // An upright chord has no slope to compute, so here it is enough that the controls share its
    // x.
    if (GCurveSegmentEqualWithin(start.mX, end.mX))
        return GCurveSegmentEqualWithin(control1.mX, start.mX) && GCurveSegmentEqualWithin(control2.mX, start.mX);
    const double m = (end.mY - start.mY) / (end.mX - start.mX);
    const double q = start.mY - start.mX * m;
    return std::fabs(control1.mY - (control1.mX * m + q)) <= kGCurveSegmentTolerance &&
           std::fabs(control2.mY - (control2.mX * m + q)) <= kGCurveSegmentTolerance;
}

bool GCurveSegment::SplitAtX(double x, GTable<GCurveSegment>& out) const {
    // Keeps both pieces wider than the tolerance. Written as a negation, it also refuses an x that
    // is not a number.
    if (!(start.mX + kGCurveSegmentTolerance < x && x + kGCurveSegmentTolerance < end.mX))
        return false;
    double t = 0;
    double y = 0;
    if (!ValueAt(x, t, y))
        return false;
    const double s = 1 - t;
    const GPointBase<double> split(x, y);
    // The output is emptied only after every check has passed. This segment must not itself be an
    // element of it, because its points are still read below.
    out.RemoveAll();
    out.Resize(2);
    // De Casteljau's subdivision: both pieces retrace the original curve. At t = 0.5 the left
    // controls are (start + control1) / 2 and (start + 2 control1 + control2) / 4.
    out[0] = GCurveSegment(start, split, Mix(s, start, t, control1),
                           Mix3(s * s, start, 2 * t * s, control1, t * t, control2));
    out[1] = GCurveSegment(split, end, Mix3(s * s, control1, 2 * t * s, control2, t * t, end),
                           Mix(s, control2, t, end));
    return true;
}
