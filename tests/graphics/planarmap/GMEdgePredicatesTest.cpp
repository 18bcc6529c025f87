/*
 * Checks the geometric predicates of edge and point references against exact rational arithmetic,
 * so that rounding cannot hide a wrong sign. A seeded factory draws chain segments and builds the
 * same geometry as a grid run, as an exact piece on a chain and as an exact piece without one. The
 * tests then ask for directions, ray crossings and containment through references to those edges,
 * and compare the answers with a GMP calculation or between the forms. The factory owns the
 * points, chains and edge list, so it has to outlive the edges and references made from it.
 * Distances, sectors and parallel segments are checked without edges.
 */
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"

#include "tests/graphics/geometry/GMExactOracle.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::QCross;
using GeoMapperTest::ToMpz;
using GeoMapperTest::ToQ;
using GeoMapperTest::TQPoint;

namespace {

// Picks the conversion by the representation the reference holds, so the checks below can mix grid
// and exact points in one rational formula.
TQPoint MEdgePredicatesToQ(const TPointRef& p) {
    return p.IsGrid() ? GeoMapperTest::ToQ(p.Grid()) : GeoMapperTest::ToQ(p.Exact());
}

// Segments of three forms over random chain segments: the grid run itself, an exact piece on it
// (crossing points on the chain segment), and the same exact piece without a chain.
class TSegmentFactory {
public:
    explicit TSegmentFactory(uint32_t seed) : Source(seed) {}

    // One generator feeds the points, the choices between cases and the crossing points, so adding
    // a draw anywhere shifts the operands of every later case in that test.
    GeoMapperTest::TOperandSource Source;
    TGraphEdgeList List;
    // Chains are initialised from raw pointers into these vectors, and edges point at the chains.
    // A deque leaves existing elements in place on push_back, so those addresses survive later
    // growth; a plain vector of chains would move them.
    std::deque<std::vector<TGridPoint>> Points;
    std::deque<Input::TChain> Chains;

    // Puts the end with the lower y first, and the lower x on equal y, so that Points[0] comes
    // first in sweep order. For example (5,3) and (2,3) are stored as (2,3), (5,3). The ends must
    // differ, which callers get from DistinctFrom. The number given to Init is taken after the
    // chain is added, so it starts at 1.
    const Input::TChain* NewChain(TGridPoint a, TGridPoint b) {
        if (a.y > b.y || (a.y == b.y && a.x > b.x))
            std::swap(a, b);
        Points.push_back({a, b});
        Chains.emplace_back();
        Chains.back().Init(Chains.size(), nullptr, 2, Points.back().data(), true, nullptr, false,
                           nullptr, nullptr);
        return &Chains.back();
    }

    // Both ends are chain points, with null in place of the exact points. The tests address this
    // edge's segment with index 1, whereas an edge with an exact start uses index 0.
    TEdge* GridEdge(const Input::TChain* c) {
        TEdge* e = List.NewEdge(nullptr, c, 0, 0);
        e->SetEnd(nullptr, &c->Points[1]);
        return e;
    }

    // Two distinct points on the chain's line, in sweep order.
    std::pair<TExactPoint, TExactPoint> PiecePoints(const Input::TChain* c) {
        // Draws again while both points coincide, because a piece of zero length has no direction
        // to compare. A positive comparison means q comes first, and the pair is then returned
        // swapped.
        for (;;) {
            TExactPoint p = Source.OnLine(c->Points[0], c->Points[1]);
            TExactPoint q = Source.OnLine(c->Points[0], c->Points[1]);
            int s = CompareSweepOrder(p, q);
            if (s == 0)
                continue;
            return s < 0 ? std::make_pair(p, q) : std::make_pair(q, p);
        }
    }

    // The run goes from chain point 1 back to chain point 0, so it contributes no points of its
    // own and the geometry comes from p and q. The chain must be the one whose line holds both
    // points, with p before q in sweep order.
    TEdge* ExactPiece(const Input::TChain* c, const TExactPoint& p, const TExactPoint& q) {
        TEdge* e = List.NewEdge(&p, c, 1, 0);
        e->SetEnd(&q, &c->Points[0]);
        return e;
    }

    // Same ends as an exact piece but with a null chain, so a predicate has only p and q to work
    // from.
    TEdge* LoosePiece(const TExactPoint& p, const TExactPoint& q) {
        TEdge* e = List.NewEdge(&p, nullptr, 1, 0);
        e->SetEnd(&q, nullptr);
        return e;
    }

    // Rejects a draw equal to a, which keeps chains from having zero length.
    TGridPoint DistinctFrom(const TGridPoint& a) {
        for (;;) {
            TGridPoint b = Source.Grid();
            if (b.x != a.x || b.y != a.y)
                return b;
        }
    }
};

// Takes the sign of the cross product of the two direction vectors, from tail to head. Going along
// (1,0) and then (0,1) gives 1 * 1 - 0 * 0, hence 1; swapping the operands gives -1. Parallel
// vectors give 0 whether they point the same way or opposite ways, so the result alone does not
// tell those two apart.
int OracleDirection(const TEdgeRef& a, const TEdgeRef& b) {
    TPointRef at, ah, bt, bh;
    EXPECT_TRUE(a.Ends(at, ah));
    EXPECT_TRUE(b.Ends(bt, bh));
    TQPoint p = MEdgePredicatesToQ(at), q = MEdgePredicatesToQ(ah), r = MEdgePredicatesToQ(bt),
            s = MEdgePredicatesToQ(bh);
    return sgn((q.x - p.x) * (s.y - r.y) - (q.y - p.y) * (s.x - r.x));
}

TEST(GMEdgePredicates, CompareDirectionAgainstGmpOnEveryForm) {
    TSegmentFactory f(11);
    for (int i = 0; i < 600; ++i) {
        TGridPoint a = f.Source.Grid();
        const Input::TChain* c1 = f.NewChain(a, f.DistinctFrom(a));
        // Roughly a quarter of the pairs share a start point, which purely random points would
        // seldom do.
        TGridPoint b = f.Source.Pick(4) == 0 ? a : f.Source.Grid();
        // Reusing the first chain puts both pieces on one line, where the cross product has to be
        // exactly 0 although the crossing points on it differ.
        const Input::TChain* c2 = f.Source.Pick(5) == 0 ? c1 : f.NewChain(b, f.DistinctFrom(b));
        auto [p1, q1] = f.PiecePoints(c1);
        auto [p2, q2] = f.PiecePoints(c2);
        TEdge* forms1[] = {f.GridEdge(c1), f.ExactPiece(c1, p1, q1), f.LoosePiece(p1, q1)};
        TEdge* forms2[] = {f.GridEdge(c2), f.ExactPiece(c2, p2, q2), f.LoosePiece(p2, q2)};
        for (TEdge* x : forms1) {
            for (TEdge* y : forms2) {
                // Bit 0 makes the first reference forward and bit 1 the second, so the nine pairs
                // of forms are each tried in four combinations of direction.
                for (int dir = 0; dir < 4; ++dir) {
                    TEdgeRef r1(x, x->FirstIndex(), dir & 1);
                    TEdgeRef r2(y, y->FirstIndex(), dir & 2);
                    ASSERT_EQ(TEdgeRef::CompareDirection(r1, r2), OracleDirection(r1, r2))
                        << "case " << i;
                }
            }
        }
        // Every form of one segment lies on the same line, in the same direction.
        EXPECT_EQ(
            TEdgeRef::CompareDirection(TEdgeRef(forms1[0], 1, true), TEdgeRef(forms1[2], 0, true)),
            0);
    }
    // Empty references have no ends to give the oracle, so their result of 0 is fixed here
    // directly.
    EXPECT_EQ(TEdgeRef::CompareDirection(TEdgeRef(), TEdgeRef()), 0);
}

// Exact pieces must return a direction reduced by its common factor, while grid edges return the
// plain coordinate difference. A grid edge from (0,0) to (4,2) gives (4,2), whereas an exact piece
// along the same line gives (2,1).
TEST(GMEdgePredicates, DirectionIsPrimitiveOnlyOnTheExactPath) {
    TSegmentFactory f(12);
    for (int i = 0; i < 300; ++i) {
        TGridPoint a = f.Source.Grid();
        const Input::TChain* c = f.NewChain(a, f.DistinctFrom(a));
        auto [p, q] = f.PiecePoints(c);
        TEdge* loose = f.LoosePiece(p, q);
        TEdge* grid = f.GridEdge(c);
        for (bool forward : {true, false}) {
            TBigInt dx, dy;
            TEdgeRef r(loose, 0, forward);
            ASSERT_TRUE(r.Direction(dx, dy));
            // mpz_gcd ignores signs and treats gcd(0, n) as |n|, so the check also demands a unit
            // component from a vertical or horizontal piece and fails on a zero vector.
            mpz_class g;
            mpz_gcd(g.get_mpz_t(), ToMpz(dx).get_mpz_t(), ToMpz(dy).get_mpz_t());
            EXPECT_EQ(g, 1);
            TPointRef t, h;
            ASSERT_TRUE(r.Ends(t, h));
            TQPoint pt = MEdgePredicatesToQ(t), ph = MEdgePredicatesToQ(h);
            mpq_class ex = ph.x - pt.x, ey = ph.y - pt.y;
            // Same direction: parallel and a positive multiple.
            EXPECT_EQ(sgn(ex * mpq_class(ToMpz(dy)) - ey * mpq_class(ToMpz(dx))), 0);
            EXPECT_GT(sgn(ex * mpq_class(ToMpz(dx)) + ey * mpq_class(ToMpz(dy))), 0);

            TEdgeRef gr(grid, 1, forward);
            ASSERT_TRUE(gr.Direction(dx, dy));
            const TGridPoint& lo = c->Points[0];
            const TGridPoint& hi = c->Points[1];
            // One operand is widened before subtracting because the difference of two 32-bit
            // coordinates can need 33 bits.
            int64_t sx = forward ? int64_t(hi.x) - lo.x : int64_t(lo.x) - hi.x;
            int64_t sy = forward ? int64_t(hi.y) - lo.y : int64_t(lo.y) - hi.y;
            EXPECT_EQ(dx, sx);
            EXPECT_EQ(dy, sy);
        }
    }
}

TEST(GMEdgePredicates, RayAndContainmentAgreeOnGridAndExactForms) {
    TSegmentFactory f(13);
    int crossings = 0;
    for (int i = 0; i < 800; ++i) {
        TGridPoint a = f.Source.Grid();
        const Input::TChain* c = f.NewChain(a, f.DistinctFrom(a));
        TEdge* grid = f.GridEdge(c);
        TExactPoint lo(c->Points[0].x, c->Points[0].y, 1);
        // The same point as Points[1], written with weight -3: (2,5) becomes (-6,-15,-3). A
        // predicate that ignored the sign of the weight would answer differently here than on the
        // grid edge.
        TExactPoint hi(TBigInt(c->Points[1].x) * -3, TBigInt(c->Points[1].y) * -3, -3);
        TEdge* loose = f.LoosePiece(lo, hi);
        TGridPoint o = f.Source.Grid();
        // About a third of the rays aim at the chain's first point, so that o + d lands exactly on
        // an end of the segment; the others take a random direction within 1000 on each axis.
        TGridPoint d = f.Source.Pick(3) == 0
                           ? TGridPoint{c->Points[0].x - o.x, c->Points[0].y - o.y}
                           : TGridPoint{int32_t(f.Source.Pick(2001)) - 1000,
                                        int32_t(f.Source.Pick(2001)) - 1000};
        // A zero vector gives no ray. It can arise from the random pair or when o is itself the
        // chain point aimed at.
        if (d.x == 0 && d.y == 0)
            continue;
        TGridSegment ray{o.x, o.y, d.x, d.y};
        for (bool forward : {true, false}) {
            TRational t1, t2;
            int r1 = TEdgeRef(grid, 1, forward).IntersectRay(ray, t1);
            int r2 = TEdgeRef(loose, 0, forward).IntersectRay(ray, t2);
            ASSERT_EQ(r1, r2) << "case " << i;
            // The parameters are compared only for result 1; for other results the test assumes
            // nothing about them.
            if (r1 == 1) {
                ++crossings;
                EXPECT_TRUE(TRational::Equal(t1, t2));
            }
            TRational t3;
            // The same ray given by two exact points, o and o + d, with the sum taken in 64 bits.
            // Only the result code is compared, not the parameter t3.
            TExactSegment exactRay{TExactPoint(o.x, o.y, 1),
                                   TExactPoint(int64_t(o.x) + d.x, int64_t(o.y) + d.y, 1)};
            EXPECT_EQ(TEdgeRef(grid, 1, forward).IntersectExactRay(exactRay, t3), r1);
        }
        // Containment: points on the line inside and outside the segment, and off the line.
        TExactPoint on = f.Source.OnLine(c->Points[0], c->Points[1]);
        // Adding 1 to X moves the point by 1/W along x. On a horizontal chain it stays on the
        // line, which is why the expected answer is computed for both points instead of being
        // assumed false.
        TExactPoint off(on.X + 1, on.Y, on.W);
        for (const TExactPoint& p : {on, off}) {
            TQPoint q = MEdgePredicatesToQ(p), s = MEdgePredicatesToQ(c->Points[0]),
                    e = MEdgePredicatesToQ(c->Points[1]);
            // A point lies on the segment when it is collinear and inside the bounding box. Both
            // axes are needed for vertical and horizontal chains, and min and max because sweep
            // order lets x fall from start to end, as in (4,0) to (1,3).
            bool expected = QCross(s, e, q) == 0 && q.x >= std::min(s.x, e.x) &&
                            q.x <= std::max(s.x, e.x) && q.y >= std::min(s.y, e.y) &&
                            q.y <= std::max(s.y, e.y);
            EXPECT_EQ(TEdgeRef(grid, 1, true).ContainsPoint(p), expected);
            EXPECT_EQ(TEdgeRef(loose, 0, false).ContainsPoint(p), expected);
            EXPECT_EQ(TEdgeRef(loose, 0, true).SegmentContains(p), expected);
        }
    }
    // Guards the test itself: without enough hits the parameter comparison would hardly run. A ray
    // that hits is counted once for each direction of the edge.
    EXPECT_GT(crossings, 50);
    TRational t;
    // An empty reference meets no ray and contains no point, not even the origin.
    EXPECT_EQ(TEdgeRef().IntersectRay(TGridSegment{0, 0, 1, 0}, t), 0);
    EXPECT_FALSE(TEdgeRef().ContainsPoint(TExactPoint(0, 0, 1)));
}

TEST(GMEdgePredicates, PointRefMeasures) {
    GeoMapperTest::TOperandSource source(14);
    for (int i = 0; i < 300; ++i) {
        TGridPoint g = source.Grid();
        TGridPoint h = source.Grid();
        TExactPoint e = source.Exact();
        auto check = [](const TPointRef& a, const TPointRef& b, const TRational& d) {
            TQPoint p = MEdgePredicatesToQ(a), q = MEdgePredicatesToQ(b);
            mpq_class expected = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
            // The returned fraction may have common factors or a negative denominator, and GMP
            // compares rationals correctly only in canonical form.
            mpq_class actual(ToMpz(d.numerator), ToMpz(d.denominator));
            actual.canonicalize();
            EXPECT_EQ(actual, expected);
        };
        check(g, h, TPointRef::SquaredDistance(g, h));
        check(g, e, TPointRef::SquaredDistance(g, e));
        check(h, e, TPointRef::SquaredDistanceToExact(h, e));
        // The coordinate comes back as the raw pair X over W. Checking numerator and denominator
        // separately means that a reduced fraction would fail, even one of equal value.
        TRational x = TPointRef::XValue(e);
        EXPECT_EQ(x.numerator, e.X);
        EXPECT_EQ(x.denominator, e.W);
    }
    // An empty reference yields 0/1, a fraction that can still be used in arithmetic.
    TRational empty = TPointRef::YValue(TPointRef());
    EXPECT_EQ(empty.numerator, 0);
    EXPECT_EQ(empty.denominator, 1);
}

TEST(GMEdgePredicates, SectorAndSameDirectionTables) {
    TGridPoint c{0, 0}, east{4, 0}, north{0, 4}, west{-4, 0}, ne{3, 3}, sw{-3, -3}, east2{9, 0};
    // The sector around c opens counterclockwise from the ray through p to the ray through r. From
    // east to north it is a quarter turn holding (3,3); from north to east it is three quarters
    // and holds (-3,-3). The first ray itself is outside, whatever the distance along it.
    struct Sector {
        const char* name;
        TGridPoint p, q, r;
        bool expected;
    } sectors[] = {
        {"inside a convex sector", east, ne, north, true},
        {"outside a convex sector", east, sw, north, false},
        {"inside a reflex sector", north, sw, east, true},
        {"on the first ray", east, east2, north, false},
        {"west inside the reflex sector", north, west, east, true},
        {"on the first ray of a reflex sector", north, north, east, false},
    };
    for (const Sector& s : sectors)
        EXPECT_EQ(TPointRef::InSector(c, s.p, s.q, s.r), s.expected) << s.name;

    // Scales coordinates and weight together, so w changes the representation but not the point:
    // (3,1) with w = -2 becomes (-6,-2,-2).
    auto seg = [](int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t w = 1) {
        return TExactSegment{TExactPoint(x0 * w, y0 * w, w), TExactPoint(x1 * w, y1 * w, w)};
    };
    // The segments need not share a line, only be parallel and point the same way. One of zero
    // length has no direction and so matches nothing here, although it lies on the other segment.
    struct Same {
        const char* name;
        TExactSegment a, b;
        bool expected;
    } same[] = {
        {"two vertical, both up", seg(0, 0, 0, 5), seg(3, 1, 3, 2, -2), true},
        {"vertical, opposite", seg(0, 0, 0, 5), seg(3, 2, 3, 1), false},
        {"horizontal, both left", seg(5, 0, 1, 0, 3), seg(9, 9, 2, 9), true},
        {"collinear, one of zero length", seg(0, 0, 4, 4), seg(2, 2, 2, 2), false},
        {"not parallel", seg(0, 0, 4, 4), seg(0, 0, 4, 5), false},
    };
    for (const Same& s : same)
        EXPECT_EQ(SameDirection(s.a, s.b), s.expected) << s.name;
}

} // namespace
