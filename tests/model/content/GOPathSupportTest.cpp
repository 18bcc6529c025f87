#include "model/content/GOPathSupport.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GOPathSegments.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopathsupporttest {

using Point = GPointBase<double>;

class GOPathSupportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOPathSupportTest, StrokedBoundsGrowByHalfTheWidthAsTheMatrixMapsIt) {
    struct Case {
        const char* name;
        GMatrix matrix;
        bool stroked;
        GRectBase<double> box;
    };
    // The square 0..10 stroked 2 wide: 1 unit of half width, mapped.
    const std::vector<Case> cases = {
        {"unstroked", GMatrix(), false, {0, 0, 10, 10}},
        {"identity", GMatrix(), true, {-1, -1, 11, 11}},
        {"scaled 2 by 3", GMatrix(2, 0, 0, 3, 5, 7), true, {3, 4, 27, 40}},
        {"a quarter turn", GMatrix(0, 1, -1, 0, 0, 0), true, {-11, -1, 1, 11}},
        {"mirrored", GMatrix(-1, 0, 0, 1, 0, 0), true, {-11, -1, 1, 11}},
        // Under (1 1 0 1) the corners go to x 0..20 and y 0..10; |a| + |c| = 1, |b| + |d| = 2.
        {"skewed", GMatrix(1, 0, 1, 1, 0, 0), true, {-2, -1, 22, 11}},
    };
    GOPathSegments segments;
    segments.MoveTo(Point(0, 0));
    segments.LineTo(Point(10, 0));
    segments.LineTo(Point(10, 10));
    segments.LineTo(Point(0, 10));
    segments.ClosePath();
    GOPathSupport support;
    // A box corner at the origin is kept a hair (1.6e-8) away from it, so that the box never
    // reads as empty.
    constexpr double kWithin = 1e-7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState state;
        GOPath path(state, segments, GMatrix());
        path.SetMatrix(c.matrix);
        path.SetPaintStroke(c.stroked);
        path.SetLineWidth(2);
        const GRectBase<double> box = support.GetPathBBox(path);
        EXPECT_NEAR(box.mX0, c.box.mX0, kWithin);
        EXPECT_NEAR(box.mY0, c.box.mY0, kWithin);
        EXPECT_NEAR(box.mX1, c.box.mX1, kWithin);
        EXPECT_NEAR(box.mY1, c.box.mY1, kWithin);
    }
}

TEST_F(GOPathSupportTest, ACurvesBoxIsItsExtremesNotItsControls) {
    GOPathSegments segments;
    segments.MoveTo(Point(0, 0));
    segments.CurveTo(Point(0, 10), Point(10, 10), Point(10, 0));
    GOGraphicsState state;
    GOPath path(state, segments, GMatrix());
    const GRectBase<double> box = GOPathSupport().GetPathBBox(path);
    EXPECT_NEAR(box.mX0, 0, 1e-7);
    EXPECT_NEAR(box.mY0, 0, 1e-7);
    EXPECT_EQ(box.mX1, 10);
    EXPECT_NEAR(box.mY1, 7.5, 1e-12);
}

// Random curves under random matrices: the box holds every sampled point of the mapped curve and
// lies within a sampling step of them.
TEST_F(GOPathSupportTest, RandomCurvesBoxesAgreeWithDenseSampling) {
    std::mt19937 random(116);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> entry(-2, 2);
    for (int32_t round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        Point p[4];
        for (Point& point : p)
            point = Point(coordinate(random), coordinate(random));
        const GMatrix matrix(entry(random), entry(random), entry(random), entry(random),
                             coordinate(random), coordinate(random));
        GOPathSegments segments;
        segments.MoveTo(p[0]);
        segments.CurveTo(p[1], p[2], p[3]);
        GOGraphicsState state;
        GOPath path(state, segments, GMatrix());
        path.SetMatrix(matrix);
        const GRectBase<double> box = GOPathSupport().GetPathBBox(path);
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        constexpr int32_t kSamples = 20000;
        for (int32_t i = 0; i <= kSamples; ++i) {
            const double t = double(i) / kSamples;
            const double x = BezierPoint(t, p[0].mX, p[1].mX, p[2].mX, p[3].mX);
            const double y = BezierPoint(t, p[0].mY, p[1].mY, p[2].mY, p[3].mY);
            const double mx = matrix.mA * x + matrix.mC * y + matrix.mE;
            const double my = matrix.mB * x + matrix.mD * y + matrix.mF;
            x0 = std::min(x0, mx);
            y0 = std::min(y0, my);
            x1 = std::max(x1, mx);
            y1 = std::max(y1, my);
        }
        EXPECT_LE(box.mX0, x0 + 1e-9);
        EXPECT_LE(box.mY0, y0 + 1e-9);
        EXPECT_GE(box.mX1, x1 - 1e-9);
        EXPECT_GE(box.mY1, y1 - 1e-9);
        EXPECT_GT(box.mX0, x0 - 1e-3);
        EXPECT_GT(box.mY0, y0 - 1e-3);
        EXPECT_LT(box.mX1, x1 + 1e-3);
        EXPECT_LT(box.mY1, y1 + 1e-3);
    }
}

} // namespace gopathsupporttest
