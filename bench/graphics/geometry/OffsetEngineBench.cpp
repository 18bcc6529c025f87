// Stroking a long polyline and a path of cubics with round joins: the offset engine into a
// compound engine, against GEOS's buffer, Clipper's offsetter and Boost.Geometry's buffer on the
// same flattened centre lines at the same tolerance.
#include "graphics/geometry/ADTSegmentFlattener.h"
#include "graphics/geometry/OffsetEngine.h"
#include "graphics/geometry/YAGLCompoundEngine.h"

#include <benchmark/benchmark.h>
// Boost.Geometry's buffer overlay trips GCC's maybe-uninitialized analysis in its own headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#pragma GCC diagnostic pop
#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <vector>

namespace {

using ADT::TDoublePoint;

// Goes unchanged to all four offsetters, with Clipper's copy scaled like its coordinates. GEOS,
// Clipper and Boost.Geometry measure it to each side of the line, so their strokes are 2 units
// across.
const double OffsetBenchWidth = 1.0;
// The flattener gets this times the width, the arc step counts use it over twice the width, and
// Clipper gets it scaled. The width of 1 makes the flattener's value plain 0.01; another width
// would change these values separately.
const double OffsetBenchTolerance = 0.01;

// Gives n segments, so n + 1 points. The 4-unit zigzag outweighs the sine's change of less than 2
// per step, so y rises and falls in turn and every inner vertex needs a join: point 0 is (0, 0),
// point 1 about (3, 6.0).
std::vector<TDoublePoint> OffsetBenchPolyline(int32_t n) {
    std::vector<TDoublePoint> points;
    for (int32_t i = 0; i <= n; ++i)
        points.push_back({i * 3.0, (i % 2) * 4.0 + std::sin(i * 0.1) * 20});
    return points;
}

// Cubic k runs from its start through two control points; the path is returned as control points
// 0, 1, 2, 3, then 4, 5, 6 and so on.
std::vector<TDoublePoint> OffsetBenchCubics(int32_t n) {
    // The first start is the only one stored on its own; each cubic then adds three points and its
    // end at x + 12 is the next one's start, making 3n + 1 points. Cubic 1 runs from (12, 0)
    // through about (16, 7.65) and (20, -2.96) to (24, 0).
    std::vector<TDoublePoint> points{{0, 0}};
    for (int32_t i = 0; i < n; ++i) {
        const double x = i * 12.0;
        points.push_back({x + 4, 10 * std::cos(i * 0.7)});
        points.push_back({x + 8, -10 * std::sin(i * 0.3)});
        points.push_back({x + 12, 0});
    }
    return points;
}

// The path must hold at least its start point, which is read without a check and put out once,
// ahead of what the flattener yields for each cubic.
std::vector<TDoublePoint> OffsetBenchFlatten(const std::vector<TDoublePoint>& cubics) {
    std::vector<TDoublePoint> out{cubics[0]};
    // Adding 3 to i, rather than taking 3 from the unsigned size, keeps a path shorter than one
    // cubic from wrapping round; such a path gives its start point alone.
    for (size_t i = 0; i + 3 < cubics.size(); i += 3) {
        ADT::TBezierSegment s;
        s.Degree = 3;
        for (int32_t k = 0; k < 4; ++k)
            s.ControlPoints[k] = cubics[i + k];
        ADT::TSegmentFlattener f;
        f.Init(s, OffsetBenchTolerance * OffsetBenchWidth);
        TDoublePoint p;
        while (f.Next(&p, nullptr))
            out.push_back(p);
    }
    return out;
}

// Takes the cubics as curves, while the other three get them flattened before their timing starts.
// The path is built outside the loop, so its making isn't timed either.
void OffsetBenchOurs(benchmark::State& state, bool cubics) {
    const std::vector<TDoublePoint> path =
        cubics ? OffsetBenchCubics(1000) : OffsetBenchPolyline(10000);
    for (auto _ : state) {
        // A new compound and engine for each iteration keep results from piling up, and their
        // construction and destruction count in the time.
        YAGL::CompoundEngine compound;
        Offset::TEngine engine(compound, true);
        engine.AllowCurves(1);
        engine.SetDistance(OffsetBenchWidth);
        engine.SetTolerance(OffsetBenchTolerance);
        engine.MoveTo(path[0]);
        if (cubics)
            for (size_t i = 1; i + 2 < path.size(); i += 3)
                engine.CurveTo(path[i], path[i + 1], path[i + 2]);
        else
            for (size_t i = 1; i < path.size(); ++i)
                engine.LineTo(path[i]);
        engine.EndContour();
        benchmark::DoNotOptimize(compound);
    }
}

void OffsetBenchGeos(benchmark::State& state, bool cubics) {
    const std::vector<TDoublePoint> path =
        cubics ? OffsetBenchFlatten(OffsetBenchCubics(1000)) : OffsetBenchPolyline(10000);
    // Every GEOS call here goes through this one context, so it has to be finished last, after the
    // geometries made with it.
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, unsigned(path.size()), 2);
    for (size_t i = 0; i < path.size(); ++i)
        GEOSCoordSeq_setXY_r(h, s, unsigned(i), path[i].x, path[i].y);
    // The line string takes ownership of the coordinate sequence, which is why only the line is
    // destroyed below.
    GEOSGeometry* line = GEOSGeom_createLineString_r(h, s);
    // Segments per quarter circle for the same chord error as ours.
    const int quadrants =
        int(std::ceil(M_PI / 2 / std::acos(1 - OffsetBenchTolerance / (2 * OffsetBenchWidth))));
    for (auto _ : state) {
        // Here quadrants is 16: acos(0.995) is about 0.1, and 1.571 / 0.1 gives 15.7, rounded up.
        // The closing 4 is a mitre limit, without effect on round joins.
        GEOSGeometry* b = GEOSBufferWithStyle_r(h, line, OffsetBenchWidth, quadrants,
                                                GEOSBUF_CAP_ROUND, GEOSBUF_JOIN_ROUND, 4);
        benchmark::DoNotOptimize(b);
        // The caller owns each buffer, so it is freed in every iteration; that counts in the time,
        // as the destructors of the other benchmarks' results do.
        GEOSGeom_destroy_r(h, b);
    }
    GEOSGeom_destroy_r(h, line);
    GEOS_finish_r(h);
}

void OffsetBenchClipper(benchmark::State& state, bool cubics) {
    const std::vector<TDoublePoint> path =
        cubics ? OffsetBenchFlatten(OffsetBenchCubics(1000)) : OffsetBenchPolyline(10000);
    // Clipper works on integers, so a unit becomes 2^20 = 1,048,576 steps. The polyline's last x
    // of 30,000 becomes about 3.1e10, which needs 64-bit coordinates.
    const double scale = 1 << 20;
    ClipperLib::Path p;
    for (const TDoublePoint& q : path)
        p.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround(q.x * scale)),
                                         ClipperLib::cInt(std::llround(q.y * scale))));
    for (auto _ : state) {
        // The arc tolerance is in scaled units as well, 0.01 becoming about 10,486; the mitre
        // limit of 4 plays no part with round joins.
        ClipperLib::ClipperOffset offset(4, OffsetBenchTolerance * scale);
        offset.AddPath(p, ClipperLib::jtRound, ClipperLib::etOpenRound);
        ClipperLib::Paths out;
        // The result stays in scaled integers; converting it back isn't part of the measurement.
        offset.Execute(out, OffsetBenchWidth * scale);
        benchmark::DoNotOptimize(out);
    }
}

void OffsetBenchBoost(benchmark::State& state, bool cubics) {
    namespace bg = boost::geometry;
    namespace bs = boost::geometry::strategy::buffer;
    using BPoint = bg::model::d2::point_xy<double>;
    const std::vector<TDoublePoint> path =
        cubics ? OffsetBenchFlatten(OffsetBenchCubics(1000)) : OffsetBenchPolyline(10000);
    bg::model::linestring<BPoint> line;
    for (const TDoublePoint& q : path)
        bg::append(line, BPoint(q.x, q.y));
    // Points per circle for the same chord error as ours.
    const int points =
        4 * int(std::ceil(M_PI / 2 / std::acos(1 - OffsetBenchTolerance / (2 * OffsetBenchWidth))));
    // Boost.Geometry counts points over the full circle, so points is 4 * 16 = 64, matching the 16
    // segments per quarter given to GEOS.
    const bs::distance_symmetric<double> distance(OffsetBenchWidth);
    const bs::side_straight side;
    const bs::join_round join(points);
    const bs::end_round end(points);
    // The buffer call takes a point strategy too, though it serves point-like input and not a line
    // of this length.
    const bs::point_circle circle(points);
    for (auto _ : state) {
        bg::model::multi_polygon<bg::model::polygon<BPoint>> out;
        bg::buffer(line, out, distance, side, join, end, circle);
        benchmark::DoNotOptimize(out);
    }
}

// The wrappers fix the path kind, since BENCHMARK registers functions that take the state alone.
void BM_OffsetPolylineOurs(benchmark::State& s) {
    OffsetBenchOurs(s, false);
}
void BM_OffsetPolylineGeos(benchmark::State& s) {
    OffsetBenchGeos(s, false);
}
void BM_OffsetPolylineClipper(benchmark::State& s) {
    OffsetBenchClipper(s, false);
}
void BM_OffsetPolylineBoost(benchmark::State& s) {
    OffsetBenchBoost(s, false);
}
void BM_OffsetCubicsOurs(benchmark::State& s) {
    OffsetBenchOurs(s, true);
}
void BM_OffsetCubicsGeos(benchmark::State& s) {
    OffsetBenchGeos(s, true);
}
void BM_OffsetCubicsClipper(benchmark::State& s) {
    OffsetBenchClipper(s, true);
}
void BM_OffsetCubicsBoost(benchmark::State& s) {
    OffsetBenchBoost(s, true);
}

} // namespace

// Benchmarks run in the order registered, so the four engines' results for one path kind are
// printed together.
BENCHMARK(BM_OffsetPolylineOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetPolylineGeos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetPolylineClipper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetPolylineBoost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetCubicsOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetCubicsGeos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetCubicsClipper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetCubicsBoost)->Unit(benchmark::kMillisecond);
