#include "graphics/render/GprScanlineBin.h"

GprScanlineBin::GprScanlineBin()
    : mLength(0), mLastX(kNoLastX), mY(0), mBlocks(nullptr), mBlockCount(0), mBlockTableSize(0),
      mCount(0) {}
GprScanlineBin::~GprScanlineBin() = default;
void GprScanlineBin::Reset(int32_t, int32_t) {}
int32_t GprScanlineBin::AddSpan(int32_t x, int32_t len, int32_t) {
    return x + len - 1;
}
void GprScanlineBin::AddPixel(int32_t, int32_t) {}
int32_t GprScanlineBin::MinX() const {
    return 0;
}
int32_t GprScanlineBin::MaxX() const {
    return 0;
}
void GprScanlineBin::Assign(const GprScanline&) {}
void GprScanlineBin::Intersect(const GprScanline&, const GprScanline&) {}
void GprScanlineBin::Subtract(const GprScanline&, const GprScanline&) {}
void GprScanlineBin::Unite(const GprScanline&, const GprScanline&) {}
void GprScanlineBin::reset_spans() {}
GprScanlineBin::Span& GprScanlineBin::AppendSpan() {
    return mBlocks[0][0];
}
