// The object blender's Type 3 text: every glyph procedure painted into a raster of its own over
// the glyph's box, then composited with the text's blend mode, alpha, soft mask and overprint.
#include "core/text/GBuffer.h"
#include "graphics/render/GprBlendModeCode.h"
#include "graphics/render/GprClipManagerSwap.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprType3Glyph.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOType3FontResource.h"

#include <memory>
#include <vector>

namespace {

// Puts a blender member back to the value it had when the scope began, however it is left.
template <typename T>
struct Type3Restore {
    Type3Restore(T& member) : mMember(member), mKept(member) {}
    ~Type3Restore() { mMember = mKept; }
    Type3Restore(const Type3Restore&) = delete;
    Type3Restore& operator=(const Type3Restore&) = delete;
    T& mMember;
    T mKept;
};

GMatrix Type3Times(const GMatrix& first, const GMatrix& then) {
    GMatrix m = first;
    m.Concat(then);
    return m;
}

// A glyph element painted in the glyph's raster: alphas 1 and, for a glyph that takes the
// text's colour, that colour for fill and stroke (image masks paint it as their stencil).
void Type3PrepareElement(GOElement& element, const GOColorSpec* color) {
    element.SetFillAlpha(1);
    element.SetStrokeAlpha(1);
    if (!color)
        return;
    if (auto* path = dynamic_cast<GOPath*>(&element)) {
        path->SetFillColor(*color);
        path->SetStrokeColor(*color);
    } else if (auto* text = dynamic_cast<GOText*>(&element)) {
        text->SetFillColor(*color);
        text->SetStrokeColor(*color);
    } else if (auto* image = dynamic_cast<GOImageInterface*>(&element)) {
        if (image->IsImageMask())
            image->SetStencilColor(*color);
    }
}

} // namespace

void GprObjectBlender::PaintType3Text(GOText& text) {
    if (!mResult)
        return;
    GTable<GBuffer> names;
    text.GetBlendModes(names);
    const int32_t code = GprBlendModeCode(names);
    const GprSoftMaskResult mask = SoftMaskOf(text);
    GprOpacityParameters opacity;
    OpacityOf(text, text.GetFillAlpha(), mask, opacity);
    const GprPaintAttributes attributes = GprPaintAttributes::ForElement(text, true);
    const bool tolerance = GetConversionTolerance();

    // A glyph raster onto the destination: through an intermediate raster when it overprints
    // under a blend mode other than Normal, so that the mask selects the channels before the
    // blend mode mixes them.
    const auto composite = [&](const GprType3Glyph& glyph, GprRaster& destination) {
        const GprRaster& raster = *glyph.mRaster;
        if (glyph.mPaintMask.mOverprintMode != GprPaintMask::kNoOverprint && code != 0) {
            const GprColorContext& outer = destination.GetColorContext();
            const GprColorContext context(&destination, false, outer.GetProcessSpace(),
                                          outer.GetInkChannelMap(), &outer);
            GprRaster intermediate(raster.GetBounds(), tolerance, context);
            mLimits->CheckLiveValues();
            intermediate.CompositeRaster(raster, attributes, opacity, 0, glyph.mPaintMask);
            destination.CompositeRaster(intermediate, GprPaintAttributes(), GprOpacityParameters(),
                                        code, GprPaintMask());
            return;
        }
        destination.CompositeRaster(raster, attributes, opacity, code, glyph.mPaintMask);
    };

    GOTextIterator glyphs = text.CreateTextIterator();
    if (!text.GetTextKnockout() || text.GetCharCount() <= 1) {
        while (glyphs.Next()) {
            const GprType3Glyph glyph = RenderType3Glyph(text, glyphs);
            if (glyph.mRaster)
                composite(glyph, *mResult);
        }
        return;
    }
    // Knockout: every glyph replaces what earlier glyphs of the text painted under it, and the
    // whole is composited once.
    std::vector<GprType3Glyph> rendered;
    GRectBase<int32_t> united;
    bool any = false;
    while (glyphs.Next()) {
        GprType3Glyph glyph = RenderType3Glyph(text, glyphs);
        if (!glyph.mRaster)
            continue;
        const GRectBase<int32_t>& b = glyph.mRaster->GetBounds();
        if (b.mX0 != 0 || b.mY0 != 0 || b.mX1 != 0 || b.mY1 != 0) {
            if (!any)
                united = b;
            else
                united.Unite(b);
            any = true;
        }
        rendered.push_back(std::move(glyph));
    }
    if (rendered.empty())
        return;
    const GprColorContext knockoutContext(mResult, true, mColorContext.GetProcessSpace(),
                                          mColorContext.GetInkChannelMap(), &mColorContext);
    GprRaster knockout(united, tolerance, knockoutContext);
    mLimits->CheckLiveValues();
    for (const GprType3Glyph& glyph : rendered)
        composite(glyph, knockout);
    mResult->CompositeRaster(knockout, GprPaintAttributes(), GprOpacityParameters(), 0,
                             GprPaintMask());
    // The glyph rasters go last first.
    while (!rendered.empty())
        rendered.pop_back();
}

GprType3Glyph GprObjectBlender::RenderType3Glyph(GOText& text, GOTextIterator& glyphs) {
    GprType3Glyph result;
    auto* font = dynamic_cast<GOType3FontResource*>(text.GetFontResource());
    if (!font || !mResult || mType3Depth >= kMaxType3Nesting)
        return result;
    GBuffer bytes;
    glyphs.GetCode(bytes);
    if (bytes.Length() != 1)
        return result;
    const uint8_t charCode = static_cast<uint8_t>(bytes.Data()[0]);
    GOType3GlyphContent* content = font->GetGlyphContentForCode(charCode);
    if (!content)
        return result;

    double f[6] = {1, 0, 0, 1, 0, 0};
    font->GetFontMatrix(f);
    const GMatrix glyphMatrix =
        Type3Times(Type3Times(GMatrix(f[0], f[1], f[2], f[3], f[4], f[5]), glyphs.GetGlyphMatrix()),
                   text.GetMatrix());
    const GMatrix deviceGlyph = Type3Times(glyphMatrix, PatternBaseMatrix());

    GRectBase<double> box;
    font->GetGlyphBBox(charCode, box);
    GSharedObject<GprScanlines> area(new GprScanlines(mAntiAliasing != 0));
    GprTransformedRectToScanlines(box, deviceGlyph, mBand, *area);
    GSharedObject<GprScanlines> visible = area;
    const GSharedObject<GprScanlines> clip = ClipCoverage(text);
    if (!clip.IsNull()) {
        visible = GSharedObject<GprScanlines>(new GprScanlines(mAntiAliasing != 0));
        GprScanlines::Intersect(*area, *clip, *visible);
    }
    if (GprIsEmptyCoverage(visible.Get()))
        return result;
    const GRectBase<int32_t> bounds = visible->GetBounds();

    const bool takesTextColour = !content->IsColored();
    const GOColorSpec& color = mOverridePaint ? mOverridePaint->mColor : text.GetFillColor();
    GOColorSpaceResource* colorSpace = color.GetColorSpace();
    const int32_t colorType = colorSpace ? int32_t(colorSpace->GetType()) : 0;
    GprProcessSpace blendSpace = mColorContext.GetProcessSpace();
    GOColorSpaceResource* maskSpace = blendSpace.GetSpace();
    if (takesTextColour && colorType != GOColorSpaceResource::kTilingPattern) {
        if (GOColorSpaceResource* paint = GprPaintSpace(colorSpace)) {
            const int32_t paintType = int32_t(paint->GetType());
            // The mask speaks of the channels the colour paints, spot inks included, even
            // where the glyph raster holds the colour in the process space.
            maskSpace = paint;
            if (paintType != GOColorSpaceResource::kSeparation &&
                paintType != GOColorSpaceResource::kDeviceN)
                blendSpace = GprProcessSpace(paint);
        }
    }
    GOGraphicsState state;
    text.FillGraphicsState(state);
    result.mPaintMask = GprMakePaintMask(text.GetFillOverprint(), state.GetOverprintMode(),
                                         takesTextColour, maskSpace, mColorContext);

    {
        ++mType3Depth;
        struct DepthScope {
            int32_t& mDepth;
            ~DepthScope() { --mDepth; }
        } depth{mType3Depth};
        const GprClipManagerSwap swap(*this, visible);
        struct MatrixScope {
            GOContextStack::Token mToken;
            ~MatrixScope() { GOContextStack::Pop(mToken); }
        } const matrix{GOContextStack::PushMatrix(glyphMatrix)};
        const Type3Restore<GprColorContext> keptContext(mColorContext);
        const Type3Restore<GprRaster*> keptResult(mResult);
        const Type3Restore<bool> keptOwnership(mOwnsResult);
        const Type3Restore<bool> keptRenderAll(mRenderAll);
        mColorContext =
            GprColorContext(nullptr, true, blendSpace, keptContext.mKept.GetInkChannelMap(),
                            keptContext.mKept.GetEnclosingContext());
        auto raster = std::make_unique<GprRaster>(bounds, GetConversionTolerance(), mColorContext);
        mLimits->CheckLiveValues();
        mResult = raster.get();
        mOwnsResult = false;
        mRenderAll = true;
        GOCloneStrategyShallow shallow;
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            auto* element = dynamic_cast<GOElement*>(content->GetAt(i));
            if (!element)
                continue;
            std::unique_ptr<GOObject> copy = element->Clone(shallow);
            auto* painted = dynamic_cast<GOElement*>(copy.get());
            if (!painted)
                continue;
            Type3PrepareElement(*painted, takesTextColour ? &color : nullptr);
            painted->Process(*this);
        }
        result.mRaster = std::move(raster);
    }
    return result;
}
