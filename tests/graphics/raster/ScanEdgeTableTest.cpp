#include "graphics/raster/ScanEdgeTable.h"
#include "graphics/raster/Dashing.h"
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/DropoutRecorder.h"
#include "graphics/raster/FixedLine.h"
#include "graphics/raster/RasPath.h"
#include "graphics/raster/RessImpl_MRess.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/SimplePathInterface.h"
#include "graphics/raster/SpanGenerators.h"
#include "graphics/raster/StrokePath.h"
#include "graphics/raster/StrokeStyle.h"

#include "EdgeTableTestTools.h"
#include "RessChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace scanedgetabletest {

using namespace GraphicsTools;
using namespace GraphicsTools::Private;
using edgetabletools::AddPolygons;
using edgetabletools::FixedLineOf;
using edgetabletools::PixelPoint;
using edgetabletools::Polygon;

// Row -> spans, over the region's rows.
std::vector<std::pair<int32_t, std::vector<RessSpan>>> RowsOf(const Ress& r) {
    std::vector<std::pair<int32_t, std::vector<RessSpan>>> rows;
    for (int32_t y = r.Y0(); y < r.Y1(); ++y) {
        std::vector<RessSpan> spans;
        r.AppendRowSpans(y, spans);
        rows.push_back({y, spans});
    }
    return rows;
}

Polygon Box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

TEST(ScanEdgeTableTest, PrepareSizesTheBuckets) {
    ScanEdgeTable table;
    ASSERT_TRUE(table.Prepare(10.5, 20.2));
    EXPECT_EQ(table.BaseRow(), 9);
    EXPECT_EQ(table.BucketCount(), 15);
    EXPECT_EQ(table.EdgeCount(), 0);
    ASSERT_TRUE(table.Prepare(-3.0, -1.0));
    EXPECT_EQ(table.BaseRow(), -4);
    EXPECT_EQ(table.BucketCount(), 7);
    EXPECT_FALSE(table.Prepare(0, 1e300));
    EXPECT_FALSE(table.Prepare(std::nan(""), 1));
    // Without buckets no edge can be filed.
    EXPECT_EQ(AddCentreEdge(table, FixedLineOf({0, 0}, {0, 5})), 0);
}

TEST(ScanEdgeTableTest, RectanglesGiveExactlyTheirPixels) {
    ScanConverter converter;
    struct Case {
        const char* name;
        int generator; // 0 centres, 1 centres at least one pixel wide, 2 touched, 3 touched odd
    };
    const Case cases[] = {{"centres", 0}, {"min width", 1}, {"touched", 2}, {"touched odd", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanEdgeTable table;
        const bool centre = c.generator < 2;
        ASSERT_TRUE(
            AddPolygons(table, {Box(2, 10, 5, 20)}, centre ? AddCentreEdge : AddCoverageEdge));
        if (c.generator == 0)
            ConvertCentres(table, converter);
        else if (c.generator == 1)
            ConvertCentresMinWidth(table, converter);
        else
            ConvertTouched(table, converter, c.generator == 3);
        const Ress r = converter.Result();
        const auto* banded = dynamic_cast<const RessImpl_MRess*>(r.Get());
        ASSERT_NE(banded, nullptr);
        // Rows 10 to 19: one band entry, one span, the terminator at row 20.
        EXPECT_EQ(banded->Bands(), (std::vector<RessBand>{{10, 0}, {20, 1}}));
        EXPECT_EQ(banded->Spans(), (std::vector<RessSpan>{{2, 5}}));
        EXPECT_EQ(table.BucketCount(), 0) << "the generator frees the table";
    }
}

TEST(ScanEdgeTableTest, ThinShapesUnderEachRule) {
    ScanConverter converter;
    // Two vertical edges 0.1 pixel apart between the centres 3.5 and 4.5.
    {
        ScanEdgeTable table;
        ASSERT_TRUE(AddPolygons(table, {Box(3.6, 0, 3.7, 2)}, AddCentreEdge));
        ConvertCentres(table, converter);
        EXPECT_TRUE(converter.Result().IsNull());
    }
    {
        ScanEdgeTable table;
        ASSERT_TRUE(AddPolygons(table, {Box(3.6, 0, 3.7, 2)}, AddCentreEdge));
        ConvertCentresMinWidth(table, converter);
        ASSERT_FALSE(converter.Result().IsNull());
        EXPECT_EQ(resschecks::PixelsOf(converter.Result()),
                  (std::set<resschecks::Pixel>{{0, 4}, {1, 4}}));
    }
    // A horizontal line inside row 5 adds its x range there and leaves the winding alone.
    {
        ScanEdgeTable table;
        table.SetBand(-1, 12);
        ASSERT_TRUE(table.Prepare(0, 10));
        for (const auto& line : {FixedLineOf({0, 0}, {10, 0}), FixedLineOf({10, 0}, {10, 10}),
                                 FixedLineOf({10, 10}, {0, 10}), FixedLineOf({0, 10}, {0, 0}),
                                 FixedLineOf({12.3, 5.5}, {15.2, 5.5})})
            ASSERT_EQ(AddCoverageEdge(table, line), 1);
        ConvertTouched(table, converter, false);
        const auto* banded = dynamic_cast<const RessImpl_MRess*>(converter.Result().Get());
        ASSERT_NE(banded, nullptr);
        EXPECT_EQ(banded->Bands(), (std::vector<RessBand>{{0, 0}, {5, 1}, {6, 3}, {10, 4}}));
        EXPECT_EQ(banded->Spans(), (std::vector<RessSpan>{{0, 10}, {0, 10}, {12, 15}, {0, 10}}));
    }
}

TEST(ScanEdgeTableTest, SteepCoverageEdgesSampleTheirRows) {
    struct Case {
        const char* name;
        edgetabletools::PixelPoint a, b;
        std::vector<int32_t> pixelPerRow;
    };
    const Case cases[] = {
        // Three rows ending on a boundary: the last row keeps the second row's sample (x 1.95),
        // where the row's centre crossing (x 2.25) would be pixel 2.
        {"three rows, ends on a boundary", {1.5, 0}, {2.4, 3}, {1, 1, 1}},
        // Two rows: the second row is sampled at the boundary between them (x 1.95).
        {"two rows, ends on a boundary", {1.5, 0}, {2.4, 2}, {1, 1}},
        // To the left by 0.3 a row: samples 2.85 and 2.55, then the last row keeps 2.55.
        {"three rows to the left", {3.0, 0}, {2.1, 3}, {2, 2, 2}},
    };
    ScanConverter converter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanEdgeTable table;
        table.SetBand(-1, 10);
        ASSERT_TRUE(table.Prepare(0, 4));
        ASSERT_EQ(AddCoverageEdge(table, FixedLineOf(c.a, c.b)), 1);
        ConvertTouched(table, converter, false);
        const auto rows = RowsOf(converter.Result());
        ASSERT_EQ(rows.size(), c.pixelPerRow.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].second.size(), 1u);
            EXPECT_EQ(rows[i].second[0], (RessSpan{c.pixelPerRow[i], c.pixelPerRow[i] + 1}))
                << "row " << rows[i].first;
        }
    }
}

TEST(ScanEdgeTableTest, DropoutPassKeepsAThinBar) {
    // A stem 2 pixels wide and 20 high with a bar 0.4 pixel high between the row centres 5.5
    // and 6.5, drawn in both directions.
    const Polygon outline = {{10, 0},   {12, 0},   {12, 5.6}, {30, 5.6},
                             {30, 6.0}, {12, 6.0}, {12, 20},  {10, 20}};
    const Polygon reversed(outline.rbegin(), outline.rend());
    const Polygon bar = {{12, 5.6}, {30, 5.6}, {30, 6.0}, {12, 6.0}};
    // The bar 10^5 pixels long: every column it crosses gets its pixel, all in one pass.
    const Polygon longBar = {{10, 0},       {12, 0},   {12, 5.6}, {100000, 5.6},
                             {100000, 6.0}, {12, 6.0}, {12, 20},  {10, 20}};
    struct Case {
        const char* name;
        Polygon shape;
        int64_t area;
        int32_t barEnd;
    };
    const Case cases[] = {{"clockwise", outline, 40 + 18, 30},
                          {"counter-clockwise", reversed, 40 + 18, 30},
                          {"the bar alone: nothing, no pass", bar, 0, 0},
                          {"a long bar", longBar, 40 + 99988, 100000}};
    ScanConverter converter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanEdgeTable table;
        DropoutRecorder recorder(0);
        ASSERT_TRUE(
            AddPolygons(table, {c.shape}, [&recorder](ScanEdgeTable& t, const FixedLine& line) {
                return AddCentreEdgeRecorded(t, recorder, line);
            }));
        ConvertCentresMinWidth(table, converter);
        if (c.area == 0) {
            EXPECT_TRUE(converter.Result().IsNull());
            continue;
        }
        EXPECT_EQ(converter.Result().Area(), 40);
        DropoutPass(converter, recorder.Lines(), recorder.Orientation());
        EXPECT_EQ(converter.Result().Area(), c.area);
        std::vector<RessSpan> row5;
        converter.Result().AppendRowSpans(5, row5);
        EXPECT_EQ(row5, (std::vector<RessSpan>{{10, c.barEnd}}));
    }
}

// The recorder's orientation is twice the signed area of the lines it is given: lines of
// coordinates up to the ends of 32 bits, and such outlines recorded many times over, keep its sign
// (their products and sums pass 64 bits, the sum told saturated to 64), and a near outline keeps
// its exact value.
TEST(ScanEdgeTableTest, DropoutOrientationOfFarOutlinesKeepsItsSign) {
    constexpr int32_t kLow = INT32_MIN + 1;
    constexpr int32_t kHigh = INT32_MAX;
    using Corners = std::vector<std::pair<int32_t, int32_t>>;
    const Corners far = {{kLow, kLow}, {kHigh, kLow}, {kHigh, kHigh}, {kLow, kHigh}};
    const Corners farReversed(far.rbegin(), far.rend());
    const Corners near = {{0, 0}, {10 * 4096, 0}, {10 * 4096, 20 * 4096}, {0, 20 * 4096}};
    const struct {
        const char* name;
        Corners corners;
        int32_t times;
        int64_t baseY;
        int32_t sign;
        int64_t exact; // 0: only the sign is told; past 64 bits, the end it saturates to
    } kCases[] = {
        {"a near rectangle", near, 1, 0, 1, 2 * 10 * 20 * 4096},
        {"a near rectangle, reversed", Corners(near.rbegin(), near.rend()), 1, 0, -1,
         -2 * 10 * 20 * 4096},
        {"a rectangle to the ends of 32 bits", far, 1, kLow, 1, 0},
        {"reversed", farReversed, 1, kLow, -1, 0},
        {"from a base y far above", far, 1, int64_t(INT32_MIN) * 2, 1, 0},
        {"recorded 8192 times", far, 8192, kLow, 1, INT64_MAX},
        {"reversed, recorded 8192 times", farReversed, 8192, kLow, -1, INT64_MIN},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DropoutRecorder recorder(c.baseY);
        for (int32_t k = 0; k < c.times; ++k) {
            for (size_t i = 0; i < c.corners.size(); ++i) {
                const auto& a = c.corners[i];
                const auto& b = c.corners[(i + 1) % c.corners.size()];
                recorder.Record(FixedLine{a.first, a.second, b.first, b.second});
            }
        }
        const int64_t orientation = recorder.Orientation();
        EXPECT_EQ(orientation > 0 ? 1 : orientation < 0 ? -1 : 0, c.sign);
        if (c.exact != 0)
            EXPECT_EQ(orientation, c.exact);
    }
}

TEST(ScanEdgeTableTest, RasPathUnitesWhatItConverts) {
    ScanConverter converter;
    ScanEdgeTable table;
    table.SetBand(0, 20);
    ASSERT_TRUE(table.Prepare(0, 20));
    RasPath path(table, converter);
    // An empty table leaves the region null.
    path.FinishPath();
    EXPECT_TRUE(path.Region().IsNull());
    EXPECT_EQ(path.Status(), RasPath::kStatusDone);

    ASSERT_TRUE(table.Prepare(0, 20));
    path.MoveTo(1, 1);
    path.LineTo(4, 1);
    path.LineTo(4, 3);
    path.LineTo(1, 3);
    path.ClosePath();
    path.FinishPath();
    EXPECT_EQ(path.Region().Area(), 3 * 2);

    // A close right after a move: nothing on a row boundary, one pixel inside a row.
    ASSERT_TRUE(table.Prepare(0, 20));
    path.MoveTo(8.2, 5.0);
    path.ClosePath();
    path.MoveTo(8.2, 7.5);
    path.ClosePath();
    path.FinishPath();
    EXPECT_EQ(path.Region().Area(), 6 + 1);
    EXPECT_TRUE(path.Region().Contains(8, 7));
    EXPECT_EQ(resschecks::BandLayoutProblem(path.Region()), "");

    // A table without buckets cannot store an edge: status 3, and no throw.
    path.MoveTo(0, 0);
    EXPECT_NO_THROW(path.LineTo(3, 3));
    EXPECT_EQ(path.Status(), RasPath::kStatusOutOfMemory);
    path.LineTo(1e300, 0);
    EXPECT_EQ(path.Status(), RasPath::kStatusOutOfMemory);
}

TEST(ScanEdgeTableTest, ClippedAddersKeepTheBand) {
    ScanConverter converter;
    struct Case {
        const char* name;
        bool coverage;
        int32_t firstRow, endRow;
        int64_t area;
        int32_t y0, y1;
    };
    const Case cases[] = {
        {"centres, band 5-8", false, 5, 8, 3 * 10, 5, 8},
        {"touched, band 5-8", true, 5, 8, 3 * 10, 5, 8},
        {"touched, band beyond the shape", true, -10, 50, 20 * 10, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanEdgeTable table;
        table.SetBand(c.firstRow, c.endRow);
        ASSERT_TRUE(table.Prepare(0, 20));
        // A slanted parallelogram across rows 0-20.
        const Polygon p = {{0, 0}, {10, 0}, {20, 20}, {10, 20}};
        for (size_t i = 0; i < p.size(); ++i) {
            const FixedLine line = FixedLineOf(p[i], p[(i + 1) % p.size()]);
            ASSERT_EQ(c.coverage ? AddCoverageEdgeClipped(table, line)
                                 : AddCentreEdgeClipped(table, line),
                      1);
        }
        if (c.coverage)
            ConvertTouched(table, converter, false);
        else
            ConvertCentres(table, converter);
        EXPECT_EQ(converter.Result().Y0(), c.y0);
        EXPECT_EQ(converter.Result().Y1(), c.y1);
        if (!c.coverage)
            EXPECT_EQ(converter.Result().Area(), c.area);
        else
            EXPECT_GE(converter.Result().Area(), c.area);
    }
}

// The stroke pieces' sweep advances its edges without branches; it must give the region of the
// general touched sweep exactly, band for band, under both rules: on small pieces
// of both orientations crowding each other (a dashed stroke's bodies and joins), on long needles
// crossing so often that the sweep gives up its insertion sort for a merge sort, and on many
// edges starting in one row at nearly one x, beside one far away.
TEST(ScanEdgeTableTest, PiecesSweepEqualsTheTouchedSweep) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Polygon> pieces;
    for (int i = 0; i < 3000; ++i) {
        const double cx = 5 + 190 * unit(random), cy = 5 + 190 * unit(random);
        const double angle = 2 * M_PI * unit(random);
        const double length = 0.2 + 12 * unit(random), half = 0.1 + 2 * unit(random);
        const double ux = std::cos(angle), uy = std::sin(angle);
        if (i % 3 == 0) {
            // A round join's polygon, turning either way.
            Polygon join;
            const int corners = 3 + int(6 * unit(random));
            const double turn = i % 2 == 0 ? 1 : -1;
            for (int k = 0; k < corners; ++k) {
                const double a = turn * 2 * M_PI * k / corners;
                join.push_back({cx + half * std::cos(a), cy + half * std::sin(a)});
            }
            pieces.push_back(join);
        } else {
            Polygon body = {{cx - ux * length - uy * half, cy - uy * length + ux * half},
                            {cx + ux * length - uy * half, cy + uy * length + ux * half},
                            {cx + ux * length + uy * half, cy + uy * length - ux * half},
                            {cx - ux * length + uy * half, cy - uy * length - ux * half}};
            if (i % 2 == 0)
                std::reverse(body.begin(), body.end());
            pieces.push_back(body);
        }
    }
    std::vector<Polygon> needles;
    for (int i = 0; i < 400; ++i) {
        const double top = 200 * unit(random), bottom = 200 * unit(random);
        needles.push_back({{top, 0}, {top + 0.3, 0}, {bottom, 10}});
    }
    std::vector<Polygon> crowd;
    for (int i = 0; i < 300; ++i) {
        const double x = 50 + 0.01 * i;
        crowd.push_back({{x, 10.25}, {x + 0.5 * unit(random), 14}, {x - 0.5, 12}});
    }
    crowd.push_back({{1000, 10.5}, {1001, 10.5}, {1000, 13}});

    const struct {
        const char* name;
        const std::vector<Polygon>& shapes;
        size_t leastSpans; // the case is not trivially one span a row
    } cases[] = {{"small pieces", pieces, 1000},
                 {"crossing needles", needles, 10},
                 {"crowded row", crowd, 2}};
    ScanConverter general, pieceSweep;
    for (const auto& c : cases) {
        for (const bool evenOdd : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (evenOdd ? ", even-odd" : ", nonzero"));
            ScanEdgeTable a, b;
            ASSERT_TRUE(AddPolygons(a, c.shapes, AddCoverageEdge));
            ASSERT_TRUE(AddPolygons(b, c.shapes, AddCoverageEdge));
            ConvertTouched(a, general, evenOdd);
            ConvertTouchedPieces(b, pieceSweep, evenOdd);
            const auto* expected = dynamic_cast<const RessImpl_MRess*>(general.Result().Get());
            const auto* got = dynamic_cast<const RessImpl_MRess*>(pieceSweep.Result().Get());
            ASSERT_NE(expected, nullptr);
            ASSERT_NE(got, nullptr);
            EXPECT_GE(expected->Spans().size(), c.leastSpans);
            EXPECT_EQ(got->Bands(), expected->Bands());
            EXPECT_EQ(got->Spans(), expected->Spans());
        }
    }
}

// The general touched sweep and the pieces sweep on twin tables: the same bands and spans (or
// both nothing), and how the pieces sweep made its rows.
PiecesSweepRows ExpectPiecesSweepEqualsTouched(ScanEdgeTable& forGeneral, ScanEdgeTable& forPieces,
                                               bool evenOdd) {
    ScanConverter general, pieceSweep;
    ConvertTouched(forGeneral, general, evenOdd);
    const PiecesSweepRows rows = ConvertTouchedPieces(forPieces, pieceSweep, evenOdd);
    EXPECT_EQ(general.Result().IsNull(), pieceSweep.Result().IsNull());
    const auto* expected = dynamic_cast<const RessImpl_MRess*>(general.Result().Get());
    const auto* got = dynamic_cast<const RessImpl_MRess*>(pieceSweep.Result().Get());
    if (expected && got) {
        EXPECT_EQ(got->Bands(), expected->Bands());
        EXPECT_EQ(got->Spans(), expected->Spans());
    }
    return rows;
}

// The pieces sweep makes a row by counting its edges' starts into cells where they lie close
// together and by sorting them where they are spread far apart; either way the row is the one
// the general sweep makes from the edges in its order. Cases where the winding between pieces
// matters (opposite pieces cancelling), where many edges of both directions start in one pixel,
// some ending within the row, and where the starts spread beyond the cells, in some rows only or
// in every row of a wide band of many edges (sorted in two counting passes).
TEST(ScanEdgeTableTest, PiecesRowsCountedOrSortedEqualTheTouchedSweep) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Polygon against = Box(30.5, 20.5, 90.5, 50.5);
    std::reverse(against.begin(), against.end());
    const std::vector<Polygon> cancelling = {Box(10, 10, 60, 60), against,
                                             Box(40.25, 30.25, 41, 31)};
    std::vector<Polygon> onePixel;
    for (int i = 0; i < 200; ++i) {
        const double x = 20.05 + 0.85 * unit(random), top = 5 + 3 * unit(random);
        const double bottom = top + 0.2 + 8 * unit(random);
        Polygon sliver = {{x, top}, {x + 0.1 * unit(random), bottom}, {x + 6 * unit(random), top}};
        if (i % 2 == 0)
            std::reverse(sliver.begin(), sliver.end());
        onePixel.push_back(sliver);
    }
    onePixel.push_back(Box(40, 4, 41, 20));
    // Over the same rows, a hole where an opposite box cancels the winding.
    Polygon hole = Box(10.5, 0.5, 20, 4.5);
    std::reverse(hole.begin(), hole.end());
    const std::vector<Polygon> farApart = {
        Box(0.5, 0.5, 30, 4.5), hole, Box(3000.25, 0.5, 3002, 4.5), Box(50000.5, 0.5, 50003, 4.5)};
    std::vector<Polygon> beyondTheCells;
    for (int i = 0; i < 9000; ++i)
        beyondTheCells.push_back(Box(8 * i + 0.5, 1.25 + (i % 3), 8 * i + 3.75, 4.5));
    std::vector<Polygon> someRowsSpread;
    for (int i = 0; i < 50; ++i) {
        const double x = 100 * unit(random), y = 30 * unit(random);
        someRowsSpread.push_back({{x, y}, {x + 4, y + 1.5}, {x + 1, y + 5}});
    }
    someRowsSpread.push_back(Box(60000.5, 10.5, 60002, 12.5));
    // A long dashed stroke's rows across 200,000 pixels: many covers over far more columns than
    // there are cells, some overlapping the next, some of the other direction (holes where they
    // overlap), and slivers of the other direction starting in a box's first pixel.
    std::vector<Polygon> wideDashedRows;
    for (int i = 0; i < 30000; ++i) {
        const double x = 6.5 * i + 0.25, top = 0.5 + 0.25 * (i % 3), bottom = 6.5 - (i % 2);
        Polygon dash = Box(x, top, x + 2.5 + (i % 4 == 0 ? 8 : 0), bottom);
        if (i % 5 == 0)
            std::reverse(dash.begin(), dash.end());
        wideDashedRows.push_back(dash);
        if (i % 7 == 0) {
            Polygon sliver = {{x + 0.1, top}, {x + 0.2, bottom}, {x + 0.6, top}};
            if (i % 5 != 0)
                std::reverse(sliver.begin(), sliver.end());
            wideDashedRows.push_back(sliver);
        }
    }

    const struct {
        const char* name;
        const std::vector<Polygon>& shapes;
        bool counted;
        bool sorted;
        bool inTwoPasses; // sorted by two counting passes over the starts
    } cases[] = {{"opposite pieces cancel", cancelling, true, false, false},
                 {"many starts in one pixel", onePixel, true, false, false},
                 {"starts far apart", farApart, false, true, false},
                 {"starts beyond the cells", beyondTheCells, false, true, true},
                 {"some rows spread", someRowsSpread, true, true, false},
                 {"wide dashed rows", wideDashedRows, false, true, true}};
    for (const auto& c : cases) {
        for (const bool evenOdd : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (evenOdd ? ", even-odd" : ", nonzero"));
            ScanEdgeTable a, b;
            ASSERT_TRUE(AddPolygons(a, c.shapes, AddCoverageEdge));
            ASSERT_TRUE(AddPolygons(b, c.shapes, AddCoverageEdge));
            const PiecesSweepRows rows = ExpectPiecesSweepEqualsTouched(a, b, evenOdd);
            EXPECT_EQ(rows.counted > 0, c.counted);
            EXPECT_EQ(rows.sorted > 0, c.sorted);
            EXPECT_EQ(rows.inTwoPasses > 0, c.inTwoPasses);
            EXPECT_LE(rows.inTwoPasses, rows.sorted);
        }
    }
}

// A stroke's sink that files the lines of its pieces in two tables, as RasPath files them.
class TwinTablesPath : public SimplePathInterface {
public:
    TwinTablesPath(ScanEdgeTable& a, ScanEdgeTable& b) : mA(a), mB(b) {}

    void MoveTo(double x, double y) override { mStart = mCurrent = {x, y}; }
    void LineTo(double x, double y) override { Add({x, y}); }
    void CurveTo() override {}
    void ClosePath() override { Add(mStart); }
    void FinishPath() override {}

    bool Failed() const { return mFailed; }

private:
    void Add(PixelPoint p) {
        const FixedLine line = FixedLineOf(mCurrent, p);
        mFailed = mFailed || !AddCoverageEdgeClipped(mA, line) || !AddCoverageEdgeClipped(mB, line);
        mCurrent = p;
    }

    ScanEdgeTable& mA;
    ScanEdgeTable& mB;
    PixelPoint mStart{0, 0};
    PixelPoint mCurrent{0, 0};
    bool mFailed = false;
};

// Random strokes (every join and cap, widths from a hairline's to twelve pixels, solid and
// dashed, some under a skewed or rotated matrix, some closed) cut into pieces by the stroker:
// the pieces sweep gives the general sweep's region for each, and counts its rows.
TEST(ScanEdgeTableTest, PiecesSweepOfRandomStrokesEqualsTheTouchedSweep) {
    std::mt19937 random(41);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double matrices[][4] = {
        {1, 0, 0, 1}, {0.8, 0.6, -0.6, 0.8}, {1.5, 0, 0.4, 0.75}, {-1, 0, 0, 1}};
    PiecesSweepRows total;
    for (int i = 0; i < 240; ++i) {
        StrokeStyle style;
        const double* m = matrices[i % 4];
        for (int k = 0; k < 4; ++k)
            style.matrix[k] = m[k];
        style.halfWidth = float(0.3 + 5.7 * unit(random) * unit(random));
        style.join = int16_t(i % 3);
        style.cap = int16_t((i / 3) % 3);
        style.miterLimit = float(1 + 9 * unit(random));
        if (i % 2 == 0) {
            style.dashArray = {1 + 12 * unit(random), 0.5 + 6 * unit(random)};
            style.dashPhase = float(5 * unit(random));
        }
        DevicePath path;
        path.MoveTo({150 * unit(random), 150 * unit(random)});
        const int points = 2 + int(40 * unit(random));
        for (int k = 0; k < points; ++k) {
            path.AppendElement(DevicePathElement::kLine,
                               {300 * unit(random), 300 * unit(random) - 20});
        }
        if (i % 5 == 0)
            path.ClosePath({path.Elements().front().x, path.Elements().front().y});
        const DevicePath stroked = DashDevicePath(path, style, 0.2);
        SCOPED_TRACE("stroke " + std::to_string(i));
        ScanEdgeTable a, b;
        for (ScanEdgeTable* t : {&a, &b}) {
            t->SetBand(-301, 701);
            ASSERT_TRUE(t->Prepare(-300, 700));
        }
        TwinTablesPath sink(a, b);
        StrokePath stroke(style, 72, 72, style.halfWidth, style.cap, style.join, style.miterLimit,
                          sink);
        for (const DevicePathElement& e : stroked.Elements()) {
            if (e.op == DevicePathElement::kMove)
                stroke.MoveTo(e.x, e.y);
            else if (e.op == DevicePathElement::kClose)
                stroke.ClosePath();
            else
                stroke.LineTo(e.x, e.y);
        }
        stroke.FinishPath();
        ASSERT_FALSE(sink.Failed());
        ASSERT_GT(a.EdgeCount(), 0);
        const PiecesSweepRows rows = ExpectPiecesSweepEqualsTouched(a, b, false);
        total.counted += rows.counted;
        total.sorted += rows.sorted;
    }
    // Strokes within a few hundred pixels: every row by counting.
    EXPECT_GT(total.counted, 10000);
    EXPECT_EQ(total.sorted, 0);
}

} // namespace scanedgetabletest
