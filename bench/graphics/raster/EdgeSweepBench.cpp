// The sweep of a polygon of 10^5 edges (a star of varying radius, 2000 pixels across) by the
// centre and the touched-pixels generators, table building included, against cairo filling it
// into an A1 surface and Anti-Grain Geometry's scanline rasteriser sweeping its scanlines.
#include "graphics/raster/FixedLine.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanEdgeTable.h"
#include "graphics/raster/SpanGenerators.h"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Times four ways of turning one fixed polygon into spans or pixels. Star() builds the points once
// and hands the same vector to the four benchmarks, so they differ in rasteriser and not in shape.
// SweepStar drives the two table-based runs: it rounds the points to fixed-point lines before
// timing starts, then in the timed loop fills a fresh ScanEdgeTable and converts it through the
// shared ScanConverter, which holds the result. The cairo and Anti-Grain Geometry runs take the
// double coordinates and build their paths inside the loop.
struct StarPoint {
    double x, y;
};

const std::vector<StarPoint>& Star() {
    static const std::vector<StarPoint> points = [] {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> wobble(0.8, 1.0);
        std::vector<StarPoint> p(100000);
        for (size_t i = 0; i < p.size(); ++i) {
            const double angle = 2 * M_PI * double(i) / double(p.size());
            const double r = 1000 * wobble(random);
            // Radii of 800 to 1000 about a centre at 1010 keep the coordinates between 10 and
            // 2010, inside the 2100 rows and columns used below.
            p[i] = {1010 + r * std::cos(angle), 1010 + r * std::sin(angle)};
        }
        return p;
    }();
    return points;
}

template <class Adder, class Convert>
void SweepStar(benchmark::State& state, Adder add, Convert convert) {
    const auto& p = Star();
    std::vector<GraphicsTools::Private::FixedLine> lines(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        // The modulo joins the last point back to the first, so the lines close the polygon as the
        // peers' close calls do.
        const StarPoint a = p[i], b = p[(i + 1) % p.size()];
        // 4096 units make one pixel: 1010.5 becomes 4139008, and the largest coordinate, 2010,
        // becomes 8232960, well inside int32_t.
        lines[i] = {int32_t(std::lround(a.x * 4096)), int32_t(std::lround(a.y * 4096)),
                    int32_t(std::lround(b.x * 4096)), int32_t(std::lround(b.y * 4096))};
    }
    GraphicsTools::ScanConverter& converter = GraphicsTools::ScanConverter::Instance();
    for (auto _ : state) {
        GraphicsTools::Private::ScanEdgeTable table;
        table.SetBand(0, 2100);
        table.Prepare(0, 2100);
        for (const auto& l : lines)
            add(table, l);
        convert(table, converter);
        benchmark::DoNotOptimize(converter.Result().Get());
    }
}

void BM_SweepCentres(benchmark::State& state) {
    SweepStar(state, GraphicsTools::Private::AddCentreEdge, GraphicsTools::Private::ConvertCentres);
}
BENCHMARK(BM_SweepCentres)->Unit(benchmark::kMillisecond);

void BM_SweepTouched(benchmark::State& state) {
    SweepStar(state, GraphicsTools::Private::AddCoverageEdge,
              [](GraphicsTools::Private::ScanEdgeTable& t, GraphicsTools::ScanConverter& c) {
                  // The lambda supplies the third argument, since SweepStar calls its converter
                  // with two.
                  GraphicsTools::Private::ConvertTouched(t, c, false);
              });
}
BENCHMARK(BM_SweepTouched)->Unit(benchmark::kMillisecond);

void BM_CairoA1Fill(benchmark::State& state) {
    const auto& p = Star();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A1, 2100, 2100);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_move_to(cr, p[0].x, p[0].y);
        for (size_t i = 1; i < p.size(); ++i)
            cairo_line_to(cr, p[i].x, p[i].y);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoA1Fill)->Unit(benchmark::kMillisecond);

void BM_AggScanlineSweep(benchmark::State& state) {
    const auto& p = Star();
    for (auto _ : state) {
        agg::rasterizer_scanline_aa<> ras;
        ras.move_to_d(p[0].x, p[0].y);
        for (size_t i = 1; i < p.size(); ++i)
            ras.line_to_d(p[i].x, p[i].y);
        ras.close_polygon();
        agg::scanline_u8 sl;
        unsigned spans = 0;
        // With no cells there is nothing to rewind to and the count stays 0; otherwise the
        // scanline must be sized to the x range before it is swept.
        if (ras.rewind_scanlines()) {
            sl.reset(ras.min_x(), ras.max_x());
            while (ras.sweep_scanline(sl))
                spans += sl.num_spans();
        }
        benchmark::DoNotOptimize(spans);
    }
}
BENCHMARK(BM_AggScanlineSweep)->Unit(benchmark::kMillisecond);

} // namespace
