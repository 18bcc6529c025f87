#include "graphics/planarmap/GMSmallRegions.h"

#include "graphics/geometry/ADTBoxTree.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMMapOptions.h"
#include "graphics/planarmap/GMRegionMeasures.h"

#include <algorithm>
#include <cmath>

namespace GeoMapper {

namespace {

struct TSide {
    TEdge* Edge;
    int Side;
};

// The sides of one ring in ring order; a broken ring ends after a lap.
std::vector<TSide> RingSides(TEdge* start, int startSide) {
    std::vector<TSide> out;
    TEdge* e = start;
    int s = startSide;
    TEdge* slow = start;
    int slowSide = startSide;
    for (uint64_t hops = 1; e; ++hops) {
        out.push_back({e, s});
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
    return out;
}

const TGraphCell* FarCell(const TSide& x) {
    return x.Edge->Sides[1 - x.Side].Cell;
}

TFill* FarFill(const TSide& x) {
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

bool Joins(const TSide& a, const TSide& b) {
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
        for (const TSide& x : RingSides(cell->Edge, cell->Side)) {
            ADT::TIntBoxBounds eb;
            if (!x.Edge->BoundingBox(eb))
                continue;
            widen(box, eb);
            TFill* far = FarFill(x);
            const double length = EdgeLength(x.Edge);
            if (far == region->Fill || length <= 0)
                continue;
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const TEntry& e) { return e.Fill == far; });
            if (it == entries.end()) {
                entries.push_back({far, length, eb});
            } else {
                it->Length += length;
                widen(it->Box, eb);
            }
        }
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
    const std::vector<TSide> ring = RingSides(region->Edge, region->Side);
    if (ring.empty())
        return nullptr;
    // First pass: at most five runs; one neighbour fill all round decides at once.
    int runs = 0;
    bool oneFill = true;
    TFill* firstFill = FarFill(ring[0]);
    for (size_t i = 0; i < ring.size(); ++i) {
        if (i == 0 || !Joins(ring[i - 1], ring[i])) {
            if (++runs == 6)
                return nullptr;
        }
        oneFill = oneFill && FarFill(ring[i]) == firstFill;
    }
    const bool wraps = ring.size() > 1 && Joins(ring.back(), ring.front());
    if (!wraps && runs == 5)
        return nullptr;
    if (oneFill)
        return firstFill;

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

void EliminateSmallRegions(TGraph& graph, TGraphCell* region, const TMapOptions& options,
                           std::vector<TEdge*>* removed) {
    const double d = options.Distance;
    if (!region || region->Kind != 3 || d <= 0 || HasNoWalkableBoundary(region))
        return;
    if (options.Mode == 1) {
        TFill* w = DominantRunFill(region, d);
        if (!w)
            return;
        if (w == region->Fill) {
            graph.Refill(region, w, 0, removed);
            return;
        }
        const double a = RegionArea(region);
        if (a > d * d) {
            // Cutting at narrow passages is not done here: a region that is neither small nor a
            // thin convex one keeps its fill.
            if (region->FirstHole || !IsConvex(region))
                return;
            const double p = RegionPerimeter(region);
            if (p >= 4 * d && p * d < 4 * a)
                return;
        }
        graph.Refill(region, w, d, removed);
        return;
    }
    if (RegionArea(region) <= d * d) {
        TFill* q = DominantNeighbourFill(region, d);
        if (q && q != region->Fill)
            graph.Refill(region, q, d, removed);
    }
}

} // namespace GeoMapper
