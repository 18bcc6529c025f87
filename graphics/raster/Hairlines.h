#pragma once

#include "graphics/raster/FixedLine.h"
#include "graphics/raster/Ress.h"

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace GraphicsTools {
class DevicePath;
class ScanConverter;
struct StrokeStyle;

namespace Private {

// Whether the pen of the style is at most limit device pixels across on both axes.
bool IsThinStroke(const StrokeStyle& style, double limit);
// Moves every coordinate to the middle of its half-pixel cell, keeping horizontal and vertical
// curve tangents at the ends as they are.
void SnapForStrokeAdjust(DevicePath& path);

// Lines gathered a hundred at a time and rasterised as one-pixel-per-row hairlines. The regions
// of the batches are united pairwise, as in a merge sort (partial unions of 1, 2, 4... batches
// wait on a stack), so that the work grows with n log n and not n^2 in the number of lines: a
// dashed hairline can have millions of dashes.
struct HairlineBatch {
    static constexpr int32_t kCapacity = 100;
    FixedLine lines[kCapacity];
    int32_t count = 0;
    std::vector<std::pair<int32_t, Ress>> partialUnions;
    // The rows the caller keeps: lines without a pixel in them are dropped when added, and the
    // regions are cut to them, so that the work follows what lands in the clip, not the length
    // of the path (a dashed hairline far longer than the clip is tall).
    int32_t rowTop = INT32_MIN;
    int32_t rowBottom = INT32_MAX;

    void AddRegion(Ress region);
    // The union of everything added, the lines still held included.
    Ress Region();
};

int HairlineBatchAdd(HairlineBatch& batch, const FixedLine& line);
Ress RasteriseHairline(const FixedLine& line);
// The union of the lines' hairlines, each cut to the rows [rowTop, rowBottom).
Ress RasteriseHairlines(const FixedLine* lines, int32_t count, int32_t rowTop = INT32_MIN,
                        int32_t rowBottom = INT32_MAX);
// Whether the hairline of the line has a pixel in the rows [rowTop, rowBottom).
bool HairlineMeetsRows(const FixedLine& line, int32_t rowTop, int32_t rowBottom);
// The hairline of the path into the converter's result: status 0, or 3 when the walk failed.
// Only the rows [clipTop, clipBottom) are painted, as for the other scan requests.
int32_t HairlinePath(const DevicePath& path, double flatness, ScanConverter& converter,
                     int32_t clipTop = INT32_MIN, int32_t clipBottom = INT32_MAX);
// The same, dashed first when the style has a dash array.
int32_t StrokeHairline(const DevicePath& path, const StrokeStyle& style, double flatness,
                       ScanConverter& converter, int32_t clipTop = INT32_MIN,
                       int32_t clipBottom = INT32_MAX);

} // namespace Private
} // namespace GraphicsTools
