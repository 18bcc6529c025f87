#pragma once

// Test support for map graphs: graphs of straight edges between integer points built from their
// rotation system (independently of the graph's own linking rules), and a checker of every
// invariant the graph promises, from the links up to the geometry of its rings.

#include "graphics/geometry/GMSweepPoint.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace GeoMapperTest {

using GeoMapper::TEdge;
using GeoMapper::TExactPoint;
using GeoMapper::TGraph;
using GeoMapper::TPointRef;
using TCell = GeoMapper::TGraph::TCell;
using TVertex = std::pair<int64_t, int64_t>;

inline TVertex VertexOf(const TPointRef& p) {
    if (p.IsGrid())
        return {p.Grid().x, p.Grid().y};
    const TExactPoint& e = p.Exact();
    return {(e.X / e.W).convert_to<int64_t>(), (e.Y / e.W).convert_to<int64_t>()};
}

inline TExactPoint ExactOf(const TVertex& v) {
    return TExactPoint(v.first, v.second, 1);
}

// Fills are only compared by address.
inline GeoMapper::TFill* FakeFill(int i) {
    static char fills[8];
    return reinterpret_cast<GeoMapper::TFill*>(&fills[i]);
}

// The points of an edge in index order.
inline std::vector<TVertex> PointsOf(const TEdge* e) {
    std::vector<TVertex> out;
    for (int32_t k = e->FirstIndex(); k <= e->LastIndex(); ++k) {
        TPointRef p;
        if (e->PointRefAt(k, p))
            out.push_back(VertexOf(p));
    }
    return out;
}

struct TSideRef {
    TEdge* Edge;
    int Side;
};

// The sides of the ring through (e, s) in ring order from (e, s); stops at a missing link.
inline std::vector<TSideRef> RingOf(TEdge* e, int s, size_t limit = 1000000) {
    std::vector<TSideRef> out;
    TEdge* x = e;
    int side = s;
    while (out.size() < limit) {
        out.push_back({x, side});
        TEdge* n = x->Sides[side].Next;
        int ns = x->Sides[side].NextSide();
        if (!n || (n == e && ns == s))
            break;
        x = n;
        side = ns;
    }
    return out;
}

inline bool RingIsCyclic(const std::vector<TSideRef>& ring) {
    return !ring.empty() && ring.back().Edge->Sides[ring.back().Side].Next != nullptr;
}

// The ring's polygon: the tail vertices of its sides, in order.
inline std::vector<TVertex> PolygonOf(const std::vector<TSideRef>& ring) {
    std::vector<TVertex> out;
    for (const TSideRef& r : ring) {
        std::vector<TVertex> pts = PointsOf(r.Edge);
        if (r.Side == 0)
            std::reverse(pts.begin(), pts.end());
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            out.push_back(pts[i]);
    }
    return out;
}

inline __int128 TwiceArea(const std::vector<TVertex>& poly) {
    __int128 a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const TVertex& p = poly[i];
        const TVertex& q = poly[(i + 1) % poly.size()];
        a += __int128(p.first) * q.second - __int128(q.first) * p.second;
    }
    return a;
}

// Crossing parity of the ray from q towards smaller x; 0 when q lies on the polygon.
inline int BruteContains(const std::vector<TVertex>& poly, const TVertex& q) {
    int count = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        TVertex a = poly[i];
        TVertex b = poly[(i + 1) % poly.size()];
        __int128 cross = __int128(b.first - a.first) * (q.second - a.second) -
                         __int128(b.second - a.second) * (q.first - a.first);
        if (cross == 0 && std::min(a.first, b.first) <= q.first &&
            q.first <= std::max(a.first, b.first) && std::min(a.second, b.second) <= q.second &&
            q.second <= std::max(a.second, b.second))
            return 0;
        // Half-open in y: the edge counts when q's row lies in [lower y, upper y).
        if ((a.second <= q.second) == (b.second <= q.second))
            continue;
        if (a.second > b.second)
            std::swap(a, b);
        __int128 side = __int128(b.first - a.first) * (q.second - a.second) -
                        __int128(b.second - a.second) * (q.first - a.first);
        if (side < 0)
            ++count; // q lies right of the upward edge: the edge is left of q
    }
    return (count & 1) ? 1 : -1;
}

// Every edge of the graph, the frame included.
inline std::vector<TEdge*> AllEdges(TGraph& g) {
    std::vector<TEdge*> out{&g.LeftFrame, &g.RightFrame};
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList)
        out.push_back(e);
    return out;
}

// Empty string when every invariant holds; else what failed first.
inline std::string CheckGraph(TGraph& g, bool closedRings = true) {
    std::ostringstream err;
    std::vector<TEdge*> edges = AllEdges(g);
    std::set<TEdge*> edgeSet(edges.begin(), edges.end());
    // Links both ways, with their side bits.
    for (TEdge* e : edges) {
        for (int s = 0; s < 2; ++s) {
            const GeoMapper::TEdgeSide& side = e->Sides[s];
            if (side.Next) {
                if (!edgeSet.count(side.Next))
                    return "next link leaves the graph";
                const GeoMapper::TEdgeSide& o = side.Next->Sides[side.NextSide()];
                if (o.Prev != e || o.PrevSide() != s)
                    return "next link not answered by prev";
            }
            if (side.Prev) {
                if (!edgeSet.count(side.Prev))
                    return "prev link leaves the graph";
                const GeoMapper::TEdgeSide& o = side.Prev->Sides[side.PrevSide()];
                if (o.Next != e || o.NextSide() != s)
                    return "prev link not answered by next";
            }
        }
    }
    // A side ends where the side it is linked to starts, so that every ring is a path of vertices.
    // Graphs still open are bookkeeping fixtures whose links need not be geometric.
    for (TEdge* e : closedRings ? edges : std::vector<TEdge*>()) {
        for (int s = 0; s < 2; ++s) {
            const GeoMapper::TEdgeSide& side = e->Sides[s];
            if (!side.Next)
                continue;
            TPointRef end;
            TPointRef start;
            bool haveEnd = s == 1 ? e->LastPointRef(end) : e->FirstPointRef(end);
            bool haveStart = side.NextSide() == 1 ? side.Next->FirstPointRef(start)
                                                  : side.Next->LastPointRef(start);
            if (haveEnd && haveStart && GeoMapper::CompareSweepOrder(end, start) != 0)
                return "linked sides do not meet at a vertex";
        }
    }
    // Cells: regions in the set, holes in exactly one list.
    std::set<TCell*> live;
    std::vector<TCell*> cells;
    if (!g.Outer || !g.Regions.count(g.Outer) || !g.Outer->IsOuter())
        return "outer region missing";
    for (TCell* r : g.Regions) {
        if (!r->IsRegion() || r->Owner != &g)
            return "region set holds a non-region";
        live.insert(r);
        cells.push_back(r);
        TCell* prev = nullptr;
        for (TCell* h = r->FirstHole; h; h = h->NextHole) {
            if (!h->IsHole() || h->Owner != r || h->PrevHole != prev)
                return "hole list inconsistent";
            if (!live.insert(h).second)
                return "hole in two lists";
            cells.push_back(h);
            prev = h;
        }
        if (r->LastHole != prev)
            return "hole list end inconsistent";
    }
    size_t sides = 0;
    for (TCell* c : cells) {
        if (!c->Edge || !edgeSet.count(c->Edge) || c->Edge->Sides[c->Side].Cell != c)
            return "cell reference not on its own side";
        std::vector<TSideRef> ring = RingOf(c->Edge, c->Side);
        for (const TSideRef& r : ring)
            if (r.Edge->Sides[r.Side].Cell != c)
                return "ring does not carry its cell";
        sides += ring.size();
        if (!closedRings)
            continue;
        if (!RingIsCyclic(ring) || !c->IsClosed())
            return "open ring in a closed graph";
        __int128 area = TwiceArea(PolygonOf(ring));
        if (c->IsRegion() && area <= 0)
            return "region ring not counter-clockwise";
        if (c->IsHole() && area > 0)
            return "hole ring counter-clockwise";
    }
    // The frame's outward sides face nothing.
    if (g.LeftFrame.Sides[1].Cell || g.RightFrame.Sides[0].Cell || g.LeftFrame.Sides[1].Next ||
        g.RightFrame.Sides[0].Next)
        return "frame's outward side in use";
    for (TEdge* e : edges)
        for (int s = 0; s < 2; ++s)
            if ((closedRings || e->Sides[s].Cell) && !live.count(e->Sides[s].Cell) &&
                !(e == &g.LeftFrame && s == 1) && !(e == &g.RightFrame && s == 0))
                return "edge side without a live cell";
    if (closedRings && sides != 2 * edges.size() - 2)
        return "sides and rings do not match";
    // The regions tile the frame: their rings' signed areas, holes negative, add up to the frame's.
    if (closedRings) {
        __int128 total = 0;
        for (TCell* c : cells)
            if (c != g.Outer)
                total += TwiceArea(PolygonOf(RingOf(c->Edge, c->Side)));
        if (total != 0)
            return "regions do not tile the frame";
    }
    // Every hole lies inside its region.
    if (closedRings) {
        for (TCell* r : g.Regions) {
            if (r == g.Outer || !r->FirstHole)
                continue;
            std::vector<TVertex> outer = PolygonOf(RingOf(r->Edge, r->Side));
            for (TCell* h = r->FirstHole; h; h = h->NextHole) {
                std::vector<TVertex> hp = PolygonOf(RingOf(h->Edge, h->Side));
                bool inside = false;
                for (const TVertex& v : hp) {
                    int c = BruteContains(outer, v);
                    if (c != 0) {
                        inside = c > 0;
                        break;
                    }
                }
                if (!inside)
                    return "hole outside its region";
            }
        }
    }
    return err.str();
}

// regions = E - V + C, frame included.
inline int64_t EulerRegions(TGraph& g) {
    std::map<TVertex, int> index;
    std::vector<int> parent;
    auto id = [&](const TVertex& v) {
        auto it = index.find(v);
        if (it != index.end())
            return it->second;
        int n = int(parent.size());
        index[v] = n;
        parent.push_back(n);
        return n;
    };
    std::function<int(int)> find = [&](int x) {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    };
    std::vector<TEdge*> edges = AllEdges(g);
    for (TEdge* e : edges) {
        std::vector<TVertex> pts = PointsOf(e);
        int a = id(pts.front());
        int b = id(pts.back());
        parent[find(a)] = find(b);
    }
    int64_t components = 0;
    for (size_t i = 0; i < parent.size(); ++i)
        if (find(int(i)) == int(i))
            ++components;
    return int64_t(edges.size()) - int64_t(parent.size()) + components;
}

// A graph of straight edges between integer points: the test's own rotation system links the
// sides, and each ring becomes a region (counter-clockwise) or a hole contour of the outer region.
class TGraphBuilder {
public:
    TGraphBuilder() : Graph(Chains, FakeFill(0), TGraph::TKind::FirstSweep) { Graph.CloseFrame(); }

    GeoMapper::Input::TChainData Chains;
    TGraph Graph;

    TEdge* AddEdge(TVertex a, TVertex b) {
        if (a.second > b.second || (a.second == b.second && a.first > b.first))
            std::swap(a, b);
        TExactPoint pa = ExactOf(a);
        TExactPoint pb = ExactOf(b);
        TEdge* e = Graph.Edges->NewEdge(&pa, nullptr, 1, TEdge::kOrdinary);
        e->SetEnd(&pb, nullptr);
        return e;
    }

    // Links every side by the rotation at each vertex and makes the cells.
    void Finish(GeoMapper::TFill* regionFill = FakeFill(1)) {
        std::map<TVertex, std::vector<TSideRef>> around;
        for (TEdge* e = Graph.Edges->FirstEdge; e; e = e->NextInList) {
            std::vector<TVertex> p = PointsOf(e);
            around[p.front()].push_back({e, 1});
            around[p.back()].push_back({e, 0});
        }
        for (auto& [v, outs] : around) {
            SortCounterClockwise(v, outs);
            size_t n = outs.size();
            for (size_t i = 0; i < n; ++i) {
                TSideRef out = outs[(i + n - 1) % n];
                TSideRef arriving{outs[i].Edge, 1 - outs[i].Side};
                arriving.Edge->Sides[arriving.Side].SetNext(out.Edge, out.Side);
                out.Edge->Sides[out.Side].SetPrev(arriving.Edge, arriving.Side);
            }
        }
        // Counter-clockwise rings are regions; every other ring is a hole contour of the smallest
        // region around it (the outer region when none is).
        std::vector<std::pair<TCell*, std::vector<TVertex>>> regions;
        std::vector<TSideRef> holes;
        for (TEdge* e = Graph.Edges->FirstEdge; e; e = e->NextInList) {
            for (int s = 0; s < 2; ++s) {
                if (e->Sides[s].Cell)
                    continue;
                std::vector<TSideRef> ring = RingOf(e, s);
                std::vector<TVertex> poly = PolygonOf(ring);
                if (TwiceArea(poly) > 0) {
                    TCell* c = Graph.NewCell(e, s, 1, nullptr, nullptr);
                    c->Fill = regionFill;
                    TGraph::AssignRing(e, s, c);
                    regions.emplace_back(c, poly);
                } else {
                    // Marked with the outer region until the owner is known.
                    TGraph::AssignRing(e, s, Graph.Outer);
                    holes.push_back({e, s});
                }
            }
        }
        for (const TSideRef& h : holes) {
            std::vector<TVertex> poly = PolygonOf(RingOf(h.Edge, h.Side));
            TCell* owner = Graph.Outer;
            __int128 best = -1;
            for (auto& [c, rp] : regions) {
                bool inside = false;
                for (const TVertex& v : poly) {
                    int k = BruteContains(rp, v);
                    if (k != 0) {
                        inside = k > 0;
                        break;
                    }
                }
                __int128 area = TwiceArea(rp);
                if (inside && (best < 0 || area < best)) {
                    best = area;
                    owner = c;
                }
            }
            TCell* c = Graph.NewCell(h.Edge, h.Side, -1, owner, nullptr);
            TGraph::AssignRing(h.Edge, h.Side, c);
        }
    }

    // Direction in which side `side` of e leaves its tail vertex.
    static TVertex Leaving(const TEdge* e, int side) {
        std::vector<TVertex> p = PointsOf(e);
        if (side == 1)
            return {p[1].first - p[0].first, p[1].second - p[0].second};
        size_t n = p.size();
        return {p[n - 2].first - p[n - 1].first, p[n - 2].second - p[n - 1].second};
    }

    static bool Before(const TVertex& a, const TVertex& b) {
        auto half = [](const TVertex& d) { return d.second > 0 || (d.second == 0 && d.first > 0); };
        bool ha = half(a);
        bool hb = half(b);
        if (ha != hb)
            return ha;
        return __int128(a.first) * b.second - __int128(a.second) * b.first > 0;
    }

    static void SortCounterClockwise(const TVertex&, std::vector<TSideRef>& outs) {
        // Coincident edges keep one order along their common stretch: counter-clockwise by address
        // where they start, so clockwise where they end.
        std::sort(outs.begin(), outs.end(), [](const TSideRef& x, const TSideRef& y) {
            TVertex dx = Leaving(x.Edge, x.Side);
            TVertex dy = Leaving(y.Edge, y.Side);
            if (Before(dx, dy))
                return true;
            if (Before(dy, dx))
                return false;
            return x.Side == 1 ? x.Edge < y.Edge : x.Edge > y.Edge;
        });
    }

    // The sides leaving v, counter-clockwise.
    std::vector<TSideRef> SidesLeaving(const TVertex& v) {
        std::vector<TSideRef> outs;
        for (TEdge* e = Graph.Edges->FirstEdge; e; e = e->NextInList) {
            std::vector<TVertex> p = PointsOf(e);
            if (p.front() == v)
                outs.push_back({e, 1});
            if (p.back() == v)
                outs.push_back({e, 0});
        }
        SortCounterClockwise(v, outs);
        return outs;
    }

    // The side arriving at v after which a new direction d is linked (the arriving side of the
    // first edge counter-clockwise from d), or {null, 0} when v has no edge.
    TSideRef ArrivingBefore(const TVertex& v, const TVertex& d) {
        std::vector<TSideRef> outs = SidesLeaving(v);
        if (outs.empty())
            return {nullptr, 0};
        size_t i = 0;
        while (i < outs.size() && Before(Leaving(outs[i].Edge, outs[i].Side), d))
            ++i;
        TSideRef ccw = outs[i % outs.size()];
        return {ccw.Edge, 1 - ccw.Side};
    }

    void BuildGrid(int n, int step = 2) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i + 1 < n)
                    AddEdge({i * step, j * step}, {(i + 1) * step, j * step});
                if (j + 1 < n)
                    AddEdge({i * step, j * step}, {i * step, (j + 1) * step});
            }
        }
        Finish();
    }
};

// --- edits ---------------------------------------------------------------------------------------

// The drawn value picks the edit and its operands; `random(0)` answers any 32-bit value.
inline int Orient(const TVertex& a, const TVertex& b, const TVertex& c) {
    __int128 v = __int128(b.first - a.first) * (c.second - a.second) -
                 __int128(b.second - a.second) * (c.first - a.first);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// p lies on segment ab strictly between its ends.
inline bool StrictlyInside(const TVertex& a, const TVertex& b, const TVertex& p) {
    if (p == a || p == b || Orient(a, b, p) != 0)
        return false;
    return std::min(a.first, b.first) <= p.first && p.first <= std::max(a.first, b.first) &&
           std::min(a.second, b.second) <= p.second && p.second <= std::max(a.second, b.second);
}

// Whether a new segment uv would meet an edge anywhere but at a shared end.
inline bool Conflicts(TGraph& g, const TVertex& u, const TVertex& v) {
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList) {
        std::vector<TVertex> p = PointsOf(e);
        const TVertex& a = p.front();
        const TVertex& b = p.back();
        if ((a == u && b == v) || (a == v && b == u))
            return true;
        if (StrictlyInside(u, v, a) || StrictlyInside(u, v, b) || StrictlyInside(a, b, u) ||
            StrictlyInside(a, b, v))
            return true;
        int o1 = Orient(u, v, a);
        int o2 = Orient(u, v, b);
        int o3 = Orient(a, b, u);
        int o4 = Orient(a, b, v);
        if (o1 * o2 < 0 && o3 * o4 < 0)
            return true;
    }
    return false;
}

inline std::vector<TVertex> Vertices(TGraph& g) {
    std::set<TVertex> vs;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList) {
        std::vector<TVertex> p = PointsOf(e);
        vs.insert(p.front());
        vs.insert(p.back());
    }
    return std::vector<TVertex>(vs.begin(), vs.end());
}

inline TEdge* NthEdge(TGraph& g, size_t n) {
    TEdge* e = g.Edges->FirstEdge;
    while (e && n--)
        e = e->NextInList;
    return e;
}

inline size_t EdgeCount(TGraph& g) {
    size_t n = 0;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList)
        ++n;
    return n;
}

// One edit; answers what it did, or "" when the drawn edit did not apply.
template <class TPick>
std::string ApplyEdit(TGraphBuilder& b, TPick&& random) {
    TGraph& g = b.Graph;
    size_t edges = EdgeCount(g);
    switch (random(0) % 5) {
    case 0: { // remove
        if (!edges)
            return "";
        TEdge* e = NthEdge(g, random(0) % edges);
        TGraph::RemoveEdge(e, g);
        g.Edges->DestroyEdge(e);
        return "remove";
    }
    case 1: { // split at an integer midpoint
        if (!edges)
            return "";
        TEdge* e = NthEdge(g, random(0) % edges);
        std::vector<TVertex> p = PointsOf(e);
        int64_t dx = p.back().first - p.front().first;
        int64_t dy = p.back().second - p.front().second;
        if (dx % 2 || dy % 2)
            return "";
        TExactPoint mid(p.front().first + dx / 2, p.front().second + dy / 2, 1);
        e->SplitAt(0, &mid);
        return "split";
    }
    case 2: { // bridge across a grid cell
        std::vector<TVertex> vs = Vertices(g);
        if (vs.size() < 2)
            return "";
        TVertex u = vs[random(0) % vs.size()];
        static const TVertex kSteps[] = {{2, 2}, {-2, 2}, {2, 0}, {0, 2}, {4, 2}, {2, 4}};
        TVertex d = kSteps[random(0) % 6];
        TVertex v{u.first + d.first, u.second + d.second};
        if (!std::binary_search(vs.begin(), vs.end(), v) || Conflicts(g, u, v))
            return "";
        TSideRef a = b.ArrivingBefore(u, d);
        TSideRef c = b.ArrivingBefore(v, {-d.first, -d.second});
        GeoMapper::TEdgeRef ru;
        GeoMapper::TEdgeRef rv;
        g.NewBridgeEdge(ExactOf(u), ExactOf(v), a.Edge, a.Side, c.Edge, c.Side, ru, rv);
        return "bridge";
    }
    case 3: { // a hanging edge to a new vertex
        std::vector<TVertex> vs = Vertices(g);
        if (vs.empty())
            return "";
        TVertex u = vs[random(0) % vs.size()];
        static const TVertex kSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}};
        TVertex d = kSteps[random(0) % 5];
        TVertex v{u.first + d.first, u.second + d.second};
        if (std::binary_search(vs.begin(), vs.end(), v) || Conflicts(g, u, v))
            return "";
        TSideRef a = b.ArrivingBefore(u, d);
        TEdge* f = a.Edge->Sides[a.Side].Next;
        int fs = a.Edge->Sides[a.Side].NextSide();
        TEdge* e = b.AddEdge(u, v);
        int t = PointsOf(e).front() == u ? 1 : 0;
        TGraph::LinkSides(a.Edge, a.Side, e, t, g, 1, nullptr);
        TGraph::LinkSides(e, 1 - t, f, fs, g, 1, nullptr);
        TGraph::LinkSides(e, t, e, 1 - t, g, 1, nullptr);
        return "hang";
    }
    default: { // re-fill a region
        std::vector<TCell*> regions;
        for (TCell* r : g.Regions)
            if (r != g.Outer)
                regions.push_back(r);
        if (regions.empty())
            return "";
        std::sort(regions.begin(), regions.end(), [](TCell* x, TCell* y) {
            return PolygonOf(RingOf(x->Edge, x->Side)) < PolygonOf(RingOf(y->Edge, y->Side));
        });
        TCell* c = regions[random(0) % regions.size()];
        g.Refill(c, FakeFill(1 + int(random(0) % 3)), 2.5, nullptr);
        return "refill";
    }
    }
}

// --- arrangements on the grid
// ---------------------------------------------------------------------

// Proper crossings, touching of an end inside another segment, and overlaps: whatever two
// result segments share besides a common end point.
inline bool SegmentsConflict(const TVertex& a, const TVertex& b, const TVertex& c,
                             const TVertex& d) {
    const int o1 = Orient(a, b, c);
    const int o2 = Orient(a, b, d);
    const int o3 = Orient(c, d, a);
    const int o4 = Orient(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0)
        return true;
    return StrictlyInside(a, b, c) || StrictlyInside(a, b, d) || StrictlyInside(c, d, a) ||
           StrictlyInside(c, d, b) || ((a == c && b == d) || (a == d && b == c));
}

inline std::string SegmentText(const std::pair<TVertex, TVertex>& s) {
    return "(" + std::to_string(s.first.first) + ", " + std::to_string(s.first.second) + ")-(" +
           std::to_string(s.second.first) + ", " + std::to_string(s.second.second) + ")";
}

// "" when no two segments of the live edges (those with a cell on either side) of an exact
// arrangement meet except at a common end point: exact brute force, boxes compared first.
inline std::string CheckExactArrangement(TGraph& g) {
    struct TItem {
        GeoMapper::TExactSegment Segment;
        double X0, X1, Y0, Y1;
    };
    std::vector<TItem> items;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList) {
        if (!e->Sides[0].Cell && !e->Sides[1].Cell)
            continue;
        for (int32_t i = e->FirstIndex(); i < e->LastIndex(); ++i) {
            TItem item;
            if (!GeoMapper::TEdgeRef(e, i, true).ExactSegment(item.Segment))
                continue;
            // The integer quotient stays within the coordinate range where the terms do not.
            auto value = [](const GeoMapper::TBigInt& n, const GeoMapper::TBigInt& w) {
                return GeoMapper::TBigInt(n / w).convert_to<double>();
            };
            const TExactPoint& a = item.Segment.start;
            const TExactPoint& b = item.Segment.end;
            // Doubles only decide which pairs are far apart; the margin covers the truncation.
            item.X0 = std::min(value(a.X, a.W), value(b.X, b.W)) - 2;
            item.X1 = std::max(value(a.X, a.W), value(b.X, b.W)) + 2;
            item.Y0 = std::min(value(a.Y, a.W), value(b.Y, b.W)) - 2;
            item.Y1 = std::max(value(a.Y, a.W), value(b.Y, b.W)) + 2;
            items.push_back(std::move(item));
        }
    }
    auto isEnd = [](const GeoMapper::TExactSegment& s, const TExactPoint& p) {
        return GeoMapper::CompareSweepOrder(s.start, p) == 0 ||
               GeoMapper::CompareSweepOrder(s.end, p) == 0;
    };
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const TItem& a = items[i];
            const TItem& b = items[j];
            if (a.X1 < b.X0 || b.X1 < a.X0 || a.Y1 < b.Y0 || b.Y1 < a.Y0)
                continue;
            TExactPoint meet;
            const int32_t code = GeoMapper::IntersectSegments(a.Segment, b.Segment, meet);
            if (code == -1 || (code == 1 && !(isEnd(a.Segment, meet) && isEnd(b.Segment, meet))))
                return "two segments of the exact arrangement meet between vertices";
        }
    return "";
}

// "" when every vertex is a grid point, no two segments meet except at shared ends, the rings
// are consistent and the regions tile the frame.
inline std::string CheckGridArrangement(TGraph& g) {
    std::vector<std::pair<TVertex, TVertex>> segments;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList) {
        if (e->ExactStart || e->ExactEnd)
            return "an exact vertex in the result";
        if (!e->IsComplete())
            return "an open piece in the result";
        std::vector<TVertex> p = PointsOf(e);
        if (p.size() < 2)
            return "a piece with fewer than two points";
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            if (p[i] == p[i + 1])
                return "a piece repeats a point";
            segments.emplace_back(p[i], p[i + 1]);
        }
    }
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size(); ++j)
            if (SegmentsConflict(segments[i].first, segments[i].second, segments[j].first,
                                 segments[j].second))
                return "two result segments meet between vertices: " + SegmentText(segments[i]) +
                       " and " + SegmentText(segments[j]);
    const std::string rings = CheckGraph(g);
    if (!rings.empty())
        return rings;
    __int128 total = 0;
    for (const TCell* r : g.Regions) {
        total += TwiceArea(PolygonOf(RingOf(r->Edge, r->Side)));
        for (const TCell* h = r->FirstHole; h; h = h->NextHole)
            total += TwiceArea(PolygonOf(RingOf(h->Edge, h->Side)));
    }
    const __int128 side = 2 * __int128(TGraph::kFrame);
    if (total != 2 * side * side)
        return "the regions do not tile the frame";
    return "";
}

// --- random painted shapes and their brute-force fill --------------------------------------------

using TContour = std::vector<ADT::TIntPoint>;

struct TShape {
    int32_t Rule = 10;
    bool Opaque = false;
    std::vector<TContour> Contours;
};

// One to three shapes of one or two contours with shared and repeated vertices (many snapping
// coincidences on a small grid) inside [-rx, rx] x [-ry, ry].
inline std::vector<TShape> RandomShapes(std::mt19937& rng, int32_t rx, int32_t ry) {
    std::uniform_int_distribution<int32_t> x(-rx, rx);
    std::uniform_int_distribution<int32_t> y(-ry, ry);
    std::vector<ADT::TIntPoint> used;
    auto point = [&]() -> ADT::TIntPoint {
        if (!used.empty() && rng() % 4 == 0)
            return used[rng() % used.size()];
        used.push_back({x(rng), y(rng)});
        return used.back();
    };
    std::vector<TShape> shapes;
    const int objects = 1 + int(rng() % 3);
    for (int i = 0; i < objects; ++i) {
        std::vector<TContour> contours(1 + rng() % 2);
        for (TContour& c : contours) {
            c.resize(3 + rng() % 4);
            for (ADT::TIntPoint& p : c)
                p = point();
            if (rng() % 3 == 0)
                c[1] = c[0];
        }
        TShape shape;
        shape.Rule = rng() % 2 ? 10 : 11;
        shape.Opaque = rng() % 3 == 0;
        shape.Contours = std::move(contours);
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// The contours as Clipper paths, every coordinate multiplied by scale: a large scale keeps the
// rounding of the crossings Clipper adds small against the shapes.
inline ClipperLib::Paths ClipperPaths(const std::vector<TContour>& contours,
                                      ClipperLib::cInt scale = 1) {
    ClipperLib::Paths paths;
    for (const TContour& c : contours) {
        ClipperLib::Path p;
        for (const ADT::TIntPoint& q : c)
            p.push_back(
                ClipperLib::IntPoint(ClipperLib::cInt(q.x) * scale, ClipperLib::cInt(q.y) * scale));
        paths.push_back(p);
    }
    return paths;
}

// Clipper's fill type for fill rule 10 to 13.
inline ClipperLib::PolyFillType ClipperRule(int32_t rule) {
    switch (rule) {
    case 10:
        return ClipperLib::pftEvenOdd;
    case 11:
        return ClipperLib::pftNonZero;
    case 12:
        return ClipperLib::pftPositive;
    default:
        return ClipperLib::pftNegative;
    }
}

// Winding number of q, which lies on no contour, by signed upward and downward crossings.
inline int32_t WindingAt(const std::vector<TContour>& contours, const TVertex& q) {
    int32_t w = 0;
    for (const TContour& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            const TVertex a{c[i].x, c[i].y};
            const TVertex b{c[(i + 1) % c.size()].x, c[(i + 1) % c.size()].y};
            if (a.second <= q.second && q.second < b.second && Orient(a, b, q) > 0)
                ++w;
            else if (b.second <= q.second && q.second < a.second && Orient(a, b, q) < 0)
                --w;
        }
    return w;
}

// Indices of the shapes visible at q, topmost (last painted) first, down to the first opaque one.
inline std::vector<size_t> VisibleShapes(const std::vector<TShape>& shapes, const TVertex& q) {
    std::vector<size_t> out;
    for (size_t i = shapes.size(); i-- > 0;) {
        if (!GeoMapper::IsInsideByRule(shapes[i].Rule, WindingAt(shapes[i].Contours, q)))
            continue;
        out.push_back(i);
        if (shapes[i].Opaque)
            break;
    }
    return out;
}

// Whether q lies at least `distance` (an integer) away from every contour segment.
inline bool FarFromShapes(const std::vector<TShape>& shapes, const TVertex& q, int64_t distance) {
    const __int128 d2 = __int128(distance) * distance;
    for (const TShape& s : shapes)
        for (const TContour& c : s.Contours)
            for (size_t i = 0; i < c.size(); ++i) {
                const __int128 ax = c[i].x, ay = c[i].y;
                const __int128 bx = c[(i + 1) % c.size()].x, by = c[(i + 1) % c.size()].y;
                const __int128 dx = bx - ax, dy = by - ay;
                const __int128 qx = q.first - ax, qy = q.second - ay;
                const __int128 t = qx * dx + qy * dy;
                const __int128 l = dx * dx + dy * dy;
                if (l == 0 || t <= 0) {
                    if (qx * qx + qy * qy < d2)
                        return false;
                } else if (t >= l) {
                    const __int128 rx = q.first - bx, ry = q.second - by;
                    if (rx * rx + ry * ry < d2)
                        return false;
                } else {
                    const __int128 cross = qx * dy - qy * dx;
                    if (cross * cross < d2 * l)
                        return false;
                }
            }
    return true;
}

// The region of a graph of grid vertices that holds q, which lies on no boundary; null when none
// or several do.
inline TCell* RegionHolding(TGraph& g, const TVertex& q) {
    TCell* found = nullptr;
    for (TCell* r : g.Regions) {
        if (BruteContains(PolygonOf(RingOf(r->Edge, r->Side)), q) <= 0)
            continue;
        bool inHole = false;
        for (const TCell* h = r->FirstHole; h && !inHole; h = h->NextHole)
            inHole = BruteContains(PolygonOf(RingOf(h->Edge, h->Side)), q) > 0;
        if (inHole)
            continue;
        if (found)
            return nullptr;
        found = r;
    }
    return found;
}

} // namespace GeoMapperTest
