#include "graphics/geometry/facade/GpgCompound.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "graphics/geometry/YAGLSubpath.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"
#include "graphics/geometry/facade/GpgGeometryLimitException.h"
#include "graphics/planarmap/GMNarrowPassage.h"
#include "model/elements/GOGraphicsState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace gpgcompoundoperationstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

// A square in user units (compound units are thousandths), optionally as a circle of cubics
// inscribed in it.
YAGL::CompoundPtr Shape(double x, double y, double side, bool circle = false) {
    const double k = 1000;
    YAGL::SubpathBuilder builder;
    if (circle) {
        const double r = side / 2 * k, cx = x * k + r, cy = y * k + r, c = 0.5522847498 * r;
        builder.MoveTo({cx + r, cy});
        builder.CurveTo({cx + r, cy + c}, {cx + c, cy + r}, {cx, cy + r});
        builder.CurveTo({cx - c, cy + r}, {cx - r, cy + c}, {cx - r, cy});
        builder.CurveTo({cx - r, cy - c}, {cx - c, cy - r}, {cx, cy - r});
        builder.CurveTo({cx + c, cy - r}, {cx + r, cy - c}, {cx + r, cy});
    } else {
        builder.MoveTo({x * k, y * k});
        builder.LineTo({(x + side) * k, y * k});
        builder.LineTo({(x + side) * k, (y + side) * k});
        builder.LineTo({x * k, (y + side) * k});
    }
    auto compound = std::make_shared<YAGL::Compound>();
    compound->subpaths.push_back(builder.Close());
    return compound;
}

GOGraphicsState State(const GMatrix& matrix = GMatrix(), double width = 1) {
    GOGraphicsState state;
    state.SetMatrix(matrix);
    state.SetLineWidth(width);
    return state;
}

void ExpectBounds(const GpgCompound& c, double x0, double y0, double x1, double y1,
                  double tolerance) {
    const GRectBase<double> box = c.GetBounds();
    EXPECT_NEAR(box.mX0, x0, tolerance);
    EXPECT_NEAR(box.mY0, y0, tolerance);
    EXPECT_NEAR(box.mX1, x1, tolerance);
    EXPECT_NEAR(box.mY1, y1, tolerance);
}

TEST(GpgCompoundOperationsTest, DashPatternsAreSanitised) {
    struct Case {
        const char* name;
        std::vector<double> dashes;
        double phase, width;
        std::vector<double> expected;
        double expectedPhase, expectedWidth;
    } cases[] = {
        {"odd array doubled", {3000}, 0, 1, {3000, 3000}, 0, 1},
        {"trailing zero pair dropped, then solid", {2000, 0, 0, 0}, 0, 1, {}, 0, 1},
        {"dots", {0, 5000}, 0, 1, {10, 4990}, 0, 1},
        {"short gap merged into the next dash", {5000, 5, 5000, 5000}, 0, 1, {10005, 5000}, 0, 1},
        // The last gap is short: its dash and gap go to the first dash and the phase.
        {"short last gap", {5000, 5000, 3000, 5}, 100, 1, {8005, 5000}, 3105, 1},
        {"thin line with short dashes", {50, 950}, 0, 0.05, {100, 900}, 0, 0.1},
        {"solid hairline", {}, 0, 0, {}, 0, 0.01},
        {"thin line with long dashes", {500, 500}, 0, 0.05, {500, 500}, 0, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> dashes = c.dashes;
        double phase = c.phase, width = c.width;
        GpgCompound::SanitizeDashPattern(dashes, phase, width);
        EXPECT_EQ(dashes, c.expected);
        EXPECT_DOUBLE_EQ(phase, c.expectedPhase);
        EXPECT_DOUBLE_EQ(width, c.expectedWidth);
    }
}

TEST(GpgCompoundOperationsTest, CombinationsOfTwoSquares) {
    // Squares of side 10 at (0, 0) and (5, 5); the bottom one carries a matrix and a width that
    // every result must carry as well.
    const GMatrix m(1, 0, 0, 1, 3, 4);
    GpgCompound bottom(Shape(0, 0, 10), State(m, 2.5));
    GpgCompound top(Shape(5, 5, 10), State(GMatrix(), 7));
    GTable<GpgCompound*> list{&bottom, &top};
    struct Case {
        const char* name;
        GAutoPtr<GpgCompound> result;
        double x0, y0, x1, y1;
        int32_t subpaths;
    } cases[] = {
        {"unite", GpgCompound::Unite(list), 0, 0, 15, 15, 1},
        {"unite pair", GpgCompound::Unite(bottom, top), 0, 0, 15, 15, 1},
        {"intersect", GpgCompound::Intersect(list), 5, 5, 10, 10, 1},
        {"intersect pair", GpgCompound::Intersect(bottom, top), 5, 5, 10, 10, 1},
        // The symmetric difference: two L shapes meeting at two corners.
        {"exclude", GpgCompound::Exclude(list), 0, 0, 15, 15, 2},
        {"minus front", GpgCompound::MinusFront(list), 0, 0, 10, 10, 1},
        {"minus back", GpgCompound::MinusBack(list), 5, 5, 15, 15, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.result.Get(), nullptr);
        EXPECT_EQ(c.result->GetSubpathCount(), c.subpaths);
        GOGraphicsState state;
        c.result->GetGraphicsState(state);
        EXPECT_DOUBLE_EQ(state.GetLineWidth(), 2.5);
        EXPECT_TRUE(state.GetMatrix().IsNearlyEqual(m));
        // Bounds after the matrix's shift by (3, 4).
        ExpectBounds(*c.result, c.x0 + 3, c.y0 + 4, c.x1 + 3, c.y1 + 4, 1e-9);
    }
}

TEST(GpgCompoundOperationsTest, DivideReplacesTheOutputList) {
    GpgCompound a(Shape(0, 0, 10), State()), b(Shape(5, 5, 10), State());
    GTable<GpgCompound*> list{&a, &b};
    GTable<GpgCompound*> out;
    out.Append(new GpgCompound(Shape(100, 100, 1), State()));
    GpgCompound::Divide(list, out);
    ASSERT_EQ(out.GetCount(), 3);
    double area = 0;
    for (int32_t i = 0; i < out.GetCount(); ++i) {
        const GRectBase<double> box = out[i]->GetBounds();
        EXPECT_LE(box.mX1, 15);
        area += box.Width() * box.Height();
    }
    // The overlap (5 x 5) and the two L shapes, each with a 10 x 10 box.
    EXPECT_NEAR(area, 225, 1e-9);
    GpgCompound::Divide(a, out);
    EXPECT_EQ(out.GetCount(), 1);
    out.DeleteAll();
}

TEST(GpgCompoundOperationsTest, UniteOfOneSharesItsCompound) {
    GpgCompound a(Shape(0, 0, 10), State());
    GTable<GpgCompound*> list{&a};
    EXPECT_EQ(GpgCompound::Unite(list)->GetCompound(), a.GetCompound());
    EXPECT_EQ(GpgCompound::MinusFront(list)->GetCompound(), a.GetCompound());
    EXPECT_EQ(GpgCompound::MinusBack(list)->GetCompound(), a.GetCompound());
}

TEST(GpgCompoundOperationsTest, SimplifyNormalisesTheScale) {
    GpgCompound a(Shape(0, 0, 10), State(GMatrix(50, 0, 0, 50, 0, 0)));
    const GAutoPtr<GpgCompound> simple = GpgCompound::Simplify(a);
    // The geometry grows by 50 and the matrix shrinks by as much: the same painted square.
    EXPECT_NEAR(simple->GetMatrix().mA, 1, 1e-12);
    ExpectBounds(*simple, 0, 0, 500, 500, 1e-9);
    GTable<GpgCompound*> list{&a, &a};
    GTable<GpgCompound*> each;
    GpgCompound::SimplifyEach(list, each);
    ASSERT_EQ(each.GetCount(), 2);
    ExpectBounds(*each[1], 0, 0, 500, 500, 1e-9);
    each.DeleteAll();
}

TEST(GpgCompoundOperationsTest, OutlineFlattensCurves) {
    GpgCompound circle(Shape(0, 0, 10, true), State());
    const GAutoPtr<GpgCompound> outline = circle.Outline();
    ASSERT_EQ(outline->GetSubpathCount(), 1);
    const YAGL::Subpath& s = *outline->GetCompound()->subpaths[0];
    EXPECT_TRUE(s.curveRuns.empty());
    EXPECT_GT(s.points.size(), 16u);
    // Flattened within 2 thousandths of a unit (plus the grid's own rounding).
    for (const YAGL::Point& p : s.points)
        EXPECT_NEAR(std::hypot(p.x - 5000, p.y - 5000), 5000, 4) << p.x << " " << p.y;
}

TEST(GpgCompoundOperationsTest, OffsetAndStrokeOutline) {
    GpgCompound square(Shape(0, 0, 10), State());
    // A hair inside: the square inset by 0.01 on every side.
    ExpectBounds(*square.Offset(-0.01, 0, 10), 0.01, 0.01, 9.99, 9.99, 1e-9);
    ExpectBounds(*square.Offset(1, 0, 10), -1, -1, 11, 11, 1e-9);
    EXPECT_TRUE(square.Offset(std::numeric_limits<double>::quiet_NaN(), 0, 10)->IsEmpty());

    struct Case {
        const char* name;
        GMatrix matrix;
        double width;
        bool normalize;
        double x0, y0, x1, y1;
        GMatrix state;
    } cases[] = {
        // Width 2, miter joins: the square grows by 1 on every side.
        {"plain", GMatrix(), 2, true, -1, -1, 11, 11, GMatrix()},
        // The linear part goes into the coordinates, the translation stays in the state.
        {"scaled and shifted", GMatrix(2, 0, 0, 2, 100, 50), 1, false, 99, 49, 121, 71,
         GMatrix(1, 0, 0, 1, 100, 50)},
        // Width 0 is drawn 0.01 wide.
        {"hairline", GMatrix(), 0, true, -0.005, -0.005, 10.005, 10.005, GMatrix()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpgCompound operand(Shape(0, 0, 10), State(c.matrix, c.width));
        const GAutoPtr<GpgCompound> outline = operand.StrokeOutline(c.normalize);
        EXPECT_TRUE(outline->GetMatrix().IsNearlyEqual(c.state));
        EXPECT_EQ(outline->GetCompound()->fillRule, YAGL::Compound::kNonZero);
        ExpectBounds(*outline, c.x0, c.y0, c.x1, c.y1, 1e-6);
    }
    GpgCompound nan(Shape(0, 0, 10), State(GMatrix(), std::nan("")));
    EXPECT_TRUE(nan.StrokeOutline(true)->IsEmpty());
    // Beyond the engine's coordinates: refused with the geometry's own exception, which the
    // actions' handlers take as any failure of the model.
    GpgCompound wide(Shape(0, 0, 10), State(GMatrix(), 1e30));
    EXPECT_THROW(wide.StrokeOutline(false), GpgGeometryLimitException);
    EXPECT_THROW(square.Offset(1e30, 0, 10), GException);
}

// Twice the signed area of a subpath's polygon, in compound units.
double TwiceSubpathArea(const YAGL::Subpath& s) {
    double a = 0;
    for (size_t i = 0; i < s.points.size(); ++i) {
        const YAGL::Point& p = s.points[i];
        const YAGL::Point& q = s.points[(i + 1) % s.points.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// A long straight line cut by a fine pattern into many dashes: every dash is one rectangle of
// the dash length by the line width (butt caps), so the outline has one ring per dash and their
// areas add up to (dashes x length x width). Thousands of small rings meet the long outer
// boundary of the result, which must take them in without walking itself again each time.
TEST(GpgCompoundOperationsTest, StrokeOutlineOfAFinelyDashedLine) {
    struct Case {
        const char* name;
        GPointBase<double> end;
        double width, on, off;
        int32_t dashes;
    } cases[] = {
        // 20 units in periods of 0.4: 50 dashes of 0.3 x 0.2.
        {"horizontal", {20, 0}, 0.2, 0.3, 0.1, 50},
        // 400 units in periods of 0.2: 2000 dashes of 0.1 x 0.02.
        {"vertical, two thousand dashes", {0, 400}, 0.02, 0.1, 0.1, 2000},
        // 750 units in periods of 0.25: 3000 dashes of 0.15 x 0.02.
        {"horizontal, three thousand dashes", {750, 0}, 0.02, 0.15, 0.1, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments line;
        line.MoveTo(GPointBase<double>(0, 0));
        line.LineTo(c.end);
        GOGraphicsState state = State(GMatrix(), c.width);
        state.SetStroked(true);
        state.SetLineCap(0);
        state.SetLineJoin(0);
        GTable<double> pattern;
        pattern.Append(c.on);
        pattern.Append(c.off);
        state.SetDashPattern(pattern, 0);
        const GAutoPtr<GpgCompound> operand = GpgCompound::CreateFromSegments(line, state);
        const GAutoPtr<GpgCompound> outline = operand->StrokeOutline(true);
        ASSERT_EQ(outline->GetSubpathCount(), c.dashes);
        const double dashArea = c.on * c.width * 1e6;
        double total = 0;
        for (const auto& subpath : outline->GetCompound()->subpaths) {
            const double area = std::fabs(TwiceSubpathArea(*subpath)) / 2;
            EXPECT_NEAR(area, dashArea, 1e-6 * dashArea);
            total += area;
        }
        EXPECT_NEAR(total, c.dashes * dashArea, 1e-6 * c.dashes * dashArea);
        ExpectBounds(*outline, c.end.mX == 0 ? -c.width / 2 : 0, c.end.mY == 0 ? -c.width / 2 : 0,
                     c.end.mX == 0 ? c.width / 2 : c.end.mX - c.off,
                     c.end.mY == 0 ? c.width / 2 : c.end.mY - c.off, 1e-9);
    }
}

// A rectangle in user units as one subpath of a compound (thousandths).
void AddRectangle(YAGL::Compound& compound, double x0, double y0, double x1, double y1) {
    const double k = 1000;
    YAGL::SubpathBuilder builder;
    builder.MoveTo({x0 * k, y0 * k});
    builder.LineTo({x1 * k, y0 * k});
    builder.LineTo({x1 * k, y1 * k});
    builder.LineTo({x0 * k, y1 * k});
    compound.subpaths.push_back(builder.Close());
}

// The corners of a closed subpath of lines: its points without a last one that repeats the start.
size_t CornerCount(const YAGL::Subpath& s) {
    const size_t n = s.points.size();
    if (n > 1 && s.points[n - 1].x == s.points[0].x && s.points[n - 1].y == s.points[0].y)
        return n - 1;
    return n;
}

// A bar 10n long and 4 high, united with n shapes along its edges, one every 10 units: squares of
// 4 that overlap the bar by one unit above (and below), or frames of 8 with a square window of 4
// that overlap it by one unit. Every shape's ring meets the bar's long boundary once, and the
// union is the bar's ring with every tooth in it (4 + 4 corners per tooth), the windows staying
// as holes; the areas follow from the rectangles: a tooth adds 16 - 4, a frame 64 - 16 - 8.
TEST(GpgCompoundOperationsTest, UnionOfABarWithManyShapesOnItsEdge) {
    enum class Kind { TeethAbove, TeethAboveAndBelow, Frames };
    struct Case {
        const char* name;
        Kind kind;
        int32_t n;
        int32_t subpaths;
        size_t outerPoints;
        double area;
    } cases[] = {
        {"comb of 300 teeth", Kind::TeethAbove, 300, 1, 4 + 4 * 300, 40 * 300 + 12 * 300},
        {"teeth above and below", Kind::TeethAboveAndBelow, 200, 1, 4 + 8 * 200,
         40 * 200 + 24 * 200},
        {"frames with windows", Kind::Frames, 200, 1 + 200, 4 + 4 * 200, 40 * 200 + 40 * 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = std::make_shared<YAGL::Compound>();
        AddRectangle(*bar, 0, 0, 10.0 * c.n, 4);
        auto shapes = std::make_shared<YAGL::Compound>();
        for (int32_t i = 0; i < c.n; ++i) {
            const double x = 10.0 * i;
            if (c.kind == Kind::Frames) {
                AddRectangle(*shapes, x + 1, 3, x + 9, 11);
                AddRectangle(*shapes, x + 3, 5, x + 7, 9);
                continue;
            }
            AddRectangle(*shapes, x + 3, 3, x + 7, 7);
            if (c.kind == Kind::TeethAboveAndBelow)
                AddRectangle(*shapes, x + 3, -3, x + 7, 1);
        }
        const GpgCompound a(bar, State()), b(shapes, State());
        for (bool barFirst : {true, false}) {
            SCOPED_TRACE(barFirst ? "bar first" : "bar second");
            const GAutoPtr<GpgCompound> united =
                barFirst ? GpgCompound::Unite(a, b) : GpgCompound::Unite(b, a);
            ASSERT_NE(united.Get(), nullptr);
            ASSERT_EQ(united->GetSubpathCount(), c.subpaths);
            // One ring holds the bar and the teeth; every other one is a window of 4 by 4.
            double outer = 0, windows = 0;
            int32_t outerRings = 0;
            for (const auto& subpath : united->GetCompound()->subpaths) {
                const double area = std::fabs(TwiceSubpathArea(*subpath)) / 2e6;
                if (CornerCount(*subpath) == c.outerPoints) {
                    ++outerRings;
                    outer += area;
                } else {
                    EXPECT_EQ(CornerCount(*subpath), 4u);
                    EXPECT_NEAR(area, 16, 1e-9);
                    windows += area;
                }
            }
            EXPECT_EQ(outerRings, 1);
            EXPECT_NEAR(outer - windows, c.area, 1e-9 * c.area);
            const double low = c.kind == Kind::TeethAboveAndBelow ? -3 : 0;
            const double high = c.kind == Kind::Frames ? 11 : 7;
            ExpectBounds(*united, 0, low, 10.0 * c.n, high, 1e-9);
        }
    }
}

TEST(GpgCompoundOperationsTest, OutlineOfACurveWithAFarControlPoint) {
    // A circle of radius 60 whose third curve runs out to x = 1e6 and back: a sliver of a
    // million units, narrower than the snapping distance over most of its length. The outline
    // must finish (the small-region pass once cut such slivers for minutes) and keep the circle.
    const double k = 1000;
    YAGL::SubpathBuilder builder;
    builder.MoveTo({510 * k, 450 * k});
    builder.CurveTo({510 * k, 483.137 * k}, {483.137 * k, 510 * k}, {450 * k, 510 * k});
    builder.CurveTo({416.863 * k, 510 * k}, {390 * k, 483.137 * k}, {390 * k, 450 * k});
    builder.CurveTo({390 * k, 416.863 * k}, {416.863 * k, 390 * k}, {1e6 * k, 390 * k});
    builder.CurveTo({483.137 * k, 390 * k}, {510 * k, 416.863 * k}, {510 * k, 450 * k});
    auto compound = std::make_shared<YAGL::Compound>();
    compound->subpaths.push_back(builder.Close());
    GpgCompound spike(compound, State());
    const GAutoPtr<GpgCompound> outline = spike.Outline();
    ASSERT_FALSE(outline->IsEmpty());
    const GRectBase<double> box = outline->GetBounds();
    EXPECT_NEAR(box.mX0, 390, 0.01);
    // The tip, thinner than the snapping distance, is snapped away.
    EXPECT_GE(box.mY0, 390 - 0.01);
    EXPECT_LT(box.mY0, 391);
    EXPECT_NEAR(box.mY1, 510, 0.01);
    EXPECT_GT(box.mX1, 1000);
}

// The segment buffers of a result, as bytes.
std::string SegmentBytes(const GAutoPtr<GpgCompound>& c) {
    if (!c.Get())
        return "<none>";
    GTable<GOPathSegments> table;
    c->WriteToSegments(table);
    std::string bytes;
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        bytes.append(reinterpret_cast<const char*>(table[i].Data()), size_t(table[i].Length()));
        bytes += '|';
    }
    return bytes;
}

TEST(GpgCompoundOperationsTest, NarrowPassageAttemptsKeepTheGeneralPathsResults) {
    // Regions the small-region pass tries to cut again and again: a sliver from the far corner
    // of the grid to near the origin (every bridge across it fails), a path of NaN and infinite
    // points (a triangle of thousands of steps cut at many passages), and a circle with a spike
    // a million units long. Between attempts a region's search takes the box tree the search
    // before made, and it tells the corners from the failed bridges' ends by their doubles
    // first: the results must be those of trees made anew and of exact comparisons alone, byte
    // for byte, and kept trees must be taken (and none with the trees made anew).
    const double k = 1000, far = 536870910;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        // Corners as x, y; a cubic where the flag before a corner is set.
        std::vector<std::vector<double>> a, b;
        double width;
        // Whether the outline of a is made rather than the union of a and b.
        bool outline;
        bool keeps;
    };
    const std::vector<Case> cases = {
        {"sliver to the far corner",
         {{0, far, far}, {0, far, far}, {0, far, far}, {0, far, far}},
         {{0, far, far},
          {1, far, far},
          {0, far, far},
          {0, 5, -16},
          {1, -16, -16},
          {0, -16, -16},
          {0, -16, -16}},
         3,
         false,
         true},
        {"NaN and infinite points",
         {{0, nan, 0}, {0, inf, -inf}, {1, nan, nan}, {0, 1 * k, 1 * k}, {0, 2 * k, 2 * k}},
         {{0, nan, 0}, {0, inf, -inf}, {1, nan, nan}, {0, 1 * k, 1 * k}, {0, 2 * k, 2 * k}},
         1,
         false,
         true},
        {"circle with a far spike",
         {{0, 510 * k, 450 * k},
          {1, 510 * k, 483.137 * k},
          {0, 483.137 * k, 510 * k},
          {0, 450 * k, 510 * k},
          {1, 416.863 * k, 510 * k},
          {0, 390 * k, 483.137 * k},
          {0, 390 * k, 450 * k},
          {1, 390 * k, 416.863 * k},
          {0, 416.863 * k, 390 * k},
          {0, 1e6 * k, 390 * k},
          {1, 483.137 * k, 390 * k},
          {0, 510 * k, 416.863 * k},
          {0, 510 * k, 450 * k}},
         {},
         1,
         true,
         true},
    };
    const auto compound = [](const std::vector<std::vector<double>>& corners) {
        auto c = std::make_shared<YAGL::Compound>();
        c->fillRule = 1;
        if (corners.empty())
            return YAGL::CompoundPtr(c);
        YAGL::SubpathBuilder builder;
        builder.MoveTo({corners[0][1], corners[0][2]});
        for (size_t i = 1; i < corners.size(); ++i) {
            const auto point = [&](size_t at) {
                return YAGL::Point{corners[at][1], corners[at][2]};
            };
            if (corners[i][0] != 0 && i + 2 < corners.size()) {
                builder.CurveTo(point(i), point(i + 1), point(i + 2));
                i += 2;
            } else {
                builder.LineTo(point(i));
            }
        }
        c->subpaths.push_back(builder.Close());
        return YAGL::CompoundPtr(c);
    };
    struct Switches {
        const char* name;
        bool trees, screened;
    };
    const Switches settings[] = {
        {"trees made anew", false, true},
        {"bridge ends compared exactly", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState state = State(GMatrix(), c.width);
        state.SetStroked(true);
        const GpgCompound a(compound(c.a), state), b(compound(c.b), state);
        const auto run = [&] {
            return SegmentBytes(c.outline ? a.Outline() : GpgCompound::Unite(a, b));
        };
        GeoMapper::NarrowTreeCounts() = {};
        const std::string fast = run();
        const GeoMapper::TNarrowTreeCounts fastCounts = GeoMapper::NarrowTreeCounts();
        EXPECT_EQ(fastCounts.Kept > 0, c.keeps);
        EXPECT_GT(fastCounts.Met, 0u);
        for (const Switches& s : settings) {
            SCOPED_TRACE(s.name);
            GeoMapper::SetNarrowTreesKept(s.trees);
            GeoMapper::SetNarrowBridgeEndsScreened(s.screened);
            GeoMapper::NarrowTreeCounts() = {};
            const std::string general = run();
            const GeoMapper::TNarrowTreeCounts counts = GeoMapper::NarrowTreeCounts();
            EXPECT_EQ(counts.Kept > 0, c.keeps && s.trees);
            // Every query of every search met the same segments in the same order, whether its
            // tree was kept or made anew: a segment a kept tree's query misses may not change the
            // passage found, but shows here.
            EXPECT_EQ(counts.Met, fastCounts.Met);
            EXPECT_EQ(counts.MetDigest, fastCounts.MetDigest);
            GeoMapper::SetNarrowTreesKept(true);
            GeoMapper::SetNarrowBridgeEndsScreened(true);
            EXPECT_EQ(general, fast);
        }
    }
}

} // namespace gpgcompoundoperationstest
