#include "graphics/raster/Dashing.h"

#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PathWalking.h"
#include "graphics/raster/StrokeStyle.h"
#include "graphics/raster/StrokeWalking.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace GraphicsTools {
namespace Private {

namespace {

struct DashState {
    // The dashes in device space: each point is mapped back as it is made, so the dashes are
    // built once, in the path that is handed out.
    DevicePath output;
    double consumed = 0;
    size_t index = 0;
    std::vector<double> dash;
    bool on = true;
    bool firstPending = true;
    RasterPoint firstStart{0, 0};
    RasterPoint firstEnd{0, 0};
    bool continuing = false;
    // Whether the pattern began the subpath with the pen down: only then does the first dash
    // start where the closing dash ends.
    bool startedOn = true;
    double a = 1, b = 0, c = 0, d = 1;
    double phase = 0;
    // The device rows and columns whose pixels are kept (the clip, widened by what a stroke
    // reaches beyond its line): stretches of the path whose device y or x lies beyond them on
    // one side only move the pattern on, one remainder over the period instead of a dash at a
    // time. Without a limit every stretch is dashed.
    bool limitRows = false;
    bool limitColumns = false;
    // The matrix's translation, with a to d above it the map back to device space.
    double e = 0;
    double f = 0;
    double rowTop = 0;
    double rowBottom = 0;
    double columnLeft = 0;
    double columnRight = 0;
    double period = 0;
    // Dashes begun so far; past kMaximumDashCount the walk stops.
    size_t dashes = 0;
};

double DeviceY(const DashState& s, const RasterPoint& p) {
    return s.b * p.x + s.d * p.y + s.f;
}

double DeviceX(const DashState& s, const RasterPoint& p) {
    return s.a * p.x + s.c * p.y + s.e;
}

// Narrows [t0, t1] to the parameters of the segment whose coordinate v0 + t (v1 - v0) lies in
// [low, high]; empties it when both ends lie beyond one side.
void KeepWithin(double v0, double v1, double low, double high, double& t0, double& t1) {
    if ((v0 < low && v1 < low) || (v0 > high && v1 > high)) {
        t0 = 1;
        t1 = 0;
        return;
    }
    if (v0 == v1)
        return;
    double enter = ((v1 > v0 ? low : high) - v0) / (v1 - v0);
    double leave = ((v1 > v0 ? high : low) - v0) / (v1 - v0);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
}

void AdvanceDashEntry(DashState& s);

// Moves the pattern on by the length with the pen up: no output, and a dash cut by the skip
// starts again with a move. A first dash skipped is not joined to the closing one (both lie
// beyond the kept rows).
void SkipDashLength(DashState& s, double length) {
    double rest = length;
    const double h = s.dash[s.index] - s.consumed;
    if (!(rest > h)) {
        s.consumed += rest;
    } else {
        // A dash ends or begins within the skip: the first one is not all there.
        if (s.firstPending) {
            s.firstPending = false;
            s.startedOn = false;
        }
        rest -= h;
        AdvanceDashEntry(s);
        if (s.period > 0 && std::isfinite(rest))
            rest = std::fmod(rest, s.period);
        while (rest > s.dash[s.index] - s.consumed) {
            rest -= s.dash[s.index] - s.consumed;
            AdvanceDashEntry(s);
        }
        s.consumed += rest;
    }
    if (s.on && s.firstPending) {
        s.firstPending = false;
        s.startedOn = false;
    }
    s.continuing = false;
}

int DashLineInRows(DashState& s, const RasterSegment& line);

RasterPoint DashToDevice(const DashState& s, RasterPoint p) {
    return {DeviceX(s, p), DeviceY(s, p)};
}

// Begins a dash; false once the pattern has made more dashes than a path may have.
bool DashMove(DashState& s, RasterPoint p) {
    s.output.MoveTo(DashToDevice(s, p));
    return ++s.dashes <= kMaximumDashCount;
}
void DashDraw(DashState& s, RasterPoint p) {
    s.output.AppendElement(DevicePathElement::kLine, DashToDevice(s, p));
}

void RecordFirstDash(DashState& s, RasterPoint from, RasterPoint to) {
    if (!s.firstPending)
        return;
    s.firstStart = from;
    s.firstEnd = to;
    s.firstPending = false;
}

void AdvanceDashEntry(DashState& s) {
    s.on = !s.on;
    s.index = (s.index + 1) % s.dash.size();
    s.consumed = 0;
}

int DashBegin(void* sink) {
    DashState& s = *static_cast<DashState*>(sink);
    s.consumed = s.phase;
    s.index = 0;
    s.on = true;
    s.firstPending = true;
    s.continuing = false;
    // The phase is already below one period, so this ends within two rounds of the pattern.
    while (s.consumed > s.dash[s.index]) {
        s.on = !s.on;
        s.consumed -= s.dash[s.index];
        s.index = (s.index + 1) % s.dash.size();
    }
    s.startedOn = s.on;
    return 1;
}

int DashLine(void* sink, const RasterSegment& line) {
    DashState& s = *static_cast<DashState*>(sink);
    if (!s.limitRows && !s.limitColumns)
        return DashLineInRows(s, line);
    const RasterPoint p{line.x0, line.y0}, q{line.x1, line.y1};
    const double y0 = DeviceY(s, p), y1 = DeviceY(s, q);
    const double x0 = DeviceX(s, p), x1 = DeviceX(s, q);
    if (!std::isfinite(y0) || !std::isfinite(y1) || !std::isfinite(x0) || !std::isfinite(x1))
        return DashLineInRows(s, line);
    // The part within the kept rows and columns, by the parameters where the line meets them.
    double t0 = 0, t1 = 1;
    if (s.limitRows)
        KeepWithin(y0, y1, s.rowTop, s.rowBottom, t0, t1);
    if (s.limitColumns && t0 < t1)
        KeepWithin(x0, x1, s.columnLeft, s.columnRight, t0, t1);
    if (t0 <= 0 && t1 >= 1)
        return DashLineInRows(s, line);
    const double length = FastHypot(q.x - p.x, q.y - p.y);
    if (!(t0 < t1)) {
        SkipDashLength(s, length);
        return 1;
    }
    t0 = std::max(t0, 0.0);
    t1 = std::min(t1, 1.0);
    const RasterPoint m0{p.x + (q.x - p.x) * t0, p.y + (q.y - p.y) * t0};
    const RasterPoint m1{p.x + (q.x - p.x) * t1, p.y + (q.y - p.y) * t1};
    if (t0 > 0)
        SkipDashLength(s, length * t0);
    if (!DashLineInRows(s, {m0.x, m0.y, m1.x, m1.y}))
        return 0;
    if (t1 < 1)
        SkipDashLength(s, length * (1 - t1));
    return 1;
}

int DashLineInRows(DashState& s, const RasterSegment& line) {
    RasterPoint p{line.x0, line.y0};
    const RasterPoint q{line.x1, line.y1};
    if (p.x == q.x && p.y == q.y) {
        if (s.on && !s.continuing) {
            if (!DashMove(s, q))
                return 0;
            DashDraw(s, q);
        }
        return 1;
    }
    const double length = FastHypot(q.x - p.x, q.y - p.y);
    const double ux = (q.x - p.x) / length, uy = (q.y - p.y) / length;
    double rest = length;
    for (;;) {
        const double h = s.dash[s.index] - s.consumed;
        if (!(rest > h))
            break;
        const RasterPoint m{p.x + ux * h, p.y + uy * h};
        if (s.on) {
            if (!s.continuing && !DashMove(s, p))
                return 0;
            DashDraw(s, m);
            RecordFirstDash(s, p, m);
            s.continuing = false;
        }
        AdvanceDashEntry(s);
        p = m;
        rest -= h;
    }
    s.consumed += rest;
    if (s.on) {
        if (!s.continuing && !DashMove(s, p))
            return 0;
        DashDraw(s, q);
        RecordFirstDash(s, p, q);
        s.continuing = true;
    }
    return 1;
}

int DashClose(void* sink, const RasterSegment& line) {
    DashState& s = *static_cast<DashState*>(sink);
    if (!DashLine(sink, line))
        return 0;
    if (!s.firstPending && s.on && s.startedOn) {
        if (!s.continuing && !DashMove(s, s.firstStart))
            return 0;
        DashDraw(s, {s.firstStart.x + (s.firstEnd.x - s.firstStart.x) / 10,
                     s.firstStart.y + (s.firstEnd.y - s.firstStart.y) / 10});
        s.continuing = false;
    }
    return 1;
}

int FlattenDashCurve(DashState& s, const RasterCubic& u, FloatSinkTable::LineCallback line,
                     double tolerance, int32_t depth) {
    RasterPoint p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = {s.a * u.p[i].x + s.c * u.p[i].y, s.b * u.p[i].x + s.d * u.p[i].y};
    const double dx = p[3].x - p[0].x, dy = p[3].y - p[0].y;
    double e1 = 0, e2 = 0;
    bool chord = false;
    if (dx == 0) {
        chord = std::fabs(dy) <= 1;
        e1 = std::fabs(p[1].x - p[0].x);
        e2 = std::fabs(p[2].x - p[0].x);
    } else if (dy == 0) {
        chord = std::fabs(dx) <= 1;
        e1 = std::fabs(p[1].y - p[0].y);
        e2 = std::fabs(p[2].y - p[0].y);
    } else {
        const bool xMajor = std::fabs(dx) > std::fabs(dy);
        const double sl = xMajor ? dy / dx : dx / dy;
        auto deviation = [&](const RasterPoint& q) {
            const double qa = xMajor ? q.x - p[0].x : q.y - p[0].y;
            const double qb = xMajor ? q.y - p[0].y : q.x - p[0].x;
            return std::fabs(qb - sl * qa);
        };
        e1 = deviation(p[1]);
        e2 = deviation(p[2]);
    }
    if (chord || (e1 < tolerance && e2 < tolerance) || depth >= kMaximumFlatteningDepth)
        return line(&s, {u.p[0].x, u.p[0].y, u.p[3].x, u.p[3].y});
    RasterCubic first, second;
    SplitCubicHalf(u, first, second);
    if (!FlattenDashCurve(s, first, line, tolerance, depth + 1))
        return 0;
    return FlattenDashCurve(s, second, line, tolerance, depth + 1);
}

int FlattenForDash(void* sink, const RasterCubic& curve, FloatSinkTable::LineCallback line,
                   double flatness) {
    return FlattenDashCurve(*static_cast<DashState*>(sink), curve, line,
                            flatness >= kMinimumFlatness ? flatness : kMinimumFlatness, 0);
}

const FloatSinkTable& DashSinkTable() {
    static const FloatSinkTable table{DashBegin, DashLine, FlattenForDash, DashLine, DashClose};
    return table;
}

// The pattern's period: its sum, twice that for an odd count.
double DashPeriod(const std::vector<double>& dash) {
    double sum = 0;
    for (double v : dash)
        sum += v;
    return dash.size() % 2 == 1 ? 2 * sum : sum;
}

// The elements the dashes of a path take, about: a move and a line for each dash the pattern
// makes along the path's length (its control polygon's, for curves), and the path's own points;
// at most the path's points and kMostReservedDashElements more. Reserved at once, the dashes'
// path is not grown and copied as it fills.
constexpr size_t kMostReservedDashElements = size_t(1) << 16;

size_t DashElementsEstimate(const DevicePath& user, const std::vector<double>& dash,
                            double period) {
    double length = 0;
    const std::vector<DevicePathElement>& elements = user.Elements();
    for (size_t i = 1; i < elements.size(); ++i) {
        if (elements[i].op != DevicePathElement::kMove)
            length +=
                FastHypot(elements[i].x - elements[i - 1].x, elements[i].y - elements[i - 1].y);
    }
    // Dashes down in a period: every other entry, all of them for an odd count.
    const double down = double(dash.size() % 2 == 1 ? dash.size() : dash.size() / 2);
    const double dashes = length / period * down + 1;
    const double extra = std::isfinite(dashes)
                             ? std::min(2 * dashes, double(kMostReservedDashElements))
                             : double(kMostReservedDashElements);
    return elements.size() + size_t(extra);
}

} // namespace

bool DashesStroke(const StrokeStyle& style) {
    if (style.dashArray.empty() || !std::isfinite(style.dashPhase))
        return false;
    bool positive = false;
    for (double v : style.dashArray) {
        if (!std::isfinite(v) || v < 0)
            return false;
        positive = positive || v > 0;
    }
    if (!positive)
        return false;
    const double a = style.matrix[0], b = style.matrix[1], c = style.matrix[2], d = style.matrix[3];
    const double det = a * d - b * c;
    if (!(std::fabs(det) >= 1e-5))
        return false;
    // The least stretch of the matrix: its smaller singular value.
    const double sum = a * a + b * b + c * c + d * d;
    const double least =
        std::sqrt(std::max(0.0, (sum - std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2));
    return DashPeriod(style.dashArray) * least >= kMinimumDashPeriod;
}

DevicePath DashDevicePath(const DevicePath& path, const StrokeStyle& style, double flatness,
                          int32_t rowTop, int32_t rowBottom, int32_t columnLeft,
                          int32_t columnRight) {
    if (!DashesStroke(style))
        return path;
    const double a = style.matrix[0], b = style.matrix[1], c = style.matrix[2], d = style.matrix[3],
                 e = style.matrix[4], f = style.matrix[5];
    const double det = a * d - b * c;
    DevicePath user = path;
    for (DevicePathElement& el : user.MutableElements()) {
        const double x = el.x - e, y = el.y - f;
        el.x = (d * x - c * y) / det;
        el.y = (a * y - b * x) / det;
    }
    DashState state;
    state.dash = style.dashArray;
    state.a = a;
    state.b = b;
    state.c = c;
    state.d = d;
    // One remainder over the period, not a walk through it: a phase of 1e15 costs nothing.
    const double period = DashPeriod(state.dash);
    double phase = std::fmod(double(style.dashPhase), period);
    if (phase < 0)
        phase += period;
    state.phase = phase;
    state.period = period;
    state.e = e;
    state.f = f;
    state.output.MutableElements().reserve(DashElementsEstimate(user, state.dash, period));
    if (rowTop > INT32_MIN || rowBottom < INT32_MAX) {
        // Two rows of margin: a dash ending just outside still reaches a kept row.
        state.limitRows = true;
        state.rowTop = double(rowTop) - 2;
        state.rowBottom = double(rowBottom) + 2;
    }
    if (columnLeft > INT32_MIN || columnRight < INT32_MAX) {
        state.limitColumns = true;
        state.columnLeft = double(columnLeft) - 2;
        state.columnRight = double(columnRight) + 2;
    }
    // A pattern that would cut the path into more dashes than any page shows strokes solid, as
    // one too fine to see does: the dashes' memory and time stay bounded.
    if (!WalkFloat(user, false, flatness, DashSinkTable(), &state))
        return path;
    return std::move(state.output);
}

void WidenByStrokeReach(const StrokeStyle& style, int32_t& left, int32_t& top, int32_t& right,
                        int32_t& bottom) {
    const double a = style.matrix[0], b = style.matrix[1], c = style.matrix[2], d = style.matrix[3];
    const double sum = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    const double most =
        std::sqrt(std::max(0.0, (sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2));
    // Round and bevel joins reach no further than the pen; a miter (or a join of no kind the
    // stroker knows, taken as one) as far as the limit lets it.
    const bool mitered =
        style.join != StrokeStyle::kRoundJoin && style.join != StrokeStyle::kBevelJoin;
    const double factor = mitered ? std::max(double(style.miterLimit), 1.5) : 1.5;
    // Two pixels more for the widening of thin lines to a pixel and for rounding.
    const double reach = most * std::fabs(double(style.halfWidth)) * factor + 2;
    auto widen = [&](int32_t& side, double by) {
        if (side == INT32_MIN || side == INT32_MAX)
            return;
        const double moved = double(side) + by;
        side = !(std::isfinite(moved) && moved > double(INT32_MIN) && moved < double(INT32_MAX))
                   ? (by < 0 ? INT32_MIN : INT32_MAX)
                   : int32_t(std::floor(moved));
    };
    widen(left, -reach);
    widen(top, -reach);
    widen(right, reach);
    widen(bottom, reach);
}

} // namespace Private
} // namespace GraphicsTools
