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
// ConvertDeviceNByMixing for a colour of a space that holds what mixing found for it, while that
// is current: true, the answer in out (empty when the colour does not mix). False, nothing done,
// for other colours. Such a space names a spot colorant, so its colours are no process colours.
bool ConvertDeviceNByKeptMixing(GAutoPtr<GOColorSpec>& out, bool& changed,
                                const GOColorSpec& source, GOColorSpaceResource& target,
                                const GOTintConversionSettings& settings);
// Whether mixing keeps what it finds for a space (its colorants, their Separation spaces and the
// routes into and out of relative XYZ) with the space for the colours that follow (the default),
// or finds everything again for every colour. The same colours either way.
void SetKeptDeviceNMixingPlans(bool on);
// Whether a kept plan is checked against the objects it was found from only when the edit count
// of its space's document, the colour settings or the converter factories changed since it was
// last found current (the default), or before every colour. The same colours either way.
void SetGatedDeviceNMixingPlanChecks(bool on);
