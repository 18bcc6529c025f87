#include "graphics/shading/PatchMesh.h"
#include "graphics/functions/Exception.h"
#include "graphics/raster/PixelRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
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

// What Build gave: its grid points, colours and patch infos, the count of its triangles, or the
// message it failed with.
struct BuiltMesh {
    std::vector<RasterPoint> points;
    std::vector<float> colours;
    std::vector<PatchGridInfo> infos;
    size_t triangles = 0;
    std::string error;
};

BuiltMesh BuildWith(bool countedFirst, std::vector<RasterPoint> points, std::vector<float> colours,
                    const std::vector<uint8_t>& flags, int32_t perPatch, const PixelRect& clip,
                    double flatness) {
    struct Restored {
        ~Restored() { PatchMesh::SetGridCountedFirst(true); }
    } restored;
    PatchMesh::SetGridCountedFirst(countedFirst);
    BuiltMesh built;
    TriangleList triangles;
    try {
        built.infos = PatchMesh::Build(points, colours, 1, flags, perPatch, kIdentity, clip,
                                       triangles, flatness);
    } catch (const Exception& e) {
        built.error = e.Message();
        return built;
    }
    built.points = std::move(points);
    built.colours = std::move(colours);
    built.triangles = triangles.size();
    return built;
}

// The grid points of the accepted patches counted before any grid is made, against each grid made
// as it is counted: the same grid points, colours, infos and triangles, and the same refusals, for
// random tensor and Coons meshes with shared edges, patches outside the clip and bulges, meshes
// just under and just past kMaxGridPoints, a bad flag after the patch passing it and after
// patches of points near 10^308 (whose grids are made as they are counted).
TEST(PatchMeshTest, GridsCountedFirstAreTheGridsMadeAsCounted) {
    struct Case {
        std::string name;
        std::vector<RasterPoint> points;
        std::vector<float> colours;
        std::vector<uint8_t> flags;
        int32_t perPatch;
        PixelRect clip;
        double flatness;
        bool refused;
    };
    std::vector<Case> cases;
    uint32_t seed = 12345;
    auto next = [&seed](double range) {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 10000) / 10000.0 * range;
    };
    for (int32_t m = 0; m < 6; ++m) {
        Case c{"random mesh " + std::to_string(m), {}, {}, {}, m % 2 ? 12 : 16,
               m < 4 ? kClip : PixelRect{40, 30, 120, 90}, m % 3 ? 0.5 : 0.2, false};
        for (int32_t k = 0; k < 40; ++k) {
            const uint8_t flag = k == 0 ? 0 : uint8_t(int32_t(next(4)) % 4);
            const int32_t count = flag == 0 ? c.perPatch : c.perPatch - 4;
            for (int32_t i = 0; i < count; ++i)
                c.points.push_back({next(260) - 30, next(260) - 30});
            for (int32_t i = 0; i < (flag == 0 ? 4 : 2); ++i)
                c.colours.push_back(float(next(1)));
            c.flags.push_back(flag);
        }
        cases.push_back(std::move(c));
    }
    // Patches bulging by 300 at a flatness of 0.01, each cut many times along its rows: as many
    // as fit within kMaxGridPoints, and one more.
    auto bulging = [](int32_t patches, double far) {
        Case c{"", {}, {}, {}, 16, PixelRect{-1000, -1000, 1000, 1000}, 0.01, false};
        for (int32_t k = 0; k < patches; ++k) {
            AppendPatch(c.points, 10 + k % 5, 10, 300);
            c.colours.insert(c.colours.end(), {0.1f, 0.4f, 0.7f, 1.0f});
            c.flags.push_back(0);
        }
        if (far != 0) {
            for (RasterPoint& p : c.points)
                p = {p.x * far, p.y * far};
        }
        return c;
    };
    const Case one = bulging(1, 0);
    const size_t perPatch =
        BuildWith(true, one.points, one.colours, one.flags, 16, one.clip, one.flatness)
            .points.size();
    ASSERT_GT(perPatch, 100u);
    const int32_t fit = int32_t(PatchMesh::kMaxGridPoints / perPatch);
    Case under = bulging(fit, 0);
    under.name = "just under the grid points' limit";
    cases.push_back(under);
    Case past = bulging(fit + 1, 0);
    past.name = "just past the grid points' limit";
    past.refused = true;
    cases.push_back(past);
    Case flagAfter = bulging(fit + 2, 0);
    flagAfter.name = "a bad flag after the patch passing the limit";
    flagAfter.flags.back() = 9;
    flagAfter.refused = true;
    cases.push_back(flagAfter);
    Case farGrid = bulging(3, 1e305);
    farGrid.name = "a bad flag after patches of points near 10^308";
    farGrid.clip = PixelRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    farGrid.flags.back() = 9;
    farGrid.refused = true;
    cases.push_back(farGrid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BuiltMesh counted =
            BuildWith(true, c.points, c.colours, c.flags, c.perPatch, c.clip, c.flatness);
        const BuiltMesh made =
            BuildWith(false, c.points, c.colours, c.flags, c.perPatch, c.clip, c.flatness);
        EXPECT_EQ(counted.error, made.error);
        EXPECT_EQ(!made.error.empty(), c.refused) << made.error;
        ASSERT_EQ(counted.points.size(), made.points.size());
        for (size_t i = 0; i < made.points.size(); ++i) {
            ASSERT_EQ(counted.points[i].x, made.points[i].x) << "point " << i;
            ASSERT_EQ(counted.points[i].y, made.points[i].y) << "point " << i;
        }
        EXPECT_EQ(counted.colours, made.colours);
        EXPECT_EQ(counted.triangles, made.triangles);
        ASSERT_EQ(counted.infos.size(), made.infos.size());
        for (size_t i = 0; i < made.infos.size(); ++i) {
            EXPECT_EQ(counted.infos[i].rows, made.infos[i].rows);
            EXPECT_EQ(counted.infos[i].columns, made.infos[i].columns);
            EXPECT_EQ(counted.infos[i].mayFold, made.infos[i].mayFold);
        }
        if (!c.refused)
            EXPECT_GT(made.triangles, 0u);
    }
}

} // namespace patchmeshtest
