#pragma once

#include "core/containers/GTable.h"

#include <cstdint>
#include <memory>

class GOColorSpaceResource;
class GOColorSpec;
class GprColorContext;

// For one painting operation: whether it overprints and which channels it paints.
class GprPaintMask {
public:
    enum : int32_t {
        kNoOverprint = -1,   // knocks out every channel
        kOverprint = 0,      // paints only the channels of the masks
        kOverprintMode1 = 1, // zero components do not paint
    };

    GprPaintMask() : mOverprintMode(kNoOverprint) {}

    int32_t mOverprintMode;
    // One byte per process channel of the raster, 1 = painted; empty unless the mode is 0.
    GTable<uint8_t> mProcessMask;
    // One byte per spot ink, 1 = painted; empty unless the mode is 0.
    GTable<uint8_t> mSpotMask;
};

// The space whose components an object of the space really paints: an uncoloured tiling
// pattern's underlying space, an Indexed space's base, a shading pattern's shading space (the
// first two resolved further), else the space itself.
GOColorSpaceResource* GprPaintSpace(GOColorSpaceResource* space);
// The same resolution for a colour: pattern colours become their underlying colour, Indexed
// colours their base colour; coloured tiling patterns and patterns without a base give none.
std::unique_ptr<GOColorSpec> GprPaintColor(const GOColorSpec& color);

// The paint mask of an object of the space: tiling patterns never overprint; overprint mode 1
// only when allowed, for four components on the raster's own space; Separation and DeviceN
// paint the channels of their colorants (every process channel when their process part is
// converted), every other space all process channels and no spot.
GprPaintMask GprMakePaintMask(bool overprint, int32_t overprintMode, bool mode1Allowed,
                              GOColorSpaceResource* space, const GprColorContext& context);
