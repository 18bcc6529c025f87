/*
 * Checks the exact predicates and conversions on homogeneous points, where (X, Y, W) stands for (X
 * / W, Y / W) and W may be negative. The first tests use small cases worked by hand, many of them
 * spelling one place with several scales, because a comparison that forgets the sign of W gives
 * the opposite answer. The last test draws operands from TOperandSource, converts them to GMP
 * rationals with ToQ and expects each predicate to match the sign computed from its definition.
 */
#include "graphics/geometry/GMExactPoint.h"

#include "tests/graphics/geometry/GMExactOracle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::QCross;
using GeoMapperTest::QFloor;
using GeoMapperTest::ToMpz;
using GeoMapperTest::ToQ;

namespace {

// Keeps w unreduced and with its sign, so one place can be written in several ways: E(6, 0, 3) and
// E(-6, 0, -3) both have x = 2.
TExactPoint E(int64_t x, int64_t y, int64_t w) {
    return TExactPoint(x, y, w);
}

TEST(TExactPointTest, CoordinateComparisonsCrossMultiplyWithSignCorrection) {
    EXPECT_EQ(CompareX(E(6, 3, 3), 2), 0);
    EXPECT_EQ(CompareX(E(-6, 0, -3), 2), 0);
    EXPECT_EQ(CompareX(E(-7, 0, -3), 2), 1); // 7/3 > 2 despite the negative numerator
    EXPECT_EQ(CompareX(2, E(-7, 0, -3)), -1);
    EXPECT_EQ(CompareX(E(5, 0, -2), E(-5, 0, 2)), 0);
    EXPECT_EQ(CompareY(E(0, 1, -2), E(0, -1, -3)), -1); // -1/2 < 1/3
    EXPECT_EQ(CompareXThenY(E(2, 4, 2), E(-1, -2, -1)), 0);
    // (1, 2) against (1, 3): x ties, so y decides.
    EXPECT_EQ(CompareXThenY(E(2, 4, 2), E(-1, -3, -1)), -1);
}

TEST(TExactPointTest, SweepOrderLetsYDecideFirst) {
    const TGridPoint a{5, 1};
    const TGridPoint b{0, 2};
    EXPECT_EQ(CompareSweepOrder(a, b), -1);
    EXPECT_EQ(CompareSweepOrder(b, a), 1);
    EXPECT_EQ(CompareSweepOrder(E(10, 2, 2), b), -1); // (5, 1) before (0, 2)
    // The second point is (5, 2). The y values tie at 2, so the smaller x comes first.
    EXPECT_EQ(CompareSweepOrder(b, E(-10, -4, -2)), -1);
    EXPECT_EQ(CompareSweepOrder(E(3, 3, 3), TGridPoint{1, 1}), 0);
}

TEST(TExactPointTest, OrientationAndCrossSignCases) {
    const TGridPoint o{0, 0}, x{1, 0}, y{0, 1}, far{7, 7};
    // A left turn, counterclockwise with y pointing up, is +1.
    EXPECT_EQ(Orientation(o, x, y), 1);
    EXPECT_EQ(Orientation(o, y, x), -1);
    EXPECT_EQ(Orientation(o, TGridPoint{2, 2}, far), 0);
    // Collinear with exact points of different W, negative ones included.
    EXPECT_EQ(Orientation(o, E(6, 6, 3), E(-21, -21, -3)), 0);
    EXPECT_EQ(Orientation(E(0, 0, -5), TGridPoint{1, 1}, E(9, 9, 1)), 0);
    EXPECT_EQ(Orientation(E(0, 0, -5), E(-2, 0, -2), E(0, 7, 7)), 1);
    // The same place as grid point or as (2x, 2y, 2) gives the same answer.
    const TGridPoint p{3, -4};
    const TExactPoint q = E(6, -8, 2);
    const TGridPoint a{-9, 2}, b{5, 5}, c{0, -11};
    // The three checks put p in the first, second and fourth operand in turn, so each of these
    // positions is tried with both a grid and an exact point.
    EXPECT_EQ(CrossSign(p, a, b, c), CrossSign(q, a, b, c));
    EXPECT_EQ(CrossSign(a, p, b, c), CrossSign(a, q, b, c));
    EXPECT_EQ(CrossSign(a, b, b, p), CrossSign(a, b, b, q));
    // Guards the checks above against passing on zeros: (a - c) x (b - p) = (-9, 13) x (2, 9) =
    // -107.
    EXPECT_NE(CrossSign(p, a, b, c), 0);
}

TEST(TExactPointTest, SideOfSegmentCountsTheWholeLine) {
    // A grid segment holds a start and a direction, whereas TExactSegment below holds two end
    // points. The right-hand side of the direction is +1, the reverse of Orientation's sign.
    const TGridSegment up{0, 0, 0, 10};
    EXPECT_EQ(SideOfSegment(up, TGridPoint{1, 5}), 1);
    EXPECT_EQ(SideOfSegment(up, TGridPoint{-1, 5}), -1);
    EXPECT_EQ(SideOfSegment(up, TGridPoint{0, 20}), 0);
    // This is (1, -5), below the start of the segment, yet it still counts as right of the line.
    EXPECT_EQ(SideOfSegment(up, E(-2, 10, -2)), 1);
    EXPECT_EQ(SideOfSegment(up, E(2, 10, -2)), -1);
    const TExactSegment exactUp{E(0, 0, -3), E(0, 20, 2)};
    EXPECT_EQ(SideOfSegment(exactUp, TGridPoint{1, 5}), 1);
    EXPECT_EQ(SideOfSegment(exactUp, TGridPoint{-1, 5}), -1);
    EXPECT_EQ(SideOfSegment(exactUp, E(0, 40, 2)), 0);
    EXPECT_EQ(SideOfSegment(TExactSegment{E(0, 0, 1), E(0, -10, -1)}, E(-1, 5, -1)), 1);
}

TEST(TExactPointTest, SlopesAndCyclicOrder) {
    // The result is the sign of the cross product of the directions: (1, 0) x (0, 1) = 1. Start
    // points play no part, and opposite directions such as (2, 2) and (-1, -1) compare equal.
    EXPECT_EQ(CompareSlopes({0, 0, 1, 0}, {0, 0, 0, 1}), 1);
    EXPECT_EQ(CompareSlopes({0, 0, 2, 2}, {5, 5, -1, -1}), 0);
    const TGridSegment ccw[] = {{0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, -1, 0}, {0, 0, 0, -1}};
    const TGridSegment cw[] = {{0, 0, 1, 0}, {0, 0, 0, -1}, {0, 0, -1, 0}, {0, 0, 0, 1}};
    EXPECT_TRUE(IsCyclicOrder(4, ccw));
    EXPECT_FALSE(IsCyclicOrder(4, cw));
    EXPECT_TRUE(IsCyclicOrder(3, ccw));
    // Two directions, or none, have no cyclic order, so the answer is false even for a prefix of a
    // valid list.
    EXPECT_FALSE(IsCyclicOrder(2, ccw));
    EXPECT_FALSE(IsCyclicOrder(0, ccw));
}

TEST(TExactPointTest, DifferencesConversionsAndReduction) {
    const TGridPoint g = GridDifference({5, -3}, {-2, 4});
    EXPECT_EQ(g.x, 7);
    EXPECT_EQ(g.y, -7);
    // With equal W the numerators are subtracted directly and W stays -3. Multiplying the
    // denominators would give the same place with W = 9.
    TExactPoint same = ExactDifference(E(5, 7, -3), E(2, 1, -3));
    EXPECT_EQ(same.X, 3);
    EXPECT_EQ(same.Y, 6);
    EXPECT_EQ(same.W, -3);
    TExactPoint mixed = ExactDifference(E(5, 7, 3), E(2, 1, -3));
    // Different W values are cross-multiplied: -21 / -9 = 7/3, which is 5/3 - (-2/3).
    EXPECT_EQ(mixed.X, 5 * -3 - 2 * 3);
    EXPECT_EQ(mixed.Y, 7 * -3 - 1 * 3);
    EXPECT_EQ(mixed.W, -9);

    TExactPoint r = E(4, 6, -2);
    ReduceExactPoint(r);
    EXPECT_EQ(r.X, 2);
    EXPECT_EQ(r.Y, 3);
    // Only the common factor 2 is divided out; the negative sign of W survives.
    EXPECT_EQ(r.W, -1);
    TExactPoint kept = E(3, 5, 7);
    ReduceExactPoint(kept);
    EXPECT_EQ(kept.X, 3);
    EXPECT_EQ(kept.W, 7);

    TExactPoint fromRationals;
    fromRationals.SetFromRationals(TRational(1, 4), TRational(3, 4));
    // Equal denominators are shared as W instead of being multiplied to 16.
    EXPECT_EQ(fromRationals.X, 1);
    EXPECT_EQ(fromRationals.Y, 3);
    EXPECT_EQ(fromRationals.W, 4);
    fromRationals.SetFromRationals(TRational(1, 2), TRational(2, -3));
    // The denominators 2 and -3 multiply to W = -6, and each numerator is scaled by the other's
    // denominator: -3 / -6 = 1/2 and 4 / -6 = -2/3.
    EXPECT_EQ(fromRationals.X, -3);
    EXPECT_EQ(fromRationals.Y, 4);
    EXPECT_EQ(fromRationals.W, -6);
}

TEST(TExactPointTest, FloorAndRoundToGrid) {
    struct Case {
        int64_t x, w;
        int32_t floor, round;
    };
    // Halves round up, towards positive infinity: -7/2 floors to -4 and rounds to -3. Plain
    // integer division would truncate to -3 and get the floor wrong.
    const Case cases[] = {
        {-7, 2, -4, -3}, {7, 2, 3, 4},    {5, 3, 1, 2},    {-5, 3, -2, -2},
        {7, -2, -4, -3}, {-7, -2, 3, 4},  {6, 3, 2, 2},    {-1, 2, -1, 0},
        {1, 2, 0, 1},    {-9, 1, -9, -9}, {5, -3, -2, -2}, {-1, -3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "/" + std::to_string(c.w));
        const TExactPoint p = E(c.x, c.x, c.w);
        EXPECT_EQ(FloorToGrid(p).x, c.floor);
        EXPECT_EQ(FloorToGrid(p).y, c.floor);
        EXPECT_EQ(RoundToGrid(p).x, c.round);
    }
    // Beyond the 32-bit range both saturate instead of wrapping.
    const TExactPoint huge(TBigInt(1) << 40, -(TBigInt(1) << 40), 1);
    EXPECT_EQ(FloorToGrid(huge).x, 2147483647);
    EXPECT_EQ(FloorToGrid(huge).y, -2147483647 - 1);
    EXPECT_EQ(RoundToGrid(huge).x, 2147483647);
    EXPECT_EQ(RoundToGrid(huge).y, -2147483647 - 1);
    // x is 2147483647.5, which rounds one past the largest int32_t, and y is -2147483649.5, which
    // rounds one below the smallest. Both have to be clamped after rounding.
    const TExactPoint halfHuge(TBigInt(4294967295LL), TBigInt(-4294967299LL), 2);
    EXPECT_EQ(RoundToGrid(halfHuge).x, 2147483647);
    EXPECT_EQ(RoundToGrid(halfHuge).y, -2147483647 - 1);
}

// Random and adversarial operands against the GMP oracle.
TEST(TExactPointTest, PredicatesAgreeWithRationalOracle) {
    // The seed is fixed so that the traced index identifies a failing case again. An extra draw
    // anywhere in the loop changes all operands after it.
    GeoMapperTest::TOperandSource source(20261218);
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        const TGridPoint a = source.Grid();
        const TGridPoint b = source.Grid();
        const TGridPoint c = source.Grid();
        const TExactPoint e = source.Exact();
        const TExactPoint f = source.Exact();
        const TExactPoint on = source.OnLine(a, b);
        const auto qa = ToQ(a), qb = ToQ(b), qc = ToQ(c), qe = ToQ(e), qf = ToQ(f), qon = ToQ(on);

        EXPECT_EQ(Orientation(a, b, c), QCross(qa, qb, qc));
        EXPECT_EQ(Orientation(a, b, e), QCross(qa, qb, qe));
        EXPECT_EQ(Orientation(e, a, f), QCross(qe, qa, qf));
        EXPECT_EQ(Orientation(e, f, on), QCross(qe, qf, qon));
        EXPECT_EQ(Orientation(a, on, b), 0);
        // Checks the operand itself: the oracle confirms that the generated point lies on the
        // line, so the zero expected above is genuine.
        EXPECT_EQ(QCross(qa, qon, qb), 0);
        // CrossSign with four distinct operands: sign((P2 - P4) x (P3 - P1)).
        {
            const int expected = sgn((qe.x - qb.x) * (qc.y - qa.y) - (qe.y - qb.y) * (qc.x - qa.x));
            EXPECT_EQ(CrossSign(a, e, c, b), expected);
        }
        // Halving keeps the deltas within the coordinate limit: ends at 536870910 and -536870910
        // would differ by 1073741820, their halves by 536870910. Each end is halved before
        // subtracting, so start plus delta is exactly b / 2.
        const TGridSegment gs{a.x / 2, a.y / 2, b.x / 2 - a.x / 2, b.y / 2 - a.y / 2};
        const GeoMapperTest::TQPoint s0{mpq_class(gs.x0), mpq_class(gs.y0)};
        const GeoMapperTest::TQPoint s1{mpq_class(gs.x0 + gs.dx), mpq_class(gs.y0 + gs.dy)};
        // QCross is positive on the left of the line and SideOfSegment on the right, hence the
        // minus.
        EXPECT_EQ(SideOfSegment(gs, e), -QCross(s0, s1, qe));
        EXPECT_EQ(SideOfSegment(gs, c), -QCross(s0, s1, qc));
        const TExactSegment es{e, f};
        EXPECT_EQ(SideOfSegment(es, c), -QCross(qe, qf, qc));
        EXPECT_EQ(SideOfSegment(es, on), -QCross(qe, qf, qon));
        EXPECT_EQ(SideOfSegment(TExactSegment{on, e}, on), 0);

        // Points wider than 128 bits take the big-integer path of the same comparisons.
        const TBigInt scale = (TBigInt(1) << 80) + TBigInt(source.Pick(1000));
        // Moves x by 1 / (W * scale) and y by the opposite amount, less than 2^-80. The comparison
        // with e therefore hinges on the last digit, and its sign is that of W.
        const TExactPoint wide(e.X * scale + 1, e.Y * scale - 1, e.W * scale);
        const auto qw = ToQ(wide);
        EXPECT_EQ(CompareX(wide, e), sgn(qw.x - qe.x));
        EXPECT_EQ(CompareY(wide, c.y), sgn(qw.y - c.y));
        EXPECT_EQ(CompareSweepOrder(wide, f), qw.y != qf.y ? sgn(qw.y - qf.y) : sgn(qw.x - qf.x));
        EXPECT_EQ(CompareX(e, f), sgn(qe.x - qf.x));
        EXPECT_EQ(CompareY(e, c.y), sgn(qe.y - c.y));
        EXPECT_EQ(CompareSweepOrder(e, f), qe.y != qf.y ? sgn(qe.y - qf.y) : sgn(qe.x - qf.x));
        EXPECT_EQ(CompareSweepOrder(a, on), qa.y != qon.y ? sgn(qa.y - qon.y) : sgn(qa.x - qon.x));

        const TGridPoint fl = FloorToGrid(e);
        const TGridPoint rd = RoundToGrid(e);
        // e lies less than one unit from a grid point in each coordinate, so it stays far from the
        // clamping range and a plain floor is the right reference.
        EXPECT_EQ(mpz_class(fl.x), QFloor(qe.x));
        EXPECT_EQ(mpz_class(fl.y), QFloor(qe.y));
        EXPECT_EQ(mpz_class(rd.x), QFloor(qe.x + mpq_class(1, 2)));
        EXPECT_EQ(mpz_class(rd.y), QFloor(qe.y + mpq_class(1, 2)));

        TExactPoint reduced = e;
        ReduceExactPoint(reduced);
        EXPECT_EQ(CompareXThenY(reduced, e), 0);
        mpz_class g;
        mpz_gcd(g.get_mpz_t(), ToMpz(reduced.X).get_mpz_t(), ToMpz(reduced.Y).get_mpz_t());
        // Folding in W last also covers X = Y = 0, where the first gcd is 0 and the result becomes
        // |W|, which must then be 1.
        mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), ToMpz(reduced.W).get_mpz_t());
        EXPECT_EQ(g, 1);

        const TExactPoint diff = ExactDifference(e, on);
        const auto qd = ToQ(diff);
        // ToQ canonicalizes, so this compares values and accepts any common scale in diff.
        EXPECT_EQ(qd.x, qe.x - qon.x);
        EXPECT_EQ(qd.y, qe.y - qon.y);
    }
}

} // namespace
