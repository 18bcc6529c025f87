/*
 * Collects path calls as fixed-point edges in a shared edge table and turns them into a region
 * when the path finishes. MoveTo sets the start and current points, each line runs from the
 * current point, and ClosePath returns to the start. Failures are only recorded in the status,
 * which stays set, so it has to be read after the calls.
 */
#include "graphics/raster/RasPath.h"

#include "graphics/raster/FixedLine.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanEdgeTable.h"
#include "graphics/raster/SpanGenerators.h"

#include <cmath>

namespace GraphicsTools {
namespace Private {

RasPath::RasPath(ScanEdgeTable& table, ScanConverter& converter)
    : mTable(table), mConverter(converter), mStatus(kStatusDone), mStartX(0), mStartY(0),
      mCurrentX(0), mCurrentY(0) {}

RasPath::~RasPath() = default;

bool RasPath::ToFixed(double v, int32_t& fixed) {
    // Rounded half away from zero as std::round, without its library call: the bounds are those
    // of the rounded value, and inside them truncation and remainder are exact.
    const double scaled = v * 4096.0;
    // Negated so that NaN is refused too.
    if (!(scaled > -2147483648.5 && scaled < 2147483647.5))
        return false;
    const int64_t t = int64_t(scaled);
    const double rest = scaled - double(t);
    // For scaled -2.5, t is -2 and rest -0.5, which gives -3.
    fixed = int32_t(t + int64_t(rest >= 0.5) - int64_t(rest <= -0.5));
    return true;
}

void RasPath::MoveTo(double x, double y) {
    int32_t fx = 0, fy = 0;
    if (!ToFixed(x, fx) || !ToFixed(y, fy)) {
        mStatus = kStatusOutOfMemory;
        return;
    }
    mStartX = mCurrentX = fx;
    mStartY = mCurrentY = fy;
}

void RasPath::AddLine(int32_t x, int32_t y) {
    if (!AddCoverageEdgeClipped(mTable, {mCurrentX, mCurrentY, x, y}))
        mStatus = kStatusOutOfMemory;
    // The point advances even when the edge failed, so the next line still starts where the caller
    // expects.
    mCurrentX = x;
    mCurrentY = y;
}

void RasPath::LineTo(double x, double y) {
    int32_t fx = 0, fy = 0;
    if (!ToFixed(x, fx) || !ToFixed(y, fy)) {
        mStatus = kStatusOutOfMemory;
        return;
    }
    AddLine(fx, fy);
}

void RasPath::CurveTo() {}

void RasPath::ClosePath() {
    AddLine(mStartX, mStartY);
}

void RasPath::FinishPath() {
    ConvertTouchedPieces(mTable, mConverter, false);
    if (mConverter.Result().IsNull())
        return;
    // Taken out of the converter and united, so several finished paths accumulate in one region.
    Ress converted = mConverter.TakeResult();
    mRegion = mRegion.IsNull() ? converted : mRegion.Unite(converted);
}

} // namespace Private
} // namespace GraphicsTools
