#include "graphics/render/GprScanlineBuilders.h"

void GprRectToScanlines(const GRectBase<int32_t>&, const GRectBase<int32_t>&, GprScanlines&) {}
void GprTransformedRectToScanlines(const GRectBase<double>&, const GMatrix&,
                                   const GRectBase<int32_t>&, GprScanlines&) {}
void GprRegionToScanlines(const GraphicsTools::Private::RessImpl*, const GRectBase<int32_t>&,
                          GprScanlines&) {}
