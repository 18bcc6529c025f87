/*
 * Turns rendered rows into plain containers that a test can compare. SpansOf tells anti-aliased
 * from binary rows by dynamic_cast, PixelsOfLine spreads those spans over pixels, and PixelsOf
 * joins the rows for CoverageSum to add up. RowsOrderedAndInBounds reads the spans themselves,
 * because a pixel map would hide overlaps.
 */
#pragma once

#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlines.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace coveragetest {

// One span of a row as a test reads it: x, length (negative for a solid span) and coverages.
struct SpanView {
    int32_t x;
    int32_t len;
    // Empty for a binary row, one value for a solid span, otherwise one value per pixel.
    std::vector<int32_t> covers;
};

inline std::vector<SpanView> SpansOf(const GprScanline& line) {
    std::vector<SpanView> spans;
    if (const auto* aa = dynamic_cast<const GprScanlineAA*>(&line)) {
        const GprScanlineAA::Span* span = aa->FirstSpan();
        for (int32_t i = 0; i < aa->SpanCount(); ++i, ++span) {
            SpanView view{span->x, span->len, {}};
            // A solid span has one coverage for its whole run: length -5 reads covers[0] alone.
            const int32_t n = span->len < 0 ? 1 : span->len;
            for (int32_t k = 0; k < n; ++k)
                view.covers.push_back(span->covers[k]);
            spans.push_back(view);
        }
    } else if (const auto* bin = dynamic_cast<const GprScanlineBin*>(&line)) {
        for (int32_t i = 0; i < bin->SpanCount(); ++i)
            spans.push_back({bin->GetSpan(i).x, bin->GetSpan(i).len, {}});
    }
    // A line of neither type gives no spans, just as an empty row does.
    return spans;
}

// Coverage of every pixel of a row (255 for binary rows); pixels of no span are absent.
inline std::map<int32_t, int32_t> PixelsOfLine(const GprScanline& line) {
    std::map<int32_t, int32_t> pixels;
    for (const SpanView& span : SpansOf(line)) {
        const int32_t n = span.len < 0 ? -span.len : span.len;
        for (int32_t k = 0; k < n; ++k) {
            int32_t c = 255;
            if (!span.covers.empty())
                c = span.len < 0 ? span.covers[0] : span.covers[size_t(k)];
            // Where spans overlap, the later one replaces the earlier coverage.
            pixels[span.x + k] = c;
        }
    }
    return pixels;
}

using PixelMap = std::map<std::pair<int32_t, int32_t>, int32_t>; // (y, x) -> coverage

inline PixelMap PixelsOf(const GprScanlines& set) {
    PixelMap pixels;
    for (int32_t i = 0; i < set.GetRowCount(); ++i) {
        const GprScanlineRow& row = set.GetRow(i);
        for (const auto& p : PixelsOfLine(*row.line))
            pixels[{row.y, p.first}] = p.second;
    }
    return pixels;
}

// Rows strictly increasing in y and every span inside the set's bounds, x ascending without
// overlap.
inline bool RowsOrderedAndInBounds(const GprScanlines& set) {
    const GRectBase<int32_t>& b = set.GetBounds();
    for (int32_t i = 0; i < set.GetRowCount(); ++i) {
        const GprScanlineRow& row = set.GetRow(i);
        if (i > 0 && row.y <= set.GetRow(i - 1).y)
            return false;
        int64_t lastEnd = INT64_MIN;
        const std::vector<SpanView> spans = SpansOf(*row.line);
        // A row without spans may lie outside the bounds, but its y must still ascend.
        if (!spans.empty() && (row.y < b.mY0 || row.y >= b.mY1))
            return false;
        for (const SpanView& span : spans) {
            // Widened before negating, so that INT32_MIN cannot overflow.
            const int64_t n = span.len < 0 ? -int64_t(span.len) : int64_t(span.len);
            // Ends are exclusive, so touching spans pass: x 3 with length 4 ends at 7, where the
            // next may start.
            if (n <= 0 || span.x < lastEnd || span.x < b.mX0 || span.x + n > b.mX1)
                return false;
            lastEnd = span.x + n;
        }
    }
    return true;
}

// Covered area in pixels: ten pixels of a binary row add 10, and an overlapped pixel counts once.
inline double CoverageSum(const GprScanlines& set) {
    double sum = 0;
    for (const auto& p : PixelsOf(set))
        sum += p.second / 255.0;
    return sum;
}

} // namespace coveragetest
