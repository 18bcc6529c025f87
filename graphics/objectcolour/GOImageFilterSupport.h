#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GBuffer;
class GOColorSpaceResource;
class GOImageFilter;

// Small pieces the object-colour image filters share.

// The (minimum, maximum) pairs of the filter's colour space, emptied first; none for no filter,
// no space, or a space without components.
void ReadComponentRanges(GOImageFilter* filter, GTable<double>& ranges);
// The pairs of the space (none for spaces without components).
void ReadSpaceComponentRanges(GOColorSpaceResource* space, GTable<double>& ranges);
// The component count of the space; 0 for spaces without components.
int32_t ComponentCountOfSpace(GOColorSpaceResource* space);
// The colorant names of a Separation or DeviceN space, emptied first; false for other spaces.
bool ReadColorantNames(GOColorSpaceResource* space, GTable<GBuffer>& names);
// CMYK position of a process colorant name (Cyan 0 to Black 3); -1 for any other.
int32_t ProcessColorantPosition(const GBuffer& name);
// Places the value in the pixel at the index: zeros fill the gap, an index already taken
// combines the two as overlapping inks, 1 - (1 - a)(1 - b). A negative index drops the value.
void ScreenCombine(GTable<double>& pixel, double value, int32_t index);

class GCColorSpace;
class GCConverter;
class GFunction;
template <typename T>
class GSmartPtr;

// How the converters of image filters are made: the conversion object type whose profiles and
// device link count, ICC profiles or the device formulas, intent and compensation.
struct GOFilterConversion {
    int32_t mObjectType = 3;
    bool mUseICC = false;
    int32_t mIntent = 0;
    bool mBlackPointCompensation = false;
    // False: no profile is looked up even for ICC conversions (the device formulas never use one).
    bool mWithProfiles = true;
    // Set for samples written into documents: the engine evaluates every colour instead of
    // interpolating in its precalculated grid (see GCConversionRequest::SetFullPrecision).
    bool mFullPrecision = false;
};

// A converter from the source to the target engine space with the profiles of the current
// processing context; empty when the factory has none for the pair. With ICC and no device
// link a missing profile of a side that is no XYZ space raises GOSimpleException 1121011 to
// 1121014 (1112023 for other kinds); the factory's own exceptions pass.
void MakeFilterConverter(GSmartPtr<GCConverter>& out, const GCColorSpace& source,
                         const GCColorSpace& target, const GOFilterConversion& conversion);
