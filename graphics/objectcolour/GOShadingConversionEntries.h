#pragma once

class GAObject;
class GOColorSpaceResource;
class GOShadingResource;

// The shading conversions of the colour-changing visitors, with the colour settings of the
// current page element (the innermost object of the processing context): its transfer,
// black-generation and undercolour-removal functions, its rendering intent where the colour
// settings set none, and its black-point compensation. The result is the new shading object,
// or the null object when the shading needs no conversion or no page element is current.

// Into the target: a Separation target takes 1 - gray, a DeviceN shading its DeviceN route
// where one exists, anything else the colour-engine conversion.
void ConvertShadingResource(GAObject& result, GOShadingResource& shading,
                            GOColorSpaceResource& target);
// Into a one-colorant target by lightness in the lightness space: the tint that the target's
// full-tint lightness calls for.
void ConvertShadingByLightness(GAObject& result, GOShadingResource& shading,
                               GOColorSpaceResource& target, GOColorSpaceResource& lightness);
