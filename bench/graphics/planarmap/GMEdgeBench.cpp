// Rational comparisons and direction comparisons of edge segments against Boost's cpp_rational
// doing the same comparisons, and the removal of every inner edge of a grid graph, whose total time
// should grow linearly with the number of edges.

#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"

#include <benchmark/benchmark.h>
#include <boost/multiprecision/cpp_int.hpp>

#include <memory>
#include <random>
#include <vector>

namespace {

using namespace GeoMapper;
using boost::multiprecision::cpp_rational;

// Measures exact arithmetic on rationals and edge directions, and edge removal on a whole graph.
// For the comparisons, the inputs and their cpp_rational counterparts are prepared before timing
// starts, from fixed seeds, so both sides of a pair work on equal values. TSegments builds the
// edges together with their peer directions; TGridGraph builds a linked graph with its cells,
// which the removal benchmark then takes apart. The input arrays hold kCount + 1 entries because
// each step compares entry i with i + 1, and i runs up to 1023 before it wraps to 0.
constexpr size_t kCount = 1024;

// Values of the size the sweeps compare: crossing coordinates X / W with about 94-bit X and 63-bit
// W, of either sign.
std::vector<TRational> CrossingRationals() {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int64_t> coordinate(-536870910, 536870910);
    std::uniform_int_distribution<int64_t> big(1, int64_t(1) << 61);
    std::vector<TRational> values(kCount + 1);
    for (TRational& v : values) {
        TBigInt w = big(random);
        if (random() & 1)
            w = -w;
        // The numerator is a whole coordinate times w plus a remainder smaller than w, so the
        // quotient stays within one unit of that coordinate. With coordinate 5, w = 7 and a draw
        // of 10 it is 35 + 3 = 38, and 38 / 7 lies between 5 and 6.
        v = TRational(TBigInt(coordinate(random)) * w + TBigInt(big(random)) % w, w);
    }
    return values;
}

// Converts through decimal text, which is slow, so it is called only while inputs are being
// prepared and not inside a timed loop.
cpp_rational ToCpp(const TRational& r) {
    return cpp_rational(boost::multiprecision::cpp_int(r.numerator.str()),
                        boost::multiprecision::cpp_int(r.denominator.str()));
}

void BM_RationalCompare(benchmark::State& state) {
    std::vector<TRational> v = CrossingRationals();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TRational::Compare(v[i], v[i + 1]));
        i = (i + 1) % kCount;
    }
}
BENCHMARK(BM_RationalCompare);

void BM_RationalCompare_CppRational(benchmark::State& state) {
    std::vector<TRational> source = CrossingRationals();
    std::vector<cpp_rational> v;
    for (const TRational& r : source)
        v.push_back(ToCpp(r));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v[i] < v[i + 1]);
        i = (i + 1) % kCount;
    }
}
BENCHMARK(BM_RationalCompare_CppRational);

// Edges of one segment each: on grid runs (the fast path) or between exact crossing points.
struct TSegments {
    std::vector<TGridPoint> Points;
    std::vector<Input::TChain> Chains;
    TGraphEdgeList List;
    std::vector<TEdge*> Edges;
    std::vector<std::pair<cpp_rational, cpp_rational>> PeerDirections;

    // Points and Chains get their full size here because the loop passes out addresses of their
    // elements; growing either vector later would move them.
    explicit TSegments(bool exact) : Points(2 * (kCount + 1)), Chains(kCount + 1) {
        std::mt19937_64 random(4);
        std::uniform_int_distribution<int32_t> coordinate(-536870910, 536870910);
        std::uniform_int_distribution<int64_t> big(1, int64_t(1) << 61);
        for (size_t i = 0; i <= kCount; ++i) {
            TGridPoint a{coordinate(random), coordinate(random)};
            TGridPoint b{coordinate(random), coordinate(random)};
            // Puts the lower end first, and the left end first on a horizontal segment: (5, 2) and
            // (1, 2) are swapped. All directions therefore lie in one half-plane, from due right
            // up to but excluding due left, where the sign of a cross product is enough to order
            // them.
            if (a.y > b.y || (a.y == b.y && a.x > b.x))
                std::swap(a, b);
            Points[2 * i] = a;
            Points[2 * i + 1] = b;
            TEdge* e;
            if (exact) {
                // Two points on the segment ab at parameters l1 < l2 out of a 61-bit g.
                TBigInt g = big(random);
                TBigInt l1 = TBigInt(big(random)) % g;
                // The added 1 keeps l2 above l1 even when the halved rest rounds to zero, and l2
                // does not pass g. With g = 10, l1 = 4 gives 8 and l1 = 9 gives 10, which is b
                // itself.
                TBigInt l2 = l1 + (g - l1) / 2 + 1;
                // Gives a + (b - a) * l / g without dividing, by keeping g as the common
                // denominator W. For a.x = 2, b.x = 12, g = 10 and l = 4, X is 20 + 40 = 60, which
                // stands for 6.
                auto at = [&](const TBigInt& l) {
                    return TExactPoint(TBigInt(a.x) * g + TBigInt(int64_t(b.x) - a.x) * l,
                                       TBigInt(a.y) * g + TBigInt(int64_t(b.y) - a.y) * l, g);
                };
                TExactPoint p = at(l1);
                TExactPoint q = at(l2);
                e = List.NewEdge(&p, nullptr, 1, TEdge::kOrdinary);
                e->SetEnd(&q, nullptr);
                PeerDirections.emplace_back(
                    cpp_rational(ToCpp(TRational(q.X, q.W)) - ToCpp(TRational(p.X, p.W))),
                    cpp_rational(ToCpp(TRational(q.Y, q.W)) - ToCpp(TRational(p.Y, p.W))));
            } else {
                Chains[i].Init(i + 1, nullptr, 2, &Points[2 * i], true, nullptr, false, nullptr,
                               nullptr);
                e = List.NewEdge(nullptr, &Chains[i], 0, TEdge::kOrdinary);
                e->SetEnd(nullptr, &Points[2 * i + 1]);
                PeerDirections.emplace_back(cpp_rational(int64_t(b.x) - a.x),
                                            cpp_rational(int64_t(b.y) - a.y));
            }
            Edges.push_back(e);
        }
    }
    // Called inside the timed loop, so building two references is part of each measured direction
    // comparison.
    TEdgeRef Ref(size_t i) const { return TEdgeRef(Edges[i], Edges[i]->FirstIndex(), true); }
};

void DirectionBench(benchmark::State& state, bool exact) {
    TSegments s(exact);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TEdgeRef::CompareDirection(s.Ref(i), s.Ref(i + 1)));
        i = (i + 1) % kCount;
    }
}

void PeerDirectionBench(benchmark::State& state, bool exact) {
    TSegments s(exact);
    size_t i = 0;
    for (auto _ : state) {
        const auto& a = s.PeerDirections[i];
        const auto& b = s.PeerDirections[i + 1];
        // A positive sign means that b lies counter-clockwise from a: (1, 0) and (0, 1) give 1 * 1
        // - 0 * 0 = 1.
        cpp_rational cross = a.first * b.second - a.second * b.first;
        benchmark::DoNotOptimize(cross.sign());
        i = (i + 1) % kCount;
    }
}

void BM_CompareDirection_Grid(benchmark::State& state) {
    DirectionBench(state, false);
}
BENCHMARK(BM_CompareDirection_Grid);
void BM_CompareDirection_Grid_CppRational(benchmark::State& state) {
    PeerDirectionBench(state, false);
}
BENCHMARK(BM_CompareDirection_Grid_CppRational);
void BM_CompareDirection_Exact(benchmark::State& state) {
    DirectionBench(state, true);
}
BENCHMARK(BM_CompareDirection_Exact);
void BM_CompareDirection_Exact_CppRational(benchmark::State& state) {
    PeerDirectionBench(state, true);
}
BENCHMARK(BM_CompareDirection_Exact_CppRational);

// An n x n grid of unit squares over row and column chains, linked and filled directly.
struct TGridGraph {
    Input::TChainData Chains;
    std::vector<std::vector<TGridPoint>> RowPoints;
    std::vector<std::vector<TGridPoint>> ColumnPoints;
    std::vector<Input::TChain> Rows;
    std::vector<Input::TChain> Columns;
    // Declared after the points and chains, so it is destroyed before the data it was built over.
    std::unique_ptr<TGraph> Graph;
    std::vector<TEdge*> Horizontal; // (i, j) -> i + j * (n - 1)
    std::vector<TEdge*> Vertical;   // (i, j) -> j + i * (n - 1)
    int n;

    explicit TGridGraph(int size)
        : RowPoints(size), ColumnPoints(size), Rows(size), Columns(size), n(size) {
        Graph = std::make_unique<TGraph>(Chains, nullptr, TGraph::TKind::Result);
        Graph->CloseFrame();
        for (int k = 0; k < n; ++k) {
            for (int m = 0; m < n; ++m) {
                RowPoints[k].push_back({m, k});
                ColumnPoints[k].push_back({k, m});
            }
            // Both point lists of index k are complete before their data() is passed on, as a
            // later push_back could move the points. Rows take odd numbers and columns even ones,
            // so no two chains share a number: k = 0 gives 1 and 2, k = 1 gives 3 and 4.
            Rows[k].Init(2 * k + 1, nullptr, uint16_t(n), RowPoints[k].data(), true, nullptr, false,
                         nullptr, nullptr);
            Columns[k].Init(2 * k + 2, nullptr, uint16_t(n), ColumnPoints[k].data(), true, nullptr,
                            false, nullptr, nullptr);
        }
        TGraphEdgeList& list = *Graph->Edges;
        Horizontal.resize(size_t(n - 1) * n);
        Vertical.resize(size_t(n - 1) * n);
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i + 1 < n; ++i) {
                TEdge* h = list.NewEdge(nullptr, &Rows[j], i, TEdge::kOrdinary);
                h->SetEnd(nullptr, &RowPoints[j][i + 1]);
                Horizontal[i + size_t(j) * (n - 1)] = h;
                // For the vertical edges j is the column and i the step along it, so this edge is
                // the one that V(j, i) returns.
                TEdge* v = list.NewEdge(nullptr, &Columns[j], i, TEdge::kOrdinary);
                v->SetEnd(nullptr, &ColumnPoints[j][i + 1]);
                Vertical[i + size_t(j) * (n - 1)] = v;
            }
        }
        LinkVertices();
        MakeCells();
    }

    // H(i, j) runs from (i, j) to (i + 1, j) and V(i, j) from (i, j) to (i, j + 1). With n = 4,
    // H(2, 1) is entry 2 + 3 = 5 and V(2, 1) is entry 1 + 6 = 7.
    TEdge* H(int i, int j) const { return Horizontal[i + size_t(j) * (n - 1)]; }
    TEdge* V(int i, int j) const { return Vertical[j + size_t(i) * (n - 1)]; }

    // Around each vertex the sides leave east, north, west, south (counter-clockwise); the side
    // arriving along one edge is followed by the side leaving along the next edge clockwise.
    void LinkVertices() {
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                struct TOut {
                    TEdge* e;
                    int side;
                } outs[4];
                int count = 0;
                // Side 1 runs along an edge from start to end and side 0 runs back, so edges that
                // start at this vertex leave on side 1 and edges that end here leave on side 0.
                // Border vertices just have fewer entries, in the same turning order.
                if (i + 1 < n)
                    outs[count++] = {H(i, j), 1};
                if (j + 1 < n)
                    outs[count++] = {V(i, j), 1};
                if (i > 0)
                    outs[count++] = {H(i - 1, j), 0};
                if (j > 0)
                    outs[count++] = {V(i, j - 1), 0};
                for (int k = 0; k < count; ++k) {
                    // Adding count keeps the index from going negative at k = 0. At an inner
                    // vertex, the side arriving along the east edge continues along the south one,
                    // entry 3.
                    TOut out = outs[(k + count - 1) % count];
                    TEdge* in = outs[k].e;
                    int inSide = 1 - outs[k].side;
                    in->Sides[inSide].SetNext(out.e, out.side);
                    out.e->Sides[out.side].SetPrev(in, inSide);
                }
            }
        }
    }

    void MakeCells() {
        for (int j = 0; j + 1 < n; ++j) {
            for (int i = 0; i + 1 < n; ++i) {
                // Side 1 of a square's bottom edge leads counter-clockwise round that square, so
                // one starting edge reaches all four sides. The rings exist only once LinkVertices
                // has joined the sides.
                TGraph::TCell* c = Graph->NewCell(H(i, j), 1, 1, nullptr, nullptr);
                TGraph::AssignRing(H(i, j), 1, c);
            }
        }
        // Side 0 of the bottom left edge follows the outer border of the whole grid, so this one
        // ring covers everything outside the squares.
        TGraph::TCell* hole = Graph->NewCell(H(0, 0), 0, -1, Graph->Outer, nullptr);
        TGraph::AssignRing(H(0, 0), 0, hole);
    }
};

// Columns' edges left to right merge each square into the strip on its left; then each row
// boundary is opened at its left end and taken down as a wall hanging from the left side.
void BM_RemoveInnerEdges(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        // Removal uses the graph up, so each iteration needs a new one; building and destroying it
        // are kept out of the measured time.
        state.PauseTiming();
        auto grid = std::make_unique<TGridGraph>(n);
        state.ResumeTiming();
        TGraph& g = *grid->Graph;
        // The bounds leave out the border columns 0 and n - 1. Afterwards each row of squares is a
        // single strip.
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 1; i + 1 < n; ++i)
                TGraph::RemoveEdge(grid->V(i, j), g);
        // The edge at i = 0 joins two strips into one region. Those after it have that region on
        // both sides and are removed one by one from their free end.
        for (int j = n - 2; j >= 1; --j)
            for (int i = 0; i + 1 < n; ++i)
                TGraph::RemoveEdge(grid->H(i, j), g);
        benchmark::DoNotOptimize(g.Regions.size());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    // The loops remove 2 * (n - 1) * (n - 2) edges, 30504 for n = 125, which grows as n * n; a
    // linear fit in this value is thus linear in the number of edges.
    state.SetComplexityN(int64_t(n) * n);
}
BENCHMARK(BM_RemoveInnerEdges)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
