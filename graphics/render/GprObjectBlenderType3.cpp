// The object blender's Type 3 text: every glyph procedure painted into a raster of its own over
// the glyph's box, then composited with the text's blend mode, alpha, soft mask and overprint.
#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprBlendModeCode.h"
#include "graphics/render/GprClipManagerSwap.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprGlyphCoverageCache.h"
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
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOType3FontResource.h"

#include <algorithm>
#include <cmath>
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

// Whether a glyph procedure is one whose shape can be found once: paths alone, none with a
// soft mask of its own.
bool Type3PathsOnly(GOType3GlyphContent& content) {
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        auto* path = dynamic_cast<GOPath*>(content.GetAt(i));
        if (!path || path->GetSoftMask())
            return false;
    }
    return true;
}

void Type3AppendWords(GBuffer& out, const double* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // -0 and 0 paint alike.
        const double v = values[i] == 0 ? 0.0 : values[i];
        out.Append(&v, int32_t(sizeof v));
    }
}

void Type3AppendInteger(GBuffer& out, int64_t value) {
    out.Append(&value, int32_t(sizeof value));
}

// The bytes of everything a paths-only glyph procedure's shape is found from besides the
// glyph's matrix: the glyph's box (its procedure is painted inside it) and, path by path, the
// sub-paths' segments, the path's matrix, how it is painted, its line style and what makes its
// shape's capture fail (blend modes, alphas, overprint). Two procedures with equal bytes paint
// equal shapes, whichever documents they come from; a procedure changed since gives others.
// False for a procedure whose paths are clipped by clips of their own (those are left out of
// the bytes) and for one whose bytes would pass the cache's bound for descriptions: the shape is
// kept under the procedure's address instead.
bool Type3DescribeShape(GOType3GlyphContent& content, const GRectBase<double>& box, GBuffer& out) {
    // A coloured (d0) glyph paints in colours of its own, never as a stencil: it is told apart
    // though its shapes are not looked up.
    out.Assign(content.IsColored() ? "T3c" : "T3s", 3);
    const double corners[4] = {box.mX0, box.mY0, box.mX1, box.mY1};
    Type3AppendWords(out, corners, 4);
    Type3AppendInteger(out, content.GetCount());
    GTable<GBuffer> names;
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        const auto* path = dynamic_cast<const GOPath*>(content.GetAt(i));
        if (!path || path->GetSoftMask() || path->GetClipState())
            return false;
        const GMatrix m = path->GetMatrix();
        const GTable<double>& dashes = path->GetDashArray();
        const double numbers[12] = {m.mA,
                                    m.mB,
                                    m.mC,
                                    m.mD,
                                    m.mE,
                                    m.mF,
                                    path->GetLineWidth(),
                                    path->GetMiterLimit(),
                                    path->GetFlatness(),
                                    path->GetDashPhase(),
                                    path->GetFillAlpha(),
                                    path->GetStrokeAlpha()};
        Type3AppendWords(out, numbers, 12);
        const int64_t flags =
            int64_t(path->GetFillRule()) | int64_t(path->IsFilled()) << 4 |
            int64_t(path->IsStroked()) << 5 | int64_t(path->GetFillOverprint()) << 6 |
            int64_t(path->GetStrokeOverprint()) << 7 | int64_t(path->GetAlphaIsShape()) << 8 |
            int64_t(path->GetLineCap() & 0xFF) << 16 | int64_t(path->GetLineJoin() & 0xFF) << 24 |
            int64_t(path->GetStrokeAdjustment() & 0xFF) << 32;
        Type3AppendInteger(out, flags);
        Type3AppendInteger(out, dashes.GetCount());
        Type3AppendWords(out, dashes.GetElements(), dashes.GetCount());
        path->GetBlendModes(names);
        Type3AppendInteger(out, names.GetCount());
        for (int32_t k = 0; k < names.GetCount(); ++k) {
            Type3AppendInteger(out, names[k].Length());
            out.Append(names[k].Data(), names[k].Length());
        }
        Type3AppendInteger(out, path->GetSubPathCount());
        for (int32_t k = 0; k < path->GetSubPathCount(); ++k) {
            const GOSubPath* subPath = path->GetSubPath(k);
            if (!subPath) {
                Type3AppendInteger(out, -1);
                continue;
            }
            const GOPathSegments& segments = subPath->GetSegments();
            if (int64_t(out.Length()) + segments.Length() >
                GprGlyphCoverageCache::kMaxShapeDescription)
                return false;
            Type3AppendInteger(out, segments.Length());
            out.Append(segments.Data(), segments.Length());
        }
        if (out.Length() > GprGlyphCoverageCache::kMaxShapeDescription)
            return false;
    }
    return true;
}

bool Type3IsPatternSpace(const GOColorSpaceResource& space) {
    const int32_t type = int32_t(space.GetType());
    return type == GOColorSpaceResource::kShadingPattern ||
           type == GOColorSpaceResource::kTilingPattern ||
           type == GOColorSpaceResource::kUncoloredTilingPattern ||
           type == GOColorSpaceResource::kTilingBase || type == GOColorSpaceResource::kEmptyPattern;
}

// The pixels a device box reaches (x1 and y1 exclusive), as the glyph cache counts them; false
// when the box is not finite or wider or taller than the cache keeps.
bool Type3BoxReach(const GRectBase<double>& box, GRectBase<int32_t>& reach) {
    const double limit = double(1 << 28);
    for (const double v : {box.mX0, box.mY0, box.mX1, box.mY1})
        if (!std::isfinite(v) || std::fabs(v) > limit)
            return false;
    if (box.mX1 - box.mX0 > GprGlyphCoverageCache::kMaxSide ||
        box.mY1 - box.mY0 > GprGlyphCoverageCache::kMaxSide)
        return false;
    reach = GRectBase<int32_t>(int32_t(std::floor(box.mX0)), int32_t(std::floor(box.mY0)),
                               int32_t(std::floor(box.mX1)) + 1, int32_t(std::floor(box.mY1)) + 1);
    return true;
}

GRectBase<int32_t> Type3BoundsOf(const GprType3Glyph& glyph) {
    if (glyph.mRaster)
        return glyph.mRaster->GetBounds();
    const GRectBase<int32_t>& b = glyph.mShape->GetBounds();
    const GprCoverageOffset& move = glyph.mShapeOffset;
    return GRectBase<int32_t>(b.mX0 + move.mDx, b.mY0 + move.mDy, b.mX1 + move.mDx,
                              b.mY1 + move.mDy);
}

// Whether no two of the glyphs' rectangles (x1 and y1 exclusive) share a pixel.
bool Type3Apart(const std::vector<GprType3Glyph>& glyphs) {
    std::vector<GRectBase<int32_t>> boxes;
    boxes.reserve(glyphs.size());
    for (const GprType3Glyph& glyph : glyphs) {
        const GRectBase<int32_t> b = Type3BoundsOf(glyph);
        if (b.mX1 > b.mX0 && b.mY1 > b.mY0)
            boxes.push_back(b);
    }
    std::sort(
        boxes.begin(), boxes.end(),
        [](const GRectBase<int32_t>& a, const GRectBase<int32_t>& b) { return a.mX0 < b.mX0; });
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size() && boxes[j].mX0 < boxes[i].mX1; ++j)
            if (boxes[j].mY0 < boxes[i].mY1 && boxes[i].mY0 < boxes[j].mY1)
                return false;
    return true;
}

// A glyph procedure one level deeper while it runs.
class Type3DepthScope {
public:
    explicit Type3DepthScope(int32_t& depth) : mDepth(depth) { ++mDepth; }
    ~Type3DepthScope() { --mDepth; }
    Type3DepthScope(const Type3DepthScope&) = delete;
    Type3DepthScope& operator=(const Type3DepthScope&) = delete;

private:
    int32_t& mDepth;
};

// The glyph's matrix on the context stack while its procedure runs.
class Type3MatrixScope {
public:
    explicit Type3MatrixScope(const GMatrix& matrix) : mToken(GOContextStack::PushMatrix(matrix)) {}
    ~Type3MatrixScope() { GOContextStack::Pop(mToken); }
    Type3MatrixScope(const Type3MatrixScope&) = delete;
    Type3MatrixScope& operator=(const Type3MatrixScope&) = delete;

private:
    GOContextStack::Token mToken;
};

// The procedure of the iterator's glyph in the Type 3 font, and its code: null for a code of
// other than one byte or a code the font has no procedure for.
GOType3GlyphContent* Type3ContentOf(GOType3FontResource& font, GOTextIterator& glyphs,
                                    uint8_t& charCode) {
    GBuffer bytes;
    glyphs.GetCode(bytes);
    if (bytes.Length() != 1)
        return nullptr;
    charCode = static_cast<uint8_t>(bytes.Data()[0]);
    return font.GetGlyphContentForCode(charCode);
}

// The glyph space of the iterator's glyph in user space: the font matrix, then the glyph's place
// in the text, then the text's matrix.
GMatrix Type3GlyphMatrix(GOType3FontResource& font, GOTextIterator& glyphs, GOText& text) {
    double f[6] = {1, 0, 0, 1, 0, 0};
    font.GetFontMatrix(f);
    return Type3Times(
        Type3Times(GMatrix(f[0], f[1], f[2], f[3], f[4], f[5]), glyphs.GetGlyphMatrix()),
        text.GetMatrix());
}

// The most Type 3 shapes painted in one call: the shapes wait in memory until then.
constexpr size_t kType3ShapesTogether = 256;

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
    const GOColorSpec& color = text.GetFillColor();
    const double smoothness = text.GetSmoothness();
    const auto composite = [&](const GprType3Glyph& glyph, GprRaster& destination) {
        if (!glyph.mShape.IsNull()) {
            // Painted as the text's other glyphs are (the shape is only found without overprint).
            GprScanlines* shape = glyph.mShape.Get();
            PaintCoverages(&shape, 1, color, attributes, smoothness, opacity, code, false, 0,
                           destination, &glyph.mSolidsUnderFullClip, &glyph.mShapeOffset);
            return;
        }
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

    // Glyphs painted in their order onto the destination. Where glyph fills are painted
    // together, shapes that follow one another are painted in one call, the colour brought onto
    // the destination once for them all; the pixels are those of one call per glyph.
    const auto paintInOrder = [&](const std::vector<GprType3Glyph>& list, GprRaster& destination) {
        std::vector<GprScanlines*> coverages;
        std::vector<GprCoverageOffset> moves;
        std::unique_ptr<bool[]> solids(new bool[std::max<size_t>(list.size(), 1)]);
        for (size_t i = 0; i < list.size();) {
            if (list[i].mShape.IsNull() || !sGlyphFillsTogether) {
                composite(list[i], destination);
                ++i;
                continue;
            }
            coverages.clear();
            moves.clear();
            for (; i < list.size() && !list[i].mShape.IsNull(); ++i) {
                solids[coverages.size()] = list[i].mSolidsUnderFullClip;
                coverages.push_back(list[i].mShape.Get());
                moves.push_back(list[i].mShapeOffset);
            }
            PaintCoverages(coverages.data(), int32_t(coverages.size()), color, attributes,
                           smoothness, opacity, code, false, 0, destination, solids.get(),
                           moves.data());
        }
    };

    GOTextIterator glyphs = text.CreateTextIterator();
    if (!text.GetTextKnockout()) {
        // Glyphs found are painted as the next one is found (each is found in a raster or
        // coverage of its own, whatever the page holds); shapes that follow one another wait for
        // the next raster glyph, the batch's bound or the text's end to be painted together.
        std::vector<GprType3Glyph> waiting;
        try {
            while (glyphs.Next()) {
                GprType3Glyph glyph = Type3GlyphOf(text, glyphs);
                if (!glyph.mRaster && glyph.mShape.IsNull())
                    continue;
                if (glyph.mRaster || !sGlyphFillsTogether ||
                    waiting.size() >= kType3ShapesTogether) {
                    // Taken out of the list before they are painted: a failure while they are
                    // painted leaves none of them to be painted again.
                    std::vector<GprType3Glyph> batch;
                    batch.swap(waiting);
                    paintInOrder(batch, *mResult);
                }
                waiting.push_back(std::move(glyph));
            }
        } catch (...) {
            // The glyphs before a failing one are painted, as they are one by one.
            paintInOrder(waiting, *mResult);
            throw;
        }
        paintInOrder(waiting, *mResult);
        return;
    }
    // Knockout: every glyph replaces what earlier glyphs of the text painted under it, and the
    // whole is composited once. A text of one glyph is composited as it stands (it is apart), so
    // the glyphs are not counted first: counting them would read every glyph's metrics twice.
    std::vector<GprType3Glyph> rendered;
    GRectBase<int32_t> united;
    bool any = false;
    while (glyphs.Next()) {
        GprType3Glyph glyph = Type3GlyphOf(text, glyphs);
        if (!glyph.mRaster && glyph.mShape.IsNull())
            continue;
        const GRectBase<int32_t> b = Type3BoundsOf(glyph);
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
    // Glyphs of which no two reach a pixel in common knock nothing out: each is composited as
    // it stands, as a text of one glyph is.
    if (Type3Apart(rendered)) {
        paintInOrder(rendered, *mResult);
        while (!rendered.empty())
            rendered.pop_back();
        return;
    }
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

GprType3Glyph GprObjectBlender::Type3GlyphOf(GOText& text, GOTextIterator& glyphs) {
    GprType3Glyph glyph;
    if (!FindType3Shape(text, glyphs, glyph))
        return RenderType3Glyph(text, glyphs);
    if (GprIsEmptyCoverage(glyph.mShape.Get()))
        glyph.mShape = GSharedObject<GprScanlines>();
    return glyph;
}

GprType3Glyph GprObjectBlender::RenderType3Glyph(GOText& text, GOTextIterator& glyphs) {
    GprType3Glyph result;
    auto* font = dynamic_cast<GOType3FontResource*>(text.GetFontResource());
    if (!font || !mResult || mType3Depth >= kMaxType3Nesting)
        return result;
    uint8_t charCode = 0;
    GOType3GlyphContent* content = Type3ContentOf(*font, glyphs, charCode);
    if (!content)
        return result;

    const GMatrix glyphMatrix = Type3GlyphMatrix(*font, glyphs, text);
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
        const Type3DepthScope depth(mType3Depth);
        const GprClipManagerSwap swap(*this, visible);
        const Type3MatrixScope matrix(glyphMatrix);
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

bool GprObjectBlender::FindType3Shape(GOText& text, GOTextIterator& glyphs, GprType3Glyph& out) {
    if (!mResult || mAntiAliasing == 0 || mOverridePaint || mShapeCapture ||
        mType3Depth >= kMaxType3Nesting || text.GetFillOverprint())
        return false;
    auto* font = dynamic_cast<GOType3FontResource*>(text.GetFontResource());
    GprGlyphCoverageCache* cache = font ? GlyphCache() : nullptr;
    if (!cache)
        return false;
    uint8_t charCode = 0;
    GOType3GlyphContent* content = Type3ContentOf(*font, glyphs, charCode);
    if (!content || content->IsColored())
        return false;
    const GOColorSpec& color = text.GetFillColor();
    GOColorSpaceResource* colorSpace = color.GetColorSpace();
    if (!colorSpace || Type3IsPatternSpace(*colorSpace))
        return false;

    const GMatrix glyphMatrix = Type3GlyphMatrix(*font, glyphs, text);
    const GMatrix base = PatternBaseMatrix();
    GprGlyphCoverageCache::ShapePlacement placement;
    if (!GprGlyphCoverageCache::PlaceShape(Type3Times(glyphMatrix, base), placement))
        return false;
    // The shape through the text's clip, as the glyph raster is clipped.
    const GSharedObject<GprScanlines> clip = ClipCoverage(text);
    const auto clipped = [&](const GSharedObject<GprScanlines>& shape) {
        if (clip.IsNull()) {
            out.mShape = shape;
            return;
        }
        // Inside the clip's fully covered pixels the cut is the shape with its solid covers
        // taken down, which the painter does as it paints.
        if (sGlyphCoveragesInPlace && sFillsInsideClipUncut &&
            GprScanlines::IntersectionKeeps(*shape, *clip, true)) {
            out.mShape = shape;
            out.mSolidsUnderFullClip = true;
            return;
        }
        out.mShape = GSharedObject<GprScanlines>(new GprScanlines(true));
        CutByClip(*shape, *clip, *out.mShape);
    };
    // Where the shape is looked up and found: the band, or where the glyph's box reaches past
    // the band's edge, the band widened to hold it with pixels to spare, so that the glyph's
    // whole shape is found and kept (painting cuts it to the band).
    GRectBase<int32_t> shapeBand = mBand;
    if (sType3ShapesPastBand) {
        GRectBase<double> box;
        font->GetGlyphBBox(charCode, box);
        box.Transform(placement.mPlaced);
        GRectBase<int32_t> reach;
        if (Type3BoxReach(box, reach) && reach.mX1 > mBand.mX0 && reach.mX0 < mBand.mX1 &&
            reach.mY1 > mBand.mY0 && reach.mY0 < mBand.mY1) {
            shapeBand.mX0 = std::min(shapeBand.mX0, reach.mX0 - 2);
            shapeBand.mY0 = std::min(shapeBand.mY0, reach.mY0 - 2);
            shapeBand.mX1 = std::max(shapeBand.mX1, reach.mX1 + 2);
            shapeBand.mY1 = std::max(shapeBand.mY1, reach.mY1 + 2);
        }
    }
    // The procedure's description, once per procedure while the cache remembers it.
    const GBuffer* description = cache->FindShapeDescription(content);
    if (!description) {
        if (!Type3PathsOnly(*content))
            return false;
        GRectBase<double> box;
        font->GetGlyphBBox(charCode, box);
        GBuffer made;
        if (!Type3DescribeShape(*content, box, made))
            cache->DescribeByAddress(content, made);
        cache->RememberShapeDescription(content, made);
        description = cache->FindShapeDescription(content);
    }
    if (sGlyphCoveragesInPlace) {
        // A kept shape unclipped or inside the clip's fully covered pixels is painted where the
        // cache keeps it, moved as it is painted; another is moved into place and cut.
        GprPlacedCoverage placed;
        if (cache->PlaceKeptShape(*description, placement, shapeBand, placed)) {
            if (clip.IsNull() || (sFillsInsideClipUncut &&
                                  GprScanlines::IntersectionKeeps(*placed.mCoverage, *clip, true,
                                                                  placed.mDx, placed.mDy))) {
                out.mShape = placed.mCoverage;
                out.mShapeRuns = placed.mDense;
                out.mShapeOffset = GprCoverageOffset{placed.mDx, placed.mDy, placed.mDense.Get()};
                out.mSolidsUnderFullClip = !clip.IsNull();
                return true;
            }
            clipped(GprMoveIntoPlace(placed));
            return true;
        }
    } else {
        GSharedObject<GprScanlines> shape(new GprScanlines(true));
        if (cache->CopyShape(*description, placement, shapeBand, *shape)) {
            clipped(shape);
            return true;
        }
    }

    // Found where the box lies inside the band (widened past its edge as above) with a pixel to
    // spare, so that the band cuts nothing off the shape.
    GRectBase<double> box;
    font->GetGlyphBBox(charCode, box);
    GRectBase<double> deviceBox = box;
    deviceBox.Transform(placement.mPlaced);
    GRectBase<int32_t> reach;
    if (!Type3BoxReach(deviceBox, reach) || reach.mX0 <= shapeBand.mX0 ||
        reach.mY0 <= shapeBand.mY0 || reach.mX1 >= shapeBand.mX1 || reach.mY1 >= shapeBand.mY1 ||
        !Type3PathsOnly(*content))
        return false;
    GSharedObject<GprScanlines> area(new GprScanlines(true));
    GprTransformedRectToScanlines(box, placement.mPlaced, shapeBand, *area);
    if (GprIsEmptyCoverage(area.Get()))
        return false;
    // The glyph's matrix moved so that its device origin lies on the grid: the shift in device
    // pixels taken back through the linear part of the content's matrix to the device.
    GMatrix placedGlyph = glyphMatrix;
    {
        const double det = base.mA * base.mD - base.mB * base.mC;
        const double dx =
            placement.mPlaced.mE - (glyphMatrix.mE * base.mA + glyphMatrix.mF * base.mC + base.mE);
        const double dy =
            placement.mPlaced.mF - (glyphMatrix.mE * base.mB + glyphMatrix.mF * base.mD + base.mF);
        if (!std::isfinite(det) || det == 0)
            return false;
        placedGlyph.mE += (dx * base.mD - dy * base.mC) / det;
        placedGlyph.mF += (dy * base.mA - dx * base.mB) / det;
    }

    ShapeCapture capture;
    capture.mCoverage = GSharedObject<GprScanlines>(new GprScanlines(true));
    {
        const Type3DepthScope depth(mType3Depth);
        const GprClipManagerSwap swap(*this, area);
        const Type3MatrixScope matrix(placedGlyph);
        const Type3Restore<bool> keptRenderAll(mRenderAll);
        const Type3Restore<ShapeCapture*> keptCapture(mShapeCapture);
        mRenderAll = true;
        mShapeCapture = &capture;
        GOCloneStrategyShallow shallow;
        for (int32_t i = 0; i < content->GetCount() && !capture.mFailed; ++i) {
            auto* element = dynamic_cast<GOElement*>(content->GetAt(i));
            if (!element)
                continue;
            std::unique_ptr<GOObject> copy = element->Clone(shallow);
            auto* painted = dynamic_cast<GOElement*>(copy.get());
            if (!painted)
                continue;
            Type3PrepareElement(*painted, &color);
            painted->Process(*this);
        }
    }
    if (capture.mFailed)
        return false;
    cache->KeepShape(*description, placement, reach, *capture.mCoverage);
    clipped(capture.mCoverage);
    return true;
}

void GprObjectBlender::CaptureShape(GOElement& element, const GprSoftMaskResult& mask,
                                    int32_t blendMode, GprScanlines* fillPart,
                                    GprScanlines* strokePart) {
    if (blendMode != 0 || mask.mMask.Get() || element.GetFillOverprint() ||
        element.GetStrokeOverprint() || element.GetFillAlpha() != 1 ||
        element.GetStrokeAlpha() != 1) {
        mShapeCapture->mFailed = true;
        return;
    }
    // In the glyph's knockout raster an opaque colour painted through a coverage leaves the
    // union of the shape so far and the coverage; the fill goes where the stroke does not.
    GSharedObject<GprScanlines> outside;
    GprScanlines* fill = fillPart;
    if (!GprIsEmptyCoverage(fillPart) && !GprIsEmptyCoverage(strokePart)) {
        outside = GSharedObject<GprScanlines>(new GprScanlines(true));
        GprScanlines::Subtract(*fillPart, *strokePart, *outside);
        fill = outside.Get();
    }
    for (GprScanlines* part : {fill, strokePart}) {
        if (GprIsEmptyCoverage(part))
            continue;
        GSharedObject<GprScanlines> united(new GprScanlines(true));
        GprScanlines::Unite(*mShapeCapture->mCoverage, *part, *united);
        mShapeCapture->mCoverage = united;
    }
}
