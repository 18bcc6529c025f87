// The dense-graphics suggestion: pages that pikepdf wrote, with paths of every segment kind at
// chosen places (in a form too), give the count, radius, total and final grid cells of a Python
// model of the suggestion; points on the area's upper bounds count in the last row and column;
// zero-size and unbounded areas count their points in the first cell instead of failing.
#include "visitors/services/GOVCollectDenseGraphicsParams.h"

#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcollectdensegraphicsparamstest {

// Runs the visitor in two ways: over whole pages through Process, and by hand through StartGrid,
// AddPoint, Coarsen and Evaluate. StartGrid has to come first, since it lays out the 128 by 128
// grid that points are counted in. Coarsening halves the grid in both directions, down to 8 by 8
// at the least. Evaluate then writes the suggested count and radius through the two pointers given
// at construction, either of which the tests may leave null.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(GOVCollectDenseGraphicsParamsTest, PagesGiveTheModelsParameters) {
    std::unique_ptr<scratch::ScratchFolder> folder;
    // The helper reports problems through fatal assertions, which would only leave the helper;
    // this wrapper ends the test too, before the folder is used.
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/visitors/services/dense_graphics_model.py", folder));
    std::ifstream expected(folder->Path("dense.txt"));
    ASSERT_TRUE(expected.good());
    GODocument doc{pikepdffixtures::PathOf(folder->Path("dense.pdf"))};
    std::string name;
    int32_t total = 0, count = 0, rows = 0, cells = 0;
    double radius = 0;
    int32_t page = 0;
    // Each record starts with these six fields and goes on with one row, column and points triple
    // per listed cell. The inner loop has to read all of them, or the next header would start in
    // the middle of the cells. Records and pages run in the same order.
    while (expected >> name >> total >> count >> radius >> rows >> cells) {
        SCOPED_TRACE(name);
        int32_t countOut = -1;
        double radiusOut = -1;
        GOVCollectDenseGraphicsParams visitor(GRectBase<double>(0, 0, 200, 200), &countOut,
                                              &radiusOut);
        const GSharedObject<GOPage> model = doc.GetPage(page++);
        // Neither StartGrid nor Evaluate is called here: processing a page makes the visitor do
        // both.
        model->Process(visitor);
        EXPECT_EQ(visitor.GetTotal(), total);
        EXPECT_EQ(countOut, count);
        // The tolerance is relative to the radius, because the expected value has passed through
        // text.
        EXPECT_NEAR(radiusOut, radius, 1e-9 * radius);
        EXPECT_EQ(visitor.GetRows(), rows);
        EXPECT_EQ(visitor.GetColumns(), rows);
        // The listed cells hold every point, so no other cell holds any.
        for (int32_t i = 0; i < cells; ++i) {
            int32_t row = 0, column = 0, points = 0;
            ASSERT_TRUE(expected >> row >> column >> points);
            EXPECT_EQ(visitor.GetCell(row, column), points) << row << " " << column;
        }
    }
    // Shows that no record was missing, since a short file would simply end the loop early.
    EXPECT_EQ(page, 3);
}

TEST(GOVCollectDenseGraphicsParamsTest, EmptyAreaEndsOnTheEightGrid) {
    int32_t count = -1;
    double radius = -1;
    GOVCollectDenseGraphicsParams visitor(GRectBase<double>(0, 0, 64, 32), &count, &radius);
    visitor.StartGrid();
    // With no points the grid is coarsened all the way from 128 to 8 rows, and the count is still
    // 1, not 0.
    visitor.Evaluate();
    EXPECT_EQ(count, 1);
    // Five times the side of an 8 by 8 grid's cell: sqrt(8 * 4).
    EXPECT_DOUBLE_EQ(radius, 5 * std::sqrt(8.0 * 4.0));
    EXPECT_EQ(visitor.GetRows(), 8);
    EXPECT_DOUBLE_EQ(visitor.GetCellWidth(), 8);
    EXPECT_DOUBLE_EQ(visitor.GetCellHeight(), 4);
}

// A total of 0 marks a point that must be ignored; row and column are then -1 and are not looked
// up.
struct PointCase {
    const char* name;
    GRectBase<double> area;
    double x;
    double y;
    int32_t total;
    int32_t row;
    int32_t column;
};

// In the "inside" case the area is 128 wide and high, so cells have side 1: x gives 15.5 - 10 =
// 5.5, column 5, and y gives 147.99 - 20 = 127.99, row 127. The upper corner would compute to 128
// and is put in 127. An area that is unbounded on one side only still sends its points to row 0
// and column 0.
TEST(GOVCollectDenseGraphicsParamsTest, PointsFindTheirCells) {
    const PointCase cases[] = {
        {"lower corner", {0, 0, 128, 256}, 0, 0, 1, 0, 0},
        {"upper corner", {0, 0, 128, 256}, 128, 256, 1, 127, 127},
        {"inside", {10, 20, 138, 148}, 15.5, 147.99, 1, 127, 5},
        {"right of the area", {0, 0, 128, 128}, 128.001, 5, 0, -1, -1},
        {"below the area", {0, 0, 128, 128}, 5, -0.001, 0, -1, -1},
        {"not a number", {0, 0, 128, 128}, std::nan(""), 5, 0, -1, -1},
        {"zero-width area", {10, 0, 10, 128}, 10, 64.5, 1, 64, 0},
        {"zero-size area", {10, 10, 10, 10}, 10, 10, 1, 0, 0},
        {"unbounded area", {-kInf, -kInf, kInf, kInf}, 3, 4, 1, 0, 0},
        {"unbounded right", {0, 0, kInf, 128}, 1e300, 127.5, 1, 0, 0},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCollectDenseGraphicsParams visitor(c.area, nullptr, nullptr);
        visitor.StartGrid();
        visitor.AddPoint(c.x, c.y);
        EXPECT_EQ(visitor.GetTotal(), c.total);
        if (c.total > 0) {
            EXPECT_EQ(visitor.GetCell(c.row, c.column), 1);
        }
        // Both output pointers are null here, and some areas have cells of zero or infinite size;
        // Evaluate has to finish for all of them.
        visitor.Evaluate();
    }
}

// Only the left edge is infinite, yet the cell height is infinite as well, and so is the radius
// derived from the two. Coarsening still ends at 8 rows.
TEST(GOVCollectDenseGraphicsParamsTest, UnboundedAreaSuggestsAnInfiniteRadius) {
    int32_t count = -1;
    double radius = -1;
    GOVCollectDenseGraphicsParams visitor(GRectBase<double>(-kInf, 0, 100, 100), &count, &radius);
    visitor.StartGrid();
    EXPECT_TRUE(std::isinf(visitor.GetCellWidth()));
    EXPECT_TRUE(std::isinf(visitor.GetCellHeight()));
    visitor.AddPoint(50, 50);
    visitor.Evaluate();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(std::isinf(radius));
    EXPECT_EQ(visitor.GetRows(), 8);
}

// The first two points start in cells (0, 0) and (1, 1) and fall together at the first halving.
// The third starts in row 64, column 127 and moves to (32, 63), (16, 31), (8, 15) and (4, 7),
// which is what rows / 2 and rows - 1 give. At 8 rows Coarsen returns false and leaves the grid
// alone.
TEST(GOVCollectDenseGraphicsParamsTest, CoarseningMergesBlocksAndStopsAtNine) {
    GOVCollectDenseGraphicsParams visitor(GRectBase<double>(0, 0, 128, 128), nullptr, nullptr);
    visitor.StartGrid();
    visitor.AddPoint(0.5, 0.5);
    visitor.AddPoint(1.5, 1.5);
    visitor.AddPoint(127.5, 64.5);
    const int32_t expectedRows[] = {64, 32, 16, 8};
    for (int32_t rows : expectedRows) {
        SCOPED_TRACE(rows);
        ASSERT_TRUE(visitor.Coarsen());
        EXPECT_EQ(visitor.GetRows(), rows);
        EXPECT_DOUBLE_EQ(visitor.GetCellWidth(), 128.0 / rows);
        EXPECT_EQ(visitor.GetCell(0, 0), 2);
        EXPECT_EQ(visitor.GetCell(rows / 2, rows - 1), 1);
    }
    EXPECT_FALSE(visitor.Coarsen());
    EXPECT_EQ(visitor.GetRows(), 8);
    EXPECT_EQ(visitor.GetTotal(), 3);
}

// A clone takes over the area and the output pointers but neither the points nor the grid, so it
// needs its own StartGrid.
TEST(GOVCollectDenseGraphicsParamsTest, CloneKeepsAreaAndOuts) {
    int32_t count = -1;
    double radius = -1;
    GOVCollectDenseGraphicsParams visitor(GRectBase<double>(0, 0, 80, 80), &count, &radius);
    visitor.StartGrid();
    visitor.AddPoint(1, 1);
    std::unique_ptr<GOVisitorBase> clone(visitor.Clone());
    auto* copy = dynamic_cast<GOVCollectDenseGraphicsParams*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTotal(), 0);
    EXPECT_EQ(copy->GetRows(), 0);
    EXPECT_EQ(copy->GetKind(), GOVisitorBase::kInternal);
    EXPECT_EQ(copy->ModificationFlags(), 0);
    GString why;
    EXPECT_TRUE(copy->Validate(why));
    copy->StartGrid();
    copy->Evaluate();
    // Only the copy is evaluated, so these values prove that it writes to the original's outputs.
    // Its cells measure 80 / 8 = 10 each way, which gives a radius of 50.
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(radius, 5 * 10.0);
}

} // namespace govcollectdensegraphicsparamstest
