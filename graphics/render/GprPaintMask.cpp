/*
 * Decides which channels a painting operation may change on the raster. GprPaintSpace and
 * GprPaintColor first strip patterns and palettes down to the space or colour that really paints.
 * GprMakePaintMask then chooses between knocking out, overprint mode 1 and explicit channel masks,
 * taking the raster's process space and spot inks from the colour context. Both walks are capped
 * in depth, so a space that leads back to itself can't loop forever.
 */
#include "graphics/render/GprPaintMask.h"

#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprInkChannelMap.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"

namespace {

using GprPaintMaskSpace = GOColorSpaceResource;

// Pattern and palette spaces nest no deeper in a real file; a damaged one may lead back to
// itself.
constexpr int32_t kMaxPaintSpaceDepth = 32;

// Gives 0 for a null or non-uniform space, so such a space can't pass the four-component test of
// overprint mode 1.
int32_t PaintMaskComponentCount(GprPaintMaskSpace* space) {
    auto* uniform =
        space && space->IsUniform() ? dynamic_cast<GOUniformColorSpace*>(space) : nullptr;
    return uniform ? uniform->GetComponentCount() : 0;
}

void FillMask(GTable<uint8_t>& mask, int32_t count, uint8_t value) {
    mask.RemoveAll();
    for (int32_t i = 0; i < count; ++i)
        mask.Append(value);
}

} // namespace

GOColorSpaceResource* GprPaintSpace(GOColorSpaceResource* space) {
    for (int32_t depth = 0; space && depth < kMaxPaintSpaceDepth; ++depth) {
        switch (space->GetType()) {
        case GprPaintMaskSpace::kUncoloredTilingPattern:
        case GprPaintMaskSpace::kShadingPattern:
            space = space->GetBaseSpace();
            break;
        case GprPaintMaskSpace::kIndexed:
            // The base is returned as it is, without another round of the loop.
            return space->GetBaseSpace();
        default:
            return space;
        }
    }
    // Reached with null when a pattern has no base, or with a pattern space still unresolved at
    // the depth limit. GprPaintColor gives null in that second case.
    return space;
}

// Works on a copy owned by the result, so the caller's colour is left alone.
std::unique_ptr<GOColorSpec> GprPaintColor(const GOColorSpec& color) {
    std::unique_ptr<GOColorSpec> current = std::make_unique<GOColorSpec>(color);
    for (int32_t depth = 0; depth < kMaxPaintSpaceDepth; ++depth) {
        GprPaintMaskSpace* space = current->GetColorSpace();
        if (!space)
            return current;
        switch (space->GetType()) {
        case GprPaintMaskSpace::kUncoloredTilingPattern:
        case GprPaintMaskSpace::kShadingPattern:
            current = current->ToAlternateSpace();
            if (!current)
                return nullptr;
            break;
        case GprPaintMaskSpace::kIndexed:
            return current->ToAlternateSpace();
        case GprPaintMaskSpace::kTilingPattern:
        case GprPaintMaskSpace::kEmptyPattern:
            return nullptr;
        default:
            return current;
        }
    }
    return nullptr;
}

GprPaintMask GprMakePaintMask(bool overprint, int32_t overprintMode, bool mode1Allowed,
                              GOColorSpaceResource* space, const GprColorContext& context) {
    GprPaintMask mask;
    // This test needs the space as given: once resolved, a tiling pattern would look like its
    // underlying space and could overprint.
    if (!space || (!space->IsUniform() && space->GetType() != GprPaintMaskSpace::kShadingPattern))
        return mask;
    space = GprPaintSpace(space);
    if (!overprint || !space)
        return mask;
    // Mode 1 leaves both masks empty, because the component values themselves decide what is
    // painted. When one condition fails, the explicit masks below are used instead.
    const bool mode1 = overprintMode == 1 && mode1Allowed && PaintMaskComponentCount(space) == 4 &&
                       context.IsRasterSpace(space);
    if (mode1) {
        mask.mOverprintMode = GprPaintMask::kOverprintMode1;
        return mask;
    }
    mask.mOverprintMode = GprPaintMask::kOverprint;
    const GprProcessSpace& process = context.GetProcessSpace();
    const int32_t processCount = process.GetComponentCount();
    const int32_t type = space->GetType();
    if (type != GprPaintMaskSpace::kSeparation && type != GprPaintMaskSpace::kDeviceN) {
        FillMask(mask.mProcessMask, processCount, 1);
        FillMask(mask.mSpotMask, context.GetSpotCount(), 0);
        return mask;
    }
    // Without a map in the context an empty one stands in, so the colorants can still be looked
    // up.
    GSharedObject<GprInkChannelMap> inkMap = context.GetInkChannelMap();
    if (inkMap.IsNull())
        inkMap = new GprInkChannelMap();
    GTable<uint8_t> processMask;
    GprProcessSpace valueSpace;
    inkMap->GetPaintedChannels(*space, process, processMask, mask.mSpotMask, valueSpace);
    bool any = false;
    for (int32_t i = 0; i < processMask.GetCount(); ++i)
        any = any || processMask[i] != 0;
    // With no process colorant, as for a lone spot ink, the mask is all 0 and the process channels
    // are kept. Process colorants of another space spread over every channel when converted, so
    // all are marked 1. Only in the raster's own process space does the mask fit channel by
    // channel.
    if (!any)
        FillMask(mask.mProcessMask, processCount, 0);
    else if (valueSpace != process)
        FillMask(mask.mProcessMask, processCount, 1);
    else
        mask.mProcessMask = processMask;
    return mask;
}
