#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "pdf/objects/GAFilter.h"

#include <cstdint>

// The final compression of the colour data of the images the rendering fixes make.
enum GOVImageCompressionType : int32_t {
    kGOVImageCompressionDCT = 0,
    kGOVImageCompressionFlate = 1,
    kGOVImageCompressionNone = 2,
    kGOVImageCompressionJPX = 3,
};

QZV_VALUE_TYPE_CODE(1043, GOVImageCompressionType);

// The final filter of the type: DCT with the quality as its factor, Flate without prediction (the
// quality passed as bits per component, which predictor 1 neither uses nor writes), JPEG 2000 of
// the quality as level; an empty handle for type 2 and any value outside the enumeration.
GAFilter MakeImageCompressionFilter(int32_t type, int32_t quality);
// The filter list of the type, emptied first: the filter above, or none.
void MakeImageCompressionFilters(int32_t type, int32_t quality, GTable<GAFilter>& out);
// The plain Flate filter that the samples are first written with: the quality for Flate and 8 for
// any other type ride along as bits per component, which predictor 1 ignores (no DecodeParms).
GAFilter MakeWorkingFlateFilter(int32_t type, int32_t quality);
