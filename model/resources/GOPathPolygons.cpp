/*
 * Turns packed path segments into polygons and those into the area that a stroke covers.
 * AppendSubpathSegments collects lines and whole curves in a GOHitPolygon, ApplyDashPattern cuts
 * polygons into dashes, and BuildStrokeOutline surrounds each centre line with closed polygons.
 * The outline is a set of overlapping parts, one rectangle per line plus joins and caps, not one
 * merged contour. Dashes and rectangles are made from kNearLine segments; a segment of another
 * kind still moves the dash pattern on by its length and still gives direction to its neighbours.
 * Source indexes travel along, so that the joins can tell a corner of the path from a bend inside
 * one flattened curve.
 */
#include "model/resources/GOPathPolygons.h"

#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "model/content/GOPathOperations.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOHitPolygon.h"
#include "model/resources/GOHitPolygonList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t kMaxCurvePieces = 10000;
// Bounds the recursion of BezierLengthAt when a tolerance is too small for the differences to
// reach.
constexpr int32_t kMaxLengthHalvings = 24;
constexpr int32_t kMaxDashPieces = 100000;
// The length given to a zero "on" entry, so that a dot still has a direction to carry its caps.
constexpr double kZeroDashLength = 1e-6;
constexpr double kDashMeasureTolerance = 1e-4;
// The largest extent, on either axis, of the lead piece that DashPolygon puts before a closed
// polygon's first dash.
constexpr double kStartJoinReach = 1e-5;
// Distance of the control points, as a share of the radius, with which one cubic curve
// approximates a quarter circle.
constexpr double kKappa = 0.552284749831;
constexpr int32_t kCapRound = 1;
// AddCap adds nothing for a cap that is neither round nor square, which leaves the line cut off at
// its end.
constexpr int32_t kCapSquare = 2;
constexpr int32_t kJoinMiter = 0;
constexpr int32_t kJoinRound = 1;
constexpr int32_t kJoinBevel = 2;

using GOPathPolygonsPoint = GPointBase<double>;

GOPathPolygonsPoint PolyAdd(const GOPathPolygonsPoint& a, const GOPathPolygonsPoint& b) {
    return GOPathPolygonsPoint(a.mX + b.mX, a.mY + b.mY);
}

GOPathPolygonsPoint PolySub(const GOPathPolygonsPoint& a, const GOPathPolygonsPoint& b) {
    return GOPathPolygonsPoint(a.mX - b.mX, a.mY - b.mY);
}

GOPathPolygonsPoint PolyScale(const GOPathPolygonsPoint& a, double s) {
    return GOPathPolygonsPoint(a.mX * s, a.mY * s);
}

double PolyDistance(const GOPathPolygonsPoint& a, const GOPathPolygonsPoint& b) {
    const double dx = a.mX - b.mX;
    const double dy = a.mY - b.mY;
    return std::sqrt(dx * dx + dy * dy);
}

bool PolySame(const GOPathPolygonsPoint& a, const GOPathPolygonsPoint& b) {
    // Exact comparison on purpose: it finds points copied from one another, not points that lie
    // close.
    return a.mX == b.mX && a.mY == b.mY;
}

bool PolyBoxesMeet(const GRectBase<double>& a, const GRectBase<double>& b) {
    // Boxes that merely touch count as meeting. Both must have their lower corner first; a NaN
    // makes the answer false.
    return a.mX0 <= b.mX1 && b.mX0 <= a.mX1 && a.mY0 <= b.mY1 && b.mY0 <= a.mY1;
}

double BezierLengthAt(const GOPathPolygonsPoint& p0, const GOPathPolygonsPoint& p1, const GOPathPolygonsPoint& p2, const GOPathPolygonsPoint& p3,
                      double tolerance, int32_t depth) {
    const double polygon = PolyDistance(p0, p1) + PolyDistance(p1, p2) + PolyDistance(p2, p3);
    const double chord = PolyDistance(p0, p3);
    // A cubic is no shorter than its chord and no longer than its control polygon, so their
    // difference bounds the error. A non-finite length is returned as it is, and callers have to
    // test for it.
    if (polygon - chord <= tolerance || depth >= kMaxLengthHalvings || !std::isfinite(polygon))
        return polygon;
    const GOPathPolygonsPoint in[4] = {p0, p1, p2, p3};
    GOPathPolygonsPoint first[4];
    GOPathPolygonsPoint second[4];
    SplitCubicAtMidpoint(in, first, second);
    // Each half gets half the tolerance, so the errors of the parts add up to no more than the
    // whole allowed.
    return BezierLengthAt(first[0], first[1], first[2], first[3], tolerance / 2, depth + 1) +
           BezierLengthAt(second[0], second[1], second[2], second[3], tolerance / 2, depth + 1);
}

// The dash array as the dash walk uses it; empty when the path stays undashed.
std::vector<double> UsableDashes(const GTable<double>& array) {
    std::vector<double> dashes(array.GetElements(), array.GetElements() + array.GetCount());
    // A trailing pair of zeros adds nothing to the pattern: 3 2 0 0 becomes 3 2, and 0 0 becomes
    // empty, which means a solid stroke.
    while (dashes.size() >= 2 && dashes[dashes.size() - 1] == 0 && dashes[dashes.size() - 2] == 0)
        dashes.resize(dashes.size() - 2);
    // Even positions are the "on" entries of the first round: 0 4 turns into a dot of 1e-6 every 4
    // units. Since the first entry is then not zero, an accepted pattern has a positive period,
    // which the walking loops need in order to end.
    for (size_t i = 0; i < dashes.size(); i += 2) {
        if (dashes[i] == 0)
            dashes[i] = kZeroDashLength;
    }
    // A negative or non-finite entry has no pattern to walk: stroked solid.
    for (const double entry : dashes) {
        if (!(entry >= 0) || !std::isfinite(entry))
            return {};
    }
    return dashes;
}

// The walk through the dash entries.
struct DashState {
    const std::vector<double>* mDashes = nullptr;
    size_t mIndex = 0;
    // Kept apart from mIndex, because with an odd number of entries the same index is on in one
    // round and off in the next.
    bool mOn = true;
    // What remains of the current entry.
    double mLeft = 0;
    // One round through the entries with "on" first again.
    double mPeriod = 0;

    void Start(double phase) {
        mIndex = 0;
        mOn = true;
        mPeriod = 0;
        for (const double entry : *mDashes)
            mPeriod += entry;
        // With an odd count the second round swaps on and off, so the pattern repeats after two
        // rounds: a single 3 has period 6.
        if (mDashes->size() % 2 == 1)
            mPeriod *= 2;
        // For entries 3 2 the period is 5. Phase 4 passes the 3 and stands 1 into the gap, leaving
        // 1; phase -1 gives a remainder of -1, is raised to 4 and lands on the same spot.
        double rest = std::isfinite(phase) && mPeriod > 0 ? std::fmod(phase, mPeriod) : 0;
        if (rest < 0)
            rest += mPeriod;
        while ((*mDashes)[mIndex] < rest) {
            rest -= (*mDashes)[mIndex];
            Step();
        }
        mLeft = (*mDashes)[mIndex] - rest;
    }
    void Step() {
        mIndex = (mIndex + 1) % mDashes->size();
        mOn = !mOn;
        mLeft = (*mDashes)[mIndex];
    }
    // Advances without producing pieces.
    void Advance(double length) {
        if (!std::isfinite(length))
            return;
        // Drops whole periods, so a very long piece costs a few steps only. For entries 3 2 at
        // their start, length 24 becomes 8 + fmod(21, 5) = 9, and both lengths end in the gap with
        // 1 left.
        if (length > mLeft + mPeriod)
            length = mLeft + mPeriod + std::fmod(length - mLeft, mPeriod);
        while (length > mLeft) {
            length -= mLeft;
            Step();
        }
        mLeft -= length;
    }
};

// The polygon must hold at least one segment, because the first start point seeds the box. Control
// points are not looked at, which is enough for dashes, as these consist of lines.
GRectBase<double> PolygonBox(const GOHitPolygon& polygon) {
    GRectBase<double> box(polygon[0].mStart.mX, polygon[0].mStart.mY, polygon[0].mStart.mX,
                          polygon[0].mStart.mY);
    for (int32_t i = 0; i < polygon.GetCount(); ++i) {
        for (const GOPathPolygonsPoint& p : {polygon[i].mStart, polygon[i].mEnd}) {
            box.mX0 = std::min(box.mX0, p.mX);
            box.mY0 = std::min(box.mY0, p.mY);
            box.mX1 = std::max(box.mX1, p.mX);
            box.mY1 = std::max(box.mY1, p.mY);
        }
    }
    return box;
}

// The centre line of a polygon with a closed polygon's implied closing line stored.
GOHitPolygon WithClosingLine(const GOHitPolygon& polygon) {
    GOHitPolygon copy(polygon);
    // A polygon that already returns to its start gets no extra line. The index -1 marks the added
    // one as coming from no segment of the path. A closed polygon must not be empty here.
    if (copy.IsClosed() && !PolySame(copy[copy.GetCount() - 1].mEnd, copy[0].mStart))
        copy.AddLine(copy[copy.GetCount() - 1].mEnd, copy[0].mStart, GOHitSegment::kNearLine, -1);
    return copy;
}

// The dashes of one polygon appended to out; false when it has too many pieces to be dashed.
bool DashPolygon(const GOHitPolygon& source, const std::vector<double>& dashes, double phase,
                 const GRectBase<double>& searchBox, GOHitPolygonList& out) {
    const GOHitPolygon polygon = WithClosingLine(source);
    // Polygons already in the list belong to earlier calls; the removal below must not go past
    // this index.
    const int32_t firstOut = out.GetCount();
    DashState state;
    state.mDashes = &dashes;
    state.Start(phase);
    GOHitPolygon* current = nullptr;
    // The dash that received the very first piece, or null once it has been dropped; a later dash
    // does not take its place.
    GOHitPolygon* firstDash = nullptr;
    bool firstDashAtStart = false;
    int32_t pieces = 0;
    const auto finish = [&]() {
        if (current == nullptr)
            return;
        // A finished dash that cannot touch the search box is taken out again at once, so the list
        // holds just the dashes that matter.
        if (current->GetCount() == 0 || !PolyBoxesMeet(PolygonBox(*current), searchBox)) {
            // The polygon is about to be removed, and the step at the end would otherwise write
            // through a stale pointer.
            if (current == firstDash)
                firstDash = nullptr;
            for (int32_t i = out.GetCount() - 1; i >= firstOut; --i) {
                if (&out[i] == current) {
                    out.RemoveAt(i);
                    break;
                }
            }
        }
        current = nullptr;
    };
    const auto addPiece = [&](const GOPathPolygonsPoint& a, const GOPathPolygonsPoint& b, int32_t sourceIndex) {
        // The first piece after a gap opens a new dash. Pieces from consecutive segments go into
        // the same one, so a dash that bends round a corner gets a join there.
        if (current == nullptr) {
            current = &out.Append();
            if (firstDash == nullptr && pieces == 0) {
                firstDash = current;
                firstDashAtStart = PolySame(a, polygon[0].mStart);
            }
        }
        current->AddLine(a, b, GOHitSegment::kNearLine, sourceIndex);
        ++pieces;
    };
    for (int32_t i = 0; i < polygon.GetCount(); ++i) {
        const GOHitSegment& segment = polygon[i];
        // Such a segment is measured but not cut. The pattern moves on by its length, so the
        // dashes after it stand where they would if it had been drawn.
        if (segment.mKind != GOHitSegment::kNearLine) {
            const double length =
                segment.mKind == GOHitSegment::kFarCurve
                    ? BezierLength(segment.mStart, segment.mControl1, segment.mControl2,
                                   segment.mEnd, kDashMeasureTolerance)
                    : PolyDistance(segment.mStart, segment.mEnd);
            const bool wasOn = state.mOn;
            const size_t wasIndex = state.mIndex;
            state.Advance(length);
            // A dash cannot continue across an uncut segment. The current one is ended unless the
            // walk has stayed within a single gap, where there is none.
            if (wasOn != state.mOn || wasIndex != state.mIndex || state.mOn)
                finish();
            continue;
        }
        const double length = PolyDistance(segment.mStart, segment.mEnd);
        // An endless or undefined length cannot be walked, so the line is skipped and the pattern
        // stays where it was.
        if (!std::isfinite(length))
            continue;
        const GOPathPolygonsPoint d = PolySub(segment.mEnd, segment.mStart);
        const auto at = [&](double t) {
            // Maps a distance along the line to a point; a line of no length answers its start and
            // avoids the division by zero.
            return length > 0 ? PolyAdd(segment.mStart, PolyScale(d, t / length)) : segment.mStart;
        };
        double t = 0;
        // For entries 3 2 and a line from (0,0) to (10,0), this cuts 0 to 3 and 5 to 8, then stops
        // at 8 because the gap of 2 fits exactly. The comparison is strict, so an entry that ends
        // on the corner is carried into the next line with 0 left.
        while (length - t > state.mLeft) {
            const double next = t + state.mLeft;
            if (state.mOn) {
                addPiece(at(t), at(next), segment.mSourceIndex);
                finish();
            }
            if (pieces > kMaxDashPieces)
                return false;
            t = next;
            state.Step();
        }
        const double rest = length - t;
        // The dash stays open here, as it may go on in the next line. A line of no length inside
        // an "on" entry still leaves its point.
        if (state.mOn && (rest > 0 || length == 0))
            addPiece(at(t), segment.mEnd, segment.mSourceIndex);
        state.mLeft -= rest;
        if (pieces > kMaxDashPieces)
            return false;
    }
    finish();
    // A dash is an open polygon and would have no join at the start corner. A tiny lead piece,
    // laid along the closing segment into that corner, makes OutlinePolygon join the two
    // directions there.
    if (source.IsClosed() && firstDash != nullptr && firstDashAtStart &&
        out.GetCount() > firstOut) {
        const GOHitSegment& closing = polygon[polygon.GetCount() - 1];
        GOPathPolygonsPoint v = PolySub(closing.mStart, closing.mEnd);
        // An infinite difference would not shrink by halving and the loop would not end.
        if (std::isfinite(v.mX) && std::isfinite(v.mY)) {
            // A difference of (1, 0) is halved 17 times, down to about 7.6e-6.
            while (std::fabs(v.mX) > kStartJoinReach || std::fabs(v.mY) > kStartJoinReach)
                v = PolyScale(v, 0.5);
            GOHitSegment lead;
            lead.mStart = PolyAdd(polygon[0].mStart, v);
            lead.mEnd = polygon[0].mStart;
            lead.mSourceIndex = closing.mSourceIndex;
            firstDash->InsertAt(0, lead);
        }
    }
    return true;
}

// The circle of radius h around the origin as corner points, counter-clockwise from (h, 0).
std::vector<GOPathPolygonsPoint> CircleTemplate(double h, double tolerance) {
    const double k = h * kKappa;
    const GOPathPolygonsPoint quarter[4] = {GOPathPolygonsPoint(h, 0), GOPathPolygonsPoint(h, k), GOPathPolygonsPoint(k, h), GOPathPolygonsPoint(0, h)};
    // The same count serves all four quarters, since a turn changes nothing but the direction.
    const int32_t n = CurveSegmentCount(quarter[0], quarter[1], quarter[2], quarter[3], tolerance);
    std::vector<GOPathPolygonsPoint> points;
    points.reserve(size_t(4 * n));
    for (int32_t q = 0; q < 4; ++q) {
        // Each quarter is the first turned by q right angles.
        const auto turn = [q](const GOPathPolygonsPoint& p) {
            switch (q) {
            case 1:
                return GOPathPolygonsPoint(-p.mY, p.mX);
            case 2:
                return GOPathPolygonsPoint(-p.mX, -p.mY);
            case 3:
                return GOPathPolygonsPoint(p.mY, -p.mX);
            default:
                return p;
            }
        };
        GOHitPolygon piece;
        piece.AddFlattenedCurve(turn(quarter[0]), turn(quarter[1]), turn(quarter[2]),
                                turn(quarter[3]), n, -1);
        for (int32_t i = 0; i < piece.GetCount(); ++i)
            points.push_back(piece[i].mStart);
    }
    return points;
}

void AddClosedPolygon(GOHitPolygonList& out, const GOPathPolygonsPoint* corners, int32_t count) {
    GOHitPolygon& polygon = out.Append();
    // Room for the closing edge that the quadrilateral test adds for a while.
    polygon.Reserve(count);
    // Stores one line fewer than there are corners, three for a rectangle; the closed mark stands
    // for the last side.
    for (int32_t i = 0; i + 1 < count; ++i)
        polygon.AddLine(corners[i], corners[i + 1], GOHitSegment::kNearLine, -1);
    polygon.SetClosed(true);
}

void AddTemplateAt(GOHitPolygonList& out, const std::vector<GOPathPolygonsPoint>& circle, const GOPathPolygonsPoint& at) {
    std::vector<GOPathPolygonsPoint> moved;
    moved.reserve(circle.size());
    for (const GOPathPolygonsPoint& p : circle)
        moved.push_back(PolyAdd(p, at));
    // The circle is empty when neither the join nor the cap is round, and then nothing is added.
    if (moved.size() >= 2)
        AddClosedPolygon(out, moved.data(), int32_t(moved.size()));
}

// The offset (h dy, -h dx) / |d| of the direction d; zero for a zero direction.
GOPathPolygonsPoint OffsetOf(const GOPathPolygonsPoint& d, double h) {
    const double length = std::sqrt(d.mX * d.mX + d.mY * d.mY);
    // The negated test catches NaN as well as zero. For d = (3, 4) and h = 10 the result is (8,
    // -6), at right angles to d.
    if (!(length > 0))
        return GOPathPolygonsPoint();
    return GOPathPolygonsPoint(h * d.mY / length, -h * d.mX / length);
}

// The direction of segment i, or of its nearest neighbour with one when it has none.
GOPathPolygonsPoint DirectionOf(const GOHitPolygon& polygon, int32_t i) {
    const auto direction = [&](int32_t k) { return PolySub(polygon[k].mEnd, polygon[k].mStart); };
    const GOPathPolygonsPoint own = direction(i);
    if (own.mX != 0 || own.mY != 0)
        return own;
    const int32_t count = polygon.GetCount();
    // Segments that follow are tried before earlier ones, so a piece without length takes the
    // direction in which the path goes on.
    if (i < count - 1) {
        for (int32_t k = i + 1; k < count; ++k) {
            const GOPathPolygonsPoint d = direction(k);
            if (d.mX != 0 || d.mY != 0)
                return d;
        }
    }
    for (int32_t k = i - 1; k >= 0; --k) {
        const GOPathPolygonsPoint d = direction(k);
        if (d.mX != 0 || d.mY != 0)
            return d;
    }
    return GOPathPolygonsPoint();
}

// The miter corner: the outer edge lines through c1 (direction d1) and c2 (direction d2).
bool MiterPoint(const GOPathPolygonsPoint& c1, const GOPathPolygonsPoint& d1, const GOPathPolygonsPoint& c2, const GOPathPolygonsPoint& d2, GOPathPolygonsPoint& out) {
    const double det = d1.mX * d2.mY - d1.mY * d2.mX;
    // Parallel edges have no crossing, which also covers a direction of zero; the caller then
    // falls back to a bevel.
    if (det == 0 || !std::isfinite(det))
        return false;
    // For c1 (10,-1) with direction (10,0) and c2 (11,0) with direction (0,10), the determinant is
    // 100 and t is 0.1, which gives the corner (11,-1).
    const double t = ((c2.mX - c1.mX) * d2.mY - (c2.mY - c1.mY) * d2.mX) / det;
    out = PolyAdd(c1, PolyScale(d1, t));
    return std::isfinite(out.mX) && std::isfinite(out.mY);
}

void AddRoundJoin(GOHitPolygonList& out, const GOPathPolygonsPoint& o, const GOPathPolygonsPoint& c1, const GOPathPolygonsPoint& c2,
                  const std::vector<GOPathPolygonsPoint>& circle, double tolerance) {
    // Without two distinct points away from the centre there is no wedge to fill. This also keeps
    // the radii below from being zero.
    if (PolySame(c1, o) || PolySame(c2, o) || PolySame(c1, c2))
        return;
    GOHitPolygon& arc = out.Append();
    const auto done = [&arc]() {
        arc.SetClosed(true);
        return true;
    };
    // The two points are tried in both orders, and the first arc that succeeds is kept.
    if (FlattenArc(o, c1, c2, tolerance, arc, true) || FlattenArc(o, c2, c1, tolerance, arc, true))
        return (void)done();
    const double r = PolyDistance(c1, o);
    const double r2 = PolyDistance(c2, o);
    const GOPathPolygonsPoint u1 = PolyScale(PolySub(c1, o), 1 / r);
    const GOPathPolygonsPoint u2 = PolyScale(PolySub(c2, o), 1 / r2);
    const GOPathPolygonsPoint bisector = PolyAdd(u1, u2);
    const double length = std::hypot(bisector.mX, bisector.mY);
    // Next, the arc is tried as two halves that meet on the bisector. Exactly opposite points have
    // a bisector of zero and go on to the full circle.
    if (length > 0 && std::isfinite(length)) {
        const GOPathPolygonsPoint mid = PolyAdd(o, PolyScale(bisector, r / length));
        for (const bool forward : {true, false}) {
            // Clears what a failed attempt may have left in the polygon.
            arc.RemoveAll();
            const GOPathPolygonsPoint& from = forward ? c1 : c2;
            const GOPathPolygonsPoint& to = forward ? c2 : c1;
            if (FlattenArc(o, from, mid, tolerance, arc, true) &&
                FlattenArc(o, mid, to, tolerance, arc, false))
                return (void)done();
        }
    }
    // The unfinished arc is the last polygon in the list, so it is taken away before a whole
    // circle around the corner, which covers any wedge of that radius, replaces it.
    out.RemoveAt(out.GetCount() - 1);
    AddTemplateAt(out, circle, o);
}

void AddJoin(GOHitPolygonList& out, const GOHitSegment& previous, const GOPathPolygonsPoint& nPrevious,
             const GOHitSegment& segment, const GOPathPolygonsPoint& nCurrent, const GOGraphicsState& state,
             double h, const std::vector<GOPathPolygonsPoint>& circle, double tolerance) {
    const GOPathPolygonsPoint& p = previous.mStart;
    const GOPathPolygonsPoint& o = segment.mStart;
    const GOPathPolygonsPoint& e = segment.mEnd;
    // The sign of the cross product picks the outer side of the turn, where the two rectangles
    // leave a gap. For (0,0), (10,0), (10,10) and h = 1 the test is 0 <= -100, so the offsets are
    // added: c1 is (10,-1) and c2 is (11,0).
    const bool minus = (e.mX - o.mX) * (p.mY - o.mY) <= (p.mX - o.mX) * (e.mY - o.mY);
    const GOPathPolygonsPoint c1 = minus ? PolySub(o, nPrevious) : PolyAdd(o, nPrevious);
    const GOPathPolygonsPoint c2 = minus ? PolySub(o, nCurrent) : PolyAdd(o, nCurrent);
    const GOPathPolygonsPoint bevel[3] = {o, c1, c2};
    // Both lines stem from one path segment, so this is a bend within a curve. The plain triangle
    // closes the gap, and the join style is left for true corners.
    if (previous.mSourceIndex == segment.mSourceIndex) {
        AddClosedPolygon(out, bevel, 3);
        return;
    }
    switch (state.GetLineJoin()) {
    case kJoinBevel:
        AddClosedPolygon(out, bevel, 3);
        break;
    case kJoinMiter: {
        const double limit = state.GetMiterLimit();
        GOPathPolygonsPoint corner;
        // The distance from the corner to the joint, divided by h, equals miter length over line
        // width. In the right-angle case above it is 1.414, so a limit of 10 keeps the miter and a
        // limit of 1.2 gives a bevel.
        if (limit > 1 && MiterPoint(c1, PolySub(o, p), c2, PolySub(e, o), corner) &&
            PolyDistance(corner, o) < limit * h) {
            const GOPathPolygonsPoint miter[4] = {o, c1, corner, c2};
            AddClosedPolygon(out, miter, 4);
        } else {
            AddClosedPolygon(out, bevel, 3);
        }
        break;
    }
    case kJoinRound:
        AddRoundJoin(out, o, c1, c2, circle, tolerance);
        break;
    default:
        break;
    }
}

void OutlinePolygon(const GOHitPolygon& source, const GOGraphicsState& state, double h,
                    const std::vector<GOPathPolygonsPoint>& circle, GOHitPolygonList& out, double tolerance,
                    const GRectBase<double>* area) {
    if (source.GetCount() == 0)
        return;
    // A polygon whose ends all fall on its first start has no direction. It shows as a disc with
    // round caps and as nothing with other caps.
    bool point = true;
    for (int32_t i = 0; i < source.GetCount() && point; ++i)
        point = PolySame(source[i].mEnd, source[0].mStart);
    if (point) {
        if (state.GetLineCap() == kCapRound)
            AddTemplateAt(out, circle, source[0].mStart);
        return;
    }
    const GOHitPolygon polygon = WithClosingLine(source);
    const bool closed = source.IsClosed();
    const int32_t count = polygon.GetCount();
    std::vector<GOPathPolygonsPoint> offsets(static_cast<size_t>(count));
    std::vector<GOPathPolygonsPoint> directions(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Worked out for all segments in advance, because the first join of a closed polygon needs
        // the offset of the last segment.
        directions[size_t(i)] = DirectionOf(polygon, i);
        offsets[size_t(i)] = OffsetOf(directions[size_t(i)], h);
    }
    for (int32_t i = 0; i < count; ++i) {
        const GOHitSegment& segment = polygon[i];
        const GOPathPolygonsPoint& n = offsets[size_t(i)];
        const int32_t previousIndex = i > 0 ? i - 1 : count - 1;
        const bool joined = i > 0 || closed;
        // A far piece's stroke, and the join between two far pieces, cannot reach the area.
        const bool far =
            segment.mKind != GOHitSegment::kNearLine ||
            (area != nullptr &&
             !PolyBoxesMeet(GRectBase<double>(std::min(segment.mStart.mX, segment.mEnd.mX),
                                              std::min(segment.mStart.mY, segment.mEnd.mY),
                                              std::max(segment.mStart.mX, segment.mEnd.mX),
                                              std::max(segment.mStart.mY, segment.mEnd.mY)),
                            *area));
        const GOPathPolygonsPoint& o = segment.mStart;
        const bool joinNear =
            area != nullptr
                ? o.mX >= area->mX0 && o.mX <= area->mX1 && o.mY >= area->mY0 && o.mY <= area->mY1
                : !far || polygon[previousIndex].mKind == GOHitSegment::kNearLine;
        // For (0,0) to (10,0) and h = 1 the offset is (0,-1), and the corners are (0,-1), (0,1),
        // (10,1), (10,-1).
        const GOPathPolygonsPoint corners[4] = {PolyAdd(segment.mStart, n), PolySub(segment.mStart, n),
                                  PolySub(segment.mEnd, n), PolyAdd(segment.mEnd, n)};
        if (!far)
            AddClosedPolygon(out, corners, 4);
        const GOPathPolygonsPoint& d = directions[size_t(i)];
        const double length = std::sqrt(d.mX * d.mX + d.mY * d.mY);
        if (!closed && length > 0) {
            const GOPathPolygonsPoint u = PolyScale(d, 1 / length);
            if (i == 0)
                AddCap(out, segment.mStart, u, PolyAdd(segment.mStart, n),
                       PolySub(segment.mStart, n), h, state, tolerance);
            // AddCap expects a direction that points into the line, so at the far end it is
            // reversed and the sides change places with it.
            if (i == count - 1)
                AddCap(out, segment.mEnd, PolyScale(u, -1), PolySub(segment.mEnd, n),
                       PolyAdd(segment.mEnd, n), h, state, tolerance);
        }
        if (joined && joinNear)
            AddJoin(out, polygon[previousIndex], offsets[size_t(previousIndex)], segment, n, state,
                    h, circle, tolerance);
    }
}

} // namespace

int32_t CurveSegmentCount(const GPointBase<double>& p0, const GPointBase<double>& p1,
                          const GPointBase<double>& p2, const GPointBase<double>& p3,
                          double tolerance) {
    const double dx1 = p0.mX - 2 * p1.mX + p2.mX;
    const double dx2 = p1.mX - 2 * p2.mX + p3.mX;
    const double dy1 = p0.mY - 2 * p1.mY + p2.mY;
    const double dy2 = p1.mY - 2 * p2.mY + p3.mY;
    // The larger second difference of each axis, added up, bounds how strongly the curve bends.
    const double spread =
        std::max(std::fabs(dy1), std::fabs(dy2)) + std::max(std::fabs(dx1), std::fabs(dx2));
    // The distance between a cubic and n equal chords is at most 0.75 * spread / n². A quarter
    // circle of radius 10 has a spread of about 8.95, so a tolerance of 0.1 gives sqrt(67.2) + 1,
    // cut to 9.
    const double n = std::floor(std::sqrt(0.75 * spread / tolerance) + 1);
    // NaN and straight curves give two pieces. The limits are applied before the conversion,
    // because casting a double that does not fit an int32_t is undefined.
    if (std::isnan(n) || n < 2)
        return 2;
    if (n > kMaxCurvePieces)
        return kMaxCurvePieces;
    return int32_t(n);
}

double BezierLength(const GPointBase<double>& p0, const GPointBase<double>& p1,
                    const GPointBase<double>& p2, const GPointBase<double>& p3, double tolerance) {
    return BezierLengthAt(p0, p1, p2, p3, tolerance, 0);
}

// All records go into the one polygon passed in; a later moveto just sets a new current point.
// Drawn segments are numbered from 1, and movetos and closepaths take no number.
void AppendSubpathSegments(const GBuffer& segments, GOHitPolygon& polygon) {
    GOPathSegmentReader reader(segments);
    GOPathPolygonsPoint current;
    GOPathPolygonsPoint start;
    bool lonePoint = false;
    int32_t sourceIndex = 0;
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            current = start = reader.GetPoint();
            lonePoint = true;
            break;
        case GOPathSegmentReader::kRect: {
            const GOPathPolygonsPoint corner = reader.GetPoint();
            const GOPathPolygonsPoint size = reader.GetRectSize();
            const GOPathPolygonsPoint corners[4] = {corner, GOPathPolygonsPoint(corner.mX + size.mX, corner.mY),
                                      GOPathPolygonsPoint(corner.mX + size.mX, corner.mY + size.mY),
                                      GOPathPolygonsPoint(corner.mX, corner.mY + size.mY)};
            // Corner (1,2) with size (4,3) gives the lines to (5,2), (5,5) and (1,5). The fourth
            // side is not stored; each line carries the closed mark instead.
            for (int32_t i = 0; i < 3; ++i) {
                polygon.AddLine(corners[i], corners[i + 1], GOHitSegment::kNearLine,
                                sourceIndex + 1 + i);
                polygon[polygon.GetCount() - 1].mClosed = 1;
            }
            sourceIndex += 3;
            current = start = corner;
            lonePoint = false;
            break;
        }
        case GOPathSegmentReader::kLineTo:
            polygon.AddLine(current, reader.GetPoint(), GOHitSegment::kNearLine, ++sourceIndex);
            current = reader.GetPoint();
            lonePoint = false;
            break;
        case GOPathSegmentReader::kCurveTo:
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY: {
            GOHitSegment segment;
            segment.mStart = current;
            if (reader.GetOpcode() == GOPathSegmentReader::kCurveTo) {
                reader.GetCurvePoints(segment.mControl1, segment.mControl2, segment.mEnd);
            } else if (reader.GetOpcode() == GOPathSegmentReader::kCurveToV) {
                reader.GetTwoPoints(segment.mControl2, segment.mEnd);
                // This form has no first control point of its own: the current point serves. In
                // the branch below the end point serves as the second one.
                segment.mControl1 = current;
            } else {
                reader.GetTwoPoints(segment.mControl1, segment.mEnd);
                segment.mControl2 = segment.mEnd;
            }
            segment.mKind = GOHitSegment::kFarCurve;
            segment.mSourceIndex = ++sourceIndex;
            polygon.Append(segment);
            current = segment.mEnd;
            lonePoint = false;
            break;
        }
        case GOPathSegmentReader::kClosePath:
            // A moveto closed at once leaves a line of no length, which OutlinePolygon turns into
            // a disc when the caps are round. A moveto without closepath leaves nothing.
            if (lonePoint)
                polygon.AddLine(current, current, GOHitSegment::kNearLine, sourceIndex);
            lonePoint = false;
            polygon.SetClosed(true);
            // A segment after the closepath starts from the sub-path's first point.
            current = start;
            break;
        default:
            break;
        }
    }
}

void ApplyDashPattern(const GOHitPolygonList& polygons, GOHitPolygonList& out,
                      const GOGraphicsState& state, const GRectBase<double>& searchBox) {
    const std::vector<double> dashes = UsableDashes(state.GetDashArray());
    for (int32_t i = 0; i < polygons.GetCount(); ++i) {
        if (polygons[i].GetCount() == 0)
            continue;
        const int32_t before = out.GetCount();
        // The pattern starts anew at the dash phase for each polygon. Success may add nothing at
        // all, when the dashes all lie outside the search box.
        if (!dashes.empty() &&
            DashPolygon(polygons[i], dashes, state.GetDashPhase(), searchBox, out))
            continue;
        // Takes back the dashes made before the limit was hit, so the polygon does not appear both
        // in part and whole.
        while (out.GetCount() > before)
            out.RemoveAt(out.GetCount() - 1);
        out.Append(new GOHitPolygon(polygons[i]));
    }
}

void BuildStrokeOutline(const GOHitPolygonList& polygons, const GOGraphicsState& state,
                        GOHitPolygonList& out, double tolerance,
                        const GRectBase<double>* searchArea) {
    // A negative width counts by its size.
    const double h = std::fabs(state.GetLineWidth()) / 2;
    std::vector<GOPathPolygonsPoint> circle;
    // The circle depends on width and tolerance alone, so it is built once and shared by all
    // polygons.
    if (state.GetLineJoin() == kJoinRound || state.GetLineCap() == kCapRound)
        circle = CircleTemplate(h, tolerance);
    for (int32_t i = 0; i < polygons.GetCount(); ++i)
        OutlinePolygon(polygons[i], state, h, circle, out, tolerance, searchArea);
}

// Direction is a unit vector from the end into the line, and side1 and side2 are the corners of
// the line's rectangle at that end. The cap reaches outwards by half the width.
void AddCap(GOHitPolygonList& out, const GPointBase<double>& end,
            const GPointBase<double>& direction, const GPointBase<double>& side1,
            const GPointBase<double>& side2, double halfWidth, const GOGraphicsState& state,
            double tolerance) {
    const GOPathPolygonsPoint back = PolyScale(direction, halfWidth);
    if (state.GetLineCap() == kCapSquare) {
        // For the end (0,0), direction (1,0) and half width 1, the corners are (0,-1), (-1,-1),
        // (-1,1) and (0,1).
        const GOPathPolygonsPoint corners[4] = {side1, PolySub(side1, back), PolySub(side2, back), side2};
        AddClosedPolygon(out, corners, 4);
        return;
    }
    if (state.GetLineCap() != kCapRound)
        return;
    const GOPathPolygonsPoint tip = PolySub(end, back);
    const double k = kKappa;
    const GOPathPolygonsPoint n = PolySub(side1, end);
    GOHitPolygon& polygon = out.Append();
    // Two quarter curves run from side1 over the tip to side2. With the same numbers the first has
    // the points (0,-1), (-0.55,-1), (-1,-0.55) and (-1,0).
    const GOPathPolygonsPoint q1[4] = {side1, PolySub(side1, PolyScale(back, k)), PolyAdd(tip, PolyScale(n, k)),
                         tip};
    const GOPathPolygonsPoint q2[4] = {tip, PolySub(tip, PolyScale(n, k)), PolySub(side2, PolyScale(back, k)),
                         side2};
    polygon.AddFlattenedCurve(q1[0], q1[1], q1[2], q1[3],
                              CurveSegmentCount(q1[0], q1[1], q1[2], q1[3], tolerance), -1);
    polygon.AddFlattenedCurve(q2[0], q2[1], q2[2], q2[3],
                              CurveSegmentCount(q2[0], q2[1], q2[2], q2[3], tolerance), -1);
    // The implied closing line runs straight across the end of the stroke, from side2 back to
    // side1.
    polygon.SetClosed(true);
}
