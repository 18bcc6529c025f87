#pragma once

// The front door of the planar overlap map: the input stack the callers fill, the map record a
// computation fills, and the calls that compute, order and release it.

#include "graphics/planarmap/GMMapOptions.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GeoMapper {

class TFillPool;
class TGraph;
class TGraphCell;
class TIntersectionEngine;
struct TMap;

namespace Input {

class TChainData;
class TGroup;
class TObjectData;
class TPath;

// The outlines and painted objects of one computation. The stores are shared so that maps made
// from the stack keep them alive: stack and maps may be released in either order, on any thread.
class TStack {
public:
    TStack();
    virtual ~TStack();
    TStack(const TStack&) = delete;
    TStack& operator=(const TStack&) = delete;

    // Owned by the object store; the caller sets its fill rule and feeds its contours.
    TPath* NewPath();
    TGroup* RootGroup() const;
    bool RetainFlag() const;

    std::shared_ptr<TChainData> ChainData;
    std::shared_ptr<TObjectData> ObjectData;
};

} // namespace Input

// What an inspector sees between the sweeps.
struct TInspectionView {
    TGraph* Graph = nullptr;
    const TFillPool* FillPool = nullptr;
    TMap* Map = nullptr;
};

// Looks at the first sweep's graph once its fills are final, before it is snapped to the grid.
class TMapInspector {
public:
    virtual ~TMapInspector() = default;
    virtual void Inspect(const TInspectionView* view) = 0;
};

// One computed map. Its stores keep every input object a region's fill points to alive.
struct TMap {
    TMapOptions Options;
    std::shared_ptr<Input::TChainData> ChainData;
    std::shared_ptr<Input::TObjectData> ObjectData;
    std::shared_ptr<const TFillPool> FillPool;
    std::unique_ptr<TGraph> Graph;
    // Points of the exact arrangement where more than two segments meet.
    int32_t VertexCount = 0;

    TMap();
    ~TMap();
    TMap(const TMap&) = delete;
    TMap& operator=(const TMap&) = delete;

    // Hands the graph's boundary chains to the engine vertex by vertex and writes its answers
    // into the edges; nothing without a graph.
    void ExportChains(TIntersectionEngine& engine);
};

// Fills map from the stack; options may be null (as if cleared), and so may the inspector. A
// failure leaves the record empty, so releasing it afterwards does nothing.
TMap& ComputeMap(TMap& map, Input::TStack& stack, const TMapOptions* options,
                 TMapInspector* inspector = nullptr);
// Frees the graph, then gives up the fill pool and the stores; an empty record is left alone.
void ReleaseMap(TMap& map);

// Every region, the outer one first, the others by the first two points of their boundary in
// sweep order (y, then x), so that two computations of one input list them alike.
std::vector<TGraphCell*> OrderedRegions(const TMap& map);

} // namespace GeoMapper
