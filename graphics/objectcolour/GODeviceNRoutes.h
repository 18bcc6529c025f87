#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>

class GFunction;
class GOColorSpaceResource;
class GOFunction;
class GOImageChainingFilter;
class GOImageInterface;

// The DeviceN routes of a conversion: a DeviceN space whose Colorants attribute describes its
// spot colorants converts a colour of one real colorant as that colorant's Separation colour,
// and a colour of several by mixing the colorants' own colours in relative XYZ. Neither
// applies without a Colorants dictionary, with an "All" colorant, without a spot colorant, or
// when a spot colorant lacks its Separation space.
enum class GODeviceNRoute : int32_t {
    kNone = 0,
    kSingleColorant = 1,
    kMixing = 2,
};

// Which route the space takes; the single colorant's space (borrowed) when one is taken.
GODeviceNRoute ChooseDeviceNRoute(GOColorSpaceResource& source,
                                  GOColorSpaceResource** singleColorant = nullptr);

// The filter to apply to the image (its own source included), or none without a route; its
// samples are of full precision, for images written into documents.
void MakeDeviceNRouteFilter(std::unique_ptr<GOImageChainingFilter>& out, GOImageInterface& image,
                            GOColorSpaceResource& source, GOColorSpaceResource& target);

// The tint function from the source's components to the target's, or none without a route.
// With full precision its engine conversion evaluates every colour, for shadings written into
// documents (see GCConversionRequest::SetFullPrecision).
void MakeDeviceNRouteFunction(std::unique_ptr<GFunction>& out, GOColorSpaceResource& source,
                              GOColorSpaceResource& target, int32_t intent,
                              bool blackPointCompensation,
                              const GTable<GSharedObject<GOFunction>>& transfer,
                              GOFunction* undercolorRemoval, GOFunction* blackGeneration,
                              bool fullPrecision = false);
