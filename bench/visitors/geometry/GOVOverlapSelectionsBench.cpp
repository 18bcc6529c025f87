// The concealed-object and the overlapping-object selections over the first page of the corpus
// files our reader opens (pages of at most 200 painted objects), every object selected first, as
// a run list runs them; against GEOS intersecting the same outlines (the fill and stroke areas of
// every object, collected once beforehand) pair by pair, in the same run. Counters give pages per
// second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/streams/GException.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/geometry/GOVGetObjectOutlines.h"
#include "visitors/geometry/GOVSelectConcealedObjects.h"
#include "visitors/geometry/GOVSelectOverlappingObjects.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kOverlapBenchMaxPages = 120;
// Counted in outline records. A page with 200 objects that each have a fill and a stroke gives up
// to 400 areas, so 400 * 399 / 2 = 79,800 intersections for GEOS, which grow with the square of
// the count.
constexpr int32_t kOverlapBenchMaxObjects = 200;

// Members are destroyed in reverse order, so the page is released before the document it came
// from. The areas are raw GEOS pointers that this struct does not free; the list in Pages() keeps
// them for the whole process.
struct OpenPage {
    std::unique_ptr<GODocument> document;
    GSharedObject<GOPage> page;
    // The painted areas of the page's objects, for GEOS.
    std::vector<GEOSGeometry*> areas;
};

GEOSContextHandle_t Geos() {
    // One context serves every GEOS call here. No message handlers are set on it, so a failing
    // operation shows only as a null result, which callers have to test for.
    static const GEOSContextHandle_t handle = GEOS_init_r();
    return handle;
}

// The rings of an outline (moves, lines and rectangles) as one valid GEOS area: each ring a
// polygon, combined by symmetric difference as the boundary of a region without overlaps is.
GEOSGeometry* AreaOf(const GOPathSegments& outline) {
    const GEOSContextHandle_t h = Geos();
    std::vector<std::vector<GPointBase<double>>> rings;
    GOPathSegmentReader reader(outline);
    while (reader.Next()) {
        const GPointBase<double>& p = reader.GetPoint();
        if (reader.GetOpcode() == GOPathSegmentReader::kMoveTo) {
            // A move starts a new ring with its own point; a line before the first ring has
            // nothing to extend and is dropped.
            rings.emplace_back(1, p);
        } else if (reader.GetOpcode() == GOPathSegmentReader::kLineTo && !rings.empty()) {
            rings.back().push_back(p);
        } else if (reader.GetOpcode() == GOPathSegmentReader::kRect) {
            const GPointBase<double>& s = reader.GetRectSize();
            // The corners in order around the rectangle: a point (10, 20) with size (30, 5) gives
            // (10, 20), (40, 20), (40, 25), (10, 25). The ring stays open here, as the others do.
            rings.push_back({p, GPointBase<double>(p.mX + s.mX, p.mY),
                             GPointBase<double>(p.mX + s.mX, p.mY + s.mY),
                             GPointBase<double>(p.mX, p.mY + s.mY)});
        }
    }
    GEOSGeometry* area = nullptr;
    for (const std::vector<GPointBase<double>>& ring : rings) {
        // Fewer than three points enclose no area, and GEOS needs at least four coordinates in a
        // closed ring, which three points plus the closing one just reach.
        if (ring.size() < 3)
            continue;
        // One coordinate more than the ring has, since GEOS wants the first point repeated at the
        // end: with four points, i = 4 wraps to index 0.
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, unsigned(ring.size() + 1), 2);
        for (size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(h, s, unsigned(i), ring[i % ring.size()].mX,
                                 ring[i % ring.size()].mY);
        // The ring takes over the coordinate sequence and the polygon takes over the ring, so
        // destroying the polygon frees all three.
        GEOSGeometry* polygon =
            GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, s), nullptr, 0);
        // A ring may cross itself, and the overlay operations expect valid input. The repaired
        // shape is a new geometry, so the polygon is freed either way.
        GEOSGeometry* valid = GEOSMakeValid_r(h, polygon);
        GEOSGeom_destroy_r(h, polygon);
        if (!valid)
            continue;
        if (!area) {
            area = valid;
            continue;
        }
        // A ring inside another cuts a hole: a 10 by 10 square and a 4 by 4 one within it leave
        // 100 - 16 = 84. The operation consumes neither operand, so both are freed after it.
        GEOSGeometry* both = GEOSSymDifference_r(h, area, valid);
        GEOSGeom_destroy_r(h, area);
        GEOSGeom_destroy_r(h, valid);
        area = both;
    }
    // Null when no ring gave an area; the caller then adds nothing for that outline.
    return area;
}

// The first pages, opened once and kept, with their objects' areas.
const std::vector<OpenPage>& Pages() {
    // Built on the first call and never deleted, so documents and areas stay valid for every
    // benchmark. Each benchmark calls this ahead of its timed loop, which keeps the opening out of
    // the measurements.
    static const std::vector<OpenPage>* pages = [] {
        auto* found = new std::vector<OpenPage>();
        for (const std::string& file : documentbench::TracedCorpus().files) {
            // The limit counts pages kept, so files that fail or are passed over do not use it up.
            if (found->size() >= kOverlapBenchMaxPages)
                break;
            try {
                OpenPage open;
                open.document = std::make_unique<GODocument>(documentbench::PathOf(file));
                open.page = open.document->GetPage(0);
                const documentbench::DocumentScope scope(*open.document);
                GOVSelectOperator all(GOVSelectOperator::kSelectAll);
                GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
                GTable<ObjectOutline> records;
                // The select-all is in place while the outlines are collected and taken off
                // afterwards, so the kept page carries no selection entry into the benchmarks.
                open.page->Process(all);
                GOVGetObjectOutlines outlines(true, true, true, false, &records);
                open.page->Process(outlines);
                open.page->Process(removeTop);
                if (records.GetCount() == 0 || records.GetCount() > kOverlapBenchMaxObjects)
                    continue;
                for (int32_t i = 0; i < records.GetCount(); ++i) {
                    // Fill and stroke become separate areas, so an object's own fill and stroke
                    // also form a pair in the GEOS loop.
                    for (const GOPathSegments* outline :
                         {records[i].GetFillOutline(), records[i].GetStrokeOutline()})
                        if (outline)
                            if (GEOSGeometry* area = AreaOf(*outline))
                                open.areas.push_back(area);
                }
                // The document itself stays where it is on the heap when its pointer moves, so the
                // scope's reference still holds.
                found->push_back(std::move(open));
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return *pages;
}

void CountPages(benchmark::State& state) {
    const double pages = double(Pages().size());
    // The library divides a rate counter by the elapsed time: 120 pages in one iteration of 0.5 s
    // report 240 pages/s.
    state.counters["pages/s"] =
        benchmark::Counter(pages * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pages"] = pages;
}

// The selection over each page behind a select-all; both entries are taken off again.
void RunSelection(benchmark::State& state, const GOVisitorBase& prototype) {
    const std::vector<OpenPage>& pages = Pages();
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    for (auto _ : state) {
        for (const OpenPage& open : pages) {
            const documentbench::DocumentScope scope(*open.document);
            // A fresh clone for each page, so nothing a visitor gathers on one page reaches the
            // next. Cloning is part of the measured time.
            std::unique_ptr<GOVisitorBase> selection(prototype.Clone());
            open.page->Process(all);
            try {
                open.page->Process(*selection);
            } catch (const GException&) {
                // The two removals below count on two entries. A selection that throws is taken to
                // have added none, so a second select-all fills its place.
                open.page->Process(all);
            }
            benchmark::DoNotOptimize(open.page->IsSelected());
            open.page->Process(removeTop);
            open.page->Process(removeTop);
        }
    }
    CountPages(state);
}

void BM_SelectConcealedObjects_Corpus(benchmark::State& state) {
    RunSelection(state, GOVSelectConcealedObjects(GOVSelectConcealedObjects::kConcealed, 0));
}

void BM_SelectOverlappingObjects_Corpus(benchmark::State& state) {
    RunSelection(state, GOVSelectOverlappingObjects(GOVSelectOverlappingObjects::kAboveAny));
}

// The share of the selections that goes to collecting the outlines they map.
void BM_ObjectOutlinesOfSelections_Corpus(benchmark::State& state) {
    const std::vector<OpenPage>& pages = Pages();
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    for (auto _ : state) {
        for (const OpenPage& open : pages) {
            const documentbench::DocumentScope scope(*open.document);
            GTable<ObjectOutline> records;
            open.page->Process(all);
            try {
                GOVGetObjectOutlines outlines(true, true, true, false, &records);
                open.page->Process(outlines);
            } catch (const GException&) {
            }
            benchmark::DoNotOptimize(records.GetCount());
            // One removal is enough here, unlike in RunSelection, because collecting outlines adds
            // no selection entry of its own.
            open.page->Process(removeTop);
        }
    }
    CountPages(state);
}

// The yardstick: every pair of the page's areas intersected and measured.
void BM_GeosPairwiseIntersection_Corpus(benchmark::State& state) {
    const std::vector<OpenPage>& pages = Pages();
    const GEOSContextHandle_t h = Geos();
    for (auto _ : state) {
        int64_t overlapping = 0;
        for (const OpenPage& open : pages)
            for (size_t i = 0; i < open.areas.size(); ++i)
                for (size_t j = i + 1; j < open.areas.size(); ++j) {
                    // Starting j at i + 1 takes each pair once, so four areas make six
                    // intersections. The result is a new geometry, freed once measured; a null one
                    // counts as area 0.
                    GEOSGeometry* both = GEOSIntersection_r(h, open.areas[i], open.areas[j]);
                    double area = 0;
                    if (both) {
                        GEOSArea_r(h, both, &area);
                        GEOSGeom_destroy_r(h, both);
                    }
                    // Areas that merely touch meet in a point or a line of area 0, and the
                    // threshold also keeps rounding slivers out of the count.
                    overlapping += area > 0.001 ? 1 : 0;
                }
        benchmark::DoNotOptimize(overlapping);
    }
    CountPages(state);
}

} // namespace

// One iteration is one pass over all the kept pages, timed by the wall clock, as in the three
// registrations below.
BENCHMARK(BM_SelectConcealedObjects_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_SelectOverlappingObjects_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_ObjectOutlinesOfSelections_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_GeosPairwiseIntersection_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
