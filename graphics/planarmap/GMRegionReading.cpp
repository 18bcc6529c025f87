#include "graphics/planarmap/GMRegionReading.h"

#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputObjects.h"

namespace GeoMapper {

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
    const int32_t i = TopFirst_ ? Position_ : Count_ - 1 - Position_;
    ++Position_;
    const TFill::TElement* element = Fill_->Elements[size_t(i)];
    const auto* input = element ? static_cast<const Input::TElement*>(element->Object) : nullptr;
    return input ? input->Attribute : nullptr;
}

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

TContourIterator::TContourIterator(TCellRef region) {
    if (!region || !*region)
        return;
    TGraphCell* cell = *region;
    Pending_ = IsOuterRegion(region) ? nullptr : cell;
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
