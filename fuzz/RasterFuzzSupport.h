#pragma once

// Shared checks of the raster fuzz targets: the band invariants of a region.

#include "graphics/raster/Ress.h"
#include "graphics/raster/RessImpl_MRess.h"
#include "graphics/raster/RessImpl_Rect.h"

#include <cstdint>
#include <cstdlib>

namespace rasterfuzz {

inline void Require(bool condition) {
    if (!condition)
        std::abort();
}

// A null region, a rectangle, or a banded region whose bands rise, whose spans are sorted,
// positive and apart within each band, whose terminator closes the spans and whose box is the
// derived one.
inline void RequireWellFormed(const GraphicsTools::Ress& region) {
    using GraphicsTools::Private::RessImpl_MRess;
    using GraphicsTools::Private::RessImpl_Rect;
    if (region.IsNull())
        return;
    if (dynamic_cast<const RessImpl_Rect*>(region.Get()))
        return;
    const auto* banded = dynamic_cast<const RessImpl_MRess*>(region.Get());
    Require(banded != nullptr);
    const auto& bands = banded->Bands();
    const auto& spans = banded->Spans();
    Require(bands.size() >= 2);
    Require(bands.back().firstSpan == spans.size());
    int32_t x0 = INT32_MAX, x1 = INT32_MIN;
    for (size_t k = 0; k + 1 < bands.size(); ++k) {
        Require(bands[k].y < bands[k + 1].y);
        Require(bands[k].firstSpan <= bands[k + 1].firstSpan);
        for (uint64_t s = bands[k].firstSpan; s < bands[k + 1].firstSpan; ++s) {
            Require(spans[s].x0 < spans[s].x1);
            Require(s == bands[k].firstSpan || spans[s - 1].x1 <= spans[s].x0);
            x0 = spans[s].x0 < x0 ? spans[s].x0 : x0;
            x1 = spans[s].x1 > x1 ? spans[s].x1 : x1;
        }
    }
    Require(region.Y0() == bands.front().y && region.Y1() == bands.back().y);
    Require(spans.empty() || (region.X0() == x0 && region.X1() == x1));
}

} // namespace rasterfuzz
