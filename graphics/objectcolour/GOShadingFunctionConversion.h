#pragma once

#include <cstdint>

class GAArray;
class GADict;
class GADoc;
class GAObject;
class GFunction;
class GOColorSpaceResource;
class GOFunctionType2;
class GOFunctionType3;
class GOShadingResource;
template <typename T>
class GTable;

// The function of a shading followed by a tint function, written as a new function object:
// exponential and stitching functions keep their form (their colours mapped through the tint
// function), everything else is sampled. The source's objects are never changed.

// Stitching functions inside stitching functions are rewritten this deep; deeper pieces are
// sampled, so that a function that names itself ends.
constexpr int32_t kMaxRewriteDepth = 16;

// A shallow copy of the exponential function with "Range" the tint function's and "C0", "C1"
// mapped through it.
void RewriteExponentialFunction(GAObject& result, GOFunctionType2& function, GFunction& tint,
                                const GADoc& doc);
// A shallow copy of the stitching function with "Range" the tint function's and every
// sub-function rewritten (exponential and stitching ones in their form, others sampled).
void RewriteStitchingFunction(GAObject& result, GOFunctionType3& function, GFunction& tint,
                              const GADoc& doc, int32_t depth = 0);
// The colour entry mapped through the tint function; an absent entry is written unless the
// function gives back exactly the default.
void RewriteColorEntry(const GADict& dict, const char* key, double defaultValue, GFunction& tint);
// The function's outputs for the array's numbers, as a new array of the same storage kind.
void MapNumberArray(GAObject& result, const GAArray& array, GFunction& function);

// While one lives on a thread, the functions the conversions on that thread sample are held in
// memory (GOFunctionType0::HeldInMemory): nothing is written to the document's storage, and the
// converted shading serves rendering and evaluation but must not be stored. Scopes nest.
class GOSampledConversionsInMemory {
public:
    GOSampledConversionsInMemory();
    ~GOSampledConversionsInMemory();
    GOSampledConversionsInMemory(const GOSampledConversionsInMemory&) = delete;
    GOSampledConversionsInMemory& operator=(const GOSampledConversionsInMemory&) = delete;
};

// The shading's function followed by the tint function: rewritten in its form when the tint
// function is a colour conversion (or a DeviceN route) and the shading holds one exponential or
// stitching function (other single functions go through the colour ramp first), else sampled.
// The null object when the shading has no function.
void ConvertShadingFunction(GAObject& result, GOShadingResource& shading, GFunction& tint);

// An axial or radial shading converted with its colour ramp refined where the converted
// colours differ from the exact ones by more than 1 in Lab (at most 63 stops and 8 passes);
// the null object when the refinement gives up.
void ConvertAxialOrRadialShading(GAObject& result, GOShadingResource& shading,
                                 GOColorSpaceResource& target, GFunction& tint,
                                 const GTable<double>& background);
