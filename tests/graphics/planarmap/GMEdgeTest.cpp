/*
 * Checks how an edge numbers its points, owns its exact vertices, links to its neighbours and
 * stays registered in its list and box tree, on small shapes computed by hand. Points come from a
 * chain fixture or as exact homogeneous points, and edges are linked side by side: side 1 runs an
 * edge from start to end, side 0 runs it back. A typical test creates an edge with its start,
 * completes it with SetEnd, which also files it where the list has a box tree, then links, splits,
 * joins or destroys it and compares points, links and counters. Edges refer to the chain's points
 * in place, so a fixture is declared before the edges and lists that use it. The last test walks
 * such cycles by segment and lap.
 */
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMCycleWalker.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"

#include "tests/graphics/geometry/GMExactOracle.h"
#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::PointsOf;
using GeoMapperTest::TVertex;

namespace {

// Owns the points together with the chain built over them. The chain works on the vector's own
// storage, which is why tests can compare an edge's points with &c.Points[i] by address. Resizing
// Points, or copying a fixture, would leave a chain pointing at storage that is not its fixture's
// own.
struct TChainFixture {
    std::vector<TGridPoint> Points;
    Input::TChain Chain;
    explicit TChainFixture(std::vector<TGridPoint> points, uint64_t number = 1)
        : Points(std::move(points)) {
        // The point count is narrowed to 16 bits, so a fixture can hold at most 65535 points
        // before the chain would see a wrapped count.
        Chain.Init(number, nullptr, uint16_t(Points.size()), Points.data(), true, nullptr, false,
                   nullptr, nullptr);
    }
};

// Homogeneous coordinates: the point meant is (x / w, y / w), so X(5, 5, 2) is (2.5, 2.5). With w
// left at 1 the point is a whole one but still an exact vertex, not a grid vertex.
TExactPoint X(int64_t x, int64_t y, int64_t w = 1) {
    return TExactPoint(x, y, w);
}

// Makes side b of f follow side a of e. A link is stored at both ends, and walking forward reads
// Next while walking back reads Prev, so setting just one of them would give a cycle that differs
// by direction.
void LinkBoth(TEdge* e, int a, TEdge* f, int b) {
    e->Sides[a].SetNext(f, b);
    f->Sides[b].SetPrev(e, a);
}

TEST(GMEdge, PointNumberingAndSupportingPoints) {
    TChainFixture c({{0, 0}, {2, 2}, {4, 4}, {6, 6}});
    // A piece between two crossings on the chain segment (2, 2)-(4, 4), with no run of its own.
    TExactPoint s = X(5, 5, 2);
    TExactPoint t = X(7, 7, 2);
    // The run goes from chain point First to Last, so its length is Last - First + 1. Here First
    // is 2 and SetEnd makes Last 1, giving 0: the edge is nothing but the two crossings, numbered
    // 0 and 1. The chain points around them, 1 and 2, still support the segment.
    TEdge e(nullptr, &s, &c.Chain, 2, TEdge::kOrdinary);
    e.SetEnd(&t, &c.Points[1]);
    EXPECT_EQ(e.RunLength(), 0);
    EXPECT_EQ(e.FirstIndex(), 0);
    EXPECT_EQ(e.LastIndex(), 1);
    EXPECT_EQ(e.SupportPoint(0), &c.Points[1]);
    EXPECT_EQ(e.SupportPoint(1), &c.Points[2]);
    EXPECT_EQ(e.RunPoint(1), nullptr);
    EXPECT_EQ(e.ExactPointAt(0), e.ExactStart.get());
    EXPECT_EQ(e.ExactPointAt(1), e.ExactEnd.get());
    // A reference names the segment from point Index to point Index + 1. With points 0 and 1
    // alone, segment 0 is valid and segment 1 would need a point 2 that does not exist.
    TEdgeRef only(&e, 0, true);
    EXPECT_TRUE(only.IsValid());
    EXPECT_FALSE(TEdgeRef(&e, 1, true).IsValid());

    // A run with an exact start: index 0 the crossing, 1..3 the run.
    TEdge r(nullptr, &s, &c.Chain, 2, TEdge::kOrdinary);
    // With First 2 and Last 3 the run holds two points, so run point 1 is chain point 2 and the
    // last index is 2, there being no exact end to add one. The start's supporting point is the
    // chain point just before the run, index 1.
    r.SetEnd(nullptr, &c.Points[3]);
    EXPECT_EQ(r.RunLength(), 2);
    EXPECT_EQ(r.LastIndex(), 2);
    EXPECT_EQ(r.RunPoint(1), &c.Points[2]);
    EXPECT_EQ(r.SupportPoint(0), &c.Points[1]);
    EXPECT_EQ(r.PointBeforeRun(), &c.Points[1]);

    // Switching the run off cuts the edge from its chain: the supporting points vanish along with
    // the run points, although the chain and First stay set.
    r.SetNoRun(true);
    EXPECT_EQ(r.RunPoint(1), nullptr);
    EXPECT_EQ(r.SupportPoint(0), nullptr);
    EXPECT_EQ(r.SupportPoint(1), nullptr);
    EXPECT_EQ(r.PointBeforeRun(), nullptr);
}

// Point k of an edge is its exact start (0), run point k (chain point First + k - 1) or, on a
// complete edge, its exact end (L + 1), for every numbering an edge can have; nothing else.
TEST(GMEdge, PointReferencesFollowTheNumbering) {
    TChainFixture c({{0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}});
    const TExactPoint s = X(5, 5, 2);
    const TExactPoint t = X(13, 13, 2);
    struct TCase {
        const char* name;
        bool exactStart;
        int32_t first;
        bool exactEnd;
        int32_t last;
        bool noRun;
        bool open;
    };
    // Only the numbering matters here, not whether the points fit the shape. For the exact ends
    // around a run, First 2 and Last 3 give index 0 the start, 1 and 2 the chain points 2 and 3,
    // and 3 the exact end. The whole run has five points and no index 0.
    const TCase cases[] = {
        {"whole run", false, 0, false, 4, false, false},
        {"exact start", true, 2, false, 4, false, false},
        {"exact end", false, 0, true, 3, false, false},
        {"exact ends around a run", true, 2, true, 3, false, false},
        {"exact ends, no run", true, 2, true, 1, false, false},
        {"run switched off", true, 2, true, 3, true, false},
        {"still open", true, 2, true, 3, false, true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        TEdge e(nullptr, k.exactStart ? &s : nullptr, &c.Chain, k.first, TEdge::kOrdinary);
        e.SetEnd(k.exactEnd ? &t : nullptr, &c.Points[size_t(k.last)]);
        e.SetNoRun(k.noRun);
        if (k.open)
            e.SetState(TEdge::kOpen);
        // Read after the run flag and the state have been set, so the expected positions below
        // follow the length the edge itself reports in that condition.
        const int32_t n = e.RunLength();
        // The longest case ends at index 5, so this range steps past both ends of each numbering
        // and also covers negative indices, which must be refused rather than read outside the
        // run.
        for (int32_t i = -2; i <= 7; ++i) {
            SCOPED_TRACE(i);
            TPointRef p;
            const bool found = e.PointRefAt(i, p);
            if (i == 0 && k.exactStart) {
                ASSERT_TRUE(found);
                EXPECT_EQ(&p.Exact(), e.ExactStart.get());
            } else if (i == n + 1 && k.exactEnd && !k.open) {
                // The state decides here, not the stored vertex: the open case holds an exact end
                // too, yet asking for index n + 1 must fail until the edge is complete.
                ASSERT_TRUE(found);
                EXPECT_EQ(&p.Exact(), e.ExactEnd.get());
            } else if (i >= 1 && i <= n && !(i == n + 1 && k.exactEnd)) {
                ASSERT_TRUE(found);
                ASSERT_TRUE(p.IsGrid());
                EXPECT_EQ(&p.Grid(), &c.Points[size_t(k.first + i - 1)]);
            } else {
                // Also covers index 0 of an edge that starts at a grid point: its first point is
                // number 1, and number 0 stays unused instead of shifting the run.
                EXPECT_FALSE(found);
            }
        }
    }
}

// An edge list's exact vertices live in its pool: every vertex set takes one record, a vertex
// replaced by another reuses its record, and removed vertices and destroyed edges give theirs back.
TEST(GMEdge, ExactVerticesComeFromTheListsPool) {
    TChainFixture c({{0, 0}, {4, 4}, {8, 8}});
    TGraphEdgeList list;
    // Usage is counted in whole pool records, which may be larger than the point itself, so the
    // byte counts below are multiples of this size and not of sizeof(TExactPoint).
    const int64_t record = int64_t(list.VertexPool.ItemBytes());
    ASSERT_GE(record, int64_t(sizeof(TExactPoint)));
    TExactPoint s = X(1, 1, 2);
    TExactPoint t = X(13, 13, 2);
    struct TStep {
        const char* Name;
        // Takes the pointer by reference because the first step creates the edge and the last one
        // clears it. The steps build on each other, so their order cannot be changed without
        // redoing the expected counts.
        std::function<void(TEdge*&)> Apply;
        int64_t Records;
        int64_t StartX; // -1: no exact start
        int64_t EndX;   // -1: no exact end
    };
    TEdge* e = nullptr;
    // Replacing the end by s leaves two records although both ends are then the same point: a
    // point passed by plain pointer is copied for that end, with no search for an equal one.
    // Moving the start to a chain point then frees one record, and the grid end frees the other.
    const TStep steps[] = {
        {"new edge with an exact start",
         [&](TEdge*& x) { x = list.NewEdge(&s, &c.Chain, 1, TEdge::kOrdinary); }, 1, 1, -1},
        {"exact end", [&](TEdge*& x) { x->SetEnd(&t, &c.Points[1]); }, 2, 1, 13},
        {"end replaced", [&](TEdge*& x) { x->SetEnd(&s, &c.Points[1]); }, 2, 1, 1},
        {"start moved to a chain point", [&](TEdge*& x) { x->SetStart(nullptr, &c.Points[0]); }, 1,
         -1, 1},
        {"grid end vertex", [&](TEdge*& x) { x->SetEndVertex(&c.Points[2], &c.Points[1]); }, 0, -1,
         -1},
        {"exact start again", [&](TEdge*& x) { x->SetStart(&t, &c.Points[1]); }, 1, 13, -1},
        {"destroyed",
         [&](TEdge*& x) {
             list.DestroyEdge(x);
             x = nullptr;
         },
         0, -1, -1},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Apply(e);
        EXPECT_EQ(list.VertexPool.BytesInUse(), step.Records * record);
        if (!e)
            continue;
        EXPECT_EQ(e->ExactStart != nullptr, step.StartX >= 0);
        EXPECT_EQ(e->ExactEnd != nullptr, step.EndX >= 0);
        if (step.StartX >= 0) {
            EXPECT_EQ(e->ExactStart->X, step.StartX);
            // The edge must hold its own copy, since the caller's point may be a local that goes
            // away before the edge does.
            EXPECT_NE(e->ExactStart.get(), &s);
            EXPECT_NE(e->ExactStart.get(), &t);
        }
        if (step.EndX >= 0) {
            EXPECT_EQ(e->ExactEnd->X, step.EndX);
        }
    }

    // Splitting at an exact point gives each part its own copy from the same pool.
    TEdge* whole = list.NewEdge(&s, &c.Chain, 1, TEdge::kOrdinary);
    whole->SetEnd(&t, &c.Points[2]);
    TExactPoint middle = X(9, 9, 2);
    // Segment 1 runs from (4, 4) to (8, 8) and the split point is (4.5, 4.5). The returned edge is
    // the front part, ending there; the original object keeps the rest, starting there.
    TEdge* first = whole->SplitAt(1, &middle);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->ExactEnd, nullptr);
    ASSERT_NE(whole->ExactStart, nullptr);
    EXPECT_NE(first->ExactEnd.get(), whole->ExactStart.get());
    EXPECT_EQ(CompareSweepOrder(*first->ExactEnd, middle), 0);
    EXPECT_EQ(CompareSweepOrder(*whole->ExactStart, middle), 0);
    // Four records: s and t from before, plus one for the split point in each part.
    EXPECT_EQ(list.VertexPool.BytesInUse(), 4 * record);

    // Edges meeting at one crossing share its record; setting another point on one of them
    // leaves the others' point as it was, and the record goes with its last user.
    list.DestroyEdge(first);
    list.DestroyEdge(whole);
    ASSERT_EQ(list.VertexPool.BytesInUse(), 0);
    TEdge* a = list.NewEdge(&s, &c.Chain, 1, TEdge::kOrdinary);
    TEdge* b = list.NewEdge(nullptr, &c.Chain, 1, TEdge::kOrdinary);
    // Passing the vertex holder itself, not a plain pointer to its point, is what lets the two
    // edges share one record. Share does the same directly on d's start, and the usage stays at
    // one record for three users.
    b->SetEnd(a->ExactStart, &c.Points[1]);
    TEdge* d = list.NewEdge(nullptr, &c.Chain, 2, TEdge::kOrdinary);
    d->ExactStart.Share(b->ExactEnd, &list.VertexPool);
    EXPECT_EQ(list.VertexPool.BytesInUse(), record);
    EXPECT_EQ(b->ExactEnd.get(), a->ExactStart.get());
    EXPECT_EQ(d->ExactStart.get(), a->ExactStart.get());
    // A shared record must not be overwritten in place. The new start gets a second record while b
    // and d go on reading 1 from the old one.
    a->SetStart(&t, &c.Points[0]);
    EXPECT_EQ(list.VertexPool.BytesInUse(), 2 * record);
    EXPECT_EQ(a->ExactStart->X, 13);
    EXPECT_EQ(b->ExactEnd->X, 1);
    EXPECT_EQ(d->ExactStart->X, 1);
    // With b gone, d is still a user of the old record, so nothing is freed yet. Destroying d
    // afterwards releases it, and a's own new record is what remains.
    list.DestroyEdge(b);
    EXPECT_EQ(list.VertexPool.BytesInUse(), 2 * record);
    EXPECT_EQ(d->ExactStart->X, 1);
    list.DestroyEdge(d);
    EXPECT_EQ(list.VertexPool.BytesInUse(), record);
    // A vertex of another list (or of none) is copied, never shared across pools.
    TGraphEdgeList other;
    TEdge* o = other.NewEdge(nullptr, &c.Chain, 1, TEdge::kOrdinary);
    o->SetEnd(a->ExactStart, &c.Points[1]);
    // A record shared between pools would be left dangling if the list owning it went first. Each
    // list therefore accounts for its own copy, and this list's usage does not change.
    EXPECT_NE(o->ExactEnd.get(), a->ExactStart.get());
    EXPECT_EQ(o->ExactEnd->X, 13);
    EXPECT_EQ(other.VertexPool.BytesInUse(), record);
    EXPECT_EQ(list.VertexPool.BytesInUse(), record);

    // An edge without a list keeps its vertices on the heap (the sanitizer checks their release).
    TEdge loose(nullptr, &s, &c.Chain, 1, TEdge::kOrdinary);
    loose.SetEnd(&t, &c.Points[1]);
    loose.SetEnd(&middle, &c.Points[1]);
    EXPECT_EQ(loose.ExactEnd->X, 9);
    TEdge alsoLoose(nullptr, nullptr, &c.Chain, 1, TEdge::kOrdinary);
    alsoLoose.SetEnd(loose.ExactEnd, &c.Points[1]);
    // Having no pool on either side is not the same as having a common one: two edges without a
    // list get separate copies as well.
    EXPECT_NE(alsoLoose.ExactEnd.get(), loose.ExactEnd.get());
    EXPECT_EQ(list.VertexPool.BytesInUse(), record);
}

TEST(GMEdge, NewEdgesEndsAndEmptyEdges) {
    TChainFixture c({{0, 0}, {1, 2}, {2, 4}, {3, 6}});
    TGraphEdgeList list;
    // Built before the edges are completed, so that completing one has a tree to file it in;
    // ModCount then counts the insertions and removals.
    list.BuildBoxTree();
    TExactPoint s = X(1, 1, 2);
    TEdge* e = list.NewEdge(&s, &c.Chain, 1, TEdge::kBridge);
    EXPECT_EQ(e->StartValueIndex, -1);
    EXPECT_EQ(e->EndValueIndex, 32767);
    EXPECT_EQ(e->State(), TEdge::kOpen);
    EXPECT_EQ(e->EdgeClass(), TEdge::kBridge);
    // New edges go in at the head of the list.
    EXPECT_EQ(list.FirstEdge, e);
    EXPECT_NE(e->ExactStart.get(), &s); // a copy of its own

    // Taking over another edge's end completes and files the edge.
    TEdge* o = list.NewEdge(nullptr, &c.Chain, 2, 0);
    o->SetEnd(nullptr, &c.Points[3]);
    o->EndValueIndex = 5;
    o->EndValue = 77;
    // Taken after o has been completed, so o's own filing is already counted and the next change
    // can come from e alone.
    int32_t mods = list.ModCount;
    // The end moves over with its value and value index: e starts at its exact point and now runs
    // to chain point 3. The source edge is not taken out of the tree by this, which is why
    // destroying it below counts one more change.
    e->TakeOverEnd(*o);
    EXPECT_TRUE(e->IsComplete());
    EXPECT_EQ(e->Last, 3);
    EXPECT_EQ(e->EndValueIndex, 5);
    EXPECT_EQ(e->EndValue, 77);
    EXPECT_EQ(list.ModCount, mods + 1);
    EXPECT_NE(e->BoxEntry, nullptr);
    list.DestroyEdge(o);
    EXPECT_EQ(list.ModCount, mods + 2); // the destroyed edge left the tree

    // An empty edge takes its first point from the edge that follows its reverse side.
    TEdge empty;
    TPointRef p;
    EXPECT_FALSE(empty.FirstPoint(p));
    // Followed by side 1, the point comes from where e starts, its exact start with X = 1.
    // Followed by side 0, as set below, e is run backwards and the point is its last one, (3, 6).
    // With no link at all there is no point to give.
    empty.Sides[0].SetNext(e, 1);
    ASSERT_TRUE(empty.FirstPoint(p));
    EXPECT_FALSE(p.IsGrid());
    EXPECT_EQ(p.Exact().X, 1);
    empty.Sides[0].SetNext(e, 0);
    ASSERT_TRUE(empty.FirstPoint(p));
    EXPECT_EQ(GeoMapperTest::VertexOf(p), (TVertex{3, 6}));
}

// An edge that goes takes itself out of its list (at the head, inside, at the tail) and, where
// it is filed, out of the box tree, whichever of the two holds it; an edge held by no list and
// filed nowhere, as a hot pixel's placeholder, goes without touching either.
TEST(GMEdge, DestroyedEdgesLeaveTheirListAndTree) {
    TChainFixture c({{0, 0}, {1, 2}, {2, 4}, {3, 6}});
    struct TCase {
        const char* Name;
        int32_t Destroyed;   // index in creation order; the list runs 3, 2, 1, 0
        bool FiledDestroyed; // the destroyed edge is complete, so filed
        bool FiledOthers;
        std::vector<int32_t> Left; // the list afterwards, from its head
    };
    const TCase cases[] = {
        {"head, open", 3, false, false, {2, 1, 0}},
        {"head, filed", 3, true, true, {2, 1, 0}},
        {"inside, open, the others filed", 1, false, true, {3, 2, 0}},
        {"inside, filed, the others open", 2, true, false, {3, 1, 0}},
        {"tail, open", 0, false, false, {3, 2, 1}},
        {"tail, filed", 0, true, true, {3, 2, 1}},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TGraphEdgeList list;
        list.BuildBoxTree();
        std::vector<TEdge*> edges;
        for (int32_t i = 0; i < 4; ++i) {
            TEdge* e = list.NewEdge(nullptr, &c.Chain, 1, TEdge::kOrdinary);
            // Completing an edge is what files it, so leaving SetEnd out keeps the edge open and
            // out of the tree.
            if (i == k.Destroyed ? k.FiledDestroyed : k.FiledOthers)
                e->SetEnd(nullptr, &c.Points[3]);
            edges.push_back(e);
        }
        ASSERT_EQ(edges[k.Destroyed]->BoxEntry != nullptr, k.FiledDestroyed);
        // Nodes are counted as total minus dead, since a removal may leave a dead node behind
        // instead of shrinking the total.
        const int32_t filed = int32_t(list.BoxTree->NodeCount() - list.BoxTree->DeadCount());
        const int32_t mods = list.ModCount;
        list.DestroyEdge(edges[k.Destroyed]);
        // Destroying an open edge must not count as a tree change, or whoever compares ModCount
        // would see a change where there was none.
        EXPECT_EQ(list.ModCount, mods + (k.FiledDestroyed ? 1 : 0));
        EXPECT_EQ(int32_t(list.BoxTree->NodeCount() - list.BoxTree->DeadCount()),
                  filed - (k.FiledDestroyed ? 1 : 0));
        std::vector<int32_t> left;
        const TEdge* prev = nullptr;
        // Walks forward while checking the back links too, so an edge unlinked in one direction
        // only is noticed. The limit of 8, twice the number of edges, ends the walk if a bad link
        // has closed the list into a ring.
        for (const TEdge* e = list.FirstEdge; e && left.size() < 8; e = e->NextInList) {
            EXPECT_EQ(e->PrevInList, prev);
            prev = e;
            left.push_back(int32_t(std::find(edges.begin(), edges.end(), e) - edges.begin()));
        }
        EXPECT_EQ(left, k.Left);
        // Emptying the rest shows that the links left by the first removal are good enough for
        // further removals, down to an empty head.
        for (int32_t i = 0; i < 4; ++i)
            if (i != k.Destroyed)
                list.DestroyEdge(edges[i]);
        EXPECT_EQ(list.FirstEdge, nullptr);
        // A list left wrong must not keep its own destructor going round.
        list.FirstEdge = nullptr;
    }
    // Held by no list: it leaves no trace anywhere.
    TGraphEdgeList list;
    TEdge* kept = list.NewEdge(nullptr, &c.Chain, 1, TEdge::kOrdinary);
    {
        // Neighbour pointers alone must not make the destructor unlink. If it did, it would write
        // through them into the kept edge, whose own links are checked to be null below.
        TEdge loose;
        loose.PrevInList = kept;
        loose.NextInList = kept;
    }
    EXPECT_EQ(list.FirstEdge, kept);
    EXPECT_EQ(kept->PrevInList, nullptr);
    EXPECT_EQ(kept->NextInList, nullptr);
}

TEST(GMEdge, BoundingBoxOfOpenRunAndExactEdges) {
    TChainFixture c({{0, 0}, {3, 2}, {-1, 5}});
    TGraphEdgeList list;
    list.BuildBoxTree();
    TEdge* e = list.NewEdge(nullptr, &c.Chain, 0, TEdge::kOrdinary);
    ADT::TIntBoxBounds box{};
    // An open edge has no end yet and so no box, and nothing has been filed.
    EXPECT_FALSE(e->BoundingBox(box));
    EXPECT_EQ(list.ModCount, 0);
    e->SetEnd(nullptr, &c.Points[2]);
    EXPECT_EQ(list.ModCount, 1); // filed once completed
    ASSERT_TRUE(e->BoundingBox(box));
    EXPECT_EQ(box.x0, -1);
    EXPECT_EQ(box.x1, 3);
    EXPECT_EQ(box.y0, 0);
    EXPECT_EQ(box.y1, 5);
    // Changing the end changes the box, so the edge must leave the tree with its old box and
    // return with the new one. That counts two changes, 1 to 3, but leaves one live node.
    e->SetEnd(nullptr, &c.Points[1]);
    EXPECT_EQ(list.ModCount, 3); // out and in again
    EXPECT_EQ(list.BoxTree->NodeCount() - list.BoxTree->DeadCount(), 1);

    // Exact ends: x widened to floor and floor + 1, first y floored, last y ceiled.
    TExactPoint s = X(-7, -5, 2); // (-3.5, -2.5)
    TExactPoint u = X(25, 13, 4); // (6.25, 3.25)
    TEdge* x = list.NewEdge(&s, &c.Chain, 1, TEdge::kOrdinary);
    x->SetEnd(&u, &c.Points[1]);
    ASSERT_TRUE(x->BoundingBox(box));
    // The points are (-3.5, -2.5), (3, 2) and (6.25, 3.25). In x, -3.5 gives -4 and 6.25 gives 6 +
    // 1 = 7; in y, -2.5 goes down to -3 and 3.25 up to 4. The integer box encloses the exact edge,
    // and the grid point inside changes nothing.
    EXPECT_EQ(box.x0, -4);
    EXPECT_EQ(box.x1, 7);
    EXPECT_EQ(box.y0, -3);
    EXPECT_EQ(box.y1, 4);
}

TEST(GMEdge, ReferenceStepsAcrossLinkedEdges) {
    TGraphEdgeList list;
    TExactPoint p0 = X(0, 0), p1 = X(2, 1), p2 = X(0, 3);
    // With no chain and exact points at both ends, the edge has a single segment, index 0, so a
    // step from it has to cross a link.
    TEdge* a = list.NewEdge(&p0, nullptr, 1, 0);
    a->SetEnd(&p1, nullptr);
    TEdge* b = list.NewEdge(&p1, nullptr, 1, 0);
    b->SetEnd(&p2, nullptr);
    TEdge* c = list.NewEdge(&p0, nullptr, 1, 0);
    c->SetEnd(&p2, nullptr);
    // The triangle's inside: a forward, b forward, c backward.
    LinkBoth(a, 1, b, 1);
    LinkBoth(b, 1, c, 0);
    LinkBoth(c, 0, a, 1);
    TPointRef t, h;
    TEdgeRef next;
    ASSERT_TRUE(TEdgeRef(a, 0, true).Next(t, h, next));
    EXPECT_EQ(next, TEdgeRef(b, 0, true));
    ASSERT_TRUE(TEdgeRef(b, 0, true).Next(t, h, next));
    // The edge c was drawn from (0, 0) to (0, 3) but is entered through side 0, so the step
    // reports it as backward, and tail and head come out in walking order.
    EXPECT_EQ(next, TEdgeRef(c, 0, false));
    EXPECT_EQ(GeoMapperTest::VertexOf(t), (TVertex{0, 3}));
    EXPECT_EQ(GeoMapperTest::VertexOf(h), (TVertex{0, 0}));
    TEdgeRef prev;
    ASSERT_TRUE(TEdgeRef(a, 0, true).Prev(t, h, prev));
    // Stepping back from a closes the ring through the Prev links and must reach the same segment
    // that leads into a.
    EXPECT_EQ(prev, TEdgeRef(c, 0, false));

    // A closed loop of one segment has no other segment to step to.
    TEdge* loop = list.NewEdge(&p0, nullptr, 1, 0);
    loop->SetEnd(&p1, nullptr);
    LinkBoth(loop, 1, loop, 1);
    // The link leads straight back to the segment it started from, and that is reported as a
    // failure so that callers do not take it for a neighbour.
    EXPECT_FALSE(TEdgeRef(loop, 0, true).Next(t, h, next));

    // Windings around the triangle: b passed on the same side (-1), c on the other (+1).
    int key = 0;
    a->Windings.Add({&key, 1}, 1);
    b->Windings.Add({&key, 2}, 1);
    c->Windings.Add({&key, 5}, 1);
    TPathWindings sum;
    // The starting edge's own winding is left out: -2 from b and +5 from c give 3, while a's 1
    // does not appear. The common key merges the contributions into one entry.
    TEdge::SumRingWindings(a, 1, sum);
    ASSERT_EQ(sum.Size(), 1u);
    EXPECT_EQ(sum[0].Delta, 3);
}

TEST(GMEdge, GeometryAndPointAtOnExactPieces) {
    TChainFixture c({{0, 0}, {10, 20}, {30, 30}});
    TExactPoint s = X(5, 10, 1);  // on (0,0)-(10,20) at 1/2
    TExactPoint t = X(40, 50, 2); // on (10,20)-(30,30) at 1/2
    TEdge e(nullptr, &s, &c.Chain, 1, 0);
    e.SetEnd(&t, &c.Points[1]);
    TGridSegment g;
    const TExactPoint* et;
    const TExactPoint* eh;
    // The segment returned is the whole chain segment (0, 0)-(10, 20), not the shorter piece, so
    // the line keeps its integer coordinates. The crossing that cuts it comes separately as the
    // exact tail, and a null head means that end is the grid point itself.
    ASSERT_TRUE(TEdgeRef(&e, 0, true).Geometry(g, et, eh));
    EXPECT_EQ(g.x0, 0);
    EXPECT_EQ(g.dx, 10);
    EXPECT_EQ(et, e.ExactStart.get());
    EXPECT_EQ(eh, nullptr);
    // Halfway along (5, 10)-(10, 20) is (7.5, 15).
    TExactPoint m = TEdgeRef(&e, 0, true).PointAt(TRational(1, 2));
    GeoMapperTest::TQPoint q = GeoMapperTest::ToQ(m);
    EXPECT_EQ(q.x, mpq_class(15, 2));
    EXPECT_EQ(q.y, mpq_class(15));
    TExactPoint n =
        TEdgeRef(&e, 1, false).PointAt(TRational(1, 4)); // from (20, 25) back to (10, 20)
    q = GeoMapperTest::ToQ(n);
    // A backward reference measures from its own tail: a quarter of the way from (20, 25) to (10,
    // 20) is (17.5, 23.75).
    EXPECT_EQ(q.x, mpq_class(35, 2));
    EXPECT_EQ(q.y, mpq_class(95, 4));
}

TEST(GMEdge, CanJoinAtSharedPointsAndChainEnds) {
    TChainFixture first({{0, 0}, {1, 2}, {2, 4}, {3, 6}}, 1);
    TChainFixture second({{3, 6}, {4, 8}, {5, 9}}, 2);
    // The two chains meet at (3, 6), and these links are what make the end of one count as
    // continuing into the start of the other.
    first.Chain.NextInContour = &second.Chain;
    second.Chain.PrevInContour = &first.Chain;
    TEdge e(nullptr, nullptr, &first.Chain, 0, 0);
    e.SetEnd(nullptr, &first.Points[2]);
    TEdge same(nullptr, nullptr, &first.Chain, 2, 0);
    same.SetEnd(nullptr, &first.Points[3]);
    TEdge gap(nullptr, nullptr, &first.Chain, 3, 0);
    gap.SetEnd(nullptr, &first.Points[3]);
    TEdge toEnd(nullptr, nullptr, &first.Chain, 1, 0);
    toEnd.SetEnd(nullptr, &first.Points[3]);
    TEdge next(nullptr, nullptr, &second.Chain, 0, 0);
    next.SetEnd(nullptr, &second.Points[2]);
    TEdge late(nullptr, nullptr, &second.Chain, 1, 0);
    late.SetEnd(nullptr, &second.Points[2]);
    // Sides a and b must be equal: side 1 leaves e at its end and enters n at its start, side 0
    // does the reverse. On one chain the runs must share a point index, as 0..2 and 2..3 do at 2.
    // Across chains the first run must reach the last point and the second must begin at index 0,
    // so 1..3 joins 0..2 but not 1..2.
    struct Case {
        const char* name;
        const TEdge* e;
        int a;
        const TEdge* n;
        int b;
        bool expected;
    } cases[] = {
        {"same chain, shared point", &e, 1, &same, 1, true},
        {"same chain, shared point at e's start", &same, 0, &e, 0, true},
        {"same chain, not touching", &e, 1, &gap, 1, false},
        {"ends not opposite", &e, 1, &same, 0, false},
        {"chain end to next chain", &toEnd, 1, &next, 1, true},
        {"next chain not from its start", &toEnd, 1, &late, 1, false},
        {"run not at the chain end", &e, 1, &next, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEdge::CanJoin(c.e, c.a, c.n, c.b), c.expected) << c.name;

    // The first two are one point written differently, 5/2 and 10/4, so exact ends must be
    // compared by value and not by their stored numbers. The third lies at x = 2.75 and must not
    // match.
    TExactPoint x1 = X(5, 10, 2);
    TExactPoint x2 = X(10, 20, 4);
    TExactPoint x3 = X(11, 20, 4);
    TEdge before(nullptr, nullptr, &first.Chain, 0, 0);
    before.SetEnd(&x1, &first.Points[2]);
    TEdge after(nullptr, &x2, &first.Chain, 3, 0);
    after.SetEnd(nullptr, &first.Points[3]);
    TEdge elsewhere(nullptr, &x3, &first.Chain, 3, 0);
    elsewhere.SetEnd(nullptr, &first.Points[3]);
    EXPECT_TRUE(TEdge::CanJoin(&before, 1, &after, 1));
    EXPECT_FALSE(TEdge::CanJoin(&before, 1, &elsewhere, 1));
    EXPECT_FALSE(TEdge::CanJoin(&before, 1, &same, 1)); // exact against grid vertex
}

TEST(GMEdge, JoinIntoTakesOverTheEndAndItsLinks) {
    TChainFixture c({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    TGraphEdgeList list;
    TEdge* n = list.NewEdge(nullptr, &c.Chain, 0, 0);
    n->SetEnd(nullptr, &c.Points[2]);
    TEdge* e = list.NewEdge(nullptr, &c.Chain, 2, 0);
    e->SetEnd(nullptr, &c.Points[4]);
    // One lone path: n then e, both ends closed on themselves.
    LinkBoth(n, 0, n, 1);
    LinkBoth(n, 1, e, 1);
    LinkBoth(e, 1, e, 0);
    LinkBoth(e, 0, n, 0);
    // Different values on the two edges show whose survives the join: side 0 of the joined edge
    // ends up with the 7 of e.
    e->Sides[0].SideValue = 7;
    n->Sides[0].SideValue = 3;
    TGraph::TCell cell;
    cell.Kind = 4;
    // The cell names e as its edge. Since e is about to be emptied, the join has to move this
    // entry to n, or the cell would lead to an edge no longer on its contour.
    cell.Edge = e;
    cell.Side = 1;
    for (TEdge* x : {n, e})
        x->Sides[0].Cell = x->Sides[1].Cell = &cell;
    // The joined edge is found through the links of e, which is why they must be complete
    // beforehand. Here n, with run 0..2, takes over the end of e at 4.
    TEdge::JoinInto(e);
    EXPECT_EQ(PointsOf(n), (std::vector<TVertex>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_TRUE(n->IsComplete());
    // The old link from side 1 of e to side 0 of e must be rewritten to n on both ends, so the
    // path turns back on itself at its new end.
    EXPECT_EQ(n->Sides[1].Next, n);
    EXPECT_EQ(n->Sides[1].NextSide(), 0);
    EXPECT_EQ(n->Sides[0].Prev, n);
    EXPECT_EQ(n->Sides[0].SideValue, 7);
    EXPECT_EQ(cell.Edge, n);
    // The absorbed edge loses its links and cells but still exists and stays in the list;
    // destroying it is left to the caller.
    EXPECT_EQ(e->Sides[0].Next, nullptr);
    EXPECT_EQ(e->Sides[1].Cell, nullptr);
    list.DestroyEdge(e);
}

TEST(GMEdge, CompareOrdersByFirstPointThenDirection) {
    TGraphEdgeList list;
    TExactPoint o = X(0, 0), ul = X(-1, 1), ur = X(1, 1), up = X(3, 2), low = X(5, -1);
    TEdge* left = list.NewEdge(&o, nullptr, 1, 0);
    left->SetEnd(&ul, nullptr);
    TEdge* right = list.NewEdge(&o, nullptr, 1, 0);
    right->SetEnd(&ur, nullptr);
    TEdge* lower = list.NewEdge(&low, nullptr, 1, 0);
    lower->SetEnd(&up, nullptr);
    // Both start at (0, 0), so the direction decides, and the edge going to (1, 1) comes before
    // the one going to (-1, 1).
    EXPECT_EQ(TEdge::Compare(left, right), 1);
    EXPECT_EQ(TEdge::Compare(right, left), -1);
    EXPECT_EQ(TEdge::Compare(left, left), 0);
    // The first points differ, and y counts before x: y = -1 comes before y = 0 although x = 5 is
    // the larger.
    EXPECT_EQ(TEdge::Compare(lower, left), -1);
    EXPECT_EQ(TEdge::Compare(right, lower), 1);
}

TEST(GMEdge, SplitAtGridAndExactPoints) {
    // A lone segment, a hole contour of the outer region.
    GeoMapperTest::TGraphBuilder b;
    TEdge* e = b.AddEdge({0, 0}, {4, 6});
    b.Finish();
    TExactPoint x(4, 6, 2);
    // The point (4, 6, 2) is stored reduced, as (2, 3, 1), in both parts. It stays an exact vertex
    // despite its whole coordinates, because the segment has no grid vertex there.
    TEdge* n = e->SplitAt(0, &x);
    ASSERT_NE(n->ExactEnd, nullptr);
    EXPECT_EQ(n->ExactEnd->X, 2);
    EXPECT_EQ(n->ExactEnd->Y, 3);
    EXPECT_EQ(n->ExactEnd->W, 1);
    EXPECT_EQ(e->ExactStart->W, 1);
    EXPECT_EQ(PointsOf(n), (std::vector<TVertex>{{0, 0}, {2, 3}}));
    EXPECT_EQ(PointsOf(e), (std::vector<TVertex>{{2, 3}, {4, 6}}));
    // e's start had no other edge: the first part is closed on itself there.
    EXPECT_EQ(n->Sides[1].Prev, n);
    EXPECT_EQ(n->Sides[1].PrevSide(), 0);
    EXPECT_EQ(GeoMapperTest::CheckGraph(b.Graph), "");

    // On a run: an exact point equal to grid point i + 1 gives that grid vertex.
    TChainFixture c({{0, 0}, {2, 2}, {4, 4}});
    TGraphEdgeList list;
    TEdge* r = list.NewEdge(nullptr, &c.Chain, 0, 0);
    r->SetEnd(nullptr, &c.Points[2]);
    TExactPoint g(4, 4, 2);
    // Point 1 is (0, 0) and point 2 is (2, 2), so the split point (4, 4, 2) falls on the far end
    // of segment 1. Both parts then use the chain point and need no exact vertex.
    TEdge* first = r->SplitAt(1, &g);
    EXPECT_EQ(first->ExactEnd, nullptr);
    EXPECT_EQ(r->ExactStart, nullptr);
    EXPECT_EQ(PointsOf(first), (std::vector<TVertex>{{0, 0}, {2, 2}}));
    EXPECT_EQ(PointsOf(r), (std::vector<TVertex>{{2, 2}, {4, 4}}));
}

TEST(GMEdge, PrepareBridgeEndSplitsOnlyInside) {
    GeoMapperTest::TGraphBuilder b;
    TEdge* e = b.AddEdge({0, 0}, {6, 0});
    b.Finish();
    TEdge* edge = nullptr;
    int side = -1;
    // The results name the edge and side arriving at the bridge's point. Going forward at the
    // edge's start, that is whatever precedes side 1; going backward there it is side 0 of the
    // edge itself, and going forward at its end it is side 1.
    EXPECT_FALSE(e->PrepareBridgeEnd(true, 0, nullptr, edge, side));
    EXPECT_EQ(edge, e->Sides[1].Prev);
    EXPECT_FALSE(e->PrepareBridgeEnd(false, 0, nullptr, edge, side));
    EXPECT_EQ(edge, e);
    EXPECT_EQ(side, 0);
    EXPECT_FALSE(e->PrepareBridgeEnd(true, 1, nullptr, edge, side));
    EXPECT_EQ(edge, e);
    EXPECT_EQ(side, 1);
    TExactPoint last(6, 0, 1);
    // A point equal to the segment's end is already a vertex; splitting there would create an edge
    // of no length.
    EXPECT_FALSE(e->PrepareBridgeEnd(false, 0, &last, edge, side));
    TExactPoint inside(3, 0, 1);
    EXPECT_TRUE(e->PrepareBridgeEnd(true, 0, &inside, edge, side));
    // After the split the arriving part is the new front edge, from (0, 0) to (3, 0), while e
    // keeps the rest.
    EXPECT_NE(edge, e);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(PointsOf(edge), (std::vector<TVertex>{{0, 0}, {3, 0}}));
    EXPECT_EQ(GeoMapperTest::CheckGraph(b.Graph), "");
}

TEST(GMCycleWalker, LapsOnAOneEdgeContour) {
    TChainFixture c({{0, 0}, {1, 1}, {2, 3}});
    TEdge e(nullptr, nullptr, &c.Chain, 0, 0);
    e.SetEnd(nullptr, &c.Points[2]);
    LinkBoth(&e, 1, &e, 1);
    TCycleWalker w;
    w.Start(TEdgeRef(&e, 1, true), 0);
    // The run has points 1 to 3, so its segments are 1 and 2. Without an exact start there is no
    // segment 0.
    EXPECT_EQ(w.Lowest, 1);
    EXPECT_EQ(w.Highest, 2);
    w.Next();
    EXPECT_EQ(w.Current.Index, 2);
    EXPECT_EQ(w.Lap, 0);
    // Stepping on from the highest segment follows the link back to the lowest and raises the lap.
    // Stepping back across the same place lowers it, so the two moves cancel out.
    w.Next();
    EXPECT_EQ(w.Current.Index, 1);
    EXPECT_EQ(w.Lap, 1);
    w.Previous();
    EXPECT_EQ(w.Current.Index, 2);
    EXPECT_EQ(w.Lap, 0);

    TCycleWalker walker, marker;
    walker.Start(TEdgeRef(&e, 1, true), 0);
    marker.Start(TEdgeRef(&e, 1, true), 1);
    int steps = 0;
    // Both walkers stand on the same segment but differ by one lap, so they are equal only after a
    // full round of two segments. The step limit keeps a walker that misses the marker from
    // looping forever.
    while (!walker.Equals(marker) && steps < 10) {
        walker.Next();
        ++steps;
    }
    EXPECT_EQ(steps, 2);

    TCycleWalker late;
    late.StartAt(TEdgeRef(&e, 2, true), 5, TEdgeRef(&e, 1, true), 0);
    EXPECT_EQ(late.Lap, 6);

    TExactPoint s(1, 0, 1), t(3, 7, 2);
    TEdge both(nullptr, &s, &c.Chain, 1, 0);
    both.SetEnd(&t, &c.Points[2]);
    TCycleWalker sep;
    sep.Start(TEdgeRef(&both, 0, true), 0);
    // An exact start adds segment 0 and an exact end adds one after the run. With two run points
    // the points are 0 to 3 and the segments 0 to 2, so the highest equals the run length.
    EXPECT_EQ(sep.Lowest, 0);
    EXPECT_EQ(sep.Highest, both.RunLength());
}

} // namespace
