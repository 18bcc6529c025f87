// The quadrilateral's point test and mapping. The expected answers are those that
// quad_cases.py, beside this file, computes in exact arithmetic.

#include "core/geometry/GQuad.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

namespace {

using Point = GPointBase<double>;

GQuad QuadOf(const Point (&p)[4]) {
    return GQuad(p[0], p[1], p[2], p[3]);
}

const std::map<std::string, GQuad>& Quads() {
    static const std::map<std::string, GQuad> quads = {
        // The square (0, 0)-(4, 4) with its corners counter-clockwise and clockwise.
        {"ccw", GQuad({0, 0}, {4, 0}, {4, 4}, {0, 4})},
        {"cw", GQuad({0, 0}, {0, 4}, {4, 4}, {4, 0})},
        {"diamond", GQuad({2, 0}, {4, 2}, {2, 4}, {0, 2})},
        // Degenerate: all corners on one point, and all on one line.
        {"point", GQuad({1, 1}, {1, 1}, {1, 1}, {1, 1})},
        {"line", GQuad({0, 0}, {2, 0}, {4, 0}, {2, 0})},
    };
    return quads;
}

TEST(GQuadTest, ContainsFollowsTheTurnOfTheCorners) {
    struct Case {
        const char* quad;
        Point point;
        bool inside;
    };
    const Case cases[] = {
        {"ccw", {2, 2}, true},
        {"ccw", {5, 2}, false},
        {"ccw", {2, 0}, true},
        {"ccw", {0, 0}, true},
        {"ccw", {-1.0 / 1000, 2}, false},
        {"ccw", {1.0 / 2, 1.0 / 2}, true},
        {"cw", {2, 2}, true},
        {"cw", {5, 2}, false},
        {"cw", {2, 0}, false},
        {"cw", {0, 0}, false},
        {"cw", {-1.0 / 1000, 2}, false},
        {"cw", {1.0 / 2, 1.0 / 2}, true},
        {"diamond", {2, 2}, true},
        {"diamond", {5, 2}, false},
        {"diamond", {2, 0}, true},
        {"diamond", {0, 0}, false},
        {"diamond", {-1.0 / 1000, 2}, false},
        {"diamond", {1.0 / 2, 1.0 / 2}, false},
        {"point", {2, 2}, true},
        {"point", {5, 2}, true},
        {"point", {2, 0}, true},
        {"point", {0, 0}, true},
        {"point", {-1.0 / 1000, 2}, true},
        {"point", {1.0 / 2, 1.0 / 2}, true},
        {"line", {2, 2}, false},
        {"line", {5, 2}, false},
        {"line", {2, 0}, true},
        {"line", {0, 0}, true},
        {"line", {-1.0 / 1000, 2}, false},
        {"line", {1.0 / 2, 1.0 / 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.quad << " (" << c.point.mX << ", " << c.point.mY << ")");
        EXPECT_EQ(Quads().at(c.quad).Contains(c.point), c.inside);
    }
}

TEST(GQuadTest, APointThatIsNotANumberIsNeverInside) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Quads().at("ccw").Contains(Point(nan, 2)));
    EXPECT_FALSE(Quads().at("point").Contains(Point(2, nan)));
}

// Rotations keep the turn of the corners, so a point on an edge stays inside a counter-clockwise
// quad and outside a clockwise one; a mirror swaps the two.
TEST(GQuadTest, TransformMapsEveryCornerInPlace) {
    struct Case {
        const char* quad;
        const char* name;
        GMatrix matrix;
        Point corners[4];
        bool edgeInside;
        bool innerInside;
    };
    const Case cases[] = {
        {"ccw",
         "rotate 90",
         GMatrix(GMatrix::kRotation, 90),
         {{0, 0}, {0, 4}, {-4, 4}, {-4, 0}},
         true,
         true},
        {"cw",
         "rotate 90",
         GMatrix(GMatrix::kRotation, 90),
         {{0, 0}, {-4, 0}, {-4, 4}, {0, 4}},
         false,
         true},
        {"ccw",
         "rotate -90",
         GMatrix(GMatrix::kRotation, -90),
         {{0, 0}, {0, -4}, {4, -4}, {4, 0}},
         true,
         true},
        {"cw",
         "rotate -90",
         GMatrix(GMatrix::kRotation, -90),
         {{0, 0}, {4, 0}, {4, -4}, {0, -4}},
         false,
         true},
        {"ccw",
         "rotate 90, shift",
         GMatrix(0, 1, -1, 0, 10, 20),
         {{10, 20}, {10, 24}, {6, 24}, {6, 20}},
         true,
         true},
        {"cw",
         "rotate 90, shift",
         GMatrix(0, 1, -1, 0, 10, 20),
         {{10, 20}, {6, 20}, {6, 24}, {10, 24}},
         false,
         true},
        {"ccw",
         "mirror",
         GMatrix(-1, 0, 0, 1, 0, 0),
         {{0, 0}, {-4, 0}, {-4, 4}, {0, 4}},
         false,
         true},
        {"cw",
         "mirror",
         GMatrix(-1, 0, 0, 1, 0, 0),
         {{0, 0}, {0, 4}, {-4, 4}, {-4, 0}},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.quad << ", " << c.name);
        GQuad quad = Quads().at(c.quad);
        quad.Transform(c.matrix);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(::testing::Message() << "corner " << i);
            EXPECT_EQ(quad.mPoints[i].mX, c.corners[i].mX);
            EXPECT_EQ(quad.mPoints[i].mY, c.corners[i].mY);
        }
        EXPECT_EQ(quad.mValid, 1);
        Point edge(2, 0);
        Point inner(2, 2);
        edge.Transform(c.matrix);
        inner.Transform(c.matrix);
        EXPECT_EQ(quad.Contains(edge), c.edgeInside);
        EXPECT_EQ(quad.Contains(inner), c.innerInside);
    }
}

TEST(GQuadTest, NewQuadsAndTheirValidity) {
    const GQuad empty;
    EXPECT_EQ(empty.mValid, 0);
    for (const Point& p : empty.mPoints) {
        EXPECT_EQ(p.mX, 0);
        EXPECT_EQ(p.mY, 0);
    }
    const Point corners[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    const GQuad quad = QuadOf(corners);
    EXPECT_EQ(quad.mValid, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.mPoints[i].mX, corners[i].mX);
        EXPECT_EQ(quad.mPoints[i].mY, corners[i].mY);
    }
}

} // namespace
