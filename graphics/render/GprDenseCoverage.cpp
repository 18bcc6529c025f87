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
        const int64_t x1 = int64_t(span[spans - 1].x) + std::abs(int64_t(span[spans - 1].len));
        const size_t offset = mCovers.size();
        mRows.push_back({row.y, int32_t(x0), int32_t(x1 - x0), int32_t(offset), r});
        mCovers.resize(offset + size_t(x1 - x0), 0);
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

int64_t GprDenseCoverage::GetBytes() const {
    return int64_t(sizeof(*this)) + int64_t(mRows.capacity() * sizeof(Row)) +
           int64_t(mCovers.capacity()) + int64_t(mUnderFullClip.capacity());
}
