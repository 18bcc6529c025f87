/*
 * Moves path data between model segment buffers and engine subpaths, with one scale constant for
 * both directions. Reading runs a GOPathSegmentReader into a YAGL::SubpathBuilder until the first
 * subpath ends. Writing goes through the template GpgWriteSubpath, which first tries the rectangle
 * form and otherwise walks the segments, so that a buffer, a GOSubPath and a GpgSubpathSink
 * receive the same calls. The functions that take a compound skip its null subpaths and convert
 * the others in order.
 */
#include "graphics/geometry/facade/GpgPathConversion.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"

namespace {

// Nothing is rounded on the way in: 1.5 becomes 1500 and 0.0125 becomes 12.5.
constexpr double kGpgUnitsPerUserUnit = 1000.0;

YAGL::Point GpgToEngine(const GPointBase<double>& p) {
    return {p.mX * kGpgUnitsPerUserUnit, p.mY * kGpgUnitsPerUserUnit};
}

GPointBase<double> GpgToModel(const YAGL::Point& p) {
    return GPointBase<double>(p.x / kGpgUnitsPerUserUnit, p.y / kGpgUnitsPerUserUnit);
}

// Exact comparison without a tolerance: a control point only slightly off an end keeps its curve
// in the full form.
bool GpgSamePoint(const YAGL::Point& a, const YAGL::Point& b) {
    return a.x == b.x && a.y == b.y;
}

// A closed line-only subpath of 4 points (or 5 back at the start) whose first edge is
// horizontal and whose sides alternate: the corner and the signed size in user units.
bool GpgRecogniseRectangle(const YAGL::Subpath& subpath, GPointBase<double>& corner,
                           GPointBase<double>& size) {
    // SetRect carries no open state, so an open outline of the same four points has to be written
    // as lines.
    if (subpath.closed == YAGL::Subpath::kOpen || !subpath.curveRuns.empty())
        return false;
    const std::vector<YAGL::Point>& p = subpath.points;
    if (!(p.size() == 4 || (p.size() == 5 && GpgSamePoint(p[4], p[0]))))
        return false;
    // The edges must run horizontal, vertical, horizontal, vertical from the first point. A
    // rectangle whose first edge is vertical fails here and is written as a moveto and lines.
    if (!(p[0].x == p[3].x && p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y))
        return false;
    corner = GpgToModel(p[0]);
    // The sign keeps the drawing direction. Points (2000,0), (0,0), (0,1000), (2000,1000) give
    // corner (2,0) and size (-2,1).
    size = GPointBase<double>((p[1].x - p[0].x) / kGpgUnitsPerUserUnit,
                              (p[2].y - p[1].y) / kGpgUnitsPerUserUnit);
    return true;
}

// Drives either a segment buffer or a model subpath with the same calls.
template <typename Sink>
void GpgWriteSubpath(const YAGL::Subpath& subpath, Sink& sink) {
    GPointBase<double> corner, size;
    if (GpgRecogniseRectangle(subpath, corner, size)) {
        sink.SetRect(corner, size);
        return;
    }
    if (subpath.points.empty())
        return;
    sink.SetMoveTo(GpgToModel(subpath.points.front()));
    for (YAGL::SegmentIterator it(subpath); !it.AtEnd(); ++it) {
        // ClosePath below stands for this edge; a LineTo as well would draw it twice.
        if (it.IsClosingLine())
            continue;
        // The tests run in order, so a curve with both control points on its ends is written as
        // CurveToV, never as CurveToY.
        const YAGL::SubpathSegment s = it.Segment();
        if (!it.IsCurve())
            sink.LineTo(GpgToModel(s.p1));
        else if (GpgSamePoint(s.c1, s.p0))
            sink.CurveToV(GpgToModel(s.c2), GpgToModel(s.p1));
        else if (GpgSamePoint(s.c2, s.p1))
            sink.CurveToY(GpgToModel(s.c1), GpgToModel(s.p1));
        else
            sink.CurveTo(GpgToModel(s.c1), GpgToModel(s.c2), GpgToModel(s.p1));
    }
    if (subpath.closed != YAGL::Subpath::kOpen)
        sink.ClosePath();
}

} // namespace

// Reads one subpath only: a rectangle, or a closepath once a subpath has begun, returns from
// inside the loop and leaves the rest of the buffer unread.
YAGL::SubpathPtr ConvertSegmentsToSubpath(const GOPathSegments& segments) {
    YAGL::SubpathBuilder builder;
    GOPathSegmentReader reader(segments);
    GPointBase<double> a, b, c;
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            builder.MoveTo(GpgToEngine(reader.GetPoint()));
            break;
        case GOPathSegmentReader::kLineTo:
            builder.LineTo(GpgToEngine(reader.GetPoint()));
            break;
        case GOPathSegmentReader::kCurveTo:
            reader.GetCurvePoints(a, b, c);
            builder.CurveTo(GpgToEngine(a), GpgToEngine(b), GpgToEngine(c));
            break;
        case GOPathSegmentReader::kCurveToV: {
            reader.GetTwoPoints(b, c);
            // This opcode stores no first control point; it is the current point. The builder
            // already holds that in engine units, so it must not be scaled again.
            const YAGL::Point current = builder.CurrentPoint();
            builder.CurveTo(current, GpgToEngine(b), GpgToEngine(c));
            break;
        }
        case GOPathSegmentReader::kCurveToY:
            reader.GetTwoPoints(a, c);
            // The end point doubles as the second control point, the form that GpgWriteSubpath
            // turns back into CurveToY.
            builder.CurveTo(GpgToEngine(a), GpgToEngine(c), GpgToEngine(c));
            break;
        case GOPathSegmentReader::kRect: {
            const GRectBase<double>& box = reader.GetRectBox();
            // The corners go round with a horizontal edge first, the order GpgRecogniseRectangle
            // needs to give a rectangle back.
            builder.MoveTo(GpgToEngine(GPointBase<double>(box.mX0, box.mY0)));
            builder.LineTo(GpgToEngine(GPointBase<double>(box.mX1, box.mY0)));
            builder.LineTo(GpgToEngine(GPointBase<double>(box.mX1, box.mY1)));
            builder.LineTo(GpgToEngine(GPointBase<double>(box.mX0, box.mY1)));
            return builder.Close();
        }
        case GOPathSegmentReader::kClosePath:
            // A closepath before any subpath has begun is passed over and reading goes on.
            if (builder.HasSubpath())
                return builder.Close();
            break;
        default:
            break;
        }
    }
    return builder.End();
}

void ConvertSubpathToSegments(const YAGL::Subpath& subpath, GOPathSegments& segments) {
    segments = GOPathSegments();
    // Room for a lineto per point (curves take less) and the closepath: one allocation for
    // paths of any length.
    const int64_t room = static_cast<int64_t>(subpath.points.size()) * 17 + 1;
    // The product is formed in 64 bits and capped before the cast, so it cannot overflow int32_t.
    // 100 points ask for 1701; from 63,161,284 points on the cap of 1,073,741,824 applies.
    segments.Reserve(static_cast<int32_t>(room < (1 << 30) ? room : (1 << 30)));
    GpgWriteSubpath(subpath, segments);
}

void WriteSubpathToSink(const YAGL::Subpath& subpath, GpgSubpathSink& sink) {
    GpgWriteSubpath(subpath, sink);
}

GOSubPath* ConvertSubpathToSubPath(const YAGL::Subpath& subpath) {
    auto* result = new GOSubPath();
    GpgWriteSubpath(subpath, *result);
    return result;
}

void WriteSubpathsToPathGeometry(const YAGL::Compound& compound, GOPathBase& geometry) {
    // By index from the end: a search for each sub-path would make a long path quadratic.
    for (int32_t i = geometry.GetSubPathCount() - 1; i >= 0; --i)
        geometry.DeleteSubPathAt(i);
    for (const YAGL::SubpathPtr& subpath : compound.subpaths)
        if (subpath)
            geometry.AddSubPath(ConvertSubpathToSubPath(*subpath));
}

// Null subpaths get no entry, so a table index can be lower than the subpath's index in the
// compound.
void WriteSubpathsToSegmentTable(const YAGL::Compound& compound, GTable<GOPathSegments>& table) {
    table.RemoveAll();
    for (const YAGL::SubpathPtr& subpath : compound.subpaths) {
        if (!subpath)
            continue;
        // Written in place: a copy would double the work on long paths.
        ConvertSubpathToSegments(*subpath, table.Append(GOPathSegments()));
    }
}
