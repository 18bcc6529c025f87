#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "graphics/render/GprBandRendering.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprOmissions.h"
#include "graphics/render/GprResolutionSettings.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class GOColorSpaceResource;
class GOColorSpec;
class GOColorValue;
class GOForm;
class GOPage;
class GOTransparencyGroup;
class GprBandHolder;
class GprFootprintCacheSet;
class GprGlyphCoverageCache;
class GprPreviewInk;
class GprRaster;
class GprRenderingGuard;
class GprShadingDomainTables;
template <typename T>
class GTable;

// A page, or a form standing for a selection of objects, rendered into the channels of a
// process colour space plus one channel per spot ink, over a background colour. Pixels are not
// rendered when the image is built but band by band while they are read: the image holds at
// most one band and renders the band of the next pixel asked for. Pixel index = y x width + x,
// pixel (0, 0) top left; each pixel has the process components, then one value per spot ink in
// the ink map's order, and a (shape, opacity) pair, all in 0..1.
//
// Neither copied nor shared; streams over the image keep a plain pointer to it.
class GprRenderedImage {
public:
    // The budget of colour values of one band (about 160 MiB of doubles).
    static constexpr int64_t kBandValueBudget = 20971520;
    // The budget BandRectangle splits by: kBandValueBudget, or a smaller one a test or benchmark
    // sets to render a page in many bands (a value below 1 restores the default).
    static void SetBandValueBudget(int64_t budget);
    static int64_t GetBandValueBudget();

    // A rendering guard handed to the image: an owned one passes to the image (the holder's
    // flag is cleared); a borrowed one must outlive the image.
    struct GuardHolder {
        GprRenderingGuard* mGuard = nullptr;
        bool mOwned = false;
    };

    // Pixel rectangle of the band that holds a pixel (x1 and y1 exclusive): whole rows while a
    // row of channelCount values per pixel fits the budget, else a piece of the pixel's row. The
    // band starts at the pixel's row (or, for a piece, at the pixel); the rows (columns) from
    // there to the end are split into as few bands as the budget allows, of even sizes.
    static GRectBase<int32_t> BandRectangle(int64_t pixel, int32_t width, int32_t height,
                                            int32_t channelCount);
    // Pixel size of a box through the base matrix (box to pixels).
    static void PixelSize(const GRectBase<double>& box, const GprResolutionSettings& settings,
                          int32_t& width, int32_t& height);
    // The base matrix: the box's top-left corner to pixel (0, 0), y downwards.
    static GMatrix BaseMatrix(const GRectBase<double>& box, const GprResolutionSettings& settings);

    // The box is in the page's default coordinates after rotation and user unit (GOPage::GetBox
    // in page-matrix space). The colour space is the background colour's; a colour without a value
    // gives an image without background colour. options: the missing-glyph tolerance and the
    // conversion tolerance bytes (null: both clear).
    GprRenderedImage(GOPage* page, const GRectBase<double>& box,
                     const GprResolutionSettings& settings, const GOColorSpec& background,
                     int32_t antiAliasing, const uint8_t* options, GuardHolder& guard);
    // DeviceCMYK over white paper (0, 0, 0, 0).
    GprRenderedImage(GOPage* page, const GRectBase<double>& box,
                     const GprResolutionSettings& settings, int32_t antiAliasing,
                     const uint8_t* options, GuardHolder& guard);
    // A form placed by the matrix; the box is in the coordinates the form is placed in.
    GprRenderedImage(GOForm* form, const GMatrix& placement, const GRectBase<double>& box,
                     const GprResolutionSettings& settings, const GOColorSpec& background,
                     int32_t antiAliasing, const uint8_t* options, GuardHolder& guard);
    ~GprRenderedImage();
    GprRenderedImage(const GprRenderedImage&) = delete;
    GprRenderedImage& operator=(const GprRenderedImage&) = delete;

    void GetPixelSize(int32_t& width, int32_t& height) const;
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    int64_t GetPixelCount() const { return int64_t(mWidth) * mHeight; }
    // A new reference; null for a form image.
    GSharedObject<GOPage> GetPage() const;
    GOForm* GetForm() const { return mForm; }
    GSharedObject<GOColorSpaceResource> GetColorSpace() const;
    const GMatrix& GetRenderMatrix() const { return mRenderMatrix; }
    // Pixels back to the box's coordinates; for page images.
    GMatrix GetImageMatrix() const;
    // Null without a background colour.
    const GOColorValue* GetBackgroundColor() const { return mBackground.get(); }
    // The second option byte: colour conversions fall back to plain device conversion when a
    // managed converter cannot be built.
    bool GetConversionTolerance() const { return mOptions[1] != 0; }
    // The ink map, gathered from the page or form on first use.
    GSharedObject<GprInkChannelMap> GetInkChannelMap();
    // Colour values of the pixel indices [first, end), pixel after pixel, into the emptied table.
    void ReadColorValues(int64_t first, int64_t end, GTable<double>& values);
    // (shape, opacity) pairs of the same pixels.
    void ReadShapeOpacity(int64_t first, int64_t end, GTable<double>& values);
    // The colour values of the pixel indices [first, end) where the bands hold them: visit is
    // called for each run of pixels one band holds, in pixel order, with the run's values (the
    // stride of GetStride per pixel) and its pixel count; for a run whose pixels all hold the
    // band's initial pixel, repeated is set and values holds that one pixel's values. The
    // values last until the next call of visit. A row not flattened yet is flattened into a
    // row of copies and visited there, its planes left for the readers of whole planes to
    // flatten: the planes are not written again for the read. source is -1, or, for a run of
    // a row sharing its values with other rows, a number that another run of the same pixel
    // count has (in any call, while the image lasts) only where it holds the same values.
    using ColorRunVisitor = void (*)(void* context, const double* values, int32_t pixels,
                                     bool repeated, int64_t source);
    // With visitRow given, a run of a row not flattened yet (between its holes) goes to it instead
    // of visit, with the band, the row and its columns xFrom..xTo-1 and the paper to flatten
    // them on (GprRaster::FlattenedRowValues), and the run's source as visit would have it.
    using ColorRowVisitor = void (*)(void* context, const GprRaster& band, int32_t y, int32_t xFrom,
                                     int32_t xTo, const double* paper, int64_t source);
    void VisitColorValues(int64_t first, int64_t end, ColorRunVisitor visit, void* context,
                          ColorRowVisitor visitRow = nullptr);
    // The values (GetStride of them) of the initial pixel when none of the pixel indices
    // [first, end) of one band is written, all of them reading as that pixel (VisitColorValues
    // visits them as its repeats); else null. The band that holds first becomes the band held.
    // The values last while the band is held. With runEnd given, a run found sets it to the end
    // of the pixels from first on that read as that pixel (at most the band's end).
    const double* FindUnwrittenRun(int64_t first, int64_t end, int64_t* runEnd = nullptr);
    // Whether VisitColorValues flattens rows into copies as it reads them (on, the default) or
    // flattens them in the band's planes first (off); the same values either way.
    static void SetRowCopiesOnRead(bool on);
    // Whether VisitColorValues, flattening rows into copies, asks for the next row's written
    // values to be fetched from memory before it flattens a row, where that row is broken by
    // holes (on, the default), or not (off); the same values either way.
    static void SetPrefetchedRows(bool on);
    // Whether the band that holds a pixel is found by the run of pixel indices the band holds
    // (on, the default: whole rows, or a piece of one row, are one run of indices) or by the
    // pixel's row and column worked out again at every read (off); the same bands either way.
    static void SetBandSpanLookup(bool on);
    // The objects the bands rendered so far left out because they could not be painted, each
    // once; a page rendered without omissions has none.
    const std::vector<GprOmission>& GetOmissions() const { return mOmissions->GetOmissions(); }
    // The installed fonts that stood in for fonts the file neither embeds nor the machine has
    // under their names, once per font.
    const std::vector<GprFontSubstitution>& GetSubstitutions() const {
        return mOmissions->GetSubstitutions();
    }
    // The band held, or null, its rows all flattened; for tests.
    const GprRaster* GetBand() const;
    // How many bands were rendered so far; for tests.
    int32_t GetBandRenderCount() const { return mBandRenderCount; }
    // How many bands had to be rendered again with the colours of their opaque image runs in
    // their planes (GprRenderBand); for tests.
    int32_t GetBandRestartCount() const { return mBandRestartCount; }
    // The glyph cache the bands share, made with the image over the process's glyph store while
    // GprGlyphCoverageCache is enabled (else null); for tests.
    const GprGlyphCoverageCache* GetGlyphCache() const { return mGlyphCache.Get(); }
    // The store of function-based shadings' domain tables the bands share, made with the image
    // while SetShadingTablesAcrossBands allows (else null); for tests.
    const GprShadingDomainTables* GetShadingDomainTables() const {
        return mShadingDomainTables.get();
    }
    // Whether the bands of an image share one store of function-based shadings' domain tables
    // (the default), so that a shading met in several bands converts its table's colours once,
    // or each band keeps its own, as a reference for tests; the pixels are the same.
    static void SetShadingTablesAcrossBands(bool on) { sShadingTablesAcrossBands = on; }
    // The footprint caches of images the bands share, made with the image while
    // SetFootprintsAcrossBands allows (else null); for tests.
    const GprFootprintCacheSet* GetFootprints() const { return mFootprints.Get(); }
    // Whether the bands of an image share one set of images' footprint caches (the default), so
    // that an image drawn in several bands rasterises its footprints once, or each band makes
    // its own, as a reference for tests; the caches are pure functions of the sample steps, the
    // pixels the same.
    static void SetFootprintsAcrossBands(bool on) { sFootprintsAcrossBands = on; }

private:
    void InitialiseCommon(const GRectBase<double>& box, const GprResolutionSettings& settings,
                          int32_t antiAliasing, const uint8_t* options, GuardHolder& guard);
    void SetBackground(const GOColorSpec& background);
    // Makes the band that holds the pixel the band held. spanColorsRead: the reader takes the
    // band's rows through GprRaster::FlattenedRowBytes alone, so that the band may leave the
    // colours of opaque image runs out of its plane (GprRenderBand); every other reader gets a
    // band that holds them all, rendered again where the band held leaves some out.
    void EnsureBand(int64_t pixel, bool spanColorsRead = false);
    void DropBand();
    // Notes the pixel indices [mBandFirst, mBandEnd) of the band held when they are one run
    // (else the span is empty and the band is found by rows and columns).
    void SetBandSpan();
    // The band held holds the pixel: a span's bounds, else the band's rectangle.
    bool BandHolds(int64_t pixel) const;
    // The pixel's index among the band's pixels.
    int64_t BandOffset(int64_t pixel) const;
    GOTransparencyGroup* GetGroup() const;
    // Calls visit(band, from, to) for each run of the pixels [first, end) one band holds.
    template <typename Visit>
    void WalkBands(int64_t first, int64_t end, bool spanColorsRead, Visit visit);
    template <typename Append>
    void ReadPixels(int64_t first, int64_t end, GTable<double>& values, Append append);
    // Flattens the band's rows y0..y1-1 that the band rendering left to the reader and are not
    // flattened yet; every row with whole set.
    void FlattenBandRows(int32_t y0, int32_t y1) const;
    void FlattenWholeBand() const { FlattenBandRows(INT32_MIN, INT32_MAX); }
    // The source VisitColorValues names a run of the band held by: the band's pixel index of
    // the run's first value (stored), -1 for none.
    int64_t SourceOf(int64_t stored) const;
    // VisitColorValues over a band whose rows are flattened as they are read, each row's
    // written columns not flattened yet through the row of copies.
    template <typename Visit>
    void VisitRowCopies(const GprRaster& band, int32_t from, int32_t to, Visit visit,
                        ColorRowVisitor visitRow, void* context);
    // Columns xFrom..xTo-1 of row y of VisitRowCopies around the row's holes (count pairs of
    // columns at holes, GprRaster::GetRowHoles): the holes visited as repeats of the flattened
    // initial pixel, the columns between them flattened into the copies.
    template <typename Visit>
    void VisitAroundHoles(const GprRaster& band, int32_t y, int32_t xFrom, int32_t xTo,
                          const int32_t* holes, int32_t count, Visit& visit,
                          ColorRowVisitor visitRow, void* context);

    GSharedObject<GOPage> mPage;
    GOForm* mForm;
    GMatrix mRenderMatrix;
    int32_t mWidth;
    int32_t mHeight;
    GSharedObject<GOColorSpaceResource> mColorSpace;
    std::unique_ptr<GOColorValue> mBackground;
    uint8_t mOptions[2];
    int32_t mAntiAliasing;
    GprRenderingGuard* mGuard;
    bool mOwnsGuard;
    GSharedObject<GprInkChannelMap> mInkMap;
    bool mOwnsBand;
    GprRaster* mBand;
    int64_t mBandFirst = 0;
    int64_t mBandEnd = 0;
    // The row of the band FindUnwrittenRun looked at last and its first pixel's offset in the
    // band: reads go row after row, and the next row follows without a division.
    int32_t mLookedRow = 0;
    int64_t mLookedRowStart = 0;
    // The band's rows are flattened as they are read, each just before its first read, while
    // the read-out takes it from the caches: per row of the band, whether it is.
    mutable GprBandRowFlattening mRowFlattening;
    mutable std::vector<uint8_t> mFlattenedRows;
    // The flattened copies of the row VisitColorValues visits, and the source it names them
    // by (-1: none).
    std::vector<double> mRowCopies;
    int64_t mRowCopiesSource = -1;
    int32_t mBandRenderCount;
    int32_t mBandRestartCount = 0;
    // Whether the bands read into bytes alone may still leave the colours of their opaque image
    // runs out of their planes: no longer once a band had to be rendered again with them.
    bool mSpanColorsLeft = true;
    GSharedObject<GprOmissionLog> mOmissions;
    // Glyphs are found once for all the bands rather than again in every band.
    GSharedObject<GprGlyphCoverageCache> mGlyphCache;
    // Likewise the domain tables of function-based shadings.
    std::shared_ptr<GprShadingDomainTables> mShadingDomainTables;
    static bool sShadingTablesAcrossBands;
    // Likewise the footprint caches of images (bounded by the set, freed with the image).
    GSharedObject<GprFootprintCacheSet> mFootprints;
    static bool sFootprintsAcrossBands;
    static int64_t sBandValueBudget;
};

// Copies of the image's spot inks, in the ink map's order, replace the list's contents.
void GetPreviewInks(GprRenderedImage& image, GTable<GprPreviewInk>& inks);
