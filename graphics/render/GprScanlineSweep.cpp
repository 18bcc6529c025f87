/*
 * Turns an outline held by the rasterizer into the rows of a scanline set. The rasterizer is first
 * reset with its clip and fill rule, then given its outline in the units GprToSubpixel yields,
 * then swept. Either sweep sorts the cells, takes the bounds from them and fills line objects row
 * by row, with one object per row or four shared by all.
 */
#include "graphics/render/GprScanlineSweep.h"

#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlines.h"

#include <cmath>

namespace {

// The difference of two coordinates within this limit still fits an int32_t.
constexpr double kSubpixelLimit = double((1 << 30) - 1);

template <class Line>
bool SweepRow(GprRasterizer& rasterizer, GprScanline* line) {
    // The cast is unchecked: the line must be of the class that the set's anti-aliasing flag
    // selects.
    return rasterizer.sweep_scanline(*static_cast<Line*>(line));
}

bool SweepRowOfSet(GprRasterizer& rasterizer, const GprScanlines& set, GprScanline* line) {
    return set.IsAntiAliased() ? SweepRow<GprScanlineAA>(rasterizer, line)
                               : SweepRow<GprScanlineBin>(rasterizer, line);
}

// Sorts the cells; false (the set emptied) when there are none, else the outline's extent.
bool StartSweep(GprRasterizer& rasterizer, GprScanlines& out) {
    if (!rasterizer.rewind_scanlines()) {
        out.Empty();
        return false;
    }
    // The rasterizer's maxima are inclusive, while the bounds exclude their far edges, hence the
    // added ones.
    out.SetBounds(GRectBase<int32_t>(rasterizer.min_x(), rasterizer.min_y(), rasterizer.max_x() + 1,
                                     rasterizer.max_y() + 1));
    return true;
}

} // namespace

int32_t GprToSubpixel(double v) {
    if (std::isnan(v))
        return 0;
    const double scaled = v * 256.0;
    if (scaled <= -kSubpixelLimit)
        return -int32_t(kSubpixelLimit);
    if (scaled >= kSubpixelLimit)
        return int32_t(kSubpixelLimit);
    // Halves round away from zero, since the conversion truncates: 0.3 gives 76.8 and then 77, and
    // -0.3 gives -77.
    return int32_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

void GprResetRasterizer(GprRasterizer& rasterizer, const GRectBase<int32_t>& clip,
                        int32_t fillRule) {
    rasterizer.reset();
    rasterizer.clip_box(double(clip.mX0), double(clip.mY0), double(clip.mX1), double(clip.mY1));
    rasterizer.filling_rule(fillRule == 1 ? agg::fill_even_odd : agg::fill_non_zero);
    rasterizer.auto_close(true);
}

void GprSweepInto(GprRasterizer& rasterizer, GprScanlines& out) {
    if (!StartSweep(rasterizer, out))
        return;
    const int32_t minX = rasterizer.min_x();
    const int32_t maxX = rasterizer.max_x();
    // The most rows there can be. The sweep skips rows without spans, so each row takes its y from
    // its line and the count is trimmed at the end.
    out.SetRowCount(rasterizer.max_y() - rasterizer.min_y() + 1);
    int32_t produced = 0;
    while (produced < out.GetRowCount()) {
        GprScanline* line = out.GetLine(produced);
        line->Reset(minX, maxX);
        if (!SweepRowOfSet(rasterizer, out, line))
            break;
        out.GetRow(produced).y = line->GetY();
        ++produced;
    }
    out.SetRowCount(produced);
}

void GprSweepSharedRows(GprRasterizer& rasterizer, GprScanlines& out) {
    if (!StartSweep(rasterizer, out))
        return;
    const int32_t minX = rasterizer.min_x();
    const int32_t maxX = rasterizer.max_x();
    const int32_t rows = rasterizer.max_y() - rasterizer.min_y() + 1;
    out.SetSharedRowCount(rows);
    bool used[4] = {false, false, false, false};
    int32_t produced = 0;
    while (produced < rows) {
        // Rows 0 to 5 go to objects 0, 1, 2, 3, 2, 3. Later rows overwrite objects 2 and 3, so the
        // outline's inner rows must be covered alike.
        const int32_t object = produced < 3 ? produced : (produced % 2 == 1 ? 3 : 2);
        GprScanline* line = out.GetLine(object);
        if (!used[object]) {
            line->Reset(minX, maxX);
            used[object] = true;
        }
        if (!SweepRowOfSet(rasterizer, out, line))
            break;
        // Read at once, because a later row may reuse the object and change its y.
        out.GetRow(produced).y = line->GetY();
        ++produced;
    }
    out.SetSharedRowCount(produced);
}
