// The fill painting operations of DevicePath.
#include "graphics/raster/DevicePath.h"

#include "graphics/raster/Dashing.h"
#include "graphics/raster/DropoutRecorder.h"
#include "graphics/raster/FixedLine.h"
#include "graphics/raster/Hairlines.h"
#include "graphics/raster/PathWalking.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/RasPath.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanEdgeTable.h"
#include "graphics/raster/SpanGenerators.h"
#include "graphics/raster/StrokePath.h"
#include "graphics/raster/StrokeStyle.h"
#include "graphics/raster/StrokeWalking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace GraphicsTools {

namespace {

// The dropout pass looks, for every pixel column a line crosses, at every other line: its work
// grows with columns times lines. Beyond this many steps (far more than any shape below 40
// pixels in height needs that is not built to stall it) the centre fill stands without it.
constexpr int64_t kDropoutWorkLimit = int64_t(1) << 26;

// Sums the pixel columns each line spans, at least one per line, with 4096 units to a pixel. The
// limit is divided instead of the sum multiplied, so the product cannot overflow, and the added 1
// keeps the divisor from being zero. For 1000 lines of 5 columns, 5000 is below 67108864 / 1001 =
// 67041 and the pass may run.
bool DropoutWorkFits(const std::vector<Private::FixedLine>& lines) {
    int64_t columns = 0;
    for (const Private::FixedLine& l : lines)
        columns += std::llabs((int64_t(l.x1) >> 12) - (int64_t(l.x0) >> 12)) + 1;
    return columns <= kDropoutWorkLimit / int64_t(lines.size() + 1);
}

} // namespace

int32_t DevicePath::FillTouched(bool evenOdd, int32_t clipTop, int32_t clipBottom, double flatness,
                                ScanConverter& converter) const {
    if (mElements.empty())
        return kPainted;
    if (IsPixelRectangle()) {
        converter.Result() = PixelRectRegion(mXMin, mYMin, mXMax, mYMax);
        return kPainted;
    }
    // Comes after the rectangle test, which itself demands a leading move.
    if (mElements.front().op != DevicePathElement::kMove)
        return kNoInitialMove;
    double top = mYMin, bottom = mYMax;
    bool clipped = false;
    // The two comparisons differ on purpose of the touching rule: a shape from 2 to 10 goes on
    // with a band that starts at row 10, while a shape that starts at 10 has nothing in a band
    // that ends there.
    if (!(clipTop <= top && bottom <= clipBottom)) {
        if (top >= clipBottom || bottom < clipTop)
            return kPainted;
        top = std::max(top, double(clipTop));
        bottom = std::min(bottom, double(clipBottom));
        clipped = true;
    }
    Private::ScanEdgeTable table;
    table.SetBand(clipTop, clipBottom);
    if (!table.Prepare(top, bottom))
        return kOutOfMemory;
    // The table is prepared for the clamped rows only, so a path that reaches beyond them needs
    // the clipped sinks.
    const Private::EdgeSinkTable& sinks =
        clipped ? Private::ClippedTouchedEdgeTable() : Private::TouchedEdgeTable();
    if (!Private::WalkFixed(*this, true, flatness, sinks, &table))
        return kOutOfMemory;
    Private::ConvertTouched(table, converter, evenOdd);
    return kPainted;
}

// Clamps to the band first, so the rectangle branch and the edge table both work on the same rows.
// A shape without height paints nothing here, unlike in FillTouched.
int32_t DevicePath::FillCentres(int32_t clipTop, int32_t clipBottom,
                                ScanConverter& converter) const {
    if (mElements.empty())
        return kPainted;
    const double top = std::max(double(clipTop), mYMin);
    const double bottom = std::min(double(clipBottom), mYMax);
    const bool clipped = top != mYMin || bottom != mYMax;
    if (bottom <= top)
        return kPainted;
    if (IsPixelRectangle()) {
        // Subtracting a half before the ceiling gives the first pixel whose centre is not before
        // the edge. Edges 1.2 and 3.5 give 1 and 3, so pixels 1 and 2 are kept and the centre at
        // 3.5 is not. Equal results mean that no centre lies between the edges, and the result is
        // left alone.
        const double x0 = std::ceil(mXMin - 0.5), y0 = std::ceil(top - 0.5);
        const double x1 = std::ceil(mXMax - 0.5), y1 = std::ceil(bottom - 0.5);
        if (x0 < x1 && y0 < y1)
            converter.Result() = MakeRectRegion(int32_t(x0), int32_t(y0), int32_t(x1), int32_t(y1));
        return kPainted;
    }
    Private::ScanEdgeTable table;
    table.SetBand(clipTop, clipBottom);
    if (!table.Prepare(top, bottom))
        return kOutOfMemory;
    const Private::EdgeSinkTable& sinks =
        clipped ? Private::ClippedCentreEdgeTable() : Private::CentreEdgeTable();
    if (!Private::WalkFixed(*this, true, 1.0, sinks, &table))
        return kOutOfMemory;
    Private::ConvertCentres(table, converter);
    return kPainted;
}

int32_t DevicePath::FillCentresWithDropout(int32_t clipTop, int32_t clipBottom, double flatness,
                                           ScanConverter& converter) const {
    if (mElements.empty())
        return kPainted;
    if (mElements.front().op != DevicePathElement::kMove)
        return kNoInitialMove;
    Private::ScanEdgeTable table;
    table.SetBand(clipTop, clipBottom);
    // Prepared for the full height of the path, which is why both walks below use sinks without
    // clipping.
    if (!table.Prepare(mYMin, mYMax))
        return kOutOfMemory;
    if (mYMax - mYMin < 40) {
        // The recorder starts from the whole row of the top in 4096ths of a pixel: a top of 12.7
        // gives 12 * 4096 = 49152. One walk feeds the edge table and the recorder together through
        // the sink.
        Private::DropoutRecorder recorder(int64_t(std::trunc(mYMin)) * 4096);
        Private::DropoutSink sink{&table, &recorder};
        if (!Private::WalkFixed(*this, true, flatness, Private::DropoutEdgeTable(), &sink))
            return kOutOfMemory;
        Private::ConvertCentresMinWidth(table, converter);
        // The centre fill has to run first, because the pass works on the region it left in the
        // converter. With a null region or too many lines the pass is skipped and the fill stands.
        if (!converter.Result().IsNull() && DropoutWorkFits(recorder.Lines()))
            Private::DropoutPass(converter, recorder.Lines(), recorder.Orientation());
        return kPainted;
    }
    if (!Private::WalkFixed(*this, true, flatness, Private::CentreEdgeTable(), &table))
        return kOutOfMemory;
    Private::ConvertCentresMinWidth(table, converter);
    return kPainted;
}

namespace {

// The painting of a stroke once hairlines, snapping and dashes are settled.
int32_t StrokeSettledPath(const DevicePath& path, int32_t clipTop, int32_t clipBottom,
                          const StrokeStyle& style, double flatness, ScanConverter& converter) {
    // Dashing can leave out every dash, so an empty path is an ordinary case here.
    if (path.IsEmpty())
        return DevicePath::kPainted;
    const double a = style.matrix[0], b = style.matrix[1], c = style.matrix[2], d = style.matrix[3];
    const double w = style.halfWidth;
    // The stroke's reach in rows: |b| + |d| bounds how far the matrix moves a unit vector in y.
    // With b = 0, d = 2, a half width of 3 and a miter limit of 10, g is 2 * 3 * 2 = 12.
    const double g = std::min(double(style.miterLimit), 2.0) * w * (std::fabs(b) + std::fabs(d));
    double top = std::min(double(clipTop), path.YMin() - g);
    double bottom = std::max(double(clipBottom), path.YMax() + g);
    // Keeps the rows far enough from 524287 that adding g once more stays within it. If g itself
    // is larger than that, top ends above zero and bottom below it, and nothing is painted.
    top = std::max(top, g - 524287);
    bottom = std::min(bottom, 524287 - g);
    if (!(top < bottom))
        return DevicePath::kPainted;
    // The band is widened by the reach because a line just outside it can still paint rows inside.
    // The two null pointers are filled in before the walk.
    Private::StrokeSinkContext context{false, nullptr, clipTop - std::ceil(g),
                                       clipBottom + std::ceil(g), nullptr};

    // One horizontal or vertical segment under a uniform scale (or a quarter turn of one):
    // its box, widened across it and, with square caps, at its ends.
    const auto& e = path.Elements();
    const bool uniform = (b == 0 && c == 0 && std::fabs(a) == std::fabs(d)) ||
                         (a == 0 && d == 0 && std::fabs(b) == std::fabs(c));
    // Round caps are left out because their ends are no box. Joins do not matter for a single
    // segment, and one of zero length is neither horizontal nor vertical, so it takes the general
    // way.
    if (uniform && e.size() == 2 && e[0].op == DevicePathElement::kMove &&
        e[1].op == DevicePathElement::kLine && style.cap != StrokeStyle::kRoundCap) {
        const bool horizontal = e[0].y == e[1].y && e[0].x != e[1].x;
        const bool vertical = e[0].x == e[1].x && e[0].y != e[1].y;
        if (horizontal || vertical) {
            // Under a uniform scale the pen's radius is the same in every direction. With a = d =
            // 2 and a half width of 1.5, m is 3: a line from (10, 20) to (30, 20) gives x 10 to 30
            // and y 17 to 23, and with square caps x 7 to 33.
            const double m = a != 0 ? std::fabs(a * w) : std::fabs(b * w);
            const double along = style.cap == StrokeStyle::kSquareCap ? m : 0;
            double x0 = std::min(e[0].x, e[1].x), x1 = std::max(e[0].x, e[1].x);
            double y0 = std::min(e[0].y, e[1].y), y1 = std::max(e[0].y, e[1].y);
            if (horizontal) {
                x0 -= along;
                x1 += along;
                y0 -= m;
                y1 += m;
            } else {
                y0 -= along;
                y1 += along;
                x0 -= m;
                x1 += m;
            }
            converter.Result() = PixelRectRegion(x0, y0, x1, y1);
            return DevicePath::kPainted;
        }
    }

    Private::ScanEdgeTable table;
    // One row of margin on each side of the prepared range.
    table.SetBand(int32_t(std::trunc(top - 1)), int32_t(std::trunc(bottom + 1)));
    if (!table.Prepare(top, bottom))
        return DevicePath::kOutOfMemory;
    // The stroker is built on the raster path, and the context points at both, so they are set up
    // in this order and stay alive until the walk is over.
    Private::RasPath raster(table, converter);
    Private::StrokePath stroke(style, style.resolutionX, style.resolutionY, w, style.cap,
                               style.join, style.miterLimit, raster);
    context.stroke = &stroke;
    context.targetStatus = raster.StatusAddress();
    const bool walked =
        Private::WalkFloat(path, false, flatness, Private::StrokeSinkTable(), &context);
    if (!walked)
        return DevicePath::kOutOfMemory;
    // The stroke is finished before the raster path it writes to; region and status are read only
    // after both.
    stroke.FinishPath();
    raster.FinishPath();
    converter.Result() = raster.Region();
    return raster.Status();
}

// One switch for all paths, read by Stroke through KeepDashRows.
bool sDashRowsKept = true;

// The rows whose dashes are made: the band, or with the switch off every row.
void KeepDashRows(int32_t clipTop, int32_t clipBottom, int32_t& keptTop, int32_t& keptBottom) {
    // Leaves the rows as the caller set them, so they must come in as unlimited. An empty band
    // also counts as no limit.
    if (!sDashRowsKept || clipTop >= clipBottom)
        return;
    keptTop = clipTop;
    keptBottom = clipBottom;
}

} // namespace

void DevicePath::SetDashRowsKept(bool on) {
    sDashRowsKept = on;
}

// Settles the kind of stroke in a fixed order: hairline, then snapping, then dashes. What is left
// goes to StrokeSettledPath, which takes its path as final.
int32_t DevicePath::Stroke(int32_t clipTop, int32_t clipBottom, const StrokeStyle& style,
                           double flatness, ScanConverter& converter, int32_t clipLeft,
                           int32_t clipRight) const {
    if (mElements.empty())
        return kPainted;
    // The test on this value is by size, not for exact zero: a scale of 0.003 both ways gives
    // 0.000009 and counts as singular.
    const double det = style.matrix[0] * style.matrix[3] - style.matrix[1] * style.matrix[2];
    // A singular matrix has no user space to stroke in: the line is drawn as a hairline.
    if (!(std::fabs(det) >= 1e-5))
        return Private::StrokeHairline(*this, style, flatness, converter, clipTop, clipBottom);
    // Dashes wholly left or right of the clip columns or above or below the band, widened by
    // the pen's reach, paint no kept pixel: the pattern only moves on along them (a long dashed
    // line through a narrow clip or across a short band makes few).
    int32_t keptLeft = clipLeft, keptTop = INT32_MIN, keptRight = clipRight, keptBottom = INT32_MAX;
    // The rows must be set before the widening, which turns limits on pixels into limits on the
    // line itself.
    KeepDashRows(clipTop, clipBottom, keptTop, keptBottom);
    Private::WidenByStrokeReach(style, keptLeft, keptTop, keptRight, keptBottom);
    if (style.strokeAdjust) {
        // The narrower limit is tried first, so that hairlines are taken out before the wider one
        // chooses snapping.
        if (Private::IsThinStroke(style, 0.45))
            return Private::StrokeHairline(*this, style, flatness, converter, clipTop, clipBottom);
        if (Private::IsThinStroke(style, 8)) {
            // Snapping moves elements in place, so it works on a copy and this path stays
            // unchanged. It comes before dashing, so the dashes are cut from the snapped line
            // instead of being moved one by one.
            DevicePath snapped = *this;
            Private::SnapForStrokeAdjust(snapped);
            if (Private::DashesStroke(style)) {
                return StrokeSettledPath(
                    Private::DashDevicePath(snapped, style, flatness, keptTop, keptBottom,
                                            keptLeft, keptRight),
                    clipTop, clipBottom, style, flatness, converter);
            }
            return StrokeSettledPath(snapped, clipTop, clipBottom, style, flatness, converter);
        }
    }
    if (Private::DashesStroke(style)) {
        return StrokeSettledPath(Private::DashDevicePath(*this, style, flatness, keptTop,
                                                         keptBottom, keptLeft, keptRight),
                                 clipTop, clipBottom, style, flatness, converter);
    }
    return StrokeSettledPath(*this, clipTop, clipBottom, style, flatness, converter);
}

} // namespace GraphicsTools
