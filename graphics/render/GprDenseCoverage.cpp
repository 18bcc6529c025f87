/*
 * Lays the spans of an anti-aliased set end to end in one byte buffer and tests two such results
 * for overlap. The constructor's first pass fills mRows and mCovers and notes whether a solid span
 * is partial; only then does a second pass build mUnderFullClip, at the same offsets. RowsMeet
 * compares row extents alone and reads no cover.
 */
#include "graphics/render/GprDenseCoverage.h"

#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"

#include <algorithm>
#include <cstdlib>

GprDenseCoverage::GprDenseCoverage(const GSharedObject<GprScanlines>& source) : mSource(source) {
    const GprScanlines& set = *mSource;
    if (!set.IsAntiAliased())
        return;
    bool partialSolids = false;
    for (int32_t r = 0; r < set.GetRowCount(); ++r) {
        const GprScanlineRow& row = set.GetRow(r);
        const auto* line = static_cast<const GprScanlineAA*>(row.line);
        const int32_t spans = line ? line->SpanCount() : 0;
        if (spans == 0)
            continue;
        const GprScanlineAA::Span* span = line->FirstSpan();
        const int64_t x0 = span[0].x;
        // A solid span has a negative len, hence the absolute value. Spans (x 10, len 3) and (x
        // 20, len -5) give x0 = 10, x1 = 25 and a run of 15 bytes, columns 13 to 19 staying 0.
        const int64_t x1 = int64_t(span[spans - 1].x) + std::abs(int64_t(span[spans - 1].len));
        const size_t offset = mCovers.size();
        mRows.push_back({row.y, int32_t(x0), int32_t(x1 - x0), int32_t(offset), r});
        mCovers.resize(offset + size_t(x1 - x0), 0);
        // Taken after the resize, which may move the storage.
        uint8_t* covers = mCovers.data() + offset;
        for (int32_t s = 0; s < spans; ++s, ++span) {
            uint8_t* at = covers + (span->x - x0);
            if (span->len > 0) {
                std::copy(span->covers, span->covers + span->len, at);
            } else {
                std::fill(at, at - span->len, span->covers[0]);
                partialSolids = partialSolids || span->covers[0] != 255;
            }
        }
    }
    if (!partialSolids)
        return;
    mUnderFullClip = mCovers;
    for (const Row& dense : mRows) {
        const auto* line = static_cast<const GprScanlineAA*>(set.GetRow(dense.mSourceRow).line);
        const GprScanlineAA::Span* span = line->FirstSpan();
        for (int32_t s = 0; s < line->SpanCount(); ++s, ++span)
            if (span->len < 0)
                std::fill_n(mUnderFullClip.data() + dense.mOffset + (span->x - dense.mX),
                            -span->len, GprScanlines::SolidCoverUnderFullClip(span->covers[0]));
    }
}

GprDenseCoverage::~GprDenseCoverage() = default;

// Counts reserved capacity, not just the bytes in use, and leaves out the source set.
int64_t GprDenseCoverage::GetBytes() const {
    return int64_t(sizeof(*this)) + int64_t(mRows.capacity() * sizeof(Row)) +
           int64_t(mCovers.capacity()) + int64_t(mUnderFullClip.capacity());
}

bool GprDenseCoverage::RowsMeet(const GprDenseCoverage& a, const GprDenseCoverage& b, int32_t adx,
                                int32_t ady, int32_t bdx, int32_t bdy) {
    const size_t countB = b.mRows.size();
    size_t j = 0;
    for (const Row& rowA : a.mRows) {
        const int64_t y = int64_t(rowA.mY) + ady;
        // j never moves back, so both sets need their rows in ascending y.
        while (j < countB && int64_t(b.mRows[j].mY) + bdy < y)
            ++j;
        if (j == countB)
            return false;
        const int64_t a0 = int64_t(rowA.mX) + adx;
        // Last column, inclusive: a run at 10 of length 5 ends at 14 and does not meet one
        // starting at 15.
        const int64_t a1 = a0 + rowA.mLength - 1;
        // Rows of one y may follow each other: every one of them is looked at.
        for (size_t k = j; k < countB && int64_t(b.mRows[k].mY) + bdy == y; ++k) {
            const int64_t b0 = int64_t(b.mRows[k].mX) + bdx;
            if (a0 <= b0 + b.mRows[k].mLength - 1 && b0 <= a1)
                return true;
        }
    }
    return false;
}
