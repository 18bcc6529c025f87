#include "graphics/geometry/ADTSegmentIntersection.h"

#include "tests/graphics/geometry/ADTIntersectionTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <thread>
#include <vector>

using namespace ADT;

namespace {

TBezierSegment ADTSegmentIntersectionCurvesSegment(std::initializer_list<TDoublePoint> points) {
    TBezierSegment s;
    s.Degree = int32_t(points.size()) - 1;
    int32_t i = 0;
    for (const TDoublePoint& p : points)
        s.ControlPoints[i++] = p;
    return s;
}

struct TExpected {
    double a, b, x, y;
};

TEST(ADTSegmentIntersectionCurvesTest, LineCases) {
    struct Case {
        const char* name;
        TBezierSegment a, b;
        int32_t code;
        std::vector<TExpected> hits;
    };
    const Case cases[] = {
        {"crossing",
         ADTSegmentIntersectionCurvesSegment({{0, 0}, {2, 0}}),
         ADTSegmentIntersectionCurvesSegment({{1, -1}, {1, 1}}),
         1,
         {{0.5, 0.5, 1, 0}}},
        {"shared end",
         ADTSegmentIntersectionCurvesSegment({{0, 0}, {1, 0}}),
         ADTSegmentIntersectionCurvesSegment({{1, 0}, {1, 1}}),
         1,
         {{1, 0, 1, 0}}},
        {"collinear overlap",
         ADTSegmentIntersectionCurvesSegment({{0, 0}, {2, 0}}),
         ADTSegmentIntersectionCurvesSegment({{1, 0}, {3, 0}}),
         -1,
         {{0.5, 0, 1, 0}, {1, 0.5, 2, 0}}},
        {"collinear end to end",
         ADTSegmentIntersectionCurvesSegment({{0, 0}, {2, 0}}),
         ADTSegmentIntersectionCurvesSegment({{2, 0}, {3, 0}}),
         1,
         {{1, 0, 2, 0}}},
        {"parallel",
         ADTSegmentIntersectionCurvesSegment({{0, 0}, {1, 0}}),
         ADTSegmentIntersectionCurvesSegment({{0, 1}, {1, 1}}),
         0,
         {}},
        {"apart",
         ADTSegmentIntersectionCurvesSegment({{0, 0}, {1, 1}}),
         ADTSegmentIntersectionCurvesSegment({{3, 0}, {2, 1}}),
         0,
         {}},
        {"reversed overlap",
         ADTSegmentIntersectionCurvesSegment({{0, 0}, {4, 4}}),
         ADTSegmentIntersectionCurvesSegment({{3, 3}, {1, 1}}),
         -1,
         {{0.25, 1, 1, 1}, {0.75, 0, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIntersections out;
        EXPECT_EQ(IntersectBezierSegments(c.a, c.b, out), c.code);
        ASSERT_EQ(out.Points.size(), c.hits.size());
        for (size_t i = 0; i < c.hits.size(); ++i) {
            EXPECT_NEAR(out.ParametersA[i], c.hits[i].a, 1e-12) << i;
            EXPECT_NEAR(out.ParametersB[i], c.hits[i].b, 1e-12) << i;
            EXPECT_NEAR(out.Points[i].x, c.hits[i].x, 1e-12) << i;
            EXPECT_NEAR(out.Points[i].y, c.hits[i].y, 1e-12) << i;
        }
    }
}

TEST(ADTSegmentIntersectionCurvesTest, CubicWithItsCopyOverlapsEndToEnd) {
    const TBezierSegment cubic =
        ADTSegmentIntersectionCurvesSegment({{0, 0}, {10, 30}, {40, -20}, {50, 10}});
    TIntersections out;
    ASSERT_EQ(IntersectBezierSegments(cubic, cubic, out), -1);
    ASSERT_EQ(out.Points.size(), 2u);
    EXPECT_EQ(out.ParametersA[0], 0.0);
    EXPECT_EQ(out.ParametersB[0], 0.0);
    EXPECT_EQ(out.Points[0].x, 0.0);
    EXPECT_EQ(out.ParametersA[1], 1.0);
    EXPECT_EQ(out.ParametersB[1], 1.0);
    EXPECT_EQ(out.Points[1].x, 50.0);
}

TEST(ADTSegmentIntersectionCurvesTest, LinesAgainstCurvesAgreeWithMpmath) {
    for (const auto& c : ADTIntersectionTable::kLineCurveCases) {
        TBezierSegment line =
            ADTSegmentIntersectionCurvesSegment({{c.line[0], c.line[1]}, {c.line[2], c.line[3]}});
        TBezierSegment curve;
        curve.Degree = c.degree;
        for (int i = 0; i <= c.degree; ++i)
            curve.ControlPoints[i] = {c.curve[2 * i], c.curve[2 * i + 1]};
        SCOPED_TRACE(testing::Message()
                     << "line " << c.line[0] << "," << c.line[1] << " degree " << c.degree);
        for (bool lineFirst : {true, false}) {
            TIntersections out;
            const int32_t code = lineFirst ? IntersectBezierSegments(line, curve, out)
                                           : IntersectBezierSegments(curve, line, out);
            ASSERT_EQ(code, c.count) << lineFirst;
            const std::vector<double>& onLine = lineFirst ? out.ParametersA : out.ParametersB;
            const std::vector<double>& onCurve = lineFirst ? out.ParametersB : out.ParametersA;
            // Each crossing once, in the order of the curve's parameter (the parametrized one).
            for (int i = 0; i < c.count; ++i) {
                EXPECT_NEAR(onCurve[size_t(i)], c.onCurve[i], 1e-6) << i;
                EXPECT_NEAR(onLine[size_t(i)], c.onLine[i], 1e-6) << i;
                const TDoublePoint p = curve.Evaluate(c.onCurve[i]);
                EXPECT_NEAR(out.Points[size_t(i)].x, p.x, 0.01) << i;
                EXPECT_NEAR(out.Points[size_t(i)].y, p.y, 0.01) << i;
            }
        }
    }
}

TEST(ADTSegmentIntersectionCurvesTest, CurvesCrossingEachOther) {
    // Two arches crossing twice, symmetric about x = 5: crossings where both have the same point.
    const TBezierSegment up =
        ADTSegmentIntersectionCurvesSegment({{0, 0}, {3, 12}, {7, 12}, {10, 0}});
    const TBezierSegment down =
        ADTSegmentIntersectionCurvesSegment({{0, 8}, {3, -4}, {7, -4}, {10, 8}});
    TIntersections out;
    ASSERT_EQ(IntersectBezierSegments(up, down, out), 2);
    for (size_t i = 0; i < 2; ++i) {
        const TDoublePoint pa = up.Evaluate(out.ParametersA[i]);
        const TDoublePoint pb = down.Evaluate(out.ParametersB[i]);
        EXPECT_NEAR(pa.x, pb.x, 0.01);
        EXPECT_NEAR(pa.y, pb.y, 0.01);
        EXPECT_NEAR(pa.y, 4.0, 0.01); // by symmetry y(t) of both is 4 at the crossing
    }
    EXPECT_LT(out.ParametersA[0], out.ParametersA[1]);
    // A quadratic and a cubic that share their start only.
    const TBezierSegment quad = ADTSegmentIntersectionCurvesSegment({{0, 0}, {-5, -5}, {-10, 0}});
    out = TIntersections();
    ASSERT_EQ(IntersectBezierSegments(up, quad, out), 1);
    EXPECT_EQ(out.ParametersA[0], 0.0);
    EXPECT_EQ(out.ParametersB[0], 0.0);
}

TEST(ADTSegmentIntersectionCurvesTest, NonFiniteSegmentsNeverMeet) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TIntersections out;
    EXPECT_EQ(IntersectBezierSegments(ADTSegmentIntersectionCurvesSegment({{0, 0}, {nan, 1}}),
                                      ADTSegmentIntersectionCurvesSegment({{0, 1}, {1, 0}}), out),
              0);
    EXPECT_EQ(
        IntersectBezierSegments(ADTSegmentIntersectionCurvesSegment({{0, 0}, {1, 1}, {2, inf}}),
                                ADTSegmentIntersectionCurvesSegment({{0, 1}, {1, 0}}), out),
        0);
    EXPECT_EQ(IntersectBezierSegments(TBezierSegment(),
                                      ADTSegmentIntersectionCurvesSegment({{0, 1}, {1, 0}}), out),
              0);
    EXPECT_TRUE(out.Points.empty());
}

TEST(ADTSegmentIntersectionCurvesTest, OneValueBeforeTheStartGivesTheGeneralCrossings) {
    // Curves whose parameter curve starts just off the other, within the tolerance or just past
    // it, on either side and heading across or away: the equation's value just before the start
    // decides whether a crossing there is taken as the start itself. The crossings must come out
    // bit for bit as with that value made for each sign it is asked about.
    std::mt19937 rng(20270103);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct Case {
        const char* name;
        double offset;  // times the tolerance, off the other curve at the start
        double heading; // along the other curve's normal, per unit of its length
    };
    const Case kinds[] = {{"on the other side, heading away", 0.5, 1.0},
                          {"on the other side, heading back", 0.5, -1.0},
                          {"just short of it, heading across", -0.5, 1.0},
                          {"just short of it, heading away", -0.5, -1.0},
                          {"past the tolerance, heading away", 1.5, 1.0},
                          {"past the tolerance, heading back", 1.5, -1.0},
                          {"a hair off, heading away", 1e-6, 1.0},
                          {"a hair off, heading back", 1e-6, -1.0}};
    const auto equal = [](const TIntersections& x, const TIntersections& y) {
        const auto same = [](const std::vector<double>& u, const std::vector<double>& v) {
            return u.size() == v.size() &&
                   (u.empty() || std::memcmp(u.data(), v.data(), u.size() * sizeof(double)) == 0);
        };
        if (!same(x.ParametersA, y.ParametersA) || !same(x.ParametersB, y.ParametersB) ||
            x.Points.size() != y.Points.size())
            return false;
        for (size_t i = 0; i < x.Points.size(); ++i)
            if (std::memcmp(&x.Points[i].x, &y.Points[i].x, sizeof(double)) != 0 ||
                std::memcmp(&x.Points[i].y, &y.Points[i].y, sizeof(double)) != 0)
                return false;
        return true;
    };
    int atStart = 0, compared = 0;
    for (const Case& kind : kinds) {
        for (int k = 0; k < 60; ++k) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << k);
            const double tol = 0.01 * (1 + k % 3);
            // The curve met is the shorter, whose equation the other is substituted into.
            TBezierSegment other =
                ADTSegmentIntersectionCurvesSegment({{0, 0},
                                                     {6 * unit(rng), 8 + 8 * unit(rng)},
                                                     {14 + 6 * unit(rng), -8 * unit(rng)},
                                                     {20, 4 * unit(rng)}});
            other.Tolerance = tol;
            const double u = 0.2 + 0.6 * unit(rng);
            const TDoublePoint at = other.Evaluate(u);
            const TDoublePoint after = other.Evaluate(u + 1e-6), before = other.Evaluate(u - 1e-6);
            const TDoublePoint d{after.x - before.x, after.y - before.y};
            const double length = std::hypot(d.x, d.y);
            const TDoublePoint normal{-d.y / length, d.x / length};
            const TDoublePoint start{at.x + kind.offset * tol * normal.x,
                                     at.y + kind.offset * tol * normal.y};
            const double reach = 60 + 60 * unit(rng);
            const double slant = unit(rng) - 0.5;
            const TDoublePoint along{normal.x * kind.heading + slant * normal.y,
                                     normal.y * kind.heading - slant * normal.x};
            TBezierSegment param = ADTSegmentIntersectionCurvesSegment(
                {start,
                 {start.x + reach / 3 * along.x, start.y + reach / 3 * along.y},
                 {start.x + 2 * reach / 3 * along.x + 5 * (unit(rng) - 0.5),
                  start.y + 2 * reach / 3 * along.y + 5 * (unit(rng) - 0.5)},
                 {start.x + reach * along.x, start.y + reach * along.y}});
            // Its own tolerance bounds the equation's error: the same as the other's, or far
            // finer, so that a value just off zero at the start is told from zero.
            param.Tolerance = k % 2 ? tol : 1e-9;
            // Both orders of the operands.
            for (const bool swapped : {false, true}) {
                const TBezierSegment& a = swapped ? param : other;
                const TBezierSegment& b = swapped ? other : param;
                TIntersections general, once;
                SetValueBeforeStartOnce(false);
                const int32_t generalCount = IntersectBezierSegments(a, b, general);
                SetValueBeforeStartOnce(true);
                const int32_t onceCount = IntersectBezierSegments(a, b, once);
                EXPECT_EQ(onceCount, generalCount);
                EXPECT_TRUE(equal(once, general));
                ++compared;
                const std::vector<double>& ps = swapped ? general.ParametersA : general.ParametersB;
                for (double t : ps)
                    atStart += t == 0.0;
            }
        }
    }
    EXPECT_EQ(compared, 960);
    // Crossings taken as the parameter curve's start are among them.
    EXPECT_GT(atStart, 100);
}

TEST(ADTSegmentIntersectionCurvesTest, NumericShortcutsGiveTheGeneralCrossingsBitForBit) {
    // Pairs of every kind the curve equation meets: crossing cubics, a cubic and its own pieces
    // (shared stretches and the loop's double point), tangent and nearly tangent cubics, cubics
    // flattened to quadratics and to lines, a cubic against a line, and both orders of each.
    // With each of the polynomial shortcuts off the crossings, their count and points must be
    // those of all of them on, bit for bit.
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
        {"root search values paired", &TBernsteinPolynomial::SetRootSearchValuesPaired},
        {"root list kept", &SetRootListKept},
        {"cubic equations in one pass", &SetCubicEquationsInOnePass},
        {"cubic equations in pairs", &SetCubicEquationsInPairs}};
    const auto segment = [](std::initializer_list<TDoublePoint> points, double tol) {
        TBezierSegment s = ADTSegmentIntersectionCurvesSegment(points);
        s.Tolerance = tol;
        return s;
    };
    const TBezierSegment loop = segment({{0, 0}, {30, 30}, {-10, 30}, {20, 0}}, 0.01);
    struct Case {
        const char* name;
        TBezierSegment a, b;
    };
    std::vector<Case> cases = {
        {"crossing cubics", segment({{0, 0}, {10, 20}, {20, -20}, {30, 0}}, 0.01),
         segment({{0, 5}, {10, -15}, {20, 25}, {30, -5}}, 0.01)},
        {"shared stretch", loop, loop.SubSegment(0.25, 0.75)},
        {"loop's pieces", loop.SubSegment(0, 0.5), loop.SubSegment(0.5, 1)},
        {"tangent cubics", segment({{0, 0}, {10, 10}, {20, 10}, {30, 0}}, 0.01),
         segment({{0, 15}, {10, 5}, {20, 5}, {30, 15}}, 0.01)},
        {"nearly tangent", segment({{0, 0}, {10, 10}, {20, 10}, {30, 0}}, 0.01),
         segment({{0, 15.0001}, {10, 5.0001}, {20, 5.0001}, {30, 15.0001}}, 0.01)},
        {"flattened to a quadratic", segment({{0, 0}, {10, 20}, {20, 20}, {30, 0}}, 0.01),
         segment({{0, 10}, {10, 0}, {20, 0}, {30, 10}}, 0.01)},
        {"flattened to a line", segment({{0, 0}, {10, 10}, {20, 20}, {30, 30}}, 0.01),
         segment({{0, 30}, {10, 0}, {20, 40}, {30, 0}}, 0.01)},
        {"against a line", segment({{0, 0}, {10, 20}, {20, -20}, {30, 0}}, 0.01),
         segment({{-5, 1}, {35, -1}}, 0.01)},
        {"ends meeting", segment({{0, 0}, {10, 20}, {20, -20}, {30, 0}}, 0.01),
         segment({{30, 0}, {40, 10}, {50, -10}, {60, 0}}, 0.01)},
    };
    // And random cubics in a square, some crossing many times.
    std::mt19937 rng(20270106);
    std::uniform_real_distribution<double> unit(0.0, 100.0);
    for (int k = 0; k < 60; ++k) {
        const auto random = [&] {
            return segment({{unit(rng), unit(rng)},
                            {unit(rng), unit(rng)},
                            {unit(rng), unit(rng)},
                            {unit(rng), unit(rng)}},
                           k % 2 ? 0.01 : 1e-6);
        };
        cases.push_back({"random", random(), random()});
    }
    const auto equal = [](const TIntersections& x, const TIntersections& y) {
        const auto same = [](const std::vector<double>& u, const std::vector<double>& v) {
            return u.size() == v.size() &&
                   (u.empty() || std::memcmp(u.data(), v.data(), u.size() * sizeof(double)) == 0);
        };
        return same(x.ParametersA, y.ParametersA) && same(x.ParametersB, y.ParametersB) &&
               x.Points.size() == y.Points.size() &&
               (x.Points.empty() || std::memcmp(x.Points.data(), y.Points.data(),
                                                x.Points.size() * sizeof(TDoublePoint)) == 0);
    };
    int crossings = 0;
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(testing::Message() << cases[c].name << " " << c);
        for (const bool swapped : {false, true}) {
            const TBezierSegment& a = swapped ? cases[c].b : cases[c].a;
            const TBezierSegment& b = swapped ? cases[c].a : cases[c].b;
            TIntersections all;
            const int32_t allCount = IntersectBezierSegments(a, b, all);
            crossings += int(all.Points.size());
            for (const Switch& sw : switches) {
                SCOPED_TRACE(sw.name);
                sw.set(false);
                TIntersections general;
                const int32_t generalCount = IntersectBezierSegments(a, b, general);
                sw.set(true);
                EXPECT_EQ(allCount, generalCount);
                EXPECT_TRUE(equal(all, general));
            }
        }
    }
    EXPECT_GT(crossings, 100);
}

TEST(ADTSegmentIntersectionCurvesTest, CubicEquationsInOnePassAreTheGeneralOnesBitForBit) {
    // A cubic's implicit equation with a cubic substituted, made in one pass and through the
    // polynomial operations: the same degree, coefficients and bound, bit for bit, and the same
    // reduced basis, with and without the cancellation tests. Among the cases are cubics along
    // the implicit cubic's own directions (the cross products cancel), a line made a cubic (the
    // equation's terms cancel), a cubic against its own pieces and cubics flattened towards
    // lower degrees.
    const auto segment = [](std::initializer_list<TDoublePoint> points, double tol) {
        TBezierSegment s = ADTSegmentIntersectionCurvesSegment(points);
        s.Tolerance = tol;
        return s;
    };
    const TBezierSegment wave = segment({{0, 0}, {10, 20}, {20, -20}, {30, 0}}, 0.01);
    struct Case {
        const char* name;
        TBezierSegment implicit, param;
    };
    std::vector<Case> cases = {
        {"crossing cubics", wave, segment({{0, 5}, {10, -15}, {20, 25}, {30, -5}}, 0.01)},
        {"along the first direction", segment({{0, 0}, {10, 0}, {20, 30}, {30, 0}}, 0.01),
         segment({{-5, 0}, {5, 0}, {15, 0}, {40, 0}}, 0.01)},
        {"along the last direction", segment({{0, 0}, {0, 10}, {20, 30}, {30, 30}}, 0.01),
         segment({{-10, -10}, {10, 10}, {20, 20}, {50, 50}}, 0.01)},
        {"its own piece", wave, wave.SubSegment(0.25, 0.75)},
        {"itself", wave, wave},
        {"a piece of it", wave.SubSegment(0.1, 0.6), wave},
        {"flattened to a quadratic", segment({{0, 0}, {10, 20}, {20, 20}, {30, 0}}, 0.01),
         segment({{0, 10}, {10, 0}, {20, 0}, {30, 10}}, 0.01)},
        {"nearly a line", segment({{0, 0}, {10, 10.001}, {20, 20}, {30, 30}}, 0.01),
         segment({{0, 30}, {10, 0}, {20, 40}, {30, 0}}, 1e-6)},
        // Its power basis has three equal vectors, so the equation's middle terms cancel.
        {"a line as a cubic", segment({{0, 0}, {1, 1}, {3, 3}, {9, 9}}, 0.01), wave},
        {"tiny against huge", segment({{0, 0}, {1e-3, 2e-3}, {2e-3, -2e-3}, {3e-3, 0}}, 1e-9),
         segment({{-1e6, 5e5}, {1e6, -5e5}, {-1e6, -5e5}, {1e6, 5e5}}, 0.01)},
        // Lower degrees substituted in a cubic, which the one pass leaves to the general path.
        {"a quadratic in a cubic", wave, segment({{0, 5}, {15, -30}, {30, 5}}, 0.01)},
        {"a line in a cubic", wave, segment({{-5, 1}, {35, -1}}, 0.01)},
        // Pairs whose differences leave coefficients as rounding residues, which the tests make
        // zero though the differences do not cancel; in the second the last difference's test
        // changes the equation.
        {"residues in a difference", segment({{-8, -4}, {7, 4}, {0, -7}, {2, -3}}, 0.01),
         segment({{1, -4}, {-8, -1}, {-9, -10}, {-6, 4}}, 0.01)},
        {"residues in the last difference", segment({{10, -1}, {0, -1}, {10, 0}, {10, -1}}, 0.01),
         segment({{2, 2}, {3, 2}, {4, 1}, {4, -3}}, 0.01)},
    };
    std::mt19937 rng(20270104);
    std::uniform_real_distribution<double> unit(-100.0, 100.0);
    for (int k = 0; k < 80; ++k) {
        const auto random = [&] {
            return segment({{unit(rng), unit(rng)},
                            {unit(rng), unit(rng)},
                            {unit(rng), unit(rng)},
                            {unit(rng), unit(rng)}},
                           k % 3 == 0 ? 1e-6 : 0.01);
        };
        cases.push_back({"random", random(), random()});
    }
    const auto bits = [](const TBernsteinPolynomial& p) {
        std::vector<uint64_t> out(TBernsteinPolynomial::kMaxDegree + 3);
        out[0] = uint64_t(int64_t(p.Degree));
        std::memcpy(&out[1], p.Coefficients, sizeof p.Coefficients);
        std::memcpy(&out[TBernsteinPolynomial::kMaxDegree + 2], &p.ErrorBound, sizeof(double));
        return out;
    };
    // The general path, then each polynomial shortcut the one pass repeats off alone (which
    // leaves the equation to the polynomial operations as well).
    struct Switch {
        const char* name;
        void (*set)(bool);
    };
    const Switch generalPaths[] = {
        {"cubic equations in one pass", &SetCubicEquationsInOnePass},
        {"cubic equations in pairs", &SetCubicEquationsInPairs},
        {"differences in place", &TBernsteinPolynomial::SetDifferencesInPlace},
        {"shared elevation", &TBernsteinPolynomial::SetSharedElevation},
        {"binomials at compile time", &TBernsteinPolynomial::SetBinomialsAtCompileTime},
        {"fixed-degree products", &TBernsteinPolynomial::SetFixedDegreeProducts},
        {"fixed-degree raises", &TBernsteinPolynomial::SetFixedDegreeRaises},
        {"vector products in place", &SetVectorProductsInPlace}};
    int32_t cubicEquations = 0;
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(testing::Message() << cases[c].name << " " << c);
        for (const bool test : {true, false}) {
            SCOPED_TRACE(test ? "with the tests" : "without the tests");
            TPowerBasis inPass = cases[c].implicit.PowerBasis();
            TBernsteinPolynomial inPassEquation;
            const int32_t inPassCode = ImplicitEquation(inPass, cases[c].implicit.Tolerance,
                                                        cases[c].param, inPassEquation, test);
            for (const Switch& sw : generalPaths) {
                SCOPED_TRACE(sw.name);
                sw.set(false);
                TPowerBasis general = cases[c].implicit.PowerBasis();
                TBernsteinPolynomial generalEquation;
                const int32_t generalCode = ImplicitEquation(general, cases[c].implicit.Tolerance,
                                                             cases[c].param, generalEquation, test);
                sw.set(true);
                EXPECT_EQ(inPassCode, generalCode);
                EXPECT_EQ(bits(inPassEquation), bits(generalEquation));
                EXPECT_EQ(std::memcmp(&inPass, &general, sizeof inPass), 0);
                if (&sw == generalPaths)
                    cubicEquations += generalEquation.Degree == 9;
            }
        }
    }
    // Most pairs reach the cubic equation itself, not the lower degrees.
    EXPECT_GT(cubicEquations, 150);
}

// Curves crossed on a thread's way out, after the roots it keeps from pair to pair have gone (a
// destructor of a thread-local object made before them), give the crossings of any other time.
struct WayOutCrossing {
    std::function<void()> mCross;
    ~WayOutCrossing() {
        if (mCross)
            mCross();
    }
};

TEST(ADTSegmentIntersectionCurvesTest, CurvesCrossedAfterTheThreadsRootsHaveGone) {
    const TBezierSegment a =
        ADTSegmentIntersectionCurvesSegment({{0, 0}, {10, 20}, {20, -20}, {30, 0}});
    const TBezierSegment b =
        ADTSegmentIntersectionCurvesSegment({{0, 5}, {10, -15}, {20, 25}, {30, -5}});
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "root list kept" : "root list of each pair");
        SetRootListKept(kept);
        TIntersections expected;
        const int32_t expectedCount = IntersectBezierSegments(a, b, expected);
        ASSERT_GT(expectedCount, 2);
        bool ran = false;
        int32_t wayOutCount = 0;
        TIntersections wayOut;
        std::thread worker([&] {
            // Made before the thread's roots, so it goes after them.
            thread_local WayOutCrossing late;
            late.mCross = [&] {
                ran = true;
                wayOutCount = IntersectBezierSegments(a, b, wayOut);
            };
            // The roots of this thread come to be here, and hold the crossings' room.
            TIntersections first;
            EXPECT_EQ(IntersectBezierSegments(a, b, first), expectedCount);
        });
        worker.join();
        ASSERT_TRUE(ran);
        EXPECT_EQ(wayOutCount, expectedCount);
        EXPECT_EQ(wayOut.ParametersA, expected.ParametersA);
        EXPECT_EQ(wayOut.ParametersB, expected.ParametersB);
    }
    SetRootListKept(true);
}

TEST(ADTSegmentIntersectionCurvesTest, CubicEquationsInOnePassAreTheGeneralOnesOnHostileCurves) {
    // Cubics with infinite, not-a-number, huge and subnormal coordinates, points, repeated
    // control points and lines written as cubics: the equation made in one pass and through the
    // polynomial operations has the same degree and the same bits in every coefficient and bound,
    // any not-a-number matching any other (the compiler is free in a not-a-number's sign, as
    // when it makes a product with -1 a change of sign, so the two can differ in it).
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double pool[] = {0.0,   -0.0,   1.0,   -1.0,   3.0,   1e-310, -4e-320, 1e-300,
                           1e300, -1e300, 1e154, -1e154, 1e100, inf,    -inf,    nan,
                           2.5,   7.0,    -13.0, 1e-8,   1e8,   0.1};
    std::mt19937 rng(20270105);
    const auto coordinate = [&] {
        if (rng() % 4 == 0)
            return pool[rng() % (sizeof pool / sizeof pool[0])];
        return std::uniform_real_distribution<double>(-50.0, 50.0)(rng);
    };
    const auto cubic = [&] {
        TBezierSegment s;
        s.Degree = 3;
        for (TDoublePoint& p : s.ControlPoints)
            p = {coordinate(), coordinate()};
        TDoublePoint* c = s.ControlPoints;
        switch (rng() % 5) {
        case 1: // the first control point repeated
            c[1] = c[0];
            break;
        case 2: // a point
            c[1] = c[2] = c[3] = c[0];
            break;
        case 3: // a line
            c[1] = {c[0].x + (c[3].x - c[0].x) / 3, c[0].y + (c[3].y - c[0].y) / 3};
            c[2] = {c[0].x + 2 * (c[3].x - c[0].x) / 3, c[0].y + 2 * (c[3].y - c[0].y) / 3};
            break;
        case 4: // the middle control points equal
            c[2] = c[1];
            break;
        }
        s.Tolerance = rng() % 3 == 0 ? 1e-6 : (rng() % 2 ? 0.01 : coordinate());
        return s;
    };
    const auto bits = [](const TBernsteinPolynomial& p) {
        std::vector<uint64_t> out(TBernsteinPolynomial::kMaxDegree + 3);
        out[0] = uint64_t(int64_t(p.Degree));
        std::memcpy(&out[1], p.Coefficients, sizeof p.Coefficients);
        std::memcpy(&out[TBernsteinPolynomial::kMaxDegree + 2], &p.ErrorBound, sizeof(double));
        for (size_t i = 1; i < out.size(); ++i) {
            double v;
            std::memcpy(&v, &out[i], sizeof v);
            if (std::isnan(v))
                out[i] = 1;
        }
        return out;
    };
    int32_t notFinite = 0;
    for (int32_t k = 0; k < 2000; ++k) {
        const TBezierSegment implicit = cubic();
        const TBezierSegment param = cubic();
        SCOPED_TRACE(testing::Message() << "pair " << k);
        for (const bool test : {true, false}) {
            TPowerBasis inPass = implicit.PowerBasis();
            TBernsteinPolynomial inPassEquation;
            const int32_t inPassCode =
                ImplicitEquation(inPass, implicit.Tolerance, param, inPassEquation, test);
            SetCubicEquationsInOnePass(false);
            TPowerBasis general = implicit.PowerBasis();
            TBernsteinPolynomial generalEquation;
            const int32_t generalCode =
                ImplicitEquation(general, implicit.Tolerance, param, generalEquation, test);
            SetCubicEquationsInOnePass(true);
            ASSERT_EQ(inPassCode, generalCode);
            ASSERT_EQ(bits(inPassEquation), bits(generalEquation)) << (test ? "tested" : "");
            SetCubicEquationsInPairs(false);
            TPowerBasis scalar = implicit.PowerBasis();
            TBernsteinPolynomial scalarEquation;
            const int32_t scalarCode =
                ImplicitEquation(scalar, implicit.Tolerance, param, scalarEquation, test);
            SetCubicEquationsInPairs(true);
            ASSERT_EQ(inPassCode, scalarCode);
            ASSERT_EQ(bits(inPassEquation), bits(scalarEquation)) << (test ? "tested" : "");
            notFinite += !generalEquation.IsFinite();
        }
    }
    // Many equations are not finite, so those paths are taken too.
    EXPECT_GT(notFinite, 200);
}

} // namespace
