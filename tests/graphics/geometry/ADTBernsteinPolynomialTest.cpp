#include "graphics/geometry/ADTBernsteinPolynomial.h"

#include "graphics/geometry/ADTBernsteinFixedDegree.h"

#include "tests/graphics/geometry/ADTRootTable.h"

#include <boost/math/special_functions/binomial.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace ADT;

namespace {

TBernsteinPolynomial Poly(std::initializer_list<double> c, double bound = 0.0) {
    TBernsteinPolynomial p;
    p.Degree = int32_t(c.size()) - 1;
    int32_t i = 0;
    for (double v : c)
        p.Coefficients[i++] = v;
    p.ErrorBound = bound;
    return p;
}

TEST(ADTBernsteinPolynomialTest, EvaluateKeepsEndCoefficientsExact) {
    const TBernsteinPolynomial p = Poly({0.1, 7.0, -3.0, 0.3});
    EXPECT_EQ(p.Evaluate(0.0), 0.1);
    EXPECT_EQ(p.Evaluate(1.0), 0.3);
    EXPECT_EQ(p.Evaluate(1e-15), 0.1);
    // 0.1 (1-t)^3 + 21 t (1-t)^2 - 9 t^2 (1-t) + 0.3 t^3 at t = 0.5
    EXPECT_DOUBLE_EQ(p.Evaluate(0.5), (0.1 + 21.0 - 9.0 + 0.3) / 8.0);
    EXPECT_EQ(Poly({4.5}).Evaluate(0.7), 4.5);
}

TEST(ADTBernsteinPolynomialTest, EvaluateWithGivesEvaluatesValuesBitForBit) {
    // Random polynomials of every degree, paired with their derivatives and with others, at the
    // ends, next to them, inside, outside and at NaN: both values are Evaluate's, bit for bit.
    const auto bits = [](double v) {
        uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    std::mt19937_64 rng(20270102);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto random = [&](int32_t degree) {
        TBernsteinPolynomial p;
        p.Degree = degree;
        const double scale = std::ldexp(1.0, int(rng() % 80) - 40);
        for (int32_t i = 0; i <= degree; ++i)
            p.Coefficients[i] = (2 * unit(rng) - 1) * scale;
        return p;
    };
    const double eps = TBernsteinPolynomial::kResolution;
    std::vector<double> places = {0.0,     eps / 2, eps,    1e-10, 0.25, 0.5,          1 - 1e-10,
                                  1 - eps, 1.0,     -0.001, 1.001, -3.0, std::nan(""), 1 - eps / 2};
    for (int i = 0; i < 40; ++i)
        places.push_back(unit(rng));
    int compared = 0;
    for (int round = 0; round < 60; ++round) {
        const int32_t n = round % (TBernsteinPolynomial::kMaxDegree + 1);
        const TBernsteinPolynomial p = random(n);
        const TBernsteinPolynomial others[] = {p.Derivative(), random(int32_t(rng() % 13)), p};
        for (const TBernsteinPolynomial& q : others)
            for (const double t : places) {
                SCOPED_TRACE(testing::Message()
                             << "degrees " << p.Degree << ", " << q.Degree << " at " << t);
                double a = 1, b = 1;
                p.EvaluateWith(q, t, a, b);
                EXPECT_EQ(bits(a), bits(p.Evaluate(t)));
                EXPECT_EQ(bits(b), bits(q.Evaluate(t)));
                ++compared;
            }
    }
    EXPECT_EQ(compared, 60 * 3 * int(places.size()));
}

TEST(ADTBernsteinPolynomialTest, ArithmeticAndErrorBounds) {
    TBernsteinPolynomial a = Poly({1.0, 3.0}, 0.5);
    const TBernsteinPolynomial b = Poly({2.0, -1.0, 4.0}, 0.25);
    // Raising (1, 3) to degree 2 gives (1, 2, 3).
    const TBernsteinPolynomial sum = TBernsteinPolynomial::Sum(a, b);
    ASSERT_EQ(sum.Degree, 2);
    EXPECT_DOUBLE_EQ(sum.Coefficients[0], 3.0);
    EXPECT_DOUBLE_EQ(sum.Coefficients[1], 1.0);
    EXPECT_DOUBLE_EQ(sum.Coefficients[2], 7.0);
    EXPECT_DOUBLE_EQ(sum.ErrorBound, 0.75);
    // Products agree with the product of the values.
    const TBernsteinPolynomial product = TBernsteinPolynomial::Multiply(a, b);
    ASSERT_EQ(product.Degree, 3);
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0})
        EXPECT_NEAR(product.Evaluate(t), a.Evaluate(t) * b.Evaluate(t), 1e-12) << t;
    EXPECT_DOUBLE_EQ(product.ErrorBound, 3.0 * 0.25 + 4.0 * 0.5 + 0.5 * 0.25);
    // Elevation keeps the polynomial and its end coefficients.
    const TBernsteinPolynomial raised = b.Elevated(3);
    ASSERT_EQ(raised.Degree, 5);
    EXPECT_EQ(raised.Coefficients[0], 2.0);
    EXPECT_EQ(raised.Coefficients[5], 4.0);
    for (double t : {0.1, 0.4, 0.77})
        EXPECT_NEAR(raised.Evaluate(t), b.Evaluate(t), 1e-12);
    a.ScaleBy(-2.0);
    EXPECT_EQ(a.Coefficients[1], -6.0);
    EXPECT_EQ(a.ErrorBound, 1.0);
    a.AddConstant(1.0);
    a.SubtractConstant(0.5);
    EXPECT_EQ(a.Coefficients[0], -1.5);
    // The derivative: degree n - 1, n (c(i+1) - c(i)), a thousandth of the bound.
    const TBernsteinPolynomial d = Poly({1.0, 2.0, 0.0, 5.0}, 2.0).Derivative();
    ASSERT_EQ(d.Degree, 2);
    EXPECT_EQ(d.Coefficients[0], 3.0);
    EXPECT_EQ(d.Coefficients[1], -6.0);
    EXPECT_EQ(d.Coefficients[2], 15.0);
    EXPECT_DOUBLE_EQ(d.ErrorBound, 0.002);
    const TBernsteinPolynomial d0 = Poly({7.0}, 1.0).Derivative();
    EXPECT_EQ(d0.Degree, 0);
    EXPECT_EQ(d0.Coefficients[0], 0.0);
    EXPECT_EQ(d0.ErrorBound, 0.0);
    EXPECT_THROW(TBernsteinPolynomial::Multiply(product.Elevated(4), product.Elevated(3)),
                 std::length_error);
}

TEST(ADTBernsteinPolynomialTest, SplittingReparametrisesEachHalf) {
    const TBernsteinPolynomial p = Poly({1.0, -4.0, 2.0, 3.0});
    TBernsteinPolynomial left = p;
    TBernsteinPolynomial right = p;
    left.SplitLeft(0.5);
    right.SplitRight(0.5);
    for (double t : {0.0, 0.3, 0.5, 1.0}) {
        EXPECT_NEAR(left.Evaluate(t), p.Evaluate(t / 2.0), 1e-12);
        EXPECT_NEAR(right.Evaluate(t), p.Evaluate(0.5 + t / 2.0), 1e-12);
    }
    // Equal neighbours keep their exact value.
    TBernsteinPolynomial flat = Poly({0.1, 0.1, 0.1});
    flat.SplitLeft(0.5);
    EXPECT_EQ(flat.Coefficients[2], 0.1);
}

TEST(ADTBernsteinPolynomialTest, CancellationFlushesRoundingNoise) {
    bool cancelled = false;
    const TBernsteinPolynomial zero = TBernsteinPolynomial::Difference(
        Poly({1.0, 2.0}), Poly({1.0, 2.0 + 1e-9}), true, &cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.Degree, 0);
    const TBernsteinPolynomial kept =
        TBernsteinPolynomial::Difference(Poly({1.0, 2.0}), Poly({1.0, 2.1}), true, &cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_NEAR(kept.Coefficients[1], -0.1, 1e-15);
    EXPECT_TRUE(Poly({0.01, -0.02}, 0.02).IsWithinErrorBound());
    EXPECT_FALSE(Poly({0.01, -0.03}, 0.02).IsWithinErrorBound());
}

TEST(ADTBernsteinPolynomialTest, SegmentProducts) {
    TBezierSegment line;
    line.Degree = 1;
    line.ControlPoints[0] = {0.0, 0.0};
    line.ControlPoints[1] = {2.0, 1.0};
    EXPECT_EQ(line.Tolerance, 0.01);
    TBezierSegment curve;
    curve.Degree = 2;
    curve.ControlPoints[0] = {1.0, 0.0};
    curve.ControlPoints[1] = {1.0, 2.0};
    curve.ControlPoints[2] = {-1.0, 1.0};
    const TBernsteinPolynomial cross = CrossSegments(line, curve);
    const TBernsteinPolynomial dot = DotSegments(line, curve);
    ASSERT_EQ(cross.Degree, 3);
    for (double t : {0.0, 0.25, 0.6, 1.0}) {
        const TDoublePoint a = line.Evaluate(t);
        const TDoublePoint b = curve.Evaluate(t);
        EXPECT_NEAR(cross.Evaluate(t), a.x * b.y - a.y * b.x, 1e-12);
        EXPECT_NEAR(dot.Evaluate(t), a.x * b.x + a.y * b.y, 1e-12);
    }
    const TBernsteinPolynomial cv = CrossWithVector(curve, {3.0, -1.0}, 0.1);
    EXPECT_NEAR(cv.Evaluate(0.5), curve.Evaluate(0.5).x * -1.0 - curve.Evaluate(0.5).y * 3.0,
                1e-12);
    // Each product: maxAbs x vErr + |v| x e + e x vErr, then added.
    EXPECT_DOUBLE_EQ(cv.ErrorBound,
                     (1.0 * 0.1 + 1.0 * 0.01 + 0.001) + (2.0 * 0.1 + 3.0 * 0.01 + 0.001));
    bool parallel = true;
    CrossWithVectorChecked(curve, {3.0, -1.0}, 0.1, true, parallel);
    EXPECT_FALSE(parallel);
    TBezierSegment along = line;
    along.ControlPoints[0] = {2.0, 1.0};
    along.ControlPoints[1] = {4.0, 2.0};
    const TBernsteinPolynomial none =
        CrossWithVectorChecked(along, {2.0, 1.0}, 0.0, true, parallel);
    EXPECT_TRUE(parallel);
    EXPECT_TRUE(none.IsZero());
}

TEST(ADTBernsteinPolynomialTest, VectorProductsMadeInPlaceAreTheGeneralOnesBitForBit) {
    // Lines, quadratics and cubics against vectors along them, across them, of zero length and
    // with negative zeros, then random ones of mixed magnitudes, with and without the parallel
    // test: the in-place polynomials must be the general path's bit for bit, flag included.
    struct Case {
        const char* name;
        int32_t degree;
        std::vector<TDoublePoint> points;
        TDoublePoint v;
        double vErr;
    };
    std::vector<Case> cases = {
        {"line across", 1, {{0, 0}, {2, 1}}, {-1, 2}, 0.0},
        {"line along", 1, {{2, 1}, {4, 2}}, {2, 1}, 0.0},
        {"quadratic", 2, {{1, 0}, {1, 2}, {-1, 1}}, {3, -1}, 0.1},
        {"cubic with negative zeros",
         3,
         {{-0.0, 0}, {1, -0.0}, {-2, 3}, {0, -0.0}},
         {-0.0, 1},
         0.5},
        {"zero vector", 3, {{1, 2}, {3, 4}, {5, 6}, {7, 9}}, {0, 0}, 0.0},
        {"point curve", 0, {{3, -7}}, {1e-300, 1e300}, 1e-20},
    };
    std::mt19937 rng(20270103);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int k = 0; k < 200; ++k) {
        Case c{"random", 1 + int32_t(rng() % 3), {}, {}, std::fabs(unit(rng)) * 1e-3};
        const double scale = std::ldexp(1.0, int(rng() % 60) - 30);
        for (int32_t i = 0; i <= c.degree; ++i)
            c.points.push_back({unit(rng) * scale, unit(rng) * scale});
        c.v = {unit(rng) * scale, unit(rng) * scale};
        if (k % 4 == 0) {
            // On a line through the origin, the vector along it: the parallel test fires.
            const TDoublePoint d = c.v;
            for (TDoublePoint& p : c.points) {
                const double u = unit(rng);
                p = {u * d.x, u * d.y};
            }
            c.v = {2 * d.x, 2 * d.y};
        }
        cases.push_back(c);
    }
    // Nearly along a line through the origin, along the axes, just off them and in random
    // directions, each control point off the line by a relative 10^-3 or 10^-6 give or take half
    // a decade: the cross's coefficients straddle both thresholds of its cancellation against the
    // dot, so that the flag and the coefficients zeroed follow the dot's every coefficient.
    const double directions[] = {0.0, 1e-9, M_PI / 2, M_PI / 2 + 1e-9, M_PI, -M_PI / 4};
    for (int k = 0; k < 240; ++k) {
        Case c{"near the thresholds", 1 + int32_t(rng() % 3), {}, {}, 0.0};
        const double angle = k % 8 < 6 ? directions[k % 8] : unit(rng) * M_PI;
        const double scale = std::ldexp(1.0, int(rng() % 40) - 20);
        const TDoublePoint d{std::cos(angle) * scale, std::sin(angle) * scale};
        for (int32_t i = 0; i <= c.degree; ++i) {
            const double u = 0.25 + std::fabs(unit(rng));
            const double off = (rng() % 2 ? 1 : -1) *
                               std::pow(10.0, -(rng() % 3 == 0 ? 6.0 : 3.0) + 0.5 * unit(rng));
            c.points.push_back({u * d.x - u * off * d.y, u * d.y + u * off * d.x});
        }
        c.v = {2 * d.x, 2 * d.y};
        cases.push_back(c);
    }
    int parallels = 0, nearParallels = 0, nearKept = 0;
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(testing::Message() << c.name << " " << k);
        TBezierSegment s;
        s.Degree = c.degree;
        for (size_t i = 0; i < c.points.size(); ++i)
            s.ControlPoints[i] = c.points[i];
        s.Tolerance = 0.01 * (1 + double(k % 3));
        for (const bool test : {false, true}) {
            bool generalParallel = false, inPlaceParallel = true;
            SetVectorProductsInPlace(false);
            const TBernsteinPolynomial general =
                CrossWithVectorChecked(s, c.v, c.vErr, test, generalParallel);
            SetVectorProductsInPlace(true);
            const TBernsteinPolynomial inPlace =
                CrossWithVectorChecked(s, c.v, c.vErr, test, inPlaceParallel);
            EXPECT_EQ(inPlace.Degree, general.Degree);
            EXPECT_EQ(std::memcmp(inPlace.Coefficients, general.Coefficients,
                                  sizeof general.Coefficients),
                      0);
            EXPECT_EQ(std::memcmp(&inPlace.ErrorBound, &general.ErrorBound, sizeof(double)), 0);
            EXPECT_EQ(inPlaceParallel, generalParallel);
            parallels += generalParallel;
            if (test && c.vErr == 0.0 && std::string(c.name) == "near the thresholds")
                ++(generalParallel ? nearParallels : nearKept);
        }
    }
    EXPECT_GT(parallels, 30);
    // Both sides of the threshold are met.
    EXPECT_GT(nearParallels, 40);
    EXPECT_GT(nearKept, 40);
}

TEST(ADTBernsteinPolynomialTest, DifferencesRaisingTheirLowerOperandOnceAreTheGeneralOnes) {
    // Tested differences of operands of unequal degrees, either one the lower, of random
    // coefficients and bounds, and of one polynomial against itself raised and perturbed: the
    // operand raised once must give the general path's difference and answer bit for bit.
    std::mt19937 rng(20270104);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int cancelledCount = 0, cases = 0;
    for (int k = 0; k < 300; ++k) {
        TBernsteinPolynomial a, b;
        a.Degree = int32_t(rng() % 7);
        b.Degree = int32_t(rng() % 7);
        if (a.Degree == b.Degree)
            b.Degree = a.Degree + 1 + int32_t(rng() % 3);
        const double scale = std::ldexp(1.0, int(rng() % 40) - 20);
        for (TBernsteinPolynomial* p : {&a, &b}) {
            for (int32_t i = 0; i <= p->Degree; ++i)
                p->Coefficients[i] = unit(rng) * scale;
            p->ErrorBound = std::fabs(unit(rng)) * 1e-9;
        }
        if (k % 2 == 0) {
            // The same polynomial at a higher degree, each coefficient off by a relative 10^-11
            // to 10^-2.5: differences that cancel, or not, near both thresholds of the test.
            TBernsteinPolynomial& low = a.Degree < b.Degree ? a : b;
            TBernsteinPolynomial& high = a.Degree < b.Degree ? b : a;
            high = low.Elevated(high.Degree - low.Degree);
            for (int32_t i = 0; i <= high.Degree; ++i)
                high.Coefficients[i] *= 1 + unit(rng) * std::pow(10.0, -2.5 - int(rng() % 9));
        }
        SCOPED_TRACE(testing::Message()
                     << "case " << k << ", degrees " << a.Degree << " and " << b.Degree);
        bool generalCancelled = false, sharedCancelled = true;
        TBernsteinPolynomial::SetSharedElevation(false);
        const TBernsteinPolynomial general =
            TBernsteinPolynomial::Difference(a, b, true, &generalCancelled);
        TBernsteinPolynomial::SetSharedElevation(true);
        const TBernsteinPolynomial shared =
            TBernsteinPolynomial::Difference(a, b, true, &sharedCancelled);
        EXPECT_EQ(shared.Degree, general.Degree);
        EXPECT_EQ(
            std::memcmp(shared.Coefficients, general.Coefficients, sizeof general.Coefficients), 0);
        EXPECT_EQ(std::memcmp(&shared.ErrorBound, &general.ErrorBound, sizeof(double)), 0);
        EXPECT_EQ(sharedCancelled, generalCancelled);
        cancelledCount += generalCancelled;
        ++cases;
    }
    EXPECT_EQ(cases, 300);
    EXPECT_GT(cancelledCount, 30);
    EXPECT_LT(cancelledCount, 150);
}

TEST(ADTBernsteinPolynomialTest, BinomialsMadeAtCompileTimeAreBoostsBitForBit) {
    // Every coefficient the polynomials read, made at compile time, must be the double Boost's
    // binomial function gives, and the switch must give Boost's values back.
    for (const bool compileTime : {true, false}) {
        TBernsteinPolynomial::SetBinomialsAtCompileTime(compileTime);
        for (int32_t n = 0; n <= TBernsteinPolynomial::kMaxDegree; ++n) {
            for (int32_t k = 0; k <= TBernsteinPolynomial::kMaxDegree; ++k) {
                SCOPED_TRACE(testing::Message() << "C(" << n << ", " << k << ")");
                const double expected =
                    k <= n ? boost::math::binomial_coefficient<double>(unsigned(n), unsigned(k))
                           : 0.0;
                const double got = TBernsteinPolynomial::Binomial(n, k);
                EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " " << expected;
            }
        }
    }
    TBernsteinPolynomial::SetBinomialsAtCompileTime(true);
}

bool SameBits(const TBernsteinPolynomial& p, const TBernsteinPolynomial& q) {
    return p.Degree == q.Degree &&
           std::memcmp(p.Coefficients, q.Coefficients, sizeof p.Coefficients) == 0 &&
           std::memcmp(&p.ErrorBound, &q.ErrorBound, sizeof(double)) == 0;
}

TEST(ADTBernsteinPolynomialTest, ArithmeticMadeInPlaceIsTheGeneralPathsBitForBit) {
    // Differences (tested or not, of equal and unequal degrees, operands near cancelling and
    // not), sums, products of every pair of degrees (the cubic and sextic ones through their own
    // loops), raises and values with and without the derivative (degree 9 through its own loops,
    // near the ends and at them): each switch off must give what all of them on give, bit for bit,
    // cancellation answers included. Coefficients include zeros of both signs.
    struct Switch {
        const char* name;
        void (*set)(bool);
    };
    const Switch switches[] = {
        {"differences in place", &TBernsteinPolynomial::SetDifferencesInPlace},
        {"binomials at compile time", &TBernsteinPolynomial::SetBinomialsAtCompileTime},
        {"fixed-degree products", &TBernsteinPolynomial::SetFixedDegreeProducts},
        {"fixed-degree values", &TBernsteinPolynomial::SetFixedDegreeValues},
        {"fixed-degree raises", &TBernsteinPolynomial::SetFixedDegreeRaises},
        {"root search weights kept", &TBernsteinPolynomial::SetRootSearchWeightsKept},
        {"shared elevation", &TBernsteinPolynomial::SetSharedElevation}};
    struct Degrees {
        int32_t a, b;
    };
    const Degrees degrees[] = {{3, 3}, {3, 6}, {6, 3}, {6, 6}, {9, 8}, {8, 9}, {9, 9}, {0, 0},
                               {1, 3}, {3, 1}, {0, 5}, {2, 7}, {6, 9}, {3, 9}, {4, 4}};
    std::mt19937 rng(20270105);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const auto coefficient = [&](double scale) {
        switch (rng() % 8) {
        case 0:
            return 0.0;
        case 1:
            return -0.0;
        default:
            return unit(rng) * scale;
        }
    };
    int cancelled = 0, kept = 0;
    for (const Degrees& d : degrees) {
        for (int k = 0; k < 40; ++k) {
            SCOPED_TRACE(testing::Message()
                         << "degrees " << d.a << " and " << d.b << ", case " << k);
            const double scale = std::ldexp(1.0, int(rng() % 40) - 20);
            TBernsteinPolynomial a, b;
            a.Degree = d.a;
            b.Degree = d.b;
            for (TBernsteinPolynomial* p : {&a, &b}) {
                for (int32_t i = 0; i <= p->Degree; ++i)
                    p->Coefficients[i] = coefficient(scale);
                p->ErrorBound = std::fabs(unit(rng)) * 1e-9;
            }
            if (k % 3 == 0) {
                // One the other raised and perturbed by a relative 10^-11 to 10^-2.5: near both
                // thresholds of the cancellation test.
                TBernsteinPolynomial& low = a.Degree <= b.Degree ? a : b;
                TBernsteinPolynomial& high = a.Degree <= b.Degree ? b : a;
                high = low.Elevated(high.Degree - low.Degree);
                for (int32_t i = 0; i <= high.Degree; ++i)
                    high.Coefficients[i] *= 1 + unit(rng) * std::pow(10.0, -2.5 - int(rng() % 9));
            }
            // Places inside, beside both ends' margins, and at the ends.
            const double places[] = {unit(rng) * 0.5 + 0.5, 1e-13, 1 - 1e-13, 0.0, 1.0, 0.5};
            struct Results {
                TBernsteinPolynomial difference, tested, sum, product, raisedA, raisedB;
                bool cancelled = false;
                double values[6][3] = {};
                std::vector<double> roots;
                int32_t rootCount = 0;
            };
            const auto run = [&]() {
                Results r;
                r.difference = TBernsteinPolynomial::Difference(a, b, false);
                r.tested = TBernsteinPolynomial::Difference(a, b, true, &r.cancelled);
                r.sum = TBernsteinPolynomial::Sum(a, b);
                if (a.Degree + b.Degree <= TBernsteinPolynomial::kMaxDegree)
                    r.product = TBernsteinPolynomial::Multiply(a, b);
                for (int32_t by = 1; by <= 3; ++by) {
                    // By three last, so that the cubic and the sextic are raised by three.
                    if (a.Degree + by <= TBernsteinPolynomial::kMaxDegree)
                        r.raisedA = a.Elevated(by);
                    if (b.Degree + by <= TBernsteinPolynomial::kMaxDegree)
                        r.raisedB = b.Elevated(by);
                }
                const TBernsteinPolynomial derivative = a.Derivative();
                for (size_t i = 0; i < 6; ++i) {
                    r.values[i][0] = a.Evaluate(places[i]);
                    a.EvaluateWith(derivative, places[i], r.values[i][1], r.values[i][2]);
                }
                r.rootCount = FindRoots(r.tested, true, r.roots);
                return r;
            };
            const Results all = run();
            ++(all.cancelled ? cancelled : kept);
            for (const Switch& sw : switches) {
                SCOPED_TRACE(sw.name);
                sw.set(false);
                const Results general = run();
                sw.set(true);
                EXPECT_TRUE(SameBits(all.difference, general.difference));
                EXPECT_TRUE(SameBits(all.tested, general.tested));
                EXPECT_EQ(all.cancelled, general.cancelled);
                EXPECT_TRUE(SameBits(all.sum, general.sum));
                EXPECT_TRUE(SameBits(all.product, general.product));
                EXPECT_TRUE(SameBits(all.raisedA, general.raisedA));
                EXPECT_TRUE(SameBits(all.raisedB, general.raisedB));
                EXPECT_EQ(std::memcmp(all.values, general.values, sizeof all.values), 0);
                EXPECT_EQ(all.rootCount, general.rootCount);
                ASSERT_EQ(all.roots.size(), general.roots.size());
                EXPECT_TRUE(all.roots.empty() ||
                            std::memcmp(all.roots.data(), general.roots.data(),
                                        all.roots.size() * sizeof(double)) == 0);
            }
        }
    }
    EXPECT_GT(cancelled, 60);
    EXPECT_GT(kept, 300);
}

TEST(ADTBernsteinPolynomialTest, ProductsTwoTermsAtATimeAreTheScalarProductsBitForBit) {
    // The cubic's products with a cubic and with a sextic (an odd number of terms per row, so the
    // last one alone) summed into targets that already hold values: coefficients of every size,
    // zeros of both signs, denormals, infinities and NaNs. Every target coefficient and the bound
    // must be the scalar loop's, bit for bit; a NaN only as a NaN, since which operand's NaN a sum
    // hands on is the compiler's choice of operand order (the root search refuses any equation
    // that is not finite, so no NaN's bits reach a crossing).
    std::mt19937 rng(20270104);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const auto coefficient = [&]() {
        switch (rng() % 12) {
        case 0:
            return 0.0;
        case 1:
            return -0.0;
        case 2:
            return std::numeric_limits<double>::denorm_min() * double(rng() % 1000);
        case 3:
            return rng() % 2 ? std::numeric_limits<double>::infinity()
                             : -std::numeric_limits<double>::infinity();
        case 4:
            return std::numeric_limits<double>::quiet_NaN();
        case 5:
            return unit(rng) * 1e300;
        default:
            return unit(rng) * std::pow(10.0, double(int32_t(rng() % 40) - 20));
        }
    };
    const auto same = [](const double* x, const double* y, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (!(std::isnan(x[i]) && std::isnan(y[i])) &&
                std::memcmp(&x[i], &y[i], sizeof(double)) != 0)
                return false;
        return true;
    };
    for (int32_t k = 0; k < 3000; ++k) {
        SCOPED_TRACE(testing::Message() << "case " << k);
        double a[4], b[7], start[10];
        for (double& v : a)
            v = coefficient();
        for (double& v : b)
            v = coefficient();
        for (double& v : start)
            v = k % 3 == 0 ? 0.0 : coefficient();
        const double ea = std::fabs(unit(rng)), eb = k % 5 == 0 ? 0.0 : std::fabs(unit(rng));
        double scalar33[10], pairs33[10], scalar36[10], pairs36[10];
        std::memcpy(scalar33, start, sizeof start);
        std::memcpy(pairs33, start, sizeof start);
        std::memcpy(scalar36, start, sizeof start);
        std::memcpy(pairs36, start, sizeof start);
        const double s33 = FixedProductInto<3, 3>(a, ea, b, eb, scalar33);
        const double p33 = FixedProductPairsInto<3, 3>(a, ea, b, eb, pairs33);
        const double s36 = FixedProductInto<3, 6>(a, ea, b, eb, scalar36);
        const double p36 = FixedProductPairsInto<3, 6>(a, ea, b, eb, pairs36);
        ASSERT_TRUE(same(scalar33, pairs33, 10));
        ASSERT_TRUE(same(&s33, &p33, 1));
        ASSERT_TRUE(same(scalar36, pairs36, 10));
        ASSERT_TRUE(same(&s36, &p36, 1));
    }
}

TEST(ADTBernsteinPolynomialTest, RootFindingCases) {
    struct Case {
        const char* name;
        TBernsteinPolynomial p;
        bool includeEnds;
        int32_t result;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {"line through 1/2", Poly({1.0, -1.0}), false, 1, {0.5}},
        {"double root at 1/2", Poly({1.0, -1.0, 1.0}), false, 2, {0.5, 0.5}},
        {"zero start with ends", Poly({0.0, 1.0}), true, 1, {0.0}},
        {"zero start without ends", Poly({0.0, 1.0}), false, 0, {}},
        // 2 (1 - t)(1 - 2t)
        {"zero end with ends", Poly({2.0, -1.0, 0.0}), true, 2, {0.5, 1.0}},
        {"no sign change", Poly({1.0, 0.5, 2.0}), false, 0, {}},
        {"zero polynomial", Poly({0.0, 0.0, 0.0}), true, -1, {}},
        // (t - 1/4)(t - 3/4) = t^2 - t + 3/16: power to Bernstein (3/16, 3/16 - 1/2, 3/16)
        {"two roots", Poly({3.0 / 16.0, 3.0 / 16.0 - 0.5, 3.0 / 16.0}), false, 2, {0.25, 0.75}},
        // (2t - 1)^3: a triple root at 1/2
        {"triple root", Poly({-1.0, 1.0, -1.0, 1.0}), false, 3, {0.5, 0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> roots{42.0};
        EXPECT_EQ(FindRoots(c.p, c.includeEnds, roots), c.result);
        ASSERT_EQ(roots.size(), c.roots.size() + 1);
        EXPECT_EQ(roots[0], 42.0);
        for (size_t i = 0; i < c.roots.size(); ++i)
            EXPECT_NEAR(roots[i + 1], c.roots[i], 1e-9) << i;
    }
    double root = -1.0;
    EXPECT_EQ(IsolateRoot(Poly({1.0, -1.0, 1.0}), root), 2);
    EXPECT_EQ(IsolateRoot(Poly({0.0, 0.0}), root), -1);
}

TEST(ADTBernsteinPolynomialTest, RootsAgreeWithMpmath) {
    for (const auto& c : ADTRootTable::kBernsteinCases) {
        TBernsteinPolynomial p;
        p.Degree = c.degree;
        for (int i = 0; i <= c.degree; ++i)
            p.Coefficients[i] = c.coefficients[i];
        SCOPED_TRACE(testing::Message() << "degree " << c.degree << " c0 " << c.coefficients[0]);
        std::vector<double> roots;
        ASSERT_EQ(FindRoots(p, false, roots), c.rootCount);
        for (int i = 0; i < c.rootCount; ++i)
            EXPECT_NEAR(roots[size_t(i)], c.roots[i], 1e-10) << i;
    }
}

TEST(ADTBernsteinPolynomialTest, RootSearchWithKeptWeightsFindsTheGeneralRootsBitForBit) {
    // Degree 9, as the curve equations have it, from nine linear factors: simple roots inside,
    // double and clustered roots, roots within the ends' margins and just beyond them, roots
    // outside [0, 1], at scales far apart; and random coefficients with one sign change, which
    // the Newton steps search alone. Degrees 8 and 10 take the general path either way. With
    // the kept products off, or the values in pairs off, the roots and their count must be those
    // with both on, bit for bit.
    const auto product = [](const std::vector<double>& roots, double scale) {
        TBernsteinPolynomial p = Poly({scale});
        for (double r : roots)
            p = TBernsteinPolynomial::Multiply(p, Poly({-r, 1.0 - r}));
        return p;
    };
    struct Case {
        const char* name;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {"simple roots", {0.1, 0.23, 0.35, 0.5, 0.61, 0.7, 0.82, 0.9, 0.97}},
        {"one root inside", {0.37, -0.5, -1.0, -2.0, 1.5, 2.0, 3.0, -4.0, 5.0}},
        {"double root", {0.4, 0.4, -1.0, -2.0, 1.5, 2.0, 3.0, -4.0, 5.0}},
        {"cluster", {0.5, 0.5 + 1e-9, 0.5 - 1e-9, -1.0, -2.0, 1.5, 2.0, 3.0, -4.0}},
        {"within the start's margin", {1e-14, -1.0, -2.0, 1.5, 2.0, 3.0, -4.0, 5.0, -6.0}},
        {"beside the start's margin", {1e-13, -1.0, -2.0, 1.5, 2.0, 3.0, -4.0, 5.0, -6.0}},
        {"within the end's margin", {1 - 1e-14, -1.0, -2.0, 1.5, 2.0, 3.0, -4.0, 5.0, -6.0}},
        {"beside the end's margin", {1 - 1e-13, -1.0, -2.0, 1.5, 2.0, 3.0, -4.0, 5.0, -6.0}},
        {"at both ends", {0.0, 1.0, 0.3, -2.0, 1.5, 2.0, 3.0, -4.0, 5.0}},
        {"none inside", {-0.1, 1.1, -2.0, 1.5, 2.0, 3.0, -4.0, 5.0, -6.0}},
    };
    std::vector<TBernsteinPolynomial> polynomials;
    for (const Case& c : cases)
        for (double scale : {1.0, 1e-12, 3e9})
            polynomials.push_back(product(c.roots, scale));
    std::mt19937 rng(20270104);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 200; ++k) {
        TBernsteinPolynomial p;
        p.Degree = k % 20 == 0 ? 8 : (k % 20 == 1 ? 10 : 9);
        const int32_t change = 1 + int32_t(rng() % uint32_t(p.Degree));
        for (int32_t i = 0; i <= p.Degree; ++i)
            p.Coefficients[i] = (i < change ? -1.0 : 1.0) * unit(rng) * std::ldexp(1.0, k % 30);
        polynomials.push_back(p);
    }
    int32_t found = 0;
    for (size_t k = 0; k < polynomials.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "polynomial " << k);
        const TBernsteinPolynomial& p = polynomials[k];
        std::vector<double> kept, general;
        double keptRoot = -1.0, generalRoot = -1.0;
        const int32_t keptCount = FindRoots(p, true, kept);
        const int32_t keptIsolated = IsolateRoot(p, keptRoot);
        TBernsteinPolynomial::SetRootSearchWeightsKept(false);
        const int32_t generalCount = FindRoots(p, true, general);
        const int32_t generalIsolated = IsolateRoot(p, generalRoot);
        TBernsteinPolynomial::SetRootSearchWeightsKept(true);
        EXPECT_EQ(keptCount, generalCount);
        ASSERT_EQ(kept.size(), general.size());
        EXPECT_TRUE(kept.empty() ||
                    std::memcmp(kept.data(), general.data(), kept.size() * sizeof(double)) == 0);
        EXPECT_EQ(keptIsolated, generalIsolated);
        EXPECT_EQ(std::memcmp(&keptRoot, &generalRoot, sizeof keptRoot), 0);
        // The polynomial's and its derivative's values one after the other, not in pairs.
        std::vector<double> unpaired;
        double unpairedRoot = -1.0;
        TBernsteinPolynomial::SetRootSearchValuesPaired(false);
        const int32_t unpairedCount = FindRoots(p, true, unpaired);
        const int32_t unpairedIsolated = IsolateRoot(p, unpairedRoot);
        TBernsteinPolynomial::SetRootSearchValuesPaired(true);
        EXPECT_EQ(keptCount, unpairedCount);
        ASSERT_EQ(kept.size(), unpaired.size());
        EXPECT_TRUE(kept.empty() ||
                    std::memcmp(kept.data(), unpaired.data(), kept.size() * sizeof(double)) == 0);
        EXPECT_EQ(keptIsolated, unpairedIsolated);
        EXPECT_EQ(std::memcmp(&keptRoot, &unpairedRoot, sizeof keptRoot), 0);
        found += keptCount;
    }
    // Most of the cases' roots, and one root of each random polynomial.
    EXPECT_GT(found, 250);
}

TEST(ADTBernsteinPolynomialTest, NonFiniteCoefficientsHaveNoRoots) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const TBernsteinPolynomial& p :
         {Poly({1.0, nan, -1.0}), Poly({inf, -1.0}), Poly({-inf, inf, 1.0, -2.0})}) {
        std::vector<double> roots;
        EXPECT_EQ(FindRoots(p, true, roots), 0);
        EXPECT_TRUE(roots.empty());
    }
    // Huge and tiny but finite coefficients still end, with roots inside [0, 1].
    std::vector<double> roots;
    FindRoots(Poly({1e300, -1e300, 1e-300, -4.9e-324, 1e300}), true, roots);
    for (double r : roots) {
        EXPECT_GE(r, 0.0);
        EXPECT_LE(r, 1.0);
    }
}

} // namespace
