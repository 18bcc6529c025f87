#include "graphics/shading/Shading.h"

#include "graphics/functions/Exception.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/shading/ColourValue.h"
#include "graphics/shading/FunctionFactory.h"
#include "graphics/shading/ShadingImpl.h"
#include "graphics/shading/ShadingMeshRecords.h"
#include "graphics/shading/TriangleMeshShadingResolver.h"
#include "model/elements/GOShadingResource.h"
#include "pdf/objects/GAString.h"
#include "tests/model/resources/ShadingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace shadingtest {

using namespace GraphicsTools;
using Private::RasterPoint;

const double kIdentity[6] = {1, 0, 0, 1, 0, 0};

TEST(ShadingRunsTest, ComponentMatching) {
    struct Case {
        float p, q, t;
        bool match;
    };
    const Case cases[] = {
        {0.001f, 0.0015f, 0.004f, true}, {0.0001f, 0.0009f, 0.004f, false},
        {0.5f, 0.5039f, 0.004f, true},   {0.5f, 0.505f, 0.004f, false},
        {0.0f, 0.0004f, 0.004f, true}, // below t / 8
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadingImpl::ComponentsMatch(c.p, c.q, c.t), c.match) << c.p << " " << c.q;
}

TEST(ShadingRunsTest, ToleranceClampedAndCellSizeAtLeastOne) {
    const PixelRect rect{0, 0, 10, 10};
    EXPECT_EQ(ShadingImpl(1, {}, kIdentity, rect, 1, 0.0f).Tolerance(), 0.000244140625f);
    EXPECT_EQ(ShadingImpl(1, {}, kIdentity, rect, 1, 1.0f).Tolerance(), 0.25f);
    EXPECT_EQ(ShadingImpl(1, {}, kIdentity, rect, 0, 0.01f).CellSize(), 1);
}

TEST(ShadingRunsTest, RunsOfASpan) {
    // An axial ramp over x from 0 to 16 in one gray component: every cell of 4 pixels differs.
    Shading shading(1, {{0.0f, 1.0f}}, kIdentity, PixelRect{0, 0, 16, 4}, 4, 0.001f);
    shading.Impl().BuildAxial({0, 0}, {16, 0}, 0, 1, false, false);
    ColourValue out;
    shading.GetColourRuns(out, 0, 5, 14);
    EXPECT_EQ(out.runLengths, std::vector<int32_t>({3, 4, 2}));
    ASSERT_EQ(out.n, 1);
    ASSERT_EQ(out.components.size(), 3u);
    // Cell centres 6, 10, 14 (the span's cells start at 4, 8, 12).
    EXPECT_NEAR(out.components[0], 6.0 / 16, 1e-6);
    EXPECT_NEAR(out.components[2], 14.0 / 16, 1e-6);
    EXPECT_TRUE(out.IsValid());

    // Constant: one run over 100 pixels.
    Shading flat(1, {{0.0f, 1.0f}}, kIdentity, PixelRect{0, 0, 100, 1}, 1, 0.01f);
    flat.Impl().BuildAxial({0, 0}, {0, 0}, 0, 0.5, false, false);
    flat.GetColourRuns(out, 0, 0, 100);
    EXPECT_EQ(out.runLengths, std::vector<int32_t>({100}));

    // Values above the range are clamped; one three-output function gives n = 3.
    Shading clamped(1, {{0.0f, 1.0f}}, kIdentity, PixelRect{0, 0, 4, 1}, 1, 0.01f);
    clamped.Impl().BuildAxial({0, 0}, {0, 0}, 0, 1.2, false, false);
    clamped.GetColourRuns(out, 0, 0, 4);
    EXPECT_EQ(out.components, std::vector<float>({1.0f}));
}

// The colours of each pixel of a span, from its runs; cell lengths are divided by the cell.
std::vector<float> PixelColours(const ColourValue& runs, int32_t cell) {
    std::vector<float> out;
    const size_t n = size_t(runs.n);
    for (size_t r = 0; r < runs.runLengths.size(); ++r) {
        EXPECT_EQ(runs.runLengths[r] % cell, 0) << r;
        for (int32_t p = 0; p < runs.runLengths[r] / cell; ++p)
            out.insert(out.end(), runs.components.begin() + std::ptrdiff_t(r * n),
                       runs.components.begin() + std::ptrdiff_t(r * n + n));
    }
    return out;
}

TEST(ShadingRunsTest, CellsOfThreeFinePixelsTakeThePixelCentres) {
    // Pixels of one unit and fine pixels of a third, each matrix half a pixel back: the cell of
    // fine pixels 3X to 3X + 2 on fine row 3Y + 1 holds the colour at the centre of pixel (X, Y).
    // The ramps change by a thirtieth a pixel, so a cell sampled a fine pixel off shows.
    const double coarse[6] = {1, 0, 0, 1, -0.5, -0.5};
    const double fine[6] = {3, 0, 0, 3, -0.5, -0.5};
    for (const bool radial : {false, true}) {
        SCOPED_TRACE(radial ? "radial" : "axial");
        Shading one(1, {{0.0f, 1.0f}}, coarse, PixelRect{0, 0, 40, 12}, 1, 0.0f);
        Shading three(1, {{0.0f, 1.0f}}, fine, PixelRect{0, 0, 120, 36}, 3, 0.0f);
        for (Shading* s : {&one, &three}) {
            if (radial)
                s->Impl().BuildRadial({20, 6}, {20, 6}, 0, 30, 0, 1, true, true);
            else
                s->Impl().BuildAxial({0, 0}, {30, 10}, 0, 1, true, true);
        }
        for (int32_t y = 0; y < 12; ++y) {
            SCOPED_TRACE(y);
            ColourValue a;
            ColourValue b;
            one.GetColourRuns(a, y, 3, 37);
            three.GetColourRuns(b, 3 * y + 1, 9, 111);
            const std::vector<float> pixels = PixelColours(a, 1);
            const std::vector<float> cells = PixelColours(b, 3);
            ASSERT_EQ(pixels.size(), 34u);
            ASSERT_EQ(cells.size(), pixels.size());
            for (size_t x = 0; x < pixels.size(); ++x)
                EXPECT_NEAR(cells[x], pixels[x], 1e-5) << x;
        }
    }
}

TEST(ShadingRunsTest, ValidityOfColourValues) {
    ColourValue v;
    EXPECT_TRUE(v.IsValid());
    v.components = {0.2f, 0.4f, 0.6f};
    v.runLengths = {5};
    v.n = 3;
    EXPECT_TRUE(v.IsValid());
    ColourValue negative = v;
    negative.runLengths = {-1};
    ColourValue high = v;
    high.components[1] = 1.5f;
    ColourValue two = v;
    two.n = 2;
    for (const ColourValue* bad : {&negative, &high, &two})
        EXPECT_FALSE(bad->IsValid());
}

TEST(ShadingRunsTest, MatchingIntervalsHoldOnlyMatchingValues) {
    // Both ends match p, and so does every value between (the matching values form an
    // interval); the interval reaches nearly as far as the matches do. A p that is not finite
    // matches nothing.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float t : {0.000244140625f, 1.0f / 255, 0.05f, 0.25f}) {
        for (const float p : {0.0f, -0.0f, 1.0f, 0.5f, 0.001f, 1e-30f, -0.002f, -3.0f, 250.0f,
                              t / 3, t * 7, 1e20f}) {
            SCOPED_TRACE(std::to_string(p) + " under " + std::to_string(t));
            float lowest = 0;
            float highest = 0;
            ShadingImpl::MatchingInterval(p, t, lowest, highest);
            ASSERT_LE(lowest, p);
            ASSERT_GE(highest, p);
            for (int32_t i = 0; i <= 64; ++i) {
                const float q = lowest + (highest - lowest) * (float(i) / 64);
                EXPECT_TRUE(ShadingImpl::ComponentsMatch(p, q, t)) << q;
            }
            // A hundredth of t beyond either end does not match, but for values so large that
            // only p itself matches.
            const float reach = std::max(t / 100, std::fabs(p) * 1e-6f);
            EXPECT_FALSE(ShadingImpl::ComponentsMatch(p, highest + reach, t)) << highest;
            EXPECT_FALSE(ShadingImpl::ComponentsMatch(p, lowest - reach, t)) << lowest;
        }
        for (const float p : {inf, -inf, nan}) {
            float lowest = 0;
            float highest = 0;
            ShadingImpl::MatchingInterval(p, t, lowest, highest);
            EXPECT_GT(lowest, highest) << p;
        }
    }
}

TEST(ShadingRunsTest, PlainRowsGiveTheRunsOfTheGeneralCompression) {
    // Lattice meshes of plain colours, cut into runs by the interval scan and by the general
    // compression: the runs agree to the bit. Ramps shallow (long runs) and steep (short ones),
    // values beyond the ranges (clamped), reversed and narrow ranges, values near 0 (where the
    // factor of 2 decides), a NaN vertex, cells of 1 and 3 pixels and spans not on cell
    // boundaries; two components take the general compression either way.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        size_t n;
        std::vector<std::pair<float, float>> ranges;
        float tolerance;
        int32_t cell;
        // Per column of vertices, the first component of the top and the bottom vertex; the
        // others are spread from them, or (crossing) every other one falls as the first rises.
        // With a drifting component, that one takes these values and the others stay at 0.5.
        std::vector<float> top, bottom;
        bool crossing = false;
        int drifting = -1;
    };
    const std::vector<float> shallowTop = {0.1f, 0.12f, 0.11f, 0.14f, 0.135f};
    const std::vector<float> shallowBottom = {0.12f, 0.1f, 0.13f, 0.115f, 0.14f};
    const std::vector<float> steepTop = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f};
    const std::vector<float> steepBottom = {1.0f, 0.0f, 0.5f, 0.5f, 1.0f, 0.2f, 0.9f, 0.0f, 0.1f};
    const std::vector<float> wide = {-0.5f, 1.5f, -0.2f, 2.0f, 0.5f, 1.2f};
    const std::vector<float> small = {0.0f, 0.001f, 0.0f, 0.004f, 0.0005f, 0.002f};
    const std::vector<float> levelTop = {0.47f, 0.53f, 0.49f, 0.52f, 0.5f};
    const std::vector<float> levelBottom = {0.53f, 0.48f, 0.51f, 0.5f, 0.46f};
    const std::vector<std::pair<float, float>> unit(4, {0.0f, 1.0f});
    const std::vector<std::pair<float, float>> narrow(4, {0.2f, 0.4f});
    const std::vector<std::pair<float, float>> reversed(4, {0.8f, 0.1f});
    // A range of its own for each component, as a Lab space has.
    const std::vector<std::pair<float, float>> mixed = {
        {0.0f, 1.0f}, {0.2f, 0.6f}, {-1.0f, 0.4f}, {0.1f, 0.9f}};
    std::vector<Case> cases = {
        {"gray shallow", 1, unit, 1.0f / 255, 1, shallowTop, shallowBottom},
        {"rgb shallow", 3, unit, 1.0f / 255, 1, shallowTop, shallowBottom},
        {"cmyk shallow, cells of 3", 4, unit, 1.0f / 255, 3, shallowTop, shallowBottom},
        {"gray steep", 1, unit, 0.000244140625f, 1, steepTop, steepBottom},
        {"rgb steep", 3, unit, 0.01f, 1, steepTop, steepBottom},
        {"cmyk steep", 4, unit, 0.25f, 1, steepTop, steepBottom},
        {"cmyk steep, finely", 4, unit, 0.000244140625f, 1, steepTop, steepBottom},
        {"rgb beyond the ranges", 3, unit, 1.0f / 255, 1, wide, shallowBottom},
        {"cmyk beyond no ranges", 4, {}, 0.05f, 1, wide, steepBottom},
        {"cmyk beyond the ranges", 4, unit, 1.0f / 255, 1, wide, shallowBottom},
        {"cmyk narrow ranges", 4, narrow, 1.0f / 255, 3, wide, shallowBottom},
        {"rgb beyond ranges of their own", 3, mixed, 1.0f / 255, 1, wide, shallowBottom},
        {"cmyk beyond ranges of their own", 4, mixed, 0.01f, 1, wide, steepBottom},
        {"rgb narrow ranges", 3, narrow, 1.0f / 255, 3, wide, steepTop},
        {"gray reversed range", 1, reversed, 1.0f / 255, 1, wide, shallowTop},
        {"rgb reversed ranges", 3, reversed, 1.0f / 255, 1, wide, steepTop},
        {"cmyk reversed ranges", 4, reversed, 0.01f, 1, steepBottom, wide},
        {"rgb near zero", 3, unit, 0.000244140625f, 1, small, small},
        {"gray near zero", 1, {}, 1.0f / 255, 1, small, shallowTop},
        {"two components", 2, unit, 1.0f / 255, 1, shallowTop, steepBottom},
        {"rgb crossing", 3, unit, 1.0f / 255, 1, shallowTop, wide, true},
        {"cmyk crossing", 4, unit, 0.01f, 1, steepBottom, wide, true},
    };
    // One component passing 0.5 where the others stay: its values lie inside the others'
    // intervals past the end of its own, so a cell's component checked against another
    // component's interval carries the run on past its end.
    for (const size_t n : {size_t(3), size_t(4)}) {
        for (int drifting = 0; drifting < int(n); ++drifting)
            cases.push_back({(n == 3 ? "rgb" : "cmyk") + std::string(" level, drifting ") +
                                 std::to_string(drifting),
                             n, unit, 1.0f / 255, 1, drifting % 2 ? levelBottom : levelTop,
                             drifting % 2 ? levelTop : levelBottom, false, drifting});
    }
    size_t singleBlocks = 0;
    // Each mesh as it is, with a NaN vertex and with an infinite one.
    const float infinity = std::numeric_limits<float>::infinity();
    for (const float odd : {0.0f, nan, infinity}) {
        const bool withOdd = odd != 0.0f;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (!withOdd          ? ""
                                   : odd == infinity ? " with an infinity"
                                                     : " with a NaN"));
            const size_t columns = std::min(c.top.size(), c.bottom.size());
            std::vector<RasterPoint> points;
            std::vector<float> colours;
            for (size_t row = 0; row < 2; ++row) {
                for (size_t column = 0; column < columns; ++column) {
                    points.push_back({double(column) * 300.0 / double(columns - 1) - 10.0,
                                      double(row) * 60.0 - 5.0});
                    const float first = (row == 0 ? c.top : c.bottom)[column];
                    for (size_t j = 0; j < c.n; ++j) {
                        if (c.drifting >= 0)
                            colours.push_back(j == size_t(c.drifting) ? first : 0.5f);
                        else
                            colours.push_back(j == 0 ? first
                                              : c.crossing
                                                  ? (j % 2 ? 1.0f - first : first)
                                                  : first * (1.0f - 0.3f * float(j)) + 0.1f);
                    }
                }
            }
            if (withOdd)
                colours[c.n * 2] = odd;
            Shading shading(int32_t(c.n), c.ranges, kIdentity, PixelRect{0, 0, 280, 50}, c.cell,
                            c.tolerance);
            ASSERT_FALSE(
                shading.Impl().BuildLatticeMesh(points, colours, int32_t(columns)).IsNull());
            size_t runs = 0;
            size_t longRuns = 0;
            for (int32_t y = 0; y < 50; y += 7) {
                // Whole rows, parts of them, and spans of a few cells at the row's ends.
                const int32_t e = 280;
                const int32_t s = c.cell;
                for (const auto& span :
                     {std::make_pair(0, e), std::make_pair(4, 275), std::make_pair(100, 101),
                      std::make_pair(31, 95), std::make_pair(e - 5 * s, e),
                      std::make_pair(e - 7 * s - 1, e), std::make_pair(e - 9 * s, e),
                      std::make_pair(0, 6 * s)}) {
                    SCOPED_TRACE(std::to_string(y) + ": " + std::to_string(span.first));
                    // The interval scan with its blocks of single cells and its runs in
                    // lanes, without either, and the general compression.
                    const struct {
                        const char* name;
                        bool intervals, blocks, lanes;
                    } ways[] = {{"fast", true, true, true},
                                {"cell by cell", true, false, true},
                                {"by components", true, true, false},
                                {"neither", true, false, false},
                                {"general", false, false, false}};
                    ColourValue fast;
                    for (const auto& way : ways) {
                        SCOPED_TRACE(way.name);
                        shading.Impl().SetRunIntervals(way.intervals);
                        shading.Impl().SetSingleCellBlocks(way.blocks);
                        shading.Impl().SetRunLanes(way.lanes);
                        ColourValue other;
                        shading.GetColourRuns(other, y, span.first, span.second);
                        if (&way == ways) {
                            fast = other;
                            continue;
                        }
                        EXPECT_EQ(fast.runLengths, other.runLengths);
                        ASSERT_EQ(fast.components.size(), other.components.size());
                        EXPECT_EQ(std::memcmp(fast.components.data(), other.components.data(),
                                              fast.components.size() * sizeof(float)),
                                  0);
                    }
                    shading.Impl().SetRunIntervals(true);
                    shading.Impl().SetSingleCellBlocks(true);
                    shading.Impl().SetRunLanes(true);
                    // Four runs of one cell in a row: a block of them (where they lie in the
                    // row's inner cells).
                    size_t single = 0;
                    for (const int32_t length : fast.runLengths) {
                        longRuns += length >= 12 * c.cell ? 1 : 0;
                        single = length == c.cell ? single + 1 : 0;
                        singleBlocks += single == 4 ? 1 : 0;
                    }
                    runs += fast.runLengths.size();
                }
            }
            EXPECT_GT(runs, 8u * 4u);
            // Runs that go on past their first cells, whose cells are taken by the intervals.
            EXPECT_GT(longRuns, 8u) << runs;
        }
    }
    // The steep rows under the finest tolerances hold stretches of runs of one cell.
    EXPECT_GT(singleBlocks, 100u);
}

// The cells of a stretch of a lattice mesh of plain colours, clamped (ComputeCellColours) and as
// they resolve (ResolvedCellColours), against the colour each cell takes as a run of its own: the
// clamped colours are those to the bit, and the resolved ones clamp to them, given only where every
// range holds 0 ... 1. Ranges of the unit, wide, narrow, reversed, of their own and fewer than the
// components, values beyond them, NaN and infinite vertices, cells of 1 and 3 pixels, stretches of
// fewer cells than a block and of blocks and a tail; stretches off the cells or the rectangle,
// empty or reversed, give nothing.
TEST(ShadingRunsTest, CellColoursAreTheColoursOfRunsOfOneCell) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    using Ranges = std::vector<std::pair<float, float>>;
    struct Case {
        std::string name;
        size_t n;
        Ranges ranges;
        int32_t cell;
        // Whether the resolved colours are given: every range holds 0 ... 1.
        bool resolved;
    };
    const Ranges mixed = {{0.0f, 1.0f}, {0.2f, 0.6f}, {-1.0f, 0.4f}, {0.1f, 0.9f}};
    const Case cases[] = {
        {"gray unit", 1, Ranges(1, {0.0f, 1.0f}), 1, true},
        {"rgb unit", 3, Ranges(3, {0.0f, 1.0f}), 1, true},
        {"cmyk unit", 4, Ranges(4, {0.0f, 1.0f}), 1, true},
        {"rgb unit, cells of 3", 3, Ranges(3, {0.0f, 1.0f}), 3, true},
        {"cmyk no ranges", 4, {}, 1, true},
        {"cmyk two ranges", 4, Ranges(2, {0.2f, 0.4f}), 1, false},
        {"rgb wide", 3, Ranges(3, {-1.0f, 2.0f}), 1, true},
        {"gray narrow", 1, Ranges(1, {0.2f, 0.4f}), 1, false},
        {"rgb narrow", 3, Ranges(3, {0.2f, 0.4f}), 3, false},
        {"cmyk narrow", 4, Ranges(4, {0.2f, 0.4f}), 1, false},
        {"rgb reversed", 3, Ranges(3, {0.8f, 0.1f}), 1, false},
        {"cmyk of their own", 4, mixed, 1, false},
        {"rgb one short of the unit", 3, {{0.0f, 1.0f}, {0.0f, 0.999f}, {0.0f, 1.0f}}, 1, false},
        {"rgb a NaN range", 3, {{0.0f, 1.0f}, {nan, 1.0f}, {0.0f, 1.0f}}, 1, false},
    };
    // A clamp of the test's own, as a cell's colour in a run of its own takes it.
    auto clamp = [](const Ranges& ranges, size_t j, float c) {
        if (j >= ranges.size())
            return c;
        return ranges[j].first > c ? ranges[j].first
                                   : (ranges[j].second < c ? ranges[j].second : c);
    };
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; };
    const std::vector<float> top = {-0.5f, 1.5f, 0.3f, -0.2f, 2.0f, 0.5f, 1.2f, 0.05f, 0.95f};
    const std::vector<float> bottom = {1.0f, 0.0f, 0.5f, 0.35f, 1.0f, 0.2f, 0.9f, -3.0f, 0.1f};
    const size_t columns = top.size();
    const float t = 0.000244140625f;
    size_t allFirstCells = 0;
    size_t allCells = 0;
    for (const float odd : {0.0f, nan, infinity, -infinity}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " with " + std::to_string(odd));
            std::vector<RasterPoint> points;
            std::vector<float> colours;
            for (size_t row = 0; row < 2; ++row) {
                for (size_t column = 0; column < columns; ++column) {
                    points.push_back({double(column) * 300.0 / double(columns - 1) - 10.0,
                                      double(row) * 60.0 - 5.0});
                    const float first = (row == 0 ? top : bottom)[column];
                    for (size_t j = 0; j < c.n; ++j)
                        colours.push_back(j % 2 ? 1.0f - first : first * (1.0f - 0.2f * float(j)));
                }
            }
            if (odd != 0.0f)
                colours[c.n * 3 + 1 % c.n] = odd;
            const int32_t e = 279;
            Shading shading(int32_t(c.n), c.ranges, kIdentity, PixelRect{0, 0, e, 50}, c.cell, t);
            ShadingImpl& impl = shading.Impl();
            ASSERT_FALSE(impl.BuildLatticeMesh(points, colours, int32_t(columns)).IsNull());
            const int32_t s = c.cell;
            size_t outside = 0;
            size_t odds = 0;
            size_t firstCells = 0;
            for (int32_t y = 0; y < 50; y += 7) {
                // The whole row, fewer cells than a block of twelve values, a block and a tail, and
                // one cell (the last of the row).
                for (const auto& span :
                     {std::make_pair(0, e / s * s), std::make_pair(3 * s, 5 * s),
                      std::make_pair(s, 18 * s), std::make_pair(e / s * s - 29 * s, e / s * s),
                      std::make_pair(e / s * s - s, e / s * s)}) {
                    SCOPED_TRACE(std::to_string(y) + ": " + std::to_string(span.first) + " to " +
                                 std::to_string(span.second));
                    const size_t cells = size_t((span.second - span.first) / s);
                    // The runs of the stretch, each of its first cell's colour and the others
                    // within the tolerance of it.
                    ColourValue runs;
                    shading.GetColourRuns(runs, y, span.first, span.second);
                    std::vector<float> expected;
                    std::vector<bool> first;
                    for (size_t r = 0; r < runs.runLengths.size(); ++r) {
                        ASSERT_EQ(runs.runLengths[r] % s, 0);
                        for (int32_t i = 0; i < runs.runLengths[r] / s; ++i) {
                            expected.insert(expected.end(), runs.components.begin() + r * c.n,
                                            runs.components.begin() + (r + 1) * c.n);
                            first.push_back(i == 0);
                        }
                    }
                    ASSERT_EQ(first.size(), cells);
                    const float* clamped = impl.ComputeCellColours(y, span.first, span.second);
                    ASSERT_NE(clamped, nullptr);
                    const std::vector<float> clampedCopy(clamped, clamped + cells * c.n);
                    for (size_t i = 0; i < cells * c.n; ++i) {
                        if (first[i / c.n])
                            EXPECT_TRUE(same(clampedCopy[i], expected[i]))
                                << "value " << i << ": " << clampedCopy[i] << " for "
                                << expected[i];
                        else
                            EXPECT_TRUE(
                                ShadingImpl::ComponentsMatch(expected[i], clampedCopy[i], t))
                                << "value " << i << ": " << clampedCopy[i] << " for "
                                << expected[i];
                        firstCells += first[i / c.n] ? 1 : 0;
                    }
                    const float* resolved = impl.ResolvedCellColours(y, span.first, span.second);
                    EXPECT_EQ(resolved != nullptr, c.resolved);
                    if (!resolved)
                        continue;
                    for (size_t i = 0; i < cells * c.n; ++i) {
                        const float v = resolved[i];
                        outside += v >= 0.0f && v <= 1.0f ? 0 : 1;
                        odds += std::isfinite(v) ? 0 : 1;
                        EXPECT_TRUE(same(clamp(c.ranges, i % c.n, v), clampedCopy[i]))
                            << "value " << i << ": " << v << " for " << clampedCopy[i];
                    }
                }
            }
            allFirstCells += firstCells;
            allCells += size_t(7 * (e / s + 2 + 17 + 29 + 1)) * c.n;
            // The resolved colours reach past 0 ... 1, and hold the odd vertex's value.
            if (c.resolved) {
                EXPECT_GT(outside, 0u);
                EXPECT_EQ(odds > 0, odd != 0.0f);
            }
            // Stretches off the cells, off the rectangle, empty or reversed.
            for (const auto& span : {std::make_pair(-s, 4 * s), std::make_pair(0, e / s * s + s),
                                     std::make_pair(2 * s, 2 * s), std::make_pair(4 * s, 2 * s)}) {
                EXPECT_EQ(impl.ComputeCellColours(7, span.first, span.second), nullptr);
                EXPECT_EQ(impl.ResolvedCellColours(7, span.first, span.second), nullptr);
            }
            if (s > 1) {
                EXPECT_EQ(impl.ComputeCellColours(7, 1, 4 * s), nullptr);
                EXPECT_EQ(impl.ComputeCellColours(7, 0, 4 * s - 1), nullptr);
            }
        }
    }
    // Most cells are runs of their own, compared to the bit.
    EXPECT_GT(allFirstCells * 2, allCells) << allFirstCells << " of " << allCells;
}

class CreateShadingTest : public shadingtests::ShadingFixture {
protected:
    GOShadingResource* Resource(const GAObject& object) {
        return dynamic_cast<GOShadingResource*>(Factory().GetShadingResource(object));
    }
    ShadingAndCoverage Create(const GAObject& object, PixelRect rect = {0, 0, 100, 100}) {
        PDFTools::FunctionFactory factory;
        return CreateShading(*Resource(object), factory, kIdentity, rect, 1, 0.001f);
    }
    std::string MeshError(const GAObject& object) {
        try {
            Create(object);
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    }
    GAStream Mesh(int32_t type, std::vector<std::pair<const char*, GAObject>> entries,
                  const std::string& bytes, const GAObject& space) {
        GADict dict = Dict({{"ShadingType", Num(type)}, {"ColorSpace", space}});
        for (const auto& e : entries)
            dict.Put(GName(e.first), e.second);
        return GAStream(mDoc, dict, GBuffer(bytes.data(), int32_t(bytes.size())), false,
                        GTable<GAFilter>());
    }
    TriangleMeshShadingResolver* MeshResolver(const ShadingAndCoverage& s) {
        return dynamic_cast<TriangleMeshShadingResolver*>(s.shading->Impl().Resolver());
    }
};

TEST_F(CreateShadingTest, AxialDefaults) {
    const ShadingAndCoverage s =
        Create(Axial({{"Coords", Numbers({0, 0, 100, 0})}, {"Function", Ramp()}}));
    ASSERT_FALSE(s.coverage.IsNull());
    EXPECT_TRUE(s.coverage.Equals(MakeRectRegion(0, 0, 100, 100)));
    ColourValue out;
    s.shading->GetColourRuns(out, 10, 0, 100);
    ASSERT_GT(out.runLengths.size(), 10u);
    EXPECT_NEAR(out.components.front(), 0.0, 0.01);
    EXPECT_NEAR(out.components.back(), 1.0, 0.01);
}

TEST_F(CreateShadingTest, DirectAndCachedColoursGiveTheSameRuns) {
    // A type 2 function is evaluated for every cell, and a linear one only where a search
    // along the stretches of a row whose values move one way asks; inside a stitching function
    // of one piece the same function goes through the colour cache, cell by cell. The runs
    // agree to the bit, for one, three and four outputs (each with a loop of its own), exponents
    // other than 1, long runs of a shallow ramp and radial rows that fall and rise again.
    auto list = [&](const std::vector<double>& values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(Num(v));
        return array;
    };
    struct Case {
        const char* space;
        std::vector<double> c0, c1;
        double exponent;
        int32_t type;
    } const cases[] = {
        {"DeviceGray", {0.1}, {0.9}, 1, 2},
        {"DeviceRGB", {0.9, 0.1, 0.1}, {0.1, 0.2, 0.9}, 1, 2},
        {"DeviceCMYK", {0, 0.2, 1, 0}, {1, 0.7, 0, 0.3}, 2.2, 2},
        {"DeviceRGB", {1, 1, 0}, {0, 0.5, 1}, 0.5, 3},
        {"DeviceRGB", {0.2, 0.3, 0.4}, {0.25, 0.35, 0.3}, 1, 2},
        {"DeviceGray", {0}, {1}, 1, 3},
        {"DeviceCMYK", {0.1, 0.9, 0.5, 0}, {0.3, 0.2, 0.5, 1}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.space) + " type " + std::to_string(c.type));
        auto function = [&] {
            return Dict({{"FunctionType", Num(2)},
                         {"Domain", Numbers({0, 1})},
                         {"C0", list(c.c0)},
                         {"C1", list(c.c1)},
                         {"N", Num(c.exponent)}});
        };
        const GADict stitched = Dict({{"FunctionType", Num(3)},
                                      {"Domain", Numbers({0, 1})},
                                      {"Functions", Arr({function()})},
                                      {"Bounds", Numbers({})},
                                      {"Encode", Numbers({0, 1})}});
        // A direct object lies in one container: each shading gets its own coordinates.
        auto coords = [&] {
            return c.type == 2 ? Numbers({10, 5, 90, 60}) : Numbers({50, 50, 0, 40, 55, 60});
        };
        const GADict plain =
            Shading(c.type, N(c.space), {{"Coords", coords()}, {"Function", function()}});
        const GADict cached =
            Shading(c.type, N(c.space), {{"Coords", coords()}, {"Function", stitched}});
        const ShadingAndCoverage a = Create(plain);
        const ShadingAndCoverage b = Create(cached);
        ASSERT_TRUE(a.shading && b.shading);
        size_t runs = 0;
        for (int32_t y = 0; y < 100; y += 3) {
            ColourValue ra;
            ColourValue rb;
            a.shading->GetColourRuns(ra, y, 0, 100);
            b.shading->GetColourRuns(rb, y, 0, 100);
            ASSERT_EQ(ra.n, int32_t(c.c0.size())) << y;
            ASSERT_EQ(rb.n, ra.n) << y;
            EXPECT_EQ(ra.runLengths, rb.runLengths) << y;
            EXPECT_EQ(ra.components, rb.components) << y;
            runs += ra.runLengths.size();
        }
        EXPECT_GT(runs, 34u * 10u);
    }
}

TEST_F(CreateShadingTest, RunsComeWithTheParametersOfTheirColours) {
    // Axial and radial shadings of one function of one input give each run the parameter whose
    // colour it has, to the bit: a type 2 function evaluated directly and one inside a
    // stitching function, which goes through the colour cache. Their runs of one parameter
    // hold the cells' own parameters. Shadings of one function per component give none.
    auto list = [&](const std::vector<double>& values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(Num(v));
        return array;
    };
    auto function = [&](std::vector<double> c0, std::vector<double> c1, double exponent) {
        return Dict({{"FunctionType", Num(2)},
                     {"Domain", Numbers({0, 1})},
                     {"C0", list(c0)},
                     {"C1", list(c1)},
                     {"N", Num(exponent)}});
    };
    auto stitched = [&](const GADict& piece) {
        return Dict({{"FunctionType", Num(3)},
                     {"Domain", Numbers({0, 1})},
                     {"Functions", Arr({piece})},
                     {"Bounds", Numbers({})},
                     {"Encode", Numbers({0, 1})}});
    };
    struct Case {
        const char* name;
        int32_t type;
        const char* space;
        bool stitch;
        std::vector<double> c0, c1;
        double exponent;
        double t0, t1;
    } const cases[] = {
        {"axial RGB", 2, "DeviceRGB", false, {0.9, 0.1, 0.1}, {0.1, 0.2, 0.9}, 1, 0, 1},
        {"axial CMYK, exponent",
         2,
         "DeviceCMYK",
         false,
         {0, 0.2, 1, 0},
         {1, 0.7, 0, 0.3},
         2.2,
         0,
         1},
        {"axial gray, stitched", 2, "DeviceGray", true, {0.1}, {0.9}, 1, 0, 1},
        {"radial CMYK, stitched",
         3,
         "DeviceCMYK",
         true,
         {0.1, 0.9, 0.5, 0},
         {0.3, 0.2, 0.5, 1},
         1,
         0,
         1},
        {"radial RGB, a domain of its own",
         3,
         "DeviceRGB",
         false,
         {1, 1, 0},
         {0, 0.5, 1},
         0.5,
         0.25,
         0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict f = function(c.c0, c.c1, c.exponent);
        const GADict shading = Shading(
            c.type, N(c.space),
            {{"Coords", c.type == 2 ? Numbers({10, 5, 90, 60}) : Numbers({50, 50, 0, 40, 55, 60})},
             {"Domain", Numbers({c.t0, c.t1})},
             {"Function", c.stitch ? stitched(f) : f}});
        const ShadingAndCoverage s = Create(shading);
        ASSERT_TRUE(s.shading);
        ShadingImpl& impl = s.shading->Impl();
        // Cell by cell, so that the colours are the function's own rather than its table's.
        impl.SetFunctionTable(false);
        ASSERT_TRUE(impl.HasParameterColours());
        EXPECT_EQ(c.t0, impl.ParameterLow());
        EXPECT_EQ(c.t1, impl.ParameterHigh());
        const size_t n = c.c0.size();
        std::vector<float> colour(n);
        EXPECT_FALSE(impl.ParameterColour(0.5, colour.data(), int32_t(n) + 1));
        size_t runs = 0;
        for (int32_t y = 0; y < 100; y += 3) {
            ColourValue out;
            s.shading->GetColourRuns(out, y, 0, 100);
            ASSERT_EQ(out.runLengths.size(), out.parameters.size()) << y;
            for (size_t r = 0; r < out.parameters.size(); ++r) {
                const float t = out.parameters[r];
                ASSERT_TRUE(t >= c.t0 && t <= c.t1) << y << " " << r;
                ASSERT_TRUE(impl.ParameterColour(t, colour.data(), int32_t(n)));
                ASSERT_EQ(
                    std::memcmp(colour.data(), out.components.data() + r * n, n * sizeof(float)), 0)
                    << y << " " << r << " at " << t;
            }
            runs += out.runLengths.size();
            // The runs of one parameter cell by cell: a colour run's first cell has its
            // parameter, and every cell's colour matches that of the colour run it lies in.
            ColourValue byParameter;
            s.shading->GetParameterRuns(byParameter, y, 0, 100);
            EXPECT_EQ(0, byParameter.n);
            EXPECT_TRUE(byParameter.components.empty());
            ASSERT_EQ(byParameter.runLengths.size(), byParameter.parameters.size());
            std::vector<float> cells;
            for (size_t r = 0; r < byParameter.runLengths.size(); ++r) {
                if (r > 0)
                    EXPECT_NE(byParameter.parameters[r - 1], byParameter.parameters[r]) << y;
                cells.insert(cells.end(), size_t(byParameter.runLengths[r]),
                             byParameter.parameters[r]);
            }
            ASSERT_EQ(100u, cells.size()) << y;
            size_t x = 0;
            for (size_t r = 0; r < out.runLengths.size(); ++r) {
                ASSERT_EQ(out.parameters[r], cells[x]) << y << " " << r;
                for (const size_t end = x + size_t(out.runLengths[r]); x < end; ++x) {
                    ASSERT_TRUE(impl.ParameterColour(cells[x], colour.data(), int32_t(n)));
                    for (size_t j = 0; j < n; ++j)
                        ASSERT_TRUE(ShadingImpl::ComponentsMatch(out.components[r * n + j],
                                                                 colour[j], impl.Tolerance()))
                            << y << " " << x;
                }
            }
        }
        EXPECT_GT(runs, 34u * 10u);
    }
    // One function per component.
    const ShadingAndCoverage perComponent =
        Create(Shading(2, N("DeviceRGB"),
                       {{"Coords", Numbers({10, 5, 90, 60})},
                        {"Function", Arr({function({0}, {1}, 1), function({1}, {0}, 1),
                                          function({0.5}, {0.2}, 1)})}}));
    ASSERT_TRUE(perComponent.shading);
    EXPECT_FALSE(perComponent.shading->Impl().HasParameterColours());
    ColourValue out;
    perComponent.shading->GetColourRuns(out, 20, 0, 100);
    EXPECT_TRUE(out.parameters.empty());
    EXPECT_GT(out.runLengths.size(), 10u);
    perComponent.shading->GetParameterRuns(out, 20, 0, 100);
    EXPECT_TRUE(out.runLengths.empty());
}

// Parameter runs in cells, for spans whose ends lie on cell boundaries, are the runs in device
// columns with each length divided by the cell: on axial (extended and not) and radial
// shadings of cells of three device columns, spans inside, across and beyond the rectangle,
// short and of one cell. Spans with an end inside a cell, and a rectangle whose edge lies
// inside one, give none.
TEST_F(CreateShadingTest, ParameterCellRunsAreTheColumnRunsInCells) {
    struct DistinctScope {
        ~DistinctScope() { ShadingImpl::SetDistinctCellRuns(true); }
    } restore;
    auto function = [&] {
        GAArray c0(mDoc, GAObjectImp::kCreateDirect);
        GAArray c1(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : {1.0, 0.0, 0.5}) {
            c0.Append(Num(v));
            c1.Append(Num(1 - v));
        }
        return Dict({{"FunctionType", Num(2)},
                     {"Domain", Numbers({0, 1})},
                     {"C0", c0},
                     {"C1", c1},
                     {"N", Num(1)}});
    };
    auto extend = [&](bool on) { return Arr({Bool(on), Bool(on)}); };
    struct Case {
        const char* name;
        int32_t type;
        bool extended;
    };
    const Case cases[] = {
        {"axial", 2, false}, {"axial, extended", 2, true}, {"radial, extended", 3, true}};
    // Cells of three fine columns, each sampled at its centre, as pages are painted.
    const double fine[6] = {3, 0, 0, 3, -0.5, -0.5};
    const std::pair<int32_t, int32_t> spans[] = {{0, 300},   {30, 150}, {-30, 330},
                                                 {147, 153}, {3, 6},    {297, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict shading = Shading(
            c.type, N("DeviceRGB"),
            {{"Coords", c.type == 2 ? Numbers({10, 5, 90, 60}) : Numbers({50, 50, 0, 40, 55, 60})},
             {"Function", function()},
             {"Extend", extend(c.extended)}});
        PDFTools::FunctionFactory factory;
        const ShadingAndCoverage s =
            CreateShading(*Resource(shading), factory, fine, PixelRect{0, 0, 300, 300}, 3, 0.001f);
        ASSERT_TRUE(s.shading);
        ShadingImpl& impl = s.shading->Impl();
        ASSERT_TRUE(impl.HasParameterColours());
        size_t runs = 0;
        size_t longer = 0;
        size_t distinct = 0;
        for (int32_t y = 1; y < 300; y += 21) {
            for (const auto& span : spans) {
                SCOPED_TRACE(testing::Message()
                             << "row " << y << ", columns " << span.first << " to " << span.second);
                ColourValue columns;
                s.shading->GetParameterRuns(columns, y, span.first, span.second);
                std::vector<int32_t> lengths = {7};
                std::vector<float> parameters = {0.5f};
                ASSERT_TRUE(
                    impl.ComputeParameterCellRuns(y, span.first, span.second, lengths, parameters));
                ASSERT_EQ(columns.parameters.size(), parameters.size());
                ASSERT_EQ(columns.runLengths.size(), lengths.size());
                EXPECT_EQ(0, std::memcmp(columns.parameters.data(), parameters.data(),
                                         parameters.size() * sizeof(float)));
                // The cells before the first two neighbours of one parameter, taken at once, give
                // the runs the merge of equal neighbours gives.
                std::vector<int32_t> mergedLengths;
                std::vector<float> merged;
                ShadingImpl::SetDistinctCellRuns(false);
                ASSERT_TRUE(impl.ComputeParameterCellRuns(y, span.first, span.second, mergedLengths,
                                                          merged));
                ShadingImpl::SetDistinctCellRuns(true);
                EXPECT_EQ(mergedLengths, lengths);
                ASSERT_EQ(merged.size(), parameters.size());
                EXPECT_EQ(0, std::memcmp(merged.data(), parameters.data(),
                                         parameters.size() * sizeof(float)));
                distinct += lengths.size() == size_t((span.second - span.first) / 3) ? 1 : 0;
                // The cells as the resolver gives them, one a cell: the runs' parameters cell by
                // cell, for a stretch inside the rectangle only.
                const float* cells = impl.ResolvedParameterCells(y, span.first, span.second);
                if (span.first >= 0 && span.second <= 300) {
                    ASSERT_NE(cells, nullptr);
                    std::vector<float> expanded;
                    for (size_t r = 0; r < lengths.size(); ++r)
                        expanded.insert(expanded.end(), size_t(lengths[r]), parameters[r]);
                    ASSERT_EQ(expanded.size(), size_t((span.second - span.first) / 3));
                    EXPECT_EQ(0, std::memcmp(cells, expanded.data(),
                                             expanded.size() * sizeof(float)));
                } else {
                    EXPECT_EQ(cells, nullptr);
                }
                for (size_t r = 0; r < lengths.size(); ++r) {
                    EXPECT_EQ(columns.runLengths[r], 3 * lengths[r]) << r;
                    longer += lengths[r] > 1 ? 1 : 0;
                }
                runs += lengths.size();
            }
            for (const auto& inside : {std::make_pair(1, 300), std::make_pair(0, 299)}) {
                std::vector<int32_t> lengths = {7};
                std::vector<float> parameters = {0.5f};
                EXPECT_FALSE(impl.ComputeParameterCellRuns(y, inside.first, inside.second, lengths,
                                                           parameters));
                EXPECT_EQ(impl.ResolvedParameterCells(y, inside.first, inside.second), nullptr);
                EXPECT_TRUE(lengths.empty());
                EXPECT_TRUE(parameters.empty());
            }
        }
        EXPECT_GT(runs, 15u * 100u);
        if (c.extended)
            EXPECT_GT(longer, 15u) << "runs of more than one cell";
        EXPECT_GT(distinct, 15u) << "rows of runs of one cell each";
        // A rectangle whose left edge lies inside a cell.
        const ShadingAndCoverage cut =
            CreateShading(*Resource(shading), factory, fine, PixelRect{1, 0, 300, 300}, 3, 0.001f);
        ASSERT_TRUE(cut.shading);
        std::vector<int32_t> lengths;
        std::vector<float> parameters;
        EXPECT_FALSE(cut.shading->Impl().ComputeParameterCellRuns(40, 0, 300, lengths, parameters));
        EXPECT_EQ(cut.shading->Impl().ResolvedParameterCells(40, 0, 300), nullptr);
    }
}

// Hostile axial and radial shadings (circles of no radius at one centre, radii and centres far
// beyond the page, one circle inside the other touching it, a start equal to the end, and
// matrices of NaN, of infinities and of no area) still give parameter runs in cells that are
// the runs in device columns divided by the cell, and a finite count of cells across, or none.
TEST_F(CreateShadingTest, HostileShadingsGiveParameterCellRunsOfTheColumnRuns) {
    auto ramp = [&] {
        return Dict({{"FunctionType", Num(2)},
                     {"Domain", Numbers({0, 1})},
                     {"C0", Numbers({0, 0, 0})},
                     {"C1", Numbers({1, 0.5, 0.25})},
                     {"N", Num(1)}});
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        int32_t type;
        double coords[6];
        double fine[6];
    } cases[] = {
        {"circles of no radius at one centre", 3, {50, 50, 0, 50, 50, 0}, {3, 0, 0, 3, -0.5, -0.5}},
        {"huge radii", 3, {50, 50, 1e30, 60, 40, 3e30}, {3, 0, 0, 3, -0.5, -0.5}},
        {"far centres", 3, {-1e30, 0, 10, 1e30, 0, 20}, {3, 0, 0, 3, -0.5, -0.5}},
        {"touching inside", 3, {50, 50, 0, 70, 50, 20}, {3, 0, 0, 3, -0.5, -0.5}},
        {"one circle", 3, {50, 50, 30, 50, 50, 30}, {3, 0, 0, 3, -0.5, -0.5}},
        {"radial, NaN matrix", 3, {50, 50, 0, 40, 55, 60}, {nan, 0, 0, 3, -0.5, -0.5}},
        {"radial, infinite matrix", 3, {50, 50, 0, 40, 55, 60}, {inf, 0, 0, 3, -0.5, -0.5}},
        {"radial, matrix of no area", 3, {50, 50, 0, 40, 55, 60}, {3, 3, 3, 3, -0.5, -0.5}},
        {"radial, tiny matrix", 3, {50, 50, 0, 40, 55, 60}, {1e-300, 0, 0, 1e-300, 0, 0}},
        {"axial of no length", 2, {30, 30, 30, 30}, {3, 0, 0, 3, -0.5, -0.5}},
        {"axial, huge", 2, {-1e30, 0, 1e30, 1}, {3, 0, 0, 3, -0.5, -0.5}},
        {"axial, NaN matrix", 2, {10, 5, 90, 60}, {3, nan, 0, 3, -0.5, -0.5}},
    };
    const std::pair<int32_t, int32_t> spans[] = {{0, 300}, {30, 150}, {-30, 330}, {3, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double* k = c.coords;
        const GADict shading =
            Shading(c.type, N("DeviceRGB"),
                    {{"Coords", c.type == 2 ? Numbers({k[0], k[1], k[2], k[3]})
                                            : Numbers({k[0], k[1], k[2], k[3], k[4], k[5]})},
                     {"Function", ramp()},
                     {"Extend", Arr({Bool(true), Bool(true)})}});
        PDFTools::FunctionFactory factory;
        ShadingAndCoverage s;
        try {
            s = CreateShading(*Resource(shading), factory, c.fine, PixelRect{0, 0, 300, 300}, 3,
                              0.001f);
        } catch (const std::exception&) {
            continue;
        }
        if (!s.shading)
            continue;
        ShadingImpl& impl = s.shading->Impl();
        const double across = impl.ParameterCellsAcross();
        EXPECT_TRUE(std::isfinite(across) && across >= 0) << across;
        if (!impl.HasParameterColours())
            continue;
        for (int32_t y = 1; y < 300; y += 37) {
            for (const auto& span : spans) {
                SCOPED_TRACE(testing::Message()
                             << "row " << y << ", columns " << span.first << " to " << span.second);
                ColourValue columns;
                s.shading->GetParameterRuns(columns, y, span.first, span.second);
                std::vector<int32_t> lengths;
                std::vector<float> parameters;
                ASSERT_TRUE(
                    impl.ComputeParameterCellRuns(y, span.first, span.second, lengths, parameters));
                ASSERT_EQ(columns.parameters.size(), parameters.size());
                ASSERT_EQ(columns.runLengths.size(), lengths.size());
                EXPECT_EQ(0, std::memcmp(columns.parameters.data(), parameters.data(),
                                         parameters.size() * sizeof(float)));
                for (size_t r = 0; r < lengths.size(); ++r)
                    EXPECT_EQ(columns.runLengths[r], 3 * lengths[r]) << r;
            }
        }
    }
}

TEST_F(CreateShadingTest, FunctionTableColoursStayWithinTheTolerance) {
    // An axial shading over stitched pieces: once enough cells have been evaluated its colours
    // come from a table of the function, within half the tolerance of the function itself, and
    // so within one and a half of it once runs merge colours within the tolerance. The pieces
    // here meet at a bend and end in a steep one, whose table cells are evaluated instead. The
    // expected colours are those of the pieces' formula at each cell centre (exponents 1 and 2,
    // which a type 2 function's own table of 513 points follows to well within the tolerance).
    auto list = [&](const std::vector<double>& values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(Num(v));
        return array;
    };
    struct Piece {
        std::vector<double> c0, c1;
        double exponent;
    };
    struct Case {
        const char* space;
        std::vector<Piece> pieces;
        std::vector<double> bounds;
    } const cases[] = {
        {"DeviceRGB",
         {{{0.9, 0.1, 0.1}, {0.1, 0.2, 0.9}, 1}, {{0.1, 0.2, 0.9}, {0.5, 1, 0}, 1}},
         {0.6}},
        {"DeviceCMYK",
         {{{0, 0.2, 1, 0}, {1, 0.7, 0, 0.3}, 2}, {{1, 0.7, 0, 0.3}, {0, 0, 0, 1}, 1}},
         {0.45}},
        {"DeviceGray", {{{0}, {1}, 1}, {{1}, {0}, 1}}, {0.995}},
    };
    constexpr float kTolerance = 0.001f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        auto stitched = [&] {
            GAArray functions(mDoc, GAObjectImp::kCreateDirect);
            std::vector<double> encode;
            for (const Piece& piece : c.pieces) {
                functions.Append(Dict({{"FunctionType", Num(2)},
                                       {"Domain", Numbers({0, 1})},
                                       {"C0", list(piece.c0)},
                                       {"C1", list(piece.c1)},
                                       {"N", Num(piece.exponent)}}));
                encode.insert(encode.end(), {0, 1});
            }
            return Dict({{"FunctionType", Num(3)},
                         {"Domain", Numbers({0, 1})},
                         {"Functions", functions},
                         {"Bounds", list(c.bounds)},
                         {"Encode", list(encode)}});
        };
        // The colour of the parameter t by the pieces' formula.
        auto expected = [&](double t, size_t j) {
            size_t i = 0;
            double from = 0;
            while (i < c.bounds.size() && t >= c.bounds[i])
                from = c.bounds[i++];
            const double to = i < c.bounds.size() ? c.bounds[i] : 1.0;
            const Piece& piece = c.pieces[i];
            const double u = std::pow((t - from) / (to - from), piece.exponent);
            return piece.c0[j] + u * (piece.c1[j] - piece.c0[j]);
        };
        const ShadingAndCoverage table = Create(Shading(
            2, N(c.space), {{"Coords", Numbers({10, 5, 90, 60})}, {"Function", stitched()}}));
        const ShadingAndCoverage evaluated = Create(Shading(
            2, N(c.space), {{"Coords", Numbers({10, 5, 90, 60})}, {"Function", stitched()}}));
        ASSERT_TRUE(table.shading && evaluated.shading);
        evaluated.shading->Impl().SetFunctionTable(false);
        ASSERT_EQ(kTolerance, table.shading->Impl().Tolerance());
        double largestTable = 0;
        double largestEvaluated = 0;
        for (int32_t y = 0; y < 100; ++y) {
            for (const ShadingAndCoverage* s : {&table, &evaluated}) {
                ColourValue runs;
                s->shading->GetColourRuns(runs, y, 0, 100);
                const size_t n = size_t(runs.n);
                ASSERT_EQ(c.pieces[0].c0.size(), n);
                int32_t x = 0;
                for (size_t r = 0; r < runs.runLengths.size(); ++r) {
                    for (int32_t end = x + runs.runLengths[r]; x < end; ++x) {
                        // Cells of one pixel sampled at their integer corner, along the axis.
                        const double along =
                            ((x - 10.0) * 80 + (y - 5.0) * 55) / (80.0 * 80 + 55 * 55);
                        const double t = std::min(std::max(along, 0.0), 1.0);
                        for (size_t j = 0; j < n; ++j) {
                            const double d = std::fabs(runs.components[r * n + j] - expected(t, j));
                            double& largest = s == &table ? largestTable : largestEvaluated;
                            largest = std::max(largest, d);
                        }
                    }
                }
                EXPECT_EQ(100, x) << y;
            }
        }
        EXPECT_TRUE(table.shading->Impl().HasFunctionTable());
        EXPECT_FALSE(evaluated.shading->Impl().HasFunctionTable());
        EXPECT_LE(largestEvaluated, kTolerance * 1.0001);
        EXPECT_LE(largestTable, kTolerance * 1.5001);
    }
}

TEST_F(CreateShadingTest, MeshRunsAreThoseOfACellByCellScan) {
    // Lattice meshes of one, three and four components whose colours rise, fall and stay
    // between the columns of vertices, steep and shallow, and one of narrow spikes on a flat
    // gray: the runs are those of a scan that opens a run at every cell not matching the open
    // one's colour, cell by cell, over the very cell values the row was resolved into.
    struct Case {
        const char* space;
        // Per column, spread evenly over the width, the components of the top row's vertex and
        // then the bottom's.
        std::vector<std::vector<int>> top, bottom;
        // The columns' x bytes when not spread evenly; two at one x make a step.
        std::vector<int> xs;
        // The colour a component byte of 255 decodes to.
        double decodedHigh = 1;
    };
    // Flat 60, a step to a flat 100 at x 40, a narrow spike on it at x 61: a run opened at the
    // step after a long one is searched, and the spike lies between the doubling steps.
    const std::vector<std::vector<int>> step = {{60}, {60}, {100}, {100}, {140}, {100}, {100}};
    const std::vector<int> stepXs = {0, 102, 102, 150, 155, 160, 255};
    std::vector<std::vector<int>> spikes;
    for (int column = 0; column < 52; ++column)
        spikes.push_back({column % 6 == 3 ? 140 : 100});
    // Decoded to a tenth: a slow rise over runs of about ten cells, a narrow spike and a slow
    // fall from just under the rise's last colours. A search from a run late on the rise must
    // stop where the values turn, before the spike: the cells of the fall beyond it match the
    // run again.
    const std::vector<std::vector<int>> spike = {{0}, {10}, {40}, {9}, {0}};
    const std::vector<int> spikeXs = {0, 104, 107, 112, 255};
    const Case cases[] = {
        {"DeviceGray", spikes, spikes, {}},
        {"DeviceGray", step, step, stepXs},
        {"DeviceGray", spike, spike, spikeXs, 0.1},
        {"DeviceGray", {{0}, {255}, {0}, {0}, {90}, {100}}, {{255}, {0}, {3}, {40}, {40}, {0}}, {}},
        {"DeviceRGB",
         {{0, 100, 9}, {255, 110, 9}, {0, 120, 9}, {255, 130, 9}, {10, 140, 9}, {20, 150, 9}},
         {{30, 0, 255}, {30, 60, 0}, {30, 61, 255}, {200, 62, 0}, {0, 63, 250}, {9, 255, 9}},
         {}},
        {"DeviceCMYK",
         {{0, 0, 0, 0},
          {50, 255, 5, 1},
          {100, 0, 10, 2},
          {150, 255, 15, 3},
          {200, 0, 20, 4},
          {250, 255, 25, 5}},
         {{255, 7, 0, 0},
          {0, 7, 80, 255},
          {255, 7, 0, 0},
          {0, 7, 80, 255},
          {255, 7, 0, 0},
          {0, 7, 80, 255}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        const size_t n = c.top[0].size();
        std::string data;
        const int columns = int(c.top.size());
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < columns; ++column) {
                data += char(c.xs.empty() ? column * 255 / (columns - 1) : c.xs[size_t(column)]);
                data += char(row * 255);
                for (const int v : (row == 0 ? c.top : c.bottom)[size_t(column)])
                    data += char(v);
            }
        }
        GAArray decode = Numbers({0, 100, 0, 100});
        for (size_t j = 0; j < n; ++j) {
            decode.Append(Num(0));
            decode.Append(Num(c.decodedHigh));
        }
        const ShadingAndCoverage s = Create(Mesh(5,
                                                 {{"BitsPerCoordinate", Num(8)},
                                                  {"BitsPerComponent", Num(8)},
                                                  {"VerticesPerRow", Num(columns)},
                                                  {"Decode", decode}},
                                                 data, N(c.space)));
        ASSERT_TRUE(s.shading);
        const ShadingImpl& impl = s.shading->Impl();
        ASSERT_EQ(impl.ValuesPerCell(), int32_t(n));
        size_t runs = 0;
        for (int32_t y = 0; y < 100; y += 9) {
            SCOPED_TRACE(y);
            ColourValue out;
            s.shading->GetColourRuns(out, y, 0, 100);
            const std::vector<float>& cells = impl.SampleRow();
            ASSERT_GE(cells.size(), 100 * n);
            std::vector<float> colours;
            std::vector<int32_t> lengths;
            for (size_t x = 0; x < 100; ++x) {
                const float* cell = cells.data() + x * n;
                bool match = !lengths.empty();
                for (size_t j = 0; j < n && match; ++j)
                    match = ShadingImpl::ComponentsMatch(colours[colours.size() - n + j], cell[j],
                                                         impl.Tolerance());
                if (match) {
                    ++lengths.back();
                } else {
                    colours.insert(colours.end(), cell, cell + n);
                    lengths.push_back(1);
                }
            }
            EXPECT_EQ(out.runLengths, lengths);
            EXPECT_EQ(out.components, colours);
            runs += lengths.size();
        }
        // Twelve rows of several runs each (the step case has the fewest).
        EXPECT_GT(runs, 12u * 5u);
    }
}

TEST_F(CreateShadingTest, MeshParametersSpanTheirVerticesValues) {
    // Free-form triangles of one function, the vertices' parameters decoded over 0.2 ... 0.9:
    // the parameter interval is that of the vertices' values, every cell's parameter lies in
    // it, and each cell's colour there matches that of the colour run it lies in. Without the
    // interval, without a function and with one value at every vertex there are no parameter
    // colours.
    auto mesh = [&](const std::vector<int>& values, bool withFunction) {
        const int xy[4][2] = {{0, 0}, {255, 0}, {0, 255}, {255, 255}};
        std::string data;
        for (size_t i = 0; i < values.size(); ++i)
            data +=
                std::string{char(i < 3 ? 0 : 1), char(xy[i][0]), char(xy[i][1]), char(values[i])};
        std::vector<std::pair<const char*, GAObject>> entries = {
            {"BitsPerCoordinate", Num(8)},
            {"BitsPerComponent", Num(8)},
            {"BitsPerFlag", Num(8)},
            {"Decode", Numbers({0, 100, 0, 100, 0.2, 0.9})}};
        if (withFunction)
            entries.push_back({"Function", Exponential({0.9, 0.1, 0.1}, {0.1, 0.3, 0.9}, 2)});
        return Create(Mesh(4, entries, data, N(withFunction ? "DeviceRGB" : "DeviceGray")));
    };
    const ShadingAndCoverage s = mesh({128, 0, 255, 64}, true);
    ASSERT_TRUE(s.shading);
    ShadingImpl& impl = s.shading->Impl();
    ASSERT_TRUE(impl.HasParameterColours());
    EXPECT_FLOAT_EQ(0.2f, float(impl.ParameterLow()));
    EXPECT_FLOAT_EQ(0.9f, float(impl.ParameterHigh()));
    float colour[3];
    size_t cellsSeen = 0;
    for (int32_t y = 1; y < 100; y += 7) {
        SCOPED_TRACE(y);
        ColourValue out;
        s.shading->GetColourRuns(out, y, 0, 100);
        ColourValue byParameter;
        s.shading->GetParameterRuns(byParameter, y, 0, 100);
        std::vector<float> cells;
        for (size_t r = 0; r < byParameter.runLengths.size(); ++r)
            cells.insert(cells.end(), size_t(byParameter.runLengths[r]), byParameter.parameters[r]);
        ASSERT_EQ(100u, cells.size());
        size_t x = 0;
        for (size_t r = 0; r < out.runLengths.size(); ++r) {
            for (const size_t end = x + size_t(out.runLengths[r]); x < end; ++x) {
                const float t = cells[x];
                ASSERT_TRUE(t >= impl.ParameterLow() && t <= impl.ParameterHigh()) << x << " " << t;
                ASSERT_TRUE(impl.ParameterColour(t, colour, 3));
                for (size_t j = 0; j < 3; ++j)
                    ASSERT_TRUE(ShadingImpl::ComponentsMatch(out.components[r * 3 + j], colour[j],
                                                             impl.Tolerance()))
                        << x << " " << j;
                ++cellsSeen;
            }
        }
    }
    EXPECT_EQ(cellsSeen, 15u * 100u);
    impl.SetMeshParameterColours(false);
    EXPECT_FALSE(impl.HasParameterColours());
    impl.SetMeshParameterColours(true);
    EXPECT_TRUE(impl.HasParameterColours());
    EXPECT_FALSE(mesh({128, 0, 255, 64}, false).shading->Impl().HasParameterColours());
    EXPECT_FALSE(mesh({77, 77, 77}, true).shading->Impl().HasParameterColours());
}

TEST_F(CreateShadingTest, MeshParametersNeedAFunctionTheTablesFollow) {
    // The tables over a mesh's parameter interval (0.2 ... 0.9 here) hold a colour every 1024th
    // of it and find one bend between two of them: functions that bend at most once over two
    // such steps give parameter colours, others (which a mesh may spread over many pixels) leave
    // the cells to the colour runs, whatever SetMeshParameterColours asks. The ends of a
    // function's domain, where its inputs are clamped, and the inputs where a range clips its
    // output count as bends.
    auto list = [&](const std::vector<double>& values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(Num(v));
        return array;
    };
    auto samples = [](size_t n) {
        std::vector<uint8_t> values(n);
        for (size_t i = 0; i < n; ++i)
            values[i] = uint8_t(i % 7 == 0 ? 255 : (i * 37) % 200);
        return values;
    };
    auto stitched = [&](const std::vector<GAObject>& pieces, const std::vector<double>& bounds) {
        GAArray functions(mDoc, GAObjectImp::kCreateDirect);
        std::vector<double> encode;
        for (const GAObject& piece : pieces) {
            functions.Append(piece);
            encode.insert(encode.end(), {0, 1});
        }
        return Dict({{"FunctionType", Num(3)},
                     {"Domain", Numbers({0, 1})},
                     {"Functions", functions},
                     {"Bounds", list(bounds)},
                     {"Encode", list(encode)}});
    };
    // A direct object lies in one container: each case makes its own.
    auto ramp = [&] { return Exponential({0}, {1}, 2); };
    auto down = [&] { return Exponential({1}, {0.3}, 1); };
    auto fine = [&] { return Sampled(1, {0, 1}, samples(4096)); };
    const struct {
        const char* name;
        std::function<GAObject()> function;
        bool parameterColours;
        bool functionTable;
    } cases[] = {
        {"exponential", ramp, true, false},
        {"exponential bent by the ends of a narrow domain",
         [&] {
             return Exponential({0}, {1}, 1, {0.5, 0.5005});
         },
         false, false},
        {"exponential clipped by the gray range", [&] { return Exponential({-1}, {2}, 2); }, true,
         false},
        {"exponential clipped by the gray range within a narrow stretch",
         [&] { return Exponential({-1000}, {1000}); }, false, false},
        {"sampled at 256 points",
         [&] {
             return Sampled(1, {0, 1}, samples(256));
         },
         true, true},
        {"sampled at 4096 points", fine, false, false},
        {"stitched",
         [&] {
             return stitched({ramp(), down()}, {0.5});
         },
         true, true},
        {"stitched with a piece of no width",
         [&] {
             return stitched({ramp(), down(), ramp()}, {0.5, 0.5});
         },
         true, true},
        {"stitched with a narrow piece",
         [&] {
             return stitched({ramp(), down(), ramp()}, {0.5, 0.5005});
         },
         false, false},
        {"stitched over a finely sampled piece",
         [&] {
             return stitched({ramp(), fine()}, {0.5});
         },
         false, false},
        {"calculator",
         [&] {
             return Stream({{"FunctionType", Num(4)},
                            {"Domain", Numbers({0, 1})},
                            {"Range", Numbers({0, 1})}},
                           GBuffer("{ }"));
         },
         false, false},
    };
    const int xy[4][2] = {{0, 0}, {255, 0}, {0, 255}, {255, 255}};
    const int values[4] = {128, 0, 255, 64};
    std::string data;
    for (size_t i = 0; i < 4; ++i)
        data += std::string{char(i < 3 ? 0 : 1), char(xy[i][0]), char(xy[i][1]), char(values[i])};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShadingAndCoverage s = Create(Mesh(4,
                                                 {{"BitsPerCoordinate", Num(8)},
                                                  {"BitsPerComponent", Num(8)},
                                                  {"BitsPerFlag", Num(8)},
                                                  {"Decode", Numbers({0, 100, 0, 100, 0.2, 0.9})},
                                                  {"Function", c.function()}},
                                                 data, N("DeviceGray")));
        ASSERT_TRUE(s.shading);
        ShadingImpl& impl = s.shading->Impl();
        EXPECT_EQ(c.parameterColours, impl.HasParameterColours());
        impl.SetMeshParameterColours(false);
        EXPECT_FALSE(impl.HasParameterColours());
        impl.SetMeshParameterColours(true);
        EXPECT_EQ(c.parameterColours, impl.HasParameterColours());
        // The colour runs of enough cells read a function other than an exponential one from
        // a table over the interval, when it has one.
        ColourValue out;
        for (int32_t y = 0; y < 100; ++y)
            s.shading->GetColourRuns(out, y, 0, 100);
        EXPECT_EQ(c.functionTable, impl.HasFunctionTable());
    }
}

// The parameter colours of an axial shading over a sampled function of one input, linear
// between its samples spread evenly over the shading's domain, come in pieces between them: as
// many as the samples less one. Samples encoded otherwise, cubic ones, a function of another
// domain than the shading's and other functions give none; so do samples decoded beyond the
// function's Range or the colour space's, whose clip bends a piece where its line leaves them
// (a piece rising from below to above them bends twice, about a middle on its line). A Decode
// wider than the ranges whose samples all land within them bends no piece.
TEST_F(CreateShadingTest, ParameterPiecesAreThoseBetweenTheSamples) {
    std::vector<uint8_t> bytes(256);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t((i * 37) % 256);
    auto sampled = [&](std::initializer_list<std::pair<const char*, GAObject>> more) {
        GAStream stream = Sampled(1, {0, 1}, bytes);
        for (const auto& [key, value] : more)
            stream.GetDict().Put(GName(key), value);
        return stream;
    };
    const struct {
        const char* name;
        std::function<GAObject()> function;
        std::vector<double> domain;
        int32_t pieces;
    } cases[] = {
        {"256 samples", [&] { return sampled({}); }, {}, 255},
        {"the samples' own encoding",
         [&] {
             return sampled({{"Encode", Numbers({0, 255})}});
         },
         {},
         255},
        {"over a domain of the shading's own", [&] { return sampled({}); }, {0, 0.5}, 0},
        {"encoded backwards",
         [&] {
             return sampled({{"Encode", Numbers({255, 0})}});
         },
         {},
         0},
        {"cubic",
         [&] {
             return sampled({{"Order", Num(3)}});
         },
         {},
         0},
        {"exponential", [&] { return Exponential({0}, {1}, 2); }, {}, 0},
        {"two samples",
         [&] {
             return Sampled(1, {0, 1}, {0, 255});
         },
         {},
         1},
        {"decoded within its Range",
         [&] {
             return sampled({{"Decode", Numbers({0.2, 0.8})}});
         },
         {},
         255},
        {"decoded backwards",
         [&] {
             return sampled({{"Decode", Numbers({1, 0})}});
         },
         {},
         255},
        {"decoded beyond its Range",
         [&] {
             return sampled({{"Decode", Numbers({-10, 11})}});
         },
         {},
         0},
        {"decoded beyond the space's range",
         [&] {
             return sampled({{"Range", Numbers({-1, 2})}});
         },
         {},
         0},
        {"of a wide Range decoded within the space's",
         [&] {
             return sampled({{"Range", Numbers({-1, 2})}, {"Decode", Numbers({0, 1})}});
         },
         {},
         255},
        {"decoded past the space's range by samples that stay within it",
         [&] {
             std::vector<uint8_t> within(256);
             for (size_t i = 0; i < within.size(); ++i)
                 within[i] = uint8_t(85 + (i * 37) % 86);
             GAStream stream = Sampled(1, {-1, 2}, within);
             return stream;
         },
         {},
         255},
        {"decoded past its Range by one sample",
         [&] {
             std::vector<uint8_t> within(256, 100);
             within[17] = 200;
             GAStream stream = Sampled(1, {0, 1}, within);
             stream.GetDict().Put(GName("Decode"), Numbers({-1, 2}));
             return stream;
         },
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GADict dict = Axial({{"Function", c.function()}});
        if (!c.domain.empty())
            dict.Put(GName("Domain"), Numbers({c.domain[0], c.domain[1]}));
        const ShadingAndCoverage s = Create(dict);
        ASSERT_TRUE(s.shading);
        ASSERT_TRUE(s.shading->Impl().HasParameterColours());
        EXPECT_EQ(c.pieces, s.shading->Impl().ParameterPieces());
    }
}

TEST_F(CreateShadingTest, ShortArraysGiveNoCoverage) {
    EXPECT_TRUE(
        Create(Axial({{"Coords", Numbers({0, 0, 100})}, {"Function", Ramp()}})).coverage.IsNull());
    EXPECT_TRUE(Create(Axial({{"Coords", Numbers({0, 0, 100, 0})},
                              {"Extend", Arr({Bool(true)})},
                              {"Function", Ramp()}}))
                    .coverage.IsNull());
    EXPECT_TRUE(Create(Shading(3, N("DeviceGray"),
                               {{"Coords", Numbers({0, 0, 0, 0, 0})}, {"Function", Ramp()}}))
                    .coverage.IsNull());
    EXPECT_TRUE(Create(Shading(1, N("DeviceGray"),
                               {{"Matrix", Numbers({1, 0, 0})}, {"Function", PassTwo()}}))
                    .coverage.IsNull());
    // Without them the function-based shading covers the unit square's image.
    const ShadingAndCoverage unit = Create(Shading(
        1, N("DeviceGray"), {{"Matrix", Numbers({50, 0, 0, 50, 0, 0})}, {"Function", Ramp()}}));
    EXPECT_TRUE(unit.coverage.Equals(MakeRectRegion(0, 0, 50, 50)));
}

TEST_F(CreateShadingTest, InvalidMeshEntries) {
    const std::string record(8, '\0');
    // A direct array belongs to one dictionary: each case gets its own.
    auto decode = [&] { return Numbers({0, 100, 0, 100, 0, 1}); };
    struct Case {
        int32_t type;
        std::vector<std::pair<const char*, GAObject>> entries;
    };
    const Case cases[] = {
        {5,
         {{"BitsPerCoordinate", Num(8)},
          {"BitsPerComponent", Num(8)},
          {"VerticesPerRow", Num(1)},
          {"Decode", decode()}}},
        {4,
         {{"BitsPerCoordinate", Num(8)},
          {"BitsPerComponent", Num(8)},
          {"BitsPerFlag", Num(6)},
          {"Decode", decode()}}},
        {4,
         {{"BitsPerCoordinate", Num(8)},
          {"BitsPerComponent", Num(24)},
          {"BitsPerFlag", Num(8)},
          {"Decode", decode()}}},
        {6,
         {{"BitsPerCoordinate", Num(3)},
          {"BitsPerComponent", Num(8)},
          {"BitsPerFlag", Num(8)},
          {"Decode", decode()}}},
        {7, {{"BitsPerCoordinate", Num(8)}, {"BitsPerComponent", Num(8)}, {"BitsPerFlag", Num(8)}}},
        {4,
         {{"BitsPerCoordinate", Num(8)},
          {"BitsPerComponent", Num(8)},
          {"BitsPerFlag", Num(8)},
          {"Decode", Numbers({0, 100, 0})}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeshError(Mesh(c.type, c.entries, record, N("DeviceGray"))),
                  "Invalid type mesh shading specification")
            << c.type;
}

std::string Be32(uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

TEST_F(CreateShadingTest, FreeFormRecordsDecoded) {
    // Records: flag (8 bits), x, y (32 bits), gray (8 bits); three and a half of them.
    std::string data;
    const uint32_t raw[3][2] = {{0, 0}, {4294967295u, 0}, {0, 4294967295u}};
    for (int i = 0; i < 3; ++i)
        data += std::string(1, '\0') + Be32(raw[i][0]) + Be32(raw[i][1]) + char(i * 100);
    data += std::string(5, '\0');
    const ShadingAndCoverage s = Create(Mesh(4,
                                             {{"BitsPerCoordinate", Num(32)},
                                              {"BitsPerComponent", Num(8)},
                                              {"BitsPerFlag", Num(8)},
                                              {"Decode", Numbers({0, 100, 0, 50, 0, 1})}},
                                             data, N("DeviceGray")));
    TriangleMeshShadingResolver* resolver = MeshResolver(s);
    ASSERT_NE(resolver, nullptr);
    ASSERT_EQ(resolver->Points().size(), 3u);
    EXPECT_EQ(resolver->Points()[1].x, 100.0);
    EXPECT_EQ(resolver->Points()[2].y, 50.0);
    ASSERT_EQ(resolver->Colours().size(), 3u);
    EXPECT_NEAR(resolver->Colours()[2], 200.0 / 255, 1e-6);
    EXPECT_TRUE(s.coverage.Contains(10, 10));
    EXPECT_FALSE(s.coverage.Contains(90, 40));
}

TEST_F(CreateShadingTest, PaletteIndexesTruncatedForTrianglesRoundedForPatches) {
    // Palette of four RGB entries; the index 2.7 comes from a component decoded over [0, 2.7].
    auto indexed = [&] {
        return Arr({N("Indexed"), N("DeviceRGB"), Num(3),
                    GAString(mDoc,
                             GBuffer("\x00\x00\x00\x40\x40\x40\x80\x80\x80"
                                     "\xff\xff\xff",
                                     12),
                             GAObjectImp::kCreateDirect)});
    };
    std::string triangles;
    for (int i = 0; i < 3; ++i)
        triangles += std::string{'\0', char(i == 1 ? 255 : 0), char(i == 2 ? 255 : 0), char(255)};
    const ShadingAndCoverage t = Create(Mesh(4,
                                             {{"BitsPerCoordinate", Num(8)},
                                              {"BitsPerComponent", Num(8)},
                                              {"BitsPerFlag", Num(8)},
                                              {"Decode", Numbers({0, 100, 0, 100, 0, 2.7})}},
                                             triangles, indexed()));
    ASSERT_NE(MeshResolver(t), nullptr);
    EXPECT_EQ(MeshResolver(t)->ValuesPerVertex(), 3);
    EXPECT_NEAR(MeshResolver(t)->Colours()[0], 128.0 / 255, 1e-6); // entry 2

    // One Coons patch, flag 0, 12 points on a square and four colours, all 2.7.
    std::string patch(1, '\0');
    const int32_t square[12][2] = {{0, 0},   {0, 33},  {0, 66},  {0, 99}, {33, 99}, {66, 99},
                                   {99, 99}, {99, 66}, {99, 33}, {99, 0}, {66, 0},  {33, 0}};
    for (const auto& p : square)
        patch += std::string{char(p[0]), char(p[1])};
    patch += std::string(4, char(255));
    const ShadingAndCoverage c = Create(Mesh(6,
                                             {{"BitsPerCoordinate", Num(8)},
                                              {"BitsPerComponent", Num(8)},
                                              {"BitsPerFlag", Num(8)},
                                              {"Decode", Numbers({0, 255, 0, 255, 0, 2.7})}},
                                             patch, indexed()));
    ASSERT_NE(MeshResolver(c), nullptr);
    EXPECT_EQ(MeshResolver(c)->ValuesPerVertex(), 3);
    EXPECT_NEAR(MeshResolver(c)->Colours()[0], 1.0, 1e-6); // entry 3
    // Index 9.9 clamps to hival 3.
    const ShadingAndCoverage high = Create(Mesh(4,
                                                {{"BitsPerCoordinate", Num(8)},
                                                 {"BitsPerComponent", Num(8)},
                                                 {"BitsPerFlag", Num(8)},
                                                 {"Decode", Numbers({0, 100, 0, 100, 0, 9.9})}},
                                                triangles, indexed()));
    ASSERT_NE(MeshResolver(high), nullptr);
    EXPECT_NEAR(MeshResolver(high)->Colours()[0], 1.0, 1e-6);
}

// A mesh whose records were kept when it was read is built from them when it is painted again,
// under another matrix and over another rectangle too: the same coverage, vertices, colours and
// colour runs as a mesh read anew, for free-form triangles, a lattice, a Coons patch of RGB
// colours, Coons patches of palettes over RGB and Lab (whose unit ranges the records carry) and a
// tensor patch. A
// reading that failed fails again with its message, without the stream read; another mesh is
// not taken for a kept one.
TEST_F(CreateShadingTest, KeptMeshRecordsBuildTheMeshReadAgain) {
    const int32_t square[12][2] = {{0, 0},   {0, 33},  {0, 66},  {0, 99}, {33, 99}, {66, 99},
                                   {99, 99}, {99, 66}, {99, 33}, {99, 0}, {66, 0},  {33, 0}};
    std::string coons(1, '\0');
    for (const auto& p : square)
        coons += std::string{char(p[0]), char(p[1] / 2 + p[0] / 3)};
    std::string rgbCoons = coons;
    for (int i = 0; i < 12; ++i)
        rgbCoons += char(i * 20 + 10);
    coons += std::string{char(0), char(90), char(200), char(255)};
    std::string tensor(1, '\0');
    for (int i = 0; i < 16; ++i)
        tensor += std::string{char(i % 4 * 85), char(i / 4 * 80 + i % 3 * 5)};
    tensor += std::string{char(10), char(250), char(128), char(60)};
    std::string triangles;
    for (int i = 0; i < 4; ++i)
        triangles += std::string{char(i < 3 ? 0 : 1), char(i % 2 * 255), char(i / 2 * 200),
                                 char(i * 70)};
    std::string lattice;
    for (int i = 0; i < 6; ++i)
        lattice += std::string{char(i % 3 * 127), char(i / 3 * 255), char(i * 40)};
    auto indexed = [&] {
        return Arr({N("Indexed"), N("DeviceRGB"), Num(3),
                    GAString(mDoc,
                             GBuffer("\x00\x10\x20\x40\x50\x60\x80\x90\xa0"
                                     "\xff\xee\xdd",
                                     12),
                             GAObjectImp::kCreateDirect)});
    };
    auto entries = [&](const char* third, int32_t value, const std::vector<double>& decode) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : decode)
            array.Append(Num(v));
        return std::vector<std::pair<const char*, GAObject>>{{"BitsPerCoordinate", Num(8)},
                                                             {"BitsPerComponent", Num(8)},
                                                             {third, Num(value)},
                                                             {"Decode", array}};
    };
    const std::vector<double> gray = {0, 100, 0, 100, 0, 1};
    const std::vector<double> rgb = {0, 100, 0, 100, 0, 1, 0, 1, 0, 1};
    const struct {
        const char* name;
        GAStream mesh;
    } kCases[] = {
        {"free-form triangles",
         Mesh(4, entries("BitsPerFlag", 8, gray), triangles, N("DeviceGray"))},
        {"a lattice", Mesh(5, entries("VerticesPerRow", 3, gray), lattice, N("DeviceGray"))},
        {"a Coons patch of RGB colours",
         Mesh(6, entries("BitsPerFlag", 8, rgb), rgbCoons, N("DeviceRGB"))},
        {"a palette's Coons patch",
         Mesh(6, entries("BitsPerFlag", 8, {0, 100, 0, 100, 0, 3}), coons, indexed())},
        {"a Coons patch of a palette over Lab",
         Mesh(6, entries("BitsPerFlag", 8, {0, 100, 0, 100, 0, 3}), coons,
              Arr({N("Indexed"),
                   Arr({N("Lab"), Dict({{"WhitePoint", Numbers({0.9505, 1, 1.089})}})}), Num(3),
                   GAString(mDoc, GBuffer("\x10\x20\xf0\x40\x90\x30\x80\x10\xa0\xff\x80\x80", 12),
                            GAObjectImp::kCreateDirect)}))},
        {"a tensor patch", Mesh(7, entries("BitsPerFlag", 8, gray), tensor, N("DeviceGray"))},
    };
    const double turned[6] = {0.8, 0.6, -0.6, 0.8, 20, -5};
    const struct {
        const double* matrix;
        PixelRect rect;
    } kPaints[] = {{kIdentity, {0, 0, 100, 100}}, {turned, {10, 5, 90, 70}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShadingMeshRecords records;
        for (size_t paint = 0; paint < 2 * std::size(kPaints); ++paint) {
            SCOPED_TRACE(paint);
            const auto& p = kPaints[paint % std::size(kPaints)];
            PDFTools::FunctionFactory factory;
            const ShadingAndCoverage kept = CreateShading(*Resource(c.mesh), factory, p.matrix,
                                                          p.rect, 1, 0.001f, &records);
            EXPECT_EQ(records.GetHits(), int64_t(paint));
            const ShadingAndCoverage anew =
                CreateShading(*Resource(c.mesh), factory, p.matrix, p.rect, 1, 0.001f);
            ASSERT_FALSE(anew.coverage.IsNull());
            EXPECT_TRUE(kept.coverage.Equals(anew.coverage));
            EXPECT_EQ(kept.meshPoints, anew.meshPoints);
            ASSERT_NE(MeshResolver(kept), nullptr);
            EXPECT_EQ(MeshResolver(kept)->Points().size(), MeshResolver(anew)->Points().size());
            EXPECT_EQ(MeshResolver(kept)->Colours(), MeshResolver(anew)->Colours());
            EXPECT_EQ(MeshResolver(kept)->ValuesPerVertex(), MeshResolver(anew)->ValuesPerVertex());
            for (int32_t y = p.rect.y0; y < p.rect.y1; y += 7) {
                ColourValue a, b;
                kept.shading->GetColourRuns(a, y, p.rect.x0, p.rect.x1);
                anew.shading->GetColourRuns(b, y, p.rect.x0, p.rect.x1);
                EXPECT_EQ(a.runLengths, b.runLengths) << "row " << y;
                EXPECT_EQ(a.components, b.components) << "row " << y;
            }
        }
        EXPECT_EQ(records.GetCount(), 1u);
    }
    // A failed reading, kept.
    ShadingMeshRecords records;
    const GAStream invalid = Mesh(4, entries("BitsPerFlag", 6, gray), triangles, N("DeviceGray"));
    for (int32_t paint = 0; paint < 2; ++paint) {
        PDFTools::FunctionFactory factory;
        std::string message;
        try {
            CreateShading(*Resource(invalid), factory, kIdentity, {0, 0, 100, 100}, 1, 0.001f,
                          &records);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, "Invalid type mesh shading specification");
        EXPECT_EQ(records.GetHits(), paint);
    }
    // Another mesh of the same bytes is read for itself.
    const GAStream other = Mesh(4, entries("BitsPerFlag", 8, gray), triangles, N("DeviceGray"));
    PDFTools::FunctionFactory factory;
    CreateShading(*Resource(other), factory, kIdentity, {0, 0, 100, 100}, 1, 0.001f, &records);
    EXPECT_EQ(records.GetHits(), 1);
    EXPECT_EQ(records.GetCount(), 2u);
}

// The kept meshes are bounded: past kMaxEntries meshes, or past kMaxPoints points in all, a
// mesh is not kept (and read again when painted again); one kept is not kept twice.
TEST_F(CreateShadingTest, KeptMeshRecordsStayWithinTheirBounds) {
    const std::string triangles("\0\0\0\x10\0\xff\0\x20\0\0\xff\x30", 12);
    auto mesh = [&] {
        GAArray decode(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : {0.0, 100.0, 0.0, 100.0, 0.0, 1.0})
            decode.Append(Num(v));
        return Mesh(4,
                    {{"BitsPerCoordinate", Num(8)},
                     {"BitsPerComponent", Num(8)},
                     {"BitsPerFlag", Num(8)},
                     {"Decode", decode}},
                    triangles, N("DeviceGray"));
    };
    auto pointsRecords = [](size_t points) {
        ShadingMeshRecords::Records records;
        records.points.assign(points, {0.5, 0.5});
        records.colours.assign(points, 0.5f);
        records.flags.assign(points, 0);
        records.components = 1;
        return records;
    };
    // By count: meshes past kMaxEntries are read at every paint.
    {
        ShadingMeshRecords records;
        std::vector<GAStream> meshes;
        for (size_t i = 0; i < ShadingMeshRecords::kMaxEntries + 3; ++i)
            meshes.push_back(mesh());
        for (int32_t paint = 0; paint < 2; ++paint) {
            for (const GAStream& m : meshes) {
                PDFTools::FunctionFactory factory;
                CreateShading(*Resource(m), factory, kIdentity, {0, 0, 100, 100}, 1, 0.001f,
                              &records);
            }
        }
        EXPECT_EQ(records.GetCount(), ShadingMeshRecords::kMaxEntries);
        EXPECT_EQ(records.GetHits(), int64_t(ShadingMeshRecords::kMaxEntries));
    }
    // By points: a mesh that would take the points kept past kMaxPoints is not kept, a smaller
    // one after it still is, and a mesh kept is not kept again.
    {
        ShadingMeshRecords records;
        const GAStream a = mesh(), b = mesh(), c = mesh(), d = mesh();
        const size_t half = ShadingMeshRecords::kMaxPoints / 2;
        records.Keep(Resource(a), pointsRecords(half));
        records.Keep(Resource(a), pointsRecords(1));
        records.Keep(Resource(b), pointsRecords(half - 2));
        records.Keep(Resource(c), pointsRecords(3));
        records.Keep(Resource(d), pointsRecords(2));
        EXPECT_EQ(records.GetCount(), 3u);
        ASSERT_NE(records.Find(Resource(a)), nullptr);
        EXPECT_EQ(records.Find(Resource(a))->points.size(), half);
        EXPECT_EQ(records.Find(Resource(c)), nullptr);
        ASSERT_NE(records.Find(Resource(d)), nullptr);
        EXPECT_EQ(records.Find(Resource(d))->points.size(), 2u);
        records.Keep(nullptr, pointsRecords(0));
        EXPECT_EQ(records.GetCount(), 3u);
    }
}

TEST_F(CreateShadingTest, MeshWithoutTrianglesAndOtherTypes) {
    const ShadingAndCoverage none = Create(Mesh(5,
                                                {{"BitsPerCoordinate", Num(8)},
                                                 {"BitsPerComponent", Num(8)},
                                                 {"VerticesPerRow", Num(2)},
                                                 {"Decode", Numbers({0, 100, 0, 100, 0, 1})}},
                                                std::string(9, '\0'), N("DeviceGray")));
    EXPECT_TRUE(none.coverage.IsNull());
    EXPECT_EQ(none.shading->Impl().Resolver(), nullptr);
    // Type 8: nothing built, yet "Function" is read.
    const ShadingAndCoverage other =
        Create(Shading(8, N("DeviceGray"), {{"Function", Exponential({0, 0, 0}, {1, 1, 1})}}));
    EXPECT_TRUE(other.coverage.IsNull());
    EXPECT_EQ(other.shading->Impl().ValuesPerCell(), 1);
}

// ISO 32000-1 8.7.4.5.7 and 8.7.4.5.8: a patch is a flag, 12 or 16 points and four colours of
// n components, n being what Decode gives beyond the two coordinate ranges. Without colour
// ranges, or with data that ends inside the first patch, there is no complete patch: the mesh
// paints nothing (no coverage, no resolver) and the reading does not fail.
TEST_F(CreateShadingTest, PatchMeshWithoutCompletePatchPaintsNothing) {
    const int32_t square[12][2] = {{0, 0},   {0, 33},  {0, 66},  {0, 99}, {33, 99}, {66, 99},
                                   {99, 99}, {99, 66}, {99, 33}, {99, 0}, {66, 0},  {33, 0}};
    std::string coons(1, '\0');
    for (const auto& p : square)
        coons += std::string{char(p[0]), char(p[1])};
    std::string tensor = coons + std::string(8, char(50));
    const struct {
        const char* name;
        int32_t type;
        bool colourRanges;
        std::string data;
    } cases[] = {
        {"Coons, Decode without colour ranges", 6, false, coons + std::string(4, '\0')},
        {"tensor, Decode without colour ranges", 7, false, tensor},
        {"Coons, data ends before its colours", 6, true, coons + "\x80\x80"},
        {"tensor, data ends inside its points", 7, true, coons},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShadingAndCoverage s =
            Create(Mesh(c.type,
                        {{"BitsPerCoordinate", Num(8)},
                         {"BitsPerComponent", Num(8)},
                         {"BitsPerFlag", Num(8)},
                         {"Decode", c.colourRanges ? Numbers({0, 255, 0, 255, 0, 1})
                                                   : Numbers({0, 255, 0, 255})}},
                        c.data, N("DeviceGray")));
        ASSERT_NE(s.shading, nullptr);
        EXPECT_TRUE(s.coverage.IsNull());
        EXPECT_EQ(s.shading->Impl().Resolver(), nullptr);
    }
}

} // namespace shadingtest
