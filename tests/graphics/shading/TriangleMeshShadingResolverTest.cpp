#include "graphics/shading/TriangleMeshShadingResolver.h"
#include "graphics/shading/GourardShadedTriangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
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

TEST(TriangleMeshShadingResolverTest, GapFillingByCoveredCells) {
    // The cells of byte 0 are filled as the marked ones are, whatever their values; a covered
    // cell keeps its value, -1 included. Rows longer than eight cells pass whole words.
    const float x = 99.0f;
    const struct {
        const char* name;
        std::vector<uint8_t> covered;
        std::vector<float> row, filled;
        size_t k;
    } cases[] = {
        {"ends and an inner gap",
         {0, 0, 1, 0, 0, 0, 1, 0, 0},
         {x, x, 10, x, x, x, 50, x, x},
         {10, 10, 10, 20, 30, 40, 50, 50, 50},
         1},
        {"none covered", {0, 0, 0}, {x, x, x, x, x, x}, {0, 0, 0, 0, 0, 0}, 2},
        {"a covered -1 stays", {1, 1, 0, 1}, {-1, 3, x, 7}, {-1, 3, 5, 7}, 1},
        {"two values a cell",
         {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         {0, 8, x, x, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2,  4,
          2, 4, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, 12, 14},
         {0, 8, 1, 6, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4,  2, 4,  2,  4,  2,  4,  2,  4,
          2, 4, 3, 5, 4, 6, 5, 7, 6, 8, 7, 9, 8, 10, 9, 11, 10, 12, 11, 13, 12, 14},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> row = c.row;
        TriangleMeshShadingResolver::FillGaps(row.data(), c.covered.size(), c.k, c.covered.data());
        EXPECT_EQ(row, c.filled);
    }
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

// A mesh given by its triangles' corners, in the order given (not oriented), each corner with
// its own colour of m components: corner i of triangle t takes components (t * 3 + i) * m on.
// Triangle t is of sequence t + 1 but every fourth's 1, or with rising, of t / 2 + 1 (pairs of
// one sequence, none falling).
struct CornerMesh {
    std::vector<RasterPoint> points;
    std::vector<float> colours;
    TriangleList triangles;
    CornerMesh(const std::vector<std::vector<RasterPoint>>& corners, size_t m,
               const std::vector<float>& palette, bool rising = false) {
        for (const std::vector<RasterPoint>& triangle : corners)
            points.insert(points.end(), triangle.begin(), triangle.end());
        for (size_t i = 0; i < points.size() * m; ++i)
            colours.push_back(palette[(i * 7 + i / 5) % palette.size()]);
        for (size_t t = 0; t < corners.size(); ++t) {
            const size_t i = t * 3;
            triangles.push_back(std::make_shared<GourardShadedTriangle>(
                &points[i], &points[i + 1], &points[i + 2], &colours[i * m], &colours[(i + 1) * m],
                &colours[(i + 2) * m],
                rising ? int64_t(t / 2 + 1) : int64_t(t % 4 == 3 ? 1 : t + 1)));
            // Start each in one of the six orders a row's preparation may leave: the corners
            // moved with their slots, the colours staying in slot order.
            static const int32_t kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                                  {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
            GourardShadedTriangle& made = *triangles.back();
            for (size_t j = 0; j < 3; ++j) {
                made.indices[j] = kOrders[t % 6][j];
                made.points[j] = &points[i + size_t(kOrders[t % 6][j])];
            }
        }
    }
};

const std::vector<float> kKernelPalette = {0.0f, 1.0f,   0.25f, 0.7f,     0.123456f, -0.5f,
                                           2.5f, 1e-30f, 0.5f,  0.99999f, 0.3f,      0.0001f};

// Triangles that bring the span loops' cases: every orientation, degenerate ones, slivers,
// spans of a cell and less, corners far past the rows.
std::vector<std::vector<RasterPoint>> KernelShapes() {
    return {
        // Every orientation: corners clockwise and counter-clockwise, the first corner above,
        // below and between the others.
        {{2, 1}, {30, 4}, {12, 28}},
        {{40, 2}, {44, 30}, {70, 12}},
        {{75, 29}, {99, 1}, {80, 14}},
        {{3, 60}, {28, 33}, {25, 58}},
        {{60, 35}, {35, 45}, {90, 62}},
        {{20, 15}, {40, 3}, {10, 35}},
        {{50, 20}, {70, 38}, {55, 5}},
        // Degenerate: collinear, all on one row, one point.
        {{10, 70}, {20, 80}, {30, 90}},
        {{5, 50.5}, {60, 50.5}, {90, 50.5}},
        {{50, 50}, {50, 50}, {50, 50}},
        // Slivers, flat and steep.
        {{0, 40}, {100, 40.02}, {100, 40.05}},
        {{66, 0}, {66.001, 50}, {66, 99}},
        // Spans of one cell and less.
        {{5.2, 0}, {5.6, 10}, {5.4, 20}},
        {{88.1, 60}, {88.9, 61}, {88.5, 99}},
        // Past the row's ends, and over most of it (the later ones win where they overlap).
        {{-40, 20}, {140, 25}, {50, 95}},
        {{-10, -10}, {-5, 120}, {12, 40}},
        // A needle whose left crossing lies a float above a cell's centre, which the division
        // that finds the span's first cell rounds away: that centre is clamped to it.
        {{1.5000000000000002, 0}, {1.5000000000000002, 100}, {1.500000000001, 50}},
        // Corners far beyond the row, a thin band across it.
        {{-3e9, 70.5}, {3e9, 71.5}, {50, 72.25}},
        // Corners on the rows' centres and the cells' centres: rows through a corner and along
        // an edge, a needle whose crossings meet a centre.
        {{20.5, 5.5}, {20.5, 45.5}, {22.5, 25.5}},
        {{30.5, 60.5}, {60.5, 60.5}, {45.5, 90.5}},
    };
}

struct KernelCase {
    const char* name;
    size_t m;      // colour values a vertex
    int32_t k;     // values a cell
    int32_t cell;  // cell size
    int32_t first; // first cell centre
    bool withNaN;
};

const KernelCase kKernelCases[] = {
    {"one component", 1, 1, 1, 0, false},
    {"two components", 2, 2, 1, 0, false},
    {"three", 3, 3, 1, 0, false},
    {"four", 4, 4, 1, 0, false},
    {"five", 5, 5, 1, 0, false},
    {"three, cells of 3", 3, 3, 3, -5, false},
    {"four in cells of 5", 4, 5, 1, 0, false},
    {"three, cells of 2", 3, 2, 2, 1, false},
    {"one value in cells of 3", 1, 3, 1, 0, false},
    {"one with a NaN", 1, 1, 1, 0, true},
    {"four with a NaN", 4, 4, 3, -2, true},
};

// The kernel palette of a case, its fourth value NaN where the case takes one.
std::vector<float> KernelColours(const KernelCase& c) {
    std::vector<float> colours = kKernelPalette;
    if (c.withNaN)
        colours[3] = std::numeric_limits<float>::quiet_NaN();
    return colours;
}

// Row y of count cells of the case from its first centre on, resolved into out (count cells of
// the case's values).
void ResolveKernelRow(TriangleMeshShadingResolver& resolver, const KernelCase& c, int32_t y,
                      int32_t count, std::vector<float>& out) {
    resolver.ResolveRow(y, c.first, c.first + count * c.cell, c.cell, out.data(),
                        out.data() + size_t(count) * size_t(c.k), c.k);
}

// The rows of two bands, the second starting above the first's end: the sweep restarts.
std::vector<int32_t> KernelRows() {
    std::vector<int32_t> rows;
    for (int32_t y = -2; y < 60; ++y)
        rows.push_back(y);
    for (int32_t y = 40; y < 101; ++y)
        rows.push_back(y);
    return rows;
}

// The span switches as the defaults have them at the end of a scope.
struct SpanSwitchScope {
    ~SpanSwitchScope() {
        TriangleMeshShadingResolver::SetClampFreeSpans(true);
        TriangleMeshShadingResolver::SetLinearSpans(true);
        TriangleMeshShadingResolver::SetTrianglePlanes(true);
        TriangleMeshShadingResolver::SetLinearTailLanes(true);
        TriangleMeshShadingResolver::SetLinearCellsByEights(true);
        TriangleMeshShadingResolver::SetUnitCellCrossings(true);
        TriangleMeshShadingResolver::SetSweepInOnePass(true);
        TriangleMeshShadingResolver::SetSweepWritesInPlace(true);
        TriangleMeshShadingResolver::SetShortCoverMarks(true);
        TriangleMeshShadingResolver::SetCrossingCellsInLanes(true);
        TriangleMeshShadingResolver::SetCrossingCellsOfTwo(true);
        TriangleMeshShadingResolver::SetShortSpansByCell(true);
        TriangleMeshShadingResolver::SetRowSpansVex(true);
        TriangleMeshShadingResolver::SetRowSpansByCount(true);
        TriangleMeshShadingResolver::SetBoundedPlaneSpans(true);
        TriangleMeshShadingResolver::SetMergeIntoKept(true);
        TriangleMeshShadingResolver::SetCoverMarkMasks(true);
        TriangleMeshShadingResolver::SetPlaneSpansInRegisters(true);
        TriangleMeshShadingResolver::SetPlaneEdgesKept(true);
        TriangleMeshShadingResolver::SetKeysAsTuples(true);
        TriangleMeshShadingResolver::SetKeysByRadix(true);
        TriangleMeshShadingResolver::SetShortSpansByPairs(true);
        TriangleMeshShadingResolver::SetShortPairsInOneRegister(true);
    }
};

TEST(TriangleMeshShadingResolverTest, SpanKernelsGiveTheValuesOfTheCellByCellLoop) {
    // Two resolvers over one mesh, one colouring each triangle's span by the loop made for its
    // vertex order and component count, one cell by cell through the triangle's weights: the
    // rows agree to the bit, and between them the rows bring the triangles' vertices into all
    // six orders. The loops weight every cell, as the linear spans do not. The bytes that tell
    // the reached cells of short spans are set in place or by a fill call, the gaps filled alike.
    const std::vector<std::vector<RasterPoint>> shapes = KernelShapes();
    SpanSwitchScope restore;
    TriangleMeshShadingResolver::SetLinearSpans(false);
    struct Way {
        bool clampFree;
        bool shortMarks;
        const char* name;
    };
    const Way ways[] = {{true, true, ""},
                        {false, true, ", every centre clamped"},
                        {true, false, ", reached cells marked by a fill call"}};
    for (const Way& way : ways)
        for (const KernelCase& c : kKernelCases) {
            SCOPED_TRACE(std::string(c.name) + way.name);
            const bool clampFree = way.clampFree;
            TriangleMeshShadingResolver::SetShortCoverMarks(way.shortMarks);
            TriangleMeshShadingResolver::SetClampFreeSpans(clampFree);
            const std::vector<float> colours = KernelColours(c);
            CornerMesh a(shapes, c.m, colours);
            CornerMesh b(shapes, c.m, colours);
            TriangleMeshShadingResolver kernels(kIdentity, a.points, a.colours, a.triangles);
            TriangleMeshShadingResolver cells(kIdentity, b.points, b.colours, b.triangles);
            // The reference takes the cell-by-cell loop, sorts its list of triangles anew and marks
            // the cells no triangle reaches.
            cells.SetSpanKernels(false);
            cells.SetOrderedSweep(false);
            cells.SetCoveredCells(false);
            const int32_t count = (100 - c.first) / c.cell + 2;
            const size_t size = size_t(count) * size_t(c.k);
            std::set<std::vector<int32_t>> orders;
            const std::vector<int32_t> rows = KernelRows();
            size_t written = 0;
            for (const int32_t y : rows) {
                std::vector<float> one(size, -7.0f);
                std::vector<float> two(size, -7.0f);
                ResolveKernelRow(kernels, c, y, count, one);
                ResolveKernelRow(cells, c, y, count, two);
                ASSERT_EQ(std::memcmp(one.data(), two.data(), size * sizeof(float)), 0) << y;
                for (const float v : one)
                    written += v != 0.0f && v != -7.0f ? 1 : 0;
                for (const std::shared_ptr<GourardShadedTriangle>& t : a.triangles)
                    orders.insert({t->indices[0], t->indices[1], t->indices[2]});
            }
            EXPECT_EQ(orders.size(), 6u);
            EXPECT_GT(written, size_t(rows.size()) * size_t(count) / 2);
        }
}

TEST(TriangleMeshShadingResolverTest, LinearSpanTailsInLanesGiveTheValuesOfTheCellLoop) {
    // One mesh resolved twice with the linear spans, from the rows' preparation and from the
    // triangles' planes (whose cells are clamped): the last cells of each span, fewer than four,
    // found in the lanes of a step of four give the values the loop over the cells gives, to the
    // bit, NaN included, for spans of every length the shapes' rows cut at cells of one to five.
    // With planes, the cells before the crossings are found in lanes on both sides, or on one
    // side and crossing by crossing on the other.
    const std::vector<std::vector<RasterPoint>> shapes = KernelShapes();
    SpanSwitchScope restore;
    struct Way {
        bool planes;
        bool loopCrossingsInLanes;
        const char* name;
    };
    const Way ways[] = {{true, true, ", planes"},
                        {true, false, ", planes, the loop's crossings one by one"},
                        {false, true, ", rows prepared"}};
    for (const Way& way : ways)
        for (const KernelCase& c : kKernelCases) {
            SCOPED_TRACE(std::string(c.name) + way.name);
            const bool planes = way.planes;
            TriangleMeshShadingResolver::SetTrianglePlanes(planes);
            const std::vector<float> colours = KernelColours(c);
            CornerMesh a(shapes, c.m, colours);
            CornerMesh b(shapes, c.m, colours);
            TriangleMeshShadingResolver lanes(kIdentity, a.points, a.colours, a.triangles);
            TriangleMeshShadingResolver loop(kIdentity, b.points, b.colours, b.triangles);
            const int32_t count = (100 - c.first) / c.cell + 2;
            const size_t size = size_t(count) * size_t(c.k);
            size_t written = 0;
            for (const int32_t y : KernelRows()) {
                std::vector<float> one(size, -7.0f);
                std::vector<float> two(size, -7.0f);
                TriangleMeshShadingResolver::SetLinearTailLanes(true);
                TriangleMeshShadingResolver::SetCrossingCellsInLanes(true);
                ResolveKernelRow(lanes, c, y, count, one);
                TriangleMeshShadingResolver::SetLinearTailLanes(false);
                TriangleMeshShadingResolver::SetCrossingCellsInLanes(way.loopCrossingsInLanes);
                ResolveKernelRow(loop, c, y, count, two);
                ASSERT_EQ(std::memcmp(one.data(), two.data(), size * sizeof(float)), 0) << y;
                for (const float v : one)
                    written += v != 0.0f && v != -7.0f ? 1 : 0;
            }
            EXPECT_GT(written, KernelRows().size() * size_t(count) / 2);
        }
}

TEST(TriangleMeshShadingResolverTest, LinearSpansGiveTheWeightedValuesWithinFloatRounding) {
    // One mesh resolved with the linear spans and with every cell weighted: the cells agree
    // within a few float roundings of the largest colour value, NaN where the other has NaN;
    // spans of many cells (a mesh four hundred cells wide) keep that bound to their ends. A
    // second mesh, of triangles no sound file makes (corners near the double limits,
    // infinite or NaN, slivers far thinner than a cell), paints the same values both ways too.
    const double inf = std::numeric_limits<double>::infinity();
    SpanSwitchScope restore;
    std::vector<std::vector<RasterPoint>> shapes = KernelShapes();
    shapes.push_back({{-5, 2}, {400, 30}, {10, 99}});
    const std::vector<std::vector<RasterPoint>> hostile = {
        {{-1e300, 10}, {1e300, 11}, {50, 90}},      {{-1e18, 20}, {1e18, 20.5}, {-1e18, 21}},
        {{-inf, 30}, {inf, 31}, {50, 50}},          {{std::nan(""), 40}, {300, 41}, {50, 60}},
        {{10, 5}, {300, 5.000001}, {10, 5.000002}}, {{0, 0}, {1e-300, 99}, {400, 99}},
    };
    for (const KernelCase& c : kKernelCases)
        for (const std::vector<std::vector<RasterPoint>>& mesh : {shapes, hostile}) {
            SCOPED_TRACE(std::string(c.name) + (mesh.size() == hostile.size() ? ", hostile" : ""));
            const std::vector<float> colours = KernelColours(c);
            CornerMesh a(mesh, c.m, colours);
            CornerMesh b(mesh, c.m, colours);
            TriangleMeshShadingResolver linear(kIdentity, a.points, a.colours, a.triangles);
            TriangleMeshShadingResolver weighted(kIdentity, b.points, b.colours, b.triangles);
            const int32_t count = (420 - c.first) / c.cell + 2;
            const size_t size = size_t(count) * size_t(c.k);
            size_t differing = 0;
            for (const int32_t y : KernelRows()) {
                std::vector<float> one(size, -7.0f);
                std::vector<float> two(size, -7.0f);
                TriangleMeshShadingResolver::SetLinearSpans(true);
                ResolveKernelRow(linear, c, y, count, one);
                TriangleMeshShadingResolver::SetLinearSpans(false);
                ResolveKernelRow(weighted, c, y, count, two);
                for (size_t i = 0; i < size; ++i) {
                    if (std::isnan(two[i])) {
                        ASSERT_TRUE(std::isnan(one[i])) << "row " << y << ", value " << i;
                        continue;
                    }
                    ASSERT_NEAR(one[i], two[i], 2e-6f) << "row " << y << ", value " << i;
                    differing += one[i] != two[i] ? 1 : 0;
                }
            }
            // The linear spans took cells of their own where they apply.
            if (c.k == int32_t(c.m) && (c.m == 1 || c.m == 3 || c.m == 4))
                EXPECT_GT(differing, 0u);
        }
}

// A grid of columns x rows cells over [x0, x0 + columns * size] x [y0, ...], corners nudged off
// the grid, two triangles a cell sharing their edges, as a tessellated patch gives them.
std::vector<std::vector<RasterPoint>> GridShapes(int32_t columns, int32_t rows, double x0,
                                                 double y0, double size) {
    auto corner = [&](int32_t i, int32_t j) {
        return RasterPoint{x0 + size * i + 0.3 * ((i * 7 + j * 3) % 5),
                           y0 + size * j + 0.2 * ((i * 3 + j) % 4)};
    };
    std::vector<std::vector<RasterPoint>> shapes;
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t i = 0; i < columns; ++i) {
            shapes.push_back({corner(i, j), corner(i, j + 1), corner(i + 1, j)});
            shapes.push_back({corner(i + 1, j + 1), corner(i, j + 1), corner(i + 1, j)});
        }
    return shapes;
}

TEST(TriangleMeshShadingResolverTest, ShortSpansByCellAndKeptMergesGiveTheValuesOfTheWaysBefore) {
    // One mesh resolved twice with the linear spans, a way on in one and off in the other: spans
    // of three or four values a cell shorter than sixteen cells a register a cell against the
    // lanes of steps of four cells; planes of bounded changes unchecked against every plane's
    // span checked; the triangles reached merged into a kept list and sorted without a buffer
    // against inplace_merge and the stable sort; the covered cells of short spans marked by a
    // store or-ed with a mask against the stores their lengths choose; the first values and
    // changes of a bounded plane's short spans found in registers against one by one; the cells
    // of spans of sixteen cells or more in steps of eight cells against steps of four; the
    // crossings of rows of unit cells taken as they are against divided by 1; the sweep's step
    // marking the triangles for the rows' preparation as it goes against in a pass of its own;
    // that step writing the triangles it keeps and reaches into its list in place against made
    // aside;
    // planes written into their slots keeping their halves' edges against made aside and copied;
    // the triangles' keys compared as tuples, and left where in order, against always sorted by
    // the stable sort's comparison; many keys of rising sequences ordered by a radix sort of their
    // rows against by comparisons; short spans two cells a step against one.
    // The rows
    // agree to the bit, NaN included, from the triangles' planes and from the rows' preparation,
    // for the kernels' shapes (overlapping, of sequences out of order, and one of a NaN row) and
    // a grid of small triangles sharing their edges as a patch's, whose spans are of every
    // length from one cell on, alone and with NaN rows among its triangles; a wide triangle drawn
    // first lies under them, so that a cell written past a span's end shows.
    SpanSwitchScope restore;
    std::vector<std::vector<RasterPoint>> shapes = KernelShapes();
    // A NaN row, two more, and at 23 a copy of the first of its sequence (1, as every fourth
    // shape's) and rows: of the pair the first given is kept.
    shapes.push_back({{10, std::nan("")}, {20, 30}, {30, 40}});
    shapes.push_back(shapes[1]);
    shapes.push_back(shapes[2]);
    shapes.push_back(shapes[0]);
    std::vector<std::vector<RasterPoint>> grid = {{{-50, -20}, {500, -10}, {100, 140}}};
    for (const std::vector<RasterPoint>& cell : GridShapes(40, 12, -3.25, -1.5, 8.5))
        grid.push_back(cell);
    // The grid with a NaN row every 37 triangles: more than the sort's insertion sort takes,
    // where its partitions would meet keys that order as no number does.
    std::vector<std::vector<RasterPoint>> nanGrid;
    for (size_t i = 0; i < grid.size(); ++i) {
        if (i % 37 == 5)
            nanGrid.push_back({{double(i), std::nan("")}, {20, std::nan("")}, {30, std::nan("")}});
        nanGrid.push_back(grid[i]);
    }
    // The grid turned over, then pairs of triangles whose first rows are 0 and -0 (the second
    // given later), and pairs of one first row (one sequence, as the pairs of rising sequences
    // share theirs), over the grid: of each such pair the first given is kept, so that a sort
    // that does not keep equal rows in order, or orders -0 before 0, shows. Of rising sequences,
    // many triangles: the keys take the radix sort.
    std::vector<std::vector<RasterPoint>> turned(grid.rbegin(), grid.rend());
    // The pairs from an even index on, each pair of one sequence.
    if (turned.size() % 2 == 1)
        turned.push_back({{300, 90}, {310, 95}, {305, 99}});
    for (const std::vector<RasterPoint>& pair :
         std::vector<std::vector<RasterPoint>>{{{5, 0.0}, {40, 12}, {20, 30}},
                                               {{50, -0.0}, {80, 20}, {60, 35}},
                                               {{5, 10}, {40, 12}, {20, 30}},
                                               {{50, 10}, {80, 20}, {60, 35}},
                                               {{90, -4}, {99, 9}, {70, 20}},
                                               {{91, -4}, {60, 3}, {75, 11}}})
        turned.push_back(pair);
    const struct {
        const char* name;
        std::vector<std::vector<RasterPoint>> shapes;
        bool rising;
    } meshes[] = {{"kernel shapes", shapes, false},
                  {"a grid", grid, false},
                  {"a grid with NaN rows", nanGrid, false},
                  {"a grid turned over, of rising sequences", turned, true}};
    const struct {
        const char* name;
        void (*set)(bool);
    } ways[] = {
        {"short spans by cell", TriangleMeshShadingResolver::SetShortSpansByCell},
        {"row spans in the VEX encoding", TriangleMeshShadingResolver::SetRowSpansVex},
        {"row spans made for their count", TriangleMeshShadingResolver::SetRowSpansByCount},
        {"bounded planes unchecked", TriangleMeshShadingResolver::SetBoundedPlaneSpans},
        {"merges into a kept list", TriangleMeshShadingResolver::SetMergeIntoKept},
        {"cover marks by masks", TriangleMeshShadingResolver::SetCoverMarkMasks},
        {"plane spans in registers", TriangleMeshShadingResolver::SetPlaneSpansInRegisters},
        {"linear cells by eights", TriangleMeshShadingResolver::SetLinearCellsByEights},
        {"crossings of unit cells undivided", TriangleMeshShadingResolver::SetUnitCellCrossings},
        {"crossings of two planes at once", TriangleMeshShadingResolver::SetCrossingCellsOfTwo},
        {"the sweep's step in one pass", TriangleMeshShadingResolver::SetSweepInOnePass},
        {"the sweep's list written in place", TriangleMeshShadingResolver::SetSweepWritesInPlace},
        {"planes in place keeping their edges", TriangleMeshShadingResolver::SetPlaneEdgesKept},
        {"keys as tuples", TriangleMeshShadingResolver::SetKeysAsTuples},
        {"keys by a radix sort", TriangleMeshShadingResolver::SetKeysByRadix},
        {"short spans by pairs", TriangleMeshShadingResolver::SetShortSpansByPairs},
        {"short pairs in one register", TriangleMeshShadingResolver::SetShortPairsInOneRegister},
    };
    for (const auto& way : ways)
        for (const bool planes : {true, false})
            for (const auto& mesh : meshes)
                for (const KernelCase& c : kKernelCases) {
                    SCOPED_TRACE(std::string(way.name) + ", " + c.name + ", " + mesh.name +
                                 (planes ? ", planes" : ", rows prepared"));
                    TriangleMeshShadingResolver::SetTrianglePlanes(planes);
                    const std::vector<float> colours = KernelColours(c);
                    // Each resolver is made with its way as it resolves, as the sort is the
                    // constructor's.
                    CornerMesh a(mesh.shapes, c.m, colours, mesh.rising);
                    CornerMesh b(mesh.shapes, c.m, colours, mesh.rising);
                    way.set(true);
                    TriangleMeshShadingResolver on(kIdentity, a.points, a.colours, a.triangles);
                    way.set(false);
                    TriangleMeshShadingResolver off(kIdentity, b.points, b.colours, b.triangles);
                    const int32_t count = (400 - c.first) / c.cell + 2;
                    const size_t size = size_t(count) * size_t(c.k);
                    size_t written = 0;
                    for (const int32_t y : KernelRows()) {
                        std::vector<float> one(size, -7.0f);
                        std::vector<float> two(size, -7.0f);
                        way.set(true);
                        ResolveKernelRow(on, c, y, count, one);
                        way.set(false);
                        ResolveKernelRow(off, c, y, count, two);
                        ASSERT_EQ(std::memcmp(one.data(), two.data(), size * sizeof(float)), 0)
                            << y;
                        for (const float v : one)
                            written += v != 0.0f && v != -7.0f ? 1 : 0;
                    }
                    way.set(true);
                    EXPECT_GT(written, KernelRows().size() * size_t(count) / 3);
                }
}

TEST(TriangleMeshShadingResolverTest, MeshesInRowOrderButTheirLastGiveTheValuesOfTheSort) {
    // Meshes of 1, 2, 255, 256 and 257 triangles given in the order of their first rows, from
    // negative rows on, of rising sequences or of sequences out of order: as they are, with a
    // wide triangle given last whose first row lies above all others', and all of one first row
    // but that wide one (whose row's bits differ from the others' only where those share theirs,
    // so that a radix sort that leaves out a digit one key does not share shows); and with a wide
    // one last after triangles of far first rows given falling (infinite, near the double limit,
    // the least denormals, -0), those above every row never reached. The keys
    // compared as tuples (left as they are when in order) and ordered by a radix sort, each
    // against the comparisons of the stable sort's order: the same rows to the bit, so that a
    // check of the order that misses a key out of it, or a sort that keeps the keys as given,
    // shows.
    SpanSwitchScope restore;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const KernelCase& c = kKernelCases[3];
    const std::vector<float> colours = KernelColours(c);
    const struct {
        const char* name;
        void (*set)(bool);
    } ways[] = {
        {"keys as tuples", TriangleMeshShadingResolver::SetKeysAsTuples},
        {"keys by a radix sort", TriangleMeshShadingResolver::SetKeysByRadix},
    };
    for (const auto& way : ways)
        for (const size_t n : {size_t(1), size_t(2), size_t(255), size_t(256), size_t(257)})
            for (const char* arrangement :
                 {"in order", "a wide one last", "of one row", "far rows first"})
                for (const bool rising : {true, false}) {
                    SCOPED_TRACE(std::string(way.name) + ", " + std::to_string(n) + " triangles, " +
                                 arrangement +
                                 (rising ? ", rising sequences" : ", sequences out of order"));
                    const bool wideLast = arrangement[0] != 'i';
                    const bool oneRow = arrangement[0] == 'o';
                    std::vector<std::vector<RasterPoint>> shapes;
                    const double kFar[] = {kInfinity, 1e300,  5e-324,    -0.0,
                                           -5e-324,   -1e300, -kInfinity};
                    for (size_t i = 0; i + (wideLast ? 1 : 0) < n; ++i) {
                        const double x = double((i * 37) % 300);
                        if (arrangement[0] == 'f' && i < 7) {
                            const double f = kFar[i];
                            if (f > 1.0)
                                shapes.push_back({{x, f}, {x + 30, f}, {x + 10, f}});
                            else
                                shapes.push_back({{x, f}, {x + 30, 2}, {x + 10, 6}});
                            continue;
                        }
                        const double y = oneRow ? 10.0 : -1.75 + double(i) * (90.0 / double(n));
                        shapes.push_back({{x, y}, {x + 30, y + 2}, {x + 10, y + 6}});
                    }
                    if (wideLast)
                        shapes.push_back({{0, -1.8}, {390, 3}, {200, 95}});
                    CornerMesh a(shapes, c.m, colours, rising);
                    CornerMesh b(shapes, c.m, colours, rising);
                    way.set(true);
                    TriangleMeshShadingResolver on(kIdentity, a.points, a.colours, a.triangles);
                    way.set(false);
                    TriangleMeshShadingResolver off(kIdentity, b.points, b.colours, b.triangles);
                    way.set(true);
                    const int32_t count = (400 - c.first) / c.cell + 2;
                    const size_t size = size_t(count) * size_t(c.k);
                    size_t written = 0;
                    for (const int32_t y : KernelRows()) {
                        std::vector<float> one(size, -7.0f);
                        std::vector<float> two(size, -7.0f);
                        ResolveKernelRow(on, c, y, count, one);
                        ResolveKernelRow(off, c, y, count, two);
                        ASSERT_EQ(std::memcmp(one.data(), two.data(), size * sizeof(float)), 0)
                            << y;
                        for (const float v : one)
                            written += v != 0.0f && v != -7.0f ? 1 : 0;
                    }
                    EXPECT_GT(written, size_t(0));
                }
}

TEST(TriangleMeshShadingResolverTest, RowSpanSwitchesChangedBetweenRowsGiveTheValuesOfOneWay) {
    // One resolver whose switches of a row's spans (the VEX code, that code made for the count,
    // those it reads once a row, short spans by pairs, and planes keeping their edges, which
    // the planes set up on one row keep for the next) change from row to row, in turns of one, two
    // and three rows, against one that keeps them all on: every row the same to the bit, for a grid
    // of small triangles over a wide one and every kernel case, so that nothing one way leaves from
    // a row is taken by the other on the next.
    SpanSwitchScope restore;
    std::vector<std::vector<RasterPoint>> grid = {{{-50, -20}, {500, -10}, {100, 140}}};
    for (const std::vector<RasterPoint>& cell : GridShapes(40, 12, -3.25, -1.5, 8.5))
        grid.push_back(cell);
    void (*const switches[])(bool) = {
        TriangleMeshShadingResolver::SetRowSpansVex,
        TriangleMeshShadingResolver::SetRowSpansByCount,
        TriangleMeshShadingResolver::SetPlaneSpansInRegisters,
        TriangleMeshShadingResolver::SetShortSpansByCell,
        TriangleMeshShadingResolver::SetBoundedPlaneSpans,
        TriangleMeshShadingResolver::SetCoverMarkMasks,
        TriangleMeshShadingResolver::SetShortCoverMarks,
        TriangleMeshShadingResolver::SetShortSpansByPairs,
        TriangleMeshShadingResolver::SetPlaneEdgesKept,
        TriangleMeshShadingResolver::SetShortPairsInOneRegister,
    };
    const size_t kSwitches = sizeof(switches) / sizeof(switches[0]);
    auto setAll = [&](size_t row) {
        for (size_t i = 0; i != kSwitches; ++i)
            switches[i]((row / (1 + i % 3) + i) % 2 == 0);
    };
    for (const KernelCase& c : kKernelCases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> colours = KernelColours(c);
        CornerMesh a(grid, c.m, colours);
        CornerMesh b(grid, c.m, colours);
        TriangleMeshShadingResolver changing(kIdentity, a.points, a.colours, a.triangles);
        TriangleMeshShadingResolver kept(kIdentity, b.points, b.colours, b.triangles);
        const int32_t count = (400 - c.first) / c.cell + 2;
        const size_t size = size_t(count) * size_t(c.k);
        size_t row = 0;
        for (const int32_t y : KernelRows()) {
            std::vector<float> one(size, -7.0f);
            std::vector<float> two(size, -7.0f);
            setAll(row++);
            ResolveKernelRow(changing, c, y, count, one);
            for (auto set : switches)
                set(true);
            ResolveKernelRow(kept, c, y, count, two);
            ASSERT_EQ(std::memcmp(one.data(), two.data(), size * sizeof(float)), 0) << y;
        }
    }
}

TEST(TriangleMeshShadingResolverTest, TrianglePlanesGiveTheWeightedValuesWithinFloatRounding) {
    // One mesh resolved three ways: with the triangles' planes set up once, with every row's
    // crossings and weights prepared anew (the linear spans), and with every cell weighted. The
    // planes' cells agree with the weighted ones within a few float roundings of the largest
    // colour, NaN where those are NaN; for other counts of values, which take no planes, they
    // are the linear spans' values to the bit. A grid of small triangles sharing their edges,
    // as a patch's, is resolved as well as the kernels' shapes and hostile corners (which take
    // the rows' preparation, as do triangles of a NaN colour).
    const double inf = std::numeric_limits<double>::infinity();
    SpanSwitchScope restore;
    const std::vector<std::vector<RasterPoint>> hostile = {
        {{-1e300, 10}, {1e300, 11}, {50, 90}},      {{-1e18, 20}, {1e18, 20.5}, {-1e18, 21}},
        {{-inf, 30}, {inf, 31}, {50, 50}},          {{std::nan(""), 40}, {300, 41}, {50, 60}},
        {{10, 5}, {300, 5.000001}, {10, 5.000002}}, {{0, 0}, {1e-300, 99}, {400, 99}},
    };
    const struct {
        const char* name;
        std::vector<std::vector<RasterPoint>> shapes;
    } meshes[] = {
        {"kernel shapes", KernelShapes()},
        {"a grid", GridShapes(12, 9, -3.25, -1.5, 8.5)},
        {"hostile", hostile},
    };
    for (const KernelCase& c : kKernelCases) {
        const bool applies = c.k == int32_t(c.m) && (c.m == 1 || c.m == 3 || c.m == 4);
        // Cells whose values the planes and the linear spans round apart: the planes were taken.
        size_t apart = 0;
        for (const auto& mesh : meshes) {
            SCOPED_TRACE(std::string(c.name) + ", " + mesh.name);
            const std::vector<float> colours = KernelColours(c);
            CornerMesh a(mesh.shapes, c.m, colours);
            CornerMesh b(mesh.shapes, c.m, colours);
            CornerMesh d(mesh.shapes, c.m, colours);
            TriangleMeshShadingResolver planes(kIdentity, a.points, a.colours, a.triangles);
            TriangleMeshShadingResolver linear(kIdentity, b.points, b.colours, b.triangles);
            TriangleMeshShadingResolver weighted(kIdentity, d.points, d.colours, d.triangles);
            const int32_t count = (420 - c.first) / c.cell + 2;
            const size_t size = size_t(count) * size_t(c.k);
            for (const int32_t y : KernelRows()) {
                std::vector<float> one(size, -7.0f), two(size, -7.0f), three(size, -7.0f);
                TriangleMeshShadingResolver::SetTrianglePlanes(true);
                TriangleMeshShadingResolver::SetLinearSpans(true);
                ResolveKernelRow(planes, c, y, count, one);
                TriangleMeshShadingResolver::SetTrianglePlanes(false);
                ResolveKernelRow(linear, c, y, count, two);
                TriangleMeshShadingResolver::SetLinearSpans(false);
                ResolveKernelRow(weighted, c, y, count, three);
                for (size_t i = 0; i < size; ++i) {
                    if (std::isnan(three[i])) {
                        ASSERT_TRUE(std::isnan(one[i])) << "row " << y << ", value " << i;
                        continue;
                    }
                    ASSERT_NEAR(one[i], three[i], 2e-6f) << "row " << y << ", value " << i;
                    apart += std::memcmp(&one[i], &two[i], sizeof(float)) != 0 ? 1 : 0;
                }
                if (!applies)
                    ASSERT_EQ(std::memcmp(one.data(), two.data(), size * sizeof(float)), 0)
                        << "row " << y;
            }
        }
        SCOPED_TRACE(c.name);
        if (applies)
            EXPECT_GT(apart, 0u);
    }
}

TEST(TriangleMeshShadingResolverTest, TrianglePlanesKeepCellsWithinTheirTrianglesColours) {
    // Each triangle alone, of colours of one, three and four components in several orders: the
    // cells its colour plane paints, and the gaps filled from them, lie within its corners'
    // least and greatest colour of each component, where the plane's float roundings pass them
    // (spans of hundreds of cells that end a hair before a corner on a row's centre, whose
    // colour the last cell's is within less than those roundings). Colours of both signs and of
    // magnitudes far apart (as Lab's or a Decode's are) round by more than their least or greatest
    // corner's last place, in spans long enough for steps of eight cells as in shorter ones.
    // Rows the triangle leaves uncovered, zero throughout as the weighted cells show them (no
    // colour is zero), are passed over.
    SpanSwitchScope restore;
    std::vector<std::vector<RasterPoint>> shapes = KernelShapes();
    for (const std::vector<RasterPoint>& cell : GridShapes(3, 2, 0.5, 0.5, 33.0))
        shapes.push_back(cell);
    shapes.push_back({{0.5, 0.5}, {400.5, 40.5}, {0.5, 80.5}});
    shapes.push_back({{400.5, 0.5}, {0.5, 60.5}, {300.5, 99.5}});
    shapes.push_back({{10.5, 0.5}, {410.5, 0.5}, {200.5, 98.5}});
    // Spans of a multiple of eight cells that end a hair before a corner on a row's centre: the
    // cell nearest the corner lies in a whole step of eight cells, not in a step's tail.
    for (const double cells : {16.0, 24.0, 32.0, 64.0, 136.0, 400.0})
        shapes.push_back({{0.5, 0.5}, {cells - 0.5 + 1e-6, 40.5}, {0.5, 80.5}});
    std::mt19937 random(43);
    std::uniform_int_distribution<int32_t> column(0, 400), row(0, 99);
    for (int32_t i = 0; i < 120; ++i)
        shapes.push_back({{column(random) + 0.5, row(random) + 0.5},
                          {column(random) + 0.5 + 1e-6, row(random) + 0.5},
                          {column(random) + 0.5, row(random) + 0.5}});
    const struct {
        const char* name;
        std::vector<float> colours;
    } palettes[] = {
        {"within 0 ... 1", {0.1f, 0.9f, 0.3f, 0.7f, 1.0f, 0.123456f, 0.99999f, 0.0001f}},
        {"of both signs", {-0.9f, 0.0001f, 0.3f, -100.0f, 1e-5f, 0.75f, -0.5f, 2.5f}},
    };
    size_t checked = 0;
    for (const auto& [name, palette] : palettes)
        for (const size_t m : {size_t(1), size_t(3), size_t(4)})
            for (size_t order = 0; order < 2; ++order)
                for (size_t t = 0; t < shapes.size(); ++t) {
                    SCOPED_TRACE(std::string(name) + ", " + std::to_string(m) +
                                 " components, order " + std::to_string(order) + ", triangle " +
                                 std::to_string(t));
                    std::vector<float> colours;
                    for (size_t corner = 0; corner < 3; ++corner)
                        for (size_t i = 0; i < m; ++i)
                            colours.push_back(
                                palette[(order * 3 + corner * 5 + i) % palette.size()]);
                    std::vector<float> low(m), high(m);
                    for (size_t i = 0; i < m; ++i) {
                        low[i] = std::min({colours[i], colours[m + i], colours[2 * m + i]});
                        high[i] = std::max({colours[i], colours[m + i], colours[2 * m + i]});
                    }
                    CornerMesh a({shapes[t]}, m, {0.5f});
                    CornerMesh b({shapes[t]}, m, {0.5f});
                    a.colours = colours;
                    b.colours = colours;
                    for (CornerMesh* mesh : {&a, &b})
                        for (size_t j = 0; j < 3; ++j)
                            mesh->triangles[0]->colours[j] = &mesh->colours[j * m];
                    TriangleMeshShadingResolver planes(kIdentity, a.points, a.colours, a.triangles);
                    TriangleMeshShadingResolver weighted(kIdentity, b.points, b.colours,
                                                         b.triangles);
                    const size_t size = 420 * m;
                    const int32_t top =
                        int32_t(std::max(0.0, std::floor(a.triangles[0]->LowestY())));
                    const int32_t bottom =
                        int32_t(std::min(100.0, std::ceil(a.triangles[0]->HighestY())));
                    for (int32_t y = top; y < bottom; ++y) {
                        std::vector<float> one(size, -7.0f), two(size, -7.0f);
                        TriangleMeshShadingResolver::SetLinearSpans(true);
                        planes.ResolveRow(y, 0, 420, 1, one.data(), one.data() + size, int32_t(m));
                        TriangleMeshShadingResolver::SetLinearSpans(false);
                        weighted.ResolveRow(y, 0, 420, 1, two.data(), two.data() + size,
                                            int32_t(m));
                        if (std::all_of(two.begin(), two.end(), [](float v) { return v == 0.0f; }))
                            continue;
                        for (size_t v = 0; v < size; ++v)
                            ASSERT_TRUE(one[v] >= low[v % m] && one[v] <= high[v % m])
                                << "row " << y << ", value " << v << ": " << one[v] << " beyond "
                                << low[v % m] << " ... " << high[v % m];
                        ++checked;
                    }
                }
    EXPECT_GT(checked, 2000u);
}

// A mesh whose colours are converted after the sweep has reached a triangle (one above the first
// row, reached as the resolver is made): its spans take the converted colours, of another count
// of components, as the weighted cells do.
TEST(TriangleMeshShadingResolverTest, ConvertedColoursReachTheTrianglesAlreadySwept) {
    struct Spread : ColourConverter {
        void Convert(std::vector<float>& colours) override {
            std::vector<float> out;
            for (float c : colours)
                out.insert(out.end(), {c, 1.0f - c, 0.5f * c});
            colours = out;
        }
    };
    SpanSwitchScope restore;
    for (const bool linear : {true, false}) {
        SCOPED_TRACE(linear ? "linear spans" : "weighted cells");
        TriangleMeshShadingResolver::SetLinearSpans(linear);
        std::vector<RasterPoint> points = {{0, -20}, {60, -20}, {0, 40}};
        std::vector<float> colours = {0.0f, 1.0f, 0.5f};
        TriangleList triangles;
        triangles.push_back(MakeOrientedTriangle(&points[0], &points[1], &points[2], &colours[0],
                                                 &colours[1], &colours[2], 1));
        TriangleMeshShadingResolver resolver(kIdentity, std::move(points), std::move(colours),
                                             triangles);
        Spread spread;
        ASSERT_TRUE(resolver.ConvertColours(spread));
        ASSERT_EQ(resolver.ValuesPerVertex(), 3);
        for (const int32_t y : {0, 9, 30}) {
            std::vector<float> row(3 * 30, -7.0f);
            resolver.ResolveRow(y, 0, 30, 1, row.data(), row.data() + row.size(), 3);
            // At (x, y) the colour is x / 60 + (y + 20) / 120, within the triangle.
            for (int32_t x = 0; x < 30 && x + 0.5 < 60.0 - (y + 20.5); ++x) {
                const float c = float((x + 0.5) / 60.0 + (y + 20.5) / 120.0);
                EXPECT_NEAR(row[size_t(x) * 3], c, 1e-5f) << "row " << y << ", cell " << x;
                EXPECT_NEAR(row[size_t(x) * 3 + 1], 1.0f - c, 1e-5f)
                    << "row " << y << ", cell " << x;
                EXPECT_NEAR(row[size_t(x) * 3 + 2], 0.5f * c, 1e-5f)
                    << "row " << y << ", cell " << x;
            }
        }
    }
}

TEST(TriangleMeshShadingResolverTest, LinearSpansKeepColoursNearTheFloatLimits) {
    // Wide triangles whose corners take colours near the float limits of both signs, or
    // infinite: where a cell-by-cell value is finite the linear spans' value is too, within
    // float rounding of the largest colour; elsewhere (all cells, for an infinite corner) they
    // are the same values.
    const float inf = std::numeric_limits<float>::infinity();
    const float top = std::numeric_limits<float>::max();
    const struct {
        const char* name;
        std::vector<float> corners; // a colour a corner, repeated for each component
    } cases[] = {
        {"3e38 apart both ways", {3e38f, -3e38f, 3e38f}},
        {"the largest floats", {top, -top, -top}},
        {"1e38 apart", {1e38f, -1e38f, 0.0f}},
        {"an infinite corner", {inf, 0.5f, 0.0f}},
        {"infinite corners of both signs", {inf, -inf, 1.0f}},
    };
    SpanSwitchScope restore;
    for (const size_t m : {size_t(1), size_t(3), size_t(4)})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(m) + " components");
            std::vector<float> colours;
            for (size_t corner = 0; corner < 6; ++corner)
                for (size_t i = 0; i < m; ++i)
                    colours.push_back(c.corners[(corner + i) % 3]);
            // One triangle wide along the rows, one tall across them.
            CornerMesh mesh({{{0, 0}, {400, 3}, {2, 60}}, {{300, 10}, {390, 62}, {-20, 64}}}, m,
                            {0.0f});
            mesh.colours = colours;
            for (size_t t = 0; t < mesh.triangles.size(); ++t)
                for (size_t j = 0; j < 3; ++j)
                    mesh.triangles[t]->colours[j] = &mesh.colours[(t * 3 + j) * m];
            TriangleMeshShadingResolver resolver(kIdentity, mesh.points, mesh.colours,
                                                 mesh.triangles);
            const size_t size = 400 * m;
            size_t finite = 0;
            for (int32_t y = 0; y < 64; ++y) {
                std::vector<float> one(size, -7.0f);
                std::vector<float> two(size, -7.0f);
                TriangleMeshShadingResolver::SetLinearSpans(true);
                resolver.ResolveRow(y, 0, 400, 1, one.data(), one.data() + size, int32_t(m));
                TriangleMeshShadingResolver::SetLinearSpans(false);
                resolver.ResolveRow(y, 0, 400, 1, two.data(), two.data() + size, int32_t(m));
                for (size_t i = 0; i < size; ++i) {
                    if (!std::isfinite(two[i])) {
                        ASSERT_TRUE(std::isnan(two[i]) ? std::isnan(one[i]) : one[i] == two[i])
                            << "row " << y << ", value " << i << ": " << one[i];
                        continue;
                    }
                    ++finite;
                    ASSERT_TRUE(std::isfinite(one[i])) << "row " << y << ", value " << i;
                    ASSERT_NEAR(one[i] / 1e38f, two[i] / 1e38f, 1e-5f)
                        << "row " << y << ", value " << i;
                }
            }
            if (std::isfinite(c.corners[0]))
                EXPECT_GT(finite, 0u);
        }
}

} // namespace trianglemeshshadingresolvertest
