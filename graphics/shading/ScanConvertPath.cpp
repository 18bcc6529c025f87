/*
 * Picks the way in which a path reaches the scan converter. A path within the safe range goes
 * there unchanged. One that is merely far away is shifted by whole pixels together with the clip,
 * and its region is shifted back. Whatever cannot be shifted within 32 bits, or is too large, is
 * clipped where it lies.
 */
#include "graphics/shading/ScanConvertPath.h"

#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/shading/PathBuilder.h"

#include <cmath>
#include <cstdint>

namespace GraphicsTools {

namespace {

bool FitsInt32(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

// Works on a copy, since clipping changes the path and the caller's is const.
Ress ConvertClippedToSafeBox(const DevicePath& path, const PixelRect& clip,
                             const ScanRequest& request, bool openForm) {
    DevicePath copy = CopyPath(path);
    copy.ClipToSafeRange(openForm);
    return ScanConverter::Instance().Convert(copy, clip, request);
}

} // namespace

Ress ScanConvertPath(const DevicePath& path, const PixelRect& clip, const ScanRequest& request) {
    ScanConverter& converter = ScanConverter::Instance();
    if (!path.ExceedsSafeRange())
        return converter.Convert(path, clip, request);
    const bool openForm = request.strokeStyle != nullptr;
    if (path.FitsSafeExtent()) {
        // Whole-pixel shifts keep each point's place inside its pixel: an XMin of 100000.7 moves
        // to 0.7 with dx = 100000.
        const double tx = std::trunc(path.XMin()), ty = std::trunc(path.YMin());
        // The shift, the shifted clip and the region shifted back must all stay in 32 bits;
        // otherwise the path is clipped where it is.
        if (std::fabs(tx) < 2147483647.0 && std::fabs(ty) < 2147483647.0) {
            const int64_t dx = int64_t(tx), dy = int64_t(ty);
            // The corners are narrowed here but used only once the check below has found that all
            // four fit.
            const PixelRect shifted{int32_t(int64_t(clip.x0) - dx), int32_t(int64_t(clip.y0) - dy),
                                    int32_t(int64_t(clip.x1) - dx), int32_t(int64_t(clip.y1) - dy)};
            if (FitsInt32(int64_t(clip.x0) - dx) && FitsInt32(int64_t(clip.y0) - dy) &&
                FitsInt32(int64_t(clip.x1) - dx) && FitsInt32(int64_t(clip.y1) - dy)) {
                DevicePath copy = CopyPath(path);
                copy.Translate(-double(dx), -double(dy));
                copy.ClipToSafeRange(openForm);
                Ress region = converter.Convert(copy, shifted, request);
                // A null region is returned as it is, without the range check or the shift back.
                if (!region.IsNull()) {
                    if (!FitsInt32(int64_t(region.X0()) + dx) ||
                        !FitsInt32(int64_t(region.X1()) + dx) ||
                        !FitsInt32(int64_t(region.Y0()) + dy) ||
                        !FitsInt32(int64_t(region.Y1()) + dy))
                        return ConvertClippedToSafeBox(path, clip, request, openForm);
                    region.Translate(int32_t(dx), int32_t(dy));
                }
                return region;
            }
        }
    }
    return ConvertClippedToSafeBox(path, clip, request, openForm);
}

} // namespace GraphicsTools
