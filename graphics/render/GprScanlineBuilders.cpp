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
                          const GRectBase<int32_t>& clip, GprScanlines& out) {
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
        GprScanlineRow& row = out.GetRow(y - Y0);
        row.line->Reset(X0, X1);
        runs.clear();
        region->AppendRowSpans(y, runs);
        for (const GraphicsTools::RessSpan& run : runs) {
            if (run.x0 < X1 && X0 < run.x1) {
                const int32_t from = std::max(run.x0, X0);
                row.line->AddSpan(from, std::min(X1, run.x1) - from, 255);
            }
        }
        row.y = y;
        row.line->SetY(y);
    }
    out.UpdateBounds();
}
