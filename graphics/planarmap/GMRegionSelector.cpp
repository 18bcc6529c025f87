/*
 * Supplies the selectors' default answers and routes a fill selector's choice through FillOf, so a
 * subclass judges only the fill.
 */
#include "graphics/planarmap/GMRegionSelector.h"

#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMRegionReading.h"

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
    return AcceptFill(FillOf(region), *region);
}

bool TNonEmptyFillSelector::AcceptFill(const TFill* fill, const TGraphCell* /*cell*/) {
    // Select passes on a null fill as it is, so that is ruled out before the elements are read.
    return fill && !fill->Elements.empty();
}

} // namespace GeoMapper
