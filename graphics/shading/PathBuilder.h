#pragma once

#include "graphics/raster/DevicePath.h"

namespace GraphicsTools {

// Builds a device path from PDF path segments, keeping the start of the current subpath for the
// close.
class PathBuilder {
public:
    PathBuilder();

    void Clear();
    void MoveTo(Private::RasterPoint p);
    void LineTo(Private::RasterPoint p);
    void CurveTo(Private::RasterPoint p1, Private::RasterPoint p2, Private::RasterPoint p3);
    // The PDF "v" form: the first control point is the current point.
    void CurveToFromCurrent(Private::RasterPoint p2, Private::RasterPoint p3);
    void ClosePath();

    const DevicePath& Path() const { return mPath; }
    Private::RasterPoint SubpathStart() const { return mStart; }

private:
    Private::RasterPoint mStart;
    DevicePath mPath;
};

// A new path with the same bounds and elements.
DevicePath CopyPath(const DevicePath& path);

} // namespace GraphicsTools
