/*
 * Checks floors, pool-made points and segment deltas of homogeneous points, whose coordinates are
 * X/W and Y/W. The floor tests use worked cases, then random points set against GMP's floor
 * division. The pool test pins the exact X, Y and W that come out, since equal ratios would hide a
 * change of scale or sign. The delta test compares rationals by value only, so any scale of
 * numerator and denominator passes.
 */
#include "graphics/planarmap/GMSnapPoints.h"
#include "graphics/planarmap/GMRecordPool.h"

#include "tests/graphics/geometry/GMExactOracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

using namespace GeoMapper;
using GeoMapperTest::ToMpz;
using GeoMapperTest::ToQ;

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(GMSnapPoints, FloorOfGridAndExactCoordinatesSaturates) {
    struct TCase {
        const char* name;
        int64_t x, y, w;
        int32_t fx, fy;
    };
    // The sign of the weight counts: 7 / -2 is -3.5 and floors to -4, while -5 / -2 is 2.5 and
    // floors to 2. At the upper limit, (3 * kMax + 2) / 3 still floors to kMax, but (4 * kMax + 4)
    // / 4 is kMax + 1 and saturates.
    const TCase cases[] = {
        {"integral", 6, -4, 2, 3, -2},
        {"positive fraction", 7, 5, 2, 3, 2},
        {"negative fraction rounds down", -7, -1, 2, -4, -1},
        {"negative weight", 7, -5, -2, -4, 2},
        {"just below zero", -1, 1, 3, -1, 0},
        {"largest that fits", int64_t(kMax) * 3 + 2, 0, 3, kMax, 0},
        {"above the range", int64_t(kMax) * 4 + 4, 0, 4, kMax, 0},
        {"smallest that fits", int64_t(kMin) * 5, 0, 5, kMin, 0},
        {"below the range", int64_t(kMin) * 5 - 1, int64_t(kMin) * 10, 5, kMin, kMin},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TExactPoint p(c.x, c.y, c.w);
        EXPECT_EQ(FloorX(TPointRef(p)), c.fx);
        EXPECT_EQ(FloorY(TPointRef(p)), c.fy);
    }
    TGridPoint g{-3, 9};
    EXPECT_EQ(FloorX(TPointRef(g)), -3);
    EXPECT_EQ(FloorY(TPointRef(g)), 9);
}

TEST(GMSnapPoints, FloorAgreesWithGmpOnRandomExactPoints) {
    std::mt19937_64 rng(7611);
    // With coordinates up to 2^40 in size, a quotient can leave the int32 range only when the
    // weight is at most 512 in size, so both plain and saturated floors come up.
    std::uniform_int_distribution<int64_t> coord(-(int64_t(1) << 40), int64_t(1) << 40);
    std::uniform_int_distribution<int64_t> weight(-5000, 5000);
    for (int i = 0; i < 2000; ++i) {
        int64_t w = weight(rng);
        // A zero weight would make the GMP division below divide by zero.
        if (w == 0)
            w = 1;
        TExactPoint p(coord(rng), coord(rng), w);
        mpz_class fx;
        mpz_class fy;
        // mpz_fdiv_q rounds toward minus infinity for either sign of the divisor, where the
        // built-in division would truncate toward zero.
        mpz_fdiv_q(fx.get_mpz_t(), ToMpz(p.X).get_mpz_t(), ToMpz(p.W).get_mpz_t());
        mpz_fdiv_q(fy.get_mpz_t(), ToMpz(p.Y).get_mpz_t(), ToMpz(p.W).get_mpz_t());
        auto sat = [](const mpz_class& v) {
            if (v > kMax)
                return kMax;
            if (v < kMin)
                return kMin;
            // The cast comes after both clamps, so it loses nothing, and it gives this return the
            // same type as the other two, as the lambda's deduced type requires.
            return int32_t(v.get_si());
        };
        ASSERT_EQ(FloorX(TPointRef(p)), sat(fx)) << p.X << "/" << p.W;
        ASSERT_EQ(FloorY(TPointRef(p)), sat(fy)) << p.Y << "/" << p.W;
    }
}

TEST(GMSnapPoints, PoolMadePointsKeepSharedDenominatorsUnreduced) {
    TRecordPool pool(sizeof(TExactPoint), 512);
    TExactPoint* a = FromIntegers(pool, int64_t(1) << 40, -(int64_t(1) << 41), -6);
    EXPECT_EQ(a->X, TBigInt(int64_t(1) << 40));
    EXPECT_EQ(a->Y, TBigInt(-(int64_t(1) << 41)));
    EXPECT_EQ(a->W, TBigInt(-6));

    // Equal denominators are shared as they are, not reduced.
    TExactPoint* b = FromRationals(pool, TRational(4, 6), TRational(-2, 6));
    EXPECT_EQ(b->X, TBigInt(4));
    EXPECT_EQ(b->Y, TBigInt(-2));
    EXPECT_EQ(b->W, TBigInt(6));
    // Denominators of opposite sign are not the same denominator.
    TExactPoint* c = FromRationals(pool, TRational(1, 3), TRational(1, -3));
    // Cross-multiplied: X = 1 * -3, Y = 1 * 3, W = 3 * -3.
    EXPECT_EQ(c->X, TBigInt(-3));
    EXPECT_EQ(c->Y, TBigInt(3));
    EXPECT_EQ(c->W, TBigInt(-9));

    TExactPoint* d = FromRationalTriple(pool, TRational(1, 2), TRational(3, 2), TRational(-5, 2));
    // With one shared denominator the three numerators serve as they are, and the third becomes
    // the weight: (1/2) / (-5/2) is 1 / -5.
    EXPECT_EQ(d->X, TBigInt(1));
    EXPECT_EQ(d->Y, TBigInt(3));
    EXPECT_EQ(d->W, TBigInt(-5));
    // (1/2, 2/3, 3/5) over the product of the others' denominators: (15, 20, 18) / 30.
    TExactPoint* e = FromRationalTriple(pool, TRational(1, 2), TRational(2, 3), TRational(3, 5));
    EXPECT_EQ(e->X, TBigInt(15));
    EXPECT_EQ(e->Y, TBigInt(20));
    EXPECT_EQ(e->W, TBigInt(18));
    for (TExactPoint* p : {a, b, c, d, e})
        FreeExactPoint(pool, p);
    // Every point must have gone back to the pool it was made from.
    EXPECT_EQ(pool.BytesInUse(), 0);
}

TEST(GMSnapPoints, DeltasAreExactDifferencesOfHomogeneousEnds) {
    struct TCase {
        const char* name;
        TExactPoint start, end;
    };
    const TCase cases[] = {
        {"grid ends", TExactPoint(1, 2, 1), TExactPoint(-4, 9, 1)},
        {"mixed weights", TExactPoint(1, 5, 3), TExactPoint(7, -2, -4)},
        {"same weight", TExactPoint(10, 3, 7), TExactPoint(3, 10, 7)},
        {"zero length", TExactPoint(2, 2, 4), TExactPoint(-1, -1, -2)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TExactSegment s{c.start, c.end};
        TRational dx = DeltaX(s);
        TRational dy = DeltaY(s);
        mpq_class qdx(ToMpz(dx.numerator), ToMpz(dx.denominator));
        mpq_class qdy(ToMpz(dy.numerator), ToMpz(dy.denominator));
        // GMP compares rationals correctly only in canonical form, and building one from two
        // integers doesn't reduce it.
        qdx.canonicalize();
        qdy.canonicalize();
        EXPECT_EQ(qdx, ToQ(c.end).x - ToQ(c.start).x);
        EXPECT_EQ(qdy, ToQ(c.end).y - ToQ(c.start).y);
    }
}

} // namespace
