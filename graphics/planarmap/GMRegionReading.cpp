/*
 * Reads a finished map by stepping through its graph's own arrays and lists without copying them.
 * The iterators hand out one item per call and keep bare pointers into the map, so the map must
 * outlive them and stay unchanged meanwhile. A region slot found by TRegionIterator is what the
 * fill, box and contour functions take. They check both the slot's address and the cell in it for
 * null and then answer with an empty result.
 */
#include "graphics/planarmap/GMRegionReading.h"

#include "graphics/planarmap/GMBoundaryWalk.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMMap.h"

#include <algorithm>
#include <climits>

namespace GeoMapper {

TRegionIterator::TRegionIterator(const TMap& map, bool includeOuter, TFillSelector* selector)
    : Selector_(selector), IncludeOuter_(includeOuter) {
    // A map whose computation failed has no graph and no regions to visit.
    if (map.Graph) {
        Position_ = map.Graph->Regions.data();
        End_ = Position_ + map.Graph->Regions.size();
    }
}

bool TRegionIterator::Next(TCellRef& out) {
    // Without a graph both pointers are still null, hence equal, and the walk ends at once.
    while (Position_ != End_) {
        TCellRef region = &*Position_;
        ++Position_;
        TGraphCell* cell = *region;
        if (!cell || (cell->IsOuter() && !IncludeOuter_))
            continue;
        // The fill is asked for directly: a region is never a hole contour, so Select's own
        // lookup would only repeat it.
        if (Selector_ && !Selector_->AcceptFill(FillOf(region), cell))
            continue;
        // The caller gets the address of the slot in the region set, not the cell, so it goes
        // stale once the set's storage moves.
        out = region;
        return true;
    }
    return false;
}

TFill* FillOf(TCellRef region) {
    if (!region || !*region)
        return nullptr;
    TGraphCell* cell = *region;
    if (cell->IsRegion())
        return cell->Fill;
    if (cell->IsHole() && cell->OwnerRegion())
        return cell->OwnerRegion()->Fill;
    return nullptr;
}

int32_t FillSize(TCellRef region) {
    const TFill* fill = FillOf(region);
    return fill ? int32_t(fill->Elements.size()) : 0;
}

TFillIterator::TFillIterator(TCellRef region, bool topFirst)
    : Fill_(FillOf(region)), Count_(FillSize(region)), Position_(0), TopFirst_(topFirst) {}

const TElementAttribute* TFillIterator::NextAttribute() {
    if (!Fill_ || Position_ >= Count_)
        return nullptr;
    // Elements are stored topmost first: with a count of 3, the bottom-up walk reads 2, 1, 0.
    const int32_t i = TopFirst_ ? Position_ : Count_ - 1 - Position_;
    ++Position_;
    const TFill::TElement* element = Fill_->Elements[size_t(i)];
    const auto* input = element ? static_cast<const Input::TElement*>(element->Object) : nullptr;
    return input ? input->Attribute : nullptr;
}

// On a null cell `out` keeps its former contents, so callers must go by the answer.
bool TakeContour(TGraphCell* const& cell, TContourRef& out) {
    if (!cell)
        return false;
    out.Cell = cell;
    out.Valid = 1;
    return true;
}

bool IsOuterContour(const TContourRef& contour) {
    return contour.Valid && contour.Cell && contour.Cell->IsRegion();
}

bool IsOuterRegion(TCellRef region) {
    return region && *region && (*region)->IsRegion() && (*region)->IsOuter();
}

void RegionBox(TCellRef cell, ADT::TIntBoxBounds& box) {
    // Inverted limits let the first point set all four sides: (2, 5) and (7, 3) end as x 2 to 7, y
    // 3 to 5.
    box = ADT::TIntBoxBounds{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    if (!cell || !*cell || IsOuterRegion(cell))
        return;
    TBoundaryPointWalker walker(*cell, true, true);
    TPointRef p;
    while (walker.Next(p)) {
        const TGridPoint g = GridOf(p);
        box.x0 = std::min(box.x0, g.x);
        box.x1 = std::max(box.x1, g.x);
        box.y0 = std::min(box.y0, g.y);
        box.y1 = std::max(box.y1, g.y);
    }
}

TContourIterator::TContourIterator(TCellRef region) {
    if (!region || !*region)
        return;
    TGraphCell* cell = *region;
    Pending_ = IsOuterRegion(region) ? nullptr : cell;
    // Only a region heads a hole list; a hole contour passed in yields itself alone.
    NextHole_ = cell->IsRegion() ? cell->FirstHole : nullptr;
}

bool TContourIterator::Next(TContourRef& out) {
    if (Pending_) {
        TGraphCell* cell = Pending_;
        Pending_ = nullptr;
        return TakeContour(cell, out);
    }
    if (!NextHole_)
        return false;
    TGraphCell* hole = NextHole_;
    NextHole_ = hole->NextHole;
    return TakeContour(hole, out);
}

} // namespace GeoMapper
