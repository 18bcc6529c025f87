#pragma once

#include "core/containers/GTable.h"
#include "model/resources/GOHitSegment.h"

template <typename T>
class GRectBase;

// A polygon of hit-test pieces. A closed polygon's last edge, from the last end back to the
// first start, is implied and not stored.
class GOHitPolygon : public GTable<GOHitSegment> {
public:
    GOHitPolygon() = default;

    bool IsClosed() const { return GetCount() > 0 && (*this)[0].mClosed != 0; }
    void SetClosed(bool closed);

    // Appends a straight piece without control points.
    void AddLine(const GPointBase<double>& start, const GPointBase<double>& end, uint8_t kind,
                 int32_t sourceIndex);
    // The curve's control box joins the running box. Where it meets the search box the curve
    // is flattened (and touched set), elsewhere it is kept whole as a far curve.
    void AddCurve(GRectBase<double>& runningBox, bool& touched, const GPointBase<double>& p0,
                  const GPointBase<double>& p1, const GPointBase<double>& p2,
                  const GPointBase<double>& p3, int32_t sourceIndex,
                  const GRectBase<double>& searchBox, double tolerance);
    // The curve as pieceCount straight pieces, the last one ending exactly at p3.
    void AddFlattenedCurve(const GPointBase<double>& p0, const GPointBase<double>& p1,
                           const GPointBase<double>& p2, const GPointBase<double>& p3,
                           int32_t pieceCount, int32_t sourceIndex);
};
