#include "graphics/raster/Ress.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanEdgeTable.h"
#include "graphics/raster/SpanGenerators.h"

#include "EdgeTableTestTools.h"
#include "RessChecks.h"

#include <gtest/gtest.h>

#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <cairo.h>

#include <random>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace edgetablereferencetest {

using namespace GraphicsTools;
using namespace GraphicsTools::Private;
using edgetabletools::AddPolygons;
using edgetabletools::PixelPoint;
using edgetabletools::Polygon;
using resschecks::Pixel;

constexpr int32_t kSize = 40;
// No vertex nearer than this to a row centre, and no row-centre crossing of an edge nearer than
// this (times one plus the edge's run per row) to a pixel centre: the two sides' fixed-point
// rounding then cannot decide a pixel differently.
// Vertices lie on a 1/256 pixel grid, exact in both fixed-point forms.
constexpr double kTieMargin = 1.0 / 128;

bool NearATie(const Polygon& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const PixelPoint a = p[i], b = p[(i + 1) % p.size()];
        const double fy = a.y - 0.5 - std::floor(a.y - 0.5);
        if (fy < kTieMargin || fy > 1 - kTieMargin)
            return true;
        const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        for (double yc = std::floor(y0 - 0.5) + 0.5; yc < y1 + 1; yc += 1) {
            if (yc < y0 || yc >= y1)
                continue;
            const double x = a.x + (b.x - a.x) * (yc - a.y) / (b.y - a.y);
            const double fx = x - 0.5 - std::floor(x - 0.5);
            const double margin = kTieMargin * (1 + std::fabs((b.x - a.x) / (b.y - a.y)));
            if (fx < margin || fx > 1 - margin)
                return true;
        }
    }
    return false;
}

Polygon RandomPolygon(std::mt19937& random) {
    std::uniform_real_distribution<double> coordinate(2, kSize - 2);
    std::uniform_int_distribution<int> count(3, 7);
    for (;;) {
        Polygon p(size_t(count(random)));
        for (PixelPoint& q : p) {
            q = {std::round(coordinate(random) * 256) / 256,
                 std::round(coordinate(random) * 256) / 256};
        }
        if (!NearATie(p))
            return p;
    }
}

std::set<Pixel> CairoCentreFill(const Polygon& p, bool evenOdd) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i)
        cairo_line_to(cr, p[i].x, p[i].y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_surface_flush(surface);
    std::set<Pixel> pixels;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (data[y * stride + x] != 0)
                pixels.insert({y, x});
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
}

std::set<Pixel> AggCoverage(const Polygon& p, bool evenOdd) {
    agg::rasterizer_scanline_aa<> ras;
    ras.filling_rule(evenOdd ? agg::fill_even_odd : agg::fill_non_zero);
    ras.move_to_d(p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i)
        ras.line_to_d(p[i].x, p[i].y);
    ras.close_polygon();
    std::set<Pixel> pixels;
    agg::scanline_u8 sl;
    if (ras.rewind_scanlines()) {
        sl.reset(ras.min_x(), ras.max_x());
        while (ras.sweep_scanline(sl)) {
            const int y = sl.y();
            auto span = sl.begin();
            for (unsigned n = sl.num_spans(); n > 0; --n, ++span) {
                for (int i = 0; i < span->len; ++i) {
                    if (span->covers[i] > 0)
                        pixels.insert({y, span->x + i});
                }
            }
        }
    }
    return pixels;
}

// Whether the outline passes through the closed pixel square, or within one pixel of it.
bool OutlineMeetsSquare(const Polygon& p, const Pixel& pixel, double grow) {
    const double x0 = pixel.second - grow, y0 = pixel.first - grow;
    const double x1 = pixel.second + 1 + grow, y1 = pixel.first + 1 + grow;
    for (size_t i = 0; i < p.size(); ++i) {
        PixelPoint a = p[i], b = p[(i + 1) % p.size()];
        // Liang-Barsky clip of the segment to the square.
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double pv[4] = {-dx, dx, -dy, dy};
        const double qv[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
            if (pv[k] == 0) {
                if (qv[k] < 0)
                    inside = false;
                continue;
            }
            const double r = qv[k] / pv[k];
            if (pv[k] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            if (t0 > t1)
                inside = false;
        }
        if (inside)
            return true;
    }
    return false;
}

// cairo's aliased span converter closes a span only when the next edge's pixel lies more than
// one pixel beyond the span's end, so it joins spans a single pixel apart, empty spans between
// two edges in one pixel included. The pixels of such gaps (found on the exact crossings of the
// row centres) are counted on their own; every other pixel must agree.
std::set<Pixel> OnePixelGaps(const Polygon& p) {
    std::set<Pixel> gaps;
    for (int32_t y = 0; y < kSize; ++y) {
        const double yc = y + 0.5;
        std::vector<std::pair<double, int>> crossings;
        for (size_t i = 0; i < p.size(); ++i) {
            const PixelPoint a = p[i], b = p[(i + 1) % p.size()];
            if (a.y == b.y || yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y))
                continue;
            crossings.push_back({a.x + (b.x - a.x) * (yc - a.y) / (b.y - a.y), a.y < b.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (winding != 0)
                continue;
            const int32_t from = int32_t(std::ceil(crossings[i].first - 0.5));
            const int32_t to = int32_t(std::ceil(crossings[i + 1].first - 0.5));
            if (to - from <= 1) {
                for (int32_t x = from; x < to; ++x)
                    gaps.insert({y, x});
            }
        }
    }
    return gaps;
}

std::string Describe(const Polygon& p) {
    std::string text;
    char buffer[64];
    for (const PixelPoint& q : p) {
        std::snprintf(buffer, sizeof buffer, "(%.8g, %.8g) ", q.x, q.y);
        text += buffer;
    }
    return text;
}

std::string DescribeDifference(const std::vector<Pixel>& diff, const std::set<Pixel>& ours) {
    std::string text;
    for (const Pixel& q : diff) {
        text += (ours.count(q) ? "ours (" : "theirs (") + std::to_string(q.second) + ", " +
                std::to_string(q.first) + ") ";
    }
    return text;
}

TEST(EdgeTableReferenceTest, CentreFillsEqualCairoAliasedFills) {
    std::mt19937 random(1501);
    ScanConverter converter;
    int64_t pixels = 0, differing = 0, joinedGaps = 0;
    for (int round = 0; round < 300; ++round) {
        const Polygon p = RandomPolygon(random);
        ScanEdgeTable table;
        ASSERT_TRUE(AddPolygons(table, {p}, AddCentreEdge));
        ConvertCentres(table, converter);
        EXPECT_EQ(resschecks::BandLayoutProblem(converter.Result(), false), "");
        const std::set<Pixel> ours = resschecks::PixelsOf(converter.Result());
        const std::set<Pixel> theirs = CairoCentreFill(p, false);
        std::vector<Pixel> diff;
        std::set_symmetric_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(),
                                      std::back_inserter(diff));
        size_t other = 0;
        const std::set<Pixel> gaps = OnePixelGaps(p);
        for (const Pixel& q : diff) {
            if (!ours.count(q) && gaps.count(q))
                ++joinedGaps;
            else
                ++other;
        }
        EXPECT_EQ(other, 0u) << "round " << round << ", polygon " << Describe(p) << ", "
                             << DescribeDifference(diff, ours);
        pixels += int64_t(theirs.size());
        differing += int64_t(other);
    }
    std::printf("[ cairo    ] 300 polygons, %lld pixels, %lld differing, %lld one-pixel gaps "
                "cairo joins\n",
                static_cast<long long>(pixels), static_cast<long long>(differing),
                static_cast<long long>(joinedGaps));
}

TEST(EdgeTableReferenceTest, TouchedFillsCoverAggCoverage) {
    std::mt19937 random(1502);
    ScanConverter converter;
    for (bool evenOdd : {false, true}) {
        SCOPED_TRACE(evenOdd ? "even-odd" : "nonzero");
        // AGG's pixels we have; AGG's pixels we leave out (the outline passes through them with
        // less than the half pixel our rounding to the nearest pixel boundary keeps) and any
        // away from the outline; ours beyond AGG's on the outline, within one pixel of it, and
        // farther.
        int64_t both = 0, missingOnOutline = 0, missingInside = 0;
        int64_t extraOnOutline = 0, extraNear = 0, extraFar = 0;
        for (int round = 0; round < 300; ++round) {
            const Polygon p = RandomPolygon(random);
            ScanEdgeTable table;
            ASSERT_TRUE(AddPolygons(table, {p}, AddCoverageEdge));
            ConvertTouched(table, converter, evenOdd);
            EXPECT_EQ(resschecks::BandLayoutProblem(converter.Result(), false), "");
            const std::set<Pixel> ours = resschecks::PixelsOf(converter.Result());
            const std::set<Pixel> theirs = AggCoverage(p, evenOdd);
            for (const Pixel& q : theirs) {
                if (ours.count(q))
                    ++both;
                else if (OutlineMeetsSquare(p, q, 0))
                    ++missingOnOutline;
                else
                    ++missingInside;
            }
            for (const Pixel& q : ours) {
                if (theirs.count(q))
                    continue;
                if (OutlineMeetsSquare(p, q, 0))
                    ++extraOnOutline;
                else if (OutlineMeetsSquare(p, q, 1))
                    ++extraNear;
                else
                    ++extraFar;
            }
        }
        std::printf("[ agg      ] %s: %lld pixels in both; AGG's alone: %lld on the outline, %lld "
                    "off it; ours alone: %lld on the outline, %lld within a pixel of it, %lld "
                    "farther\n",
                    evenOdd ? "even-odd" : "nonzero", static_cast<long long>(both),
                    static_cast<long long>(missingOnOutline), static_cast<long long>(missingInside),
                    static_cast<long long>(extraOnOutline), static_cast<long long>(extraNear),
                    static_cast<long long>(extraFar));
        EXPECT_EQ(missingInside, 0);
        EXPECT_EQ(extraFar, 0);
    }
}

} // namespace edgetablereferencetest
