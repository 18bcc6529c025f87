#include "graphics/planarmap/GMNarrowPassage.h"

#include "graphics/geometry/GMPredicateCounts.h"
#include "graphics/geometry/GMRational.h"
#include "graphics/geometry/GMSweepPoint.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMRegionMeasures.h"
#include "graphics/planarmap/GMRegionWalkInline.h"

#include "graphics/geometry/ADTBoxTree.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include <cassert>
#include <cmath>

namespace GeoMapper {

namespace {

double Distance(const TPointRef& p, const TPointRef& q) {
    return std::hypot(ToDoubleX(p) - ToDoubleX(q), ToDoubleY(p) - ToDoubleY(q));
}

const void* PointAddress(const TPointRef& p) {
    return p.IsGrid() ? static_cast<const void*>(&p.Grid()) : static_cast<const void*>(&p.Exact());
}

// Segment lengths along a walk: the doubles of the last head, the next tail as a rule, are
// kept instead of being converted again.
class TLengthWalk {
public:
    double SegmentLength(const TEdgeRef& r) {
        TPointRef tail, head;
        if (!r.Ends(tail, head))
            return 0.0;
        double tx, ty;
        if (Address_ && PointAddress(tail) == Address_) {
            tx = X_;
            ty = Y_;
        } else {
            tx = ToDoubleX(tail);
            ty = ToDoubleY(tail);
        }
        Address_ = PointAddress(head);
        X_ = ToDoubleX(head);
        Y_ = ToDoubleY(head);
        return std::hypot(tx - X_, ty - Y_);
    }

private:
    const void* Address_ = nullptr;
    double X_ = 0, Y_ = 0;
};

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
    TLengthWalk lengths;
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
        s += lengths.SegmentLength(n);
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

namespace GeoMapper {

namespace {

bool Same(const TPointRef& a, const TPointRef& b) {
    return CompareSweepOrder(a, b) == 0;
}

TExactSegment Ray(const TExactPoint& p, const TBigInt& dx, const TBigInt& dy) {
    return TExactSegment{p, TExactPoint(p.X + dx * p.W, p.Y + dy * p.W, p.W)};
}

constexpr int64_t kRayCoordinateLimit = (int64_t(1) << 28) - 2;
constexpr int64_t kRayDirectionLimit = (int64_t(1) << 28) - 1;

bool FitsDirection(const TBigInt& v) {
    return v > -kRayDirectionLimit && v < kRayDirectionLimit;
}

// A normal ray of a corner: a grid segment when the corner and the directions are small enough
// for every side test to stay in 64 bits, else exact.
struct TRay {
    bool Grid = false;
    TGridSegment G;
    TExactSegment E;
    // The exact ray's ends as doubles, made once for all its side tests.
    TApproximatePoint Start, End;

    void SetExact(TExactSegment e) {
        E = std::move(e);
        Start = Approximate(TPointRef(E.start));
        End = Approximate(TPointRef(E.end));
    }

    int32_t Side(const TPointRef& q, const TApproximatePoint& aq) const {
        if (Grid) {
            if (q.IsGrid()) {
                ++RaySideCounts().Fast;
                return SideOfSegment(G, q.Grid());
            }
            ++RaySideCounts().Exact;
            return SideOfSegment(G, q, aq);
        }
        ++RaySideCounts().Exact;
        return SideOfSegment(E, Start, End, q, aq);
    }
    int32_t Crossing(const TExactSegment& s, TRational& t) const {
        return Grid ? RayCrossingParameter(s, G, t) : RayCrossingParameter(s, E, t);
    }
};

bool PreviousRef(const TEdgeRef& e, TEdgeRef& prev) {
    TPointRef t, h;
    return e.Prev(t, h, prev);
}

bool NextRef(const TEdgeRef& e, TEdgeRef& next) {
    TPointRef t, h;
    return e.Next(t, h, next);
}

TPointRef TailOf(const TEdgeRef& e) {
    TPointRef t;
    e.Tail(t);
    return t;
}

TPointRef HeadOf(const TEdgeRef& e) {
    TPointRef h;
    e.Head(h);
    return h;
}

const TGraphCell* CellOf(const TEdgeRef& e) {
    return e.Edge ? e.Edge->Sides[e.Forward ? 1 : 0].Cell : nullptr;
}

// A vertex of a region's boundary with what the searches read of it again and again: its
// correctly rounded doubles (also usable by the predicates' filters when in their range) and
// the integers below and above each coordinate.
struct TNarrowVertex {
    TApproximatePoint Near;
    int32_t LowX = 0, HighX = 0, LowY = 0, HighY = 0;
};

bool NarrowSegmentOutside(const TPointRef& p, const TPointRef& q, int64_t lo, int64_t hi, bool x) {
    auto cmp = [&](const TPointRef& r, int64_t v) {
        const int32_t c32 = int32_t(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
        return x ? CompareX(r, c32) : CompareY(r, c32);
    };
    return (cmp(p, lo) < 0 && cmp(q, lo) < 0) || (cmp(p, hi) > 0 && cmp(q, hi) > 0);
}

int32_t NarrowSegmentClamp(int64_t v) {
    return int32_t(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
}

// Integer bounds that hold the coordinate: floor and ceiling of an exact one.
void NarrowSegmentBounds(const TPointRef& p, bool x, int32_t& low, int32_t& high,
                         const TApproximatePoint& near) {
    if (p.IsGrid()) {
        low = high = x ? p.Grid().x : p.Grid().y;
        return;
    }
    // The filters' approximation is within 2^-51 of the value's magnitude: where that interval
    // holds no integer it gives both bounds.
    if (near.Valid) {
        const double v = x ? near.x : near.y;
        const double slack = std::fabs(v) * 0x1p-50;
        const double below = std::floor(v - slack), above = std::floor(v + slack);
        if (std::fabs(v) < 0x1p30 && below == above && below != v - slack) {
            low = int32_t(below);
            high = int32_t(below) + 1;
            return;
        }
    }
    const TExactPoint& e = p.Exact();
    const TRational v(x ? e.X : e.Y, e.W);
    low = ToInt32(TRational::Floor(v));
    high = ToInt32(TRational::Ceiling(v));
}

// Doubles of a vertex for the filters and for search boxes: the filters' approximations, or the
// correctly rounded values (unusable by the filters) where those are out of range.
TApproximatePoint NarrowNearOf(const TPointRef& p) {
    TApproximatePoint a = Approximate(p);
    if (!a.Valid) {
        a.x = ToDoubleX(p);
        a.y = ToDoubleY(p);
    }
    return a;
}

TNarrowVertex NarrowVertexOf(const TPointRef& p) {
    TNarrowVertex v;
    if (p.IsGrid()) {
        // As below: the point's own doubles, exact, and its coordinates as both bounds.
        const TGridPoint& g = p.Grid();
        v.Near.x = double(g.x);
        v.Near.y = double(g.y);
        v.Near.Valid = v.Near.Exact = true;
        v.LowX = v.HighX = g.x;
        v.LowY = v.HighY = g.y;
        return v;
    }
    v.Near = NarrowNearOf(p);
    NarrowSegmentBounds(p, true, v.LowX, v.HighX, v.Near);
    NarrowSegmentBounds(p, false, v.LowY, v.HighY, v.Near);
    return v;
}

// Whether both refer to the same stored point (then everything read of one holds for the other).
bool SamePointRecord(const TPointRef& a, const TPointRef& b) {
    if (a.IsGrid() || b.IsGrid())
        return a.IsGrid() && b.IsGrid() && &a.Grid() == &b.Grid();
    return !a.IsEmpty() && !b.IsEmpty() && &a.Exact() == &b.Exact();
}

// The integer bounds answer the box test exactly: for an integer n, v < n exactly when
// floor(v) < n and v > n exactly when ceil(v) > n. Bounds at the ends of the 32-bit range may
// be saturated: those take the exact comparisons.
bool NarrowVertexOutside(const TNarrowVertex& p, const TNarrowVertex& q, const TPointRef& pr,
                         const TPointRef& qr, int64_t lo, int64_t hi, bool x) {
    const auto saturated = [](int32_t v) { return v == INT32_MIN || v == INT32_MAX; };
    const int32_t pl = x ? p.LowX : p.LowY, ph = x ? p.HighX : p.HighY;
    const int32_t ql = x ? q.LowX : q.LowY, qh = x ? q.HighX : q.HighY;
    if (saturated(pl) || saturated(ph) || saturated(ql) || saturated(qh))
        return NarrowSegmentOutside(pr, qr, lo, hi, x);
    const int64_t l = NarrowSegmentClamp(lo), h = NarrowSegmentClamp(hi);
    return (pl < l && ql < l) || (ph > h && qh > h);
}

bool sSegmentsInPlace = true;
bool sTreesKept = true;
bool sBridgeEndsScreened = true;
bool sMissesCounted = true;
bool sIndexBuffersKept = true;
bool sSegmentsOverwritten = true;
bool sCornersFromSteps = true;
bool sOwnStepsMeet = true;
bool sWalkInline = true;
bool sWalkByRuns = true;

} // namespace

// A box tree over the segments of one search and the boxes it was made with, by entry; and for a
// later search, the runs of its segments placed under the entries.
class TNarrowKeptTree {
public:
    std::unique_ptr<ADT::TBoxTree> Tree;
    std::vector<ADT::TIntBoxBounds> Boxes;
    TNarrowPlacement Placed;
};

bool TNarrowPlacement::Place(const std::vector<ADT::TIntBoxBounds>& entries,
                             const ADT::TIntBoxBounds* boxes, size_t n) {
    const size_t m = entries.size();
    if (m == 0 || n == 0 || n > UINT32_MAX)
        return false;
    const auto holds = [](const ADT::TIntBoxBounds& outer, const ADT::TIntBoxBounds& inner) {
        return outer.x0 <= inner.x0 && inner.x1 <= outer.x1 && outer.y0 <= inner.y0 &&
               inner.y1 <= outer.y1;
    };
    const auto same = [](const ADT::TIntBoxBounds& u, const ADT::TIntBoxBounds& v) {
        return u.x0 == v.x0 && u.x1 == v.x1 && u.y0 == v.y0 && u.y1 == v.y1;
    };
    Extra.clear();
    // The first entry whose box and the next one's are the first two segments', else the
    // first whose box is the first's (boxes may repeat along a boundary).
    size_t j = 0;
    while (j < m && !(same(entries[j], boxes[0]) &&
                      (n < 2 || same(entries[j + 1 == m ? 0 : j + 1], boxes[1]))))
        ++j;
    if (j == m) {
        j = 0;
        while (j < m && !same(entries[j], boxes[0]))
            ++j;
    }
    if (j == m && n >= 2) {
        // A walk that starts inside a segment: its second box is the next segment's.
        size_t k = 0;
        while (k < m && !same(entries[k], boxes[1]))
            ++k;
        const size_t before = k == 0 ? m - 1 : k - 1;
        if (k < m && holds(entries[before], boxes[0]))
            j = before;
    }
    if (j == m) {
        j = 0;
        while (j < m && !holds(entries[j], boxes[0]))
            ++j;
        if (j == m)
            return false;
    }
    First.assign(m, 0);
    Count.assign(m, 0);
    // Entries passed (j among them once taken); whether entry j takes no more.
    size_t passed = 0;
    bool closed = false;
    ADT::TIntBoxBounds made{};
    const auto at = [&](size_t k) { return j + k < m ? j + k : j + k - m; };
    for (size_t i = 0; i < n; ++i) {
        const ADT::TIntBoxBounds& b = boxes[i];
        // The entry ahead that takes the segment: 0 for j itself, m for none.
        size_t step = m;
        const size_t left = m - passed;
        const bool fresh = Count[j] == 0;
        const bool nextIsIt = left >= 2 && same(entries[at(1)], b);
        if ((fresh && same(entries[j], b)) ||
            ((fresh || !closed) && Count[j] < kMostPerEntry && holds(entries[j], b) && !nextIsIt)) {
            step = 0;
        } else {
            const size_t near = std::min<size_t>(left, kLookAhead + 1);
            for (size_t k = 1; k < near && step == m; ++k)
                if (same(entries[at(k)], b))
                    step = k;
            for (size_t k = 1; k < near && step == m; ++k)
                if (holds(entries[at(k)], b))
                    step = k;
            for (size_t k = near; k < left && step == m; ++k)
                if (same(entries[at(k)], b))
                    step = k;
        }
        if (step == m) {
            if (Extra.size() == kMostExtra)
                return false;
            Extra.push_back(uint32_t(i));
            // An entry's run is whole: the entry at hand takes no more after it.
            closed = true;
            continue;
        }
        if (step > 0) {
            passed += step;
            j = at(step);
            closed = false;
        }
        if (Count[j] == kMostPerEntry) {
            if (Extra.size() == kMostExtra)
                return false;
            Extra.push_back(uint32_t(i));
            closed = true;
            continue;
        }
        if (Count[j]++ == 0) {
            First[j] = uint32_t(i);
            made = b;
        } else {
            made = {std::min(made.x0, b.x0), std::max(made.x1, b.x1), std::min(made.y0, b.y0),
                    std::max(made.y1, b.y1)};
        }
        closed = same(made, entries[j]);
    }
    return true;
}

TNarrowKept::TNarrowKept() = default;
TNarrowKept::~TNarrowKept() = default;

void TNarrowKept::Keep(std::unique_ptr<TNarrowKeptTree> tree) {
    Tree_ = std::move(tree);
}

namespace {

// The segments of a region's contours (the outer one always included) in walk order, each with
// an integer box that holds it. Large regions also get a box tree over the segments' integer boxes,
// so that a search near one corner meets only the segments near it instead of the whole boundary;
// the segments met are still visited in walk order and pass the same exact box test, so every
// answer stays the same.
class TNarrowSegmentIndex {
public:
    struct TSegment {
        TPointRef Tail, Head;
        TEdgeRef Step;
        TNarrowVertex TailV, HeadV;
        ADT::TIntBoxBounds Box;
        // The contour, counted as TRegionPointWalk counts them with the outer one walked.
        int32_t Contour = 0;
    };

    // The segments alone; the box tree waits for BuildTree.
    explicit TNarrowSegmentIndex(const TGraphCell* region) {
        const bool overwritten = sSegmentsInPlace && sSegmentsOverwritten;
        if (sIndexBuffersKept) {
            // The last index's room, where no other index holds it now: the lists start empty
            // all the same, or the segments are written over the last index's.
            TKeptBuffers& kept = KeptBuffers();
            Segments_ = std::move(kept.Segments);
            Boxes_ = std::move(kept.Boxes);
            if (!overwritten)
                Segments_.clear();
            Boxes_.clear();
        }
        // Regions of a few dozen segments are the rule: they grow the vector once.
        Segments_.reserve(kTreeFrom);
        if (overwritten && sWalkInline && sWalkByRuns) {
            TakeSegmentsByRuns(region);
#ifndef NDEBUG
            // The region walk's steps, one by one.
            TRegionPointWalk walk(region, true);
            TPointRef tail, head;
            TEdgeRef step;
            size_t k = 0;
            while (walk.Next(tail, head, step)) {
                assert(k < Segments_.size());
                const TSegment& s = Segments_[k++];
                assert(SamePointRecord(tail, s.Tail) && SamePointRecord(head, s.Head));
                assert(step == s.Step && walk.Contour() == s.Contour);
            }
            assert(k == Segments_.size());
#endif
        } else {
            TRegionPointWalk walk(region, true);
            if (overwritten && sWalkInline)
                TakeSegmentsOverwriting<true>(walk);
            else if (overwritten)
                TakeSegmentsOverwriting<false>(walk);
            else if (sSegmentsInPlace)
                TakeSegmentsInPlace(walk);
            else
                TakeSegments(walk);
        }
        const size_t n = Segments_.size();
        Boxes_.resize(4 * n);
        for (size_t i = 0; i < n; ++i) {
            const ADT::TIntBoxBounds& b = Segments_[i].Box;
            Boxes_[i] = b.x0;
            Boxes_[n + i] = b.x1;
            Boxes_[2 * n + i] = b.y0;
            Boxes_[3 * n + i] = b.y1;
        }
    }

    // The contour, vertices and box of the segment the walk just gave, after `before` (the
    // segment ahead of it in the list, if any). Along a ring each step starts at the very point
    // the step before ended at, whose vertex is then taken from it.
    void Describe(TSegment& s, const TRegionPointWalk& walk, const TSegment* before) const {
        Describe(s, walk.Contour(), before);
    }
    void Describe(TSegment& s, int32_t contour, const TSegment* before) const {
        s.Contour = contour;
        s.TailV = before && SamePointRecord(before->Head, s.Tail) ? before->HeadV
                                                                  : NarrowVertexOf(s.Tail);
        s.HeadV = NarrowVertexOf(s.Head);
        s.Box.x0 = std::min(s.TailV.LowX, s.HeadV.LowX);
        s.Box.x1 = std::max(s.TailV.HighX, s.HeadV.HighX);
        s.Box.y0 = std::min(s.TailV.LowY, s.HeadV.LowY);
        s.Box.y1 = std::max(s.TailV.HighY, s.HeadV.HighY);
    }

    // Each segment made in its own place at the end of the list, its vertices read there.
    void TakeSegmentsInPlace(TRegionPointWalk& walk) {
        for (;;) {
            TSegment& s = Segments_.emplace_back();
            if (!walk.Next(s.Tail, s.Head, s.Step)) {
                Segments_.pop_back();
                return;
            }
            const size_t count = Segments_.size();
            Describe(s, walk, count > 1 ? &Segments_[count - 2] : nullptr);
        }
    }

    // Each segment written over the list's segment of its place, made at the end only past the
    // list's end, and the list cut after the last: the walk's three fields and every field
    // Describe sets are all a segment holds, so each comes out as made in place. The walk's steps
    // are taken inline, or through its call per step.
    template <bool kInline>
    void TakeSegmentsOverwriting(TRegionPointWalk& walk) {
        size_t count = 0;
        for (;; ++count) {
            if (count == Segments_.size())
                Segments_.emplace_back();
            TSegment& s = Segments_[count];
            if (!(kInline ? walk.NextInline(s.Tail, s.Head, s.Step)
                          : walk.Next(s.Tail, s.Head, s.Step)))
                break;
            Describe(s, walk, count > 0 ? &Segments_[count - 1] : nullptr);
        }
        Segments_.resize(count);
    }

    // As TakeSegmentsOverwriting, the steps taken from the runs of chain points along each edge
    // of the region's contours (the outer one, then each hole) as VisitRingPoints gives them,
    // rather than from the region walk a point at a time: the same steps in the same order.
    void TakeSegmentsByRuns(const TGraphCell* region) {
        size_t count = 0;
        int32_t contour = 0;
        bool havePrevious = false;
        TPointRef previous;
        const auto take = [&](const TPointRef& p, TEdge* edge, bool forward, int32_t index) {
            if (!havePrevious) {
                havePrevious = true;
                previous = p;
                return;
            }
            if (count == Segments_.size())
                Segments_.emplace_back();
            TSegment& s = Segments_[count];
            s.Tail = previous;
            s.Head = p;
            s.Step = TEdgeRef(edge, forward ? index - 1 : index, forward);
            Describe(s, contour, count > 0 ? &Segments_[count - 1] : nullptr);
            ++count;
            previous = p;
        };
        const auto run = [&](const TGridPoint* from, int32_t n, int32_t step, TEdge* edge,
                             bool forward, int32_t index) {
            for (int32_t k = 0; k < n; ++k, from += step, index += step)
                take(TPointRef(*from), edge, forward, index);
        };
        VisitRingPoints(region, take, run);
        for (const TGraphCell* h = region ? region->FirstHole : nullptr; h; h = h->NextHole) {
            ++contour;
            havePrevious = false;
            VisitRingPoints(h, take, run);
        }
        Segments_.resize(count);
    }

    // Each segment made in one record and copied to the end of the list.
    void TakeSegments(TRegionPointWalk& walk) {
        TSegment s;
        while (walk.Next(s.Tail, s.Head, s.Step)) {
            Describe(s, walk, Segments_.empty() ? nullptr : &Segments_.back());
            Segments_.push_back(s);
        }
    }

    // The room goes back for the next index, unless it has grown past a large region's.
    ~TNarrowSegmentIndex() {
        if (!sIndexBuffersKept || Segments_.capacity() > kKeptAtMost)
            return;
        TKeptBuffers& kept = KeptBuffers();
        kept.Segments = std::move(Segments_);
        kept.Boxes = std::move(Boxes_);
    }
    TNarrowSegmentIndex(const TNarrowSegmentIndex&) = delete;
    TNarrowSegmentIndex& operator=(const TNarrowSegmentIndex&) = delete;

    const std::vector<TSegment>& Segments() const {
        return Segments_;
    }

    // Made once, for large regions only; the searches give the same answers with it or without.
    // With `kept`, the tree a search before made is taken where this list's boxes can be placed
    // under its entries, and a tree made here is kept for the searches after.
    void BuildTree(TNarrowKept* kept = nullptr) {
        if (Tree_ || Segments_.size() < kTreeFrom)
            return;
        MakeOrTakeTree(kept);
    }

    // Made out of line: most regions never need a tree, and the searches' loop stays as lean.
    [[gnu::noinline]] void MakeOrTakeTree(TNarrowKept* kept) {
        const size_t n = Segments_.size();
        if (sTreesKept && kept) {
            TNarrowKeptTree* old = kept->Tree();
            if (old) {
                std::vector<ADT::TIntBoxBounds> boxes(n);
                for (size_t i = 0; i < n; ++i)
                    boxes[i] = Segments_[i].Box;
                if (old->Placed.Place(old->Boxes, boxes.data(), n)) {
                    ++NarrowTreeCounts().Kept;
                    Tree_ = old->Tree.get();
                    Placed_ = &old->Placed;
                    return;
                }
            }
            auto made = std::make_unique<TNarrowKeptTree>();
            made->Tree = MakeTree();
            made->Boxes.resize(n);
            for (size_t i = 0; i < n; ++i)
                made->Boxes[i] = Segments_[i].Box;
            Tree_ = made->Tree.get();
            kept->Keep(std::move(made));
            return;
        }
        OwnTree_ = MakeTree();
        Tree_ = OwnTree_.get();
    }

    std::unique_ptr<ADT::TBoxTree> MakeTree() const {
        ++NarrowTreeCounts().Made;
        auto tree = std::make_unique<ADT::TBoxTree>();
        for (size_t i = 0; i < Segments_.size(); ++i)
            tree->Insert(Segments_[i].Box, reinterpret_cast<void*>(uintptr_t(i)));
        tree->Rebuild();
        return tree;
    }

    // Every segment within the box, in walk order, until `visit` answers false. The box tree
    // allows one query at a time: the query is over before the first visit, so visits may
    // search again.
    template <class F>
    void ForEachNear(int64_t x0, int64_t x1, int64_t y0, int64_t y1, F&& visit) const {
        const ADT::TIntBoxBounds box{NarrowSegmentClamp(x0), NarrowSegmentClamp(x1),
                                     NarrowSegmentClamp(y0), NarrowSegmentClamp(y1)};
        // The integer boxes hold the segments, so one that misses the box is outside it; the
        // others take the exact test.
        const auto meets = [&](const TSegment& s) {
            return !(s.Box.x1 < box.x0 || s.Box.x0 > box.x1 || s.Box.y1 < box.y0 ||
                     s.Box.y0 > box.y1);
        };
        const auto inside = [&](const TSegment& s) {
            return !NarrowVertexOutside(s.TailV, s.HeadV, s.Tail, s.Head, x0, x1, true) &&
                   !NarrowVertexOutside(s.TailV, s.HeadV, s.Tail, s.Head, y0, y1, false);
        };
        if (!Tree_) {
            // Most searches meet a few segments of the whole boundary: the box tests run over
            // the boxes' own arrays a block at a time, and the segments met go on in walk order.
            const size_t n = Segments_.size();
            const int32_t bx0 = box.x0, bx1 = box.x1, by0 = box.y0, by1 = box.y1;
            for (size_t base = 0; base < n; base += kBlock) {
                const size_t count = std::min(kBlock, n - base);
                const int32_t* __restrict sx0 = Boxes_.data() + base;
                const int32_t* __restrict sx1 = sx0 + n;
                const int32_t* __restrict sy0 = sx1 + n;
                const int32_t* __restrict sy1 = sy0 + n;
                // Whole words of flags, the tail past `count` clear.
                alignas(8) uint8_t met[kBlock] = {};
                for (size_t j = 0; j < count; ++j)
                    met[j] = uint8_t((sx1[j] >= bx0) & (sx0[j] <= bx1) & (sy1[j] >= by0) &
                                     (sy0[j] <= by1));
                for (size_t w = 0; w < count; w += 8) {
                    uint64_t word;
                    std::memcpy(&word, met + w, sizeof word);
                    if (!word)
                        continue;
                    for (size_t j = w; j < w + 8 && j < count; ++j) {
                        if (!met[j])
                            continue;
                        const TSegment& s = Segments_[base + j];
                        if (inside(s) && !visit(s.Tail, s.Head, s.Step, s.TailV.Near, s.HeadV.Near))
                            return;
                    }
                }
            }
            return;
        }
        std::vector<uint32_t> hits;
        const ADT::TBoxTree::TQueryHandle query = Tree_->BeginQuery(box);
        while (const ADT::TBoxTree::TNode* node = Tree_->Next(query)) {
            const uint32_t entry = uint32_t(reinterpret_cast<uintptr_t>(node->Payload));
            if (!Placed_) {
                hits.push_back(entry);
                continue;
            }
            // The segments placed under the entry; the box test below takes those it misses.
            const uint32_t first = Placed_->First[entry], count = Placed_->Count[entry];
            for (uint32_t k = 0; k < count; ++k)
                hits.push_back(first + k);
        }
        Tree_->EndQuery(query);
        if (Placed_)
            hits.insert(hits.end(), Placed_->Extra.begin(), Placed_->Extra.end());
        std::sort(hits.begin(), hits.end());
        // The segments whose boxes meet the box, counted and their walk positions folded in
        // order, once per query.
        uint64_t met = 0, digest = 0;
        for (const uint32_t i : hits) {
            const TSegment& s = Segments_[i];
            if (!meets(s))
                continue;
            ++met;
            digest = digest * 1000003u + i + 1;
            if (inside(s) && !visit(s.Tail, s.Head, s.Step, s.TailV.Near, s.HeadV.Near))
                break;
        }
        TNarrowTreeCounts& counts = NarrowTreeCounts();
        counts.Met += met;
        counts.MetDigest = counts.MetDigest * 998244353u + digest;
    }

    // For a plain index (no tree): whether no box but those of segments `i` and `j` (SIZE_MAX
    // for none) meets the box x0..x1, y0..y1, where a search finds no other segment either.
    // False for an index with a tree, which the boxes are not scanned for. Segments i and j end
    // at a grid point which the box holds where `held`, and their boxes hold it: each of theirs
    // meets the box then.
    bool OnlyTheseNear(size_t i, size_t j, int64_t x0, int64_t x1, int64_t y0, int64_t y1,
                       bool held) const {
        const size_t n = Segments_.size();
        if (Tree_ || n >= kTreeFrom)
            return false;
        const int32_t bx0 = NarrowSegmentClamp(x0), bx1 = NarrowSegmentClamp(x1);
        const int32_t by0 = NarrowSegmentClamp(y0), by1 = NarrowSegmentClamp(y1);
        const int32_t* __restrict sx0 = Boxes_.data();
        const int32_t* __restrict sx1 = sx0 + n;
        const int32_t* __restrict sy0 = sx1 + n;
        const int32_t* __restrict sy1 = sy0 + n;
        const auto meets = [&](size_t k) {
            return int32_t((sx1[k] >= bx0) & (sx0[k] <= bx1) & (sy1[k] >= by0) & (sy0[k] <= by1));
        };
        // All boxes counted at once (a loop the compiler runs several boxes a step), the two
        // segments' own taken off again.
        int32_t met = 0;
        if (sMissesCounted) {
            // The boxes that miss it counted instead: a box misses where any of four comparisons
            // holds, their or taken with no negations.
            int32_t missed = 0;
            for (size_t k = 0; k < n; ++k)
                missed +=
                    int32_t((sx1[k] < bx0) | (sx0[k] > bx1) | (sy1[k] < by0) | (sy0[k] > by1));
            met = int32_t(n) - missed;
        } else {
            for (size_t k = 0; k < n; ++k)
                met += meets(k);
        }
        if (sOwnStepsMeet && held) {
            assert((i >= n || meets(i)) && (j >= n || meets(j)));
            met -= int32_t(i < n) + int32_t(j < n && j != i);
        } else {
            if (i < n)
                met -= meets(i);
            if (j < n && j != i)
                met -= meets(j);
        }
        return met == 0;
    }

private:
    // Below this many segments a plain pass costs less than building the tree.
    static constexpr size_t kTreeFrom = 64;
    // The most segments whose room is kept for the next index of the thread.
    static constexpr size_t kKeptAtMost = 4096;

    struct TKeptBuffers {
        std::vector<TSegment> Segments;
        std::vector<int32_t> Boxes;
    };
    static TKeptBuffers& KeptBuffers() {
        static thread_local TKeptBuffers kept;
        return kept;
    }
    static constexpr size_t kBlock = 64;

    std::vector<TSegment> Segments_;
    // The segments' boxes for the plain pass, coordinate by coordinate: every x0, then every
    // x1, y0 and y1.
    std::vector<int32_t> Boxes_;
    // The tree the searches query: this index's own, or one kept from a search before, with the
    // runs of this list's segments placed under its entries.
    ADT::TBoxTree* Tree_ = nullptr;
    std::unique_ptr<ADT::TBoxTree> OwnTree_;
    const TNarrowPlacement* Placed_ = nullptr;
};

// Every segment of the region's contours, the outer one always included, within a box: from the
// index when one is given, else by walking the contours.
template <class F>
void ForEachSegmentNear(const TGraphCell* region, const TNarrowSegmentIndex* index, int64_t x0,
                        int64_t x1, int64_t y0, int64_t y1, F&& visit) {
    if (index) {
        index->ForEachNear(x0, x1, y0, y1, visit);
        return;
    }
    TRegionPointWalk walk(region, true);
    TPointRef t, k;
    TEdgeRef c;
    while (walk.Next(t, k, c)) {
        if (NarrowSegmentOutside(t, k, x0, x1, true) || NarrowSegmentOutside(t, k, y0, y1, false))
            continue;
        if (!visit(t, k, c, NarrowNearOf(t), NarrowNearOf(k)))
            return;
    }
}

} // namespace

bool IsBridgeAdmissibleAtVertex(const TGraphCell*, const TEdgeRef& e, const TPointRef& a,
                                const TPointRef& b) {
    if (!Same(a, TailOf(e)))
        return false;
    TEdgeRef prev;
    if (!PreviousRef(e, prev))
        return false;
    const TPointRef n = HeadOf(e);
    const TPointRef q = TailOf(prev);
    if (TPointRef::InSector(a, n, b, q))
        return true;
    if (Same(q, n)) {
        TExactSegment own;
        e.ExactSegment(own);
        return !SameDirection(own, TExactSegment{ToExactPoint(a), ToExactPoint(b)});
    }
    return false;
}

bool IsBridgeAdmissibleInside(const TGraphCell*, const TEdgeRef& e, const TPointRef& a,
                              const TPointRef& b) {
    const TPointRef tail = TailOf(e), head = HeadOf(e);
    if (Same(a, tail) || Same(a, head))
        return false;
    // The cheapest of the conditions first.
    if (!(Orientation(tail, head, b) > 0))
        return false;
    TExactSegment own;
    if (!e.ExactSegment(own))
        return false;
    TExactPoint meet;
    const TExactPoint ea = ToExactPoint(a);
    if (IntersectSegments(own, TExactSegment{ea, ToExactPoint(b)}, meet) != 1)
        return false;
    return e.ContainsPoint(ea);
}

bool IsBridgeAdmissibleAt(const TGraphCell* region, const TEdgeRef& e, const TPointRef& a,
                          const TPointRef& b) {
    const TPointRef tail = TailOf(e), head = HeadOf(e);
    if (Same(a, head)) {
        TEdgeRef next;
        return NextRef(e, next) && IsBridgeAdmissibleAtVertex(region, next, a, b);
    }
    if (Same(a, tail))
        return IsBridgeAdmissibleAtVertex(region, e, a, b);
    return IsBridgeAdmissibleInside(region, e, a, b);
}

namespace {

// Whether the segments p-q and r-s are certainly apart: both ends of one lie strictly on one side
// of the other's line, as the filtered orientations tell (false where they cannot).
// 1 when the segments p-q and r-s are certainly apart (both ends of one strictly on one side of
// the other's line), -1 when they certainly cross at a point inside both (the ends of each
// strictly on either side of the other's line), 0 where the filtered orientations cannot tell.
int32_t NarrowSurelyApartOrCrossing(const TApproximatePoint& p, const TApproximatePoint& q,
                                    const TApproximatePoint& r, const TApproximatePoint& s) {
    const auto decided = [](int32_t v) { return v == 1 || v == -1; };
    // (q - p) x (r - p) is the turn p, q, r.
    const int32_t r1 = FilteredCrossSign(q, p, r, p), s1 = FilteredCrossSign(q, p, s, p);
    if (decided(r1) && r1 == s1)
        return 1;
    const int32_t p2 = FilteredCrossSign(s, r, p, r), q2 = FilteredCrossSign(s, r, q, r);
    if (decided(p2) && p2 == q2)
        return 1;
    return decided(r1) && decided(s1) && decided(p2) && decided(q2) && r1 != s1 && p2 != q2 ? -1
                                                                                            : 0;
}

// `inside`, when given, is a segment b lies strictly inside with a strictly off its line: the
// bridge meets it at b alone, so it is passed by without the exact intersection.
bool NarrowBridgeCrosses(const TGraphCell* region, const TNarrowSegmentIndex* index,
                         const TExactPoint& a, const TExactPoint& b,
                         const TEdgeRef* inside = nullptr) {
    const TApproximatePoint aa = NarrowNearOf(TPointRef(a)), ab = NarrowNearOf(TPointRef(b));
    const double ax = aa.x, ay = aa.y, bx = ab.x, by = ab.y;
    const TExactSegment bridge{a, b};
    // A bridge of zero length meets what lies around it as the exact evaluation answers for
    // points, which the sides of lines do not tell.
    const bool point = CompareSweepOrder(a, b) == 0;
    bool crosses = false;
    ForEachSegmentNear(
        region, index, int64_t(std::min(ax, bx)) - 2, int64_t(std::max(ax, bx)) + 2,
        int64_t(std::min(ay, by)) - 2, int64_t(std::max(ay, by)) + 2,
        [&](const TPointRef&, const TPointRef&, const TEdgeRef& c, const TApproximatePoint& at,
            const TApproximatePoint& ak) {
            // Most nearby segments are plainly apart from the bridge: doubles
            // tell those without the exact intersection.
            if (inside && c == *inside)
                return true;
            if (!point) {
                const int32_t apart = NarrowSurelyApartOrCrossing(aa, ab, at, ak);
                if (apart == 1)
                    return true;
                if (apart == -1) {
                    crosses = true;
                    return false;
                }
            }
            TExactSegment s;
            if (!c.ExactSegment(s))
                return true;
            // A segment that starts or ends where the bridge does, its other
            // end surely off the bridge's line, meets the bridge there alone.
            const auto endOnly = [&](const TExactPoint& end, const TExactPoint& other) {
                if (CompareSweepOrder(end, a) != 0 && CompareSweepOrder(end, b) != 0)
                    return false;
                const int32_t side = FilteredCrossSign(Approximate(TPointRef(other)), aa, ab, aa);
                return side == 1 || side == -1;
            };
            if (endOnly(s.start, s.end) || endOnly(s.end, s.start))
                return true;
            TExactPoint meet;
            const int32_t code = IntersectSegments(s, bridge, meet);
            if (code == 0)
                return true;
            if (code == 1 && (CompareSweepOrder(meet, a) == 0 || CompareSweepOrder(meet, b) == 0))
                return true;
            crosses = true;
            return false;
        });
    return crosses;
}

} // namespace

bool BridgeCrossesBoundary(const TGraphCell* region, const TExactPoint& a, const TExactPoint& b) {
    return NarrowBridgeCrosses(region, nullptr, a, b);
}

bool IsBridgeAdmissible(const TGraphCell* region, const TEdgeRef& eA, const TExactPoint& a,
                        const TEdgeRef& eB, const TExactPoint& b) {
    return IsBridgeAdmissibleAt(region, eA, a, b) && IsBridgeAdmissibleAt(region, eB, b, a) &&
           !BridgeCrossesBoundary(region, a, b);
}

TRaySideCounts& RaySideCounts() {
    static thread_local TRaySideCounts counts;
    return counts;
}

TNarrowTreeCounts& NarrowTreeCounts() {
    static thread_local TNarrowTreeCounts counts;
    return counts;
}

namespace {

// At least the value of a squared distance m >= 0: its correctly rounded double is within a
// factor 1 + 2^-53 of it.
double NarrowUpperBound(const TRational& m) {
    return TRational::ToDouble(m) * (1 + 0x1p-50);
}

// The error of a difference of two approximations, as in the filters of the predicates: at most
// h + 2^-52 |D| for the rounded difference D, h = 2^-50 times the greatest inexact magnitude.
double NarrowDifferenceSlack(const TApproximatePoint& p, const TApproximatePoint& q) {
    const double mp = p.Exact ? 0.0 : std::max(std::fabs(p.x), std::fabs(p.y));
    const double mq = q.Exact ? 0.0 : std::max(std::fabs(q.x), std::fabs(q.y));
    return 0x1p-50 * std::max(mp, mq);
}

// At most |p - q|^2 (0 where the approximations cannot tell): lower bounds of both
// differences, squared and summed in doubles (four roundings, allowed for by the factor
// 1 - 2^-48).
double NarrowLowerSquared(const TApproximatePoint& p, const TApproximatePoint& q) {
    if (!p.Valid || !q.Valid)
        return 0;
    const double h = NarrowDifferenceSlack(p, q);
    const double dx = std::max(0.0, std::fabs(q.x - p.x) * (1 - 0x1p-52) - h);
    const double dy = std::max(0.0, std::fabs(q.y - p.y) * (1 - 0x1p-52) - h);
    return (dx * dx + dy * dy) * (1 - 0x1p-48);
}

// At least |p - q|^2 (infinite where the approximations cannot tell), the same way.
double NarrowUpperSquared(const TApproximatePoint& p, const TApproximatePoint& q) {
    if (!p.Valid || !q.Valid)
        return HUGE_VAL;
    const double h = NarrowDifferenceSlack(p, q);
    const double dx = std::fabs(q.x - p.x) * (1 + 0x1p-52) + h;
    const double dy = std::fabs(q.y - p.y) * (1 + 0x1p-52) + h;
    const double v = (dx * dx + dy * dy) * (1 + 0x1p-48);
    return std::isfinite(v) ? v : HUGE_VAL;
}

// At most the squared distance from p to the line through s0 and s1 (0 where the approximations
// cannot tell): (|cross| - its bound)^2 over an upper bound of |s1 - s0|^2, with the roundings of
// these few steps allowed for by factors 1 +- 2^-48.
double NarrowLineLowerSquared(const TApproximatePoint& p, const TApproximatePoint& s0,
                              const TApproximatePoint& s1) {
    double cross, bound;
    if (!ApproximateCross(p, s0, s1, s0, cross, bound))
        return 0;
    const double c = std::fabs(cross) - bound;
    if (!(c > 0))
        return 0;
    const double h = NarrowDifferenceSlack(s0, s1);
    const double dx = std::fabs(s1.x - s0.x) * (1 + 0x1p-52) + h;
    const double dy = std::fabs(s1.y - s0.y) * (1 + 0x1p-52) + h;
    const double length = (dx * dx + dy * dy) * (1 + 0x1p-48);
    if (!(length > 0) || !std::isfinite(length))
        return 0;
    const double v = c * c / length * (1 - 0x1p-48);
    return std::isfinite(v) ? v : 0;
}

// Whether the squared distance from p to the line through s0 and s1 surely exceeds `upper`.
bool NarrowLineSurelyFarther(const TApproximatePoint& p, const TApproximatePoint& s0,
                             const TApproximatePoint& s1, double upper) {
    return NarrowLineLowerSquared(p, s0, s1) > upper;
}

// Whether two vertices surely differ: a coordinate's approximations differ by more than 2^-50
// times their magnitudes, beyond the relative error e' <= 3.01 * 2^-53 of each and the rounding
// of the difference.
bool NarrowSurelyDistinct(const TApproximatePoint& a, const TApproximatePoint& b) {
    if (!a.Valid || !b.Valid)
        return false;
    const auto apart = [](double u, double v) {
        return std::fabs(u - v) > 0x1p-50 * (std::fabs(u) + std::fabs(v));
    };
    return apart(a.x, b.x) || apart(a.y, b.y);
}

// Whether the segment from s0 to s1 surely stays strictly on one side of the line through p with
// direction n: then no ray along that line meets it.
bool NarrowSurelyOneSide(const TApproximatePoint& s0, const TApproximatePoint& s1,
                         const TApproximatePoint& p, const TApproximatePoint& n) {
    const TApproximatePoint origin{0, 0, true, true};
    const int32_t a = FilteredCrossSign(s0, p, n, origin);
    return (a == 1 || a == -1) && a == FilteredCrossSign(s1, p, n, origin);
}

// A direction of big integers as doubles; Exact when both fit in 53 bits.
TApproximatePoint NarrowDirectionOf(const TBigInt& x, const TBigInt& y) {
    TApproximatePoint a;
    a.Valid = ApproximateQuotient(x, TBigInt(1), a.x) && ApproximateQuotient(y, TBigInt(1), a.y);
    a.Exact = std::fabs(a.x) < 0x1p53 && std::fabs(a.y) < 0x1p53;
    return a;
}

bool sFarCornersPassed = true;

// At most the squared distance from ap to the foot of its perpendicular on the segment from at to
// ak, clipped to the segment: the line's lower bound, and beyond an end of the segment that end's
// (tailLow the tail's, NarrowLowerSquared(ap, at)).
double NarrowFootLowerSquared(const TApproximatePoint& ap, const TApproximatePoint& at,
                              const TApproximatePoint& ak, double tailLow) {
    double footLow = NarrowLineLowerSquared(ap, at, ak);
    if (FilteredDotSign(ap, at, ak, at) == -1)
        footLow = std::max(footLow, tailLow);
    else if (FilteredDotSign(ap, ak, ak, at) == 1)
        footLow = std::max(footLow, NarrowLowerSquared(ap, ak));
    return footLow;
}

// Whether the walk of the nearest search surely takes no candidate from the segment from at to
// ak against any value up to `upper`: its tail's lower bound and its line's, clipped to the
// segment as the walk clips it, both exceed it.
bool NarrowSurelyBeyond(const TApproximatePoint& ap, const TApproximatePoint& at,
                        const TApproximatePoint& ak, double upper) {
    const double tailLow = NarrowLowerSquared(ap, at);
    return tailLow > upper && NarrowFootLowerSquared(ap, at, ak, tailLow) > upper;
}

// The corner at e's tail p, with prev the step before e.
bool NarrowNearestAcrossAt(const TGraphCell* region, const TNarrowSegmentIndex* index,
                           const TEdgeRef& e, const TEdgeRef& prev, const TPointRef& p, int32_t a,
                           const TRational& bound, const std::vector<TBridgeEnds>& bridges,
                           TEdgeRef& opposite, bool& exact, TExactPoint& point, double& squared) {
    const TApproximatePoint ap = Approximate(p);
    // The walk below passes by every segment that ends at p; where the box around a grid corner
    // holds no other (a corner away from every other part of the boundary, as a rule), nothing
    // can be found, and the rays and exact directions are not worth making. Nor where every
    // other one is surely farther than the bound: the walk takes a candidate only where its
    // tail's or its line's lower bound (the foot's clipped by the nearer end's) reaches it, and
    // with the same bounds against at most this value it takes none.
    if (p.IsGrid()) {
        const int64_t gx = p.Grid().x, gy = p.Grid().y;
        const double boundUpper = NarrowUpperBound(bound);
        bool other = false;
        ForEachSegmentNear(region, index, gx - a, gx + a, gy - a, gy + a,
                           [&](const TPointRef& t, const TPointRef& k, const TEdgeRef&,
                               const TApproximatePoint& at, const TApproximatePoint& ak) {
                               if ((!NarrowSurelyDistinct(at, ap) && Same(t, p)) ||
                                   (!NarrowSurelyDistinct(ak, ap) && Same(k, p)))
                                   return true;
                               if (sFarCornersPassed && NarrowSurelyBeyond(ap, at, ak, boundUpper))
                                   return true;
                               other = true;
                               return false;
                           });
        if (!other)
            return false;
    }
    const TExactPoint pe = ToExactPoint(p);
    TBigInt dxp, dyp, dxe, dye;
    if (!prev.Direction(dxp, dyp) || !e.Direction(dxe, dye))
        return false;
    int64_t cx, cy;
    if (p.IsGrid()) {
        cx = p.Grid().x;
        cy = p.Grid().y;
    } else {
        cx = ToInt32(TRational::Round(TRational(pe.X, pe.W)));
        cy = ToInt32(TRational::Round(TRational(pe.Y, pe.W)));
    }
    // The directions of the rays rp and le.
    const TApproximatePoint np = NarrowDirectionOf(dyp, -dxp), ne = NarrowDirectionOf(-dye, dxe);
    const TApproximatePoint origin{0, 0, true, true};
    TRay rp, lp, le;
    if (p.IsGrid() && std::abs(int64_t(p.Grid().x)) <= kRayCoordinateLimit &&
        std::abs(int64_t(p.Grid().y)) <= kRayCoordinateLimit && FitsDirection(dxp) &&
        FitsDirection(dyp) && FitsDirection(dxe) && FitsDirection(dye)) {
        const int32_t x = p.Grid().x, y = p.Grid().y;
        const int32_t xp = dxp.convert_to<int32_t>(), yp = dyp.convert_to<int32_t>();
        const int32_t xe = dxe.convert_to<int32_t>(), ye = dye.convert_to<int32_t>();
        rp.Grid = lp.Grid = le.Grid = true;
        rp.G = TGridSegment{x, y, yp, -xp};
        lp.G = TGridSegment{x, y, -yp, xp};
        le.G = TGridSegment{x, y, -ye, xe};
    } else {
        rp.SetExact(Ray(pe, dyp, -dxp));
        lp.SetExact(Ray(pe, -dyp, dxp));
        le.SetExact(Ray(pe, -dye, dxe));
    }

    TRational m = bound;
    // Above m: candidates surely farther are passed by without their exact distance.
    double mUpper = NarrowUpperBound(m);
    bool found = false;
    TEdgeRef best;
    bool bestExact = false;
    TExactPoint bestPoint;

    // Bridges that failed before and start or end at p: only then may a candidate be refused.
    std::vector<const TBridgeEnds*> touching;
    std::vector<bool> touchingAtStart;
    for (const TBridgeEnds& br : bridges) {
        // Ends surely apart from p by the doubles are not p.
        const bool pStart = !(sBridgeEndsScreened && NarrowSurelyDistinct(ap, br.StartNear)) &&
                            CompareSweepOrder(pe, br.Start) == 0;
        const bool pEnd = !(sBridgeEndsScreened && NarrowSurelyDistinct(ap, br.EndNear)) &&
                          CompareSweepOrder(pe, br.End) == 0;
        if (pStart || pEnd) {
            touching.push_back(&br);
            touchingAtStart.push_back(pStart);
            if (pStart && pEnd) {
                touching.push_back(&br);
                touchingAtStart.push_back(false);
            }
        }
    }
    // The far ends of the touching bridges, as doubles that usually tell them from a candidate.
    std::vector<TApproximatePoint> touchingFar;
    for (size_t i = 0; i < touching.size(); ++i)
        touchingFar.push_back(
            Approximate(TPointRef(touchingAtStart[i] ? touching[i]->End : touching[i]->Start)));
    // A foot (exactCandidate) lies strictly inside its segment, p strictly off that segment's
    // line.
    const auto bridgeRule = [&](const TEdgeRef& candidate, const TExactPoint& z,
                                bool exactCandidate) {
        const TApproximatePoint az =
            touching.empty() ? TApproximatePoint() : Approximate(TPointRef(z));
        for (size_t i = 0; i < touching.size(); ++i)
            if (!NarrowSurelyDistinct(az, touchingFar[i]) &&
                CompareSweepOrder(z, touchingAtStart[i] ? touching[i]->End : touching[i]->Start) ==
                    0)
                return false;
        if (!IsBridgeAdmissibleAt(region, e, p, z))
            return false;
        // Inside its segment, with p off the line, a foot's bridge meets the segment at the foot
        // alone: admissible there exactly when p lies on the segment's left.
        if (exactCandidate ? !(Orientation(TailOf(candidate), HeadOf(candidate), p) > 0)
                           : !IsBridgeAdmissibleAt(region, candidate, z, p))
            return false;
        return !NarrowBridgeCrosses(region, index, pe, z, exactCandidate ? &candidate : nullptr);
    };
    // The walk gathers the candidates with a floating-point lower bound of their squared
    // distance and leaves the exact distances and the constructions of the feet for later:
    // candidates are then made exact nearest bound first, only as far as the nearest distance
    // needs, and the candidates at that distance take the walk's tie rules in walk order. With a
    // touching bridge the rule runs on them, and on the next distance when none passes. The
    // answer is the walk's: the nearest admissible distance wins, and among candidates at that
    // distance the walk's order and its tie rules decide.
    const bool deferred = !touching.empty();
    struct TCandidate {
        TEdgeRef Edge;
        TPointRef Tail, Head;
        // The foot of the perpendicular (else the tail), its place in the walk and the bound.
        bool Exact = false;
        size_t Order = 0;
        double Low = 0;
    };
    std::vector<TCandidate> candidates;
    // A candidate made exact and standing: the point and the squared distance.
    struct TMade {
        size_t Candidate;
        TExactPoint Point;
        TRational Squared;
    };
    std::vector<TMade> made;
    // Without a touching bridge no candidate farther than one that surely stands can win.
    const double boundLow = TRational::ToDouble(bound) * (1 - 0x1p-50);
    double nearestHigh = HUGE_VAL;
    size_t walked = 0;

    ForEachSegmentNear(region, index, cx - a, cx + a, cy - a, cy + a,
                       [&](const TPointRef& t, const TPointRef& k, const TEdgeRef& c,
                           const TApproximatePoint& at, const TApproximatePoint& ak) {
                           const size_t order = 2 * walked++;
                           if ((rp.Side(t, at) > 0 && rp.Side(k, ak) > 0) ||
                               (le.Side(t, at) > 0 && le.Side(k, ak) > 0) ||
                               (!NarrowSurelyDistinct(at, ap) && Same(t, p)) ||
                               (!NarrowSurelyDistinct(ak, ap) && Same(k, p)))
                               return true;
                           const double upper = deferred ? mUpper : std::min(mUpper, nearestHigh);
                           // The candidate's tail as the nearest point; one surely farther than m
                           // is not taken.
                           const double tailLow = NarrowLowerSquared(ap, at);
                           if (!(tailLow > upper) && rp.Side(t, at) <= 0 && le.Side(t, at) <= 0) {
                               TCandidate cand;
                               cand.Edge = c;
                               cand.Tail = t;
                               cand.Head = k;
                               cand.Order = order;
                               cand.Low = tailLow;
                               candidates.push_back(cand);
                               const double high = NarrowUpperSquared(ap, at);
                               if (!deferred && high <= boundLow)
                                   nearestHigh = std::min(nearestHigh, high);
                           }
                           // Every point the foot search may take lies on the segment's line: a
                           // line surely farther than m gives nothing. The foot lies on the
                           // segment: beyond an end of it, that end's distance bounds it.
                           const double footLow = NarrowFootLowerSquared(ap, at, ak, tailLow);
                           if (footLow > (deferred ? mUpper : std::min(mUpper, nearestHigh)))
                               return true;
                           TCandidate cand;
                           cand.Edge = c;
                           cand.Tail = t;
                           cand.Head = k;
                           cand.Exact = true;
                           cand.Order = order + 1;
                           cand.Low = footLow;
                           candidates.push_back(cand);
                           return true;
                       });

    // The exact distance of a tail, or the foot of the perpendicular clipped to the normal cone
    // and its distance; false when the candidate does not stand within the bound.
    const auto make = [&](const TCandidate& cand, TMade& out) {
        const TPointRef& t = cand.Tail;
        if (!cand.Exact) {
            out.Squared = TPointRef::SquaredDistance(p, t);
            out.Point = ToExactPoint(t);
            return TRational::Compare(out.Squared, bound) <= 0;
        }
        TExactSegment s;
        if (!cand.Edge.ExactSegment(s))
            return false;
        const TApproximatePoint as = Approximate(TPointRef(s.start));
        const TApproximatePoint ae = Approximate(TPointRef(s.end));
        if (NarrowLineSurelyFarther(ap, as, ae, mUpper) || SideOfSegment(s, as, ae, p, ap) >= 0)
            return false;
        // With p on this side of s, the foot g - p is a positive multiple of (dy, -dx) for
        // s's direction d, so g lies on the side of a ray from p with direction n that the
        // sign of d . n tells: the doubles usually decide it without constructing g.
        int32_t sr = FilteredDotSign(ae, as, np, origin);
        int32_t sl = FilteredDotSign(ae, as, ne, origin);
        TRational tp;
        TExactPoint g;
        bool foot = false;
        if (sr == kFilterUndecided || sl == kFilterUndecided) {
            tp = ProjectionParameter(s, pe);
            g = PointAtParameter(s, tp);
            foot = true;
            const TApproximatePoint ag = Approximate(TPointRef(g));
            if (sr == kFilterUndecided)
                sr = rp.Side(g, ag);
            if (sl == kFilterUndecided)
                sl = le.Side(g, ag);
        }
        if (sr <= 0 && sl <= 0) {
            // The foot's parameter (p - s0) . d / |d|^2 must lie strictly inside (0, 1).
            if (FilteredDotSign(ap, as, ae, as) == -1 || FilteredDotSign(ap, ae, ae, as) == 1)
                return false;
            if (!foot) {
                tp = ProjectionParameter(s, pe);
                g = PointAtParameter(s, tp);
            }
        } else {
            // lp runs along rp's line. A segment surely on one side of a ray's line is not
            // crossed by it: its exact crossing would answer 0.
            const TRay& first = sr > 0 ? lp : le;
            const bool firstMisses = NarrowSurelyOneSide(as, ae, ap, sr > 0 ? np : ne);
            if (!firstMisses && first.Crossing(s, tp) == 1) {
                g = PointAtParameter(s, tp);
                if (sr <= 0 && rp.Side(g, Approximate(TPointRef(g))) > 0)
                    return false;
            } else if (sr > 0 && sl > 0 && !NarrowSurelyOneSide(as, ae, ap, ne) &&
                       le.Crossing(s, tp) == 1) {
                g = PointAtParameter(s, tp);
            } else {
                return false;
            }
        }
        if (TRational::Sign(tp) <= 0 || TRational::Compare(tp, TRational(1, 1)) >= 0)
            return false;
        out.Squared = TPointRef::SquaredDistanceToExact(p, g);
        out.Point = g;
        return TRational::Compare(out.Squared, bound) <= 0;
    };

    std::vector<size_t> byLow(candidates.size());
    for (size_t i = 0; i < byLow.size(); ++i)
        byLow[i] = i;
    std::stable_sort(byLow.begin(), byLow.end(),
                     [&](size_t x, size_t y) { return candidates[x].Low < candidates[y].Low; });
    // Made and standing, not yet replayed (indices into made).
    std::vector<size_t> waiting;
    size_t next = 0;
    while (!found) {
        // The nearest waiting candidate is the nearest of all once every candidate whose bound
        // does not exceed its distance is made.
        size_t nearest = SIZE_MAX;
        for (size_t w = 0; w < waiting.size(); ++w)
            if (nearest == SIZE_MAX ||
                TRational::Compare(made[waiting[w]].Squared, made[waiting[nearest]].Squared) < 0)
                nearest = w;
        double nearestUpper =
            nearest == SIZE_MAX ? HUGE_VAL : NarrowUpperBound(made[waiting[nearest]].Squared);
        while (next < byLow.size() && !(candidates[byLow[next]].Low > nearestUpper)) {
            TMade one;
            one.Candidate = byLow[next];
            if (make(candidates[byLow[next]], one)) {
                made.push_back(std::move(one));
                waiting.push_back(made.size() - 1);
                if (nearest == SIZE_MAX ||
                    TRational::Compare(made.back().Squared, made[waiting[nearest]].Squared) < 0) {
                    nearest = waiting.size() - 1;
                    nearestUpper = NarrowUpperBound(made.back().Squared);
                }
            }
            ++next;
        }
        if (nearest == SIZE_MAX)
            break;
        // One distance, replayed in walk order with the walk's tie rules.
        const TRational distance = made[waiting[nearest]].Squared;
        std::vector<size_t> group, rest;
        for (const size_t w : waiting)
            (TRational::Compare(made[w].Squared, distance) == 0 ? group : rest).push_back(w);
        waiting.swap(rest);
        std::sort(group.begin(), group.end(), [&](size_t x, size_t y) {
            return candidates[made[x].Candidate].Order < candidates[made[y].Candidate].Order;
        });
        for (const size_t i : group) {
            const TCandidate& cand = candidates[made[i].Candidate];
            const TExactPoint& point = made[i].Point;
            if (found && cand.Exact == bestExact && CompareSweepOrder(point, bestPoint) == 0 &&
                !TPointRef::InSector(cand.Exact ? TPointRef(point) : cand.Tail, p, HeadOf(best),
                                     cand.Head))
                continue;
            if (deferred && !bridgeRule(cand.Edge, point, cand.Exact))
                continue;
            best = cand.Edge;
            bestExact = cand.Exact;
            bestPoint = point;
            m = made[i].Squared;
            found = true;
        }
        if (!deferred)
            break;
    }
    if (!found)
        return false;
    opposite = best;
    exact = bestExact;
    point = bestPoint;
    squared = TRational::ToDouble(m);
    return true;
}

bool NarrowNearestAcross(const TGraphCell* region, const TNarrowSegmentIndex* index,
                         const TEdgeRef& e, int32_t a, const TRational& bound,
                         const std::vector<TBridgeEnds>& bridges, TEdgeRef& opposite, bool& exact,
                         TExactPoint& point, double& squared) {
    TEdgeRef prev;
    if (!PreviousRef(e, prev))
        return false;
    return NarrowNearestAcrossAt(region, index, e, prev, TailOf(e), a, bound, bridges, opposite,
                                 exact, point, squared);
}

} // namespace

// Every mode walks the region's own contours: the same candidates.
bool FindNearestAcross(const TGraphCell* region, const TEdgeRef& e, int32_t a,
                       const TRational& bound, int32_t /*mode*/,
                       const std::vector<TBridgeEnds>& bridges, TEdgeRef& opposite, bool& exact,
                       TExactPoint& point, double& squared) {
    return NarrowNearestAcross(region, nullptr, e, a, bound, bridges, opposite, exact, point,
                               squared);
}

namespace {

bool sGridTurns = true;
bool sLoneCornerBoxes = true;
bool sCrossEdgeTurns = true;

// Whether the segment has an end at grid point g, exactly.
bool NarrowEndsAtGrid(const TNarrowSegmentIndex::TSegment& s, const TGridPoint& g) {
    const auto at = [&g](const TPointRef& q) {
        return q.IsGrid() && q.Grid().x == g.x && q.Grid().y == g.y;
    };
    return at(s.Tail) || at(s.Head);
}

} // namespace

void SetNarrowGridTurns(bool on) {
    sGridTurns = on;
}

void SetNarrowLoneCornerBoxes(bool on) {
    sLoneCornerBoxes = on;
}

void SetNarrowSegmentsInPlace(bool on) {
    sSegmentsInPlace = on;
}

void SetNarrowCrossEdgeTurns(bool on) {
    sCrossEdgeTurns = on;
}

void SetNarrowFarCornersPassed(bool on) {
    sFarCornersPassed = on;
}

void SetNarrowMissesCounted(bool on) {
    sMissesCounted = on;
}

void SetNarrowIndexBuffersKept(bool on) {
    sIndexBuffersKept = on;
}

void SetNarrowSegmentsOverwritten(bool on) {
    sSegmentsOverwritten = on;
}

void SetNarrowCornersFromSteps(bool on) {
    sCornersFromSteps = on;
}

void SetNarrowOwnStepsMeet(bool on) {
    sOwnStepsMeet = on;
}

void SetNarrowWalkInline(bool on) {
    sWalkInline = on;
}

void SetNarrowBridgeEndsScreened(bool on) {
    sBridgeEndsScreened = on;
}

void SetNarrowTreesKept(bool on) {
    sTreesKept = on;
}

void SetNarrowWalkByRuns(bool on) {
    sWalkByRuns = on;
}

int32_t FindNarrowPassage(const TGraphCell* region, double d, int32_t mode,
                          const std::vector<TBridgeEnds>& bridges, TPassage& out,
                          TNarrowKept* kept) {
    const int32_t a = int32_t(d) + 2;
    // The box of half-size a round a grid corner holds the corner.
    const bool cornerInBox = a >= 0;
    const TRational bound(TBigInt(int64_t(std::ceil(d * d)) + 1), TBigInt(1));
    // The index's segments are the walk's steps in walk order, so the corners are taken from it
    // rather than from a walk of their own; the outer region's own contour (the first) has no
    // corners to take.
    TNarrowSegmentIndex index(region);
    const std::vector<TNarrowSegmentIndex::TSegment>& segments = index.Segments();
    const int32_t firstContour = region->IsOuter() ? 1 : 0;
    bool treeBuilt = false;
    for (size_t i = 0; i < segments.size(); ++i) {
        const TNarrowSegmentIndex::TSegment& step = segments[i];
        if (step.Contour < firstContour)
            continue;
        const TEdgeRef& e = step.Step;
        const TPointRef& p = step.Tail;
        // The step before e, found with its ends: its tail makes the corner's turn. Where the
        // walk's step before is e's neighbour along the same edge, that is the one
        // TEdgeRef::Prev finds.
        const TNarrowSegmentIndex::TSegment* before =
            i > 0 && segments[i - 1].Contour == step.Contour ? &segments[i - 1] : nullptr;
        TEdgeRef prev;
        TPointRef prevTail, prevHead;
        int32_t turn = kFilterUndecided;
        bool alongEdge = false;
        if (before && before->Step.Edge == e.Edge && before->Step.Forward == e.Forward &&
            before->Step.Index == (e.Forward ? e.Index - 1 : e.Index + 1)) {
            alongEdge = true;
            prev = before->Step;
            prevTail = before->Tail;
            // The index's doubles are the filters' own where valid: Orientation's filter on
            // them, without making them again.
            const TApproximatePoint &at = before->TailV.Near, &ap = step.TailV.Near,
                                    &ah = step.HeadV.Near;
            if (sGridTurns && prevTail.IsGrid() && p.IsGrid() && step.Head.IsGrid())
                turn = GridOrientation(prevTail.Grid(), p.Grid(), step.Head.Grid());
            else if (at.Valid && ap.Valid && ah.Valid)
                turn = FilteredCrossSign(ap, ah, ap, at);
            // Counted as the orientation it stands for.
            if (turn != kFilterUndecided)
                CountPredicate(TPredicateCounts::kOrientation, true);
        } else if (!e.Prev(prevTail, prevHead, prev)) {
            continue;
        } else if (sCrossEdgeTurns) {
            // Across an edge's end the step before is Prev's, but the step's own ends have their
            // doubles in the index, and the tail before has them where the walk's step before
            // starts at the same point record: Orientation's integers or filter on them, the
            // approximation made once, where Orientation makes its middle point's twice.
            const TApproximatePoint &ap = step.TailV.Near, &ah = step.HeadV.Near;
            if (sGridTurns && prevTail.IsGrid() && p.IsGrid() && step.Head.IsGrid()) {
                turn = GridOrientation(prevTail.Grid(), p.Grid(), step.Head.Grid());
            } else if (ap.Valid && ah.Valid) {
                const TApproximatePoint at = before && SamePointRecord(before->Tail, prevTail)
                                                 ? before->TailV.Near
                                                 : Approximate(prevTail);
                if (at.Valid)
                    turn = FilteredCrossSign(ap, ah, ap, at);
            }
            if (turn != kFilterUndecided)
                CountPredicate(TPredicateCounts::kOrientation, true);
        }
        if (turn == kFilterUndecided)
            turn = Orientation(prevTail, p, step.Head);
        if (turn >= 0)
            continue;
        // Made at the first reflex corner: convex regions never need it.
        if (!treeBuilt) {
            index.BuildTree(kept);
            treeBuilt = true;
        }
        // The search takes the corner as the step's own tail, as FindNearestAcross does. Where
        // the step before is e's neighbour along the same edge, the walk's tail of e is the point
        // the edge's cursor gave at e's tail slot, the very record TEdgeRef::Tail gives there.
        const TPointRef corner = sCornersFromSteps && alongEdge ? p : TailOf(e);
        assert(SamePointRecord(corner, TailOf(e)));
        if (sLoneCornerBoxes && corner.IsGrid()) {
            // The search passes by every segment that ends at a grid corner and finds nothing
            // where no other lies in the box around it: where the boxes show that no segment but
            // the step and the one before it, both ending there, comes near, it is not made.
            const TGridPoint g = corner.Grid();
            // A corner taken as the walk's tail is the step's tail and the head of the step
            // before, the same record: both end there.
            const bool walkTail = sCornersFromSteps && alongEdge;
            assert(!walkTail || (NarrowEndsAtGrid(step, g) && NarrowEndsAtGrid(*before, g)));
            const size_t self = walkTail || NarrowEndsAtGrid(step, g) ? i : SIZE_MAX;
            const size_t last =
                before && (walkTail || NarrowEndsAtGrid(*before, g)) ? i - 1 : SIZE_MAX;
            if (self != SIZE_MAX &&
                index.OnlyTheseNear(self, last, int64_t(g.x) - a, int64_t(g.x) + a,
                                    int64_t(g.y) - a, int64_t(g.y) + a, cornerInBox))
                continue;
        }
        // Made only for the corners searched across: most pass as lone.
        TEdgeRef u;
        bool exact = false;
        TExactPoint z;
        double s = 0;
        if (!NarrowNearestAcrossAt(region, &index, e, prev, corner, a, bound, bridges, u, exact, z,
                                   s) ||
            s > d * d + 0.01)
            continue;
        if (mode != 1 && CellOf(u) == CellOf(e)) {
            const double g = 20 * std::sqrt(s);
            const TExactPoint pe = ToExactPoint(p);
            const bool forward = IsPathAtLeast(region, e, false, pe, u, exact, z, g);
            const bool back = IsPathAtLeast(region, u, exact, z, e, false, pe, g);
            if (forward != back)
                continue;
        }
        out.Corner = e;
        out.Opposite = u;
        out.OppositeExact = exact;
        out.Point = z;
        out.CornerEnd = 0;
        return 1;
    }
    return 0;
}

} // namespace GeoMapper
