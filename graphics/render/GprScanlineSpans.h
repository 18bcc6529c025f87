#pragma once

#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlines.h"

#include <cstdint>

// Calls visit(x0, x1, covers, cover) for every span of row r of the set, left to right: covers
// holds the span's coverage value of each pixel, or is null where one value serves the whole
// span, which is then cover (255 for the spans of a binary set).
template <class Visit>
void GprForEachRowSpan(const GprScanlines& lines, int32_t r, Visit&& visit) {
    const GprScanlineRow& row = lines.GetRow(r);
    if (!row.line || row.line->SpanCount() == 0)
        return;
    if (lines.IsAntiAliased()) {
        const auto& line = static_cast<const GprScanlineAA&>(*row.line);
        const GprScanlineAA::Span* span = line.FirstSpan();
        for (int32_t s = 0; s < line.SpanCount(); ++s, ++span) {
            if (span->len > 0)
                visit(span->x, span->x + span->len, span->covers, 0);
            else
                visit(span->x, span->x - span->len, nullptr, span->covers[0]);
        }
    } else {
        const auto& line = static_cast<const GprScanlineBin&>(*row.line);
        for (int32_t s = 0; s < line.SpanCount(); ++s) {
            const GprScanlineBin::Span& span = line.GetSpan(s);
            visit(span.x, span.x + span.len, nullptr, 255);
        }
    }
}
