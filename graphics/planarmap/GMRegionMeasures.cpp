#include "graphics/planarmap/GMRegionMeasures.h"

#include "graphics/geometry/GMPredicateCounts.h"
#include "graphics/geometry/GMRational.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMRegionWalkInline.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

namespace GeoMapper {

double ExactToDoubleX(const TPointRef& p) {
    if (p.IsGrid())
        return double(p.Grid().x);
    return TRational::ToDouble(p.Exact().X, p.Exact().W);
}

double ExactToDoubleY(const TPointRef& p) {
    if (p.IsGrid())
        return double(p.Grid().y);
    return TRational::ToDouble(p.Exact().Y, p.Exact().W);
}

void TEdgeCursor::Init(const TEdge* edge, bool forward, bool withStart, bool withEnd) {
    Edge = edge;
    Forward = forward;
    First = 1;
    Last = edge ? edge->RunLength() : 0;
    if (!edge || edge->IsEmpty()) {
        Current = 0;
        End = -1;
        Forward = true;
        return;
    }
    int32_t lo = edge->FirstIndex();
    int32_t hi = edge->LastIndex();
    if (!withStart && edge->HasSeparateStart())
        lo = 1;
    if (!withEnd && edge->HasSeparateEnd())
        hi = edge->LastIndex() - 1;
    Current = forward ? lo : hi;
    End = forward ? hi : lo;
    if (lo > hi) {
        Current = 0;
        End = -1;
        Forward = true;
    }
}

void TEdgeCursor::InitInBand(const TEdge* edge, bool forward, int32_t lowY, int32_t highY,
                             bool oneBelow, bool oneAbove) {
    Init(edge, forward, true, true);
    if (!edge || edge->IsEmpty())
        return;
    const int32_t n = edge->RunLength();
    // The first run point with y >= lowY and the last with y <= highY.
    int32_t lo = 1;
    int32_t hi = n + 1;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (edge->RunPoint(mid)->y < lowY)
            lo = mid + 1;
        else
            hi = mid;
    }
    int32_t from = lo;
    lo = 1;
    hi = n + 1;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (edge->RunPoint(mid)->y <= highY)
            lo = mid + 1;
        else
            hi = mid;
    }
    int32_t to = lo - 1;
    if (oneBelow)
        --from;
    if (oneAbove)
        ++to;
    from = std::max(from, edge->FirstIndex());
    to = std::min(to, edge->LastIndex());
    if (from > to) {
        Current = 0;
        End = -1;
        Forward = true;
        return;
    }
    Current = forward ? from : to;
    End = forward ? to : from;
}

// The walks take NextInline for every point; this is its call for the other readers of an
// edge's points.
[[gnu::always_inline]] bool TEdgeCursor::Next(TPointRef& point, int32_t& index) {
    return NextInline(point, index);
}

TBoundaryPointWalk::TBoundaryPointWalk(const TGraphCell* cell) {
    if (!cell || !cell->Edge) {
        Done_ = true;
        return;
    }
    StartEdge_ = Edge_ = SlowEdge_ = cell->Edge;
    StartSide_ = Side_ = SlowSide_ = cell->Side;
    Cursor_.Init(Edge_, Side_ == 1, true, true);
}

void TBoundaryPointWalk::SetWindow(int32_t lowX, int32_t highX) {
    Window_ = true;
    LowX_ = lowX;
    HighX_ = highX;
}

bool TBoundaryPointWalk::Advance() {
    TEdge* next = Edge_->Sides[Side_].Next;
    const int side = Edge_->Sides[Side_].NextSide();
    if (!next)
        return false;
    Edge_ = next;
    Side_ = side;
    if (Edge_ == StartEdge_ && Side_ == StartSide_)
        return false;
    if (++Hops_ % 2 == 0) {
        TEdge* slow = SlowEdge_->Sides[SlowSide_].Next;
        SlowSide_ = SlowEdge_->Sides[SlowSide_].NextSide();
        SlowEdge_ = slow;
        if (SlowEdge_ == Edge_ && SlowSide_ == Side_) {
            assert(!"a boundary ring that does not come back to its start");
            return false;
        }
    }
    Cursor_.Init(Edge_, Side_ == 1, true, true);
    return true;
}

[[gnu::always_inline]] bool TBoundaryPointWalk::Next(TPointRef& previous, TPointRef& point,
                                                     TEdgeRef& step) {
    return NextInline(previous, point, step);
}

TRegionPointWalk::TRegionPointWalk(const TGraphCell* region, bool withOuter)
    : NextHole_(region ? region->FirstHole : nullptr), Walk_(withOuter ? region : nullptr) {
    if (!withOuter && NextHole_) {
        Walk_ = TBoundaryPointWalk(NextHole_);
        NextHole_ = NextHole_->NextHole;
    }
}

bool TRegionPointWalk::Next(TPointRef& previous, TPointRef& point, TEdgeRef& step) {
    return NextInline(previous, point, step);
}

double EdgeLength(const TEdge* edge) {
    TEdgeCursor cursor;
    cursor.Init(edge, true, true, true);
    TPointRef p;
    int32_t index;
    double length = 0;
    bool have = false;
    double px = 0, py = 0;
    while (cursor.Next(p, index)) {
        const double x = ToDoubleX(p), y = ToDoubleY(p);
        if (have)
            length += std::hypot(x - px, y - py);
        px = x;
        py = y;
        have = true;
    }
    return length;
}

double RegionPerimeter(const TGraphCell* cell) {
    if (!cell || !cell->IsRegion())
        return 0;
    TRegionPointWalk walk(cell);
    TPointRef a, b;
    TEdgeRef step;
    double sum = 0;
    while (walk.Next(a, b, step))
        sum += std::hypot(ToDoubleX(b) - ToDoubleX(a), ToDoubleY(b) - ToDoubleY(a));
    return sum;
}

double RegionArea(const TGraphCell* cell) {
    if (!cell || !cell->IsRegion())
        return 0;
    TRegionPointWalk walk(cell);
    TPointRef a, b;
    TEdgeRef step;
    double sum = 0;
    while (walk.Next(a, b, step))
        sum += ToDoubleX(a) * ToDoubleY(b) - ToDoubleX(b) * ToDoubleY(a);
    return sum / 2;
}

namespace {

// The turns of a ring fed point by point: the ring without repeated points, of which the first
// two and the last three are kept. A turn is tested as soon as its third point comes, so a
// clockwise one is told there, and the two turns through the first point once the ring is closed.
bool sConvexGridTurns = true;
bool sConvexKeptApproximations = true;
bool sMeasureDoublesKept = true;
bool sMeasureRunsWalked = true;

// CompareSweepOrder(a, b) == 0 and Orientation(a, b, c) of grid points, as their own integer
// branches give them (Orientation counted as it counts itself).
bool ConvexGridSame(const TGridPoint& a, const TGridPoint& b) {
    return a.x == b.x && a.y == b.y;
}
int32_t ConvexGridTurn(const TGridPoint& a, const TGridPoint& b, const TGridPoint& c) {
    CountPredicate(TPredicateCounts::kOrientation, true);
    return GridOrientation(a, b, c);
}

class TConvexityTest {
public:
    // False at the first clockwise turn; nothing is to be fed after that.
    bool Add(const TPointRef& p) {
        if (sConvexGridTurns && p.IsGrid() && (n_ == 0 || tail_[2].IsGrid()) &&
            (n_ < 2 || tail_[1].IsGrid())) {
            const TGridPoint g = p.Grid();
            if (n_ > 0 && ConvexGridSame(tail_[2].Grid(), g))
                return true;
            if (n_ >= 2 && ConvexGridTurn(tail_[1].Grid(), tail_[2].Grid(), g) < 0)
                return false;
            Keep(p);
            return true;
        }
        // Repeated points make no turn.
        if (n_ > 0 && CompareSweepOrder(tail_[2], p) == 0)
            return true;
        if (n_ >= 2 && Turn(tail_[1], tail_[2], p) < 0)
            return false;
        Keep(p);
        return true;
    }
    // Orientation(a, b, c), with the approximations of exact points made once while they are
    // kept rather than for every turn they take part in (Orientation makes its middle point's
    // twice): the same filter on the same doubles, Orientation itself where it cannot tell.
    [[gnu::noinline]] int32_t Turn(const TPointRef& a, const TPointRef& b, const TPointRef& c) {
        if (!sConvexKeptApproximations || (a.IsGrid() && b.IsGrid() && c.IsGrid()))
            return Orientation(a, b, c);
        const int32_t filtered = FilteredCrossSign(Near(b), Near(c), Near(b), Near(a));
        if (filtered == kFilterUndecided)
            return Orientation(a, b, c);
        CountPredicate(TPredicateCounts::kOrientation, true);
        return filtered;
    }
    // The approximation of a point: made at once for grid points, kept by record for the last
    // few exact points.
    TApproximatePoint Near(const TPointRef& p) {
        if (p.IsGrid()) {
            // As Approximate makes it.
            TApproximatePoint a;
            a.x = double(p.Grid().x);
            a.y = double(p.Grid().y);
            a.Valid = a.Exact = true;
            return a;
        }
        if (p.IsEmpty())
            return Approximate(p);
        const TExactPoint* record = &p.Exact();
        for (const TKeptNear& k : near_)
            if (k.Record == record)
                return k.Near;
        TKeptNear& slot = near_[nextNear_];
        nextNear_ = (nextNear_ + 1) % kKeptNear;
        slot.Record = record;
        slot.Near = Approximate(p);
        return slot.Near;
    }
    void Keep(const TPointRef& p) {
        if (n_ < 2)
            ring_[n_] = p;
        tail_[0] = tail_[1];
        tail_[1] = tail_[2];
        tail_[2] = p;
        ++n_;
    }
    bool Empty() const { return n_ == 0; }
    // The turns through the first point.
    bool Finish() {
        // A ring that comes back to its first point ends there: that point is the first. Its
        // turns were those through the first point, tested again below.
        if (n_ > 1 && CompareSweepOrder(ring_[0], tail_[2]) == 0) {
            tail_[2] = tail_[1];
            tail_[1] = tail_[0];
            --n_;
        }
        if (n_ < 3)
            return true;
        return Turn(tail_[1], tail_[2], ring_[0]) >= 0 && Turn(tail_[2], ring_[0], ring_[1]) >= 0;
    }

private:
    // The kept points and the two turns of the closing hold at most five exact points.
    static constexpr size_t kKeptNear = 5;
    struct TKeptNear {
        const TExactPoint* Record = nullptr;
        TApproximatePoint Near;
    };

    TPointRef ring_[2];
    TPointRef tail_[3];
    size_t n_ = 0;
    TKeptNear near_[kKeptNear];
    size_t nextNear_ = 0;
};

} // namespace

void SetConvexGridTurns(bool on) {
    sConvexGridTurns = on;
}

void SetConvexKeptApproximations(bool on) {
    sConvexKeptApproximations = on;
}

void SetMeasureDoublesKept(bool on) {
    sMeasureDoublesKept = on;
}

void SetMeasureRunsWalked(bool on) {
    sMeasureRunsWalked = on;
}

bool IsConvex(const TGraphCell* region) {
    TBoundaryPointWalk walk(region);
    TPointRef a, b;
    TEdgeRef step;
    TConvexityTest test;
    while (walk.Next(a, b, step)) {
        if (test.Empty() && !test.Add(a))
            return false;
        if (!test.Add(b))
            return false;
    }
    return test.Finish();
}

namespace {

// What the steps of a region's ring add up to, a step at a time: twice its area, the bounds of
// its perimeter (RegionPerimeter's differences: its step length lies between the two) and
// whether every turn so far keeps it convex.
struct TStepSums {
    double Sum = 0;
    double Low = 0, High = 0;
    TConvexityTest Test;
    bool Convex = true;

    void Add(const TPointRef& a, double ax, double ay, const TPointRef& b, double bx, double by,
             bool bounded) {
        Sum += ax * by - bx * ay;
        if (bounded) {
            const double dx = std::fabs(bx - ax), dy = std::fabs(by - ay);
            Low += std::max(dx, dy);
            High += dx + dy;
        }
        if (Convex)
            Convex = (!Test.Empty() || Test.Add(a)) && Test.Add(b);
    }
    // The area, with convex and the bounds (where wanted) set.
    double Finish(bool& convex, TPerimeterBounds* bounds) {
        convex = Convex && Test.Finish();
        if (bounds) {
            bounds->Low = Low;
            bounds->High = High;
            bounds->Valid = true;
        }
        return Sum / 2;
    }
};

// RegionAreaAndConvexity of a region without holes from its ring's points as VisitRingPoints
// gives them: the steps' sum, bounds and turns as the walk's steps give them, in the same order.
double HolelessAreaAndConvexityByRuns(const TGraphCell* cell, bool& convex,
                                      TPerimeterBounds* bounds) {
    TStepSums sums;
    bool havePrevious = false;
    TPointRef previous;
    double ax = 0, ay = 0;
    const auto take = [&](const TPointRef& b, double bx, double by) {
        if (!havePrevious) {
            havePrevious = true;
            previous = b;
            ax = bx;
            ay = by;
            return;
        }
        sums.Add(previous, ax, ay, b, bx, by, bounds != nullptr);
        previous = b;
        ax = bx;
        ay = by;
    };
    VisitRingPoints(
        cell,
        [&](const TPointRef& p, TEdge*, bool, int32_t) { take(p, ToDoubleX(p), ToDoubleY(p)); },
        [&](const TGridPoint* from, int32_t count, int32_t step, TEdge*, bool, int32_t) {
            for (int32_t k = 0; k < count; ++k, from += step)
                take(TPointRef(*from), double(from->x), double(from->y));
        });
    return sums.Finish(convex, bounds);
}

double HolelessAreaAndConvexity(const TGraphCell* cell, bool& convex, TPerimeterBounds* bounds);

} // namespace

double RegionAreaAndConvexity(const TGraphCell* cell, bool& convex, TPerimeterBounds* bounds) {
    if (bounds)
        *bounds = TPerimeterBounds();
    if (!cell || !cell->IsRegion() || cell->FirstHole) {
        convex = false;
        return RegionArea(cell);
    }
    if (!sMeasureRunsWalked)
        return HolelessAreaAndConvexity(cell, convex, bounds);
    const double area = HolelessAreaAndConvexityByRuns(cell, convex, bounds);
#ifndef NDEBUG
    bool walkedConvex = false;
    TPerimeterBounds walkedBounds;
    const double walked =
        HolelessAreaAndConvexity(cell, walkedConvex, bounds ? &walkedBounds : nullptr);
    assert(std::memcmp(&walked, &area, sizeof area) == 0 && walkedConvex == convex);
    assert(!bounds || (std::memcmp(&walkedBounds.Low, &bounds->Low, sizeof(double)) == 0 &&
                       std::memcmp(&walkedBounds.High, &bounds->High, sizeof(double)) == 0));
#endif
    return area;
}

namespace {

double HolelessAreaAndConvexity(const TGraphCell* cell, bool& convex, TPerimeterBounds* bounds) {
    // Without holes both walk the outer ring alone: one walk, the same sum in the same order,
    // the same turns until the first clockwise one; RegionPerimeter walks that ring as well.
    TBoundaryPointWalk walk(cell);
    TPointRef a, b;
    TEdgeRef step;
    TStepSums sums;
    // A walk without a window starts each step at the point it ended the step before at: that
    // point's doubles are kept for it.
    bool kept = false;
    double keptX = 0, keptY = 0;
    while (walk.Next(a, b, step)) {
        double ax, ay;
        if (kept) {
            assert(ToDoubleX(a) == keptX && ToDoubleY(a) == keptY);
            ax = keptX;
            ay = keptY;
        } else {
            ax = ToDoubleX(a);
            ay = ToDoubleY(a);
        }
        const double bx = ToDoubleX(b), by = ToDoubleY(b);
        kept = sMeasureDoublesKept;
        keptX = bx;
        keptY = by;
        sums.Add(a, ax, ay, b, bx, by, bounds != nullptr);
    }
    return sums.Finish(convex, bounds);
}

} // namespace

bool TGraphCell::FindExtremes(TExtremes& out) const {
    if (!IsRegion() || FirstHole || !Edge || IsOuter() || !IsConvex(this))
        return false;
    TBoundaryPointWalk walk(this);
    TPointRef a, b;
    TEdgeRef step;
    bool any = false;
    // Slot k holds the extreme of one direction; `sign` turns "greatest" into "smallest" and
    // `byY` picks the coordinate that decides the extreme.
    auto consider = [&](int k, bool byY, int sign) {
        TPointRef* ends = out.Points + k;
        TEdgeRef* refs = out.Refs + k;
        const int32_t c = sign * (byY ? CompareY(b, ends[0]) : CompareX(b, ends[0]));
        if (c > 0) {
            ends[0] = ends[1] = b;
            refs[0] = refs[1] = step;
            return;
        }
        if (c < 0)
            return;
        if ((byY ? CompareX(b, ends[0]) : CompareY(b, ends[0])) < 0) {
            ends[0] = b;
            refs[0] = step;
        }
        if ((byY ? CompareX(b, ends[1]) : CompareY(b, ends[1])) > 0) {
            ends[1] = b;
            refs[1] = step;
        }
    };
    while (walk.Next(a, b, step)) {
        if (!any) {
            for (int k = 0; k < 8; ++k) {
                out.Points[k] = b;
                out.Refs[k] = step;
            }
            any = true;
            continue;
        }
        consider(TExtremes::kTop, true, 1);
        consider(TExtremes::kBottom, true, -1);
        consider(TExtremes::kRight, false, 1);
        consider(TExtremes::kLeft, false, -1);
    }
    return any;
}

ADT::TBoxTree& BoxTreeForQuery(TGraph& graph) {
    TGraphEdgeList& edges = *graph.Edges;
    if (!edges.BoxTree) {
        edges.BuildBoxTree();
        edges.ModCount = 0;
        edges.BoxTree->Rebuild();
    } else if (edges.ModCount > 5 && edges.BoxTree->BalanceRatio() < 0.7) {
        edges.ModCount = 0;
        edges.BoxTree->Rebuild();
    }
    return *edges.BoxTree;
}

} // namespace GeoMapper
