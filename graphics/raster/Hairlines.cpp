/*
 * Turns a path into hairlines with one run of pixels per row, and holds the width test and the
 * coordinate snapping for thin strokes. StrokeHairline dashes the path first if the style asks for
 * it, then HairlinePath walks it with a sink table whose callbacks put each line into a
 * HairlineBatch. The batch rasterises its lines in groups, cut to the clip rows, and merges the
 * regions. The merged region reaches the converter only after the whole walk has succeeded.
 */
#include "graphics/raster/Hairlines.h"

#include "graphics/raster/Dashing.h"
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PathWalking.h"
#include "graphics/raster/RessImpl_MRess.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/StrokeStyle.h"

#include <algorithm>
#include <cmath>

namespace GraphicsTools {
namespace Private {

namespace {

// Maps 3.4 to 3.25 and 3.6 to 3.75. NaN and values beyond a million either way come back
// unchanged.
double SnapToHalfPixelCell(double v) {
    if (!(v >= -1000000 && v <= 1000000))
        return v;
    return std::floor(2 * v) / 2 + 0.25;
}

int AddHairlineLine(void* sink, const FixedLine& line) {
    return HairlineBatchAdd(*static_cast<HairlineBatch*>(sink), line);
}

// Zero would end the walk, so a callback with nothing to do still reports success.
int SucceedOnHairlineBegin(void*) {
    return 1;
}

const EdgeSinkTable& HairlineSinkTable() {
    static const EdgeSinkTable table{SucceedOnHairlineBegin, AddHairlineLine, FlattenFixed,
                                     AddHairlineLine, AddHairlineLine};
    return table;
}

} // namespace

// Each matrix entry scaled by w must stay within limit, and each pair's sum within about the
// square root of two times it. A half width that is zero, negative or NaN counts as thin, while a
// NaN matrix entry slips past the first test and fails the second.
bool IsThinStroke(const StrokeStyle& style, double limit) {
    const double w = style.halfWidth;
    if (!(w > 0))
        return true;
    const double a = std::fabs(style.matrix[0]), b = std::fabs(style.matrix[1]);
    const double c = std::fabs(style.matrix[2]), d = std::fabs(style.matrix[3]);
    if (limit < a * w || limit < b * w || limit < c * w || limit < d * w)
        return false;
    return (a + b) * w <= 1.4142135 * limit && (c + d) * w <= 1.4142135 * limit;
}

void SnapForStrokeAdjust(DevicePath& path) {
    auto& e = path.MutableElements();
    // px and py hold the previous end point before snapping, because the control points compared
    // with it are not snapped yet either.
    double px = 0, py = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i].op == DevicePathElement::kCurvePoint && i + 2 < e.size()) {
            DevicePathElement &c1 = e[i], &c2 = e[i + 1], &end = e[i + 2];
            const double ex = end.x, ey = end.y;
            // A control coordinate equal to that of its end point gets the same snap, so the
            // tangent stays vertical or horizontal: a start and first control point at x 3.6 both
            // move to 3.75. Other control coordinates are left alone.
            if (c1.x == px)
                c1.x = SnapToHalfPixelCell(c1.x);
            if (c1.y == py)
                c1.y = SnapToHalfPixelCell(c1.y);
            if (c2.x == end.x) {
                c2.x = end.x = SnapToHalfPixelCell(c2.x);
            } else {
                end.x = SnapToHalfPixelCell(end.x);
            }
            if (c2.y == end.y) {
                c2.y = end.y = SnapToHalfPixelCell(c2.y);
            } else {
                end.y = SnapToHalfPixelCell(end.y);
            }
            px = ex;
            py = ey;
            i += 2;
            continue;
        }
        const double x = e[i].x, y = e[i].y;
        e[i].x = SnapToHalfPixelCell(x);
        e[i].y = SnapToHalfPixelCell(y);
        px = x;
        py = y;
    }
}

Ress RasteriseHairline(const FixedLine& line) {
    if (line.x0 == line.x1 && line.y0 == line.y1)
        return Ress();
    // (xt, yt) is the end with the smaller y, so the rows are walked in increasing order.
    int64_t xt = line.x1, yt = line.y1, xb = line.x0, yb = line.y0;
    if (line.y0 < line.y1) {
        xt = line.x0;
        yt = line.y0;
        xb = line.x1;
        yb = line.y1;
    }
    const int64_t firstRow = yt >> 12, endRow = (yb + 4095) >> 12;
    const int64_t c0 = std::min(xt, xb) >> 12;
    int64_t c1 = (std::max(xt, xb) + 4095) >> 12;
    const int64_t rows = endRow - firstRow;
    const int64_t l = rows > 0 ? (xb - xt) / rows : 0;
    // A line within one row, or one whose step per row truncates to zero, becomes a plain
    // rectangle. It is given at least one column and one row, so a line lying exactly on a pixel
    // boundary still shows.
    if (endRow <= firstRow + 1 || l == 0) {
        if (c1 == c0)
            c1 = c0 + 1;
        return MakeRectRegion(int32_t(c0), int32_t(firstRow), int32_t(c1),
                              int32_t(endRow <= firstRow + 1 ? firstRow + 1 : endRow));
    }
    // The first band holds only the starting row; each later one holds the row where it ends and
    // the number of spans up to there.
    std::vector<RessBand> bands{{int32_t(firstRow), 0}};
    std::vector<RessSpan> spans;
    int64_t x = xt, c = xt >> 12;
    for (int64_t r = firstRow; r < endRow; ++r) {
        const int64_t u = x >> 12;
        // A span is written when the column changes and is half-open, so neighbouring spans meet
        // without overlapping. For a line from pixel (0, 0) to (3, 3) the loop gives column 0 in
        // row 0 and column 1 in row 1, and the code after it adds column 2 in row 2.
        if (u != c) {
            spans.push_back({int32_t(std::min(c, u)), int32_t(std::max(c, u))});
            bands.push_back({int32_t(r), spans.size()});
        }
        x += l;
        c = u;
    }
    int64_t t = x >> 12;
    // The rows since the last column change still need a span, so the last band is stretched over
    // them if there is one.
    if (t == c && !spans.empty()) {
        bands.back().y = int32_t(endRow);
    } else {
        // t moves one column in the line's direction, as a span from c to c would be empty.
        if (t == c)
            t = xt < xb ? t + 1 : t - 1;
        spans.push_back({int32_t(std::min(c, t)), int32_t(std::max(c, t))});
        bands.push_back({int32_t(endRow), spans.size()});
    }
    return Ress(new RessImpl_MRess(std::move(bands), std::move(spans)));
}

// Uses the same row rounding as RasteriseHairline and must go on doing so, or lines with pixels in
// the clip would be dropped before they are drawn. A flat line at y = 8192 occupies row 2.
bool HairlineMeetsRows(const FixedLine& line, int32_t rowTop, int32_t rowBottom) {
    const int64_t yt = std::min(line.y0, line.y1), yb = std::max(line.y0, line.y1);
    const int64_t firstRow = yt >> 12;
    const int64_t endRow = std::max((yb + 4095) >> 12, firstRow + 1);
    return firstRow < rowBottom && endRow > rowTop;
}

Ress RasteriseHairlines(const FixedLine* lines, int32_t count, int32_t rowTop, int32_t rowBottom) {
    if (count <= 0)
        return Ress();
    if (count == 1) {
        Ress region = RasteriseHairline(lines[0]);
        if (region.IsNull() || (region.Y0() >= rowTop && region.Y1() <= rowBottom))
            return region;
        if (region.Y1() <= rowTop || region.Y0() >= rowBottom)
            return Ress();
        return region.Intersect(MakeRectRegion(region.X0(), std::max(region.Y0(), rowTop),
                                               region.X1(), std::min(region.Y1(), rowBottom)));
    }
    // Halving keeps the recursion shallow and unites regions of similar line counts: 100 lines
    // need seven levels.
    const int32_t half = count / 2;
    return RasteriseHairlines(lines, half, rowTop, rowBottom)
        .Unite(RasteriseHairlines(lines + half, count - half, rowTop, rowBottom));
}

// Works like adding one to a binary number: levels fall strictly towards the top of the stack, and
// a region of level n stands for 2^n batches. The first four calls leave the levels 0, then 1,
// then 1 and 0, then 2.
void HairlineBatch::AddRegion(Ress region) {
    int32_t level = 0;
    while (!partialUnions.empty() && partialUnions.back().first == level) {
        region = partialUnions.back().second.Unite(region);
        partialUnions.pop_back();
        ++level;
    }
    partialUnions.push_back({level, std::move(region)});
}

// Empties the batch as it goes, so a second call returns an empty region.
Ress HairlineBatch::Region() {
    if (count > 0) {
        AddRegion(RasteriseHairlines(lines, count, rowTop, rowBottom));
        count = 0;
    }
    Ress region;
    while (!partialUnions.empty()) {
        region = partialUnions.back().second.Unite(region);
        partialUnions.pop_back();
    }
    return region;
}

int HairlineBatchAdd(HairlineBatch& batch, const FixedLine& line) {
    if ((line.x0 == line.x1 && line.y0 == line.y1) ||
        !HairlineMeetsRows(line, batch.rowTop, batch.rowBottom))
        return 1;
    // A full array is flushed before the store, so the index stays below kCapacity.
    if (batch.count == HairlineBatch::kCapacity) {
        batch.AddRegion(
            RasteriseHairlines(batch.lines, batch.count, batch.rowTop, batch.rowBottom));
        batch.count = 0;
    }
    batch.lines[batch.count++] = line;
    return 1;
}

int32_t HairlinePath(const DevicePath& path, double flatness, ScanConverter& converter,
                     int32_t clipTop, int32_t clipBottom) {
    if (path.IsEmpty())
        return DevicePath::kPainted;
    HairlineBatch batch;
    // The rows must be set before the walk, because each line is tested against them as it is
    // added.
    batch.rowTop = clipTop;
    batch.rowBottom = clipBottom;
    // Passing false leaves open subpaths without a closing line.
    if (!WalkFixed(path, false, flatness, HairlineSinkTable(), &batch))
        return DevicePath::kOutOfMemory;
    converter.Result() = batch.Region();
    return DevicePath::kPainted;
}

int32_t StrokeHairline(const DevicePath& path, const StrokeStyle& style, double flatness,
                       ScanConverter& converter, int32_t clipTop, int32_t clipBottom) {
    if (DashesStroke(style))
        return HairlinePath(DashDevicePath(path, style, flatness, clipTop, clipBottom), flatness,
                            converter, clipTop, clipBottom);
    return HairlinePath(path, flatness, converter, clipTop, clipBottom);
}

} // namespace Private
} // namespace GraphicsTools
