#pragma once

// Walks over the boundaries of the first graph's regions and the measures taken along them:
// lengths and areas in doubles (they feed thresholds only), convexity exactly.

#include "graphics/geometry/ADTBoxTree.h"
#include "graphics/planarmap/GMEdge.h"

#include <cstdint>

namespace GeoMapper {

class TGraph;
class TGraphCell;

// The points of one edge in one direction, optionally limited to a band of y.
struct TEdgeCursor {
    const TEdge* Edge = nullptr;
    int32_t Current = 0;
    int32_t End = -1;
    int32_t First = 1;
    int32_t Last = 0;
    bool Forward = true;

    void Init(const TEdge* edge, bool forward, bool withStart, bool withEnd);
    // The run points with y in [lowY, highY], found by binary search, widened by one point on a
    // side when asked.
    void InitInBand(const TEdge* edge, bool forward, int32_t lowY, int32_t highY, bool oneBelow,
                    bool oneAbove);
    bool Next(TPointRef& point, int32_t& index);
    // Next's steps, inline where GMRegionWalkInline.h is included.
    inline bool NextInline(TPointRef& point, int32_t& index);
};

// The steps (previous point, point) of one cell's boundary ring, edge by edge along the side
// links. A ring that never comes back to its start (a broken invariant) ends the walk after a
// lap instead of running for ever.
class TBoundaryPointWalk {
public:
    explicit TBoundaryPointWalk(const TGraphCell* cell);
    void SetWindow(int32_t lowX, int32_t highX);
    bool Next(TPointRef& previous, TPointRef& point, TEdgeRef& step);
    // Next's steps, inline where GMRegionWalkInline.h is included.
    inline bool NextInline(TPointRef& previous, TPointRef& point, TEdgeRef& step);

private:
    TEdge* StartEdge_ = nullptr;
    int StartSide_ = 0;
    TEdge* Edge_ = nullptr;
    int Side_ = 0;
    // Floyd's pair of pointers over the ring, to notice a loop that misses the start.
    TEdge* SlowEdge_ = nullptr;
    int SlowSide_ = 0;
    uint64_t Hops_ = 0;
    TEdgeCursor Cursor_;
    TPointRef Previous_;
    int32_t PreviousIndex_ = 0;
    bool HavePrevious_ = false;
    bool Done_ = false;
    bool Window_ = false;
    int32_t LowX_ = 0;
    int32_t HighX_ = 0;

    bool Advance();
    inline bool RawNextInline(TPointRef& previous, TPointRef& point, TEdgeRef& step);
};

// The outer ring of a region, then each of its holes.
class TRegionPointWalk {
public:
    explicit TRegionPointWalk(const TGraphCell* region, bool withOuter = true);
    bool Next(TPointRef& previous, TPointRef& point, TEdgeRef& step);
    // Next's steps, inline where GMRegionWalkInline.h is included: the same steps without the
    // call per step, for the loops that take every step of a region.
    inline bool NextInline(TPointRef& previous, TPointRef& point, TEdgeRef& step);
    // The contour of the step Next gave last, counted from 0: with the outer one walked, 0 is it.
    int32_t Contour() const { return Contour_; }

private:
    const TGraphCell* NextHole_;
    TBoundaryPointWalk Walk_;
    int32_t Contour_ = 0;
};

double EdgeLength(const TEdge* edge);
double RegionPerimeter(const TGraphCell* cell);
// Holes, walked the other way round, subtract.
double RegionArea(const TGraphCell* cell);
// No clockwise turn along the outer ring; collinear points pass.
bool IsConvex(const TGraphCell* region);
// Off: the convexity tests tell repeated points and turns at grid points through
// CompareSweepOrder and Orientation, as at other points (the general path the grid turns are
// checked against).
void SetConvexGridTurns(bool on);
// Off: the convexity tests' turns through exact points go through Orientation, which makes the
// approximations of its points for each turn, rather than through the same filter on
// approximations made once per point while it is kept (the general path the kept ones are
// checked against).
void SetConvexKeptApproximations(bool on);
// Off: RegionAreaAndConvexity makes the doubles of each step's start from its point, rather than
// keeping those of the step before's end, the same point (the general path the kept doubles are
// checked against).
void SetMeasureDoublesKept(bool on);
// Off: RegionAreaAndConvexity takes every step of a region without holes through the boundary
// walk, rather than the runs of chain points along each edge straight from the chain, a point
// at a time (the general path the runs are checked against); both take the same points in the
// same order.
void SetMeasureRunsWalked(bool on);
// Bounds of RegionPerimeter from the same steps' coordinate differences: the sums of the greater
// and of both differences of each step, before rounding the perimeter lies between them.
struct TPerimeterBounds {
    double Low = 0;
    double High = 0;
    bool Valid = false;
};
// RegionArea(cell) and, for a region without holes, IsConvex(cell) from the same walk (convex is
// false, untested, for other cells); for a region without holes also the perimeter's bounds,
// when asked for (not valid for other cells).
double RegionAreaAndConvexity(const TGraphCell* cell, bool& convex,
                              TPerimeterBounds* bounds = nullptr);

// The graph's box tree, made or rebuilt as needed, ready for a query near `box`.
ADT::TBoxTree& BoxTreeForQuery(TGraph& graph);

// Grid points answer inline; exact ones are rounded from their rationals.
double ExactToDoubleX(const TPointRef& p);
double ExactToDoubleY(const TPointRef& p);
inline double ToDoubleX(const TPointRef& p) {
    return p.IsGrid() ? double(p.Grid().x) : ExactToDoubleX(p);
}
inline double ToDoubleY(const TPointRef& p) {
    return p.IsGrid() ? double(p.Grid().y) : ExactToDoubleY(p);
}

} // namespace GeoMapper
