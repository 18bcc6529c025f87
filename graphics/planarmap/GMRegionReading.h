#pragma once

// Reading a computed map region by region: the fill that covers a region, the attributes of its
// elements from the top down or the bottom up, and the contours that bound it.

#include "graphics/geometry/ADTBoxTree.h"
#include "graphics/planarmap/GMRegionSelector.h"

#include <cstdint>

namespace GeoMapper {

class TElementAttribute;
struct TMap;

// The regions of a computed map in the region set's own order (arbitrary: callers that need a
// stable order sort). The outer region only when asked; with a selector only the regions whose
// fill it accepts.
class TRegionIterator {
public:
    TRegionIterator(const TMap& map, bool includeOuter, TFillSelector* selector);
    bool Next(TCellRef& out);

private:
    TGraphCell* const* Position_ = nullptr;
    TGraphCell* const* End_ = nullptr;
    TFillSelector* Selector_ = nullptr;
    bool IncludeOuter_ = false;
};

// A region's fill: a region's own, a hole contour's region's; null for none.
TFill* FillOf(TCellRef region);
// The number of elements of that fill (0 without fill).
int32_t FillSize(TCellRef region);

// The attributes of the elements covering a region, topmost first or bottommost first.
class TFillIterator {
public:
    TFillIterator(TCellRef region, bool topFirst);
    // The next element's attribute, or null when the walk is done.
    const TElementAttribute* NextAttribute();

private:
    const TFill* Fill_ = nullptr;
    int32_t Count_ = 0;
    int32_t Position_ = 0;
    bool TopFirst_ = true;
};

// One contour of a region: the region itself (its outer boundary) or one of its hole contours.
struct TContourRef {
    TGraphCell* Cell = nullptr;
    uint8_t Valid = 0;
};

// Fills the reference and marks it valid when the cell exists; answers whether it did.
bool TakeContour(TGraphCell* const& cell, TContourRef& out);
// Whether the contour is a region's outer boundary (rather than a hole contour).
bool IsOuterContour(const TContourRef& contour);
// Whether the region is the map's outer region.
bool IsOuterRegion(TCellRef region);

// The box of the points of the cell's own boundary (a region's outer boundary; holes are not
// included), exact vertices rounded to the grid. Null and the outer region give the empty box:
// least x and y 2147483647, greatest -2147483648.
void RegionBox(TCellRef cell, ADT::TIntBoxBounds& box);

// The region's outer boundary (except for the outer region, which has none to report), then its
// hole contours in list order.
class TContourIterator {
public:
    explicit TContourIterator(TCellRef region);
    bool Next(TContourRef& out);

private:
    TGraphCell* Pending_ = nullptr;
    TGraphCell* NextHole_ = nullptr;
};

} // namespace GeoMapper
