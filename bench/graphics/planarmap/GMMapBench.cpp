// Whole map computations (both sweeps, small-region removal as the boolean operations ask for it)
// against GEOS's snap-rounding union at grid size 1 on the same polygons.

#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using TRing = std::vector<ADT::TIntPoint>;
// One polygon: its outline, then its holes (running the other way).
using TPolygon = std::vector<TRing>;

// A negative step runs the points the other way round, which is how Glyphs makes a hole. The first
// point lies at angle 0, that is at (cx + r, cy), and it is not repeated at the end; consumers
// have to close the ring.
TRing Circle(double cx, double cy, double r, int32_t points, bool clockwise = false) {
    TRing ring;
    for (int32_t i = 0; i < points; ++i) {
        const double a = (clockwise ? -2 : 2) * M_PI * i / points;
        ring.push_back({int32_t(std::lround(cx + r * std::cos(a))),
                        int32_t(std::lround(cy + r * std::sin(a)))});
    }
    return ring;
}

// Circles of 64 points spread so that each overlaps a few others.
std::vector<TPolygon> Circles(int32_t count) {
    std::mt19937 rng(7);
    // Each circle gets 60 * 60 square units on average whatever the count, so the overlap stays
    // the same as the scene grows. For 10000 circles the side is 6000.
    const double side = 60.0 * std::sqrt(double(count));
    std::uniform_real_distribution<double> at(0, side);
    std::uniform_real_distribution<double> radius(10, 60);
    std::vector<TPolygon> out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back({Circle(at(rng), at(rng), radius(rng), 64)});
    return out;
}

// A page of text at 1000 units an em: "o" rings with a counter, upright stems, and bars that
// join neighbouring letters, each glyph slightly overlapping the next as tight kerning does.
std::vector<TPolygon> Glyphs(int32_t contours) {
    std::mt19937 rng(3);
    std::vector<TPolygon> out;
    int32_t made = 0;
    int32_t column = 0;
    int32_t line = 0;
    while (made < contours) {
        // The pitch of 520 is less than the reach of a ring (x + 550) or a bar (x + 565), so these
        // run into the next glyph's cell.
        const double x = 520.0 * column;
        const double y = -1200.0 * line;
        switch (rng() % 3) {
        case 0:
            out.push_back(
                {Circle(x + 280, y + 260, 270, 24), Circle(x + 280, y + 260, 180, 16, true)});
            // The target counts contours, not polygons, and a ring has two of them. The loop can
            // therefore end one above the number asked for.
            made += 2;
            break;
        case 1:
            out.push_back({{{int32_t(x + 40), int32_t(y)},
                            {int32_t(x + 160), int32_t(y)},
                            {int32_t(x + 160), int32_t(y + 700)},
                            {int32_t(x + 40), int32_t(y + 700)}}});
            ++made;
            break;
        default:
            // The slanted bar's right tip at x + 565 goes 5 units into a stem in the next column,
            // whose left side is at x + 520 + 40 = x + 560. That is how the bar joins letters.
            out.push_back({{{int32_t(x), int32_t(y + 480)},
                            {int32_t(x + 560), int32_t(y + 470)},
                            {int32_t(x + 565), int32_t(y + 530)},
                            {int32_t(x + 270), int32_t(y + 620)},
                            {int32_t(x + 5), int32_t(y + 560)}}});
            ++made;
            break;
        }
        // A line holds 250 glyphs. The next one starts 1200 units lower, more than the 700 units
        // of the tallest glyph, so lines do not overlap.
        if (++column == 250) {
            column = 0;
            ++line;
        }
    }
    return out;
}

// The number is the benchmark argument shown as "glyphs": 0 selects the circles, anything else the
// glyph page. Both benchmarks in this file take their polygons from here, and the fixed seeds make
// them the same.
std::vector<TPolygon> Scene(int64_t which) {
    return which == 0 ? Circles(10000) : Glyphs(50000);
}

// Peak resident memory above the level at the last reset, in megabytes.
struct TPeakMemory {
    long Base = 0;
    // Looks for a label, colon included, and returns the number after it in kilobytes: "VmRSS:
    // 2048 kB" gives 2048. A missing file or label gives 0.
    static long Field(const char* name) {
        std::ifstream status("/proc/self/status");
        std::string key;
        while (status >> key) {
            long kb = 0;
            if (key == name && status >> kb)
                return kb;
            // Drops the rest of a line that does not match, so that the next read starts at a
            // label and not at a value.
            status.ignore(1 << 10, '\n');
        }
        return 0;
    }
    void Reset() {
        // Writing 5 resets the peak to the current resident size.
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            // The write is buffered, so it reaches the kernel at the latest here. Base has to be
            // read after this, once the peak has been reset.
            std::fclose(f);
        }
        Base = Field("VmRSS:");
    }
    // VmHWM is the peak and Base the resident size at the last Reset, so memory held before the
    // reset does not count.
    double Megabytes() const { return double(Field("VmHWM:") - Base) / 1024.0; }
};

// The input stack is rebuilt with the clock stopped; computing the map, counting its regions and
// releasing it are timed. The peak reported is the largest of the three iterations.
void ComputeMapBench(benchmark::State& state) {
    const std::vector<TPolygon> polygons = Scene(state.range(0));
    GeoMapper::TTransparentElementAttribute attribute;
    GeoMapper::TMapOptions options;
    options.Mode = 1;
    options.Distance = 3;
    TPeakMemory memory;
    double peak = 0;
    size_t regions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GeoMapper::Input::TStack stack;
        GeoMapper::Input::TPath* path = stack.NewPath();
        path->FillRule = 11;
        // Outlines and holes go into one path as separate contours. Nothing marks a hole but its
        // opposite direction.
        for (const TPolygon& polygon : polygons)
            for (const TRing& ring : polygon) {
                path->MoveTo(ring[0]);
                for (size_t i = 1; i < ring.size(); ++i)
                    path->LineTo(ring[i]);
            }
        stack.RootGroup()->AddElement(path, &attribute);
        // Reset comes after the input is complete, which puts the input's memory into the base
        // level, and before the clock starts, which keeps the /proc access out of the time.
        memory.Reset();
        state.ResumeTiming();
        GeoMapper::TMap map;
        GeoMapper::ComputeMap(map, stack, &options);
        // The count must be taken before ReleaseMap gives the map up.
        regions = map.Graph->Regions.size();
        GeoMapper::ReleaseMap(map);
        state.PauseTiming();
        // The kernel keeps the high-water mark after memory is freed, so it can be read after the
        // release, with the clock stopped.
        peak = std::max(peak, memory.Megabytes());
        state.ResumeTiming();
    }
    state.counters["regions"] = double(regions);
    state.counters["peak_MB"] = peak;
}
BENCHMARK(ComputeMapBench)
    ->ArgName("glyphs")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A GEOS linear ring must end on its first point, so one more coordinate than the ring has is
// written and the index wraps: with 4 points, i = 4 reads point 0 again. The ring must not be
// empty, since the modulus is its size.
GEOSGeometry* GeosRing(GEOSContextHandle_t context, const TRing& ring) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(context, unsigned(ring.size() + 1), 2);
    for (size_t i = 0; i <= ring.size(); ++i) {
        const ADT::TIntPoint& p = ring[i % ring.size()];
        GEOSCoordSeq_setX_r(context, seq, unsigned(i), p.x);
        GEOSCoordSeq_setY_r(context, seq, unsigned(i), p.y);
    }
    return GEOSGeom_createLinearRing_r(context, seq);
}

void GeosUnaryUnionPrec(benchmark::State& state) {
    const std::vector<TPolygon> polygons = Scene(state.range(0));
    GEOSContextHandle_t context = GEOS_init_r();
    TPeakMemory memory;
    double peak = 0;
    int parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GEOSGeometry*> shapes;
        for (const TPolygon& polygon : polygons) {
            // The first ring is the outline and the others are holes, as TPolygon orders them. The
            // polygon takes over the shell and the holes, and the collection takes over the
            // polygons, so destroying the collection frees them all.
            GEOSGeometry* shell = GeosRing(context, polygon[0]);
            std::vector<GEOSGeometry*> holes;
            for (size_t i = 1; i < polygon.size(); ++i)
                holes.push_back(GeosRing(context, polygon[i]));
            shapes.push_back(
                GEOSGeom_createPolygon_r(context, shell, holes.data(), unsigned(holes.size())));
        }
        GEOSGeometry* all = GEOSGeom_createCollection_r(context, GEOS_MULTIPOLYGON, shapes.data(),
                                                        unsigned(shapes.size()));
        memory.Reset();
        state.ResumeTiming();
        // The grid size of 1 rounds result vertices to whole units, the grid the input points
        // already lie on. A null result means that GEOS failed and is reported as -1 parts.
        GEOSGeometry* merged = GEOSUnaryUnionPrec_r(context, all, 1.0);
        state.PauseTiming();
        parts = merged ? GEOSGetNumGeometries_r(context, merged) : -1;
        if (merged)
            GEOSGeom_destroy_r(context, merged);
        peak = std::max(peak, memory.Megabytes());
        GEOSGeom_destroy_r(context, all);
        state.ResumeTiming();
    }
    GEOS_finish_r(context);
    state.counters["parts"] = double(parts);
    state.counters["peak_MB"] = peak;
}
BENCHMARK(GeosUnaryUnionPrec)
    ->ArgName("glyphs")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
