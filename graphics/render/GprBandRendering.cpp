#include "graphics/render/GprBandRendering.h"

#include "core/localization/GProgressSection.h"
#include "core/streams/GException.h"
#include "graphics/render/GprBandHolder.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprFootprintCacheSet.h"
#include "graphics/render/GprGlyphCoverageCache.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprOmissions.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprRaster.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOTransparencyGroup.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Keeps a page on the processing context for a scope.
class BandRenderPageScope {
public:
    explicit BandRenderPageScope(GOPage* page)
        : mPushed(page != nullptr),
          mToken(mPushed ? GOContextStack::PushPage(page) : GOContextStack::Token{}) {}
    ~BandRenderPageScope() {
        if (mPushed)
            GOContextStack::Pop(mToken);
    }
    BandRenderPageScope(const BandRenderPageScope&) = delete;
    BandRenderPageScope& operator=(const BandRenderPageScope&) = delete;

private:
    bool mPushed;
    GOContextStack::Token mToken;
};

// A page whose content cannot be read whole: its objects are painted as they are read, up to
// the damage, which is recorded as the omission of the rest of the content. No object of such
// a content could be selected (the page never held it), so every object read is painted.
void BandRenderReadingOnce(GOPage& page, const GMatrix& renderMatrix,
                           const GRectBase<int32_t>& band, const GprColorContext& context,
                           const uint8_t* options, int32_t antiAliasing,
                           const GSharedObject<GprOmissionLog>* omissions,
                           const GSharedObject<GprGlyphCoverageCache>* glyphCache,
                           GprBandHolder& out) {
    GprObjectBlender blender(&page, renderMatrix, band, context, options, antiAliasing);
    if (omissions && !omissions->IsNull())
        blender.SetOmissionLog(*omissions);
    if (glyphCache && !glyphCache->IsNull()) {
        // The shapes the failed walk kept go with it.
        (*glyphCache)->ForgetShapes();
        blender.SetGlyphCache(*glyphCache);
    }
    static_cast<GOProcessingStrategyDefault&>(blender.GetProcessingStrategy()).SetMode(1);
    blender.SetRenderAll(true);
    blender.EnterPageContent(nullptr);
    try {
        GProgressSection section(0);
        page.Process(blender);
    } catch (const GException& e) {
        if (!GprOmissionLog::IsContentDamage(e))
            throw;
        blender.GetOmissionLog()->Record("content", nullptr, e);
    }
    blender.LeavePageContent(nullptr);
    blender.TakeResult(out);
}

// The page or form blended in its group's space into blended, the page's raster leaving span
// colours where spanColorsLeft says.
void BandRenderBlended(GOTransparencyGroup& group, const GMatrix& renderMatrix,
                       const GRectBase<int32_t>& band, const GprColorContext& blendingContext,
                       const uint8_t* options, int32_t antiAliasing,
                       const GSharedObject<GprOmissionLog>* omissions,
                       const GSharedObject<GprGlyphCoverageCache>* glyphCache,
                       const std::shared_ptr<GprShadingDomainTables>* shadingTables,
                       const GSharedObject<GprFootprintCacheSet>* footprints, bool spanColorsLeft,
                       GprBandHolder& blended) {
    bool damagedContent = false;
    {
        GprObjectBlender blender(&group, renderMatrix, band, blendingContext, options,
                                 antiAliasing);
        if (omissions && !omissions->IsNull())
            blender.SetOmissionLog(*omissions);
        if (glyphCache && !glyphCache->IsNull())
            blender.SetGlyphCache(*glyphCache);
        if (shadingTables && *shadingTables)
            blender.SetShadingDomainTableStore(*shadingTables);
        if (footprints && !footprints->IsNull())
            blender.SetFootprints(*footprints);
        blender.SetSpanColorsLeft(spanColorsLeft);
        try {
            if (GOPage* page = group.GetPage()) {
                GProgressSection section(0);
                page->Process(blender);
            } else if (GOForm* form = group.GetForm()) {
                if (GOContent* content = form->GetContent())
                    content->Process(blender);
            }
        } catch (const GException& e) {
            if (!group.GetPage() || !GprOmissionLog::IsContentDamage(e))
                throw;
            damagedContent = true;
        }
        if (!damagedContent)
            blender.TakeResult(blended);
    }
    if (damagedContent)
        BandRenderReadingOnce(*group.GetPage(), renderMatrix, band, blendingContext, options,
                              antiAliasing, omissions, glyphCache, blended);
}

} // namespace

void GprRenderBand(GprBandHolder& out, GOTransparencyGroup& group, const GMatrix& renderMatrix,
                   const GRectBase<int32_t>& band, GOColorSpaceResource* space,
                   const GOColorValue* background, const GSharedObject<GprInkChannelMap>& inkMap,
                   const uint8_t* options, int32_t antiAliasing,
                   const GSharedObject<GprOmissionLog>* omissions,
                   GprBandRowFlattening* rowFlattening,
                   const GSharedObject<GprGlyphCoverageCache>* glyphCache,
                   const std::shared_ptr<GprShadingDomainTables>* shadingTables,
                   const GSharedObject<GprFootprintCacheSet>* footprints, bool* spanColorsLeft) {
    // The glyph procedures of earlier bands need not be those of this one (the page may have
    // let its fonts go in between): their shapes are found again.
    if (glyphCache && !glyphCache->IsNull())
        (*glyphCache)->ForgetShapes();
    if (rowFlattening) {
        rowFlattening->mRowsPending = false;
        rowFlattening->mPaper.clear();
    }
    const GprColorContext imageContext(nullptr, false, space, inkMap, nullptr);
    GOColorSpaceResource* blendingSpace = space;
    if (group.GetPage() && group.GetGroupColorSpace())
        blendingSpace = group.GetGroupColorSpace();
    const GprColorContext blendingContext(nullptr, group.IsKnockout(), blendingSpace, inkMap,
                                          &imageContext);
    GprBandHolder blended;
    // A page whose raster leaves the colours of opaque image runs out of its plane is rendered
    // again, once, on one that does not, where anything but the band's bytes asks for them.
    bool leave = spanColorsLeft && *spanColorsLeft && background && rowFlattening &&
                 GprRaster::SpanColorsLeftOn() && group.GetPage();
    for (;;) {
        try {
            BandRenderBlended(group, renderMatrix, band, blendingContext, options, antiAliasing,
                              omissions, glyphCache, shadingTables, footprints, leave, blended);
            GprRaster* raster = blended.Get();
            if (leave && raster && raster->HasSpanColorsLeft()) {
                const BandRenderPageScope pageScope(group.GetPage());
                bool bytesRead = imageContext.IsRasterSpace(
                    raster->GetColorContext().GetProcessSpace().GetSpace());
                if (bytesRead) {
                    std::vector<double> paper;
                    raster->PaperValues(*background, paper);
                    for (const double value : paper)
                        bytesRead = bytesRead && std::isfinite(value);
                }
                if (!bytesRead)
                    throw GprRaster::SpanColorsNeeded{};
            }
            break;
        } catch (const GprRaster::SpanColorsNeeded&) {
            if (!leave)
                throw GSimpleException(GException::kGeneral);
            leave = false;
            *spanColorsLeft = false;
            blended.Reset(nullptr);
            // The shapes the walk given up kept go with it.
            if (glyphCache && !glyphCache->IsNull())
                (*glyphCache)->ForgetShapes();
        }
    }
    GprRaster* raster = blended.Get();
    if (!raster)
        return;
    // The blended raster reaches the image's colours after the page's walk: the page stays on the
    // processing context, so that the profiles come from its output intent as during the walk.
    const BandRenderPageScope pageScope(group.GetPage());
    if (imageContext.IsRasterSpace(raster->GetColorContext().GetProcessSpace().GetSpace())) {
        if (background && rowFlattening) {
            raster->PaperValues(*background, rowFlattening->mPaper);
            raster->FlattenInitialPixel(rowFlattening->mPaper.data());
            rowFlattening->mRowsPending = true;
        } else if (background) {
            raster->FlattenOnColor(*background);
        }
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
