#pragma once

// Region selectors: which regions of a computed map a reader wants (the union of an operation's
// inputs, the regions a visitor's objects cover). A fill selector decides by the region's fill.

#include <vector>

namespace GeoMapper {

class TEdge;
class TFill;
class TGraph;
class TGraphCell;

// A region reference: the address of a slot that holds the cell.
using TCellRef = TGraphCell* const*;
// Regions in the order a selector wants them visited.
using TRegionSet = std::vector<TGraphCell*>;

class TRegionSelector {
public:
    TRegionSelector() = default;
    virtual ~TRegionSelector();
    TRegionSelector(const TRegionSelector&) = delete;
    TRegionSelector& operator=(const TRegionSelector&) = delete;

    virtual bool Select(TCellRef region) = 0;
    // A region from which a walk of the selection can start; null: scan the whole graph.
    virtual TGraphCell* SeedRegion(TEdge* firstEdge, TGraph* graph);
    // The selected regions, when the selector knows them in advance; null otherwise.
    virtual const TRegionSet* SeedRegions();
};

class TFillSelector : public TRegionSelector {
public:
    // False for a null reference; else AcceptFill with the region's fill (a hole contour's
    // region's fill; null for a hole contour without region).
    bool Select(TCellRef region) override;
    virtual bool AcceptFill(const TFill* fill, const TGraphCell* cell) = 0;
};

class TNonEmptyFillSelector : public TFillSelector {
public:
    // Regions covered by at least one element.
    bool AcceptFill(const TFill* fill, const TGraphCell* cell) override;
};

} // namespace GeoMapper
