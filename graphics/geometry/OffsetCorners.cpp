/*
 * Builds the lines and curves that connect offset segments at joins, caps and dots, and trims the
 * loops that inner joins leave behind. The builders work on vectors relative to a vertex, turn
 * them into outline points through Mapped, and add the pieces to a SideList. Round shapes go
 * through BuildArc, which chooses between chords and recursively split cubics. BuildJoin marks the
 * lines through an inner vertex with LinkInnerVertex, and RemoveInnerLoops looks for that mark, so
 * it must run once the joins and the pieces around them are in the list. Nothing is kept between
 * calls except the shared Settings_.
 */
#include "graphics/geometry/OffsetCorners.h"

#include "graphics/geometry/ADTBezierOperations.h"
#include "graphics/geometry/ADTSegmentIntersection.h"
#include "graphics/geometry/OffsetPen.h"

#include <cmath>
#include <iterator>

namespace Offset {

using ADT::TBezierSegment;
using ADT::TDoublePoint;

namespace {

TDoublePoint CornerAdd(const TDoublePoint& a, const TDoublePoint& b) {
    return TDoublePoint{a.x + b.x, a.y + b.y};
}
TDoublePoint CornerSub(const TDoublePoint& a, const TDoublePoint& b) {
    return TDoublePoint{a.x - b.x, a.y - b.y};
}
TDoublePoint CornerScale(const TDoublePoint& a, double s) {
    return TDoublePoint{a.x * s, a.y * s};
}
double CornerDot(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x * b.x + a.y * b.y;
}
double CornerCross(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x * b.y - a.y * b.x;
}
bool CornerSame(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x == b.x && a.y == b.y;
}

// The end kind 2 at the side of the list being built becomes a corner.
void CornerUnsmooth(SideList& list, bool atEnd) {
    // An empty list has no neighbouring piece to change. Only LinkSmooth is rewritten below, so an
    // inner-vertex mark survives.
    if (list.Empty())
        return;
    if (atEnd) {
        if (list.Items().back().EndKind == LinkSmooth)
            list.Items().back().EndKind = LinkCorner;
    } else if (list.Items().front().StartKind == LinkSmooth) {
        list.Items().front().StartKind = LinkCorner;
    }
}

} // namespace

// The offset v goes through the pen before p is added, so shapes can be worked out as plain
// vectors of length w.
TDoublePoint TCorners::Mapped(const TDoublePoint& p, const TDoublePoint& v) const {
    return CornerAdd(p, Settings_.Pen->MapNormal(v));
}

// q and r are the offset vectors before and after the turn at p. The sign of their cross product
// G, taken with side, tells an inner turn from an outer one, and J is the cosine of the turn when
// both have length w.
void TCorners::BuildJoin(SideList& list, const TDoublePoint& p, const TDoublePoint& q,
                         const TDoublePoint& r, int32_t joinKind, double w, int32_t side) const {
    const double tol = Settings_.Tolerance;
    const double G = q.x * r.y - r.x * q.y;
    const double J = CornerDot(q, r) / (w * w);
    if (G != 0 && ((side == 0 && G > 0) || (side == 1 && G < 0))) {
        if (!list.Empty()) {
            OffsetPiece& last = list.Items().back();
            if (last.StartKind == LinkInnerVertex && CornerSame(last.First(), p)) {
                // Two direction changes at one point: the piece through the vertex turns.
                last.Segment.Degree = 1;
                // The piece still starts at p and only its end moves, so one vertex never gets a
                // second pair of inner lines here.
                last.Segment.ControlPoints[1] = Mapped(p, r);
                last.Segment.ControlPoints[2] = TDoublePoint{};
                last.Segment.ControlPoints[3] = TDoublePoint{};
                return;
            }
        }
        // An inner turn goes to the vertex and out again. This usually crosses the neighbouring
        // pieces; the LinkInnerVertex marks let RemoveInnerLoops find the place.
        list.AddLine(Mapped(p, q), p, LinkCorner, LinkInnerVertex, true, tol);
        list.AddLine(p, Mapped(p, r), LinkInnerVertex, LinkCorner, true, tol);
        return;
    }
    // Exactly equal directions need no join with an elliptic pen. If the vectors still differ in
    // length, a smooth line closes the gap.
    if (G == 0 && CornerDot(q, r) > 0 && Settings_.Pen->PenMode() == TPen::Elliptic) {
        if (!CornerSame(q, r))
            list.AddLine(Mapped(p, q), Mapped(p, r), LinkSmooth, LinkSmooth, true, tol);
        return;
    }
    // J was divided by w * w and may be infinite or NaN for such a width, so this has to return
    // before the thresholds below read it.
    if (w < 1e-30) {
        if (list.Empty())
            return;
        CornerUnsmooth(list, true);
        list.AddLine(Mapped(p, q), Mapped(p, r), LinkCorner, LinkCorner, true, tol);
        return;
    }
    const double Q = Settings_.MiterLimit;
    // The miter tip, where the tangents at q and r meet. With w = 1, q = (1, 0) and r = (0, 1), J
    // is 0 and the tip is (1, 1). It needs 1 + J well away from zero, which the cases below check
    // first.
    auto miterVector = [&]() { return CornerScale(CornerAdd(q, r), 1.0 / (1.0 + J)); };
    int32_t kind = joinKind;
    switch (joinKind) {
    case JoinRound:
        // Turns too slight to show at the tolerance get straight pieces instead of an arc. With w
        // = 10 and tol = 0.1, J above 0.9901 gives a miter, J between 0.99 and 0.9901 a bevel, and
        // anything lower stays round.
        if (J > w / (w + tol))
            kind = JoinMiter;
        else if (J > 1 - tol / w)
            kind = JoinBevel;
        break;
    case JoinMiter:
        if (1 + J < 1e-6) {
            kind = JoinBevel;
        } else {
            const TDoublePoint m = miterVector();
            const double N = CornerDot(m, m), O = CornerDot(q, q);
            const double K = std::fabs(m.x * q.y - m.y * q.x);
            // Compares the tip's distance with Q times the width, in squares to avoid roots. For
            // limits up to 10 the K term adds slack in the miter's favour: at a right angle with w
            // = 1, N is 2, and Q = 1.41 gives about 2.008, so the miter stays although 1.41
            // squared is only 1.988.
            const bool bevel = Q <= 10 ? N * O >= std::pow(Q * (O + 0.005 * K), 2) : N > Q * Q * O;
            if (bevel)
                kind = JoinBevel;
        }
        break;
    case JoinBevel:
        if (J > w / (w + tol))
            kind = JoinMiter;
        break;
    case JoinClippedMiter:
        if (1 - J <= 1e-6) {
            kind = JoinMiter;
        } else if (!(1 + J < 1e-6)) {
            const TDoublePoint m = miterVector();
            const double N = CornerDot(m, m), O = CornerDot(q, q);
            const double K = std::fabs(m.x * q.y - m.y * q.x);
            // Here the slack works the other way, so a tip close to the limit is still clipped. A
            // near reversal skips this test and stays clipped, since its tip would be almost
            // infinitely far away.
            if (std::pow(Q * (O - 0.005 * K), 2) > N * O)
                kind = JoinMiter;
        }
        break;
    default:
        kind = JoinRound;
        break;
    }
    switch (kind) {
    case JoinMiter: {
        const TDoublePoint m = miterVector();
        list.AddLine(Mapped(p, q), Mapped(p, m), LinkSmooth, LinkCorner, true, tol);
        list.AddLine(Mapped(p, m), Mapped(p, r), LinkCorner, LinkSmooth, true, tol);
        break;
    }
    case JoinBevel:
        list.AddLine(Mapped(p, q), Mapped(p, r), LinkCorner, LinkCorner, true, tol);
        break;
    case JoinClippedMiter: {
        TDoublePoint c1, c2;
        // Y and m both lie on the tangent at q, and -Y and m on the tangent at r. Blending by s
        // puts both cut corners at distance w * Q along m. With w = 1, q = (1, 0), r = (0, 1) and
        // Q = 1.2, s is 0.849 and the corners are (1, 0.697) and (0.697, 1). The division by 1 - J
        // holds because nearly straight turns became miters above.
        if (1 + J >= 0.001) {
            const TDoublePoint m = miterVector();
            const double s = w * Q / std::hypot(m.x, m.y);
            const TDoublePoint Y = CornerScale(CornerSub(q, r), 1.0 / (1.0 - J));
            c1 = CornerAdd(CornerScale(Y, 1 - s), CornerScale(m, s));
            c2 = CornerAdd(CornerScale(Y, -(1 - s)), CornerScale(m, s));
        } else if (side == 0) {
            // Close to a reversal m is too long to blend with, so each side simply runs on along
            // its own tangent by Q times the width.
            c1 = CornerAdd(q, CornerScale(TDoublePoint{q.y, -q.x}, Q));
            c2 = CornerAdd(r, CornerScale(TDoublePoint{-r.y, r.x}, Q));
        } else {
            c1 = CornerAdd(q, CornerScale(TDoublePoint{-q.y, q.x}, Q));
            c2 = CornerAdd(r, CornerScale(TDoublePoint{r.y, -r.x}, Q));
        }
        list.AddLine(Mapped(p, q), Mapped(p, c1), LinkSmooth, LinkCorner, true, tol);
        list.AddLine(Mapped(p, c1), Mapped(p, c2), LinkCorner, LinkCorner, true, tol);
        list.AddLine(Mapped(p, c2), Mapped(p, r), LinkCorner, LinkSmooth, true, tol);
        break;
    }
    default:
        BuildArc(list, p, q, r, w, side, true);
        break;
    }
}

void TCorners::BuildArc(SideList& list, const TDoublePoint& p, const TDoublePoint& q,
                        const TDoublePoint& r, double w, int32_t side, bool atEnd) const {
    if (!Settings_.CurvesAllowed) {
        BuildChordArc(list, p, q, r, w, side, atEnd);
        return;
    }
    // A vanishing or non-finite radius has no usable arc, so a single line with corner links
    // bridges the gap.
    if (w < 1e-30 || !std::isfinite(w)) {
        CornerUnsmooth(list, atEnd);
        list.AddLine(Mapped(p, q), Mapped(p, r), LinkCorner, LinkCorner, atEnd,
                     Settings_.Tolerance);
        return;
    }
    BuildArcPiece(list, p, q, r, w, side, atEnd, 0);
}

// Emits one cubic for a sweep of at most a quarter turn and otherwise halves the sweep. Side 1
// turns from q to r with a positive cross product, side 0 the opposite way. Equal q and r mean a
// full turn, which ends up as four curves.
void TCorners::BuildArcPiece(SideList& list, const TDoublePoint& p, const TDoublePoint& q,
                             const TDoublePoint& r, double w, int32_t side, bool atEnd,
                             int32_t depth) const {
    const double lq = std::hypot(q.x, q.y), lr = std::hypot(r.x, r.y);
    TDoublePoint m{0, 0};
    if (lq >= 1e-30 && lr >= 1e-30) {
        const TDoublePoint u1 = CornerScale(q, 1 / lq), u2 = CornerScale(r, 1 / lr);
        const double s = side == 1 ? CornerCross(u1, u2) : -CornerCross(u1, u2);
        const double d = CornerDot(u1, u2);
        const TDoublePoint sum = CornerAdd(u1, u2);
        const double ls = std::hypot(sum.x, sum.y);
        if (d >= 0 && s > 0) {
            m = CornerScale(sum, w / ls);
        } else if (depth < 3) {
            // Two arcs over a middle vector of length w; a full turn needs two levels.
            TDoublePoint middle;
            // With d >= 0 but the sine not positive, the sweep is at least three quarters of a
            // turn, so its middle points away from the sum. The other branches turn the difference
            // u2 - u1 by 90 degrees, because the sum vanishes at a half turn: on side 1, (1, 0) to
            // (-1, 0) gives (0, 1) after scaling.
            if (d >= 0)
                middle = CornerScale(sum, -w / ls);
            else if (side == 1)
                middle = TDoublePoint{u2.y - u1.y, u1.x - u2.x};
            else
                middle = TDoublePoint{u1.y - u2.y, u2.x - u1.x};
            const double lm = std::hypot(middle.x, middle.y);
            if (lm >= 1e-30 && std::isfinite(lm)) {
                middle = CornerScale(middle, w / lm);
                BuildArcPiece(list, p, q, middle, w, side, atEnd, depth + 1);
                BuildArcPiece(list, p, middle, r, w, side, atEnd, depth + 1);
                return;
            }
        }
    }
    const TDoublePoint t0 = side == 1 ? TDoublePoint{-q.y, q.x} : TDoublePoint{q.y, -q.x};
    const TDoublePoint t1 = side == 1 ? TDoublePoint{-r.y, r.x} : TDoublePoint{r.y, -r.x};
    // The fit is made around the origin and its control points are mapped afterwards, so curves
    // get the same pen mapping as lines.
    TBezierSegment arc = ADT::FitCubicThroughPoint(q, r, t0, t1, m, 0.5, Settings_.Tolerance);
    for (int32_t i = 0; i < 4; ++i)
        arc.ControlPoints[i] = Mapped(p, arc.ControlPoints[i]);
    arc.Degree = 3;
    arc.Tolerance = Settings_.Tolerance;
    list.AddCurve(arc, LinkSmooth, LinkSmooth, atEnd);
}

void TCorners::BuildChordArc(SideList& list, const TDoublePoint& p, const TDoublePoint& q,
                             const TDoublePoint& r, double w, int32_t side, bool atEnd) const {
    const double tol = Settings_.Tolerance;
    CornerUnsmooth(list, atEnd);
    int32_t K = 4;
    if (!(w <= tol / 2)) {
        // Half the angle of a chord whose greatest distance from the circle is tol / 2. With w = 1
        // and tol = 0.5 the step is 0.723, K is 5 and delta is 72 degrees, so a half turn takes
        // three chords: 72, 72 and 36 degrees.
        const double step = std::acos(1 - tol / (2 * w));
        const double k = std::ceil(M_PI / step);
        // For w far above the tolerance the step rounds to 0: the count is capped.
        K = k >= 4 ? (k < MaxArcSteps ? int32_t(k) : MaxArcSteps) : 4;
    }
    const double delta = 2 * M_PI / K;
    // The angle from q to r in the side's sense: clockwise for the left list.
    const double sense = side == 1 ? 1.0 : -1.0;
    double total = std::atan2(sense * CornerCross(q, r), CornerDot(q, r));
    // Written as a negation so that NaN enters too and becomes 0, leaving one chord. Equal q and r
    // also give 0 and one chord, unlike the full turn of the curved path.
    if (!(total >= 0))
        total = std::isfinite(total) ? total + 2 * M_PI : 0;
    TDoublePoint from = Mapped(p, q);
    for (int32_t k = 1; k < K && k * delta < total; ++k) {
        // Each direction is rotated from q itself rather than from the previous one, so rounding
        // does not build up; the last chord ends on r exactly.
        const double a = sense * k * delta;
        const double c = std::cos(a), s = std::sin(a);
        const TDoublePoint v{q.x * c - q.y * s, q.x * s + q.y * c};
        const TDoublePoint to = Mapped(p, v);
        list.AddLine(from, to, LinkCorner, LinkCorner, atEnd, tol);
        from = to;
    }
    list.AddLine(from, Mapped(p, r), LinkCorner, LinkCorner, atEnd, tol);
}

// Builds one half of a cap, from n for half 1 or from -n otherwise. Square and round halves end at
// the tip t, butt halves at p, so the two halves meet. For n = (1, 0), t is (0, 1): half 1 sweeps
// counterclockwise and the other clockwise, a quarter turn each.
void TCorners::BuildCap(SideList& list, const TDoublePoint& p, const TDoublePoint& n,
                        int32_t capKind, int32_t half, bool atEnd) const {
    const double w = Settings_.Pen->Distance();
    const double tol = Settings_.Tolerance;
    const TDoublePoint t{-n.y, n.x};
    const TDoublePoint nh = half == 1 ? n : CornerScale(n, -1);
    switch (capKind) {
    case CapSquare:
        list.AddLine(Mapped(p, nh), Mapped(p, CornerAdd(nh, t)), LinkSmooth, LinkCorner, atEnd,
                     tol);
        list.AddLine(Mapped(p, CornerAdd(nh, t)), Mapped(p, t), LinkCorner, LinkSmooth, atEnd, tol);
        break;
    case CapButt:
        list.AddLine(Mapped(p, nh), p, LinkCorner, LinkSmooth, atEnd, tol);
        break;
    default:
        BuildArc(list, p, nh, t, w, half == 1 ? 1 : 0, atEnd);
        break;
    }
}

// Only round caps give a dot; for other kinds the list is left untouched and false is returned.
// Four quarter arcs start and end at (w, 0), and ClosingMerge runs once the circle is complete.
bool TCorners::BuildDot(SideList& list, const TDoublePoint& c, int32_t capKind, double w) const {
    if (capKind != CapRound)
        return false;
    const TDoublePoint v[5] = {{w, 0}, {0, w}, {-w, 0}, {0, -w}, {w, 0}};
    for (int32_t i = 0; i < 4; ++i)
        BuildArc(list, c, v[i], v[i + 1], w, 1, true);
    list.ClosingMerge();
    return true;
}

bool TCorners::IntersectForLoop(const OffsetPiece& earlier, const OffsetPiece& later, int32_t sense,
                                double tolerance, double& t1, double& t2, TDoublePoint& x) {
    ADT::TIntersections found;
    const int32_t n = ADT::IntersectBezierSegments(earlier.Segment, later.Segment, found);
    if (n > 0) {
        // The crossing last on the earlier piece must also be first on the later one, or cutting
        // there would leave another crossing. Parameters {0.2, 0.8} with {0.6, 0.1} pass with 0.8
        // and 0.1; with {0.1, 0.6} they are refused.
        size_t i1 = 0, i2 = 0;
        for (size_t i = 1; i < found.ParametersA.size(); ++i) {
            if (found.ParametersA[i] > found.ParametersA[i1])
                i1 = i;
            if (found.ParametersB[i] < found.ParametersB[i2])
                i2 = i;
        }
        if (i1 != i2)
            return false;
        t1 = found.ParametersA[i1];
        t2 = found.ParametersB[i2];
        const TDoublePoint d1 = earlier.Segment.Derivative(t1);
        const TDoublePoint d2 = later.Segment.Derivative(t2);
        // The pieces must cross in the direction sense asks for; parallel tangents fail either
        // way. On failure x is not written, though t1 and t2 already are.
        const bool ok = sense == 1 ? d1.x * d2.y - d1.y * d2.x > 0 : d1.y * d2.x - d1.x * d2.y > 0;
        if (ok)
            x = found.Points[i1];
        return ok;
    }
    if (n < 0 && found.ParametersA.size() == 2) {
        // One common stretch: accepted when it runs from somewhere on the earlier piece to its
        // end and from the later piece's start.
        const double a0 = std::fmin(found.ParametersA[0], found.ParametersA[1]);
        const double a1 = std::fmax(found.ParametersA[0], found.ParametersA[1]);
        const double b0 = std::fmin(found.ParametersB[0], found.ParametersB[1]);
        const double b1 = std::fmax(found.ParametersB[0], found.ParametersB[1]);
        if (a1 != 1.0 || b0 != 0.0)
            return false;
        // Cuts in the middle of the shared stretch: from 0.6 to 1 on the earlier piece gives 0.8,
        // and from 0 to 0.4 on the later one gives 0.2. The two points must agree within the
        // tolerance, as the middles need not coincide.
        t1 = (a0 + 1) / 2;
        t2 = b1 / 2;
        const TDoublePoint p = earlier.Segment.Evaluate(t1);
        const TDoublePoint q = later.Segment.Evaluate(t2);
        if (std::hypot(p.x - q.x, p.y - q.y) > tolerance)
            return false;
        x = CornerScale(CornerAdd(p, q), 0.5);
        return true;
    }
    return false;
}

// Works on four consecutive pieces p, s, r, n, where s runs into the inner vertex and r leaves it.
// If p and n cross, s and r are dropped and both neighbours are cut at the crossing x.
void TCorners::RemoveInnerLoops(SideList& list, int32_t side) const {
    if (Settings_.LoopCleanup <= 0 || list.Empty())
        return;
    SideList::Pieces& pieces = list.Items();
    auto it = std::next(pieces.begin());
    while (it != pieces.end()) {
        auto r = it;
        if (r->StartKind != LinkInnerVertex || r == pieces.begin()) {
            ++it;
            continue;
        }
        auto s = std::prev(r);
        auto n = std::next(r);
        // Without a piece on both outer sides there is nothing to intersect, so the vertex stays.
        if (s == pieces.begin() || n == pieces.end()) {
            ++it;
            continue;
        }
        auto p = std::prev(s);
        double t1 = 0, t2 = 0;
        TDoublePoint x;
        if (!IntersectForLoop(*p, *n, 1 - side, Settings_.Tolerance, t1, t2, x)) {
            ++it;
            continue;
        }
        // p and n are used after these erasures, so the container must keep iterators to its other
        // elements valid.
        pieces.erase(s);
        pieces.erase(r);
        if (t1 != 0) {
            const int32_t startKind = p->StartKind;
            p->Segment = p->Segment.SubSegment(0, t1);
            // Set explicitly so that both cut pieces share exactly the same point, whatever
            // rounding SubSegment brings.
            p->Last() = x;
            p->StartKind = startKind;
            p->EndKind = LinkCorner;
        } else {
            // A cut at parameter 0 leaves nothing of p, so the piece before it, if there is one,
            // takes over the end at x.
            const bool first = p == pieces.begin();
            if (!first) {
                auto before = std::prev(p);
                before->Last() = x;
                before->EndKind = LinkCorner;
            }
            pieces.erase(p);
        }
        auto next = n;
        if (t2 != 1) {
            n->Segment = n->Segment.SubSegment(t2, 1);
            n->First() = x;
        } else {
            // A cut at parameter 1 uses up n in the same way, and the piece after it starts at x.
            next = pieces.erase(n);
            if (next == pieces.end())
                return;
            next->First() = x;
        }
        // With its start now a plain corner, the next pass steps over this piece instead of
        // treating it as an inner vertex.
        next->StartKind = LinkCorner;
        it = next;
    }
}

} // namespace Offset
