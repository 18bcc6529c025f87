// Painting through the scan converter: fills of a path of 10^5 segments (touched, mode 0, and by
// centres, mode 5) and a dashed stroke of 10^4 segments with round joins, against cairo painting
// the same paths into an A1 surface and Anti-Grain Geometry (its stroker and dasher, then its
// scanline rasteriser); and a dashed line wider than either peer paints.
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/raster/StrokeStyle.h"

#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

struct PaintPoint {
    double x, y;
};

std::vector<PaintPoint> WobblyStar(size_t n, double radius) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> wobble(0.8, 1.0);
    std::vector<PaintPoint> p(n);
    for (size_t i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * double(i) / double(n);
        const double r = radius * wobble(random);
        p[i] = {radius + 10 + r * std::cos(angle), radius + 10 + r * std::sin(angle)};
    }
    return p;
}

GraphicsTools::DevicePath PathOf(const std::vector<PaintPoint>& p, bool close) {
    GraphicsTools::DevicePath path;
    path.MoveTo({p[0].x, p[0].y});
    for (size_t i = 1; i < p.size(); ++i)
        path.AppendElement(GraphicsTools::DevicePathElement::kLine, {p[i].x, p[i].y});
    if (close)
        path.ClosePath({p[0].x, p[0].y});
    return path;
}

void OurPaint(benchmark::State& state, const GraphicsTools::DevicePath& path,
              const GraphicsTools::ScanRequest& request) {
    GraphicsTools::ScanConverter& converter = GraphicsTools::ScanConverter::Instance();
    for (auto _ : state) {
        GraphicsTools::Ress r = converter.Convert(path, {0, 0, 2100, 2100}, request);
        benchmark::DoNotOptimize(r.Get());
    }
}

void BM_FillTouched100k(benchmark::State& state) {
    GraphicsTools::ScanRequest request;
    request.mode = 0;
    OurPaint(state, PathOf(WobblyStar(100000, 1000), true), request);
}
BENCHMARK(BM_FillTouched100k)->Unit(benchmark::kMillisecond);

void BM_FillCentres100k(benchmark::State& state) {
    GraphicsTools::ScanRequest request;
    request.mode = 5;
    OurPaint(state, PathOf(WobblyStar(100000, 1000), true), request);
}
BENCHMARK(BM_FillCentres100k)->Unit(benchmark::kMillisecond);

void BM_CairoA1Fill100k(benchmark::State& state) {
    const auto p = WobblyStar(100000, 1000);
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
BENCHMARK(BM_CairoA1Fill100k)->Unit(benchmark::kMillisecond);

template <class Source>
unsigned SweepAgg(Source& source) {
    agg::rasterizer_scanline_aa<> ras;
    ras.add_path(source);
    agg::scanline_u8 sl;
    unsigned spans = 0;
    if (ras.rewind_scanlines()) {
        sl.reset(ras.min_x(), ras.max_x());
        while (ras.sweep_scanline(sl))
            spans += sl.num_spans();
    }
    return spans;
}

void BM_AggFill100k(benchmark::State& state) {
    const auto p = WobblyStar(100000, 1000);
    for (auto _ : state) {
        agg::path_storage path;
        path.move_to(p[0].x, p[0].y);
        for (size_t i = 1; i < p.size(); ++i)
            path.line_to(p[i].x, p[i].y);
        path.close_polygon();
        benchmark::DoNotOptimize(SweepAgg(path));
    }
}
BENCHMARK(BM_AggFill100k)->Unit(benchmark::kMillisecond);

// The dashed stroke: 10^4 segments of a star 1000 pixels across, width 3, dashes [12 6].
void BM_DashedStroke10k(benchmark::State& state) {
    auto style = std::make_shared<GraphicsTools::StrokeStyle>();
    style->halfWidth = 1.5f;
    style->join = GraphicsTools::StrokeStyle::kRoundJoin;
    style->dashArray = {12, 6};
    GraphicsTools::ScanRequest request;
    request.mode = 4;
    request.flatness = 0.2f;
    request.strokeStyle = style;
    OurPaint(state, PathOf(WobblyStar(10000, 500), false), request);
}
BENCHMARK(BM_DashedStroke10k)->Unit(benchmark::kMillisecond);

void BM_CairoA1DashedStroke10k(benchmark::State& state) {
    const auto p = WobblyStar(10000, 500);
    const double dashes[2] = {12, 6};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A1, 1100, 1100);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_move_to(cr, p[0].x, p[0].y);
        for (size_t i = 1; i < p.size(); ++i)
            cairo_line_to(cr, p[i].x, p[i].y);
        cairo_stroke(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoA1DashedStroke10k)->Unit(benchmark::kMillisecond);

void BM_AggDashedStroke10k(benchmark::State& state) {
    const auto p = WobblyStar(10000, 500);
    for (auto _ : state) {
        agg::path_storage path;
        path.move_to(p[0].x, p[0].y);
        for (size_t i = 1; i < p.size(); ++i)
            path.line_to(p[i].x, p[i].y);
        agg::conv_dash<agg::path_storage> dash(path);
        dash.add_dash(12, 6);
        agg::conv_stroke<agg::conv_dash<agg::path_storage>> stroke(dash);
        stroke.width(3);
        stroke.line_join(agg::round_join);
        benchmark::DoNotOptimize(SweepAgg(stroke));
    }
}
BENCHMARK(BM_AggDashedStroke10k)->Unit(benchmark::kMillisecond);

// A dashed line 200,000 pixels long (a large-format page at a high resolution) with a pen 600
// pixels wide, dashes [2 2], in a clip as wide: 50,000 dashes, so every one of its 600 rows has
// 100,000 edges spread over more columns than the pieces sweep counts into cells. cairo's images
// stop at 32,767 pixels and Anti-Grain Geometry's cells at a few million, so neither paints it.
void BM_WideDashedLine200k(benchmark::State& state) {
    auto style = std::make_shared<GraphicsTools::StrokeStyle>();
    style->halfWidth = 300;
    style->dashArray = {2, 2};
    GraphicsTools::ScanRequest request;
    request.mode = 4;
    request.flatness = 0.2f;
    request.strokeStyle = style;
    GraphicsTools::DevicePath path;
    path.MoveTo({50, 400});
    path.AppendElement(GraphicsTools::DevicePathElement::kLine, {200050, 400});
    GraphicsTools::ScanConverter& converter = GraphicsTools::ScanConverter::Instance();
    for (auto _ : state) {
        GraphicsTools::Ress r = converter.Convert(path, {0, 0, 200100, 800}, request);
        benchmark::DoNotOptimize(r.Get());
    }
}
BENCHMARK(BM_WideDashedLine200k)->Unit(benchmark::kMillisecond);

} // namespace
