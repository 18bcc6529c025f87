#include "graphics/render/GprCoveragePainting.h"

#include "core/memory/GMemoryPoisoning.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprColorConversion.h"
#include "graphics/render/GprDenseCoverage.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprPaintTarget.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRasterRow.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlines.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Calls paint(y, xFrom, xTo, covers or null, constant byte) for every span of the coverage's
// row, moved by offset, cut to the rectangle; covers then points at the coverage of xFrom. With
// solidsUnderFullClip the byte of a solid span is what an intersection with a full clip leaves
// of it.
template <typename Paint>
void ForEachRowSpan(const GprScanlines& coverage, const GprScanlineRow& row,
                    const GprCoverageOffset& offset, const GRectBase<int32_t>& within,
                    bool solidsUnderFullClip, Paint paint) {
    const int64_t dx = offset.mDx;
    const int64_t rowY = int64_t(row.y) + offset.mDy;
    if (rowY < within.mY0 || rowY >= within.mY1 || !row.line)
        return;
    const int32_t y = int32_t(rowY);
    const int32_t spans = row.line->SpanCount();
    if (coverage.IsAntiAliased()) {
        const auto* line = static_cast<const GprScanlineAA*>(row.line);
        const GprScanlineAA::Span* span = line->FirstSpan();
        for (int32_t s = 0; s < spans; ++s, ++span) {
            const int64_t length = span->len < 0 ? -int64_t(span->len) : span->len;
            const int64_t x = span->x + dx;
            const int32_t from = int32_t(std::max<int64_t>(x, within.mX0));
            const int32_t to = int32_t(std::min<int64_t>(x + length, within.mX1));
            if (from >= to)
                continue;
            if (span->len > 0)
                paint(y, from, to, span->covers + (from - x), uint8_t(0));
            else
                paint(y, from, to, static_cast<const uint8_t*>(nullptr),
                      solidsUnderFullClip ? GprScanlines::SolidCoverUnderFullClip(span->covers[0])
                                          : span->covers[0]);
        }
    } else {
        const auto* line = static_cast<const GprScanlineBin*>(row.line);
        for (int32_t s = 0; s < spans; ++s) {
            const GprScanlineBin::Span& span = line->GetSpan(s);
            const int64_t x = span.x + dx;
            const int32_t from = int32_t(std::max<int64_t>(x, within.mX0));
            const int32_t to = int32_t(std::min<int64_t>(x + span.len, within.mX1));
            if (from < to)
                paint(y, from, to, static_cast<const uint8_t*>(nullptr), uint8_t(255));
        }
    }
}

// ForEachRowSpan for every row of the coverage.
template <typename Paint>
void ForEachCoverageSpan(const GprScanlines& coverage, const GprCoverageOffset& offset,
                         const GRectBase<int32_t>& within, bool solidsUnderFullClip, Paint paint) {
    for (int32_t r = 0; r < coverage.GetRowCount(); ++r)
        ForEachRowSpan(coverage, coverage.GetRow(r), offset, within, solidsUnderFullClip, paint);
}

// Whether the spans gathered for the rows are written into their slots member by member rather
// than made aside and copied: the copy's wide load of a span stored member by member just before
// waits for those stores to reach memory.
bool gCoverageSpansWrittenInPlace = true;

// A span written into its slot member by member, as gCoverageSpansWrittenInPlace has them.
inline void WriteSpanMembers(GprRaster::ColorSpan& span, int32_t from, int32_t to,
                             const uint8_t* covers, uint8_t constant) {
    span.mFrom = from;
    span.mTo = to;
    span.mCovers = covers;
    span.mConstant = constant;
}

// The span put after the others of spans, member by member where gCoverageSpansWrittenInPlace.
inline void AppendSpan(std::vector<GprRaster::ColorSpan>& spans, int32_t from, int32_t to,
                       const uint8_t* covers, uint8_t constant) {
    if (!gCoverageSpansWrittenInPlace) {
        spans.push_back({from, to, covers, constant});
        return;
    }
    WriteSpanMembers(spans.emplace_back(), from, to, covers, constant);
}

// The spans ForEachCoverageSpan gives, gathered row by row in spans (kept over many coverages):
// each row's spans are composited onto the raster at once (GprRaster::CompositeColorSpans).
class RowSpanPainter {
public:
    RowSpanPainter(GprRaster& raster, GprDoubleArray& color, GprBlendKernels& kernels,
                   const GprOpacityParameters& parameters, std::vector<GprRaster::ColorSpan>& spans)
        : mRaster(raster), mColor(color), mKernels(kernels), mParameters(parameters), mSpans(spans),
          mTogether(raster.TakesRowSpansTogether()) {
        mSpans.clear();
    }
    RowSpanPainter(const RowSpanPainter&) = delete;
    RowSpanPainter& operator=(const RowSpanPainter&) = delete;

    void Add(int32_t y, int32_t from, int32_t to, const uint8_t* covers, uint8_t constant) {
        if (!mTogether) {
            mRaster.CompositeColorSpan(from, to, y, mColor, mKernels, mParameters, covers,
                                       constant);
            return;
        }
        if (!mSpans.empty() && y != mY)
            Flush();
        mY = y;
        AppendSpan(mSpans, from, to, covers, constant);
    }
    // Composites the row gathered; called before the coverage the spans point into is left.
    void Flush() {
        if (mSpans.empty())
            return;
        mRaster.CompositeColorSpans(mY, mSpans.data(), int32_t(mSpans.size()), mColor, mKernels,
                                    mParameters);
        mSpans.clear();
    }

private:
    GprRaster& mRaster;
    GprDoubleArray& mColor;
    GprBlendKernels& mKernels;
    const GprOpacityParameters& mParameters;
    int32_t mY = 0;
    std::vector<GprRaster::ColorSpan>& mSpans;
    const bool mTogether;
};

bool gCoverageRowsTogether = true;
bool gCoverageRowSpansJoined = true;
bool gCoverageRowsInApartRuns = true;
bool gCoverageRowSpansLeftUnset = true;
bool gCoverageRowSpansRoomSoiled = false;
bool gCoverageDenseRows = true;
bool gCoverageRowRangeByEnds = true;
bool gCoverageRowGroupsInOnePass = true;
bool gCoverageDenseRowsPutDirectly = true;
int64_t gCoverageDenseRowsPainted = 0;

// A row's spans (in the coverages' order) that meet one another or columns written already,
// composited in runs of spans that lie apart from left to right, each run as it comes: the
// spans of a run in columns written already one by one, the rest at once (compositeApart).
// Each pixel meets the same spans in the same order as coverage after coverage.
template <typename CompositeApart>
void CompositeRowInApartRuns(int32_t y, const GprRaster::ColorSpan* row, int32_t count,
                             GprRaster& raster, GprDoubleArray& color, GprBlendKernels& kernels,
                             const GprOpacityParameters& parameters,
                             const CompositeApart& compositeApart) {
    for (int32_t k = 0; k < count;) {
        int32_t next = k + 1;
        while (next < count && row[next].mFrom >= row[next - 1].mTo)
            ++next;
        int32_t w0 = 0;
        int32_t w1 = 0;
        raster.GetWrittenColumns(y, w0, w1);
        // A span's claim writes at most up to its end: the spans after it in the run still
        // find their columns unwritten.
        for (; k < next && w0 < w1 && row[k].mFrom < w1; ++k)
            raster.CompositeColorSpans(y, row + k, 1, color, kernels, parameters);
        if (k < next)
            compositeApart(y, row + k, next - k);
        k = next;
    }
}

// Whether a coverage byte of 0 composites onto the raster's initial pixel by leaving it as it is,
// to the bit, as the columns between a row's spans are written out when the row is claimed at
// once: an initial shape and opacity of +0 (a source onto them keeps its colour only where it
// covers) and factors that keep the source within 0..1 (a shape of 0 and an opacity within
// 0..1). Not under a soft mask: its columns take the mask pixel by pixel, so the columns between
// spans would cost more than their written-out initial pixel.
bool ZeroCoverKeepsInitialPixel(const GprRaster& raster, const GprOpacityParameters& parameters) {
    const double* initial = raster.GetUnwrittenPixel();
    if (!initial || parameters.mSoftMask.Get() || !std::isfinite(parameters.mShapeFactor) ||
        !(parameters.mOpacityFactor >= 0 && parameters.mOpacityFactor <= 1))
        return false;
    const double zero = 0;
    const int32_t stride = raster.GetStride();
    return std::memcmp(initial + stride, &zero, sizeof zero) == 0 &&
           std::memcmp(initial + stride + 1, &zero, sizeof zero) == 0;
}

// The rows of coverage i as runs of bytes, where its offset gives them for that very coverage and
// they are taken (GprSetCoverageDenseRows); null otherwise.
const GprDenseCoverage* DenseRowsOf(const GprScanlines* const* coverages,
                                    const GprCoverageOffset* offsets, int32_t i) {
    if (!gCoverageDenseRows || !offsets || !offsets[i].mDense ||
        offsets[i].mDense->GetSource() != coverages[i] || !coverages[i]->IsAntiAliased())
        return nullptr;
    return offsets[i].mDense;
}

// Where CompositeCoverageRowsTogether keeps what each span under a run of bytes stands for: the
// coverage and its row (the coverage -1 for every other span).
struct DenseSource {
    int32_t mCoverage;
    int32_t mRow;
};

// The spans of coverage i's runs of bytes (moved by offset, cut to within) put in their rows'
// next places (ends, from row y0 on) as CompositeCoverageRowsTogether puts them one by one, the
// runs' covers, rows and places found once for all of them.
void PutDenseRows(const GprDenseCoverage& dense, int32_t i, bool solids,
                  const GprCoverageOffset& offset, const GRectBase<int32_t>& within, int64_t y0,
                  int32_t* ends, GprRaster::ColorSpan* spans, int32_t* owners,
                  DenseSource* sources) {
    const int32_t rows = dense.GetRowCount();
    if (rows == 0)
        return;
    const GprDenseCoverage::Row* runs = &dense.GetRow(0);
    const uint8_t* covers = dense.GetCoversFrom(solids);
    const int64_t dx = offset.mDx;
    const int64_t dy = offset.mDy;
    const int64_t top = within.mY0;
    const int64_t bottom = within.mY1;
    const int64_t left = within.mX0;
    const int64_t right = within.mX1;
    for (int32_t r = 0; r < rows; ++r) {
        const GprDenseCoverage::Row& run = runs[r];
        const int64_t y = int64_t(run.mY) + dy;
        const int64_t x = int64_t(run.mX) + dx;
        const int32_t from = int32_t(std::max<int64_t>(x, left));
        const int32_t to = int32_t(std::min<int64_t>(x + run.mLength, right));
        if (y < top || y >= bottom || from >= to)
            continue;
        const size_t at = size_t(ends[size_t(y - y0)]++);
        GUnpoisonMemory(spans + at, sizeof(GprRaster::ColorSpan));
        spans[at] = {from, to, covers + run.mOffset + (from - x), uint8_t(0)};
        if (owners) {
            GUnpoisonMemory(owners + at, sizeof(int32_t));
            owners[at] = i;
        }
        GUnpoisonMemory(sources + at, sizeof(DenseSource));
        sources[at] = {run.mSourceRow < 0 ? -1 : i, run.mSourceRow};
    }
}

// The spans of the coverages (moved and cut as ForEachCoverageSpan gives them) composited onto
// the raster row by row rather than coverage by coverage: a row's spans, in the coverages'
// order, at once where they lie from left to right apart and the row holds no written column
// from the first of them on, else in runs of spans apart (CompositeRowInApartRuns) or, without
// those, each coverage's spans of the row at once as painting coverage after coverage does.
// Each pixel meets the same spans in the same order either way, and rows hold pixels of their
// own: the pixels are those of coverage after coverage, to the bit.
// A coverage given with its rows as runs of bytes (DenseRowsOf) puts one span a row under its
// run: a row whose spans go to the raster joined onto the initial pixel keeps it (its bytes 0
// leave the initial pixel as the columns between spans do), any other row takes the coverage's
// spans of the row in its place.
void CompositeCoverageRowsTogether(const GprScanlines* const* coverages, int32_t count,
                                   const bool* solidsUnderFullClip,
                                   const GprCoverageOffset* offsets, GprRaster& raster,
                                   GprDoubleArray& color, GprBlendKernels& kernels,
                                   const GprOpacityParameters& parameters) {
    const GRectBase<int32_t>& within = raster.GetBounds();
    const auto rowY = [&](int32_t i, const GprScanlineRow& row) {
        return int64_t(row.y) + (offsets ? offsets[i].mDy : 0);
    };
    // The rows the coverages reach within the raster: from the first row's y to the last's
    // (rows go in increasing y; those without a span put none in place), or, row by row, those
    // holding a scanline.
    int64_t y0 = within.mY1;
    int64_t y1 = within.mY0 - 1;
    bool anyDense = false;
    for (int32_t i = 0; i < count; ++i) {
        anyDense = anyDense || DenseRowsOf(coverages, offsets, i);
        const int32_t rows = coverages[i]->GetRowCount();
        if (gCoverageRowRangeByEnds) {
            if (rows == 0)
                continue;
            const int64_t first = std::max<int64_t>(rowY(i, coverages[i]->GetRow(0)), within.mY0);
            const int64_t last =
                std::min<int64_t>(rowY(i, coverages[i]->GetRow(rows - 1)), within.mY1 - 1);
            if (first <= last) {
                y0 = std::min(y0, first);
                y1 = std::max(y1, last);
            }
            continue;
        }
        for (int32_t r = 0; r < rows; ++r) {
            const GprScanlineRow& row = coverages[i]->GetRow(r);
            const int64_t y = rowY(i, row);
            if (row.line && y >= within.mY0 && y < within.mY1) {
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (y0 > y1)
        return;
    // Room for each row's spans (at most its coverages' spans of that row, one a row of a
    // coverage in runs of bytes), then the spans put in their rows in the coverages' order.
    std::vector<int32_t> starts(size_t(y1 - y0) + 2, 0);
    for (int32_t i = 0; i < count; ++i) {
        if (const GprDenseCoverage* dense = DenseRowsOf(coverages, offsets, i)) {
            for (int32_t r = 0; r < dense->GetRowCount(); ++r) {
                const int64_t y = int64_t(dense->GetRow(r).mY) + offsets[i].mDy;
                if (y >= y0 && y <= y1)
                    starts[size_t(y - y0) + 1] += 1;
            }
            continue;
        }
        for (int32_t r = 0; r < coverages[i]->GetRowCount(); ++r) {
            const GprScanlineRow& row = coverages[i]->GetRow(r);
            const int64_t y = rowY(i, row);
            if (row.line && y >= y0 && y <= y1)
                starts[size_t(y - y0) + 1] += row.line->SpanCount();
        }
    }
    for (size_t k = 1; k < starts.size(); ++k)
        starts[k] += starts[k - 1];
    // Left unset (unless asked otherwise): a row's spans are read from its start to its end,
    // each put in place before; the room of spans cut away stays unread.
    const size_t room = size_t(starts.back());
    const std::unique_ptr<GprRaster::ColorSpan[]> spans(new GprRaster::ColorSpan[room]);
    // The coverage of each span, read only where a row's spans go coverage by coverage.
    const bool ownersRead = !gCoverageRowsInApartRuns;
    const std::unique_ptr<int32_t[]> owners(ownersRead ? new int32_t[room] : nullptr);
    // Where coverages come in runs of bytes: the coverage and its row each span under a run
    // stands for, the coverage -1 for every other span.
    const std::unique_ptr<DenseSource[]> sources(anyDense ? new DenseSource[room] : nullptr);
    if (!gCoverageRowSpansLeftUnset) {
        std::fill(spans.get(), spans.get() + room, GprRaster::ColorSpan{0, 0, nullptr, 0});
        if (ownersRead)
            std::fill(owners.get(), owners.get() + room, 0);
        if (anyDense)
            std::fill(sources.get(), sources.get() + room, DenseSource{-1, 0});
    } else {
        if (gCoverageRowSpansRoomSoiled) {
            std::fill(spans.get(), spans.get() + room,
                      GprRaster::ColorSpan{within.mX0, within.mX1, nullptr, 255});
            if (ownersRead)
                std::fill(owners.get(), owners.get() + room, -1);
            if (anyDense)
                std::fill(sources.get(), sources.get() + room, DenseSource{0, 0});
        }
        // Under AddressSanitizer a slot read before it is put in place stops the program: the
        // room is unaddressable, each slot given back as it is put in place.
        GPoisonMemory(spans.get(), room * sizeof(GprRaster::ColorSpan));
        if (ownersRead)
            GPoisonMemory(owners.get(), room * sizeof(int32_t));
        if (anyDense)
            GPoisonMemory(sources.get(), room * sizeof(DenseSource));
    }
    const bool joined = gCoverageRowSpansJoined && ZeroCoverKeepsInitialPixel(raster, parameters);
    std::vector<uint8_t> bytes;
    std::vector<GprRaster::ColorSpan> groups;
    // Room for the bytes of a row's groups made in one pass, grown for the widest row.
    std::unique_ptr<uint8_t[]> groupBytesRoom;
    size_t groupRoom = 0;
    std::vector<int32_t> ends(starts.begin(), starts.end() - 1);
    const bool inPlace = gCoverageSpansWrittenInPlace;
    const auto put = [&](int32_t i, int32_t y, int32_t from, int32_t to, const uint8_t* covers,
                         uint8_t constant, int32_t denseRow) {
        const size_t at = size_t(ends[size_t(y - y0)]++);
        GUnpoisonMemory(spans.get() + at, sizeof(GprRaster::ColorSpan));
        if (inPlace)
            WriteSpanMembers(spans[at], from, to, covers, constant);
        else
            spans[at] = {from, to, covers, constant};
        if (ownersRead) {
            GUnpoisonMemory(owners.get() + at, sizeof(int32_t));
            owners[at] = i;
        }
        if (anyDense) {
            GUnpoisonMemory(sources.get() + at, sizeof(DenseSource));
            sources[at] = {denseRow < 0 ? -1 : i, denseRow};
        }
    };
    for (int32_t i = 0; i < count; ++i) {
        const bool solids = solidsUnderFullClip && solidsUnderFullClip[i];
        const GprCoverageOffset offset = offsets ? offsets[i] : GprCoverageOffset();
        if (const GprDenseCoverage* dense = DenseRowsOf(coverages, offsets, i)) {
            if (gCoverageDenseRowsPutDirectly) {
                PutDenseRows(*dense, i, solids, offset, within, y0, ends.data(), spans.get(),
                             ownersRead ? owners.get() : nullptr, sources.get());
                continue;
            }
            for (int32_t r = 0; r < dense->GetRowCount(); ++r) {
                const GprDenseCoverage::Row& run = dense->GetRow(r);
                const int64_t y = int64_t(run.mY) + offset.mDy;
                const int64_t x = int64_t(run.mX) + offset.mDx;
                const int32_t from = int32_t(std::max<int64_t>(x, within.mX0));
                const int32_t to = int32_t(std::min<int64_t>(x + run.mLength, within.mX1));
                if (y < within.mY0 || y >= within.mY1 || from >= to)
                    continue;
                put(i, int32_t(y), from, to, dense->GetCovers(run, solids) + (from - x), uint8_t(0),
                    run.mSourceRow);
            }
            continue;
        }
        ForEachCoverageSpan(*coverages[i], offset, within, solids,
                            [&](int32_t y, int32_t from, int32_t to, const uint8_t* covers,
                                uint8_t constant) { put(i, y, from, to, covers, constant, -1); });
    }
    // Spans from left to right and apart, none in columns written already, at once.
    const auto compositeApart = [&](int32_t y, const GprRaster::ColorSpan* row, int32_t count) {
        if (joined && count > 1 && raster.TakesRowSpansTogether()) {
            // One span over the row's spans and the columns between them (under bytes 0), which
            // the claim of the row writes out as the initial pixel either way; where the raster
            // leaves holes, one such span for each group of spans between columns wide enough
            // to be a hole, the groups claimed at once.
            const int32_t wide = GprRaster::LeavesRowHoles() ? GprRaster::kHoleMinimum : INT32_MAX;
            groups.clear();
            if (gCoverageRowGroupsInOnePass) {
                // The groups and their bytes in one pass over the spans, into room for the row's
                // columns from its first span to its last: only the columns between the spans
                // of a group are set to 0, each span's columns written once.
                const size_t extent = size_t(row[count - 1].mTo - row[0].mFrom);
                if (groupRoom < extent) {
                    groupBytesRoom.reset(new uint8_t[extent]);
                    groupRoom = extent;
                }
                uint8_t* at = groupBytesRoom.get();
                for (int32_t k = 0; k < count; ++k) {
                    const int32_t gap = k == 0 ? 0 : row[k].mFrom - row[k - 1].mTo;
                    if (k == 0 || gap >= wide) {
                        AppendSpan(groups, row[k].mFrom, row[k].mTo, at, 0);
                    } else {
                        std::memset(at, 0, size_t(gap));
                        at += gap;
                        groups.back().mTo = row[k].mTo;
                    }
                    const int32_t length = row[k].mTo - row[k].mFrom;
                    if (row[k].mCovers)
                        std::memcpy(at, row[k].mCovers, size_t(length));
                    else
                        std::memset(at, row[k].mConstant, size_t(length));
                    at += length;
                }
                raster.CompositeColorSpans(y, groups.data(), int32_t(groups.size()), color, kernels,
                                           parameters);
                return;
            }
            int32_t total = 0;
            for (int32_t k = 0; k < count; ++k) {
                if (k == 0 || row[k].mFrom - row[k - 1].mTo >= wide) {
                    if (k > 0)
                        total += groups.back().mTo - groups.back().mFrom;
                    groups.push_back({row[k].mFrom, row[k].mTo, nullptr, 0});
                } else {
                    groups.back().mTo = row[k].mTo;
                }
            }
            total += groups.back().mTo - groups.back().mFrom;
            bytes.assign(size_t(total), 0);
            uint8_t* groupBytes = bytes.data();
            size_t g = 0;
            for (int32_t k = 0; k < count; ++k) {
                if (row[k].mFrom >= groups[g].mTo) {
                    groupBytes += groups[g].mTo - groups[g].mFrom;
                    ++g;
                }
                if (row[k].mFrom == groups[g].mFrom)
                    groups[g].mCovers = groupBytes;
                uint8_t* at = groupBytes + (row[k].mFrom - groups[g].mFrom);
                if (row[k].mCovers)
                    std::copy(row[k].mCovers, row[k].mCovers + (row[k].mTo - row[k].mFrom), at);
                else
                    std::fill(at, at + (row[k].mTo - row[k].mFrom), row[k].mConstant);
            }
            raster.CompositeColorSpans(y, groups.data(), int32_t(groups.size()), color, kernels,
                                       parameters);
            return;
        }
        raster.CompositeColorSpans(y, row, count, color, kernels, parameters);
    };
    // Whether a row's spans lie from left to right apart, none in columns written already.
    const auto apartOnInitial = [&](int32_t y, const GprRaster::ColorSpan* row, int32_t n) {
        for (int32_t k = 1; k < n; ++k)
            if (row[k].mFrom < row[k - 1].mTo)
                return false;
        int32_t w0 = 0;
        int32_t w1 = 0;
        raster.GetWrittenColumns(y, w0, w1);
        return !(w0 < w1 && w1 > row[0].mFrom);
    };
    // A row's spans with those under runs of bytes taken back to their coverages' spans.
    std::vector<GprRaster::ColorSpan> expanded;
    std::vector<int32_t> expandedOwners;
    for (int64_t y = y0; y <= y1; ++y) {
        const int32_t first = starts[size_t(y - y0)];
        const int32_t end = ends[size_t(y - y0)];
        if (first == end)
            continue;
        const GprRaster::ColorSpan* row = spans.get() + first;
        const int32_t* rowOwners = ownersRead ? owners.get() + first : nullptr;
        int32_t n = end - first;
        // Found once a row: -1 not yet, 0 no, 1 yes.
        int32_t apart = -1;
        if (anyDense) {
            bool runs = false;
            for (int32_t k = first; k < end && !runs; ++k)
                runs = sources[size_t(k)].mCoverage >= 0;
            if (runs && joined && raster.TakesRowSpansTogether())
                apart = apartOnInitial(int32_t(y), row, n) ? 1 : 0;
            gCoverageDenseRowsPainted += apart == 1 ? 1 : 0;
            // Bytes 0 of a run leave the initial pixel as it is only where the row is joined
            // onto it; elsewhere they would be composited.
            if (runs && apart != 1) {
                apart = -1;
                expanded.clear();
                expandedOwners.clear();
                for (int32_t k = first; k < end; ++k) {
                    const DenseSource source = sources[size_t(k)];
                    if (source.mCoverage < 0) {
                        expanded.push_back(spans[size_t(k)]);
                        expandedOwners.push_back(ownersRead ? owners[size_t(k)] : 0);
                        continue;
                    }
                    const int32_t i = source.mCoverage;
                    ForEachRowSpan(*coverages[i], coverages[i]->GetRow(source.mRow), offsets[i],
                                   within, solidsUnderFullClip && solidsUnderFullClip[i],
                                   [&](int32_t, int32_t from, int32_t to, const uint8_t* covers,
                                       uint8_t constant) {
                                       AppendSpan(expanded, from, to, covers, constant);
                                       expandedOwners.push_back(i);
                                   });
                }
                if (expanded.empty())
                    continue;
                row = expanded.data();
                rowOwners = expandedOwners.data();
                n = int32_t(expanded.size());
            }
        }
        if (apart == 1 || (apart < 0 && apartOnInitial(int32_t(y), row, n))) {
            compositeApart(int32_t(y), row, n);
            continue;
        }
        // The way taken when the room was made, which kept the owners or not.
        if (!ownersRead) {
            CompositeRowInApartRuns(int32_t(y), row, n, raster, color, kernels, parameters,
                                    compositeApart);
            continue;
        }
        for (int32_t k = 0; k < n;) {
            int32_t next = k;
            while (next < n && rowOwners[next] == rowOwners[k])
                ++next;
            raster.CompositeColorSpans(int32_t(y), row + k, next - k, color, kernels, parameters);
            k = next;
        }
    }
}

// Whether the moved sources' pieces are copied into a row's layers as blocks and a layer's
// stretches are found eight covers a step (GprSetMovedRowBlocks).
bool gMovedRowBlocks = true;

// Whether a row of GprScanlinesCompositeMovedRaster whose moved source rows and painted covers
// are those of a row composited before takes that row's pixels (GprSetMovedRowsShared).
bool gMovedRowsShared = true;

// Whether rows of the source alike to the bit count as one in what makes a moved row, so that a
// row brought from one of them shares the pixels of the row brought alike from another
// (GprSetMovedRowsAlikeBySource).
bool gMovedRowsAlikeBySource = true;

// Whether such a row is made over the columns of its painted covers alone
// (GprSetMovedRowsClipped).
bool gMovedRowsClipped = true;

// Whether such a row's moved runs that meet none of the others go straight from the source's
// planes onto columns that take sources alone (GprSetMovedRowPieces).
bool gMovedRowPieces = true;
bool gMovedRowsFinished = true;

// Where the cover-by-cover search of a stretch's end (from x on, last the last cover not 0
// before it, the stretch ending where gap covers of 0 follow it) stops, and last there: eight
// covers a step where the search would look at all eight (the last of them at most gap after
// last), the last of them not 0 taking last, cover by cover elsewhere.
int64_t StretchEnd(const uint8_t* covers, int64_t x, int64_t end, int64_t gap, int64_t& last) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    while (x < end && x - last <= gap) {
        if (x + 8 <= end && x + 7 - last <= gap) {
            uint64_t word;
            std::memcpy(&word, covers + x, sizeof word);
            // The high bit of each byte not 0, exactly.
            const uint64_t inked = (((word & kLow7) + kLow7) | word) & kHigh;
            if (inked != 0)
                last = x + (63 - __builtin_clzll(inked)) / 8;
            x += 8;
            continue;
        }
        if (covers[x] != 0)
            last = x;
        ++x;
    }
    return x;
}

} // namespace

void GprSetMovedRowBlocks(bool blocks) {
    gMovedRowBlocks = blocks;
}

void GprSetMovedRowsShared(bool shared) {
    gMovedRowsShared = shared;
}

void GprSetMovedRowsAlikeBySource(bool alike) {
    gMovedRowsAlikeBySource = alike;
}

void GprSetMovedRowsClipped(bool clipped) {
    gMovedRowsClipped = clipped;
}

void GprSetMovedRowsFinished(bool finishedCopies) {
    gMovedRowsFinished = finishedCopies;
}

void GprSetMovedRowPieces(bool pieces) {
    gMovedRowPieces = pieces;
}

void GprSetCoverageRowsTogether(bool together) {
    gCoverageRowsTogether = together;
}

void GprSetCoverageRowSpansJoined(bool joined) {
    gCoverageRowSpansJoined = joined;
}

void GprSetCoverageRowsInApartRuns(bool inRuns) {
    gCoverageRowsInApartRuns = inRuns;
}

void GprSetCoverageSpansWrittenInPlace(bool inPlace) {
    gCoverageSpansWrittenInPlace = inPlace;
}

void GprSetCoverageRowSpansLeftUnset(bool unset) {
    gCoverageRowSpansLeftUnset = unset;
}

void GprSetCoverageRowSpansRoomSoiled(bool soiled) {
    gCoverageRowSpansRoomSoiled = soiled;
}

void GprSetCoverageDenseRows(bool dense) {
    gCoverageDenseRows = dense;
}

void GprSetCoverageRowRangeByEnds(bool byEnds) {
    gCoverageRowRangeByEnds = byEnds;
}

void GprSetCoverageRowGroupsInOnePass(bool onePass) {
    gCoverageRowGroupsInOnePass = onePass;
}

void GprSetCoverageDenseRowsPutDirectly(bool directly) {
    gCoverageDenseRowsPutDirectly = directly;
}

int64_t GprCoverageDenseRowsPainted() {
    return gCoverageDenseRowsPainted;
}

bool GprIsEmptyCoverage(const GprScanlines* coverage) {
    if (!coverage || coverage->GetRowCount() == 0)
        return true;
    const GRectBase<int32_t>& b = coverage->GetBounds();
    return b.mX0 == 0 && b.mY0 == 0 && b.mX1 == 0 && b.mY1 == 0;
}

void GprScanlinesFillColor(const GprScanlines& coverage, const GOColorSpec& color,
                           const GprPaintAttributes& attributes,
                           const GprOpacityParameters& parameters, int32_t blendMode,
                           const GprPaintMask& paintMask, bool conversionTolerance,
                           GprRaster& destination) {
    const GprScanlines* one = &coverage;
    GprScanlinesFillColorEach(&one, 1, color, attributes, parameters, blendMode, paintMask,
                              conversionTolerance, destination, nullptr);
}

void GprScanlinesFillColorEach(const GprScanlines* const* coverages, int32_t count,
                               const GOColorSpec& color, const GprPaintAttributes& attributes,
                               const GprOpacityParameters& parameters, int32_t blendMode,
                               const GprPaintMask& paintMask, bool conversionTolerance,
                               GprRaster& destination, const bool* solidsUnderFullClip,
                               const GprCoverageOffset* offsets) {
    if (!color.GetValue() || count <= 0)
        return;
    // The colour is converted once for all the coverages: the conversion depends only on the
    // colour, the attributes and the destination.
    GprChannelValues channels;
    GprColorToChannels(*color.GetValue(), color.GetColorSpace(), attributes,
                       destination.GetColorContext(), channels);
    const bool overprint = paintMask.mOverprintMode != GprPaintMask::kNoOverprint;
    // Straight onto the destination (no intermediate raster for any coverage): the colour on
    // its channels and the kernels are made once for all the coverages.
    const bool direct = !overprint || blendMode == 0;
    GprDoubleArray directColor;
    std::unique_ptr<GprBlendKernels> directKernels;
    if (direct) {
        destination.ChannelsOnRaster(channels, directColor);
        directKernels = std::make_unique<GprBlendKernels>(
            blendMode, paintMask, destination.GetProcessCount(), destination.GetSpotCount());
    }
    std::vector<GprRaster::ColorSpan> rowSpans;
    if (direct && count > 1 && gCoverageRowsTogether && destination.TakesRowSpansTogether()) {
        CompositeCoverageRowsTogether(coverages, count, solidsUnderFullClip, offsets, destination,
                                      directColor, *directKernels, parameters);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const GprScanlines& coverage = *coverages[i];
        const bool solids = solidsUnderFullClip && solidsUnderFullClip[i];
        const GprCoverageOffset offset = offsets ? offsets[i] : GprCoverageOffset();
        if (direct) {
            RowSpanPainter rows(destination, directColor, *directKernels, parameters, rowSpans);
            ForEachCoverageSpan(coverage, offset, destination.GetBounds(), solids,
                                [&](int32_t y, int32_t from, int32_t to, const uint8_t* covers,
                                    uint8_t constant) { rows.Add(y, from, to, covers, constant); });
            rows.Flush();
            continue;
        }
        GRectBase<int32_t> bounds = coverage.GetBounds();
        if (!GprIsEmptyCoverage(&coverage))
            bounds = GRectBase<int32_t>(bounds.mX0 + offset.mDx, bounds.mY0 + offset.mDy,
                                        bounds.mX1 + offset.mDx, bounds.mY1 + offset.mDy);
        bounds.Intersect(destination.GetBounds());
        GprPaintTarget target(bounds, blendMode, overprint, conversionTolerance, destination);
        GprRaster& raster = target.GetRaster();
        const int32_t mode = target.GetBlendMode();
        // The colour on the raster's channels and the kernels, made once for every span.
        GprDoubleArray sourceColor;
        raster.ChannelsOnRaster(channels, sourceColor);
        GprBlendKernels kernels(mode, paintMask, raster.GetProcessCount(), raster.GetSpotCount());
        RowSpanPainter rows(raster, sourceColor, kernels, parameters, rowSpans);
        ForEachCoverageSpan(coverage, offset, raster.GetBounds(), solids,
                            [&](int32_t y, int32_t from, int32_t to, const uint8_t* covers,
                                uint8_t constant) { rows.Add(y, from, to, covers, constant); });
        rows.Flush();
        target.Finish();
    }
}

void GprScanlinesCompositeRaster(const GprScanlines& coverage, const GprRaster& source,
                                 const GprPaintAttributes& attributes,
                                 const GprOpacityParameters& parameters, int32_t blendMode,
                                 const GprPaintMask& paintMask, bool conversionTolerance,
                                 GprRaster& destination, bool solidsUnderFullClip,
                                 const GprCoverageOffset& offset) {
    GRectBase<int32_t> bounds = coverage.GetBounds();
    if (!GprIsEmptyCoverage(&coverage))
        bounds = GRectBase<int32_t>(bounds.mX0 + offset.mDx, bounds.mY0 + offset.mDy,
                                    bounds.mX1 + offset.mDx, bounds.mY1 + offset.mDy);
    bounds.Intersect(destination.GetBounds());
    GprPaintTarget target(bounds, blendMode, paintMask.mOverprintMode != GprPaintMask::kNoOverprint,
                          conversionTolerance, destination);
    GprRaster& raster = target.GetRaster();
    const int32_t mode = target.GetBlendMode();
    GSmartPtr<GCConverter> converter =
        GprMakeConverter(source.GetColorContext().GetProcessSpace(), attributes,
                         raster.GetColorContext(), conversionTolerance);
    // Only the pixels the source has: the source raster may be narrower than the coverage.
    GRectBase<int32_t> within = raster.GetBounds();
    within.Intersect(source.GetBounds());
    GprFetchedRows rows;
    // The spans of a row that lie side by side are composited as one span under their bytes
    // (a solid span's byte repeated): the same pixels with one fetch and one claim per row.
    const bool together = GprRaster::ClaimsRowSpans();
    std::vector<GprRaster::ColorSpan> spans;
    std::vector<uint8_t> bytes;
    int32_t spansY = 0;
    auto flush = [&] {
        if (spans.empty())
            return;
        bool sideBySide = spans.size() > 1;
        for (size_t k = 1; k < spans.size() && sideBySide; ++k)
            sideBySide = spans[k].mFrom == spans[k - 1].mTo;
        if (!sideBySide) {
            for (const GprRaster::ColorSpan& s : spans)
                raster.CompositeRasterRow(s.mFrom, s.mTo, spansY, source, attributes, converter,
                                          parameters, s.mCovers, s.mConstant, mode, paintMask,
                                          rows);
            spans.clear();
            return;
        }
        const int32_t first = spans.front().mFrom;
        bytes.resize(size_t(spans.back().mTo - first));
        for (const GprRaster::ColorSpan& s : spans) {
            uint8_t* at = bytes.data() + (s.mFrom - first);
            if (s.mCovers)
                std::copy(s.mCovers, s.mCovers + (s.mTo - s.mFrom), at);
            else
                std::fill(at, at + (s.mTo - s.mFrom), s.mConstant);
        }
        raster.CompositeRasterRow(first, spans.back().mTo, spansY, source, attributes, converter,
                                  parameters, bytes.data(), uint8_t(0), mode, paintMask, rows);
        spans.clear();
    };
    ForEachCoverageSpan(
        coverage, offset, within, solidsUnderFullClip,
        [&](int32_t y, int32_t from, int32_t to, const uint8_t* covers, uint8_t constant) {
            if (!together) {
                raster.CompositeRasterRow(from, to, y, source, attributes, converter, parameters,
                                          covers, constant, mode, paintMask, rows);
                return;
            }
            if (!spans.empty() && y != spansY)
                flush();
            spansY = y;
            AppendSpan(spans, from, to, covers, constant);
        });
    flush();
    target.Finish();
}

namespace {

// The cover GprScanlines::Intersect gives a pixel of two coverages, each cover with whether it
// comes of a solid span: a solid span of full coverage passes the covers of the other's span
// of covers; any other pair multiplies on the 8-bit scale, rounded down, full staying full.
inline uint8_t IntersectedCover(uint8_t a, bool aSolid, uint8_t b, bool bSolid) {
    if (aSolid && a == 255 && !bSolid)
        return b;
    if (bSolid && b == 255 && !aSolid)
        return a;
    const uint32_t product = uint32_t(a) * b;
    return product == 255u * 255u ? uint8_t(255) : uint8_t(product >> 8);
}

// Columns [from, to) of a row of a source raster that hold pixels of shape other than 0.
struct SourceRun {
    int32_t mFrom;
    int32_t mTo;
};

// A row GprScanlinesCompositeMovedRaster composited onto columns that took sources alone: its
// key (the moved source rows, modelKeys from mKeyStart on) and painted covers, the columns its
// stretches wrote (none where mFrom >= mTo) and the row before it of the same hash (-1: none).
struct MovedRowModel {
    int32_t mY = 0;
    int32_t mKeyStart = 0;
    int32_t mKeyCount = 0;
    const GprScanlineAA* mLine = nullptr;
    int32_t mFrom = 0;
    int32_t mTo = 0;
    int32_t mNext = -1;
};

// Whether two rows of a coverage hold the same spans with the same covers.
bool SameCoverLine(const GprScanlineAA& a, const GprScanlineAA& b) {
    if (&a == &b)
        return true;
    const int32_t count = a.SpanCount();
    if (b.SpanCount() != count)
        return false;
    const GprScanlineAA::Span* sa = a.FirstSpan();
    const GprScanlineAA::Span* sb = b.FirstSpan();
    for (int32_t k = 0; k < count; ++k, ++sa, ++sb) {
        if (sa->x != sb->x || sa->len != sb->len)
            return false;
        const size_t covers = sa->len < 0 ? 1 : size_t(sa->len);
        if (std::memcmp(sa->covers, sb->covers, covers) != 0)
            return false;
    }
    return true;
}

// A hash of a moved row's key and the spans of its painted covers (their places and lengths and
// the bytes of solid ones).
uint64_t MovedRowHash(const int64_t* key, int32_t keyCount, const GprScanlineAA& line) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    const auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    for (int32_t k = 0; k < keyCount; ++k)
        mix(uint64_t(key[k]));
    const GprScanlineAA::Span* span = line.FirstSpan();
    for (int32_t k = 0; k < line.SpanCount(); ++k, ++span) {
        mix(uint64_t(uint32_t(span->x)) << 32 | uint64_t(uint32_t(span->len)));
        if (span->len < 0)
            mix(span->covers[0]);
    }
    return h;
}

// Whether rows a and b of a source (its planes of colours, stride values a pixel, of shapes and
// of opacities, its coverage's covers and whether each comes of a solid span, width pixels a
// row) are alike to the bit.
struct SourceRows {
    const double* mColors;
    const double* mShapes;
    const double* mOpacities;
    const uint8_t* mCovers;
    const uint8_t* mSolid;
    size_t mWidth;
    size_t mStride;

    bool Alike(int32_t a, int32_t b) const {
        const auto same = [&](const auto* plane, size_t perPixel) {
            const size_t n = mWidth * perPixel;
            return std::memcmp(plane + size_t(a) * n, plane + size_t(b) * n, sizeof *plane * n) ==
                   0;
        };
        return same(mCovers, 1) && same(mSolid, 1) && same(mShapes, 1) && same(mOpacities, 1) &&
               same(mColors, mStride);
    }
};

// Whether the source's stored values are the destination's own: the rows CompositeRasterRow
// reads in place.
bool ReadsInPlace(const GprRaster& source, const GprRaster& destination, bool conversionTolerance) {
    const GprColorContext& from = source.GetColorContext();
    const GprColorContext& to = destination.GetColorContext();
    GOColorSpaceResource* space = from.GetProcessSpace().GetSpace();
    const int32_t type = space ? space->GetType() : 0;
    if (from.GetBackdropRaster() || !(from.GetProcessSpace() == to.GetProcessSpace()) ||
        !(from.GetInkChannelMap() == to.GetInkChannelMap()) ||
        type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN ||
        source.GetStride() != destination.GetStride() || &source == &destination)
        return false;
    return !GprMakeConverter(from.GetProcessSpace(), GprPaintAttributes(), to, conversionTolerance)
                .Get();
}

} // namespace

bool GprScanlinesCompositeMovedRaster(const GprScanlines& coverage, const GprRaster& source,
                                      const GprScanlines& sourceCoverage,
                                      const GprCoverageOffset* moves, int32_t count,
                                      const GprOpacityParameters& parameters, int32_t blendMode,
                                      bool conversionTolerance, GprRaster& destination) {
    GRectBase<int32_t> area = coverage.GetBounds();
    area.Intersect(destination.GetBounds());
    const GRectBase<int32_t>& s = source.GetBounds();
    if (GprIsEmptyCoverage(&coverage) || area.mX1 <= area.mX0 || area.mY1 <= area.mY0 ||
        s.mX1 <= s.mX0 || s.mY1 <= s.mY0 || count <= 0)
        return true;
    if (!coverage.IsAntiAliased() || !sourceCoverage.IsAntiAliased() ||
        destination.GetColorContext().IsKnockout() ||
        !ReadsInPlace(source, destination, conversionTolerance))
        return false;
    const int32_t stride = source.GetStride();
    const double* colors = source.GetColorPlane().GetElements();
    const double* shapes = source.GetShapePlane().GetElements();
    const double* opacities = source.GetOpacityPlane().GetElements();
    const int32_t width = s.Width();
    const int32_t height = s.Height();
    // The source's coverage over the source's pixels, each cover with whether it comes of a
    // solid span.
    const size_t pixels = size_t(width) * size_t(height);
    std::vector<uint8_t> sourceCovers(pixels, 0);
    std::vector<uint8_t> sourceSolid(pixels, 0);
    ForEachCoverageSpan(
        sourceCoverage, GprCoverageOffset(), s, false,
        [&](int32_t y, int32_t from, int32_t to, const uint8_t* covers, uint8_t constant) {
            const size_t at = size_t(y - s.mY0) * size_t(width) - s.mX0;
            for (int32_t x = from; x < to; ++x) {
                sourceCovers[at + x] = covers ? covers[x - from] : constant;
                sourceSolid[at + x] = covers ? 0 : 1;
            }
        });
    // Under a solid span of full coverage a source pixel takes its own coverage's cover alone,
    // made once.
    std::vector<uint8_t> coversUnderFull(pixels, 0);
    for (size_t i = 0; i < pixels; ++i)
        coversUnderFull[i] = IntersectedCover(sourceCovers[i], sourceSolid[i] != 0, 255, true);
    // Each source row as the first of the rows before it that are alike to the bit with it one
    // after the other (its colours, shapes, opacities and covers, solid or not): a moved row
    // brought from a row alike has the same pixels, so that the rows of a cell's interior, mostly
    // alike, share theirs.
    const SourceRows sourceRows{
        colors,        shapes,        opacities, sourceCovers.data(), sourceSolid.data(),
        size_t(width), size_t(stride)};
    std::vector<int32_t> alikeRows(static_cast<size_t>(height));
    for (int32_t r = 0; r < height; ++r)
        alikeRows[size_t(r)] = gMovedRowsAlikeBySource && r > 0 && sourceRows.Alike(r - 1, r)
                                   ? alikeRows[size_t(r - 1)]
                                   : r;
    // The runs of each source row that its coverage covers and whose shape is not 0 (a NaN
    // shape is not 0): those of row r from runStarts[r] to runStarts[r + 1].
    std::vector<SourceRun> runList;
    std::vector<int32_t> runStarts(size_t(height) + 1, 0);
    for (int32_t r = 0; r < height; ++r) {
        runStarts[size_t(r)] = int32_t(runList.size());
        const double* row = shapes + int64_t(r) * width;
        const uint8_t* covered = sourceCovers.data() + int64_t(r) * width;
        for (int32_t x = 0; x < width;) {
            if (row[x] == 0 || covered[x] == 0) {
                ++x;
                continue;
            }
            const int32_t from = x;
            while (x < width && !(row[x] == 0) && covered[x] != 0)
                ++x;
            runList.push_back({s.mX0 + from, s.mX0 + x});
        }
    }
    runStarts[size_t(height)] = int32_t(runList.size());
    // The moves whose source rows reach each row of the area, in order: those of row r from
    // rowStarts[r] to rowStarts[r + 1] in rowList.
    const int32_t areaWidth = area.Width();
    const int32_t areaHeight = area.Height();
    std::vector<int32_t> rowStarts(size_t(areaHeight) + 1, 0);
    auto rowsOf = [&](const GprCoverageOffset& move, int64_t& y0, int64_t& y1) {
        y0 = std::max<int64_t>(int64_t(s.mY0) + move.mDy, area.mY0);
        y1 = std::min<int64_t>(int64_t(s.mY1) + move.mDy, area.mY1);
    };
    for (int32_t m = 0; m < count; ++m) {
        int64_t y0 = 0;
        int64_t y1 = 0;
        rowsOf(moves[m], y0, y1);
        for (int64_t y = y0; y < y1; ++y)
            ++rowStarts[size_t(y - area.mY0) + 1];
    }
    for (size_t r = 0; r < size_t(areaHeight); ++r)
        rowStarts[r + 1] += rowStarts[r];
    std::vector<int32_t> rowList(static_cast<size_t>(rowStarts[size_t(areaHeight)]));
    {
        std::vector<int32_t> next(rowStarts.begin(), rowStarts.end() - 1);
        for (int32_t m = 0; m < count; ++m) {
            int64_t y0 = 0;
            int64_t y1 = 0;
            rowsOf(moves[m], y0, y1);
            for (int64_t y = y0; y < y1; ++y)
                rowList[size_t(next[size_t(y - area.mY0)]++)] = m;
        }
    }
    GprPaintTarget target(area, blendMode, false, conversionTolerance, destination);
    GprRaster& raster = target.GetRaster();
    const int32_t mode = target.GetBlendMode();
    // A row's layers: layer k holds, at each pixel, the pixel of the k-th move (in order) that
    // puts one there, so that composited layer after layer the moves on a pixel are composited
    // there in their order; mostly one layer, a second where cells meet.
    struct Layer {
        std::vector<double> mColors;
        std::vector<double> mShapes;
        std::vector<double> mOpacities;
        std::vector<uint8_t> mCovers;
        int64_t mFirst;
        int64_t mEnd;
    };
    std::vector<Layer> layers;
    std::vector<uint8_t> covers(static_cast<size_t>(areaWidth));
    std::vector<uint8_t> solid(static_cast<size_t>(areaWidth));
    std::vector<int32_t> depth(static_cast<size_t>(areaWidth));
    // The row's solid spans of full coverage.
    std::vector<std::pair<int64_t, int64_t>> full;
    // Rows composited onto columns that took sources alone, each under the key of what made it,
    // found by the key's hash (heads: the last row of a hash, next: the one before of it).
    const bool shareRows = gMovedRowsShared && !parameters.mSoftMask.Get();
    std::vector<MovedRowModel> models;
    std::vector<int64_t> modelKeys;
    std::unordered_map<uint64_t, int32_t> heads;
    // A row's key: of the moves reaching it, count at most (keyCount of them).
    std::vector<int64_t> key(static_cast<size_t>(count));
    int32_t keyCount = 0;
    // A row's moved runs as pieces straight from the source's planes, their order by column and
    // the covers of those not under a solid span of full coverage.
    std::vector<GprRaster::ValuePiece> pieces;
    std::vector<GprRaster::ValuePiece> sorted;
    std::vector<int32_t> order;
    std::vector<uint8_t> pieceCovers(static_cast<size_t>(areaWidth));
    // The source's pixels under their covers alone composited onto the destination's initial
    // pixel, a source row when a piece first needs it (finishedState: 0 not yet, 1 made, 2 not
    // to be made), for pieces under a solid span of full coverage to copy.
    std::unique_ptr<double[]> finished;
    std::vector<uint8_t> finishedState;
    const int32_t finishedStride = raster.FinishedStride();
    const auto finishedAt = [&](int64_t i0) -> const double* {
        if (!gMovedRowsFinished)
            return nullptr;
        if (finishedState.empty()) {
            finishedState.assign(size_t(height), 0);
            finished.reset(new double[pixels * size_t(finishedStride)]);
        }
        const size_t r = size_t(i0 / width);
        if (finishedState[r] == 0) {
            const size_t at = r * size_t(width);
            finishedState[r] = raster.FinishValuesOntoInitial(
                                   width, colors + at * size_t(stride), shapes + at, opacities + at,
                                   coversUnderFull.data() + at, parameters, mode,
                                   finished.get() + at * size_t(finishedStride))
                                   ? 1
                                   : 2;
        }
        return finishedState[r] == 1 ? finished.get() + size_t(i0) * size_t(finishedStride)
                                     : nullptr;
    };
    int32_t coverageRow = 0;
    for (int32_t y = area.mY0; y < area.mY1; ++y) {
        const int32_t* reaching = rowList.data() + rowStarts[size_t(y - area.mY0)];
        const int32_t reachingCount =
            rowStarts[size_t(y - area.mY0) + 1] - rowStarts[size_t(y - area.mY0)];
        if (reachingCount == 0)
            continue;
        // The coverage's rows come in increasing y.
        while (coverageRow < coverage.GetRowCount() && coverage.GetRow(coverageRow).y < y)
            ++coverageRow;
        if (coverageRow >= coverage.GetRowCount())
            break;
        const GprScanlineRow& line = coverage.GetRow(coverageRow);
        if (line.y != y || !line.line || line.line->SpanCount() == 0)
            continue;
        // The columns the moved runs reach on the row.
        int64_t first = area.mX1;
        int64_t end = area.mX0;
        for (int32_t k = 0; k < reachingCount; ++k) {
            const GprCoverageOffset& move = moves[reaching[k]];
            const size_t sourceRow = size_t(y - move.mDy - s.mY0);
            const int32_t r0 = runStarts[sourceRow];
            const int32_t r1 = runStarts[sourceRow + 1];
            if (r0 == r1)
                continue;
            first = std::min<int64_t>(
                first, std::max<int64_t>(int64_t(runList[size_t(r0)].mFrom) + move.mDx, area.mX0));
            end = std::max<int64_t>(
                end, std::min<int64_t>(int64_t(runList[size_t(r1 - 1)].mTo) + move.mDx, area.mX1));
        }
        // Columns the painted covers leave out take cover 0 from every move, which keeps the
        // pixels under them: the row is made over its covers' columns alone.
        if (gMovedRowsClipped) {
            first = std::max<int64_t>(first, line.line->MinX());
            end = std::min<int64_t>(end, int64_t(line.line->MaxX()) + 1);
        }
        if (first >= end)
            continue;
        const auto* spans = static_cast<const GprScanlineAA*>(line.line);
        // What makes the row: the moves that bring source runs, in order, each with its columns
        // and its source row, under the painted covers. A row made alike onto columns that take
        // sources alone has the pixels of the row made so before.
        bool sourcesAlone = false;
        uint64_t hash = 0;
        if (shareRows && raster.ColumnsTakeSourcesAlone(y, int32_t(first), int32_t(end))) {
            sourcesAlone = true;
            keyCount = 0;
            for (int32_t k = 0; k < reachingCount; ++k) {
                const GprCoverageOffset& move = moves[reaching[k]];
                const int64_t sourceRow = y - move.mDy - s.mY0;
                if (runStarts[size_t(sourceRow)] != runStarts[size_t(sourceRow) + 1])
                    key[size_t(keyCount++)] =
                        int64_t(uint64_t(uint32_t(move.mDx)) << 32 |
                                uint64_t(uint32_t(alikeRows[size_t(sourceRow)])));
            }
            hash = MovedRowHash(key.data(), keyCount, *spans);
            const auto head = heads.find(hash);
            const MovedRowModel* model = nullptr;
            for (int32_t m = head == heads.end() ? -1 : head->second; m >= 0 && !model;
                 m = models[size_t(m)].mNext) {
                const MovedRowModel& candidate = models[size_t(m)];
                if (candidate.mKeyCount == keyCount &&
                    std::equal(key.data(), key.data() + keyCount,
                               modelKeys.begin() + candidate.mKeyStart) &&
                    SameCoverLine(*candidate.mLine, *spans))
                    model = &candidate;
            }
            if (model) {
                if (model->mFrom < model->mTo)
                    raster.ShareRowColumns(model->mY, y, model->mFrom, model->mTo);
                continue;
            }
        }
        const size_t n = size_t(end - first);
        // The coverage's covers over those columns.
        uint8_t* cover = covers.data() - first;
        uint8_t* solidAt = solid.data() - first;
        std::fill(cover + first, cover + end, uint8_t(0));
        full.clear();
        const GprScanlineAA::Span* span = spans->FirstSpan();
        for (int32_t k = 0; k < spans->SpanCount(); ++k, ++span) {
            const int64_t length = span->len < 0 ? -int64_t(span->len) : span->len;
            const int64_t from = std::max<int64_t>(span->x, first);
            const int64_t to = std::min<int64_t>(int64_t(span->x) + length, end);
            if (from >= to)
                continue;
            if (span->len < 0)
                std::fill(cover + from, cover + to, span->covers[0]);
            else
                std::copy(span->covers + (from - span->x), span->covers + (to - span->x),
                          cover + from);
            std::fill(solidAt + from, solidAt + to, uint8_t(span->len < 0 ? 1 : 0));
            if (span->len < 0 && span->covers[0] == 255)
                full.emplace_back(from, to);
        }
        // Each source run a reaching move brings within first..end, clipped to it: its columns
        // and the index of its first pixel in the source's planes.
        const auto eachMovedRun = [&](auto&& take) {
            for (int32_t k = 0; k < reachingCount; ++k) {
                const GprCoverageOffset& move = moves[reaching[k]];
                const int64_t sourceRow = y - move.mDy - s.mY0;
                for (int32_t r = runStarts[size_t(sourceRow)]; r < runStarts[size_t(sourceRow) + 1];
                     ++r) {
                    const SourceRun& run = runList[size_t(r)];
                    const int64_t from = std::max<int64_t>(int64_t(run.mFrom) + move.mDx, first);
                    const int64_t to = std::min<int64_t>(int64_t(run.mTo) + move.mDx, end);
                    if (from < to)
                        take(from, to, sourceRow * width + (from - move.mDx - s.mX0));
                }
            }
        };
        // The columns the row's stretches write.
        MovedRowModel written;
        written.mFrom = int32_t(end);
        written.mTo = int32_t(first);
        // Onto columns that take sources alone, moved runs that meet none of the others go to
        // the row straight from the source's planes, in one call.
        bool piecesDone = false;
        if (gMovedRowPieces && raster.ColumnsTakeSourcesAlone(y, int32_t(first), int32_t(end))) {
            // The row's pieces are the first pieceCount; the room only grows, by blocks.
            size_t pieceCount = 0;
            eachMovedRun([&](int64_t from, int64_t to, int64_t i0) {
                if (pieceCount == pieces.size())
                    pieces.resize(2 * pieces.size() + 16);
                pieces[pieceCount++] = {int32_t(from), int32_t(to),    colors + i0 * stride,
                                        shapes + i0,   opacities + i0, coversUnderFull.data() + i0};
            });
            // Sorted by their first columns; any that meets another leaves the row to the layers.
            // The moves mostly bring them in order already, which the sort would keep: where
            // pieces of one first column meet, the layers take the row whatever their order.
            order.resize(pieceCount);
            for (size_t k = 0; k < order.size(); ++k)
                order[k] = int32_t(k);
            const auto byFirstColumn = [&](int32_t a, int32_t b) {
                return pieces[size_t(a)].mFrom < pieces[size_t(b)].mFrom;
            };
            if (!std::is_sorted(order.begin(), order.end(), byFirstColumn))
                std::sort(order.begin(), order.end(), byFirstColumn);
            bool apart = true;
            for (size_t k = 1; k < order.size() && apart; ++k)
                apart = pieces[size_t(order[k])].mFrom >= pieces[size_t(order[k - 1])].mTo;
            if (apart && pieceCount > 0) {
                // One a piece, in the order found.
                sorted.resize(pieceCount);
                size_t sortedCount = 0;
                for (const int32_t k : order) {
                    GprRaster::ValuePiece piece = pieces[size_t(k)];
                    // The piece's first pixel's index in the source's planes.
                    const int64_t i0 = piece.mShapes - shapes;
                    const int64_t length = piece.mTo - piece.mFrom;
                    // Under a solid span of full coverage the source's own covers; elsewhere
                    // the two coverages' intersected covers, in the row's room for them.
                    if (std::any_of(full.begin(), full.end(), [&](const auto& f) {
                            return f.first <= piece.mFrom && piece.mTo <= f.second;
                        })) {
                        piece.mFinished = finishedAt(i0);
                    } else {
                        uint8_t* out = pieceCovers.data() + (piece.mFrom - first);
                        for (int64_t p = 0; p < length; ++p) {
                            const int64_t x = piece.mFrom + p;
                            const size_t i = size_t(i0 + p);
                            out[p] = IntersectedCover(sourceCovers[i], sourceSolid[i] != 0,
                                                      cover[x], solidAt[x] != 0);
                        }
                        piece.mCovers = out;
                    }
                    sorted[sortedCount++] = piece;
                }
                raster.CompositeValuePieces(y, sorted.data(), int32_t(sorted.size()), parameters,
                                            mode, GprPaintMask());
                written.mFrom = sorted.front().mFrom;
                written.mTo = sorted.back().mTo;
                piecesDone = true;
            }
        }
        if (!piecesDone) {
            int32_t* depthAt = depth.data() - first;
            std::fill(depthAt + first, depthAt + end, 0);
            // The first layer is always there.
            if (layers.empty())
                layers.emplace_back();
            layers[0].mColors.resize(n * size_t(stride));
            layers[0].mShapes.assign(n, 0.0);
            layers[0].mOpacities.resize(n);
            layers[0].mCovers.assign(n, 0);
            layers[0].mFirst = end;
            layers[0].mEnd = first;
            size_t used = 1;
            eachMovedRun([&](int64_t from, int64_t to, int64_t i0) {
                const int64_t length = to - from;
                // A piece on pixels no move took before goes to the first layer whole.
                if (std::all_of(depthAt + from, depthAt + to, [](int32_t d) { return d == 0; })) {
                    Layer& layer = layers[0];
                    const size_t o = size_t(from - first);
                    const double* c = colors + i0 * stride;
                    double* out = layer.mColors.data() + o * size_t(stride);
                    double* outOpacities = layer.mOpacities.data() + o;
                    double* outShapes = layer.mShapes.data() + o;
                    if (gMovedRowBlocks) {
                        std::memcpy(out, c, sizeof(double) * size_t(length * stride));
                        std::memcpy(outOpacities, opacities + i0, sizeof(double) * size_t(length));
                        std::memcpy(outShapes, shapes + i0, sizeof(double) * size_t(length));
                    } else {
                        for (int64_t v = 0; v < length * stride; ++v)
                            out[v] = c[v];
                        for (int64_t p = 0; p < length; ++p)
                            outOpacities[p] = opacities[i0 + p];
                        for (int64_t p = 0; p < length; ++p)
                            outShapes[p] = shapes[i0 + p];
                    }
                    layer.mFirst = std::min(layer.mFirst, from);
                    layer.mEnd = std::max(layer.mEnd, to);
                    uint8_t* outCovers = layer.mCovers.data() + o;
                    if (std::any_of(full.begin(), full.end(), [&](const auto& f) {
                            return f.first <= from && to <= f.second;
                        })) {
                        std::copy(coversUnderFull.data() + i0, coversUnderFull.data() + i0 + length,
                                  outCovers);
                        std::fill(depthAt + from, depthAt + to, 1);
                        return;
                    }
                    for (int64_t p = 0; p < length; ++p) {
                        const int64_t x = from + p;
                        const size_t i = size_t(i0 + p);
                        const uint8_t c8 = IntersectedCover(sourceCovers[i], sourceSolid[i] != 0,
                                                            cover[x], solidAt[x] != 0);
                        outCovers[p] = c8;
                        depthAt[x] = c8 != 0;
                    }
                    return;
                }
                for (int64_t x = from; x < to; ++x) {
                    const int64_t i = i0 + (x - from);
                    const uint8_t c8 =
                        IntersectedCover(sourceCovers[size_t(i)], sourceSolid[size_t(i)] != 0,
                                         cover[x], solidAt[x] != 0);
                    if (c8 == 0)
                        continue;
                    const size_t layerIndex = size_t(depthAt[x]++);
                    if (layerIndex >= used) {
                        if (layerIndex >= layers.size())
                            layers.emplace_back();
                        Layer& layer = layers[layerIndex];
                        layer.mColors.resize(n * size_t(stride));
                        layer.mShapes.assign(n, 0.0);
                        layer.mOpacities.resize(n);
                        layer.mCovers.assign(n, 0);
                        layer.mFirst = x;
                        layer.mEnd = x + 1;
                        used = layerIndex + 1;
                    }
                    Layer& layer = layers[layerIndex];
                    layer.mFirst = std::min(layer.mFirst, x);
                    layer.mEnd = std::max(layer.mEnd, x + 1);
                    const size_t o = size_t(x - first);
                    const double* value = colors + i * stride;
                    double* out = layer.mColors.data() + o * size_t(stride);
                    for (int32_t channel = 0; channel < stride; ++channel)
                        out[channel] = value[channel];
                    layer.mShapes[o] = shapes[i];
                    layer.mOpacities[o] = opacities[i];
                    layer.mCovers[o] = c8;
                }
            });
            // Each layer's row goes in stretches apart by kGap or more pixels of cover 0, which
            // would only keep the pixels under them.
            constexpr int64_t kGap = 24;
            for (size_t k = 0; k < used; ++k) {
                const Layer& layer = layers[k];
                const uint8_t* layerCovers = layer.mCovers.data() - first;
                int64_t x = layer.mFirst;
                while (x < layer.mEnd) {
                    while (x < layer.mEnd && layerCovers[x] == 0)
                        ++x;
                    if (x >= layer.mEnd)
                        break;
                    const int64_t from = x;
                    int64_t last = x;
                    if (gMovedRowBlocks)
                        x = StretchEnd(layerCovers, x, layer.mEnd, kGap, last);
                    for (; x < layer.mEnd && x - last <= kGap; ++x)
                        if (layerCovers[x] != 0)
                            last = x;
                    const size_t skip = size_t(from - first);
                    raster.CompositeValuesRow(
                        int32_t(from), int32_t(last + 1), y,
                        layer.mColors.data() + skip * size_t(stride), layer.mShapes.data() + skip,
                        layer.mOpacities.data() + skip, layer.mCovers.data() + skip, parameters,
                        mode, GprPaintMask());
                    written.mFrom = std::min(written.mFrom, int32_t(from));
                    written.mTo = std::max(written.mTo, int32_t(last + 1));
                    x = last + 1;
                }
            }
        }
        if (sourcesAlone) {
            written.mY = y;
            written.mKeyStart = int32_t(modelKeys.size());
            written.mKeyCount = keyCount;
            written.mLine = spans;
            modelKeys.insert(modelKeys.end(), key.data(), key.data() + keyCount);
            const auto head = heads.emplace(hash, int32_t(models.size()));
            if (!head.second) {
                written.mNext = head.first->second;
                head.first->second = int32_t(models.size());
            }
            models.push_back(written);
        }
    }
    target.Finish();
    return true;
}
