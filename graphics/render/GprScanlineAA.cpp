#include "graphics/render/GprScanlineAA.h"

GprScanlineAA::GprScanlineAA()
    : mLastX(kNoLastX), mY(0), mCovers(nullptr), mCoverSize(0), mNextCover(nullptr),
      mSpans(nullptr), mSpanSize(0), mCurrentSpan(nullptr) {}
GprScanlineAA::~GprScanlineAA() {
    delete[] mCovers;
    delete[] mSpans;
}
void GprScanlineAA::Reset(int32_t, int32_t) {}
int32_t GprScanlineAA::AddSpan(int32_t x, int32_t len, int32_t) {
    return x + len - 1;
}
void GprScanlineAA::AddPixel(int32_t, int32_t) {}
int32_t GprScanlineAA::MinX() const {
    return 0;
}
int32_t GprScanlineAA::MaxX() const {
    return 0;
}
void GprScanlineAA::Assign(const GprScanline&) {}
void GprScanlineAA::Intersect(const GprScanline&, const GprScanline&) {}
void GprScanlineAA::Subtract(const GprScanline&, const GprScanline&) {}
void GprScanlineAA::Unite(const GprScanline&, const GprScanline&) {}
void GprScanlineAA::AddCovers(int32_t, int32_t, const uint8_t*) {}
void GprScanlineAA::reset_spans() {}
void GprScanlineAA::CheckRoom(uint32_t) const {}
