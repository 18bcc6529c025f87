// Uniting, intersecting and offsetting 1000 glyph-like compounds (an outline of cubics with a
// hole, like an "o", each paired with a shifted copy), and intersecting them with copies beside
// them: the exact compound operations against Clipper (scaled by 2^20), GEOS and Boost.Geometry on
// the same shapes flattened at 0.01 units, and Clipper once more on the shapes flattened as finely
// as the operations' own store flattens them.
#include "graphics/geometry/ADTBernsteinPolynomial.h"
#include "graphics/geometry/ADTSegmentFlattener.h"
#include "graphics/geometry/ADTSegmentIntersection.h"
#include "graphics/geometry/GMSweepPoint.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"
#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/geometry/facade/CurveApproxInputEngine.h"
#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"
#include "graphics/geometry/facade/CurveApproxOutputEngine.h"
#include "graphics/geometry/facade/YAGLCompoundOperations.h"
#include "graphics/planarmap/ADTAVLTree.h"
#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMBoundaryOutput.h"
#include "graphics/planarmap/GMChainExport.h"
#include "graphics/planarmap/GMEdgeSource.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputPathBuilder.h"
#include "graphics/planarmap/GMMapBuilder.h"
#include "graphics/planarmap/GMNarrowPassage.h"
#include "graphics/planarmap/GMRegionMeasures.h"
#include "graphics/planarmap/GMSmallRegions.h"
#include "graphics/planarmap/GMSnapEventQueue.h"

#include <benchmark/benchmark.h>
// Boost.Geometry's overlays trip GCC's maybe-uninitialized analysis in its own headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#pragma GCC diagnostic pop
#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using ADT::TDoublePoint;

constexpr int32_t kCompoundBenchGlyphs = 1000;
// Compound units are thousandths: flattening at 0.01 units, offsetting by 0.2 units.
constexpr double kCompoundBenchFlatness = 10;
constexpr double kCompoundBenchDistance = 200;
// The tolerance at which the operations' own curve store flattens its input: Clipper given the
// shapes at this flatness sees as many vertices as the map does.
constexpr double kCompoundBenchStoreFlatness = 2;

// One closed ring of four cubics around (cx, cy), a little irregular, clockwise when reversed.
std::vector<TDoublePoint> CompoundBenchRing(double cx, double cy, double r, double wobble,
                                            bool reversed) {
    std::vector<TDoublePoint> p;
    const double k = 0.5522847498;
    const double rx = r * (1 + wobble), ry = r * (1 - wobble);
    p = {{cx + rx, cy}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry},
         {cx, cy + ry}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry},
         {cx - rx, cy}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry},
         {cx, cy - ry}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry},
         {cx + rx, cy}};
    if (reversed)
        std::reverse(p.begin(), p.end());
    return p;
}

struct CompoundBenchGlyph {
    // Outer ring and hole, as control points 0, 1, 2, 3, then 4, 5, 6 and so on.
    std::vector<TDoublePoint> outer, hole;
};

CompoundBenchGlyph CompoundBenchMakeGlyph(int32_t i, double dx, double dy) {
    const double cx = (i % 40) * 12000.0 + dx, cy = (i / 40) * 12000.0 + dy;
    const double wobble = 0.05 * std::sin(i * 0.37);
    return {CompoundBenchRing(cx, cy, 4000, wobble, false),
            CompoundBenchRing(cx, cy, 2000, -wobble, true)};
}

YAGL::CompoundPtr CompoundBenchCompound(const CompoundBenchGlyph& g) {
    auto compound = std::make_shared<YAGL::Compound>();
    for (const auto* ring : {&g.outer, &g.hole}) {
        YAGL::SubpathBuilder builder;
        builder.MoveTo({(*ring)[0].x, (*ring)[0].y});
        for (size_t i = 1; i + 2 < ring->size(); i += 3)
            builder.CurveTo({(*ring)[i].x, (*ring)[i].y}, {(*ring)[i + 1].x, (*ring)[i + 1].y},
                            {(*ring)[i + 2].x, (*ring)[i + 2].y});
        compound->subpaths.push_back(builder.Close());
    }
    return compound;
}

std::vector<TDoublePoint> CompoundBenchFlatten(const std::vector<TDoublePoint>& ring,
                                               double flatness = kCompoundBenchFlatness) {
    std::vector<TDoublePoint> out{ring[0]};
    for (size_t i = 0; i + 3 < ring.size(); i += 3) {
        ADT::TBezierSegment s;
        s.Degree = 3;
        for (int32_t k = 0; k < 4; ++k)
            s.ControlPoints[k] = ring[i + k];
        ADT::TSegmentFlattener f;
        f.Init(s, flatness);
        TDoublePoint p;
        while (f.Next(&p, nullptr))
            out.push_back(p);
    }
    return out;
}

struct CompoundBenchPair {
    CompoundBenchGlyph a, b;
};

// Each glyph with its copy shifted to overlap it, or (apart) shifted beside it, 100 units clear.
const std::vector<CompoundBenchPair>& CompoundBenchPairs(bool apart = false) {
    const auto make = [](double dx, double dy) {
        std::vector<CompoundBenchPair> p;
        for (int32_t i = 0; i < kCompoundBenchGlyphs; ++i)
            p.push_back({CompoundBenchMakeGlyph(i, 0, 0), CompoundBenchMakeGlyph(i, dx, dy)});
        return p;
    };
    static const std::vector<CompoundBenchPair> overlapping = make(2500, 1000);
    static const std::vector<CompoundBenchPair> beside = make(8500, 0);
    return apart ? beside : overlapping;
}

enum CompoundBenchOp { kUnite, kIntersect, kOffset };

YAGL::CompoundPtr CompoundBenchRun(CompoundBenchOp op, const YAGL::CompoundPtr& a,
                                   const YAGL::CompoundPtr& b) {
    if (op == kUnite)
        return YAGL::UniteCompounds({a, b});
    if (op == kIntersect)
        return YAGL::IntersectCompounds({a, b});
    return YAGL::OffsetCompound(a, kCompoundBenchDistance, 0, 10);
}

// FNV-1a over every result's fill rule, subpaths, points, curve runs and closing, bit for bit, so
// that runs before and after a change of the engine show the same results; 32 bits, which a
// benchmark counter holds exactly.
uint32_t CompoundBenchDigest(const std::vector<YAGL::CompoundPtr>& results) {
    uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
    };
    const auto mixInt = [&mix](int64_t v) { mix(&v, sizeof v); };
    for (const YAGL::CompoundPtr& r : results) {
        mixInt(r ? int64_t(r->subpaths.size()) : -1);
        if (!r)
            continue;
        mixInt(r->fillRule);
        for (const YAGL::SubpathPtr& s : r->subpaths) {
            mixInt(int64_t(s->points.size()));
            for (const YAGL::Point& p : s->points) {
                mix(&p.x, sizeof p.x);
                mix(&p.y, sizeof p.y);
            }
            mixInt(int64_t(s->curveRuns.size()));
            for (const auto& [first, end] : s->curveRuns) {
                mixInt(first);
                mixInt(end);
            }
            mixInt(s->closed);
        }
    }
    return uint32_t(h ^ (h >> 32));
}

void CompoundBenchOurs(benchmark::State& state, CompoundBenchOp op, bool apart = false) {
    std::vector<std::pair<YAGL::CompoundPtr, YAGL::CompoundPtr>> operands;
    for (const CompoundBenchPair& p : CompoundBenchPairs(apart))
        operands.emplace_back(CompoundBenchCompound(p.a), CompoundBenchCompound(p.b));
    for (auto _ : state) {
        for (const auto& [a, b] : operands) {
            YAGL::CompoundPtr r = CompoundBenchRun(op, a, b);
            benchmark::DoNotOptimize(r);
        }
    }
    // Outside the timed loop.
    std::vector<YAGL::CompoundPtr> results;
    for (const auto& [a, b] : operands)
        results.push_back(CompoundBenchRun(op, a, b));
    state.counters["result digest"] = double(CompoundBenchDigest(results));
}

// The same with every intersection through the map, also that of operands apart.
void CompoundBenchOursThroughMap(benchmark::State& state, CompoundBenchOp op, bool apart) {
    YAGL::SetApartIntersectionShortcut(false);
    CompoundBenchOurs(state, op, apart);
    YAGL::SetApartIntersectionShortcut(true);
}

// The same with the crossing search asking the records for the curves' own steps too, working
// out each curve's step again from its entry's interval, and asking for the current entries'
// sources again when it places the crossing, with the vertex stars' records given segments
// that the engine does not read, with every continuation test reading both end points before
// the chains, with the crossing testing the curves' points itself and every split resolving its
// entry again, and with the own steps' windows worked out (the general paths the known steps, the
// entries' steps, the kept sources, the records without segments,
// GeoMapper::SetContinuationsScreenedByChains, CurveApprox::TIntersectionEngine::SetSourcesReadOnce
// and CurveApprox::TIntersectionEngine::SetOwnWindowsKept are checked against): the old way
// beside the new in one run.
void CompoundBenchOursGeneral(benchmark::State& state, CompoundBenchOp op) {
    CurveApprox::TIntersectionEngine::SetOwnStepsWitnessed(false);
    CurveApprox::TIntersectionEngine::SetCurrentEntriesKept(false);
    CurveApprox::TIntersectionEngine::SetStepsFromEntries(false);
    GeoMapper::SetSegmentsOnlyWhereRead(false);
    GeoMapper::SetContinuationsScreenedByChains(false);
    CurveApprox::TIntersectionEngine::SetSourcesReadOnce(false);
    CurveApprox::TIntersectionEngine::SetOwnWindowsKept(false);
    CompoundBenchOurs(state, op);
    CurveApprox::TIntersectionEngine::SetOwnWindowsKept(true);
    CurveApprox::TIntersectionEngine::SetSourcesReadOnce(true);
    GeoMapper::SetContinuationsScreenedByChains(true);
    GeoMapper::SetSegmentsOnlyWhereRead(true);
    CurveApprox::TIntersectionEngine::SetStepsFromEntries(true);
    CurveApprox::TIntersectionEngine::SetCurrentEntriesKept(true);
    CurveApprox::TIntersectionEngine::SetOwnStepsWitnessed(true);
}

// The same with the first sweep's neighbours told apart by their chains' points instead of the
// columns their keys keep (the path TMapBuilder::SetApartByKeptColumns is measured against).
void CompoundBenchOursPointsRead(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetApartByKeptColumns(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMapBuilder::SetApartByKeptColumns(true);
}

// The same with the region eliminations' and the chain export's general paths: the convexity
// tests' turns through exact points and the narrow-passage search's turns across edge ends by
// Orientation alone, the strip walks' feet on steps between grid points through rationals, the
// samples' values read one by one, every value walked once one is off the chain, the samples'
// windows walked step by step, the region measure's step starts converted again, a refill's
// windings made for every removed edge, every cut region's list of failed bridges made before
// its first search, fresh room for every elimination's stack of regions and the region measure's
// steps taken through the boundary walk (the paths GeoMapper::SetConvexKeptApproximations,
// GeoMapper::SetNarrowCrossEdgeTurns, GeoMapper::TSegmentProjection::SetIntegerSteps,
// GeoMapper::SetSampleValuesTogether, GeoMapper::SetOffChainValuesWalkedAlone,
// GeoMapper::SetSampleWindowsInsideAtOnce, GeoMapper::SetMeasureDoublesKept,
// GeoMapper::TGraph::SetRefillWindingsOnlyBetween, GeoMapper::SetFailedBridgesListedOnFailure,
// GeoMapper::SetSmallRegionStacksKept and GeoMapper::SetMeasureRunsWalked are measured against).
void CompoundBenchOursEliminationGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::SetMeasureRunsWalked(false);
    GeoMapper::SetSmallRegionStacksKept(false);
    GeoMapper::SetFailedBridgesListedOnFailure(false);
    GeoMapper::TGraph::SetRefillWindingsOnlyBetween(false);
    GeoMapper::SetConvexKeptApproximations(false);
    GeoMapper::SetNarrowCrossEdgeTurns(false);
    GeoMapper::TSegmentProjection::SetIntegerSteps(false);
    GeoMapper::SetSampleValuesTogether(false);
    GeoMapper::SetOffChainValuesWalkedAlone(false);
    GeoMapper::SetSampleWindowsInsideAtOnce(false);
    GeoMapper::SetMeasureDoublesKept(false);
    CompoundBenchOurs(state, op);
    GeoMapper::SetMeasureDoublesKept(true);
    GeoMapper::SetSampleWindowsInsideAtOnce(true);
    GeoMapper::SetOffChainValuesWalkedAlone(true);
    GeoMapper::SetSampleValuesTogether(true);
    GeoMapper::TSegmentProjection::SetIntegerSteps(true);
    GeoMapper::SetNarrowCrossEdgeTurns(true);
    GeoMapper::SetConvexKeptApproximations(true);
    GeoMapper::TGraph::SetRefillWindingsOnlyBetween(true);
    GeoMapper::SetFailedBridgesListedOnFailure(true);
    GeoMapper::SetSmallRegionStacksKept(true);
    GeoMapper::SetMeasureRunsWalked(true);
}

// The same with the narrow-passage search's general paths: rays and directions made at every
// corner with another segment in its box, also one surely beyond the bound, the boxes that meet
// a corner's counted, fresh room for every search's segments, each segment made anew, every
// corner read through its step, its own steps' boxes tested, the region walk's steps taken
// through its call a point at a time, the failed bridges' ends compared exactly and every
// attempt's box tree made anew (the paths GeoMapper::SetNarrowFarCornersPassed,
// GeoMapper::SetNarrowMissesCounted, GeoMapper::SetNarrowIndexBuffersKept,
// GeoMapper::SetNarrowSegmentsOverwritten, GeoMapper::SetNarrowCornersFromSteps,
// GeoMapper::SetNarrowOwnStepsMeet, GeoMapper::SetNarrowWalkInline,
// GeoMapper::SetNarrowWalkByRuns, GeoMapper::SetNarrowBridgeEndsScreened and
// GeoMapper::SetNarrowTreesKept are measured against).
void CompoundBenchOursPassageGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::SetNarrowWalkByRuns(false);
    GeoMapper::SetNarrowFarCornersPassed(false);
    GeoMapper::SetNarrowMissesCounted(false);
    GeoMapper::SetNarrowIndexBuffersKept(false);
    GeoMapper::SetNarrowSegmentsOverwritten(false);
    GeoMapper::SetNarrowCornersFromSteps(false);
    GeoMapper::SetNarrowOwnStepsMeet(false);
    GeoMapper::SetNarrowWalkInline(false);
    GeoMapper::SetNarrowBridgeEndsScreened(false);
    GeoMapper::SetNarrowTreesKept(false);
    CompoundBenchOurs(state, op);
    GeoMapper::SetNarrowTreesKept(true);
    GeoMapper::SetNarrowBridgeEndsScreened(true);
    GeoMapper::SetNarrowWalkInline(true);
    GeoMapper::SetNarrowOwnStepsMeet(true);
    GeoMapper::SetNarrowCornersFromSteps(true);
    GeoMapper::SetNarrowSegmentsOverwritten(true);
    GeoMapper::SetNarrowIndexBuffersKept(true);
    GeoMapper::SetNarrowMissesCounted(true);
    GeoMapper::SetNarrowFarCornersPassed(true);
    GeoMapper::SetNarrowWalkByRuns(true);
}

// The same with the curve equations' polynomials through their general paths: differences with
// their operands copied whole, binomials from Boost, products, raises and values through the
// general loops, the root search's values without the products kept for it and one after the
// other, a root list per pair and the cubic equations through the polynomial operations, one
// coefficient at a time (the paths the shortcuts are measured against).
void CompoundBenchOursNumericsGeneral(benchmark::State& state, CompoundBenchOp op) {
    using ADT::TBernsteinPolynomial;
    void (*const switches[])(bool) = {&TBernsteinPolynomial::SetDifferencesInPlace,
                                      &TBernsteinPolynomial::SetBinomialsAtCompileTime,
                                      &TBernsteinPolynomial::SetFixedDegreeProducts,
                                      &TBernsteinPolynomial::SetFixedDegreeValues,
                                      &TBernsteinPolynomial::SetFixedDegreeRaises,
                                      &TBernsteinPolynomial::SetRootSearchWeightsKept,
                                      &TBernsteinPolynomial::SetRootSearchValuesPaired,
                                      &ADT::SetRootListKept,
                                      &ADT::SetCubicEquationsInOnePass,
                                      &ADT::SetCubicEquationsInPairs};
    for (const auto set : switches)
        set(false);
    CompoundBenchOurs(state, op);
    for (const auto set : switches)
        set(true);
}

// The same with the sweeps' queues and quiet passes on their general paths: every snap event
// heap keeps its entries' slots, a quiet pixel's pass looks again at what its opening's test has
// found, its exit is made with its point and tested through the key, its closing tests a
// neighbour pair twice and is offered to be taken at once also where an opening of its row is
// queued, an opened pixel's closing tests the neighbour pairs its sides' removal makes, every
// segment and side next to each other go through the crossing test, a quiet pixel's steps read
// the event and the list again, and which edge schedules a shared vertex is told by the edge
// references' direction comparison (the paths
// GeoMapper::TSnapEventQueue::SetSlotsOnlyWhereCancelled, SetLeadsByChainSlopes and
// GeoMapper::TMapBuilder::SetQuietPassesChecked, SetQuietExitPointsDeferred,
// SetQuietExitsFromTheStep, SetQuietClosesRescheduledOnce, SetQuietClosesRefusedByTheRow,
// SetPixelClosesWithoutTests, SetSideTestsScreened, SetSideCrossingsFromTheSteps and
// SetQuietStepsFromTheOpening are measured against), the snap event heaps' steps of
// CompoundBenchOursPixelEventsGeneral, CompoundBenchOursLoneEntriesGeneral and
// CompoundBenchOursCloseNowGeneral, the openings' steps up of CompoundBenchOursStepsGeneral, the
// keys' marks of CompoundBenchOursKeyRunsGeneral and CompoundBenchOursMarksGeneral and the quiet
// steps' scheduling of CompoundBenchOursQuietStepGeneral.
void CompoundBenchOursQueuesGeneral(benchmark::State& state, CompoundBenchOp op) {
    using GeoMapper::TMapBuilder;
    void (*const switches[])(bool) = {&GeoMapper::TSnapEventQueue::SetSlotsOnlyWhereCancelled,
                                      &GeoMapper::TSnapEventQueue::SetLeadsByChainSlopes,
                                      &GeoMapper::TSnapEventQueue::SetPixelOrderInEntries,
                                      &GeoMapper::TSnapEventQueue::SetRunOpeningsBeforeEnd,
                                      &GeoMapper::TSnapEventQueue::SetRunOpeningsStepUp,
                                      &TMapBuilder::SetKeyRunPointsKept,
                                      &GeoMapper::TSnapEventQueue::SetQuietVerticesFromTheStep,
                                      &TMapBuilder::SetRunPointsMarkedWhenFound,
                                      &GeoMapper::TSnapEventQueue::SetKindsFixedByHeap,
                                      &GeoMapper::TSnapEventHeap::SetLoneEntriesDirect,
                                      &GeoMapper::TSnapEventQueue::SetCloseNowChecksOnce,
                                      &TMapBuilder::SetQuietPassesChecked,
                                      &TMapBuilder::SetQuietExitPointsDeferred,
                                      &TMapBuilder::SetQuietExitsFromTheStep,
                                      &TMapBuilder::SetQuietClosesRescheduledOnce,
                                      &TMapBuilder::SetQuietClosesRefusedByTheRow,
                                      &TMapBuilder::SetPixelClosesWithoutTests,
                                      &TMapBuilder::SetSideTestsScreened,
                                      &TMapBuilder::SetSideCrossingsFromTheSteps,
                                      &TMapBuilder::SetQuietStepsFromTheOpening};
    for (const auto set : switches)
        set(false);
    CompoundBenchOurs(state, op);
    for (const auto set : switches)
        set(true);
}

// The same with a quiet pixel's steps alone reading the event and the list again (the path
// GeoMapper::TMapBuilder::SetQuietStepsFromTheOpening is measured against).
void CompoundBenchOursLoopGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetQuietStepsFromTheOpening(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMapBuilder::SetQuietStepsFromTheOpening(true);
}

// The same with the crossings of segments and sides that the screen's integer steps find made
// through TSegment2::TestPixelCrossing (the path
// GeoMapper::TMapBuilder::SetSideCrossingsFromTheSteps is measured against).
void CompoundBenchOursCrossingsGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetSideCrossingsFromTheSteps(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMapBuilder::SetSideCrossingsFromTheSteps(true);
}

// The same with openings from run points not marked with their step up, the quiet pixels' test
// reading each opening's step through the edge's run (the path
// GeoMapper::TSnapEventQueue::SetRunOpeningsStepUp is measured against).
void CompoundBenchOursStepsGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TSnapEventQueue::SetRunOpeningsStepUp(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TSnapEventQueue::SetRunOpeningsStepUp(true);
}

// The same with the keys' segments unmarked after their quiet pixels, the quiet pixels' test
// finding each neighbour's segment through its edge's run (the path
// GeoMapper::TMapBuilder::SetKeyRunPointsKept is measured against).
void CompoundBenchOursKeyRunsGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetKeyRunPointsKept(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMapBuilder::SetKeyRunPointsKept(true);
}

// The same with the snap event heaps of pixel events comparing their events, not the key and
// column packed in their entries, openings from run points unmarked, Classify reading each
// one's edge end, and every top taken through the choice by its event's kind (the paths
// GeoMapper::TSnapEventQueue::SetPixelOrderInEntries, SetRunOpeningsBeforeEnd and
// SetKindsFixedByHeap are measured against).
void CompoundBenchOursPixelEventsGeneral(benchmark::State& state, CompoundBenchOp op) {
    void (*const switches[])(bool) = {&GeoMapper::TSnapEventQueue::SetPixelOrderInEntries,
                                      &GeoMapper::TSnapEventQueue::SetRunOpeningsBeforeEnd,
                                      &GeoMapper::TSnapEventQueue::SetKindsFixedByHeap};
    for (const auto set : switches)
        set(false);
    CompoundBenchOurs(state, op);
    for (const auto set : switches)
        set(true);
}

// The same with the next opening after a lone one read through the events of its two
// candidates, not the key and column packed in their entries (the path
// GeoMapper::TSnapEventQueue::SetNextOpeningByEntries is measured against).
void CompoundBenchOursNextOpeningGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TSnapEventQueue::SetNextOpeningByEntries(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TSnapEventQueue::SetNextOpeningByEntries(true);
}

// The same with only the quiet passes marking their keys' segments as ones between run points,
// not also the quiet pixels' test where it finds a neighbour's segment so through its edge (the
// path GeoMapper::TMapBuilder::SetRunPointsMarkedWhenFound is measured against).
void CompoundBenchOursMarksGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetRunPointsMarkedWhenFound(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMapBuilder::SetRunPointsMarkedWhenFound(true);
}

// The same with every hot pixel's leftward cell made empty with its record, not left unset until
// a pass leaving leftward makes it (the path GeoMapper::TMapBuilder::SetLeftwardCellsUnset is
// measured against).
void CompoundBenchOursCellsGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetLeftwardCellsUnset(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMapBuilder::SetLeftwardCellsUnset(true);
}

// The same with a key's next opening after its quiet pixel scheduled through the edge's run and
// last index, not from the step the pixel's test has read and the key's run end (the path
// GeoMapper::TSnapEventQueue::SetQuietVerticesFromTheStep is measured against).
void CompoundBenchOursQuietStepGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TSnapEventQueue::SetQuietVerticesFromTheStep(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TSnapEventQueue::SetQuietVerticesFromTheStep(true);
}

// The same with the snap event heaps taking an entry into an empty heap, and the top of one or
// two entries, through their general steps (the path
// GeoMapper::TSnapEventHeap::SetLoneEntriesDirect is measured against).
void CompoundBenchOursLoneEntriesGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TSnapEventHeap::SetLoneEntriesDirect(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TSnapEventHeap::SetLoneEntriesDirect(true);
}

// The same with a quiet closing offered to be taken at once looking again at the closings and
// the on-row and band heaps that its refusal has found empty (the path
// GeoMapper::TSnapEventQueue::SetCloseNowChecksOnce is measured against).
void CompoundBenchOursCloseNowGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TSnapEventQueue::SetCloseNowChecksOnce(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TSnapEventQueue::SetCloseNowChecksOnce(true);
}

// The same with an opened pixel's closing with one key between its sides through
// TActive2List::ClosePixel's general steps (the path
// GeoMapper::TMapBuilder::SetLoneKeyClosesDirect is measured against).
void CompoundBenchOursClosesGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetLoneKeyClosesDirect(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMapBuilder::SetLoneKeyClosesDirect(true);
}

// The same with the links of an opened pixel's fan made through TGraph::LinkSides' call (the
// path GeoMapper::TActive2List::SetLinksInline is measured against).
void CompoundBenchOursFanLinksGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TActive2List::SetLinksInline(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TActive2List::SetLinksInline(true);
}

// The same with every hot pixel's record destroyed when given back and made afresh when taken,
// also where a quiet pixel's closing left it fresh (the path
// GeoMapper::TMapBuilder::SetQuietPixelsRecycled is measured against).
void CompoundBenchOursRecycledGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetQuietPixelsRecycled(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMapBuilder::SetQuietPixelsRecycled(true);
}

// The same with the region cell of a quiet pixel's right exit taken from the graph's pool at the
// exit and given back at the closing (the path GeoMapper::TActive2List::SetRightCellsDeferred is
// measured against).
void CompoundBenchOursRightCellsGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TActive2List::SetRightCellsDeferred(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TActive2List::SetRightCellsDeferred(true);
}

// The same with the sweeps' search trees finding a node's link in its parent at every node their
// rebalancing passes and taking their nodes from their own pools through the allocator's
// virtual calls (the paths ADT::TAVLTreeSwitches::SetLinksOnRotation and SetOwnPoolInline are
// measured against).
void CompoundBenchOursTreeGeneral(benchmark::State& state, CompoundBenchOp op) {
    ADT::TAVLTreeSwitches::SetLinksOnRotation(false);
    ADT::TAVLTreeSwitches::SetOwnPoolInline(false);
    CompoundBenchOurs(state, op);
    ADT::TAVLTreeSwitches::SetOwnPoolInline(true);
    ADT::TAVLTreeSwitches::SetLinksOnRotation(true);
}

// The same with every boundary segment of the results handed to the output engine in a call of
// its own (the path GeoMapper::SetBoundaryRowsBatched is measured against).
void CompoundBenchOursRowsGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::SetBoundaryRowsBatched(false);
    CompoundBenchOurs(state, op);
    GeoMapper::SetBoundaryRowsBatched(true);
}

// The same with the rows of boundary segments filled through the walk one segment at a time,
// also along an edge's chain (the path GeoMapper::SetBoundaryInnerRunsCopied is measured
// against).
void CompoundBenchOursRunsGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::SetBoundaryInnerRunsCopied(false);
    CompoundBenchOurs(state, op);
    GeoMapper::SetBoundaryInnerRunsCopied(true);
}

// The same with every step of a run in a row of boundary segments resolved from its tag, also
// where the tag follows the step before (the path CurveApprox::TOutputEngine::
// SetRunStepsFromNeighbours is measured against).
void CompoundBenchOursNeighboursGeneral(benchmark::State& state, CompoundBenchOp op) {
    CurveApprox::TOutputEngine::SetRunStepsFromNeighbours(false);
    CompoundBenchOurs(state, op);
    CurveApprox::TOutputEngine::SetRunStepsFromNeighbours(true);
}

// The same with the first sweep's lone tops handed to the plain pass through the touched list,
// every batched curve step rounded with its tests and clamped by the path builder, a reversed
// curve's inner steps kept in a list, every step of a run taking the path builder's general
// steps, and the fill components' kinds found by dynamic casts (the paths GeoMapper::TMapBuilder::
// SetLoneTopsPassedDirect, CurveApprox::TInputEngine::SetStepsInLimitUnclamped and
// SetReversedStepsInPlace, GeoMapper::Input::TPathBuilder::SetRunsExtendedInLoop and
// GeoMapper::TFill::SetKindsByVirtualCalls are measured against).
void CompoundBenchOursFirstGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetLoneTopsPassedDirect(false);
    CurveApprox::TInputEngine::SetStepsInLimitUnclamped(false);
    CurveApprox::TInputEngine::SetReversedStepsInPlace(false);
    GeoMapper::Input::TPathBuilder::SetRunsExtendedInLoop(false);
    GeoMapper::TFill::SetKindsByVirtualCalls(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TFill::SetKindsByVirtualCalls(true);
    GeoMapper::Input::TPathBuilder::SetRunsExtendedInLoop(true);
    CurveApprox::TInputEngine::SetReversedStepsInPlace(true);
    CurveApprox::TInputEngine::SetStepsInLimitUnclamped(true);
    GeoMapper::TMapBuilder::SetLoneTopsPassedDirect(true);
}

// The same with a plain pass of the first sweep reading its entry's neighbour pairs from the
// active list again, its setting at the fills' test and writing its edge's open state again, and
// a curve's bounds taken from the C library's fmax and fmin (the paths
// GeoMapper::TMapBuilder::SetPlainPairsByKnownKeys, SetPlainPassPerSetting and
// SetPlainEdgesLeftOpen and CurveApprox::TInputEngine::SetBoundsInline are measured against).
void CompoundBenchOursPlainGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetPlainPairsByKnownKeys(false);
    GeoMapper::TMapBuilder::SetPlainPassPerSetting(false);
    GeoMapper::TMapBuilder::SetPlainEdgesLeftOpen(false);
    CurveApprox::TInputEngine::SetBoundsInline(false);
    CompoundBenchOurs(state, op);
    CurveApprox::TInputEngine::SetBoundsInline(true);
    GeoMapper::TMapBuilder::SetPlainEdgesLeftOpen(true);
    GeoMapper::TMapBuilder::SetPlainPassPerSetting(true);
    GeoMapper::TMapBuilder::SetPlainPairsByKnownKeys(true);
}

// The same with the input's curve steps walked and rounded one axis at a time, the points a
// curve or line chains onto the curve store made empty and assigned one by one, the path
// builder's runs extended by the step between points, the filed runs copied element by element
// either way and the rows of boundary segments arrays set to their defaults (the paths
// CurveApprox::TInputEngine::SetAxesInPairs, CurveApprox::TCurveStore::SetChainedPointsCopiedIn,
// GeoMapper::Input::TPathBuilder::SetRunsExtendedByKeys, GeoMapper::Input::TChainData::
// SetRunsCopiedAsBytes and SetBackwardRunsInChunks and GeoMapper::SetBoundaryRowsUnset are
// measured against).
void CompoundBenchOursInOutGeneral(benchmark::State& state, CompoundBenchOp op) {
    void (*const switches[])(bool) = {&CurveApprox::TInputEngine::SetAxesInPairs,
                                      &CurveApprox::TCurveStore::SetChainedPointsCopiedIn,
                                      &GeoMapper::Input::TPathBuilder::SetRunsExtendedByKeys,
                                      &GeoMapper::Input::TChainData::SetRunsCopiedAsBytes,
                                      &GeoMapper::Input::TChainData::SetBackwardRunsInChunks,
                                      &GeoMapper::SetBoundaryRowsUnset};
    for (const auto set : switches)
        set(false);
    CompoundBenchOurs(state, op);
    for (const auto set : switches)
        set(true);
}

// The same with the fill factory's working lists growing as they fill (the path
// GeoMapper::TMultiFillPoolFactory::SetRoomMadeAtOnce is measured against).
void CompoundBenchOursFillRoomGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMultiFillPoolFactory::SetRoomMadeAtOnce(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMultiFillPoolFactory::SetRoomMadeAtOnce(true);
}

// The same with every meeting point of the first sweep taken through the general meeting steps,
// also where one chain ends and one starts with nothing else there and where two neighbours
// cross inside their segments (the paths GeoMapper::TMapBuilder::SetChainEndsHandedOver and
// SetCrossingsSwapped are measured against).
void CompoundBenchOursMeetingsGeneral(benchmark::State& state, CompoundBenchOp op) {
    GeoMapper::TMapBuilder::SetChainEndsHandedOver(false);
    GeoMapper::TMapBuilder::SetCrossingsSwapped(false);
    CompoundBenchOurs(state, op);
    GeoMapper::TMapBuilder::SetCrossingsSwapped(true);
    GeoMapper::TMapBuilder::SetChainEndsHandedOver(true);
}

ClipperLib::Paths CompoundBenchClipperPaths(const CompoundBenchGlyph& g, double flatness) {
    const double scale = 1 << 20;
    ClipperLib::Paths paths;
    for (const auto* ring : {&g.outer, &g.hole}) {
        ClipperLib::Path path;
        for (const TDoublePoint& q : CompoundBenchFlatten(*ring, flatness))
            path.push_back(
                ClipperLib::IntPoint(ClipperLib::cInt(std::llround(q.x / 1000 * scale)),
                                     ClipperLib::cInt(std::llround(q.y / 1000 * scale))));
        paths.push_back(path);
    }
    return paths;
}

void CompoundBenchClipper(benchmark::State& state, CompoundBenchOp op,
                          double flatness = kCompoundBenchFlatness, bool apart = false) {
    const double scale = 1 << 20;
    std::vector<std::pair<ClipperLib::Paths, ClipperLib::Paths>> operands;
    for (const CompoundBenchPair& p : CompoundBenchPairs(apart))
        operands.emplace_back(CompoundBenchClipperPaths(p.a, flatness),
                              CompoundBenchClipperPaths(p.b, flatness));
    for (auto _ : state) {
        for (const auto& [a, b] : operands) {
            ClipperLib::Paths out;
            if (op == kOffset) {
                ClipperLib::ClipperOffset offset(2, flatness / 1000 * scale);
                offset.AddPaths(a, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
                offset.Execute(out, kCompoundBenchDistance / 1000 * scale);
            } else {
                ClipperLib::Clipper clipper;
                clipper.AddPaths(a, ClipperLib::ptSubject, true);
                clipper.AddPaths(b, ClipperLib::ptClip, true);
                clipper.Execute(op == kUnite ? ClipperLib::ctUnion : ClipperLib::ctIntersection,
                                out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            }
            benchmark::DoNotOptimize(out);
        }
    }
}

GEOSGeometry* CompoundBenchGeosPolygon(GEOSContextHandle_t h, const CompoundBenchGlyph& g) {
    const auto ring = [h](const std::vector<TDoublePoint>& points) {
        const std::vector<TDoublePoint> flat = CompoundBenchFlatten(points);
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, unsigned(flat.size()), 2);
        for (size_t i = 0; i < flat.size(); ++i)
            GEOSCoordSeq_setXY_r(h, s, unsigned(i), flat[i].x, flat[i].y);
        return GEOSGeom_createLinearRing_r(h, s);
    };
    GEOSGeometry* hole = ring(g.hole);
    return GEOSGeom_createPolygon_r(h, ring(g.outer), &hole, 1);
}

void CompoundBenchGeos(benchmark::State& state, CompoundBenchOp op) {
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<std::pair<GEOSGeometry*, GEOSGeometry*>> operands;
    for (const CompoundBenchPair& p : CompoundBenchPairs())
        operands.emplace_back(CompoundBenchGeosPolygon(h, p.a), CompoundBenchGeosPolygon(h, p.b));
    // Segments per quarter circle for the same chord error.
    const int quadrants =
        int(std::ceil(M_PI / 2 / std::acos(1 - kCompoundBenchFlatness / kCompoundBenchDistance)));
    for (auto _ : state) {
        for (const auto& [a, b] : operands) {
            GEOSGeometry* r = op == kUnite ? GEOSUnion_r(h, a, b)
                              : op == kIntersect
                                  ? GEOSIntersection_r(h, a, b)
                                  : GEOSBuffer_r(h, a, kCompoundBenchDistance, quadrants);
            benchmark::DoNotOptimize(r);
            GEOSGeom_destroy_r(h, r);
        }
    }
    for (auto& [a, b] : operands) {
        GEOSGeom_destroy_r(h, a);
        GEOSGeom_destroy_r(h, b);
    }
    GEOS_finish_r(h);
}

namespace bg = boost::geometry;
using CompoundBenchPoint = bg::model::d2::point_xy<double>;
using CompoundBenchPolygon = bg::model::polygon<CompoundBenchPoint>;
using CompoundBenchMulti = bg::model::multi_polygon<CompoundBenchPolygon>;

CompoundBenchPolygon CompoundBenchBoostPolygon(const CompoundBenchGlyph& g) {
    CompoundBenchPolygon polygon;
    for (const TDoublePoint& q : CompoundBenchFlatten(g.outer))
        bg::append(polygon.outer(), CompoundBenchPoint(q.x, q.y));
    polygon.inners().resize(1);
    for (const TDoublePoint& q : CompoundBenchFlatten(g.hole))
        bg::append(polygon.inners()[0], CompoundBenchPoint(q.x, q.y));
    bg::correct(polygon);
    return polygon;
}

void CompoundBenchBoost(benchmark::State& state, CompoundBenchOp op) {
    namespace bs = boost::geometry::strategy::buffer;
    std::vector<std::pair<CompoundBenchPolygon, CompoundBenchPolygon>> operands;
    for (const CompoundBenchPair& p : CompoundBenchPairs())
        operands.emplace_back(CompoundBenchBoostPolygon(p.a), CompoundBenchBoostPolygon(p.b));
    const int points =
        4 *
        int(std::ceil(M_PI / 2 / std::acos(1 - kCompoundBenchFlatness / kCompoundBenchDistance)));
    const bs::distance_symmetric<double> distance(kCompoundBenchDistance);
    const bs::side_straight side;
    const bs::join_round join(points);
    const bs::end_round end(points);
    const bs::point_circle circle(points);
    for (auto _ : state) {
        for (const auto& [a, b] : operands) {
            CompoundBenchMulti out;
            if (op == kUnite)
                bg::union_(a, b, out);
            else if (op == kIntersect)
                bg::intersection(a, b, out);
            else
                bg::buffer(a, out, distance, side, join, end, circle);
            benchmark::DoNotOptimize(out);
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(CompoundBenchOurs, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursNumericsGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursEliminationGeneral, Unite, kUnite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursPassageGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursQueuesGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursLoopGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursCrossingsGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursStepsGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursKeyRunsGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursPixelEventsGeneral, Unite, kUnite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursNextOpeningGeneral, Unite, kUnite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursMarksGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursCellsGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursQuietStepGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursLoneEntriesGeneral, Unite, kUnite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursCloseNowGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursTreeGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursClosesGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursFanLinksGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursRecycledGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursRightCellsGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursRowsGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursRunsGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursNeighboursGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursFirstGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursPlainGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursInOutGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursFillRoomGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursMeetingsGeneral, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchClipper, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursPointsRead, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchClipper, UniteAtStoreFlatness, kUnite, kCompoundBenchStoreFlatness)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchGeos, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchBoost, Unite, kUnite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOurs, Intersect, kIntersect)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursGeneral, Intersect, kIntersect)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursNumericsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursEliminationGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursPassageGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursQueuesGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursLoopGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursCrossingsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursStepsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursKeyRunsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursPixelEventsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursNextOpeningGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursMarksGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursCellsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursQuietStepGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursLoneEntriesGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursCloseNowGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursTreeGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursClosesGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursFanLinksGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursRecycledGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursRightCellsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursRowsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursRunsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursNeighboursGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursFirstGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursPlainGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursInOutGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursFillRoomGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursMeetingsGeneral, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchClipper, Intersect, kIntersect)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursPointsRead, Intersect, kIntersect)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchClipper, IntersectAtStoreFlatness, kIntersect,
                  kCompoundBenchStoreFlatness)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchGeos, Intersect, kIntersect)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchBoost, Intersect, kIntersect)->Unit(benchmark::kMillisecond);
// Glyphs beside their copies: the intersection of operands apart.
BENCHMARK_CAPTURE(CompoundBenchOurs, IntersectApart, kIntersect, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOursThroughMap, IntersectApart, kIntersect, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchClipper, IntersectApart, kIntersect, kCompoundBenchFlatness, true)
    ->Unit(benchmark::kMillisecond);
// Glyphs beside their copies united: every segment goes through both sweeps with nothing
// crossing near it, the cost a segment has where nothing else is.
BENCHMARK_CAPTURE(CompoundBenchOurs, UniteApart, kUnite, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchClipper, UniteApart, kUnite, kCompoundBenchFlatness, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchOurs, Offset, kOffset)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchClipper, Offset, kOffset)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchClipper, OffsetAtStoreFlatness, kOffset, kCompoundBenchStoreFlatness)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchGeos, Offset, kOffset)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompoundBenchBoost, Offset, kOffset)->Unit(benchmark::kMillisecond);
