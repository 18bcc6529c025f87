#pragma once

#include "graphics/raster/DevicePathElement.h"
#include "graphics/raster/RasterGeometry.h"

#include <climits>
#include <vector>

namespace GraphicsTools {

class ScanConverter;
struct StrokeStyle;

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
    // The elements to move in place (snapping, mapping); the bounds are the caller's to keep.
    std::vector<DevicePathElement>& MutableElements() { return mElements; }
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

    // The painting operations: each converts the rows of the band clipTop to clipBottom - 1 as
    // it says, leaves its region in the converter's result and returns a status (0 done, 2 the
    // path does not start with a move, 3 no memory for the edges).
    static constexpr int32_t kPainted = 0;
    static constexpr int32_t kNoInitialMove = 2;
    static constexpr int32_t kOutOfMemory = 3;
    // Every pixel the shape touches, nonzero or even-odd.
    int32_t FillTouched(bool evenOdd, int32_t clipTop, int32_t clipBottom, double flatness,
                        ScanConverter& converter) const;
    // The pixels whose centres lie inside (nonzero), flattened with 1.0 pixel.
    int32_t FillCentres(int32_t clipTop, int32_t clipBottom, ScanConverter& converter) const;
    // By centres, every span at least a pixel wide, and thin horizontal parts of shapes below 40
    // pixels in height kept by the dropout pass; the whole path, not only the band.
    int32_t FillCentresWithDropout(int32_t clipTop, int32_t clipBottom, double flatness,
                                   ScanConverter& converter) const;
    // The stroke of the path with the style (hairlines, snapping and dashes as the style asks);
    // it may cover rows outside the band and columns outside [clipLeft, clipRight), except for
    // the dashes that lie wholly above or below the band or left or right of the columns, both
    // widened by the pen's reach.
    int32_t Stroke(int32_t clipTop, int32_t clipBottom, const StrokeStyle& style, double flatness,
                   ScanConverter& converter, int32_t clipLeft = INT32_MIN,
                   int32_t clipRight = INT32_MAX) const;
    // Whether Stroke leaves out the dashes wholly above or below the band widened by the pen's
    // reach (the default), so that a long dashed path across a short band makes few, or dashes
    // every row the path reaches; the band's pixels are the same.
    static void SetDashRowsKept(bool on);

private:
    void Widen(double x, double y);

    double mXMin;
    double mYMin;
    double mXMax;
    double mYMax;
    std::vector<DevicePathElement> mElements;
};

} // namespace GraphicsTools
