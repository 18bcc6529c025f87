/*
 * Checks how triangles for Gourard shading are turned, assembled from vertex streams and weighted
 * along a pixel row. The two mesh builders take a point vector and a flat colour vector, map the
 * points through a six-number matrix where they lie, and append triangles that point into those
 * vectors. The vectors must therefore outlive the triangles and must not reallocate after a build.
 * The last test takes one triangle directly, sets a row and then asks for weights at positions
 * along it.
 */
#include "graphics/shading/GourardShadedTriangle.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gourardshadedtriangletest {

using namespace GraphicsTools;
using Private::RasterPoint;

const double kIdentity[6] = {1, 0, 0, 1, 0, 0};

// Subtracting the vector's start from each vertex pointer gives its stream number, so `points`
// must be the very vector the triangle was built on, not a copy.
std::tuple<size_t, size_t, size_t> VertexIndices(const GourardShadedTriangle& t,
                                                 const std::vector<RasterPoint>& points) {
    return std::make_tuple(size_t(t.points[0] - points.data()), size_t(t.points[1] - points.data()),
                           size_t(t.points[2] - points.data()));
}

TEST(GourardShadedTriangleTest, OrientedTriangleExchangesClockwiseVertices) {
    const RasterPoint p[3] = {{0, 0}, {0, 10}, {10, 0}}; // clockwise in the mathematical sense
    const float c[3] = {0.1f, 0.2f, 0.3f};
    // The edges from p[0] have the cross product 0 * 0 - 10 * 10 = -100, so the last two vertices
    // change places, and each takes its colour along.
    auto t = MakeOrientedTriangle(&p[0], &p[1], &p[2], &c[0], &c[1], &c[2], 7);
    EXPECT_EQ(t->points[1], &p[2]);
    EXPECT_EQ(t->points[2], &p[1]);
    EXPECT_EQ(t->colours[1], &c[2]);
    EXPECT_EQ(t->colours[2], &c[1]);
    EXPECT_EQ(t->indices[0], 0);
    EXPECT_EQ(t->indices[1], 1);
    EXPECT_EQ(t->indices[2], 2);
    EXPECT_EQ(t->sequence, 7);
    // The same corners in the other order give +100 and stay as passed.
    auto kept = MakeOrientedTriangle(&p[0], &p[2], &p[1], &c[0], &c[2], &c[1], 8);
    EXPECT_EQ(kept->points[1], &p[2]);
}

TEST(GourardShadedTriangleTest, FreeFormFlagsMakeStripAndFan) {
    struct Case {
        std::vector<uint8_t> flags;
        std::vector<std::tuple<size_t, size_t, size_t>> expected;
        std::vector<int64_t> sequences;
    };
    // In the first case flag 0 opens triangle 0 1 2 and the 9s on its other two vertices are
    // ignored. Flag 1 then joins vertex 3 to the last two, and flag 2 joins vertex 4 to the first
    // and last of 1 2 3. A sequence is the number of the vertex that completes the triangle.
    const Case cases[] = {
        {{0, 9, 9, 1, 2}, {{0, 1, 2}, {1, 2, 3}, {1, 3, 4}}, {2, 3, 4}},
        {{0, 0, 0, 7}, {{0, 1, 2}, {0, 2, 3}}, {2, 3}},       // 7 acts as 2
        {{1, 2, 0, 0, 0, 1}, {{2, 3, 4}, {3, 4, 5}}, {4, 5}}, // leading vertices skipped
        {{0, 0, 0, 0, 0}, {{0, 1, 2}}, {2}},                  // last incomplete triangle skipped
        {{2, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<RasterPoint> points;
        std::vector<float> colours;
        for (size_t i = 0; i < c.flags.size(); ++i) {
            // Points on a parabola are never collinear, and rising vertex numbers turn
            // counterclockwise, the order MakeOrientedTriangle keeps.
            points.push_back({double(i), double(i * i)});
            colours.push_back(float(i));
        }
        const RasterPoint* before = points.data();
        TriangleList triangles;
        BuildFreeFormTriangles(triangles, points, colours, c.flags, 1, kIdentity);
        EXPECT_EQ(points.data(), before);
        ASSERT_EQ(triangles.size(), c.expected.size());
        for (size_t i = 0; i < triangles.size(); ++i) {
            EXPECT_EQ(VertexIndices(*triangles[i], points), c.expected[i]);
            EXPECT_EQ(triangles[i]->sequence, c.sequences[i]);
            EXPECT_EQ(*triangles[i]->colours[2], float(std::get<2>(c.expected[i])));
        }
    }
}

TEST(GourardShadedTriangleTest, BuildersMapPointsInPlace) {
    std::vector<RasterPoint> points = {{1, 2}, {3, 4}, {5, 6}};
    std::vector<float> colours = {0, 0, 0};
    const double matrix[6] = {2, 0, 1, 3, 10, 20};
    TriangleList triangles;
    BuildFreeFormTriangles(triangles, points, colours, {0, 0, 0}, 1, matrix);
    // The matrix maps x to 2x + y + 10 and y to 3y + 20, so (1, 2) becomes (14, 26).
    EXPECT_DOUBLE_EQ(points[0].x, 2 * 1 + 1 * 2 + 10);
    EXPECT_DOUBLE_EQ(points[0].y, 3 * 2 + 20);
    EXPECT_DOUBLE_EQ(points[2].x, 2 * 5 + 6 + 10);
}

TEST(GourardShadedTriangleTest, LatticeIgnoresIncompleteRow) {
    std::vector<RasterPoint> points;
    std::vector<float> colours;
    for (int i = 0; i < 7; ++i) {
        points.push_back({double(i % 3), double(i / 3)});
        colours.insert(colours.end(), {float(i), float(10 * i)});
    }
    TriangleList triangles;
    triangles.push_back(nullptr); // numbering goes on from the list's size
    BuildLatticeTriangles(triangles, points, colours, 3, 2, kIdentity);
    ASSERT_EQ(triangles.size(), 5u);
    // Each cell gives two triangles that share its diagonal, the second starting from the opposite
    // corner. Seven vertices at three a row make two whole rows, hence two cells; vertex 6 is left
    // out.
    const std::tuple<size_t, size_t, size_t> expected[] = {
        {0, 3, 1}, {4, 3, 1}, {1, 4, 2}, {5, 4, 2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(VertexIndices(*triangles[i + 1], points), expected[i]);
        EXPECT_EQ(triangles[i + 1]->sequence, int64_t(i + 2));
        // With two components per vertex, vertex 4 has its colours at 8 and 9, and the second is
        // 40.
        EXPECT_EQ(triangles[i + 1]->colours[0][1], 10.0f * float(std::get<0>(expected[i])));
    }
}

TEST(GourardShadedTriangleTest, RowWeightsAreBarycentric) {
    const RasterPoint p[3] = {{0, 0}, {10, 0}, {0, 10}};
    const float c[3] = {0, 0, 0};
    GourardShadedTriangle t(&p[0], &p[1], &p[2], &c[0], &c[1], &c[2], 1);
    t.PrepareRow(2.5);
    // At (x, 2.5): the weights of (0,0), (10,0), (0,10) are 1 - x/10 - 0.25, x/10, 0.25.
    for (double x : {0.0, 2.0, 5.0, 7.5}) {
        t.WeightsAt(x);
        EXPECT_NEAR(t.weights[0], 1 - x / 10 - 0.25, 1e-6) << x;
        EXPECT_NEAR(t.weights[1], x / 10, 1e-6) << x;
        EXPECT_NEAR(t.weights[2], 0.25, 1e-6) << x;
        EXPECT_NEAR(t.weights[0] + t.weights[1] + t.weights[2], 1.0, 1e-6);
    }
    EXPECT_DOUBLE_EQ(t.RowLeft(), 0.0);
    // The slanted side x + y = 10 crosses the row at 10 - 2.5 = 7.5.
    EXPECT_DOUBLE_EQ(t.RowRight(), 7.5);
    // Beyond the row's crossings the position is clamped.
    t.WeightsAt(20.0);
    // Held at 7.5, the weight is 7.5 / 10; unclamped, x = 20 would give 2.
    EXPECT_NEAR(t.weights[1], 0.75, 1e-6);
}

} // namespace gourardshadedtriangletest
