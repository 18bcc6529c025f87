#include "graphics/render/GprPathCoverage.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/facade/GpgPathConversion.h"
#include "graphics/render/GprRowCrossings.h"
#include "graphics/render/GprScanlineSweep.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprSimpleException.h"
#include "graphics/render/GprVertexStorage.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"

#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_curves.h>
#include <agg_path_storage.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSinglePointNudge = 1e-6;
constexpr double kCurveAngleTolerance = 0.05235987755982988; // 3 degrees
constexpr double kFirstPointTolerance = 1e-14;
// Hostile sizes: a curve whose control points spread further than this is flattened with a
// coarser tolerance, so that it never yields more than some 10^5 points.
constexpr double kMaxCurveExtent = 4294967296.0;
// Beyond this the squares the subdivision takes overflow: such a curve is its chord.
constexpr double kMaxFlattenedExtent = 1e100;
// A stroke wider than this many device pixels has its round parts approximated as if it were
// this wide (the arcs would otherwise take ever more steps, and none of it fits a band).
constexpr double kMaxStrokeDeviceWidth = 1e7;
// A stroke whose generators give more vertices than this, or a dash pattern that repeats more
// often than this along the path, is too complex to render.
constexpr uint32_t kMaxStrokeVertices = 1u << 25;
constexpr double kMaxDashCount = double(1 << 20);

void MapPoint(const GMatrix& m, double& x, double& y) {
    const double nx = m.mA * x + m.mC * y + m.mE;
    y = m.mB * x + m.mD * y + m.mF;
    x = nx;
}

bool IsFiniteMatrix(const GMatrix& m) {
    return std::isfinite(m.mA) && std::isfinite(m.mB) && std::isfinite(m.mC) &&
           std::isfinite(m.mD) && std::isfinite(m.mE) && std::isfinite(m.mF);
}

// Element matrix followed by the device matrix.
GMatrix ElementToDevice(const GMatrix& element, const GMatrix& device) {
    GMatrix m = device;
    m.PreConcat(element);
    return m;
}

// Whether the segments reaching each row of the clip are counted, and an outline that reaches a
// row further than the scan converter's sums hold is refused (GprSetRowCrossingBound).
bool sRowCrossingsBounded = true;

// Device coordinates the rasterizer takes as they are: within them GprToSubpixel does not
// saturate.
constexpr double kNearCoordinate = kGprNearCoordinate;
// The box segments reaching further are clamped to: half the sub-pixel range, whose sides the
// scan converter's clipper meets without its differences of coordinates nearing 32 bits (at the
// range's ends it covers pixels of the band that the lines do not).
constexpr double kClampCoordinate = double(1 << 21);

bool IsNear(double x, double y) {
    return std::fabs(x) <= kNearCoordinate && std::fabs(y) <= kNearCoordinate;
}

double ClampNear(double v) {
    return std::fmin(kClampCoordinate, std::fmax(-kClampCoordinate, v));
}

// An outline of device points into the rasterizer, the rows its segments reach counted into
// crossings. A segment between near points goes in as it is. A segment of finite points that
// reaches further goes in as its pointwise clamp to the clamp box: the parts left
// or right of the box run along its sides and those above or below along its top or bottom,
// which the rasterizer's clip projects and drops as it would have the segment's own parts, so
// that what it covers inside the box is unchanged; saturating its ends one coordinate at a time
// would move the segment. Points not finite are saturated as GprToSubpixel does.
class SubpixelOutline {
public:
    SubpixelOutline(GprRasterizer& rasterizer, GprRowCrossings& crossings)
        : mRasterizer(rasterizer), mCrossings(crossings) {}

    void MoveTo(double x, double y) {
        Close();
        mStartX = mLastX = x;
        mStartY = mLastY = y;
        // A point near or not finite goes in as it is.
        const bool clamped = !IsNear(x, y) && std::isfinite(x) && std::isfinite(y);
        mStartSy = mLastSy = GprToSubpixel(clamped ? ClampNear(y) : y);
        mStartSx = mLastSx = GprToSubpixel(clamped ? ClampNear(x) : x);
        mRasterizer.move_to(mStartSx, mStartSy);
    }
    void LineTo(double x, double y) {
        if (!IsNear(x, y) || !IsNear(mLastX, mLastY)) {
            if (std::isfinite(x) && std::isfinite(y) && std::isfinite(mLastX) &&
                std::isfinite(mLastY)) {
                LineToClamped(x, y);
                return;
            }
        }
        Emit(x, y);
    }
    // Closes the polygon as the rasterizer would, along the clamp of its closing segment when
    // that reaches far.
    void Close() {
        if (!mOpen)
            return;
        if (!IsNear(mLastX, mLastY) || !IsNear(mStartX, mStartY))
            LineTo(mStartX, mStartY);
        mCrossings.Add(mLastSx, mLastSy, mStartSx, mStartSy);
        mLastX = mStartX;
        mLastY = mStartY;
        mLastSx = mStartSx;
        mLastSy = mStartSy;
        mOpen = false;
        mRasterizer.close_polygon();
    }

private:
    void Emit(double x, double y) {
        const int32_t sx = GprToSubpixel(x);
        const int32_t sy = GprToSubpixel(y);
        mRasterizer.line_to(sx, sy);
        mCrossings.Add(mLastSx, mLastSy, sx, sy);
        mLastSx = sx;
        mLastSy = sy;
        mLastX = x;
        mLastY = y;
        mOpen = true;
    }
    void LineToClamped(double x, double y) {
        const double x0 = mLastX;
        const double y0 = mLastY;
        // A near point the rasterizer holds as it is first steps to its clamp (and the clamp of
        // a near end back to it): those steps lie outside the clamp box, which the clip
        // projects onto its sides and drops in rows outside the box, where they run.
        if (IsNear(x0, y0) && (ClampNear(x0) != x0 || ClampNear(y0) != y0))
            EmitClamped(x0, y0);
        // Where the segment crosses the box's sides, from the parts t before the crossing and
        // s after it, each from differences of halves: those of the coordinates themselves
        // overflow for points some 10^308 apart (t would come out 0), and s taken as 1 - t
        // loses the far end's weight next to a near one. A crossing lies on its side exactly:
        // between points that far apart the coordinate worked out may miss it by more than the
        // box is wide, and their ts may be equal. The crossings go in the order the segment
        // runs through them, in which both coordinates run one way.
        struct Crossing {
            double x;
            double y;
        };
        Crossing crossings[4];
        int32_t count = 0;
        for (const double bound : {-kClampCoordinate, kClampCoordinate}) {
            if ((x0 - bound) * (x - bound) < 0) {
                const double d = 0.5 * x - 0.5 * x0;
                const double t = (0.5 * bound - 0.5 * x0) / d;
                const double s = (0.5 * x - 0.5 * bound) / d;
                crossings[count++] = {bound, s * y0 + t * y};
            }
            if ((y0 - bound) * (y - bound) < 0) {
                const double d = 0.5 * y - 0.5 * y0;
                const double t = (0.5 * bound - 0.5 * y0) / d;
                const double s = (0.5 * y - 0.5 * bound) / d;
                crossings[count++] = {s * x0 + t * x, bound};
            }
        }
        const double xWay = x < x0 ? -1 : 1;
        const double yWay = y < y0 ? -1 : 1;
        std::sort(crossings, crossings + count, [&](const Crossing& a, const Crossing& b) {
            const double ax = xWay * ClampNear(a.x), bx = xWay * ClampNear(b.x);
            return ax != bx ? ax < bx : yWay * ClampNear(a.y) < yWay * ClampNear(b.y);
        });
        for (int32_t i = 0; i < count; ++i)
            EmitClamped(crossings[i].x, crossings[i].y);
        EmitClamped(x, y);
        if (IsNear(x, y) && (ClampNear(x) != x || ClampNear(y) != y))
            Emit(x, y);
        // The segment ends where it was asked to, whatever the rasterizer was given.
        mLastX = x;
        mLastY = y;
    }
    void EmitClamped(double x, double y) { Emit(ClampNear(x), ClampNear(y)); }

    GprRasterizer& mRasterizer;
    GprRowCrossings& mCrossings;
    double mStartX = 0;
    double mStartY = 0;
    double mLastX = 0;
    double mLastY = 0;
    int32_t mStartSx = 0;
    int32_t mStartSy = 0;
    int32_t mLastSx = 0;
    int32_t mLastSy = 0;
    bool mOpen = false;
};

// Returns the number of vertices the source gave; its segments are counted into crossings.
template <class Source>
uint32_t FeedRasterizer(Source& source, const GMatrix& m, GprRasterizer& rasterizer,
                        uint32_t vertexLimit, GprRowCrossings& crossings) {
    source.rewind(0);
    double x = 0;
    double y = 0;
    uint32_t count = 0;
    SubpixelOutline outline(rasterizer, crossings);
    // The clipper knows where a point lies only once a move-to has told it: a line-to with no
    // point before it starts the outline instead.
    bool started = false;
    for (;;) {
        const unsigned cmd = source.vertex(&x, &y);
        if (agg::is_stop(cmd))
            break;
        if (++count > vertexLimit)
            throw GprSimpleException(GprSimpleException::kPageTooComplex);
        if (agg::is_move_to(cmd) || (agg::is_vertex(cmd) && !started)) {
            MapPoint(m, x, y);
            outline.MoveTo(x, y);
            started = true;
        } else if (agg::is_vertex(cmd)) {
            MapPoint(m, x, y);
            outline.LineTo(x, y);
        } else if (agg::is_close(cmd)) {
            outline.Close();
        }
    }
    outline.Close();
    return count;
}

// The sweep of the rasterizer, unless the outline reaches a row further than its sums hold.
void SweepCounted(GprRasterizer& rasterizer, const GprRowCrossings& crossings, GprScanlines& out) {
    if (sRowCrossingsBounded)
        crossings.Check();
    GprSweepInto(rasterizer, out);
}

// A pixel in the units the matrix maps from: one over the square root of its determinant's
// size; 0 or not finite for a singular matrix. Finite entries may give a determinant that
// overflows: then the entries are divided by the largest first.
double ThinnestLineWidth(const GMatrix& m) {
    const double scale = std::sqrt(std::fabs(m.mA * m.mD - m.mB * m.mC));
    if (std::isfinite(scale))
        return 1 / scale;
    const double largest = std::max(std::max(std::fabs(m.mA), std::fabs(m.mB)),
                                    std::max(std::fabs(m.mC), std::fabs(m.mD)));
    const double a = m.mA / largest, b = m.mB / largest, c = m.mC / largest, d = m.mD / largest;
    return 1 / largest / std::sqrt(std::fabs(a * d - b * c));
}

// The storage's vertices are all finite; their total length (closing segments included) goes
// into length.
bool MeasureStorage(const GprVertexStorage& storage, double& length) {
    length = 0;
    double startX = 0;
    double startY = 0;
    double lastX = 0;
    double lastY = 0;
    bool have = false;
    const uint32_t count = storage.TotalVertices();
    for (uint32_t i = 0; i < count; ++i) {
        double x = 0;
        double y = 0;
        const uint32_t cmd = storage.Vertex(i, x, y);
        if (agg::is_vertex(cmd)) {
            // The stroker squares differences of coordinates: beyond this they overflow.
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxFlattenedExtent ||
                std::fabs(y) > kMaxFlattenedExtent)
                return false;
            if (agg::is_move_to(cmd) || !have) {
                startX = x;
                startY = y;
            } else {
                length += std::hypot(x - lastX, y - lastY);
            }
            lastX = x;
            lastY = y;
            have = true;
        } else if (agg::is_close(cmd) && have) {
            length += std::hypot(startX - lastX, startY - lastY);
            lastX = startX;
            lastY = startY;
        }
    }
    return std::isfinite(length);
}

agg::line_cap_e CapOf(int32_t cap) {
    switch (cap) {
    case 1:
        return agg::round_cap;
    case 2:
        return agg::square_cap;
    default:
        return agg::butt_cap;
    }
}

template <class Stroke>
void ConfigureStroke(Stroke& stroke, const GprLineStyle& style, const GMatrix& m) {
    stroke.width(style.width);
    stroke.line_cap(CapOf(style.cap));
    switch (style.join) {
    case 0:
        stroke.line_join(agg::miter_join_revert);
        break;
    case 1:
        stroke.line_join(agg::round_join);
        break;
    case 2:
        stroke.line_join(agg::bevel_join);
        break;
    default:
        stroke.line_join(agg::miter_join);
        break;
    }
    stroke.miter_limit(style.miterLimit);
    stroke.inner_join(agg::inner_round);
    const double k = 0.707106781;
    double scale = std::sqrt((k * (m.mA + m.mC)) * (k * (m.mA + m.mC)) +
                             (k * (m.mB + m.mD)) * (k * (m.mB + m.mD)));
    // A matrix at the end of the doubles has no finite scale; the arcs' steps follow the
    // device width alone.
    if (!std::isfinite(scale))
        scale = kMaxStrokeDeviceWidth;
    const double width = std::fabs(style.width);
    if (width * scale > kMaxStrokeDeviceWidth)
        scale = kMaxStrokeDeviceWidth / width;
    stroke.approximation_scale(scale);
}

// The last vertex that is a point (end-polygon commands carry none); (0, 0) for none.
void LastPoint(const GprVertexStorage& storage, double& x, double& y) {
    x = 0;
    y = 0;
    for (uint32_t i = storage.TotalVertices(); i > 0; --i) {
        double vx = 0;
        double vy = 0;
        if (agg::is_vertex(storage.Vertex(i - 1, vx, vy))) {
            x = vx;
            y = vy;
            return;
        }
    }
}

bool SamePoint(const GPointBase<double>& a, const GPointBase<double>& b) {
    return a.mX == b.mX && a.mY == b.mY;
}

GprLineStyle StyleOfPath(const GOPath& path) {
    GprLineStyle style;
    style.width = path.GetLineWidth();
    style.cap = path.GetLineCap();
    style.join = path.GetLineJoin();
    style.miterLimit = path.GetMiterLimit();
    style.dashes = &path.GetDashArray();
    style.dashPhase = path.GetDashPhase();
    return style;
}

GprLineStyle StyleOfText(const GOText& text) {
    GprLineStyle style;
    style.width = text.GetLineWidth();
    style.cap = text.GetLineCap();
    style.join = text.GetLineJoin();
    style.miterLimit = text.GetMiterLimit();
    style.dashes = &text.GetDashArray();
    style.dashPhase = text.GetDashPhase();
    return style;
}

// A pattern the dash generator can draw: finite, no negative entry, a positive total.
bool IsDrawablePattern(const GTable<double>& pattern, double& sum) {
    sum = 0;
    for (int32_t i = 0; i < pattern.GetCount(); ++i) {
        if (!std::isfinite(pattern[i]) || pattern[i] < 0)
            return false;
        sum += pattern[i];
    }
    return std::isfinite(sum) && sum > 0;
}

// The dash generator keeps 32 entries (its max_dashes) and drops any further ones: a longer
// pattern is stroked in passes of this many dashes, each with its gap.
constexpr int32_t kDashesPerPass = 16;

// Strokes the dashes of pattern from first up to (not including) end, each with its own gap, into
// the rasterizer. The last gap runs to the first dash's place in the next period, so the pass
// repeats with the whole pattern's period; offset is where that first dash starts in the period.
uint32_t StrokeDashGroup(GprVertexStorage& storage, const GMatrix& matrix,
                         const GprLineStyle& style, const GTable<double>& pattern, double period,
                         double phase, int32_t first, int32_t end, double offset,
                         GprRasterizer& rasterizer, uint32_t vertexLimit,
                         GprRowCrossings& crossings) {
    agg::conv_dash<GprVertexStorage::AggStorage> dash(storage.Agg());
    const bool whole = first == 0 && end * 2 == pattern.GetCount();
    double span = 0;
    for (int32_t d = first; d < end; ++d) {
        const double on = pattern[2 * d];
        double off = pattern[2 * d + 1];
        span += on;
        if (d + 1 == end && !whole)
            off = std::fmax(0.0, period - span);
        span += off;
        dash.add_dash(on, off);
    }
    double start = phase - offset;
    if (start < 0)
        start += period;
    dash.dash_start(start);
    agg::conv_stroke<agg::conv_dash<GprVertexStorage::AggStorage>> stroke(dash);
    ConfigureStroke(stroke, style, matrix);
    return FeedRasterizer(stroke, matrix, rasterizer, vertexLimit, crossings);
}

// phase lies in [0, sum). The union of the passes is the whole pattern; the vertices of all
// passes share one limit, and walking the path once per pass is bounded too (a pattern of
// thousands of entries on a path of many points would otherwise take hours).
void StrokeDashed(GprVertexStorage& storage, const GMatrix& matrix, const GprLineStyle& style,
                  const GTable<double>& pattern, double sum, double phase,
                  GprRasterizer& rasterizer, GprRowCrossings& crossings) {
    const int32_t dashes = pattern.GetCount() / 2;
    const int32_t passes = (dashes + kDashesPerPass - 1) / kDashesPerPass;
    if (passes > 1 && uint64_t(passes) * storage.TotalVertices() > kMaxStrokeVertices)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    uint32_t budget = kMaxStrokeVertices;
    double offset = 0;
    for (int32_t first = 0; first < dashes; first += kDashesPerPass) {
        const int32_t end = std::min(dashes, first + kDashesPerPass);
        budget -= StrokeDashGroup(storage, matrix, style, pattern, sum, phase, first, end, offset,
                                  rasterizer, budget, crossings);
        for (int32_t i = 2 * first; i < 2 * end; ++i)
            offset += pattern[i];
    }
}

// The angle between two device vectors, 0 when either has no length.
double TurnBetween(double ux, double uy, double vx, double vy) {
    if ((ux == 0 && uy == 0) || (vx == 0 && vy == 0))
        return 0;
    return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
}

// How many equal parameter steps keep the chords of the curve (storage units) within the
// flattening's tolerance in device space. A chord of a step h strays from the curve by at most
// max|B''| h^2 / 8, and |B''| is at most six times the longer second difference of the control
// points. A stroke's edges lie half its width off the centre line: a turn of t between two
// chords moves them by about halfWidth t^2 / 8, and the curve turns no more than its control
// polygon does.
int32_t DeviceCurveSteps(const double (&px)[4], const double (&py)[4],
                         const GprVertexStorage::DeviceFlattening& f) {
    double dx[3];
    double dy[3];
    for (int32_t i = 0; i < 3; ++i) {
        const double ux = px[i + 1] - px[i];
        const double uy = py[i + 1] - py[i];
        dx[i] = f.a * ux + f.c * uy;
        dy[i] = f.b * ux + f.d * uy;
    }
    const double bend = std::fmax(std::hypot(dx[1] - dx[0], dy[1] - dy[0]),
                                  std::hypot(dx[2] - dx[1], dy[2] - dy[1]));
    double steps = std::ceil(std::sqrt(0.75 * bend / f.tolerance));
    if (f.strokeHalfWidth > f.tolerance) {
        const double maxTurn = std::sqrt(8 * f.tolerance / f.strokeHalfWidth);
        // A middle leg of no length leaves the turn between the outer two.
        const bool middle = dx[1] != 0 || dy[1] != 0;
        const double turn = middle ? TurnBetween(dx[0], dy[0], dx[1], dy[1]) +
                                         TurnBetween(dx[1], dy[1], dx[2], dy[2])
                                   : TurnBetween(dx[0], dy[0], dx[2], dy[2]);
        steps = std::fmax(steps, std::ceil(turn / maxTurn));
    }
    // A matrix or a curve at the end of the doubles bends without measure: as many steps as
    // any curve may take.
    if (!(steps < kMaxCurveSteps))
        return kMaxCurveSteps;
    return steps < 1 ? 1 : int32_t(steps);
}

void AppendDeviceCubic(const double (&px)[4], const double (&py)[4], bool empty,
                       const GprVertexStorage::DeviceFlattening& f, GprVertexStorage& storage) {
    if (empty)
        storage.MoveTo(px[0], py[0]);
    const int32_t steps = DeviceCurveSteps(px, py, f);
    for (int32_t i = 1; i < steps; ++i) {
        const double t = double(i) / steps;
        const double s = 1 - t;
        const double k0 = s * s * s;
        const double k1 = 3 * s * s * t;
        const double k2 = 3 * s * t * t;
        const double k3 = t * t * t;
        storage.LineTo(k0 * px[0] + k1 * px[1] + k2 * px[2] + k3 * px[3],
                       k0 * py[0] + k1 * py[1] + k2 * py[2] + k3 * py[3]);
    }
    storage.LineTo(px[3], py[3]);
}

} // namespace

void GprSetPathFlattening(GprVertexStorage& storage, const GMatrix& toDevice, double flatness,
                          bool stroked, double lineWidth) {
    GprVertexStorage::DeviceFlattening f;
    f.a = toDevice.mA;
    f.b = toDevice.mB;
    f.c = toDevice.mC;
    f.d = toDevice.mD;
    // A flatness below 1 (0 is the device's default) is not followed into finer steps.
    const double scale = flatness > 1 ? std::fmin(flatness, kMaxPathFlatness) : 1.0;
    f.tolerance = kPathCurveTolerance * scale;
    if (stroked) {
        const double halfWidth = std::fabs(lineWidth) * GprMatrixStretch(toDevice) / 2;
        f.strokeHalfWidth = std::isfinite(halfWidth) ? halfWidth : 0;
    }
    storage.SetDeviceFlattening(f);
}

void GprPathToVertices(const GOPathSegments& subPath, const GMatrix* matrix,
                       GprVertexStorage& storage, bool roundCapStroke) {
    bool single = roundCapStroke;
    GPointBase<double> start(0, 0);
    GPointBase<double> current(0, 0);
    auto mapped = [matrix](GPointBase<double> p) {
        if (matrix)
            MapPoint(*matrix, p.mX, p.mY);
        return p;
    };
    auto lineToNudged = [&](GPointBase<double> p) {
        p = mapped(p);
        if (single) {
            p.mX += kSinglePointNudge;
            p.mY += kSinglePointNudge;
        }
        storage.LineTo(p.mX, p.mY);
    };
    GOPathSegmentReader reader(subPath);
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo: {
            const GPointBase<double> p = reader.GetPoint();
            if (roundCapStroke) {
                single = true;
                start = p;
            }
            const GPointBase<double> m = mapped(p);
            storage.MoveTo(m.mX, m.mY);
            current = p;
            break;
        }
        case GOPathSegmentReader::kLineTo: {
            const GPointBase<double> p = reader.GetPoint();
            if (single)
                single = SamePoint(p, start);
            lineToNudged(p);
            current = p;
            break;
        }
        case GOPathSegmentReader::kCurveTo:
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY: {
            GPointBase<double> c1;
            GPointBase<double> c2;
            GPointBase<double> end;
            bool firstFromStorage = false;
            if (reader.GetOpcode() == GOPathSegmentReader::kCurveTo) {
                reader.GetCurvePoints(c1, c2, end);
            } else if (reader.GetOpcode() == GOPathSegmentReader::kCurveToV) {
                reader.GetTwoPoints(c2, end);
                c1 = current;
                firstFromStorage = true;
            } else {
                reader.GetTwoPoints(c1, end);
                c2 = end;
            }
            if (single)
                single = SamePoint(c1, start) && SamePoint(c2, start) && SamePoint(end, start);
            GPointBase<double> m1 = mapped(c1);
            if (firstFromStorage)
                LastPoint(storage, m1.mX, m1.mY);
            const GPointBase<double> m2 = mapped(c2);
            GPointBase<double> me = mapped(end);
            if (single) {
                me.mX += kSinglePointNudge;
                me.mY += kSinglePointNudge;
            }
            GprAppendCubic(m1.mX, m1.mY, m2.mX, m2.mY, me.mX, me.mY, storage);
            current = end;
            break;
        }
        case GOPathSegmentReader::kRect: {
            const GPointBase<double> p = reader.GetPoint();
            const GPointBase<double> size = reader.GetRectSize();
            const GPointBase<double> corners[4] = {
                GPointBase<double>(p.mX, p.mY), GPointBase<double>(p.mX + size.mX, p.mY),
                GPointBase<double>(p.mX + size.mX, p.mY + size.mY),
                GPointBase<double>(p.mX, p.mY + size.mY)};
            const bool point = SamePoint(corners[0], corners[1]) &&
                               SamePoint(corners[0], corners[2]) &&
                               SamePoint(corners[0], corners[3]);
            if (roundCapStroke && point) {
                single = true;
                start = corners[0];
                const GPointBase<double> m = mapped(corners[0]);
                storage.MoveTo(m.mX, m.mY);
                storage.LineTo(m.mX + kSinglePointNudge, m.mY + kSinglePointNudge);
            } else {
                const GPointBase<double> m0 = mapped(corners[0]);
                storage.MoveTo(m0.mX, m0.mY);
                for (int32_t i = 1; i < 4; ++i) {
                    const GPointBase<double> m = mapped(corners[i]);
                    storage.LineTo(m.mX, m.mY);
                }
                single = false;
                storage.ClosePolygon();
            }
            current = corners[0];
            start = corners[0];
            break;
        }
        case GOPathSegmentReader::kClosePath:
            if (single) {
                GPointBase<double> m = mapped(start);
                storage.LineTo(m.mX + kSinglePointNudge, m.mY + kSinglePointNudge);
            }
            storage.ClosePolygon();
            current = start;
            break;
        default:
            break;
        }
    }
}

void GprSetRowCrossingBound(bool bounded) {
    sRowCrossingsBounded = bounded;
}

double GprMatrixStretch(const GMatrix& m) {
    const double sum = m.mA * m.mA + m.mB * m.mB + m.mC * m.mC + m.mD * m.mD;
    const double det = m.mA * m.mD - m.mB * m.mC;
    const double stretch =
        std::sqrt((sum + std::sqrt(std::fmax(0.0, sum * sum - 4 * det * det))) / 2);
    return std::isfinite(stretch) ? stretch : 0;
}

namespace {

// The calls of a subpath's segment buffer taken as GprPathToVertices takes its opcodes without
// a matrix or round caps: a CurveToV starts at the storage's last vertex, a CurveToY ends on its
// second control point, a rectangle goes round from its corner.
class VertexSink : public GpgSubpathSink {
public:
    explicit VertexSink(GprVertexStorage& storage) : mStorage(storage) {}
    void SetMoveTo(const GPointBase<double>& point) override {
        mStorage.MoveTo(point.mX, point.mY);
    }
    void LineTo(const GPointBase<double>& point) override { mStorage.LineTo(point.mX, point.mY); }
    void CurveTo(const GPointBase<double>& c1, const GPointBase<double>& c2,
                 const GPointBase<double>& end) override {
        GprAppendCubic(c1.mX, c1.mY, c2.mX, c2.mY, end.mX, end.mY, mStorage);
    }
    void CurveToV(const GPointBase<double>& c2, const GPointBase<double>& end) override {
        double x = 0;
        double y = 0;
        LastPoint(mStorage, x, y);
        GprAppendCubic(x, y, c2.mX, c2.mY, end.mX, end.mY, mStorage);
    }
    void CurveToY(const GPointBase<double>& c1, const GPointBase<double>& end) override {
        GprAppendCubic(c1.mX, c1.mY, end.mX, end.mY, end.mX, end.mY, mStorage);
    }
    void SetRect(const GPointBase<double>& p, const GPointBase<double>& size) override {
        mStorage.MoveTo(p.mX, p.mY);
        mStorage.LineTo(p.mX + size.mX, p.mY);
        mStorage.LineTo(p.mX + size.mX, p.mY + size.mY);
        mStorage.LineTo(p.mX, p.mY + size.mY);
        mStorage.ClosePolygon();
    }
    void ClosePath() override { mStorage.ClosePolygon(); }

private:
    GprVertexStorage& mStorage;
};

} // namespace

void GprSubpathToVertices(const YAGL::Subpath& subpath, GprVertexStorage& storage) {
    VertexSink sink(storage);
    WriteSubpathToSink(subpath, sink);
}

void GprAppendCubic(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y,
                    GprVertexStorage& storage) {
    const bool empty = storage.TotalVertices() == 0;
    double sx = 0;
    double sy = 0;
    LastPoint(storage, sx, sy);
    const double extent =
        std::fmax(std::fmax(std::fmax(std::fabs(cp1x - sx), std::fabs(cp1y - sy)),
                            std::fmax(std::fabs(cp2x - sx), std::fabs(cp2y - sy))),
                  std::fmax(std::fabs(x - sx), std::fabs(y - sy)));
    // Every coordinate is looked at itself (fmax passes over a NaN); the subdivision adds
    // coordinates, so their size is bounded as well as their spread.
    bool finite = true;
    for (double v : {sx, sy, cp1x, cp1y, cp2x, cp2y, x, y})
        finite = finite && std::isfinite(v) && std::fabs(v) <= kMaxFlattenedExtent;
    if (!finite || !std::isfinite(extent) || extent > kMaxFlattenedExtent) {
        // No curve through points at infinity: its end point alone, when it has one.
        if (std::isfinite(x) && std::isfinite(y)) {
            if (empty)
                storage.MoveTo(x, y);
            else
                storage.LineTo(x, y);
        }
        return;
    }
    const GprVertexStorage::DeviceFlattening& device = storage.GetDeviceFlattening();
    if (device.tolerance > 0) {
        AppendDeviceCubic({sx, cp1x, cp2x, x}, {sy, cp1y, cp2y, y}, empty, device, storage);
        return;
    }
    agg::curve4_div curve;
    const double hostile = extent > kMaxCurveExtent ? kMaxCurveExtent / extent : 1.0;
    const double stretch = storage.GetFillFlattening();
    if (stretch > 0 && std::isfinite(stretch)) {
        // The subdivision stops once the control points lie within 0.5 / scale of the chord.
        curve.approximation_scale(hostile * std::fmin(stretch * 0.5 / kFillCurveTolerance, 1e12));
        curve.angle_tolerance(0);
        curve.cusp_limit(0);
    } else {
        curve.approximation_scale(hostile);
        curve.angle_tolerance(kCurveAngleTolerance);
        curve.cusp_limit(kCurveAngleTolerance);
    }
    curve.init(sx, sy, cp1x, cp1y, cp2x, cp2y, x, y);
    curve.rewind(0);
    double px = 0;
    double py = 0;
    bool first = true;
    while (!agg::is_stop(curve.vertex(&px, &py))) {
        if (first) {
            first = false;
            if (empty) {
                storage.MoveTo(px, py);
                continue;
            }
            if (std::fabs(px - sx) <= kFirstPointTolerance &&
                std::fabs(py - sy) <= kFirstPointTolerance)
                continue;
        }
        storage.LineTo(px, py);
    }
}

void GprFillCoverage(GprVertexStorage& storage, const GMatrix& matrix, int32_t fillRule,
                     const GRectBase<int32_t>& clip, GprScanlines& out) {
    GprRasterizer rasterizer;
    GprResetRasterizer(rasterizer, clip, fillRule == kGprEvenOdd ? 1 : 0);
    GprRowCrossings crossings(clip);
    FeedRasterizer(storage.Agg(), matrix, rasterizer, UINT32_MAX, crossings);
    SweepCounted(rasterizer, crossings, out);
}

void GprStrokeCoverage(GprVertexStorage& storage, const GMatrix& matrix, const GprLineStyle& style,
                       const GRectBase<int32_t>& clip, GprScanlines& out) {
    double length = 0;
    // Geometry at infinity or not a number covers nothing anybody could see.
    if (!IsFiniteMatrix(matrix) || !std::isfinite(style.width) ||
        !std::isfinite(style.miterLimit) || !MeasureStorage(storage, length)) {
        out.Empty();
        return;
    }
    // A width of 0 asks for the thinnest line the device shows: a pixel wide, in the element's
    // units through the matrix's scale.
    if (style.width == 0) {
        const double thinnest = ThinnestLineWidth(matrix);
        if (thinnest > 0 && std::isfinite(thinnest)) {
            GprLineStyle thin = style;
            thin.width = thinnest;
            GprStrokeCoverage(storage, matrix, thin, clip, out);
            return;
        }
    }
    GprRasterizer rasterizer;
    GprResetRasterizer(rasterizer, clip, 0);
    GprRowCrossings crossings(clip);
    GTable<double> pattern;
    double phase = 0;
    double sum = 0;
    if (style.dashes && style.dashes->GetCount() > 0) {
        GprNormalizeDash(*style.dashes, style.dashPhase, style.cap, pattern, phase);
        // A pattern of no length (all zeros) strokes solid, as does one that is no pattern.
        if (!IsDrawablePattern(pattern, sum) || !std::isfinite(phase))
            pattern.RemoveAll();
    }
    if (pattern.GetCount() == 0) {
        agg::conv_stroke<GprVertexStorage::AggStorage> stroke(storage.Agg());
        ConfigureStroke(stroke, style, matrix);
        FeedRasterizer(stroke, matrix, rasterizer, kMaxStrokeVertices, crossings);
    } else {
        if (length / sum * double(pattern.GetCount()) > kMaxDashCount)
            throw GprSimpleException(GprSimpleException::kPageTooComplex);
        // The pattern repeats: a phase of many periods starts where its remainder does.
        StrokeDashed(storage, matrix, style, pattern, sum, std::fmod(phase, sum), rasterizer,
                     crossings);
    }
    SweepCounted(rasterizer, crossings, out);
}

void GprFillPathCoverage(const GOPath& path, GprVertexStorage& storage, const GMatrix& device,
                         int32_t fillRule, const GRectBase<int32_t>& clip, GprScanlines& out) {
    GprFillCoverage(storage, ElementToDevice(path.GetMatrix(), device), fillRule, clip, out);
}

void GprFillClipPathCoverage(const GOClipPath& clipPath, GprVertexStorage& storage,
                             const GMatrix& device, int32_t fillRule,
                             const GRectBase<int32_t>& clip, GprScanlines& out) {
    GprFillCoverage(storage, ElementToDevice(clipPath.GetMatrix(), device), fillRule, clip, out);
}

void GprFillClipTextCoverage(const GOClipText& clipText, GprVertexStorage& storage,
                             const GMatrix& device, const GRectBase<int32_t>& clip,
                             GprScanlines& out) {
    GprFillCoverage(storage, ElementToDevice(clipText.GetMatrix(), device), kGprNonZero, clip, out);
}

void GprStrokePathCoverage(const GOPath& path, GprVertexStorage& storage, const GMatrix& device,
                           const GRectBase<int32_t>& clip, GprScanlines& out) {
    GprStrokeCoverage(storage, ElementToDevice(path.GetMatrix(), device), StyleOfPath(path), clip,
                      out);
}

void GprStrokeTextCoverage(const GOText& text, GprVertexStorage& storage, const GMatrix& device,
                           const GRectBase<int32_t>& clip, GprScanlines& out) {
    GprStrokeCoverage(storage, ElementToDevice(text.GetMatrix(), device), StyleOfText(text), clip,
                      out);
}

void GprNormalizeDash(const GTable<double>& dashes, double phase, int32_t lineCap,
                      GTable<double>& out, double& outPhase) {
    out = dashes;
    if (out.GetCount() % 2 == 1)
        out.AppendArray(dashes.GetElements(), dashes.GetCount());
    outPhase = phase;
    const int32_t n = out.GetCount();
    if (n == 0)
        return;
    double sum = 0;
    for (int32_t i = 0; i < n; ++i)
        sum += out[i];
    const double m = lineCap != 0 ? std::fmin(1e-10, sum / 100000) : std::fmin(0.1, sum / 10);
    double debt = 0;
    int32_t payer = -1;
    for (int32_t i = 0; i < n; ++i) {
        const double v = out[i];
        if (v == 0) {
            if (i % 2 == 0 && !(i > 0 && out[i - 1] == 0)) {
                out[i] = m;
                debt += m;
            }
            continue;
        }
        if (debt == 0) {
            payer = i;
        } else if (v > m) {
            if (v > m + debt) {
                out[i] = v - debt;
                debt = 0;
                payer = i;
            } else {
                out[i] = m;
                debt -= v - m;
            }
        }
    }
    if (debt != 0 && payer >= 0) {
        out[payer] -= debt;
        if (out[payer] < m)
            out[payer] = m;
    }
    if (phase < 0 && sum != 0) {
        const double turns = -phase / sum;
        outPhase = (1 - (turns - std::floor(turns))) * sum;
    }
}

void GprNormalizeDash(const GOPath& path, GTable<double>& out, double& outPhase) {
    GprNormalizeDash(path.GetDashArray(), path.GetDashPhase(), path.GetLineCap(), out, outPhase);
}

void GprNormalizeDash(const GOText& text, GTable<double>& out, double& outPhase) {
    GprNormalizeDash(text.GetDashArray(), text.GetDashPhase(), text.GetLineCap(), out, outPhase);
}
