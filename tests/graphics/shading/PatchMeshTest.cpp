#include "graphics/shading/PatchMesh.h"
#include "graphics/functions/Exception.h"
#include "graphics/raster/PixelRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace patchmeshtest {

using namespace GraphicsTools;
using Private::RasterPoint;

const double kIdentity[6] = {1, 0, 0, 1, 0, 0};
const PixelRect kClip{0, 0, 200, 200};
// Grid (row, column) of each stream point.
const int32_t kOrder[16][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2},
                               {3, 1}, {3, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}};

// The stream points of a tensor patch on the grid x = x0 + 10 j, y = y0 + 10 i, optionally with
// every row curve bulging upward by `bulge` in its middle control points (the column curves stay
// straight and evenly spaced).
void AppendPatch(std::vector<RasterPoint>& points, double x0, double y0, double bulge = 0,
                 int32_t first = 0, int32_t count = 16) {
    for (int32_t s = first; s < first + count; ++s) {
        const int32_t i = kOrder[s][0], j = kOrder[s][1];
        double y = y0 + 10.0 * i;
        if (j == 1 || j == 2)
            y -= bulge;
        points.push_back({x0 + 10.0 * j, y});
    }
}

std::string BuildError(std::vector<uint8_t> flags, int32_t shortPatches) {
    std::vector<RasterPoint> points;
    AppendPatch(points, 10, 10);
    for (int32_t k = 0; k < shortPatches; ++k)
        AppendPatch(points, 10, 10, 0, 4, 12);
    std::vector<float> colours(4 + 2 * size_t(shortPatches), 0.5f);
    TriangleList triangles;
    try {
        PatchMesh::Build(points, colours, 1, flags, 16, kIdentity, kClip, triangles);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

TEST(PatchMeshTest, FlagsOutsideZeroToThreeAndLeadingSharedEdgeRefused) {
    EXPECT_EQ(BuildError({0, 4}, 1), "Invalid flag in patch shading data");
    EXPECT_EQ(BuildError({1}, 0), "Invalid flag in patch shading data");
    EXPECT_EQ(BuildError({0, 3}, 1), "");
}

TEST(PatchMeshTest, AffinePatchIsOneCellBulgeSubdividesOneDirection) {
    std::vector<RasterPoint> points;
    AppendPatch(points, 10, 10);
    std::vector<float> colours = {0.0f, 0.25f, 0.5f, 1.0f};
    TriangleList triangles;
    std::vector<PatchGridInfo> infos =
        PatchMesh::Build(points, colours, 1, {0}, 16, kIdentity, kClip, triangles);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].rows, 1u);
    EXPECT_EQ(infos[0].columns, 1u);
    EXPECT_EQ(triangles.size(), 2u);
    // Grid points snapped to pixel centres; corner colours c0 at (0,0), c1 at (u=1, v=0).
    ASSERT_EQ(points.size(), 4u);
    EXPECT_DOUBLE_EQ(points[0].x, 10.5);
    EXPECT_DOUBLE_EQ(points[1].x, 40.5);
    EXPECT_FLOAT_EQ(colours[0], 0.0f);
    EXPECT_FLOAT_EQ(colours[1], 0.25f);
    EXPECT_FLOAT_EQ(colours[3], 0.5f); // (u=1, v=1) is c2
    EXPECT_FLOAT_EQ(colours[2], 1.0f); // (u=0, v=1) is c3
    EXPECT_EQ(triangles[0]->colours[0], colours.data());

    std::vector<RasterPoint> bulging;
    AppendPatch(bulging, 10, 10, 8);
    std::vector<float> c4(4, 0.0f);
    TriangleList t2;
    infos = PatchMesh::Build(bulging, c4, 1, {0}, 16, kIdentity, kClip, t2);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_GT(infos[0].columns, 1u);
    EXPECT_EQ(infos[0].rows, 1u);
    EXPECT_EQ(t2.size(), 2 * infos[0].columns);
}

// The cubic (0, 0), (30, 12), (60, 12), (90, 0) strays 8 from its chord at a third and 9 at half
// way; each halving quarters both (its y is 36 t (1 - t)). Halvings go on while a third or two
// thirds of the way strays more than the flatness, and one more when half way does.
TEST(PatchMeshTest, SubdivisionDepthFollowsTheFlatness) {
    const Private::RasterCubic curve{{{0, 0}, {30, 12}, {60, 12}, {90, 0}}};
    const struct {
        double flatness;
        int32_t depth;
    } cases[] = {{0.13, 4}, {0.55, 3}, {1.5, 2}, {2.5, 1}, {10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PatchMesh::CurveSubdivisionDepth(curve, 0, c.flatness), c.depth) << c.flatness;
    EXPECT_EQ(PatchMesh::CurveSubdivisionDepth(curve, 0), 3);
    // A patch whose rows bulge so: 2^depth columns at the flatness given.
    for (const auto& c : cases) {
        std::vector<RasterPoint> points;
        for (int32_t s = 0; s < 16; ++s) {
            const int32_t i = kOrder[s][0], j = kOrder[s][1];
            points.push_back({10.0 + 30.0 * j, 20.0 + 10.0 * i - (j == 1 || j == 2 ? 12 : 0)});
        }
        std::vector<float> colours(4, 0.0f);
        TriangleList triangles;
        const std::vector<PatchGridInfo> infos =
            PatchMesh::Build(points, colours, 1, {0}, 16, kIdentity, kClip, triangles, c.flatness);
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(infos[0].columns, uint64_t(1) << c.depth) << c.flatness;
        EXPECT_EQ(infos[0].rows, 1u) << c.flatness;
    }
}

TEST(PatchMeshTest, RejectedPatchStillSharesItsEdge) {
    std::vector<RasterPoint> points;
    AppendPatch(points, 300, 10); // outside the clip's columns
    // Flag 3 takes p30 p20 p10 p00 of the previous patch as the new top row: x 300, y 40..10.
    // Its other points put the new patch at x 270..300, still outside; flag 2 after it joins
    // nothing. A clip wide enough accepts both.
    for (int32_t s = 4; s < 16; ++s)
        points.push_back({300.0 - 10.0 * kOrder[s][1], 40.0 - 10.0 * kOrder[s][0]});
    std::vector<float> colours = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    TriangleList triangles;
    std::vector<PatchGridInfo> infos = PatchMesh::Build(points, colours, 1, {0, 3}, 16, kIdentity,
                                                        PixelRect{0, 0, 295, 200}, triangles);
    ASSERT_EQ(infos.size(), 1u); // only the second patch reaches x < 295
    // Its corners: c0, c1 from the previous c3, c0; then 0.8 and 1.0.
    EXPECT_FLOAT_EQ(colours[0], 0.6f);
    EXPECT_FLOAT_EQ(colours[1], 0.0f);
    EXPECT_DOUBLE_EQ(points[0].x, 300.5);
    EXPECT_DOUBLE_EQ(points[0].y, 40.5);
}

TEST(PatchMeshTest, HugeOrNonFinitePatchesRefused) {
    for (double bulge : {1e12, std::nan("")}) {
        std::vector<RasterPoint> points;
        AppendPatch(points, 10, 10, bulge);
        std::vector<float> colours(4, 0.0f);
        TriangleList triangles;
        try {
            PatchMesh::Build(points, colours, 1, {0}, 16, kIdentity, kClip, triangles);
            ADD_FAILURE() << bulge;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Invalid type mesh shading specification");
        }
    }
}

TEST(PatchMeshTest, FoldTest) {
    RasterPoint grid[16];
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j)
            grid[i * 4 + j] = {10.0 * j, 10.0 * i};
    }
    EXPECT_FALSE(PatchMesh::MayFold(grid));
    RasterPoint swapped[16];
    std::copy(grid, grid + 16, swapped);
    std::swap(swapped[5], swapped[6]); // inner points out of order along row 1
    EXPECT_TRUE(PatchMesh::MayFold(swapped));
    RasterPoint crossed[16];
    std::copy(grid, grid + 16, crossed);
    std::swap(crossed[4], crossed[7]); // row 1's chord reversed still does not cross row 0...
    crossed[7] = {0, -5};              // ...but ending above row 0 it crosses it
    EXPECT_TRUE(PatchMesh::MayFold(crossed));
}

} // namespace patchmeshtest
