// The object blender's shadings: shading elements and shading-pattern fills, their shape found
// three times finer than the device pixels and averaged down, their colour evaluated once per
// device pixel.
#include "graphics/functions/Exception.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "graphics/objectcolour/GOShadingFunctionConversion.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/RessImpl.h"
#include "graphics/raster/RessImpl_MRess.h"
#include "graphics/raster/RessImpl_Rect.h"
#include "graphics/raster/RessSpan.h"
#include "graphics/render/GprBlendModeCode.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprColorConversion.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprPaintTarget.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprShadingColorCache.h"
#include "graphics/render/GprShadingDomainTables.h"
#include "graphics/render/GprSimpleException.h"
#include "graphics/render/GprSoftMaskResult.h"
#include "graphics/shading/ColourValue.h"
#include "graphics/shading/FunctionFactory.h"
#include "graphics/shading/Shading.h"
#include "graphics/shading/ShadingImpl.h"
#include "graphics/shading/ShadingMeshRecords.h"
#include "graphics/shading/ShadingResolver.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOShadingImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int32_t kShadingSupersampling = 3;
constexpr int64_t kShadingBandBudget = 1048576;
constexpr double kShadingMaxTolerance = 0.005;
// The fewest wholly covered pixels of a span of covers composited as a piece of their own.
constexpr int32_t kShadingWholeCoverRun = 8;

// v x 3 in 32 bits, or the page is too complex to render.
int32_t ShadingScaled(int64_t v) {
    const int64_t scaled = v * kShadingSupersampling;
    if (scaled < std::numeric_limits<int32_t>::min() ||
        scaled > std::numeric_limits<int32_t>::max())
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    return int32_t(scaled);
}

int32_t ShadingFloorDiv(int32_t v, int32_t d) {
    return v >= 0 ? v / d : -((-int64_t(v) + d - 1) / d);
}

int32_t ShadingCeilDiv(int32_t v, int32_t d) {
    return v >= 0 ? int32_t((int64_t(v) + d - 1) / d) : -(-v / d);
}

// The runs of a region's fine rows, each row's asked of the region once and kept for the
// shape's passes over a band's rows [y0, y1); rows outside them are asked each time.
// Whether ShadingRegionRows reads a banded or rectangular region's runs where the region keeps
// them (the default) or copies each row's out through AppendRowSpans.
bool gShadingRegionRowsInPlace = true;

class ShadingRegionRows {
public:
    ShadingRegionRows(const GraphicsTools::Private::RessImpl& region, int64_t y0, int64_t y1)
        : mRegion(region), mY0(y0) {
        if (gShadingRegionRowsInPlace) {
            mBanded = dynamic_cast<const GraphicsTools::Private::RessImpl_MRess*>(&region);
            mRect = !mBanded && dynamic_cast<const GraphicsTools::Private::RessImpl_Rect*>(&region);
            mRectRun = {region.X0(), region.X1()};
        }
        if (!mBanded && !mRect)
            mRows.assign(size_t(std::max<int64_t>(y1 - y0, 0)), {-1, 0});
    }

    const GraphicsTools::Private::RessImpl& Region() const { return mRegion; }

    // The runs of row y as AppendRowSpans gives them: count of them from the pointer, valid
    // until the next call.
    const GraphicsTools::RessSpan* Runs(int32_t y, size_t& count) {
        if (mBanded)
            return mBanded->RowSpans(y, count);
        if (mRect) {
            count = y >= mRegion.Y0() && y < mRegion.Y1() ? 1 : 0;
            return &mRectRun;
        }
        const int64_t at = int64_t(y) - mY0;
        if (at < 0 || at >= int64_t(mRows.size())) {
            mScratch.clear();
            mRegion.AppendRowSpans(y, mScratch);
            count = mScratch.size();
            return mScratch.data();
        }
        std::pair<int64_t, size_t>& row = mRows[size_t(at)];
        if (row.first < 0) {
            row.first = int64_t(mRuns.size());
            mRegion.AppendRowSpans(y, mRuns);
            row.second = mRuns.size() - size_t(row.first);
        }
        count = row.second;
        return mRuns.data() + row.first;
    }

private:
    const GraphicsTools::Private::RessImpl& mRegion;
    const int64_t mY0;
    const GraphicsTools::Private::RessImpl_MRess* mBanded = nullptr;
    bool mRect = false;
    GraphicsTools::RessSpan mRectRun{0, 0};
    // Per row its first run in mRuns (-1: not asked yet) and their count.
    std::vector<std::pair<int64_t, size_t>> mRows;
    std::vector<GraphicsTools::RessSpan> mRuns;
    std::vector<GraphicsTools::RessSpan> mScratch;
};

// The runs of the region's fine row y within columns [x0, x1), in increasing x; none for a row
// outside the region. With rows, the region's runs are those the rows keep.
void ShadingRegionRuns(const GraphicsTools::Private::RessImpl& region, int32_t y, int32_t x0,
                       int32_t x1, std::vector<GraphicsTools::RessSpan>& found,
                       std::vector<GraphicsTools::RessSpan>& out,
                       ShadingRegionRows* rows = nullptr) {
    out.clear();
    if (y < region.Y0() || y >= region.Y1())
        return;
    if (rows) {
        size_t count = 0;
        const GraphicsTools::RessSpan* run = rows->Runs(y, count);
        for (size_t i = 0; i < count; ++i, ++run) {
            const int32_t a = std::max(run->x0, x0);
            const int32_t b = std::min(run->x1, x1);
            if (a < b)
                out.push_back({a, b});
        }
        return;
    }
    found.clear();
    region.AppendRowSpans(y, found);
    for (const GraphicsTools::RessSpan& run : found) {
        const int32_t a = std::max(run.x0, x0);
        const int32_t b = std::min(run.x1, x1);
        if (a < b)
            out.push_back({a, b});
    }
}

// The columns two lists of runs in increasing x share, in increasing x.
void ShadingCommonRuns(const std::vector<GraphicsTools::RessSpan>& a,
                       const std::vector<GraphicsTools::RessSpan>& b,
                       std::vector<GraphicsTools::RessSpan>& out) {
    out.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const int32_t x0 = std::max(a[i].x0, b[j].x0);
        const int32_t x1 = std::min(a[i].x1, b[j].x1);
        if (x0 < x1)
            out.push_back({x0, x1});
        if (a[i].x1 < b[j].x1)
            ++i;
        else
            ++j;
    }
}

// ShadingRowInnerPixels within the fine columns [fx0, fx1) and rows [fy0, fy1).
bool ShadingRowInnerPixelsWithin(const GprScanlines& coverage, int32_t first, int32_t end,
                                 int32_t fx0, int32_t fx1, int32_t fy0, int32_t fy1,
                                 const GraphicsTools::Private::RessImpl& reached,
                                 std::vector<std::pair<int32_t, int32_t>>& out,
                                 ShadingRegionRows* rows) {
    out.assign(size_t(std::max(end - first, 0)), std::pair<int32_t, int32_t>(0, 0));
    if (fx1 <= fx0 || fy1 <= fy0)
        return false;
    std::vector<GraphicsTools::RessSpan> found, rowRuns, common, shared;
    bool any = false;
    for (int32_t i = first; i < end; ++i) {
        const int32_t fy = ShadingScaled(coverage.GetRow(i).y);
        if (fy < fy0 || int64_t(fy) + kShadingSupersampling > fy1)
            continue;
        std::pair<int32_t, int32_t>& best = out[size_t(i - first)];
        // Fine rows of one run each, as a mesh's mostly are: the pixels are those of the
        // columns the runs share.
        if (rows) {
            int64_t a = fx0;
            int64_t b = fx1;
            bool single = true;
            for (int32_t k = 0; k < kShadingSupersampling && single; ++k) {
                const int32_t y = fy + k;
                if (y < reached.Y0() || y >= reached.Y1()) {
                    b = a;
                    break;
                }
                size_t count = 0;
                const GraphicsTools::RessSpan* run = rows->Runs(y, count);
                single = count == 1;
                if (single) {
                    a = std::max<int64_t>(a, run->x0);
                    b = std::min<int64_t>(b, run->x1);
                }
            }
            if (single) {
                if (a < b) {
                    const int32_t p0 = ShadingCeilDiv(int32_t(a), kShadingSupersampling);
                    const int32_t p1 = ShadingFloorDiv(int32_t(b), kShadingSupersampling);
                    if (p1 > p0)
                        best = {p0, p1};
                }
                any = any || best.second > best.first;
                continue;
            }
        }
        ShadingRegionRuns(reached, fy, fx0, fx1, found, common, rows);
        for (int32_t k = 1; k < kShadingSupersampling && !common.empty(); ++k) {
            ShadingRegionRuns(reached, fy + k, fx0, fx1, found, rowRuns, rows);
            ShadingCommonRuns(common, rowRuns, shared);
            common.swap(shared);
        }
        for (const GraphicsTools::RessSpan& run : common) {
            const int32_t p0 = ShadingCeilDiv(run.x0, kShadingSupersampling);
            const int32_t p1 = ShadingFloorDiv(run.x1, kShadingSupersampling);
            if (p1 > p0 && int64_t(p1) - p0 > int64_t(best.second) - best.first)
                best = {p0, p1};
        }
        any = any || best.second > best.first;
    }
    return any;
}

// For the coverage rows first to end - 1, the widest run of pixels [p0, p1) all of whose fine
// cells lie in the columns of r3 and the region, in the evaluator's region reached and, when a
// box is given, inside its outline through fine with a cell to spare ((0, 0) for a row without
// one): those pixels take the coverage as it is, as the pixels of a rectangle of inner pixels
// do. False when no row has such pixels, or the box is not axis-parallel through fine.
bool ShadingRowInnerPixels(const GprScanlines& coverage, int32_t first, int32_t end,
                           const GRectBase<int32_t>& r3, const GRectBase<int32_t>& region,
                           const GRectBase<double>* box, const GMatrix& fine,
                           const GraphicsTools::Private::RessImpl& reached,
                           std::vector<std::pair<int32_t, int32_t>>& out,
                           ShadingRegionRows* rows = nullptr) {
    int32_t fx0 = std::max(r3.mX0, region.mX0);
    int32_t fx1 = std::min(r3.mX1, region.mX1);
    const int32_t fy0 = region.mY0;
    const int32_t fy1 = region.mY1;
    if (box) {
        if (fine.mB != 0 || fine.mC != 0)
            return false;
        GRectBase<double> fineBox = *box;
        fineBox.Transform(fine);
        if (!std::isfinite(fineBox.mX0) || !std::isfinite(fineBox.mX1) ||
            !std::isfinite(fineBox.mY0) || !std::isfinite(fineBox.mY1))
            return false;
        const double bx0 = std::max(double(fx0), std::ceil(fineBox.mX0) + 1);
        const double bx1 = std::min(double(fx1), std::floor(fineBox.mX1) - 1);
        const double by0 = std::max(double(fy0), std::ceil(fineBox.mY0) + 1);
        const double by1 = std::min(double(fy1), std::floor(fineBox.mY1) - 1);
        if (!(bx1 > bx0 && by1 > by0))
            return false;
        fx0 = int32_t(bx0);
        fx1 = int32_t(bx1);
        return ShadingRowInnerPixelsWithin(coverage, first, end, fx0, fx1, int32_t(by0),
                                           int32_t(by1), reached, out, rows);
    }
    return ShadingRowInnerPixelsWithin(coverage, first, end, fx0, fx1, fy0, fy1, reached, out,
                                       rows);
}

struct ShadingInnerGap {
    const GprScanlines& coverage;
    int32_t a;
    const std::vector<std::pair<int32_t, int32_t>>& rowInner;
    size_t at;
};

// The fine columns left out of fine row y: those of the inner pixels of the coverage row of y.
void ShadingInnerColumns(void* context, int32_t y, int32_t& e0, int32_t& e1) {
    ShadingInnerGap& gap = *static_cast<ShadingInnerGap*>(context);
    const int32_t pixelY = ShadingFloorDiv(y, kShadingSupersampling);
    while (gap.at < gap.rowInner.size() && gap.coverage.GetRow(gap.a + int32_t(gap.at)).y < pixelY)
        ++gap.at;
    if (gap.at < gap.rowInner.size() && gap.coverage.GetRow(gap.a + int32_t(gap.at)).y == pixelY &&
        gap.rowInner[gap.at].second > gap.rowInner[gap.at].first) {
        e0 = ShadingScaled(gap.rowInner[gap.at].first);
        e1 = ShadingScaled(gap.rowInner[gap.at].second);
    }
}

// The fine rows of the region with the fine columns of each coverage row's inner pixels (rows
// from a on, rowInner) left out, as GprRegionToScanlines gives the rows of the whole region
// within the clip.
void ShadingRegionRowsOutside(const GraphicsTools::Private::RessImpl* region,
                              const GRectBase<int32_t>& clip, const GprScanlines& coverage,
                              int32_t a, const std::vector<std::pair<int32_t, int32_t>>& rowInner,
                              GprScanlines& out) {
    ShadingInnerGap gap{coverage, a, rowInner, 0};
    GprRegionToScanlines(region, clip, out, ShadingInnerColumns, &gap);
}

// Whether the rows of a shape rebuilt pixel by pixel gather the covers of neighbouring pixels and
// append them as one run (the default) or append them as they come, as a reference for tests;
// the lines are the same.
bool gShadingRowCoversGathered = true;

// Whether the fine shape by rows, where the coverage covers the region's cells fully, averages
// the pixels beside each row's inner pixels straight from the region's runs of the row's fine
// rows (the default) or makes those fine rows into scanlines and averages them down, as a
// reference for tests; the pixels are the same.
bool gShadingRowEdgesFromRuns = true;

// The pixels of a pixel row beside its inner pixels, as the region's fine rows within a fine
// rectangle give them once made into scanlines without the inner pixels' fine columns
// (ShadingRegionRowsOutside) and averaged down: each pixel takes the cells of its three fine
// rows that the region holds, n of them, as the cover (0.5 + 255 n) / 9 rounded down; a pixel
// of none is left out. The counts live from row to row, cleared where a row set them.
class ShadingRowEdgeCells {
public:
    ShadingRowEdgeCells(ShadingRegionRows& rows, const GRectBase<int32_t>& within)
        : mRows(rows), mX0(std::max(rows.Region().X0(), within.mX0)),
          mX1(std::min(rows.Region().X1(), within.mX1)),
          mY0(std::max(rows.Region().Y0(), within.mY0)),
          mY1(std::min(rows.Region().Y1(), within.mY1)),
          mOrigin(ShadingFloorDiv(mX0, kShadingSupersampling)) {
        const int32_t pixels = ShadingCeilDiv(mX1, kShadingSupersampling) - mOrigin;
        mCounts.assign(size_t(std::max(pixels, 0)), 0);
    }

    // The pixels (x, cover) of pixel row y in increasing x, the fine columns of the pixels
    // [p0, p1) left out when p1 > p0.
    void Row(int32_t y, int32_t p0, int32_t p1, std::vector<std::pair<int32_t, uint8_t>>& out) {
        out.clear();
        if (mX1 <= mX0)
            return;
        constexpr int32_t f = kShadingSupersampling;
        const bool gap = p1 > p0;
        const int64_t e0 = int64_t(p0) * f;
        const int64_t e1 = int64_t(p1) * f;
        const int64_t base = int64_t(mOrigin) * f;
        int64_t lo = int64_t(mCounts.size());
        int64_t hi = 0;
        auto add = [&](int64_t from, int64_t to) {
            if (from >= to)
                return;
            const int64_t a = from - base;
            const int64_t b = to - base;
            const int64_t first = a / f;
            const int64_t last = (b - 1) / f;
            lo = std::min(lo, first);
            hi = std::max(hi, last + 1);
            if (first == last) {
                mCounts[size_t(first)] += uint8_t(b - a);
                return;
            }
            mCounts[size_t(first)] += uint8_t(f - a % f);
            for (int64_t p = first + 1; p < last; ++p)
                mCounts[size_t(p)] += uint8_t(f);
            mCounts[size_t(last)] += uint8_t((b - 1) % f + 1);
        };
        const int64_t top = std::max<int64_t>(int64_t(y) * f, mY0);
        const int64_t bottom = std::min<int64_t>(int64_t(y) * f + f, mY1);
        for (int64_t fy = top; fy < bottom; ++fy) {
            size_t count = 0;
            const GraphicsTools::RessSpan* run = mRows.Runs(int32_t(fy), count);
            for (size_t i = 0; i < count; ++i, ++run) {
                const int64_t from = std::max(run->x0, mX0);
                const int64_t to = std::min(run->x1, mX1);
                if (from >= to)
                    continue;
                if (!gap || to <= e0 || from >= e1) {
                    add(from, to);
                    continue;
                }
                add(from, e0);
                add(e1, to);
            }
        }
        auto take = [&](int64_t from, int64_t to) {
            for (int64_t p = from; p < to; ++p) {
                const int64_t n = mCounts[size_t(p)];
                if (n == 0)
                    continue;
                mCounts[size_t(p)] = 0;
                const double sum = double(int64_t(255) * n);
                out.emplace_back(int32_t(mOrigin + p),
                                 uint8_t(int32_t(std::min(255.0, (0.5 + sum) / (f * f)))));
            }
        };
        if (!gap) {
            take(lo, hi);
            return;
        }
        // Nothing is counted under the inner pixels.
        const int64_t g0 = int64_t(p0) - mOrigin;
        const int64_t g1 = int64_t(p1) - mOrigin;
        take(lo, std::min(hi, g0));
        take(std::max(lo, g1), hi);
    }

private:
    ShadingRegionRows& mRows;
    const int32_t mX0, mX1, mY0, mY1;
    const int32_t mOrigin;
    std::vector<uint8_t> mCounts;
};

// The shading's /Background components; empty when it has none or one that is no array of
// numbers.
GTable<double> ShadingBackgroundOf(GOShadingResource& shading) {
    GTable<double> out;
    const GAObject& object = shading.GetPDFObject();
    GADict dict =
        object.GetType() == GAObjectImp::kStream ? GAStream(object).GetDict() : GADict(object);
    if (!dict.HasKey(GName("Background")))
        return out;
    const GAObject value = dict.Get(GName("Background"));
    if (value.GetType() != GAObjectImp::kArray)
        return out;
    const GAArray array(value);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject entry = array.Get(i);
        if (entry.GetType() != GAObjectImp::kNumber)
            return GTable<double>();
        out.Append(GANumber(entry).GetReal());
    }
    return out;
}

// Whether the wholly covered pieces of a shading's spans of covers are composited as pieces of
// full coverage.
bool gShadingWholeCoverRuns = true;

// Whether the stretches of full covers of a span painted into the planes are found sixteen
// covers at a time in the lanes of one register.
bool gShadingPiecesInLanes = true;

// Whether the pieces under partial coverage of a span painted into the planes are composited
// from the colours where they lie (GprRaster::ClaimCoveredPixels) or copied out and composited
// as runs of a pixel each.
bool gShadingEdgePiecesInPlace = true;

// Whether the pieces of a span painted into the planes, under partial coverage where they lie,
// are claimed by one call, their columns at once (GprRaster::ClaimPixelPieces), or piece by
// piece.
bool gShadingPiecesClaimedAtOnce = true;

// Whether a coverage row's spans that touch one another are painted with a shading as one span.
bool gShadingSpansJoined = true;

// Whether the fine shape of a shading skips its box's outline and the coverage upsampled where
// both fully cover the region's cells (see ShadingFullyCovers).
bool gShadingShapesUnderFullCoverage = true;

// Whether the fine shape of a shading takes the coverage's covers straight onto the region's
// cells that its box fully covers where the coverage covers them partly (see
// ShadingCellsUnderCoverage).
bool gShadingCellsUnderPartialCoverage = true;

// The cells of the rectangle within that the region's bounds hold, [x0, x1) x [y0, y1); false
// when there are none.
bool ShadingRegionCells(const GRectBase<int32_t>& within,
                        const GraphicsTools::Private::RessImpl& region, GRectBase<int32_t>& out) {
    out = GRectBase<int32_t>(std::max(within.mX0, region.X0()), std::max(within.mY0, region.Y0()),
                             std::min(within.mX1, region.X1()), std::min(within.mY1, region.Y1()));
    return out.mX1 > out.mX0 && out.mY1 > out.mY0;
}

// Whether the box (null: none) through fine holds the cells with a cell to spare: its outline
// covers each of them fully, and an intersection with it keeps them as they are.
bool ShadingBoxHoldsCells(const GRectBase<int32_t>& cells, const GRectBase<double>* box,
                          const GMatrix& fine) {
    if (!box)
        return true;
    if (fine.mB != 0 || fine.mC != 0)
        return false;
    GRectBase<double> fineBox = *box;
    fineBox.Transform(fine);
    return fineBox.mX0 <= double(cells.mX0) - 1 && fineBox.mY0 <= double(cells.mY0) - 1 &&
           fineBox.mX1 >= double(cells.mX1) + 1 && fineBox.mY1 >= double(cells.mY1) + 1;
}

// Whether the anti-aliased coverage rows a to b - 1 cover the cells fully: each pixel row they
// lie in is a row of the coverage with a span of full coverage over their columns (coverage
// pixels three fine cells a side). An intersection with the upsampled coverage keeps such
// cells as they are.
bool ShadingFullyCovers(const GprScanlines& coverage, int32_t a, int32_t b,
                        const GRectBase<int32_t>& cells) {
    // The pixel rows [p0, p1) the cells lie in, each needed once, in order.
    const int32_t p0 = ShadingFloorDiv(cells.mY0, kShadingSupersampling);
    const int32_t p1 = ShadingCeilDiv(cells.mY1, kShadingSupersampling);
    int32_t next = p0;
    for (int32_t i = a; i < b && next < p1; ++i) {
        const GprScanlineRow& row = coverage.GetRow(i);
        if (row.y < next)
            continue;
        if (row.y != next || !row.line)
            return false;
        const auto* line = static_cast<const GprScanlineAA*>(row.line);
        const GprScanlineAA::Span* span = line->FirstSpan();
        bool covered = false;
        for (int32_t s = 0; s < line->SpanCount() && !covered; ++s, ++span) {
            if (span->len >= 0 || span->covers[0] != 255)
                continue;
            covered = int64_t(span->x) * kShadingSupersampling <= cells.mX0 &&
                      (int64_t(span->x) - span->len) * kShadingSupersampling >= cells.mX1;
        }
        if (!covered)
            return false;
        ++next;
    }
    return next >= p1;
}

// out := the pixels of the region's fully covered cells averaged down (cells), each under the
// cover c of its pixel in the anti-aliased coverage rows a to b - 1: what averaging down the
// cells' intersection with the upsampled coverage gives. Each of a pixel's n cells holds c * 255
// / 256 rounded down there (full staying full), so its sum is n times that; n is what the
// pixel's average of n full cells, (0.5 + 255 n) / 9 rounded down, was. A pixel of sum 0 is left
// out, and the pixels kept go in run by run, as averaging down puts them.
void ShadingCellsUnderCoverage(const GprScanlines& cells, const GprScanlines& coverage, int32_t a,
                               int32_t b, GprScanlines& out) {
    static_assert(kShadingSupersampling == 3, "the pixel's cell count is read from its cover");
    constexpr double kArea = double(kShadingSupersampling) * kShadingSupersampling;
    const GprScanlines::Bounds& bounds = cells.GetBounds();
    out.SetRowCount(cells.GetRowCount());
    int32_t produced = 0;
    int32_t at = a;
    std::vector<uint8_t> runCovers;
    for (int32_t r = 0; r < cells.GetRowCount(); ++r) {
        const GprScanlineRow& row = cells.GetRow(r);
        while (at < b && coverage.GetRow(at).y < row.y)
            ++at;
        if (!row.line || at >= b || coverage.GetRow(at).y != row.y || !coverage.GetRow(at).line)
            continue;
        const auto* under = static_cast<const GprScanlineAA*>(coverage.GetRow(at).line);
        const GprScanlineAA::Span* coverSpan = under->FirstSpan();
        const GprScanlineAA::Span* coverEnd = coverSpan + under->SpanCount();
        // The coverage's cover of pixel x, for x increasing.
        auto coverAt = [&](int32_t x) -> uint8_t {
            while (coverSpan < coverEnd &&
                   int64_t(coverSpan->x) +
                           (coverSpan->len < 0 ? -coverSpan->len : coverSpan->len) <=
                       x)
                ++coverSpan;
            if (coverSpan >= coverEnd || coverSpan->x > x)
                return 0;
            return coverSpan->len < 0 ? coverSpan->covers[0] : coverSpan->covers[x - coverSpan->x];
        };
        auto* line = static_cast<GprScanlineAA*>(out.GetRow(produced).line);
        line->Reset(bounds.mX0, bounds.mX1);
        bool emitted = false;
        int32_t runFrom = 0;
        runCovers.clear();
        auto flush = [&] {
            if (runCovers.empty())
                return;
            line->AddCovers(runFrom, int32_t(runCovers.size()), runCovers.data());
            runCovers.clear();
            emitted = true;
        };
        const auto* from = static_cast<const GprScanlineAA*>(row.line);
        const GprScanlineAA::Span* span = from->FirstSpan();
        for (int32_t s = 0; s < from->SpanCount(); ++s, ++span) {
            const int32_t length = span->len < 0 ? -span->len : span->len;
            for (int32_t p = 0; p < length; ++p) {
                const int32_t x = span->x + p;
                const int32_t average = span->covers[span->len < 0 ? 0 : p];
                const int32_t n = (average * 9 + 127) / 255;
                const uint8_t c = coverAt(x);
                const int32_t held = GprScanlines::SolidCoverUnderFullClip(c);
                const int64_t sum = int64_t(n) * held;
                if (sum == 0) {
                    flush();
                    continue;
                }
                if (!runCovers.empty() && runFrom + int32_t(runCovers.size()) != x)
                    flush();
                if (runCovers.empty())
                    runFrom = x;
                runCovers.push_back(uint8_t(std::min(255.0, (0.5 + double(sum)) / kArea)));
            }
        }
        flush();
        if (!emitted)
            continue;
        line->SetY(row.y);
        out.GetRow(produced).y = row.y;
        ++produced;
    }
    out.SetRowCount(produced);
    out.SetBounds(bounds);
}

// Solid spans this long or longer are painted alone: their constant cover takes the shading's
// ways for solid spans (runs written into the planes), which a glyph row's short ones gain
// little from.
constexpr int32_t kShadingJoinedSolidMost = 32;

// Whether the span may be joined to the spans it touches.
bool ShadingSpanJoins(const GprScanlineAA::Span& span) {
    return span.len > 0 || -span.len < kShadingJoinedSolidMost;
}

// Calls paint(y, from, to, covers or null, constant byte) for every span of the coverage; while
// gShadingSpansJoined asks, spans of a row that follow one another without a column between them
// (a glyph row's edges and its short solid pixels between) as one span of their covers, so that the
// shading's runs are found once for them. The covers paint is given are read during the call.
template <typename Paint>
void ShadingCoverageSpans(const GprScanlines& coverage, Paint paint) {
    const bool antiAliased = coverage.IsAntiAliased();
    const bool joined = gShadingSpansJoined;
    std::vector<uint8_t> covers;
    for (int32_t r = 0; r < coverage.GetRowCount(); ++r) {
        const GprScanlineRow& row = coverage.GetRow(r);
        if (!row.line)
            continue;
        const int32_t spans = row.line->SpanCount();
        if (antiAliased) {
            const auto* line = static_cast<const GprScanlineAA*>(row.line);
            const GprScanlineAA::Span* span = line->FirstSpan();
            for (int32_t s = 0; s < spans; ++s, ++span) {
                const int32_t length = span->len < 0 ? -span->len : span->len;
                if (joined && s + 1 < spans && span[1].x == span->x + length &&
                    ShadingSpanJoins(*span) && ShadingSpanJoins(span[1])) {
                    // The spans from this one on that touch one another, their covers copied.
                    const int32_t from = span->x;
                    covers.clear();
                    for (;; ++s, ++span) {
                        const int32_t n = span->len < 0 ? -span->len : span->len;
                        if (span->len > 0)
                            covers.insert(covers.end(), span->covers, span->covers + n);
                        else
                            covers.insert(covers.end(), size_t(n), span->covers[0]);
                        if (s + 1 >= spans || span[1].x != span->x + n ||
                            !ShadingSpanJoins(span[1]))
                            break;
                    }
                    paint(row.y, from, from + int32_t(covers.size()), covers.data(), uint8_t(0));
                    continue;
                }
                if (span->len > 0)
                    paint(row.y, span->x, span->x + length, span->covers, uint8_t(0));
                else
                    paint(row.y, span->x, span->x + length, static_cast<const uint8_t*>(nullptr),
                          span->covers[0]);
            }
        } else {
            const auto* line = static_cast<const GprScanlineBin*>(row.line);
            for (int32_t s = 0; s < spans; ++s) {
                const GprScanlineBin::Span& span = line->GetSpan(s);
                paint(row.y, span.x, span.x + span.len, static_cast<const uint8_t*>(nullptr),
                      uint8_t(255));
            }
        }
    }
}

// Runs of packed channels (lengths in pixels, width values a run) composited from xFrom on, the
// pieces of kShadingWholeCoverRun wholly covered pixels or more of a span of covers (while
// gShadingWholeCoverRuns asks) as pieces of full coverage: opaque runs there are copied. A run
// that a piece's end cuts is painted in two parts, their lengths in cut (scratch). A function of
// its own, so that the span's loop stays small.
[[gnu::noinline]] void CompositeRunsInPieces(
    GprRaster& raster, int32_t xFrom, int32_t y, const int32_t* lengths, const double* packed,
    int32_t width, int32_t runs, const GprOpacityParameters& parameters, const uint8_t* covers,
    uint8_t constant, int32_t blendMode, const GprPaintMask& paintMask, std::vector<int32_t>& cut) {
    if (!covers || !gShadingWholeCoverRuns) {
        raster.CompositeColorRuns(xFrom, y, lengths, packed, width, runs, parameters, covers,
                                  constant, blendMode, paintMask);
        return;
    }
    bool unit = true;
    const int64_t total = GprRaster::RunLengthsTotal(lengths, runs, unit);
    const int32_t pixels = int32_t(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    // The first run that reaches past column a (from xFrom) and where it starts; runs of one
    // pixel each are their columns.
    int32_t run = 0;
    int64_t runStart = 0;
    auto paint = [&](int32_t a, int32_t b, bool whole) {
        const uint8_t* pieceCovers = whole ? nullptr : covers + a;
        const uint8_t pieceConstant = whole ? uint8_t(255) : constant;
        if (unit) {
            raster.CompositeColorRuns(xFrom + a, y, lengths + a, packed + int64_t(a) * width, width,
                                      b - a, parameters, pieceCovers, pieceConstant, blendMode,
                                      paintMask);
            return;
        }
        while (run < runs && runStart + std::max(lengths[run], 0) <= a) {
            runStart += std::max(lengths[run], 0);
            ++run;
        }
        int32_t last = run;
        int64_t lastEnd = runStart + std::max(lengths[run], 0);
        while (lastEnd < b && last + 1 < runs) {
            ++last;
            lastEnd += std::max(lengths[last], 0);
        }
        const int32_t count = last - run + 1;
        const int32_t* pieceLengths = lengths + run;
        if (runStart != a || lastEnd != b) {
            cut.assign(lengths + run, lengths + last + 1);
            cut.front() -= int32_t(a - runStart);
            cut.back() -= int32_t(lastEnd - b);
            pieceLengths = cut.data();
        }
        raster.CompositeColorRuns(xFrom + a, y, pieceLengths, packed + int64_t(run) * width, width,
                                  count, parameters, pieceCovers, pieceConstant, blendMode,
                                  paintMask);
        // The next piece starts at b, within the last run or after it.
        run = last;
        runStart = lastEnd - std::max(lengths[last], 0);
    };
    // Wholly covered stretches are found eight covers at a time.
    constexpr uint64_t kAllCovered = ~uint64_t(0);
    auto coveredEnd = [&](int32_t i) {
        while (i + 8 <= pixels) {
            uint64_t word;
            std::memcpy(&word, covers + i, sizeof(word));
            if (word != kAllCovered)
                break;
            i += 8;
        }
        while (i < pixels && covers[i] == 255)
            ++i;
        return i;
    };
    int32_t start = 0;
    for (int32_t i = 0; i < pixels;) {
        if (covers[i] != 255) {
            ++i;
            continue;
        }
        const int32_t end = coveredEnd(i);
        if (end - i >= kShadingWholeCoverRun) {
            if (start < i)
                paint(start, i, false);
            paint(i, end, true);
            start = end;
        }
        i = end;
    }
    if (start == 0)
        raster.CompositeColorRuns(xFrom, y, lengths, packed, width, runs, parameters, covers,
                                  constant, blendMode, paintMask);
    else if (start < pixels)
        paint(start, pixels, false);
}

// The shading over an Indexed space converted into the palette's base space, held by the object

// The pieces CompositeRunsInPieces paints a span of that many pixels in, from its start: [a, b)
// and whether the piece takes full coverage (its opaque runs are copied).
struct ShadingPiece {
    int32_t a;
    int32_t b;
    bool whole;
};

// The first of the covers [i, pixels) that is (full) or is not (!full) 255; pixels when none
// is: sixteen covers at a time in the lanes of one register, the rest one by one.
int32_t ShadingCoverFrom(const uint8_t* covers, int32_t i, int32_t pixels, bool full) {
#if defined(__SSE2__)
    const __m128i all = _mm_set1_epi8(char(-1));
    const int32_t none = full ? 0 : 0xFFFF;
    for (; i + 16 <= pixels; i += 16) {
        const int32_t mask = _mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(covers + i)), all));
        if (mask != none)
            return i + __builtin_ctz(uint32_t(full ? mask : ~mask));
    }
#endif
    while (i < pixels && (covers[i] == 255) != full)
        ++i;
    return i;
}

// Whether the pieces of a span are written into their list in place (the default) or pushed as
// values made aside: a value made aside is stored field by field and loaded whole, and the load
// waits until the fields have left the store queue.
bool gShadingPiecesWrittenInPlace = true;

void AddShadingPiece(std::vector<ShadingPiece>& pieces, int32_t a, int32_t b, bool whole) {
    if (gShadingPiecesWrittenInPlace) {
        ShadingPiece& piece = pieces.emplace_back();
        piece.a = a;
        piece.b = b;
        piece.whole = whole;
        return;
    }
    pieces.push_back({a, b, whole});
}

// The list holding that piece alone.
void OnlyShadingPiece(std::vector<ShadingPiece>& pieces, int32_t a, int32_t b, bool whole) {
    if (gShadingPiecesWrittenInPlace) {
        pieces.clear();
        AddShadingPiece(pieces, a, b, whole);
        return;
    }
    pieces.assign(1, {a, b, whole});
}

void ShadingSpanPieces(int32_t pixels, const uint8_t* covers, uint8_t constant,
                       std::vector<ShadingPiece>& pieces) {
    pieces.clear();
    if (!covers || !gShadingWholeCoverRuns) {
        AddShadingPiece(pieces, 0, pixels, !covers && constant == 255);
        return;
    }
    if (gShadingPiecesInLanes) {
        // The stretches of full covers and those between them found in lanes: the pieces of
        // the loop below.
        int32_t start = 0;
        for (int32_t i = ShadingCoverFrom(covers, 0, pixels, true); i < pixels;
             i = ShadingCoverFrom(covers, i, pixels, true)) {
            const int32_t end = ShadingCoverFrom(covers, i, pixels, false);
            if (end - i >= kShadingWholeCoverRun) {
                if (start < i)
                    AddShadingPiece(pieces, start, i, false);
                AddShadingPiece(pieces, i, end, true);
                start = end;
            }
            i = end;
        }
        if (start == 0)
            OnlyShadingPiece(pieces, 0, pixels, false);
        else if (start < pixels)
            AddShadingPiece(pieces, start, pixels, false);
        return;
    }
    int32_t start = 0;
    for (int32_t i = 0; i < pixels;) {
        if (covers[i] != 255) {
            ++i;
            continue;
        }
        // Wholly covered stretches are found eight covers at a time.
        int32_t end = i;
        while (end + 8 <= pixels) {
            uint64_t word;
            std::memcpy(&word, covers + end, sizeof(word));
            if (word != ~uint64_t(0))
                break;
            end += 8;
        }
        while (end < pixels && covers[end] == 255)
            ++end;
        if (end - i >= kShadingWholeCoverRun) {
            if (start < i)
                AddShadingPiece(pieces, start, i, false);
            AddShadingPiece(pieces, i, end, true);
            start = end;
        }
        i = end;
    }
    if (start == 0)
        OnlyShadingPiece(pieces, 0, pixels, false);
    else if (start < pixels)
        AddShadingPiece(pieces, start, pixels, false);
}

// Scratch of PaintParameterRunsIntoPlanes, kept over a shading's spans.
struct ShadingPlaneRuns {
    std::vector<ShadingPiece> pieces;
    // The whole pieces' columns, pairs [from, to), for GprRaster::ClaimPixelPieces.
    std::vector<int32_t> wholeColumns;
    std::vector<double> values;
    std::vector<int32_t> units;
};

// The pixels of a span (from xFrom on) painted as CompositeRunsInPieces paints their channels,
// the channels written by write (into the raster's colour plane, the process space's component
// count a pixel: false when it gives none) and the pieces of full coverage claimed there: 1 when
// painted, 0 where the raster or the coverage takes no such copy (nothing painted), -1 where
// write gives no channels (nothing painted). valuesCached false: write may stream the channels
// past the caches, and the opaque spans they make leave their bytes to the read-out
// (GprRaster::ClaimOpaquePixels).
template <class Write>
int32_t PaintChannelsIntoPlanes(GprRaster& raster, int32_t xFrom, int32_t y, int32_t pixels,
                                const GprOpacityParameters& opacity, const uint8_t* covers,
                                uint8_t constant, const GprPaintMask& paintMask,
                                ShadingPlaneRuns& scratch, Write write, bool valuesCached = true) {
    ShadingSpanPieces(pixels, covers, constant, scratch.pieces);
    bool whole = false;
    for (const ShadingPiece& piece : scratch.pieces)
        whole = whole || piece.whole;
    if (!whole)
        return 0;
    double* plane = raster.OpaquePixelsOntoInitial(xFrom, xFrom + pixels, y);
    if (!plane)
        return 0;
    if (!write(plane))
        return -1;
    if (covers && gShadingEdgePiecesInPlace && gShadingPiecesClaimedAtOnce) {
        scratch.wholeColumns.clear();
        for (const ShadingPiece& piece : scratch.pieces) {
            if (piece.whole) {
                scratch.wholeColumns.push_back(xFrom + piece.a);
                scratch.wholeColumns.push_back(xFrom + piece.b);
            }
        }
        raster.ClaimPixelPieces(xFrom, xFrom + pixels, y, covers, scratch.wholeColumns.data(),
                                int32_t(scratch.wholeColumns.size() / 2), valuesCached);
        return 1;
    }
    // The pieces under coverage take their pixels' channels as runs of one pixel each: copied
    // out first, as the compositor writes where they lie.
    const int32_t stride = raster.GetStride();
    for (const ShadingPiece& piece : scratch.pieces) {
        if (piece.whole) {
            raster.ClaimOpaquePixels(xFrom + piece.a, xFrom + piece.b, y, valuesCached);
            continue;
        }
        if (covers && gShadingEdgePiecesInPlace) {
            raster.ClaimCoveredPixels(xFrom + piece.a, xFrom + piece.b, y, covers + piece.a);
            continue;
        }
        const int32_t n = piece.b - piece.a;
        scratch.values.assign(plane + int64_t(piece.a) * stride, plane + int64_t(piece.b) * stride);
        if (scratch.units.size() < size_t(n))
            scratch.units.assign(size_t(n), 1);
        raster.CompositeColorRuns(xFrom + piece.a, y, scratch.units.data(), scratch.values.data(),
                                  stride, n, opacity, covers ? covers + piece.a : nullptr, constant,
                                  0, paintMask);
    }
    return 1;
}

// Whether the paint takes its full factors and no soft mask, as copies into the planes need.
bool ShadingOpaqueFactors(const GprOpacityParameters& opacity) {
    return opacity.mShapeFactor == 1 && opacity.mOpacityFactor == 1 && opacity.mSoftMask.IsNull();
}

// The runs of parameters (lengths in pixels from xFrom on, null for a pixel each, of count
// components each) painted as CompositeRunsInPieces paints their channels from the table, the
// channels of the pieces of full coverage written straight into the raster's colour plane
// (PaintChannelsIntoPlanes's answer; -1 where the table gives no channels, as
// PackedChannelsOfParameterRuns gives none).
int32_t PaintParameterRunsIntoPlanes(GprRaster& raster, GprShadingColorCache& colors, int32_t xFrom,
                                     int32_t y, const int32_t* lengths, const float* parameters,
                                     int32_t runs, int32_t count,
                                     const GprOpacityParameters& opacity, const uint8_t* covers,
                                     uint8_t constant, const GprPaintMask& paintMask,
                                     ShadingPlaneRuns& scratch) {
    if (runs <= 0 || !ShadingOpaqueFactors(opacity))
        return 0;
    bool unit = true;
    const int64_t total = lengths ? GprRaster::RunLengthsTotal(lengths, runs, unit) : runs;
    if (total <= 0 || total > std::numeric_limits<int32_t>::max() - int64_t(xFrom))
        return 0;
    return PaintChannelsIntoPlanes(raster, xFrom, y, int32_t(total), opacity, covers, constant,
                                   paintMask, scratch, [&](double* plane) {
                                       return colors.ChannelsOfParameterRunsInto(
                                           parameters, unit ? nullptr : lengths, runs, count,
                                           plane);
                                   });
}

// A span's cells of a pixel each, of their own colours (count components each, as
// PackedChannelsOfRuns takes them), painted as CompositeRunsInPieces paints their packed
// channels, the channels of colours copied as they are written straight into the raster's
// colour plane (PaintChannelsIntoPlanes's answer; 0 too where the colours are converted).
int32_t PaintCellColoursIntoPlanes(GprRaster& raster, GprShadingColorCache& colors, int32_t xFrom,
                                   int32_t y, const float* colours, int32_t pixels, int32_t count,
                                   const GprOpacityParameters& opacity, const uint8_t* covers,
                                   uint8_t constant, const GprPaintMask& paintMask,
                                   ShadingPlaneRuns& scratch) {
    if (pixels <= 0 || int64_t(pixels) > std::numeric_limits<int32_t>::max() - int64_t(xFrom) ||
        !ShadingOpaqueFactors(opacity) || raster.GetStride() != count ||
        colors.PackingOfRuns(pixels, count) != 1)
        return 0;
    return PaintChannelsIntoPlanes(raster, xFrom, y, pixels, opacity, covers, constant, paintMask,
                                   scratch, [&](double* plane) {
                                       return colors.CopiedChannelsOfRunsInto(colours, pixels,
                                                                              count, count, plane);
                                   });
}

// factory's shading cache (copy keeps its object); null when no copy could be made. The copy is
// made once and kept with the shading (GOShadingImp::KeepPaintingCopy) while it is unchanged, so
// that repeated renders do not add a copy each. Making the copy is no change the user made: the
// document's modified flag is kept.
GOShadingResource* DeIndexedShadingOf(GOShadingResource& shading, GAObject& copy) {
    GOShadingImp* imp = shading.GetImplementation();
    const bool keep = GprObjectBlender::KeepsDeIndexedCopies() && imp;
    if (keep) {
        if (auto* kept = dynamic_cast<GOShadingResource*>(imp->GetPaintingCopy()))
            return kept;
    }
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!factory)
        return nullptr;
    const GADoc doc = shading.GetPDFObject().GetDoc();
    doc.PushModifiedState();
    GOResource* resource = nullptr;
    try {
        // The copy is only rendered: its sampled functions need no stream.
        std::optional<GOSampledConversionsInMemory> inMemory;
        if (GprObjectBlender::DeIndexesInMemory())
            inMemory.emplace();
        DeIndexShading(copy, shading);
        if (!copy.IsNull())
            resource = factory->GetShadingResource(copy);
    } catch (...) {
        doc.PopModifiedState();
        throw;
    }
    doc.PopModifiedState();
    auto* deIndexed = dynamic_cast<GOShadingResource*>(resource);
    if (keep && deIndexed)
        imp->KeepPaintingCopy(deIndexed);
    return deIndexed;
}

} // namespace

void GprObjectBlender::VisitShading(GOShading* shading) {
    try {
        PaintShading(shading);
    } catch (const GException& e) {
        LeaveOut("shading", shading ? shading->GetShadingResource() : nullptr, e);
    }
}

void GprObjectBlender::PaintShading(GOShading* shading) {
    if (!shading || !IsSelectedForPainting(*shading))
        return;
    GOShadingResource* resource = shading->GetShadingResource();
    if (!resource)
        return;
    GSharedObject<GprScanlines> coverage = ClipCoverage(*shading);
    if (coverage.IsNull()) {
        coverage = GSharedObject<GprScanlines>(new GprScanlines(GetAntiAliasing() != 0));
        GprRectToScanlines(GetBand(), GetBand(), *coverage);
    }
    if (GprIsEmptyCoverage(coverage.Get()))
        return;
    GTable<GBuffer> names;
    shading->GetBlendModes(names);
    const int32_t blendMode = GprBlendModeCode(names);
    const GprSoftMaskResult softMask = SoftMaskOf(*shading);
    GprOpacityParameters parameters;
    OpacityOf(*shading, shading->GetFillAlpha(), softMask, parameters);
    const GprPaintMask paintMask =
        GprMakePaintMask(shading->GetFillOverprint(), shading->GetOverprintMode() ? 1 : 0, false,
                         shading->GetColorSpace(), GetColorContext());
    GMatrix matrix = shading->GetMatrix();
    matrix.Concat(PatternBaseMatrix());
    RenderShading(*coverage, *resource, GprPaintAttributes::ForElement(*shading, true), false,
                  matrix, shading->GetSmoothness(), parameters, blendMode, paintMask,
                  *GetResultRaster());
}

int32_t GprObjectBlender::ShadingRowsPerBand(int64_t width, bool unbounded) {
    if (unbounded || width <= 0)
        return 1;
    const int64_t rows =
        kShadingBandBudget / (int64_t(kShadingSupersampling) * kShadingSupersampling * width);
    return rows < 1 ? 1 : int32_t(std::min<int64_t>(rows, std::numeric_limits<int32_t>::max()));
}

bool GprObjectBlender::ShadingCoversRegion(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                           int64_t area, const GRectBase<int32_t>& region) {
    return x1 > x0 && y1 > y0 && area == (int64_t(x1) - x0) * (int64_t(y1) - y0) &&
           x0 <= region.mX0 && y0 <= region.mY0 && x1 >= region.mX1 && y1 >= region.mY1;
}

float GprObjectBlender::ShadingTolerance(double smoothness) {
    return float(smoothness > 0 ? std::min(smoothness, kShadingMaxTolerance) : 0.0);
}

GRectBase<int32_t> GprObjectBlender::ShadingInnerPixels(int32_t x0, int32_t y0, int32_t x1,
                                                        int32_t y1, int64_t area,
                                                        const GRectBase<int32_t>& region,
                                                        const GRectBase<double>* fineBox) {
    const GRectBase<int32_t> none(0, 0, 0, 0);
    if (!(x1 > x0 && y1 > y0) || area != (int64_t(x1) - x0) * (int64_t(y1) - y0))
        return none;
    // The fine cells inside the coverage rectangle and the region.
    double fx0 = std::max(x0, region.mX0), fy0 = std::max(y0, region.mY0);
    double fx1 = std::min(x1, region.mX1), fy1 = std::min(y1, region.mY1);
    if (fineBox) {
        // Cells the box holds with a cell to spare, so that its outline covers them fully.
        if (!(fineBox->mX1 > fineBox->mX0 && fineBox->mY1 > fineBox->mY0))
            return none;
        fx0 = std::max(fx0, std::ceil(fineBox->mX0) + 1);
        fy0 = std::max(fy0, std::ceil(fineBox->mY0) + 1);
        fx1 = std::min(fx1, std::floor(fineBox->mX1) - 1);
        fy1 = std::min(fy1, std::floor(fineBox->mY1) - 1);
    }
    if (!(fx1 > fx0 && fy1 > fy0))
        return none;
    // Whole pixels of those cells.
    const int32_t px0 = ShadingCeilDiv(int32_t(fx0), kShadingSupersampling);
    const int32_t py0 = ShadingCeilDiv(int32_t(fy0), kShadingSupersampling);
    const int32_t px1 = ShadingFloorDiv(int32_t(fx1), kShadingSupersampling);
    const int32_t py1 = ShadingFloorDiv(int32_t(fy1), kShadingSupersampling);
    if (px1 <= px0 || py1 <= py0)
        return none;
    return GRectBase<int32_t>(px0, py0, px1, py1);
}

bool GprObjectBlender::sShadingRowInnerPixels = true;

bool GprObjectBlender::sShadingRowsRepeated = true;

bool GprObjectBlender::sShadingParameterCellRuns = true;

void GprObjectBlender::SetShadingParameterCellRuns(bool on) {
    sShadingParameterCellRuns = on;
}

bool GprObjectBlender::sShadingRunsIntoPlanes = true;
bool GprObjectBlender::sShadingDomainCellsIntoPlanes = true;

void GprObjectBlender::SetShadingRunsIntoPlanes(bool on) {
    sShadingRunsIntoPlanes = on;
}

bool GprObjectBlender::sShadingParameterCellsIntoPlanes = true;

void GprObjectBlender::SetShadingParameterCellsIntoPlanes(bool on) {
    sShadingParameterCellsIntoPlanes = on;
}

void GprObjectBlender::SetShadingDomainCellsIntoPlanes(bool on) {
    sShadingDomainCellsIntoPlanes = on;
}

bool GprObjectBlender::sShadingCellRowsIntoPlanes = true;

void GprObjectBlender::SetShadingCellRowsIntoPlanes(bool on) {
    sShadingCellRowsIntoPlanes = on;
}

void GprObjectBlender::SetShadingRowsRepeated(bool repeated) {
    sShadingRowsRepeated = repeated;
}

bool GprObjectBlender::sShadingCellRows = true;

void GprObjectBlender::SetShadingCellRows(bool on) {
    sShadingCellRows = on;
}

bool GprObjectBlender::sShadingCellsUnclamped = true;

void GprObjectBlender::SetShadingCellsUnclamped(bool on) {
    sShadingCellsUnclamped = on;
}

bool GprObjectBlender::sDeIndexInMemory = true;

bool GprObjectBlender::sKeepDeIndexedCopies = true;

void GprObjectBlender::SetKeepDeIndexedCopies(bool keep) {
    sKeepDeIndexedCopies = keep;
}

void GprObjectBlender::SetDeIndexInMemory(bool inMemory) {
    sDeIndexInMemory = inMemory;
}

void GprObjectBlender::SetShadingRowInnerPixels(bool byRows) {
    sShadingRowInnerPixels = byRows;
}

void GprObjectBlender::ShadingBandShape(const GprScanlines& coverage, int32_t first, int32_t end,
                                        const GRectBase<int32_t>& r3,
                                        const GRectBase<int32_t>& region,
                                        const GRectBase<double>* box, const GMatrix& fine,
                                        const GraphicsTools::Private::RessImpl* reached,
                                        const GRectBase<int32_t>& innerRect, GprScanlines& painted,
                                        ShadingBandSets* sets) {
    const bool antiAliased = coverage.IsAntiAliased();
    GRectBase<int32_t> inner = innerRect;
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    // The fine-grid shape of rows a to b - 1 within the fine columns cx0 to cx1 - 1: the box and
    // the evaluator's region meet the coverage upsampled, averaged down to pixels. Columns on
    // pixel boundaries keep each pixel's cells together.
    // With rowInner (the pixels [p0, p1) of each coverage row from a on), the region's rows
    // leave out the fine columns of those pixels: their cells are not on the fine grid.
    auto fineShape = [&](int32_t a, int32_t b, int32_t cx0, int32_t cx1, GprScanlines& out,
                         const std::vector<std::pair<int32_t, int32_t>>* rowInner = nullptr) {
        const GRectBase<int32_t> bandRect(
            std::max(r3.mX0, cx0), ShadingScaled(coverage.GetRow(a).y), std::min(r3.mX1, cx1),
            ShadingScaled(coverage.GetRow(b - 1).y) + 3);
        GprScanlines ownHere(antiAliased), regionHere(antiAliased), upsampledHere(antiAliased);
        GprScanlines& own = sets ? sets->own : ownHere;
        GprScanlines& inRegion = sets ? sets->inRegion : regionHere;
        GprScanlines& upsampled = sets ? sets->upsampled : upsampledHere;
        if (!reached || bandRect.mX1 <= bandRect.mX0) {
            own.Empty();
        } else {
            GRectBase<int32_t> within = bandRect;
            within.Intersect(region);
            // The region's cells are fully covered, and a box that covers them all fully keeps
            // them as they are. So does a coverage that covers them fully: they are the shape;
            // otherwise they take the coverage's covers.
            GRectBase<int32_t> cells;
            if (gShadingShapesUnderFullCoverage && antiAliased && within.mX1 > within.mX0 &&
                within.mY1 > within.mY0 && a < b && ShadingRegionCells(within, *reached, cells) &&
                ShadingBoxHoldsCells(cells, box, fine)) {
                const bool full = ShadingFullyCovers(coverage, a, b, cells);
                if (full || gShadingCellsUnderPartialCoverage) {
                    GprScanlines& held = full ? out : inRegion;
                    if (rowInner)
                        ShadingRegionRowsOutside(reached, within, coverage, a, *rowInner, held);
                    else
                        GprRegionToScanlines(reached, within, held);
                    held.Downsample(kShadingSupersampling);
                    if (!full)
                        ShadingCellsUnderCoverage(held, coverage, a, b, out);
                    return;
                }
            }
            GprScanlines boxed(antiAliased);
            if (!box)
                GprRectToScanlines(within, within, boxed);
            else
                GprTransformedRectToScanlines(*box, fine, within, boxed);
            if (rowInner)
                ShadingRegionRowsOutside(reached, within, coverage, a, *rowInner, inRegion);
            else
                GprRegionToScanlines(reached, within, inRegion);
            GprScanlines::Intersect(boxed, inRegion, own);
        }
        GprScanlines::Upsample(coverage, kShadingSupersampling, a, b, upsampled);
        GprScanlines::Intersect(own, upsampled, out);
        out.Downsample(kShadingSupersampling);
    };
    // Rows of coverage indices a to b - 1 whose y lies before y0, and those from y1 on.
    auto rowsBefore = [&](int32_t a, int32_t b, int32_t y) {
        while (a < b && coverage.GetRow(a).y < y)
            ++a;
        return a;
    };
    const bool split = antiAliased && inner.mX1 > inner.mX0 && inner.mY1 > inner.mY0;
    const int32_t m0 = split ? rowsBefore(first, end, inner.mY0) : end;
    const int32_t m1 = split ? rowsBefore(m0, end, inner.mY1) : end;
    std::vector<std::pair<int32_t, int32_t>> rowInner;
    // The region's fine rows of the band, asked of it once for the inner pixels and the edges.
    std::optional<ShadingRegionRows> regionRows;
    if (gShadingRowEdgesFromRuns && m0 >= m1 && sShadingRowInnerPixels && antiAliased && reached &&
        first < end)
        regionRows.emplace(*reached, int64_t(ShadingScaled(coverage.GetRow(first).y)),
                           int64_t(ShadingScaled(coverage.GetRow(end - 1).y)) +
                               kShadingSupersampling);
    const bool byRows = m0 >= m1 && sShadingRowInnerPixels && antiAliased && reached &&
                        ShadingRowInnerPixels(coverage, first, end, r3, region, box, fine, *reached,
                                              rowInner, regionRows ? &*regionRows : nullptr);
    if (m0 >= m1 && !byRows) {
        fineShape(first, end, lowest, highest, painted);
        return;
    }
    // The rows before and after the inner pixels, and the columns beside them, on the fine grid;
    // by rows, the pixels of every row but its inner ones.
    GprScanlines top(antiAliased), bottom(antiAliased), left(antiAliased), right(antiAliased);
    // By rows where the coverage covers the region's cells fully, the fine shape is the
    // region's: the pixels beside each row's inner ones are averaged from its runs row by row.
    std::optional<ShadingRowEdgeCells> edgeCells;
    if (byRows && gShadingRowEdgesFromRuns && gShadingShapesUnderFullCoverage && first < end) {
        const GRectBase<int32_t> bandRect(r3.mX0, ShadingScaled(coverage.GetRow(first).y), r3.mX1,
                                          ShadingScaled(coverage.GetRow(end - 1).y) + 3);
        GRectBase<int32_t> within = bandRect;
        within.Intersect(region);
        GRectBase<int32_t> cells;
        if (bandRect.mX1 > bandRect.mX0 && within.mX1 > within.mX0 && within.mY1 > within.mY0 &&
            ShadingRegionCells(within, *reached, cells) && ShadingBoxHoldsCells(cells, box, fine) &&
            ShadingFullyCovers(coverage, first, end, cells))
            edgeCells.emplace(*regionRows, within);
    }
    std::vector<std::pair<int32_t, uint8_t>> edgePixels;
    const std::pair<int32_t, uint8_t>* afterInner = nullptr;
    if (byRows) {
        if (!edgeCells)
            fineShape(first, end, lowest, highest, left, &rowInner);
    } else {
        if (first < m0)
            fineShape(first, m0, lowest, highest, top);
        if (m1 < end)
            fineShape(m1, end, lowest, highest, bottom);
        fineShape(m0, m1, lowest, ShadingScaled(inner.mX0), left);
        fineShape(m0, m1, ShadingScaled(inner.mX1), highest, right);
    }
    // Every row rebuilt pixel by pixel in increasing x, as the averaging down builds its rows:
    // the same pixels, values and spans. An inner pixel's nine cells all hold what the
    // intersection of its coverage with the full shape gives (c * 255 / 256 rounded down, full
    // staying full), and so does their average; one that comes to 0 is left out, as an
    // untouched one is.
    auto inner255 = [](uint8_t c) {
        const int32_t product = int32_t(c) * 255;
        return uint8_t(product == 255 * 255 ? 255 : product >> 8);
    };
    const GprScanlines::Bounds& vb = coverage.GetBounds();
    painted.SetRowCount(byRows ? end - first
                               : top.GetRowCount() + (m1 - m0) + bottom.GetRowCount());
    int32_t produced = 0;
    GprScanlineAA* line = nullptr;
    bool emitted = false;
    // A row in the making takes the next line; one that gets no pixel leaves it to the next.
    auto beginRow = [&] {
        line = static_cast<GprScanlineAA*>(painted.GetRow(produced).line);
        line->Reset(vb.mX0, vb.mX1);
        emitted = false;
    };
    // Gathered, the covers of neighbouring pixels wait and go into the line as one run once a
    // pixel apart from them comes or the row ends: what appending them one by one gives, the
    // line's room grown once for them.
    const bool gather = gShadingRowCoversGathered;
    std::vector<uint8_t> gathered;
    int32_t gatheredFrom = 0;
    auto flush = [&] {
        if (gathered.empty())
            return;
        line->AddCovers(gatheredFrom, int32_t(gathered.size()), gathered.data());
        gathered.clear();
    };
    auto gatherAt = [&](int32_t x) {
        if (!gathered.empty() && int64_t(x) != int64_t(gatheredFrom) + int64_t(gathered.size()))
            flush();
        if (gathered.empty())
            gatheredFrom = x;
        emitted = true;
    };
    auto emit = [&](int32_t x, uint8_t cover) {
        if (gather) {
            gatherAt(x);
            gathered.push_back(cover);
            return;
        }
        line->AddPixel(x, cover);
        emitted = true;
    };
    // n pixels of one cover from x on: what n emits give, the covers appended at once.
    std::vector<uint8_t> runCovers;
    auto emitRun = [&](int32_t x, int32_t n, uint8_t cover) {
        if (n <= 0)
            return;
        if (gather) {
            gatherAt(x);
            gathered.insert(gathered.end(), size_t(n), cover);
            return;
        }
        runCovers.assign(size_t(n), cover);
        line->AddCovers(x, n, runCovers.data());
        emitted = true;
    };
    // The pixels of a row's edges from first to end - 1 in increasing x: what an emit of each
    // gives, the covers of neighbouring pixels appended at once.
    auto emitPixels = [&](const std::pair<int32_t, uint8_t>* pixel,
                          const std::pair<int32_t, uint8_t>* last) {
        if (gather) {
            for (; pixel < last; ++pixel)
                emit(pixel->first, pixel->second);
            return;
        }
        while (pixel < last) {
            const int32_t x = pixel->first;
            runCovers.clear();
            do {
                runCovers.push_back(pixel->second);
                ++pixel;
            } while (pixel < last && pixel->first == x + int32_t(runCovers.size()));
            line->AddCovers(x, int32_t(runCovers.size()), runCovers.data());
            emitted = true;
        }
    };
    auto endRow = [&](int32_t y) {
        flush();
        if (!emitted)
            return;
        line->SetY(y);
        painted.GetRow(produced).y = y;
        ++produced;
    };
    // The pixels of the set's row y from column x0 to x1 - 1.
    auto addRowOf = [&](const GprScanlines& set, int32_t& index, int32_t y,
                        int32_t x0 = std::numeric_limits<int32_t>::min(),
                        int32_t x1 = std::numeric_limits<int32_t>::max()) {
        while (index < set.GetRowCount() && set.GetRow(index).y < y)
            ++index;
        if (index >= set.GetRowCount() || set.GetRow(index).y != y || !set.GetRow(index).line)
            return;
        const auto* from = static_cast<const GprScanlineAA*>(set.GetRow(index).line);
        const GprScanlineAA::Span* span = from->FirstSpan();
        for (int32_t s = 0; s < from->SpanCount(); ++s, ++span) {
            const int32_t length = span->len < 0 ? -span->len : span->len;
            for (int32_t p = 0; p < length; ++p) {
                const int32_t x = span->x + p;
                if (x >= x0 && x < x1)
                    emit(x, span->covers[span->len < 0 ? 0 : p]);
            }
        }
    };
    auto addRowsOf = [&](const GprScanlines& set) {
        for (int32_t i = 0; i < set.GetRowCount(); ++i) {
            beginRow();
            int32_t index = i;
            addRowOf(set, index, set.GetRow(i).y);
            endRow(set.GetRow(i).y);
        }
    };
    addRowsOf(top);
    int32_t leftIndex = 0;
    int32_t rightIndex = 0;
    const int32_t innerFirst = byRows ? first : m0;
    const int32_t innerEnd = byRows ? end : m1;
    for (int32_t i = innerFirst; i < innerEnd; ++i) {
        const GprScanlineRow& row = coverage.GetRow(i);
        if (byRows) {
            inner.mX0 = rowInner[size_t(i - first)].first;
            inner.mX1 = rowInner[size_t(i - first)].second;
        }
        beginRow();
        if (edgeCells) {
            edgeCells->Row(row.y, inner.mX0, inner.mX1, edgePixels);
            const auto* pixels = edgePixels.data();
            afterInner = std::partition_point(
                pixels, pixels + edgePixels.size(),
                [&](const std::pair<int32_t, uint8_t>& pixel) { return pixel.first < inner.mX0; });
            emitPixels(pixels, afterInner);
        } else if (byRows) {
            addRowOf(left, leftIndex, row.y, std::numeric_limits<int32_t>::min(), inner.mX0);
        } else {
            addRowOf(left, leftIndex, row.y);
        }
        if (row.line) {
            const auto* from = static_cast<const GprScanlineAA*>(row.line);
            const GprScanlineAA::Span* span = from->FirstSpan();
            for (int32_t s = 0; s < from->SpanCount(); ++s, ++span) {
                const int32_t length = span->len < 0 ? -span->len : span->len;
                const int32_t first = std::max(span->x, inner.mX0);
                const int32_t to = int32_t(std::min<int64_t>(int64_t(span->x) + length, inner.mX1));
                if (span->len < 0) {
                    const uint8_t cover = inner255(span->covers[0]);
                    if (cover != 0)
                        emitRun(first, to - first, cover);
                    continue;
                }
                for (int32_t x = first; x < to; ++x) {
                    const uint8_t cover = inner255(span->covers[x - span->x]);
                    if (cover != 0)
                        emit(x, cover);
                }
            }
        }
        if (edgeCells) {
            // The pixels past the inner ones: none lies among them.
            emitPixels(afterInner, edgePixels.data() + edgePixels.size());
        } else if (byRows) {
            int32_t again = leftIndex;
            addRowOf(left, again, row.y, inner.mX1);
        } else {
            addRowOf(right, rightIndex, row.y);
        }
        endRow(row.y);
    }
    addRowsOf(bottom);
    painted.SetRowCount(produced);
    painted.UpdateBounds();
}

void GprObjectBlender::PaintShadingPattern(const GprScanlines& coverage,
                                           GOColorSpaceResource& pattern,
                                           const GprPaintAttributes& attributes, double smoothness,
                                           const GprOpacityParameters& parameters,
                                           int32_t blendMode, bool overprint, int32_t overprintMode,
                                           GprRaster& destination,
                                           std::unique_ptr<GprShadingColorCache>* carried) {
    auto* shadingPattern = dynamic_cast<GOShadingColorSpace*>(&pattern);
    GOShadingResource* shading = shadingPattern ? shadingPattern->GetShading() : nullptr;
    if (!shading)
        return;
    GMatrix matrix;
    shadingPattern->GetMatrix(matrix);
    matrix.Concat(PatternBaseMatrix());
    const GprPaintMask paintMask =
        GprMakePaintMask(overprint, overprintMode, false, &pattern, GetColorContext());
    RenderShading(coverage, *shading, attributes, true, matrix, smoothness, parameters, blendMode,
                  paintMask, destination, carried);
}

void GprObjectBlender::RenderShading(const GprScanlines& coverage, GOShadingResource& shading,
                                     const GprPaintAttributes& attributes, bool background,
                                     const GMatrix& matrix, double smoothness,
                                     const GprOpacityParameters& parameters, int32_t blendMode,
                                     const GprPaintMask& paintMask, GprRaster& destination,
                                     std::unique_ptr<GprShadingColorCache>* carried) {
    if (GprIsEmptyCoverage(&coverage))
        return;
    GOColorSpaceResource* space = shading.GetColorSpace();
    // The evaluator reads the functions of shadings 1 to 3 as giving colours of the palette's
    // base space: over an Indexed space they are rendered through a de-indexed copy (meshes
    // look their vertex colours up in the palette themselves). A copy that cannot be made
    // paints nothing rather than palette indices read as colours.
    const int32_t shadingType = shading.GetShadingType();
    if (space && space->GetType() == GOColorSpaceResource::kIndexed && shadingType >= 1 &&
        shadingType <= 3) {
        GAObject copy;
        GOShadingResource* deIndexed = DeIndexedShadingOf(shading, copy);
        if (deIndexed && deIndexed->GetColorSpace() &&
            deIndexed->GetColorSpace()->GetType() != GOColorSpaceResource::kIndexed)
            RenderShading(coverage, *deIndexed, attributes, background, matrix, smoothness,
                          parameters, blendMode, paintMask, destination);
        return;
    }
    const GTable<double> backgroundComponents =
        background && space ? ShadingBackgroundOf(shading) : GTable<double>();
    const bool paintBackground = backgroundComponents.GetCount() > 0;
    const bool antiAliased = coverage.IsAntiAliased();
    GMatrix fine = matrix;
    fine.Concat(GMatrix(kShadingSupersampling, 0, 0, kShadingSupersampling, 0, 0));
    GRectBase<int32_t> r0 = destination.GetBounds();
    r0.Intersect(coverage.GetBounds());
    if (r0.mX1 <= r0.mX0 || r0.mY1 <= r0.mY0)
        return;
    const GRectBase<int32_t> r3(ShadingScaled(r0.mX0), ShadingScaled(r0.mY0), ShadingScaled(r0.mX1),
                                ShadingScaled(r0.mY1));

    // The region the shading may paint: its box through the fine matrix, within r3.
    GRectBase<double> box;
    shading.GetBBox(box);
    const bool unbounded =
        std::isinf(box.mX0) || std::isinf(box.mY0) || std::isinf(box.mX1) || std::isinf(box.mY1);
    // The box clips the /Background as it clips the shading.
    auto fillBackground = [&](const GprScanlines& where) {
        if (!paintBackground || GprIsEmptyCoverage(&where))
            return;
        const GprScanlines* painted = &where;
        GprScanlines inBox(antiAliased);
        if (!unbounded) {
            GprScanlines boxCoverage(antiAliased);
            if (box.mX1 > box.mX0 && box.mY1 > box.mY0)
                GprTransformedRectToScanlines(box, matrix, r0, boxCoverage);
            if (GprIsEmptyCoverage(&boxCoverage))
                return;
            GprScanlines::Intersect(where, boxCoverage, inBox);
            painted = &inBox;
        }
        if (GprIsEmptyCoverage(painted))
            return;
        const GOColorSpec color(space, std::make_unique<GOColorNValue>(backgroundComponents));
        GprScanlinesFillColor(*painted, color, attributes, parameters, blendMode, paintMask,
                              GetConversionTolerance(), destination);
    };
    GRectBase<int32_t> region = r3;
    bool hasRegion = true;
    if (!unbounded) {
        if (!(box.mX1 > box.mX0 && box.mY1 > box.mY0)) {
            hasRegion = false;
        } else {
            GRectBase<double> device = box;
            device.Transform(fine);
            const double x0 = std::floor(device.mX0), y0 = std::floor(device.mY0);
            const double x1 = std::ceil(device.mX1), y1 = std::ceil(device.mY1);
            if (!(x1 > r3.mX0 && x0 < r3.mX1 && y1 > r3.mY0 && y0 < r3.mY1)) {
                hasRegion = false;
            } else {
                region =
                    GRectBase<int32_t>(std::max<double>(x0, r3.mX0), std::max<double>(y0, r3.mY0),
                                       std::min<double>(x1, r3.mX1), std::min<double>(y1, r3.mY1));
            }
        }
    }
    if (!hasRegion || region.mX1 <= region.mX0 || region.mY1 <= region.mY0) {
        fillBackground(coverage);
        return;
    }

    GMatrix evaluation = fine;
    evaluation.mE -= 0.5;
    evaluation.mF -= 0.5;
    const double entries[6] = {evaluation.mA, evaluation.mB, evaluation.mC,
                               evaluation.mD, evaluation.mE, evaluation.mF};
    // Cells of 3 x 3 fine pixels, one a device pixel: the evaluator samples each at its centre.
    // Its rectangle is the region widened to whole pixels, so that cells and pixels line up.
    const GraphicsTools::PixelRect rect{
        ShadingFloorDiv(region.mX0, kShadingSupersampling) * kShadingSupersampling,
        ShadingFloorDiv(region.mY0, kShadingSupersampling) * kShadingSupersampling,
        ShadingCeilDiv(region.mX1, kShadingSupersampling) * kShadingSupersampling,
        ShadingCeilDiv(region.mY1, kShadingSupersampling) * kShadingSupersampling};
    try {
        PDFTools::FunctionFactory factory;
        if (sShadingMeshRecordsKept && !mShadingMeshRecords && shadingType >= 4 && shadingType <= 7)
            mShadingMeshRecords = std::make_shared<GraphicsTools::ShadingMeshRecords>();
        // A mesh is built within the points the band has left for meshes. It is read again in
        // every tiling cell that paints it: its points count towards the vertices the cells may
        // paint, those of a mesh refused for the band's points too.
        GraphicsTools::MeshPointBudget budget;
        budget.limit = uint64_t(std::max<int64_t>(mLimits->GetMeshPointsLeft(), 0));
        GraphicsTools::ShadingAndCoverage evaluator;
        try {
            evaluator = GraphicsTools::CreateShading(
                shading, factory, entries, rect, kShadingSupersampling,
                ShadingTolerance(smoothness),
                sShadingMeshRecordsKept ? mShadingMeshRecords.get() : nullptr, &budget);
        } catch (const GraphicsTools::Exception&) {
            mLimits->CountPathVertices(int64_t(budget.read));
            throw;
        }
        mLimits->CountMeshPoints(int64_t(evaluator.meshPointsBuilt));
        mLimits->CountPathVertices(int64_t(evaluator.meshPoints));
        if (!sShadingMeshParameters && evaluator.shading)
            evaluator.shading->Impl().SetMeshParameterColours(false);

        const GprScanlines::Bounds& vb = coverage.GetBounds();
        const int64_t width = int64_t(vb.mX1) - vb.mX0;
        const int64_t rowsPerBand =
            ShadingRowsPerBand(width, vb.mX0 == std::numeric_limits<int32_t>::min() ||
                                          vb.mX1 == std::numeric_limits<int32_t>::max());
        const int32_t rows = coverage.GetRowCount();
        // One conversion per colour of the shading, however many rows and bands meet it, and
        // over the coverages painted with it one after another.
        std::unique_ptr<GprShadingColorCache> own;
        if (carried && *carried && (*carried)->GetSpace() == space) {
            (*carried)->Restart();
        } else {
            own = std::make_unique<GprShadingColorCache>(space, attributes, GetColorContext());
            if (carried)
                *carried = std::move(own);
        }
        GprShadingColorCache& colors = own ? *own : **carried;
        // Colours that the evaluator takes for one within its tolerance may as well stray by as
        // much from their own conversion: those on a line between converted ones are
        // interpolated.
        if (evaluator.shading)
            colors.SetInterpolationTolerance(evaluator.shading->Impl().Tolerance());
        // The pixels of the region, which a table of many of them makes before its first run.
        const int64_t regionPixels = int64_t(region.mX1 - region.mX0) *
                                     int64_t(region.mY1 - region.mY0) /
                                     (kShadingSupersampling * kShadingSupersampling);
        // The colours of an axial or radial shading's parameters: the runs' channels come from
        // a table of them, converted once; an axis over few pixels takes fewer table cells.
        if (evaluator.shading && evaluator.shading->Impl().HasParameterColours()) {
            const GraphicsTools::ShadingImpl& impl = evaluator.shading->Impl();
            const double across = impl.ParameterCellsAcross();
            // What the colours depend on: a table of them may be one kept from a render before.
            std::vector<double> key;
            if (!impl.AppendParameterColoursKey(key))
                key.clear();
            colors.SetParameterColours(
                impl.ParameterLow(), impl.ParameterHigh(),
                [&impl](double t, float* out, int32_t count) {
                    return impl.ParameterColour(t, out, count);
                },
                sShadingParameterCellsByAxis && across > 0
                    ? GprShadingColorCache::ParameterCellsFor(across)
                    : GprShadingColorCache::kParameterCells,
                impl.ParameterPieces(), std::move(key));
            colors.ExpectParameterRuns(regionPixels, impl.ParameterComponents());
        }
        // The colours of a function-based shading's cells: read from a table over its domain,
        // converted once.
        if (sShadingDomainTables && evaluator.shading &&
            evaluator.shading->Impl().HasDomainColours()) {
            if (sShadingDomainTableSharing && !mShadingDomainTables)
                mShadingDomainTables = std::make_shared<GprShadingDomainTables>();
            SetShadingDomainColours(evaluator.shading->Impl(), colors,
                                    sShadingDomainTableSharing ? mShadingDomainTables.get()
                                                               : nullptr);
            // Converted cells of one component take their channels from a table over the tint:
            // the conversion bends along the tints alone, where across the domain each of its
            // bends crosses a line of table cells (tints that land as they are bend nowhere,
            // and the domain table spares their function's evaluation).
            if (sShadingTintTables && colors.HasDomainColours() &&
                evaluator.shading->Impl().ValuesPerCell() == 1 && colors.ConvertsColours(1)) {
                colors.AllowParameterTints();
                colors.SetParameterColours(0.0, 1.0, [](double t, float* out, int32_t count) {
                    if (count != 1)
                        return false;
                    out[0] = float(t);
                    return true;
                });
                colors.ExpectParameterRuns(regionPixels, 1);
            }
        }
        // A shading that reaches all of its region (an extended axial, a function-based one
        // over its domain) has the shape of the coverage and its box: no fine grid is needed.
        // The region's area is counted once, span by span, for both questions.
        const bool reaches = evaluator.shading && !evaluator.coverage.IsNull();
        const int64_t reachedArea = reaches ? evaluator.coverage.Area() : 0;
        const bool wholeRegion =
            reaches && ShadingCoversRegion(evaluator.coverage.X0(), evaluator.coverage.Y0(),
                                           evaluator.coverage.X1(), evaluator.coverage.Y1(),
                                           reachedArea, region);
        // Otherwise the pixels whose fine cells the shading reaches all of take the coverage as
        // it is; only those around them go through the fine grid.
        GRectBase<int32_t> inner(0, 0, 0, 0);
        if (!wholeRegion && reaches) {
            GRectBase<double> fineBox = box;
            const bool axisParallel = fine.mB == 0 && fine.mC == 0;
            if (!unbounded)
                fineBox.Transform(fine);
            if (unbounded || axisParallel)
                inner = ShadingInnerPixels(evaluator.coverage.X0(), evaluator.coverage.Y0(),
                                           evaluator.coverage.X1(), evaluator.coverage.Y1(),
                                           reachedArea, region, unbounded ? nullptr : &fineBox);
        }
        // The shading's pixels of a band, then the background where the coverage is not
        // painted.
        auto paintBand = [&](const GprScanlines& painted, int32_t first, int32_t end) {
            if (!GprIsEmptyCoverage(&painted))
                PaintShadingPixels(painted, *evaluator.shading, colors, parameters, blendMode,
                                   paintMask, destination);
            if (paintBackground) {
                GprScanlines outside(antiAliased);
                GprScanlines::Subtract(coverage, painted, outside, first, end);
                fillBackground(outside);
            }
        };
        // The fine grid's sets live from band to band: their rows keep their buffers.
        ShadingBandSets sets(antiAliased);
        for (int64_t first = 0; first < rows; first += rowsPerBand) {
            const int32_t end = int32_t(std::min<int64_t>(rows, first + rowsPerBand));
            if (wholeRegion) {
                GprScanlines bandRows(antiAliased);
                GprScanlines::Upsample(coverage, 1, int32_t(first), end, bandRows);
                const GRectBase<int32_t> band(r0.mX0, coverage.GetRow(int32_t(first)).y, r0.mX1,
                                              coverage.GetRow(end - 1).y + 1);
                GprScanlines shape(antiAliased);
                if (unbounded)
                    GprRectToScanlines(band, band, shape);
                else
                    GprTransformedRectToScanlines(box, matrix, band, shape);
                GprScanlines painted(antiAliased);
                GprScanlines::Intersect(bandRows, shape, painted);
                paintBand(painted, int32_t(first), end);
                continue;
            }
            GprScanlines painted(antiAliased);
            ShadingBandShape(
                coverage, int32_t(first), end, r3, region, unbounded ? nullptr : &box, fine,
                evaluator.shading && !evaluator.coverage.IsNull() ? evaluator.coverage.Get()
                                                                  : nullptr,
                inner, painted, &sets);
            paintBand(painted, int32_t(first), end);
        }
    } catch (const GraphicsTools::Exception&) {
        throw GprSimpleException(GprSimpleException::kShadingParsing);
    }
}

void GprObjectBlender::SetShadingWholeCoverRuns(bool on) {
    gShadingWholeCoverRuns = on;
}

void GprObjectBlender::SetShadingPiecesWrittenInPlace(bool on) {
    gShadingPiecesWrittenInPlace = on;
}

void GprObjectBlender::SetShadingPiecesInLanes(bool on) {
    gShadingPiecesInLanes = on;
}

void GprObjectBlender::SetShadingPiecesClaimedAtOnce(bool on) {
    gShadingPiecesClaimedAtOnce = on;
}

void GprObjectBlender::SetShadingEdgePiecesInPlace(bool on) {
    gShadingEdgePiecesInPlace = on;
}

void GprObjectBlender::SetShadingSpansJoined(bool joined) {
    gShadingSpansJoined = joined;
}

void GprObjectBlender::SetShadingShapesUnderFullCoverage(bool on) {
    gShadingShapesUnderFullCoverage = on;
}

void GprObjectBlender::SetShadingRowCoversGathered(bool on) {
    gShadingRowCoversGathered = on;
}

void GprObjectBlender::SetShadingRowEdgesFromRuns(bool on) {
    gShadingRowEdgesFromRuns = on;
}

void GprObjectBlender::SetShadingRegionRowsInPlace(bool on) {
    gShadingRegionRowsInPlace = on;
}

void GprObjectBlender::SetShadingCellsUnderPartialCoverage(bool on) {
    gShadingCellsUnderPartialCoverage = on;
}

void GprObjectBlender::SetShadingDomainColours(GraphicsTools::ShadingImpl& impl,
                                               GprShadingColorCache& colors,
                                               GprShadingDomainTables* tables) {
    const double* rect = impl.DomainRect();
    const GraphicsTools::ShadingResolver* resolver = impl.Resolver();
    if (!rect || !resolver)
        return;
    const double* m = resolver->Inverse();
    // The device length of each side of the domain, in cells.
    const double det = m[0] * m[3] - m[1] * m[2];
    if (!(det != 0) || !std::isfinite(det))
        return;
    const double cell = double(impl.CellSize());
    const double alongU = std::fabs(rect[2] - rect[0]) * std::hypot(m[3], m[1]) / std::fabs(det);
    const double alongV = std::fabs(rect[3] - rect[1]) * std::hypot(m[2], m[0]) / std::fabs(det);
    int32_t intervalsU = 0, intervalsV = 0;
    // A function whose detail has no bound could fall between the table's points.
    if (!impl.DomainSampleIntervals(intervalsU, intervalsV))
        return;
    const int32_t pixels = colors.CopiesColours(impl.ValuesPerCell())
                               ? GprShadingColorCache::kCopiedDomainCellPixels
                               : GprShadingColorCache::kDomainCellPixels;
    const int32_t cellsU = GprShadingColorCache::DomainCellsFor(alongU / cell, intervalsU, pixels);
    const int32_t cellsV = GprShadingColorCache::DomainCellsFor(alongV / cell, intervalsV, pixels);
    if (cellsU <= 0 || cellsV <= 0)
        return;
    std::vector<double> key;
    if (tables && !impl.AppendDomainColoursKey(key))
        key.clear();
    colors.SetDomainColours(
        rect, m, cellsU, cellsV,
        [&impl](double y, double x, double step, int32_t n, float* out, int32_t count) {
            return impl.DomainCellColours(int32_t(y), int32_t(x), int32_t(step), n, out, count);
        },
        [&impl](double v, const double* us, int32_t n, float* out, int32_t count) {
            return impl.DomainColours(v, us, n, out, count);
        },
        tables, std::move(key));
    colors.SetDomainCellsAtColours([&impl](double y, double x, double step, const int32_t* cells,
                                           int32_t n, float* out, int32_t count) {
        return impl.DomainCellColoursAt(int32_t(y), x, step, cells, n, out, count);
    });
}

void GprObjectBlender::PaintShadingPixels(const GprScanlines& painted,
                                          const GraphicsTools::Shading& shading,
                                          GprShadingColorCache& colors,
                                          const GprOpacityParameters& parameters, int32_t blendMode,
                                          const GprPaintMask& paintMask, GprRaster& destination) {
    const GprScanlines::Bounds& wb = painted.GetBounds();
    const GRectBase<int32_t> rb(wb.mX0, wb.mY0, wb.mX1, wb.mY1);
    // Opaque and Normal, no soft mask, no overprint, onto a raster of the blender's channels:
    // the runs are composited straight onto it, as a solid fill is.
    const GprColorContext& into = destination.GetColorContext();
    if (blendMode == 0 && paintMask.mOverprintMode == GprPaintMask::kNoOverprint &&
        parameters.mSoftMask.IsNull() && parameters.mShapeFactor == 1 &&
        parameters.mOpacityFactor == 1 &&
        into.GetProcessSpace() == GetColorContext().GetProcessSpace() &&
        into.GetInkChannelMap().Get() == GetColorContext().GetInkChannelMap().Get()) {
        CompositeShadingRuns(painted, shading, colors, parameters, 0, paintMask, destination);
        return;
    }
    std::unique_ptr<GprRaster> pixels = RenderShadingRows(rb, painted, shading, colors);
    GprPaintTarget target(pixels->GetBounds(), blendMode,
                          paintMask.mOverprintMode != GprPaintMask::kNoOverprint,
                          GetConversionTolerance(), destination);
    // The colours are in the raster's channels already.
    target.GetRaster().CompositeRaster(*pixels, GprPaintAttributes(), parameters,
                                       target.GetBlendMode(), paintMask);
    target.Finish();
}

void GprShadingComponents(const float* sample, int32_t count, GOColorSpaceResource* space,
                          GTable<double>& out, GOColorSpaceResource*& valueSpace) {
    out.RemoveAll();
    valueSpace = space;
    auto* palette = dynamic_cast<GOIndexedSpace*>(space);
    if (palette && count == 1) {
        const int32_t hival = palette->GetHival();
        const float v = sample[0];
        const int32_t index = !(v > 0) ? 0 : v >= float(hival) ? hival : int32_t(v);
        out = palette->LookupColor(index).GetComponentTable();
        valueSpace = palette->GetBaseSpace();
        return;
    }
    // Mesh shadings over a palette deliver the palette's base colours already.
    if (palette)
        valueSpace = palette->GetBaseSpace();
    for (int32_t i = 0; i < count; ++i)
        out.Append(double(sample[i]));
}

std::unique_ptr<GprRaster>
GprObjectBlender::RenderShadingRows(const GRectBase<int32_t>& rect, const GprScanlines& coverage,
                                    const GraphicsTools::Shading& shading,
                                    GprShadingColorCache& colors) {
    const GprColorContext& context = GetColorContext();
    auto raster =
        std::make_unique<GprRaster>(rect, GetConversionTolerance(), context.GetProcessSpace(),
                                    context.GetInkChannelMap(), &context);
    CompositeShadingRuns(coverage, shading, colors, GprOpacityParameters(), 0, GprPaintMask(),
                         *raster);
    return raster;
}

void GprObjectBlender::CompositeShadingRuns(const GprScanlines& coverage,
                                            const GraphicsTools::Shading& shading,
                                            GprShadingColorCache& colors,
                                            const GprOpacityParameters& parameters,
                                            int32_t blendMode, const GprPaintMask& paintMask,
                                            GprRaster& raster) {
    GraphicsTools::ColourValue runs;
    std::vector<const GprChannelValues*> channelsOfRuns;
    std::vector<int32_t> cellLengths;
    std::vector<int32_t> cut;
    std::vector<float> tints;
    constexpr int32_t f = kShadingSupersampling;
    const int32_t parameterComponents = shading.Impl().ParameterComponents();
    // Where the parameter runs of a span's columns are the same on every row, a span over the
    // columns of one of the last few spans painted from the table takes its runs and channels,
    // kept as they were (the spans of a row: its edges and the pixels between).
    const bool rowsRepeat = sShadingRowsRepeated && shading.Impl().ParameterRunsRepeatDownRows();
    const bool cellRuns = sShadingParameterCellRuns && shading.Impl().CellSize() == f;
    struct HeldSpan {
        int32_t from = 0;
        int32_t to = -1;
        int32_t width = 0;
        int32_t count = 0;
        std::vector<int32_t> lengths;
        std::vector<double> channels;
    };
    constexpr size_t kHeldSpans = 4;
    HeldSpan held[kHeldSpans];
    size_t nextHeld = 0;
    // Mesh cells of one pixel each, of plain colours.
    // Opaque runs of the parameters written from the table into the raster's planes.
    const bool intoPlanes = sShadingRunsIntoPlanes && blendMode == 0 &&
                            paintMask.mOverprintMode == GprPaintMask::kNoOverprint;
    ShadingPlaneRuns planeRuns;
    // Cells of a function-based shading likewise, from its tables.
    const bool domainIntoPlanes = sShadingDomainCellsIntoPlanes && blendMode == 0 &&
                                  paintMask.mOverprintMode == GprPaintMask::kNoOverprint;
    const bool cellRows = sShadingCellRows && parameterComponents == 0 &&
                          shading.Impl().CellSize() == f && !colors.HasDomainColours();
    const bool cellsIntoPlanes = cellRows && intoPlanes && sShadingCellRowsIntoPlanes;
    // An axial or radial shading's cells of a pixel each into the planes a run a cell: their
    // parameters as the resolver gives them, neither merged into runs nor spread over pixels.
    const bool parameterCellsIntoPlanes = sShadingParameterCellsIntoPlanes && cellRuns &&
                                          intoPlanes && !rowsRepeat && parameterComponents > 0 &&
                                          shading.Impl().ResolvesAxialOrRadial();
    ShadingCoverageSpans(coverage, [&](int32_t y, int32_t from, int32_t to, const uint8_t* covers,
                                       uint8_t constant) {
        if (rowsRepeat) {
            for (const HeldSpan& span : held) {
                if (span.from == from && span.to == to) {
                    CompositeRunsInPieces(raster, from, y, span.lengths.data(),
                                          span.channels.data(), span.width, span.count, parameters,
                                          covers, constant, blendMode, paintMask, cut);
                    return;
                }
            }
        }
        // The runs this span paints (the last cut at its end), in pixels: their count.
        auto spanRuns = [&](size_t n) {
            // The sizes in locals: the lengths' stores could otherwise alias them, read again
            // per run.
            int32_t* lengths = runs.runLengths.data();
            const size_t available = runs.runLengths.size();
            const size_t components = runs.components.size();
            int32_t x = from;
            size_t count = 0;
            for (; count < available && x < to; ++count) {
                const int32_t length = std::min(lengths[count] / f, to - x);
                if (length <= 0 || (count + 1) * n > components)
                    break;
                lengths[count] = length;
                x += length;
            }
            return count;
        };
        int32_t width = 0;
        const int32_t* cells = shading.Impl().Rect();
        const bool inCells = colors.HasDomainColours() && ShadingScaled(from) >= cells[0] &&
                             ShadingScaled(to) <= cells[2];
        // Whether the domain table may still serve the span; the channels of wholly covered
        // pieces from either table may be written where they are painted.
        bool domainServes = inCells;
        // Cells of a function-based shading of one component from the table over its tints, a
        // run each; the domain table's way where a tint cannot be served.
        if (inCells && colors.HasParameterTable() && shading.Impl().ValuesPerCell() == 1) {
            tints.resize(size_t(to - from));
            const double* packed = nullptr;
            if (shading.Impl().DomainCellColours(ShadingScaled(y) + f / 2,
                                                 ShadingScaled(from) + f / 2, f, to - from,
                                                 tints.data(), 1)) {
                int32_t painted = 0;
                if (domainIntoPlanes) {
                    cellLengths.assign(size_t(to - from), 1);
                    painted = PaintParameterRunsIntoPlanes(
                        raster, colors, from, y, cellLengths.data(), tints.data(), to - from, 1,
                        parameters, covers, constant, paintMask, planeRuns);
                    if (painted > 0)
                        return;
                }
                if (painted == 0)
                    packed =
                        colors.PackedChannelsOfParameterRuns(tints.data(), to - from, 1, width);
            }
            if (packed) {
                cellLengths.assign(size_t(to - from), 1);
                CompositeRunsInPieces(raster, from, y, cellLengths.data(), packed, width, to - from,
                                      parameters, covers, constant, blendMode, paintMask, cut);
                return;
            }
        }
        // Cells of a function-based shading from its domain table, a run each.
        if (domainServes && domainIntoPlanes && ShadingOpaqueFactors(parameters)) {
            const bool streamedPlanes = int64_t(raster.GetPixelCount()) * raster.GetStride() >=
                                        GprShadingColorCache::kStreamedPlaneValues;
            const int32_t painted = PaintChannelsIntoPlanes(
                raster, from, y, to - from, parameters, covers, constant, paintMask, planeRuns,
                [&](double* plane) {
                    return colors.ChannelsOfDomainCellsInto(
                        double(ShadingScaled(y) + f / 2), double(ShadingScaled(from) + f / 2),
                        double(f), to - from, shading.Impl().ValuesPerCell(), plane,
                        streamedPlanes);
                },
                !streamedPlanes);
            if (painted > 0)
                return;
            // Where the table gives no channels here, it gives none below either.
            domainServes = painted == 0;
        }
        if (domainServes) {
            if (const double* packed = colors.PackedChannelsOfDomainCells(
                    double(ShadingScaled(y) + f / 2), double(ShadingScaled(from) + f / 2),
                    double(f), to - from, shading.Impl().ValuesPerCell(), width)) {
                cellLengths.assign(size_t(to - from), 1);
                CompositeRunsInPieces(raster, from, y, cellLengths.data(), packed, width, to - from,
                                      parameters, covers, constant, blendMode, paintMask, cut);
                return;
            }
        }
        // Once the colours of the shading's parameters have their table, runs of one parameter
        // take their channels from it; a colour it cannot give sends the span the colour runs'
        // way.
        if (parameterComponents > 0 && colors.HasParameterTable()) {
            // Where the planes take no copy here, the cells' packed channels go to the
            // compositor a run a cell; where the table gives no channels, the runs below find
            // that out again and paint their way.
            if (parameterCellsIntoPlanes) {
                const float* cellParameters = shading.Impl().ResolvedParameterCells(
                    ShadingScaled(y) + f / 2, ShadingScaled(from), ShadingScaled(to));
                const int32_t painted = cellParameters
                                            ? PaintParameterRunsIntoPlanes(
                                                  raster, colors, from, y, nullptr, cellParameters,
                                                  to - from, parameterComponents, parameters,
                                                  covers, constant, paintMask, planeRuns)
                                            : -1;
                if (painted > 0)
                    return;
                if (painted == 0) {
                    if (const double* packed = colors.PackedChannelsOfParameterRuns(
                            cellParameters, to - from, parameterComponents, width)) {
                        if (cellLengths.size() < size_t(to - from))
                            cellLengths.assign(size_t(to - from), 1);
                        CompositeRunsInPieces(raster, from, y, cellLengths.data(), packed, width,
                                              to - from, parameters, covers, constant, blendMode,
                                              paintMask, cut);
                        return;
                    }
                }
            }
            // Cells of one pixel each give runs in pixels at once: the lengths are the pixels
            // of the span's columns that the cells cover, the span's end cutting none.
            size_t count = 0;
            if (cellRuns && shading.Impl().ComputeParameterCellRuns(
                                ShadingScaled(y) + f / 2, ShadingScaled(from), ShadingScaled(to),
                                runs.runLengths, runs.parameters)) {
                runs.components.clear();
                runs.n = 0;
                count = runs.runLengths.size();
            } else {
                shading.GetParameterRuns(runs, ShadingScaled(y) + f / 2, ShadingScaled(from),
                                         ShadingScaled(to));
                count = spanRuns(0);
            }
            // Where the table gives no channels, the colour runs are painted instead.
            bool served = true;
            if (intoPlanes && !rowsRepeat) {
                const int32_t painted = PaintParameterRunsIntoPlanes(
                    raster, colors, from, y, runs.runLengths.data(), runs.parameters.data(),
                    int32_t(count), parameterComponents, parameters, covers, constant, paintMask,
                    planeRuns);
                if (painted > 0)
                    return;
                served = painted == 0;
            }
            if (const double* packed =
                    served ? colors.PackedChannelsOfParameterRuns(
                                 runs.parameters.data(), int32_t(count), parameterComponents, width)
                           : nullptr) {
                if (rowsRepeat) {
                    HeldSpan& span = held[nextHeld];
                    nextHeld = (nextHeld + 1) % kHeldSpans;
                    span.from = from;
                    span.to = to;
                    span.width = width;
                    span.count = int32_t(count);
                    span.lengths.assign(runs.runLengths.begin(),
                                        runs.runLengths.begin() + std::ptrdiff_t(count));
                    span.channels.assign(packed, packed + std::ptrdiff_t(count) * width);
                }
                CompositeRunsInPieces(raster, from, y, runs.runLengths.data(), packed, width,
                                      int32_t(count), parameters, covers, constant, blendMode,
                                      paintMask, cut);
                return;
            }
        }
        // Cells of a pixel each of plain colours (a mesh's): each pixel takes its cell's own
        // colour; a colour the packed channels cannot give sends the span the colour runs' way.
        if (cellRows) {
            const int32_t k = shading.Impl().ValuesPerCell();
            const int32_t fineY = ShadingScaled(y) + f / 2;
            // Colours the packed channels take lie inside 0 ... 1 and so inside ranges that hold
            // it: the cells' own colours are their clamped ones. Any other span is clamped.
            const double* packed = nullptr;
            if (sShadingCellsUnclamped) {
                if (const float* resolved = shading.Impl().ResolvedCellColours(
                        fineY, ShadingScaled(from), ShadingScaled(to))) {
                    // Colours copied as they are go straight into the planes where they lie
                    // on initial pixels.
                    if (cellsIntoPlanes &&
                        PaintCellColoursIntoPlanes(raster, colors, from, y, resolved, to - from, k,
                                                   parameters, covers, constant, paintMask,
                                                   planeRuns) > 0)
                        return;
                    packed = colors.PackedChannelsOfRuns(resolved, to - from, k, width);
                }
            }
            const float* cellColours = packed ? nullptr
                                              : shading.Impl().ComputeCellColours(
                                                    fineY, ShadingScaled(from), ShadingScaled(to));
            if (cellColours)
                packed = colors.PackedChannelsOfRuns(cellColours, to - from, k, width);
            if (packed) {
                if (cellLengths.size() < size_t(to - from))
                    cellLengths.assign(size_t(to - from), 1);
                CompositeRunsInPieces(raster, from, y, cellLengths.data(), packed, width, to - from,
                                      parameters, covers, constant, blendMode, paintMask, cut);
                return;
            }
        }
        runs.components.clear();
        runs.runLengths.clear();
        // The fine row and columns of the pixels' centre cells: runs come in whole cells.
        shading.GetColourRuns(runs, ShadingScaled(y) + f / 2, ShadingScaled(from),
                              ShadingScaled(to));
        const size_t n = size_t(std::max(runs.n, 0));
        // Converted and composited together.
        const size_t count = spanRuns(n);
        const float* runParameters =
            runs.parameters.size() >= count ? runs.parameters.data() : nullptr;
        if (const double* packed = colors.PackedChannelsOfParameters(
                runParameters, runs.components.data(), int32_t(count), int32_t(n), width)) {
            CompositeRunsInPieces(raster, from, y, runs.runLengths.data(), packed, width,
                                  int32_t(count), parameters, covers, constant, blendMode,
                                  paintMask, cut);
            return;
        }
        colors.ChannelsOfRuns(runs.components.data(), int32_t(count), int32_t(n), channelsOfRuns);
        raster.CompositeColorRuns(from, y, runs.runLengths.data(), channelsOfRuns.data(),
                                  int32_t(count), parameters, covers, constant, blendMode,
                                  paintMask);
    });
}
