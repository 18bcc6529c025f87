// The object blender's images: image XObjects and inline images resampled into rasters of
// their own over the pixels they reach inside their clip, image masks turned into their fill
// colour shaped by the mask, the masks only image XObjects carry (colour key, /Mask, /SMask with
// Matte), and the compositing with blend mode, constant alpha, soft mask and overprint.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprBitImageCache.h"
#include "graphics/render/GprBlendModeCode.h"
#include "graphics/render/GprClipManager.h"
#include "graphics/render/GprConvertedImageSource.h"
#include "graphics/render/GprDirectImageRows.h"
#include "graphics/render/GprFootprintCacheSet.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprPaintTarget.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRasterRow.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlineSpans.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprSharedRowCoverage.h"
#include "graphics/render/GprTransposedImageSource.h"
#include "graphics/render/GprTurnedImageRows.h"
#include "model/content/GOImageFilterSource.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOXObjectResource.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Multiplies the raster's shape by 1 - coverage / 255 along every span of the set: what lies
// outside the image's clipped outline keeps none of the image.
void AttenuateImageShapeOutside(GprRaster& raster, const GprScanlines& outside) {
    for (int32_t r = 0; r < outside.GetRowCount(); ++r) {
        const int32_t y = outside.GetRow(r).y;
        GprForEachRowSpan(outside, r,
                          [&](int32_t x0, int32_t x1, const uint8_t* covers, uint8_t cover) {
                              raster.AttenuateShape(x0, x1, y, covers, cover);
                          });
    }
}

// Whether each sample of the sample matrix covers a device pixel or more along its rows and
// down its columns: no device pixel then mixes more than two samples either way. A skewed
// sample is as thick as its area over the length of its side: sides of a pixel or more may
// enclose a sliver that many samples share a pixel with.
bool MagnifiedBothWays(const GMatrix& samples) {
    const double along = std::hypot(samples.mA, samples.mB);
    const double down = std::hypot(samples.mC, samples.mD);
    const double area = std::fabs(samples.mA * samples.mD - samples.mB * samples.mC);
    return along >= 1 && down >= 1 && area >= along && area >= down;
}

bool ImageRectIsEmpty(const GRectBase<double>& r) {
    return !(r.mX1 > r.mX0) || !(r.mY1 > r.mY0);
}

// The colour space an image's samples arrive in, the base of an Indexed space; null for an
// image mask or a space that is missing.
GOColorSpaceResource* DirectImageSpace(GOImageInterface& image) {
    if (image.IsImageMask())
        return nullptr;
    GOColorSpaceResource* space = image.GetColorSpace();
    if (space && (space->GetType() & GOColorSpaceResource::kIndexed)) {
        auto* indexed = dynamic_cast<GOIndexedSpace*>(space);
        return indexed ? indexed->GetBaseSpace() : nullptr;
    }
    return space;
}

} // namespace

bool GprObjectBlender::PlaceImage(GOImageInterface& image, GMatrix& samples, GprScanlines& outside,
                                  GprScanlines::Bounds& bounds) {
    GOElement* element = image.GetElement();
    if (!element)
        return false;
    const GSharedObject<GprScanlines> clip = ClipCoverage(*element);
    const GMatrix m = PatternBaseMatrix();

    // The image's box in content space, narrowed by the clip's box mapped back.
    GRectBase<double> box;
    image.GetBBox(box, 0);
    if (!clip.IsNull()) {
        const GprScanlines::Bounds& k = clip->GetBounds();
        GMatrix inverse;
        m.Inverted(inverse);
        GRectBase<double> clipBox(k.mX0, k.mY0, k.mX1, k.mY1);
        clipBox.Transform(inverse);
        box = GRectBase<double>(std::max(box.mX0, clipBox.mX0), std::max(box.mY0, clipBox.mY0),
                                std::min(box.mX1, clipBox.mX1), std::min(box.mY1, clipBox.mY1));
    }
    if (ImageRectIsEmpty(box))
        return false;

    const bool antiAliased = GetAntiAliasing() != 0;
    GprScanlines outline(antiAliased);
    GprTransformedRectToScanlines(box, m, GetBand(), outline);
    GprScanlines clipped(antiAliased);
    if (!clip.IsNull() && !GprIntersectSharedRows(outline, *clip, clipped))
        GprScanlines::Intersect(outline, *clip, clipped);
    const GprScanlines& visible = clip.IsNull() ? outline : clipped;
    bounds = visible.GetBounds();
    if (bounds.mX1 <= bounds.mX0 || bounds.mY1 <= bounds.mY0)
        return false;

    // Sample space (row 0 at the top) onto the unit square, the image matrix, then M.
    const std::pair<int32_t, int32_t> size = image.GetSize();
    if (size.first <= 0 || size.second <= 0)
        return false;
    samples = GMatrix(1.0 / size.first, 0, 0, -1.0 / size.second, 0, 1);
    samples.Concat(image.GetMatrix());
    samples.Concat(m);

    // The outline's box less what is visible: there the image keeps no shape.
    const GprScanlines::Bounds& o = outline.GetBounds();
    GprScanlines outlineBox(antiAliased);
    GprRectToScanlines(o, GetBand(), outlineBox);
    if (!GprSubtractSharedRows(outlineBox, visible, outside))
        GprScanlines::Subtract(outlineBox, visible, outside);
    return true;
}

std::unique_ptr<GprRaster> GprObjectBlender::DrawImage(GOImageInterface& image,
                                                       const GTable<int32_t>* colorKey) {
    const bool antiAliased = GetAntiAliasing() != 0;
    GMatrix samples;
    GprScanlines outside(antiAliased);
    GprScanlines::Bounds bounds;
    if (!PlaceImage(image, samples, outside, bounds))
        return nullptr;
    // Averaging with anti-aliasing (any mode but 0, as the coverages have it), else the
    // dominant sample.
    const int32_t mode = antiAliased ? 1 : 0;
    auto raster = std::make_unique<GprRaster>(
        bounds, samples, image, mode, colorKey, GetColorContext().GetInkChannelMap(),
        &GetColorContext(), GetConversionTolerance(), BitImages(), Footprints(), mLimits.Get());
    AttenuateImageShapeOutside(*raster, outside);
    return raster;
}

std::unique_ptr<GprRaster> GprObjectBlender::DrawMaskImage(GOImageResource* mask, GOImage& image) {
    GOImage maskElement(mask);
    maskElement.SetMatrix(image.GetMatrix());
    if (GOClippingObject* clip = image.GetClipState())
        maskElement.SetClipState(clip);
    return DrawImage(maskElement, nullptr);
}

void GprObjectBlender::VisitImage(GOImage* image) {
    try {
        if (image)
            PaintImage(*image, *image, image);
    } catch (const GException& e) {
        LeaveOut("image", image ? image->GetXObjectResource() : nullptr, e);
    }
}

void GprObjectBlender::VisitInlineImage(GOInlineImage* image) {
    try {
        if (image)
            PaintImage(*image, *image, nullptr);
    } catch (const GException& e) {
        LeaveOut("inline image", nullptr, e);
    }
}

void GprObjectBlender::PaintImage(GOImageInterface& image, GOElement& element, GOImage* xobject) {
    if (!IsSelectedForPainting(element))
        return;
    // A colour key only for image XObjects, and only a non-empty one.
    GTable<int32_t> key;
    bool keyed = false;
    if (xobject && xobject->HasColorKeyMask()) {
        xobject->GetColorKeyMask(key);
        keyed = key.GetCount() > 0;
    }
    GprSoftMaskResult builtMask;
    bool maskBuilt = false;
    if (!keyed && !(xobject && (xobject->HasStencilMask() || xobject->HasSoftMask())) &&
        PaintImageDirectly(image, element, builtMask, maskBuilt))
        return;
    std::unique_ptr<GprRaster> raster = DrawImage(image, keyed ? &key : nullptr);
    if (!raster)
        return;

    GprPaintAttributes attributes = GprPaintAttributes::ForElement(element, true);
    const bool stencil = image.IsImageMask();
    GOColorSpaceResource* paintedSpace = nullptr;
    if (stencil) {
        // The fill colour (or the override paint of a tiling cell) wherever the stencil paints.
        auto painted = std::make_unique<GprRaster>(
            raster->GetBounds(), GetConversionTolerance(), GetColorContext().GetProcessSpace(),
            GetColorContext().GetInkChannelMap(), &GetColorContext());
        GprScanlines coverage(GetAntiAliasing() != 0);
        GprRectToScanlines(raster->GetBounds(), GetBand(), coverage);
        const GprOverridePaint* override = mOverridePaint.get();
        const GOColorSpec& color = override ? override->mColor : image.GetStencilColor();
        const GprPaintAttributes& colorAttributes = override ? override->mAttributes : attributes;
        paintedSpace = color.GetColorSpace();
        PaintCoverage(&coverage, color, colorAttributes, element.GetSmoothness(),
                      GprOpacityParameters(), 0, false, 0, *painted);
        painted->ApplyExplicitMask(*raster);
        raster = std::move(painted);
        // The colour is in the raster's channels already.
        attributes = GprPaintAttributes();
    } else {
        paintedSpace = image.GetColorSpace();
    }

    bool ownMask = keyed;
    if (xobject && xobject->HasStencilMask()) {
        ownMask = true;
        if (GOImageResource* maskImage = xobject->GetStencilMask()) {
            std::unique_ptr<GprRaster> mask = DrawMaskImage(maskImage, *xobject);
            if (!mask)
                return; // the mask reaches no pixel the image reaches: nothing is painted
            raster->ApplyExplicitMask(*mask);
        }
    }
    if (xobject && xobject->HasSoftMask()) {
        ownMask = true;
        if (GOImageResource* softImage = xobject->GetSoftMask()) {
            std::unique_ptr<GprRaster> mask = DrawMaskImage(softImage, *xobject);
            if (!mask)
                return;
            GOColorSpec matteColor;
            xobject->GetMatteColor(matteColor);
            GTable<double> matte;
            if (const GOColorValue* value = matteColor.GetValue())
                value->GetComponents(matte);
            raster->ApplyImageSoftMask(*mask, element.GetAlphaIsShape(),
                                       matte.GetCount() > 0 ? &matte : nullptr);
        }
    }

    GTable<GBuffer> names;
    element.GetBlendModes(names);
    const int32_t blendMode = GprBlendModeCode(names);
    // The graphics state's soft mask only where the image brings none of its own (one that
    // fell back from the direct rows brings none and has its mask built already).
    const GprSoftMaskResult softMask = ownMask     ? GprSoftMaskResult()
                                       : maskBuilt ? builtMask
                                                   : SoftMaskOf(element);
    GprOpacityParameters parameters;
    OpacityOf(element, element.GetFillAlpha(), softMask, parameters);
    const GprPaintMask paintMask =
        GprMakePaintMask(element.GetFillOverprint(), element.GetOverprintMode() ? 1 : 0, stencil,
                         paintedSpace, GetColorContext());
    GprPaintTarget target(raster->GetBounds(), blendMode, element.GetFillOverprint(),
                          GetConversionTolerance(), *GetResultRaster());
    target.GetRaster().CompositeRaster(*raster, attributes, parameters, target.GetBlendMode(),
                                       paintMask);
    target.Finish();
}

bool GprObjectBlender::PaintImageDirectly(GOImageInterface& image, GOElement& element,
                                          GprSoftMaskResult& builtMask, bool& maskBuilt) {
    if (GetAntiAliasing() == 0 || element.GetFillOverprint())
        return false;
    GTable<GBuffer> names;
    element.GetBlendModes(names);
    if (GprBlendModeCode(names) != 0)
        return false;
    GOColorSpaceResource* space = DirectImageSpace(image);
    if (!space)
        return false;
    // Without rotation or skew, or turned by a quarter turn (and maybe mirrored): its samples
    // transposed are then placed without rotation or skew; or, enlarged, turned by any angle.
    const std::pair<int32_t, int32_t> size = image.GetSize();
    if (size.first <= 0 || size.second <= 0)
        return false;
    GMatrix placed(1.0 / size.first, 0, 0, -1.0 / size.second, 0, 1);
    placed.Concat(image.GetMatrix());
    placed.Concat(PatternBaseMatrix());
    if (!std::isfinite(placed.mA) || !std::isfinite(placed.mB) || !std::isfinite(placed.mC) ||
        !std::isfinite(placed.mD) || !std::isfinite(placed.mE) || !std::isfinite(placed.mF))
        return false;
    const bool upright = placed.mB == 0 && placed.mC == 0 && placed.mA != 0 && placed.mD != 0;
    const bool quarterTurn = placed.mA == 0 && placed.mD == 0 && placed.mB != 0 && placed.mC != 0;
    GMatrix samples;
    GprScanlines outside(true);
    GprScanlines::Bounds bounds;
    // Turned by another angle or skewed: drawn straight only where the image raster would stamp
    // cached footprints (an enlarged image), the same pixels row by row.
    if (!upright && !quarterTurn) {
        if (!sTurnedImageRows)
            return false;
        if (!PlaceImage(image, samples, outside, bounds))
            return true; // it reaches no pixel
        if (!GprRaster::StampsCachedFootprints(samples, int64_t(bounds.Width()) * bounds.Height()))
            return false;
    } else if (!PlaceImage(image, samples, outside, bounds)) {
        return true; // it reaches no pixel
    }
    // The colour model of the image raster the general way fills.
    const GprColorContext imageContext(nullptr, false, GprProcessSpace(space),
                                       GetColorContext().GetInkChannelMap(), &GetColorContext());
    // An image is read again in every tiling cell that draws it, unless kept decoded: its samples
    // count towards the samples the cells may read (GprBitImageCache::OpenSource).
    const std::unique_ptr<GOImageFilterSource> opened =
        GprBitImageCache::OpenSource(BitImages(), image, mLimits.Get());
    GOImageFilterSource& source = *opened;
    const int32_t n = source.GetComponentCount();
    if (n != imageContext.GetProcessSpace().GetComponentCount())
        return false;
    // A quarter-turned image too large to hold, or whose data ends early, keeps to the image
    // raster (an upright one is known so by its first row, its soft mask built by then and handed
    // out).
    GprTransposedImageSource turned;
    if (quarterTurn && !turned.Load(source, size.first, size.second, n))
        return false;
    GprRaster& destination = *GetResultRaster();
    const GprPaintAttributes attributes = GprPaintAttributes::ForElement(element, true);
    const GSmartPtr<GCConverter> converter =
        GprMakeConverter(imageContext.GetProcessSpace(), attributes, destination.GetColorContext(),
                         GetConversionTolerance());
    builtMask = SoftMaskOf(element);
    maskBuilt = true;
    const GprSoftMaskResult& softMask = builtMask;
    GprOpacityParameters parameters;
    OpacityOf(element, element.GetFillAlpha(), softMask, parameters);
    const GprPaintMask paintMask = GprMakePaintMask(
        false, element.GetOverprintMode() ? 1 : 0, false, image.GetColorSpace(), GetColorContext());
    // A magnified image converted sample by sample arrives in the page's colour model: the rows
    // then resample colours that need no conversion. Not a gray one: its one value a sample is
    // resampled and converted for less than the page's channels would be. Nor one with more
    // samples than the pixels it paints here (most of it off the page or the band): every sample
    // read would be converted, where converting after converts only the pixels painted.
    GOImageFilter& unconverted = quarterTurn ? static_cast<GOImageFilter&>(turned) : source;
    const GprColorContext& page = destination.GetColorContext();
    std::optional<GprColorContext> convertedContext;
    std::unique_ptr<GprConvertedImageSource> converted;
    const int64_t painted = int64_t(bounds.Width()) * bounds.Height();
    if (sConvertedMagnifiedSamples && n > 1 && converter.Get() && MagnifiedBothWays(samples) &&
        int64_t(size.first) * size.second <= painted &&
        GprConvertedImageSource::Converts(imageContext, page)) {
        convertedContext.emplace(nullptr, false, page.GetProcessSpace(), page.GetInkChannelMap(),
                                 &GetColorContext());
        converted = std::make_unique<GprConvertedImageSource>(unconverted, n, imageContext, page,
                                                              attributes, converter);
    }
    GOImageFilter& read = converted ? static_cast<GOImageFilter&>(*converted) : unconverted;
    const int32_t values = converted ? converted->GetComponentCount() : n;
    const GprColorContext& readContext = converted ? *convertedContext : imageContext;
    const GSmartPtr<GCConverter> noConversion;
    const GSmartPtr<GCConverter>& readConverter = converted ? noConversion : converter;
    if (!upright && !quarterTurn) {
        const std::shared_ptr<const GprFootprintCache> cache =
            GprFootprintCacheSet::Get(Footprints(), samples.mA, samples.mB, samples.mC, samples.mD);
        GprTurnedImageRows rows(samples, bounds, size.first, size.second, values, *cache, outside,
                                readContext, destination, attributes, readConverter, parameters,
                                paintMask);
        rows.Run(read, values);
        return true;
    }
    if (quarterTurn) {
        GprDirectImageRows rows(GprTransposedImageSource::TransposedMatrix(samples), bounds,
                                size.second, size.first, values, outside, readContext, destination,
                                attributes, readConverter, parameters, paintMask);
        return rows.Run(read, values);
    }
    GprDirectImageRows rows(samples, bounds, size.first, size.second, values, outside, readContext,
                            destination, attributes, readConverter, parameters, paintMask);
    // A first row that comes short keeps to the image raster, nothing composited.
    return rows.Run(read, values);
}
