#include "graphics/render/GprRenderedImage.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "graphics/render/GprBandHolder.h"
#include "graphics/render/GprBandRendering.h"
#include "graphics/render/GprFootprintCacheSet.h"
#include "graphics/render/GprGlyphCoverageCache.h"
#include "graphics/render/GprModule.h"
#include "graphics/render/GprPreviewInk.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderingGuard.h"
#include "graphics/render/GprShadingDomainTables.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

bool sRowCopiesOnRead = true;
bool sPrefetchedRows = true;
bool sBandSpanLookup = true;

// Asks for the written colour values of row y (within the band) between its holes to be
// fetched: the rows of a band are read long after they were composited, from memory, and the
// next row's values arrive while a row is flattened. Only rows broken by holes (the images of a
// row apart) are asked for: their short runs are not foreseen by the processor's own fetching of
// what is read in order, which serves the other rows as well without the requests.
void PrefetchStoredRow(const GprRaster& band, int32_t y) {
    const GRectBase<int32_t>& b = band.GetBounds();
    const int32_t* holes = nullptr;
    int32_t count = 0;
    band.GetRowHoles(y, holes, count);
    if (count == 0)
        return;
    const int32_t stored = band.GetStoredRow(y);
    int32_t w0 = b.mX0;
    int32_t w1 = b.mX1;
    band.GetWrittenColumns(y, w0, w1);
    const int32_t stride = band.GetStride();
    const double* row =
        band.GetStoredColorValues() + int64_t(stored - b.mY0) * (b.mX1 - b.mX0) * stride;
    const auto fetch = [&](int32_t from, int32_t to) {
        const char* values = reinterpret_cast<const char*>(row + int64_t(from - b.mX0) * stride);
        const int64_t bytes = int64_t(to - from) * stride * int64_t(sizeof(double));
        for (int64_t at = 0; at < bytes; at += 64)
            __builtin_prefetch(values + at);
    };
    int32_t x = w0;
    for (int32_t k = 0; k < count; ++k) {
        fetch(x, holes[2 * k]);
        x = holes[2 * k + 1];
    }
    fetch(x, w1);
}

// The most values the flattened copies of a row hold at a time (512 KiB, within the caches).
constexpr int32_t kRowCopyValues = 65536;

// Truncation toward zero of extent + 0.5, at least 1; an infinite extent or none that is a
// number gives 1, a finite one beyond the 32-bit range saturates instead of overflowing.
int32_t RenderedImagePixelExtent(double extent) {
    const double rounded = extent + 0.5;
    if (!(rounded >= 1.0) || std::isinf(rounded))
        return 1;
    if (rounded >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

// Splits the band's pixel indices [from, to) into runs of written pixels, in place, and runs
// of the initial pixel (repeated): visit(values, pixels, repeated, stored). Written runs of
// successive rows that meet are one run. A run of a row whose values lie in another row's planes
// has the band's pixel index of its first value as stored, every other run -1.
template <typename Visit>
void BandRunsOfRows(const GprRaster& band, int32_t from, int32_t to, Visit visit) {
    const GRectBase<int32_t>& b = band.GetBounds();
    const int32_t width = b.mX1 - b.mX0;
    const int32_t stride = band.GetStride();
    const double* initial = band.GetUnwrittenPixel();
    // The written plane is read where it lies: the accessor would write everything out.
    const double* plane = band.GetStoredColorValues();
    int32_t runStart = from;
    int32_t runEnd = from;
    auto flush = [&] {
        if (runEnd > runStart)
            visit(plane + int64_t(runStart) * stride, runEnd - runStart, false, int64_t(-1));
        runStart = runEnd;
    };
    int32_t i = from;
    while (i < to) {
        const int32_t row = i / width;
        const int32_t rowEnd = std::min(to, (row + 1) * width);
        int32_t w0 = 0;
        int32_t w1 = 0;
        band.GetWrittenColumns(b.mY0 + row, w0, w1);
        const int32_t a = row * width + (w0 - b.mX0);
        const int32_t c = row * width + (w1 - b.mX0);
        // [i, rowEnd) splits into unwritten [i, a), written [a, c), unwritten [c, rowEnd).
        const int32_t writtenFrom = std::max(i, a);
        const int32_t writtenTo = std::min(rowEnd, c);
        if (writtenFrom >= writtenTo) {
            flush();
            visit(initial, rowEnd - i, true, int64_t(-1));
            runStart = runEnd = rowEnd;
        } else {
            if (writtenFrom > i) {
                flush();
                visit(initial, writtenFrom - i, true, int64_t(-1));
                runStart = runEnd = writtenFrom;
            }
            const int32_t stored = band.GetStoredRow(b.mY0 + row) - b.mY0;
            if (stored != row) {
                // Values another row's planes hold: a run of their own.
                flush();
                const int64_t storedPixel = int64_t(writtenFrom) + int64_t(stored - row) * width;
                visit(plane + storedPixel * stride, writtenTo - writtenFrom, false, storedPixel);
                runStart = writtenTo;
            }
            // The row's holes hold the initial pixel.
            const int32_t* holes = nullptr;
            int32_t holeCount = 0;
            band.GetRowHoles(b.mY0 + row, holes, holeCount);
            for (int32_t k = 0; k < holeCount; ++k) {
                const int32_t ha = std::max(writtenFrom, row * width + (holes[2 * k] - b.mX0));
                const int32_t hb = std::min(writtenTo, row * width + (holes[2 * k + 1] - b.mX0));
                if (ha >= hb)
                    continue;
                runEnd = ha;
                flush();
                visit(initial, hb - ha, true, int64_t(-1));
                runStart = runEnd = hb;
            }
            runEnd = writtenTo;
            if (writtenTo < rowEnd) {
                flush();
                visit(initial, rowEnd - writtenTo, true, int64_t(-1));
                runStart = runEnd = rowEnd;
            }
        }
        i = rowEnd;
    }
    flush();
}

} // namespace

GRectBase<int32_t> GprRenderedImage::BandRectangle(int64_t pixel, int32_t width, int32_t height,
                                                   int32_t channelCount) {
    const int64_t n = std::max<int64_t>(channelCount, 1);
    const int64_t row = pixel / width;
    const int64_t column = pixel % width;
    // The rows (or columns) left from the pixel on, in as few bands as the budget allows, all of
    // one size but the last, which is at most one smaller: each band then fits the storage the
    // band before it leaves in the plane keep, rather than a short last band taking the storage
    // of a full one and handing most of its pages back, to be faulted in again by the next
    // render's first band. No band is larger than the budget allows.
    const auto evenly = [](int64_t left, int64_t most) {
        most = std::max<int64_t>(most, 1);
        const int64_t bands = std::max<int64_t>((left + most - 1) / most, 1);
        return (left + bands - 1) / bands;
    };
    const int64_t budget = sBandValueBudget;
    if (int64_t(width) * n <= budget) {
        const int64_t rows = evenly(height - row, budget / (int64_t(width) * n));
        return GRectBase<int32_t>(0, int32_t(row), width, int32_t(row + rows));
    }
    const int64_t columns = evenly(width - column, budget / n);
    return GRectBase<int32_t>(int32_t(column), int32_t(row), int32_t(column + columns),
                              int32_t(row + 1));
}

GMatrix GprRenderedImage::BaseMatrix(const GRectBase<double>& box,
                                     const GprResolutionSettings& settings) {
    if (settings.HasFixedSize()) {
        const double boxWidth = box.mX1 - box.mX0;
        const double boxHeight = box.mY1 - box.mY0;
        // An unbounded extent scales by 0.
        const double sx = std::isfinite(boxWidth) ? settings.mWidth / boxWidth : 0.0;
        const double sy = std::isfinite(boxHeight) ? settings.mHeight / boxHeight : 0.0;
        return GMatrix(sx, 0, 0, -sy, -box.mX0 * sx, box.mY1 * sy);
    }
    const double scale = settings.mResolution / 72.0;
    return GMatrix(scale, 0, 0, -scale, -box.mX0 * scale, box.mY1 * scale);
}

void GprRenderedImage::PixelSize(const GRectBase<double>& box,
                                 const GprResolutionSettings& settings, int32_t& width,
                                 int32_t& height) {
    if (settings.HasFixedSize()) {
        width = settings.mWidth;
        height = settings.mHeight;
        return;
    }
    GRectBase<double> mapped = box;
    mapped.Transform(BaseMatrix(box, settings));
    width = RenderedImagePixelExtent(mapped.mX1 - mapped.mX0);
    height = RenderedImagePixelExtent(mapped.mY1 - mapped.mY0);
}

GprRenderedImage::GprRenderedImage(GOPage* page, const GRectBase<double>& box,
                                   const GprResolutionSettings& settings,
                                   const GOColorSpec& background, int32_t antiAliasing,
                                   const uint8_t* options, GuardHolder& guard)
    : mPage(page), mForm(nullptr) {
    InitialiseCommon(box, settings, antiAliasing, options, guard);
    SetBackground(background);
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    mRenderMatrix = pageMatrix;
    mRenderMatrix.Concat(BaseMatrix(box, settings));
}

GprRenderedImage::GprRenderedImage(GOPage* page, const GRectBase<double>& box,
                                   const GprResolutionSettings& settings, int32_t antiAliasing,
                                   const uint8_t* options, GuardHolder& guard)
    : mPage(page), mForm(nullptr) {
    InitialiseCommon(box, settings, antiAliasing, options, guard);
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    SetBackground(GOColorSpec(cmyk, std::make_unique<GOColorNValue>(4)));
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    mRenderMatrix = pageMatrix;
    mRenderMatrix.Concat(BaseMatrix(box, settings));
}

GprRenderedImage::GprRenderedImage(GOForm* form, const GMatrix& placement,
                                   const GRectBase<double>& box,
                                   const GprResolutionSettings& settings,
                                   const GOColorSpec& background, int32_t antiAliasing,
                                   const uint8_t* options, GuardHolder& guard)
    : mForm(form) {
    InitialiseCommon(box, settings, antiAliasing, options, guard);
    SetBackground(background);
    GMatrix elementInverse;
    form->GetMatrix().Inverted(elementInverse);
    GMatrix formMatrix;
    form->GetFormMatrix(formMatrix);
    GMatrix formInverse;
    formMatrix.Inverted(formInverse);
    mRenderMatrix = elementInverse;
    mRenderMatrix.Concat(formInverse);
    mRenderMatrix.Concat(placement);
    mRenderMatrix.Concat(BaseMatrix(box, settings));
}

bool GprRenderedImage::sShadingTablesAcrossBands = true;
bool GprRenderedImage::sFootprintsAcrossBands = true;
int64_t GprRenderedImage::sBandValueBudget = GprRenderedImage::kBandValueBudget;

void GprRenderedImage::SetBandValueBudget(int64_t budget) {
    sBandValueBudget = budget < 1 ? kBandValueBudget : budget;
}

int64_t GprRenderedImage::GetBandValueBudget() {
    return sBandValueBudget;
}

void GprRenderedImage::InitialiseCommon(const GRectBase<double>& box,
                                        const GprResolutionSettings& settings, int32_t antiAliasing,
                                        const uint8_t* options, GuardHolder& guard) {
    PixelSize(box, settings, mWidth, mHeight);
    mWidth = std::max(mWidth, 1);
    mHeight = std::max(mHeight, 1);
    mOptions[0] = options ? options[0] : 0;
    mOptions[1] = options ? options[1] : 0;
    mAntiAliasing = antiAliasing;
    if (GprGlyphCoverageCache::IsEnabled())
        mGlyphCache = new GprGlyphCoverageCache(GprGlyphCoverageStore::Shared());
    if (sShadingTablesAcrossBands)
        mShadingDomainTables = std::make_shared<GprShadingDomainTables>();
    if (sFootprintsAcrossBands)
        mFootprints = new GprFootprintCacheSet;
    mGuard = guard.mGuard;
    mOwnsGuard = guard.mOwned;
    guard.mOwned = false;
    mOwnsBand = false;
    mBand = nullptr;
    mBandRenderCount = 0;
    mOmissions = GSharedObject<GprOmissionLog>(new GprOmissionLog);
}

void GprRenderedImage::SetBackground(const GOColorSpec& background) {
    mColorSpace = background.GetColorSpace();
    if (background.GetValue())
        mBackground = background.GetValue()->Clone();
}

GprRenderedImage::~GprRenderedImage() {
    DropBand();
    mInkMap = nullptr;
    if (mOwnsGuard)
        delete mGuard;
}

void GprRenderedImage::GetPixelSize(int32_t& width, int32_t& height) const {
    width = mWidth;
    height = mHeight;
}

GSharedObject<GOPage> GprRenderedImage::GetPage() const {
    return mPage;
}

GSharedObject<GOColorSpaceResource> GprRenderedImage::GetColorSpace() const {
    return mColorSpace;
}

GMatrix GprRenderedImage::GetImageMatrix() const {
    GMatrix matrix;
    mRenderMatrix.Inverted(matrix);
    if (!mPage.IsNull()) {
        GMatrix pageMatrix;
        mPage->GetPageMatrix(pageMatrix);
        matrix.Concat(pageMatrix);
    }
    return matrix;
}

GSharedObject<GprInkChannelMap> GprRenderedImage::GetInkChannelMap() {
    if (mInkMap.IsNull()) {
        GTable<GSharedObject<GOColorSpaceResource>> gathered;
        GprGatherSpaces(mPage.Get(), mForm, gathered);
        GTable<GOColorSpaceResource*> spaces;
        for (int32_t i = 0; i < gathered.GetCount(); ++i)
            spaces.Append(gathered[i].Get());
        mInkMap = new GprInkChannelMap(spaces);
    }
    return mInkMap;
}

GOTransparencyGroup* GprRenderedImage::GetGroup() const {
    if (!mPage.IsNull())
        return mPage.Get();
    return mForm;
}

void GprRenderedImage::DropBand() {
    if (mOwnsBand)
        delete mBand;
    mBand = nullptr;
    mOwnsBand = false;
    mBandFirst = mBandEnd = 0;
    mLookedRow = 0;
    mLookedRowStart = 0;
    mRowFlattening.mRowsPending = false;
    mFlattenedRows.clear();
}

void GprRenderedImage::FlattenBandRows(int32_t y0, int32_t y1) const {
    if (!mBand || !mRowFlattening.mRowsPending)
        return;
    const GRectBase<int32_t>& bounds = mBand->GetBounds();
    y0 = std::max(y0, bounds.mY0);
    y1 = std::min(y1, bounds.mY1);
    // Runs of rows not flattened yet, each in one call.
    for (int32_t y = y0; y < y1;) {
        if (mFlattenedRows[size_t(y - bounds.mY0)]) {
            ++y;
            continue;
        }
        int32_t end = y;
        while (end < y1 && !mFlattenedRows[size_t(end - bounds.mY0)])
            mFlattenedRows[size_t(end++ - bounds.mY0)] = 1;
        mBand->FlattenRows(y, end, mRowFlattening.mPaper.data());
        y = end;
    }
    if (y0 <= bounds.mY0 && y1 >= bounds.mY1)
        mRowFlattening.mRowsPending = false;
}

const GprRaster* GprRenderedImage::GetBand() const {
    if (mBand && mBand->HasSpanColorsLeft()) {
        // The band's readers take every colour from the plane.
        const GRectBase<int32_t>& b = mBand->GetBounds();
        const_cast<GprRenderedImage*>(this)->EnsureBand(int64_t(b.mY0) * mWidth + b.mX0);
    }
    FlattenWholeBand();
    return mBand;
}

void GprRenderedImage::SetBandSpan() {
    mBandFirst = mBandEnd = 0;
    if (!mBand || !sBandSpanLookup)
        return;
    const GRectBase<int32_t>& b = mBand->GetBounds();
    if (b.mY1 <= b.mY0 || b.mX1 <= b.mX0)
        return;
    if (b.mY1 - b.mY0 == 1 || (b.mX0 == 0 && b.mX1 == mWidth)) {
        mBandFirst = int64_t(b.mY0) * mWidth + b.mX0;
        mBandEnd = int64_t(b.mY1 - 1) * mWidth + b.mX1;
    }
}

bool GprRenderedImage::BandHolds(int64_t pixel) const {
    if (mBandEnd > mBandFirst)
        return pixel >= mBandFirst && pixel < mBandEnd;
    const int64_t row = pixel / mWidth;
    const int64_t column = pixel % mWidth;
    const GRectBase<int32_t>& bounds = mBand->GetBounds();
    return row >= bounds.mY0 && row < bounds.mY1 && column >= bounds.mX0 && column < bounds.mX1;
}

int64_t GprRenderedImage::BandOffset(int64_t pixel) const {
    if (mBandEnd > mBandFirst)
        return pixel - mBandFirst;
    const GRectBase<int32_t>& bounds = mBand->GetBounds();
    const int64_t row = pixel / mWidth;
    const int64_t column = pixel % mWidth;
    return (row - bounds.mY0) * int64_t(bounds.mX1 - bounds.mX0) + (column - bounds.mX0);
}

void GprRenderedImage::EnsureBand(int64_t pixel, bool spanColorsRead) {
    if (mBand && (!BandHolds(pixel) || (!spanColorsRead && mBand->HasSpanColorsLeft())))
        DropBand();
    if (mBand)
        return;
    const GSharedObject<GprInkChannelMap> inkMap = GetInkChannelMap();
    const int32_t channels =
        GprProcessSpace(mColorSpace.Get()).GetComponentCount() + inkMap->GetSpotCount();
    const GRectBase<int32_t> rect = BandRectangle(pixel, mWidth, mHeight, channels);
    if (mGuard)
        mGuard->Begin();
    GprBandHolder band;
    std::exception_ptr kept;
    try {
        ++mBandRenderCount;
        // A page whose band had to be rendered again for its span colours keeps them in the
        // planes of its later bands: such pages paint over their images band after band.
        const bool leave = spanColorsRead && mSpanColorsLeft;
        GprRenderBand(band, *GetGroup(), mRenderMatrix, rect, mColorSpace.Get(), mBackground.get(),
                      inkMap, mOptions, mAntiAliasing, &mOmissions, &mRowFlattening, &mGlyphCache,
                      &mShadingDomainTables, &mFootprints, leave ? &mSpanColorsLeft : nullptr);
        if (leave && !mSpanColorsLeft)
            ++mBandRestartCount;
    } catch (...) {
        if (mGuard) {
            try {
                mGuard->End();
            } catch (const GException&) {
                // The rendering's own failure is the one that counts.
            }
        }
        throw;
    }
    if (mGuard) {
        try {
            mGuard->End();
        } catch (const GException&) {
            kept = std::current_exception();
        }
    }
    mOwnsBand = band.IsOwned();
    mBand = band.Release();
    SetBandSpan();
    if (mBand && mRowFlattening.mRowsPending)
        mFlattenedRows.assign(size_t(mBand->GetHeight()), 0);
    else
        mRowFlattening.mRowsPending = false;
    if (kept)
        std::rethrow_exception(kept);
}

template <typename Visit>
void GprRenderedImage::WalkBands(int64_t first, int64_t end, bool spanColorsRead, Visit visit) {
    end = std::min(end, GetPixelCount());
    while (first < end) {
        EnsureBand(first, spanColorsRead);
        const int64_t offset = BandOffset(first);
        const int64_t count = std::min<int64_t>(end - first, mBand->GetPixelCount() - offset);
        if (count <= 0)
            break;
        visit(*mBand, int32_t(offset), int32_t(offset + count));
        first += count;
    }
}

template <typename Append>
void GprRenderedImage::ReadPixels(int64_t first, int64_t end, GTable<double>& values,
                                  Append append) {
    values.RemoveAll();
    WalkBands(first, end, false, [&](const GprRaster& band, int32_t from, int32_t to) {
        // The readers of whole planes take the band flattened throughout.
        FlattenWholeBand();
        append(band, from, to, values);
    });
}

void GprRenderedImage::SetRowCopiesOnRead(bool on) {
    sRowCopiesOnRead = on;
}

void GprRenderedImage::SetPrefetchedRows(bool on) {
    sPrefetchedRows = on;
}

void GprRenderedImage::SetBandSpanLookup(bool on) {
    sBandSpanLookup = on;
}

int64_t GprRenderedImage::SourceOf(int64_t stored) const {
    return stored < 0 ? -1 : (int64_t(mBandRenderCount) << 32) | stored;
}

template <typename Visit>
void GprRenderedImage::VisitAroundHoles(const GprRaster& band, int32_t y, int32_t xFrom,
                                        int32_t xTo, const int32_t* holes, int32_t count,
                                        Visit& visit, ColorRowVisitor visitRow, void* context) {
    const int32_t stride = band.GetStride();
    const double* paper = mRowFlattening.mPaper.data();
    const auto flattened = [&](int32_t a, int32_t b) {
        if (a >= b)
            return;
        if (visitRow) {
            visitRow(context, band, y, a, b, paper, int64_t(-1));
            return;
        }
        mRowCopies.resize(size_t(b - a) * size_t(stride));
        band.FlattenedRowValues(y, a, b, paper, mRowCopies.data());
        visit(mRowCopies.data(), b - a, false, int64_t(-1));
    };
    // The copies no longer hold the run of a shared row they were named by.
    mRowCopiesSource = -1;
    int32_t x = xFrom;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t a = std::max(x, holes[2 * k]);
        const int32_t b = std::min(xTo, holes[2 * k + 1]);
        if (a >= b)
            continue;
        flattened(x, a);
        visit(band.GetUnwrittenPixel(), b - a, true, int64_t(-1));
        x = b;
    }
    flattened(x, xTo);
}

template <typename Visit>
void GprRenderedImage::VisitRowCopies(const GprRaster& band, int32_t from, int32_t to, Visit visit,
                                      ColorRowVisitor visitRow, void* context) {
    const GRectBase<int32_t>& bounds = band.GetBounds();
    const int32_t width = bounds.mX1 - bounds.mX0;
    const int32_t stride = band.GetStride();
    const double* initial = band.GetUnwrittenPixel();
    const double* paper = mRowFlattening.mPaper.data();
    // Runs of rows flattened already are visited in the planes, as they lie.
    auto visitPlanes = [&](int32_t a, int32_t b) {
        if (!band.HasUnwrittenPixels()) {
            visit(band.GetStoredColorValues() + int64_t(a) * stride, b - a, false, -1);
            return;
        }
        BandRunsOfRows(band, a, b,
                       [&](const double* run, int32_t pixels, bool repeated, int64_t stored) {
                           visit(run, pixels, repeated, SourceOf(stored));
                       });
    };
    int32_t flattenedFrom = from;
    for (int32_t i = from; i < to;) {
        const int32_t row = i / width;
        const int32_t rowEnd = std::min(to, (row + 1) * width);
        if (mFlattenedRows[size_t(row)]) {
            i = rowEnd;
            continue;
        }
        if (flattenedFrom < i)
            visitPlanes(flattenedFrom, i);
        const int32_t y = bounds.mY0 + row;
        int32_t w0 = bounds.mX0;
        int32_t w1 = bounds.mX1;
        if (band.HasUnwrittenPixels())
            band.GetWrittenColumns(y, w0, w1);
        if (sPrefetchedRows && y + 1 < bounds.mY1)
            PrefetchStoredRow(band, y + 1);
        // [i, rowEnd) splits into unwritten [i, a), written [a, c), unwritten [c, rowEnd).
        const int32_t a = std::max(i, row * width + (w0 - bounds.mX0));
        const int32_t c = std::min(rowEnd, row * width + (w1 - bounds.mX0));
        if (a >= c) {
            visit(initial, rowEnd - i, true, -1);
        } else {
            if (a > i)
                visit(initial, a - i, true, -1);
            // The copies hold a piece of the row at a time, however wide the band is.
            const int32_t piece = std::max(kRowCopyValues / std::max(stride, 1), 1);
            for (int32_t p = a, q = a; p < c; p = q) {
                q = c - p > piece ? p + piece : c;
                const int32_t x = bounds.mX0 + (p - row * width);
                // The rows sharing one row's values give the same run wherever its columns are
                // the same: the band and the stored pixel name it. The copies of the run before
                // are those of this one when it has the same name and length.
                const int64_t stored =
                    int64_t(band.GetStoredRow(y) - bounds.mY0) * width + (x - bounds.mX0);
                const int64_t source = band.IsRowShared(y) ? SourceOf(stored) : -1;
                const int32_t* holes = nullptr;
                int32_t holeCount = 0;
                band.GetRowHoles(y, holes, holeCount);
                if (holeCount > 0) {
                    VisitAroundHoles(band, y, x, x + (q - p), holes, holeCount, visit, visitRow,
                                     context);
                    continue;
                }
                if (visitRow) {
                    visitRow(context, band, y, x, x + (q - p), paper, source);
                    continue;
                }
                const size_t length = size_t(q - p) * size_t(stride);
                if (source < 0 || source != mRowCopiesSource || mRowCopies.size() != length) {
                    mRowCopies.resize(length);
                    band.FlattenedRowValues(y, x, x + (q - p), paper, mRowCopies.data());
                    mRowCopiesSource = source;
                }
                visit(mRowCopies.data(), q - p, false, source);
            }
            if (c < rowEnd)
                visit(initial, rowEnd - c, true, -1);
        }
        i = rowEnd;
        flattenedFrom = rowEnd;
    }
    if (flattenedFrom < to)
        visitPlanes(flattenedFrom, to);
}

void GprRenderedImage::VisitColorValues(int64_t first, int64_t end, ColorRunVisitor visit,
                                        void* context, ColorRowVisitor visitRow) {
    // A band read row by row into bytes may leave colours out of its plane.
    const bool bytesRead = visitRow && sRowCopiesOnRead;
    WalkBands(first, end, bytesRead, [&](const GprRaster& band, int32_t from, int32_t to) {
        if (sRowCopiesOnRead && mRowFlattening.mRowsPending) {
            VisitRowCopies(
                band, from, to,
                [&](const double* values, int32_t pixels, bool repeated, int64_t source) {
                    visit(context, values, pixels, repeated, source);
                },
                visitRow, context);
            return;
        }
        // A band's bounds are finite: its width without the unbounded rectangle's case.
        const GRectBase<int32_t>& bounds = band.GetBounds();
        const int32_t width = bounds.mX1 - bounds.mX0;
        FlattenBandRows(bounds.mY0 + from / width, bounds.mY0 + (to - 1) / width + 1);
        // The planes as they are: the unwritten pixels are visited as repeats of the initial
        // pixel, never written out for the read.
        if (!band.HasUnwrittenPixels()) {
            visit(context, band.GetStoredColorValues() + int64_t(from) * band.GetStride(),
                  to - from, false, -1);
            return;
        }
        BandRunsOfRows(band, from, to,
                       [&](const double* run, int32_t pixels, bool repeated, int64_t stored) {
                           visit(context, run, pixels, repeated, SourceOf(stored));
                       });
    });
}

const double* GprRenderedImage::FindUnwrittenRun(int64_t first, int64_t end, int64_t* runEnd) {
    if (first < 0 || first >= end || end > GetPixelCount())
        return nullptr;
    // The unwritten pixels and the written columns are read, never a colour of the plane.
    EnsureBand(first, true);
    if (mBandEnd <= mBandFirst || end > mBandEnd || !mBand->HasUnwrittenPixels())
        return nullptr;
    const GRectBase<int32_t>& bounds = mBand->GetBounds();
    const int64_t width = bounds.mX1 - bounds.mX0;
    const int64_t offset = first - mBandFirst;
    if (offset < mLookedRowStart || offset >= mLookedRowStart + 2 * width) {
        mLookedRow = int32_t(offset / width);
        mLookedRowStart = mLookedRow * width;
    } else if (offset >= mLookedRowStart + width) {
        ++mLookedRow;
        mLookedRowStart += width;
    }
    // The first written pixel from the first pixel on (the band's end when there is none), row
    // after row from the first pixel's: the columns between a row's first and last written
    // columns count as written. Without runEnd the rows past the last pixel's are not looked at.
    const int64_t bandPixels = mBandEnd - mBandFirst;
    const int64_t last = end - 1 - mBandFirst;
    int64_t stop = bandPixels;
    int64_t rowStart = mLookedRowStart;
    for (int32_t row = mLookedRow; rowStart < bandPixels; ++row, rowStart += width) {
        if (!runEnd && rowStart > last)
            break;
        int32_t w0 = 0;
        int32_t w1 = 0;
        mBand->GetWrittenColumns(bounds.mY0 + row, w0, w1);
        if (w0 >= w1)
            continue;
        const int64_t writtenFrom = rowStart + (w0 - bounds.mX0);
        const int64_t writtenTo = rowStart + (w1 - bounds.mX0);
        if (offset < writtenTo) {
            stop = std::max(offset, writtenFrom);
            break;
        }
    }
    if (stop <= last)
        return nullptr;
    if (runEnd)
        *runEnd = mBandFirst + stop;
    return mBand->GetUnwrittenPixel();
}

void GprRenderedImage::ReadColorValues(int64_t first, int64_t end, GTable<double>& values) {
    ReadPixels(first, end, values,
               [](const GprRaster& band, int32_t from, int32_t to, GTable<double>& out) {
                   band.AppendColorValues(from, to, out);
               });
}

void GprRenderedImage::ReadShapeOpacity(int64_t first, int64_t end, GTable<double>& values) {
    ReadPixels(first, end, values,
               [](const GprRaster& band, int32_t from, int32_t to, GTable<double>& out) {
                   band.AppendShapeOpacity(from, to, out);
               });
}

void GetPreviewInks(GprRenderedImage& image, GTable<GprPreviewInk>& inks) {
    inks.RemoveAll();
    const GSharedObject<GprInkChannelMap> map = image.GetInkChannelMap();
    for (int32_t i = 0; i < map->GetSpotCount(); ++i)
        inks.Append(map->GetSpotInk(i));
}
