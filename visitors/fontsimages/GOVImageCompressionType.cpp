/*
 * Turns a compression type and quality into filter objects, either one final filter, a list of it,
 * or the Flate filter used for working data.
 */
#include "visitors/fontsimages/GOVImageCompressionType.h"

#include "core/containers/GTable.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"

GAFilter MakeImageCompressionFilter(int32_t type, int32_t quality) {
    switch (type) {
    case kGOVImageCompressionDCT:
        return MakeDCTFilter(-1, 0, 0, 1, quality);
    case kGOVImageCompressionFlate:
        return MakeFlateFilter(1, 1, 1, quality);
    case kGOVImageCompressionJPX:
        return MakeJPXFilter(quality);
    default:
        return GAFilter();
    }
}

void MakeImageCompressionFilters(int32_t type, int32_t quality, GTable<GAFilter>& out) {
    out = GTable<GAFilter>();
    const GAFilter filter = MakeImageCompressionFilter(type, quality);
    // Type 2 and unknown types yield an empty handle, which is kept out so that callers find an
    // empty list, not an invalid entry.
    if (filter.IsValid())
        out.Append(filter);
}

GAFilter MakeWorkingFlateFilter(int32_t type, int32_t quality) {
    return MakeFlateFilter(1, 1, 1, type == kGOVImageCompressionFlate ? quality : 8);
}
