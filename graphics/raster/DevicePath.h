#pragma once

#include "graphics/raster/DevicePathElement.h"
#include "graphics/raster/RasterGeometry.h"

#include <vector>

namespace GraphicsTools {

// A flat path in device coordinates with a running bounding box. A move enters the bounds with
// the first segment after it; a dot (a move closed at once) gets an extent of 0.1 pixel.
class DevicePath {
public:
    // The limit of device coordinates the fixed-point scan converter is fed with.
    static constexpr double kSafeLimit = 524187;

    DevicePath();

    double XMin() const { return mXMin; }
    double YMin() const { return mYMin; }
    double XMax() const { return mXMax; }
    double YMax() const { return mYMax; }
    const std::vector<DevicePathElement>& Elements() const { return mElements; }
    bool IsEmpty() const { return mElements.empty(); }

    // Lines and curve points; the path must not be empty.
    void AppendElement(int32_t op, Private::RasterPoint point);
    void MoveTo(Private::RasterPoint point);
    void ClosePath(Private::RasterPoint start);
    void Translate(double dx, double dy);

    bool ExceedsSafeRange() const;
    bool FitsSafeExtent() const;
    // Clips to [-L, L] x [-L, L]; the open form (strokes) drops what lies outside, the closed
    // form (fills) replaces it by runs along the box's sides.
    void ClipToSafeRange(bool openForm);
    // An axis-aligned rectangle whose pixel coverage equals that of its bounds.
    bool IsPixelRectangle() const;

private:
    void Widen(double x, double y);

    double mXMin;
    double mYMin;
    double mXMax;
    double mYMax;
    std::vector<DevicePathElement> mElements;
};

} // namespace GraphicsTools
