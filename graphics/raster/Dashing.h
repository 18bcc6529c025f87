#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

namespace GraphicsTools {
class DevicePath;
struct StrokeStyle;

namespace Private {

// A pattern whose period is shorter than this in device pixels (along the matrix's least
// stretched direction) strokes solid: it cannot be told from a solid line, and the number of
// dashes stays bounded by the path's length.
constexpr double kMinimumDashPeriod = 0.5;

// The most dashes a dashed path is cut into; a pattern that would make more strokes solid.
constexpr size_t kMaximumDashCount = 1000000;

// Whether the style's dash array dashes at all: some entry positive, every entry and the phase
// finite, and the matrix not singular.
bool DashesStroke(const StrokeStyle& style);

// The path of the style's dashes: the path mapped into user space, cut by the pattern (which
// restarts at every subpath) and mapped back; curves are flattened with the flatness in device
// pixels. A singular matrix (|det| < 1e-5) or a pattern that does not dash gives the path as it
// is.
// Device rows [rowTop, rowBottom) or columns [columnLeft, columnRight) given, stretches of the
// path that lie beyond them on one side are left out (the pattern still moves on along them):
// for strokes that keep only those pixels, given widened by what the pen reaches beyond its
// line. A pattern that would make more than kMaximumDashCount dashes gives the path as it is.
DevicePath DashDevicePath(const DevicePath& path, const StrokeStyle& style, double flatness,
                          int32_t rowTop = INT32_MIN, int32_t rowBottom = INT32_MAX,
                          int32_t columnLeft = INT32_MIN, int32_t columnRight = INT32_MAX);

// The clip [left, right) x [top, bottom) widened by the farthest a stroke of the style reaches
// from its line in device pixels (the pen's radius along the matrix's most stretched direction,
// times the miter limit of mitered joins or the square cap's diagonal); a side that overflows is
// unlimited.
void WidenByStrokeReach(const StrokeStyle& style, int32_t& left, int32_t& top, int32_t& right,
                        int32_t& bottom);

} // namespace Private
} // namespace GraphicsTools
