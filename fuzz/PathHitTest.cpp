// The hit test of painted paths from arbitrary bytes: a header of line width, cap, join, miter
// limit, up to eight dash entries with a phase, a quadrilateral and a matrix, then packed path
// segments. The bounds, polygons, dashes, outline and hit test must come back, NaN and huge
// values included, without a crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "model/GOContextStack.h"
#include "model/content/GOPathOperations.h"
#include "model/content/GOPathSupport.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOHitPolygon.h"
#include "model/resources/GOHitPolygonList.h"
#include "model/resources/GOPathPolygons.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Reads the header field by field; missing bytes read as zero.
class HitTestHeader {
public:
    HitTestHeader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    double Double() {
        double value = 0;
        if (mOffset + sizeof value <= mSize)
            std::memcpy(&value, mData + mOffset, sizeof value);
        mOffset += sizeof value;
        return value;
    }
    uint8_t Byte() { return mOffset < mSize ? mData[mOffset++] : (mOffset++, 0); }
    size_t Offset() const { return mOffset < mSize ? mOffset : mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mOffset = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 12)
        return 0;
    static const bool initialised = [] {
        GOContextStack::Initialise();
        return true;
    }();
    (void)initialised;
    HitTestHeader header(data, size);
    const double width = header.Double();
    const uint8_t cap = header.Byte();
    const uint8_t join = header.Byte();
    const double miterLimit = header.Double();
    const uint8_t dashCount = header.Byte() % 9;
    GTable<double> dashes;
    for (uint8_t i = 0; i < dashCount; ++i)
        dashes.Append(header.Double());
    const double phase = header.Double();
    GPointBase<double> corners[4];
    for (GPointBase<double>& corner : corners) {
        corner.mX = header.Double();
        corner.mY = header.Double();
    }
    double m[6];
    for (double& entry : m)
        entry = header.Double();
    const uint8_t paint = header.Byte();

    GOPathSegments segments;
    const size_t offset = header.Offset();
    segments.Assign(data + offset, static_cast<int32_t>(size - offset));
    GOGraphicsState state;
    GOPath path(state, segments, GMatrix());
    path.SetMatrix(GMatrix(m[0], m[1], m[2], m[3], m[4], m[5]));
    path.SetPaintStroke((paint & 1) != 0);
    path.SetPaintFill((paint >> 1) % 3);
    path.SetLineWidth(width);
    path.SetLineCap(cap % 3);
    path.SetLineJoin(join % 3);
    path.SetMiterLimit(miterLimit);
    path.SetDash(dashes, phase);

    GOPathSupport support;
    support.GetPathBBox(path);
    const GQuad quad(corners[0], corners[1], corners[2], corners[3]);
    path.IntersectsQuad(quad);
    if (path.GetSubPathCount() > 0)
        path.GetSubPath(0)->IntersectsQuad(quad);

    // The services one by one, over the whole path and over the quad's box.
    GOGraphicsState painted;
    path.FillGraphicsState(painted);
    GRectBase<double> area(corners[0].mX, corners[0].mY, corners[2].mX, corners[2].mY);
    GOHitPolygonList polygons;
    polygons.BuildFromPath(area, path, 1);
    GOHitPolygonList dashed;
    ApplyDashPattern(polygons, dashed, painted, area);
    GOHitPolygonList outline;
    BuildStrokeOutline(dashed, painted, outline, 1);
    QuadTouchesPolygons(quad, path.GetMatrix(), 2, outline);
    RemoveDegenerateEdges(polygons);
    return 0;
}
