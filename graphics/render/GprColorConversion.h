#pragma once

#include <cstdint>
#include <memory>

class GCConversionRequest;
class GOColorSpaceResource;
class GOColorValue;
class GprChannelValues;
class GprColorContext;
class GprPaintAttributes;
class GprProcessSpace;

// A colour value of the space on the context's raster channels: the process values in the
// context's process space, one value per spot ink. Indexed colours go through their palette,
// Separation and DeviceN colours through the ink map; process colours are used as they are on
// the raster's own space (unless transfer functions apply) and converted otherwise, with
// colour management when the attributes ask for it and the colour is not K-only on a gray or
// CMYK raster. Colour-managed conversions without a profile of a side raise the missing-profile
// errors; a colour the engine cannot convert paints no ink.
void GprColorToChannels(const GOColorValue& value, const GprProcessSpace& space,
                        const GprPaintAttributes& attributes, const GprColorContext& context,
                        GprChannelValues& out);
void GprColorToChannels(const GOColorValue& value, GOColorSpaceResource* space,
                        const GprPaintAttributes& attributes, const GprColorContext& context,
                        GprChannelValues& out);

// Whether colours of the space need converting into the context's process space, and whether
// with colour management.
enum GprConversionDecision : int32_t {
    kGprNoConversion = 0,
    kGprConvertUnmanaged = 1,
    kGprConvertManaged = 2,
};
GprConversionDecision GprDecideConversion(GOColorSpaceResource* space,
                                          const GprPaintAttributes& attributes,
                                          const GprColorContext& context);

// The request of a converter from the source space into the context's process space: with
// colour management both sides replaced and profiled by the context, a device link of the
// colour settings used when there is one, and without one a missing profile raising the
// missing-profile error of its side. Null when a side has no engine colour space.
std::unique_ptr<GCConversionRequest> GprMakeConversionRequest(GOColorSpaceResource* source,
                                                              const GprPaintAttributes& attributes,
                                                              const GprColorContext& context,
                                                              bool managed);

// The colour kind of an engine colour space type: gray 2, RGB 3, CMYK 4, Lab 8, XYZ 15 for the
// calibrated spaces, any other type as it is.
int32_t GprEngineColorKind(int32_t engineType);
