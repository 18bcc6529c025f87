#include "graphics/render/GprScanlineBuilders.h"

#include "core/geometry/GMatrix.h"
#include "graphics/raster/RessImpl.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineSweep.h"
#include "graphics/render/GprScanlines.h"

#include <algorithm>
#include <vector>

namespace {

struct SubpixelCorner {
    int32_t x;
    int32_t y;
};

void AddClosedOutline(GprRasterizer& rasterizer, const SubpixelCorner (&corners)[4]) {
    rasterizer.move_to(corners[0].x, corners[0].y);
    for (int32_t i = 1; i < 4; ++i)
        rasterizer.line_to(corners[i].x, corners[i].y);
    rasterizer.close_polygon();
}

} // namespace

void GprRectToScanlines(const GRectBase<int32_t>& r, const GRectBase<int32_t>& clip,
                        GprScanlines& out) {
    // A rectangle of whole pixels, its top and bottom edges inside the clip, covers every row
    // between them alike: three rows are swept, and the sweep of them all is written from them
    // (a band's height of rows is not swept through the scan converter). The full sweep leaves
    // the last row on object 2 or 3 by its parity, each of the two with the y of the last row
    // swept into it, and the scan converter's empty row below the last (when it has one) in the
    // bounds and emptying the other of the two.
    if (r.mY0 < clip.mY0 || r.mY1 > clip.mY1 || int64_t(r.mY1) - int64_t(r.mY0) <= 3) {
        GprSweepRectToScanlines(r, clip, out);
        return;
    }
    const int32_t ya = r.mY0;
    const int32_t yb = r.mY1;
    GprSweepRectToScanlines(GRectBase<int32_t>(r.mX0, ya, r.mX1, ya + 3), clip, out);
    if (out.GetRowCount() != 3 || out.GetLineCount() != 4 || out.GetRow(0).y != ya ||
        out.GetRow(2).y != ya + 2) {
        GprSweepRectToScanlines(r, clip, out);
        return;
    }
    const GRectBase<int32_t> bounds = out.GetBounds();
    const bool emptyRowBelow = bounds.mY1 == ya + 4;
    const int32_t rows = yb - ya;
    const int32_t last = yb - 1;
    const bool odd = rows % 2 == 1;
    const GprScanline* inner = out.GetLine(1);
    const struct {
        int32_t object;
        bool holdsRow;
        int32_t y;
    } ends[2] = {{2, odd || !emptyRowBelow, odd ? last : last - 1},
                 {3, !odd || !emptyRowBelow, odd ? last - 1 : last}};
    for (const auto& end : ends) {
        GprScanline* line = out.GetLine(end.object);
        line->Reset(bounds.mX0, bounds.mX1 - 1);
        if (end.holdsRow)
            line->Assign(*inner);
        line->SetY(end.y);
    }
    out.SetSharedRowCount(rows);
    for (int32_t i = 0; i < rows; ++i)
        out.GetRow(i).y = ya + i;
    out.SetBounds(
        GRectBase<int32_t>(bounds.mX0, bounds.mY0, bounds.mX1, bounds.mY1 - (ya + 3) + yb));
}

void GprSweepRectToScanlines(const GRectBase<int32_t>& r, const GRectBase<int32_t>& clip,
                             GprScanlines& out) {
    GprRasterizer rasterizer;
    GprResetRasterizer(rasterizer, clip, 0);
    const int32_t x0 = GprToSubpixel(double(r.mX0));
    const int32_t y0 = GprToSubpixel(double(r.mY0));
    const int32_t x1 = GprToSubpixel(double(r.mX1));
    const int32_t y1 = GprToSubpixel(double(r.mY1));
    const SubpixelCorner corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    AddClosedOutline(rasterizer, corners);
    GprSweepSharedRows(rasterizer, out);
}

void GprTransformedRectToScanlines(const GRectBase<double>& r, const GMatrix& m,
                                   const GRectBase<int32_t>& clip, GprScanlines& out) {
    const double xs[4] = {r.mX0, r.mX1, r.mX1, r.mX0};
    const double ys[4] = {r.mY0, r.mY0, r.mY1, r.mY1};
    SubpixelCorner corners[4];
    for (int32_t i = 0; i < 4; ++i) {
        corners[i].x = GprToSubpixel(m.mA * xs[i] + m.mC * ys[i] + m.mE);
        corners[i].y = GprToSubpixel(m.mB * xs[i] + m.mD * ys[i] + m.mF);
    }
    GprRasterizer rasterizer;
    GprResetRasterizer(rasterizer, clip, 0);
    AddClosedOutline(rasterizer, corners);
    const bool axisParallel = corners[0].x == corners[3].x && corners[0].y == corners[1].y &&
                              corners[1].x == corners[2].x && corners[2].y == corners[3].y;
    if (axisParallel)
        GprSweepSharedRows(rasterizer, out);
    else
        GprSweepInto(rasterizer, out);
}

void GprRegionToScanlines(const GraphicsTools::Private::RessImpl* region,
                          const GRectBase<int32_t>& clip, GprScanlines& out, GprRegionRowGap gap,
                          void* context) {
    if (!region) {
        out.Empty();
        return;
    }
    const int32_t X0 = std::max(region->X0(), clip.mX0);
    const int32_t X1 = std::min(region->X1(), clip.mX1);
    const int32_t Y0 = std::max(region->Y0(), clip.mY0);
    const int32_t Y1 = std::min(region->Y1(), clip.mY1);
    if (X1 < X0 || Y1 < Y0) {
        out.SetRowCount(0);
        out.UpdateBounds();
        return;
    }
    out.SetRowCount(Y1 - Y0);
    std::vector<GraphicsTools::RessSpan> runs;
    for (int32_t y = Y0; y < Y1; ++y) {
        int32_t e0 = 0;
        int32_t e1 = 0;
        if (gap)
            gap(context, y, e0, e1);
        GprScanlineRow& row = out.GetRow(y - Y0);
        row.line->Reset(X0, X1);
        runs.clear();
        region->AppendRowSpans(y, runs);
        for (const GraphicsTools::RessSpan& run : runs) {
            if (!(run.x0 < X1 && X0 < run.x1))
                continue;
            const int32_t from = std::max(run.x0, X0);
            const int32_t to = std::min(X1, run.x1);
            if (e0 >= e1 || to <= e0 || from >= e1) {
                row.line->AddSpan(from, to - from, 255);
                continue;
            }
            if (from < e0)
                row.line->AddSpan(from, e0 - from, 255);
            if (e1 < to)
                row.line->AddSpan(e1, to - e1, 255);
        }
        row.y = y;
        row.line->SetY(y);
    }
    out.UpdateBounds();
}
