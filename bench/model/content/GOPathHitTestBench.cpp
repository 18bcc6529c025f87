// Stroked bounds and quadrilateral hit tests over a page of 100,000 small paths, each a
// triangle with a curve, against Cairo's cairo_stroke_extents and cairo_in_fill over the same
// geometry; the polygons and stroke outline of one 100,000-segment path with a search area of 1 %
// and of 100 % of its box. One run in one process; "per_path" and the ratios are read from the
// per-iteration times.

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "model/GOLibraryStartup.h"
#include "model/content/GOPathOperations.h"
#include "model/content/GOPathSupport.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOHitPolygonList.h"
#include "model/resources/GOPathPolygons.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// The page builder, the loops of the four page benchmarks and their per_path counters all use this
// count, so a change keeps them in step.
constexpr int32_t kPagePaths = 100000;
using P = GPointBase<double>;

// Parallel arrays indexed by path number i: paths[i], quads[i] and the five entries of points from
// 5 * i on describe the same path. Path 2, for example, owns points[10] to points[14].
struct PageGeometry {
    // Per path: move, line, curve (three points), close.
    std::vector<P> points;
    std::vector<std::unique_ptr<GOPath>> paths;
    std::vector<GQuad> quads;
};

// Built on the first call and shared by the page benchmarks after that. Each of them calls it
// before its timed loop, so the building is not measured.
const PageGeometry& Page() {
    static const PageGeometry page = [] {
        GOLibraryStartup();
        PageGeometry g;
        // A fixed seed gives both libraries the same geometry and repeats it from run to run with
        // the same standard library.
        std::mt19937 random(116);
        std::uniform_real_distribution<double> where(0, 600);
        std::uniform_real_distribution<double> offset(-20, 20);
        GOGraphicsState state;
        for (int32_t i = 0; i < kPagePaths; ++i) {
            const P origin(where(random), where(random));
            P points[5];
            for (P& p : points)
                p = P(origin.mX + offset(random), origin.mY + offset(random));
            GOPathSegments segments;
            segments.MoveTo(points[0]);
            segments.LineTo(points[1]);
            segments.CurveTo(points[2], points[3], points[4]);
            segments.ClosePath();
            auto path = std::make_unique<GOPath>(state, segments, GMatrix());
            // The width of 2 and the round join are set again in CairoContext, and the two places
            // have to change together for the comparison to hold.
            path->SetPaintStroke(true);
            path->SetPaintFill(1);
            path->SetLineWidth(2);
            path->SetLineJoin(1);
            g.points.insert(g.points.end(), points, points + 5);
            g.paths.push_back(std::move(path));
            // A quarter of an offset keeps the unit square's first corner within 5 of the origin
            // on each axis, while the path's points lie up to 20 away.
            const P c(origin.mX + offset(random) / 4, origin.mY + offset(random) / 4);
            g.quads.emplace_back(P(c.mX, c.mY), P(c.mX + 1, c.mY), P(c.mX + 1, c.mY + 1),
                                 P(c.mX, c.mY + 1));
        }
        return g;
    }();
    return page;
}

void CairoPath(cairo_t* cr, const P* p) {
    // Cairo keeps the current path after an extents or hit query, so without this reset each path
    // would be added to the ones before it.
    cairo_new_path(cr);
    cairo_move_to(cr, p[0].mX, p[0].mY);
    cairo_line_to(cr, p[1].mX, p[1].mY);
    cairo_curve_to(cr, p[2].mX, p[2].mY, p[3].mX, p[3].mY, p[4].mX, p[4].mY);
    cairo_close_path(cr);
}

// Owns a surface and a context used for geometry queries only. Nothing is drawn, so a single pixel
// is enough.
struct CairoContext {
    CairoContext() {
        surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cr = cairo_create(surface);
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Cairo's default is 0.1; the coarser value lets it flatten curves into fewer pieces.
        cairo_set_tolerance(cr, 1);
    }
    ~CairoContext() {
        // The context holds its own reference to the surface, so both references have to be
        // released.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

void BM_StrokedBoundsOfAPage(benchmark::State& state) {
    const PageGeometry& page = Page();
    GOPathSupport support;
    for (auto _ : state) {
        for (const auto& path : page.paths)
            benchmark::DoNotOptimize(support.GetPathBBox(*path));
    }
    // The inverted rate is elapsed time divided by paths handled: three passes of 50 ms are 0.15 s
    // over 300,000 paths, or 0.5 microseconds per path.
    state.counters["per_path"] =
        benchmark::Counter(double(kPagePaths) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StrokedBoundsOfAPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CairoStrokeExtentsOfAPage(benchmark::State& state) {
    const PageGeometry& page = Page();
    CairoContext cairo;
    for (auto _ : state) {
        for (int32_t i = 0; i < kPagePaths; ++i) {
            // A context holds one current path, so it is rebuilt inside the timed loop; the GOPath
            // objects were built beforehand.
            CairoPath(cairo.cr, &page.points[size_t(i) * 5]);
            double x0, y0, x1, y1;
            cairo_stroke_extents(cairo.cr, &x0, &y0, &x1, &y1);
            // The sum uses all four results, so none of them can be optimised away.
            benchmark::DoNotOptimize(x0 + y0 + x1 + y1);
        }
    }
    state.counters["per_path"] =
        benchmark::Counter(double(kPagePaths) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CairoStrokeExtentsOfAPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PathTouchesQuadOfAPage(benchmark::State& state) {
    const PageGeometry& page = Page();
    int64_t hits = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < kPagePaths; ++i)
            hits += PathTouchesQuad(page.quads[size_t(i)], *page.paths[size_t(i)], 1) ? 1 : 0;
    }
    // The hits add up over the passes, so dividing by the iterations gives the hits of one pass.
    state.counters["hits"] = double(hits) / double(state.iterations());
    state.counters["per_path"] =
        benchmark::Counter(double(kPagePaths) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PathTouchesQuadOfAPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// Cairo's point test of the fill and of the stroke at the quad's first corner.
void BM_CairoInFillAndStrokeOfAPage(benchmark::State& state) {
    const PageGeometry& page = Page();
    CairoContext cairo;
    int64_t hits = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < kPagePaths; ++i) {
            CairoPath(cairo.cr, &page.points[size_t(i) * 5]);
            const P& q = page.quads[size_t(i)].mPoints[0];
            // The stroke is tested only when the fill misses, so the cost of a path depends on the
            // outcome. Only a point is tested here, not the whole square, so the hit count can
            // differ from that of the quad benchmark.
            hits += cairo_in_fill(cairo.cr, q.mX, q.mY) || cairo_in_stroke(cairo.cr, q.mX, q.mY)
                        ? 1
                        : 0;
        }
    }
    state.counters["hits"] = double(hits) / double(state.iterations());
    state.counters["per_path"] =
        benchmark::Counter(double(kPagePaths) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CairoInFillAndStrokeOfAPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// One sub-path of 100,000 segments, lines and curves in turn, a random walk of short steps kept
// inside a 1000 x 1000 box.
const GOPath& LongPath() {
    static const std::unique_ptr<GOPath> path = [] {
        GOLibraryStartup();
        std::mt19937 random(1161);
        std::uniform_real_distribution<double> step(-15, 15);
        const auto walk = [&](const P& from) {
            // Reflects a coordinate at the box's edges: -4 becomes 4 and 1007 becomes 993. One
            // reflection is enough because a step is at most 15.
            const auto keep = [](double v) { return v < 0 ? -v : v > 1000 ? 2000 - v : v; };
            return P(keep(from.mX + step(random)), keep(from.mY + step(random)));
        };
        GOPathSegments segments;
        P current(500, 500);
        segments.MoveTo(current);
        // Starts at 1 because the moveto counts as the first segment.
        for (int32_t i = 1; i < 100000; ++i) {
            const P end = walk(current);
            if (i % 2 == 0)
                segments.LineTo(end);
            else
                segments.CurveTo(walk(current), walk(end), end);
            // The next segment starts where this one ended, and the walk goes on from there.
            current = end;
        }
        GOGraphicsState state;
        auto made = std::make_unique<GOPath>(state, segments, GMatrix());
        made->SetPaintStroke(true);
        made->SetLineWidth(2);
        made->SetLineJoin(1);
        return made;
    }();
    return *path;
}

// Arg: the search area's share of the path's box, in percent.
void BM_PolygonsAndOutlineOfALongPath(benchmark::State& state) {
    const GOPath& path = LongPath();
    // The argument is a share of the area, so the side grows with its square root: 1 gives a side
    // of 100, from 450 to 550, and 100 gives the full 0 to 1000.
    const double side = 1000 * std::sqrt(double(state.range(0)) / 100);
    const GRectBase<double> area(500 - side / 2, 500 - side / 2, 500 + side / 2, 500 + side / 2);
    GOGraphicsState painted;
    // Taken from the path once, outside the timed loop, for the outline step.
    path.FillGraphicsState(painted);
    int64_t outlines = 0;
    for (auto _ : state) {
        // Both lists are new in each pass, so no polygons carry over. The outline is built from
        // the polygons of the first step, which therefore has to come first.
        GOHitPolygonList polygons;
        polygons.BuildFromPath(area, path, 1);
        GOHitPolygonList outline;
        BuildStrokeOutline(polygons, painted, outline, 1);
        outlines += outline.GetCount();
    }
    state.counters["outline_polygons"] = double(outlines) / double(state.iterations());
}
BENCHMARK(BM_PolygonsAndOutlineOfALongPath)
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
