/*
 * Ties one computation together: a stack collects input in two shared stores, ComputeMap runs a
 * builder over them and moves its results into the map record, and ReleaseMap empties that record
 * again. The map takes its own references to the stores, so it does not depend on the stack's
 * lifetime. ExportChains and OrderedRegions read the finished graph, so they yield nothing before
 * a computation or after a release.
 */
#include "graphics/planarmap/GMMap.h"

#include "graphics/planarmap/GMChainExport.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMMapBuilder.h"

#include <algorithm>

namespace GeoMapper {

namespace Input {

TStack::TStack()
    : ChainData(std::make_shared<TChainData>()), ObjectData(std::make_shared<TObjectData>()) {}

TStack::~TStack() {
    // Paths in the object store refer to chains in the chain store.
    ObjectData.reset();
    ChainData.reset();
}

TPath* TStack::NewPath() {
    return ObjectData->NewPath(ChainData.get());
}

TGroup* TStack::RootGroup() const {
    return ObjectData->Root();
}

bool TStack::RetainFlag() const {
    return ObjectData->Retain != 0;
}

} // namespace Input

TMap::TMap() = default;

TMap::~TMap() {
    ReleaseMap(*this);
}

void TMap::ExportChains(TIntersectionEngine& engine) {
    if (Graph && Graph->Edges)
        GeoMapper::ExportChains(*Graph->Edges, Options.Distance, engine);
}

TMap& ComputeMap(TMap& map, Input::TStack& stack, const TMapOptions* options,
                 TMapInspector* inspector) {
    if (options)
        map.Options = *options;
    else
        map.Options.Clear();
    map.ChainData = stack.ChainData;
    map.ObjectData = stack.ObjectData;
    map.FillPool.reset();
    map.Graph.reset();
    map.VertexCount = 0;
    try {
        // The builder gets its own references to both stores and is destroyed on leaving this
        // block, so its working state is gone before the handler empties the map.
        TMapBuilder builder(map, map.ChainData, map.ObjectData,
                            std::make_unique<TMultiFillPoolFactory>(stack.RetainFlag() ? 1 : 0));
        TMapBuilder::TRunResult result = builder.Run(inspector);
        map.Graph = std::move(result.Graph);
        map.VertexCount = result.VertexCount;
        map.FillPool = std::move(result.FillPool);
    } catch (...) {
        // A half-filled record would be released twice by a caller that cleans up after the
        // failure; an empty one is safe to release or to drop.
        ReleaseMap(map);
        throw;
    }
    return map;
}

// Releases users before what they use: the graph's regions point to fills, and fills point to
// objects in the stores. Repeating the call is harmless, since every pointer is null by then.
void ReleaseMap(TMap& map) {
    map.Graph.reset();
    map.FillPool.reset();
    map.ObjectData.reset();
    map.ChainData.reset();
    map.VertexCount = 0;
}

namespace {

// The first point of the boundary a cell's reference starts, and the point after it.
struct TBoundaryStart {
    TPointRef First;
    TPointRef Second;
};

// Side 1 reads the edge forwards, the other side backwards: with a last index of 5 it gives points
// 5 and 4. A cell without an edge keeps both references as constructed.
TBoundaryStart BoundaryStart(const TGraphCell* cell) {
    TBoundaryStart b;
    const TEdge* e = cell->Edge;
    if (!e)
        return b;
    if (cell->Side == 1) {
        e->FirstPointRef(b.First);
        e->SecondPointRef(b.Second);
    } else {
        e->LastPointRef(b.First);
        e->PointRefAt(e->LastIndex() - 1, b.Second);
    }
    return b;
}

// An empty reference sorts before a filled one, and two empty ones are equal: a empty and b filled
// gives 0 - 1 = -1.
int32_t CompareRefs(const TPointRef& a, const TPointRef& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return int32_t(b.IsEmpty()) - int32_t(a.IsEmpty());
    return CompareSweepOrder(a, b);
}

} // namespace

std::vector<TGraphCell*> OrderedRegions(const TMap& map) {
    if (!map.Graph)
        return {};
    struct TEntry {
        TGraphCell* Cell;
        TBoundaryStart Start;
    };
    // Starts are read once per region here, so the comparisons during sorting need not fetch them
    // again.
    std::vector<TEntry> entries;
    entries.reserve(map.Graph->Regions.size());
    for (TGraphCell* cell : map.Graph->Regions)
        entries.push_back({cell, BoundaryStart(cell)});
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        // Testing b first makes the outer region compared with itself answer false, as std::sort
        // requires of a strict ordering.
        if (b.Cell->IsOuter())
            return false;
        if (a.Cell->IsOuter())
            return true;
        const int32_t c = CompareRefs(a.Start.First, b.Start.First);
        if (c != 0)
            return c < 0;
        return CompareRefs(a.Start.Second, b.Start.Second) < 0;
    });
    std::vector<TGraphCell*> out;
    out.reserve(entries.size());
    for (const TEntry& e : entries)
        out.push_back(e.Cell);
    return out;
}

} // namespace GeoMapper
