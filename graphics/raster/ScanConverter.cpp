/*
 * Turns a device path into a region by handing this converter to the path's painting method for
 * the requested mode. The painter returns a status, and the region is then taken from the
 * converter. The arrays and the result are shared by successive conversions, so Convert empties
 * them before it does anything else.
 */
#include "graphics/raster/ScanConverter.h"

#include "graphics/functions/Exception.h"
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/raster/StrokeStyle.h"

#include <cmath>
#include <utility>

namespace GraphicsTools {

ScanConverter& ScanConverter::Instance() {
    static ScanConverter converter;
    return converter;
}

ScanConverter::ScanConverter() = default;

Ress ScanConverter::TakeResult() {
    Ress result = std::move(mResult);
    // Assigned afresh so that the result is null whatever the move left in it.
    mResult = Ress();
    return result;
}

Ress ScanConverter::Convert(const DevicePath& path, const PixelRect& clip,
                            const ScanRequest& request) {
    mSpans.clear();
    mBands.clear();
    mResult = Ress();
    // NaN or infinity has no fixed-point form: such a path is refused, not painted.
    for (const DevicePathElement& e : path.Elements()) {
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            throw Exception("Scan-conversion of path failed");
    }
    int32_t status = DevicePath::kPainted;
    switch (request.mode) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Modes 1 and 3 take the even-odd rule; of the clip only the rows are passed.
        status = path.FillTouched(request.mode == 1 || request.mode == 3, clip.y0, clip.y1,
                                  request.flatness, *this);
        break;
    case 4:
        if (!request.strokeStyle)
            throw Exception("Scan-conversion of path failed");
        status = path.Stroke(clip.y0, clip.y1, *request.strokeStyle, request.flatness, *this,
                             clip.x0, clip.x1);
        break;
    case 5:
        status = path.FillCentres(clip.y0, clip.y1, *this);
        break;
    case 6:
        status = path.FillCentresWithDropout(clip.y0, clip.y1, request.flatness, *this);
        break;
    default:
        throw Exception("Scan-conversion of path failed");
    }
    // Taken before the status is checked, so that a failed painting leaves no region behind in the
    // shared converter.
    Ress region = TakeResult();
    if (status != DevicePath::kPainted)
        throw Exception("Scan-conversion of path failed");
    return region;
}

} // namespace GraphicsTools
