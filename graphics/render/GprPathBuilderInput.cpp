/*
 * Replays a packed model path into a path builder, with each point mapped through the matrix on
 * the way. Rectangles and the two short curve forms are rewritten as calls that the builder has. A
 * lone rectangle is packed as a path first, so it takes the same route.
 */
#include "graphics/render/GprPathBuilderInput.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/shading/PathBuilder.h"

namespace {

// Points are row vectors: a scale of 2 with an offset of (10, 5) takes (3, 4) to (16, 13).
GraphicsTools::Private::RasterPoint MappedPoint(const GMatrix& m, double x, double y) {
    return {m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF};
}

GraphicsTools::Private::RasterPoint MappedPoint(const GMatrix& m, const GPointBase<double>& p) {
    return MappedPoint(m, p.mX, p.mY);
}

} // namespace

void GprAddPathSegments(const GBuffer& segments, const GMatrix& m,
                        GraphicsTools::PathBuilder& builder) {
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            builder.MoveTo(MappedPoint(m, reader.GetPoint()));
            break;
        // The corners are mapped one by one because a rotated or skewed rectangle is no longer
        // parallel to the axes.
        case GOPathSegmentReader::kRect: {
            const GRectBase<double>& r = reader.GetRectBox();
            builder.MoveTo(MappedPoint(m, r.mX0, r.mY0));
            builder.LineTo(MappedPoint(m, r.mX1, r.mY0));
            builder.LineTo(MappedPoint(m, r.mX1, r.mY1));
            builder.LineTo(MappedPoint(m, r.mX0, r.mY1));
            builder.ClosePath();
            break;
        }
        case GOPathSegmentReader::kLineTo:
            builder.LineTo(MappedPoint(m, reader.GetPoint()));
            break;
        case GOPathSegmentReader::kCurveTo: {
            GPointBase<double> c1;
            GPointBase<double> c2;
            GPointBase<double> end;
            reader.GetCurvePoints(c1, c2, end);
            builder.CurveTo(MappedPoint(m, c1), MappedPoint(m, c2), MappedPoint(m, end));
            break;
        }
        case GOPathSegmentReader::kCurveToV: {
            GPointBase<double> c2;
            GPointBase<double> end;
            reader.GetTwoPoints(c2, end);
            // The first control point is the current point, which the builder already holds in
            // mapped form.
            builder.CurveToFromCurrent(MappedPoint(m, c2), MappedPoint(m, end));
            break;
        }
        case GOPathSegmentReader::kCurveToY: {
            GPointBase<double> c1;
            GPointBase<double> end;
            reader.GetTwoPoints(c1, end);
            // The end point doubles as the second control point, so it is mapped once and passed
            // twice.
            const GraphicsTools::Private::RasterPoint e = MappedPoint(m, end);
            builder.CurveTo(MappedPoint(m, c1), e, e);
            break;
        }
        case GOPathSegmentReader::kClosePath:
            builder.ClosePath();
            break;
        default:
            break;
        }
    }
}

void GprAddRect(const GRectBase<double>& rect, const GMatrix& m,
                GraphicsTools::PathBuilder& builder) {
    GOPathSegments path;
    path.SetRect(rect);
    GprAddPathSegments(path, m, builder);
}
