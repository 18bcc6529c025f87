#include "graphics/shading/TriangleMeshShadingResolver.h"
#include "graphics/shading/GourardShadedTriangle.h"

#include <gtest/gtest.h>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace trianglemeshshadingresolvertest {

using namespace GraphicsTools;
using Private::RasterPoint;

const double kIdentity[6] = {1, 0, 0, 1, 0, 0};

TEST(TriangleMeshShadingResolverTest, GapFilling) {
    std::vector<float> row = {-1, -1, 10, -1, -1, -1, 50, -1, -1};
    TriangleMeshShadingResolver::FillGaps(row.data(), row.size(), 1);
    EXPECT_EQ(row, std::vector<float>({10, 10, 10, 20, 30, 40, 50, 50, 50}));
    std::vector<float> none(6, -1.0f);
    TriangleMeshShadingResolver::FillGaps(none.data(), 3, 2);
    EXPECT_EQ(none, std::vector<float>(6, 0.0f));
}

// Two triangles over the square (0,0)-(10,10) of one colour each; the second made covers the
// whole square, the first only its left half.
struct TwoTriangles {
    std::vector<RasterPoint> points = {{0, 0}, {5, 0}, {0, 10}, {0, 0}, {20, 0}, {0, 20}};
    std::vector<float> colours = {0.25f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f};
    TriangleList triangles;
    TwoTriangles(int64_t firstSequence, int64_t secondSequence) {
        triangles.push_back(
            std::make_shared<GourardShadedTriangle>(&points[0], &points[1], &points[2], &colours[0],
                                                    &colours[1], &colours[2], firstSequence));
        triangles.push_back(
            std::make_shared<GourardShadedTriangle>(&points[3], &points[4], &points[5], &colours[3],
                                                    &colours[4], &colours[5], secondSequence));
    }
};

std::vector<float> Row(TriangleMeshShadingResolver& resolver, int32_t y, int32_t cells) {
    std::vector<float> row(size_t(cells), -7.0f);
    resolver.ResolveRow(y, 0, cells, 1, row.data(), row.data() + row.size(), 1);
    return row;
}

TEST(TriangleMeshShadingResolverTest, HigherSequenceWins) {
    for (bool firstWins : {false, true}) {
        TwoTriangles mesh(firstWins ? 9 : 1, firstWins ? 2 : 3);
        TriangleMeshShadingResolver resolver(kIdentity, std::move(mesh.points),
                                             std::move(mesh.colours), mesh.triangles);
        const std::vector<float> row = Row(resolver, 1, 8);
        // Row 1.5: the small triangle spans x in [0, 4.25), sample positions 0.5 .. 3.5.
        EXPECT_FLOAT_EQ(row[0], firstWins ? 0.25f : 0.75f);
        EXPECT_FLOAT_EQ(row[3], firstWins ? 0.25f : 0.75f);
        EXPECT_FLOAT_EQ(row[5], 0.75f);
    }
}

TEST(TriangleMeshShadingResolverTest, GouraudColoursAndRestart) {
    std::vector<RasterPoint> points = {{0, 0}, {10, 0}, {0, 10}};
    std::vector<float> colours = {0.0f, 1.0f, 0.0f};
    TriangleList triangles;
    triangles.push_back(MakeOrientedTriangle(&points[0], &points[1], &points[2], &colours[0],
                                             &colours[1], &colours[2], 1));
    TriangleMeshShadingResolver resolver(kIdentity, std::move(points), std::move(colours),
                                         triangles);
    const std::vector<float> row2 = Row(resolver, 2, 10);
    // Row 2.5: the value is x / 10 at the sample positions x = k + 0.5 up to x < 7.5; beyond,
    // the last covered value.
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(row2[k], (k + 0.5) / 10, 1e-6) << k;
    EXPECT_FLOAT_EQ(row2[9], row2[6]);
    const std::vector<float> row20 = Row(resolver, 20, 10);
    EXPECT_EQ(row20, std::vector<float>(10, 0.0f)); // no triangle crosses it
    EXPECT_EQ(Row(resolver, 2, 10), row2);          // the sweep restarts for an earlier row
}

TEST(TriangleMeshShadingResolverTest, ColourConversionRepointsTriangles) {
    struct Doubler : ColourConverter {
        void Convert(std::vector<float>& colours) override {
            std::vector<float> out;
            for (float c : colours)
                out.insert(out.end(), {c, 1.0f - c});
            colours = out;
        }
    } doubler;
    std::vector<RasterPoint> points = {{0, 0}, {10, 0}, {0, 10}};
    std::vector<float> colours = {0.0f, 1.0f, 0.0f};
    TriangleList triangles;
    triangles.push_back(MakeOrientedTriangle(&points[0], &points[1], &points[2], &colours[0],
                                             &colours[1], &colours[2], 1));
    TriangleMeshShadingResolver resolver(kIdentity, std::move(points), std::move(colours),
                                         triangles);
    EXPECT_TRUE(resolver.ConvertColours(doubler));
    EXPECT_EQ(resolver.ValuesPerVertex(), 2);
    EXPECT_EQ(triangles[0]->colours[1], resolver.Colours().data() + 2);
    std::vector<float> row(4, -7.0f);
    resolver.ResolveRow(0, 0, 2, 1, row.data(), row.data() + 4, 2);
    EXPECT_NEAR(row[0], 0.05f, 1e-6);
    EXPECT_NEAR(row[1], 0.95f, 1e-6);
}

} // namespace trianglemeshshadingresolvertest
