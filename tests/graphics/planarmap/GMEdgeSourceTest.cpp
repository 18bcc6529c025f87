/*
 * Tests how edges lead back to the input contour: reading the value, flag and point at a position,
 * deciding whether one edge end continues into another, writing an answer back to the right
 * segment, and sampling the source around an end. Edges are filled in by hand over small chains,
 * some on their own, some linked into a path, so expected results follow from the point lists.
 * Several tests run one call twice, with a shortcut switched off and then on, and demand identical
 * results. Those switches are set through free functions and outlive the call, so the tests leave
 * them at true for whatever runs next.
 */
#include "graphics/planarmap/GMEdgeSource.h"

#include "graphics/planarmap/GMChainSample.h"

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputPath.h"

#include "tests/graphics/geometry/GMExactOracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using ADT::TIntPoint;
using GeoMapper::ApplyAnswer;
using GeoMapper::Continues;
using GeoMapper::InputValue;
using GeoMapper::TChainSample;
using GeoMapper::TEdge;
using GeoMapper::TSourceValue;
using GeoMapper::Input::TChain;
using GeoMapper::Input::TChainData;
using GeoMapper::Input::TPath;

// Compares coordinates and not addresses, since a point shared by two chains is reached through
// each chain's own Points.
bool Same(const TIntPoint& a, const TIntPoint& b) {
    return a.x == b.x && a.y == b.y;
}

// A complete edge over chain points first..last of the chain.
void MakeEdge(TEdge& e, const TChain* chain, int32_t first, int32_t last, bool noRun) {
    // Sets the fields directly, with no edge list and no links between edges. Cut vertices are
    // left as they are, so a test that needs them sets them after this call.
    e.Chain = chain;
    // Run indices are stored in 16 bits, so first and last have to fit; the chains here have at
    // most 14 points.
    e.First = int16_t(first);
    e.Last = int16_t(last);
    e.SetState(TEdge::kComplete);
    e.SetNoRun(noRun);
}

// One closed contour whose runs go up and down in sweep order and whose tag flags change, so
// the chains meet in every combination of stored directions.
struct MEdgeSourceTTaggedContour {
    // Segment i joins point i to point (i + 1) % 7 and has tag 10 + i. The y values 0, 1, 5, 8, 6,
    // 3, 4 and back to 0 make segments 0, 1, 2 and 5 rise and 3, 4 and 6 fall. The tags differ, so
    // a value read from a wrong segment shows up.
    std::vector<TIntPoint> Points{{0, 0}, {4, 1}, {6, 5}, {3, 8}, {1, 6}, {2, 3}, {-2, 4}};
    std::vector<int32_t> Tags{10, 11, 12, 13, 14, 15, 16};
    std::vector<bool> Flags{true, true, false, false, true, false, true};
    // Declared before Path, which is constructed with its address, so the store is built first and
    // destroyed last.
    TChainData Store;
    TPath Path{&Store};

    MEdgeSourceTTaggedContour() {
        Path.MoveTo(Points[0]);
        // The tag is set before the LineTo it applies to. The modulo makes the last line return to
        // Points[0], so the contour is closed before Finish is called.
        for (size_t i = 0; i < Points.size(); ++i) {
            Path.SetSegmentTag(Tags[i], Flags[i]);
            Path.LineTo(Points[(i + 1) % Points.size()]);
        }
        Path.Finish();
    }
    int32_t N() const { return int32_t(Points.size()); }
    // The contour segment joining a and b, and +1 when the contour runs from a to b.
    int32_t SegmentOf(const TIntPoint& a, const TIntPoint& b, int32_t& direction) const {
        // Looks for the pair in both orders, as a chain may store a segment against the contour.
        // The points are distinct and no two segments join the same pair, so the first match is
        // the only one. Without a match the result is -1 and direction stays unset.
        for (int32_t i = 0; i < N(); ++i) {
            const TIntPoint& p = Points[size_t(i)];
            const TIntPoint& q = Points[size_t((i + 1) % N())];
            if (Same(p, a) && Same(q, b)) {
                direction = 1;
                return i;
            }
            if (Same(p, b) && Same(q, a)) {
                direction = -1;
                return i;
            }
        }
        return -1;
    }
};

// Each chain is tried with edges starting at its different points, with and without a run.
// Expected values come from counting round the contour, independent of how it was split into
// chains. Positions -12 to 15 are 28 in number, four times round the seven segments, so reads
// cross several chain borders in both directions.
TEST(EdgeSource, ValuesFollowTheContourAcrossChainsInBothDirections) {
    MEdgeSourceTTaggedContour contour;
    int chains = 0;
    for (const TChain* c = contour.Path.FirstChain(); c; c = c->NextOfPath) {
        ++chains;
        ASSERT_NE(c->Values, nullptr);
        for (int32_t first = 0; first + 1 < c->Count; ++first) {
            for (bool noRun : {false, true}) {
                // The edge's first segment in stored order: the run's first for an ordinary
                // edge, the one before its first point for a no-run edge.
                const int32_t base = noRun ? first - 1 : first;
                // A no-run edge at the chain's first point has no earlier segment in this chain to
                // serve as its base.
                if (base < 0)
                    continue;
                int32_t storedDirection = 0;
                const int32_t s0 =
                    contour.SegmentOf(c->Points[base], c->Points[base + 1], storedDirection);
                ASSERT_GE(s0, 0);
                // Along the edge's positions the contour runs this way.
                const int32_t along = noRun ? -storedDirection : storedDirection;
                TEdge e;
                MakeEdge(e, c, first, c->Count - 1, noRun);
                for (int32_t k = -12; k <= 15; ++k) {
                    for (bool walking : {true, false}) {
                        SCOPED_TRACE("chain " + std::to_string(chains) + " first " +
                                     std::to_string(first) + (noRun ? " no-run" : "") + " k " +
                                     std::to_string(k) + (walking ? " walking" : " against"));
                        // Position 1 is segment s0 (ordinary) and position 0 (no-run): both
                        // read stored segment `base` at their first position.
                        const int32_t offset = noRun ? k : k - 1;
                        // The remainder of a negative number is negative in C++, hence the second
                        // modulo. With s0 = 2, k = -12 and along = 1 on an ordinary edge, the
                        // offset is -13: -11 % 7 is -4, and adding 7 gives segment 3.
                        const int32_t s =
                            ((s0 + offset * along) % contour.N() + contour.N()) % contour.N();
                        // Turning the walk round keeps the segment and its value but inverts the
                        // flag. The flag therefore equals the contour's own when the reading
                        // direction agrees with the contour, and its opposite otherwise.
                        const bool followsGivenDirection = (walking ? along : -along) == 1;
                        const TSourceValue got = InputValue(e, k, walking);
                        EXPECT_EQ(got.Value, contour.Tags[size_t(s)]);
                        EXPECT_EQ(got.Flag, followsGivenDirection == contour.Flags[size_t(s)]);
                        // The point at position k starts that segment when walking along it.
                        const int32_t start = along == 1 ? s : (s + 1) % contour.N();
                        // Read against the contour, a segment begins at its far point: segment 2
                        // joins points 2 and 3, so with along = -1 the expected point is 3.
                        const TIntPoint* point = GeoMapper::InputPoint(e, k);
                        ASSERT_NE(point, nullptr);
                        EXPECT_TRUE(Same(*point, contour.Points[size_t(start)]));
                    }
                }
            }
        }
    }
    // Up, up, up (new flag), down, down (new flag), up, down: at least five runs.
    EXPECT_GE(chains, 5);
}

TEST(EdgeSource, ValuesReadTogetherAreTheValuesOneByOne) {
    // InputValues against InputValue at each position: runs of positions inside one chain and
    // reaching into the chains before and after, both ways along ordinary and no-run edges,
    // beyond an open contour's ends and on chains without values; and MakeSample's records with
    // the values read together and one by one.
    MEdgeSourceTTaggedContour contour;
    const TIntPoint points[] = {{0, 0}, {1, 2}, {3, 5}, {4, 9}};
    const int32_t values[] = {7, 8, 9};
    TChain lone;
    lone.Init(1, nullptr, 4, points, true, values, true, nullptr, nullptr);
    TChain bare;
    bare.Init(2, nullptr, 4, points, true, nullptr, true, nullptr, nullptr);
    // The null entry stands for edges without a chain. They have no point count of their own, so
    // the loop below gives them 3.
    std::vector<const TChain*> chains{&lone, &bare, nullptr};
    for (const TChain* c = contour.Path.FirstChain(); c; c = c->NextOfPath)
        chains.push_back(c);
    // Counts values other than 0, because agreement on zeros alone would prove little about
    // reading together.
    int32_t together = 0;
    for (const TChain* c : chains) {
        const int32_t count = c ? c->Count : 3;
        for (int32_t first = 0; first + 1 < count; ++first) {
            for (bool noRun : {false, true}) {
                TEdge e;
                MakeEdge(e, c, first, count - 1, noRun);
                for (int32_t k = -12; k <= 15; ++k) {
                    for (int32_t step : {1, -1}) {
                        for (int32_t n = 0; n <= 5; ++n) {
                            for (int way = 0; way < 4; ++way) {
                                // Walking the edge or against it; positions off the chain
                                // walked alone, or every position once one is off it.
                                const bool walking = way % 2 == 0, alone = way < 2;
                                SCOPED_TRACE(testing::Message()
                                             << "chain " << (c ? c->Count : 0) << " first " << first
                                             << (noRun ? " no-run" : "") << " k " << k << " step "
                                             << step << " count " << n
                                             << (walking ? " walking" : " against")
                                             << (alone ? "" : ", all walked"));
                                // The arrays start with -1 and 9, which no chain here carries as
                                // value or flag. An entry at or beyond n that is no longer -1 was
                                // written past the requested count.
                                int32_t got[5] = {-1, -1, -1, -1, -1};
                                uint8_t flags[5] = {9, 9, 9, 9, 9};
                                // The switch is set just for this one call and put back before
                                // InputValue is used as the reference.
                                GeoMapper::SetOffChainValuesWalkedAlone(alone);
                                GeoMapper::InputValues(e, k, step, n, walking, got, flags);
                                GeoMapper::SetOffChainValuesWalkedAlone(true);
                                for (int32_t i = 0; i < 5; ++i) {
                                    if (i >= n) {
                                        EXPECT_EQ(got[i], -1) << "written past the count";
                                        continue;
                                    }
                                    // Entry i belongs to position k + step * i: with k = 3 and
                                    // step = -1, entry 2 is position 1.
                                    const TSourceValue one = InputValue(e, k + step * i, walking);
                                    EXPECT_EQ(got[i], one.Value) << "position " << i;
                                    EXPECT_EQ(flags[i], one.Flag) << "position " << i;
                                    together += one.Value != 0;
                                }
                            }
                        }
                    }
                }
                for (int end : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << "sample of chain " << (c ? c->Count : 0)
                                                    << " first " << first << " end " << end);
                    // A new list for each end keeps results of an earlier sample out of the
                    // comparison. Record 1 takes the values one by one and record 0 takes them
                    // together.
                    GeoMapper::TChainSampleList list(2);
                    GeoMapper::SetSampleValuesTogether(false);
                    const bool oneByOne = GeoMapper::MakeSample(e, end, list.At(1));
                    GeoMapper::SetSampleValuesTogether(true);
                    EXPECT_EQ(GeoMapper::MakeSample(e, end, list.At(0)), oneByOne);
                    const TChainSample &a = list.At(0), &b = list.At(1);
                    for (int32_t i = 0; i < TChainSample::kSize; ++i) {
                        EXPECT_EQ(a.Values[i], b.Values[i]) << "entry " << i;
                        EXPECT_EQ(a.Sides[i], b.Sides[i]) << "entry " << i;
                    }
                    EXPECT_EQ(a.CurrentIndex, b.CurrentIndex);
                    EXPECT_EQ(a.LowIndex, b.LowIndex);
                    EXPECT_EQ(a.HighIndex, b.HighIndex);
                    // Compared bit by bit: == would accept 0.0 for -0.0, and would reject two
                    // identical NaNs.
                    EXPECT_EQ(std::memcmp(&a.CurrentParam, &b.CurrentParam, sizeof(double)), 0);
                    EXPECT_EQ(std::memcmp(&a.LowParam, &b.LowParam, sizeof(double)), 0);
                    EXPECT_EQ(std::memcmp(&a.HighParam, &b.HighParam, sizeof(double)), 0);
                }
            }
        }
    }
    EXPECT_GT(together, 1000);
}

// Two segments with values 7 and 8 make up an open contour. Reads before it, after it, on a chain
// without values or without a chain give value 0 and flag 1, so callers cannot tell these cases
// apart by the result.
TEST(EdgeSource, NothingBeyondAnOpenContourOrWithoutValues) {
    const TIntPoint points[] = {{0, 0}, {1, 2}, {3, 5}};
    const int32_t values[] = {7, 8};
    TChain lone;
    lone.Init(1, nullptr, 3, points, true, values, true, nullptr, nullptr);
    TChain bare;
    bare.Init(2, nullptr, 3, points, true, nullptr, true, nullptr, nullptr);

    struct Case {
        const char* name;
        const TChain* chain;
        int32_t k;
        int32_t value;
        uint8_t flag;
    };
    // With First = 0, position k reads segment k - 1, so 1 and 2 are the only positions with a
    // value. The positions 40000 and -40000 lie outside the 16-bit range of the stored run
    // indices, so narrowing them could bring them back near the chain.
    const Case cases[] = {
        {"first segment", &lone, 1, 7, 1},          {"second segment", &lone, 2, 8, 1},
        {"past the contour's end", &lone, 3, 0, 1}, {"before the contour's start", &lone, 0, 0, 1},
        {"far beyond", &lone, 40000, 0, 1},         {"far before", &lone, -40000, 0, 1},
        {"chain without values", &bare, 1, 0, 1},   {"no chain", nullptr, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEdge e;
        MakeEdge(e, c.chain, 0, 2, false);
        const TSourceValue got = InputValue(e, c.k, true);
        EXPECT_EQ(got.Value, c.value);
        EXPECT_EQ(got.Flag, c.flag);
    }
}

// In Continues(a, ea, b, eb) the walk leaves a through end ea and comes out of b at end eb, so eb
// is not the end where it enters. Going up from lower to upper is therefore 1, 1 and coming down
// from upper to lower is 0, 0.
TEST(EdgeSource, ContinuationAlongOneChain) {
    // A vertical run (0,0) .. (0,8) in steps of 2.
    const TIntPoint points[] = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}};
    TChain chain;
    chain.Init(1, nullptr, 5, points, true, nullptr, true, nullptr, nullptr);
    TChain other;
    other.Init(2, nullptr, 5, points, true, nullptr, true, nullptr, nullptr);

    // A run of chain points with an optional cut vertex at each end; a vertex counts only when its
    // bool is set.
    struct TEnd {
        const TChain* chain;
        int32_t first, last;
        bool start;
        TIntPoint startVertex;
        bool end;
        TIntPoint endVertex;
    };
    struct Case {
        const char* name;
        TEnd a;
        int ea;
        TEnd b;
        int eb;
        bool expected;
    };
    // The first two share run point 2 at (0,4). The cut pair splits the segment from (0,2) to
    // (0,4) at (0,3): the lower run stops at point 1, the upper starts at point 2, and the shared
    // vertex lies between them.
    const TEnd lower{&chain, 0, 2, false, {}, false, {}};
    const TEnd upper{&chain, 2, 4, false, {}, false, {}};
    const TEnd lowerCut{&chain, 0, 1, false, {}, true, {0, 3}};
    const TEnd upperCut{&chain, 2, 4, true, {0, 3}, false, {}};
    const Case cases[] = {
        {"shared run point, walking up", lower, 1, upper, 1, true},
        {"shared run point, walking down", upper, 0, lower, 0, true},
        {"walk turns back into the other edge", lower, 1, upper, 0, false},
        {"leaving through the wrong end", lower, 0, upper, 1, false},
        {"runs with a gap", lower, 1, {&chain, 3, 4, false, {}, false, {}}, 1, false},
        {"other chain with the same points",
         lower,
         1,
         {&other, 2, 4, false, {}, false, {}},
         1,
         false},
        {"both cut the same segment at the same vertex", lowerCut, 1, upperCut, 1, true},
        {"the same cut walking down", upperCut, 0, lowerCut, 0, true},
        {"cut vertices differ", lowerCut, 1, {&chain, 2, 4, true, {1, 3}, false, {}}, 1, false},
        {"cut runs do not adjoin", lowerCut, 1, {&chain, 3, 4, true, {0, 3}, false, {}}, 1, false},
        {"only one side cut", lowerCut, 1, upper, 1, false},
        {"vertex on the run's last point is no cut",
         {&chain, 0, 2, false, {}, true, {0, 4}},
         1,
         upper,
         1,
         true},
        {"edge without chain", {nullptr, 0, 2, false, {}, false, {}}, 1, upper, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEdge a, b;
        // Builds both edges by the same steps. The vertex fields are written after MakeEdge, which
        // does not touch them.
        for (auto [edge, end] : {std::pair<TEdge*, const TEnd*>{&a, &c.a}, {&b, &c.b}}) {
            MakeEdge(*edge, end->chain, end->first, end->last, false);
            edge->HasStartVertex = end->start ? 1 : 0;
            edge->StartVertex = end->startVertex;
            edge->HasEndVertex = end->end ? 1 : 0;
            edge->EndVertex = end->endVertex;
        }
        EXPECT_EQ(Continues(a, c.ea, b, c.eb), c.expected);
    }
}

// The contour is closed, so every chain has a successor and the last pair leads back to the first
// chain. The ends are derived from coordinates and not from the code under test.
TEST(EdgeSource, ContinuationIntoTheNeighbouringChain) {
    MEdgeSourceTTaggedContour contour;
    int pairs = 0;
    for (const TChain* c = contour.Path.FirstChain(); c; c = c->NextOfPath) {
        const TChain* n = c->NextInContour;
        ASSERT_NE(n, nullptr);
        ++pairs;
        SCOPED_TRACE("pair " + std::to_string(pairs));
        // The point where the contour leaves c for n, found from the points alone.
        const TIntPoint& shared = c->Forward() ? c->Points[c->Count - 1] : c->Points[0];
        // Each edge covers its whole chain, so its two ends are the chain's ends and a
        // continuation has to go through the contour link.
        TEdge a, b, far;
        MakeEdge(a, c, 0, c->Count - 1, false);
        MakeEdge(b, n, 0, n->Count - 1, false);
        MakeEdge(far, n->NextInContour, 0, n->NextInContour->Count - 1, false);
        const int ea = Same(shared, c->Points[c->Count - 1]) ? 1 : 0;
        // The walk enters b at the shared point and comes out at the other end: if b starts there,
        // it comes out at end 1, otherwise at end 0.
        const int eb = Same(shared, n->Points[0]) ? 1 : 0;
        ASSERT_TRUE(Same(shared, eb ? n->Points[0] : n->Points[n->Count - 1]));
        EXPECT_TRUE(Continues(a, ea, b, eb));
        // Walking backwards swaps the edges and flips both ends: leaving b where it was entered
        // and coming out of a where the forward walk began.
        EXPECT_TRUE(Continues(b, 1 - eb, a, 1 - ea)) << "walking the contour backwards";
        EXPECT_FALSE(Continues(a, 1 - ea, b, eb));
        EXPECT_FALSE(Continues(a, ea, b, 1 - eb));
        // The chain after next must be refused for all four combinations of ends. With at least
        // five chains in the contour it is neither a's nor b's chain.
        for (int x : {0, 1})
            for (int y : {0, 1})
                EXPECT_FALSE(Continues(a, x, far, y)) << "chain two places on";
    }
    EXPECT_GE(pairs, 5);
}

TEST(EdgeSource, ContinuationsScreenedByChainsAnswerAsTheEndPointsDo) {
    // Edges over every chain of the tagged contour and of a lone chain and its twin with the same
    // points: every run, with and without a run, each end open, cut at the run's own end point
    // (no cut) or cut at one shared point off every chain.
    MEdgeSourceTTaggedContour contour;
    const TIntPoint points[] = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}};
    TChain lone;
    lone.Init(1, nullptr, 5, points, true, nullptr, true, nullptr, nullptr);
    TChain twin;
    twin.Init(2, nullptr, 5, points, true, nullptr, true, nullptr, nullptr);
    std::vector<const TChain*> chains{&lone, &twin, nullptr};
    for (const TChain* c = contour.Path.FirstChain(); c; c = c->NextOfPath)
        chains.push_back(c);
    const TIntPoint off{100, 101};
    struct TSpan {
        const TChain* chain;
        int32_t first, last;
        bool noRun;
        // Two base-3 digits in one number: the start cut is cuts % 3 and the end cut cuts / 3,
        // where 0 is open, 1 the run's own point and 2 the point off. For example 5 means start
        // off the chain and end on its own point.
        int cuts;
    };
    std::vector<TSpan> spans;
    for (const TChain* c : chains) {
        const int32_t count = c ? c->Count : 3;
        // last begins at first + 1, so every run here has at least one segment.
        for (int32_t first = 0; first < count; ++first)
            for (int32_t last = first + 1; last < count; ++last)
                for (bool noRun : {false, true})
                    for (int cuts = 0; cuts < 9; ++cuts)
                        spans.push_back({c, first, last, noRun, cuts});
    }
    // Sized once and then only filled in place, so the failure message can get an edge's number
    // from its address.
    std::vector<TEdge> edges(spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        const TSpan& span = spans[i];
        TEdge& e = edges[i];
        MakeEdge(e, span.chain, span.first, span.last, span.noRun);
        const int startCut = span.cuts % 3, endCut = span.cuts / 3;
        e.HasStartVertex = startCut != 0 ? 1 : 0;
        // Without a chain there is no run point to copy, so the vertex is the point off in every
        // case. It is written for open ends as well, with the flag at 0, which means a comparison
        // that forgot the flag could give itself away.
        e.StartVertex = startCut == 2 || !span.chain ? off : span.chain->Points[span.first];
        e.HasEndVertex = endCut != 0 ? 1 : 0;
        e.EndVertex = endCut == 2 || !span.chain ? off : span.chain->Points[span.last];
    }
    int continuing = 0, screened = 0;
    for (const TEdge& a : edges) {
        for (const TEdge& b : edges) {
            for (int ea : {0, 1}) {
                for (int eb : {0, 1}) {
                    // The unscreened answer is the reference. Each edge is also paired with
                    // itself, and all four end combinations are asked for.
                    GeoMapper::SetContinuationsScreenedByChains(false);
                    const bool general = Continues(a, ea, b, eb);
                    GeoMapper::SetContinuationsScreenedByChains(true);
                    const bool fast = Continues(a, ea, b, eb);
                    if (fast != general) {
                        // Stops at the first difference, since one wrong rule would otherwise
                        // report thousands of pairs. The switch is already back at true here, so
                        // returning early leaves nothing to restore.
                        ADD_FAILURE() << "edge " << (&a - edges.data()) << " end " << ea
                                      << " into edge " << (&b - edges.data()) << " end " << eb
                                      << ": screened " << fast << ", general " << general;
                        return;
                    }
                    continuing += general;
                    screened += !general;
                }
            }
        }
    }
    // Demands enough pairs of both kinds, so that a function with a constant answer could not pass
    // by agreeing with itself.
    EXPECT_GT(continuing, 500);
    EXPECT_GT(screened, 100000);
}

// Edges along one vertical chain (0,0), (0,2), .. (0,10), each given by its run and optional cut
// vertices, linked as a hanging path: every inner vertex joins exactly two edges.
struct TEdgeSpan {
    // Chain points of the run. They may be equal when a cut vertex supplies the other end, as with
    // {2, 2, true, {0, 3}}, which goes from (0,3) to (0,4).
    int32_t first, last;
    bool cutStart = false;
    TIntPoint startVertex{};
    bool cutEnd = false;
    TIntPoint endVertex{};
};

// The edges hold the address of Chain and of each other, so an object must stay where it was
// built; a copy would still point into the original.
struct TPathOfEdges {
    TIntPoint Points[6] = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}};
    // Segment j carries the value j + 1.
    int32_t Values[5] = {1, 2, 3, 4, 5};
    TChain Chain;
    // Room for three edges, and Count is not checked against it. The constructor also needs at
    // least one span, because it links Edges[0] and Edges[Count - 1].
    TEdge Edges[3];
    int Count = 0;

    explicit TPathOfEdges(const std::vector<TEdgeSpan>& spans) {
        Chain.Init(1, nullptr, 6, Points, true, Values, true, nullptr, nullptr);
        for (const TEdgeSpan& span : spans) {
            TEdge& e = Edges[Count++];
            MakeEdge(e, &Chain, span.first, span.last, false);
            e.HasStartVertex = span.cutStart ? 1 : 0;
            e.StartVertex = span.startVertex;
            e.HasEndVertex = span.cutEnd ? 1 : 0;
            e.EndVertex = span.endVertex;
        }
        for (int i = 0; i + 1 < Count; ++i) {
            // Side 1 is the walk up the path and side 0 the walk down. Each SetNext has its
            // matching SetPrev on the neighbour, so the path can be followed both ways from either
            // side.
            Edges[i].Sides[1].SetNext(&Edges[i + 1], 1);
            Edges[i + 1].Sides[1].SetPrev(&Edges[i], 1);
            Edges[i + 1].Sides[0].SetNext(&Edges[i], 0);
            Edges[i].Sides[0].SetPrev(&Edges[i + 1], 0);
        }
        TEdge& bottom = Edges[0];
        TEdge& top = Edges[Count - 1];
        // At a free end the walk turns round onto the other side of the same edge. That is how a
        // dead end looks to code following the links: the next edge is the edge itself.
        bottom.Sides[0].SetNext(&bottom, 1);
        bottom.Sides[1].SetPrev(&bottom, 0);
        top.Sides[1].SetNext(&top, 0);
        top.Sides[0].SetPrev(&top, 1);
    }
};

// The four fields ApplyAnswer may change on an edge: at each end an index, which is a position on
// that edge, and the value that goes with it.
struct TMarks {
    int16_t startIndex, endIndex;
    int32_t startValue, endValue;
};

// An answer for end d names a place in the sample window, and ApplyAnswer walks that many chain
// segments back from the end, over shared or cut vertices if needed. It leaves the mark on the
// edge it arrives at, and edges passed on the way become absorbed.
TEST(EdgeSource, AnswersLandOnTheSourceSegmentTheyCountBackTo) {
    constexpr int16_t kUnsetStart = TEdge::kNoStartValue;
    constexpr int16_t kUnsetEnd = TEdge::kNoEndValue;
    const TMarks unset{kUnsetStart, kUnsetEnd, 0, 0};
    // The two constants change places: an edge the walk passed over has kNoEndValue as its start
    // index and kNoStartValue as its end index, which tells it apart from an edge never marked.
    const TMarks absorbed{kUnsetEnd, kUnsetStart, 0, 0};
    // Window index 2 is the end's own segment, so answerIndex 1 means one back and 0 two back;
    // answerCount is the value stored. In "one segment back" the upper edge 2..5 ends on segment 4
    // at position 3, so the answer 7 lands at position 2.
    struct Case {
        const char* name;
        std::vector<TEdgeSpan> spans;
        int edge;
        int d;
        uint8_t keep;
        int32_t answerIndex;
        int32_t answerCount;
        TMarks preset;
        std::vector<TMarks> expected;
    };
    // Positions of a run edge: k is chain point First + k - 1; with a cut start, position 0 is
    // the cut vertex. Chain segment j joins chain points j and j + 1; an answer n places below the
    // current index lands n chain segments back from the end's own segment.
    const Case cases[] = {
        {"no keep, no change", {{0, 2}, {2, 5}}, 1, 1, 0, 0, 9, unset, {unset, unset}},
        // Segment of the end: 4 (position 3 of the upper edge).
        {"base answer at the end",
         {{0, 2}, {2, 5}},
         1,
         1,
         1,
         2,
         0,
         unset,
         {unset, {kUnsetStart, 3, 0, 0}}},
        {"one segment back",
         {{0, 2}, {2, 5}},
         1,
         1,
         1,
         1,
         7,
         unset,
         {unset, {kUnsetStart, 2, 0, 7}}},
        {"two back stays on a shared-point edge",
         {{0, 2}, {2, 5}},
         1,
         1,
         1,
         0,
         7,
         unset,
         {unset, {kUnsetStart, 1, 0, 7}}},
        // Upper edge 3..5 holds segments 3, 4; two back from 4 is segment 2, position 3 below.
        {"two back crosses a shared point",
         {{0, 3}, {3, 5}},
         1,
         1,
         1,
         0,
         5,
         unset,
         {{kUnsetStart, 3, 0, 5}, absorbed}},
        // Segment 2 is cut at (0, 5): the upper edge's position 0 holds its upper span, the
        // lower edge's position 3 its lower span; the answer goes to the lower edge.
        {"two back on a cut segment moves below the cut",
         {{0, 2, false, {}, true, {0, 5}}, {3, 5, true, {0, 5}}},
         1,
         1,
         1,
         0,
         4,
         unset,
         {{kUnsetStart, 3, 0, 4}, absorbed}},
        // Upper edge: cut span of segment 2, then segment 3. Two back from 3 is segment 1:
        // the crossing at the cut is no step.
        {"a cut crossing is no step",
         {{0, 2, false, {}, true, {0, 5}}, {3, 4, true, {0, 5}}},
         1,
         1,
         1,
         0,
         6,
         unset,
         {{kUnsetStart, 2, 0, 6}, absorbed}},
        // Lower edge walked from its start: own segment 0 at position 1; two on is segment 2.
        {"start, two on", {{0, 3}, {3, 5}}, 0, 0, 1, 0, 3, unset, {{3, kUnsetEnd, 3, 0}, unset}},
        // Lower edge 0..1 holds segment 0 only; two on is segment 2, the upper edge's
        // position 2.
        {"start, crossing into the next edge",
         {{0, 1}, {1, 5}},
         0,
         0,
         1,
         0,
         8,
         unset,
         {absorbed, {2, kUnsetEnd, 8, 0}}},
        {"end number met by the start answer is reset",
         {{0, 3}, {3, 5}},
         0,
         0,
         1,
         2,
         0,
         {kUnsetStart, 1, 0, 0},
         {{1, kUnsetStart, 0, 0}, unset}},
        {"start number met by the end answer is reset",
         {{0, 2}, {2, 5}},
         1,
         1,
         1,
         2,
         0,
         {3, kUnsetEnd, 0, 0},
         {unset, {kUnsetEnd, 3, 0, 0}}},
        // The bottom edge has nothing before it: the walk stops at its first position.
        {"walk stops at a dead end",
         {{0, 1}, {1, 5}},
         0,
         1,
         1,
         0,
         2,
         unset,
         {{kUnsetStart, 1, 0, 2}, unset}},
        {"answer below the window walks no further than its start",
         {{0, 3}, {3, 5}},
         1,
         1,
         1,
         -1000000,
         5,
         unset,
         {{kUnsetStart, 3, 0, 5}, absorbed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new path for each case, because ApplyAnswer writes into the edges.
        TPathOfEdges path(c.spans);
        TEdge& x = path.Edges[c.edge];
        // The preset applies only to the edge under test; its neighbour keeps the marks it was
        // constructed with.
        x.StartValueIndex = c.preset.startIndex;
        x.EndValueIndex = c.preset.endIndex;
        // Sets just the three fields of the answer; the rest, including the current index the
        // answer is counted from, keep their defaults.
        TChainSample record;
        record.Keep = c.keep;
        record.AnswerIndex = c.answerIndex;
        record.AnswerCount = c.answerCount;
        ApplyAnswer(x, c.d, record);
        // Checks the neighbour as well as the edge itself, so a mark left on the wrong side of a
        // vertex fails. Each case has exactly two spans.
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE("edge " + std::to_string(i));
            const TEdge& e = path.Edges[i];
            EXPECT_EQ(e.StartValueIndex, c.expected[size_t(i)].startIndex);
            EXPECT_EQ(e.EndValueIndex, c.expected[size_t(i)].endIndex);
            EXPECT_EQ(e.StartValue, c.expected[size_t(i)].startValue);
            EXPECT_EQ(e.EndValue, c.expected[size_t(i)].endValue);
        }
    }
}

TEST(EdgeSource, SampleWindowsInsideTheEdgeTakenAtOnceAreTheWalkedOnes) {
    // Edges of every run on a long vertical chain, open or cut at either end (at the run's own
    // end point or off the chain), each end sampled with the mark its walk reads at every
    // position and unset: the record must be the one the walk position by position makes.
    std::vector<TIntPoint> points;
    std::vector<int32_t> values;
    // Fourteen points two apart on the line x = 0. Segment j carries j + 1, so a window shifted by
    // one place shows different values, and 0 remains free to mean that there is nothing there.
    for (int32_t j = 0; j < 14; ++j) {
        points.push_back({0, 2 * j});
        values.push_back(j + 1);
    }
    TChain chain;
    chain.Init(1, nullptr, uint16_t(points.size()), points.data(), true, values.data(), true,
               nullptr, nullptr);
    int32_t atOnce = 0, marked = 0;
    for (int32_t first = 0; first + 1 < int32_t(points.size()); ++first) {
        for (int32_t last = first + 1; last < int32_t(points.size()); ++last) {
            for (int cuts = 0; cuts < 9; ++cuts) {
                TEdge e;
                MakeEdge(e, &chain, first, last, false);
                e.HasStartVertex = cuts % 3 != 0 ? 1 : 0;
                // Choice 2 puts the vertex at x = 1, off the chain's line, and choice 1 on the
                // run's own end point. The end cut below works the same way with the other base-3
                // digit.
                e.StartVertex = cuts % 3 == 2 ? TIntPoint{1, 2 * first + 1} : points[size_t(first)];
                e.HasEndVertex = cuts / 3 != 0 ? 1 : 0;
                e.EndVertex = cuts / 3 == 2 ? TIntPoint{1, 2 * last - 1} : points[size_t(last)];
                for (int end : {0, 1}) {
                    // Goes one position beyond the edge on both sides, so marks just outside it
                    // are compared too.
                    for (int32_t mark = -1; mark <= e.LastIndex() + 1; ++mark) {
                        SCOPED_TRACE(testing::Message()
                                     << "run " << first << ".." << last << " cuts " << cuts
                                     << " end " << end << " mark " << mark);
                        // A sample at end 1 gets the start mark and one at end 0 the end mark,
                        // while the other mark is set to its unset constant. The values 70 + mark
                        // and 90 + mark lie above the chain's 1 to 14 and change with the
                        // position, so a previous value taken from a wrong place is noticed.
                        e.StartValueIndex = int16_t(end == 1 ? mark : TEdge::kNoStartValue);
                        e.StartValue = 70 + mark;
                        e.EndValueIndex = int16_t(end == 1 ? TEdge::kNoEndValue : mark);
                        e.EndValue = 90 + mark;
                        GeoMapper::TChainSampleList list(2);
                        // Record 1 comes from the walk and serves as the reference. The edge is
                        // the same for both calls, and the switch is at true again before the next
                        // mark.
                        GeoMapper::SetSampleWindowsInsideAtOnce(false);
                        const bool walked = GeoMapper::MakeSample(e, end, list.At(1));
                        GeoMapper::SetSampleWindowsInsideAtOnce(true);
                        EXPECT_EQ(GeoMapper::MakeSample(e, end, list.At(0)), walked);
                        const TChainSample &a = list.At(0), &b = list.At(1);
                        for (int32_t i = 0; i < TChainSample::kSize; ++i) {
                            EXPECT_EQ(a.Values[i], b.Values[i]) << "entry " << i;
                            EXPECT_EQ(a.Sides[i], b.Sides[i]) << "entry " << i;
                        }
                        EXPECT_EQ(a.CurrentIndex, b.CurrentIndex);
                        EXPECT_EQ(a.LowIndex, b.LowIndex);
                        EXPECT_EQ(a.HighIndex, b.HighIndex);
                        EXPECT_EQ(std::memcmp(&a.CurrentParam, &b.CurrentParam, sizeof(double)), 0);
                        EXPECT_EQ(std::memcmp(&a.LowParam, &b.LowParam, sizeof(double)), 0);
                        EXPECT_EQ(std::memcmp(&a.HighParam, &b.HighParam, sizeof(double)), 0);
                        EXPECT_EQ(a.PrevValue, b.PrevValue);
                        EXPECT_EQ(a.NoPrevValue, b.NoPrevValue);
                        // A window whose low end is parameter 0 of entry 0 is counted as lying
                        // inside its edge. The next counter takes the records in which a mark
                        // supplied the previous value, where NoPrevValue is 0.
                        atOnce += a.LowIndex == 0 && a.LowParam == 0.0;
                        marked += b.NoPrevValue == 0;
                    }
                }
            }
        }
    }
    // Many windows lie inside their edge, and many of those meet a mark that becomes the
    // record's previous value.
    EXPECT_GT(atOnce, 1000);
    EXPECT_GT(marked, 500);
}

// The window has five entries with the end's own segment at index 2, earlier segments below it and
// later ones above, in walking direction. For the edge 1..4 at end 1 the own segment is 3 with
// value 4, so the values are 2, 3, 4, 5 and then 0 beyond the chain. At end 0 the order turns
// round and the flags become 0.
TEST(EdgeSource, SamplesDescribeTheEndAndTheWindowBehindIt) {
    // A start point and a direction, to be compared with the grid segments MakeSample returns
    // around the end.
    struct TSeg {
        int32_t x0, y0, dx, dy;
    };
    // The low place is where an earlier answer counts. With start mark 2 on edge 1..4, position 2
    // is segment 2, window index 1, which equals lowIndex, so 77 is returned; mark 3 is the end's
    // own segment and gives nothing. If the edge has only its own segment, lowParam is halfway
    // between its start and the end: from 0.5 to 1.0 gives 0.75.
    struct Case {
        const char* name;
        std::vector<TEdgeSpan> spans;
        int edge;
        int d;
        int16_t startMark;
        int32_t startMarkValue;
        std::array<int32_t, 5> values;
        std::array<uint8_t, 5> sides;
        double currentParam;
        int32_t lowIndex;
        double lowParam;
        int32_t prevValue;
        uint8_t noPrevValue;
        bool segments;
        TSeg in, out;
    };
    // Chain points (0, 2j); segment j carries j + 1. Values outside the chain read 0, flag 1.
    const Case cases[] = {
        {"end at a run point",
         {{1, 4}},
         0,
         1,
         -1,
         0,
         {2, 3, 4, 5, 0},
         {1, 1, 1, 1, 1},
         1.0,
         1,
         0.5,
         0,
         1,
         true,
         {0, 6, 0, 2},
         {0, 10, 0, -2}},
        {"start at a run point, walked against the run",
         {{1, 4}},
         0,
         0,
         -1,
         0,
         {4, 3, 2, 1, 0},
         {0, 0, 0, 0, 1},
         1.0,
         1,
         0.5,
         0,
         1,
         true,
         {0, 4, 0, -2},
         {0, 0, 0, 2}},
        {"end strictly inside its segment",
         {{1, 3, false, {}, true, {0, 7}}},
         0,
         1,
         -1,
         0,
         {2, 3, 4, 5, 0},
         {1, 1, 1, 1, 1},
         0.5,
         1,
         0.5,
         0,
         1,
         true,
         {0, 6, 0, 1},
         {0, 8, 0, -1}},
        {"end vertex on the segment's near point",
         {{1, 3, false, {}, true, {0, 6}}},
         0,
         1,
         -1,
         0,
         {2, 3, 4, 5, 0},
         {1, 1, 1, 1, 1},
         0.0,
         1,
         0.5,
         0,
         1,
         true,
         {0, 4, 0, 2},
         {0, 8, 0, -2}},
        {"window continues through a two-edge vertex",
         {{0, 2}, {2, 5}},
         1,
         1,
         -1,
         0,
         {3, 4, 5, 0, 0},
         {1, 1, 1, 1, 1},
         1.0,
         0,
         0.5,
         0,
         1,
         false,
         {},
         {}},
        {"a cut vertex on the way is one position",
         {{0, 2, false, {}, true, {0, 5}}, {3, 5, true, {0, 5}}},
         1,
         1,
         -1,
         0,
         {3, 4, 5, 0, 0},
         {1, 1, 1, 1, 1},
         1.0,
         0,
         0.5,
         0,
         1,
         false,
         {},
         {}},
        {"earlier answer on the window's low index",
         {{1, 4}},
         0,
         1,
         2,
         77,
         {2, 3, 4, 5, 0},
         {1, 1, 1, 1, 1},
         1.0,
         1,
         0.5,
         77,
         0,
         true,
         {0, 6, 0, 2},
         {0, 10, 0, -2}},
        {"earlier answer elsewhere does not count",
         {{1, 4}},
         0,
         1,
         3,
         77,
         {2, 3, 4, 5, 0},
         {1, 1, 1, 1, 1},
         1.0,
         1,
         0.5,
         0,
         1,
         true,
         {0, 6, 0, 2},
         {0, 10, 0, -2}},
        // Own material from the cut start (0, 3), parameter 0.5 on (0, 2)-(0, 4), to the end.
        {"own segment only, from a cut start",
         {{2, 2, true, {0, 3}}},
         0,
         1,
         -1,
         0,
         {0, 1, 2, 3, 4},
         {1, 1, 1, 1, 1},
         1.0,
         2,
         0.75,
         0,
         1,
         true,
         {0, 2, 0, 2},
         {0, 6, 0, -2}},
        {"own segment only, no vertex",
         {{1, 2}},
         0,
         0,
         -1,
         0,
         {4, 3, 2, 1, 0},
         {0, 0, 0, 0, 1},
         1.0,
         2,
         0.5,
         0,
         1,
         true,
         {0, 4, 0, -2},
         {0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPathOfEdges path(c.spans);
        TEdge& x = path.Edges[c.edge];
        x.StartValueIndex = c.startMark;
        x.StartValue = c.startMarkValue;
        GeoMapper::TChainSampleList list(1);
        TChainSample& r = list.At(0);
        // Both segments point towards the end from either side. For the end at (0,8), in runs up
        // from (0,6) and out runs down from (0,10). The initial direction (1,1) occurs in no
        // expected row, so a segment left unwritten fails.
        GeoMapper::TGridSegment in{0, 0, 1, 1}, out{0, 0, 1, 1};
        EXPECT_EQ(GeoMapper::MakeSample(x, c.d, r, &in, &out), c.segments);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.Values[i], c.values[size_t(i)]);
            EXPECT_EQ(r.Sides[i], c.sides[size_t(i)]);
        }
        // These three are the same in every case: the window is always centred on index 2 and
        // reaches to parameter 1 of entry 4, even where the chain has ended and the entries read
        // 0.
        EXPECT_EQ(r.CurrentIndex, 2);
        EXPECT_EQ(r.HighIndex, 4);
        EXPECT_EQ(r.HighParam, 1.0);
        EXPECT_DOUBLE_EQ(r.CurrentParam, c.currentParam);
        EXPECT_EQ(r.LowIndex, c.lowIndex);
        EXPECT_DOUBLE_EQ(r.LowParam, c.lowParam);
        EXPECT_EQ(r.PrevValue, c.prevValue);
        EXPECT_EQ(r.NoPrevValue, c.noPrevValue);
        // The two cases without segments end on the chain's last point, where there is no segment
        // beyond the end. MakeSample then returns false, and the contents of in and out are not
        // looked at.
        if (c.segments) {
            EXPECT_EQ(in.x0, c.in.x0);
            EXPECT_EQ(in.y0, c.in.y0);
            EXPECT_EQ(in.dx, c.in.dx);
            EXPECT_EQ(in.dy, c.in.dy);
            EXPECT_EQ(out.x0, c.out.x0);
            EXPECT_EQ(out.y0, c.out.y0);
            EXPECT_EQ(out.dx, c.out.dx);
            EXPECT_EQ(out.dy, c.out.dy);
        }
    }
}

// An end's parameter on its segment over what the compound operations never feed: segments of
// either direction along each axis and slanted, ends before the segment's start, at its ends and
// beyond its far end, and differences near 2^30 and products near 2^53. The parameter must be the
// double nearest the exact projection (GMP), and the sample, with the segments around the end
// that its ties at 0 and 1 choose, the one the rational gives.
TEST(EdgeSource, EndParametersOfWideAndBackwardSegmentsAsTheRationalGivesThem) {
    std::mt19937_64 rng(9127);
    // Returns 0 to n - 1 as a signed number, so callers can subtract an offset and go below zero.
    // Taking the remainder directly, without a library distribution, keeps the cases the same with
    // every standard library.
    const auto pick = [&](uint64_t n) { return int64_t(rng() % n); };
    constexpr int64_t kReach = int64_t(1) << 30;
    const auto coordinate = [&](int64_t scale) { return int32_t(pick(2 * scale + 1) - scale); };
    // Chooses how long the segment may be: a few units, squares near the limit of exact integers
    // in a double, or differences close to 2^30.
    const auto differenceScale = [&]() -> int64_t {
        switch (pick(4)) {
        case 0:
            return 8;
        case 1:
            return int64_t(1) << 26; // squares near 2^53
        case 2:
            return kReach / 2;
        default:
            return kReach - 1;
        }
    };
    int atNear = 0, atFar = 0, outside = 0;
    for (int i = 0; i < 20000; ++i) {
        SCOPED_TRACE(i);
        // The edge ends on segment 3 at a cut vertex, which is only a placeholder until the end
        // has been chosen further down.
        TPathOfEdges path({{1, 3, false, {}, true, {}}});
        TIntPoint* points = path.Points;
        const int64_t scale = differenceScale();
        // a stays within 2^29 on each axis and d within 2^30 - 1, so b = a + d is below 2^31 and
        // fits the 32-bit coordinates.
        const TIntPoint a{coordinate(kReach / 2), coordinate(kReach / 2)};
        TIntPoint d{coordinate(scale), coordinate(scale)};
        // About a quarter of the segments are made vertical and a quarter horizontal; the rest
        // keep both components.
        switch (pick(4)) {
        case 0:
            d.x = 0;
            break;
        case 1:
            d.y = 0;
            break;
        default:
            break;
        }
        // The parameter divides by the squared length, so a segment of zero length has none.
        if (d.x == 0 && d.y == 0)
            continue;
        const TIntPoint b{a.x + d.x, a.y + d.y};
        // The end at a, at b, at a fraction of the way (also before a and beyond b) or off the
        // segment by a little.
        TIntPoint v = a;
        // About a fifth of the ends lie exactly on a and a fifth on b, because the parameters 0
        // and 1 decide which neighbouring segments are returned.
        switch (pick(5)) {
        case 0:
            break;
        case 1:
            v = b;
            break;
        default: {
            // k runs from -200 to 1199 thousandths of the way, so ends fall before a and beyond b
            // as well. Being 64 bits wide, it also keeps d.x * k from overflowing. The extra -1, 0
            // or 1 on each axis moves the end slightly off the line.
            const int64_t k = pick(1400) - 200;
            v = TIntPoint{int32_t(a.x + d.x * k / 1000 + pick(3) - 1),
                          int32_t(a.y + d.y * k / 1000 + pick(3) - 1)};
        }
        }
        // The test relies on the chain reading this array in place: the points are overwritten
        // after the chain was initialised over them. The neighbours stay within 8 units of a, and
        // points 3 and 4, which bound the end's segment, are then set to a and b.
        for (int j = 0; j < 6; ++j)
            points[j] = TIntPoint{a.x + coordinate(8), a.y + coordinate(8)};
        points[3] = a;
        points[4] = b;
        TEdge& x = path.Edges[0];
        x.EndVertex = v;
        GeoMapper::TChainSampleList list(2);
        GeoMapper::TGridSegment in[2] = {{0, 0, 1, 1}, {0, 0, 1, 1}};
        GeoMapper::TGridSegment out[2] = {{0, 0, 1, 1}, {0, 0, 1, 1}};
        const bool made = GeoMapper::MakeSample(x, 1, list.At(0), &in[0], &out[0]);
        // The second sample takes the general way for the parameter and is the reference for the
        // first, which ran with the switch at its usual true.
        GeoMapper::SetGridSampleParameters(false);
        const bool madeGenerally = GeoMapper::MakeSample(x, 1, list.At(1), &in[1], &out[1]);
        GeoMapper::SetGridSampleParameters(true);
        const double p = list.At(0).CurrentParam, general = list.At(1).CurrentParam;
        ASSERT_EQ(std::memcmp(&p, &general, sizeof p), 0)
            << p << " against " << general << " of " << v.x << "," << v.y << " on " << a.x << ","
            << a.y << " " << b.x << "," << b.y;
        ASSERT_EQ(made, madeGenerally);
        // Compared whether or not the samples succeeded. All four start out equal, so segments
        // that neither call filled in still match.
        for (const auto& [s, t] : {std::make_pair(in[0], in[1]), std::make_pair(out[0], out[1])}) {
            ASSERT_EQ(s.x0, t.x0);
            ASSERT_EQ(s.y0, t.y0);
            ASSERT_EQ(s.dx, t.dx);
            ASSERT_EQ(s.dy, t.dy);
        }
        const mpq_class rx(long(v.x) - a.x), ry(long(v.y) - a.y);
        // The exact projection of v onto the line: (v - a) . d divided by d . d. With a = (0,0), d
        // = (4,0) and v = (1,1) this is 4 / 16, so t is 0.25 although v is off the line.
        mpq_class t = (rx * d.x + ry * d.y) / (mpq_class(d.x) * d.x + mpq_class(d.y) * d.y);
        t.canonicalize();
        const mpq_class error = abs(t - mpq_class(p));
        // A double converts to a rational without loss, so the error is exact. If neither
        // neighbouring double is closer to t, p is a nearest one; using <= accepts either side of
        // a tie.
        ASSERT_LE(error, abs(t - mpq_class(std::nextafter(p, HUGE_VAL))));
        ASSERT_LE(error, abs(t - mpq_class(std::nextafter(p, -HUGE_VAL))));
        // Counts how often the exact parameter is 0, is 1 or falls outside that range. The
        // minimums at the end make sure that the random cases really reach these borders.
        atNear += t == 0 ? 1 : 0;
        atFar += t == 1 ? 1 : 0;
        outside += t < 0 || t > 1 ? 1 : 0;
    }
    EXPECT_GT(atNear, 2000);
    EXPECT_GT(atFar, 2000);
    EXPECT_GT(outside, 2000);
}

} // namespace
