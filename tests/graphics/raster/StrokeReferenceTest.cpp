/*
 * Strokes 150 pseudo-random polylines with ScanConverter and checks the painted pixels against
 * cairo and AGG. Each StrokeCase goes through OurStroke, which yields a plain set of pixels, and
 * through a peer's renderer, which yields the pixels of non-zero coverage with values up to 255.
 * Partial coverage shows where the reference's outline runs, and OnOutline and NearOutline turn
 * that into a tolerance: a disagreement there is only counted, one elsewhere fails the case.
 * Pixels are pairs of row and column, so y comes first.
 */
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/raster/StrokeStyle.h"

#include "RessChecks.h"

#include <gtest/gtest.h>

#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>
#include <cairo.h>

#include <map>
#include <memory>
#include <random>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace strokereferencetest {

using namespace GraphicsTools;
using resschecks::Pixel;

// Points stay 12 inside the edges, which a cap of half width 5 can't cross, but a miter may reach
// 10 * 5 = 50 from its corner, so each renderer's result is cut to the canvas.
constexpr int32_t kCanvas = 80;

// Cap runs 0 butt, 1 round, 2 square and join 0 miter, 1 round, 2 bevel. CairoStroke casts these
// numbers straight to cairo's enumerations, so they can't be renumbered here alone. Empty dashes
// mean a solid line.
struct StrokeCase {
    std::vector<std::pair<double, double>> points;
    bool closed;
    double halfWidth;
    int16_t cap, join;
    double miterLimit;
    std::vector<double> dashes;
    double phase;
};

// The cases depend on the order of the draws: one more or one fewer shifts all that follow. The
// standard leaves the distributions' algorithms open, so another library may turn the same seed
// into other strokes.
StrokeCase RandomStroke(std::mt19937& random) {
    std::uniform_real_distribution<double> coordinate(12, kCanvas - 12);
    std::uniform_int_distribution<int> count(2, 6), style(0, 2), dashed(0, 3);
    std::uniform_real_distribution<double> width(0.6, 5), dash(1, 8);
    StrokeCase c;
    const int n = count(random);
    for (int i = 0; i < n; ++i)
        c.points.push_back({coordinate(random), coordinate(random)});
    // Closed only with three points or more: a closed single segment is stroked here as the
    // segment with its caps, where cairo and AGG draw it there and back with joins.
    c.closed = n > 2 && style(random) == 0;
    c.halfWidth = width(random);
    c.cap = int16_t(style(random));
    c.join = int16_t(style(random));
    // A corner keeps its miter down to about 11.5 degrees between its segments, as 1 / sin(5.74
    // degrees) is about 10; sharper ones are bevelled.
    c.miterLimit = 10;
    // One stroke in four is dashed, with a single dash and gap, the pair that AggStroke reads.
    if (dashed(random) == 0) {
        c.dashes = {dash(random), dash(random)};
        c.phase = dash(random);
    }
    return c;
}

std::set<Pixel> OurStroke(const StrokeCase& c) {
    DevicePath path;
    path.MoveTo({c.points[0].first, c.points[0].second});
    for (size_t i = 1; i < c.points.size(); ++i)
        path.AppendElement(DevicePathElement::kLine, {c.points[i].first, c.points[i].second});
    if (c.closed)
        path.ClosePath({c.points[0].first, c.points[0].second});
    auto style = std::make_shared<StrokeStyle>();
    style->halfWidth = float(c.halfWidth);
    style->cap = c.cap;
    style->join = c.join;
    style->miterLimit = float(c.miterLimit);
    style->dashArray = c.dashes;
    style->dashPhase = float(c.phase);
    ScanRequest request;
    request.mode = 4;
    request.flatness = 0.2f;
    request.strokeStyle = style;
    // The peers paint into a canvas: what lies beyond it is left out of the comparison.
    return resschecks::PixelsOf(ScanConverter::Instance()
                                    .Convert(path, {0, 0, kCanvas, kCanvas}, request)
                                    .Intersect(MakeRectRegion(0, 0, kCanvas, kCanvas)));
}

std::map<Pixel, int> CairoStroke(const StrokeCase& c) {
    // An A8 surface starts cleared and keeps alpha only, so the default opaque source leaves each
    // pixel's coverage in its byte.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kCanvas, kCanvas);
    cairo_t* cr = cairo_create(surface);
    cairo_move_to(cr, c.points[0].first, c.points[0].second);
    for (size_t i = 1; i < c.points.size(); ++i)
        cairo_line_to(cr, c.points[i].first, c.points[i].second);
    if (c.closed)
        cairo_close_path(cr);
    // Cairo and AGG take the full width: a half width of 2.5 goes in as 5.
    cairo_set_line_width(cr, 2 * c.halfWidth);
    cairo_set_line_cap(cr, cairo_line_cap_t(c.cap));
    cairo_set_line_join(cr, cairo_line_join_t(c.join));
    cairo_set_miter_limit(cr, c.miterLimit);
    if (!c.dashes.empty())
        cairo_set_dash(cr, c.dashes.data(), int(c.dashes.size()), c.phase);
    cairo_stroke(cr);
    cairo_surface_flush(surface);
    std::map<Pixel, int> pixels;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so row y begins at y * stride, not at y * kCanvas.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kCanvas; ++y) {
        for (int x = 0; x < kCanvas; ++x) {
            if (data[y * stride + x] != 0)
                pixels[{y, x}] = data[y * stride + x];
        }
    }
    // The surface owns the bytes behind data, so it is released only after the last read.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
}

template <class Source>
std::map<Pixel, int> AggCoverageOf(Source& source) {
    agg::rasterizer_scanline_aa<> ras;
    ras.add_path(source);
    std::map<Pixel, int> pixels;
    agg::scanline_u8 sl;
    if (ras.rewind_scanlines()) {
        // The scanline's buffer must span the outline's columns before the first sweep writes into
        // it.
        sl.reset(ras.min_x(), ras.max_x());
        while (ras.sweep_scanline(sl)) {
            auto span = sl.begin();
            for (unsigned n = sl.num_spans(); n > 0; --n, ++span) {
                for (int i = 0; i < span->len; ++i) {
                    const Pixel q{sl.y(), span->x + i};
                    // The rasterizer knows no canvas, so pixels beyond it are dropped here;
                    // cairo's surface does this by its size.
                    if (span->covers[i] > 0 && q.first >= 0 && q.second >= 0 && q.first < kCanvas &&
                        q.second < kCanvas)
                        pixels[q] = span->covers[i];
                }
            }
        }
    }
    return pixels;
}

template <class Stroker>
void SetAggStyle(Stroker& stroke, const StrokeCase& c) {
    stroke.width(2 * c.halfWidth);
    stroke.line_cap(c.cap == 0 ? agg::butt_cap : c.cap == 1 ? agg::round_cap : agg::square_cap);
    // Past the limit miter_join_revert falls back to a plain bevel, as cairo does, where AGG's
    // miter_join would cut the tip off at the limit.
    stroke.line_join(c.join == 0   ? agg::miter_join_revert
                     : c.join == 1 ? agg::round_join
                                   : agg::bevel_join);
    stroke.miter_limit(c.miterLimit);
}

std::map<Pixel, int> AggStroke(const StrokeCase& c) {
    agg::path_storage path;
    path.move_to(c.points[0].first, c.points[0].second);
    for (size_t i = 1; i < c.points.size(); ++i)
        path.line_to(c.points[i].first, c.points[i].second);
    if (c.closed)
        path.close_polygon();
    if (c.dashes.empty()) {
        agg::conv_stroke<agg::path_storage> stroke(path);
        SetAggStyle(stroke, c);
        return AggCoverageOf(stroke);
    }
    agg::conv_dash<agg::path_storage> dash(path);
    dash.add_dash(c.dashes[0], c.dashes[1]);
    dash.dash_start(c.phase);
    // Dashing comes before stroking, so that each dash is widened and gets caps of its own. The
    // converters refer to their sources, so path and dash must outlive the sweep.
    agg::conv_stroke<agg::conv_dash<agg::path_storage>> stroke(dash);
    SetAggStyle(stroke, c);
    return AggCoverageOf(stroke);
}

// The outline passes through a pixel that the reference covers only in part; a pixel lies within
// one pixel of the outline when its 3 x 3 neighbourhood holds such a pixel, or both a covered and
// an uncovered one.
bool OnOutline(const std::map<Pixel, int>& reference, const Pixel& q) {
    auto it = reference.find(q);
    return it != reference.end() && it->second < 255;
}

// An edge exactly between columns 19 and 20 leaves no partial pixels: column 20 still has full
// neighbours in 19 and is near, while column 21 sees only empty ones and is not.
bool NearOutline(const std::map<Pixel, int>& reference, const Pixel& q) {
    bool full = false, empty = false;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            auto it = reference.find({q.first + dy, q.second + dx});
            if (it == reference.end())
                empty = true;
            else if (it->second < 255)
                return true;
            else
                full = true;
        }
    }
    return full && empty;
}

std::string Describe(const StrokeCase& c, const std::set<Pixel>& ours,
                     const std::map<Pixel, int>& theirs) {
    std::string text = c.closed ? "closed" : "open";
    char buffer[96];
    for (const auto& p : c.points) {
        std::snprintf(buffer, sizeof buffer, " (%.4g, %.4g)", p.first, p.second);
        text += buffer;
    }
    std::snprintf(buffer, sizeof buffer, " w %.4g cap %d join %d", c.halfWidth, c.cap, c.join);
    text += buffer;
    for (double d : c.dashes) {
        std::snprintf(buffer, sizeof buffer, " dash %.4g", d);
        text += buffer;
    }
    std::snprintf(buffer, sizeof buffer, " phase %.4g;", c.phase);
    text += buffer;
    // The filters here match the test's, so the text names just the pixels counted as far, written
    // as x, y.
    for (const auto& [q, cover] : theirs) {
        if (!ours.count(q) && !OnOutline(theirs, q))
            text += " theirs (" + std::to_string(q.second) + "," + std::to_string(q.first) + ")";
    }
    for (const Pixel& q : ours) {
        if (!theirs.count(q) && !NearOutline(theirs, q))
            text += " ours (" + std::to_string(q.second) + "," + std::to_string(q.first) + ")";
    }
    return text;
}

TEST(StrokeReferenceTest, StrokesDifferFromCairoAndAggOnlyAtTheOutline) {
    std::mt19937 random(1511);
    struct Peer {
        const char* name;
        std::map<Pixel, int> (*render)(const StrokeCase&);
        // AGG's dasher ends the last and the first dash of a closed subpath with caps where
        // the others join them: its closed dashed cases are left out.
        bool joinsClosingDash;
    };
    const Peer peers[] = {{"cairo", CairoStroke, true}, {"AGG", AggStroke, false}};
    // Made once, before the loop over the peers, so a case number means the same stroke for both.
    std::vector<StrokeCase> cases;
    for (int i = 0; i < 150; ++i)
        cases.push_back(RandomStroke(random));
    for (const Peer& peer : peers) {
        SCOPED_TRACE(peer.name);
        int64_t both = 0, theirsNear = 0, theirsFar = 0, oursNear = 0, oursFar = 0;
        for (size_t i = 0; i < cases.size(); ++i) {
            if (!peer.joinsClosingDash && cases[i].closed && !cases[i].dashes.empty())
                continue;
            const std::set<Pixel> ours = OurStroke(cases[i]);
            const std::map<Pixel, int> theirs = peer.render(cases[i]);
            // Counts this case's failures in both directions. It is added to theirsFar before the
            // second loop, which puts our own far pixels into it too.
            int64_t far = 0;
            for (const auto& [q, cover] : theirs) {
                if (ours.count(q))
                    ++both;
                else if (OnOutline(theirs, q))
                    ++theirsNear;
                else
                    ++far;
            }
            theirsFar += far;
            for (const Pixel& q : ours) {
                if (theirs.count(q))
                    continue;
                if (NearOutline(theirs, q)) {
                    ++oursNear;
                } else {
                    ++oursFar;
                    ++far;
                }
            }
            // Describe runs only when the check fails. It rounds to four digits, so the case
            // number is the exact way back to a stroke.
            EXPECT_EQ(far, 0) << "case " << i << ": " << Describe(cases[i], ours, theirs);
        }
        std::printf("[ %-8s ] strokes: %lld pixels in both; theirs alone %lld on the outline, "
                    "%lld inside; ours alone %lld within a pixel of it, %lld farther\n",
                    peer.name, static_cast<long long>(both), static_cast<long long>(theirsNear),
                    static_cast<long long>(theirsFar), static_cast<long long>(oursNear),
                    static_cast<long long>(oursFar));
    }
}

} // namespace strokereferencetest
