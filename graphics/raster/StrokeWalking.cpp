/*
 * Feeds a device path to a table of callbacks, and supplies the table that drives a stroke.
 * WalkFloat turns path elements into begin, line, curve and close calls. For the stroke table,
 * curves go through FlattenForStroke, whose chords come back to the same line callback as straight
 * lines do. The callbacks share one StrokeSinkContext, and a zero result from a line, curve or
 * begin callback stops the walk.
 */
#include "graphics/raster/StrokeWalking.h"

#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PathWalking.h"
#include "graphics/raster/RasterGeometry.h"
#include "graphics/raster/StrokePath.h"

#include <cmath>

namespace GraphicsTools {
namespace Private {

namespace {

int StrokeTargetHolds(const StrokeSinkContext& context) {
    return !context.targetStatus || *context.targetStatus == 0 ? 1 : 0;
}

// No point is known yet, so the move waits until the first segment brings its start.
int StrokeBegin(void* sink) {
    static_cast<StrokeSinkContext*>(sink)->movePending = true;
    return 1;
}

int StrokeLine(void* sink, const RasterSegment& line) {
    StrokeSinkContext* context = static_cast<StrokeSinkContext*>(sink);
    if (context->movePending) {
        context->stroke->MoveTo(line.x0, line.y0);
        context->movePending = false;
    }
    context->stroke->LineTo(line.x1, line.y1);
    return StrokeTargetHolds(*context);
}

int StrokeClose(void* sink, const RasterSegment& line) {
    StrokeSinkContext* context = static_cast<StrokeSinkContext*>(sink);
    // A close with no line before it still needs the move, here to the segment's start.
    if (context->movePending) {
        context->stroke->MoveTo(line.x0, line.y0);
        context->movePending = false;
    }
    context->stroke->ClosePath();
    return StrokeTargetHolds(*context);
}

int StrokeCurve(void* sink, const RasterCubic& curve, FloatSinkTable::LineCallback curveLine,
                double flatness) {
    StrokeSinkContext* context = static_cast<StrokeSinkContext*>(sink);
    // This comes before the first chord, so for a curve that opens a subpath it precedes the
    // MoveTo as well.
    context->stroke->BeginCurve(curve.p[0], curve.p[1], curve.p[2], curve.p[3]);
    // The tolerance is rounded to a multiple of 1/4096: 0.3 becomes 1229/4096, about 0.30005.
    const int result =
        FlattenForStroke(curve, curveLine, context, std::round(flatness * 4096) / 4096, 0);
    context->stroke->EndCurve();
    return result;
}

} // namespace

bool WalkFloat(const DevicePath& path, bool closeOpen, double flatness, const FloatSinkTable& table,
               void* sink) {
    // Written as a negation so that a NaN flatness is replaced too.
    if (!(flatness >= kMinimumFlatness))
        flatness = kMinimumFlatness;
    const auto& elements = path.Elements();
    const size_t n = elements.size();
    RasterPoint current{0, 0}, start{0, 0};
    bool open = false;
    for (size_t i = 0; i < n; ++i) {
        const DevicePathElement& e = elements[i];
        const RasterPoint p{e.x, e.y};
        switch (e.op) {
        case DevicePathElement::kMove:
            if (open && closeOpen)
                table.closeSubpath(sink, {current.x, current.y, start.x, start.y});
            current = p;
            open = false;
            break;
        case DevicePathElement::kLine:
            // A subpath begins only with its first drawn segment, so a move followed by another
            // move makes no callbacks.
            if (!open) {
                if (!table.beginSubpath(sink))
                    return false;
                start = current;
                open = true;
            }
            if (!table.addLine(sink, {current.x, current.y, p.x, p.y}))
                return false;
            current = p;
            break;
        case DevicePathElement::kCurvePoint: {
            // A curve takes three elements; with fewer left, the walk ends here, though an open
            // subpath is still closed below if asked.
            if (i + 2 >= n) {
                i = n;
                break;
            }
            if (!open) {
                if (!table.beginSubpath(sink))
                    return false;
                start = current;
                open = true;
            }
            const RasterPoint c2{elements[i + 1].x, elements[i + 1].y};
            const RasterPoint end{elements[i + 2].x, elements[i + 2].y};
            if (!table.addCurve(sink, {{current, p, c2, end}}, table.curveLine, flatness))
                return false;
            current = end;
            i += 2;
            break;
        }
        case DevicePathElement::kClose:
            if (!open && !table.beginSubpath(sink))
                return false;
            if (!table.closeSubpath(sink, {current.x, current.y, p.x, p.y}))
                return false;
            // Drawing after a close without a move begins a new subpath at this point.
            current = p;
            open = false;
            break;
        default:
            break;
        }
    }
    if (open && closeOpen)
        table.closeSubpath(sink, {current.x, current.y, start.x, start.y});
    return true;
}

int FlattenForStroke(const RasterCubic& c, FloatSinkTable::LineCallback lineCallback, void* context,
                     double tolerance, int32_t depth) {
    const StrokeSinkContext* sink = static_cast<const StrokeSinkContext*>(context);
    const RasterSegment chord{c.p[0].x, c.p[0].y, c.p[3].x, c.p[3].y};
    bool above = true, below = true;
    // A cubic stays within the hull of its four points, so if all lie beyond one edge of the band,
    // so does the curve.
    for (const RasterPoint& p : c.p) {
        above = above && p.y < sink->bandTop;
        below = below && p.y > sink->bandBottom;
    }
    if (above || below || depth >= kMaximumFlatteningDepth)
        return lineCallback(context, chord);
    const double dx = c.p[3].x - c.p[0].x, dy = c.p[3].y - c.p[0].y;
    const bool xMajor = std::fabs(dx) > std::fabs(dy);
    auto major = [xMajor](const RasterPoint& p) { return xMajor ? p.x : p.y; };
    auto minor = [xMajor](const RasterPoint& p) { return xMajor ? p.y : p.x; };
    const double da = xMajor ? dx : dy, db = xMajor ? dy : dx;
    const RasterPoint q1{c.p[1].x - c.p[0].x, c.p[1].y - c.p[0].y};
    const RasterPoint q2{c.p[2].x - c.p[0].x, c.p[2].y - c.p[0].y};
    double e1 = 0, e2 = 0;
    // The major axis has the longer extent, so a nonzero db means da is nonzero and the division
    // is sound. Distances are taken along the minor axis: for a chord (0,0) to (10,5) and a
    // control point (4,5), the error is |5 - 4 * 0.5| = 3.
    if (db != 0) {
        const double s = db / da;
        e1 = std::fabs(minor(q1) - major(q1) * s);
        e2 = std::fabs(minor(q2) - major(q2) * s);
    } else {
        // Not at depth 0, where a loop whose ends coincide would otherwise shrink to a point.
        if (std::fabs(da) <= 1 && depth >= 1)
            return lineCallback(context, chord);
        e1 = std::fabs(minor(q1));
        e2 = std::fabs(minor(q2));
    }
    // A control point on the chord's line can still reach past its end: with ends at 0 and 10 and
    // the first control point at -3, e1 is at least 3.
    if (major(c.p[0]) < major(c.p[3])) {
        e1 = std::max(e1, major(c.p[0]) - major(c.p[1]));
        e2 = std::max(e2, major(c.p[2]) - major(c.p[3]));
    } else {
        e1 = std::max(e1, major(c.p[1]) - major(c.p[0]));
        e2 = std::max(e2, major(c.p[3]) - major(c.p[2]));
    }
    if (e1 < tolerance && e2 < tolerance)
        return lineCallback(context, chord);
    RasterCubic first, second;
    SplitCubicHalf(c, first, second);
    // The first half goes out before the second, keeping the chords in path order.
    if (!FlattenForStroke(first, lineCallback, context, tolerance, depth + 1))
        return 0;
    return FlattenForStroke(second, lineCallback, context, tolerance, depth + 1);
}

const FloatSinkTable& StrokeSinkTable() {
    static const FloatSinkTable table{StrokeBegin, StrokeLine, StrokeCurve, StrokeLine,
                                      StrokeClose};
    return table;
}

} // namespace Private
} // namespace GraphicsTools
