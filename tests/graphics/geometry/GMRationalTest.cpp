#include "graphics/geometry/GMRational.h"

#include "tests/graphics/geometry/GMExactOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

using GeoMapper::TBigInt;
using GeoMapper::TRational;
using GeoMapperTest::ToMpz;

namespace {

TRational R(int64_t n, int64_t d) {
    return TRational(TBigInt(n), TBigInt(d));
}

// The value of a rational with a non-zero denominator.
mpq_class Q(const TRational& r) {
    mpq_class q(ToMpz(r.numerator), ToMpz(r.denominator));
    q.canonicalize();
    return q;
}

// The comparison rule written out: cross-multiply, negate when the denominators' signs disagree
// or one of them is zero.
int OracleCompare(const TRational& a, const TRational& b) {
    mpz_class c =
        ToMpz(a.numerator) * ToMpz(b.denominator) - ToMpz(b.numerator) * ToMpz(a.denominator);
    int s = sgn(c);
    return sgn(ToMpz(a.denominator)) * sgn(ToMpz(b.denominator)) > 0 ? s : -s;
}

int OracleCompareInt(const TRational& a, int64_t i) {
    mpz_class c = ToMpz(a.numerator) - mpz_class(std::to_string(i)) * ToMpz(a.denominator);
    int s = sgn(c);
    return sgn(ToMpz(a.denominator)) > 0 ? s : -s;
}

TEST(GMRational, TableOfSignRules) {
    struct Case {
        const char* name;
        int actual;
        int expected;
    } cases[] = {
        {"Compare(1/-2, -1/2)", TRational::Compare(R(1, -2), R(-1, 2)), 0},
        {"Compare(1/2, 1/-2)", TRational::Compare(R(1, 2), R(1, -2)), 1},
        {"Less(1/-2, 0/1)", TRational::Less(R(1, -2), R(0, 1)), 1},
        {"Compare(1/0, 1/1)", TRational::Compare(R(1, 0), R(1, 1)), -1},
        {"CompareInt(5/0, 3)", TRational::CompareInt(R(5, 0), 3), -1},
        {"IsZero(0/0)", TRational::IsZero(R(0, 0)), 0},
        {"IsZero(0/-3)", TRational::IsZero(R(0, -3)), 1},
        {"Sign(0/5)", TRational::Sign(R(0, 5)), 0},
        {"Sign(3/-5)", TRational::Sign(R(3, -5)), -1},
        {"Sign(-3/-5)", TRational::Sign(R(-3, -5)), 1},
        {"Equal(2/4, -1/-2)", TRational::Equal(R(2, 4), R(-1, -2)), 1},
        {"EqualInt(6/-3, -2)", TRational::EqualInt(R(6, -3), -2), 1},
        {"LessInt(7/-2, -3)", TRational::LessInt(R(7, -2), -3), 1},
        {"GreaterInt(7/2, 3)", TRational::GreaterInt(R(7, 2), 3), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(GMRational, OperationsKeepTheirUnreducedForm) {
    TRational a = R(3, 4);
    a.Add(a);
    EXPECT_EQ(a.numerator, 6);
    EXPECT_EQ(a.denominator, 4);
    TRational s = TRational::Sum(R(1, 6), R(1, 6));
    EXPECT_EQ(s.numerator, 2);
    EXPECT_EQ(s.denominator, 6);
    TRational d = TRational::Difference(R(1, 2), R(1, 3));
    EXPECT_EQ(d.numerator, 1);
    EXPECT_EQ(d.denominator, 6);
    TRational p = TRational::Product(R(2, 3), R(3, 2));
    EXPECT_EQ(p.numerator, 6);
    EXPECT_EQ(p.denominator, 6);
    TRational m = TRational::Make(TBigInt(12), TBigInt(-18), true);
    EXPECT_EQ(m.numerator, 2);
    EXPECT_EQ(m.denominator, -3);
    TRational keep = TRational::Make(TBigInt(12), TBigInt(-18), false);
    EXPECT_EQ(keep.numerator, 12);
}

TEST(GMRational, FloorRoundAndSaturation) {
    struct Case {
        int64_t n, d;
        int64_t floor, ceiling, round;
    } cases[] = {
        {7, 2, 3, 4, 4},     {-7, 2, -4, -3, -3}, {7, -2, -4, -3, -3}, {-7, -2, 3, 4, 4},
        {5, 1, 5, 5, 5},     {-6, 3, -2, -2, -2}, {1, 3, 0, 1, 0},     {-1, 3, -1, 0, 0},
        {-5, 2, -3, -2, -2}, {2, 3, 0, 1, 1},     {0, -4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.d));
        EXPECT_EQ(TRational::Floor(R(c.n, c.d)), c.floor);
        EXPECT_EQ(TRational::Ceiling(R(c.n, c.d)), c.ceiling);
        EXPECT_EQ(TRational::Round(R(c.n, c.d)), c.round);
    }
    EXPECT_EQ(TRational::Floor(R(5, 0)), 0);
    EXPECT_EQ(GeoMapper::ToInt32(TBigInt(1) << 40), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(GeoMapper::ToInt32(-(TBigInt(1) << 40)), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(GeoMapper::ToInt32(TBigInt(-123)), -123);
    // The remainder of a truncating division takes the sign of the dividend.
    EXPECT_TRUE(GeoMapper::IsMultiple(TBigInt(12), TBigInt(-4), 0));
    EXPECT_TRUE(GeoMapper::IsMultiple(TBigInt(-7), TBigInt(3), -1));
    EXPECT_FALSE(GeoMapper::IsMultiple(TBigInt(-7), TBigInt(3), 2));
    EXPECT_TRUE(GeoMapper::IsMultiple(TBigInt(7), TBigInt(-3), 1));
}

// Random operands of mixed sizes and signs, zero denominators included, against GMP.
TEST(GMRational, RandomOperandsAgainstGmp) {
    std::mt19937_64 random(20261218);
    auto big = [&]() {
        switch (random() % 4) {
        case 0:
            return TBigInt(int64_t(random() % 7) - 3);
        case 1:
            return TBigInt(int64_t(random() >> 1)) * (random() % 2 ? 1 : -1);
        case 2:
            return (TBigInt(int64_t(random() >> 2)) << 100) + TBigInt(int64_t(random() >> 3));
        default:
            return TBigInt(int64_t(random() % 2001) - 1000);
        }
    };
    for (int i = 0; i < 4000; ++i) {
        TRational a(big(), big());
        TRational b(big(), big());
        int64_t k = int64_t(random() % 2001) - 1000;
        SCOPED_TRACE(a.numerator.str() + "/" + a.denominator.str() + " vs " + b.numerator.str() +
                     "/" + b.denominator.str());
        ASSERT_EQ(TRational::Compare(a, b), OracleCompare(a, b));
        ASSERT_EQ(TRational::Less(a, b), OracleCompare(a, b) < 0);
        ASSERT_EQ(TRational::CompareInt(a, k), OracleCompareInt(a, k));
        ASSERT_EQ(TRational::Sign(a), sgn(ToMpz(a.numerator)) * sgn(ToMpz(a.denominator)));
        if (a.denominator.is_zero() || b.denominator.is_zero())
            continue;
        mpq_class qa = Q(a);
        mpq_class qb = Q(b);
        ASSERT_EQ(TRational::Equal(a, b), qa == qb);
        ASSERT_EQ(Q(TRational::Sum(a, b)), qa + qb);
        ASSERT_EQ(Q(TRational::Difference(a, b)), qa - qb);
        ASSERT_EQ(Q(TRational::Product(a, b)), qa * qb);
        if (!b.numerator.is_zero()) {
            ASSERT_EQ(Q(TRational::Quotient(a, b)), qa / qb);
        }
        TRational c = a;
        c.Add(b);
        ASSERT_EQ(Q(c), qa + qb);
        TRational sq = a;
        sq.Square();
        ASSERT_EQ(Q(sq), qa * qa);
        mpq_class qk(std::to_string(k));
        ASSERT_EQ(Q(TRational::AddInt(a, k)), qa + qk);
        ASSERT_EQ(Q(TRational::SubtractInt(a, k)), qa - qk);
        ASSERT_EQ(Q(TRational::IntMinus(k, a)), qk - qa);
        ASSERT_EQ(ToMpz(TRational::Floor(a)), GeoMapperTest::QFloor(qa));
        mpq_class half(1, 2);
        ASSERT_EQ(ToMpz(TRational::Round(a)), GeoMapperTest::QFloor(qa + half));
        // mpq_get_d truncates; the nearest double lies within half an ulp of the value, and GMP
        // tells on which side.
        double v = TRational::ToDouble(a);
        mpq_class qv(v);
        mpq_class next(std::nextafter(v, v < qa.get_d() ? HUGE_VAL : -HUGE_VAL));
        ASSERT_LE(abs(qv - qa), abs(next - qa)) << v;
    }
}

// Quotients compared in machine words: answered exactly up to 128-bit magnitudes (the limit
// itself included), refused beyond, so that callers fall back to big integers.
TEST(GMRational, QuotientsInWordsUpTo128Bits) {
    const TBigInt top = (TBigInt(1) << 128) - 1; // the widest magnitude that still fits
    const TBigInt over = TBigInt(1) << 128;
    std::mt19937_64 random(7);
    auto operand = [&](bool nonZero) {
        TBigInt v;
        switch (random() % 5) {
        case 0:
            v = TBigInt(int64_t(random() % 5) - 2);
            break;
        case 1:
            v = TBigInt(random()) * (random() % 2 ? 1 : -1);
            break;
        case 2:
            v = ((TBigInt(random()) << 64) + TBigInt(random())) * (random() % 2 ? 1 : -1);
            break;
        case 3:
            v = (top - TBigInt(random() % 3)) * (random() % 2 ? 1 : -1);
            break;
        default:
            v = TBigInt(int64_t(random() % 2001) - 1000);
            break;
        }
        return nonZero && v.is_zero() ? TBigInt(1) : v;
    };
    for (int i = 0; i < 6000; ++i) {
        const TBigInt a = operand(false), b = operand(true), c = operand(false), d = operand(true);
        SCOPED_TRACE(a.str() + "/" + b.str() + " vs " + c.str() + "/" + d.str());
        int32_t result = 7;
        ASSERT_TRUE(GeoMapper::CompareQuotientsInWords(a, b, c, d, result));
        mpq_class qa(ToMpz(a), ToMpz(b));
        mpq_class qc(ToMpz(c), ToMpz(d));
        qa.canonicalize();
        qc.canonicalize();
        ASSERT_EQ(result, sgn(qa - qc));
    }
    struct Refused {
        TBigInt A, B, C, D;
    };
    const Refused refused[] = {
        {over, TBigInt(3), TBigInt(1), TBigInt(1)},
        {TBigInt(-1), -over, TBigInt(1), TBigInt(2)},
        {TBigInt(5), TBigInt(1), over + 1, TBigInt(1)},
        {TBigInt(5), TBigInt(1), TBigInt(1), over * 3},
    };
    for (const Refused& r : refused) {
        int32_t result = 7;
        EXPECT_FALSE(GeoMapper::CompareQuotientsInWords(r.A, r.B, r.C, r.D, result));
        EXPECT_EQ(result, 7);
    }
    // Different signs decide whatever the widths.
    int32_t result = 0;
    EXPECT_TRUE(GeoMapper::CompareQuotientsInWords(-over, TBigInt(1), over, TBigInt(1), result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(
        GeoMapper::CompareQuotientsInWords(TBigInt(0), over, TBigInt(0), TBigInt(-1), result));
    EXPECT_EQ(result, 0);
}

// Floors of quotients in machine words: exact up to 128-bit magnitudes of either sign, refused
// beyond (and for a zero divisor), where FloorQuotient goes on with big integers.
TEST(GMRational, FloorQuotientInWordsUpTo128Bits) {
    const TBigInt top = (TBigInt(1) << 128) - 1;
    const TBigInt over = TBigInt(1) << 128;
    std::mt19937_64 random(11);
    auto operand = [&](bool nonZero) {
        TBigInt v;
        switch (random() % 4) {
        case 0:
            v = TBigInt(int64_t(random() % 7) - 3);
            break;
        case 1:
            v = TBigInt(random());
            break;
        case 2:
            v = (TBigInt(random()) << 64) + TBigInt(random());
            break;
        default:
            v = top - TBigInt(random() % 3);
            break;
        }
        if (random() % 2)
            v = -v;
        return nonZero && v.is_zero() ? TBigInt(-1) : v;
    };
    for (int i = 0; i < 6000; ++i) {
        const TBigInt n = operand(false), d = operand(true);
        // Exact multiples as well, where no remainder moves the quotient.
        const TBigInt m = i % 5 == 0 && (n.backend().size() < 2) ? n * d : n;
        SCOPED_TRACE(m.str() + " / " + d.str());
        TBigInt q(12345);
        if (m.backend().size() > 2) {
            EXPECT_FALSE(GeoMapper::FloorQuotientInWords(m, d, q));
            EXPECT_EQ(q, 12345);
        } else {
            ASSERT_TRUE(GeoMapper::FloorQuotientInWords(m, d, q));
        }
        const mpz_class expected = GeoMapperTest::QFloor(mpq_class(ToMpz(m), ToMpz(d)));
        ASSERT_EQ(ToMpz(GeoMapper::FloorQuotient(m, d)), expected);
        if (m.backend().size() <= 2)
            ASSERT_EQ(ToMpz(q), expected);
    }
    TBigInt q(12345);
    EXPECT_FALSE(GeoMapper::FloorQuotientInWords(over, TBigInt(3), q));
    EXPECT_FALSE(GeoMapper::FloorQuotientInWords(TBigInt(3), -over, q));
    EXPECT_FALSE(GeoMapper::FloorQuotientInWords(TBigInt(3), TBigInt(0), q));
    EXPECT_EQ(q, 12345);
    EXPECT_EQ(GeoMapper::FloorQuotient(-over - 1, TBigInt(2)), -(over / 2) - 1);
    EXPECT_EQ(GeoMapper::FloorQuotient(TBigInt(-7), -top), 0);
    EXPECT_EQ(GeoMapper::FloorQuotient(TBigInt(-7), top), -1);
}

// Every pairing of magnitudes at the word limits (one and two limbs, 2^127, the widest in words
// and the first beyond), of either sign: floor, ceiling and rounding against GMP, and the words
// taking exactly the operands of at most two limbs; the floor clamped to 32 bits, the quotient's
// side of 32-bit integers, and the filters' approximate quotient the same to the bit with
// one-word operands taken as any other.
TEST(GMRational, FloorsAtTheWordLimitsAgainstGmp) {
    const TBigInt one(1);
    std::vector<TBigInt> magnitudes = {TBigInt(0), one, TBigInt(2), TBigInt(3), TBigInt(7)};
    for (const unsigned bits : {64u, 127u, 128u}) {
        const TBigInt p = one << bits;
        magnitudes.insert(magnitudes.end(), {p - 1, p, p + 1, p / 3});
    }
    std::vector<TBigInt> operands;
    for (const TBigInt& m : magnitudes) {
        operands.push_back(m);
        if (!m.is_zero())
            operands.push_back(-m);
    }
    for (const TBigInt& n : operands) {
        for (const TBigInt& d : operands) {
            if (d.is_zero())
                continue;
            SCOPED_TRACE(n.str() + " / " + d.str());
            mpq_class x(ToMpz(n), ToMpz(d));
            x.canonicalize();
            const mpz_class floor = GeoMapperTest::QFloor(x);
            ASSERT_EQ(ToMpz(GeoMapper::FloorQuotient(n, d)), floor);
            ASSERT_EQ(ToMpz(TRational::Floor(n, d)), floor);
            ASSERT_EQ(ToMpz(TRational::Ceiling(TRational(n, d))), -GeoMapperTest::QFloor(-x));
            ASSERT_EQ(ToMpz(TRational::Round(TRational(n, d))),
                      GeoMapperTest::QFloor(x + mpq_class(1, 2)));
            TBigInt q(12345);
            const bool inWords = n.backend().size() <= 2 && d.backend().size() <= 2;
            ASSERT_EQ(GeoMapper::FloorQuotientInWords(n, d, q), inWords);
            ASSERT_EQ(ToMpz(q), inWords ? floor : mpz_class(12345));
            const mpz_class high(std::numeric_limits<int32_t>::max());
            const mpz_class low(std::numeric_limits<int32_t>::min());
            const mpz_class clamped = floor > high ? high : (floor < low ? low : floor);
            ASSERT_EQ(mpz_class(GeoMapper::FloorQuotientToInt32(n, d)), clamped);
            for (const int32_t v : {std::numeric_limits<int32_t>::min(), -7, -1, 0, 1, 3,
                                    std::numeric_limits<int32_t>::max()}) {
                int32_t sign = 2;
                const bool oneWord = n.backend().size() == 1 && d.backend().size() == 1;
                ASSERT_EQ(GeoMapper::CompareQuotientWithIntInOneWord(n, d, v, sign), oneWord);
                if (oneWord)
                    ASSERT_EQ(sign, sgn(x - mpq_class(v))) << "against " << v;
            }
            double approximate = 0, general = 0;
            const bool made = GeoMapper::ApproximateQuotient(n, d, approximate);
            GeoMapper::SetOneWordQuotients(false);
            const bool madeGenerally = GeoMapper::ApproximateQuotient(n, d, general);
            GeoMapper::SetOneWordQuotients(true);
            ASSERT_EQ(made, madeGenerally);
            if (made)
                ASSERT_EQ(std::memcmp(&approximate, &general, sizeof general), 0)
                    << approximate << " against " << general;
        }
    }
}

// One-word operands of every width and sign drawn at random, and numerators a few units from
// multiples of the denominator at 0 and at the 32-bit limits: the clamped floor and the side of
// 32-bit integers against GMP, and the approximate quotient to the bit as the general steps give
// it.
TEST(GMRational, OneWordQuotientsOverRandomWordsAgainstGmp) {
    std::mt19937_64 rng(5821);
    const auto word = [&] { return rng() >> (rng() % 64); };
    const auto signed_ = [&](uint64_t m) { return rng() & 1 ? -TBigInt(m) : TBigInt(m); };
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    const int64_t near[] = {0, 1, -1, kMax, kMax + 1, kMin, kMin - 1, kMin + 1};
    for (int i = 0; i < 40000; ++i) {
        TBigInt d = signed_(word() | 1);
        TBigInt n;
        int32_t v;
        if (i % 2) {
            n = signed_(word());
            v = int32_t(int64_t(rng() % (uint64_t(kMax) - kMin + 1)) + kMin);
        } else {
            // n = k d + r for k by a 32-bit limit: d of up to 31 bits keeps n within a word.
            d = signed_((rng() >> (33 + rng() % 31)) | 1);
            const int64_t k = near[rng() % std::size(near)];
            n = TBigInt(k) * d + TBigInt(int64_t(rng() % 5) - 2);
            v = int32_t(std::clamp(k + int64_t(rng() % 3) - 1, kMin, kMax));
        }
        if (n.backend().size() != 1)
            continue;
        SCOPED_TRACE(n.str() + " / " + d.str() + " against " + std::to_string(v));
        mpq_class x(ToMpz(n), ToMpz(d));
        x.canonicalize();
        const mpz_class floor = GeoMapperTest::QFloor(x);
        const mpz_class clamped =
            floor > kMax ? mpz_class(long(kMax)) : (floor < kMin ? mpz_class(long(kMin)) : floor);
        ASSERT_EQ(mpz_class(GeoMapper::FloorQuotientToInt32(n, d)), clamped);
        int32_t sign = 2;
        ASSERT_TRUE(GeoMapper::CompareQuotientWithIntInOneWord(n, d, v, sign));
        ASSERT_EQ(sign, sgn(x - mpq_class(v)));
        double approximate = 0, general = 0;
        ASSERT_TRUE(GeoMapper::ApproximateQuotient(n, d, approximate));
        GeoMapper::SetOneWordQuotients(false);
        ASSERT_TRUE(GeoMapper::ApproximateQuotient(n, d, general));
        const int32_t generalFloor = GeoMapper::FloorQuotientToInt32(n, d);
        GeoMapper::SetOneWordQuotients(true);
        ASSERT_EQ(std::memcmp(&approximate, &general, sizeof general), 0)
            << approximate << " against " << general;
        ASSERT_EQ(mpz_class(generalFloor), clamped);
    }
}

TEST(GMRational, ToDoubleIsCorrectlyRounded) {
    struct Case {
        TRational value;
        double expected;
    } cases[] = {
        {R(1, 3), 1.0 / 3.0},
        {R(-2, 3), -2.0 / 3.0},
        {R(1, -10), -0.1},
        {TRational((TBigInt(1) << 200) + 1, TBigInt(1) << 100), std::ldexp(1.0, 100)},
        {R(0, 7), 0.0},
        // 2^53 + 1 lies halfway between two doubles: ties go to the even one.
        {TRational((TBigInt(1) << 53) + 1, TBigInt(1)), std::ldexp(1.0, 53)},
        {TRational((TBigInt(1) << 53) + 3, TBigInt(1)), std::ldexp(1.0, 53) + 4.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRational::ToDouble(c.value), c.expected) << c.value.numerator.str();
    EXPECT_TRUE(std::isinf(TRational::ToDouble(R(1, 0))));
}

// Whether v is the double nearest to x, ties to the even mantissa: no finite neighbour of v lies
// closer, and one as close makes v's last bit 0.
::testing::AssertionResult IsNearestDouble(const mpq_class& x, double v) {
    if (!std::isfinite(v))
        return ::testing::AssertionFailure() << "not finite: " << v;
    const mpq_class off = abs(mpq_class(v) - x);
    for (const double toward : {HUGE_VAL, -HUGE_VAL}) {
        const double n = std::nextafter(v, toward);
        if (!std::isfinite(n))
            continue;
        const mpq_class nearOff = abs(mpq_class(n) - x);
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        if (nearOff < off || (nearOff == off && (bits & 1)))
            return ::testing::AssertionFailure()
                   << std::hexfloat << v << " where " << n << " is nearer or even";
    }
    return ::testing::AssertionSuccess();
}

// Values halfway between two doubles, just either side of halfway, and exact, in unreduced
// fractions of either sign whose terms pass 64 and 128 bits, also where the doubles thin out
// below the normal range: the nearest double of each, through the rational and its two terms.
TEST(GMRational, ToDoubleRoundsHalfwayAndNearHalfwayValuesToNearest) {
    std::mt19937_64 random(53);
    const TBigInt two53 = TBigInt(1) << 53;
    for (int i = 0; i < 20000; ++i) {
        // A 53-bit mantissa m: m * 2^e and (m + 1) * 2^e are neighbouring doubles.
        TBigInt m;
        switch (random() % 4) {
        case 0:
            m = two53 - 1 - TBigInt(random() % 3); // rounding up carries into the next binade
            break;
        case 1:
            m = (two53 >> 1) + TBigInt(random() % 3);
            break;
        default:
            m = (two53 >> 1) + TBigInt(random() >> 12);
            break;
        }
        // 2x / 2^-e: halfway (2m + 1), or one unit of the scaled term either side of it, or m.
        const int64_t e =
            random() % 5 == 0 ? -1020 - int64_t(random() % 110) : int64_t(random() % 400) - 200;
        const int64_t spread = int64_t(random() % 140);
        TBigInt num = 2 * m + 1;
        TBigInt den = TBigInt(2);
        // Scale both terms by a common factor, so the fraction is not reduced.
        const TBigInt factor =
            random() % 3 == 0 ? TBigInt(1) : TBigInt(random() | 1) << (spread % 8);
        num *= factor;
        den *= factor;
        switch (random() % 4) {
        case 0:
            ++num;
            break;
        case 1:
            --num;
            break;
        case 2:
            num = 2 * m * factor;
            break;
        default:
            break;
        }
        if (e >= 0)
            num <<= unsigned(e);
        else
            den <<= unsigned(-e);
        // A further power of two on both sides moves the terms' sizes, not the value.
        num <<= unsigned(spread);
        den <<= unsigned(spread);
        if (random() % 2)
            num = -num;
        if (random() % 2)
            den = -den;
        SCOPED_TRACE(num.str() + " / " + den.str());
        mpq_class x(ToMpz(num), ToMpz(den));
        x.canonicalize();
        const double v = TRational::ToDouble(num, den);
        ASSERT_TRUE(IsNearestDouble(x, v));
        ASSERT_EQ(TRational::ToDouble(TRational(num, den)), v);
    }
}

TEST(GMRational, ToDoubleAtTheEndsOfTheRange) {
    const TBigInt one(1);
    const TBigInt maxMantissa = (one << 53) - 1;
    const struct {
        TBigInt num;
        TBigInt den;
        double expected;
    } cases[] = {
        {maxMantissa << 971, one, std::numeric_limits<double>::max()},
        {-(maxMantissa << 971), one, -std::numeric_limits<double>::max()},
        // Just under halfway to 2^1024 still rounds to the largest double; halfway overflows.
        {((2 * maxMantissa + 1) << 970) - 1, one, std::numeric_limits<double>::max()},
        {(2 * maxMantissa + 1) << 970, one, HUGE_VAL},
        {(2 * maxMantissa + 1) << 970, -one, -HUGE_VAL},
        {one << 1100, TBigInt(3), HUGE_VAL},
        // The smallest normal double and exact subnormals come out exactly.
        {one, one << 1022, std::numeric_limits<double>::min()},
        {TBigInt(-3), one << 1022, -3 * std::numeric_limits<double>::min()},
        {one, one << 1074, std::numeric_limits<double>::denorm_min()},
        {TBigInt(5) << 200, one << 1274, 5 * std::numeric_limits<double>::denorm_min()},
        {one, one << 1200, 0.0},
        // Below the normal range the value rounds once, at the precision left there: just above
        // half the smallest subnormal is that subnormal, exactly half of it is zero.
        {(one << 59) + 1, one << (1075 + 59), std::numeric_limits<double>::denorm_min()},
        {-(one << 59) - 1, one << (1075 + 59), -std::numeric_limits<double>::denorm_min()},
        {one << 59, one << (1075 + 59), 0.0},
        {TBigInt(3) << 59, one << (1075 + 59), 2 * std::numeric_limits<double>::denorm_min()},
        {((one << 80) + 1) * 3, TBigInt(3) << (1022 + 80 + 30), std::ldexp(1.0, -1052)},
        // Terms of one limb, either below 2^53 or not.
        {TBigInt(-1), TBigInt(-1), 1.0},
        {TBigInt(7), TBigInt(-1), -7.0},
        {maxMantissa + 2, TBigInt(-1), -std::ldexp(1.0, 53)},
        {(one << 64) - 1, one, std::ldexp(1.0, 64)},
        {(one << 128) - 1, TBigInt(-1), -std::ldexp(1.0, 128)},
        {one << 127, (one << 127) + 1, 1.0},
        {TBigInt(0), TBigInt(-5), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num.str() + " / " + c.den.str());
        EXPECT_EQ(TRational::ToDouble(c.num, c.den), c.expected);
        EXPECT_EQ(TRational::ToDouble(TRational(c.num, c.den)), c.expected);
    }
}

} // namespace
