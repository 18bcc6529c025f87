/*
 * Turns packed path data into a flat list of lines and curves that a mark search can compare, with
 * the geometry helpers that go with it. ListMarkSegments walks the opcodes while it tracks the
 * current point and the first point of the running outline, and each record gets both of its ends,
 * so it can be read without its predecessor. Listed points stay in the path's own space until
 * MapMarkPoint moves them. The box functions work straight from the packed data and need no list.
 */
#include "visitors/marks/GOMarkSegments.h"

#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"

namespace {

void AppendMarkLine(GOMarkSegmentList& out, const GPointBase<double>& from,
                    const GPointBase<double>& to) {
    GOMarkSegment segment;
    segment.start = from;
    segment.end = to;
    segment.control1 = from;
    segment.control2 = to;
    segment.kind = GOMarkSegment::kLine;
    out.segments.push_back(segment);
}

void AppendMarkCurve(GOMarkSegmentList& out, const GPointBase<double>& from,
                     const GPointBase<double>& c1, const GPointBase<double>& c2,
                     const GPointBase<double>& to) {
    GOMarkSegment segment;
    segment.start = from;
    segment.end = to;
    segment.control1 = c1;
    segment.control2 = c2;
    segment.kind = GOMarkSegment::kCurve;
    out.segments.push_back(segment);
}

} // namespace

void ListMarkSegments(const GOPathSegments& packed, GOMarkSegmentList& out) {
    // Both fields are reset so that a list used before does not mix old segments into the new
    // count.
    out.segments.clear();
    out.closed = false;
    GOPathSegmentReader reader(packed);
    GPointBase<double> current;
    GPointBase<double> first;
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            // A move adds no segment. It also sets first, the point that a later closepath goes
            // back to.
            current = first = reader.GetPoint();
            break;
        case GOPathSegmentReader::kRect: {
            const GPointBase<double> corner = reader.GetPoint();
            const GPointBase<double> size = reader.GetRectSize();
            const GPointBase<double> p1(corner.mX + size.mX, corner.mY);
            const GPointBase<double> p2(corner.mX + size.mX, corner.mY + size.mY);
            const GPointBase<double> p3(corner.mX, corner.mY + size.mY);
            // Three sides are enough because closed stands for the fourth, just as with three
            // drawn lines and a closepath. Corner (10, 20) with size (5, 2) gives (10, 20)-(15,
            // 20), (15, 20)-(15, 22) and (15, 22)-(10, 22).
            AppendMarkLine(out, corner, p1);
            AppendMarkLine(out, p1, p2);
            AppendMarkLine(out, p2, p3);
            out.closed = true;
            current = first = corner;
            break;
        }
        case GOPathSegmentReader::kLineTo:
            AppendMarkLine(out, current, reader.GetPoint());
            current = reader.GetPoint();
            break;
        case GOPathSegmentReader::kCurveTo: {
            GPointBase<double> c1, c2, end;
            reader.GetCurvePoints(c1, c2, end);
            AppendMarkCurve(out, current, c1, c2, end);
            current = end;
            break;
        }
        case GOPathSegmentReader::kCurveToV: {
            GPointBase<double> c2, end;
            reader.GetTwoPoints(c2, end);
            // The current point doubles as the first control point, so it must be used before it
            // moves on to the end.
            AppendMarkCurve(out, current, current, c2, end);
            current = end;
            break;
        }
        case GOPathSegmentReader::kCurveToY: {
            GPointBase<double> c1, end;
            reader.GetTwoPoints(c1, end);
            // Here the end point doubles as the second control point.
            AppendMarkCurve(out, current, c1, end, end);
            current = end;
            break;
        }
        case GOPathSegmentReader::kClosePath:
            out.closed = true;
            // Segments that follow without a move of their own start at the outline's first point.
            current = first;
            break;
        default:
            break;
        }
    }
}

bool IsStraightMarkSegment(const GOMarkSegment& segment) {
    return segment.kind == GOMarkSegment::kLine || (segment.control1.IsNearlyEqual(segment.start) &&
                                                    segment.control2.IsNearlyEqual(segment.end));
}

GPointBase<double> MapMarkPoint(const GPointBase<double>& point, const GMatrix& matrix) {
    // Transform changes the point in place, so it works on a copy.
    GPointBase<double> mapped = point;
    mapped.Transform(matrix);
    return mapped;
}

GRectBase<double> MarkOutlineBox(const GOSubPath& subPath) {
    const GOPathBase* owner = subPath.GetOwnerPath();
    return GOPathSegments::GetBounds(subPath.GetSegments(), owner ? owner->GetMatrix() : GMatrix());
}

GRectBase<double> MarkOutlineBox(const GOPathBase& path) {
    GRectBase<double> united;
    for (int32_t i = 0; i < path.GetSubPathCount(); ++i) {
        const GOSubPath* subPath = path.GetSubPath(i);
        if (subPath == nullptr)
            continue;
        const GRectBase<double> part =
            GOPathSegments::GetBounds(subPath->GetSegments(), path.GetMatrix());
        // The box of an empty outline is all zero; uniting it would stretch the result to the
        // origin.
        if (part.mX0 != 0 || part.mY0 != 0 || part.mX1 != 0 || part.mY1 != 0)
            united.Unite(part);
    }
    return united;
}
