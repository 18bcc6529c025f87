#include "graphics/planarmap/GMRegionSelector.h"

#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMGraph.h"

namespace GeoMapper {

TRegionSelector::~TRegionSelector() = default;

TGraphCell* TRegionSelector::SeedRegion(TEdge* /*firstEdge*/, TGraph* /*graph*/) {
    return nullptr;
}

const TRegionSet* TRegionSelector::SeedRegions() {
    return nullptr;
}

bool TFillSelector::Select(TCellRef region) {
    if (!region || !*region)
        return false;
    TGraphCell* cell = *region;
    const TFill* fill = nullptr;
    if (cell->IsRegion())
        fill = cell->Fill;
    else if (cell->IsHole() && cell->OwnerRegion())
        fill = cell->OwnerRegion()->Fill;
    return AcceptFill(fill, cell);
}

bool TNonEmptyFillSelector::AcceptFill(const TFill* fill, const TGraphCell* /*cell*/) {
    return fill && !fill->Elements.empty();
}

} // namespace GeoMapper
