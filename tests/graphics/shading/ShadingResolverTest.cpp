#include "graphics/functions/FunctionType0.h"
#include "graphics/functions/FunctionType2.h"
#include "graphics/functions/FunctionType3.h"
#include "graphics/functions/FunctionType4.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/shading/ShadingImpl.h"
#include "graphics/shading/ShadingType1Resolver.h"
#include "graphics/shading/ShadingType2Resolver.h"
#include "graphics/shading/ShadingType3Resolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace shadingresolvertest {

using namespace GraphicsTools;

const double kIdentity[6] = {1, 0, 0, 1, 0, 0};

TEST(ShadingResolverTest, InverseMatrixAndSingularIdentity) {
    double inverse[6];
    const double singular[6] = {0, 0, 0, 0, 5, 7};
    ShadingResolver::InvertMatrix(singular, inverse);
    EXPECT_EQ(std::vector<double>(inverse, inverse + 6), std::vector<double>({1, 0, 0, 1, 0, 0}));
    const double scaled[6] = {2, 0, 0, 4, 10, 20};
    ShadingResolver::InvertMatrix(scaled, inverse);
    EXPECT_EQ(std::vector<double>(inverse, inverse + 6),
              std::vector<double>({0.5, 0, 0, 0.25, -5, -5}));
}

TEST(ShadingResolverTest, AxialValuesAlongTheAxis) {
    ShadingType2Resolver axial(kIdentity, 0, 0, 10, 0, 0, 1, false, false);
    std::vector<float> row(10, -5.0f);
    axial.ResolveRow(0, 0, 10, 1, row.data(), row.data() + row.size(), 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(row[i], 0.1 * i, 1e-6) << i;
    // Beyond the ends the values are t0 and t1; start equal to end gives t1 everywhere.
    ShadingType2Resolver shifted(kIdentity, 5, 0, 7, 0, 0.25, 0.75, false, false);
    shifted.ResolveRow(0, 0, 10, 1, row.data(), row.data() + row.size(), 1);
    EXPECT_FLOAT_EQ(row[0], 0.25f);
    EXPECT_FLOAT_EQ(row[9], 0.75f);
    ShadingType2Resolver point(kIdentity, 3, 3, 3, 3, 0.25, 0.75, false, false);
    point.ResolveRow(0, 0, 10, 1, row.data(), row.data() + row.size(), 1);
    for (float v : row)
        EXPECT_FLOAT_EQ(v, 0.75f);
}

// An axial shading's axis spans, along the steepest rise of its parameter, the device distance
// between the lines of its start and its end: scaled, turned and sheared matrices give that
// distance, not the axis's own length; an axis of no length, one whose squared length is not
// finite and a matrix of NaN give 0.
TEST(ShadingResolverTest, AxialAxisSpansTheDistanceBetweenItsEndLines) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double turn = 3.0 / 5, other = 4.0 / 5;
    const struct {
        const char* name;
        double matrix[6];
        double axis[4];
        double cells;
    } cases[] = {
        {"plain", {1, 0, 0, 1, 0, 0}, {0, 0, 10, 0}, 10},
        {"down the columns, shifted", {1, 0, 0, 1, 7, -3}, {2, 1, 2, 9}, 8},
        {"scaled unevenly", {2, 0, 0, 5, 0, 0}, {0, 0, 0, 10}, 50},
        {"turned and scaled", {3 * turn, 3 * other, -3 * other, 3 * turn, 4, 4}, {0, 0, 10, 0}, 30},
        {"turned, a diagonal axis", {turn, other, -other, turn, 0, 0}, {1, 1, 4, 5}, 5},
        // x' = x + y / 2: the lines of start and end lean, 10 / sqrt(1.25) apart along the rows'
        // normal to them.
        {"sheared", {1, 0, 0.5, 1, 0, 0}, {0, 0, 10, 0}, 10 / std::sqrt(1.25)},
        // y' = y + x / 2: the axis's ends land 10 * sqrt(1.25) apart, their lines upright, 10
        // apart.
        {"sheared along the axis", {1, 0.5, 0, 1, 0, 0}, {0, 0, 10, 0}, 10},
        {"tiny", {1, 0, 0, 1, 0, 0}, {0, 0, 1e-3, 0}, 1e-3},
        {"no length", {1, 0, 0, 1, 0, 0}, {3, 3, 3, 3}, 0},
        {"squared length underflowing", {1, 0, 0, 1, 0, 0}, {0, 0, 1e-170, 0}, 0},
        {"squared length overflowing", {1, 0, 0, 1, 0, 0}, {0, 0, 1e170, 0}, 0},
        {"NaN matrix", {nan, 0, 0, 1, 0, 0}, {0, 0, 10, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShadingType2Resolver axial(c.matrix, c.axis[0], c.axis[1], c.axis[2], c.axis[3], 0, 1,
                                         true, true);
        const double cells = axial.AxisCells();
        if (c.cells == 0)
            EXPECT_EQ(cells, 0.0);
        else
            EXPECT_NEAR(cells, c.cells, c.cells * 1e-12);
    }
}

// A radial shading's parameter spreads from 0 to 1 over at most the distance of its centres and
// the change of its radius together, through the matrix's largest stretch: concentric circles
// under a plain or even scale span the change of radius exactly; offset centres add their
// distance whichever way the radius changes; turned, unevenly scaled and sheared matrices take
// their largest stretch (the golden ratio for a unit shear); equal circles at one centre, and a
// matrix of NaN, give 0.
TEST(ShadingResolverTest, RadialCellsBoundTheSpreadOfTheParameter) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double turn = 3.0 / 5, other = 4.0 / 5;
    const double golden = (1 + std::sqrt(5.0)) / 2;
    const struct {
        const char* name;
        double matrix[6];
        double circles[6]; // x0, y0, r0, x1, y1, r1
        double cells;
    } cases[] = {
        {"concentric", {1, 0, 0, 1, 0, 0}, {5, 5, 0, 5, 5, 10}, 10},
        {"concentric, shrinking, scaled", {3, 0, 0, 3, 7, 2}, {5, 5, 12, 5, 5, 2}, 30},
        {"offset centres", {1, 0, 0, 1, 0, 0}, {0, 0, 5, 3, 4, 20}, 20},
        {"offset centres, shrinking", {1, 0, 0, 1, 0, 0}, {0, 0, 20, 3, 4, 5}, 20},
        {"equal radii", {1, 0, 0, 1, 0, 0}, {0, 0, 4, 6, 8, 4}, 10},
        {"turned and scaled",
         {2 * turn, 2 * other, -2 * other, 2 * turn, 0, 0},
         {1, 1, 1, 1, 1, 6},
         10},
        {"scaled unevenly", {1, 0, 0, 4, 0, 0}, {0, 0, 0, 0, 0, 5}, 20},
        {"sheared", {1, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 5}, 5 * golden},
        {"one circle", {1, 0, 0, 1, 0, 0}, {2, 2, 3, 2, 2, 3}, 0},
        {"NaN matrix", {nan, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 5}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShadingType3Resolver radial(c.matrix, c.circles[0], c.circles[1], c.circles[3],
                                          c.circles[4], c.circles[2], c.circles[5], 0, 1, true,
                                          true);
        const double cells = radial.ParameterCellsBound();
        if (c.cells == 0)
            EXPECT_EQ(cells, 0.0);
        else
            EXPECT_NEAR(cells, c.cells, c.cells * 1e-12);
    }
    // Along the line through concentric circles' centre, under an even scale, neighbouring
    // cells lie the bound's share of the parameter apart: the bound is reached.
    const double scaled[6] = {2, 0, 0, 2, 0, 0};
    ShadingType3Resolver rings(scaled, 10, 10, 10, 10, 0, 8, 0, 1, true, true);
    std::vector<float> row(12);
    rings.ResolveRow(20, 21, 33, 1, row.data(), row.data() + row.size(), 1);
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_NEAR(row[i] - row[i - 1], 1.0 / rings.ParameterCellsBound(), 1e-6) << i;
}

// An axial shading says its rows repeat exactly when every row's values are those of any other
// for the same centres: axes along the rows under plain, flipped, scaled and shifted matrices,
// and a start equal to the end, repeat; axes across the rows, diagonal ones, and matrices that
// turn or shear do not, however slightly; nor does a matrix too large for its products with
// coordinates.
TEST(ShadingResolverTest, AxialRowsRepeatWhereTheRowFallsOut) {
    const struct {
        const char* name;
        double matrix[6];
        double x0, y0, x1, y1;
        bool repeat;
    } cases[] = {
        {"along the rows", {1, 0, 0, 1, 0, 0}, 10, 40, 300, 40, true},
        {"flipped and scaled", {2.0833, 0, 0, -2.0833, 0, 1650}, 50, 0, 470, 0, true},
        {"shifted, reversed", {0.7, 0, 0, 3, -12.5, 7.25}, 400, 3, -20, 3, true},
        {"start equal to end", {1, 0.5, -0.5, 1, 0, 0}, 7, 7, 7, 7, true},
        {"across the rows", {1, 0, 0, 1, 0, 0}, 40, 10, 40, 300, false},
        {"diagonal", {1, 0, 0, 1, 0, 0}, 30, 20, 90, 70, false},
        {"turned a quarter", {0, 1, -1, 0, 100, 5}, 0, 0, 80, 0, false},
        {"sheared", {1, 0, 0.6, 1, 5, 5}, 0, 0, 80, 0, false},
        // Shears and tilts too small to move a row's values by a level still move them.
        {"sheared a hair", {1, 0, 1e-9, 1, 0, 0}, 10, 40, 300, 40, false},
        {"tilted a hair", {1, 0, 0, 1, 0, 0}, 10, 40, 300, 40.000001, false},
        {"too large", {1e-295, 0, 0, 1, 0, 0}, 10, 40, 300, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShadingType2Resolver axial(c.matrix, c.x0, c.y0, c.x1, c.y1, 0.1, 0.9, true, true);
        EXPECT_EQ(c.repeat, axial.RowsRepeat());
        // The values of rows far apart, of either sign, against those of row 0.
        std::vector<float> first(64);
        axial.ResolveRow(0, -37, 3 * 64 - 37, 3, first.data(), first.data() + first.size(), 1);
        bool same = true;
        for (const int32_t y : {1, 17, -250, 4099, 2000000}) {
            std::vector<float> row(64);
            axial.ResolveRow(y, -37, 3 * 64 - 37, 3, row.data(), row.data() + row.size(), 1);
            same = same && row == first;
        }
        if (c.repeat)
            EXPECT_TRUE(same) << "a row differs";
        else if (std::string(c.name) != "too large")
            EXPECT_FALSE(same) << "the rows differ: the case shows nothing";
    }
}

// An axial row's values found as the first cell's fraction plus each cell's index times the
// step, four cells at a time, lie as near those of the running sums as the sums' rounding
// allows: a float's last place, or where the values are small (the axis starting within the
// row at t0 = 0) the running sums' own error, at most (cells + 2) units of the last place of the
// row's largest fraction times the interval. Cells beyond the axis by more than that are t0 and
// t1 to the bit, and the values rise or fall along the row as the sums do. Identity, page,
// turned and sheared matrices, axes across, along and against the rows, reversed and narrow
// intervals, rows of 1 to 331 cells (a quad's remainder of every size) from centres of either
// sign, and rows where the axis starts between cells of no short fraction.
TEST(ShadingResolverTest, AxialSteppedLanesStayWithinTheRunningSumsRounding) {
    struct LanesScope {
        ~LanesScope() { ShadingType2Resolver::SetSteppedLanes(true); }
    } restore;
    const struct {
        const char* name;
        double matrix[6];
        double x0, y0, x1, y1, t0, t1;
    } cases[] = {
        {"diagonal", {1, 0, 0, 1, 0, 0}, 30, 20, 90, 70, 0, 1},
        {"page at 150 dpi", {6.25, 0, 0, -6.25, -0.5, 561.998}, 30, 20, 90, 70, 0, 1},
        {"turned a quarter", {0, 1, -1, 0, 100, 5}, 0, 0, 80, 0, 0.25, 0.75},
        {"sheared, reversed", {1, 0, 0.6, 1, 5, 5}, 300, 40, -20, 10, 1, 0},
        {"along the rows", {3, 0, 0, 3, -0.5, -0.5}, 10, 40, 300, 40, 0.1, 0.9},
        {"narrow interval", {2.0833, 0.3, -0.2, -2.0833, 0, 1650}, 50, 0, 470, 33, 0.5, 0.5001},
    };
    auto bitsOf = [](float v) {
        int32_t bits;
        std::memcpy(&bits, &v, sizeof(bits));
        return bits < 0 ? int64_t(std::numeric_limits<int32_t>::min()) - bits : int64_t(bits);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShadingType2Resolver axial(c.matrix, c.x0, c.y0, c.x1, c.y1, c.t0, c.t1, false, false);
        // The axis fraction at a point, in long double from the resolver's inverse matrix.
        const double* m = axial.Inverse();
        const long double dx = c.x1 - c.x0;
        const long double dy = c.y1 - c.y0;
        const auto fractionAt = [&](long double x, long double y) {
            const long double u = m[0] * x + m[2] * y + m[4];
            const long double v = m[1] * x + m[3] * y + m[5];
            return ((u - c.x0) * dx + (v - c.y0) * dy) / (dx * dx + dy * dy);
        };
        const long double span = std::fabs(c.t1 - c.t0);
        int64_t onAxis = 0;
        int64_t small = 0;
        for (const int32_t cells : {1, 2, 3, 4, 5, 6, 7, 8, 13, 250, 331}) {
            for (const int32_t first : {-401, -349, 0, 37, 1000}) {
                for (const int32_t y : {-90, -76, 0, 47, 1203}) {
                    std::vector<float> row[2];
                    for (const bool lanes : {false, true}) {
                        ShadingType2Resolver::SetSteppedLanes(lanes);
                        row[lanes].assign(size_t(cells) + 1, -3.0f);
                        axial.ResolveRow(y, first, first + 3 * cells, 3, row[lanes].data(),
                                         row[lanes].data() + cells, 1);
                    }
                    // The fractions' rounding: each sum and each product and sum of the lanes
                    // rounds by half a unit of the largest fraction on the row (the step in).
                    const long double s0 = fractionAt(first, y);
                    const long double s1 = fractionAt(first + 3 * cells, y);
                    const long double step = (s1 - s0) / cells;
                    const long double largest =
                        std::max(std::fabs(s0), std::fabs(s1)) + std::fabs(step);
                    const long double apart = 2 * (cells + 2) * largest * 0x1p-53L;
                    for (int32_t i = 0; i < cells; ++i) {
                        SCOPED_TRACE(std::to_string(cells) + " cells from " +
                                     std::to_string(first) + ", row " + std::to_string(y) +
                                     ", cell " + std::to_string(i));
                        const float sums = row[0][size_t(i)];
                        const float lanes = row[1][size_t(i)];
                        const long double s = s0 + i * step;
                        if (s < -apart || s > 1 + apart) {
                            EXPECT_EQ(bitsOf(s < 0 ? float(c.t0) : float(c.t1)), bitsOf(lanes));
                            EXPECT_EQ(bitsOf(sums), bitsOf(lanes));
                            continue;
                        }
                        ++onAxis;
                        if (std::abs(bitsOf(sums) - bitsOf(lanes)) <= 1)
                            continue;
                        ++small;
                        // Apart by the fractions' error, and a float's rounding of each.
                        const long double values =
                            span * apart + std::fabs(static_cast<long double>(sums)) * 0x1p-23L;
                        EXPECT_LE(std::fabs(static_cast<long double>(sums) -
                                            static_cast<long double>(lanes)),
                                  values)
                            << sums << " against " << lanes;
                    }
                    // Along the row the values go one way, as the sums do.
                    const float rise = row[0][size_t(cells - 1)] - row[0][0];
                    for (int32_t i = 1; i < cells; ++i) {
                        const float change = row[1][size_t(i)] - row[1][size_t(i - 1)];
                        EXPECT_FALSE(rise >= 0 ? change < 0 : change > 0)
                            << cells << " cells from " << first << ", row " << y << ", cell " << i
                            << ": " << row[1][size_t(i - 1)] << " then " << row[1][size_t(i)];
                    }
                    EXPECT_EQ(-3.0f, row[1][size_t(cells)]) << "written past the row";
                }
            }
        }
        EXPECT_GT(onAxis, 500) << "the cells lie on the axis";
        // The axis starts within rows of the diagonal at t0 = 0, where floats are finer than
        // the fractions' rounding.
        if (std::string(c.name) == "diagonal")
            EXPECT_GT(small, 0);
    }
}

// One value at the point (x, 0): first centre x, last centre x + 1.
float RadialValueAt(ShadingType3Resolver& radial, int32_t x, int32_t y = 0) {
    float value = -1.0f;
    radial.ResolveRow(y, x, x + 1, 1, &value, &value + 1, 1);
    return value;
}

TEST(ShadingResolverTest, RadialCases) {
    ShadingType3Resolver concentric(kIdentity, 0, 0, 0, 0, 0, 10, 0.2, 0.6, false, false);
    EXPECT_NEAR(RadialValueAt(concentric, 5), 0.4, 1e-6);
    ShadingType3Resolver equalRadii(kIdentity, 0, 0, 0, 0, 10, 10, 0.2, 0.6, false, false);
    EXPECT_FLOAT_EQ(RadialValueAt(equalRadii, 5), 0.2f);
    EXPECT_FLOAT_EQ(RadialValueAt(equalRadii, 10), 0.6f);
    EXPECT_FLOAT_EQ(RadialValueAt(equalRadii, 12), 0.6f);

    ShadingType3Resolver touching(kIdentity, 0, 0, 5.000001, 0, 0, 5, 0, 1, false, false);
    EXPECT_TRUE(touching.Touching());
    EXPECT_EQ(touching.QuadraticCoefficient(), 0.0);
    ShadingType3Resolver exact(kIdentity, 0, 0, 5, 0, 0, 5, 0, 1, false, false);
    EXPECT_FALSE(exact.Touching());
    EXPECT_EQ(exact.QuadraticCoefficient(), 0.0);
    // With A = 0, s = -C / B: at (2, 0) B = -2 (5 * 2), C = 4, s = 0.2.
    EXPECT_NEAR(touching.ParameterAt(2, 0), 4.0 / (2 * 5.000001 * 2), 1e-9);

    // Circles (0,0,1) and (10,0,1): a point far off the band has no root and gives t0.
    ShadingType3Resolver band(kIdentity, 0, 0, 10, 0, 1, 1, 0.3, 0.9, false, false);
    EXPECT_FLOAT_EQ(RadialValueAt(band, 5, 5), 0.3f);
}

TEST(ShadingResolverTest, RadialRootChoiceFollowsExtendEnd) {
    // Centres (0,0) and (3,0), radii 1 and 2: A = 9 - 1 = 8, B = -2 (3 l + 1) and
    // C = l^2 + f^2 - 1. The roots 0.4 and 1.3 need -B / A = 1.7 and C / A = 0.52.
    const double l = (1.7 * 8 / 2 - 1) / 3;
    const double f = std::sqrt(0.52 * 8 + 1 - l * l);
    ShadingType3Resolver plain(kIdentity, 0, 0, 3, 0, 1, 2, 0, 1, false, false);
    EXPECT_NEAR(plain.ParameterAt(l, f), 0.4, 1e-9);
    ShadingType3Resolver extended(kIdentity, 0, 0, 3, 0, 1, 2, 0, 1, false, true);
    EXPECT_NEAR(extended.ParameterAt(l, f), 1.3, 1e-9);
}

// The parameter of the circle through (l, f) from the quadratic solved in long double, the
// larger root taken unless it lies past the end without the extension or gives a negative
// radius; NaN where the two roots lie too close to tell apart in double.
double ExactRadialParameter(double x0, double y0, double x1, double y1, double r0, double r1,
                            bool extendEnd, double px, double py) {
    using L = long double;
    const L dx = L(x1) - x0, dy = L(y1) - y0, dr = L(r1) - r0;
    const L l = L(px) - x0, f = L(py) - y0;
    if (dx == 0 && dy == 0) {
        const L r = std::sqrt(l * l + f * f);
        return dr != 0 ? double((r - r0) / dr) : (r0 > r ? 0.0 : 1.0);
    }
    const L a = dx * dx + dy * dy - dr * dr;
    const L b = -2 * (dx * l + dy * f + dr * r0);
    const L c = l * l + f * f - L(r0) * r0;
    if (a == 0)
        return b != 0 ? double(-c / b) : 0.0;
    const L discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return 0.0;
    if (discriminant < 1e-6L * b * b)
        return std::numeric_limits<double>::quiet_NaN();
    const L h = std::sqrt(discriminant);
    const L high = std::max((-b + h) / (2 * a), (-b - h) / (2 * a));
    const L low = std::min((-b + h) / (2 * a), (-b - h) / (2 * a));
    if (low > 1 || (high > 1 && !extendEnd) || (extendEnd && dr < 0 && r0 + high * dr < 0))
        return double(low);
    return double(high);
}

TEST(ShadingResolverTest, RadialRowsMatchTheCellByCellSolveAndTheExactRoots) {
    struct Case {
        const char* name;
        double matrix[6];
        double x0, y0, x1, y1, r0, r1;
        bool extendEnd;
    };
    const Case cases[] = {
        {"concentric from a point", {1, 0, 0, 1, 0, 0}, 0, 0, 0, 0, 0, 30, false},
        {"concentric shrinking, scaled", {0.5, 0, 0, 0.5, 3, -2}, 0, 0, 0, 0, 25, 5, true},
        {"concentric equal radii", {1, 0, 0, 1, 0, 0}, 0, 0, 0, 0, 12, 12, false},
        {"growing off centre", {1, 0, 0, 1, 0, 0}, -10, 0, 15, 5, 4, 20, false},
        {"growing, end extended", {1, 0, 0, 1, 0, 0}, -10, 0, 15, 5, 4, 20, true},
        {"shrinking, end extended", {1, 0, 0, 1, 0, 0}, -20, -5, 10, 8, 25, 3, true},
        // Past the end circle the larger root gives a negative radius; the smaller one is taken.
        {"shrinking within the start, end extended", {1, 0, 0, 1, 0, 0}, 0, 0, 1, 0, 25, 3, true},
        {"start circle outside the end one", {1, 0, 0, 1, 0, 0}, -30, 0, 20, 0, 2, 6, false},
        {"end circle encloses the start", {1, 0, 0, 1, 0, 0}, 0, 0, 3, 1, 2, 30, true},
        {"rotated and sheared", {0.8, 0.6, -0.9, 0.7, 5, -3}, -8, 4, 12, -6, 3, 18, true},
        {"touching circles", {1, 0, 0, 1, 0, 0}, 0, 0, 20, 0, 0, 20, false},
    };
    const double t0 = 0.25, t1 = 0.75;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShadingType3Resolver radial(c.matrix, c.x0, c.y0, c.x1, c.y1, c.r0, c.r1, t0, t1, false,
                                    c.extendEnd);
        double inverse[6];
        ShadingResolver::InvertMatrix(c.matrix, inverse);
        // 81 cells: pairs of cells and one left over.
        const int32_t first = -40, last = 41;
        const size_t n = size_t(last - first);
        size_t checked = 0;
        for (int32_t y = -40; y <= 40; y += 3) {
            std::vector<float> row(n, -1.0f), single(n, -2.0f);
            radial.ResolveRow(y, first, last, 1, row.data(), row.data() + n, 1);
            radial.ResolveRowCellByCell(y, first, last, single.data(), single.data() + n);
            for (size_t i = 0; i < n; ++i) {
                uint32_t a, b;
                std::memcpy(&a, &row[i], sizeof a);
                std::memcpy(&b, &single[i], sizeof b);
                ASSERT_EQ(a, b) << "cell " << i << " of row " << y << ": " << row[i] << " against "
                                << single[i];
                const double x = double(first) + double(i);
                const double px = inverse[0] * x + inverse[2] * y + inverse[4];
                const double py = inverse[1] * x + inverse[3] * y + inverse[5];
                const double s =
                    ExactRadialParameter(c.x0, c.y0, c.x1, c.y1, c.r0, c.r1, c.extendEnd, px, py);
                if (std::isnan(s))
                    continue;
                const double t = s < 0 ? t0 : (s > 1 ? t1 : t0 + (t1 - t0) * s);
                ASSERT_NEAR(row[i], t, 2e-6) << "cell " << i << " of row " << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, n * 20);
    }
}

// The bits of a value, every NaN alike.
uint32_t ValueBits(float value) {
    if (std::isnan(value))
        return 0x7fc00000u;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(ShadingResolverTest, RadialRowsOfEightFourAndTwoLanesMatchTheCellByCellSolve) {
    struct Case {
        const char* name;
        const double* matrix;
        // x0, y0, r0 and x1, y1, r1.
        double circles[6];
        double t0, t1;
        bool extendStart, extendEnd;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double flipped[6] = {1, 0, 0, -1, 0, 40};
    const double turned[6] = {.7, .2, -.3, .9, 4, -6};
    const double scaled[6] = {2, 0, 0, 2, 1, 1};
    const Case cases[] = {
        {"focus inside the end", flipped, {0, 0, 0, 5, 2, 30}, 0, 1, false, false},
        {"focus inside, both extended", kIdentity, {0, 0, 0, 5, 2, 30}, 0, 1, true, true},
        {"start encloses the end", kIdentity, {2, 1, 30, 0, 0, 4}, 1, 0, false, true},
        {"start encloses, no extension", kIdentity, {2, 1, 30, 0, 0, 4}, .2, .8, false, false},
        {"apart, start extended", kIdentity, {-25, 0, 5, 20, 3, 10}, 0, 1, true, false},
        {"apart, end extended", turned, {-25, 0, 5, 20, 3, 10}, 0, 1, false, true},
        {"zero radii", kIdentity, {-10, -3, 0, 12, 5, 0}, 0, 1, true, true},
        {"zero end radius, shrinking", kIdentity, {-5, 0, 20, 8, 0, 0}, 0, 1, false, true},
        {"touching", kIdentity, {0, 0, 0, 20.000001, 0, 20}, 0, 1, false, false},
        {"concentric growing", scaled, {0, 0, 3, 0, 0, 40}, 0, 1, true, true},
        {"concentric zero radii", kIdentity, {0, 0, 0, 0, 0, 0}, 0, 1, true, true},
        {"concentric equal radii", kIdentity, {0, 0, 15, 0, 0, 15}, .3, .6, false, true},
        // An unbounded parameter interval: infinite values, NaN where the parameter is 0.
        {"infinite span", kIdentity, {0, 0, 0, 5, 2, 30}, -1e308, 1e308, true, true},
        // Coordinates whose squares overflow: the discriminant is NaN.
        {"overflowing", kIdentity, {-1e200, 0, 1, 1e200, 0, 2}, 0, 1, true, true},
        {"NaN end radius", kIdentity, {0, 0, 0, 5, 2, nan}, 0, 1, false, true},
        {"NaN centre", kIdentity, {nan, 0, 0, 5, 2, 30}, 0, 1, false, false},
    };
    // 87 cells: steps of eight, one of four, one of two and one cell left over; 601 cells: rows
    // solved in several batches, the later ones starting past the first.
    const std::pair<int32_t, int32_t> rows[] = {{-40, 47}, {-300, 301}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double* k = c.circles;
        ShadingType3Resolver radial(c.matrix, k[0], k[1], k[3], k[4], k[2], k[5], c.t0, c.t1,
                                    c.extendStart, c.extendEnd);
        size_t numbers = 0;
        for (int32_t y = -40; y <= 40; y += 4) {
            for (const auto& [first, last] : rows) {
                const size_t n = size_t(last - first);
                std::vector<float> single(n, -1.0f);
                radial.ResolveRowCellByCell(y, first, last, single.data(), single.data() + n);
                for (size_t i = 0; i < n; ++i)
                    numbers += std::isnan(single[i]) ? 0 : 1;
                for (const bool exactSteps : {true, false}) {
                    for (const int32_t lanes : {8, 4, 2}) {
                        std::vector<float> row(n, -2.0f);
                        ShadingType3Resolver::SetLanes(lanes);
                        ShadingType3Resolver::SetExactSteps(exactSteps);
                        radial.ResolveRow(y, first, last, 1, row.data(), row.data() + n, 1);
                        ShadingType3Resolver::SetLanes(8);
                        ShadingType3Resolver::SetExactSteps(true);
                        for (size_t i = 0; i < n; ++i)
                            ASSERT_EQ(ValueBits(row[i]), ValueBits(single[i]))
                                << lanes << " lanes, exact steps " << exactSteps << ", cell " << i
                                << " of row " << y << ": " << row[i] << " against " << single[i];
                    }
                }
            }
        }
        EXPECT_GT(numbers, 0u) << "all NaN: the case shows nothing";
    }
}

TEST(ShadingResolverTest, RunningSumsAreFoundExactOnlyWhereEverySumIs) {
    struct Case {
        double start, step;
        size_t count;
        bool exact;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {-2000, 1, 4000, true},
        {0.5, 0.25, 1000, true},
        {-0.0, -0.5, 8, true},
        {1e15, 1, 1000, true},
        {0, 1, size_t(1) << 20, true},
        {0.1, 0, 100, true},
        {0.1, 1, 10, false},
        {3, 0.48, 100, false},
        // 2^53 + 1 rounds back to 2^53: the running sums stay, start + i steps do not.
        {9007199254740992.0, 1, 10, false},
        {1, 1e-300, 10, false},
        {nan, 1, 10, false},
        {0, inf, 10, false},
        {1e308, 1e308, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + i * " + std::to_string(c.step));
        const bool exact = ShadingType3Resolver::ExactRunningSums(c.start, c.step, c.count);
        EXPECT_EQ(exact, c.exact);
        if (!exact)
            continue;
        double sum = c.start;
        for (size_t i = 0; i < c.count; ++i, sum += c.step) {
            const double direct = i == 0 ? c.start : c.start + double(i) * c.step;
            ASSERT_EQ(std::memcmp(&sum, &direct, sizeof sum), 0) << "step " << i;
        }
    }
}

TEST(ShadingResolverTest, FunctionBasedClampsToDomain) {
    auto function = std::make_shared<FunctionType2>();
    function->domain = {{0.0, 1.0}};
    function->c0 = {0.0};
    function->c1 = {1.0};
    function->Init();
    // The one-input function reads u only: u = x / 10 clamped to [0, 0.5].
    const double domainMatrix[6] = {10, 0, 0, 10, 0, 0};
    const double rect[4] = {0, 0, 0.5, 1};
    ShadingType1Resolver resolver(kIdentity, domainMatrix, rect, {function});
    std::vector<float> row(10, -1.0f);
    resolver.ResolveRow(0, 0, 10, 1, row.data(), row.data() + row.size(), 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(row[i], std::min(0.1 * i, 0.5), 1e-6) << i;

    // Without functions every component is 0; a function with more outputs than the cell
    // writes only the cell's values.
    ShadingType1Resolver none(kIdentity, domainMatrix, rect, {});
    std::vector<float> two(6, -1.0f);
    none.ResolveRow(0, 0, 3, 1, two.data(), two.data() + two.size(), 2);
    EXPECT_EQ(two, std::vector<float>(6, 0.0f));
    auto wide = std::make_shared<FunctionType2>();
    wide->domain = {{0.0, 1.0}};
    wide->c0 = {0.5, 0.5, 0.5, 0.5};
    wide->c1 = {0.5, 0.5, 0.5, 0.5};
    wide->Init();
    std::vector<float> guarded(4, -1.0f);
    ShadingType1Resolver narrow(kIdentity, domainMatrix, rect, {wide});
    narrow.ResolveRow(0, 0, 2, 1, guarded.data(), guarded.data() + 2, 1);
    EXPECT_EQ(guarded, std::vector<float>({0.5f, 0.5f, -1.0f, -1.0f}));
}

// A sampled function of two inputs from its table, order 1 unless given.
std::shared_ptr<FunctionType0> SampledOfTwo(std::vector<int32_t> size, int32_t outputs,
                                            std::vector<std::pair<double, double>> domain,
                                            std::vector<std::pair<double, double>> encode,
                                            std::vector<std::pair<double, double>> decode,
                                            std::vector<double> range, int32_t order = 1) {
    auto f = std::make_shared<FunctionType0>();
    f->domain = std::move(domain);
    f->size = size;
    f->encode = std::move(encode);
    f->decode = std::move(decode);
    f->range = std::move(range);
    if (f->range.empty()) {
        for (int32_t i = 0; i < outputs; ++i)
            f->range.insert(f->range.end(), {0.0, 1.0});
    }
    f->order = order;
    int64_t count = outputs;
    for (const int32_t s : size)
        count *= s;
    // Samples of 8 bits that are not on a regular pattern.
    for (int64_t i = 0; i < count; ++i)
        f->samples.push_back(double((i * 97 + 31) % 256) / 255.0);
    f->Init();
    return f;
}

// The function with sample i set to value (an infinity or a NaN that no stream gives).
std::shared_ptr<FunctionType0> WithSample(std::shared_ptr<FunctionType0> f, size_t i,
                                          double value) {
    f->samples.at(i) = value;
    f->Init();
    return f;
}

// The function with its samples replaced.
std::shared_ptr<FunctionType0> WithSamples(std::shared_ptr<FunctionType0> f,
                                           std::vector<double> samples) {
    f->samples = std::move(samples);
    f->Init();
    return f;
}

// The key of what the values at the domain's points depend on: equal for resolvers of equal
// functions (other objects) under other matrices, different for a function that differs in any
// one entry or sample, for another count or order of functions (null ones among them); none for
// a function that is no sampled one or holds too many samples.
TEST(ShadingResolverTest, ValuesKeysDifferWhereTheFunctionsDo) {
    const double rect[4] = {0, 0, 1, 1};
    const double domainMatrix[6] = {100, 0, 0, 80, 3, 4};
    const double mirrored[6] = {-60, 0, 0, 80, 90, 4};
    auto base = [] { return SampledOfTwo({4, 2}, 3, {{0, 1}, {0, 1}}, {}, {}, {}); };
    auto keyOf = [&](std::vector<std::shared_ptr<Function>> functions, const double* matrix,
                     std::vector<double>& key) {
        key.clear();
        const ShadingType1Resolver resolver(kIdentity, matrix, rect, std::move(functions));
        return resolver.AppendValuesKey(key);
    };
    std::vector<double> reference;
    ASSERT_TRUE(keyOf({base()}, domainMatrix, reference));
    std::vector<double> key;
    ASSERT_TRUE(keyOf({base()}, mirrored, key));
    EXPECT_EQ(reference, key) << "a twin under another matrix";
    auto cubic = base();
    cubic->order = 3;
    cubic->Init();
    auto offSample = base();
    offSample->samples[5] += 1.0 / 255;
    offSample->Init();
    const struct Case {
        const char* name;
        std::vector<std::shared_ptr<Function>> functions;
    } cases[] = {
        {"a sample off", {offSample}},
        {"order 3", {cubic}},
        {"another domain", {SampledOfTwo({4, 2}, 3, {{0, 1}, {0, 0.5}}, {}, {}, {})}},
        {"an Encode", {SampledOfTwo({4, 2}, 3, {{0, 1}, {0, 1}}, {{0, 2}, {0, 1}}, {}, {})}},
        {"a Decode",
         {SampledOfTwo({4, 2}, 3, {{0, 1}, {0, 1}}, {}, {{0, 1}, {0, 0.9}, {0, 1}}, {})}},
        {"a Range", {SampledOfTwo({4, 2}, 3, {{0, 1}, {0, 1}}, {}, {}, {0, 1, 0, 0.8, 0, 1})}},
        {"other sizes", {SampledOfTwo({2, 4}, 3, {{0, 1}, {0, 1}}, {}, {}, {})}},
        {"a null function after", {base(), nullptr}},
        {"a null function before", {nullptr, base()}},
        {"the function twice", {base(), base()}},
    };
    // Every case's key differs from the reference's and from every other case's.
    std::vector<std::vector<double>> keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(keyOf(c.functions, domainMatrix, key));
        EXPECT_NE(reference, key);
        for (size_t k = 0; k < keys.size(); ++k)
            EXPECT_NE(keys[k], key) << "the same key as " << cases[k].name;
        keys.push_back(key);
    }
    auto exponential = std::make_shared<FunctionType2>();
    exponential->domain = {{0.0, 1.0}};
    exponential->c0 = {0.0};
    exponential->c1 = {1.0};
    exponential->Init();
    EXPECT_FALSE(keyOf({exponential}, domainMatrix, key)) << "no sampled function";
    const int32_t side = int32_t(std::sqrt(double(ShadingType1Resolver::kMaxKeyedSamples))) + 1;
    EXPECT_FALSE(
        keyOf({SampledOfTwo({side, side}, 1, {{0, 1}, {0, 1}}, {}, {}, {})}, domainMatrix, key))
        << "too many samples";
}

// The key of a function-based shading's colours at its domain's points: equal for twins under
// other matrices and device rectangles, different for other components a cell, other ranges of
// them or another domain rectangle over the same function; none for another type of shading.
TEST(ShadingResolverTest, DomainColoursKeysDifferWhereTheColoursDo) {
    using Ranges = std::vector<std::pair<float, float>>;
    const Ranges unit{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}};
    const double rect[4] = {0, 0, 1, 1};
    const double domainMatrix[6] = {100, 0, 0, 80, 3, 4};
    const double scaled[6] = {2, 0, 0, 2, 5, 5};
    auto keyOf = [&](int32_t components, Ranges ranges, const double* matrix,
                     const double* domainRect, const PixelRect& pixels, std::vector<double>& key) {
        key.clear();
        ShadingImpl impl(components, std::move(ranges), matrix, pixels, 3, 1.0f / 1024);
        impl.BuildFunctionBased(domainMatrix, domainRect,
                                {SampledOfTwo({4, 2}, 3, {{0, 1}, {0, 1}}, {}, {}, {})});
        return impl.AppendDomainColoursKey(key);
    };
    const PixelRect pixels{0, 0, 300, 240};
    std::vector<double> reference, key;
    ASSERT_TRUE(keyOf(3, unit, kIdentity, rect, pixels, reference));
    ASSERT_TRUE(keyOf(3, unit, scaled, rect, PixelRect{30, 60, 90, 120}, key));
    EXPECT_EQ(reference, key) << "a twin under another matrix";
    const double half[4] = {0, 0, 1, 0.5};
    const struct Case {
        const char* name;
        int32_t components;
        Ranges ranges;
        const double* domainRect;
    } cases[] = {
        {"four components, three ranges", 4, unit, rect},
        {"four components", 4, {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}}, rect},
        {"a narrower range", 3, {{0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 1.0f}}, rect},
        {"no ranges", 3, {}, rect},
        {"another domain rectangle", 3, unit, half},
    };
    std::vector<std::vector<double>> keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(keyOf(c.components, c.ranges, kIdentity, c.domainRect, pixels, key));
        EXPECT_NE(reference, key);
        for (size_t k = 0; k < keys.size(); ++k)
            EXPECT_NE(keys[k], key) << "the same key as " << cases[k].name;
        keys.push_back(key);
    }
    ShadingImpl axial(3, unit, kIdentity, pixels, 3, 1.0f / 1024);
    axial.BuildAxial({0, 0}, {100, 0}, 0, 1, false, false);
    key.clear();
    EXPECT_FALSE(axial.AppendDomainColoursKey(key)) << "an axial shading";
}

// The key of an axial or radial shading's parameter colours: equal for twins of its function and
// ranges, different where any datum of the function's evaluation or a range differs (exponential,
// sampled and stitching functions); none for a function it cannot key (a calculator program,
// alone or stitched) or a shading of domain colours.
TEST(ShadingResolverTest, ParameterColoursKeysDifferWhereTheColoursDo) {
    using Ranges = std::vector<std::pair<float, float>>;
    const Ranges unit{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}};
    const PixelRect pixels{0, 0, 300, 240};
    auto exponential = [](std::vector<double> c0, std::vector<double> c1, double n,
                          std::vector<std::pair<double, double>> domain,
                          std::vector<double> range) {
        auto f = std::make_shared<FunctionType2>();
        f->domain = std::move(domain);
        f->c0 = std::move(c0);
        f->c1 = std::move(c1);
        f->exponent = n;
        f->range = std::move(range);
        f->Init();
        return f;
    };
    auto ramp = [&] { return exponential({1, 0, 0}, {0, 0, 1}, 1, {{0, 1}}, {}); };
    auto sampled = [](std::vector<double> decodeHigh, int32_t order, size_t changed,
                      double encodeHigh = 4) {
        auto f = std::make_shared<FunctionType0>();
        f->domain = {{0, 1}};
        f->size = {5};
        f->encode = {{0, encodeHigh}};
        f->order = order;
        f->range = {0, 1, 0, 1, 0, 1};
        f->decode = {{0, decodeHigh[0]}, {0, decodeHigh[1]}, {0, decodeHigh[2]}};
        for (int32_t i = 0; i < 15; ++i)
            f->samples.push_back(double((i * 97 + 31) % 256) / 255.0 +
                                 (size_t(i) == changed ? 0.5 : 0));
        f->Init();
        return f;
    };
    auto stitched = [&](std::vector<double> bounds, std::vector<double> encode, double n) {
        auto f = std::make_shared<FunctionType3>();
        f->domain = {{0, 1}};
        f->functions = {ramp(), exponential({0, 0, 1}, {0, 1, 0}, n, {{0, 1}}, {})};
        f->bounds = std::move(bounds);
        f->encode = std::move(encode);
        f->Init();
        return f;
    };
    auto keyOf = [&](std::shared_ptr<Function> function, Ranges ranges, bool radial,
                     std::vector<double>& key) {
        key.clear();
        ShadingImpl impl(3, std::move(ranges), kIdentity, pixels, 3, 1.0f / 1024);
        if (radial)
            impl.BuildRadial({60, 50}, {60, 50}, 0, 40, 0, 1, true, true);
        else
            impl.BuildAxial({0, 0}, {100, 0}, 0, 1, false, false);
        impl.SetFunctions({std::move(function)});
        return impl.AppendParameterColoursKey(key);
    };
    std::vector<double> reference, key;
    ASSERT_TRUE(keyOf(ramp(), unit, false, reference));
    ASSERT_TRUE(keyOf(ramp(), unit, true, key));
    EXPECT_EQ(reference, key) << "a twin, radial";
    const struct Case {
        const char* name;
        std::shared_ptr<Function> function;
        Ranges ranges;
    } cases[] = {
        {"another C0", exponential({1, 0, 0.5}, {0, 0, 1}, 1, {{0, 1}}, {}), unit},
        {"another C1", exponential({1, 0, 0}, {0, 0.5, 1}, 1, {{0, 1}}, {}), unit},
        {"another exponent", exponential({1, 0, 0}, {0, 0, 1}, 2, {{0, 1}}, {}), unit},
        {"another domain", exponential({1, 0, 0}, {0, 0, 1}, 1, {{0, 2}}, {}), unit},
        {"a range", exponential({1, 0, 0}, {0, 0, 1}, 1, {{0, 1}}, {0, 1, 0, 0.5, 0, 1}), unit},
        {"another space range", ramp(), {{0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 1.0f}}},
        {"no space ranges", ramp(), {}},
        {"sampled", sampled({1, 1, 1}, 1, 99), unit},
        {"a sample changed", sampled({1, 1, 1}, 1, 7), unit},
        {"another decode", sampled({1, 0.5, 1}, 1, 99), unit},
        {"cubic", sampled({1, 1, 1}, 3, 99), unit},
        {"another sample encode", sampled({1, 1, 1}, 1, 99, 2), unit},
        {"stitched", stitched({0.5}, {0, 1, 0, 1}, 1), unit},
        {"another bound", stitched({0.25}, {0, 1, 0, 1}, 1), unit},
        {"another encode", stitched({0.5}, {0, 1, 1, 0}, 1), unit},
        {"another sub-function", stitched({0.5}, {0, 1, 0, 1}, 3), unit},
    };
    std::vector<std::vector<double>> keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(keyOf(c.function, c.ranges, false, key));
        EXPECT_NE(reference, key);
        for (size_t k = 0; k < keys.size(); ++k)
            EXPECT_NE(keys[k], key) << "the same key as " << cases[k].name;
        keys.push_back(key);
        std::vector<double> twin;
        ASSERT_TRUE(keyOf(c.function, c.ranges, true, twin));
        EXPECT_EQ(key, twin) << "the same function and ranges again";
    }
    ShadingImpl functionBased(3, unit, kIdentity, pixels, 3, 1.0f / 1024);
    const double domainMatrix[6] = {100, 0, 0, 80, 3, 4};
    const double rect[4] = {0, 0, 1, 1};
    functionBased.BuildFunctionBased(domainMatrix, rect,
                                     {SampledOfTwo({4, 2}, 3, {{0, 1}, {0, 1}}, {}, {}, {})});
    key.clear();
    EXPECT_FALSE(functionBased.AppendParameterColoursKey(key)) << "a function-based shading";
    // A calculator program is not keyed, alone or as a stitching function's part.
    auto calculator = [] {
        auto f = std::make_shared<FunctionType4>();
        f->domain = {{0, 1}};
        f->range = {0, 1, 0, 1, 0, 1};
        f->SetProgram("{ dup dup }");
        f->Init();
        return f;
    };
    auto stitchedCalculator = std::make_shared<FunctionType3>();
    stitchedCalculator->domain = {{0, 1}};
    stitchedCalculator->functions = {ramp(), calculator()};
    stitchedCalculator->bounds = {0.5};
    stitchedCalculator->encode = {0, 1, 0, 1};
    stitchedCalculator->Init();
    const std::shared_ptr<Function> unkeyed[] = {calculator(), stitchedCalculator};
    for (const std::shared_ptr<Function>& function : unkeyed) {
        SCOPED_TRACE(function == stitchedCalculator ? "stitched" : "alone");
        EXPECT_FALSE(keyOf(function, unit, false, key));
    }
}

TEST(ShadingResolverTest, SampledTablesOfTwoInputsGiveTheirFunctionsValues) {
    // Rows resolved through the resolver's own interpolation and through the function's
    // evaluation, over a domain rectangle the cells pass beyond: the same floats bit for bit.
    struct Case {
        const char* what;
        std::shared_ptr<FunctionType0> function;
        int32_t valuesPerCell;
        bool own;
    } const cases[] = {
        {"2 x 2, four outputs", SampledOfTwo({2, 2}, 4, {{0, 1}, {0, 1}}, {}, {}, {}), 4, true},
        // Corners whose samples are mostly 0 (one of them -0), each output moving towards one
        // corner only, decoded onto a span that does not start at 0.
        {"2 x 2, zero corners",
         WithSamples(SampledOfTwo({2, 2}, 4, {{0, 1}, {0, 1}}, {},
                                  {{0.1, 0.9}, {1, 0}, {0, 1}, {0.2, 0.6}}, {}),
                     {0, 0, -0.0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0.25}),
         4, true},
        {"3 x 2, three outputs, zero corners",
         WithSamples(SampledOfTwo({3, 2}, 3, {{0, 1}, {0, 1}}, {}, {}, {}),
                     {0, 0, 0, 0.5, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0.75}),
         3, true},
        {"3 x 5, encoded, decoded, clipped to the range",
         SampledOfTwo({3, 5}, 3, {{-1, 2}, {0.5, 4}}, {{0, 2}, {4, 0}},
                      {{1, 0}, {-0.5, 1.5}, {0.2, 0.9}}, {0, 1, 0, 1, 0.3, 0.8}),
         3, true},
        {"one sample along the first input", SampledOfTwo({1, 4}, 1, {{0, 1}, {0, 1}}, {}, {}, {}),
         1, true},
        {"two outputs", SampledOfTwo({4, 3}, 2, {{0.25, 0.75}, {1, 0}}, {}, {}, {}), 2, true},
        {"more outputs than a cell holds", SampledOfTwo({2, 3}, 5, {{0, 1}, {0, 1}}, {}, {}, {}), 3,
         true},
        {"fewer outputs than a cell holds", SampledOfTwo({3, 2}, 3, {{0, 1}, {0, 1}}, {}, {}, {}),
         4, true},
        {"cubic", SampledOfTwo({4, 4}, 3, {{0, 1}, {0, 1}}, {}, {}, {}, 3), 3, false},
        // A corner of weight 0 is left out, not added as 0 times an infinity.
        {"an infinite sample",
         WithSample(SampledOfTwo({3, 3}, 4, {{0, 1}, {0, 1}}, {}, {}, {}), 4 * 4 + 1,
                    std::numeric_limits<double>::infinity()),
         4, true},
        // Every corner -0, decoded from -0: the sums start at +0, as the function's do, so
        // that +0 comes out, not -0.
        {"negative zero samples decoded from -0",
         WithSamples(SampledOfTwo({2, 2}, 1, {{0, 1}, {0, 1}}, {}, {{-0.0, 1}}, {}),
                     {-0.0, -0.0, -0.0, -0.0}),
         1, true},
        // Finite samples at both ends of the doubles: subnormal ones, whose terms of small
        // weights vanish, and huge ones, under a Range whose span overflows (infinite or NaN
        // decoded values).
        {"subnormal and huge samples",
         WithSamples(SampledOfTwo({3, 2}, 3, {{0, 1}, {0, 1}}, {}, {},
                                  {-1e308, 1e308, -1e308, 1e308, -4, 4}),
                     {4.9e-324, -1e-310, 1e308, 2.2e-308, 1e-320, -1.7e308, 0.5, -4.9e-324, 1.7e308,
                      1e-315, 0, 1.7e308, -2.2e-308, 3e-310, -1e308, 1e308, 5e-324, 1.7e308}),
         3, true},
        {"a NaN sample",
         WithSample(SampledOfTwo({3, 2}, 3, {{0, 1}, {0, 1}}, {}, {}, {}), 3 * 2,
                    std::numeric_limits<double>::quiet_NaN()),
         3, true},
    };
    // Device to shading space: the domain [0, 1] spans about 40 device units, and the cells
    // start before it. Skewed; axis-parallel (the second input fixed along a row, found once),
    // mirrored, with signed zeros where the offsets are 0 and rows through y = 0, and turned a
    // quarter (the first input fixed along a row, the second moving).
    const double domainMatrix[6] = {1, 0, 0, 1, 0, 0};
    const double matrices[][6] = {
        {40, 3, -2, 37, 12, 10}, {40, 0, 0, 37, 12, 10}, {-40, 0, 0, -37, 30, 50},
        {40, 0, 0, 37, 0, 0},    {-40, 0, 0, 37, 0, 0},  {0, 37, 40, 0, 12, 10},
    };
    for (const Case& c : cases) {
        for (size_t which = 0; which < std::size(matrices); ++which) {
            const double* matrix = matrices[which];
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(which);
            const double* d = nullptr;
            double rect[4];
            d = &c.function->domain[0].first;
            rect[0] = std::min(d[0], d[1]);
            rect[2] = std::max(d[0], d[1]);
            d = &c.function->domain[1].first;
            rect[1] = std::min(d[0], d[1]);
            rect[3] = std::max(d[0], d[1]);
            EXPECT_EQ(ShadingType1Resolver::ResolvesOwnSamples(*c.function), c.own);
            ShadingType1Resolver own(matrix, domainMatrix, rect, {c.function});
            ShadingType1Resolver evaluated(matrix, domainMatrix, rect, {c.function});
            evaluated.SetSampledFastPath(false);
            // The interpolation one cell at a time where rows would take two at once.
            ShadingType1Resolver unpaired(matrix, domainMatrix, rect, {c.function});
            unpaired.SetPairedCells(false);
            const size_t k = size_t(c.valuesPerCell);
            for (const int32_t cellSize : {1, 3}) {
                // An even and an odd number of cells: the last of an odd row is left alone.
                for (const int32_t cells : {70, 69}) {
                    for (const int32_t y : {-6, 0, 1, 8, 15, 22, 29, 36, 43, 50, 57}) {
                        SCOPED_TRACE(std::to_string(y) + ", cells " + std::to_string(cells));
                        const size_t values = size_t(cells) * k;
                        std::vector<float> a(values, -7.0f), b(values, -7.0f), s(values, -7.0f);
                        const int32_t last = -5 + cells * cellSize;
                        own.ResolveRow(y, -5, last, cellSize, a.data(), a.data() + values,
                                       c.valuesPerCell);
                        evaluated.ResolveRow(y, -5, last, cellSize, b.data(), b.data() + values,
                                             c.valuesPerCell);
                        unpaired.ResolveRow(y, -5, last, cellSize, s.data(), s.data() + values,
                                            c.valuesPerCell);
                        ASSERT_EQ(std::memcmp(a.data(), b.data(), values * sizeof(float)), 0);
                        ASSERT_EQ(std::memcmp(s.data(), b.data(), values * sizeof(float)), 0);
                        // Pieces of the row found together take the values each takes alone:
                        // single cells, an odd and an even stretch, the row's last cell, a
                        // stretch of no cell and pieces out of order.
                        const int32_t firsts[] = {2, 9, 10, 17, 40, 31, cells - 1, 3};
                        const int32_t counts[] = {1, 1, 5, 20, 0, 8, 1, 2};
                        for (ShadingType1Resolver* r : {&own, &evaluated, &unpaired}) {
                            std::vector<float> alone, together(values, -7.0f);
                            std::vector<int32_t> centres;
                            for (size_t i = 0; i < std::size(firsts); ++i) {
                                const int32_t centre = -5 + firsts[i] * cellSize;
                                centres.push_back(centre);
                                std::vector<float> piece(size_t(counts[i]) * k, -7.0f);
                                r->ResolveRow(y, centre, centre + counts[i] * cellSize, cellSize,
                                              piece.data(), piece.data() + piece.size(),
                                              c.valuesPerCell);
                                alone.insert(alone.end(), piece.begin(), piece.end());
                            }
                            r->ResolvePieces(y, centres.data(), counts, int32_t(std::size(counts)),
                                             cellSize, together.data(), c.valuesPerCell);
                            ASSERT_LE(alone.size(), together.size());
                            ASSERT_EQ(std::memcmp(alone.data(), together.data(),
                                                  alone.size() * sizeof(float)),
                                      0);
                            // Nothing is written past the pieces' cells.
                            for (size_t i = alone.size(); i < together.size(); ++i)
                                ASSERT_EQ(together[i], -7.0f) << i;
                        }
                    }
                }
            }
        }
        // Points of a row of the domain found together take the values each takes alone, with
        // and without the resolver's own interpolation: inside the domain, on its ends, beyond
        // them and at a NaN.
        SCOPED_TRACE(c.what);
        const double rect[4] = {0, 0, 1, 1};
        const double* du = &c.function->domain[0].first;
        const double* dv = &c.function->domain[1].first;
        std::vector<double> us = {du[0], du[1], du[0] - 0.3, du[1] + 2.0,
                                  std::numeric_limits<double>::quiet_NaN()};
        for (int32_t i = 0; i <= 40; ++i)
            us.push_back(du[0] + (du[1] - du[0]) * i / 37.0);
        const std::vector<double> vs = {dv[0], dv[1], dv[0] + 0.37 * (dv[1] - dv[0]), dv[1] + 1.0,
                                        std::numeric_limits<double>::quiet_NaN()};
        ShadingType1Resolver own(kIdentity, domainMatrix, rect, {c.function});
        ShadingType1Resolver evaluated(kIdentity, domainMatrix, rect, {c.function});
        evaluated.SetSampledFastPath(false);
        const size_t k = size_t(c.valuesPerCell);
        const int32_t n = int32_t(us.size());
        for (const double v : vs) {
            SCOPED_TRACE(v);
            std::vector<float> alone(size_t(n) * k, -7.0f);
            for (int32_t i = 0; i < n; ++i)
                evaluated.ValuesAt(us[size_t(i)], v, alone.data() + size_t(i) * k, c.valuesPerCell);
            for (ShadingType1Resolver* resolver : {&own, &evaluated}) {
                std::vector<float> together(size_t(n) * k, -7.0f);
                resolver->ValuesAlong(v, us.data(), n, together.data(), c.valuesPerCell);
                ASSERT_EQ(std::memcmp(alone.data(), together.data(), alone.size() * sizeof(float)),
                          0)
                    << (resolver == &own ? "own interpolation" : "the function's evaluation");
            }
        }
    }
}

// The pieces of a row resolved together, keeping the corner terms of the table interval last met
// from piece to piece, take to the bit the values of pieces each finding its own: one, three and
// four outputs, samples of 0 among them (corners left out), pieces within one interval, across
// intervals, out of order, back in an interval met before and of one cell; rows in one interval of
// the second input and in others, cells of 1 and 3 units.
TEST(ShadingResolverTest, PieceTermsKeptGiveTheValuesOfPiecesFindingTheirOwn) {
    struct Case {
        const char* what;
        std::shared_ptr<FunctionType0> function;
        int32_t valuesPerCell;
    };
    const Case cases[] = {
        {"one output", SampledOfTwo({5, 4}, 1, {{0, 1}, {0, 1}}, {}, {}, {}), 1},
        {"three outputs, samples of 0",
         WithSamples(SampledOfTwo({3, 2}, 3, {{0, 1}, {0, 1}}, {}, {}, {}),
                     {0, 0.5, 0, 0, 0, 0.25, 1, 0, 0.75, 0, 0, 0, 0.5, 0.5, 0, 0, 1, 0}),
         3},
        {"four outputs", SampledOfTwo({6, 3}, 4, {{0, 1}, {0, 1}}, {}, {}, {}), 4},
    };
    const double domainMatrix[6] = {1, 0, 0, 1, 0, 0};
    const double matrix[6] = {40, 0, 0, 37, 12, 10};
    const double rect[4] = {0, 0, 1, 1};
    struct KeptScope {
        ~KeptScope() { ShadingType1Resolver::SetPieceTermsKept(true); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadingType1Resolver resolver(matrix, domainMatrix, rect, {c.function});
        const size_t k = size_t(c.valuesPerCell);
        for (const int32_t cellSize : {1, 3}) {
            const int32_t firsts[] = {2, 4, 9, 30, 3, 12, 40, 41, 5};
            const int32_t counts[] = {2, 5, 20, 8, 1, 6, 1, 4, 3};
            std::vector<int32_t> centres;
            size_t cells = 0;
            for (size_t i = 0; i < std::size(firsts); ++i) {
                centres.push_back(10 + firsts[i] * cellSize);
                cells += size_t(counts[i]);
            }
            for (const int32_t y : {11, 14, 30, 47}) {
                SCOPED_TRACE(std::to_string(y) + ", cell size " + std::to_string(cellSize));
                std::vector<float> values[2];
                for (const bool kept : {false, true}) {
                    ShadingType1Resolver::SetPieceTermsKept(kept);
                    values[kept].assign(cells * k, -7.0f);
                    resolver.ResolvePieces(y, centres.data(), counts, int32_t(std::size(counts)),
                                           cellSize, values[kept].data(), c.valuesPerCell);
                }
                ASSERT_EQ(std::memcmp(values[0].data(), values[1].data(),
                                      values[0].size() * sizeof(float)),
                          0);
                EXPECT_EQ(std::count(values[1].begin(), values[1].end(), -7.0f), 0);
            }
        }
    }
}

// The pieces of a row resolved in one pass take to the bit the values of each piece resolved on
// its own: one, three and four outputs (samples of 0 among them), more values a cell than outputs,
// pieces within one interval, across intervals, out of order, of one cell and of none, centres
// on both sides of 0 on a row whose second input is 0 there (where the sign of 0 x decides), rows
// along which the second input moves (resolved each on its own), with the corner terms kept from
// piece to piece and found anew, cells of 1 and 3 units.
TEST(ShadingResolverTest, RowPiecesJoinedGiveTheValuesOfEachPieceAlone) {
    struct Case {
        const char* what;
        std::shared_ptr<FunctionType0> function;
        int32_t valuesPerCell;
    };
    const Case cases[] = {
        {"one output", SampledOfTwo({5, 4}, 1, {{0, 1}, {0, 1}}, {}, {}, {}), 1},
        {"one output, four values a cell", SampledOfTwo({7, 3}, 1, {{0, 1}, {0, 1}}, {}, {}, {}),
         4},
        {"three outputs, samples of 0",
         WithSamples(SampledOfTwo({3, 2}, 3, {{0, 1}, {0, 1}}, {}, {}, {}),
                     {0, 0.5, 0, 0, 0, 0.25, 1, 0, 0.75, 0, 0, 0, 0.5, 0.5, 0, 0, 1, 0}),
         3},
        {"four outputs", SampledOfTwo({6, 3}, 4, {{0, 1}, {0, 1}}, {}, {}, {}), 4},
    };
    struct Mapping {
        const char* what;
        double matrix[6];
    };
    const Mapping mappings[] = {
        {"upright", {40, 0, 0, 37, 12, 10}},
        {"second input 0 on row 0", {40, 0, 0, 37, -30, 0}},
        {"mirrored", {-40, 0, 0, -37, 50, 45}},
        {"turned", {30, 20, -15, 33, 12, 10}},
    };
    const double domainMatrix[6] = {1, 0, 0, 1, 0, 0};
    const double rect[4] = {0, 0, 1, 1};
    struct Restore {
        ~Restore() {
            ShadingType1Resolver::SetRowPiecesJoined(true);
            ShadingType1Resolver::SetPieceTermsKept(true);
        }
    } restore;
    const int32_t firsts[] = {2, 4, 9, 30, -12, 3, 12, 40, 41, -3, 5};
    const int32_t counts[] = {2, 5, 20, 8, 7, 1, 6, 0, 4, 6, 3};
    for (const Case& c : cases) {
        for (const Mapping& mapping : mappings) {
            SCOPED_TRACE(std::string(c.what) + ", " + mapping.what);
            ShadingType1Resolver resolver(mapping.matrix, domainMatrix, rect, {c.function});
            const size_t k = size_t(c.valuesPerCell);
            for (const int32_t cellSize : {1, 3}) {
                std::vector<int32_t> centres;
                size_t cells = 0;
                for (size_t i = 0; i < std::size(firsts); ++i) {
                    centres.push_back(firsts[i] * cellSize);
                    cells += size_t(counts[i]);
                }
                for (const int32_t y : {0, 11, 14, 30, 47}) {
                    SCOPED_TRACE(std::to_string(y) + ", cell size " + std::to_string(cellSize));
                    std::vector<float> alone;
                    for (size_t i = 0; i < std::size(firsts); ++i) {
                        std::vector<float> piece(size_t(counts[i]) * k, -7.0f);
                        resolver.ResolveRow(y, centres[i], centres[i] + counts[i] * cellSize,
                                            cellSize, piece.data(), piece.data() + piece.size(),
                                            c.valuesPerCell);
                        alone.insert(alone.end(), piece.begin(), piece.end());
                    }
                    ASSERT_EQ(alone.size(), cells * k);
                    for (const bool kept : {false, true}) {
                        for (const bool joined : {false, true}) {
                            SCOPED_TRACE(std::string(kept ? "terms kept" : "terms anew") +
                                         (joined ? ", joined" : ", each"));
                            ShadingType1Resolver::SetPieceTermsKept(kept);
                            ShadingType1Resolver::SetRowPiecesJoined(joined);
                            // One cell more than the pieces take: nothing is written there.
                            std::vector<float> together((cells + 1) * k, -7.0f);
                            resolver.ResolvePieces(y, centres.data(), counts,
                                                   int32_t(std::size(counts)), cellSize,
                                                   together.data(), c.valuesPerCell);
                            ASSERT_EQ(std::memcmp(alone.data(), together.data(),
                                                  alone.size() * sizeof(float)),
                                      0);
                            for (size_t i = alone.size(); i < together.size(); ++i)
                                ASSERT_EQ(together[i], -7.0f) << i;
                        }
                    }
                    EXPECT_EQ(std::count(alone.begin(), alone.end(), -7.0f), 0);
                }
            }
        }
    }
}

// Pieces of no cells and of fewer than none are passed over, joined and each: the row takes the
// values of its other pieces alone, from its first value on, nothing written before or after
// them, along a row whose second input stays put and along one where it moves.
TEST(ShadingResolverTest, PiecesOfNoCellsOrFewerAreSkipped) {
    const std::shared_ptr<FunctionType0> function =
        SampledOfTwo({6, 3}, 3, {{0, 1}, {0, 1}}, {}, {}, {});
    struct Mapping {
        const char* what;
        double matrix[6];
    };
    const Mapping mappings[] = {
        {"upright", {40, 0, 0, 37, 12, 10}},
        {"turned", {30, 20, -15, 33, 12, 10}},
    };
    const double domainMatrix[6] = {1, 0, 0, 1, 0, 0};
    const double rect[4] = {0, 0, 1, 1};
    struct Restore {
        ~Restore() { ShadingType1Resolver::SetRowPiecesJoined(true); }
    } restore;
    const int32_t centres[] = {2, 9, 6, 20, 30, 12};
    const int32_t counts[] = {3, -1, 4, -3, 0, 5};
    const int32_t someCentres[] = {2, 6, 12};
    const int32_t someCounts[] = {3, 4, 5};
    constexpr size_t kValues = 3, kCells = 12, kMargin = 8;
    for (const Mapping& mapping : mappings) {
        SCOPED_TRACE(mapping.what);
        ShadingType1Resolver resolver(mapping.matrix, domainMatrix, rect, {function});
        for (const int32_t y : {11, 30}) {
            SCOPED_TRACE(y);
            for (const bool joined : {false, true}) {
                SCOPED_TRACE(joined ? "joined" : "each");
                ShadingType1Resolver::SetRowPiecesJoined(joined);
                std::vector<float> some(kCells * kValues, -7.0f);
                resolver.ResolvePieces(y, someCentres, someCounts, int32_t(std::size(someCounts)),
                                       1, some.data(), int32_t(kValues));
                ASSERT_EQ(std::count(some.begin(), some.end(), -7.0f), 0);
                // Cells to spare before and after the row.
                std::vector<float> all((kMargin + kCells + kMargin) * kValues, -7.0f);
                resolver.ResolvePieces(y, centres, counts, int32_t(std::size(counts)), 1,
                                       all.data() + kMargin * kValues, int32_t(kValues));
                for (size_t i = 0; i < all.size(); ++i) {
                    const size_t at = i / kValues;
                    if (at < kMargin || at >= kMargin + kCells)
                        ASSERT_EQ(all[i], -7.0f) << i;
                }
                EXPECT_EQ(std::memcmp(some.data(), all.data() + kMargin * kValues,
                                      some.size() * sizeof(float)),
                          0);
            }
        }
    }
}
// Rows of the pieces of shadings of functions of the same table shape, one after the other and
// back, take to the bit the values of pieces each finding their own corner terms: the terms of
// one shading's row serve none of the next, in the very row of table intervals.
TEST(ShadingResolverTest, PieceTermsKeptServeNoOtherShadingsRow) {
    const std::shared_ptr<FunctionType0> functions[] = {
        SampledOfTwo({5, 4}, 3, {{0, 1}, {0, 1}}, {}, {}, {}),
        WithSamples(SampledOfTwo({5, 4}, 3, {{0, 1}, {0, 1}}, {}, {}, {}), [] {
            std::vector<double> samples;
            for (int32_t i = 0; i < 60; ++i)
                samples.push_back(double((i * 53 + 7) % 256) / 255.0);
            return samples;
        }())};
    const double domainMatrix[6] = {1, 0, 0, 1, 0, 0};
    const double matrix[6] = {40, 0, 0, 37, 12, 10};
    const double rect[4] = {0, 0, 1, 1};
    struct KeptScope {
        ~KeptScope() { ShadingType1Resolver::SetPieceTermsKept(true); }
    } restore;
    ShadingType1Resolver first(matrix, domainMatrix, rect, {functions[0]});
    ShadingType1Resolver second(matrix, domainMatrix, rect, {functions[1]});
    ShadingType1Resolver* const order[] = {&first, &second, &first, &second};
    // The row's last piece ends in the table interval its first piece starts in.
    const int32_t centres[] = {14, 30, 15};
    const int32_t counts[] = {6, 3, 4};
    constexpr int32_t kCells = 13, kValues = 3;
    for (const int32_t y : {11, 30}) {
        SCOPED_TRACE(y);
        std::vector<float> values[2];
        for (const bool kept : {false, true}) {
            ShadingType1Resolver::SetPieceTermsKept(kept);
            for (ShadingType1Resolver* resolver : order) {
                std::vector<float> row(size_t(kCells) * kValues, -7.0f);
                resolver->ResolvePieces(y, centres, counts, int32_t(std::size(counts)), 1,
                                        row.data(), kValues);
                values[kept].insert(values[kept].end(), row.begin(), row.end());
            }
        }
        ASSERT_EQ(values[0].size(), values[1].size());
        EXPECT_EQ(
            0, std::memcmp(values[0].data(), values[1].data(), values[0].size() * sizeof(float)));
        EXPECT_EQ(std::count(values[1].begin(), values[1].end(), -7.0f), 0);
        // The two shadings differ along the row.
        EXPECT_NE(0, std::memcmp(values[1].data(), values[1].data() + kCells * kValues,
                                 size_t(kCells) * kValues * sizeof(float)));
    }
}

// The cells of a row at places of a list take, found together, the colours that each stretch
// of neighbouring ones takes found alone, bit for bit, clamped to the components' ranges alike:
// sampled tables of four and three outputs whose values pass their ranges (one of them a NaN,
// which stays, one a -0 clamped to a range from -0), ranges turned about (as a space's /Range in
// a file may give them: a value from the low end up takes the high end), three ranges for four
// outputs, one output, an exponential function evaluated rather than interpolated (and one of
// constant colours on the low ends of their ranges exactly), under an
// axis-parallel, a mirrored and a skewed matrix, cells of one and of three device columns, single
// cells, stretches and a row's last cell.
TEST(ShadingResolverTest, DomainCellColoursAtAreThoseOfTheirStretches) {
    auto exponential = [](std::vector<double> c0, std::vector<double> c1) {
        auto f = std::make_shared<FunctionType2>();
        f->domain = {{0, 1}};
        f->c0 = std::move(c0);
        f->c1 = std::move(c1);
        f->exponent = 1.7;
        f->Init();
        return f;
    };
    // A table of four outputs whose values pass the ranges below, one of them a -0.
    auto pastTheirRanges = [] {
        return WithSamples(
            SampledOfTwo({2, 2}, 4, {{0, 1}, {0, 1}}, {}, {}, {-1, 2, -1, 2, -1, 2, -1, 2}),
            {-0.5, 0.2, 1.7, -0.0, 1.2, 0.6, 0.1, 0.4, 0.3, -0.3, 0.9, 0.05, 0.8, 1.5, 0.45, 0.35});
    };
    using Ranges = std::vector<std::pair<float, float>>;
    struct Case {
        const char* what;
        std::shared_ptr<Function> function;
        int32_t components;
        Ranges ranges;
    } const cases[] = {
        {"2 x 2, four outputs past their ranges",
         pastTheirRanges(),
         4,
         {{0.1f, 0.9f}, {0, 1}, {0.25f, 0.5f}, {-0.0f, 0.3f}}},
        {"2 x 2, four outputs, ranges turned about",
         pastTheirRanges(),
         4,
         {{0.9f, 0.1f}, {1, 0}, {0.5f, 0.25f}, {0.3f, -0.0f}}},
        {"2 x 2, four outputs, three ranges",
         pastTheirRanges(),
         4,
         {{0.1f, 0.9f}, {0, 1}, {0.25f, 0.5f}}},
        {"2 x 3, one output",
         WithSamples(SampledOfTwo({2, 3}, 1, {{0, 1}, {0, 1}}, {}, {}, {-1, 2}),
                     {-0.5, 0.2, 1.7, 0.6, 0.1, 0.9}),
         1,
         {{0.15f, 0.85f}}},
        {"3 x 2, four outputs, a NaN sample",
         WithSample(SampledOfTwo({3, 2}, 4, {{0, 1}, {0, 1}}, {}, {}, {}), 4 * 2 + 1,
                    std::numeric_limits<double>::quiet_NaN()),
         4,
         {{0.2f, 0.8f}, {0.3f, 0.6f}, {0, 1}, {0, 0.5f}}},
        {"3 x 3, three outputs",
         SampledOfTwo({3, 3}, 3, {{0, 1}, {0, 1}}, {}, {}, {}),
         3,
         {{0.2f, 0.7f}, {0, 1}, {0.4f, 0.6f}}},
        {"exponential",
         exponential({-0.2, 0.3, 0.5, 1.4}, {1.3, 0.7, -0.5, 0.1}),
         4,
         {{0, 1}, {0.4f, 0.6f}, {0, 1}, {0.2f, 0.9f}}},
        // Colours on the low ends exactly: a +0 on a range from -0, which stays +0, and a 0.5 on
        // one turned about from 0.5, which takes its high end.
        {"exponential, constant, on the low ends",
         exponential({0.3, 0.25, 0.5, 0}, {0.3, 0.25, 0.5, 0}),
         4,
         {{0, 1}, {0.25f, 0.9f}, {0.5f, 0.25f}, {-0.0f, 0.5f}}},
    };
    const double domainMatrix[6] = {1, 0, 0, 1, 0, 0};
    const double domainRect[4] = {0, 0, 1, 1};
    const double matrices[][6] = {
        {40, 0, 0, 37, 2, 3}, {-40, 0, 0, -37, 50, 45}, {40, 3, -2, 37, 5, 4}};
    const std::vector<int32_t> cells = {0, 1, 2, 5, 9, 10, 11, 12, 20, 23, 24, 25, 26, 27, 39};
    const PixelRect rect{0, 0, 200, 200};
    for (const Case& c : cases) {
        for (const double* matrix : matrices) {
            for (const int32_t step : {1, 3}) {
                SCOPED_TRACE(testing::Message() << c.what << ", matrix " << matrix[0] << " "
                                                << matrix[1] << ", cells of " << step);
                ShadingImpl impl(c.components, c.ranges, matrix, rect, step, 0.001f);
                impl.BuildFunctionBased(domainMatrix, domainRect, {c.function});
                ASSERT_TRUE(impl.HasDomainColours());
                const size_t k = size_t(c.components);
                for (const int32_t y : {1, 8, 22, 39}) {
                    SCOPED_TRACE(y);
                    const double x = 0.5 * step;
                    std::vector<float> alone(cells.size() * k, -7.0f);
                    for (size_t a = 0; a < cells.size();) {
                        size_t b = a + 1;
                        while (b < cells.size() && cells[b] == cells[b - 1] + 1)
                            ++b;
                        ASSERT_TRUE(impl.DomainCellColours(y, int32_t(x + step * cells[a]), step,
                                                           int32_t(b - a), alone.data() + a * k,
                                                           c.components));
                        a = b;
                    }
                    std::vector<float> together(cells.size() * k, -7.0f);
                    ASSERT_TRUE(impl.DomainCellColoursAt(y, x, step, cells.data(),
                                                         int32_t(cells.size()), together.data(),
                                                         c.components));
                    ASSERT_EQ(
                        std::memcmp(alone.data(), together.data(), alone.size() * sizeof(float)),
                        0);
                }
                float colour[4];
                EXPECT_FALSE(
                    impl.DomainCellColoursAt(1, 0.5, 0.5, cells.data(), 1, colour, c.components))
                    << "cells of less than a column";
                EXPECT_FALSE(impl.DomainCellColoursAt(1, 0.5, step, cells.data(), 1, colour,
                                                      c.components + 1))
                    << "another count of components";
            }
        }
    }
}

// Rows of random sampled functions resolved four cells at a time take to the bit the values of
// two at a time and of one at a time: one, three and four outputs, tables of 1 to 9 by 1 to 5
// samples (some 0), plain, reversed, empty and encoded domains, Decode and Range lines that
// overflow into infinities and NaNs, mappings whose inverse overflows, rows of 1 to 13 cells and
// pieces joined and each, mirrored and turned mappings, cells of 1 and 3 units and more values a
// cell than outputs.
TEST(ShadingResolverTest, FourCellsAtATimeGiveTheValuesOfTwoAndOne) {
    struct Restore {
        ~Restore() { ShadingType1Resolver::SetFourCells(true); }
    } restore;
    std::mt19937 random(4242);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto whole = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const double domainMatrix[6] = {1, 0, 0, 1, 0, 0};
    const double rect[4] = {0, 0, 1, 1};
    size_t nonFinite = 0;
    for (int32_t round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        const int32_t outputs = std::array<int32_t, 3>{1, 3, 4}[size_t(round % 3)];
        const std::vector<int32_t> size = {whole(1, 9), whole(1, 5)};
        std::vector<std::pair<double, double>> domain = {{0, 1}, {0, 1}};
        std::vector<std::pair<double, double>> encode, decode;
        std::vector<double> range;
        switch (round / 3 % 5) {
        case 1:
            domain[0] = {uniform(0.6, 1.0), uniform(-0.2, 0.4)};
            break;
        case 2:
            domain[0] = {0.5, 0.5};
            break;
        case 3:
            encode = {{uniform(-1, double(size[0])), uniform(-1, double(size[0]))},
                      {0, double(size[1] - 1)}};
            break;
        case 4:
            for (int32_t i = 0; i < outputs; ++i) {
                decode.push_back({-1e308, 1e308});
                range.insert(range.end(), {-infinity, i % 2 ? infinity : 1e300});
            }
            break;
        default:
            domain[0] = {uniform(-0.5, 0.3), uniform(0.7, 1.5)};
            break;
        }
        std::shared_ptr<FunctionType0> function =
            SampledOfTwo(size, outputs, domain, encode, decode, range);
        std::vector<double> samples = function->samples;
        for (double& sample : samples)
            sample = whole(0, 3) == 0 ? 0.0 : uniform(-0.2, 1.2);
        function = WithSamples(function, samples);
        // A scale so small that the mapping's inverse overflows: some cells' first inputs are
        // infinite or NaN.
        const double scale = round % 10 == 9 ? (whole(0, 1) ? 1e-307 : -1e-307)
                             : whole(0, 1)   ? uniform(3, 90)
                                             : uniform(-90, -3);
        const double matrix[6] = {scale,
                                  0,
                                  round % 7 == 6 ? uniform(-20, 20) : 0.0,
                                  uniform(20, 60),
                                  uniform(-30, 30),
                                  uniform(-10, 10)};
        ShadingType1Resolver resolver(matrix, domainMatrix, rect, {function});
        const int32_t valuesPerCell = outputs + whole(0, 1);
        const size_t k = size_t(valuesPerCell);
        const int32_t cellSize = whole(0, 1) ? 1 : 3;
        int32_t centres[4], counts[4];
        size_t cells = 0;
        for (size_t i = 0; i < 4; ++i) {
            centres[i] = whole(-40, 100) * cellSize;
            counts[i] = whole(1, 13);
            cells += size_t(counts[i]);
        }
        for (const int32_t y : {whole(0, 60), whole(0, 60)}) {
            SCOPED_TRACE(y);
            std::vector<float> values[3];
            for (int32_t way = 0; way < 3; ++way) {
                ShadingType1Resolver::SetFourCells(way == 2);
                resolver.SetPairedCells(way != 0);
                for (size_t i = 0; i < 4; ++i) {
                    std::vector<float> piece(size_t(counts[i]) * k, -7.0f);
                    resolver.ResolveRow(y, centres[i], centres[i] + counts[i] * cellSize, cellSize,
                                        piece.data(), piece.data() + piece.size(), valuesPerCell);
                    values[way].insert(values[way].end(), piece.begin(), piece.end());
                }
                for (const bool joined : {false, true}) {
                    ShadingType1Resolver::SetRowPiecesJoined(joined);
                    std::vector<float> together((cells + 1) * k, -7.0f);
                    resolver.ResolvePieces(y, centres, counts, 4, cellSize, together.data(),
                                           valuesPerCell);
                    ShadingType1Resolver::SetRowPiecesJoined(true);
                    ASSERT_EQ(
                        std::memcmp(values[way].data(), together.data(), cells * k * sizeof(float)),
                        0)
                        << way << (joined ? " joined" : " each");
                    ASSERT_EQ(together.back(), -7.0f);
                }
            }
            resolver.SetPairedCells(true);
            for (int32_t way = 1; way < 3; ++way)
                ASSERT_EQ(std::memcmp(values[0].data(), values[way].data(),
                                      values[0].size() * sizeof(float)),
                          0)
                    << way;
            EXPECT_EQ(std::count(values[2].begin(), values[2].end(), -7.0f), 0);
            nonFinite += size_t(std::count_if(values[2].begin(), values[2].end(),
                                              [](float v) { return !std::isfinite(v); }));
        }
    }
    // The overflowing lines gave infinities and NaNs.
    EXPECT_GT(nonFinite, 0u);
}

// Rows whose mapping has an infinite share of x in the first input: a cell at the centre 0 gets a
// NaN first input and the cells either side of it the rectangle's edges, which a domain beside the
// rectangle puts into one interval while the NaN goes into the first. Four cells spanning such a
// row's middle lie in two intervals, though the first and the last lie in one, and take the values
// of two at a time.
TEST(ShadingResolverTest, FourCellsAroundAnInfiniteInverseGiveTheValuesOfTwo) {
    struct Restore {
        ~Restore() { ShadingType1Resolver::SetFourCells(true); }
    } restore;
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> domain, encode;
    };
    const Case cases[] = {
        {"domain below the rectangle", {{-1, -0.5}, {0, 1}}, {}},
        {"domain above the rectangle", {{1.5, 2}, {0, 1}}, {}},
        {"reversed domain", {{0.8, 0.2}, {0, 1}}, {}},
        {"encoded, domain below", {{-1, -0.5}, {0, 1}}, {{1, 3}, {0, 1}}},
    };
    const double rect[4] = {0, 0, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<FunctionType0> function =
            SampledOfTwo({4, 2}, 1, c.domain, c.encode, {}, {});
        function = WithSamples(function, {0.1, 0.9, 0.2, 0.8, 0.3, 0.7, 0.4, 0.6});
        // The shading's inverse scale times the domain matrix's overflows, where the share of x in
        // the second input stays 0.
        for (const double scale : {1e-10, -1e-10, 1e-300}) {
            for (const double translation : {0.0, 0.25}) {
                SCOPED_TRACE(scale);
                SCOPED_TRACE(translation);
                const double matrix[6] = {1e-300, 0, 0, 1, translation, 0};
                const double domainMatrix[6] = {scale, 0, 0, 1, 0, 0};
                ShadingType1Resolver resolver(matrix, domainMatrix, rect, {function});
                for (int32_t first = -9; first <= -1; ++first) {
                    SCOPED_TRACE(first);
                    std::vector<float> values[2];
                    for (int32_t way = 0; way < 2; ++way) {
                        ShadingType1Resolver::SetFourCells(way == 1);
                        values[way].assign(14, -7.0f);
                        resolver.ResolveRow(0, first, first + 14, 1, values[way].data(),
                                            values[way].data() + 14, 1);
                    }
                    ASSERT_EQ(std::memcmp(values[0].data(), values[1].data(), 14 * sizeof(float)),
                              0);
                }
            }
        }
    }
}

// Four cells at a time clip as the function does where a Range or the domain rectangle is
// reversed (lower end above the upper): a value below the lower end takes the lower end, one
// above the upper the upper, whichever of them is the greater. One, three and four outputs,
// rows of 1 to 13 cells, the values of two and of one at a time.
TEST(ShadingResolverTest, FourCellsClipReversedRangesAndRectanglesAsTwoAndOne) {
    struct Restore {
        ~Restore() { ShadingType1Resolver::SetFourCells(true); }
    } restore;
    struct Case {
        const char* name;
        bool reversedRange;
        double rect[4];
    };
    const Case cases[] = {
        {"reversed Range", true, {0, 0, 1, 1}},
        {"reversed rectangle", false, {0.9, 0, 0.1, 1}},
        {"both", true, {0.7, 0, 0.3, 1}},
    };
    const double matrix[6] = {20, 0, 0, 20, 0, 0};
    const double domainMatrix[6] = {1, 0, 0, 1, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int32_t outputs : {1, 3, 4}) {
            SCOPED_TRACE(outputs);
            std::vector<double> range;
            for (int32_t i = 0; i < outputs; ++i)
                range.insert(range.end(), c.reversedRange ? std::initializer_list<double>{0.8, 0.2}
                                                          : std::initializer_list<double>{0, 1});
            std::shared_ptr<FunctionType0> function =
                SampledOfTwo({5, 2}, outputs, {{0, 1}, {0, 1}}, {}, {}, range);
            std::vector<double> samples = function->samples;
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = double(i % 7) / 6.0;
            function = WithSamples(function, samples);
            ShadingType1Resolver resolver(matrix, domainMatrix, c.rect, {function});
            const size_t k = size_t(outputs);
            for (int32_t cells = 1; cells <= 13; ++cells) {
                SCOPED_TRACE(cells);
                std::vector<float> values[3];
                for (int32_t way = 0; way < 3; ++way) {
                    ShadingType1Resolver::SetFourCells(way == 2);
                    resolver.SetPairedCells(way != 0);
                    values[way].assign(size_t(cells) * k, -7.0f);
                    resolver.ResolveRow(7, 2, 2 + cells, 1, values[way].data(),
                                        values[way].data() + values[way].size(), outputs);
                }
                resolver.SetPairedCells(true);
                for (int32_t way = 1; way < 3; ++way)
                    ASSERT_EQ(std::memcmp(values[0].data(), values[way].data(),
                                          values[0].size() * sizeof(float)),
                              0)
                        << way;
            }
        }
    }
}

} // namespace shadingresolvertest
