/*
 * Decides whether a quadrilateral touches a painted path by flattening the path into polygons and
 * testing the fill first, then the stroke. The polygons stay in the path's own space: the quad's
 * corners come to them through the inverse matrix, and edges are mapped forward only to test
 * whether they lie inside the quad. A stroke is dashed if needed, turned into outline polygons and
 * sent through the same polygon test as the fill, in mode 2. The stroke test edits the polygon
 * list it is given, so the fill has to be tested before it.
 */
#include "model/content/GOPathOperations.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOHitPolygon.h"
#include "model/resources/GOHitPolygonList.h"
#include "model/resources/GOPathPolygons.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kModeNonZero = 0;
constexpr int32_t kModeEvenOdd = 1;
constexpr int32_t kModeOutline = 2;
constexpr int32_t kRoundCap = 1;
constexpr int32_t kMiterJoinKind = 0;
constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kMaxArcPieces = 10000;

using Point = GPointBase<double>;

Point MapThrough(const GMatrix& m, const Point& p) {
    return Point(m.mA * p.mX + m.mC * p.mY + m.mE, m.mB * p.mX + m.mD * p.mY + m.mF);
}

GRectBase<double> SegmentBox(const Point& a, const Point& b) {
    return GRectBase<double>(std::min(a.mX, b.mX), std::min(a.mY, b.mY), std::max(a.mX, b.mX),
                             std::max(a.mY, b.mY));
}

bool OperationBoxesMeet(const GRectBase<double>& a, const GRectBase<double>& b) {
    // The comparisons are inclusive, so boxes that share only an edge or a corner meet. Horizontal
    // and vertical segments, whose boxes have no area, depend on this.
    return a.mX0 <= b.mX1 && b.mX0 <= a.mX1 && a.mY0 <= b.mY1 && b.mY0 <= a.mY1;
}

GRectBase<double> QuadBox(const Point* corners) {
    GRectBase<double> box(corners[0].mX, corners[0].mY, corners[0].mX, corners[0].mY);
    for (int32_t i = 1; i < 4; ++i) {
        box.mX0 = std::min(box.mX0, corners[i].mX);
        box.mY0 = std::min(box.mY0, corners[i].mY);
        box.mX1 = std::max(box.mX1, corners[i].mX);
        box.mY1 = std::max(box.mY1, corners[i].mY);
    }
    return box;
}

// A near edge mapped through the matrix with its whole box inside the quadrilateral.
bool EdgeBoxInsideQuad(const GQuad& quad, const GMatrix& matrix, const GOHitSegment& edge) {
    const GRectBase<double> box =
        SegmentBox(MapThrough(matrix, edge.mStart), MapThrough(matrix, edge.mEnd));
    return quad.Contains(Point(box.mX0, box.mY0)) && quad.Contains(Point(box.mX1, box.mY0)) &&
           quad.Contains(Point(box.mX1, box.mY1)) && quad.Contains(Point(box.mX0, box.mY1));
}

// The crossing of the edge with the ray from the point towards increasing x: +1 upwards, -1
// downwards, 0 none.
int32_t RayCrossing(const Point& a, const Point& b, const Point& point) {
    // An end exactly at the ray's height counts as above. With the point at y = 5, an edge from y
    // 0 to 5 counts and the next one from 5 to 10 does not, so a shared vertex is counted once. A
    // horizontal edge has both ends on one side and never counts.
    const bool aAbove = a.mY >= point.mY;
    const bool bAbove = b.mY >= point.mY;
    if (aAbove == bAbove)
        return 0;
    bool crosses;
    // Ends both to the right or both to the left settle the question without arithmetic. Otherwise
    // the edge's x at the ray's height is interpolated; the divisor cannot be zero, because the
    // ends lie on different sides of the ray.
    if (a.mX >= point.mX && b.mX >= point.mX)
        crosses = true;
    else if (a.mX < point.mX && b.mX < point.mX)
        crosses = false;
    else
        crosses = a.mX + (point.mY - a.mY) * (b.mX - a.mX) / (b.mY - a.mY) >= point.mX;
    if (!crosses)
        return 0;
    return b.mY > a.mY ? 1 : -1;
}

// The crossing count of one polygon is odd.
bool PointInsidePolygon(const GOHitPolygon& polygon, const Point& point) {
    int32_t crossings = 0;
    for (int32_t k = 0; k < polygon.GetCount(); ++k)
        crossings += RayCrossing(polygon[k].mStart, polygon[k].mEnd, point) != 0 ? 1 : 0;
    return crossings % 2 == 1;
}

// Gathers the signed winding and the plain crossing count in one pass over all polygons. For two
// nested squares wound the same way, a point in the inner one has winding 2 and total 2: inside
// under mode 0, outside under mode 1.
bool PointInsidePolygons(const GOHitPolygonList& polygons, const Point& point, int32_t mode) {
    int32_t winding = 0;
    int32_t total = 0;
    for (int32_t i = 0; i < polygons.GetCount(); ++i) {
        const GOHitPolygon& polygon = polygons[i];
        int32_t crossings = 0;
        for (int32_t k = 0; k < polygon.GetCount(); ++k) {
            const int32_t crossing = RayCrossing(polygon[k].mStart, polygon[k].mEnd, point);
            winding += crossing;
            crossings += crossing != 0 ? 1 : 0;
        }
        // In mode 2 a polygon decides by its own parity, so overlapping pieces of a stroke outline
        // cannot cancel each other out.
        if (mode == kModeOutline && crossings % 2 == 1)
            return true;
        total += crossings;
    }
    if (mode == kModeNonZero)
        return winding != 0;
    if (mode == kModeEvenOdd)
        return total % 2 == 1;
    return false;
}

// Needs at least one segment, since polygon[0] seeds the box. After the first start only segment
// ends are read, which relies on each segment beginning where the one before it ended.
GRectBase<double> PolygonBounds(const GOHitPolygon& polygon) {
    GRectBase<double> box(polygon[0].mStart.mX, polygon[0].mStart.mY, polygon[0].mStart.mX,
                          polygon[0].mStart.mY);
    for (int32_t k = 0; k < polygon.GetCount(); ++k) {
        const Point& p = polygon[k].mEnd;
        box.mX0 = std::min(box.mX0, p.mX);
        box.mY0 = std::min(box.mY0, p.mY);
        box.mX1 = std::max(box.mX1, p.mX);
        box.mY1 = std::max(box.mY1, p.mY);
    }
    return box;
}

bool BoxWithin(const GRectBase<double>& inner, const GRectBase<double>& outer) {
    return inner.mX0 >= outer.mX0 && inner.mX1 <= outer.mX1 && inner.mY0 >= outer.mY0 &&
           inner.mY1 <= outer.mY1;
}

// Expects the closing edges to be in place already. It looks in turn for an edge lying inside the
// quad, a side of the quad crossing an edge, and the quad lying inside the painted area; the first
// two catch partial overlap, the last a quad with no edge near it.
bool QuadTouchesClosedPolygons(const GQuad& quad, const GMatrix& matrix, int32_t mode,
                               const GOHitPolygonList& polygons) {
    // An edge box inside the quad lies inside the quad's box: that cheaper test comes first.
    const GRectBase<double> quadBox = QuadBox(quad.mPoints);
    for (int32_t i = 0; i < polygons.GetCount(); ++i) {
        const GOHitPolygon& polygon = polygons[i];
        for (int32_t k = 0; k < polygon.GetCount(); ++k) {
            if (polygon[k].mKind != GOHitSegment::kNearLine)
                continue;
            const GRectBase<double> box = SegmentBox(MapThrough(matrix, polygon[k].mStart),
                                                     MapThrough(matrix, polygon[k].mEnd));
            if (BoxWithin(box, quadBox) && EdgeBoxInsideQuad(quad, matrix, polygon[k]))
                return true;
        }
    }
    GMatrix inverse;
    matrix.Inverted(inverse);
    Point corners[4];
    // From here on the work is done in the polygons' space: mapping four corners back costs less
    // than mapping every edge forward.
    for (int32_t i = 0; i < 4; ++i)
        corners[i] = MapThrough(inverse, quad.mPoints[i]);
    const GRectBase<double> mappedBox = QuadBox(corners);
    for (int32_t i = 0; i < polygons.GetCount(); ++i) {
        // No edge of a polygon whose box misses the quad's can cross the quad, and in mode 2
        // (each polygon on its own) the quad's corner cannot lie inside it.
        if (polygons[i].GetCount() == 0 ||
            !OperationBoxesMeet(PolygonBounds(polygons[i]), mappedBox))
            continue;
        for (int32_t k = 0; k < 4; ++k) {
            // The modulo joins corner 3 back to corner 0, so all four sides are tested.
            if (SegmentCrossesPolygon(polygons[i], corners[k], corners[(k + 1) % 4]))
                return true;
        }
        if (mode == kModeOutline && PointInsidePolygon(polygons[i], corners[0]))
            return true;
    }
    // With no crossing found, one corner stands for the whole quad. Modes 0 and 1 must count all
    // polygons together, including those skipped above, because a hole comes from the combination
    // of its outlines.
    return mode != kModeOutline && PointInsidePolygons(polygons, corners[0], mode);
}

// The flatness in the path's own units that keeps the flattened outline within the given
// flatness once the matrix maps it: divided by the largest stretch of the matrix. A matrix that
// stretches nothing (or not finitely) keeps the flatness as given.
double PathSpaceFlatness(const GMatrix& m, double flatness) {
    // p, q and r are the products of the matrix rows with themselves and each other, and the
    // stretch is the root of the larger eigenvalue they give. For a scale of 2 by 3, p = 4, q = 9
    // and r = 0, so the root of 6.5 + 2.5 is 3 and a flatness of 0.3 becomes 0.1.
    const double p = m.mA * m.mA + m.mB * m.mB;
    const double q = m.mC * m.mC + m.mD * m.mD;
    const double r = m.mA * m.mC + m.mB * m.mD;
    const double stretch = std::sqrt((p + q) / 2 + std::sqrt((p - q) * (p - q) / 4 + r * r));
    if (!std::isfinite(stretch) || stretch <= 0)
        return flatness;
    const double mapped = flatness / stretch;
    // The division can still underflow to zero or overflow; the given flatness is then kept, as a
    // zero would end up as a divisor when curves are cut into steps.
    return mapped > 0 && std::isfinite(mapped) ? mapped : flatness;
}

} // namespace

bool PathTouchesQuad(const GQuad& quad, const GOPath& path, double flatness) {
    const bool filled = path.IsFilled();
    const bool stroked = path.IsStroked();
    if (!filled && !stroked)
        return false;
    // The flatness holds in the space the quadrilateral is given in: the path flattens to it
    // after its matrix.
    flatness = PathSpaceFlatness(path.GetMatrix(), flatness);
    GOHitPolygonList polygons;
    // The polygons are built once and serve both the fill and the stroke test.
    polygons.BuildFromPath(QuadBox(quad.mPoints), path, flatness);
    if (polygons.IsEmpty())
        return false;
    bool hit = false;
    if (filled) {
        const int32_t mode = path.GetLinePart()->GetFillMode() == GOLineState::kEvenOdd
                                 ? kModeEvenOdd
                                 : kModeNonZero;
        // QuadTouchesPolygons restores the list before it returns, so the stroke test below sees
        // the outline without the fill's closing lines.
        hit = QuadTouchesPolygons(quad, path.GetMatrix(), mode, polygons);
        if (hit)
            return true;
    }
    if (stroked) {
        GOGraphicsState state;
        path.FillGraphicsState(state);
        hit = StrokeTouchesQuad(quad, state, polygons, flatness);
    }
    return hit;
}

// Filling treats an open sub-path as closed, so every polygon with segments gets a line back to
// its start for the length of the test. The indices of those polygons are recorded, because empty
// ones get no line and must not lose one afterwards.
bool QuadTouchesPolygons(const GQuad& quad, const GMatrix& matrix, int32_t mode,
                         GOHitPolygonList& polygons) {
    GTable<int32_t> closed;
    for (int32_t i = 0; i < polygons.GetCount(); ++i) {
        GOHitPolygon& polygon = polygons[i];
        if (polygon.GetCount() == 0)
            continue;
        // A polygon that already ends at its start receives a zero-length line; both its ends lie
        // on one side of any ray, so the crossing counts do not change.
        polygon.AddLine(polygon[polygon.GetCount() - 1].mEnd, polygon[0].mStart,
                        GOHitSegment::kNearLine, -1);
        closed.Append(i);
    }
    const bool hit = QuadTouchesClosedPolygons(quad, matrix, mode, polygons);
    // Nothing may return between adding the lines and this loop, or the caller's polygons would
    // keep the extra edges and a later stroke test would treat them as drawn.
    for (int32_t i = 0; i < closed.GetCount(); ++i)
        polygons[closed[i]].RemoveLast();
    return hit;
}

// Works on the centre line in the path's space, where the line width applies before the matrix.
// The caller's list may lose its degenerate pieces here and does not get them back.
bool StrokeTouchesQuad(const GQuad& quad, const GOGraphicsState& state, GOHitPolygonList& polygons,
                       double flatness) {
    const GMatrix& matrix = state.GetMatrix();
    GMatrix inverse;
    matrix.Inverted(inverse);
    // Under a round cap a piece of no length still paints a dot, so such pieces are dropped only
    // for the other caps.
    if (state.GetLineCap() != kRoundCap)
        RemoveDegenerateEdges(polygons);
    // h is how far the stroke is taken to reach from its centre line. A miter tip can stand out by
    // the miter limit times half the width: width 2 and limit 10 give h = 10 instead of 1.
    double h = std::fabs(state.GetLineWidth()) / 2;
    if (state.GetLineJoin() == kMiterJoinKind)
        h *= std::fabs(state.GetMiterLimit());
    Point corners[4];
    for (int32_t i = 0; i < 4; ++i)
        corners[i] = MapThrough(inverse, quad.mPoints[i]);
    // The box of the quad in path space, grown by h on every side, is the area handed to the dash
    // and outline steps.
    GRectBase<double> area = QuadBox(corners);
    area.mX0 -= h;
    area.mY0 -= h;
    area.mX1 += h;
    area.mY1 += h;
    GOHitPolygonList dashed;
    GOHitPolygonList* centre = &polygons;
    // Dashing has to come before outlining: the pattern cuts the centre line, and the outline is
    // then built around what is left of it.
    if (state.GetDashArray().GetCount() > 0) {
        ApplyDashPattern(polygons, dashed, state, area);
        centre = &dashed;
    }
    if (centre->IsEmpty())
        return false;
    GOHitPolygonList outlines;
    BuildStrokeOutline(*centre, state, outlines, flatness, &area);
    // Mode 2 is needed because the outline may consist of overlapping polygons, where touching a
    // single one is a hit.
    return QuadTouchesPolygons(quad, matrix, kModeOutline, outlines);
}

void RemoveDegenerateEdges(GOHitPolygonList& polygons) {
    const double tolerance = GComparisonTolerance::GetTolerance();
    for (int32_t i = 0; i < polygons.GetCount(); ++i) {
        GOHitPolygon& polygon = polygons[i];
        const bool closed = polygon.IsClosed();
        // Going backwards, a removal shifts only pieces that were already examined. A polygon may
        // lose all its pieces, but it stays in the list, so the polygon indices do not move.
        for (int32_t k = polygon.GetCount() - 1; k >= 0; --k) {
            const GOHitSegment& edge = polygon[k];
            // A curve kept whole can start and end at one point and still loop away from it, so
            // coinciding ends do not make it degenerate.
            if (edge.mKind != GOHitSegment::kFarCurve &&
                std::fabs(edge.mStart.mX - edge.mEnd.mX) <= tolerance &&
                std::fabs(edge.mStart.mY - edge.mEnd.mY) <= tolerance)
                polygon.RemoveAt(k);
        }
        // The closed flag lives on the first piece: it stays with the polygon.
        polygon.SetClosed(closed);
    }
}

bool SegmentCrossesPolygon(const GOHitPolygon& polygon, const GPointBase<double>& a,
                           const GPointBase<double>& b) {
    const GRectBase<double> abBox = SegmentBox(a, b);
    for (int32_t i = 0; i < polygon.GetCount(); ++i) {
        const GOHitSegment& edge = polygon[i];
        if (edge.mKind != GOHitSegment::kNearLine)
            continue;
        const Point& p = edge.mStart;
        const Point& q = edge.mEnd;
        if (!OperationBoxesMeet(SegmentBox(p, q), abBox))
            continue;
        // Solves for the meeting point of the two lines without dividing: s/d is the position
        // along p to q, u/d along a to b. For a (0,0), b (4,0), p (1,-1), q (1,1): d = -8, s = -4,
        // u = -2, so they meet halfway along the edge and a quarter along ab.
        const double d = (a.mX - b.mX) * (q.mY - p.mY) - (a.mY - b.mY) * (q.mX - p.mX);
        // Parallel directions or a segment of no length. The boxes were found to meet just above,
        // and that alone decides here.
        if (d == 0)
            return true;
        const double s = (p.mX - a.mX) * (a.mY - b.mY) - (p.mY - a.mY) * (a.mX - b.mX);
        const double u = (p.mY - a.mY) * (q.mX - p.mX) - (p.mX - a.mX) * (q.mY - p.mY);
        // Both positions must lie in 0 to 1 with the ends included. Multiplying through by d turns
        // the inequalities round when d is negative, hence the two forms.
        if (d > 0 ? (s >= 0 && s <= d && u >= 0 && u <= d) : (s <= 0 && s >= d && u <= 0 && u >= d))
            return true;
    }
    return false;
}

// The input is read through references while the results are written, so neither output array may
// overlap in. With x values 0, 0, 8, 8 the halves are 0, 0, 2, 4 and 4, 6, 8, 8.
void SplitCubicAtMidpoint(const GPointBase<double> in[4], GPointBase<double> first[4],
                          GPointBase<double> second[4]) {
    const auto mix = [](double p0, double c1, double c2, double p3, double w0, double w1, double w2,
                        double w3, double divisor) {
        return (w0 * p0 + w1 * c1 + w2 * c2 + w3 * p3) / divisor;
    };
    const Point& p0 = in[0];
    const Point& c1 = in[1];
    const Point& c2 = in[2];
    const Point& p3 = in[3];
    const Point middle(mix(p0.mX, c1.mX, c2.mX, p3.mX, 1, 3, 3, 1, 8),
                       mix(p0.mY, c1.mY, c2.mY, p3.mY, 1, 3, 3, 1, 8));
    first[0] = p0;
    first[1] = Point((p0.mX + c1.mX) / 2, (p0.mY + c1.mY) / 2);
    first[2] = Point(mix(p0.mX, c1.mX, c2.mX, p3.mX, 1, 2, 1, 0, 4),
                     mix(p0.mY, c1.mY, c2.mY, p3.mY, 1, 2, 1, 0, 4));
    first[3] = middle;
    // Both halves take the same computed middle, so they join without a gap.
    second[0] = middle;
    second[1] = Point(mix(p0.mX, c1.mX, c2.mX, p3.mX, 0, 1, 2, 1, 4),
                      mix(p0.mY, c1.mY, c2.mY, p3.mY, 0, 1, 2, 1, 4));
    second[2] = Point((c2.mX + p3.mX) / 2, (c2.mY + p3.mY) / 2);
    second[3] = p3;
}

bool FlattenArc(const GPointBase<double>& centre, const GPointBase<double>& start,
                const GPointBase<double>& end, double flatness, GOHitPolygon& polygon,
                bool addRadius) {
    const double a1 = std::atan2(start.mY - centre.mY, start.mX - centre.mX);
    const double a2 = std::atan2(end.mY - centre.mY, end.mX - centre.mX);
    double sweep = a2 - a1;
    // atan2 answers between -pi and pi, so an arc across the negative x axis gives a negative
    // difference: from 170 to -170 degrees it is -340, and adding a full turn gives the true 20.
    if (sweep < 0)
        sweep += 2 * kPi;
    else if (sweep > 2 * kPi)
        sweep -= 2 * kPi;
    // Written as a negated range so that a sweep that is not a number is refused too. This comes
    // before anything is added, so the polygon is unchanged on failure.
    if (!(sweep >= 0 && sweep <= kPi / 2))
        return false;
    if (addRadius)
        polygon.AddLine(centre, start, GOHitSegment::kNearLine, -1);
    const double r = std::hypot(start.mX - centre.mX, start.mY - centre.mY);
    // The usual handle length for an arc drawn as one cubic, about 0.5523 for a quarter of a unit
    // circle. The handles run along the tangents, forwards from start and backwards from end, and
    // the curve finishes exactly at the given end.
    const double k = 4.0 / 3.0 * r * std::tan(sweep / 4);
    const Point c1(start.mX + k * std::cos(a1 + kPi / 2), start.mY + k * std::sin(a1 + kPi / 2));
    const Point c2(end.mX + k * std::cos(a2 - kPi / 2), end.mY + k * std::sin(a2 - kPi / 2));
    // The second differences of the control points bound how far a chord can stray from the curve.
    // For a quarter circle of radius 100 and flatness 0.1, ex and ey are each about 44.8, which
    // gives 26 pieces.
    const double ex =
        std::max(std::fabs(start.mX - 2 * c1.mX + c2.mX), std::fabs(c1.mX - 2 * c2.mX + end.mX));
    const double ey =
        std::max(std::fabs(start.mY - 2 * c1.mY + c2.mY), std::fabs(c1.mY - 2 * c2.mY + end.mY));
    const double steps = std::floor(std::sqrt(0.75 * (ex + ey) / flatness) + 1);
    int32_t n = 2;
    // The limit is compared while the value is still a double, since converting one too large for
    // int32_t is undefined. A value that is not a number fails both tests and leaves two pieces.
    if (steps > kMaxArcPieces)
        n = kMaxArcPieces;
    else if (steps > 2)
        n = int32_t(steps);
    polygon.AddFlattenedCurve(start, c1, c2, end, n, -1);
    return true;
}
