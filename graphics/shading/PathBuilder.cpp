/*
 * Appends segments to a device path and remembers the point of the last MoveTo, which ClosePath
 * hands to the path. Clear resets both, while the drawing calls leave the remembered start alone.
 */
#include "graphics/shading/PathBuilder.h"

namespace GraphicsTools {

PathBuilder::PathBuilder() : mStart{0, 0} {}

void PathBuilder::Clear() {
    mStart = {0, 0};
    mPath = DevicePath();
}

void PathBuilder::MoveTo(Private::RasterPoint p) {
    mStart = p;
    mPath.MoveTo(p);
}

void PathBuilder::LineTo(Private::RasterPoint p) {
    mPath.AppendElement(DevicePathElement::kLine, p);
}

void PathBuilder::CurveTo(Private::RasterPoint p1, Private::RasterPoint p2,
                          Private::RasterPoint p3) {
    mPath.AppendElement(DevicePathElement::kCurvePoint, p1);
    mPath.AppendElement(DevicePathElement::kCurvePoint, p2);
    mPath.AppendElement(DevicePathElement::kCurvePoint, p3);
}

// The current point is read from the last element of the path; on an empty path it is (0, 0).
void PathBuilder::CurveToFromCurrent(Private::RasterPoint p2, Private::RasterPoint p3) {
    Private::RasterPoint current{0, 0};
    if (!mPath.Elements().empty())
        current = {mPath.Elements().back().x, mPath.Elements().back().y};
    CurveTo(current, p2, p3);
}

void PathBuilder::ClosePath() {
    mPath.ClosePath(mStart);
}

DevicePath CopyPath(const DevicePath& path) {
    return path;
}

} // namespace GraphicsTools
