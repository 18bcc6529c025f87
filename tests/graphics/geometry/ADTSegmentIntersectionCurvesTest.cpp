#include "graphics/geometry/ADTSegmentIntersection.h"

#include "tests/graphics/geometry/ADTIntersectionTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

} // namespace
