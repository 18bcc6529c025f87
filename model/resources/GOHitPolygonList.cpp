/*
 * Turns a path into hit-test polygons, keeping just the sub-paths that can matter for a search
 * rectangle. BuildFromPath moves that rectangle into the path's own space, widens it by the reach
 * of the stroke, and runs AppendNearSubPath on one freshly appended polygon per sub-path; a
 * polygon reported as irrelevant is taken out again. A single running segment number passes
 * through the whole build, so pieces can be traced back to their place in the path. The list holds
 * plain pointers to polygons it owns, so copying, removing and destroying go through explicit new
 * and delete here.
 */
#include "model/resources/GOHitPolygonList.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GRectBase.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOHitPolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kMiterJoin = 0;

// The bounds are inclusive: boxes that share only an edge or a corner still meet. A box without
// width or height, as a horizontal line has, can therefore meet the search box as well.
bool ListBoxesMeet(const GRectBase<double>& a, const GRectBase<double>& b) {
    return a.mX0 <= b.mX1 && b.mX0 <= a.mX1 && a.mY0 <= b.mY1 && b.mY0 <= a.mY1;
}

bool ListBoxHolds(const GRectBase<double>& box, const GPointBase<double>& point) {
    return point.mX >= box.mX0 && point.mX <= box.mX1 && point.mY >= box.mY0 && point.mY <= box.mY1;
}

void ListBoxInclude(GRectBase<double>& box, const GPointBase<double>& point) {
    box.mX0 = std::min(box.mX0, point.mX);
    box.mY0 = std::min(box.mY0, point.mY);
    box.mX1 = std::max(box.mX1, point.mX);
    box.mY1 = std::max(box.mY1, point.mY);
}

// Sorts the coordinates, so the two points may come in any order. A rectangle with negative width
// or height still gives a box with mX0 <= mX1 and mY0 <= mY1, which ListBoxesMeet relies on.
GRectBase<double> ListBoxOf(const GPointBase<double>& a, const GPointBase<double>& b) {
    return GRectBase<double>(std::min(a.mX, b.mX), std::min(a.mY, b.mY), std::max(a.mX, b.mX),
                             std::max(a.mY, b.mY));
}

// Inverted infinite bounds let the first included point set all four sides. Until then the box
// meets no finite box, so a sub-path without points is not kept on account of it.
GRectBase<double> EmptyRunningBox() {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    return GRectBase<double>(kInf, kInf, -kInf, -kInf);
}

// The polygon of one sub-path near the search box; answers whether it matters.
bool AppendNearSubPath(const GBuffer& segments, const GRectBase<double>& searchBox,
                       double tolerance, int32_t& sourceIndex, GOHitPolygon& polygon) {
    GRectBase<double> running = EmptyRunningBox();
    bool touched = false;
    // True only between a moveTo and the next drawing or closing segment; it lets the close case
    // recognise a sub-path that is a single point.
    bool lonePoint = false;
    GPointBase<double> current;
    GPointBase<double> start;
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            current = start = reader.GetPoint();
            ListBoxInclude(running, current);
            lonePoint = true;
            break;
        case GOPathSegmentReader::kRect: {
            const GPointBase<double> corner = reader.GetPoint();
            const GPointBase<double> size = reader.GetRectSize();
            const GPointBase<double> corners[4] = {
                corner, GPointBase<double>(corner.mX + size.mX, corner.mY),
                GPointBase<double>(corner.mX + size.mX, corner.mY + size.mY),
                GPointBase<double>(corner.mX, corner.mY + size.mY)};
            const GRectBase<double> box = ListBoxOf(corners[0], corners[2]);
            ListBoxInclude(running, corners[0]);
            ListBoxInclude(running, corners[2]);
            const bool meets = ListBoxesMeet(box, searchBox);
            touched = touched || meets;
            const uint8_t kind = meets ? GOHitSegment::kNearLine : GOHitSegment::kFarLine;
            // Three of the four edges are stored, since the edge from corner 3 back to corner 0 is
            // implied by the closed flag. With sourceIndex at 5 the pieces get 6, 7 and 8, and the
            // counter is then moved on to 8. All three share one kind, decided by the box of the
            // whole rectangle.
            for (int32_t i = 0; i < 3; ++i) {
                polygon.AddLine(corners[i], corners[i + 1], kind, sourceIndex + 1 + i);
                polygon[polygon.GetCount() - 1].mClosed = 1;
            }
            sourceIndex += 3;
            current = start = corner;
            lonePoint = false;
            break;
        }
        case GOPathSegmentReader::kLineTo: {
            const GPointBase<double> point = reader.GetPoint();
            ++sourceIndex;
            ListBoxInclude(running, point);
            // A line of no length has no direction but can still be hit as a dot, so it is stored
            // only when the point lies in the search box. The counter has already moved on by
            // then, which keeps later numbers the same whether or not the dot is stored.
            if (point.mX == current.mX && point.mY == current.mY) {
                if (ListBoxHolds(searchBox, point)) {
                    polygon.AddLine(current, point, GOHitSegment::kNearLine, sourceIndex);
                    touched = true;
                }
            } else {
                const bool meets = ListBoxesMeet(ListBoxOf(current, point), searchBox);
                touched = touched || meets;
                polygon.AddLine(current, point,
                                meets ? GOHitSegment::kNearLine : GOHitSegment::kFarLine,
                                sourceIndex);
            }
            current = point;
            lonePoint = false;
            break;
        }
        case GOPathSegmentReader::kCurveTo:
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY: {
            GPointBase<double> c1;
            GPointBase<double> c2;
            GPointBase<double> end;
            // The two short curve forms leave out one control point: the V form starts with its
            // first control at the current point, the Y form ends with its second control at the
            // end point. Filling these in lets AddCurve work with four points in all three cases.
            if (reader.GetOpcode() == GOPathSegmentReader::kCurveTo) {
                reader.GetCurvePoints(c1, c2, end);
            } else if (reader.GetOpcode() == GOPathSegmentReader::kCurveToV) {
                reader.GetTwoPoints(c2, end);
                c1 = current;
            } else {
                reader.GetTwoPoints(c1, end);
                c2 = end;
            }
            ++sourceIndex;
            polygon.AddCurve(running, touched, current, c1, c2, end, sourceIndex, searchBox,
                             tolerance);
            current = end;
            lonePoint = false;
            break;
        }
        case GOPathSegmentReader::kClosePath:
            // A moveTo closed at once has drawn no edge, so a zero-length piece stands for it. The
            // piece must be added before SetClosed, because the closed flag lives on a polygon's
            // first segment. Closing does not advance sourceIndex.
            if (lonePoint && ListBoxHolds(searchBox, current)) {
                polygon.AddLine(current, current, GOHitSegment::kNearLine, sourceIndex);
                touched = true;
            }
            lonePoint = false;
            polygon.SetClosed(true);
            current = start;
            break;
        default:
            break;
        }
    }
    // The running box catches shapes that surround the search box without an edge near it. For a
    // square from 0 to 100 and a search box from 40 to 60, all edges are far, yet the boxes meet
    // and the polygon is kept, so a hit on its interior can still be found.
    return touched || ListBoxesMeet(running, searchBox);
}

} // namespace

GOHitPolygonList::GOHitPolygonList(const GOHitPolygonList& other) {
    *this = other;
}

// Builds a new polygon for each of the other list's entries, so the lists share no pointers and
// each may delete its own. The self check is needed because RemoveAll would otherwise destroy the
// source before it is read.
GOHitPolygonList& GOHitPolygonList::operator=(const GOHitPolygonList& other) {
    if (this == &other)
        return *this;
    RemoveAll();
    mPolygons.Reserve(other.GetCount());
    for (int32_t i = 0; i < other.GetCount(); ++i)
        mPolygons.Append(new GOHitPolygon(other[i]));
    return *this;
}

GOHitPolygonList::~GOHitPolygonList() {
    RemoveAll();
}

// The reference stays good while the list grows, because the table moves pointers and not the
// polygons; it ends when that polygon is removed.
GOHitPolygon& GOHitPolygonList::Append() {
    auto* polygon = new GOHitPolygon;
    mPolygons.Append(polygon);
    return *polygon;
}

void GOHitPolygonList::Append(GOHitPolygon* polygon) {
    mPolygons.Append(polygon);
}

// Ownership passes to the list here as with Append: RemoveAt or the destructor will delete the
// polygon, so it must come from new and belong to no other list.
void GOHitPolygonList::InsertAt(int32_t index, GOHitPolygon* polygon) {
    mPolygons.InsertAt(index, polygon);
}

void GOHitPolygonList::RemoveAt(int32_t index) {
    delete mPolygons[index];
    mPolygons.RemoveAt(index);
}

void GOHitPolygonList::RemoveAll() {
    for (int32_t i = 0; i < mPolygons.GetCount(); ++i)
        delete mPolygons[i];
    mPolygons.RemoveAll();
}

// Adds to what the list already holds; call RemoveAll first to start afresh.
void GOHitPolygonList::BuildFromPath(const GRectBase<double>& searchRect, const GOPath& path,
                                     double tolerance) {
    double h = 0;
    if (path.IsStroked()) {
        // Half the line width lies on either side of the path, and a miter tip can reach that half
        // times the miter limit. With width 4 and limit 10, h is 2 and then 20.
        h = std::fabs(path.GetLineWidth()) / 2;
        if (path.GetLineJoin() == kMiterJoin)
            h *= std::fabs(path.GetMiterLimit());
    }
    GMatrix inverse;
    path.GetMatrix().Inverted(inverse);
    GRectBase<double> searchBox = searchRect;
    searchBox.Transform(inverse);
    // The margin is added after the transform because line width is measured in the path's own
    // space, the space the box is in by now.
    searchBox.mX0 -= h;
    searchBox.mY0 -= h;
    searchBox.mX1 += h;
    searchBox.mY1 += h;
    // Declared outside the loop and passed by reference, so numbering runs on across sub-paths,
    // including those that are dropped.
    int32_t sourceIndex = 0;
    for (int32_t i = 0; i < path.GetSubPathCount(); ++i) {
        const GOSubPath* subPath = path.GetSubPath(i);
        if (subPath == nullptr)
            continue;
        GOHitPolygon& polygon = Append();
        if (!AppendNearSubPath(subPath->GetSegments(), searchBox, tolerance, sourceIndex, polygon))
            RemoveAt(GetCount() - 1);
    }
}
