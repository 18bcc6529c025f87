/*
 * Turns a path of lines into closed polygons that together cover its stroke, sending them to the
 * target in device space. Incoming points are mapped to user space, where the pen is a plain
 * circle and offsets are simple perpendiculars. A line's body is held in mPrev until the next
 * line, the curve's end or the subpath's end shows how to finish it, while mFirst is kept for the
 * start cap or the closing join. mState runs from 0 (no point) through 1 (start only), 2 (only
 * degenerate lines) and 3 (one line) to 4 (more). Flattened curves arrive as lines between
 * BeginCurve and EndCurve, and FinishPath must come last to flush the open subpath.
 */
#include "graphics/raster/StrokePath.h"

#include "graphics/functions/Exception.h"
#include "graphics/raster/StrokeStyle.h"

#include <algorithm>
#include <cmath>

namespace GraphicsTools {
namespace Private {

namespace {

// Compared with unnormalised cross products and vector components in user space as well as with 1
// - |cosine|, so it is not purely an angle tolerance.
constexpr double kJoinTolerance = 2e-6;
constexpr double kDegenerateMillimetres = 0.000175;

RasterPoint AddStrokePoints(RasterPoint a, RasterPoint b) {
    return {a.x + b.x, a.y + b.y};
}
RasterPoint SubStrokePoints(RasterPoint a, RasterPoint b) {
    return {a.x - b.x, a.y - b.y};
}
RasterPoint NegStrokePoint(RasterPoint a) {
    return {-a.x, -a.y};
}

// Direction angle in -pi/2 to 3pi/2, taken from asin and mirrored when the line runs towards
// smaller x. From (0,0) to (-1,1) asin gives pi/4 and the result is 3pi/4. The clamp keeps a ratio
// that rounding pushed past 1 from becoming NaN.
double StrokeSegmentAngle(RasterPoint p0, RasterPoint p1, double length) {
    if (length == 0)
        return 0;
    const double s = std::asin(std::max(-1.0, std::min(1.0, (p1.y - p0.y) / length)));
    return p0.x <= p1.x ? s : M_PI - s;
}

// One correction is enough because the inputs are differences of two StrokeSegmentAngle results,
// which stay within two pi of zero.
double IntoHalfTurns(double a) {
    if (a > M_PI)
        return a - 2 * M_PI;
    if (a < -M_PI)
        return a + 2 * M_PI;
    return a;
}

} // namespace

StrokePath::StrokePath(const StrokeStyle& style, double resolutionX, double resolutionY,
                       double halfWidth, int32_t cap, int32_t join, double miterLimit,
                       SimplePathInterface& target)
    : mA(style.matrix[0]), mB(style.matrix[1]), mC(style.matrix[2]), mD(style.matrix[3]),
      mHalfWidth(halfWidth), mCap(cap), mJoin(join), mMiterLimit(miterLimit), mTarget(target),
      mState(0), mStart{0, 0}, mCurvePhase(0) {
    // The inverse serves ToUser. It divides by the determinant, so the style's matrix has to be
    // invertible.
    const double det = mA * mD - mB * mC;
    mIA = mD / det;
    mIB = -mB / det;
    mIC = -mC / det;
    mID = mA / det;
    // User vectors to millimetres: the x outputs (mA, mC) scale by the x resolution and the y
    // outputs by the y resolution, at 25.4 mm per inch.
    mMmA = mA * 25.4 / resolutionX;
    mMmB = mB * 25.4 / resolutionY;
    mMmC = mC * 25.4 / resolutionX;
    mMmD = mD * 25.4 / resolutionY;
    // The largest turn whose chord strays at most a third of a device unit from a circle of radius
    // r, from r * (1 - cos(step / 2)) = 1/3. A radius of 100 gives about 0.163 radians; a radius
    // of 1 would give 1.68 and is capped at pi/3, so small circles keep a round shape.
    const double r = std::max(1.0, std::sqrt(std::fabs(det)) * halfWidth);
    mArcStep = std::min(2 * std::acos(1 - (1.0 / 3) / r), 1.0471975511965976);
    for (RasterPoint& p : mCurve)
        p = {0, 0};
}

StrokePath::~StrokePath() = default;

RasterPoint StrokePath::ToUser(double x, double y) const {
    return {mIA * x + mIC * y, mIB * x + mID * y};
}

RasterPoint StrokePath::ToDevice(RasterPoint p) const {
    return {mA * p.x + mC * p.y, mB * p.x + mD * p.y};
}

// Measures in physical length, so the outcome does not depend on the scale of user space. The
// negated comparison makes a NaN length count as degenerate too.
bool StrokePath::IsDegenerate(RasterPoint p0, RasterPoint p1) const {
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double mmX = mMmA * dx + mMmC * dy, mmY = mMmB * dx + mMmD * dy;
    return !(std::sqrt(mmX * mmX + mmY * mmY) > kDegenerateMillimetres);
}

StrokePath::Segment StrokePath::MakeSegment(RasterPoint p0, RasterPoint p1) const {
    Segment s;
    MakeSegmentKeepOffset(s, p0, p1);
    return s;
}

// For a degenerate line only the length becomes zero and the offset keeps its former value.
// Otherwise the offset is the direction turned a quarter from +x towards +y, scaled to the half
// width: a line along +x gets (0, mHalfWidth).
void StrokePath::MakeSegmentKeepOffset(Segment& s, RasterPoint p0, RasterPoint p1) const {
    s.p0 = p0;
    s.p1 = p1;
    s.bodyPending = true;
    if (IsDegenerate(p0, p1)) {
        s.length = 0;
        return;
    }
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    s.length = std::sqrt(dx * dx + dy * dy);
    s.offset = {-dy * mHalfWidth / s.length, dx * mHalfWidth / s.length};
}

// Takes mPolygon relative to the given point and leaves it empty. The drawing methods that only
// push points rely on that emptiness.
void StrokePath::Emit(RasterPoint around) {
    if (mPolygon.empty())
        return;
    const RasterPoint first = ToDevice(AddStrokePoints(mPolygon.front(), around));
    mTarget.MoveTo(first.x, first.y);
    for (size_t i = 1; i < mPolygon.size(); ++i) {
        const RasterPoint p = ToDevice(AddStrokePoints(mPolygon[i], around));
        mTarget.LineTo(p.x, p.y);
    }
    mTarget.ClosePath();
    mPolygon.clear();
}

// Pushes only points between the ends; callers add the first and last themselves. A sweep of pi
// with a step of 0.9 gives k = 3.49, hence four turns of 45 degrees and three points, at 45, 90
// and 135. When k is whole, the last point falls on the end of the sweep.
void StrokePath::AppendTurn(RasterPoint from, double sweep) {
    const double k = sweep / mArcStep;
    if (!(k > 1))
        return;
    const double step = sweep / std::ceil(k);
    const double cs = std::cos(step), sn = std::sin(step);
    RasterPoint v = from;
    const int64_t count = int64_t(std::floor(k));
    for (int64_t i = 0; i < count; ++i) {
        v = {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
        mPolygon.push_back(v);
    }
}

// Turns from the previous line's minus side to the current one's, or from the current plus side to
// the previous one's. Both run in AppendTurn's positive direction, so a negative difference gains
// a full turn.
void StrokePath::AppendArc(const Segment& prev, const Segment& cur, bool fromPrev) {
    double alpha = StrokeSegmentAngle(prev.p0, prev.p1, prev.length);
    double beta = StrokeSegmentAngle(cur.p0, cur.p1, cur.length);
    if (!fromPrev)
        std::swap(alpha, beta);
    double d = beta - alpha;
    if (beta < alpha)
        d += 2 * M_PI;
    AppendTurn(fromPrev ? NegStrokePoint(prev.offset) : cur.offset, d);
}

// Clearing bodyPending keeps a body from being drawn twice. The corners run in the same sense as
// the caps, so overlapping pieces add up under a nonzero rule instead of cancelling.
void StrokePath::DrawBody(Segment& s) {
    if (!s.bodyPending || s.length == 0)
        return;
    s.bodyPending = false;
    mPolygon = {AddStrokePoints(s.p0, s.offset), SubStrokePoints(s.p0, s.offset),
                SubStrokePoints(s.p1, s.offset), AddStrokePoints(s.p1, s.offset)};
    Emit({0, 0});
}

// Cuts the body of a very short, wide line at the cross edge of the next segment, so that its far
// corners do not stick out past a bend. With a half width of 10, a length of 4 is trimmed and a
// length of 5 is drawn whole.
void StrokePath::DrawTrimmedBody(Segment& s, const Segment& next) {
    if (!s.bodyPending || s.length == 0)
        return;
    if (!(mHalfWidth > 2 * s.length) || next.length == 0) {
        DrawBody(s);
        return;
    }
    s.bodyPending = false;
    const RasterPoint n = s.offset;
    const RasterPoint a0 = AddStrokePoints(s.p0, n), a1 = SubStrokePoints(s.p0, n);
    const RasterSegment crossB{next.p0.x + next.offset.x, next.p0.y + next.offset.y,
                               next.p0.x - next.offset.x, next.p0.y - next.offset.y};
    const RasterPoint m{next.p0.x, next.p0.y};
    // The parameter runs along the next segment's cross edge from its plus end (0) to its minus
    // end (1), with 0.5 at the centre line. It tells which half the start edge meets and so which
    // side of the body is kept. Outside 0 to 1 the whole start edge stays and the cut is taken on
    // a long side instead.
    double o = LineIntersectionParam(crossB, {a0.x, a0.y, a1.x, a1.y});
    const bool inside = o >= 0 && o <= 1;
    const RasterPoint p1Plus = AddStrokePoints(s.p1, n), p1Minus = SubStrokePoints(s.p1, n);
    if (o > 0.5) {
        mPolygon = {m, p1Plus, a0};
        if (!inside) {
            mPolygon.push_back(a1);
            o = LineIntersectionParam(crossB, {p1Minus.x, p1Minus.y, a1.x, a1.y});
        }
    } else {
        mPolygon.clear();
        if (!inside) {
            o = LineIntersectionParam(crossB, {a0.x, a0.y, p1Plus.x, p1Plus.y});
            mPolygon.push_back(a0);
        }
        mPolygon.push_back(a1);
        mPolygon.push_back(p1Minus);
        mPolygon.push_back(m);
    }
    // Without an intersection the cut point falls back to the middle of the cross edge, which is m
    // itself.
    if (o == kNoResult)
        o = 0.5;
    mPolygon.push_back(SegmentPointAt(crossB, o));
    Emit({0, 0});
}

void StrokePath::DrawStartCap(const Segment& s) {
    // t is the offset turned back a quarter: it points along the line and is one half width long.
    // Subtracting it here extends the start backwards; DrawEndCap adds it to extend the end
    // forwards.
    const RasterPoint n = s.offset, t{n.y, -n.x};
    if (mCap == StrokeStyle::kRoundCap) {
        mPolygon.reserve(size_t(std::ceil(M_PI / mArcStep)) + 2);
        mPolygon.push_back(n);
        AppendTurn(n, M_PI);
        mPolygon.push_back(NegStrokePoint(n));
        Emit(s.p0);
    } else if (mCap == StrokeStyle::kSquareCap && s.length != 0) {
        mPolygon = {NegStrokePoint(n), n, SubStrokePoints(n, t),
                    SubStrokePoints(NegStrokePoint(n), t)};
        Emit(s.p0);
    }
}

void StrokePath::DrawEndCap(const Segment& s) {
    const RasterPoint n = s.offset, t{n.y, -n.x};
    if (mCap == StrokeStyle::kRoundCap) {
        mPolygon.reserve(size_t(std::ceil(M_PI / mArcStep)) + 2);
        mPolygon.push_back(NegStrokePoint(n));
        AppendTurn(NegStrokePoint(n), M_PI);
        mPolygon.push_back(n);
        Emit(s.p1);
    } else if (mCap == StrokeStyle::kSquareCap && s.length != 0) {
        mPolygon = {n, NegStrokePoint(n), AddStrokePoints(NegStrokePoint(n), t),
                    AddStrokePoints(n, t)};
        Emit(s.p1);
    }
}

// Built as two half turns because AppendTurn leaves out the end points. It is a circle in user
// space, so a skewed or uneven matrix makes it an ellipse on the device.
void StrokePath::DrawDot(RasterPoint q) {
    mPolygon.reserve(size_t(std::ceil(2 * M_PI / mArcStep)));
    const RasterPoint right{mHalfWidth, 0}, left{-mHalfWidth, 0};
    mPolygon.push_back(right);
    AppendTurn(right, M_PI);
    mPolygon.push_back(left);
    AppendTurn(left, M_PI);
    mPolygon.push_back(right);
    Emit(q);
}

// Fills the wedge on the outer side of the corner at cur.p0; the inner side is already covered by
// the overlapping bodies. outerLeft selects the plus offsets, and fromPrev tells AppendArc which
// line to start from.
void StrokePath::DrawJoin(const Segment& prev, const Segment& cur, int32_t join) {
    bool outerLeft = false;
    bool fromPrev = false;
    bool tested = true;
    const RasterPoint u = SubStrokePoints(prev.p1, prev.p0), v = SubStrokePoints(cur.p1, cur.p0);
    const double cross = u.x * v.y - u.y * v.x;
    if (prev.length != 0 && cur.length != 0 &&
        (cross < -kJoinTolerance || cross > kJoinTolerance)) {
        outerLeft = cross < -kJoinTolerance;
    } else {
        const double lambda = ProjectionParam({prev.p0.x, prev.p0.y, prev.p1.x, prev.p1.y},
                                              SubStrokePoints(cur.p0, cur.offset));
        if (lambda > 1) {
            outerLeft = true;
        } else if (lambda < 1) {
            outerLeft = false;
        } else {
            if (join != StrokeStyle::kRoundJoin)
                return;
            // Reached for parallel lines with a round join. A straight continuation leaves no gap,
            // but a reversal needs a half disc around the turning point, which a start on the
            // previous line's minus side sweeps forwards.
            auto sameWay = [](double p, double c) {
                return std::fabs(p) <= kJoinTolerance || (p < 0) == (c < 0);
            };
            if (sameWay(u.x, v.x) && sameWay(u.y, v.y))
                return;
            outerLeft = false;
            fromPrev = true;
            tested = false;
        }
    }
    int32_t kind = join == StrokeStyle::kMiterJoin || join == StrokeStyle::kRoundJoin
                       ? join
                       : int32_t(StrokeStyle::kBevelJoin);
    if (tested) {
        fromPrev = !outerLeft;
        if (kind == StrokeStyle::kMiterJoin) {
            // c is the cosine of the turn, and the squared ratio of miter length to line width is
            // 2 / (1 + c). At a right angle c is 0 and the ratio about 1.414, so a limit of 1.4
            // gives a bevel and 1.5 keeps the miter. Nearly parallel lines bevel as well, since
            // their edges have no steady intersection.
            const double c = (u.x * v.x + u.y * v.y) / (prev.length * cur.length);
            // A zero length has no direction to miter along.
            if (prev.length == 0 || cur.length == 0 || 1 - std::fabs(c) < kJoinTolerance ||
                mMiterLimit * mMiterLimit * (1 + c) - 2 < 0)
                kind = StrokeStyle::kBevelJoin;
        }
    }
    mPolygon = {{0, 0}, outerLeft ? cur.offset : NegStrokePoint(prev.offset)};
    if (kind == StrokeStyle::kMiterJoin) {
        const RasterPoint po = outerLeft ? prev.offset : NegStrokePoint(prev.offset);
        const RasterPoint co = outerLeft ? cur.offset : NegStrokePoint(cur.offset);
        const RasterSegment sp{po.x, po.y, po.x + u.x, po.y + u.y};
        const RasterSegment sc{co.x, co.y, co.x + v.x, co.y + v.y};
        const double t = LineIntersectionParam(sp, sc);
        if (t != kNoResult)
            mPolygon.push_back(SegmentPointAt(sp, t));
    } else if (kind == StrokeStyle::kRoundJoin) {
        AppendArc(prev, cur, fromPrev);
    }
    mPolygon.push_back(outerLeft ? prev.offset : NegStrokePoint(cur.offset));
    Emit(cur.p0);
}

// Finishes the previous subpath as an open one before recording the new start. The start cap is
// drawn this late from mFirst, because a closed subpath must not have one.
void StrokePath::StartSubpath(RasterPoint start) {
    if (mState == 2) {
        if (mCap == StrokeStyle::kRoundCap)
            DrawDot(mStart);
    } else if (mState == 3 || mState == 4) {
        DrawBody(mPrev);
        DrawEndCap(mPrev);
        DrawStartCap(mFirst);
    }
    mState = 1;
    mStart = start;
}

void StrokePath::MoveTo(double x, double y) {
    StartSubpath(ToUser(x, y));
}

void StrokePath::LineTo(double x, double y) {
    AddUserLine(ToUser(x, y));
}

void StrokePath::AddUserLine(RasterPoint p) {
    if (mState == 0)
        throw Exception("Illegal lineto in StrokePath::Lineto()");
    if (mState == 1 || mState == 2) {
        MakeSegmentKeepOffset(mFirst, mStart, p);
        if (mFirst.length == 0) {
            mState = 2;
        } else {
            mPrev = mFirst;
            mState = 3;
            // The first line is the first chord of a curve. Its true start direction replaces
            // mFirst for the start cap and closing join, and a round join fills the sliver between
            // tangent and chord. The lead is the tangent mirrored to end at the curve's start: for
            // a start of (0,0) and a control point of (1,0) it runs from (-1,0) to (0,0).
            if (mCurvePhase == 1) {
                Segment tangent = MakeSegment(mCurve[0], mCurve[1]);
                if (tangent.length == 0)
                    tangent = MakeSegment(mCurve[0], mCurve[2]);
                if (tangent.length != 0) {
                    mFirst = tangent;
                    const RasterPoint back =
                        SubStrokePoints(AddStrokePoints(mCurve[0], mCurve[0]), tangent.p1);
                    const Segment lead = MakeSegment(back, mCurve[0]);
                    if (lead.length != 0)
                        DrawJoin(lead, mPrev, StrokeStyle::kRoundJoin);
                }
            }
        }
    } else {
        Segment cur = MakeSegment(mPrev.p1, p);
        // mPrev.p1 stays put when a tiny line is dropped, so small steps add up: of two steps of
        // 0.0001 mm in one direction the first vanishes and the second makes a line of 0.0002 mm.
        if (cur.length == 0)
            return;
        // mPrev is the curve's first chord here, so it is trimmed at its start. Reversing it puts
        // that start at p1, where DrawTrimmedBody cuts, and copying bodyPending back records that
        // the body is done.
        if (mCurvePhase == 2) {
            const RasterPoint back =
                SubStrokePoints(AddStrokePoints(mCurve[0], mCurve[0]), mCurve[1]);
            const Segment backward = MakeSegment(mCurve[0], back);
            if (backward.length != 0) {
                Segment reversed = mPrev;
                std::swap(reversed.p0, reversed.p1);
                reversed.offset = NegStrokePoint(reversed.offset);
                DrawTrimmedBody(reversed, backward);
                mPrev.bodyPending = reversed.bodyPending;
            } else {
                DrawBody(mPrev);
            }
        } else {
            DrawBody(mPrev);
        }
        if (mCurvePhase == 1) {
            Segment tangent = MakeSegment(mCurve[0], mCurve[1]);
            if (tangent.length != 0) {
                const double o =
                    IntoHalfTurns(StrokeSegmentAngle(tangent.p0, tangent.p1, tangent.length) -
                                  StrokeSegmentAngle(mPrev.p0, mPrev.p1, mPrev.length));
                const double m =
                    IntoHalfTurns(StrokeSegmentAngle(cur.p0, cur.p1, cur.length) -
                                  StrokeSegmentAngle(tangent.p0, tangent.p1, tangent.length));
                // o is the turn into the tangent and m the turn from it to the chord. With both at
                // 100 degrees the sum passes a half turn, and a single round join replaces the
                // two. Setting the phase to 2 lets the end of this method move it on to 3, so the
                // next line draws this chord's body untrimmed.
                if (std::fabs(m) > M_PI / 2 && std::fabs(o + m) > M_PI) {
                    DrawJoin(mPrev, cur, StrokeStyle::kRoundJoin);
                    mCurvePhase = 2;
                } else {
                    // The real corner gets the style's join. The tangent is then moved back by its
                    // own length so that it ends at the curve's start, as DrawJoin expects of a
                    // previous line, and a round join leads into the chord.
                    DrawJoin(mPrev, tangent, mJoin);
                    const RasterPoint shift = SubStrokePoints(tangent.p0, tangent.p1);
                    tangent.p0 = AddStrokePoints(tangent.p0, shift);
                    tangent.p1 = AddStrokePoints(tangent.p1, shift);
                    DrawJoin(tangent, cur, StrokeStyle::kRoundJoin);
                }
            } else {
                DrawJoin(mPrev, cur, mJoin);
            }
        } else if (mCurvePhase == 2 || mCurvePhase == 3) {
            // Corners between chords come from flattening, not from the path, so they are rounded
            // whatever the join style.
            DrawJoin(mPrev, cur, StrokeStyle::kRoundJoin);
        } else {
            DrawJoin(mPrev, cur, mJoin);
        }
        mPrev = cur;
        mState = 4;
    }
    if (mCurvePhase == 1)
        mCurvePhase = 2;
    else if (mCurvePhase == 2)
        mCurvePhase = 3;
}

void StrokePath::CurveTo() {
    throw Exception("Unflattened path escaped into StrokePath");
}

// A subpath without a drawable line gives a dot under a round join, not a round cap. A single line
// is finished as an open one, with caps. Otherwise the line back to the start is added and joined
// to mFirst; if the path is already there, AddUserLine drops it and the pending body is still
// drawn below.
void StrokePath::ClosePath() {
    if (mState == 0)
        throw Exception("Illegal closepath in StrokePath::Closepath()");
    if (mState == 1 || mState == 2) {
        if (mJoin == StrokeStyle::kRoundJoin)
            DrawDot(mStart);
    } else if (mState == 3) {
        StartSubpath(mStart);
    } else {
        const RasterPoint start = mStart;
        mCurvePhase = 0;
        AddUserLine(start);
        DrawBody(mPrev);
        DrawJoin(mPrev, mFirst, mJoin);
        // The start point remains current, so a LineTo may follow without a MoveTo, and no caps
        // are drawn for the closed outline.
        mState = 1;
    }
    mCurvePhase = 0;
}

// Passing a dummy start flushes the last body and caps. State 0 then makes LineTo and ClosePath
// throw until the next MoveTo.
void StrokePath::FinishPath() {
    StartSubpath({0, 0});
    mState = 0;
}

// Keeps the control points in user space, for the tangents at both ends. Phase 1 awaits the first
// chord, 2 means it is held in mPrev, 3 is further along, and 0 is outside a curve.
void StrokePath::BeginCurve(RasterPoint p0, RasterPoint p1, RasterPoint p2, RasterPoint p3) {
    mCurve[0] = ToUser(p0.x, p0.y);
    mCurve[1] = ToUser(p1.x, p1.y);
    mCurve[2] = ToUser(p2.x, p2.y);
    mCurve[3] = ToUser(p3.x, p3.y);
    mCurvePhase = 1;
}

void StrokePath::EndCurve() {
    if (mState == 0)
        throw Exception("Illegal lineto in StrokePath::Lineto()");
    if (mState == 1 || mState == 2) {
        DrawBody(mPrev);
    } else {
        const RasterPoint end = mCurve[3];
        // Continues past the end in the direction from the third control point. The last chord is
        // trimmed against it and rounded into it.
        const Segment tangent =
            MakeSegment(end, AddStrokePoints(end, SubStrokePoints(end, mCurve[2])));
        if (tangent.length != 0) {
            DrawTrimmedBody(mPrev, tangent);
            DrawJoin(mPrev, tangent, StrokeStyle::kRoundJoin);
            // Stands in for the last chord so that the next join or end cap follows the curve's
            // true end direction. Its body is marked as done because the chord has already covered
            // that stretch.
            Segment carried;
            carried.p0 = mCurve[2];
            carried.p1 = end;
            carried.length = tangent.length;
            carried.offset = tangent.offset;
            carried.bodyPending = false;
            mPrev = carried;
        }
    }
    mCurvePhase = 0;
}

} // namespace Private
} // namespace GraphicsTools
