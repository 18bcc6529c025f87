#pragma once

#include "core/memory/GAutoPtr.h"

class GOColorNValue;
class GOColorSpaceResource;
class GOColorSpec;

// Relative XYZ: the engine's D50 XYZ scaled to a white of (1, 1, 1) (X / 0.9642, Y, Z / 0.82491),
// each limited to [0, 65535 / 32768]. Overprinting inks mix by multiplying it component by
// component. Both conversions run colour-managed when the colour settings manage non-image
// objects; a missing profile then raises GOSimpleException 1121011 to 1121014.

// The colour's relative XYZ into out (three components); false, out untouched, when the engine
// cannot convert it.
bool ConvertTintToXYZ(const GOColorSpec& color, GOColorNValue& out);
// The relative XYZ value's colour in the target space; empty when the engine cannot convert it.
void ConvertXYZToSpace(GAutoPtr<GOColorNValue>& out, const GOColorNValue& xyz,
                       GOColorSpaceResource& target);
