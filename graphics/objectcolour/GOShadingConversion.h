#pragma once

#include <memory>

class GAObject;
class GFunction;
class GOColorSpaceResource;
class GOResource;
class GOShadingResource;
template <typename T>
class GTable;

// Shadings converted into another colour space through a tint function (the components of one
// colour of the shading's space to the target's components). Results are new objects in the
// document of the source shading, which is never changed, or the shared null object when
// nothing was converted.

// The new shading dictionary (types 1 to 3) or stream (types 4 to 7) in the target space. With
// ownsTint the function is deleted before the call returns, also when it throws. Types outside
// 1 to 7, and mesh data whose "Decode" lacks a colour range, give the null object. Functions
// are converted as ConvertShadingFunction does; axial and radial shadings are refined first
// (ConvertAxialOrRadialShading).
void ConvertShading(GAObject& result, GOShadingResource& shading, GOColorSpaceResource& target,
                    GFunction* tint, bool ownsTint);

// A deep copy of a shading dictionary with the converted background (where it had one), the
// target's "ColorSpace" (where it had one) and the function object (where it had "Function").
void RebuildShadingDict(GAObject& result, GOShadingResource& shading, GOColorSpaceResource& target,
                        const GAObject& function, const GTable<double>& background);
// A deep copy of a shading stream, data and "Decode" unchanged, with the converted background
// (where it had one), the target's "ColorSpace" and the function object.
void RebuildShadingStream(GAObject& result, GOShadingResource& shading,
                          GOColorSpaceResource& target, const GAObject& function,
                          const GTable<double>& background);

// A shading over an Indexed space converted into its base space through the palette; the null
// object for a shading over any other space.
void DeIndexShading(GAObject& result, GOShadingResource& shading);
