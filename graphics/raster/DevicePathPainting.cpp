// The fill painting operations of DevicePath.
#include "graphics/raster/DevicePath.h"

#include "graphics/raster/DropoutRecorder.h"
#include "graphics/raster/FixedLine.h"
#include "graphics/raster/PathWalking.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanEdgeTable.h"
#include "graphics/raster/SpanGenerators.h"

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
    if (mElements.front().op != DevicePathElement::kMove)
        return kNoInitialMove;
    double top = mYMin, bottom = mYMax;
    bool clipped = false;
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
    const Private::EdgeSinkTable& sinks =
        clipped ? Private::ClippedTouchedEdgeTable() : Private::TouchedEdgeTable();
    if (!Private::WalkFixed(*this, true, flatness, sinks, &table))
        return kOutOfMemory;
    Private::ConvertTouched(table, converter, evenOdd);
    return kPainted;
}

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
    if (!table.Prepare(mYMin, mYMax))
        return kOutOfMemory;
    if (mYMax - mYMin < 40) {
        Private::DropoutRecorder recorder(int64_t(std::trunc(mYMin)) * 4096);
        Private::DropoutSink sink{&table, &recorder};
        if (!Private::WalkFixed(*this, true, flatness, Private::DropoutEdgeTable(), &sink))
            return kOutOfMemory;
        Private::ConvertCentresMinWidth(table, converter);
        if (!converter.Result().IsNull() && DropoutWorkFits(recorder.Lines()))
            Private::DropoutPass(converter, recorder.Lines(), recorder.Orientation());
        return kPainted;
    }
    if (!Private::WalkFixed(*this, true, flatness, Private::CentreEdgeTable(), &table))
        return kOutOfMemory;
    Private::ConvertCentresMinWidth(table, converter);
    return kPainted;
}

} // namespace GraphicsTools
