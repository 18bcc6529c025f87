/*
 * Feeds a four-cornered outline to AGG and copies the first span of each swept scanline into row
 * buffers kept between calls. SetClipBox sets the limits for the Rasterise calls after it, and
 * FootprintArea adds up the coverage of an outline placed at the origin. Only the row count that
 * Rasterise returns tells which buffers are current, as rows of earlier footprints stay behind
 * them.
 */
#include "graphics/render/GprFootprintRasteriser.h"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_rasterizer_sl_clip.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>

// Double coordinates are clipped before they become the rasteriser's integer cells, so that a
// far-away corner under a clip box never overflows them.
struct GprFootprintRasteriser::Engine {
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> mRasteriser;
    agg::scanline_u8 mScanline;
    // Set once a clip box exists; it lifts the coordinate limit in Rasterise.
    bool mClipped = false;
};

GprFootprintRasteriser::GprFootprintRasteriser() : mEngine(std::make_unique<Engine>()) {
    mEngine->mRasteriser.filling_rule(agg::fill_non_zero);
    mEngine->mRasteriser.auto_close(true);
}

GprFootprintRasteriser::~GprFootprintRasteriser() = default;

void GprFootprintRasteriser::SetClipBox(double x0, double y0, double x1, double y1) {
    mEngine->mRasteriser.clip_box(x0, y0, x1, y1);
    mEngine->mClipped = true;
}

int32_t GprFootprintRasteriser::Rasterise(const double (&x)[4], const double (&y)[4]) {
    auto& ras = mEngine->mRasteriser;
    // Drops the previous outline; the clip box stays in force.
    ras.reset();
    for (int i = 0; i < 4; ++i) {
        // A corner that is not a number, or too far away for the integer cells without a clip
        // box, has no footprint to give.
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return 0;
        if (!mEngine->mClipped && (std::fabs(x[i]) > kMaxUnclippedCoordinate ||
                                   std::fabs(y[i]) > kMaxUnclippedCoordinate))
            return 0;
    }
    ras.move_to_d(x[0], y[0]);
    for (int i = 1; i < 4; ++i)
        ras.line_to_d(x[i], y[i]);
    ras.close_polygon();
    if (!ras.rewind_scanlines())
        return 0;
    auto& sl = mEngine->mScanline;
    sl.reset(ras.min_x(), ras.max_x());
    int32_t count = 0;
    while (ras.sweep_scanline(sl)) {
        if (sl.num_spans() == 0)
            continue;
        const auto span = sl.begin();
        // A row buffer is added only when this footprint has more rows than those before it.
        if (size_t(count) == mRows.size())
            mRows.emplace_back();
        GprFootprintRow& row = mRows[size_t(count)];
        row.mY = sl.y();
        row.mX = span->x;
        row.mLength = span->len;
        if (row.mCoverage.size() < size_t(span->len))
            row.mCoverage.resize(size_t(span->len));
        std::copy(span->covers, span->covers + span->len, row.mCoverage.begin());
        ++count;
    }
    return count;
}

// For u = (2, 0) and v = (0, 3) six pixels are fully covered, so the sum is 6 * 255 and the area
// 6.
double GprFootprintRasteriser::FootprintArea(double ux, double uy, double vx, double vy) {
    const double extent = std::max({std::fabs(ux) + std::fabs(vx), std::fabs(uy) + std::fabs(vy)});
    if (!std::isfinite(extent))
        return std::fabs(ux * vy - uy * vx);
    // No corner lies further than extent from the origin on either axis, so half the limit keeps
    // them all within what Rasterise accepts; a refusal there would give no rows and so an area of
    // 0.
    if (extent > kMaxUnclippedCoordinate / 2)
        return std::fabs(ux * vy - uy * vx);
    GprFootprintRasteriser rasteriser;
    const double x[4] = {0, ux, ux + vx, vx};
    const double y[4] = {0, uy, uy + vy, vy};
    const int32_t rows = rasteriser.Rasterise(x, y);
    double sum = 0;
    for (int32_t r = 0; r < rows; ++r) {
        const GprFootprintRow& row = rasteriser.GetRow(r);
        for (int32_t i = 0; i < row.mLength; ++i)
            sum += row.mCoverage[size_t(i)];
    }
    return sum / 255;
}
