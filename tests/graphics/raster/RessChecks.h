#pragma once

// Shared checks of the raster tests: the invariant walker of banded regions and pixel sets.

#include "graphics/raster/Ress.h"
#include "graphics/raster/RessImpl_MRess.h"
#include "graphics/raster/RessImpl_Rect.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace resschecks {

using Pixel = std::pair<int32_t, int32_t>; // (y, x)

// Empty when the region is a well-formed canonical result: null, a non-empty rectangle, or a
// banded region of two spans or more whose first band holds spans, whose neighbouring bands
// differ and whose box is the derived one. Regions straight from the scan converter are
// checked with canonical false (one span allowed, the rest alike).
inline std::string BandLayoutProblem(const GraphicsTools::Ress& region, bool canonical = true) {
    using GraphicsTools::Private::RessImpl_MRess;
    using GraphicsTools::Private::RessImpl_Rect;
    if (region.IsNull())
        return "";
    if (dynamic_cast<const RessImpl_Rect*>(region.Get())) {
        if (region.X0() >= region.X1() || region.Y0() >= region.Y1())
            return "empty rectangle";
        return "";
    }
    const auto* banded = dynamic_cast<const RessImpl_MRess*>(region.Get());
    if (!banded)
        return "unknown region kind";
    const auto& bands = banded->Bands();
    const auto& spans = banded->Spans();
    if (bands.size() < 2)
        return "fewer than two band entries";
    if (canonical && spans.size() < 2)
        return "a single span left banded";
    if (bands.back().firstSpan != spans.size())
        return "terminator does not close the spans";
    if (bands.front().firstSpan != 0)
        return "first band does not start at span 0";
    int32_t x0 = INT32_MAX, x1 = INT32_MIN;
    for (size_t k = 0; k + 1 < bands.size(); ++k) {
        if (bands[k + 1].y <= bands[k].y)
            return "band heights not positive at entry " + std::to_string(k);
        if (bands[k + 1].firstSpan < bands[k].firstSpan)
            return "first-span indices decrease at entry " + std::to_string(k);
        for (uint64_t s = bands[k].firstSpan; s < bands[k + 1].firstSpan; ++s) {
            if (spans[s].x0 >= spans[s].x1)
                return "empty span in band " + std::to_string(k);
            if (s > bands[k].firstSpan && spans[s].x0 < spans[s - 1].x1)
                return "unsorted or overlapping spans in band " + std::to_string(k);
            x0 = std::min(x0, spans[s].x0);
            x1 = std::max(x1, spans[s].x1);
        }
        if (k == 0 && bands[1].firstSpan == 0)
            return "first band holds no span";
        if (k > 0) {
            const uint64_t a0 = bands[k - 1].firstSpan, a1 = bands[k].firstSpan;
            const uint64_t b0 = bands[k].firstSpan, b1 = bands[k + 1].firstSpan;
            if (a1 - a0 == b1 - b0 &&
                std::equal(spans.begin() + int64_t(a0), spans.begin() + int64_t(a1),
                           spans.begin() + int64_t(b0)))
                return "equal neighbouring bands at entry " + std::to_string(k);
        }
    }
    if (region.Y0() != bands.front().y || region.Y1() != bands.back().y || region.X0() != x0 ||
        region.X1() != x1)
        return "box is not the derived one";
    return "";
}

// Every pixel of the region, row by row through AppendRowSpans.
inline std::set<Pixel> PixelsOf(const GraphicsTools::Ress& region) {
    std::set<Pixel> pixels;
    if (region.IsNull())
        return pixels;
    for (int32_t y = region.Y0(); y < region.Y1(); ++y) {
        std::vector<GraphicsTools::RessSpan> runs;
        region.AppendRowSpans(y, runs);
        for (const auto& r : runs) {
            for (int32_t x = r.x0; x < r.x1; ++x)
                pixels.insert({y, x});
        }
    }
    return pixels;
}

inline GraphicsTools::Ress BandedRegion(std::vector<GraphicsTools::RessBand> bands,
                                        std::vector<GraphicsTools::RessSpan> spans) {
    return GraphicsTools::Ress(
        new GraphicsTools::Private::RessImpl_MRess(std::move(bands), std::move(spans)));
}

} // namespace resschecks
