#include "graphics/render/GprBandRendering.h"

#include "core/localization/GProgressSection.h"
#include "graphics/render/GprBandHolder.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprRaster.h"
#include "model/GOPage.h"
#include "model/GOTransparencyGroup.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"

#include <memory>

void GprRenderBand(GprBandHolder& out, GOTransparencyGroup& group, const GMatrix& renderMatrix,
                   const GRectBase<int32_t>& band, GOColorSpaceResource* space,
                   const GOColorValue* background, const GSharedObject<GprInkChannelMap>& inkMap,
                   const uint8_t* options, int32_t antiAliasing) {
    const GprColorContext imageContext(nullptr, false, space, inkMap, nullptr);
    GOColorSpaceResource* blendingSpace = space;
    if (group.GetPage() && group.GetGroupColorSpace())
        blendingSpace = group.GetGroupColorSpace();
    const GprColorContext blendingContext(nullptr, group.IsKnockout(), blendingSpace, inkMap,
                                          &imageContext);
    GprBandHolder blended;
    {
        GprObjectBlender blender(&group, renderMatrix, band, blendingContext, options,
                                 antiAliasing);
        if (GOPage* page = group.GetPage()) {
            GProgressSection section(0);
            page->Process(blender);
        } else if (GOForm* form = group.GetForm()) {
            if (GOContent* content = form->GetContent())
                content->Process(blender);
        }
        blender.TakeResult(blended);
    }
    GprRaster* raster = blended.Get();
    if (!raster)
        return;
    if (imageContext.IsRasterSpace(raster->GetColorContext().GetProcessSpace().GetSpace())) {
        if (background)
            raster->FlattenOnColor(*background);
        out.MoveFrom(blended);
        return;
    }
    const bool tolerance = options && options[1] != 0;
    // The band outlives this call: its context encloses nothing rather than the image context
    // made here, which has the very process space and ink map and nothing more to offer.
    std::unique_ptr<GprRaster> converted;
    if (background)
        converted = std::make_unique<GprRaster>(raster->GetBounds(), tolerance, *background,
                                                imageContext.GetProcessSpace(), inkMap, nullptr);
    else
        converted = std::make_unique<GprRaster>(raster->GetBounds(), tolerance,
                                                imageContext.GetProcessSpace(), inkMap, nullptr);
    converted->CompositeRaster(*raster, GprPaintAttributes::ForColorSpace(blendingSpace),
                               GprOpacityParameters(), 0, GprPaintMask());
    out.Reset(converted.release());
}
