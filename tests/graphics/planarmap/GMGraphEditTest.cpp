#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace GeoMapperTest;

namespace {

int Orient(const TVertex& a, const TVertex& b, const TVertex& c) {
    __int128 v = __int128(b.first - a.first) * (c.second - a.second) -
                 __int128(b.second - a.second) * (c.first - a.first);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// p lies on segment ab strictly between its ends.
bool StrictlyInside(const TVertex& a, const TVertex& b, const TVertex& p) {
    if (p == a || p == b || Orient(a, b, p) != 0)
        return false;
    return std::min(a.first, b.first) <= p.first && p.first <= std::max(a.first, b.first) &&
           std::min(a.second, b.second) <= p.second && p.second <= std::max(a.second, b.second);
}

// Whether a new segment uv would meet an edge anywhere but at a shared end.
bool Conflicts(TGraph& g, const TVertex& u, const TVertex& v) {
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

std::vector<TVertex> Vertices(TGraph& g) {
    std::set<TVertex> vs;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList) {
        std::vector<TVertex> p = PointsOf(e);
        vs.insert(p.front());
        vs.insert(p.back());
    }
    return std::vector<TVertex>(vs.begin(), vs.end());
}

TEdge* NthEdge(TGraph& g, size_t n) {
    TEdge* e = g.Edges->FirstEdge;
    while (e && n--)
        e = e->NextInList;
    return e;
}

size_t EdgeCount(TGraph& g) {
    size_t n = 0;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList)
        ++n;
    return n;
}

// One random edit; answers what it did, or "" when the drawn edit did not apply.
std::string RandomEdit(TGraphBuilder& b, std::mt19937& random) {
    TGraph& g = b.Graph;
    size_t edges = EdgeCount(g);
    switch (random() % 5) {
    case 0: { // remove
        if (!edges)
            return "";
        TEdge* e = NthEdge(g, random() % edges);
        TGraph::RemoveEdge(e, g);
        g.Edges->DestroyEdge(e);
        return "remove";
    }
    case 1: { // split at an integer midpoint
        if (!edges)
            return "";
        TEdge* e = NthEdge(g, random() % edges);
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
        TVertex u = vs[random() % vs.size()];
        static const TVertex kSteps[] = {{2, 2}, {-2, 2}, {2, 0}, {0, 2}, {4, 2}, {2, 4}};
        TVertex d = kSteps[random() % 6];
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
        TVertex u = vs[random() % vs.size()];
        static const TVertex kSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}};
        TVertex d = kSteps[random() % 5];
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
        TCell* c = regions[random() % regions.size()];
        g.Refill(c, FakeFill(1 + int(random() % 3)), 2.5, nullptr);
        return "refill";
    }
    }
}

TEST(GMGraphEdits, RandomEditsKeepInvariantsAndEulerCount) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        TGraphBuilder b;
        b.BuildGrid(3 + int(seed % 4));
        for (TCell* r : b.Graph.Regions)
            if (r != b.Graph.Outer)
                r->Fill = FakeFill(1 + int(random() % 3));
        ASSERT_EQ(CheckGraph(b.Graph), "") << "seed " << seed;
        ASSERT_EQ(int64_t(b.Graph.Regions.size()), EulerRegions(b.Graph));
        std::string log;
        for (int step = 0; step < 120; ++step) {
            std::string what = RandomEdit(b, random);
            if (what.empty())
                continue;
            log += what + " ";
            ASSERT_EQ(CheckGraph(b.Graph), "") << "seed " << seed << " after " << log;
            ASSERT_EQ(int64_t(b.Graph.Regions.size()), EulerRegions(b.Graph))
                << "seed " << seed << " after " << log;
        }
    }
}

} // namespace
