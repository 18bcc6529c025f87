#include "graphics/geometry/OffsetCurve.h"
#include "graphics/geometry/OffsetCorners.h"
#include "graphics/geometry/OffsetPen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace offsetcurvetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TBezierSegment;
using ADT::TDoublePoint;
using namespace Offset;

TBezierSegment Cubic(TDoublePoint a, TDoublePoint b, TDoublePoint c, TDoublePoint d) {
    TBezierSegment s;
    s.Degree = 3;
    s.ControlPoints[0] = a;
    s.ControlPoints[1] = b;
    s.ControlPoints[2] = c;
    s.ControlPoints[3] = d;
    return s;
}

struct Offsetter {
    TPen Pen;
    TCornerSettings Settings;
    SideList Left, Right;
    bool Added = false;
    TDoublePoint EndNormal;
    Offsetter(const TBezierSegment& c, double w, double tol) {
        Pen.SetDistance(w);
        Settings.Pen = &Pen;
        Settings.Tolerance = tol;
        Settings.CurvesAllowed = true;
        TCorners corners(Settings);
        TCurveOffset offset(Pen, corners, tol);
        Added = offset.OffsetCurve(c.ControlPoints[0], c.ControlPoints[1], c.ControlPoints[2],
                                   c.ControlPoints[3], &Left, &Right, EndNormal);
    }
};

// The distance from p to the curve, by dense sampling (independent of the offsetter).
double DistanceToCurve(const TBezierSegment& c, TDoublePoint p) {
    double best = INFINITY;
    for (int32_t i = 0; i <= 20000; ++i) {
        const TDoublePoint q = c.Evaluate(i / 20000.0);
        best = std::fmin(best, std::hypot(q.x - p.x, q.y - p.y));
    }
    return best;
}

std::vector<int32_t> Degrees(const SideList& list) {
    std::vector<int32_t> out;
    for (const OffsetPiece& p : list.Items())
        out.push_back(p.Segment.Degree);
    return out;
}

TEST(OffsetCurveTest, OffsetsStayAtTheDistance) {
    struct Case {
        const char* name;
        TBezierSegment curve;
        double w, tol;
    } cases[] = {
        {"quarter circle, w 0.1", Cubic({0, 0}, {0.5523, 0}, {1, 0.4477}, {1, 1}), 0.1, 0.001},
        {"S curve", Cubic({0, 0}, {1, 1}, {2, -1}, {3, 0}), 0.1, 0.001},
        {"wide arch", Cubic({0, 0}, {10, 20}, {20, 20}, {30, 0}), 1, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offsetter o(c.curve, c.w, c.tol);
        ASSERT_TRUE(o.Added);
        for (const SideList* list : {&o.Left, &o.Right}) {
            ASSERT_FALSE(list->Empty());
            for (const OffsetPiece& p : list->Items())
                for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
                    EXPECT_NEAR(DistanceToCurve(c.curve, p.Segment.Evaluate(t)), c.w, c.tol + 1e-6);
        }
    }
}

TEST(OffsetCurveTest, QuarterCircleMatchesTheOffsetCircle) {
    // The right (outer) side lies on the circle of radius 1.1 around (0, 1), the left on 0.9.
    Offsetter o(Cubic({0, 0}, {0.5523, 0}, {1, 0.4477}, {1, 1}), 0.1, 0.001);
    for (const OffsetPiece& p : o.Right.Items()) {
        EXPECT_EQ(p.Segment.Degree, 3);
        for (double t : {0.25, 0.75}) {
            const TDoublePoint q = p.Segment.Evaluate(t);
            EXPECT_NEAR(std::hypot(q.x, q.y - 1), 1.1, 0.001);
        }
    }
    EXPECT_NEAR(o.Right.Items().front().First().y, -0.1, 1e-12);
    EXPECT_NEAR(o.Right.Items().back().Last().x, 1.1, 1e-12);
    EXPECT_NEAR(o.EndNormal.x, -0.1, 1e-12);
    EXPECT_NEAR(o.EndNormal.y, 0, 1e-12);
}

TEST(OffsetCurveTest, FoldsLinesAndCusps) {
    // w 2 on the inner side of a curve of radius about 1: straight pieces through the curve's
    // middle point B(1/2) = (P0 + 3 P1 + 3 P2 + P3) / 8, kinds 0, 1, 0.
    Offsetter fold(Cubic({0, 0}, {0.5523, 0}, {1, 0.4477}, {1, 1}), 2, 0.01);
    ASSERT_EQ(fold.Left.Size(), 2u);
    const OffsetPiece& first = fold.Left.Items().front();
    EXPECT_NEAR(first.Last().x, (3 * 0.5523 + 3 + 1) / 8, 1e-12);
    EXPECT_NEAR(first.Last().y, (3 * 0.4477 + 1) / 8, 1e-12);
    EXPECT_EQ(first.StartKind, LinkCorner);
    EXPECT_EQ(first.EndKind, LinkInnerVertex);
    EXPECT_EQ(fold.Left.Items().back().EndKind, LinkCorner);

    // Control points on one line: x turns at 1/3 (5/3) and 2/3 (4/3); three stretches with a
    // half circle (two quarter cubics) at each turning point.
    Offsetter line(Cubic({0, 0}, {4, 0}, {-1, 0}, {3, 0}), 0.5, 0.01);
    const std::vector<int32_t> expected{1, 3, 3, 1, 3, 3, 1};
    EXPECT_EQ(Degrees(line.Left), expected);
    EXPECT_EQ(Degrees(line.Right), expected);
    const OffsetPiece& stretch = line.Left.Items().front();
    EXPECT_NEAR(stretch.Last().x, 5.0 / 3.0, 1e-9);
    EXPECT_NEAR(stretch.Last().y, 0.5, 1e-12);
    EXPECT_NEAR(line.Left.Items().back().First().x, 4.0 / 3.0, 1e-9);
    EXPECT_NEAR(line.Left.Items().back().Last().x, 3, 1e-12);

    // S curve: the halves meet at the offset of the inflection (1.5, 0), where the unit tangent
    // is (2, -1) / sqrt 5.
    Offsetter s(Cubic({0, 0}, {1, 1}, {2, -1}, {3, 0}), 0.1, 0.001);
    const TDoublePoint inflection{1.5 + 0.1 / std::sqrt(5.0), 0.2 / std::sqrt(5.0)};
    bool met = false;
    for (const OffsetPiece& p : s.Left.Items())
        met = met || std::hypot(p.Last().x - inflection.x, p.Last().y - inflection.y) < 1e-9;
    EXPECT_TRUE(met);

    // A cusp at t = 1/2, (1.5, 2.25): each side rounds it with an arc of radius w.
    Offsetter cusp(Cubic({0, 0}, {3, 3}, {0, 3}, {3, 0}), 0.1, 0.001);
    for (const SideList* list : {&cusp.Left, &cusp.Right}) {
        size_t around = 0;
        for (const OffsetPiece& p : list->Items()) {
            bool all = true;
            for (double t : {0.0, 0.5, 1.0}) {
                const TDoublePoint q = p.Segment.Evaluate(t);
                all = all && std::fabs(std::hypot(q.x - 1.5, q.y - 2.25) - 0.1) < 1e-3;
            }
            around += all ? 1 : 0;
        }
        EXPECT_GE(around, 1u);
    }
}

TEST(OffsetCurveTest, DegenerateAndHostileCurves) {
    // Non-finite points and a tolerance far below the coordinates end, with bounded output.
    Offsetter nan(Cubic({0, 0}, {NAN, 1}, {2, 2}, {3, 0}), 1, 0.01);
    Offsetter tiny(Cubic({0, 0}, {1e6, 1e6}, {2e6, -1e6}, {3e6, 0}), 1, 1e-300);
    // The budget plus the halves still pending on the bisection's stack.
    EXPECT_LE(tiny.Left.Size(), size_t(TCurveOffset::MaxPiecesPerCurve) + 128);
    EXPECT_TRUE(nan.Added || nan.Left.Empty());
}

} // namespace offsetcurvetest
