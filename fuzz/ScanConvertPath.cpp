// Random device paths (huge, NaN and infinite coordinates, a first element that is no move,
// curves and closes anywhere) through ScanConvertPath in every mode: an exception or a region
// with its band invariants, never a crash or a hang.
#include "RasterFuzzSupport.h"

#include "graphics/functions/Exception.h"
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/raster/StrokeStyle.h"
#include "graphics/shading/ScanConvertPath.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace {

class PathBytes {
public:
    PathBytes(const uint8_t* data, size_t size) : mData(data), mSize(size), mOffset(0) {}
    uint8_t Byte() { return mOffset < mSize ? mData[mOffset++] : 0; }
    bool AtEnd() const { return mOffset >= mSize; }
    // Mostly small coordinates on a 1/16 grid; now and then huge, NaN or infinite ones.
    double Coordinate() {
        const uint8_t kind = Byte();
        const double small = (int32_t(Byte()) - 128) / 4.0 + Byte() / 4096.0;
        switch (kind % 16) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return (kind & 16) ? std::numeric_limits<double>::infinity()
                               : -std::numeric_limits<double>::infinity();
        case 2:
            return small * 1e6;
        case 3:
            return small * 1e12;
        case 4:
            return 600000 + small;
        default:
            return small;
        }
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mOffset;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2048)
        return 0;
    PathBytes in(data, size);
    const int32_t mode = int32_t(in.Byte() % 9) - 1;
    GraphicsTools::ScanRequest request;
    request.mode = mode;
    request.flatness = float(in.Byte()) / 64.0f;
    if (in.Byte() & 1) {
        // A stroke style: matrices singular or not, odd, zero and tiny dash arrays, adjustment.
        auto style = std::make_shared<GraphicsTools::StrokeStyle>();
        const uint8_t shape = in.Byte();
        for (int i = 0; i < 4; ++i)
            style->matrix[i] = (shape & (1 << i)) ? (int32_t(in.Byte()) - 128) / 32.0 : 0;
        style->halfWidth = float(in.Byte()) / 16.0f;
        style->cap = int16_t(in.Byte() % 4);
        style->join = int16_t(in.Byte() % 4);
        style->miterLimit = float(in.Byte()) / 8.0f;
        style->strokeAdjust = uint8_t(shape >> 7);
        const uint8_t dashes = in.Byte() % 6;
        for (uint8_t i = 0; i < dashes; ++i) {
            const uint8_t v = in.Byte();
            style->dashArray.push_back(v == 255 ? 1e-9 : v / 8.0);
        }
        style->dashPhase = float(in.Coordinate());
        request.strokeStyle = style;
    }
    const int32_t top = int32_t(in.Byte()) - 128;
    const GraphicsTools::PixelRect clip{-1000, top, 1000, top + int32_t(in.Byte())};
    GraphicsTools::DevicePath path;
    while (!in.AtEnd()) {
        const uint8_t op = in.Byte() % 4;
        const double x = in.Coordinate(), y = in.Coordinate();
        if (op == GraphicsTools::DevicePathElement::kMove)
            path.MoveTo({x, y});
        else if (op == GraphicsTools::DevicePathElement::kClose)
            path.ClosePath({x, y});
        else
            path.AppendElement(op, {x, y});
    }
    try {
        const GraphicsTools::Ress region = GraphicsTools::ScanConvertPath(path, clip, request);
        rasterfuzz::RequireWellFormed(region);
    } catch (const GraphicsTools::Exception&) {
    }
    return 0;
}
