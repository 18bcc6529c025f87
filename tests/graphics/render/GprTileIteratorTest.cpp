// Tiling-pattern cells over a coverage: the cell ranges, their order, each cell's coverage and
// drawing matrix, and patterns whose steps would ask for too many cells.

#include "graphics/render/GprTileIterator.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOTilingColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/graphics/render/CoverageTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprtileiteratortest {

using Rect = GRectBase<int32_t>;

// Builds tiling patterns in memory, lays them over rectangular coverages and checks what
// GprTileIterator reports as it walks the cells. A test gets its pattern from Pattern(), makes a
// coverage in device pixels and hands both to the iterator with a base matrix. The cell range can
// be read straight after construction, while the Current calls are made after a Next() that
// returned true. Expected values come from arithmetic on the box of 10 by 10, the steps and the
// matrices, or from sweeping the same outline separately. The document in mDoc has to be open
// while a pattern is built, since its objects are created in it.
class GprTileIteratorTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc.CreateNew(); }
    // A test body's locals are destroyed before TearDown runs, so the patterns and iterators a
    // test holds are released while the document is still open.
    void TearDown() override { mDoc.Close(); }

    // Numbers are direct objects, so they sit inside the dictionary or array that receives them
    // and need no object number of their own.
    GANumber Num(double v) { return GANumber(mDoc, v, GAObjectImp::kCreateDirect); }
    GAArray Numbers(std::initializer_list<double> values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (double v : values)
            array.Append(Num(v));
        return array;
    }
    // A coloured tiling pattern with the BBox (0, 0, 10, 10).
    GSharedObject<GOTilingColorSpace> Pattern(double xStep, double yStep,
                                              const std::vector<double>& matrix = {}) {
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put(GName("PatternType"), Num(1));
        dict.Put(GName("PaintType"), Num(1));
        dict.Put(GName("TilingType"), Num(1));
        dict.Put(GName("BBox"), Numbers({0, 0, 10, 10}));
        dict.Put(GName("XStep"), Num(xStep));
        dict.Put(GName("YStep"), Num(yStep));
        dict.Put(GName("Resources"), GADict(mDoc, GAObjectImp::kCreateDirect));
        if (!matrix.empty()) {
            GAArray m(mDoc, GAObjectImp::kCreateDirect);
            for (double v : matrix)
                m.Append(Num(v));
            dict.Put(GName("Matrix"), m);
        }
        // The content is a plain square that the tests here never render. The iterator's results
        // are checked against the box, the steps and the matrix alone.
        GAStream stream(mDoc, dict, GBuffer("0 0 5 5 re f"), false, GTable<GAFilter>());
        auto* space = dynamic_cast<GOTilingColorSpace*>(
            GOObjectFactory::Instance()->GetColorSpaceResource(stream, false));
        // EXPECT rather than ASSERT, because the fatal macros of GoogleTest return without a value
        // and so cannot stand in a function that returns one. A failed cast is recorded here and
        // the function still returns a holder, one around null.
        EXPECT_NE(space, nullptr);
        return GSharedObject<GOTilingColorSpace>(space);
    }
    // Coverage with the bounds (0, 0, 25, 5): the outline's extent of the pixels 0..24, 0..4.
    GSharedObject<GprScanlines> Coverage() {
        GSharedObject<GprScanlines> coverage(new GprScanlines(true));
        // The far edge at 24 takes in pixel 24 as well, so the bound comes out as 25. The column
        // range expected in the tests depends on that 25, which the row order test asserts before
        // it uses it.
        GprRectToScanlines(Rect(0, 0, 24, 4), Rect(0, 0, 100, 100), *coverage);
        return coverage;
    }

    GADoc mDoc;
};

// Along x the coverage runs from 0 to 25 and a cell from 10c to 10c + 10, so the cells that can
// meet it lie between (0 - 10) / 10 = -1 and 25 / 10 = 2.5. Widened to the next integers outside,
// that gives columns -2 up to but not including 3. Rows use 5 / 10 = 0.5 and end at 1.
TEST_F(GprTileIteratorTest, CellsComeRowByRowOverTheCoverage) {
    auto pattern = Pattern(10, 10);
    auto coverage = Coverage();
    ASSERT_EQ(coverage->GetBounds().mX1, 25);
    GprTileIterator tiles(pattern.Get(), *coverage, GMatrix());
    EXPECT_EQ(tiles.GetFirstColumn(), -2);
    EXPECT_EQ(tiles.GetColumnEnd(), 3);
    EXPECT_EQ(tiles.GetFirstRow(), -2);
    EXPECT_EQ(tiles.GetRowEnd(), 1);
    std::vector<std::pair<int32_t, int32_t>> cells;
    while (tiles.Next())
        cells.emplace_back(tiles.GetColumn(), tiles.GetRow());
    // Five columns by three rows. The column runs fastest, so cell (c, r) stands at index (c + 2)
    // + 5 * (r + 2), and (2, 0) is the last at 4 + 10 = 14.
    ASSERT_EQ(cells.size(), 15u);
    EXPECT_EQ(cells[0], std::make_pair(-2, -2));
    EXPECT_EQ(cells[1], std::make_pair(-1, -2));
    EXPECT_EQ(cells[4], std::make_pair(2, -2));
    EXPECT_EQ(cells[5], std::make_pair(-2, -1));
    EXPECT_EQ(cells[14], std::make_pair(2, 0));
    // Asking again after the end keeps answering false and does not start the walk over.
    EXPECT_FALSE(tiles.Next());
}

// With a step of -10 the limits become -10 / -10 = 1 and 25 / -10 = -2.5, now in falling order.
// The lower one widens to -3 and the upper one to the exclusive end 2, so there are still five
// columns.
TEST_F(GprTileIteratorTest, ANegativeStepMirrorsTheRange) {
    auto pattern = Pattern(-10, 10);
    auto coverage = Coverage();
    GprTileIterator tiles(pattern.Get(), *coverage, GMatrix());
    EXPECT_EQ(tiles.GetFirstColumn(), -3);
    EXPECT_EQ(tiles.GetColumnEnd(), 2);
}

// The two limits may come in either order. The range starts at the largest integer strictly below
// the smaller one and ends, exclusively, at the smallest integer strictly above the larger one. A
// limit that is already whole is therefore widened too: 0 and 0 give -1 to 1, the two cells -1 and
// 0.
TEST_F(GprTileIteratorTest, RangeRuleTable) {
    const struct {
        double u;
        double v;
        int32_t lo;
        int32_t end;
    } kCases[] = {
        {-1, 2.5, -2, 3},
        {2.5, -1, -2, 3},
        {0, 0, -1, 1},
        {1e20, -1e20, INT32_MIN, INT32_MAX},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.u);
        int32_t lo = 0;
        int32_t end = 0;
        GprTileIterator::CellRange(c.u, c.v, lo, end);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(end, c.end);
    }
}

// An empty coverage has to give a count of zero as well as no first cell, and it raises no
// exception.
TEST_F(GprTileIteratorTest, AnEmptyCoverageHasNoCell) {
    auto pattern = Pattern(10, 10);
    GprScanlines empty(true);
    GprTileIterator tiles(pattern.Get(), empty, GMatrix());
    EXPECT_FALSE(tiles.Next());
    EXPECT_EQ(tiles.GetCellCount(), 0);
}

TEST_F(GprTileIteratorTest, EachCellHasItsCoverageAndMatrix) {
    auto pattern = Pattern(10, 10, {1, 0, 0, 1, 20, 30});
    // With false, a box of 10 by 10 on whole pixels covers exactly 100 pixels, which the count
    // below relies on. The coverages made with true also take in the pixel at the far edge.
    GSharedObject<GprScanlines> coverage(new GprScanlines(false));
    GprRectToScanlines(Rect(0, 0, 60, 60), Rect(0, 0, 100, 100), *coverage);
    GprTileIterator tiles(pattern.Get(), *coverage, GMatrix());
    int32_t visited = 0;
    while (tiles.Next()) {
        GprScanlines cell(false);
        GMatrix matrix;
        tiles.CurrentTile(cell, matrix);
        ++visited;
        // Column 1, row 2 is the box moved by (10, 20) in pattern space, then by the pattern
        // matrix's (20, 30), which puts its corner at (30, 50).
        if (tiles.GetColumn() != 1 || tiles.GetRow() != 2)
            continue;
        // The cell (30, 50) to (40, 60) of the page, drawn moved by (10, 20).
        EXPECT_EQ(coveragetest::PixelsOf(cell).size(), 100u);
        EXPECT_EQ(cell.GetBounds().mX0, 30);
        EXPECT_EQ(cell.GetBounds().mY0, 50);
        EXPECT_DOUBLE_EQ(matrix.mA, 1);
        // The drawing matrix holds the cell's steps alone. The pattern matrix's own (20, 30) shows
        // in the coverage but not here, where the sum would have been 30 and 50.
        EXPECT_DOUBLE_EQ(matrix.mE, 10);
        EXPECT_DOUBLE_EQ(matrix.mF, 20);
    }
    EXPECT_EQ(visited, tiles.GetCellCount());
    // Six by six cells would tile the 60 by 60 pixels exactly. The widened range visits more than
    // that, so a caller must expect cells that cover no pixel at all.
    EXPECT_GT(visited, 36);
}

// Steps that would ask for millions of nested renderings of the cell end the band instead.
TEST_F(GprTileIteratorTest, TooManyCellsAreTooComplex) {
    auto coverage = Coverage();
    // A step of 1e-6 puts about 35 million columns over the 25 pixels and the box's width of 10,
    // and a step of 0 has no finite count.
    for (double step : {1e-6, 0.0}) {
        SCOPED_TRACE(step);
        auto pattern = Pattern(step, 10);
        try {
            // The exception comes from the constructor, before any cell is visited, so a caller
            // has to construct the iterator inside its try block.
            GprTileIterator tiles(pattern.Get(), *coverage, GMatrix());
            ADD_FAILURE() << "no exception";
        } catch (const GprSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 16002);
        }
    }
    // 2^20 cells are still drawn.
    GSharedObject<GprScanlines> wide(new GprScanlines(true));
    GprRectToScanlines(Rect(0, 0, 1000, 1000), Rect(0, 0, 1000, 1000), *wide);
    // Steps of 1 under a box of 10 need about 1012 columns and as many rows over 1000 pixels. That
    // is some 1.02 million cells, just below the 1,048,576 of 2^20.
    auto fine = Pattern(1, 1);
    GprTileIterator tiles(fine.Get(), *wide, GMatrix(1, 0, 0, 1, 0, 0));
    EXPECT_LE(tiles.GetCellCount(), int64_t(1) << 20);
}

// A cell's offset is its steps through the pattern matrix and the base matrix: (27, -14) in
// pattern space is (27, 8.1 - 14) through [1 0.3 0 1 2 1], then (54, 11.8) through a base that
// doubles and flips y.
TEST_F(GprTileIteratorTest, EachCellHasItsDeviceOffset) {
    auto pattern = Pattern(9, 7, {1, 0.3, 0, 1, 2, 1});
    GSharedObject<GprScanlines> coverage(new GprScanlines(true));
    GprRectToScanlines(Rect(0, 0, 80, 80), Rect(0, 0, 100, 100), *coverage);
    GprTileIterator tiles(pattern.Get(), *coverage, GMatrix(2, 0, 0, -2, 5, 90));
    int32_t checked = 0;
    while (tiles.Next()) {
        double x = 0;
        double y = 0;
        tiles.CurrentOffset(x, y);
        const double dx = 9.0 * tiles.GetColumn();
        const double dy = 7.0 * tiles.GetRow();
        // Offsets are differences between cells, so the translations of both matrices, (2, 1) and
        // (5, 90), drop out and cell (0, 0) has the offset (0, 0).
        EXPECT_NEAR(x, 2 * dx, 1e-12);
        EXPECT_NEAR(y, -2 * (0.3 * dx + dy), 1e-12);
        if (tiles.GetColumn() == 3 && tiles.GetRow() == -2) {
            EXPECT_NEAR(x, 54, 1e-12);
            EXPECT_NEAR(y, 11.8, 1e-12);
            ++checked;
        }
    }
    // Shows that the cell with the worked numbers was really visited, and only once.
    EXPECT_EQ(checked, 1);
}

// Every pixel a cell's coverage has lies inside the cell's reach, under plain, skewed, rotated
// and mirrored matrices, cells at the coverage's edges included.
TEST_F(GprTileIteratorTest, EachCellsCoverageLiesInsideItsReach) {
    struct Case {
        const char* name;
        std::vector<double> pattern;
        GMatrix base;
    };
    const Case cases[] = {
        {"plain", {}, GMatrix(2.0833333333333335, 0, 0, -2.0833333333333335, 0, 300)},
        {"skewed",
         {1, 0.3, 0, 1, 2, 1},
         GMatrix(2.0833333333333335, 0, 0, -2.0833333333333335, 0, 300)},
        {"rotated", {0.866, 0.5, -0.5, 0.866, 7.3, -2.1}, GMatrix(1.7, 0, 0, 1.7, 3.25, 4.5)},
        {"mirrored", {-1, 0, 0, 1, 0, 0}, GMatrix(1, 0, 0, -1, 0.5, 90.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps differ from the box on purpose. At 10.7 neighbours leave a gap of 0.7 across,
        // and at 9.1 they overlap by 0.9 down, so cell edges fall at many different fractions of a
        // pixel.
        auto pattern = Pattern(10.7, 9.1, c.pattern);
        GSharedObject<GprScanlines> coverage(new GprScanlines(true));
        GprRectToScanlines(Rect(3, 5, 80, 70), Rect(0, 0, 100, 100), *coverage);
        GprTileIterator tiles(pattern.Get(), *coverage, c.base);
        int32_t reached = 0;
        while (tiles.Next()) {
            GRectBase<int32_t> reach;
            ASSERT_TRUE(tiles.CurrentReach(reach));
            GprScanlines cell(true);
            GMatrix matrix;
            tiles.CurrentTile(cell, matrix);
            for (const auto& pixel : coveragetest::PixelsOf(cell)) {
                // PixelsOf keys its entries by row first, then column. The reach is half open: mX1
                // and mY1 lie just outside it.
                const int32_t y = pixel.first.first;
                const int32_t x = pixel.first.second;
                EXPECT_TRUE(x >= reach.mX0 && x < reach.mX1 && y >= reach.mY0 && y < reach.mY1)
                    << "cell " << tiles.GetColumn() << ", " << tiles.GetRow() << " pixel " << x
                    << ", " << y;
                ++reached;
            }
        }
        // Keeps the test from passing on cells that all came out empty.
        EXPECT_GT(reached, 1000);
    }
}

// A cell that lies inside the coverage's bounds by its reach has the coverage its outline has
// unclipped, the matrix of CurrentTile beside it; those the bounds cut are not inside. Of two
// cells inside a whole number of pixels apart, the coverages are then each other's moved.
TEST_F(GprTileIteratorTest, CellsInsideTheBoundsHaveTheirOutlinesCoverage) {
    const GMatrix base(2.0833333333333335, 0, 0, -2.0833333333333335, 0, 300);
    for (const bool skewed : {false, true}) {
        SCOPED_TRACE(skewed ? "skewed" : "plain");
        auto pattern = Pattern(
            10.7, 9.1, skewed ? std::vector<double>{1, 0.3, 0, 1, 2, 1} : std::vector<double>{});
        GSharedObject<GprScanlines> coverage(new GprScanlines(true));
        GprRectToScanlines(Rect(3, 5, 180, 170), Rect(0, 0, 200, 200), *coverage);
        GprTileIterator tiles(pattern.Get(), *coverage, base);
        // PreConcat puts the pattern matrix ahead of the base, so a point goes from pattern space
        // through the pattern matrix and then to the device. In the skewed case the origin goes to
        // (2, 1) and then to about (4.17, 297.92).
        GMatrix toDevice = base;
        toDevice.PreConcat(skewed ? GMatrix(1, 0.3, 0, 1, 2, 1) : GMatrix());
        int32_t inside = 0;
        int32_t outside = 0;
        while (tiles.Next()) {
            SCOPED_TRACE(testing::Message()
                         << "cell " << tiles.GetColumn() << ", " << tiles.GetRow());
            GprScanlines cell(true);
            GMatrix matrix;
            tiles.CurrentTile(cell, matrix);
            GMatrix alone;
            tiles.CurrentMatrix(alone);
            // Compared exactly, not within a tolerance: CurrentMatrix must give the very values
            // CurrentTile gives, so that callers can take the matrix without sweeping the
            // coverage.
            EXPECT_EQ(alone.mA, matrix.mA);
            EXPECT_EQ(alone.mD, matrix.mD);
            EXPECT_EQ(alone.mE, matrix.mE);
            EXPECT_EQ(alone.mF, matrix.mF);
            const double dx = tiles.GetColumn() * 10.7;
            const double dy = tiles.GetRow() * 9.1;
            // The reference outline is the box moved by the cell's steps in pattern space. It is
            // swept under a clip far larger than the coverage, so nothing near the page is cut.
            GprScanlines unclipped(true);
            GprTransformedRectToScanlines(GRectBase<double>(dx, dy, dx + 10, dy + 10), toDevice,
                                          Rect(-1000, -1000, 1000, 1000), unclipped);
            const bool same = coveragetest::PixelsOf(cell) == coveragetest::PixelsOf(unclipped);
            // The promise runs one way. A cell reported inside must equal its unclipped outline,
            // while one reported outside may still happen to equal it, so nothing is asserted for
            // those.
            if (tiles.CurrentTileInside()) {
                ++inside;
                EXPECT_TRUE(same);
            } else {
                ++outside;
            }
        }
        // Both kinds of cell have to turn up in good number, or the check above would say little.
        EXPECT_GT(inside, 20);
        EXPECT_GT(outside, 10);
    }
}

// The cell of column 0, row 0 has its outline's whole coverage inside its reach, whether the
// coverage painted lies over it or far from it: the bounds of what is painted never cut it.
TEST_F(GprTileIteratorTest, TheOriginCellHasItsWholeOutline) {
    // Under this base the plain origin cell covers about x 0 to 20.8 and y 279.2 to 300. The first
    // painted area holds it whole and the second does not touch it.
    const GMatrix base(2.0833333333333335, 0, 0, -2.0833333333333335, 0, 300);
    struct Case {
        const char* name;
        std::vector<double> pattern;
        Rect painted;
    };
    const Case cases[] = {
        {"plain over it", {}, Rect(0, 250, 60, 300)},
        {"plain far from it", {}, Rect(150, 20, 190, 60)},
        {"skewed, moved, over a part of it", {1, 0.3, 0, 1, 2, 1}, Rect(5, 270, 12, 280)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pattern = Pattern(10.7, 9.1, c.pattern);
        GSharedObject<GprScanlines> coverage(new GprScanlines(true));
        GprRectToScanlines(c.painted, Rect(0, 0, 400, 400), *coverage);
        GprTileIterator tiles(pattern.Get(), *coverage, base);
        GMatrix toDevice = base;
        if (!c.pattern.empty())
            toDevice.PreConcat(GMatrix(c.pattern[0], c.pattern[1], c.pattern[2], c.pattern[3],
                                       c.pattern[4], c.pattern[5]));
        GprScanlines unclipped(true);
        GprTransformedRectToScanlines(GRectBase<double>(0, 0, 10, 10), toDevice,
                                      Rect(-1000, -1000, 1000, 1000), unclipped);
        GprScanlines origin(true);
        // The origin cell is asked for without any call to Next(), since it does not depend on
        // where the walk stands or on whether the walk would reach column 0, row 0.
        tiles.OriginTile(origin);
        GRectBase<int32_t> reach;
        ASSERT_TRUE(tiles.OriginReach(reach));
        const auto pixels = coveragetest::PixelsOf(origin);
        // Two empty coverages would compare equal below, so the outline must first be shown to
        // have pixels.
        EXPECT_FALSE(pixels.empty());
        EXPECT_TRUE(pixels == coveragetest::PixelsOf(unclipped));
        for (const auto& pixel : pixels)
            EXPECT_TRUE(pixel.first.second >= reach.mX0 && pixel.first.second < reach.mX1 &&
                        pixel.first.first >= reach.mY0 && pixel.first.first < reach.mY1);
    }
}

} // namespace gprtileiteratortest
