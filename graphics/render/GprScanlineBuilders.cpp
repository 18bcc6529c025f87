#include "graphics/render/GprScanlineBuilders.h"

#include "core/geometry/GMatrix.h"
#include "graphics/raster/RessImpl.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineSweep.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprVertexStorage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Whether an axis-parallel mapped rectangle is swept for three rows and spread to all of them.
bool sSpreadsTransformedRectRows = true;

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

// Rows ya..yb-1 (more than three) of an axis-parallel outline from the sweep of its first three
// rows, the third of them like the outline's last: every row between the first and the last is
// covered alike, so the second row stands for all of them. The full sweep leaves the last row on
// object 2 or 3 by its parity and the row before it on the other, each with the y of the row
// swept into it; the scan converter's empty row below the last (when it has one) is in the bounds
// and empties the other object. False, the set left as it is, when the sweep of three rows is not
// what the spreading takes.
bool SpreadThreeSweptRows(int32_t ya, int32_t yb, GprScanlines& out) {
    if (out.GetRowCount() != 3 || out.GetLineCount() != 4 || out.GetRow(0).y != ya ||
        out.GetRow(2).y != ya + 2)
        return false;
    const GRectBase<int32_t> bounds = out.GetBounds();
    const bool emptyRowBelow = bounds.mY1 == ya + 4;
    const int32_t rows = yb - ya;
    const int32_t last = yb - 1;
    const bool odd = rows % 2 == 1;
    const GprScanline* inner = out.GetLine(1);
    GprScanline* third = out.GetLine(2);
    GprScanline* fourth = out.GetLine(3);
    // The third row swept is the last row, on object 2 for an odd count of rows (through object
    // 3, which is written after it) and on object 3 for an even one.
    fourth->Reset(bounds.mX0, bounds.mX1 - 1);
    fourth->Assign(*third);
    GprScanline* beforeLast = fourth;
    if (odd) {
        third->Reset(bounds.mX0, bounds.mX1 - 1);
        third->Assign(*fourth);
        third->SetY(last);
    } else {
        fourth->SetY(last);
        beforeLast = third;
    }
    beforeLast->Reset(bounds.mX0, bounds.mX1 - 1);
    if (!emptyRowBelow)
        beforeLast->Assign(*inner);
    beforeLast->SetY(last - 1);
    out.SetSharedRowCount(rows);
    for (int32_t i = 0; i < rows; ++i)
        out.GetRow(i).y = ya + i;
    out.SetBounds(
        GRectBase<int32_t>(bounds.mX0, bounds.mY0, bounds.mX1, bounds.mY1 - (ya + 3) + yb));
    return true;
}

// The pixel row of a sub-pixel coordinate, rounded down.
int32_t SubpixelRow(int32_t v) {
    return v >= 0 ? v / 256 : -((255 - v) / 256);
}

void SweepCorners(const SubpixelCorner (&corners)[4], const GRectBase<int32_t>& clip,
                  bool axisParallel, GprScanlines& out) {
    GprRasterizer rasterizer;
    GprResetRasterizer(rasterizer, clip, 0);
    AddClosedOutline(rasterizer, corners);
    if (axisParallel)
        GprSweepSharedRows(rasterizer, out);
    else
        GprSweepInto(rasterizer, out);
}

// The corners of a rectangle mapped to sub-pixel units, and whether the mapped outline is
// axis-parallel.
bool MapCorners(const GRectBase<double>& r, const GMatrix& m, SubpixelCorner (&corners)[4]) {
    const double xs[4] = {r.mX0, r.mX1, r.mX1, r.mX0};
    const double ys[4] = {r.mY0, r.mY0, r.mY1, r.mY1};
    for (int32_t i = 0; i < 4; ++i) {
        corners[i].x = GprToSubpixel(m.mA * xs[i] + m.mC * ys[i] + m.mE);
        corners[i].y = GprToSubpixel(m.mB * xs[i] + m.mD * ys[i] + m.mF);
    }
    return corners[0].x == corners[3].x && corners[0].y == corners[1].y &&
           corners[1].x == corners[2].x && corners[2].y == corners[3].y;
}

// Whether the rectangle, turned by the matrix, has a finite corner beyond the sub-pixel range:
// saturating its coordinates one at a time would move the edges running to it.
bool HasFarTurnedCorner(const GRectBase<double>& r, const GMatrix& m) {
    if ((m.mB == 0 && m.mC == 0) || (m.mA == 0 && m.mD == 0))
        return false;
    const double xs[4] = {r.mX0, r.mX1, r.mX1, r.mX0};
    const double ys[4] = {r.mY0, r.mY0, r.mY1, r.mY1};
    bool far = false;
    for (int32_t i = 0; i < 4; ++i) {
        const double x = m.mA * xs[i] + m.mC * ys[i] + m.mE;
        const double y = m.mB * xs[i] + m.mD * ys[i] + m.mF;
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        far = far || std::fabs(x) > kGprNearCoordinate || std::fabs(y) > kGprNearCoordinate;
    }
    return far;
}

// The rectangle's outline through the path builder, which clamps far segments to its box where
// they cross the box's sides.
void FillThroughPathBuilder(const GRectBase<double>& r, const GMatrix& m,
                            const GRectBase<int32_t>& clip, GprScanlines& out) {
    GprVertexStorage storage;
    storage.MoveTo(r.mX0, r.mY0);
    storage.LineTo(r.mX1, r.mY0);
    storage.LineTo(r.mX1, r.mY1);
    storage.LineTo(r.mX0, r.mY1);
    storage.ClosePolygon();
    GprFillCoverage(storage, m, kGprNonZero, clip, out);
}

} // namespace

void GprRectToScanlines(const GRectBase<int32_t>& r, const GRectBase<int32_t>& clip,
                        GprScanlines& out) {
    // A rectangle of whole pixels, its top and bottom edges inside the clip, covers every row
    // between them alike: three rows are swept, and the sweep of them all is written from them
    // (a band's height of rows is not swept through the scan converter).
    if (r.mY0 < clip.mY0 || r.mY1 > clip.mY1 || int64_t(r.mY1) - int64_t(r.mY0) <= 3) {
        GprSweepRectToScanlines(r, clip, out);
        return;
    }
    GprSweepRectToScanlines(GRectBase<int32_t>(r.mX0, r.mY0, r.mX1, r.mY0 + 3), clip, out);
    if (!SpreadThreeSweptRows(r.mY0, r.mY1, out))
        GprSweepRectToScanlines(r, clip, out);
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
    if (HasFarTurnedCorner(r, m)) {
        FillThroughPathBuilder(r, m, clip, out);
        return;
    }
    SubpixelCorner corners[4];
    const bool axisParallel = MapCorners(r, m, corners);
    if (!axisParallel) {
        SweepCorners(corners, clip, false, out);
        return;
    }
    // The rows between the first and the last of an axis-parallel outline, its top and bottom
    // inside the clip, are covered alike: the outline is swept with its bottom edge moved up by
    // whole rows to three rows (the last keeping its part of a pixel), and the rows spread from
    // them, as GprRectToScanlines does.
    const int32_t top = std::min(corners[0].y, corners[2].y);
    const int32_t bottom = std::max(corners[0].y, corners[2].y);
    const int32_t ya = SubpixelRow(top);
    const int32_t yb = SubpixelRow(bottom - 1) + 1;
    if (!sSpreadsTransformedRectRows || bottom <= top || ya < clip.mY0 || yb > clip.mY1 ||
        int64_t(yb) - int64_t(ya) <= 3) {
        SweepCorners(corners, clip, true, out);
        return;
    }
    SubpixelCorner three[4];
    const int64_t lift = (int64_t(yb) - int64_t(ya) - 3) * 256;
    for (int32_t i = 0; i < 4; ++i)
        three[i] = {corners[i].x, corners[i].y == bottom ? int32_t(bottom - lift) : corners[i].y};
    SweepCorners(three, clip, true, out);
    if (!SpreadThreeSweptRows(ya, yb, out))
        SweepCorners(corners, clip, true, out);
}

void GprSetTransformedRectRowsSpread(bool spread) {
    sSpreadsTransformedRectRows = spread;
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
