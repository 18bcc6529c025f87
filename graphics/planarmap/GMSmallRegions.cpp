#include "graphics/planarmap/GMSmallRegions.h"

#include "graphics/geometry/ADTBoxTree.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMMapOptions.h"
#include "graphics/planarmap/GMNarrowPassage.h"
#include "graphics/planarmap/GMRegionMeasures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace GeoMapper {

namespace {

struct GMSmallRegionsTSide {
    TEdge* Edge;
    int Side;
};

// Visits the sides of one ring in ring order until `visit` returns true; a broken ring ends
// after a lap.
template <typename TVisit>
void VisitRing(TEdge* start, int startSide, TVisit&& visit) {
    TEdge* e = start;
    int s = startSide;
    TEdge* slow = start;
    int slowSide = startSide;
    for (uint64_t hops = 1; e; ++hops) {
        if (visit(GMSmallRegionsTSide{e, s}))
            return;
        TEdge* next = e->Sides[s].Next;
        s = e->Sides[s].NextSide();
        e = next;
        if (e == start && s == startSide)
            break;
        if (hops % 2 == 0) {
            TEdge* sn = slow->Sides[slowSide].Next;
            slowSide = slow->Sides[slowSide].NextSide();
            slow = sn;
            if (slow == e && slowSide == s)
                break;
        }
    }
}

// The sides of one ring in ring order; a broken ring ends after a lap.
std::vector<GMSmallRegionsTSide> RingSides(TEdge* start, int startSide) {
    std::vector<GMSmallRegionsTSide> out;
    VisitRing(start, startSide, [&out](const GMSmallRegionsTSide& x) {
        out.push_back(x);
        return false;
    });
    return out;
}

const TGraphCell* FarCell(const GMSmallRegionsTSide& x) {
    return x.Edge->Sides[1 - x.Side].Cell;
}

TFill* FarFill(const GMSmallRegionsTSide& x) {
    TGraphCell* c = x.Edge->Sides[1 - x.Side].Cell;
    return c ? c->RegionFill() : nullptr;
}

bool Walkable(const TGraphCell* region) {
    if (!region->IsOuter() && region->Edge)
        return true;
    for (const TGraphCell* h = region->FirstHole; h; h = h->NextHole)
        if (h->Edge)
            return true;
    return false;
}

struct TFillLength {
    TFill* Fill;
    double Length;
};

void AddLength(std::vector<TFillLength>& list, TFill* fill, double length) {
    for (TFillLength& f : list)
        if (f.Fill == fill) {
            f.Length += length;
            return;
        }
    list.push_back({fill, length});
}

struct TRun {
    std::vector<TFillLength> Fills;
    double Length = 0;
    const Input::TChain* Chain = nullptr;
};

bool Joins(const GMSmallRegionsTSide& a, const GMSmallRegionsTSide& b) {
    return TEdge::CanJoin(a.Edge, a.Side, b.Edge, b.Side);
}

} // namespace

bool HasNoWalkableBoundary(const TGraphCell* region) {
    if (!region || !region->IsRegion())
        return true;
    return !Walkable(region);
}

TFill* DominantNeighbourFill(const TGraphCell* region, double d) {
    struct TEntry {
        TFill* Fill;
        double Length;
        ADT::TIntBoxBounds Box;
    };
    std::vector<TEntry> entries;
    ADT::TIntBoxBounds box{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    auto widen = [](ADT::TIntBoxBounds& b, const ADT::TIntBoxBounds& e) {
        b.x0 = std::min(b.x0, e.x0);
        b.x1 = std::max(b.x1, e.x1);
        b.y0 = std::min(b.y0, e.y0);
        b.y1 = std::max(b.y1, e.y1);
    };
    auto visit = [&](const TGraphCell* cell) {
        if (!cell->Edge)
            return;
        VisitRing(cell->Edge, cell->Side, [&](const GMSmallRegionsTSide& x) {
            ADT::TIntBoxBounds eb;
            if (!x.Edge->BoundingBox(eb))
                return false;
            widen(box, eb);
            TFill* far = FarFill(x);
            const double length = EdgeLength(x.Edge);
            if (far == region->Fill || length <= 0)
                return false;
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const TEntry& e) { return e.Fill == far; });
            if (it == entries.end()) {
                entries.push_back({far, length, eb});
            } else {
                it->Length += length;
                widen(it->Box, eb);
            }
            return false;
        });
    };
    if (!region->IsOuter())
        visit(region);
    for (const TGraphCell* h = region->FirstHole; h; h = h->NextHole)
        visit(h);
    if (entries.empty())
        return nullptr;
    const TEntry* best = &entries[0];
    for (const TEntry& e : entries)
        if (e.Length > best->Length)
            best = &e;
    const int64_t k = int64_t(std::ceil(d));
    const ADT::TIntBoxBounds& b = best->Box;
    if (b.x0 <= box.x0 + k && b.x1 >= box.x1 - k && b.y0 <= box.y0 + k && b.y1 >= box.y1 - k)
        return best->Fill;
    return nullptr;
}

TFill* DominantRunFill(const TGraphCell* region, double d) {
    if (region->FirstHole || !region->Edge)
        return nullptr;
    // First pass, along the walk: at most five runs; one neighbour fill all round decides at
    // once. Most rings end here, so only the second pass lists the sides.
    int runs = 0;
    bool oneFill = true;
    size_t sides = 0;
    GMSmallRegionsTSide first{nullptr, 0}, last{nullptr, 0};
    TFill* firstFill = nullptr;
    VisitRing(region->Edge, region->Side, [&](const GMSmallRegionsTSide& x) {
        if (sides == 0) {
            first = x;
            firstFill = FarFill(x);
        }
        if (sides == 0 || !Joins(last, x)) {
            if (++runs == 6)
                return true;
        }
        oneFill = oneFill && FarFill(x) == firstFill;
        last = x;
        ++sides;
        return false;
    });
    if (sides == 0 || runs == 6)
        return nullptr;
    const bool wraps = sides > 1 && Joins(last, first);
    if (!wraps && runs == 5)
        return nullptr;
    if (oneFill)
        return firstFill;
    const std::vector<GMSmallRegionsTSide> ring = RingSides(region->Edge, region->Side);

    // Second pass: the run records.
    std::vector<TRun> records;
    for (size_t i = 0; i < ring.size(); ++i) {
        if (i == 0 || !Joins(ring[i - 1], ring[i])) {
            records.emplace_back();
            records.back().Chain = ring[i].Edge->Chain;
        }
        const double length = EdgeLength(ring[i].Edge);
        TRun& run = records.back();
        run.Length += length;
        if (FarCell(ring[i]))
            AddLength(run.Fills, FarFill(ring[i]), length);
    }
    if (wraps && records.size() > 1) {
        TRun last = records.back();
        records.pop_back();
        for (const TFillLength& f : last.Fills)
            AddLength(records[0].Fills, f.Fill, f.Length);
        records[0].Length += last.Length;
    }
    const size_t n = records.size();
    size_t chosen = 0;
    if (n == 0)
        return nullptr;
    if (n >= 2) {
        size_t p = 0, q = 1;
        if (n == 3) {
            p = records[1].Length > records[0].Length ? 1 : 0;
            const size_t other = 1 - p;
            q = records[2].Length > records[other].Length ? 2 : other;
        } else if (n == 4) {
            if (records[1].Length + records[3].Length > records[0].Length + records[2].Length) {
                p = 1;
                q = 3;
            } else {
                p = 0;
                q = 2;
            }
        }
        const Input::TChain* cp = records[p].Chain;
        const Input::TChain* cq = records[q].Chain;
        if (cp && cq)
            chosen = Input::TChain::Precedes(cp, cq) ? q : p;
        else if (cp)
            chosen = q;
        else if (cq)
            chosen = p;
        else
            chosen = records[q].Length > records[p].Length ? q : p;
    }
    const TRun& run = records[chosen];
    if (run.Fills.empty())
        return nullptr;
    const TFillLength* best = &run.Fills[0];
    double total = 0;
    for (const TFillLength& f : run.Fills) {
        total += f.Length;
        if (f.Length > best->Length)
            best = &f;
    }
    return total - best->Length > d ? nullptr : best->Fill;
}

namespace {

TGraphCell* GMSmallRegionsCellOf(const TEdgeRef& r) {
    return r.Edge ? r.Edge->Sides[r.Forward ? 1 : 0].Cell : nullptr;
}

TFill* FillAcross(const TEdgeRef& r) {
    TGraphCell* c = r.Edge ? r.Edge->Sides[r.Forward ? 0 : 1].Cell : nullptr;
    return c ? c->RegionFill() : nullptr;
}

bool NextStep(const TEdgeRef& r, TEdgeRef& out) {
    TPointRef t, h;
    return r.Next(t, h, out);
}

bool PrevStep(const TEdgeRef& r, TEdgeRef& out) {
    TPointRef t, h;
    return r.Prev(t, h, out);
}

TExactPoint TailPoint(const TEdgeRef& r) {
    TPointRef t;
    r.Tail(t);
    return ToExactPoint(t);
}

TExactPoint HeadPoint(const TEdgeRef& r) {
    TPointRef h;
    r.Head(h);
    return ToExactPoint(h);
}

double GMSmallRegionsDistance(const TExactPoint& p, const TExactPoint& q) {
    return std::hypot(ToDoubleX(TPointRef(p)) - ToDoubleX(TPointRef(q)),
                      ToDoubleY(TPointRef(p)) - ToDoubleY(TPointRef(q)));
}

bool GMSmallRegionsSame(const TExactPoint& p, const TExactPoint& q) {
    return CompareSweepOrder(TPointRef(p), TPointRef(q)) == 0;
}

bool IsLive(const TGraph& graph, TGraphCell* c) {
    return c && graph.Regions.count(c) != 0 && c->Kind == 3;
}

const TRational& Clamp(const TRational& u, const TRational& lo, const TRational& hi) {
    if (TRational::Compare(u, lo) < 0)
        return lo;
    if (TRational::Compare(u, hi) > 0)
        return hi;
    return u;
}

// A bridge end for the graph's insertion: the step whose head is the point, or the step holding
// the point inside; the point itself is always passed along.
TEdgeRef SettleEnd(const TEdgeRef& r, const TExactPoint& p) {
    TEdgeRef prev;
    if (!GMSmallRegionsSame(p, HeadPoint(r)) && GMSmallRegionsSame(p, TailPoint(r)) &&
        PrevStep(r, prev))
        return prev;
    return r;
}

bool sStripRangesKept = true;
bool sStripProjectionsKept = true;

// The projections onto one side's step while the walk stays on it: the step's differences made
// at the first (without sStripProjectionsKept, ProjectionParameter for each).
class TStripProjection {
public:
    explicit TStripProjection(const TExactSegment& s) : Segment_(s) {}
    TRational Of(const TExactPoint& q) {
        if (!sStripProjectionsKept)
            return ProjectionParameter(Segment_, q);
        if (!Kept_)
            Kept_.emplace(Segment_);
        return Kept_->Of(q);
    }
    // PointAtParameter on the step, from the kept differences where the projection was made.
    TExactPoint PointAt(const TRational& t) const {
        if (!sStripProjectionsKept || !Kept_)
            return PointAtParameter(Segment_, t);
        return Kept_->PointAt(Segment_, t);
    }

private:
    const TExactSegment& Segment_;
    std::optional<TSegmentProjection> Kept_;
};

// One side of a strip: a point on a boundary step. Side A walks against the ring direction
// (towards the step's tail), side B along it (towards the head).
struct TStripSide {
    TEdgeRef Ref;
    TExactPoint Point;
    double Length = 0;
    bool Backward = false;

    TExactPoint Target() const { return Backward ? TailPoint(Ref) : HeadPoint(Ref); }
    // The parameter range of the side's remaining part of its step, nearest end first.
    void Range(TStripProjection& s, TRational& from, TRational& to) const {
        from = s.Of(Point);
        to = Backward ? TRational(TBigInt(0), TBigInt(1)) : TRational(TBigInt(1), TBigInt(1));
    }
    // The foot of q on the remaining part, as a parameter of the step's segment; the range is
    // made at the first foot and kept in `range` for the others on the same part.
    struct TRange {
        bool Made = false;
        TRational From, To;
    };
    TRational FootParameter(TStripProjection& s, const TExactPoint& q, TRange& range) const {
        if (!range.Made || !sStripRangesKept) {
            Range(s, range.From, range.To);
            range.Made = true;
        }
        const TRational u = s.Of(q);
        return Backward ? Clamp(u, range.To, range.From) : Clamp(u, range.From, range.To);
    }
    // Moves to the next vertex, passing over steps of no length.
    bool Advance(int guard) {
        const TExactPoint target = Target();
        Length += GMSmallRegionsDistance(Point, target);
        Point = target;
        for (int i = 0; i < guard; ++i) {
            TEdgeRef n;
            if (!(Backward ? PrevStep(Ref, n) : NextStep(Ref, n)))
                return false;
            Ref = n;
            if (!GMSmallRegionsSame(TailPoint(Ref), HeadPoint(Ref)))
                return true;
        }
        return false;
    }
    void MoveTo(const TExactPoint& p) {
        Length += GMSmallRegionsDistance(Point, p);
        Point = p;
    }
};

// Whether q lies strictly on the region's side of the side's step.
bool FacesStrip(const TStripSide& side, const TExactPoint& q) {
    TPointRef t, h;
    if (!side.Ref.Ends(t, h))
        return false;
    return Orientation(t, h, TPointRef(q)) > 0;
}

// The bridge a -> b between two strip sides; the strip behind the walk lies left of `back`, the
// region ahead left of `ahead`.
bool InsertStripBridge(TGraph& graph, const TStripSide& a, const TStripSide& b, TEdgeRef& ahead,
                       TEdgeRef& back) {
    if (GMSmallRegionsSame(a.Point, b.Point))
        return false;
    // The side may face a hole contour: the bridge must still clear every contour of the region
    // that owns it, the other holes and the outer contour included.
    TGraphCell* cell = GMSmallRegionsCellOf(a.Ref);
    const TGraphCell* region = cell ? cell->Region() : nullptr;
    if (!region || !IsBridgeAdmissible(region, a.Ref, a.Point, b.Ref, b.Point))
        return false;
    const TEdgeRef ra = SettleEnd(a.Ref, a.Point);
    const TEdgeRef rb = SettleEnd(b.Ref, b.Point);
    // The frame's edges belong to no edge list and are never split.
    if (!ra.Edge->Holder || !rb.Edge->Holder)
        return false;
    return graph.InsertBridge(a.Point, b.Point, ra, &a.Point, rb, &b.Point, ahead, back) != nullptr;
}

// Pieces take the neighbour fill they share the longer boundary with, totalled over all pieces.
void RefillPieces(TGraph& graph, const std::vector<TStripPiece>& pieces,
                  std::vector<TEdge*>* removed) {
    if (pieces.empty())
        return;
    std::vector<TFillLength> totals;
    for (const TStripPiece& p : pieces) {
        AddLength(totals, p.FillA, p.LengthA);
        AddLength(totals, p.FillB, p.LengthB);
    }
    const TFillLength* best = &totals[0];
    for (const TFillLength& f : totals)
        if (f.Length > best->Length)
            best = &f;
    TFill* fill = best->Fill;
    for (const TStripPiece& p : pieces)
        if (fill && IsLive(graph, p.Cell) && p.Cell->Fill != fill)
            graph.Refill(p.Cell, fill, p.Width, removed);
}

size_t RingLength(const TGraphCell* cell) {
    size_t length = 0;
    if (cell && cell->Edge)
        VisitRing(cell->Edge, cell->Side, [&length](const GMSmallRegionsTSide&) {
            ++length;
            return false;
        });
    return length;
}

} // namespace

int32_t WalkStrip(TGraph& graph, const TEdgeRef& a, const TEdgeRef& b, double t, const TEdge* stop,
                  bool& hit, TEdgeRef& cutEnd, std::vector<TStripPiece>* pieces,
                  std::vector<TGraphCell*>* cells, double width) {
    hit = false;
    if (!a.Edge || !b.Edge)
        return 0;
    TStripSide sa{a, HeadPoint(a), 0, true};
    TStripSide sb{b, TailPoint(b), 0, false};
    // Each step moves at least one side to its next vertex; both together pass every point of
    // the ring at most twice.
    const size_t ring = RingLength(GMSmallRegionsCellOf(a));
    const int guard = int(std::min<size_t>(ring + 2, 1u << 20));
    int32_t result = 0;
    TFill* fillA = FillAcross(sa.Ref);
    TFill* fillB = FillAcross(sb.Ref);
    TStripSide lastA = sa, lastB = sb;
    bool haveLast = false;
    bool isLong = false;

    auto record = [&](TGraphCell* cell) {
        if (cells)
            cells->push_back(cell);
        if (pieces)
            pieces->push_back({cell, fillA, fillB, lastA.Length, lastB.Length, width});
    };
    // Cuts at the last narrow pair; the walk goes on from the bridge.
    auto cut = [&]() {
        TEdgeRef ahead, back;
        const double length = GMSmallRegionsDistance(lastA.Point, lastB.Point);
        if (!haveLast || !InsertStripBridge(graph, lastA, lastB, ahead, back))
            return false;
        record(GMSmallRegionsCellOf(back));
        cutEnd = ahead;
        result = 1;
        TEdgeRef na, nb;
        PrevStep(ahead, na);
        NextStep(ahead, nb);
        sa = TStripSide{na, HeadPoint(na), 0, true};
        sb = TStripSide{nb, TailPoint(nb), 0, false};
        fillA = FillAcross(sa.Ref);
        fillB = FillAcross(sb.Ref);
        width = length;
        isLong = false;
        haveLast = false;
        return true;
    };

    for (size_t steps = 0; steps < 2 * size_t(guard) + 4; ++steps) {
        if ((stop && (sa.Ref.Edge == stop || sb.Ref.Edge == stop))) {
            hit = true;
            return result;
        }
        // The sides met: the strip ends in a tip.
        if (steps > 0 && (GMSmallRegionsSame(sa.Point, sb.Point) || sa.Ref == sb.Ref)) {
            lastA = sa;
            lastB = sb;
            record(GMSmallRegionsCellOf(sa.Ref));
            return 2;
        }
        TExactSegment segA, segB;
        if (!sa.Ref.ExactSegment(segA) || !sb.Ref.ExactSegment(segB))
            return result;
        double h = GMSmallRegionsDistance(sa.Point, sb.Point);
        TStripSide pairA = sa, pairB = sb;
        // The sides stay where they are until the advance below: their ranges hold for all
        // the feet on them.
        TStripSide::TRange rangeA, rangeB;
        TStripProjection onSegA(segA), onSegB(segB);
        if (FacesStrip(sa, sb.Point)) {
            const TExactPoint foot = onSegA.PointAt(sa.FootParameter(onSegA, sb.Point, rangeA));
            const double f = GMSmallRegionsDistance(foot, sb.Point);
            if (f < h) {
                h = f;
                pairA.Point = foot;
            }
        }
        if (FacesStrip(sb, sa.Point)) {
            const TExactPoint foot = onSegB.PointAt(sb.FootParameter(onSegB, sa.Point, rangeB));
            const double f = GMSmallRegionsDistance(foot, sa.Point);
            if (f < h) {
                h = f;
                pairA = sa;
                pairB.Point = foot;
            }
        }
        if (h > t) {
            if (isLong && cut())
                return result;
            return result;
        }
        width = std::max(width, h);
        lastA = pairA;
        lastB = pairB;
        haveLast = true;
        lastA.Length = sa.Length;
        lastB.Length = sb.Length;
        if (isLong && pieces && (FillAcross(sa.Ref) != fillA || FillAcross(sb.Ref) != fillB)) {
            if (!cut()) {
                fillA = FillAcross(sa.Ref);
                fillB = FillAcross(sb.Ref);
            }
            continue;
        }
        // Advance to whichever next vertex comes first along the strip.
        const TExactPoint nextA = sa.Target();
        const TExactPoint nextB = sb.Target();
        const TRational onA = sa.FootParameter(onSegA, nextB, rangeA);
        const TRational zero(TBigInt(0), TBigInt(1));
        const TRational one(TBigInt(1), TBigInt(1));
        if (TRational::Compare(onA, zero) > 0) {
            sa.MoveTo(onSegA.PointAt(onA));
            if (!sb.Advance(guard))
                return result;
        } else {
            const TRational onB = sb.FootParameter(onSegB, nextA, rangeB);
            if (TRational::Compare(onB, one) < 0) {
                sb.MoveTo(onSegB.PointAt(onB));
                if (!sa.Advance(guard))
                    return result;
            } else if (!sa.Advance(guard) || !sb.Advance(guard)) {
                return result;
            }
        }
        isLong = sa.Length > width && sb.Length > width;
    }
    return result;
}

bool CollapseStrip(TGraph& graph, const TEdgeRef& a, const TEdgeRef& b, double t,
                   std::vector<TGraphCell*>& stack, std::vector<TEdge*>* removed, double width) {
    TEdgeRef back;
    if (!PrevStep(a, back))
        return false;
    std::vector<TStripPiece> pieces;
    bool hit = false;
    TEdgeRef cutEnd;
    const int32_t r = WalkStrip(graph, back, b, t, nullptr, hit, cutEnd, &pieces, nullptr, width);
    if (r == 1)
        stack.push_back(GMSmallRegionsCellOf(cutEnd));
    RefillPieces(graph, pieces, removed);
    return r != 0;
}

bool CollapseThinRegion(TGraph& graph, TGraphCell* region, double t,
                        std::vector<TGraphCell*>& stack, std::vector<TEdge*>* removed) {
    using X = TGraphCell::TExtremes;
    X x;
    if (!region->FindExtremes(x))
        return false;
    auto pointX = [&](int k) { return ToDoubleX(x.Points[k]); };
    auto pointY = [&](int k) { return ToDoubleY(x.Points[k]); };
    auto gap = [&](int i, int j) {
        return std::hypot(pointX(i) - pointX(j), pointY(i) - pointY(j));
    };
    // The walk from between two extreme ends: side A from the end met first along the ring,
    // side B from the one met after it.
    auto from = [&](int first, int second, double width) {
        TEdgeRef a, b;
        if (!NextStep(x.Refs[first], a) || !NextStep(x.Refs[second], b))
            return false;
        return CollapseStrip(graph, a, b, t, stack, removed, width);
    };
    const int top0 = X::kTop, top1 = X::kTop + 1, bottom0 = X::kBottom, bottom1 = X::kBottom + 1;
    const int right0 = X::kRight, right1 = X::kRight + 1, left0 = X::kLeft, left1 = X::kLeft + 1;
    const double w = pointX(right0) - pointX(left0);
    const double h = pointY(top0) - pointY(bottom0);
    if (w >= h && h < t) {
        if (from(left1, left0, h) || from(right0, right1, h))
            return true;
    } else if (w < h && w < t) {
        if (from(top1, top0, w) || from(bottom0, bottom1, w))
            return true;
    }
    const double v = gap(left1, top0);
    const double f = gap(left0, bottom0);
    const double o = gap(right0, bottom1);
    const double y = gap(top1, right1);
    if (y + f > o + v) {
        if (v < t && from(top0, left1, v))
            return true;
        return o < t && from(bottom1, right0, o);
    }
    if (y < t && from(right1, top1, y))
        return true;
    return f < t && from(left0, bottom0, f);
}

bool CutAtBridge(TGraph& graph, const TExactPoint& p, const TExactPoint& q, double t,
                 const TEdgeRef& a, const TExactPoint* exactA, const TEdgeRef& b,
                 const TExactPoint* exactB, std::vector<TGraphCell*>& stack,
                 std::vector<TGraphCell*>* cells, std::vector<TEdge*>* removed) {
    // The frame's edges belong to no edge list and are never split.
    if (!a.Edge || !b.Edge || !a.Edge->Holder || !b.Edge->Holder)
        return false;
    TEdgeRef outP, outQ;
    TEdge* bridge = graph.InsertBridge(p, q, a, exactA, b, exactB, outP, outQ);
    if (!bridge)
        return false;
    const double length = GMSmallRegionsDistance(p, q);
    std::vector<TStripPiece> pieces;
    std::vector<TGraphCell*> listed;
    struct TWalk {
        bool Ran = false;
        int32_t Result = 0;
        bool Hit = false;
        TEdgeRef CutEnd;
        TEdgeRef Start;
    } walks[2];
    auto walk = [&](TWalk& w, const TEdgeRef& side, const TEdge* stop) {
        TEdgeRef na, nb;
        w.Ran = true;
        w.Start = side;
        if (!PrevStep(side, na) || !NextStep(side, nb))
            return;
        w.Result = WalkStrip(graph, na, nb, t, stop, w.Hit, w.CutEnd, cells ? nullptr : &pieces,
                             cells ? &listed : nullptr, length);
    };
    TGraphCell* cp = GMSmallRegionsCellOf(outP);
    TGraphCell* cq = GMSmallRegionsCellOf(outQ);
    if (cp && cq && cp->Region() == cq->Region()) {
        walk(walks[0], outP, bridge);
        if (walks[0].Result != 2 && !walks[0].Hit)
            walk(walks[1], outQ, walks[0].Result == 1 ? walks[0].CutEnd.Edge : bridge);
    } else {
        // The bridge edge also ends a walk that went all round its side.
        walk(walks[0], outP, bridge);
        walk(walks[1], outQ, bridge);
    }
    if (walks[0].Result == 0 && walks[1].Result == 0) {
        TGraph::RemoveEdge(bridge, graph);
        graph.Edges->DestroyEdge(bridge);
        return false;
    }
    for (const TWalk& w : walks) {
        if (!w.Ran || w.Result == 2)
            continue;
        stack.push_back(GMSmallRegionsCellOf(w.Result == 1 ? w.CutEnd : w.Start));
    }
    if (cells)
        cells->insert(cells->end(), listed.begin(), listed.end());
    else
        RefillPieces(graph, pieces, removed);
    return true;
}

namespace {

// Every search for a passage walks the whole region and, at each corner, every bridge that
// failed before, so a long region cut into many pieces costs the product of its length, the
// cuts and the failures. That work is counted over one map build; once it passes this bound the
// regions left keep their fills, as regions that cannot be cut do. Ordinary pages stay far below
// it; a sliver a million units long, narrower than the distance all along, was cut for minutes.
const size_t kWalkBudget = size_t(1) << 21;

bool sFailedBridgesListedOnFailure = true;

// The failed bridges of the region `key` in the shared lists: its own list, or an empty one that
// stands for it until a bridge fails (made in the lists at once where the switch is off).
class TRegionBridges {
public:
    TRegionBridges(TFailedBridges& all, const TGraphCell* key) : All_(all), Key_(key) {
        if (!sFailedBridgesListedOnFailure) {
            List_ = &All_[Key_];
            return;
        }
        const auto it = All_.find(Key_);
        if (it != All_.end())
            List_ = &it->second;
    }
    const std::vector<TBridgeEnds>& List() const { return List_ ? *List_ : None(); }
    void Add(TBridgeEnds ends) {
        // The map's elements keep their places when it grows: the list stays where it was made.
        if (!List_)
            List_ = &All_[Key_];
        List_->push_back(std::move(ends));
    }

private:
    static const std::vector<TBridgeEnds>& None() {
        static const std::vector<TBridgeEnds> none;
        return none;
    }
    TFailedBridges& All_;
    const TGraphCell* Key_;
    std::vector<TBridgeEnds>* List_ = nullptr;
};

// Cuts the region at its narrow passages until one cut succeeds; false when no passage is left
// or the walk budget is spent.
bool CutAtNarrowPassage(TGraph& graph, TGraphCell* c, const TMapOptions& options, double t,
                        TRegionBridges&& regionBridges, std::vector<TGraphCell*>& stack,
                        std::vector<TGraphCell*>* cells, std::vector<TEdge*>* removed,
                        size_t& walked, TNarrowKept& kept) {
    // Every failed attempt lists its bridge, which the search never finds again.
    for (int attempt = 0; attempt < 4096; ++attempt) {
        const std::vector<TBridgeEnds>& bridges = regionBridges.List();
        walked += (RingLength(c) + 1) * (bridges.size() + 1);
        if (walked > kWalkBudget)
            return false;
        TPassage passage;
        if (!FindNarrowPassage(c, options.Distance, options.Mode, bridges, passage, &kept))
            return false;
        const TExactPoint p = TailPoint(passage.Corner);
        const TExactPoint q = passage.OppositeExact ? passage.Point : TailPoint(passage.Opposite);
        // Taking a failed bridge out again merges the regions on its two sides, and the record
        // that gives way may be c's own: the search goes on with the region that c's ring belongs
        // to afterwards (a side of c's ring stays on it; only the bridge goes).
        TEdge* anchor = c->Edge;
        const int anchorSide = c->Side;
        if (CutAtBridge(graph, p, q, t, SettleEnd(passage.Corner, p), &p,
                        SettleEnd(passage.Opposite, q), &q, stack, cells, removed))
            return true;
        regionBridges.Add({p, q, Approximate(TPointRef(p)), Approximate(TPointRef(q))});
        TGraphCell* anchorCell = anchor ? anchor->Sides[anchorSide].Cell : nullptr;
        c = anchorCell ? anchorCell->Region() : nullptr;
        if (!IsLive(graph, c))
            return false;
    }
    return false;
}

bool sPerimeterBounds = true;
bool sStacksKept = true;

// An elimination's stack of regions to settle and its list of pieces to refill, in the room the
// thread's last elimination left where none holds it now (fresh room without sStacksKept); both
// start empty, and the room goes back unless it has grown past a long strip's.
class TEliminationRoom {
public:
    TEliminationRoom() {
        if (!sStacksKept)
            return;
        TKept& kept = Kept();
        Stack = std::move(kept.Stack);
        Listed = std::move(kept.Listed);
        Stack.clear();
        Listed.clear();
    }
    ~TEliminationRoom() {
        if (!sStacksKept || Stack.capacity() > kKeptAtMost || Listed.capacity() > kKeptAtMost)
            return;
        TKept& kept = Kept();
        kept.Stack = std::move(Stack);
        kept.Listed = std::move(Listed);
    }
    TEliminationRoom(const TEliminationRoom&) = delete;
    TEliminationRoom& operator=(const TEliminationRoom&) = delete;

    std::vector<TGraphCell*> Stack;
    std::vector<TGraphCell*> Listed;

private:
    static constexpr size_t kKeptAtMost = 4096;
    struct TKept {
        std::vector<TGraphCell*> Stack;
        std::vector<TGraphCell*> Listed;
    };
    static TKept& Kept() {
        static thread_local TKept kept;
        return kept;
    }
};

// The rounded perimeter lies within a millionth of the bounds (each step's length within an
// ulp of its own, and the sums rounded over far fewer than a million steps).
constexpr double kPerimeterMargin = 1e-6;

// test(RegionPerimeter(c)) where the bounds settle it, test being true (or, with `whenFalse`,
// false) over one interval of perimeters: true at both ends then means true throughout.
template <class F>
bool PerimeterTest(const TGraphCell* c, const TPerimeterBounds& bounds, bool whenFalse, F&& test) {
    if (sPerimeterBounds && bounds.Valid) {
        const double low = bounds.Low * (1 - kPerimeterMargin);
        const double high = bounds.High * (1 + kPerimeterMargin);
        if (std::isfinite(low) && std::isfinite(high) && low >= 0) {
            const bool atLow = test(low), atHigh = test(high);
            if (atLow == atHigh && atLow != whenFalse)
                return atLow;
        }
    }
    return test(RegionPerimeter(c));
}

} // namespace

void SetSmallRegionPerimeterBounds(bool on) {
    sPerimeterBounds = on;
}

void SetStripRangesKept(bool on) {
    sStripRangesKept = on;
}

void SetStripProjectionsKept(bool on) {
    sStripProjectionsKept = on;
}

void SetSmallRegionStacksKept(bool on) {
    sStacksKept = on;
}

void SetFailedBridgesListedOnFailure(bool on) {
    sFailedBridgesListedOnFailure = on;
}

void EliminateSmallRegions(TGraph& graph, TGraphCell* region, const TMapOptions& options,
                           std::vector<TEdge*>* removed, TFailedBridges* failed,
                           size_t* walkedSoFar) {
    const double d = options.Distance;
    if (!region || region->Kind != 3 || d <= 0 || HasNoWalkableBoundary(region))
        return;
    const double t = 1.05 * d;
    std::optional<TFailedBridges> own;
    TFailedBridges& bridges = failed ? *failed : own.emplace();
    // Every cut adds an edge for good; the budget only guards against a walk that keeps cutting.
    size_t budget = 1u << 16;
    size_t ownWalk = 0;
    size_t& walked = walkedSoFar ? *walkedSoFar : ownWalk;
    // Between the searches of one region's attempts, and of the pieces its cuts leave, the
    // boundary changes only where a bridge ended, and a cut leaves most of it to one side: the box
    // tree of the search before holds the segments as a rule (each search checks that it does).
    TNarrowKept kept;
    if (options.Mode == 1) {
        TFill* w = DominantRunFill(region, d);
        if (!w)
            return;
        if (w == region->Fill) {
            graph.Refill(region, w, 0, removed);
            return;
        }
        // Taken only here: most regions are settled by their dominant fill above.
        TEliminationRoom room;
        std::vector<TGraphCell*>& stack = room.Stack;
        std::vector<TGraphCell*>& listed = room.Listed;
        stack.push_back(region);
        while (!stack.empty() && budget-- > 0) {
            TGraphCell* c = stack.back();
            stack.pop_back();
            if (!IsLive(graph, c))
                continue;
            bool convex = false;
            TPerimeterBounds perimeter;
            const double a = RegionAreaAndConvexity(c, convex, &perimeter);
            if (a <= d * d) {
                listed.push_back(c);
            } else if (c->FirstHole || !convex) {
                // A region that cannot be cut into small or thin pieces keeps its fill.
                if (!CutAtNarrowPassage(graph, c, options, t, TRegionBridges(bridges, c), stack,
                                        &listed, removed, walked, kept))
                    return;
            } else {
                // True over [4 d, 4 a / d).
                if (PerimeterTest(c, perimeter, false,
                                  [&](double p) { return p >= 4 * d && p * d < 4 * a; }))
                    return;
                listed.push_back(c);
            }
        }
        for (auto it = listed.rbegin(); it != listed.rend(); ++it)
            if (IsLive(graph, *it) && (*it)->Fill != w)
                graph.Refill(*it, w, d, removed);
        return;
    }
    TEliminationRoom room;
    std::vector<TGraphCell*>& stack = room.Stack;
    stack.push_back(region);
    while (!stack.empty() && budget-- > 0) {
        TGraphCell* c = stack.back();
        stack.pop_back();
        if (!IsLive(graph, c) || HasNoWalkableBoundary(c))
            continue;
        bool convex = false;
        TPerimeterBounds perimeter;
        const double a = RegionAreaAndConvexity(c, convex, &perimeter);
        if (a <= d * d) {
            TFill* q = DominantNeighbourFill(c, d);
            if (q && q != c->Fill)
                graph.Refill(c, q, d, removed);
        } else if (!c->FirstHole && convex) {
            // False over [4 d, the perimeter at which a / ((p - 2 d) / 2) comes down to d).
            if (PerimeterTest(c, perimeter, true,
                              [&](double p) { return p < 4 * d || a / ((p - 2 * d) * 0.5) <= d; }))
                CollapseThinRegion(graph, c, t, stack, removed);
        } else {
            CutAtNarrowPassage(graph, c, options, t, TRegionBridges(bridges, c), stack, nullptr,
                               removed, walked, kept);
            if (walked > kWalkBudget)
                return;
        }
    }
}

} // namespace GeoMapper
