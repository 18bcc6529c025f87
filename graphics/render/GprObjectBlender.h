#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprObjectBlenderExHandler.h"
#include "graphics/render/GprOmissions.h"
#include "graphics/render/GprOverridePaint.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprSoftMaskResult.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <cstdint>
#include <memory>

namespace GraphicsTools {
class ShadingMeshRecords;
}
class GOColorSpec;
class GOContent;
class GOElement;
class GOForm;
class GOImage;
class GOImageInterface;
class GOImageResource;
class GOResource;
class GException;
class GOInlineImage;
class GOShading;
class GOText;
class GOShadingResource;
class GOSoftMaskDict;
class GOTilingColorSpace;
class GOTransparencyGroup;
class GOColorSpaceResource;
class GpgCompound;
class GprBandHolder;
class GprBitImageCache;
class GprFootprintCacheSet;
class GprGlyphCoverageCache;
class GprClipManager;
class GprOpacityParameters;
class GprPaintMask;
class GprPaintAttributes;
class GprRaster;
class GprRenderLimits;
class GprScanlines;
class GOTextIterator;
struct GprType3Glyph;
struct GprPlacedCoverage;
struct GprCoverageOffset;
class GprShadingColorCache;
class GprShadingDomainTables;
class GprTileIterator;
template <typename T>
class GTable;

namespace GraphicsTools {
class Shading;
class ShadingImpl;
namespace Private {
class RessImpl;
} // namespace Private
} // namespace GraphicsTools

// The visitor that paints the objects of one content into a raster: a page or form for the
// band renderer and, through nested blenders, transparency groups, soft-mask groups and tiling
// cells. Entering a content makes the level's raster and clip manager; every painted object
// goes through the same protocol: selection (unless everything is rendered), clip, blend mode,
// constant alpha split by alpha-is-shape, soft mask, paint mask, and an intermediate raster
// only for overprint with a blend mode other than Normal. An object that cannot be painted is
// left out alone: its failure goes to the omission log and the next object is painted; only the
// failures that end the page (GprOmissionLog::EndsThePage) and those of entering or leaving the
// page's content end the rendering.
// Soft-mask contents are never walked as contents: masks are rendered when an object needs one.
// Paths, forms, groups, soft masks and tiling patterns are painted here; text, images and
// shadings in the files named at their operations.
class GprObjectBlender : public GOVDefault {
public:
    // options: the missing-glyph tolerance and the conversion-tolerance bytes (null: clear).
    GprObjectBlender(GOTransparencyGroup* renderSource, const GMatrix& deviceMatrix,
                     const GRectBase<int32_t>& band, const GprColorContext& context,
                     const uint8_t* options, int32_t antiAliasing);
    ~GprObjectBlender() override;
    GprObjectBlender(const GprObjectBlender&) = delete;
    GprObjectBlender& operator=(const GprObjectBlender&) = delete;

    // Whether the filled glyphs of a text are painted together (the default) or each through
    // PaintElement, as a reference for tests; the pixels are the same.
    static void SetGlyphFillsTogether(bool together);
    // Whether the glyph coverages a text takes from the render's glyph cache are painted where
    // they are kept, moved as they are painted (the default), or copied into place first, as a
    // reference for tests; the pixels are the same.
    static void SetGlyphCoveragesInPlace(bool inPlace);
    // Whether the glyphs of a knockout text that meet others but keep all their pixels stay
    // where the glyph cache keeps them (the default) or take the copy moved into place for the
    // knockout, as a reference for tests; the pixels are the same.
    static void SetWholeKnockoutGlyphsPlaced(bool placed);
    // Whether the knockout of a text tells the placed glyphs whose rows meet from their runs of
    // bytes where both have them (the default) or from their scanlines, as a reference for
    // tests; the same glyphs meet either way.
    static void SetKnockoutMeetingByRuns(bool byRuns);
    // Whether a text painted from the glyph cache sizes its lists of glyphs once, from the
    // number of its codes, and makes none of the coverages only the other path fills (the
    // default), or grows its lists glyph by glyph beside those coverages, as a reference for
    // tests; the pixels are the same.
    static void SetGlyphListsSizedOnce(bool once);
    // Whether a Type 3 glyph painted as a stencil whose box reaches past the band's edge (a
    // glyph at the page's edge, or across two bands) has its whole shape found and kept as the
    // others' are, painted cut to the band (the default), or is rendered into a raster of its
    // own at every showing, as a reference for tests; the pixels differ as a shape's do from
    // its glyph raster.
    static void SetType3ShapesPastBand(bool pastBand);
    // Whether fills without a stroke (glyphs among them) and strokes without a fill that lie
    // inside the clip's fully covered pixels, and tiling cells inside the fully covered pixels
    // of the area they fill, are painted as they are (the default) or through their
    // intersection with the clip or the area, as a reference for tests; the pixels are the
    // same. Other coverages inside the clip's fully covered pixels are then copied rather than
    // intersected.
    static void SetFillsInsideClipUncut(bool uncut);
    // With SetFillsInsideClipUncut on, whether a fill and a stroke that both lie inside the
    // clip's fully covered pixels are painted from the coverages as they are, the fill less the
    // stroke made of them as their intersections with the clip would leave them (the default),
    // or from copies made into those intersections, as a reference for tests; the pixels are
    // the same.
    static void SetFillAndStrokeUncut(bool uncut);
    // Whether the outline of a dashed stroke goes from the geometry engine's subpaths through one
    // segment buffer into the vertices it is filled from (the default), or through a path of its
    // own holding them, as a reference for tests; the same vertices either way.
    static void SetDashOutlinesAsSegments(bool asSegments);
    // Whether, going through segments, each subpath of the outline is written straight into the
    // vertices (the default) or into a segment buffer that is then read into them, as a
    // reference for tests; the same vertices either way.
    static void SetDashOutlinesIntoVertices(bool intoVertices);
    // Whether a dashed path whose dash pattern and phase normalise to themselves is painted as it
    // is (the default) or through a copy holding the normalised pattern, as every other dashed
    // path is, as a reference for tests; the same pixels either way.
    static void SetUnchangedDashesUncopied(bool uncopied);
    // Whether the soft mask of a path is made over the pixels its fill and stroke cover alone,
    // once their coverages are known, and that of a group form over the pixels it is composited
    // onto (the default), or over all the band its mask group reaches, as a reference for
    // tests; the mask's values at the painted pixels are the same but for the anti-aliased
    // edges of mask content cut at the narrower band.
    static void SetSoftMasksOverPaint(bool overPaint);
    // Whether glyphs painted together are found inside the clip's fully covered pixels at once,
    // where the clip covers the rows and columns of them all (the default), or each glyph asked
    // alone, the path the other is compared against; the same glyphs are found inside.
    static void SetGlyphsInsideClipAtOnce(bool atOnce);
    // Whether a shading whose region is no rectangle gives the pixels of each row all of whose
    // fine cells the region holds the coverage as it is (the default), as the inner pixels of a
    // rectangular region are given, or sends every pixel through the fine grid, as a reference
    // for tests; the pixels are the same.
    static void SetShadingRowInnerPixels(bool byRows);
    // Whether the de-indexed copies of shadings over an Indexed space hold their sampled
    // functions in memory (true, the default) or write them as Flate streams into the
    // document's storage, as a stored conversion does.
    static void SetDeIndexInMemory(bool inMemory);
    static bool DeIndexesInMemory() { return sDeIndexInMemory; }
    // Whether the de-indexed copy of a shading is made once and kept with the shading while it
    // is unchanged (true, the default) or made anew for every render, as a reference for tests;
    // the pixels are the same.
    static void SetKeepDeIndexedCopies(bool keep);
    static bool KeepsDeIndexedCopies() { return sKeepDeIndexedCopies; }
    // Whether the colours of function-based shadings are read from a table over their domain
    // (the default) or come from the colour runs, as a reference for tests; the pixels differ
    // by no more than the run tolerance allows.
    static void SetShadingDomainTables(bool on);
    // Whether function-based shadings painted through one blender whose domain tables would
    // hold the same channels share one table, kept in the blender's store (the default), or
    // each builds its own, as a reference for tests; the pixels are the same.
    static void SetShadingDomainTableSharing(bool on);
    // Whether the cells of function-based shadings of one component read their channels from a
    // table over the tint (the default) or from the table over the domain, as a reference for
    // tests; the pixels differ by no more than the run tolerance allows.
    static void SetShadingTintTables(bool on);
    // Whether the table of an axial shading's parameter colours takes as many cells as the
    // device pixels its axis spans call for, and a radial one's as many as its circles spread
    // over at most (the default), or always the most, as a reference for tests; the pixels
    // differ by no more than the run tolerance allows.
    static void SetShadingParameterCellsByAxis(bool on);
    // Whether the records a mesh shading's stream gave are kept in the blender (a bounded
    // GraphicsTools::ShadingMeshRecords, freed with it) and taken again when the shading is
    // painted again (the default), or read for every paint, as a reference for tests; the pixels
    // are the same.
    static void SetShadingMeshRecordsKept(bool on);
    // Whether mesh shadings of one function take their colours, as axial and radial ones do,
    // from the table of the function's colours over their vertices' parameters (the default)
    // or from the colour runs, as a reference for tests; the pixels differ by no more than the
    // run tolerance allows.
    static void SetShadingMeshParameters(bool on);
    // Whether the coverages painted together with a shading pattern (a text's glyphs) share one
    // cache of its converted colours, whose table of an axial or radial shading's colours is
    // made once from the runs of them all and then serves each (the default), or each convert
    // them anew, as a reference for tests; the pixels differ by no more than the table's
    // tolerance allows.
    static void SetShadingColoursCarried(bool carried);
    // Whether a span of an axial shading whose parameters are the same on every row takes the
    // runs and channels of the span before over the same columns (the default) or computes its
    // own, as a reference for tests; the pixels are the same.
    static void SetShadingRowsRepeated(bool repeated);
    // Whether the spans of a mesh shading of plain colours (no function) whose colour cells are
    // pixels take each pixel's own colour, converted and copied as a row of pixels (the
    // default), or the colour runs the cells merge into within the run tolerance, as a
    // reference for tests; the pixels differ by no more than the run tolerance allows.
    static void SetShadingCellRows(bool on);
    // Whether those spans hand the cells' colours to the packed channels as the cells resolve
    // them where every component's range holds 0 ... 1, clamped only when the channels refuse
    // them (the default), or clamped first, as a reference for tests; the pixels are the same.
    static void SetShadingCellsUnclamped(bool on);
    // Whether the spans of an axial or radial shading whose cells are one pixel each take their
    // parameter runs in pixels from the cells at once (the default) or in device columns cut to
    // the span, as a reference for tests; the pixels are the same.
    static void SetShadingParameterCellRuns(bool on);
    // Whether the opaque runs of an axial or radial shading's parameters onto a raster's initial
    // pixels, where they are copied, have their channels written from the table straight into
    // the raster's colour plane (the default) or handed to the compositor side by side, as a
    // reference for tests; the pixels are the same.
    static void SetShadingRunsIntoPlanes(bool on);
    // Whether those opaque runs, for an axial or radial shading whose cells are one pixel each,
    // come from the resolved cells at once, a run a cell, each cell's channels looked up from the
    // table into the plane (the default), or from the cells merged into runs of one parameter
    // whose channels are spread over their pixels, as a reference for tests; the pixels are the
    // same.
    static void SetShadingParameterCellsIntoPlanes(bool on);
    // Whether the opaque cells of a function-based shading onto a raster's initial pixels, where
    // they are copied, have their channels written from its domain or tint table straight into
    // the raster's colour plane (the default) or handed to the compositor side by side, as a
    // reference for tests; the pixels are the same.
    static void SetShadingDomainCellsIntoPlanes(bool on);
    // Whether the opaque cells of a pixel each of a mesh's plain colours onto a raster's initial
    // pixels, where their colours are copied as they are, have their channels written straight
    // into the raster's colour plane (the default) or handed to the compositor side by side, as a
    // reference for tests; the pixels are the same.
    static void SetShadingCellRowsIntoPlanes(bool on);
    // Whether an enlarged image turned by an angle other than a quarter turn (or skewed) is
    // stamped row by row straight onto the page (the default) or drawn into a raster of its own
    // first, as a reference for tests; the pixels are the same.
    static void SetTurnedImageRows(bool direct);
    // Whether an image of more than one colour component drawn row by row straight onto a CMYK
    // page, magnified in both directions (each sample a pixel or more across either way), with no
    // more samples than the pixels it paints, has its samples converted as they are read, once
    // each, and resamples the converted colours (on, the default), or resamples the samples in
    // their own colour model and converts the resampled colours (off). The same pixels where the
    // conversion is linear; otherwise those that mix two samples differ a little (the mixture of
    // the converted colours for the converted mixture).
    static void SetConvertedMagnifiedSamples(bool on);
    // Whether the wholly covered pieces of a shading's spans of covers, painted from packed
    // channels (a function-based shading's domain table, the runs of an axial or radial one),
    // are composited as pieces of full coverage (the default) or with the covers as they are,
    // as a reference for tests; the pixels are the same.
    static void SetShadingWholeCoverRuns(bool on);
    // Whether the stretches of full covers among the covers of a span whose colours go into the
    // raster's planes are found sixteen covers at a time in the lanes of one register (the
    // default) or cover by cover, as a reference for tests; the pieces are the same.
    static void SetShadingPiecesInLanes(bool on);
    // Whether those pieces are written into their list in place (the default) or pushed as values
    // made aside, as a reference for tests; the pieces are the same.
    static void SetShadingPiecesWrittenInPlace(bool on);
    // Whether the pieces under partial coverage of a span whose colours go into the raster's
    // planes are composited from those colours where they lie (the default) or copied out and
    // composited as runs of a pixel each, as a reference for tests; the pixels are the same.
    static void SetShadingEdgePiecesInPlace(bool on);
    // Whether those pieces and the wholly covered ones between them are claimed by one call,
    // which claims their columns once (the default), or piece by piece, as a reference for
    // tests; the pixels are the same.
    static void SetShadingPiecesClaimedAtOnce(bool on);
    // Whether the spans of a coverage row painted with a shading that touch one another (a
    // glyph row's edges and its solid pixels between) are painted as one span of their covers,
    // the shading's runs found once for them (the default), or span by span, as a reference for
    // tests; the pixels are the same.
    static void SetShadingSpansJoined(bool joined);
    // Whether a shading whose box and coverage fully cover the fine cells of a band that its
    // region holds takes those cells' shape straight from the region (the default) or
    // intersects the region with the box's outline and the coverage upsampled, as a reference
    // for tests; the pixels are the same.
    static void SetShadingShapesUnderFullCoverage(bool on);
    // Whether, where the coverage covers such cells partly, they take the coverage's covers
    // straight (the default) or go through the intersections, as a reference for tests; the
    // pixels are the same.
    static void SetShadingCellsUnderPartialCoverage(bool on);
    // Whether, where a shading's pixels are found by rows (SetShadingRowInnerPixels) and its
    // coverage covers the region's cells fully, the pixels beside each row's inner pixels are
    // averaged straight from the region's runs of the row's fine rows (the default) or from those
    // fine rows made into scanlines and averaged down, as a reference for tests; the pixels are
    // the same.
    static void SetShadingRowEdgesFromRuns(bool on);
    // Whether those runs of the region's fine rows are read where a banded or rectangular region
    // keeps them (the default) or copied out row by row, as a reference for tests; the runs are
    // the same.
    static void SetShadingRegionRowsInPlace(bool on);
    // Whether the rows of a shading's shape that are rebuilt pixel by pixel (around its inner
    // pixels) gather the covers of neighbouring pixels and append them to the row as one run
    // (the default) or append each pixel or run as it comes, as a reference for tests; the rows
    // are the same.
    static void SetShadingRowCoversGathered(bool on);

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void EnterTilingPatternContent(GOTilingPatternContent* content) override;
    void VisitPath(GOPath* path) override;
    // Images and inline images (GprObjectBlenderImages.cpp).
    void VisitImage(GOImage* image) override;
    void VisitInlineImage(GOInlineImage* image) override;
    // Shading elements of the sh operator (GprObjectBlenderShadings.cpp).
    void VisitShading(GOShading* shading) override;
    // Text glyph by glyph (GprObjectBlenderText.cpp); Type 3 text through PaintType3Text.
    void VisitText(GOText* text) override;
    // Type 3 glyphs showing Type 3 text are followed this many levels deep; deeper glyphs
    // paint nothing.
    static constexpr int32_t kMaxType3Nesting = 16;
    // Type 3 text (GprObjectBlenderType3.cpp): each glyph rendered into a raster of its own,
    // composited with the text's blend mode, alpha, soft mask and overprint; inside a knockout
    // raster when the text knocks out and shows more than one glyph.
    void PaintType3Text(GOText& text);
    // The iterator's current glyph: its procedure painted, for the time of the glyph, into a
    // raster over its box (clipped by the text's clip) with a clip manager of its own, the
    // glyph's alphas 1 and, for a glyph that takes the text's colour, that colour. No raster
    // when the code has no procedure, the box is clipped away or the nesting is too deep.
    GprType3Glyph RenderType3Glyph(GOText& text, GOTextIterator& glyphs);
    // The iterator's current glyph as its shape when it is one that paints only as a stencil
    // in the text's colour: a glyph procedure (d1, or d0 without colours of its own) of paths
    // alone, none with a soft mask, a blend mode other than Normal or overprint, shown in a
    // colour that is no pattern and without overprint. The shape is the coverage its procedure
    // paints into the glyph raster, found once per procedure, matrix and phase of the origin
    // (on the glyph cache's quarter-pixel grid) while the glyph's box lies inside the band,
    // kept in the glyph cache and given through the text's clip into out's shape. Where glyph
    // coverages are painted in place, a shape inside the clip's fully covered pixels is given as
    // it is kept, out's mSolidsUnderFullClip set, and a kept shape of an unclipped text is given
    // as the cache keeps it, with the pixels it moves by in out's mShapeOffset. False for any
    // other glyph (and without the glyph cache): RenderType3Glyph paints it.
    bool FindType3Shape(GOText& text, GOTextIterator& glyphs, GprType3Glyph& out);
    // The glyph's shape where FindType3Shape finds one (none when it is empty), else the raster
    // of RenderType3Glyph.
    GprType3Glyph Type3GlyphOf(GOText& text, GOTextIterator& glyphs);
    void EnterPageContent(GOPageContent* content) override;
    void EnterFormContent(GOFormContent* content) override;
    void EnterForm(GOForm* form) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* content) override;
    void LeavePageContent(GOPageContent* content) override;
    void LeaveFormContent(GOFormContent* content) override;

    // Hands the result raster over (the blender keeps its pointer, no longer owned).
    void TakeResult(GprBandHolder& out);
    // Renders a content through a nested blender over this one's band and matrix; the result
    // is empty when the content's owner makes no raster (a form that is no group), unless
    // asGroup makes it render as an isolated group all the same.
    void RenderGroup(GOContent* content, bool renderAll, const GprColorContext& context,
                     const GprOverridePaint* overridePaint, GprBandHolder& out,
                     bool asGroup = false, GOTilingColorSpace* cellPattern = nullptr);
    // The mask of a soft-mask dictionary with its values outside the mask group.
    GprSoftMaskResult BuildSoftMask(GOSoftMaskDict& softMask, bool alphaIsShape,
                                    const GRectBase<int32_t>* paint = nullptr);

    // Paints an element's fill and stroke coverages (either may be null).
    void PaintElement(GOElement& element, const GprSoftMaskResult& mask, GprScanlines* fill,
                      GprScanlines* stroke);
    // Paints the fill coverages of an element's glyphs in turn (nulls and empty ones skipped),
    // as PaintElement would one by one without a stroke, with the element's state and clip
    // found and its colour converted once for all of them.
    void PaintGlyphFills(GOElement& element, const GprSoftMaskResult& mask,
                         GprScanlines* const* fills, int32_t count);
    // PaintGlyphFills for glyph coverages as the glyph cache places them (GprPlacedCoverage):
    // a glyph inside the clip's fully covered pixels is painted from its coverage where it is
    // kept; others are copied into place first.
    void PaintPlacedGlyphFills(GOElement& element, const GprSoftMaskResult& mask,
                               const GprPlacedCoverage* fills, int32_t count);
    // The part both share once the fills are painted together: the glyphs as coverages
    // (fills) or as placed ones (placed), one of them given.
    void PaintFillsTogether(GOElement& element, const GprSoftMaskResult& mask,
                            GprScanlines* const* fills, const GprPlacedCoverage* placed,
                            int32_t count);
    // Text knockout over placed glyph coverages (a copy of its own for each glyph whose extent
    // meets another's, as KnockOutGlyphs leaves the others whole).
    static void KnockOutPlacedGlyphs(GprPlacedCoverage* fills, int32_t count);
    // Paints one coverage with one colour: plain colours, tiling patterns cell by cell;
    // patterns without a base paint nothing.
    void PaintCoverage(GprScanlines* coverage, const GOColorSpec& color,
                       const GprPaintAttributes& attributes, double smoothness,
                       const GprOpacityParameters& parameters, int32_t blendMode, bool overprint,
                       int32_t overprintMode, GprRaster& destination);
    // PaintCoverage for each of the coverages in turn, the colour converted once for all.
    // Where solidsUnderFullClip[i] (null: none) coverage i stands for its intersection with a
    // full clip, its solid spans' covers as GprScanlines::SolidCoverUnderFullClip takes them.
    // Where offsets[i] (null: none) is given, coverage i is painted moved by its pixels.
    void PaintCoverages(GprScanlines* const* coverages, int32_t count, const GOColorSpec& color,
                        const GprPaintAttributes& attributes, double smoothness,
                        const GprOpacityParameters& parameters, int32_t blendMode, bool overprint,
                        int32_t overprintMode, GprRaster& destination,
                        const bool* solidsUnderFullClip = nullptr,
                        const GprCoverageOffset* offsets = nullptr);
    // The current content matrix followed by the device matrix.
    GMatrix PatternBaseMatrix() const;
    // Paints the shading through the coverage: its shape found three times finer than the
    // pixels in bands of bounded memory and averaged down (on the pixels themselves where it
    // reaches its whole region), its colour taken at each pixel's centre, and composited. With
    // background the coverage the shading does not reach gets its /Background. Failures of the
    // shading's data or functions raise GprSimpleException 16001.
    // Coverage rows per band of a coverage this wide: about 1048576 supersamples a band, at
    // least one row; one row for an unbounded coverage.
    static int32_t ShadingRowsPerBand(int64_t width, bool unbounded);
    // The smoothness tolerance the shading evaluator takes: within 0 ... 0.005, NaN 0.
    static float ShadingTolerance(double smoothness);
    // Whether the evaluator's coverage (x0, y0, x1, y1 and area) is one rectangle holding the
    // region: then the shading's shape is the region's, found on the pixels.
    static bool ShadingCoversRegion(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int64_t area,
                                    const GRectBase<int32_t>& region);
    // The device pixels all of whose fine cells lie within the evaluator's coverage (x0, y0, x1,
    // y1 and area, on the fine grid), the region and, when given, the box's device rectangle on
    // the fine grid with a cell to spare; (0, 0, 0, 0) when the coverage is not one rectangle
    // or no pixel qualifies.
    static GRectBase<int32_t> ShadingInnerPixels(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                                 int64_t area, const GRectBase<int32_t>& region,
                                                 const GRectBase<double>* fineBox);
    // The pixels rows first to end - 1 of the coverage get of the shading: on the fine grid
    // (r3 the coverage's rectangle there, region the part the shading may paint) the box
    // through fine (null: unbounded) and the evaluator's region reached (null: none) meet the
    // coverage upsampled, and that is averaged down. Anti-aliased coverage keeps its own values
    // on the pixels of inner (ShadingInnerPixels), and only the pixels around them go through
    // the fine grid: the very pixels, values and spans of the whole fine grid. Without inner
    // pixels, each row's widest run of pixels all of whose fine cells the region holds is kept
    // so (see SetShadingRowInnerPixels).
    // With sets, the fine-grid sets are those of the earlier bands, whose rows keep their
    // buffers; the result is the same.
    struct ShadingBandSets {
        explicit ShadingBandSets(bool antiAliased)
            : own(antiAliased), inRegion(antiAliased), upsampled(antiAliased) {}
        GprScanlines own;
        GprScanlines inRegion;
        GprScanlines upsampled;
    };
    static void ShadingBandShape(const GprScanlines& coverage, int32_t first, int32_t end,
                                 const GRectBase<int32_t>& r3, const GRectBase<int32_t>& region,
                                 const GRectBase<double>* box, const GMatrix& fine,
                                 const GraphicsTools::Private::RessImpl* reached,
                                 const GRectBase<int32_t>& inner, GprScanlines& painted,
                                 ShadingBandSets* sets = nullptr);
    void RenderShading(const GprScanlines& coverage, GOShadingResource& shading,
                       const GprPaintAttributes& attributes, bool background, const GMatrix& matrix,
                       double smoothness, const GprOpacityParameters& parameters, int32_t blendMode,
                       const GprPaintMask& paintMask, GprRaster& destination,
                       std::unique_ptr<GprShadingColorCache>* carried = nullptr);
    // The image resampled over the device pixels it reaches inside its clip, its shape kept
    // only inside its anti-aliased clipped outline; null when it reaches no pixel. colorKey:
    // the colour-key ranges handed to the image raster, or null.
    std::unique_ptr<GprRaster> DrawImage(GOImageInterface& image, const GTable<int32_t>* colorKey);

    // The log of the objects left out, shared with the nested blenders; every blender starts
    // with a log of its own.
    void SetOmissionLog(const GSharedObject<GprOmissionLog>& log) { mOmissions = log; }
    const GSharedObject<GprOmissionLog>& GetOmissionLog() const { return mOmissions; }

    void SetRenderAll(bool renderAll) { mRenderAll = renderAll; }
    // The glyph cache of the whole render, shared by the blenders of its bands (null: one made
    // over the process's glyph store when the first glyph needs it).
    void SetGlyphCache(const GSharedObject<GprGlyphCoverageCache>& cache);
    // The store of function-based shadings' domain tables of the whole render, shared by the
    // blenders of its bands, whose colour contexts are alike (null: one of the blender's own,
    // made when the first table is).
    void SetShadingDomainTableStore(std::shared_ptr<GprShadingDomainTables> store);
    // The images' footprint caches of the whole render, shared by the blenders of its bands
    // (null: a set of the blender's own, made when the first image needs it).
    void SetFootprints(const GSharedObject<GprFootprintCacheSet>& footprints);
    // Whether the page's raster may leave the colours of opaque image runs out of its colour
    // plane (GprRaster::LeaveSpanColors; off by default): only for a band whose reader takes
    // its bytes (GprRaster::FlattenedRowBytes) and renders it again where that throws.
    void SetSpanColorsLeft(bool on) { mSpanColorsLeft = on; }
    bool GetRenderAll() const { return mRenderAll; }
    const GRectBase<int32_t>& GetBand() const { return mBand; }
    const GMatrix& GetDeviceMatrix() const { return mDeviceMatrix; }
    GprRaster* GetResultRaster() const { return mResult; }
    GprClipManager* GetClipManager() const { return mClipManager; }
    const GprColorContext& GetColorContext() const { return mColorContext; }
    bool GetConversionTolerance() const { return mOptions[1] != 0; }
    int32_t GetAntiAliasing() const { return mAntiAliasing; }

private:
    friend class GprClipManagerSwap;

    bool IsSelectedForPainting(const GOObject& object) const;
    // Called while the failure of painting one object is handled: records it and returns, or
    // rethrows it when it ends the page.
    void LeaveOut(const char* kind, const GOResource* resource, const GException& cause);
    // The bodies of the visitor operations, guarded by them.
    void PaintPath(GOPath* path);
    void PaintForm(GOForm* form);
    void PaintShading(GOShading* shading);
    void PaintText(GOText* text);
    // Notes in the omission log which installed font drew the text where one stood in.
    void RecordSubstitute(GOText& text);
    // The level's raster and clip manager over the rectangle.
    void SetUpLevel(const GRectBase<int32_t>& rectangle);
    void DropClipManager();
    // The band narrowed by the box mapped through the current content matrix and the device
    // matrix (and by the backdrop raster's bounds).
    GRectBase<int32_t> NarrowedBand(const GRectBase<double>& box) const;
    // The clip coverage of an element's clip state at this level.
    GSharedObject<GprScanlines> ClipCoverage(GOElement& element);
    void OpacityOf(GOElement& element, double alpha, const GprSoftMaskResult& mask,
                   GprOpacityParameters& out) const;
    // paint (or null): the pixels the element paints, to which the mask is narrowed.
    GprSoftMaskResult SoftMaskOf(GOElement& element, const GRectBase<int32_t>* paint = nullptr);
    // A raster over the rectangle with the shading's colours composited through the coverage,
    // converted into the blender's channels.
    std::unique_ptr<GprRaster> RenderShadingRows(const GRectBase<int32_t>& rect,
                                                 const GprScanlines& coverage,
                                                 const GraphicsTools::Shading& shading,
                                                 GprShadingColorCache& colors);
    // The shading's colours over the pixels of the coverage composited onto the raster, in the
    // blender's channels.
    void CompositeShadingRuns(const GprScanlines& coverage, const GraphicsTools::Shading& shading,
                              GprShadingColorCache& colors, const GprOpacityParameters& parameters,
                              int32_t blendMode, const GprPaintMask& paintMask, GprRaster& raster);
    // A function-based shading's colours through a table over its domain, its cells about
    // GprShadingColorCache::kDomainCellPixels pixels on a side; a table of the same channels is
    // taken from tables (when given).
    static void SetShadingDomainColours(GraphicsTools::ShadingImpl& impl,
                                        GprShadingColorCache& colors,
                                        GprShadingDomainTables* tables);
    // The shading's colours over the pixels of the coverage, composited onto the destination.
    void PaintShadingPixels(const GprScanlines& painted, const GraphicsTools::Shading& shading,
                            GprShadingColorCache& colors, const GprOpacityParameters& parameters,
                            int32_t blendMode, const GprPaintMask& paintMask,
                            GprRaster& destination);
    // A shading pattern's shading over the coverage under the pattern matrix, its
    // /Background where the shading does not reach. carried (or null): the colour cache of the
    // coverages painted with the pattern before, with the same attributes, taken up and
    // restarted, or where the cache made is left for those after.
    void PaintShadingPattern(const GprScanlines& coverage, GOColorSpaceResource& pattern,
                             const GprPaintAttributes& attributes, double smoothness,
                             const GprOpacityParameters& parameters, int32_t blendMode,
                             bool overprint, int32_t overprintMode, GprRaster& destination,
                             std::unique_ptr<GprShadingColorCache>* carried = nullptr);
    // The cells of a tiling pattern over the coverage, each through its own coverage. A cell
    // whose content paints the same whatever lies under it is drawn alone, once per phase of the
    // cell grid, and moved to the cells of that phase (GprTileCellCache), or, where small cells
    // are stamped (GprTileCellCache::StampsCells), drawn once for the whole grid and moved to
    // every cell by whole pixels; any other is drawn onto a copy of what lies under it.
    void PaintTiles(GprScanlines* coverage, const GOColorSpec& color,
                    const GprPaintAttributes& attributes, const GprOpacityParameters& parameters,
                    int32_t blendMode, GprRaster& destination);
    // The cells of the grid over the coverage stamped a row of the destination at a time: the
    // stamp (the cell of column 0, row 0 drawn, and its whole coverage) composited through the
    // coverage at every cell's move (PaintStampedCell's) by GprScanlinesCompositeMovedRaster.
    // False, nothing painted, where that refuses the stamp: the cells are then stamped one by
    // one.
    bool PaintStampedRows(GOTilingColorSpace* pattern, const GprScanlines& coverage,
                          const GprScanlines& stampTile, const GprRaster& stamp,
                          const GprOpacityParameters& parameters, int32_t blendMode,
                          GprRaster& destination);
    // The tiles' current cell painted with the stamp (the cell of column 0, row 0 drawn and its
    // whole coverage) moved by the whole pixels at or below the cell's offset; stamped is where
    // the stamp's raster stands, in whole pixels from where it was drawn.
    void PaintStampedCell(const GprTileIterator& tiles, const GprScanlines& coverage,
                          const GSharedObject<GprScanlines>& stampTile, GprRaster& stamp,
                          GprCoverageOffset& stamped, const GprOpacityParameters& parameters,
                          int32_t blendMode, GprRaster& destination);
    // mask null: the path's soft mask is made over the pixels of its coverages.
    void PaintPathParts(GOPath& path, const GprSoftMaskResult* mask);
    void PaintDashedPath(GOPath& path, const GprSoftMaskResult* mask);
    // The non-zero coverage of a dashed path's stroke outline (StrokeOutline's, with its own
    // matrix) under the base matrix, in the band.
    GSharedObject<GprScanlines> DashOutlineCoverage(const GpgCompound& outline,
                                                    const GOPath& dashed, const GMatrix& base);
    // PaintElement of a path's coverages (painted as element), under mask or, when it is
    // null, under the path's soft mask made over the coverages' pixels.
    void PaintPathElement(GOPath& path, GOElement& element, const GprSoftMaskResult* mask,
                          GprScanlines* fill, GprScanlines* stroke);
    // VisitImage (xobject set: colour key, /Mask and /SMask apply) and VisitInlineImage.
    void PaintImage(GOImageInterface& image, GOElement& element, GOImage* xobject);
    // Where an image lands: the matrix from its samples (column, row, row 0 at the top) to
    // device pixels, the pixels it reaches inside its clip and the part of its outline's box
    // outside them, where it keeps no shape; false when it reaches no pixel.
    bool PlaceImage(GOImageInterface& image, GMatrix& samples, GprScanlines& outside,
                    GRectBase<int32_t>& bounds);
    // An image without colour key and masks of its own, Normal, not overprinting, placed
    // without rotation or skew and arriving in the target's colours, resampled row by row
    // straight onto the target; false, having painted nothing, for any other image. The
    // graphics state's soft mask, once built for the rows, is handed out in builtMask
    // (maskBuilt set), so that an image whose rows fall back to the image raster does not build
    // it again.
    bool PaintImageDirectly(GOImageInterface& image, GOElement& element,
                            GprSoftMaskResult& builtMask, bool& maskBuilt);
    // The mask image drawn like the image it masks: its matrix and its clip.
    std::unique_ptr<GprRaster> DrawMaskImage(GOImageResource* mask, GOImage& image);

    GOProcessingStrategyDefault mStrategy;
    GprObjectBlenderExHandler mHandler;
    GOTransparencyGroup* mRenderSource;
    bool mOwnsResult;
    GprRaster* mResult;
    GRectBase<int32_t> mBand;
    GMatrix mDeviceMatrix;
    bool mOwnsClipManager;
    GprClipManager* mClipManager;
    GprColorContext mColorContext;
    GSharedObject<GprRenderLimits> mLimits;
    GSharedObject<GprOmissionLog> mOmissions;
    std::unique_ptr<GprOverridePaint> mOverridePaint;
    // The domain tables of the function-based shadings painted through the blender.
    std::shared_ptr<GprShadingDomainTables> mShadingDomainTables;
    // The records of the mesh shadings painted through the blender, made on first use.
    std::shared_ptr<GraphicsTools::ShadingMeshRecords> mShadingMeshRecords;
    bool mRenderAll;
    uint8_t mOptions[2];
    int32_t mAntiAliasing;
    // Set in the nested blender of a soft-mask group whose form is no group: it renders as an
    // isolated group all the same.
    bool mFormAsGroup;
    // In the nested blender of a tiling cell: the pattern whose cell it paints.
    GOTilingColorSpace* mCellPattern;
    // Type 3 glyphs being rendered around this blender, nested blenders included.
    int32_t mType3Depth;
    // The glyph coverages of the render, shared with the nested blenders; made when the first
    // glyph or nested blender needs them, and null when glyphs are found where they stand
    // (GprGlyphCoverageCache::SetEnabled).
    GSharedObject<GprGlyphCoverageCache> mGlyphCache;
    GprGlyphCoverageCache* GlyphCache();
    // The decoded bytes of the 1-bit images drawn and of the images drawn in the band's cells,
    // shared like the glyph coverages and freed with the band.
    GSharedObject<GprBitImageCache> mBitImages;
    GprBitImageCache* BitImages();
    GSharedObject<GprFootprintCacheSet> mFootprints;
    bool mSpanColorsLeft = false;
    GprFootprintCacheSet* Footprints();
    // While PaintType3Shape finds a glyph's shape: the coverage painted so far, and whether an
    // element painted what a shape cannot hold or was left out.
    struct ShapeCapture {
        GSharedObject<GprScanlines> mCoverage;
        bool mFailed = false;
    };
    static bool sGlyphFillsTogether;
    static bool sGlyphCoveragesInPlace;
    static bool sWholeKnockoutGlyphsPlaced;
    static bool sKnockoutMeetingByRuns;
    static bool sGlyphListsSizedOnce;
    static bool sType3ShapesPastBand;
    static bool sFillsInsideClipUncut;
    static bool sFillAndStrokeUncut;
    static bool sSoftMasksOverPaint;
    static bool sDashOutlinesAsSegments;
    static bool sDashOutlinesIntoVertices;
    static bool sUnchangedDashesUncopied;
    static bool sGlyphsInsideClipAtOnce;
    static bool sShadingRowInnerPixels;
    static bool sDeIndexInMemory;
    static bool sKeepDeIndexedCopies;
    static bool sShadingDomainTables;
    static bool sShadingMeshRecordsKept;
    static bool sShadingDomainTableSharing;
    static bool sShadingTintTables;
    static bool sShadingParameterCellsByAxis;
    static bool sShadingMeshParameters;
    static bool sShadingColoursCarried;
    static bool sShadingRowsRepeated;
    static bool sShadingCellRows;
    static bool sShadingCellsUnclamped;
    static bool sShadingParameterCellRuns;
    static bool sShadingRunsIntoPlanes;
    static bool sShadingParameterCellsIntoPlanes;
    static bool sShadingDomainCellsIntoPlanes;
    static bool sShadingCellRowsIntoPlanes;
    static bool sTurnedImageRows;
    static bool sConvertedMagnifiedSamples;
    // out := coverage AND clip (out neither of them), as a copy where the coverage lies inside
    // the clip's fully covered pixels (while SetFillsInsideClipUncut allows).
    static void CutByClip(const GprScanlines& coverage, const GprScanlines& clip,
                          GprScanlines& out);
    // Whether the clip covers fully the rows and columns of every glyph that is not empty (fills,
    // or placed coverages moved by their offsets): each of them then lies inside its fully
    // covered pixels. False when there is none, or one of another flavour than the clip's.
    static bool GlyphsInsideFullClip(const GprScanlines& clip, GprScanlines* const* fills,
                                     const GprPlacedCoverage* placed, int32_t count);
    ShapeCapture* mShapeCapture;
    // PaintElement's part while a shape is found: the parts united into the capture as the
    // glyph raster's knockout painting would compose them in one opaque colour.
    void CaptureShape(GOElement& element, const GprSoftMaskResult& mask, int32_t blendMode,
                      GprScanlines* fillPart, GprScanlines* strokePart);
};

// One colour of the shading evaluator (count floats) as doubles, with the space they are given
// in: a palette index of an Indexed space looked up in its table (the base space's colour), any
// other colour in the shading's space (base colours of a palette as they are).
void GprShadingComponents(const float* sample, int32_t count, GOColorSpaceResource* space,
                          GTable<double>& out, GOColorSpaceResource*& valueSpace);
