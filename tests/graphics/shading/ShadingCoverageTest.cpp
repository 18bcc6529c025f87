#include "graphics/shading/ShadingCoverage.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/raster/RessSpan.h"
#include "graphics/shading/GourardShadedTriangle.h"
#include "graphics/shading/PatchMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace shadingcoveragetest {

using namespace GraphicsTools;
using Private::RasterCircle;
using Private::RasterPoint;

const double kIdentity[6] = {1, 0, 0, 1, 0, 0};
const PixelRect kClip{0, 0, 100, 100};

int64_t PixelCount(const Ress& r) {
    int64_t count = 0;
    if (r.IsNull())
        return 0;
    for (int32_t y = r.Y0(); y < r.Y1(); ++y) {
        std::vector<RessSpan> spans;
        r.AppendRowSpans(y, spans);
        for (const RessSpan& s : spans)
            count += s.x1 - s.x0;
    }
    return count;
}

TEST(ShadingCoverageTest, AxialCoverage) {
    EXPECT_TRUE(ShadingCoverage::Axial({10, 0}, {50, 0}, true, true, kIdentity, kClip)
                    .Equals(MakeRectRegion(0, 0, 100, 100)));
    EXPECT_TRUE(ShadingCoverage::Axial({5, 5}, {5, 5}, true, false, kIdentity, kClip).IsNull());
    const Ress band = ShadingCoverage::Axial({10, 0}, {50, 0}, false, false, kIdentity, kClip);
    EXPECT_TRUE(band.Equals(MakeRectRegion(10, 0, 50, 100)));
    // Extending the end reaches the clip's right side; the start the left side.
    EXPECT_TRUE(ShadingCoverage::Axial({10, 0}, {50, 0}, false, true, kIdentity, kClip)
                    .Equals(MakeRectRegion(10, 0, 100, 100)));
    EXPECT_TRUE(ShadingCoverage::Axial({10, 0}, {50, 0}, true, false, kIdentity, kClip)
                    .Equals(MakeRectRegion(0, 0, 50, 100)));
    // A vertical axis under a scaling matrix: rows 20 to 60.
    const double scale[6] = {1, 0, 0, 2, 0, 0};
    EXPECT_TRUE(ShadingCoverage::Axial({0, 10}, {0, 30}, false, false, scale, kClip)
                    .Equals(MakeRectRegion(0, 20, 100, 60)));
}

TEST(ShadingCoverageTest, RadialCoverage) {
    EXPECT_TRUE(
        ShadingCoverage::Radial({50, 50, 0}, {50, 50, 0}, false, false, kIdentity, kClip).IsNull());
    const double pi = M_PI;
    struct Case {
        RasterCircle c0, c1;
        bool e0, e1;
        double area;
        std::vector<std::pair<int32_t, int32_t>> inside, outside;
    };
    const Case cases[] = {
        // Ring between radii 10 and 20.
        {{50, 50, 10}, {50, 50, 20}, false, false, pi * 300, {{65, 50}}, {{50, 50}, {72, 50}}},
        // Start extended towards the smaller circle: the full disc.
        {{50, 50, 10}, {50, 50, 20}, true, false, pi * 400, {{50, 50}, {65, 50}}, {{72, 50}}},
        // End extended: everything but the inner disc.
        {{50, 50, 10}, {50, 50, 20}, false, true, 10000 - pi * 100, {{1, 1}, {65, 50}}, {{50, 50}}},
        // Disjoint circles: their hull, a stadium of radius 10 from x 20 to 80.
        {{20, 50, 10},
         {80, 50, 10},
         false,
         false,
         pi * 100 + 60 * 20,
         {{50, 50}, {50, 42}},
         {{50, 38}}},
    };
    for (const Case& c : cases) {
        const Ress r = ShadingCoverage::Radial(c.c0, c.c1, c.e0, c.e1, kIdentity, kClip);
        ASSERT_FALSE(r.IsNull());
        EXPECT_NEAR(double(PixelCount(r)), c.area, c.area * 0.03 + 20);
        for (auto p : c.inside)
            EXPECT_TRUE(r.Contains(p.first, p.second)) << p.first << "," << p.second;
        for (auto p : c.outside)
            EXPECT_FALSE(r.Contains(p.first, p.second)) << p.first << "," << p.second;
    }
    // Radii or centres that overflow in device space paint nothing.
    const double huge[6] = {1e300, 0, 0, 1e300, 0, 0};
    EXPECT_TRUE(ShadingCoverage::Radial({1e10, 5, 1e10}, {2e10, 5, 3e10}, false, false, huge, kClip)
                    .IsNull());
    EXPECT_TRUE(ShadingCoverage::Axial({0, 0}, {1e300, 0}, false, false, huge, kClip).IsNull());
    // Crossing circles: the hull without the lens both share.
    const Ress crossing =
        ShadingCoverage::Radial({40, 50, 15}, {60, 50, 15}, false, false, kIdentity, kClip);
    EXPECT_TRUE(crossing.Contains(30, 50));
    EXPECT_TRUE(crossing.Contains(70, 50));
    EXPECT_FALSE(crossing.Contains(50, 50));
    EXPECT_TRUE(crossing.Contains(50, 63)); // between the tangent line and the lens
}

TEST(ShadingCoverageTest, TriangleMeshCoverageUnitesBatches) {
    // 2500 triangles: 1250 cells of 2 x 2 pixels, in rows of 50, over 100 x 50 pixels.
    std::vector<RasterPoint> points;
    for (int32_t y = 0; y <= 25; ++y) {
        for (int32_t x = 0; x <= 50; ++x)
            points.push_back({2.0 * x, 2.0 * y});
    }
    std::vector<float> colours(points.size(), 0.5f);
    TriangleList triangles;
    BuildLatticeTriangles(triangles, points, colours, 51, 1, kIdentity);
    ASSERT_EQ(triangles.size(), 2500u);
    EXPECT_EQ(ShadingCoverage::TriangleBatchCount(triangles.size()), 3u);
    const Ress r = ShadingCoverage::TriangleMesh(triangles, kClip);
    EXPECT_TRUE(r.Equals(MakeRectRegion(0, 0, 100, 50)));
    // All degenerate: nothing.
    std::vector<RasterPoint> line = {{0, 0}, {5, 5}, {10, 10}};
    std::vector<float> c3(3, 0.0f);
    TriangleList flat;
    BuildFreeFormTriangles(flat, line, c3, {0, 0, 0}, 1, kIdentity);
    EXPECT_TRUE(ShadingCoverage::TriangleMesh(flat, kClip).IsNull());
}

TEST(ShadingCoverageTest, PatchOutlineCoversPatchEitherOrientation) {
    for (bool mirrored : {false, true}) {
        // An affine tensor patch over (10, 10)-(40, 40) in the stream order.
        std::vector<RasterPoint> points;
        const int32_t order[16][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                                      {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0},
                                      {1, 1}, {1, 2}, {2, 2}, {2, 1}};
        for (const auto& rc : order) {
            const double x = 10 + 10.0 * rc[1];
            points.push_back({mirrored ? 50 - x : x, 10 + 10.0 * rc[0]});
        }
        std::vector<float> colours = {0, 1, 1, 0};
        TriangleList triangles;
        const std::vector<PatchGridInfo> infos =
            PatchMesh::Build(points, colours, 1, {0}, 16, kIdentity, kClip, triangles);
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_FALSE(infos[0].mayFold);
        const Ress r = ShadingCoverage::PatchMesh(points, triangles, infos, kClip);
        EXPECT_TRUE(r.Equals(MakeRectRegion(10, 10, 40, 40))) << mirrored;
    }
}

// Tensor patches given by their control grid (row by row, x then y) under a scale: the coverage
// of a patch whose grid keeps one orientation comes from its outline, that of one that folds
// from its triangles; either way it is the union of the triangles, as the triangles alone give it.
TEST(ShadingCoverageTest, PatchOutlineCoversWhatItsTrianglesCover) {
    struct Case {
        const char* name;
        double x[4][4];
        double y[4][4];
        double scale;
        bool folds;
    };
    const Case cases[] = {
        // Inner points out of order along the rows, yet every row curve moves one way.
        {"swapped inner points",
         {{0, 2, 1, 3}, {0, 2, 1, 3}, {0, 2, 1, 3}, {0, 2, 1, 3}},
         {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}},
         30,
         false},
        // Bulging rows and columns, large enough for several batches of triangles.
        {"bulging",
         {{0, 1.5, 1, 3}, {-0.5, 1.5, 1, 3.5}, {-0.5, 1.5, 1, 3.5}, {0, 1.5, 1, 3}},
         {{0, -0.6, -0.6, 0}, {1.5, 1, 1, 1.5}, {1, 2, 2, 1}, {3, 3.4, 3.4, 3}},
         200,
         false},
        // Rows that run forward, back past their start and forward again: the stretch
        // covered going back and then forward has a winding of zero along the outline.
        {"folded back",
         {{0, 9, -9, 3}, {0, 9, -9, 3}, {0, 9, -9, 3}, {0, 9, -9, 3}},
         {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}},
         20,
         true},
        // Rows twisted over one another: a bow tie.
        {"twisted",
         {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}},
         {{0, 0, 3, 3}, {1, 1, 2, 2}, {2, 2, 1, 1}, {3, 3, 0, 0}},
         30,
         true},
    };
    const int32_t order[16][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2},
                                  {3, 1}, {3, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}};
    const PixelRect clip{-1000, -1000, 1000, 1000};
    for (const Case& c : cases) {
        for (bool mirrored : {false, true}) {
            std::vector<RasterPoint> points;
            for (const auto& rc : order) {
                const double x = c.x[rc[0]][rc[1]] * c.scale + 7.25;
                points.push_back({mirrored ? -x : x, c.y[rc[0]][rc[1]] * c.scale + 3.5});
            }
            std::vector<float> colours = {0, 1, 1, 0};
            TriangleList triangles;
            const std::vector<PatchGridInfo> infos =
                PatchMesh::Build(points, colours, 1, {0}, 16, kIdentity, clip, triangles);
            ASSERT_EQ(infos.size(), 1u) << c.name;
            EXPECT_EQ(infos[0].mayFold, c.folds) << c.name << " " << mirrored;
            std::vector<PatchGridInfo> folding = infos;
            folding[0].mayFold = true;
            const Ress united = ShadingCoverage::PatchMesh(points, triangles, folding, clip);
            ASSERT_FALSE(united.IsNull()) << c.name;
            EXPECT_TRUE(ShadingCoverage::PatchMesh(points, triangles, infos, clip).Equals(united))
                << c.name << " " << mirrored;
            std::vector<PatchGridInfo> outlined = infos;
            outlined[0].mayFold = false;
            const bool outlineCovers =
                ShadingCoverage::PatchMesh(points, triangles, outlined, clip).Equals(united);
            // Where the patch folds back, its outline misses what the triangles cover.
            if (std::string(c.name) == "folded back")
                EXPECT_FALSE(outlineCovers) << mirrored;
            if (std::string(c.name) == "bulging")
                EXPECT_GT(triangles.size(), 2 * ShadingCoverage::kTriangleBatch) << c.name;
        }
    }
}

// A patch curled round by more than half a turn: every triangle of its grid turns one way, its
// corners the other. Its coverage must add to that of a plain patch over it, as the triangles'
// union does, not cancel it where the two overlap.
TEST(ShadingCoverageTest, ACurledPatchAddsToThePatchesOverIt) {
    const int32_t order[16][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2},
                                  {3, 1}, {3, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}};
    const double radius[4] = {1, 4.0 / 3, 5.0 / 3, 2};
    const double pi = 3.14159265358979323846;
    const double towards[4][2] = {
        {1, 0}, {1, 3}, {-3, -1}, {std::cos(pi * 5 / 3), std::sin(pi * 5 / 3)}};
    std::vector<RasterPoint> points;
    for (const auto& rc : order)
        points.push_back({40 * radius[rc[0]] * towards[rc[1]][0] + 200.25,
                          40 * radius[rc[0]] * towards[rc[1]][1] + 200.25});
    for (const auto& rc : order)
        points.push_back({245.0 + 10 * rc[1], 190.0 + 10 * rc[0]});
    std::vector<float> colours = {0, 1, 1, 0, 0, 1, 1, 0};
    const PixelRect clip{-1000, -1000, 1000, 1000};
    TriangleList triangles;
    const std::vector<PatchGridInfo> infos =
        PatchMesh::Build(points, colours, 1, {0, 0}, 16, kIdentity, clip, triangles);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_FALSE(infos[1].mayFold);
    std::vector<PatchGridInfo> folding = infos;
    for (PatchGridInfo& info : folding)
        info.mayFold = true;
    const Ress united = ShadingCoverage::PatchMesh(points, triangles, folding, clip);
    ASSERT_FALSE(united.IsNull());
    EXPECT_TRUE(ShadingCoverage::PatchMesh(points, triangles, infos, clip).Equals(united));
}

} // namespace shadingcoveragetest
