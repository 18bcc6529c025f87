#pragma once

// Exact points of the overlap map: grid points of two 32-bit integers, homogeneous points of three
// big integers, rationals, and the point predicates both sweeps call at every event. Grid-only
// operands take 32/64-bit paths; big integers come in only when an exact point takes part.

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/geometry/GMRational.h"

#include <cstdint>

namespace GeoMapper {

// The map's grid points are the integer points of the contour-engine protocol, so a chain's
// points can be named directly as vertices.
using TGridPoint = ADT::TIntPoint;

// sign(a - b) for two rationals with non-zero denominators.
int32_t CompareRationals(const TRational& a, const TRational& b);
// -1, 0 or +1: the sign of the value.
int32_t SignOf(const TRational& r);

// The point (X/W, Y/W); W is never 0 but may be negative, and the triple is never reduced
// implicitly. Also carries exact vectors.
struct TExactPoint {
    TBigInt X{0};
    TBigInt Y{0};
    TBigInt W{1};

    TExactPoint() = default;
    TExactPoint(TBigInt x, TBigInt y, TBigInt w)
        : X(std::move(x)), Y(std::move(y)), W(std::move(w)) {}

    void Set(const TBigInt& x, const TBigInt& y, const TBigInt& w);
    void SetFromRationals(const TRational& x, const TRational& y);
};

// A vertex that is either a grid point or an exact point; borrows the point.
class TPointRef {
public:
    // The empty reference: no vertex.
    TPointRef() = default;
    TPointRef(const TGridPoint& p) : m_grid(&p) {}   // NOLINT: implicit by design
    TPointRef(const TExactPoint& p) : m_exact(&p) {} // NOLINT: implicit by design

    bool IsEmpty() const { return m_grid == nullptr && m_exact == nullptr; }
    bool IsGrid() const { return m_grid != nullptr; }
    const TGridPoint& Grid() const { return *m_grid; }
    const TExactPoint& Exact() const { return *m_exact; }

    // x or y as a rational: (v, 1) for a grid point, (X, W) or (Y, W) for an exact one, (0, 1)
    // for the empty reference.
    static TRational XValue(const TPointRef& p);
    static TRational YValue(const TPointRef& p);
    static TRational SquaredDistance(const TPointRef& p, const TPointRef& q);
    static TRational SquaredDistanceToExact(const TPointRef& p, const TExactPoint& e);
    // True when the ray c->q lies strictly inside the counter-clockwise sector from c->p to c->r.
    static bool InSector(const TPointRef& c, const TPointRef& p, const TPointRef& q,
                         const TPointRef& r);

private:
    const TGridPoint* m_grid = nullptr;
    const TExactPoint* m_exact = nullptr;
};

// Start (x0, y0) and direction (dx, dy).
struct TGridSegment {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t dx = 0;
    int32_t dy = 0;
};

struct TExactSegment {
    TExactPoint start;
    TExactPoint end;
};

int32_t CompareX(const TPointRef& a, const TPointRef& b);
int32_t CompareX(const TPointRef& a, int32_t v);
int32_t CompareX(const TExactPoint& a, const TExactPoint& b);
int32_t CompareX(const TExactPoint& a, int32_t v);
int32_t CompareX(int32_t v, const TExactPoint& a);
int32_t CompareY(const TPointRef& a, const TPointRef& b);
int32_t CompareY(const TPointRef& a, int32_t v);
int32_t CompareY(const TExactPoint& a, const TExactPoint& b);
int32_t CompareY(const TExactPoint& a, int32_t v);
int32_t CompareY(int32_t v, const TExactPoint& a);

int32_t CompareSweepOrder(const TPointRef& a, const TPointRef& b);
int32_t CompareSweepOrder(const TExactPoint& a, const TExactPoint& b);
int32_t CompareSweepOrder(const TExactPoint& a, const TGridPoint& b);
int32_t CompareSweepOrder(const TGridPoint& a, const TExactPoint& b);
int32_t CompareXThenY(const TExactPoint& a, const TExactPoint& b);

// sign((P2 - P4) x (P3 - P1)).
int32_t CrossSign(const TPointRef& p1, const TPointRef& p2, const TPointRef& p3,
                  const TPointRef& p4);
// +1 for a counter-clockwise turn a, b, c; 0 when collinear.
int32_t Orientation(const TPointRef& a, const TPointRef& b, const TPointRef& c);
// Orientation(a, b, c) of three grid points, as its grid branch gives it, uncounted: grid
// coordinates stay within +-(2^29 - 2), so the differences fit 32 bits and the products 64.
inline int32_t GridOrientation(const TGridPoint& a, const TGridPoint& b, const TGridPoint& c) {
    // CrossSign(a, b, b, c): (b - a) against (b - c).
    const int64_t ux = int64_t(b.x) - a.x, uy = int64_t(b.y) - a.y;
    const int64_t vx = int64_t(b.x) - c.x, vy = int64_t(b.y) - c.y;
    const int64_t j = uy * vx, k = vy * ux;
    return j > k ? 1 : (j < k ? -1 : 0);
}

// A vertex's coordinates as doubles within a relative error of 3 * 2^-53 + 2^-62 each (grid
// coordinates exactly), for the floating-point filters in front of the exact predicates; not
// Valid for an empty reference or a point far outside the doubles' range. Exact marks doubles that
// are the coordinates themselves.
struct TApproximatePoint {
    double x = 0;
    double y = 0;
    bool Valid = false;
    bool Exact = false;
};
TApproximatePoint Approximate(const TPointRef& p);

// (a - b) x (c - d) from approximations, with a bound on its distance from the exact value: false
// when the operands are not usable (invalid, or magnitudes beyond 2^500).
bool ApproximateCross(const TApproximatePoint& a, const TApproximatePoint& b,
                      const TApproximatePoint& c, const TApproximatePoint& d, double& value,
                      double& bound);
// (a - b) . (c - d) the same way, with the same bound.
bool ApproximateDot(const TApproximatePoint& a, const TApproximatePoint& b,
                    const TApproximatePoint& c, const TApproximatePoint& d, double& value,
                    double& bound);
// What a filter answers when the doubles cannot tell the sign.
constexpr int32_t kFilterUndecided = 2;
// sign((a - b) x (c - d)) from approximations, or kFilterUndecided.
int32_t FilteredCrossSign(const TApproximatePoint& a, const TApproximatePoint& b,
                          const TApproximatePoint& c, const TApproximatePoint& d);
// sign((a - b) . (c - d)) from approximations, or kFilterUndecided.
int32_t FilteredDotSign(const TApproximatePoint& a, const TApproximatePoint& b,
                        const TApproximatePoint& c, const TApproximatePoint& d);

// +1 when r lies right of the directed line through s, -1 left of it, 0 on it.
int32_t SideOfSegment(const TGridSegment& s, const TGridPoint& r);
int32_t SideOfSegment(const TGridSegment& s, const TExactPoint& r);
int32_t SideOfSegment(const TExactSegment& s, const TGridPoint& r);
int32_t SideOfSegment(const TExactSegment& s, const TExactPoint& r);
// SideOfSegment of the segment from p to q with approximations already at hand: the filter first,
// the exact evaluation when it cannot decide.
int32_t SideOfSegment(const TExactSegment& s, const TApproximatePoint& p,
                      const TApproximatePoint& q, const TPointRef& r, const TApproximatePoint& ar);
int32_t SideOfSegment(const TGridSegment& s, const TPointRef& r, const TApproximatePoint& ar);

int32_t CompareSlopes(const TGridSegment& a, const TGridSegment& b);
bool IsCyclicOrder(int32_t count, const TGridSegment* segments);

// sgn(X1*Y2 - Y1*X2) * sgn(W1) * sgn(W2) for two homogeneous vectors.
int32_t VectorCrossSign(const TExactPoint& a, const TExactPoint& b);
// Parallel and pointing the same way; false when either has zero length.
bool SameDirection(const TExactSegment& a, const TExactSegment& b);
// (x, y, 1) for a grid point, a copy of an exact point, (0, 0, 1) for the empty reference.
TExactPoint ToExactPoint(const TPointRef& p);

TGridPoint GridDifference(const TGridPoint& a, const TGridPoint& b);
TExactPoint ExactDifference(const TExactPoint& p, const TExactPoint& q);
void ReduceExactPoint(TExactPoint& p);
// Both saturate to the 32-bit range.
TGridPoint FloorToGrid(const TExactPoint& p);
// Halfway values go to the greater integer.
TGridPoint RoundToGrid(const TExactPoint& p);

} // namespace GeoMapper
