/*
 * Checks the anchor arithmetic on boxes: where nine anchor points lie on a turned page, and the
 * matrices that hold, fix or move them. Fixed tables cover cases worked out by hand. The
 * nearest-pair search and the placement matrix are also run against Python scripts that compute
 * the same answers independently: cases are written as text lines, the script prints one result
 * line per case, and the results are read back in the same order. Several later tests use
 * GetRotatedAnchorPoint as a yardstick, so a failure in its own two tests should be looked at
 * first. Coordinates have y growing upwards.
 */
#include "core/geometry/GPositionSupport.h"

#include "core/geometry/GMatrix.h"
#include "tests/TestTools.h"
#include "tests/core/PythonScript.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Position = GPositionSupport::Position;
using Rect = GRectBase<double>;

// Takes any int, so tests can also pass values that name no anchor, such as -1, 9 or 99.
Position PositionSupportP(int value) {
    return static_cast<Position>(value);
}

// Compares entries in the order a, b, c, d, e, f, so i = 4 and 5 are the translation. The caller
// must supply at least six expected values, as the index is not checked.
void PositionSupportExpectEntries(const GMatrix& m, const std::vector<double>& expected,
                                  double tolerance) {
    const double actual[6] = {m.mA, m.mB, m.mC, m.mD, m.mE, m.mF};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(actual[i], expected[static_cast<size_t>(i)], tolerance) << "entry " << i;
}

// Applies the matrix by hand: x' = a x + c y + e, y' = b x + d y + f. The entries {1, 0, 0, 2, 0,
// -4}, for instance, take (3, 4) to (3, 2 * 4 - 4) = (3, 4), which is a fixed point.
GPointBase<double> Map(const GMatrix& m, const GPointBase<double>& p) {
    return GPointBase<double>(m.mA * p.mX + m.mC * p.mY + m.mE, m.mB * p.mX + m.mD * p.mY + m.mF);
}

// The box (0, 0, 10, 20): x0 = 0, xm = 5, x1 = 10; y0 = 0, ym = 10, y1 = 20. Row: anchor;
// column: the page shown turned by 0, 90, 180, 270 degrees.
const double kAnchorTable[9][4][2] = {
    {{5, 10}, {5, 10}, {5, 10}, {5, 10}}, {{0, 0}, {10, 0}, {10, 20}, {0, 20}},
    {{0, 20}, {0, 0}, {10, 0}, {10, 20}}, {{10, 0}, {10, 20}, {0, 20}, {0, 0}},
    {{10, 20}, {0, 20}, {0, 0}, {10, 0}}, {{0, 10}, {5, 0}, {10, 10}, {5, 20}},
    {{5, 20}, {0, 10}, {5, 0}, {10, 10}}, {{10, 10}, {5, 20}, {0, 10}, {5, 0}},
    {{5, 0}, {10, 10}, {5, 20}, {0, 10}},
};

// Turning the page moves an anchor to another place on the unturned box. Anchor 1 is the corner
// (0, 0) on an upright page but (10, 0) at 90 degrees, while the centre, anchor 0, stays at (5,
// 10) throughout.
TEST(GPositionSupportTest, RotatedAnchorPointsOfEveryQuarterTurn) {
    const Rect box(0, 0, 10, 20);
    struct Turn {
        int32_t rotation;
        int column;
    };
    // Full turns drop out and the sign is kept by the remainder: 810 leaves 90 and uses column 1,
    // -450 leaves -90 and uses column 3, and -630 leaves -270, which is again column 1.
    const Turn turns[] = {{0, 0},   {90, 1},  {180, 2},  {270, 3}, {-90, 3},  {-180, 2}, {-270, 1},
                          {360, 0}, {450, 1}, {-360, 0}, {720, 0}, {-450, 3}, {810, 1},  {-630, 1}};
    for (const Turn& turn : turns) {
        for (int anchor = 0; anchor < 9; ++anchor) {
            SCOPED_TRACE(::testing::Message() << "r " << turn.rotation << " anchor " << anchor);
            const GPointBase<double> p =
                GetRotatedAnchorPoint(box, PositionSupportP(anchor), turn.rotation);
            // Exact comparison works here because the box has whole coordinates and its midpoints,
            // 5 and 10, have no rounding.
            EXPECT_EQ(p.mX, kAnchorTable[anchor][turn.column][0]);
            EXPECT_EQ(p.mY, kAnchorTable[anchor][turn.column][1]);
        }
    }
}

TEST(GPositionSupportTest, NoAnchorPointOffQuarterTurnsOrOutsideTheNineAnchors) {
    // The box stays clear of zero: its anchors have x of 3, 6.5 or 10 and y of 4, 12 or 20. A
    // result of (0, 0) therefore cannot be mistaken for a real anchor.
    const Rect box(3, 4, 10, 20);
    struct Case {
        int anchor;
        int32_t rotation;
    };
    // Each case breaks one condition: either the rotation is a quarter turn and the anchor is out
    // of range, or the reverse. The extreme rotations are no quarter turns either: INT_MAX leaves
    // 127 and INT_MIN leaves -128 after division by 360.
    const Case cases[] = {{0, 45},  {1, 45},      {4, 1},       {8, -45},     {0, 89},
                          {9, 0},   {9, 90},      {-1, 0},      {100, 180},   {INT_MIN, 0},
                          {1, 100}, {1, INT_MIN}, {1, INT_MAX}, {0, 360 + 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "anchor " << c.anchor << " r " << c.rotation);
        const GPointBase<double> p =
            GetRotatedAnchorPoint(box, PositionSupportP(c.anchor), c.rotation);
        EXPECT_EQ(p.mX, 0);
        EXPECT_EQ(p.mY, 0);
    }
}

TEST(GPositionSupportTest, AlignmentsOfTheAnchors) {
    // Anchors 0-8, then values that are no anchor.
    const int anchors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
    // Left anchors 1, 2 and 5 give 1, right anchors 3, 4 and 7 give 3, and those on the vertical
    // centre line give 2. A value that is no anchor falls back to 2, the same as the centre.
    const int horizontal[] = {2, 1, 1, 3, 3, 1, 2, 3, 2, 2, 2};
    // Here 2 is the middle row (0, 5, 7), 4 the top (2, 4, 6) and 5 the bottom (1, 3, 8). The
    // numbers differ from the horizontal ones, so the two results can't be interchanged.
    const int vertical[] = {2, 5, 4, 5, 4, 2, 4, 2, 5, 2, 2};
    for (size_t i = 0; i < sizeof anchors / sizeof anchors[0]; ++i) {
        SCOPED_TRACE(anchors[i]);
        EXPECT_EQ(HorizontalPart(PositionSupportP(anchors[i])), horizontal[i]);
        EXPECT_EQ(VerticalPart(PositionSupportP(anchors[i])), vertical[i]);
    }
}

// The control's buttons, read row by row from the top left, must name the anchors that lie
// there: on the box (0, 0, 2, 2) button k sits at column k % 3 and row k / 3 from the top.
TEST(GPositionSupportTest, GridButtonsNameTheAnchorsUnderThem) {
    const int expected[9] = {2, 6, 4, 5, 0, 7, 1, 8, 3};
    // A side of 2 puts every anchor on a coordinate of 0, 1 or 2, so a grid column is directly an
    // x. Button 5 names anchor 7 at (2, 1): 5 % 3 = 2 and 2 - 5 / 3 = 1.
    const Rect box(0, 0, 2, 2);
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(GPositionSupport::kGridButtonOrder[k], expected[k]);
        const GPointBase<double> p =
            GetRotatedAnchorPoint(box, GPositionSupport::kGridButtonOrder[k], 0);
        EXPECT_EQ(p.mX, k % 3);
        EXPECT_EQ(p.mY, 2 - k / 3);
    }
}

// The anchor that must stay put belongs to the mapped box, not to the point the matrix sends it
// to. After a quarter turn the mapped box has a different corner of the original at its bottom
// left, and that corner is the one to line up.
TEST(GPositionSupportTest, AnchorPreservingMatrixKeepsTheAnchorInPlace) {
    const Rect box(10, 10, 20, 20);
    struct Case {
        const char* name;
        GMatrix m;
        int anchor;
        std::vector<double> expected;
    };
    // The translation is the old anchor minus the anchor of the box mapped by the linear part. For
    // the last case the box becomes (20, 30, 40, 60) with bottom middle (30, 30); the old one was
    // (15, 10), which gives (-15, -20).
    const Case cases[] = {
        {"scale 2 about bottom left", GMatrix(GMatrix::kScale, 2), 1, {2, 0, 0, 2, -10, -10}},
        {"scale 2 about centre", GMatrix(GMatrix::kScale, 2), 0, {2, 0, 0, 2, -15, -15}},
        {"scale 2 about top right", GMatrix(GMatrix::kScale, 2), 4, {2, 0, 0, 2, -20, -20}},
        // (x, y) -> (-y, x): the box goes to (-20, 10, -10, 20), its centre from (15, 15) to
        // (-15, 15).
        {"quarter turn about centre", GMatrix(GMatrix::kRotation, 90), 0, {0, 1, -1, 0, 30, 0}},
        // The translation of m is replaced as a whole.
        {"shifted scale about bottom middle", GMatrix(2, 0, 0, 3, 7, 9), 8, {2, 0, 0, 3, -15, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GMatrix out;
        AnchorPreservingMatrix(out, c.m, box, PositionSupportP(c.anchor));
        PositionSupportExpectEntries(out, c.expected, 1e-12);
    }

    // For any matrix and anchor, the anchor of the mapped box is where the box's anchor was.
    const GMatrix matrices[] = {GMatrix(GMatrix::kRotation, 30), GMatrix(-1, 0, 0, 1, 5, 5),
                                GMatrix(1.5, 0.25, -0.5, 0.75, -3, 8)};
    // Off the origin and not square, so mixing up width with height, or forgetting the corner's
    // offset, changes the result.
    const Rect other(-7, 2, 13, 40);
    for (const GMatrix& m : matrices) {
        for (int anchor = 0; anchor < 9; ++anchor) {
            SCOPED_TRACE(anchor);
            GMatrix out;
            AnchorPreservingMatrix(out, m, other, PositionSupportP(anchor));
            // Transform changes the rectangle in place, so it works on a copy and the original
            // remains available for the anchor before mapping.
            Rect mapped(other);
            mapped.Transform(out);
            const GPointBase<double> before =
                GetRotatedAnchorPoint(other, PositionSupportP(anchor), 0);
            const GPointBase<double> after =
                GetRotatedAnchorPoint(mapped, PositionSupportP(anchor), 0);
            EXPECT_NEAR(after.mX, before.mX, 1e-9);
            EXPECT_NEAR(after.mY, before.mY, 1e-9);
        }
    }
}

// The matrix acts in the turned page's axes, so its linear part is wrapped in the page's turn and
// its inverse. The translation is then chosen as the point minus its linear image, which keeps (x,
// y) fixed whatever translation came in.
TEST(GPositionSupportTest, RotatedFixedPointMatrix) {
    struct Case {
        const char* name;
        GMatrix m;
        double x;
        double y;
        int32_t rotation;
        std::vector<double> expected;
    };
    // Identity cases stay the identity because the turn and its inverse cancel. A half turn flips
    // both axes twice, so the stretch comes out as on an upright page: e = 3 - 2 * 3 = -3.
    const Case cases[] = {
        {"identity at the origin", GMatrix(), 0, 0, 0, {1, 0, 0, 1, 0, 0}},
        {"identity turned 90", GMatrix(), 12, -5, 90, {1, 0, 0, 1, 0, 0}},
        {"identity turned 270", GMatrix(), 3, 4, 270, {1, 0, 0, 1, 0, 0}},
        {"identity turned -180", GMatrix(), -8, 100, -180, {1, 0, 0, 1, 0, 0}},
        {"identity, translation dropped", GMatrix(1, 0, 0, 1, 40, 50), 3, 4, 0, {1, 0, 0, 1, 0, 0}},
        // Stretching x on a page turned by a quarter turn stretches the page's y: the point
        // goes (x, y) -> (y, -x) -> (2y, -x) -> (x, 2y); (3, 4) stays with f = 4 - 8.
        {"stretch in a turned page", GMatrix(2, 0, 0, 1, 0, 0), 3, 4, 90, {1, 0, 0, 2, 0, -4}},
        {"stretch on an upright page", GMatrix(2, 0, 0, 1, 0, 0), 3, 4, 0, {2, 0, 0, 1, -3, 0}},
        {"stretch half turned", GMatrix(2, 0, 0, 1, 0, 0), 3, 4, 180, {2, 0, 0, 1, -3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GMatrix out;
        RotatedFixedPointMatrix(out, c.m, c.x, c.y, c.rotation);
        PositionSupportExpectEntries(out, c.expected, 1e-12);
        const GPointBase<double> fixed = Map(out, GPointBase<double>(c.x, c.y));
        EXPECT_NEAR(fixed.mX, c.x, 1e-12);
        EXPECT_NEAR(fixed.mY, c.y, 1e-12);
    }
}

// Changing the form swaps width and height and keeps the lower left corner. The 100 by 50 box at
// (10, 20) becomes 50 by 100, ending at (60, 120). A square counts as portrait and passes through
// both conversions unchanged.
TEST(GPositionSupportTest, PortraitAndLandscape) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Rect rect;
        bool portrait;
        Rect landscape;
        Rect portraitForm;
    };
    const Case cases[] = {
        {"tall", Rect(0, 0, 100, 200), true, Rect(0, 0, 200, 100), Rect(0, 0, 100, 200)},
        {"wide, off the origin", Rect(10, 20, 110, 70), false, Rect(10, 20, 110, 70),
         Rect(10, 20, 60, 120)},
        {"square", Rect(5, 5, 15, 15), true, Rect(5, 5, 15, 15), Rect(5, 5, 15, 15)},
        {"negative corner", Rect(-50, -30, -10, 0), false, Rect(-50, -30, -10, 0),
         Rect(-50, -30, -20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rect.IsPortrait(), c.portrait);
        const Rect landscape = ToLandscape(c.rect);
        const Rect portrait = ToPortrait(c.rect);
        // The printed index k tells which conversion failed: 0 is landscape, 1 is portrait.
        const Rect* results[] = {&landscape, &portrait};
        const Rect* expected[] = {&c.landscape, &c.portraitForm};
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(results[k]->mX0, expected[k]->mX0) << k;
            EXPECT_EQ(results[k]->mY0, expected[k]->mY0) << k;
            EXPECT_EQ(results[k]->mX1, expected[k]->mX1) << k;
            EXPECT_EQ(results[k]->mY1, expected[k]->mY1) << k;
        }
    }
    // An unbounded side makes width and height infinite: portrait, however it is shaped.
    const Rect unbounded[] = {Rect(-inf, 0, 1000, 1), Rect(0, 0, inf, 1), Rect(0, -inf, 1000, 1),
                              Rect(0, 0, 1000, inf)};
    // The first two rectangles are the telling ones: they are 1 high and endlessly wide, so
    // comparing x1 - x0 with y1 - y0 directly would call them landscape.
    for (const Rect& rect : unbounded)
        EXPECT_TRUE(rect.IsPortrait()) << rect.mX0 << " " << rect.mX1;
}

// Brute force over the same anchor tables, written out again in Python: the nearest pair in
// list order, ties going to the first pair found.
const char kNearestScript[] = R"(import sys
def anchor(r, a):
    x0, y0, x1, y1 = r
    xm, ym = (x0 + x1) / 2, (y0 + y1) / 2
    return [(xm, ym), (x0, y0), (x0, y1), (x1, y0), (x1, y1),
            (x0, ym), (xm, y1), (x1, ym), (xm, y0)][a]
for line in sys.stdin:
    ra, la, rb, lb = line.split('|')
    ra = [float(v) for v in ra.split()]
    rb = [float(v) for v in rb.split()]
    la = [int(v) for v in la.split()] or [0, 2, 4, 1, 3, 5, 6, 7, 8]
    lb = [int(v) for v in lb.split()] or [0, 2, 4, 1, 3, 5, 6, 7, 8]
    best = None
    for i in la:
        for j in lb:
            pa, pb = anchor(ra, i), anchor(rb, j)
            dx, dy = pa[0] - pb[0], pa[1] - pb[1]
            if best is None or dx * dx + dy * dy < best[0]:
                best = (dx * dx + dy * dy, i, j, dx, dy)
    print(best[1], best[2], repr(best[3]), repr(best[4]))
)";

// An empty list stands for all nine anchors in the default order 0, 2, 4, 1, 3, 5, 6, 7, 8. Order
// matters in both lists, since it decides which of several equally near pairs is reported.
struct NearestCase {
    Rect a;
    std::vector<int> listA;
    Rect b;
    std::vector<int> listB;
};

// Keeps the order of the list, and leaves the table empty for an empty list so that the default
// order applies.
GTable<Position> Table(const std::vector<int>& list) {
    GTable<Position> table;
    for (int anchor : list)
        table.Append(PositionSupportP(anchor));
    return table;
}

TEST(GPositionSupportTest, NearestAnchorPairFixedCases) {
    struct Case {
        const char* name;
        NearestCase in;
        int anchorA;
        int anchorB;
        double dx;
        double dy;
    };
    // dx and dy are A's anchor minus B's, hence negative when B lies to the right or above. In the
    // restricted case anchor 1 is (0, 0); anchor 4 at (30, 10) has squared distance 1000, anchor 3
    // at (30, 0) has 900 and wins although it is listed second.
    const Case cases[] = {
        {"identical boxes", {Rect(0, 0, 50, 80), {}, Rect(0, 0, 50, 80), {}}, 0, 0, 0, 0},
        // Three pairs lie 10 apart; the top right corner comes first in the default order.
        {"tie goes to the first pair",
         {Rect(0, 0, 10, 10), {}, Rect(20, 0, 30, 10), {}},
         4,
         2,
         -10,
         0},
        {"lists restrict the search",
         {Rect(0, 0, 10, 10), {1}, Rect(20, 0, 30, 10), {4, 3}},
         1,
         3,
         -30,
         0},
        // Boxes left of and below the origin still find their nearest pair.
        {"boxes on both sides of the origin",
         {Rect(-100, -100, -50, -50), {}, Rect(40, 40, 50, 50), {}},
         4,
         1,
         -90,
         -90},
        {"negative boxes",
         {Rect(-30, -30, -20, -20), {}, Rect(-10, -25, -5, -20), {}},
         4,
         2,
         -10,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // None of the expected results is 99, so an output that is left unwritten fails the
        // comparison.
        Position anchorA = PositionSupportP(99);
        Position anchorB = PositionSupportP(99);
        double dx = 99;
        double dy = 99;
        NearestAnchorPair(c.in.a, Table(c.in.listA), c.in.b, Table(c.in.listB), anchorA, anchorB,
                          dx, dy);
        EXPECT_EQ(anchorA, c.anchorA);
        EXPECT_EQ(anchorB, c.anchorB);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
    }
}

std::string RectText(const Rect& r) {
    std::ostringstream out;
    // Seventeen significant digits let a double survive the trip through text unchanged. With
    // fewer, the script would work on slightly different boxes and the exact comparisons of dx and
    // dy could fail.
    out.precision(17);
    out << r.mX0 << ' ' << r.mY0 << ' ' << r.mX1 << ' ' << r.mY1;
    return out.str();
}

// An empty list becomes an empty field, which the script replaces by its default order. The
// trailing space does no harm, as the script splits on whitespace.
std::string ListText(const std::vector<int>& list) {
    std::string out;
    for (int anchor : list)
        out += std::to_string(anchor) + " ";
    return out;
}

TEST(GPositionSupportTest, NearestAnchorPairMatchesABruteForceSearch) {
    QZV_NEED_TOOLS(pythonscript::kPython);
    // The fixed seed repeats the same cases on every run with a given standard library, so a
    // failing index k can be reproduced.
    std::mt19937 random(1163);
    std::uniform_real_distribution<double> coordinate(-500, 500);
    std::uniform_int_distribution<int> whole(-20, 20);
    std::uniform_int_distribution<int> anchors(0, 8);
    std::vector<NearestCase> cases;
    for (int k = 0; k < 300; ++k) {
        // Every third case on a coarse integer grid, where distances tie often.
        const bool coarse = k % 3 == 0;
        // Whole coordinates give midpoints that are exact halves, so equal distances compare as
        // truly equal and the tie rule is put to the test. With the real-valued coordinates ties
        // are rare.
        auto value = [&] { return coarse ? double(whole(random)) : coordinate(random); };
        auto box = [&] {
            const double x0 = value();
            const double y0 = value();
            // The absolute value keeps x1 >= x0 and y1 >= y0, so the generated boxes are never
            // inverted.
            const double w = std::fabs(value());
            const double h = std::fabs(value());
            return Rect(x0, y0, x0 + w, y0 + h);
        };
        auto list = [&] {
            std::vector<int> anchorsOf;
            // Every fourth case leaves both lists empty; the others hold one to nine anchors,
            // possibly repeated. A repeat cannot change the answer, because a later pair must be
            // strictly nearer to replace the first.
            const int count = k % 4 == 0 ? 0 : 1 + anchors(random);
            for (int i = 0; i < count; ++i)
                anchorsOf.push_back(anchors(random));
            return anchorsOf;
        };
        // Braces evaluate their elements from left to right, so the random draws happen in a fixed
        // order: box, list, box, list.
        NearestCase c{box(), list(), box(), list()};
        cases.push_back(c);
    }
    std::string input;
    for (const NearestCase& c : cases)
        input += RectText(c.a) + "|" + ListText(c.listA) + "|" + RectText(c.b) + "|" +
                 ListText(c.listB) + "\n";
    std::string printed;
    ASSERT_TRUE(pythonscript::Run(kNearestScript, input, printed));
    std::istringstream lines(printed);
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        int anchorA = -1;
        int anchorB = -1;
        double dx = 0;
        double dy = 0;
        // A short or malformed output ends the test here, since the later lines could no longer be
        // matched to their cases.
        ASSERT_TRUE(lines >> anchorA >> anchorB >> dx >> dy);
        Position outA;
        Position outB;
        double outX;
        double outY;
        const NearestCase& c = cases[k];
        NearestAnchorPair(c.a, Table(c.listA), c.b, Table(c.listB), outA, outB, outX, outY);
        EXPECT_EQ(outA, anchorA);
        EXPECT_EQ(outB, anchorB);
        // The comparison has no tolerance, so the differences must be rounded just as in the
        // script, which takes midpoints as (x0 + x1) / 2 and subtracts B from A. The script prints
        // with repr, which loses no digits.
        EXPECT_EQ(outX, dx);
        EXPECT_EQ(outY, dy);
    }
}

// The placement written out again in Python from its definition: a turn by r + angle (exact
// at quarter turns), the turned box's anchor as seen on the page moved onto the target's,
// plus the offset turned with the page. Also prints where R's own anchor point must land.
const char kPlacementScript[] = R"(import math, sys
def turn(v):
    exact = {0: (1, 0, 0, 1), 90: (0, 1, -1, 0), -270: (0, 1, -1, 0), 180: (-1, 0, 0, -1),
             -180: (-1, 0, 0, -1), 270: (0, -1, 1, 0), -90: (0, -1, 1, 0)}
    if v in exact:
        return exact[v]
    t = v * 0.017453292519943295
    return (math.cos(t), math.sin(t), -math.sin(t), math.cos(t))
COLUMNS = [
    [(1, 1), (1, 1), (1, 1), (1, 1)],
    [(0, 0), (2, 0), (2, 2), (0, 2)],
    [(0, 2), (0, 0), (2, 0), (2, 2)],
    [(2, 0), (2, 2), (0, 2), (0, 0)],
    [(2, 2), (0, 2), (0, 0), (2, 0)],
    [(0, 1), (1, 0), (2, 1), (1, 2)],
    [(1, 2), (0, 1), (1, 0), (2, 1)],
    [(2, 1), (1, 2), (0, 1), (1, 0)],
    [(1, 0), (2, 1), (1, 2), (0, 1)]]
def anchor(r, a, rot):
    x0, y0, x1, y1 = r
    q = int(math.fmod(rot, 360))
    col = {0: 0, 90: 1, -270: 1, 180: 2, -180: 2, 270: 3, -90: 3}[q]
    ex, ey = COLUMNS[a][col]
    return ([x0, (x0 + x1) / 2, x1][ex], [y0, (y0 + y1) / 2, y1][ey])
for line in sys.stdin:
    v = line.split()
    R = [float(t) for t in v[0:4]]
    aR, angle, dx, dy = int(v[4]), float(v[5]), float(v[6]), float(v[7])
    T = [float(t) for t in v[8:12]]
    aT, r = int(v[12]), int(v[13])
    a, b, c, d = turn(r + angle)
    xs = [a * x + c * y for x in (R[0], R[2]) for y in (R[1], R[3])]
    ys = [b * x + d * y for x in (R[0], R[2]) for y in (R[1], R[3])]
    pR = anchor((min(xs), min(ys), max(xs), max(ys)), aR, r)
    pT = anchor(T, aT, r)
    qa, qb, qc, qd = turn(r)
    ox, oy = qa * dx + qc * dy, qb * dx + qd * dy
    e, f = pT[0] - pR[0] + ox, pT[1] - pR[1] + oy
    # pR = (a x + c y, b x + d y) for the point (x, y) of R that lies there before the turn.
    det = a * d - b * c
    sx, sy = (d * pR[0] - c * pR[1]) / det, (a * pR[1] - b * pR[0]) / det
    print(*[repr(float(t)) for t in (a, b, c, d, e, f, sx, sy, pT[0] + ox, pT[1] + oy)])
)";

// Checks the matrix entries and, separately, where one point lands. The second check states the
// purpose directly: the two anchors meet, apart from the offset.
TEST(GPositionSupportTest, PlacementMatrixMatchesItsDefinition) {
    QZV_NEED_TOOLS(pythonscript::kPython);
    struct Placement {
        Rect rect;
        int anchor;
        double angle;
        double dx;
        double dy;
        Rect target;
        int targetAnchor;
        int32_t rotation;
    };
    // Second case traced: the 90 degree turn sends (x, y) to (-y, x), so the rectangle becomes
    // (-20, 0, 0, 10) and its anchor 4, seen on the turned page, is (-20, 10). The target's is
    // (100, 400), and the offset (5, 7) turns into (-7, 5). That gives e = 100 + 20 - 7 = 113 and
    // f = 400 - 10 + 5 = 395.
    std::vector<Placement> cases = {
        {Rect(0, 0, 10, 20), 1, 0, 0, 0, Rect(100, 100, 300, 400), 1, 0},
        {Rect(0, 0, 10, 20), 4, 0, 5, 7, Rect(100, 100, 300, 400), 4, 90},
        {Rect(5, 5, 15, 25), 0, 90, -3, 2, Rect(0, 0, 612, 792), 6, 180},
        {Rect(-10, -10, 10, 30), 8, 30, 1, 1, Rect(0, 0, 612, 792), 2, 270},
        {Rect(0, 0, 10, 20), 3, 0, 2, 0, Rect(0, 0, 612, 792), 7, -90},
        {Rect(0, 0, 10, 20), 5, 45, 0, 2, Rect(0, 0, 612, 792), 5, 450},
    };
    std::mt19937 random(17163);
    std::uniform_real_distribution<double> coordinate(-300, 300);
    std::uniform_int_distribution<int> anchors(0, 8);
    const double angles[] = {0, 90, -90, 180, 270, 12.5, -33, 135};
    // Page rotations are quarter turns throughout, because the script looks up the anchor's column
    // by the remainder and has no entry for others. The rectangle's own angle is free, as 12.5 and
    // -33 show.
    const int32_t rotations[] = {0, 90, 180, 270, -90, -180, -270, 360, 450};
    // The angle changes with every case and the rotation after every eight, so the 72 combinations
    // are complete after 72 cases and each occurs at least twice in 200.
    for (int k = 0; k < 200; ++k) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        const double tx = coordinate(random);
        const double ty = coordinate(random);
        cases.push_back(
            {Rect(x, y, x + std::fabs(coordinate(random)), y + std::fabs(coordinate(random))),
             anchors(random), angles[k % 8], coordinate(random), coordinate(random),
             Rect(tx, ty, tx + std::fabs(coordinate(random)), ty + std::fabs(coordinate(random))),
             anchors(random), rotations[(k / 8) % 9]});
    }
    std::string input;
    for (const Placement& c : cases) {
        std::ostringstream line;
        // RectText sets the precision of its own stream, so the angle and offset written here need
        // it set again.
        line.precision(17);
        line << RectText(c.rect) << ' ' << c.anchor << ' ' << c.angle << ' ' << c.dx << ' ' << c.dy
             << ' ' << RectText(c.target) << ' ' << c.targetAnchor << ' ' << c.rotation << '\n';
        input += line.str();
    }
    std::string printed;
    ASSERT_TRUE(pythonscript::Run(kPlacementScript, input, printed));
    std::istringstream lines(printed);
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        // Ten numbers per case: the six matrix entries, then the point of the rectangle that
        // serves as anchor, then the place where it must land. In the second case these are (10,
        // 20) and (93, 405).
        std::vector<double> values(10);
        for (double& v : values)
            ASSERT_TRUE(lines >> v);
        const Placement& c = cases[k];
        GMatrix out;
        PlacementMatrix(out, c.rect, PositionSupportP(c.anchor), c.angle, c.dx, c.dy, c.target,
                        PositionSupportP(c.targetAnchor), c.rotation);
        // The tolerance is needed because angles outside the script's exact table go through cos
        // and sin. That includes sums such as 360 or 450, where the sine or cosine comes out as a
        // tiny value instead of zero.
        PositionSupportExpectEntries(out, std::vector<double>(values.begin(), values.begin() + 6),
                                     1e-9);
        // R's anchor point, as seen on the turned page, lands on T's anchor plus the offset.
        const GPointBase<double> landed = Map(out, GPointBase<double>(values[6], values[7]));
        // For the second case the matrix takes (10, 20) to (-20 + 113, 10 + 395) = (93, 405),
        // which is the target's (100, 400) plus the turned offset (-7, 5).
        EXPECT_NEAR(landed.mX, values[8], 1e-9);
        EXPECT_NEAR(landed.mY, values[9], 1e-9);
    }
}

} // namespace
