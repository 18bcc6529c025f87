/*
 * Paints the objects of a page, form, tiling cell or soft-mask group into a raster. Entering a
 * content sets up a level, a raster and a clip manager over the band, and the objects met are
 * turned into coverages, cut by the clip and painted by colour, shading or tiles. Groups, cells
 * and masks are rendered by a nested blender through RenderGroup, which shares the limits, the
 * omission record and the caches, and whose raster is then composited. Coordinates come from the
 * context stack, so contents and matrices must be pushed before a box or path is placed.
 */
#include "graphics/render/GprObjectBlender.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "graphics/geometry/facade/GpgPathConversion.h"
#include "graphics/render/GprBandHolder.h"
#include "graphics/render/GprBitImageCache.h"
#include "graphics/render/GprBlendModeCode.h"
#include "graphics/render/GprClipManager.h"
#include "graphics/render/GprClipOutlines.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprFootprintCacheSet.h"
#include "graphics/render/GprGlyphCoverageCache.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlineSpans.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprShadingColorCache.h"
#include "graphics/render/GprShadingDomainTables.h"
#include "graphics/render/GprSimpleException.h"
#include "graphics/render/GprTileCellCache.h"
#include "graphics/render/GprTileIterator.h"
#include "graphics/render/GprVertexStorage.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOTransparencyGroup.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSoftMaskDict.h"
#include "model/resources/GOXObjectResource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Coverage = GSharedObject<GprScanlines>;

// Pops a context-stack entry however the scope is left.
struct BlenderContextScope {
    explicit BlenderContextScope(GOContextStack::Token token) : mToken(token) {}
    ~BlenderContextScope() { GOContextStack::Pop(mToken); }
    BlenderContextScope(const BlenderContextScope&) = delete;
    BlenderContextScope& operator=(const BlenderContextScope&) = delete;
    GOContextStack::Token mToken;
};

// Pops the coverage EnterForm pushed onto the clip manager, on every path.
struct BlenderCoveragePush {
    BlenderCoveragePush(GprClipManager* manager, const Coverage& coverage) : mManager(manager) {
        mManager->PushCoverage(coverage);
    }
    ~BlenderCoveragePush() { mManager->PopCoverage(); }
    BlenderCoveragePush(const BlenderCoveragePush&) = delete;
    BlenderCoveragePush& operator=(const BlenderCoveragePush&) = delete;
    GprClipManager* mManager;
};

// Ends a coverage's cell count on every path.
struct BlenderCellScope {
    explicit BlenderCellScope(GprRenderLimits& limits) : mLimits(limits) { mLimits.BeginCells(); }
    ~BlenderCellScope() { mLimits.EndCells(); }
    BlenderCellScope(const BlenderCellScope&) = delete;
    BlenderCellScope& operator=(const BlenderCellScope&) = delete;
    GprRenderLimits& mLimits;
};

// An integer, saturated to the 32-bit range (NaN gives 0).
int32_t BlenderSaturate(double value) {
    // A NaN compares false with everything, so it would pass both range tests below; converting
    // it, or a value outside the range, to an integer is undefined in C++.
    if (!(value == value))
        return 0;
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// The pixels a device box touches (lower edges rounded down, upper edges up, so that the
// partly covered pixels at a box's edges belong to it: truncated edges would leave seams
// between tiling cells and cut the last column of a group) intersected with the band; an empty
// intersection is (0, 0, 0, 0).
GRectBase<int32_t> BlenderIntersectBand(const GRectBase<double>& box,
                                        const GRectBase<int32_t>& band) {
    // A box from 10.2 to 20.7 gives the pixels 10 to 21, the upper edge exclusive.
    GRectBase<int32_t> out(std::max(band.mX0, BlenderSaturate(std::floor(box.mX0))),
                           std::max(band.mY0, BlenderSaturate(std::floor(box.mY0))),
                           std::min(band.mX1, BlenderSaturate(std::ceil(box.mX1))),
                           std::min(band.mY1, BlenderSaturate(std::ceil(box.mY1))));
    if (out.mX1 < out.mX0 || out.mY1 < out.mY0)
        return GRectBase<int32_t>();
    return out;
}

// Each side is widened before the subtraction, so neither the side lengths nor their product
// overflow 32 bits. An empty or reversed box counts 0.
int64_t BlenderPixelCount(const GRectBase<int32_t>& box) {
    if (box.mX1 <= box.mX0 || box.mY1 <= box.mY0)
        return 0;
    return (int64_t(box.mX1) - box.mX0) * (int64_t(box.mY1) - box.mY0);
}

// The blender's band narrowed while a nested blender is made from it.
struct BlenderBandScope {
    BlenderBandScope(GRectBase<int32_t>& band, const GRectBase<int32_t>& narrowed)
        : mBand(band), mSaved(band) {
        // mSaved has been copied by now, as members are initialised before the body runs; the
        // destructor puts it back also when the nested rendering throws.
        mBand = narrowed;
    }
    ~BlenderBandScope() { mBand = mSaved; }
    BlenderBandScope(const BlenderBandScope&) = delete;
    BlenderBandScope& operator=(const BlenderBandScope&) = delete;
    GRectBase<int32_t>& mBand;
    const GRectBase<int32_t> mSaved;
};

// A soft mask's raster reaches the rectangle around its group's box: where the box is turned
// (or skewed) the pixels of that rectangle outside the box take the mask's value outside its
// group, as the box clips the group's content.
void BlenderMaskOutsideTurnedBox(GprRaster& mask, const GRectBase<double>& box, const GMatrix& m,
                                 bool antiAliased, bool maskAsShape, double outside) {
    // Without turn or skew the box fills its rectangle, and no pixels are left beyond it.
    if (m.mB == 0 && m.mC == 0)
        return;
    const GRectBase<int32_t>& bounds = mask.GetBounds();
    if (bounds.mX1 <= bounds.mX0 || bounds.mY1 <= bounds.mY0)
        return;
    // The rectangle less the turned box leaves the corners, and the partly covered pixels along
    // the slanted edges with the remainder of their cover; there the mask is moved towards the
    // outside value in proportion to that cover.
    GprScanlines whole(antiAliased);
    GprRectToScanlines(bounds, bounds, whole);
    GprScanlines inside(antiAliased);
    GprTransformedRectToScanlines(box, m, bounds, inside);
    GprScanlines beyond(antiAliased);
    GprScanlines::Subtract(whole, inside, beyond);
    for (int32_t r = 0; r < beyond.GetRowCount(); ++r) {
        const int32_t y = beyond.GetRow(r).y;
        GprForEachRowSpan(
            beyond, r, [&](int32_t x0, int32_t x1, const uint8_t* covers, uint8_t cover) {
                mask.MixSoftMaskTowards(x0, x1, y, covers, cover, maskAsShape, outside);
            });
    }
}

GMatrix BlenderTimes(const GMatrix& first, const GMatrix& then) {
    GMatrix m = first;
    m.Concat(then);
    return m;
}

// Whether a dash array makes a pattern at all: entries finite and not negative, with a length.
// One of no length (all zeros) or none that is a pattern strokes solid.
bool BlenderDashHasLength(const GTable<double>& dashes) {
    // A pattern of 3 and 2 has the length 5 and is dashed; 0 and 0, or 3 and -1, gives false and
    // PaintPath strokes solid. The negated test also catches NaN, and the last one a sum that has
    // grown to infinity.
    double sum = 0;
    for (int32_t i = 0; i < dashes.GetCount(); ++i) {
        if (!(dashes[i] >= 0) || !std::isfinite(dashes[i]))
            return false;
        sum += dashes[i];
    }
    return sum > 0 && std::isfinite(sum);
}

// The tiling pattern of an uncoloured pattern space, or null.
GOTilingColorSpace* UncoloredPatternOf(GOColorSpaceResource* space) {
    auto* uncolored = dynamic_cast<GOUncoloredTilingColorSpace*>(space);
    return uncolored ? dynamic_cast<GOTilingColorSpace*>(uncolored->GetPattern()) : nullptr;
}

Coverage BlenderNewCoverage(int32_t antiAliasing) {
    return Coverage(new GprScanlines(antiAliasing != 0));
}

// Whether a row of the coverage holds a span.
bool BlenderHasSpans(const GprScanlines* coverage) {
    if (GprIsEmptyCoverage(coverage))
        return false;
    // A coverage can have rows whose lines hold no span, so the presence of rows alone does not
    // answer the question.
    for (int32_t i = 0; i < coverage->GetRowCount(); ++i)
        if (coverage->GetRow(i).line->SpanCount() > 0)
            return true;
    return false;
}

// The luminosity of a backdrop colour by its component count.
double BlenderLuminosity(const GTable<double>& b) {
    // Three components are taken as additive, four as ink amounts: red (1, 0, 0) gives 0.3, cyan
    // (1, 0, 0, 0) gives 0.7 and half black (0, 0, 0, 0.5) gives 0.5. Any other count, an empty
    // table included, gives 0.
    switch (b.GetCount()) {
    case 1:
        return b[0];
    case 3:
        return 0.3 * b[0] + 0.59 * b[1] + 0.11 * b[2];
    case 4:
        return (1 - b[3]) * ((1 - b[0]) * 0.3 + (1 - b[1]) * 0.59 + (1 - b[2]) * 0.11);
    default:
        return 0;
    }
}

} // namespace

void GprSoftMaskOutside(double x, bool alphaIsShape, GFunction* transfer,
                        GprSoftMaskResult& result) {
    // The value goes either to the shape or to the opacity and the other one stays 1, so their
    // product is the same in both cases. A transfer that maps 0 to 1 makes an alpha mask let
    // everything through outside its group.
    const double v = transfer ? GCEvaluate(*transfer, x) : x;
    if (alphaIsShape) {
        result.mOutsideShape = v;
        result.mOutsideOpacity = 1;
    } else {
        result.mOutsideShape = 1;
        result.mOutsideOpacity = v;
    }
}

double GprBackdropLuminosity(const GTable<double>& components) {
    return BlenderLuminosity(components);
}

// No raster or clip manager is made here: both come with the level that entering a content sets
// up. The limits, sized by the band's pixels, and the omission log made here serve an outermost
// blender; RenderGroup replaces them in a nested one.
GprObjectBlender::GprObjectBlender(GOTransparencyGroup* renderSource, const GMatrix& deviceMatrix,
                                   const GRectBase<int32_t>& band, const GprColorContext& context,
                                   const uint8_t* options, int32_t antiAliasing)
    : mRenderSource(renderSource), mOwnsResult(false), mResult(nullptr), mBand(band),
      mDeviceMatrix(deviceMatrix), mOwnsClipManager(false), mClipManager(nullptr),
      mColorContext(context), mLimits(new GprRenderLimits(BlenderPixelCount(band))),
      mOmissions(new GprOmissionLog), mRenderAll(false), mAntiAliasing(antiAliasing),
      mFormAsGroup(false), mCellPattern(nullptr), mType3Depth(0), mShapeCapture(nullptr) {
    mOptions[0] = options ? options[0] : 0;
    mOptions[1] = options ? options[1] : 0;
    // Only the page content is walked by the traversal: forms, tiling cells and soft-mask
    // groups are rendered by the blender itself when an object needs them.
    mStrategy.AddKinds(GOObjectKindSet(GOPageContent::kKind));
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
}

// The ownership flags decide: a raster handed out by TakeResult is no longer owned and is left
// alone here.
GprObjectBlender::~GprObjectBlender() {
    mOverridePaint.reset();
    if (mOwnsClipManager)
        delete mClipManager;
    if (mOwnsResult)
        delete mResult;
}

// Hands the raster to the caller together with its ownership. Where no level was set up there is
// nothing to hand over, and the caller's holder receives an empty one.
void GprObjectBlender::TakeResult(GprBandHolder& out) {
    GprBandHolder taken;
    if (mOwnsResult)
        taken.Reset(mResult);
    mOwnsResult = false;
    out.MoveFrom(taken);
}

// To be called from a catch handler alone: the bare throw raises the exception being handled
// again, and without one it would end the program.
void GprObjectBlender::LeaveOut(const char* kind, const GOResource* resource,
                                const GException& cause) {
    if (GprOmissionLog::EndsThePage(cause))
        throw;
    // The glyph whose shape is being found is painted again by its procedure, which records it.
    if (mShapeCapture) {
        // A capture is marked as failed and nothing is recorded, so that one glyph is not recorded
        // twice.
        mShapeCapture->mFailed = true;
        return;
    }
    mOmissions->Record(kind, resource, cause);
}

// RenderGroup sets mRenderAll for the contents of soft masks and tiling cells, which are painted
// whole whatever is selected on the page.
bool GprObjectBlender::IsSelectedForPainting(const GOObject& object) const {
    return mRenderAll || object.IsSelected();
}

// The result depends on what lies on top of the context stack at the moment of the call: the same
// box is placed differently before and after its content is pushed.
GMatrix GprObjectBlender::PatternBaseMatrix() const {
    return BlenderTimes(GOContextStack::TopContentMatrix(), mDeviceMatrix);
}

// The box is given in the coordinates of the content on top of the stack. With a band from 0 to
// 100, a box from 40 to 120 and a backdrop raster from 50 to 80, the level reaches from 50 to 80.
GRectBase<int32_t> GprObjectBlender::NarrowedBand(const GRectBase<double>& box) const {
    GRectBase<double> device = box;
    device.Transform(PatternBaseMatrix());
    GRectBase<int32_t> out = BlenderIntersectBand(device, mBand);
    // A level painted over a backdrop raster is held within that raster's bounds, so it has no
    // pixel for which there is no backdrop.
    if (const GprRaster* backdrop = mColorContext.GetBackdropRaster()) {
        const GRectBase<int32_t>& b = backdrop->GetBounds();
        out = GRectBase<int32_t>(std::max(out.mX0, b.mX0), std::max(out.mY0, b.mY0),
                                 std::min(out.mX1, b.mX1), std::min(out.mY1, b.mY1));
        if (out.mX1 < out.mX0 || out.mY1 < out.mY0)
            out = GRectBase<int32_t>();
    }
    return out;
}

// Replaces the level's raster and clip manager, both over the same rectangle. Each new object is
// complete before the old one is deleted, so an exception while making it leaves the members
// pointing at something valid.
void GprObjectBlender::SetUpLevel(const GRectBase<int32_t>& rectangle) {
    auto raster = std::make_unique<GprRaster>(rectangle, GetConversionTolerance(), mColorContext);
    if (mOwnsResult)
        delete mResult;
    mResult = raster.release();
    mOwnsResult = true;
    // Checked once the raster is a member already: an exception raised here leaves it to the
    // destructor, and nothing leaks.
    mLimits->CheckLiveValues();
    auto manager = std::make_unique<GprClipManager>(mDeviceMatrix, rectangle, mOptions,
                                                    mAntiAliasing, mLimits.Get());
    if (mOwnsClipManager)
        delete mClipManager;
    mClipManager = manager.release();
    mOwnsClipManager = true;
}

// The ownership flag may stay set, since deleting a null pointer does nothing. With the manager
// gone, ClipCoverage gives a null coverage and PaintForm returns at once.
void GprObjectBlender::DropClipManager() {
    if (mOwnsClipManager)
        delete mClipManager;
    mClipManager = nullptr;
}

void GprObjectBlender::EnterPageContent(GOPageContent*) {
    SetUpLevel(mBand);
    mResult->LeaveSpanColors(mSpanColorsLeft);
}

// The form the rendering started from takes the whole band. A transparency group, or a form
// rendered with mFormAsGroup, gets a level cut to its box. Another form sets up nothing here, and
// its objects go into the raster already there.
void GprObjectBlender::EnterFormContent(GOFormContent* content) {
    GOForm* form = content ? content->GetForm() : nullptr;
    if (mRenderSource && form && mRenderSource->GetForm() == form) {
        SetUpLevel(mBand);
        return;
    }
    if (!form || !(form->IsTransparencyGroup() || mFormAsGroup))
        return;
    GRectBase<double> box;
    form->GetFormBBox(box);
    mBand = NarrowedBand(box);
    SetUpLevel(mBand);
}

// The level covers the cell's box within the band. PaintTiles sets the band to the area it wants
// drawn before it renders a cell, so the raster is held to that area as well.
void GprObjectBlender::EnterTilingPatternContent(GOTilingPatternContent* content) {
    auto* pattern = content ? dynamic_cast<GOTilingColorSpace*>(content->GetContainer()) : nullptr;
    GRectBase<double> box;
    if (pattern)
        pattern->GetBBox(box);
    mBand = NarrowedBand(box);
    SetUpLevel(mBand);
}

void GprObjectBlender::LeavePageContent(GOPageContent*) {
    DropClipManager();
}

void GprObjectBlender::LeaveTilingPatternContent(GOTilingPatternContent*) {
    DropClipManager();
}

void GprObjectBlender::LeaveFormContent(GOFormContent* content) {
    GOForm* form = content ? content->GetForm() : nullptr;
    // This has to accept the same forms as EnterFormContent. Were a form without a level accepted
    // here, its end would drop the clip manager that the objects after it still need.
    const bool ownLevel = form && ((mRenderSource && mRenderSource->GetForm() == form) ||
                                   form->IsTransparencyGroup() || mFormAsGroup);
    if (ownLevel)
        DropClipManager();
}

// Renders a content with a blender of its own and moves the raster into out. The nested blender
// copies the present band, so a caller that wants fewer pixels narrows mBand for the time of the
// call with BlenderBandScope. A null content leaves out as it was.
void GprObjectBlender::RenderGroup(GOContent* content, bool renderAll,
                                   const GprColorContext& context,
                                   const GprOverridePaint* overridePaint, GprBandHolder& out,
                                   bool asGroup, GOTilingColorSpace* cellPattern) {
    if (!content)
        return;
    // The depth is counted down by a destructor, so an exception from the nested rendering leaves
    // the count right for the objects painted afterwards.
    mLimits->EnterNested();
    struct Nesting {
        GprRenderLimits& mLimits;
        ~Nesting() { mLimits.LeaveNested(); }
    } nesting{*mLimits};
    GprObjectBlender nested(nullptr, mDeviceMatrix, mBand, context, mOptions, mAntiAliasing);
    // The limits and the log the constructor made are replaced by the shared ones: nested work
    // counts towards the same totals, and what a nested rendering leaves out lands in the same
    // record.
    nested.mLimits = mLimits;
    nested.mOmissions = mOmissions;
    nested.mRenderAll = renderAll;
    nested.mFormAsGroup = asGroup;
    nested.mCellPattern = cellPattern;
    nested.mType3Depth = mType3Depth;
    // The accessors are called here, not the members copied, because they make a cache that is
    // still missing. Copying a null member would have each nested blender build its own and lose
    // it at its end.
    nested.mGlyphCache = GlyphCache();
    nested.mBitImages = BitImages();
    nested.mFootprints = Footprints();
    if (overridePaint)
        nested.mOverridePaint = std::make_unique<GprOverridePaint>(*overridePaint);
    // Processing calls the Enter methods, which make the raster, and the Leave methods, which drop
    // the clip manager. The raster stays until it is taken here.
    content->Process(nested);
    nested.TakeResult(out);
}

// A null coverage means that nothing cuts the element; callers test for it and paint uncut. It is
// also the answer where no level is set up.
Coverage GprObjectBlender::ClipCoverage(GOElement& element) {
    Coverage coverage;
    if (mClipManager)
        mClipManager->GetClipCoverage(element.GetClipState(), coverage);
    return coverage;
}

// An alpha of 0.5 becomes shape 0.5 with opacity 1 where the element's alpha is shape, and shape 1
// with opacity 0.5 otherwise. The outside values stand for the mask at pixels its raster does not
// reach.
void GprObjectBlender::OpacityOf(GOElement& element, double alpha, const GprSoftMaskResult& mask,
                                 GprOpacityParameters& out) const {
    if (element.GetAlphaIsShape()) {
        out.mShapeFactor = alpha;
        out.mOpacityFactor = 1;
    } else {
        out.mShapeFactor = 1;
        out.mOpacityFactor = alpha;
    }
    out.mSoftMask = mask.mMask;
    out.mOutsideShape = mask.mOutsideShape;
    out.mOutsideOpacity = mask.mOutsideOpacity;
}

// Without a rectangle the mask is made over the whole band. With one, it holds just for paint
// within that rectangle and must not be reused for other paint.
GprSoftMaskResult GprObjectBlender::SoftMaskOf(GOElement& element,
                                               const GRectBase<int32_t>* paint) {
    GOSoftMaskDict* softMask = element.GetSoftMask();
    if (!softMask)
        return GprSoftMaskResult();
    const BlenderContextScope object(
        GOContextStack::PushObject(&element, GOContextStack::kSoftMaskOwnerMode));
    return BuildSoftMask(*softMask, element.GetAlphaIsShape(), paint);
}

// Renders the mask's group with a nested blender and turns that raster itself into the mask. An
// alpha mask is rendered without a backdrop, a luminosity mask over a raster filled with the
// backdrop colour. The default result returned on the early exits is the one SoftMaskOf gives an
// element without a mask.
GprSoftMaskResult GprObjectBlender::BuildSoftMask(GOSoftMaskDict& softMask, bool alphaIsShape,
                                                  const GRectBase<int32_t>* paint) {
    // The mask is read at the painted pixels alone: its group is rendered over them (the
    // values outside its raster are then never asked for).
    GRectBase<int32_t> narrowed = mBand;
    // With a band from 0 to 100, paint from 30 to 50 narrows the mask to 30 to 50. Paint that
    // misses the band leaves the band whole.
    if (paint) {
        narrowed.Intersect(*paint);
        if (narrowed.mX1 <= narrowed.mX0 || narrowed.mY1 <= narrowed.mY0)
            narrowed = mBand;
    }
    // The narrowed band holds until the method returns: the nested blender copies it, and the
    // bounds of the backdrop raster are cut by it.
    const BlenderBandScope band(mBand, narrowed);
    GprSoftMaskResult result;
    GOContent* maskContent = softMask.GetContent();
    GOForm* group = nullptr;
    if (maskContent && maskContent->GetCount() > 0)
        group = dynamic_cast<GOForm*>(maskContent->GetAt(0));
    // The mask's group is the first object of its content. Without a form there, the element is
    // painted as if it had no mask.
    if (!group)
        return result;
    // The scopes are popped in the reverse order of their making, as the stack needs, on each way
    // out of the method.
    const BlenderContextScope contentScope(GOContextStack::PushContent(maskContent));
    const BlenderContextScope formScope(GOContextStack::PushForm(group));
    GRectBase<double> groupBox;
    GMatrix groupMatrix;
    {
        // The group's content is on the stack for this block alone, so that the matrix places the
        // box in the group's own coordinates; it is popped again before the group is rendered.
        const BlenderContextScope groupContent(GOContextStack::PushContent(group->GetContent()));
        group->GetFormBBox(groupBox);
        groupMatrix = PatternBaseMatrix();
    }
    GFunction* transfer = softMask.GetTransfer();
    GOColorSpaceResource* groupSpace = group->GetGroupColorSpace();
    // The colours are blended in the group's own space where it names one, otherwise in the space
    // of the raster being painted.
    const GprProcessSpace space =
        groupSpace ? GprProcessSpace(groupSpace) : mColorContext.GetProcessSpace();
    // A map without inks: spot colours inside the mask count as unknown and are painted through
    // their alternate spaces, so they too contribute to the luminosity.
    const GSharedObject<GprInkChannelMap> inkMap(new GprInkChannelMap);
    GprBandHolder rendered;
    if (softMask.IsAlpha()) {
        const GprColorContext context(nullptr, group->IsKnockout(), space, inkMap, &mColorContext);
        RenderGroup(group->GetContent(), true, context, nullptr, rendered, true);
        if (!rendered.Get())
            return result;
        // Ownership is asked before Release gives it up. The raster is changed into the mask in
        // place, so one owned by somebody else must not be used.
        const bool owned = rendered.IsOwned();
        GprRaster* mask = rendered.Release();
        result.mMask = owned ? GSmartPtr<GprRaster>(mask) : GSmartPtr<GprRaster>();
        if (!owned)
            return GprSoftMaskResult();
        mask->MakeAlphaSoftMask(transfer, alphaIsShape);
        // Where the group paints nothing its alpha is 0, so pixels beyond the raster get what the
        // transfer function makes of 0.
        GprSoftMaskOutside(0, alphaIsShape, transfer, result);
        BlenderMaskOutsideTurnedBox(*mask, groupBox, groupMatrix, mAntiAliasing != 0, alphaIsShape,
                                    alphaIsShape ? result.mOutsideShape : result.mOutsideOpacity);
        return result;
    }
    const GCColorSettingsScope settings;
    GRectBase<int32_t> bounds;
    {
        // The backdrop raster covers the pixels the group's box touches within the band.
        // NarrowedBand then keeps the nested level within these bounds.
        const BlenderContextScope groupContent(GOContextStack::PushContent(group->GetContent()));
        GRectBase<double> box;
        group->GetFormBBox(box);
        box.Transform(PatternBaseMatrix());
        bounds = BlenderIntersectBand(box, mBand);
    }
    GTable<double> backdrop;
    softMask.GetBackdrop(backdrop);
    // A backdrop of another length than the blending space's colours, such as 3 values for a space
    // of 4 components, is replaced by that space's initial colour. Where there is no space to ask,
    // the table stays empty and its luminosity counts as 0.
    if (backdrop.GetCount() != space.GetComponentCount()) {
        backdrop.RemoveAll();
        if (space.GetSpace()) {
            const std::unique_ptr<GOColorValue> initial = space.GetSpace()->CreateDefaultValue();
            if (initial)
                initial->GetComponents(backdrop);
        }
    }
    const GOColorNValue backdropColor(backdrop);
    GprRaster flat(bounds, GetConversionTolerance(), backdropColor, space, inkMap, &mColorContext);
    mLimits->CheckLiveValues();
    // The context points to the backdrop raster, which therefore has to outlive the nested
    // rendering; being a local of this method, it does.
    const GprColorContext context(&flat, group->IsKnockout(), space, inkMap,
                                  &flat.GetColorContext());
    RenderGroup(group->GetContent(), true, context, nullptr, rendered, true);
    if (!rendered.Get() || !rendered.IsOwned())
        return result;
    GprRaster* mask = rendered.Release();
    result.mMask = GSmartPtr<GprRaster>(mask);
    mask->MakeLuminositySoftMask(transfer, backdrop, alphaIsShape);
    // Beyond the group just the backdrop is seen: a white RGB backdrop has the luminosity 1 and
    // lets the element through there, a black one has 0 and hides it, before the transfer
    // function.
    GprSoftMaskOutside(BlenderLuminosity(backdrop), alphaIsShape, transfer, result);
    BlenderMaskOutsideTurnedBox(*mask, groupBox, groupMatrix, mAntiAliasing != 0, alphaIsShape,
                                alphaIsShape ? result.mOutsideShape : result.mOutsideOpacity);
    return result;
}

// A path that raises an exception is left out and the page goes on, unless LeaveOut finds that the
// cause ends the page and raises it again.
void GprObjectBlender::VisitPath(GOPath* path) {
    try {
        PaintPath(path);
    } catch (const GException& e) {
        LeaveOut("path", nullptr, e);
    }
}

void GprObjectBlender::PaintPath(GOPath* path) {
    if (!path || !IsSelectedForPainting(*path))
        return;
    // Tested before the soft mask is made, since that means rendering a whole group.
    if (!path->IsFilled() && !path->IsStroked())
        return;
    // Over its paint alone, the mask is made once the coverages are known.
    const bool maskOverPaint = sSoftMasksOverPaint && path->GetSoftMask();
    // There are two orders of work. With the switch on, a null mask is passed on and
    // PaintPathElement makes it over the pixels the coverages reach; with it off, the mask is made
    // first, over the whole band.
    const GprSoftMaskResult mask = maskOverPaint ? GprSoftMaskResult() : SoftMaskOf(*path);
    if (path->IsStroked() && BlenderDashHasLength(path->GetDashArray()))
        PaintDashedPath(*path, maskOverPaint ? nullptr : &mask);
    else
        PaintPathParts(*path, maskOverPaint ? nullptr : &mask);
}

// The path is the document's object and the element the one whose state is painted, which for a
// dashed path may be a copy. The mask is asked of the path, so its owner on the context stack is
// the real object.
void GprObjectBlender::PaintPathElement(GOPath& path, GOElement& element,
                                        const GprSoftMaskResult* mask, GprScanlines* fill,
                                        GprScanlines* stroke) {
    if (mask) {
        PaintElement(element, *mask, fill, stroke);
        return;
    }
    GRectBase<int32_t> paint;
    bool any = false;
    for (const GprScanlines* coverage : {fill, stroke}) {
        if (GprIsEmptyCoverage(coverage))
            continue;
        paint.Unite(coverage->GetBounds());
        any = true;
    }
    // The mask has to cover both coverages, so it is made over the union of their bounds. With
    // both empty there is no rectangle, and it is made over the whole band.
    const GprSoftMaskResult made = SoftMaskOf(path, any ? &paint : nullptr);
    PaintElement(element, made, fill, stroke);
}

// Fill and stroke are made from one set of vertices, so the two follow the same flattened curve
// and their edges agree.
void GprObjectBlender::PaintPathParts(GOPath& path, const GprSoftMaskResult* mask) {
    const GMatrix base = PatternBaseMatrix();
    GprVertexStorage storage;
    GprPathToVerticesForPaint(path, base, storage);
    mLimits->CountPathVertices(storage.TotalVertices());
    Coverage fill;
    Coverage stroke;
    if (path.IsFilled()) {
        fill = BlenderNewCoverage(mAntiAliasing);
        // A fill rule of 1 is non-zero; any other value is painted as even-odd.
        GprFillPathCoverage(path, storage, base,
                            path.GetFillRule() == 1 ? kGprNonZero : kGprEvenOdd, mBand, *fill);
    }
    if (path.IsStroked()) {
        stroke = BlenderNewCoverage(mAntiAliasing);
        GprStrokePathCoverage(path, storage, base, mBand, *stroke);
    }
    PaintPathElement(path, path, mask, fill.Get(), stroke.Get());
}

Coverage GprObjectBlender::DashOutlineCoverage(const GpgCompound& outline, const GOPath& dashed,
                                               const GMatrix& base) {
    // What the outline written to a path of its own (its subpaths, the outline's matrix, the
    // dashed path's flatness, not stroked) gives GprPathToVerticesForPaint and
    // GprFillPathCoverage, from one segment buffer a subpath at a time.
    GMatrix toDevice = base;
    // The outline's points are in coordinates of its own: its matrix is applied first, and then
    // the one from the path to the device.
    toDevice.PreConcat(outline.GetMatrix());
    GprVertexStorage storage;
    GprSetPathFlattening(storage, toDevice, dashed.GetFlatness(), false, dashed.GetLineWidth());
    GOPathSegments segments;
    for (const YAGL::SubpathPtr& subpath : outline.GetCompound()->subpaths) {
        if (!subpath)
            continue;
        // Both ways end in the same storage. The direct one writes the vertices straight from the
        // subpath; the other converts it to segments first, in a buffer reused from one subpath to
        // the next.
        if (sDashOutlinesIntoVertices) {
            GprSubpathToVertices(*subpath, storage);
            continue;
        }
        ConvertSubpathToSegments(*subpath, segments);
        GprPathToVertices(segments, nullptr, storage, false);
    }
    mLimits->CountPathVertices(storage.TotalVertices());
    Coverage stroke = BlenderNewCoverage(mAntiAliasing);
    // Non-zero: the outline is not cleaned of its overlaps, and a dash bent round a join laps
    // over itself there; even-odd would leave the lapped part unpainted.
    GprFillCoverage(storage, toDevice, kGprNonZero, mBand, *stroke);
    return stroke;
}

// This and the other switches below are static: a change holds for all blenders of the process,
// nested ones included, and nothing here guards it against a rendering on another thread.
bool GprObjectBlender::sDashOutlinesAsSegments = true;

void GprObjectBlender::SetDashOutlinesAsSegments(bool asSegments) {
    sDashOutlinesAsSegments = asSegments;
}

// Matters just while sDashOutlinesAsSegments is on, since DashOutlineCoverage is called in that
// case alone.
bool GprObjectBlender::sDashOutlinesIntoVertices = true;

void GprObjectBlender::SetDashOutlinesIntoVertices(bool intoVertices) {
    sDashOutlinesIntoVertices = intoVertices;
}

bool GprObjectBlender::sUnchangedDashesUncopied = true;

void GprObjectBlender::SetUnchangedDashesUncopied(bool uncopied) {
    sUnchangedDashesUncopied = uncopied;
}

namespace {

// Whether the path's own dash pattern and phase are those given, to the bit.
bool BlenderDashIs(const GOPath& path, const GTable<double>& dashes, double phase) {
    const GTable<double>& own = path.GetDashArray();
    if (own.GetCount() != dashes.GetCount() || !(path.GetDashPhase() == phase))
        return false;
    for (int32_t i = 0; i < own.GetCount(); ++i)
        if (!(own[i] == dashes[i]))
            return false;
    return true;
}

} // namespace

void GprObjectBlender::PaintDashedPath(GOPath& path, const GprSoftMaskResult* mask) {
    GOCloneStrategyShallow shallow;
    GTable<double> dashes;
    double phase = 0;
    GprNormalizeDash(path, dashes, phase);
    // The path is painted through a copy holding the normalised pattern, unless that is the
    // path's own.
    std::unique_ptr<GOObject> cloned;
    GOPath* dashed = &path;
    // The copy belongs to cloned and is used up to the last line of the method, where its state is
    // painted. Where the pattern is already normalised, dashed is the path itself and no copy is
    // made.
    if (!sUnchangedDashesUncopied || !BlenderDashIs(path, dashes, phase)) {
        cloned = path.Clone(shallow);
        dashed = dynamic_cast<GOPath*>(cloned.get());
        if (!dashed)
            return;
        dashed->SetDash(dashes, phase);
    }
    GOGraphicsState state;
    dashed->FillGraphicsState(state);
    const GMatrix base = PatternBaseMatrix();
    // The path is walked for its dashes even where they give no outline: unfilled, its own
    // vertices count here (the fill's count them otherwise).
    if (!path.IsFilled())
        mLimits->CountPathVertices(path.CountSegments());
    Coverage stroke;
    try {
        // The dashes are computed as a filled outline. Where the geometry or its outline is empty
        // the stroke stays null, and the fill, if there is one, is still painted.
        GAutoPtr<GpgCompound> compound = GpgCompound::CreateFromPathGeometry(*dashed, state);
        GAutoPtr<GpgCompound> outline;
        if (compound.Get() && !compound->IsEmpty())
            outline = compound->StrokeOutline(false);
        if (outline.Get() && !outline->IsEmpty() && sDashOutlinesAsSegments) {
            stroke = DashOutlineCoverage(*outline, *dashed, base);
        } else if (outline.Get() && !outline->IsEmpty()) {
            std::unique_ptr<GOObject> outlineClone = dashed->Clone(shallow);
            auto* outlinePath = dynamic_cast<GOPath*>(outlineClone.get());
            if (outlinePath) {
                outline->WriteToPath(*outlinePath);
                // The copy becomes a path filled where the strokes were, so the stroke's colour,
                // overprint and alpha have to become those of the fill.
                outlinePath->SetPaintStroke(false);
                outlinePath->SetPaintFill(2);
                outlinePath->SetFillColor(dashed->GetStrokeColor());
                outlinePath->SetFillOverprint(dashed->GetStrokeOverprint());
                outlinePath->SetFillAlpha(dashed->GetStrokeAlpha());
                GprVertexStorage storage;
                GprPathToVerticesForPaint(*outlinePath, base, storage);
                mLimits->CountPathVertices(storage.TotalVertices());
                stroke = BlenderNewCoverage(mAntiAliasing);
                GprFillPathCoverage(*outlinePath, storage, base, kGprNonZero, mBand, *stroke);
            }
        }
    } catch (const std::length_error&) {
        // A dash pattern that breaks the stroke into more pieces than the geometry engine
        // holds: the page is too complex, not broken.
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    }
    Coverage fill;
    // The fill is taken from the path as it stands: dashes cut up the stroke and leave the filled
    // area alone.
    if (path.IsFilled()) {
        GprVertexStorage storage;
        GprPathToVerticesForPaint(path, base, storage);
        mLimits->CountPathVertices(storage.TotalVertices());
        fill = BlenderNewCoverage(mAntiAliasing);
        GprFillPathCoverage(path, storage, base,
                            path.GetFillRule() == 1 ? kGprNonZero : kGprEvenOdd, mBand, *fill);
    }
    PaintPathElement(path, *dashed, mask, fill.Get(), stroke.Get());
}

namespace {

// A Separation or DeviceN space whose colorants are all None never marks the page, in any
// raster: its paint is left out, not painted as no ink.
bool BlenderOnlyNoneColorants(const GOColorSpaceResource& space) {
    try {
        // The kinds of all colorants are compared with those of "None" alone, so a DeviceN space
        // of None and Cyan is different and still paints. A space that raises an exception counts
        // as one that paints.
        return space.GetColorantKinds() == ClassifyColorantName(GBuffer("None"));
    } catch (const GException&) {
        return false;
    }
}

} // namespace

// Paints one element's fill and stroke coverages, of which either may be null or empty. Coverages
// inside the clip's fully covered pixels are painted without a copy; the others are cut first. A
// shape capture takes the cut parts instead of painting them. A fill and stroke that overprint
// with equal alpha go through a raster of their own; otherwise the fill is painted less the
// stroke, and then the stroke.
void GprObjectBlender::PaintElement(GOElement& element, const GprSoftMaskResult& mask,
                                    GprScanlines* fill, GprScanlines* stroke) {
    if (!mResult)
        return;
    GOGraphicsState state;
    element.FillGraphicsState(state);
    GTable<GBuffer> names;
    element.GetBlendModes(names);
    const int32_t code = GprBlendModeCode(names);
    GprOpacityParameters fillOpacity;
    GprOpacityParameters strokeOpacity;
    // Fill and stroke share the mask but each has its own alpha, so their opacity parameters are
    // kept apart.
    OpacityOf(element, element.GetFillAlpha(), mask, fillOpacity);
    OpacityOf(element, element.GetStrokeAlpha(), mask, strokeOpacity);
    const bool fillOverprint = element.GetFillOverprint();
    const bool strokeOverprint = element.GetStrokeOverprint();
    const int32_t overprintMode = state.GetOverprintMode();
    const double smoothness = element.GetSmoothness();
    const Coverage clip = ClipCoverage(element);
    // A fill or a stroke alone inside the clip's fully covered pixels is painted as it is, with
    // the covers the intersection would leave: no copy is made.
    const bool fillAlone = !GprIsEmptyCoverage(fill) && GprIsEmptyCoverage(stroke);
    const bool strokeAlone = GprIsEmptyCoverage(fill) && !GprIsEmptyCoverage(stroke);
    GprScanlines* alone = fillAlone ? fill : (strokeAlone ? stroke : nullptr);
    // Not while a shape is captured, as CaptureShape takes parts that are cut already. Without a
    // clip there is nothing to be inside of, and the general way below is taken.
    const bool aloneUncut = sFillsInsideClipUncut && !mShapeCapture && !clip.IsNull() && alone &&
                            GprScanlines::IntersectionKeeps(*alone, *clip, true);
    if (aloneUncut) {
        // Tells PaintCoverages to give solid covers the value an intersection with a full clip
        // would leave. Without it the same fill could differ between an element wholly inside the
        // clip and one that is cut by it.
        const bool underFullClip = true;
        PaintCoverages(&alone, 1, fillAlone ? state.GetFillColor() : state.GetStrokeColor(),
                       GprPaintAttributes::ForElement(element, fillAlone), smoothness,
                       fillAlone ? fillOpacity : strokeOpacity, code,
                       fillAlone ? fillOverprint : strokeOverprint, overprintMode, *mResult,
                       &underFullClip);
        return;
    }
    // The pair that overprints with equal alpha is kept out, because it needs the fill under the
    // stroke and is painted jointly further down. Both coverages must lie inside the full clip; if
    // one does not, both take the general way.
    if (sFillAndStrokeUncut && sFillsInsideClipUncut && !mShapeCapture && !clip.IsNull() &&
        mAntiAliasing && !alone && BlenderHasSpans(fill) && BlenderHasSpans(stroke) &&
        fill->IsAntiAliased() && stroke->IsAntiAliased() &&
        !(fillOverprint && strokeOverprint && element.GetFillAlpha() == element.GetStrokeAlpha()) &&
        GprScanlines::IntersectionKeeps(*fill, *clip, true) &&
        GprScanlines::IntersectionKeeps(*stroke, *clip, true)) {
        // A fill and a stroke inside the clip's fully covered pixels: the fill less the stroke
        // is made of the two as the intersections would leave them, and the stroke is painted as
        // it is, with the covers its intersection would leave; no copy of either is made.
        const GprPaintAttributes fillAttributes = GprPaintAttributes::ForElement(element, true);
        const GprPaintAttributes strokeAttributes = GprPaintAttributes::ForElement(element, false);
        Coverage outside = BlenderNewCoverage(mAntiAliasing);
        // Where the stroke covers a pixel wholly nothing of the fill is left, and at the stroke's
        // soft edge the fill keeps the remainder.
        GprScanlines::SubtractUnderFullClip(*fill, *stroke, *outside);
        PaintCoverage(outside.Get(), state.GetFillColor(), fillAttributes, smoothness, fillOpacity,
                      code, fillOverprint, overprintMode, *mResult);
        const bool underFullClip = true;
        PaintCoverages(&stroke, 1, state.GetStrokeColor(), strokeAttributes, smoothness,
                       strokeOpacity, code, strokeOverprint, overprintMode, *mResult,
                       &underFullClip);
        return;
    }
    Coverage fillPart;
    Coverage strokePart;
    if (!GprIsEmptyCoverage(fill)) {
        fillPart = BlenderNewCoverage(mAntiAliasing);
        // Without a clip the coverage is united with itself, which gives a set apart from the
        // caller's, as the cut does.
        if (clip.IsNull())
            GprScanlines::Unite(*fill, *fill, *fillPart);
        else
            CutByClip(*fill, *clip, *fillPart);
    }
    if (!GprIsEmptyCoverage(stroke)) {
        strokePart = BlenderNewCoverage(mAntiAliasing);
        if (clip.IsNull())
            GprScanlines::Unite(*stroke, *stroke, *strokePart);
        else
            CutByClip(*stroke, *clip, *strokePart);
    }
    const GprPaintAttributes fillAttributes = GprPaintAttributes::ForElement(element, true);
    const GprPaintAttributes strokeAttributes = GprPaintAttributes::ForElement(element, false);
    // The parts found so far are handed to the capture and the raster stays untouched. This has to
    // come before any painting below.
    if (mShapeCapture) {
        CaptureShape(element, mask, code, fillPart.Get(), strokePart.Get());
        return;
    }
    // With overprint on both, the stroke is meant to show the fill's colorants under it, so the
    // fill is not taken away there. Equal alphas let the pair be composited with one set of
    // parameters.
    const bool joint = !GprIsEmptyCoverage(fillPart.Get()) &&
                       !GprIsEmptyCoverage(strokePart.Get()) && fillOverprint && strokeOverprint &&
                       element.GetFillAlpha() == element.GetStrokeAlpha();
    if (joint) {
        // The pair is painted on a raster of its own that has the result as its backdrop, and then
        // composited once. With an alpha of 0.5, painting both straight onto the result would make
        // the overlap 0.75 opaque; this way it stays 0.5.
        const GprColorContext context(mResult, false, mColorContext.GetProcessSpace(),
                                      mColorContext.GetInkChannelMap(), &mColorContext);
        // The temporary raster needs the pixels of both parts but none outside the result.
        GRectBase<int32_t> bounds = fillPart->GetBounds();
        bounds.Unite(strokePart->GetBounds());
        bounds.Intersect(mResult->GetBounds());
        GprRaster temporary(bounds, GetConversionTolerance(), context);
        mLimits->CheckLiveValues();
        // Full opacity and blend mode 0 inside the temporary raster: the element's alpha, soft
        // mask and blend mode are applied when the raster is composited, and would count twice if
        // used here too.
        const GprOpacityParameters plain;
        PaintCoverage(fillPart.Get(), state.GetFillColor(), fillAttributes, smoothness, plain, 0,
                      fillOverprint, overprintMode, temporary);
        PaintCoverage(strokePart.Get(), state.GetStrokeColor(), strokeAttributes, smoothness, plain,
                      0, strokeOverprint, overprintMode, temporary);
        // The fill's parameters serve the stroke as well, because this branch requires equal
        // alphas and both were made with the same mask.
        mResult->CompositeRaster(temporary, GprPaintAttributes(), fillOpacity, code,
                                 GprPaintMask());
        return;
    }
    if (!GprIsEmptyCoverage(fillPart.Get())) {
        // The fill is taken away under the stroke; a stroke that is partly transparent would
        // otherwise show the fill through it.
        if (!GprIsEmptyCoverage(strokePart.Get())) {
            Coverage outside = BlenderNewCoverage(mAntiAliasing);
            GprScanlines::Subtract(*fillPart, *strokePart, *outside);
            fillPart = outside;
        }
        PaintCoverage(fillPart.Get(), state.GetFillColor(), fillAttributes, smoothness, fillOpacity,
                      code, fillOverprint, overprintMode, *mResult);
    }
    // No test is needed for a missing stroke: PaintCoverages passes over empty coverages and
    // returns when none is left.
    PaintCoverage(strokePart.Get(), state.GetStrokeColor(), strokeAttributes, smoothness,
                  strokeOpacity, code, strokeOverprint, overprintMode, *mResult);
}

void GprObjectBlender::PaintGlyphFills(GOElement& element, const GprSoftMaskResult& mask,
                                       GprScanlines* const* fills, int32_t count) {
    if (!mResult || count <= 0)
        return;
    // A capture is reached through PaintElement, so the glyphs then go there one at a time.
    if (mShapeCapture || !sGlyphFillsTogether) {
        for (int32_t i = 0; i < count; ++i)
            PaintElement(element, mask, fills[i], nullptr);
        return;
    }
    PaintFillsTogether(element, mask, fills, nullptr, count);
}

void GprObjectBlender::PaintPlacedGlyphFills(GOElement& element, const GprSoftMaskResult& mask,
                                             const GprPlacedCoverage* fills, int32_t count) {
    if (!mResult || count <= 0)
        return;
    if (mShapeCapture || !sGlyphFillsTogether) {
        // moved holds the references that keep the translated coverages alive while sets passes
        // plain pointers to them.
        std::vector<Coverage> moved;
        std::vector<GprScanlines*> sets;
        for (int32_t i = 0; i < count; ++i) {
            moved.push_back(GprMoveIntoPlace(fills[i]));
            sets.push_back(moved.back().Get());
        }
        PaintGlyphFills(element, mask, sets.data(), count);
        return;
    }
    PaintFillsTogether(element, mask, nullptr, fills, count);
}

// One of fills and placed is given and the other is null. Placed coverages may be shared between
// glyphs, so they are not moved themselves: their offset is passed to the painting, or a moved
// copy is made where the clip cuts the glyph.
void GprObjectBlender::PaintFillsTogether(GOElement& element, const GprSoftMaskResult& mask,
                                          GprScanlines* const* fills,
                                          const GprPlacedCoverage* placed, int32_t count) {
    // What PaintElement does for a fill alone, the element's state found once for all glyphs.
    GOGraphicsState state;
    element.FillGraphicsState(state);
    GTable<GBuffer> names;
    element.GetBlendModes(names);
    const int32_t code = GprBlendModeCode(names);
    GprOpacityParameters fillOpacity;
    OpacityOf(element, element.GetFillAlpha(), mask, fillOpacity);
    const Coverage clip = ClipCoverage(element);
    // parts owns the coverages cut here, while painted points either into it or at the caller's
    // sets; parts therefore has to live until PaintCoverages returns.
    std::vector<Coverage> parts;
    std::vector<GprScanlines*> painted;
    std::vector<GprCoverageOffset> offsets;
    // A plain array, because PaintCoverages takes a pointer to bool and a std::vector<bool> has
    // none to give. Its entries are set as glyphs are added, and no others are read.
    std::unique_ptr<bool[]> underFullClip(new bool[size_t(count)]);
    // One test of the box around all glyphs can spare a test for each. A negative answer settles
    // nothing: the loop then asks for each glyph, so one that crosses the clip does not cost the
    // others their shortcut.
    const bool allInside = sFillsInsideClipUncut && !clip.IsNull() && sGlyphsInsideClipAtOnce &&
                           GlyphsInsideFullClip(*clip, fills, placed, count);
    for (int32_t i = 0; i < count; ++i) {
        GprScanlines* fill = placed ? placed[i].mCoverage.Get() : fills[i];
        const int32_t dx = placed ? placed[i].mDx : 0;
        const int32_t dy = placed ? placed[i].mDy : 0;
        if (GprIsEmptyCoverage(fill))
            continue;
        // A glyph inside the clip's fully covered pixels is painted as it is (a placed one
        // moved as it is painted), with the covers the intersection would leave: no copy is
        // made.
        const bool inside =
            sFillsInsideClipUncut && !clip.IsNull() &&
            (allInside || GprScanlines::IntersectionKeeps(*fill, *clip, true, dx, dy));
        // Indexed by the glyphs kept so far, not by i, since empty ones are passed over: when
        // glyph 1 of three is empty, glyph 2 takes entry 1 in painted, offsets and this array
        // alike.
        underFullClip[painted.size()] = inside;
        if (inside) {
            painted.push_back(fill);
            offsets.push_back({dx, dy, placed ? placed[i].mDense.Get() : nullptr});
            continue;
        }
        Coverage moved;
        // Intersecting needs the coverage at its real position, so a placed one is moved first.
        // The copy is needed just until the part is made from it.
        if (placed) {
            moved = GprMoveIntoPlace(placed[i]);
            fill = moved.Get();
        }
        Coverage part = BlenderNewCoverage(mAntiAliasing);
        if (clip.IsNull())
            GprScanlines::Unite(*fill, *fill, *part);
        else
            GprScanlines::Intersect(*fill, *clip, *part);
        painted.push_back(part.Get());
        // The part was cut in place and must not be moved once more.
        offsets.push_back({0, 0});
        parts.push_back(std::move(part));
    }
    const GprPaintAttributes fillAttributes = GprPaintAttributes::ForElement(element, true);
    // The offsets are passed for placed glyphs alone; for the others each of them would be zero.
    PaintCoverages(painted.data(), int32_t(painted.size()), state.GetFillColor(), fillAttributes,
                   element.GetSmoothness(), fillOpacity, code, element.GetFillOverprint(),
                   state.GetOverprintMode(), *mResult, underFullClip.get(),
                   placed ? offsets.data() : nullptr);
}

// On, the glyphs of one element are painted in a single PaintCoverages call with the state, blend
// mode and clip found once; off, each goes through PaintElement.
bool GprObjectBlender::sGlyphFillsTogether = true;

bool GprObjectBlender::sGlyphCoveragesInPlace = true;

void GprObjectBlender::SetGlyphCoveragesInPlace(bool inPlace) {
    sGlyphCoveragesInPlace = inPlace;
}

bool GprObjectBlender::sWholeKnockoutGlyphsPlaced = true;

void GprObjectBlender::SetWholeKnockoutGlyphsPlaced(bool placed) {
    sWholeKnockoutGlyphsPlaced = placed;
}

bool GprObjectBlender::sKnockoutMeetingByRuns = true;

void GprObjectBlender::SetKnockoutMeetingByRuns(bool byRuns) {
    sKnockoutMeetingByRuns = byRuns;
}

bool GprObjectBlender::sGlyphListsSizedOnce = true;

void GprObjectBlender::SetGlyphListsSizedOnce(bool once) {
    sGlyphListsSizedOnce = once;
}

bool GprObjectBlender::sType3ShapesPastBand = true;

void GprObjectBlender::SetType3ShapesPastBand(bool pastBand) {
    sType3ShapesPastBand = pastBand;
}

// The other shortcuts that rely on the clip's fully covered pixels, for fill and stroke together,
// for glyphs at once and for moved cell coverages, need this switch on as well as their own.
bool GprObjectBlender::sFillsInsideClipUncut = true;

// Off, the masks of paths and form groups are made over the whole band instead of the painted
// pixels.
bool GprObjectBlender::sSoftMasksOverPaint = true;

// Has an effect just while sFillsInsideClipUncut is on too, and for anti-aliased rendering.
bool GprObjectBlender::sFillAndStrokeUncut = true;

void GprObjectBlender::SetFillAndStrokeUncut(bool uncut) {
    sFillAndStrokeUncut = uncut;
}

void GprObjectBlender::SetSoftMasksOverPaint(bool overPaint) {
    sSoftMasksOverPaint = overPaint;
}

bool GprObjectBlender::sGlyphsInsideClipAtOnce = true;

void GprObjectBlender::SetGlyphsInsideClipAtOnce(bool atOnce) {
    sGlyphsInsideClipAtOnce = atOnce;
}

// Asks the clip about one box around all glyphs. The answer true is enough for each glyph to be
// inside; false may also mean that the box, larger than the glyphs together, crosses the clip
// between them.
bool GprObjectBlender::GlyphsInsideFullClip(const GprScanlines& clip, GprScanlines* const* fills,
                                            const GprPlacedCoverage* placed, int32_t count) {
    // The rows (first to last) and the bounds' columns of the glyphs that are not empty, moved
    // as they are painted.
    int64_t x0 = INT64_MAX;
    int64_t x1 = INT64_MIN;
    int64_t y0 = INT64_MAX;
    int64_t y1 = INT64_MIN;
    for (int32_t i = 0; i < count; ++i) {
        const GprScanlines* fill = placed ? placed[i].mCoverage.Get() : fills[i];
        if (GprIsEmptyCoverage(fill))
            continue;
        // Sets with and without anti-aliasing are not compared; the caller falls back to its test
        // for each glyph.
        if (fill->IsAntiAliased() != clip.IsAntiAliased())
            return false;
        // Bounds and offsets are added in 64 bits, as their sum may leave the 32-bit range; the
        // range is checked before the values are narrowed again.
        const int64_t dx = placed ? placed[i].mDx : 0;
        const int64_t dy = placed ? placed[i].mDy : 0;
        const GRectBase<int32_t>& b = fill->GetBounds();
        x0 = std::min(x0, b.mX0 + dx);
        x1 = std::max(x1, b.mX1 + dx);
        y0 = std::min(y0, fill->GetRow(0).y + dy);
        // The rows come in increasing y, so the last one gives the lower edge; it is made
        // exclusive, rows 5 to 9 giving 5 and 10.
        y1 = std::max(y1, fill->GetRow(fill->GetRowCount() - 1).y + dy + 1);
    }
    const auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    // With all glyphs empty the starting values are still reversed, and the answer is false.
    return x0 < x1 && y0 < y1 && fits(x0) && fits(x1) && fits(y0) && fits(y1) &&
           GprScanlines::CoversFully(clip, int32_t(x0), int32_t(x1), int32_t(y0), int32_t(y1));
}

void GprObjectBlender::CutByClip(const GprScanlines& coverage, const GprScanlines& clip,
                                 GprScanlines& out) {
    // Inside the clip's fully covered pixels the intersection is the coverage with its solid
    // covers taken down: a copy, without the intersection's walk through both sets.
    if (sFillsInsideClipUncut && GprScanlines::IntersectionKeeps(coverage, clip, true))
        GprScanlines::PaintedUnderFullClip(coverage, out);
    else
        GprScanlines::Intersect(coverage, clip, out);
}

void GprObjectBlender::SetFillsInsideClipUncut(bool uncut) {
    sFillsInsideClipUncut = uncut;
}

bool GprObjectBlender::sShadingDomainTables = true;
bool GprObjectBlender::sShadingMeshRecordsKept = true;

void GprObjectBlender::SetShadingMeshRecordsKept(bool on) {
    sShadingMeshRecordsKept = on;
}

bool GprObjectBlender::sShadingColoursCarried = true;

void GprObjectBlender::SetShadingColoursCarried(bool carried) {
    sShadingColoursCarried = carried;
}

void GprObjectBlender::SetShadingDomainTables(bool on) {
    sShadingDomainTables = on;
}

bool GprObjectBlender::sShadingDomainTableSharing = true;
bool GprObjectBlender::sShadingTintTables = true;

void GprObjectBlender::SetShadingTintTables(bool on) {
    sShadingTintTables = on;
}

void GprObjectBlender::SetShadingDomainTableSharing(bool on) {
    sShadingDomainTableSharing = on;
}

bool GprObjectBlender::sShadingParameterCellsByAxis = true;

void GprObjectBlender::SetShadingParameterCellsByAxis(bool on) {
    sShadingParameterCellsByAxis = on;
}

bool GprObjectBlender::sShadingMeshParameters = true;

void GprObjectBlender::SetShadingMeshParameters(bool on) {
    sShadingMeshParameters = on;
}

bool GprObjectBlender::sTurnedImageRows = true;

void GprObjectBlender::SetTurnedImageRows(bool direct) {
    sTurnedImageRows = direct;
}

bool GprObjectBlender::sConvertedMagnifiedSamples = true;

void GprObjectBlender::SetConvertedMagnifiedSamples(bool on) {
    sConvertedMagnifiedSamples = on;
}

void GprObjectBlender::SetGlyphFillsTogether(bool together) {
    sGlyphFillsTogether = together;
}

void GprObjectBlender::PaintCoverage(GprScanlines* coverage, const GOColorSpec& color,
                                     const GprPaintAttributes& attributes, double smoothness,
                                     const GprOpacityParameters& parameters, int32_t blendMode,
                                     bool overprint, int32_t overprintMode,
                                     GprRaster& destination) {
    PaintCoverages(&coverage, 1, color, attributes, smoothness, parameters, blendMode, overprint,
                   overprintMode, destination);
}

// All painting of coverages comes through here, and the colour's space decides how. Shading and
// tiling patterns are painted one coverage after the other, and an empty pattern paints nothing.
// Any other colour, including the paint of an uncoloured cell, goes to one fill of all coverages.
// The two optional arrays run parallel to coverages; null means no solids to take down and no
// moves.
void GprObjectBlender::PaintCoverages(GprScanlines* const* coverages, int32_t count,
                                      const GOColorSpec& color,
                                      const GprPaintAttributes& attributes, double smoothness,
                                      const GprOpacityParameters& parameters, int32_t blendMode,
                                      bool overprint, int32_t overprintMode, GprRaster& destination,
                                      const bool* solidsUnderFullClip,
                                      const GprCoverageOffset* offsets) {
    std::vector<GprScanlines*> painted;
    std::vector<GprCoverageOffset> moves;
    // At least one entry is made, also for a count of 0.
    std::unique_ptr<bool[]> underFullClip(new bool[size_t(std::max(count, 1))]);
    bool anyUnderFullClip = false;
    bool anyMoved = false;
    for (int32_t i = 0; i < count; ++i) {
        if (GprIsEmptyCoverage(coverages[i]))
            continue;
        // Empty coverages are dropped and the flags and moves closed up with them, so the three
        // lists stay parallel by their new index.
        underFullClip[painted.size()] = solidsUnderFullClip && solidsUnderFullClip[i];
        anyUnderFullClip = anyUnderFullClip || underFullClip[painted.size()];
        painted.push_back(coverages[i]);
        moves.push_back(offsets ? offsets[i] : GprCoverageOffset());
        anyMoved = anyMoved || moves.back().mDx != 0 || moves.back().mDy != 0;
    }
    if (painted.empty())
        return;
    GOColorSpaceResource* space = color.GetColorSpace();
    const int32_t type = space ? int32_t(space->GetType()) : 0;
    // A cell starts with the colour its pattern is painted with (in an uncoloured space whose
    // pattern is not set, or is the cell's own): inside an uncoloured cell that colour is the
    // cell's paint, not the pattern once more.
    GOTilingColorSpace* ownPattern =
        type == GOColorSpaceResource::kUncoloredTilingPattern ? UncoloredPatternOf(space) : nullptr;
    // Comparing the PDF objects recognises the cell's pattern also when it is held by two
    // different objects of the model.
    const bool cellColour =
        mOverridePaint && mCellPattern && type == GOColorSpaceResource::kUncoloredTilingPattern &&
        (ownPattern == nullptr || ownPattern == mCellPattern ||
         (ownPattern && ownPattern->GetPDFObject() == mCellPattern->GetPDFObject()));

    // Decided before any other way of painting, so such a colour leaves the raster untouched
    // whatever the override paint is.
    if ((type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) &&
        BlenderOnlyNoneColorants(*space))
        return;
    // Patterns paint through the coverages themselves: those moved are moved into place, and
    // those standing for their intersection with a full clip are made into it.
    std::vector<Coverage> made;
    const bool patterned = !cellColour && (type == GOColorSpaceResource::kShadingPattern ||
                                           type == GOColorSpaceResource::kTilingPattern ||
                                           type == GOColorSpaceResource::kUncoloredTilingPattern);
    // The moves come first and the solids second, because the second step works on whatever
    // painted holds by then. made owns the new sets until the patterns are painted, and the moves
    // are cleared so that none is applied twice.
    if (patterned && anyMoved) {
        for (size_t i = 0; i < painted.size(); ++i) {
            if (moves[i].mDx == 0 && moves[i].mDy == 0)
                continue;
            Coverage part(new GprScanlines(painted[i]->IsAntiAliased()));
            GprTranslateCoverage(*painted[i], moves[i].mDx, moves[i].mDy, *part);
            painted[i] = part.Get();
            made.push_back(std::move(part));
            moves[i] = GprCoverageOffset();
        }
    }
    // The patterns take no flag for solids under a full clip, so the covers themselves are made
    // what the intersection would leave.
    if (patterned && anyUnderFullClip) {
        for (size_t i = 0; i < painted.size(); ++i) {
            if (!underFullClip[i])
                continue;
            Coverage part = BlenderNewCoverage(mAntiAliasing);
            GprScanlines::PaintedUnderFullClip(*painted[i], *part);
            painted[i] = part.Get();
            made.push_back(std::move(part));
        }
    }
    // Type 0 leads to the default branch: inside an uncoloured cell the colour is painted as a
    // plain one with the override paint, and the pattern does not start over within itself.
    switch (cellColour ? 0 : type) {
    case GOColorSpaceResource::kShadingPattern: {
        // One colour cache is handed from coverage to coverage, so that glyphs painted with the
        // same shading can use the colours found for the first. With the switch off, each call
        // gets a null pointer instead.
        std::unique_ptr<GprShadingColorCache> colours;
        for (GprScanlines* coverage : painted)
            PaintShadingPattern(*coverage, *space, attributes, smoothness, parameters, blendMode,
                                overprint, overprintMode, destination,
                                sShadingColoursCarried ? &colours : nullptr);
        return;
    }
    case GOColorSpaceResource::kTilingPattern:
    case GOColorSpaceResource::kUncoloredTilingPattern:
        for (GprScanlines* coverage : painted)
            PaintTiles(coverage, color, attributes, parameters, blendMode, destination);
        return;
    case GOColorSpaceResource::kEmptyPattern:
        return;
    default:
        break;
    }
    const GOColorSpec* paint = &color;
    const GprPaintAttributes* paintedAttributes = &attributes;
    // Inside an uncoloured cell the colour and attributes of the object are replaced by those the
    // pattern is painted with; its coverage, opacity and blend mode remain its own.
    if (mOverridePaint) {
        paint = &mOverridePaint->mColor;
        paintedAttributes = &mOverridePaint->mAttributes;
    }
    // The mask is made from the colour really painted, so after the override has been applied: the
    // channels left alone by overprint depend on the colour's space.
    const GprPaintMask mask =
        GprMakePaintMask(overprint, overprintMode, true, paint->GetColorSpace(), mColorContext);
    GprScanlinesFillColorEach(painted.data(), int32_t(painted.size()), *paint, *paintedAttributes,
                              parameters, blendMode, mask, GetConversionTolerance(), destination,
                              underFullClip.get(), moves.data());
}

namespace {

// Whether a cell's path paints in a plain colour: one outside pattern spaces or, in a cell whose
// paint replaces its colours, the cell's own uncoloured pattern (which paints the cell's paint).
bool BlenderPaintsPlainColour(const GOColorSpec& color, const GOTilingColorSpace& cell,
                              bool overridden) {
    GOColorSpaceResource* space = color.GetColorSpace();
    if (!space)
        return true;
    switch (space->GetType()) {
    case GOColorSpaceResource::kUncoloredTilingPattern: {
        const GOTilingColorSpace* own = UncoloredPatternOf(space);
        // Without an override there is no paint to put in the pattern's place, so the colour is a
        // pattern to be tiled and not plain.
        return overridden &&
               (own == nullptr || own == &cell || own->GetPDFObject() == cell.GetPDFObject());
    }
    case GOColorSpaceResource::kShadingPattern:
    case GOColorSpaceResource::kTilingPattern:
    case GOColorSpaceResource::kEmptyPattern:
        return false;
    default:
        return true;
    }
}

// Whether a cell's content paints the same pixels whatever lies under it: only paths, each
// Normal, without soft mask or overprint, in plain colours. Drawn alone and then composited,
// such a cell gives what drawing it onto its backdrop gives.
bool BlenderCellPaintsAlone(const GOContent* content, const GOTilingColorSpace& cell,
                            bool overridden) {
    // A content with no objects passes the loop below and gives true, since a cell that paints
    // nothing is the same anywhere.
    if (!content)
        return false;
    GTable<GBuffer> names;
    for (int32_t i = 0; i < content->GetCount(); ++i) {
        // Text, images, shadings and forms are not looked into: one object other than a path is
        // enough for the slower way, which gives the cell its backdrop.
        const auto* path = dynamic_cast<const GOPath*>(content->GetAt(i));
        if (!path || path->GetSoftMask() || path->GetFillOverprint() || path->GetStrokeOverprint())
            return false;
        if (path->IsFilled() && !BlenderPaintsPlainColour(path->GetFillColor(), cell, overridden))
            return false;
        if (path->IsStroked() &&
            !BlenderPaintsPlainColour(path->GetStrokeColor(), cell, overridden))
            return false;
        names.RemoveAll();
        path->GetBlendModes(names);
        // Code 0 is Normal; any other blend mode needs the colours under the cell.
        if (GprBlendModeCode(names) != 0)
            return false;
    }
    return true;
}

// The columns each row of a coverage reaches (first and last x), so that cells lying beside
// every span are passed over without finding their coverage.
class BlenderRowReach {
public:
    // Builds a table of one entry for each y from the first row to the last. Where it gives up,
    // mKnown stays false and Meets answers true, so a cell is then at worst looked at needlessly
    // and none is lost.
    explicit BlenderRowReach(const GprScanlines& coverage) {
        const int32_t rows = coverage.GetRowCount();
        if (rows == 0)
            return;
        mY0 = coverage.GetRow(0).y;
        const int64_t span = int64_t(coverage.GetRow(rows - 1).y) - mY0 + 1;
        // Rows come in increasing y; anything else is not looked at.
        if (span <= 0 || span > int64_t(4) * rows + 4096)
            return;
        // A line without spans keeps the reversed limits, which meet no box.
        mFrom.assign(size_t(span), std::numeric_limits<int32_t>::max());
        mTo.assign(size_t(span), std::numeric_limits<int32_t>::min());
        for (int32_t i = 0; i < rows; ++i) {
            const GprScanlineRow& row = coverage.GetRow(i);
            const int64_t r = int64_t(row.y) - mY0;
            if (r < 0 || r >= span || !row.line || row.line->SpanCount() == 0)
                continue;
            mFrom[size_t(r)] = std::min(mFrom[size_t(r)], row.line->MinX());
            mTo[size_t(r)] = std::max(mTo[size_t(r)], row.line->MaxX());
        }
        mKnown = true;
    }
    // Whether some row reaches a pixel of the box (x1 and y1 exclusive); true when not known.
    bool Meets(const GRectBase<int32_t>& box) const {
        if (!mKnown)
            return true;
        // The box is cut to the lines of the table first. The last x is inclusive and the box's
        // end exclusive: a row reaching from 5 to 9 meets a box from 9 to 20, but not one from 10
        // to 20.
        const int64_t first = std::max<int64_t>(int64_t(box.mY0) - mY0, 0);
        const int64_t end = std::min<int64_t>(int64_t(box.mY1) - mY0, int64_t(mFrom.size()));
        for (int64_t r = first; r < end; ++r)
            if (mFrom[size_t(r)] < box.mX1 && mTo[size_t(r)] >= box.mX0)
                return true;
        return false;
    }

private:
    bool mKnown = false;
    int32_t mY0 = 0;
    std::vector<int32_t> mFrom;
    std::vector<int32_t> mTo;
};

// The pixels a cell found in no kept one is drawn over: those it paints, or, where drawing the
// whole cell within the destination costs little more than its set-up (at most
// kWholeCellPixels pixels or twice those it paints), all it can reach there. A cell at the edge
// of the painted area then serves the cells of its phase inside it, which would otherwise be
// drawn again. A coverage within the cell's reach (a glyph, a small fill under fine steps)
// meets no other cell of the phase, so its cells are drawn over what they paint.
GRectBase<int32_t> BlenderCellArea(const GprTileIterator& tiles, const GRectBase<int32_t>& painted,
                                   const GRectBase<int32_t>& covered,
                                   const GRectBase<int32_t>& destination) {
    // Starts from all the cell can reach and falls back to the painted pixels at each test that
    // fails. The area returned contains the painted pixels in both cases.
    GRectBase<int32_t> reach;
    if (!GprTileCellCache::DrawsWholeCells() || !tiles.CurrentReach(reach))
        return painted;
    reach.Intersect(destination);
    // The destination's cut, or a reach that does not hold all painted pixels, must not take
    // pixels away from the cell at hand.
    if (reach.mX0 > painted.mX0 || reach.mY0 > painted.mY0 || reach.mX1 < painted.mX1 ||
        reach.mY1 < painted.mY1)
        return painted;
    if (covered.mX0 >= reach.mX0 && covered.mY0 >= reach.mY0 && covered.mX1 <= reach.mX1 &&
        covered.mY1 <= reach.mY1)
        return painted;
    // Painting 1000 pixels of a cell of 1800 draws the whole, since 1800 is not above twice 1000.
    // For a larger share left unpainted, the cell has to be within kWholeCellPixels.
    const int64_t whole = BlenderPixelCount(reach);
    if (whole > GprTileCellCache::kWholeCellPixels && whole > 2 * BlenderPixelCount(painted))
        return painted;
    return reach;
}

} // namespace

// Collects the places of all cells from an iterator of its own and composites the stamp at them in
// one call. False means that this was not done, and PaintTiles goes on cell by cell; true means
// that nothing is left to paint.
bool GprObjectBlender::PaintStampedRows(GOTilingColorSpace* pattern, const GprScanlines& coverage,
                                        const GprScanlines& stampTile, const GprRaster& stamp,
                                        const GprOpacityParameters& parameters, int32_t blendMode,
                                        GprRaster& destination) {
    // Just the pixels that lie both in the cell's coverage and in the drawn raster can come out of
    // the stamp; without any, the pattern is finished.
    GRectBase<int32_t> drawn = stampTile.GetBounds();
    drawn.Intersect(stamp.GetBounds());
    if (drawn.mX1 <= drawn.mX0 || drawn.mY1 <= drawn.mY0)
        return true;
    GprTileIterator tiles(pattern, coverage, PatternBaseMatrix());
    const BlenderRowReach reach(coverage);
    std::vector<GprCoverageOffset> moves;
    while (tiles.Next()) {
        GRectBase<int32_t> cellBox;
        if (tiles.CurrentReach(cellBox) && !reach.Meets(cellBox))
            continue;
        double x = 0;
        double y = 0;
        tiles.CurrentOffset(x, y);
        GprCoverageOffset move;
        // The offset is brought down to whole pixels, so 12.7 moves the stamp by 12. An offset
        // that cannot be expressed as such a move leaves its cell out.
        if (!GprTileCellCache::PixelsApartBelow(x, 0, move.mDx) ||
            !GprTileCellCache::PixelsApartBelow(y, 0, move.mDy))
            continue;
        GRectBase<int32_t> bounds(drawn.mX0 + move.mDx, drawn.mY0 + move.mDy, drawn.mX1 + move.mDx,
                                  drawn.mY1 + move.mDy);
        bounds.Intersect(coverage.GetBounds());
        bounds.Intersect(destination.GetBounds());
        if (bounds.mX1 <= bounds.mX0 || bounds.mY1 <= bounds.mY0)
            continue;
        // The work is counted cell by cell although the painting comes later in one call, so the
        // limits see the same kind of figures as on the other ways.
        mLimits->CountCellWork(BlenderPixelCount(bounds));
        moves.push_back(move);
    }
    return GprScanlinesCompositeMovedRaster(coverage, stamp, stampTile, moves.data(),
                                            int32_t(moves.size()), parameters, blendMode,
                                            GetConversionTolerance(), destination);
}

// Composites the stamp at one cell. The stamp's raster is moved from cell to cell and stamped
// keeps where it stands now, so the two have to be changed together.
void GprObjectBlender::PaintStampedCell(const GprTileIterator& tiles, const GprScanlines& coverage,
                                        const Coverage& stampTile, GprRaster& stamp,
                                        GprCoverageOffset& stamped,
                                        const GprOpacityParameters& parameters, int32_t blendMode,
                                        GprRaster& destination) {
    double x = 0;
    double y = 0;
    tiles.CurrentOffset(x, y);
    GprCoverageOffset cell;
    if (!GprTileCellCache::PixelsApartBelow(x, 0, cell.mDx) ||
        !GprTileCellCache::PixelsApartBelow(y, 0, cell.mDy)) {
        mLimits->CountCellWork(0);
        return;
    }
    // Inside the painted area's fully covered pixels the stamp's coverage is painted through
    // moved; elsewhere its intersection with the painted area.
    GprCoverageOffset move = cell;
    Coverage painted = stampTile;
    const bool uncut = sFillsInsideClipUncut && GprScanlines::IntersectionKeeps(
                                                    *stampTile, coverage, true, cell.mDx, cell.mDy);
    // The coverage of the stamp is shared by all cells and stays where it is; a moved copy is cut
    // instead. The result is in place already, so the move is reset to zero.
    if (!uncut) {
        Coverage moved = BlenderNewCoverage(mAntiAliasing);
        GprTranslateCoverage(*stampTile, cell.mDx, cell.mDy, *moved);
        painted = BlenderNewCoverage(mAntiAliasing);
        GprScanlines::Intersect(*moved, coverage, *painted);
        move = GprCoverageOffset();
    }
    if (GprIsEmptyCoverage(painted.Get())) {
        // Cells without visible pixels are reported to the limits as well, with no work.
        mLimits->CountCellWork(0);
        return;
    }
    const GRectBase<int32_t>& paintedBounds = painted->GetBounds();
    GRectBase<int32_t> bounds(paintedBounds.mX0 + move.mDx, paintedBounds.mY0 + move.mDy,
                              paintedBounds.mX1 + move.mDx, paintedBounds.mY1 + move.mDy);
    bounds.Intersect(destination.GetBounds());
    mLimits->CountCellWork(BlenderPixelCount(bounds));
    // The raster is moved by the difference to its present place: from a stamp at (10, 0) to a
    // cell at (25, 0) that is (15, 0).
    stamp.Translate(cell.mDx - stamped.mDx, cell.mDy - stamped.mDy);
    stamped = cell;
    GprScanlinesCompositeRaster(*painted, stamp, GprPaintAttributes(), parameters, blendMode,
                                GprPaintMask(), GetConversionTolerance(), destination, uncut, move);
}

// Walks the cells that the pattern puts under the coverage and paints each by the cheapest way its
// content allows: a stamp drawn once and moved, a raster kept from an earlier cell at the same
// phase, or a rendering of its own over a copy of what lies beneath. The last way works for any
// content; the others need a cell that paints the same on every backdrop.
void GprObjectBlender::PaintTiles(GprScanlines* coverage, const GOColorSpec& color,
                                  const GprPaintAttributes& attributes,
                                  const GprOpacityParameters& parameters, int32_t blendMode,
                                  GprRaster& destination) {
    GOColorSpaceResource* space = color.GetColorSpace();
    GOTilingColorSpace* pattern = nullptr;
    std::unique_ptr<GprOverridePaint> cellPaint;
    if (space->GetType() == GOColorSpaceResource::kUncoloredTilingPattern) {
        pattern = UncoloredPatternOf(space);
        // The colour beneath an uncoloured pattern becomes the paint of its cells. A coloured
        // pattern gets no such paint, and its objects keep their own colours.
        const std::unique_ptr<GOColorSpec> underlying = color.ToAlternateSpace();
        if (underlying)
            cellPaint = std::make_unique<GprOverridePaint>(*underlying, attributes);
    } else {
        pattern = dynamic_cast<GOTilingColorSpace*>(space);
    }
    if (!pattern)
        return;
    // The paint of an outer uncoloured cell goes first, so a pattern used inside that cell is
    // painted in the same colour.
    const GprOverridePaint* cellOverride = mOverridePaint ? mOverridePaint.get() : cellPaint.get();
    GprTileIterator tiles(pattern, *coverage, PatternBaseMatrix());
    // A range beyond the cell limit fails at once rather than after a million cells.
    if (tiles.GetCellCount() > GprRenderLimits::kCellLimit)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    const BlenderCellScope cells(*mLimits);
    // The raster of a cell uses the colour space and ink channels of the raster it is painted on,
    // so its values can be composited without a change of space.
    const GprProcessSpace& processSpace = mColorContext.GetProcessSpace();
    // Decided at the first cell painted: the content is read only when a cell needs it.
    int32_t moveCells = -1;
    // The kept cells live for this call alone, so they never serve another pattern, colour or
    // coverage.
    GprTileCellCache kept;
    // Without the cache every cell in range is found and drawn, the way it is compared against.
    const bool shortcuts = GprTileCellCache::IsEnabled();
    const BlenderRowReach reach(*coverage);
    GRectBase<int32_t> covered = coverage->GetBounds();
    covered.Intersect(destination.GetBounds());
    // Stamped cells (decided at the first cell in reach): the cell of column 0, row 0 drawn once
    // over its reach, its raster and whole coverage moved onto each cell by the whole pixels
    // at or below the cell's offset. The stamp depends on the grid alone, not on the band, so a
    // cell cut by a band edge lies at the same pixels on both sides. Small cells alone
    // (kWholeCellPixels): a large one is drawn at its place.
    enum class Stamping { kUndecided, kOn, kOff };
    Stamping stamping = shortcuts && mAntiAliasing != 0 && GprTileCellCache::StampsCells()
                            ? Stamping::kUndecided
                            : Stamping::kOff;
    std::unique_ptr<GprRaster> stamp;
    Coverage stampTile;
    GprCoverageOffset stamped;
    // Draws the cell of column 0 and row 0. False means that stamping is not possible and the
    // cells are painted in another way; true with a null stamp means that the cell was rendered
    // and painted nothing.
    auto drawStamp = [&] {
        GRectBase<int32_t> area;
        if (!tiles.OriginReach(area) || !GprTileCellCache::StampsAt(area) ||
            BlenderPixelCount(area) > GprTileCellCache::kWholeCellPixels)
            return false;
        const GprColorContext cellContext(nullptr, false, processSpace,
                                          mColorContext.GetInkChannelMap(), &mColorContext);
        GprBandHolder rendered;
        mLimits->CountDrawnCell();
        mLimits->CountCellWork(BlenderPixelCount(area));
        {
            // The band is replaced by the cell's area and not intersected with it, because the
            // cell at the origin may lie outside the band while its copies are inside.
            const BlenderBandScope band(mBand, area);
            RenderGroup(pattern->GetContent(), true, cellContext, cellOverride, rendered, false,
                        pattern);
        }
        if (rendered.Get() && !rendered.IsOwned())
            return false;
        stampTile = BlenderNewCoverage(mAntiAliasing);
        // The whole coverage of the cell, not cut by the painted area: each place the stamp is
        // moved to makes its own cut.
        tiles.OriginTile(*stampTile);
        stampTile->UpdateBounds();
        if (rendered.Get())
            stamp.reset(rendered.Release());
        return true;
    };
    while (tiles.Next()) {
        // Each cell in range is counted before anything is skipped, so a pattern with very many
        // cells reaches the limit even when few of them are painted.
        mLimits->CountCell();
        GRectBase<int32_t> cellBox;
        if (shortcuts && tiles.CurrentReach(cellBox) && !reach.Meets(cellBox)) {
            mLimits->CountCellWork(0);
            continue;
        }
        if (stamping == Stamping::kUndecided) {
            // Moving cells needs content that does not look at its backdrop. In a knockout context
            // it is not done either, and each cell is then drawn at its place.
            if (moveCells < 0)
                moveCells = !mColorContext.IsKnockout() &&
                                    BlenderCellPaintsAlone(pattern->GetContent(), *pattern,
                                                           cellOverride != nullptr)
                                ? 1
                                : 0;
            // The stamp is drawn just when the content allows it, as the second test is not
            // reached otherwise. The decision is made once and holds for all further cells.
            stamping = moveCells == 1 && drawStamp() ? Stamping::kOn : Stamping::kOff;
            // A cell that paints nothing paints nothing wherever it is stamped.
            if (stamping == Stamping::kOn && !stamp)
                return;
            // PaintStampedRows runs through all cells with its own iterator, so nothing remains
            // for this loop when it succeeds. When it does not, the loop goes on with the present
            // cell.
            if (stamping == Stamping::kOn && GprTileCellCache::StampsRows() &&
                PaintStampedRows(pattern, *coverage, *stampTile, *stamp, parameters, blendMode,
                                 destination))
                return;
        }
        if (stamping == Stamping::kOn) {
            PaintStampedCell(tiles, *coverage, stampTile, *stamp, stamped, parameters, blendMode,
                             destination);
            continue;
        }
        GMatrix tileMatrix;
        // Where cells are moved, a cell inside the coverage's bounds whose phase has a kept
        // coverage takes it moved by whole pixels (tileMove) when it lies inside the painted
        // area's fully covered pixels.
        const bool tileKept = moveCells == 1 && sFillsInsideClipUncut &&
                              GprTileCellCache::MovesTiles() && tiles.CurrentTileInside();
        double tileX = 0;
        double tileY = 0;
        GprCoverageOffset tileMove;
        Coverage tile;
        if (tileKept) {
            tiles.CurrentOffset(tileX, tileY);
            const Coverage* found = kept.FindTile(tileX, tileY, tileMove.mDx, tileMove.mDy);
            // A coverage found for the phase is used just if it also lies inside the full pixels
            // at its moved place. Otherwise the cell's own coverage is found below.
            if (found && GprScanlines::IntersectionKeeps(**found, *coverage, true, tileMove.mDx,
                                                         tileMove.mDy)) {
                tile = *found;
                // The matrix is needed even when the coverage is a kept one, because the cell's
                // content may still have to be rendered.
                tiles.CurrentMatrix(tileMatrix);
            }
        }
        bool cellUncut = !tile.IsNull();
        if (tile.IsNull()) {
            tileMove = GprCoverageOffset();
            tile = BlenderNewCoverage(mAntiAliasing);
            tiles.CurrentTile(*tile, tileMatrix);
            // A cell inside the painted area's fully covered pixels is painted through its own
            // coverage, its solid covers as the intersection would leave them.
            cellUncut =
                sFillsInsideClipUncut && GprScanlines::IntersectionKeeps(*tile, *coverage, true);
            if (cellUncut) {
                tile->UpdateBounds();
                // Keeps the first coverage of a phase. FindTile writes the distance into tileMove
                // also when used as a mere test; the reset that follows is needed, since this
                // coverage is in place already.
                if (tileKept && !kept.FindTile(tileX, tileY, tileMove.mDx, tileMove.mDy))
                    kept.KeepTile(tileX, tileY, tile);
                tileMove = GprCoverageOffset();
            }
        }
        Coverage painted = tile;
        // A cell that crosses the edge of the painted area is cut by it. Its move is zero here, as
        // a coverage taken from the kept ones is used uncut.
        if (!cellUncut) {
            painted = BlenderNewCoverage(mAntiAliasing);
            GprScanlines::Intersect(*tile, *coverage, *painted);
        }
        if (GprIsEmptyCoverage(painted.Get())) {
            mLimits->CountCellWork(0);
            continue;
        }
        const GRectBase<int32_t>& paintedBounds = painted->GetBounds();
        GRectBase<int32_t> bounds(
            paintedBounds.mX0 + tileMove.mDx, paintedBounds.mY0 + tileMove.mDy,
            paintedBounds.mX1 + tileMove.mDx, paintedBounds.mY1 + tileMove.mDy);
        bounds.Intersect(destination.GetBounds());
        mLimits->CountCellWork(BlenderPixelCount(bounds));
        // Reached undecided when stamping was off from the start; without the shortcuts the answer
        // is no.
        if (moveCells < 0)
            moveCells = shortcuts && !mColorContext.IsKnockout() &&
                                BlenderCellPaintsAlone(pattern->GetContent(), *pattern,
                                                       cellOverride != nullptr)
                            ? 1
                            : 0;
        if (moveCells == 1) {
            double x = 0;
            double y = 0;
            tiles.CurrentOffset(x, y);
            // The lookup gives the pixels that have to be there, so that a kept cell drawn over
            // too small an area is not used for one that paints more.
            GprRaster* cell = kept.Find(x, y, bounds);
            std::unique_ptr<GprRaster> drawn;
            if (!cell) {
                // Drawn over what this cell paints, the work the limits counted, or over the
                // whole of a small cell; a cell of the phase that paints more is drawn in turn.
                const GRectBase<int32_t> area =
                    BlenderCellArea(tiles, bounds, covered, destination.GetBounds());
                // The limits count what is drawn.
                const int64_t extra = BlenderPixelCount(area) - BlenderPixelCount(bounds);
                // The pixels painted were counted above, so just the rest is added: for 400
                // painted and 900 drawn that is 500.
                if (extra > 0)
                    mLimits->CountCellWork(extra);
                const GprColorContext cellContext(nullptr, false, processSpace,
                                                  mColorContext.GetInkChannelMap(), &mColorContext);
                GprBandHolder rendered;
                mLimits->CountDrawnCell();
                {
                    const BlenderBandScope band(mBand, area);
                    // The cell's matrix is on the stack while its content is processed, so that
                    // PatternBaseMatrix places the content at this cell and not at the pattern's
                    // origin.
                    const BlenderContextScope matrix(GOContextStack::PushMatrix(tileMatrix));
                    RenderGroup(pattern->GetContent(), true, cellContext, cellOverride, rendered,
                                false, pattern);
                }
                if (!rendered.Get())
                    continue;
                if (rendered.IsOwned())
                    drawn.reset(rendered.Release());
                cell = rendered.Get();
            }
            GprScanlinesCompositeRaster(*painted, *cell, GprPaintAttributes(), parameters,
                                        blendMode, GprPaintMask(), GetConversionTolerance(),
                                        destination, cellUncut, tileMove);
            // Handed over after the compositing, which still reads the raster that drawn may own.
            kept.Keep(x, y, drawn);
            continue;
        }
        // The general way: the destination's pixels under the cell are copied to a raster that
        // serves as the cell's backdrop. Blend modes, overprint and soft masks in the cell then
        // see what has been painted so far, earlier cells included; for this reason each cell is
        // rendered anew.
        GprRaster under(bounds, GetConversionTolerance(), processSpace,
                        mColorContext.GetInkChannelMap(), &mColorContext);
        mLimits->CheckLiveValues();
        // The copy is made with full opacity and blend mode 0. The pattern's own opacity and blend
        // mode apply once, when the finished cell is composited below.
        GprScanlinesCompositeRaster(*painted, destination, GprPaintAttributes(),
                                    GprOpacityParameters(), 0, GprPaintMask(),
                                    GetConversionTolerance(), under, cellUncut);
        const GprColorContext cellContext(&under, false, processSpace,
                                          mColorContext.GetInkChannelMap(),
                                          &under.GetColorContext());
        GprBandHolder cell;
        mLimits->CountDrawnCell();
        {
            const BlenderContextScope matrix(GOContextStack::PushMatrix(tileMatrix));
            RenderGroup(pattern->GetContent(), true, cellContext, cellOverride, cell, false,
                        pattern);
        }
        // No move is passed: coverages are moved just where moveCells is 1, and this way is taken
        // when it is 0.
        if (cell.Get())
            GprScanlinesCompositeRaster(*painted, *cell.Get(), GprPaintAttributes(), parameters,
                                        blendMode, GprPaintMask(), GetConversionTolerance(),
                                        destination, cellUncut);
    }
}

// An exception leaves out the form with all it holds, recorded with its resource. Errors of single
// paths inside have been handled by VisitPath before they get here.
void GprObjectBlender::EnterForm(GOForm* form) {
    try {
        PaintForm(form);
    } catch (const GException& e) {
        LeaveOut("form", form ? form->GetXObjectResource() : nullptr, e);
    }
}

// Finds the visible part of the form's box first and then chooses. A plain form is processed by
// this blender into the present raster, with that part as a further clip. A transparency group is
// rendered on its own and composited through that part.
void GprObjectBlender::PaintForm(GOForm* form) {
    if (!form || !mClipManager || !mResult)
        return;
    // Asked for before the form's content is pushed, since the clip belongs to the form as an
    // object of the content around it.
    Coverage clip = ClipCoverage(*form);
    GOContent* content = form->GetContent();
    if (!content)
        return;
    Coverage area = BlenderNewCoverage(mAntiAliasing);
    {
        const BlenderContextScope contentScope(GOContextStack::PushContent(content));
        const GMatrix m = PatternBaseMatrix();
        GMatrix inverse;
        m.Inverted(inverse);
        GRectBase<double> rect;
        if (!clip.IsNull()) {
            const GRectBase<int32_t>& k = clip->GetBounds();
            // The bounds of the clip, or of the band, are taken back into the form's coordinates
            // and cut with its box there. The smaller rectangle is then placed with the matrix, so
            // a turned form keeps its slanted edges.
            rect = GRectBase<double>(k.mX0, k.mY0, k.mX1, k.mY1);
        } else {
            rect = GRectBase<double>(mBand.mX0, mBand.mY0, mBand.mX1, mBand.mY1);
        }
        rect.Transform(inverse);
        GRectBase<double> box;
        form->GetFormBBox(box);
        rect = GRectBase<double>(std::max(rect.mX0, box.mX0), std::max(rect.mY0, box.mY0),
                                 std::min(rect.mX1, box.mX1), std::min(rect.mY1, box.mY1));
        // Written with negations so that a NaN edge, too, gives the empty rectangle.
        if (!(rect.mX0 < rect.mX1) || !(rect.mY0 < rect.mY1))
            rect = GRectBase<double>();
        GprTransformedRectToScanlines(rect, m, mBand, *area);
    }
    Coverage visible = area;
    if (!clip.IsNull()) {
        visible = BlenderNewCoverage(mAntiAliasing);
        GprScanlines::Intersect(*area, *clip, *visible);
    }
    // Nothing of the form can be seen, so its content is not walked and no group is rendered.
    if (GprIsEmptyCoverage(visible.Get()))
        return;
    // For a plain form this is what cuts its objects to the box. It is popped at the end of the
    // method, also when an object raises an exception.
    const BlenderCoveragePush pushed(mClipManager, visible);
    if (!form->IsTransparencyGroup()) {
        content->Process(*this);
        return;
    }
    const GprProcessSpace& own = mColorContext.GetProcessSpace();
    const GSharedObject<GprInkChannelMap>& inkMap = mColorContext.GetInkChannelMap();
    std::unique_ptr<GprColorContext> groupContext;
    // An isolated group starts from nothing and may blend in a space of its own. One that is not
    // isolated is painted over existing pixels and therefore uses the space they are in.
    if (form->IsIsolated()) {
        GOColorSpaceResource* groupSpace = form->GetGroupColorSpace();
        groupContext = std::make_unique<GprColorContext>(
            nullptr, form->IsKnockout(), groupSpace ? GprProcessSpace(groupSpace) : own, inkMap,
            &mColorContext);
    } else {
        // Inside a knockout group an object sees the group's initial backdrop and not the objects
        // painted before it, so the backdrop is taken from the context and not from the result.
        GprRaster* backdrop =
            mColorContext.IsKnockout() ? mColorContext.GetBackdropRaster() : mResult;
        groupContext = std::make_unique<GprColorContext>(backdrop, form->IsKnockout(), own, inkMap,
                                                         &mColorContext);
    }
    GprBandHolder group;
    // Selection and override paint are passed on, so a group inside an uncoloured cell is painted
    // in the cell's colour too. The group's raster comes back before its mask is made, so a group
    // that paints nothing costs no mask.
    RenderGroup(content, mRenderAll, *groupContext, mOverridePaint.get(), group);
    if (!group.Get())
        return;
    GTable<GBuffer> names;
    form->GetBlendModes(names);
    const int32_t code = GprBlendModeCode(names);
    // The group is composited over the visible pixels alone: its mask is made over them.
    const GRectBase<int32_t> paint = visible->GetBounds();
    const GprSoftMaskResult mask =
        sSoftMasksOverPaint ? SoftMaskOf(*form, &paint) : SoftMaskOf(*form);
    GprOpacityParameters opacity;
    OpacityOf(*form, form->GetFillAlpha(), mask, opacity);
    // Alpha, soft mask and blend mode of the form act here on the finished group as one object,
    // not on the objects inside it.
    GprScanlinesCompositeRaster(*visible, *group.Get(), GprPaintAttributes::ForElement(*form, true),
                                opacity, code, GprPaintMask(), GetConversionTolerance(), *mResult);
}

// Made at the first call. RenderGroup calls it as well, so the first nested rendering creates the
// cache in the outer blender and later ones find it filled.
GprBitImageCache* GprObjectBlender::BitImages() {
    if (mBitImages.IsNull())
        mBitImages = new GprBitImageCache;
    return mBitImages.Get();
}

GprFootprintCacheSet* GprObjectBlender::Footprints() {
    if (mFootprints.IsNull())
        mFootprints = new GprFootprintCacheSet;
    return mFootprints.Get();
}

// A cache set here is used in place of the one GlyphCache would make, as that is made just where
// none is set. Set before rendering, it reaches the nested blenders too.
void GprObjectBlender::SetGlyphCache(const GSharedObject<GprGlyphCoverageCache>& cache) {
    mGlyphCache = cache;
}

void GprObjectBlender::SetFootprints(const GSharedObject<GprFootprintCacheSet>& footprints) {
    mFootprints = footprints;
}

void GprObjectBlender::SetShadingDomainTableStore(std::shared_ptr<GprShadingDomainTables> store) {
    mShadingDomainTables = std::move(store);
}

// May return null: no cache is made while glyph caches are switched off, and callers have to do
// without one. A new cache is built on the shared store, so glyphs can outlast this blender.
GprGlyphCoverageCache* GprObjectBlender::GlyphCache() {
    if (mGlyphCache.IsNull() && GprGlyphCoverageCache::IsEnabled())
        mGlyphCache = new GprGlyphCoverageCache(GprGlyphCoverageStore::Shared());
    return mGlyphCache.Get();
}
