#include "model/resources/GOHitPolygon.h"

#include "core/geometry/GRectBase.h"
#include "model/resources/GOPathPolygons.h"

#include <algorithm>

namespace {

// Overlap of two boxes, touching included; a NaN anywhere meets nothing.
bool HitBoxesMeet(const GRectBase<double>& a, const GRectBase<double>& b) {
    return a.mX0 <= b.mX1 && b.mX0 <= a.mX1 && a.mY0 <= b.mY1 && b.mY0 <= a.mY1;
}

} // namespace

void GOHitPolygon::SetClosed(bool closed) {
    if (GetCount() > 0)
        (*this)[0].mClosed = closed ? 1 : 0;
}

void GOHitPolygon::AddLine(const GPointBase<double>& start, const GPointBase<double>& end,
                           uint8_t kind, int32_t sourceIndex) {
    GOHitSegment segment;
    segment.mStart = start;
    segment.mEnd = end;
    segment.mKind = kind;
    segment.mSourceIndex = sourceIndex;
    Append(segment);
}

void GOHitPolygon::AddCurve(GRectBase<double>& runningBox, bool& touched,
                            const GPointBase<double>& p0, const GPointBase<double>& p1,
                            const GPointBase<double>& p2, const GPointBase<double>& p3,
                            int32_t sourceIndex, const GRectBase<double>& searchBox,
                            double tolerance) {
    const GRectBase<double> box(
        std::min({p0.mX, p1.mX, p2.mX, p3.mX}), std::min({p0.mY, p1.mY, p2.mY, p3.mY}),
        std::max({p0.mX, p1.mX, p2.mX, p3.mX}), std::max({p0.mY, p1.mY, p2.mY, p3.mY}));
    runningBox.mX0 = std::min(runningBox.mX0, box.mX0);
    runningBox.mY0 = std::min(runningBox.mY0, box.mY0);
    runningBox.mX1 = std::max(runningBox.mX1, box.mX1);
    runningBox.mY1 = std::max(runningBox.mY1, box.mY1);
    if (HitBoxesMeet(box, searchBox)) {
        AddFlattenedCurve(p0, p1, p2, p3, CurveSegmentCount(p0, p1, p2, p3, tolerance),
                          sourceIndex);
        touched = true;
        return;
    }
    GOHitSegment segment;
    segment.mStart = p0;
    segment.mEnd = p3;
    segment.mControl1 = p1;
    segment.mControl2 = p2;
    segment.mKind = GOHitSegment::kFarCurve;
    segment.mSourceIndex = sourceIndex;
    Append(segment);
}

void GOHitPolygon::AddFlattenedCurve(const GPointBase<double>& p0, const GPointBase<double>& p1,
                                     const GPointBase<double>& p2, const GPointBase<double>& p3,
                                     int32_t pieceCount, int32_t sourceIndex) {
    const int32_t n = std::max(pieceCount, 1);
    // One more for a closing edge; the table still grows by doubling.
    ReserveForAppend(n + 1, sizeof(GOHitSegment));
    const double ax = 3 * (p1.mX - p0.mX);
    const double bx = 3 * p0.mX - 6 * p1.mX + 3 * p2.mX;
    const double cx = 3 * p1.mX - p0.mX - 3 * p2.mX + p3.mX;
    const double ay = 3 * (p1.mY - p0.mY);
    const double by = 3 * p0.mY - 6 * p1.mY + 3 * p2.mY;
    const double cy = 3 * p1.mY - p0.mY - 3 * p2.mY + p3.mY;
    const double step = 1.0 / n;
    double t = 0;
    GPointBase<double> previous = p0;
    for (int32_t i = 1; i < n; ++i) {
        t += step;
        const GPointBase<double> point(p0.mX + t * (ax + t * (bx + t * cx)),
                                       p0.mY + t * (ay + t * (by + t * cy)));
        AddLine(previous, point, GOHitSegment::kNearLine, sourceIndex);
        previous = point;
    }
    AddLine(previous, p3, GOHitSegment::kNearLine, sourceIndex);
}
