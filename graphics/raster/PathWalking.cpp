/*
 * Feeds the lines and curves of a device path, converted to 20.12 fixed point, to whichever sink a
 * callback table describes. WalkFixed tracks the current point and the open subpath, and stops at
 * the first callback that returns zero. Curves are halved recursively until their chords are flat
 * enough, and the chords go to the table's curveLine. The functions at the end build the tables
 * for touched pixels, pixel centres and dropout recording, and each table must be used with the
 * type of sink its callbacks cast to.
 */
#include "graphics/raster/PathWalking.h"

#include "graphics/raster/DevicePath.h"
#include "graphics/raster/DropoutRecorder.h"
#include "graphics/raster/FixedLine.h"
#include "graphics/raster/ScanEdgeTable.h"

#include <cmath>
#include <cstdlib>

namespace GraphicsTools {
namespace Private {

namespace {

// A cubic in difference form: start p0, d1 = p1 - p0, d2 = p2 - p1, d3 = p3 - p2, and the
// whole run D = p3 - p0 kept on its own.
struct FixedCubicDifferences {
    int64_t x0, y0;
    // The difference of two 32-bit coordinates can need 33 bits, hence the 64-bit fields.
    int64_t d1x, d1y, d2x, d2y, d3x, d3y;
    // Rounding in the splits can make d1 + d2 + d3 differ from this run, so end points are taken
    // from here.
    int64_t dx, dy;
};

int32_t SaturatedFixed(int64_t v) {
    return v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : int32_t(v));
}

// The two modes differ for negative values that do not divide evenly: -3 becomes -1 when truncated
// and -2 when shifted. Clipped curves truncate and the others shift, so the two flattenings of a
// curve can differ slightly.
int64_t HalveFixed(int64_t v, bool truncate) {
    return truncate ? v / 2 : v >> 1;
}
int64_t QuarterFixed(int64_t v, bool truncate) {
    return truncate ? v / 4 : v >> 2;
}

// A cubic stays within the hull of its four points, so if all of them lie strictly above or
// strictly below the band, none of it can enter. A point exactly on a limit keeps the curve.
bool CubicLeavesBand(const FixedCubicDifferences& c, int64_t top, int64_t end) {
    const int64_t y0 = c.y0, y1 = y0 + c.d1y, y2 = y1 + c.d2y, y3 = y0 + c.dy;
    return (y0 < top && y1 < top && y2 < top && y3 < top) ||
           (y0 > end && y1 > end && y2 > end && y3 > end);
}

// Emits the chord from start to end when both control points are close enough to it, and otherwise
// splits the curve and recurses. The first half is finished before the second, so chords reach the
// callback in path order. A curve outside the band emits nothing and counts as success.
int FlattenFixedCubic(void* sink, const FixedCubicDifferences& c,
                      EdgeSinkTable::LineCallback lineCallback, int64_t t, int32_t depth,
                      bool clipped, int64_t top, int64_t end) {
    if (clipped && CubicLeavesBand(c, top, end))
        return 1;
    // a is the axis with the longer run and b the other, so the slope db / da is at most 1 in
    // size, and da cannot be zero when db is not.
    const bool xMajor = std::llabs(c.dy) < std::llabs(c.dx);
    const int64_t da = xMajor ? c.dx : c.dy, db = xMajor ? c.dy : c.dx;
    const int64_t d1a = xMajor ? c.d1x : c.d1y, d1b = xMajor ? c.d1y : c.d1x;
    const int64_t d2a = xMajor ? c.d2x : c.d2y, d2b = xMajor ? c.d2y : c.d2x;
    const int64_t d3a = xMajor ? c.d3x : c.d3y, d3b = xMajor ? c.d3y : c.d3x;
    bool chord = false;
    int64_t e1 = 0, e2 = 0;
    if (db == 0) {
        // At depth 0 even a tiny run is tested in full, since a curve that returns to its start
        // has no run but may loop far out.
        if (std::llabs(da) <= 1 && depth > 0) {
            chord = true;
        } else {
            // The chord lies along a, so the distances are simply the b offsets of the control
            // points from the start and the end.
            e1 = std::llabs(d1b);
            e2 = std::llabs(d3b);
        }
    } else {
        const double s = double(db) / double(da);
        // Offset of the first control point from the chord, measured along b; the second control
        // point's offset is built on it.
        const int64_t signedE1 = d1b - int64_t(std::trunc(double(d1a) * s));
        e2 = std::llabs(d2b + signedE1 - int64_t(std::trunc(s * double(d2a))));
        e1 = std::llabs(signedE1);
    }
    if (!chord) {
        // A control point behind the start or past the end counts as a deviation too, or a curve
        // that doubles back along its own chord would pass as flat.
        if (da > 0) {
            e1 = std::max(e1, -d1a);
            e2 = std::max(e2, -d3a);
        } else {
            e1 = std::max(e1, d1a);
            e2 = std::max(e2, d3a);
        }
        // Both errors must be below t. With the points (0, 0), (4096, 1000), (8192, 1000) and
        // (12288, 0) both are 1000, so t = 1024 gives a chord and t = 1000 a split, unless the
        // depth limit is reached.
        chord = !(e1 >= t || e2 >= t) || depth >= kMaximumFlatteningDepth;
    }
    if (chord) {
        return lineCallback(sink, {SaturatedFixed(c.x0), SaturatedFixed(c.y0),
                                   SaturatedFixed(c.x0 + c.dx), SaturatedFixed(c.y0 + c.dy)});
    }
    // De Casteljau's split at the middle, written in differences. The curve with the points (0,
    // 0), (4096, 1000), (8192, 1000) and (12288, 0) splits at (6144, 750), where 750 is 500 + 250
    // + 0.
    FixedCubicDifferences first, second;
    first.x0 = c.x0;
    first.y0 = c.y0;
    first.d1x = HalveFixed(c.d1x, clipped);
    first.d1y = HalveFixed(c.d1y, clipped);
    first.d2x = QuarterFixed(c.d1x + c.d2x, clipped);
    first.d2y = QuarterFixed(c.d1y + c.d2y, clipped);
    first.d3x = QuarterFixed(c.d2x + HalveFixed(c.d1x + c.d3x, clipped), clipped);
    first.d3y = QuarterFixed(c.d2y + HalveFixed(c.d1y + c.d3y, clipped), clipped);
    first.dx = first.d1x + first.d2x + first.d3x;
    first.dy = first.d1y + first.d2y + first.d3y;
    second.x0 = c.x0 + first.dx;
    second.y0 = c.y0 + first.dy;
    second.d1x = first.d3x;
    second.d1y = first.d3y;
    second.d2x = QuarterFixed(c.d2x + c.d3x, clipped);
    second.d2y = QuarterFixed(c.d2y + c.d3y, clipped);
    second.d3x = HalveFixed(c.d3x, clipped);
    second.d3y = HalveFixed(c.d3y, clipped);
    // Subtracting puts the end of the second half exactly on the end of the whole curve, whatever
    // the rounding lost.
    second.dx = c.dx - first.dx;
    second.dy = c.dy - first.dy;
    if (!FlattenFixedCubic(sink, first, lineCallback, t, depth + 1, clipped, top, end))
        return 0;
    return FlattenFixedCubic(sink, second, lineCallback, t, depth + 1, clipped, top, end);
}

FixedCubicDifferences DifferencesOf(const FixedLine& first, const FixedLine& second) {
    FixedCubicDifferences c;
    c.x0 = first.x0;
    c.y0 = first.y0;
    c.d1x = int64_t(first.x1) - first.x0;
    c.d1y = int64_t(first.y1) - first.y0;
    c.d2x = int64_t(second.x0) - first.x1;
    c.d2y = int64_t(second.y0) - first.y1;
    c.d3x = int64_t(second.x1) - second.x0;
    c.d3y = int64_t(second.y1) - second.y0;
    c.dx = int64_t(second.x1) - first.x0;
    c.dy = int64_t(second.y1) - first.y0;
    return c;
}

int64_t FloorPixelOf(int32_t v) {
    return int64_t(v) >> 12;
}

// Lines across more than 8192 rows are cut into k pieces unless their column run is a multiple
// of k (k whole blocks of 8192 rows).
int AddSplitLine(const EdgeSinkTable& table, void* sink, const FixedLine& line) {
    const int64_t k = std::llabs(FloorPixelOf(line.y0) - FloorPixelOf(line.y1)) >> 13;
    const int64_t columns = std::llabs(FloorPixelOf(line.x0) - FloorPixelOf(line.x1));
    // Testing k < 1 first avoids a division by zero. A k of 1 divides every column count, so only
    // lines across at least 16384 rows are cut: with 20000 rows and 5 columns k is 2, giving two
    // pieces of 10000 rows.
    if (k < 1 || columns % k == 0)
        return table.addLine(sink, line);
    auto step = [k](int32_t from, int32_t to) {
        const double v = std::round((double(to) - double(from)) / 4096.0 / double(k) * 4096.0);
        return (v >= -2147483648.0 && v <= 2147483647.0) ? int64_t(v) : int64_t(INT32_MIN);
    };
    const int64_t sx = step(line.x0, line.x1), sy = step(line.y0, line.y1);
    int64_t x = line.x0, y = line.y0;
    for (int64_t i = 0; i + 1 < k; ++i) {
        const int64_t nx = x + sx, ny = y + sy;
        if (!table.addLine(sink, {SaturatedFixed(x), SaturatedFixed(y), SaturatedFixed(nx),
                                  SaturatedFixed(ny)}))
            return 0;
        x = nx;
        y = ny;
    }
    // The last piece ends on the line's own end point and takes up the rounding of the steps.
    return table.addLine(sink, {SaturatedFixed(x), SaturatedFixed(y), line.x1, line.y1});
}

int SucceedOnBegin(void*) {
    return 1;
}

int TouchedLine(void* sink, const FixedLine& line) {
    return AddCoverageEdge(*static_cast<ScanEdgeTable*>(sink), line);
}
int ClippedTouchedLine(void* sink, const FixedLine& line) {
    return AddCoverageEdgeClipped(*static_cast<ScanEdgeTable*>(sink), line);
}
int CentreLine(void* sink, const FixedLine& line) {
    return AddCentreEdge(*static_cast<ScanEdgeTable*>(sink), line);
}
int ClippedCentreLine(void* sink, const FixedLine& line) {
    return AddCentreEdgeClipped(*static_cast<ScanEdgeTable*>(sink), line);
}
// The sink here is a DropoutSink pointing at both the table and the recorder, while the callbacks
// above receive the edge table itself.
int DropoutLine(void* sink, const FixedLine& line) {
    DropoutSink* s = static_cast<DropoutSink*>(sink);
    return AddCentreEdgeRecorded(*s->table, *s->recorder, line);
}

} // namespace

// Rounds halves away from zero, so 1.5 and -1.5 units become 2 and -2. Values past 32 bits
// saturate, and NaN fails the first comparison and becomes INT32_MIN.
int32_t ToFixedPoint(double v) {
    const double scaled = v * 4096.0;
    const double rounded = scaled >= 0 ? std::trunc(scaled + 0.5) : std::trunc(scaled - 0.5);
    if (!(rounded > -2147483648.0))
        return INT32_MIN;
    if (!(rounded < 2147483647.0))
        return INT32_MAX;
    return int32_t(rounded);
}

int FlattenFixed(void* sink, const FixedLine& first, const FixedLine& second,
                 EdgeSinkTable::LineCallback lineCallback, const int32_t* flatness) {
    // A tolerance of at least 1 lets a control error of 0 count as flat; at 0 the error test could
    // never succeed.
    return FlattenFixedCubic(sink, DifferencesOf(first, second), lineCallback,
                             std::max<int64_t>(1, *flatness), 0, false, 0, 0);
}

int FlattenFixedClipped(void* sink, const FixedLine& first, const FixedLine& second,
                        EdgeSinkTable::LineCallback lineCallback, const int32_t* flatness) {
    // The row band is read from the sink, which therefore has to be the edge table itself.
    const ScanEdgeTable* table = static_cast<const ScanEdgeTable*>(sink);
    return FlattenFixedCubic(sink, DifferencesOf(first, second), lineCallback,
                             std::max<int64_t>(1, *flatness), 0, true,
                             int64_t(table->FirstRow()) * 4096, int64_t(table->EndRow()) * 4096);
}

bool WalkFixed(const DevicePath& path, bool closeOpen, double flatness, const EdgeSinkTable& table,
               void* sink) {
    // The negated test sends NaN to the minimum as well.
    if (!(flatness >= kMinimumFlatness))
        flatness = kMinimumFlatness;
    const double scaledFlatness = std::round(flatness * 4096);
    const int32_t t = scaledFlatness < 2147483647.0 ? int32_t(scaledFlatness) : INT32_MAX;
    const auto& elements = path.Elements();
    const size_t n = elements.size();
    int32_t cx = 0, cy = 0, sx = 0, sy = 0;
    // Set once beginSubpath has run for a line or curve. A move alone opens nothing, so a run of
    // moves makes no callbacks.
    bool open = false;
    for (size_t i = 0; i < n; ++i) {
        const DevicePathElement& e = elements[i];
        const int32_t px = ToFixedPoint(e.x), py = ToFixedPoint(e.y);
        switch (e.op) {
        case DevicePathElement::kMove:
            if (open && closeOpen && !table.closeSubpath(sink, {cx, cy, sx, sy}))
                return false;
            cx = px;
            cy = py;
            open = false;
            break;
        case DevicePathElement::kLine:
            if (!open) {
                if (!table.beginSubpath(sink))
                    return false;
                sx = cx;
                sy = cy;
                open = true;
            }
            if (!AddSplitLine(table, sink, {cx, cy, px, py}))
                return false;
            cx = px;
            cy = py;
            break;
        case DevicePathElement::kCurvePoint: {
            // A curve takes three elements: two control points and the end. If some are missing,
            // the walk skips the rest but still reaches the closing step after the loop.
            if (i + 2 >= n) {
                i = n;
                break;
            }
            if (!open) {
                if (!table.beginSubpath(sink))
                    return false;
                sx = cx;
                sy = cy;
                open = true;
            }
            const int32_t c2x = ToFixedPoint(elements[i + 1].x);
            const int32_t c2y = ToFixedPoint(elements[i + 1].y);
            const int32_t ex = ToFixedPoint(elements[i + 2].x);
            const int32_t ey = ToFixedPoint(elements[i + 2].y);
            if (!table.addCurve(sink, {cx, cy, px, py}, {c2x, c2y, ex, ey}, table.curveLine, &t))
                return false;
            cx = ex;
            cy = ey;
            i += 2;
            break;
        }
        case DevicePathElement::kClose:
            // A close with no line before it still begins a subpath, so closeSubpath always has a
            // beginSubpath ahead of it. The closing line runs to the point stored in the close
            // element, not to sx and sy.
            if (!open && !table.beginSubpath(sink))
                return false;
            if (!table.closeSubpath(sink, {cx, cy, px, py}))
                return false;
            cx = px;
            cy = py;
            open = false;
            break;
        default:
            break;
        }
    }
    if (open && closeOpen && !table.closeSubpath(sink, {cx, cy, sx, sy}))
        return false;
    return true;
}

const EdgeSinkTable& TouchedEdgeTable() {
    static const EdgeSinkTable table{SucceedOnBegin, TouchedLine, FlattenFixed, TouchedLine,
                                     TouchedLine};
    return table;
}

const EdgeSinkTable& ClippedTouchedEdgeTable() {
    // FlattenFixedClipped reads FirstRow and EndRow for each curve, so the edge table must know
    // its rows before the walk starts.
    static const EdgeSinkTable table{SucceedOnBegin, ClippedTouchedLine, FlattenFixedClipped,
                                     ClippedTouchedLine, ClippedTouchedLine};
    return table;
}

const EdgeSinkTable& CentreEdgeTable() {
    static const EdgeSinkTable table{SucceedOnBegin, CentreLine, FlattenFixed, CentreLine,
                                     CentreLine};
    return table;
}

const EdgeSinkTable& ClippedCentreEdgeTable() {
    static const EdgeSinkTable table{SucceedOnBegin, ClippedCentreLine, FlattenFixedClipped,
                                     ClippedCentreLine, ClippedCentreLine};
    return table;
}

const EdgeSinkTable& DropoutEdgeTable() {
    // FlattenFixed is needed here, since FlattenFixedClipped would cast the DropoutSink to a
    // ScanEdgeTable.
    static const EdgeSinkTable table{SucceedOnBegin, DropoutLine, FlattenFixed, DropoutLine,
                                     DropoutLine};
    return table;
}

} // namespace Private
} // namespace GraphicsTools
