// The geometry of bicubic patches: the Coons surface at the corners and inside, the halving of
// a cubic and the quarters of a patch against the Bernstein form of the surface, and the search
// for the parameters of a point: outside the box, within the tolerances, over a grid of points,
// folds, and hostile grids (non-finite points, zero tolerances, a patch folded onto a line).
#include "model/native/GOPatchGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopatchgeometrytest {

using Patch = std::vector<double>;

double Bernstein(int32_t k, double t) {
    static const double kBinomial[4] = {1, 3, 3, 1};
    return kBinomial[k] * std::pow(t, k) * std::pow(1 - t, 3 - k);
}

// The tensor-product surface of the grid at (u, v), u along the rows j and v along the columns.
void Surface(const Patch& p, double u, double v, double& x, double& y) {
    x = 0;
    y = 0;
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t i = 0; i < 4; ++i) {
            const double w = Bernstein(j, u) * Bernstein(i, v);
            x += w * p[GOPatchGeometry::XIndex(j, i)];
            y += w * p[GOPatchGeometry::YIndex(j, i)];
        }
}

Patch FromPoints(double (*point)(int32_t j, int32_t i, int32_t axis)) {
    Patch p(32);
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t i = 0; i < 4; ++i) {
            p[GOPatchGeometry::XIndex(j, i)] = point(j, i, 0);
            p[GOPatchGeometry::YIndex(j, i)] = point(j, i, 1);
        }
    return p;
}

// A curved, uneven patch of about 200 x 150 units.
Patch Curved() {
    return FromPoints([](int32_t j, int32_t i, int32_t axis) {
        const double wobble = ((j * 7 + i * 3) % 5) * 4.0;
        return axis == 0 ? 60.0 * i + 10.0 * j + wobble + (j == 1 || j == 2 ? 15.0 : 0.0)
                         : 50.0 * j - 6.0 * i + wobble * 0.5 + (i == 1 ? 12.0 : 0.0);
    });
}

TEST(GOPatchGeometryTest, TheCoonsSurfaceGivesTheCornersAndTheBoundaryCurves) {
    const Patch p = Curved();
    struct Corner {
        double u, v;
        int32_t j, i;
    };
    for (const Corner& c :
         {Corner{0, 0, 0, 0}, Corner{1, 0, 3, 0}, Corner{0, 1, 0, 3}, Corner{1, 1, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << "(" << c.u << ", " << c.v << ")");
        EXPECT_EQ(GOPatchGeometry::CoonsPointX(p.data(), c.u, c.v),
                  p[GOPatchGeometry::XIndex(c.j, c.i)]);
        EXPECT_EQ(GOPatchGeometry::CoonsPointY(p.data(), c.u, c.v),
                  p[GOPatchGeometry::YIndex(c.j, c.i)]);
    }
    // On its sides the Coons surface is the boundary curve, which the tensor surface shares.
    for (const double t : {0.2, 0.5, 0.9}) {
        double x = 0;
        double y = 0;
        Surface(p, 0, t, x, y);
        EXPECT_NEAR(GOPatchGeometry::CoonsPointX(p.data(), 0, t), x, 1e-9);
        EXPECT_NEAR(GOPatchGeometry::CoonsPointY(p.data(), 0, t), y, 1e-9);
        Surface(p, t, 1, x, y);
        EXPECT_NEAR(GOPatchGeometry::CoonsPointX(p.data(), t, 1), x, 1e-9);
        EXPECT_NEAR(GOPatchGeometry::CoonsPointY(p.data(), t, 1), y, 1e-9);
    }
    // A bilinear patch is its own Coons surface: (u, v) maps to (300 v, 300 u).
    const Patch flat = FromPoints(
        [](int32_t j, int32_t i, int32_t axis) { return axis == 0 ? 100.0 * i : 100.0 * j; });
    EXPECT_NEAR(GOPatchGeometry::CoonsPointX(flat.data(), 1.0 / 3, 2.0 / 3), 200.0, 1e-9);
    EXPECT_NEAR(GOPatchGeometry::CoonsPointY(flat.data(), 1.0 / 3, 2.0 / 3), 100.0, 1e-9);
}

// The boundary stays; inside, the tensor-product surface of the grid is the Coons surface of the
// sides (the surface points at the thirds as control points would bend it away).
TEST(GOPatchGeometryTest, CoonsInnerPointsMakeTheTensorSurfaceTheCoonsSurface) {
    const Patch sides = Curved();
    Patch p = sides;
    GOPatchGeometry::SetCoonsInnerPoints(p.data());
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t i = 0; i < 4; ++i)
            if ((j == 1 || j == 2) && (i == 1 || i == 2))
                continue;
            else
                EXPECT_EQ(p[GOPatchGeometry::XIndex(j, i)], sides[GOPatchGeometry::XIndex(j, i)]);
    double worstThirds = 0;
    for (double u = 0; u <= 1; u += 0.125) {
        for (double v = 0; v <= 1; v += 0.125) {
            double x = 0;
            double y = 0;
            Surface(p, u, v, x, y);
            EXPECT_NEAR(x, GOPatchGeometry::CoonsPointX(sides.data(), u, v), 1e-9);
            EXPECT_NEAR(y, GOPatchGeometry::CoonsPointY(sides.data(), u, v), 1e-9);
            Patch thirds = sides;
            const int32_t inner[4][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
            for (const auto& at : inner) {
                thirds[GOPatchGeometry::XIndex(at[0], at[1])] =
                    GOPatchGeometry::CoonsPointX(sides.data(), at[0] / 3.0, at[1] / 3.0);
                thirds[GOPatchGeometry::YIndex(at[0], at[1])] =
                    GOPatchGeometry::CoonsPointY(sides.data(), at[0] / 3.0, at[1] / 3.0);
            }
            Surface(thirds, u, v, x, y);
            worstThirds = std::max(worstThirds,
                                   std::fabs(x - GOPatchGeometry::CoonsPointX(sides.data(), u, v)));
        }
    }
    EXPECT_GT(worstThirds, 1.0);
}

TEST(GOPatchGeometryTest, HalvingACubicGivesBothHalves) {
    const double curve[8] = {0, 1, 2, 3, 10, 30, -10, 50};
    double first[8];
    double second[8];
    GOPatchGeometry::SplitCurveHalf(curve, first, false);
    GOPatchGeometry::SplitCurveHalf(curve, second, true);
    const double expectedFirst[4] = {0, 0.5, 1, 1.5};
    const double expectedSecond[4] = {1.5, 2, 2.5, 3};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(first[k], expectedFirst[k]) << k;
        EXPECT_EQ(second[k], expectedSecond[k]) << k;
    }
    // y 10, 30, -10, 50: 10, 20, (10 + 60 - 10) / 4, M = (10 + 90 - 30 + 50) / 8; then M,
    // (30 - 20 + 50) / 4, 20, 50.
    const double expectedY[8] = {10, 20, 15, 15, 15, 15, 20, 50};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(first[4 + k], expectedY[k]) << k;
        EXPECT_EQ(second[4 + k], expectedY[4 + k]) << k;
    }
}

TEST(GOPatchGeometryTest, AQuarterIsTheSurfaceOverItsHalfOfEachParameter) {
    const Patch p = Curved();
    for (const bool secondU : {false, true}) {
        for (const bool secondV : {false, true}) {
            SCOPED_TRACE(testing::Message() << secondU << secondV);
            Patch q(32);
            GOPatchGeometry::SplitPatch(p.data(), q.data(), secondU, secondV);
            for (const double s : {0.0, 0.3, 1.0}) {
                for (const double t : {0.0, 0.6, 1.0}) {
                    double qx = 0;
                    double qy = 0;
                    double px = 0;
                    double py = 0;
                    Surface(q, s, t, qx, qy);
                    Surface(p, (s + (secondU ? 1 : 0)) / 2, (t + (secondV ? 1 : 0)) / 2, px, py);
                    EXPECT_NEAR(qx, px, 1e-9);
                    EXPECT_NEAR(qy, py, 1e-9);
                }
            }
        }
    }
}

TEST(GOPatchGeometryTest, ThePointOutsideTheBoxAndTheBoxWithinTheTolerances) {
    const Patch p = Curved();
    double u = 0.25;
    double v = 0.5;
    EXPECT_FALSE(GOPatchGeometry::FindPatchParameters(p.data(), u, v, 1, -50, 20, 0.0625, 0.0625));
    EXPECT_EQ(u, 0.25);
    EXPECT_EQ(v, 0.5);
    // Sixteen points within 0.05 x 0.04 of each other: found at once, (u, v) unchanged.
    const Patch tiny = FromPoints([](int32_t j, int32_t i, int32_t axis) {
        return axis == 0 ? 7 + 0.05 * i / 3 : 9 + 0.04 * j / 3;
    });
    EXPECT_TRUE(
        GOPatchGeometry::FindPatchParameters(tiny.data(), u, v, 1, 7.01, 9.02, 0.0625, 0.0625));
    EXPECT_EQ(u, 0.25);
    EXPECT_EQ(v, 0.5);
    // With a tolerance smaller than the box the search goes on: still inside, now subdivided.
    EXPECT_TRUE(
        GOPatchGeometry::FindPatchParameters(tiny.data(), u, v, 1, 7.049, 9.039, 0.001, 0.001));
    EXPECT_GT(u, 0.25);
    EXPECT_GT(v, 0.5);
}

TEST(GOPatchGeometryTest, TheParametersFoundMapBackOntoThePoint) {
    const Patch p = Curved();
    int32_t found = 0;
    for (double s = 0.05; s < 1; s += 0.1) {
        for (double t = 0.05; t < 1; t += 0.1) {
            double x = 0;
            double y = 0;
            Surface(p, s, t, x, y);
            double u = 0;
            double v = 0;
            ASSERT_TRUE(
                GOPatchGeometry::FindPatchParameters(p.data(), u, v, 1, x, y, 0.0625, 0.0625))
                << s << " " << t;
            double bx = 0;
            double by = 0;
            Surface(p, u, v, bx, by);
            // The found corner's sub-patch lies within the tolerances of the point; its
            // surface point is within a box of that size.
            EXPECT_NEAR(bx, x, 0.0625) << s << " " << t;
            EXPECT_NEAR(by, y, 0.0625) << s << " " << t;
            ++found;
        }
    }
    EXPECT_EQ(found, 100);
}

TEST(GOPatchGeometryTest, WhereThePatchFoldsTheLargerParametersWin) {
    // Along v the x values go out and come back: x(v) = 450 v (1 - v), y = 100 u.
    const Patch foldV = FromPoints([](int32_t j, int32_t i, int32_t axis) {
        static const double kOut[4] = {0, 150, 150, 0};
        return axis == 0 ? kOut[i] : 100.0 * j;
    });
    const Patch foldU = FromPoints([](int32_t j, int32_t i, int32_t axis) {
        static const double kOut[4] = {0, 150, 150, 0};
        return axis == 0 ? 100.0 * i : kOut[j];
    });
    for (const double h : {20.0, 50.0, 100.0}) {
        SCOPED_TRACE(h);
        const double larger = (1 + std::sqrt(1 - 4 * h / 450)) / 2;
        double u = 0;
        double v = 0;
        ASSERT_TRUE(
            GOPatchGeometry::FindPatchParameters(foldV.data(), u, v, 1, h, 120, 0.0625, 0.0625));
        EXPECT_NEAR(v, larger, 0.005);
        EXPECT_NEAR(u, 0.4, 0.005);
        u = 0;
        v = 0;
        ASSERT_TRUE(
            GOPatchGeometry::FindPatchParameters(foldU.data(), u, v, 1, 40, h, 0.0625, 0.0625));
        EXPECT_NEAR(u, larger, 0.005);
        EXPECT_NEAR(v, 40.0 / 300, 0.005);
    }
}

TEST(GOPatchGeometryTest, HostileGridsAndTolerancesEndAtOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Patch p = Curved();
    struct Case {
        const char* name;
        double x, y, toleranceX, toleranceY;
        int32_t damaged;
        double value;
    };
    const Case cases[] = {
        {"zero tolerance", 60, 60, 0, 0.0625, -1, 0},
        {"negative tolerance", 60, 60, 0.0625, -1, -1, 0},
        {"NaN tolerance", 60, 60, nan, 0.0625, -1, 0},
        {"NaN point", nan, 60, 0.0625, 0.0625, -1, 0},
        {"infinite point", 60, inf, 0.0625, 0.0625, -1, 0},
        {"NaN control point", 60, 60, 0.0625, 0.0625, 13, nan},
        {"infinite control point", 60, 60, 0.0625, 0.0625, 2, -inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Patch grid = p;
        if (c.damaged >= 0)
            grid[c.damaged] = c.value;
        double u = 0.5;
        double v = 0.5;
        EXPECT_FALSE(GOPatchGeometry::FindPatchParameters(grid.data(), u, v, 1, c.x, c.y,
                                                          c.toleranceX, c.toleranceY));
        EXPECT_EQ(u, 0.5);
        EXPECT_EQ(v, 0.5);
    }
    // Values near the limit of doubles overflow while halving: the quarters cover nothing.
    const Patch huge = FromPoints([](int32_t j, int32_t i, int32_t axis) {
        return (axis == 0 ? i : j) % 2 ? 1.7e308 : -1.7e308;
    });
    double u = 0;
    double v = 0;
    EXPECT_FALSE(GOPatchGeometry::FindPatchParameters(huge.data(), u, v, 1, 1, 1, 0.0625, 0.0625));
}

// A patch folded onto a line covers each of its points along whole curves of parameters, so
// the search would branch at every level where both halves of u hold the point; it ends quickly
// with parameters whose surface point is within the tolerances of the point.
TEST(GOPatchGeometryTest, APatchFoldedOntoALineEndsInBoundedTime) {
    struct Case {
        const char* name;
        double length;
        double (*x)(int32_t j, int32_t i);
    };
    const Case cases[] = {
        {"along u + v, short", 100, [](int32_t j, int32_t i) { return (i + j) / 6.0; }},
        {"along u + v, long", 1e9, [](int32_t j, int32_t i) { return (i + j) / 6.0; }},
        {"along v only, short", 300, [](int32_t, int32_t i) { return i / 3.0; }},
        {"along v only, long", 2e4, [](int32_t, int32_t i) { return i / 3.0; }},
        {"along v only, huge", 1e9, [](int32_t, int32_t i) { return i / 3.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Patch line(32, 0.0);
        for (int32_t j = 0; j < 4; ++j)
            for (int32_t i = 0; i < 4; ++i)
                line[GOPatchGeometry::XIndex(j, i)] = c.length * c.x(j, i);
        const auto start = std::chrono::steady_clock::now();
        for (int32_t k = 0; k < 20; ++k) {
            double u = 0;
            double v = 0;
            const double x = c.length * (0.3 + 0.01 * k);
            ASSERT_TRUE(
                GOPatchGeometry::FindPatchParameters(line.data(), u, v, 1, x, 0, 0.0625, 0.0625));
            double sx = 0;
            double sy = 0;
            Surface(line, u, v, sx, sy);
            // Within the tolerance, or within a box of the deepest level for the huge ones.
            EXPECT_NEAR(sx, x, std::max(0.0625, c.length * std::ldexp(1.0, -23)));
            EXPECT_EQ(sy, 0);
        }
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  1.0);
    }
}

} // namespace gopatchgeometrytest
