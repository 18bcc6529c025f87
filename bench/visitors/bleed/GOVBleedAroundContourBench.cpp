// The contour work of the bleed-around-contour visitors against GEOS on the same contours, in
// the same run: the contours of synthetic line art (squares 5 mm apart, overlapping squares, a
// star, a ragged polygon of 200 corners, a figure-eight) and the closed straight-edged line art
// of the first pages of the corpus files our reader opens. Ours: the contours collected from the
// selection of the page (corpus), their compounds, the crossing test of the contours, their
// bevel-joined bleed outlines at 3 mm and the crossing test of those. GEOS: the same rings as
// polygons, GEOSisSimple of each, GEOSIntersects of each pair, GEOSBuffer of each at 3 mm with
// bevel joins and GEOSIntersects of each pair of buffers. Counters give contours per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/streams/GException.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "visitors/bleed/GOVBleedContours.h"
#include "visitors/bleed/GOVCheckBleedContours.h"
#include "visitors/bleed/GetSelectedContoursVisitor.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Ring = std::vector<GPointBase<double>>;
// The contours of one page, each a list of rings.
using PageContours = std::vector<std::vector<Ring>>;

// Counts pages kept, not files opened: a file that fails to load or yields no usable contour does
// not use up a place.
constexpr size_t kContourBenchMaxPages = 60;
constexpr size_t kContourBenchMaxContours = 60;
// 3 mm in points, about 8.504, at 72 / 25.4 points to the millimetre; both contenders offset by
// this same value.
const double kBleed = 3 * 2.834645669291339;

// The context is made on the first call and then kept for the life of the process. A GEOS context
// may not be used by two threads at once, so threaded benchmarks could not share this one.
GEOSContextHandle_t Geos() {
    static const GEOSContextHandle_t handle = GEOS_init_r();
    return handle;
}

// Rings are stored open, without repeating the first corner. SegmentsOf closes them with ClosePath
// and PolygonOf adds the repeated corner GEOS needs.
Ring Square(double x, double y, double w) {
    return {{x, y}, {x + w, y}, {x + w, y + w}, {x, y + w}};
}

// The rings of straight-edged closed sub-paths; false when a sub-path has a curve.
bool RingsOf(const GetSelectedContoursVisitor::Compound& contour, std::vector<Ring>& rings) {
    // Rings are appended as they are read, so after a false result the vector can hold part of a
    // contour and has to be thrown away.
    for (int32_t i = 0; i < contour.GetCount(); ++i) {
        GOPathSegmentReader reader(contour[i]);
        while (reader.Next()) {
            const GPointBase<double>& p = reader.GetPoint();
            switch (reader.GetOpcode()) {
            case GOPathSegmentReader::kMoveTo:
                rings.emplace_back(1, p);
                break;
            case GOPathSegmentReader::kLineTo:
                // Without a move there is no ring to extend, and back() on an empty vector is
                // undefined.
                if (rings.empty())
                    return false;
                rings.back().push_back(p);
                break;
            case GOPathSegmentReader::kRect: {
                const GPointBase<double>& s = reader.GetRectSize();
                // Square knows one side length only, so the rectangle starts as four equal corners
                // that are then moved apart. A point (10, 20) with size (30, 5) becomes (10, 20),
                // (40, 20), (40, 25), (10, 25).
                rings.push_back(Square(p.mX, p.mY, 0));
                rings.back()[1].mX += s.mX;
                rings.back()[2].mX += s.mX;
                rings.back()[2].mY += s.mY;
                rings.back()[3].mY += s.mY;
                break;
            }
            case GOPathSegmentReader::kClosePath:
                break;
            default:
                // One curve or other opcode refuses the whole contour, not only the ring it is in.
                return false;
            }
        }
    }
    // Three corners are the least that enclose an area. A trailing move leaves a ring of one
    // point, which also refuses the contour.
    for (const Ring& ring : rings)
        if (ring.size() < 3)
            return false;
    return !rings.empty();
}

std::vector<PageContours> SyntheticPages() {
    Ring star;
    for (int i = 0; i < 10; ++i) {
        // Even corners lie at radius 100 and odd ones at 38.2, 36 degrees apart, so tips and
        // notches alternate from (200, 300) on.
        const double a = M_PI / 2 + i * M_PI / 5, r = i % 2 ? 38.2 : 100;
        star.push_back({200 + r * std::cos(a), 200 + r * std::sin(a)});
    }
    Ring ragged;
    // The fixed seed gives the same polygon on each call, so both contenders measure equal input.
    // The radius stays within 60 to 99 and the angle only grows, so the outline never crosses
    // itself.
    uint32_t seed = 281;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double r = 60 + (seed >> 16) % 40;
        ragged.push_back(
            {500 + r * std::cos(i * 2 * M_PI / 200), 200 + r * std::sin(i * 2 * M_PI / 200)});
    }
    // About 14.17 points. Two bleeds of 8.50 make 17.01, so these squares are apart but their
    // outlines overlap, which takes the page through to the second crossing test.
    const double apart = 5 * 72 / 25.4;
    return {
        {{Square(100, 100, 100)}, {Square(200 + apart, 100, 100)}},
        {{Square(100, 100, 100)}, {Square(150, 150, 100)}},
        {{star}, {ragged}},
        {{Ring{{100, 100}, {200, 200}, {200, 100}, {100, 200}}}},
    };
}

// The corpus pages' selected closed straight-edged line art, collected once.
const std::vector<PageContours>& CorpusPages() {
    // Built on first use and never freed, so both corpus benchmarks get the same pages whichever
    // runs first.
    static const std::vector<PageContours>* pages = [] {
        auto* found = new std::vector<PageContours>();
        for (const std::string& file : documentbench::TracedCorpus().files) {
            if (found->size() >= kContourBenchMaxPages)
                break;
            try {
                GODocument document(documentbench::PathOf(file));
                const GSharedObject<GOPage> page = document.GetPage(0);
                const documentbench::DocumentScope scope(document);
                // The selection has to be made before CollectPageContours, which works from what
                // is selected on the page.
                GOVSelectOperator all(GOVSelectOperator::kSelectAll);
                page->Process(all);
                GTable<GetSelectedContoursVisitor::Compound> contours;
                GOVBleedObjectSet objects;
                GetSelectedContoursVisitor::ProblemList problems;
                CollectPageContours(page.Get(), contours, &objects, problems);
                PageContours kept;
                for (int32_t i = 0;
                     i < contours.GetCount() && kept.size() < kContourBenchMaxContours; ++i) {
                    std::vector<Ring> rings;
                    if (RingsOf(contours[i], rings))
                        kept.push_back(rings);
                }
                if (!kept.empty())
                    found->push_back(kept);
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return *pages;
}

// The ring must have at least one corner, since ring[0] is read unchecked.
GOPathSegments SegmentsOf(const Ring& ring) {
    GOPathSegments s;
    s.MoveTo(ring[0]);
    for (size_t i = 1; i < ring.size(); ++i)
        s.LineTo(ring[i]);
    s.ClosePath();
    return s;
}

// Ours over the pages: compounds, crossing test, outlines, crossing test of the outlines.
void RunOurs(benchmark::State& state, const std::vector<PageContours>& pages) {
    // Path segments are prepared before the timed loop; turning them into compounds is part of the
    // measured work.
    std::vector<GTable<GetSelectedContoursVisitor::Compound>> inputs;
    for (const PageContours& page : pages) {
        inputs.emplace_back();
        for (const std::vector<Ring>& contour : page) {
            GetSelectedContoursVisitor::Compound compound;
            for (const Ring& ring : contour)
                compound.Append(SegmentsOf(ring));
            inputs.back().Append(compound);
        }
    }
    int64_t contours = 0;
    for (auto _ : state) {
        for (const GTable<GetSelectedContoursVisitor::Compound>& page : inputs) {
            OwnedCompounds compounds;
            GOVCheckBleedContours::CompoundsFromContours(page, compounds.Get());
            std::vector<bool> clearRings;
            // This call also fills clearRings, read below by compound index, so it has to come
            // before the offsetting.
            bool crossing = ContoursCross(compounds.Get(), clearRings);
            if (!crossing) {
                OwnedCompounds outlines;
                for (int32_t i = 0; i < compounds.Get().GetCount(); ++i) {
                    const GpgCompound* c = compounds.Get()[i];
                    // Release hands the raw pointer to outlines, which owns it until the end of
                    // this block.
                    outlines.Get().Append(
                        OffsetContour(*c, clearRings[size_t(i)], kBleed, 2, 10).Release());
                }
                crossing = ContoursCross(outlines.Get());
            }
            benchmark::DoNotOptimize(crossing);
            // A page counts in full even when a crossing ends its work early; RunGeos counts the
            // same way, which keeps the rates comparable.
            contours += page.GetCount();
        }
    }
    state.counters["contours/s"] =
        benchmark::Counter(double(contours), benchmark::Counter::kIsRate);
}

GEOSGeometry* PolygonOf(const std::vector<Ring>& rings) {
    const GEOSContextHandle_t h = Geos();
    std::vector<GEOSGeometry*> parts;
    for (const Ring& ring : rings) {
        // One more coordinate than corners: for four corners the index runs 0 to 4, and 4 % 4
        // brings back the first to close the ring.
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, unsigned(ring.size() + 1), 2);
        for (size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(h, s, unsigned(i), ring[i % ring.size()].mX,
                                 ring[i % ring.size()].mY);
        // The linear ring takes over the sequence and the polygon takes over the ring, so neither
        // is destroyed separately.
        parts.push_back(GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, s), nullptr, 0));
    }
    // Several rings become separate polygons of a multipolygon, not holes. It takes over the
    // parts, and the caller destroys the one geometry returned.
    return parts.size() == 1 ? parts[0]
                             : GEOSGeom_createCollection_r(h, GEOS_MULTIPOLYGON, parts.data(),
                                                           unsigned(parts.size()));
}

// GEOS over the same pages: simple rings, pairwise intersections, buffers and their pairs.
void RunGeos(benchmark::State& state, const std::vector<PageContours>& pages) {
    const GEOSContextHandle_t h = Geos();
    std::vector<std::vector<GEOSGeometry*>> inputs;
    for (const PageContours& page : pages) {
        inputs.emplace_back();
        for (const std::vector<Ring>& contour : page)
            inputs.back().push_back(PolygonOf(contour));
    }
    int64_t contours = 0;
    for (auto _ : state) {
        for (const std::vector<GEOSGeometry*>& page : inputs) {
            bool crossing = false;
            for (GEOSGeometry* g : page) {
                GEOSGeometry* boundary = GEOSBoundary_r(h, g);
                // GEOS returns 2 on an exception, so a failed test counts as a crossing here.
                crossing = crossing || GEOSisSimple_r(h, boundary) != 1;
                GEOSGeom_destroy_r(h, boundary);
            }
            // Each pair is tested once, at most 1,770 pairs for 60 contours, and the first hit
            // ends both loops.
            for (size_t i = 0; i < page.size() && !crossing; ++i)
                for (size_t k = i + 1; k < page.size() && !crossing; ++k)
                    crossing = GEOSIntersects_r(h, page[i], page[k]) == 1;
            if (!crossing) {
                std::vector<GEOSGeometry*> buffers;
                for (GEOSGeometry* g : page)
                    buffers.push_back(GEOSBufferWithStyle_r(h, g, kBleed, 8, GEOSBUF_CAP_FLAT,
                                                            GEOSBUF_JOIN_BEVEL, 10));
                for (size_t i = 0; i < buffers.size() && !crossing; ++i)
                    for (size_t k = i + 1; k < buffers.size() && !crossing; ++k)
                        crossing = GEOSIntersects_r(h, buffers[i], buffers[k]) == 1;
                // Buffers belong to this page and iteration, so freeing them is part of the
                // measured time.
                for (GEOSGeometry* b : buffers)
                    GEOSGeom_destroy_r(h, b);
            }
            benchmark::DoNotOptimize(crossing);
            contours += int64_t(page.size());
        }
    }
    // The input polygons are reused by all iterations and can be freed only after the loop.
    for (const std::vector<GEOSGeometry*>& page : inputs)
        for (GEOSGeometry* g : page)
            GEOSGeom_destroy_r(h, g);
    state.counters["contours/s"] =
        benchmark::Counter(double(contours), benchmark::Counter::kIsRate);
}

void BM_BleedContoursSynthetic(benchmark::State& state) {
    RunOurs(state, SyntheticPages());
}
BENCHMARK(BM_BleedContoursSynthetic)->Unit(benchmark::kMillisecond);

void BM_GeosBufferIntersectsSynthetic(benchmark::State& state) {
    RunGeos(state, SyntheticPages());
}
BENCHMARK(BM_GeosBufferIntersectsSynthetic)->Unit(benchmark::kMillisecond);

void BM_BleedContoursCorpus(benchmark::State& state) {
    // Calling CorpusPages here reads the corpus before timing starts.
    state.counters["pages"] = double(CorpusPages().size());
    RunOurs(state, CorpusPages());
}
BENCHMARK(BM_BleedContoursCorpus)->Unit(benchmark::kMillisecond);

void BM_GeosBufferIntersectsCorpus(benchmark::State& state) {
    state.counters["pages"] = double(CorpusPages().size());
    RunGeos(state, CorpusPages());
}
BENCHMARK(BM_GeosBufferIntersectsCorpus)->Unit(benchmark::kMillisecond);

} // namespace
