#include "graphics/planarmap/GMNarrowPassage.h"

#include "graphics/planarmap/GMRegionMeasures.h"

#include <cassert>
#include <cmath>

namespace GeoMapper {

namespace {

double Distance(const TPointRef& p, const TPointRef& q) {
    return std::hypot(ToDoubleX(p) - ToDoubleX(q), ToDoubleY(p) - ToDoubleY(q));
}

double SegmentLength(const TEdgeRef& r) {
    TPointRef tail, head;
    return r.Ends(tail, head) ? Distance(tail, head) : 0.0;
}

} // namespace

bool IsPathAtLeast(const TGraphCell* /*region*/, const TEdgeRef& eA, bool exactA,
                   const TExactPoint& a, const TEdgeRef& eB, bool exactB, const TExactPoint& b,
                   double length) {
    TPointRef tailA, headA;
    if (!eA.Ends(tailA, headA))
        return false;
    if (eA == eB) {
        const double da = exactA ? Distance(TPointRef(a), tailA) : 0.0;
        const double db = exactB ? Distance(TPointRef(b), tailA) : 0.0;
        if (da <= db)
            return length <= db - da;
    }
    double s = exactA ? Distance(headA, TPointRef(a)) : Distance(headA, tailA);
    TEdgeRef n = eA;
    TEdgeRef slow = eA;
    for (uint64_t steps = 1;; ++steps) {
        TPointRef tail, head;
        TEdgeRef next;
        if (!n.Next(tail, head, next))
            return length <= s;
        n = next;
        if (n == eB) {
            if (!exactB)
                return length <= s;
            TPointRef tailB;
            eB.Tail(tailB);
            return length <= s + Distance(TPointRef(b), tailB);
        }
        s += SegmentLength(n);
        if (length <= s)
            return true;
        if (steps % 2 == 0) {
            TEdgeRef slowNext;
            slow.Next(tail, head, slowNext);
            slow = slowNext;
            if (slow == n) {
                // A full lap without meeting the target: the contour is not the ring it should be.
                assert(!"the boundary path never reaches its target");
                return false;
            }
        }
    }
}

} // namespace GeoMapper
