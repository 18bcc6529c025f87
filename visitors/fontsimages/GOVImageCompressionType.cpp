#include "visitors/fontsimages/GOVImageCompressionType.h"

#include "pdf/objects/GAFilter.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"

void MakeImageCompressionFilters(int32_t type, int32_t quality, GTable<GAFilter>& out) {
    out = GTable<GAFilter>();
    switch (type) {
    case kGOVImageCompressionDCT:
        out.Append(MakeDCTFilter(-1, 0, 0, 1, quality));
        break;
    case kGOVImageCompressionFlate:
        out.Append(MakeFlateFilter(1, 1, 1, quality));
        break;
    case kGOVImageCompressionJPX:
        out.Append(MakeJPXFilter(quality));
        break;
    default:
        break;
    }
}
