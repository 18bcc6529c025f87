/*
 * Offsets one cubic at a time to the left, the right or both sides and appends the pieces to side
 * lists. OffsetCurve first stores the curve, its pen-space image, the end tangents and the fit
 * tolerance in members that the later steps read. Each side is then built as straight lines, or
 * cut at inflections, cut again where the curvature radius equals the distance, tested at the
 * middle of each stretch and fitted by bisection. Neighbouring stretches share their end points,
 * and pieces are added in path order.
 */
#include "graphics/geometry/OffsetCurve.h"

#include "graphics/geometry/ADTBezierOperations.h"
#include "graphics/geometry/OffsetCorners.h"
#include "graphics/geometry/OffsetPen.h"
#include "graphics/geometry/OffsetSideList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Offset {

using ADT::TBezierSegment;
using ADT::TDoublePoint;

namespace {

TDoublePoint CurveSub(const TDoublePoint& a, const TDoublePoint& b) {
    return TDoublePoint{a.x - b.x, a.y - b.y};
}
double CurveDot(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x * b.x + a.y * b.y;
}
double CurveCross(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x * b.y - a.y * b.x;
}
double CurveSquaredDistance(const TDoublePoint& a, const TDoublePoint& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The parameters strictly inside (a, b), increasing, each once.
std::vector<double> CurveInside(std::vector<double> roots, double a, double b) {
    // Sorting brings equal roots together, so comparing with the last kept value is enough to drop
    // repeats: {0.5, 0, 0.5, 1} inside (0, 1) gives {0.5}.
    std::sort(roots.begin(), roots.end());
    std::vector<double> out;
    for (double t : roots)
        if (t > a && t < b && (out.empty() || out.back() != t))
            out.push_back(t);
    return out;
}

} // namespace

// Turns the mapped tangent by a quarter turn and scales it to the distance, negated for side 1.
// Mapped direction (3, 4) with distance 10 gives (-8, 6) on side 0 and (8, -6) on side 1. A
// direction too short to normalise gives a zero normal.
TDoublePoint TCurveOffset::SideNormal(const TDoublePoint& d, int32_t side) const {
    const TDoublePoint v = Pen_.MapDirection(d);
    const double length = std::hypot(v.x, v.y);
    const double signedDistance = side == 0 ? Pen_.Distance() : -Pen_.Distance();
    if (!(length >= 1e-30))
        return TDoublePoint{0, 0};
    return TDoublePoint{-v.y * signedDistance / length, v.x * signedDistance / length};
}

TDoublePoint TCurveOffset::Offsetted(const TDoublePoint& p, const TDoublePoint& n) const {
    const TDoublePoint m = Pen_.MapNormal(n);
    return TDoublePoint{p.x + m.x, p.y + m.y};
}

// Reads Curve_, so it has a meaning only once OffsetCurve has stored a curve.
TDoublePoint TCurveOffset::OffsetPointAt(double t, int32_t side) const {
    return Offsetted(Curve_.Evaluate(t), SideNormal(Curve_.UnitTangent(t, true), side));
}

bool TCurveOffset::OffsetCurve(const TDoublePoint& p0, const TDoublePoint& c1,
                               const TDoublePoint& c2, const TDoublePoint& p3, SideList* left,
                               SideList* right, TDoublePoint& endNormal) {
    Curve_ = TBezierSegment{};
    Curve_.Degree = 3;
    Curve_.Tolerance = Tolerance_;
    Curve_.ControlPoints[0] = p0;
    Curve_.ControlPoints[1] = c1;
    Curve_.ControlPoints[2] = c2;
    Curve_.ControlPoints[3] = p3;
    PenCurve_ = Curve_;
    // Starting the pen-space curve at the origin changes neither its inflections nor its
    // curvature, and keeps large coordinates out of that arithmetic.
    PenCurve_.ControlPoints[0] = TDoublePoint{0, 0};
    for (int32_t i = 1; i < 4; ++i)
        PenCurve_.ControlPoints[i] = Pen_.MapDirection(CurveSub(Curve_.ControlPoints[i], p0));
    StartTangent_ = Curve_.StartTangent();
    EndTangent_ = Curve_.EndTangent();
    // Offset points of a curve far from the origin carry rounding errors of a few units in the
    // last place of its coordinates; a tolerance below them can never be met, and the fit would
    // bisect to its piece budget on every curve (and on every dash cut from one).
    double magnitude = Pen_.Distance();
    for (const TDoublePoint& c : Curve_.ControlPoints)
        magnitude = std::fmax(magnitude, std::fmax(std::fabs(c.x), std::fabs(c.y)));
    // A largest coordinate of 1000 gives a floor of 1000 / 2^36, about 1.5e-8; a coarser
    // Tolerance_ stays in force.
    FitTolerance_ = std::fmax(Tolerance_, std::ldexp(magnitude, -36));
    const TDoublePoint v0 = Pen_.MapDirection(StartTangent_);
    const TDoublePoint v1 = Pen_.MapDirection(EndTangent_);
    // Checked before either list is touched, so a false return leaves both as they were. The
    // negated comparisons also reject NaN lengths.
    if (!(std::hypot(v0.x, v0.y) >= 1e-30) || !(std::hypot(v1.x, v1.y) >= 1e-30))
        return false;
    const TDoublePoint nS = SideNormal(StartTangent_, 0);
    const TDoublePoint nE = SideNormal(EndTangent_, 0);
    Pieces_ = 0;
    if (left)
        BuildSide(*left, nS, nE, 0);
    // The count restarts, so a left side that spent its budget does not force straight pieces on
    // the right.
    Pieces_ = 0;
    if (right)
        BuildSide(*right, TDoublePoint{-nS.x, -nS.y}, TDoublePoint{-nE.x, -nE.y}, 1);
    endNormal = nE;
    return true;
}

// Each test accepts directions within about 1e-6 radians of parallel. The absolute values let
// opposite directions pass too, so a curve that doubles back on its own line counts as straight. A
// zero chord or handle passes as 0 >= 0.
bool TCurveOffset::NearlyStraight() const {
    const TDoublePoint* P = Curve_.ControlPoints;
    const TDoublePoint D = CurveSub(P[3], P[0]);
    const TDoublePoint a = CurveSub(P[1], P[0]), b = CurveSub(P[3], P[2]);
    return std::fabs(CurveDot(StartTangent_, EndTangent_)) * 1e-6 >=
               std::fabs(CurveCross(StartTangent_, EndTangent_)) &&
           std::fabs(CurveDot(D, a)) * 1e-6 >= std::fabs(CurveCross(D, a)) &&
           std::fabs(CurveDot(D, b)) * 1e-6 >= std::fabs(CurveCross(D, b));
}

void TCurveOffset::BuildSide(SideList& list, const TDoublePoint& na, const TDoublePoint& nb,
                             int32_t side) {
    const TEnd s{Offsetted(Curve_.ControlPoints[0], na), StartTangent_};
    const TEnd e{Offsetted(Curve_.ControlPoints[3], nb), EndTangent_};
    if (NearlyStraight()) {
        BuildStraight(list, s.Point, e.Point, side);
        return;
    }
    SplitAtInflections(list, s, e, side);
}

void TCurveOffset::BuildStraight(SideList& list, const TDoublePoint& s, const TDoublePoint& e,
                                 int32_t side) {
    const TDoublePoint* P = Curve_.ControlPoints;
    double minX = P[0].x, maxX = P[0].x, minY = P[0].y, maxY = P[0].y;
    for (int32_t i = 1; i < 4; ++i) {
        minX = std::min(minX, P[i].x);
        maxX = std::max(maxX, P[i].x);
        minY = std::min(minY, P[i].y);
        maxY = std::max(maxY, P[i].y);
    }
    std::vector<double> roots;
    // The curve lies almost on one line, so it turns back at the extrema along the wider axis;
    // motion along the narrow axis may be little more than rounding.
    if (maxY - minY > maxX - minX)
        ADT::ExtremaY(Curve_, roots);
    else
        ADT::ExtremaX(Curve_, roots);
    const std::vector<double> turns = CurveInside(roots, 0, 1);
    if (turns.empty()) {
        list.AddLine(s, e, LinkSmooth, LinkSmooth, true, Tolerance_);
        return;
    }
    // Control points at x = 0, 2, -1, 1 on one line turn back near t = 0.276 and 0.724, where x is
    // about 0.724 and 0.276. That makes three offset lines with an arc around each of the two
    // turning points.
    std::vector<TDoublePoint> points{P[0]};
    for (double u : turns)
        points.push_back(Curve_.Evaluate(u));
    points.push_back(P[3]);
    TDoublePoint previousDirection = StartTangent_;
    TDoublePoint previousNormal{0, 0};
    const size_t stretches = points.size() - 1;
    for (size_t k = 1; k <= stretches; ++k) {
        TDoublePoint d = CurveSub(points[k], points[k - 1]);
        const TDoublePoint v = Pen_.MapDirection(d);
        // A stretch too short to have a direction takes the reverse of the previous one, since the
        // path turns back at each of these points.
        if (!(std::hypot(v.x, v.y) >= 1e-30))
            d = k == 1 ? StartTangent_ : TDoublePoint{-previousDirection.x, -previousDirection.y};
        const TDoublePoint n = SideNormal(d, side);
        if (k > 1)
            Corners_.BuildArc(list, points[k - 1], previousNormal, n, Pen_.Distance(), side, true);
        const TDoublePoint from = k == 1 ? s : Offsetted(points[k - 1], n);
        const TDoublePoint to = k == stretches ? e : Offsetted(points[k], n);
        list.AddLine(from, to, LinkSmooth, LinkSmooth, true, Tolerance_);
        previousDirection = d;
        previousNormal = n;
    }
}

void TCurveOffset::SplitAtInflections(SideList& list, const TEnd& s, const TEnd& e, int32_t side) {
    std::vector<double> roots;
    ADT::InflectionParameters(PenCurve_, roots);
    double a = 0;
    TEnd start = s;
    for (double t : CurveInside(roots, 0, 1)) {
        const TDoublePoint back = Curve_.UnitTangent(t, false);
        const TDoublePoint n = SideNormal(back, side);
        const TDoublePoint c = Curve_.Evaluate(t);
        const TEnd x{Offsetted(c, n), back};
        SplitAtCurvature(list, a, t, start, x, side);
        const TDoublePoint d = Curve_.Derivative(t);
        if (std::hypot(d.x, d.y) > 1e-30) {
            start = x;
        } else {
            // A cusp: the offset turns around the cusp point.
            const TDoublePoint forward = Curve_.UnitTangent(t, true);
            const TDoublePoint nf = SideNormal(forward, side);
            Corners_.BuildArc(list, c, n, nf, Pen_.Distance(), side, true);
            start = TEnd{Offsetted(c, nf), forward};
        }
        a = t;
    }
    SplitAtCurvature(list, a, 1, start, e, side);
}

void TCurveOffset::SplitAtCurvature(SideList& list, double a, double b, const TEnd& s,
                                    const TEnd& e, int32_t side) {
    std::vector<double> roots;
    // The roots cover the whole curve and are filtered to this stretch. They do not depend on the
    // side, so both sides are cut at the same parameters.
    ADT::CurvatureRadiusParameters(PenCurve_, Pen_.Distance(), roots);
    TEnd start = s;
    for (double t : CurveInside(roots, a, b)) {
        const TDoublePoint back = Curve_.UnitTangent(t, false);
        const TDoublePoint n = SideNormal(back, side);
        const TDoublePoint c = Curve_.Evaluate(t);
        const TEnd x{Offsetted(c, n), back};
        MiddleTest(list, a, t, start, x, side);
        const TDoublePoint d = Curve_.Derivative(t);
        if (std::hypot(d.x, d.y) > 1e-30) {
            start = x;
        } else {
            const TDoublePoint forward = Curve_.UnitTangent(t, true);
            const TDoublePoint nf = SideNormal(forward, side);
            Corners_.BuildArc(list, c, n, nf, Pen_.Distance(), side, true);
            start = TEnd{Offsetted(c, nf), forward};
        }
        a = t;
    }
    MiddleTest(list, a, b, start, e, side);
}

void TCurveOffset::MiddleTest(SideList& list, double a, double b, const TEnd& s, const TEnd& e,
                              int32_t side) {
    const double t = (a + b) / 2;
    const TDoublePoint d = Curve_.Derivative(t);
    if (std::hypot(d.x, d.y) > 1e-30) {
        FitOffsetCurve(list, a, b, s, e, OffsetPointAt(t, side), side);
        return;
    }
    // The curve stands still at its middle.
    const TDoublePoint p = Curve_.Evaluate(t);
    // The stretch becomes a line to the offset of the standstill point, an arc there from the
    // starting to the ending normal, and a line to the end. Lines whose ends coincide are skipped.
    const TDoublePoint na = SideNormal(s.Tangent, side), nb = SideNormal(e.Tangent, side);
    const TDoublePoint pa = Offsetted(p, na), pb = Offsetted(p, nb);
    if (s.Point.x != pa.x || s.Point.y != pa.y)
        list.AddLine(s.Point, pa, LinkSmooth, LinkSmooth, true, Tolerance_);
    Corners_.BuildArc(list, p, na, nb, Pen_.Distance(), side, true);
    if (pb.x != e.Point.x || pb.y != e.Point.y)
        list.AddLine(pb, e.Point, LinkSmooth, LinkSmooth, true, Tolerance_);
}

void TCurveOffset::FitOffsetCurve(SideList& list, double a, double b, const TEnd& s, const TEnd& e,
                                  const TDoublePoint& m, int32_t side) {
    const double t = (a + b) / 2;
    const double w = Pen_.Distance();
    double k = 0, g = 0;
    PenCurve_.CurvatureTerms(t, k, g);
    // With k / g as the curvature, this asks whether the radius is at most w and the curve bends
    // towards this side. For w = 3 and k / g = 0.5, 1.5 >= 1 folds side 0, while side 1 goes on to
    // the fit. Stretches were cut where the radius equals w, so the middle can stand for the
    // whole.
    if (std::fabs(k) * w >= std::fabs(g) && k * g != 0 && (side == 0 ? k * g > 0 : k * g < 0)) {
        // The offset folds over itself: two pieces through the curve form an inner vertex.
        const TDoublePoint c = Curve_.Evaluate(t);
        list.AddLine(s.Point, c, LinkCorner, LinkInnerVertex, true, Tolerance_);
        list.AddLine(c, e.Point, LinkInnerVertex, LinkCorner, true, Tolerance_);
        return;
    }
    const double tol2 = FitTolerance_ * FitTolerance_;
    const bool agree = tol2 > CurveSquaredDistance(s.Point, e.Point) &&
                       tol2 > CurveSquaredDistance(s.Point, m) &&
                       tol2 > CurveSquaredDistance(e.Point, m);
    // Bisection stops with a line when a tiny stretch has its three offset points in agreement,
    // when the interval is down to a few rounding steps, or when the budget is spent. Agreement
    // alone is not enough, because a longer stretch may leave and return to the same place.
    if ((b - a < 1e-4 && (agree || b - a < 1.7763568394002505e-15)) ||
        Pieces_ >= MaxPiecesPerCurve) {
        list.AddLine(s.Point, e.Point, LinkCorner, LinkCorner, true, Tolerance_);
        ++Pieces_;
        return;
    }
    TBezierSegment z =
        ADT::FitCubicThroughPoint(s.Point, e.Point, s.Tangent, e.Tangent, m, 0.5, Tolerance_);
    // The fit is built through both ends and m, so the quarters are where it is checked. On a
    // miss, q1 and q3 serve as the middles of the halves: for a = 0.5 and b = 1, q1 lies at 0.625,
    // the middle of [0.5, 0.75].
    const TDoublePoint q1 = OffsetPointAt(0.75 * a + 0.25 * b, side);
    const TDoublePoint q3 = OffsetPointAt(0.25 * a + 0.75 * b, side);
    if (CurveSquaredDistance(z.Evaluate(0.25), q1) > tol2 ||
        CurveSquaredDistance(z.Evaluate(0.75), q3) > tol2) {
        const TDoublePoint tm = Curve_.UnitTangent(t, true);
        // Both halves share this record, so they meet in one point with one tangent.
        const TEnd middle{m, tm};
        FitOffsetCurve(list, a, t, s, middle, q1, side);
        FitOffsetCurve(list, t, b, middle, e, q3, side);
        return;
    }
    z.Degree = 3;
    z.Tolerance = Tolerance_;
    list.AddCurve(z, LinkSmooth, LinkSmooth, true);
    ++Pieces_;
}

} // namespace Offset
