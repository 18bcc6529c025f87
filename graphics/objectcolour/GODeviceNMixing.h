#pragma once

#include "core/memory/GAutoPtr.h"

class GOColorSpaceResource;
class GOColorSpec;
struct GOTintConversionSettings;

// A DeviceN colour whose spot colorants are all described in its Colorants attribute, mixed
// from its inks: a single inked colorant through its own Separation space, several as the product
// of their relative XYZ values and that of the process part. Empty (the caller then uses the
// tint transform) without Colorants, with an "All" colorant, without spot colorants, without
// ink, or when a spot colorant cannot be resolved or converted.
void ConvertDeviceNByMixing(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec& source,
                            GOColorSpaceResource& target, const GOTintConversionSettings& settings);
