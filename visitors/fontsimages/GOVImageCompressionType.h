#pragma once

#include "core/memory/GConcreteValueImp.h"

#include <cstdint>

class GAFilter;

// The final compression of the colour data of the images the rendering fixes make.
enum GOVImageCompressionType : int32_t {
    kGOVImageCompressionDCT = 0,
    kGOVImageCompressionFlate = 1,
    kGOVImageCompressionNone = 2,
    kGOVImageCompressionJPX = 3,
};

QZV_VALUE_TYPE_CODE(1043, GOVImageCompressionType);

// The filter list of the type, emptied first: DCT with the quality as its factor, Flate without
// prediction (the quality passed as bits per component, which no prediction ignores), JPEG 2000
// of the quality as level; none for type 2 and any value outside the enumeration.
void MakeImageCompressionFilters(int32_t type, int32_t quality, GTable<GAFilter>& out);
