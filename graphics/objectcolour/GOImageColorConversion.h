#pragma once

#include "core/memory/GAutoPtr.h"
#include "core/memory/GSharedObject.h"

class GOColorSpaceResource;
class GOColorSpec;
class GOImageInterface;

// Re-expresses an image in a target colour space: its samples (or a stencil mask's fill
// colour) and the entries that depend on its colours, the colour-key ranges of "Mask" and the
// soft mask's "Matte". The element's transfer functions are cleared once they are applied.
// What is written into the document converts at full precision (see
// GOVColorConversionFilter::SetFullPrecision), each distinct sample once.

// True when the image changed.
bool ConvertColorSpaceResource(GOImageInterface& image, GOColorSpaceResource& target);
// With a lightness reference space for Separation targets (may be null).
bool ConvertColors(GOImageInterface& image, const GSharedObject<GOColorSpaceResource>& target,
                   const GSharedObject<GOColorSpaceResource>& reference);
// One colour of the image with the element's conversion settings; empty when it cannot be
// converted. The flag may be null.
void ConvertImageColorSpec(GAutoPtr<GOColorSpec>& out, GOImageInterface& image,
                           const GOColorSpec& colour,
                           const GSharedObject<GOColorSpaceResource>& target,
                           const GSharedObject<GOColorSpaceResource>& reference, bool* changed);
