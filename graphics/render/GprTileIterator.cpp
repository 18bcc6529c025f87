#include "graphics/render/GprTileIterator.h"

#include "graphics/render/GprScanlines.h"
#include "model/GOTilingColorSpace.h"

GprTileIterator::GprTileIterator(GOTilingColorSpace* pattern, const GprScanlines&,
                                 const GMatrix& baseMatrix)
    : mPattern(pattern), mBase(baseMatrix), mI0(0), mI1(0), mJ0(0), mJ1(0), mColumn(0), mRow(0),
      mXStep(0), mYStep(0) {}
GprTileIterator::~GprTileIterator() = default;
bool GprTileIterator::Next() {
    return false;
}
void GprTileIterator::CurrentTile(GprScanlines&, GMatrix&) const {}
int64_t GprTileIterator::GetCellCount() const {
    return int64_t(mI1 - mI0) * int64_t(mJ1 - mJ0);
}
void GprTileIterator::CellRange(double, double, int32_t& lo, int32_t& end) {
    lo = end = 0;
}
