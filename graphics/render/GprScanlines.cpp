#include "graphics/render/GprScanlines.h"

#include "graphics/render/GprScanline.h"

GprScanlines::GprScanlines(bool antiAliased) : mAntiAliased(antiAliased ? 1 : 0) {}
GprScanlines::~GprScanlines() {
    mLines.DeleteAll();
}
void GprScanlines::SetRowCount(int32_t) {}
void GprScanlines::SetSharedRowCount(int32_t) {}
void GprScanlines::UpdateBounds() {}
void GprScanlines::Empty() {}
GprScanline* GprScanlines::NewLine() const {
    return nullptr;
}
void GprScanlines::Intersect(const GprScanlines&, const GprScanlines&, GprScanlines&) {}
void GprScanlines::Unite(const GprScanlines&, const GprScanlines&, GprScanlines&) {}
void GprScanlines::Subtract(const GprScanlines&, const GprScanlines&, GprScanlines&, int32_t,
                            int32_t) {}
void GprScanlines::Upsample(const GprScanlines&, int32_t, int32_t, int32_t, GprScanlines&) {}
void GprScanlines::Downsample(int32_t) {}
