// Strokes of several subpaths whose outlines keep apart are outlined subpath by subpath: the
// contours must be the map's own (the map-only route), point for point, up to the order of the
// contours and the vertex each starts from. Where two outlines' boxes come nearer than the
// clearance of the direct outlines (7 units at tolerance 1 and scale 1: eight snapping
// distances of 1.5 grid units of a quarter unit, and four tolerances), or an outline reaches the
// edge of the map's grid, the stroke keeps the map and its outline is the map's bit for bit.
#include "graphics/geometry/facade/YAGLCompoundOperations.h"

#include "core/geometry/GMatrix.h"
#include "graphics/geometry/YAGLSubpath.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace yaglseparatestroketest {

using YAGL::Compound;
using YAGL::CompoundPtr;
using YAGL::Point;

constexpr int32_t kBevel = 1, kMiter = 2, kRoundJoin = 0;
constexpr int32_t kSquare = 1, kButt = 2, kRoundCap = 0;
constexpr double kClearance = 7;

// One subpath: straight pieces through the points, or a circle about the first when radius is
// set.
struct Part {
    std::vector<Point> points;
    bool closed = false;
    double radius = 0;
};

Part Segment(double x0, double y0, double x1, double y1) {
    return {{{x0, y0}, {x1, y1}}, false, 0};
}

Part Circle(double x, double y, double r) {
    return {{{x, y}}, true, r};
}

CompoundPtr Make(const std::vector<Part>& parts) {
    auto compound = std::make_shared<Compound>();
    for (const Part& part : parts) {
        YAGL::SubpathBuilder builder;
        if (part.radius > 0) {
            const double x = part.points[0].x, y = part.points[0].y, r = part.radius;
            const double k = 0.5522847498 * r;
            builder.MoveTo({x + r, y});
            builder.CurveTo({x + r, y + k}, {x + k, y + r}, {x, y + r});
            builder.CurveTo({x - k, y + r}, {x - r, y + k}, {x - r, y});
            builder.CurveTo({x - r, y - k}, {x - k, y - r}, {x, y - r});
            builder.CurveTo({x + k, y - r}, {x + r, y - k}, {x + r, y});
            compound->subpaths.push_back(builder.Close());
            continue;
        }
        builder.MoveTo(part.points.front());
        for (size_t i = 1; i < part.points.size(); ++i)
            builder.LineTo(part.points[i]);
        compound->subpaths.push_back(part.closed ? builder.Close() : builder.End());
    }
    compound->fillRule = Compound::kNonZero;
    return compound;
}

// A contour as its pieces, each from its start: a line to its end, a cubic through its control
// points to its end; zero-length lines left out.
using Piece = std::vector<double>;
using Contour = std::vector<Piece>;

Contour Pieces(const YAGL::Subpath& subpath) {
    Contour pieces;
    Point at = subpath.points.front();
    for (auto it = YAGL::SegmentIterator::Begin(subpath); it != YAGL::SegmentIterator::End(subpath);
         ++it) {
        const YAGL::SubpathSegment g = it.Segment();
        if (it.IsCurve())
            pieces.push_back({at.x, at.y, g.c1.x, g.c1.y, g.c2.x, g.c2.y, g.p1.x, g.p1.y});
        else if (g.p1.x != at.x || g.p1.y != at.y)
            pieces.push_back({at.x, at.y, g.p1.x, g.p1.y});
        at = g.p1;
    }
    return pieces;
}

// Every contour turned to its least rotation, the contours sorted.
std::vector<Contour> Normalised(const Compound& outline) {
    std::vector<Contour> contours;
    for (const YAGL::SubpathPtr& subpath : outline.subpaths) {
        const Contour pieces = Pieces(*subpath);
        Contour best = pieces;
        for (size_t k = 1; k < pieces.size(); ++k) {
            Contour turned(pieces.begin() + std::ptrdiff_t(k), pieces.end());
            turned.insert(turned.end(), pieces.begin(), pieces.begin() + std::ptrdiff_t(k));
            best = std::min(best, turned);
        }
        contours.push_back(best);
    }
    std::sort(contours.begin(), contours.end());
    return contours;
}

YAGL::StrokeParameters Parameters(double width, int32_t join, int32_t cap) {
    YAGL::StrokeParameters p;
    p.width = width;
    p.join = join;
    p.cap = cap;
    p.miterLimit = 10;
    p.tolerance = 1;
    p.cleanup = 2;
    return p;
}

// Segments of the given length along x, one above the other at the given spacing.
std::vector<Part> Hatch(int32_t count, double length, double spacing, double x = 0, double y = 0) {
    std::vector<Part> parts;
    for (int32_t i = 0; i < count; ++i)
        parts.push_back(Segment(x, y + i * spacing, x + length, y + i * spacing));
    return parts;
}

struct Case {
    std::string name;
    std::vector<Part> parts;
    YAGL::StrokeParameters p;
    GMatrix matrix;
    bool separate;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    const auto add = [&](const std::string& name, std::vector<Part> parts,
                         const YAGL::StrokeParameters& p, bool separate,
                         const GMatrix& matrix = GMatrix()) {
        cases.push_back({name, std::move(parts), p, matrix, separate});
    };
    // Hatches of many segments: a width of 6 leaves 34 of 40 units between the outlines.
    add("hatch with round caps", Hatch(300, 1000, 40), Parameters(6, kRoundJoin, kRoundCap), true);
    add("hatch with butt caps", Hatch(40, 500, 40), Parameters(6, kMiter, kButt), true);
    add("hatch of nine with square caps", Hatch(9, 500, 40), Parameters(6, kBevel, kSquare), true);
    add("hatch turned and scaled", Hatch(60, 400, 40), Parameters(6, kRoundJoin, kRoundCap), true,
        GMatrix(1.2, 0.9, -0.9, 1.2, 30, -70));
    // Slanted segments: their boxes overlap along x and y, not along the segments. One moved
    // 12 units along x to the one before comes 8.5 units across it, 2.5 between the outlines; a
    // segment across them meets all; a line below them is apart along y but not the hatch.
    {
        std::vector<Part> diagonal;
        for (int32_t i = 0; i < 30; ++i)
            diagonal.push_back(Segment(i * 40.0, 0, i * 40.0 + 300, 300));
        add("slanted hatch", diagonal, Parameters(6, kRoundJoin, kRoundCap), true);
        add("slanted hatch of butt ends", diagonal, Parameters(6, kMiter, kButt), true);
        std::vector<Part> near = diagonal;
        near[14] = Segment(14 * 40.0 - 28, 0, 14 * 40.0 + 272, 300);
        add("slanted hatch with one pair near", near, Parameters(6, kRoundJoin, kRoundCap), false);
        std::vector<Part> crossed = diagonal;
        crossed.push_back(Segment(0, 300, 1500, 0));
        add("slanted hatch crossed", crossed, Parameters(6, kRoundJoin, kRoundCap), false);
        std::vector<Part> below = diagonal;
        below.push_back(Segment(0, -100, 1500, -100));
        add("slanted hatch above a line", below, Parameters(6, kRoundJoin, kRoundCap), false);
    }
    // Outlines of width 10 at y 0 and 17 are [-5, 5] and [12, 22]: exactly the clearance apart;
    // a thousandth nearer they keep the map. Along x likewise with butt caps.
    for (const int32_t cap : {kButt, kRoundCap}) {
        const std::string c = cap == kButt ? " (butt)" : " (round)";
        add("exactly the clearance apart in y" + c, Hatch(12, 300, 10 + kClearance),
            Parameters(10, kMiter, cap), true);
        add("just below the clearance in y" + c, Hatch(12, 300, 10 + kClearance - 1e-3),
            Parameters(10, kMiter, cap), false);
    }
    {
        std::vector<Part> row, near;
        for (int32_t i = 0; i < 10; ++i) {
            row.push_back(Segment(i * (100 + kClearance), 0, i * (100 + kClearance) + 100, 0));
            near.push_back(
                Segment(i * (100 + kClearance - 1e-3), 0, i * (100 + kClearance - 1e-3) + 100, 0));
        }
        add("exactly the clearance apart in x", row, Parameters(10, kMiter, kButt), true);
        add("just below the clearance in x", near, Parameters(10, kMiter, kButt), false);
    }
    // One pair too near among many: first, in the middle or last, along either axis, and in
    // reverse order with a long segment below the hatch.
    for (const int32_t at : {0, 1, 17, 38}) {
        std::vector<Part> parts = Hatch(40, 300, 40);
        std::vector<Part> across;
        for (int32_t i = 0; i < 40; ++i)
            across.push_back(Segment(i * 40.0, 0, i * 40.0, 300));
        parts[size_t(at) + 1] = Segment(0, at * 40.0 + 12, 300, at * 40.0 + 12);
        across[size_t(at) + 1] = Segment(at * 40.0 + 12, 0, at * 40.0 + 12, 300);
        const std::string where = " at " + std::to_string(at);
        add("one pair near in y" + where, parts, Parameters(6, kMiter, kButt), false);
        add("one pair near in x" + where, across, Parameters(6, kMiter, kButt), false);
        std::vector<Part> reversed(parts.rbegin(), parts.rend());
        reversed.push_back(Segment(-2000, -500, 2000, -500));
        add("one pair near in reverse order" + where, reversed, Parameters(6, kMiter, kButt),
            false);
    }
    // A tall outline beside a column of short ones (round caps reach 3 units past the ends):
    // one of them 6.5 units off it, or all 7.5 units.
    for (const double nearest : {12.5, 13.5})
        add("a tall outline " + std::to_string(nearest - 6) + " units off a column",
            {Segment(0, 0, 0, 2000), Segment(13.5, 1990, 60, 1990), Segment(13.5, 500, 60, 500),
             Segment(13.5, 0, 60, 0), Segment(nearest, 1000, 60, 1000)},
            Parameters(6, kRoundJoin, kRoundCap), nearest > 13);
    // Touching, overlapping and crossing outlines keep the map.
    add("touching", Hatch(5, 300, 10), Parameters(10, kMiter, kButt), false);
    add("overlapping", Hatch(5, 300, 6), Parameters(10, kRoundJoin, kRoundCap), false);
    add("crossing", {Segment(0, 0, 300, 300), Segment(0, 300, 300, 0), Segment(600, 0, 900, 0)},
        Parameters(10, kRoundJoin, kRoundCap), false);
    // Nested: a ring inside another's box, its outline clear of the other's.
    {
        const Part outer{{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true, 0};
        const Part inner{{{300, 300}, {700, 300}, {700, 700}, {300, 700}}, true, 0};
        add("nested rings", {outer, inner}, Parameters(10, kMiter, kButt), false);
        add("circle inside a square", {outer, Circle(500, 500, 200)},
            Parameters(10, kRoundJoin, kRoundCap), false);
    }
    // Curves: circles (rings) apart, and two overlapping.
    {
        std::vector<Part> circles;
        for (int32_t i = 0; i < 12; ++i)
            circles.push_back(Circle((i % 4) * 300.0, (i / 4) * 300.0, 100 + i));
        add("circles apart", circles, Parameters(8, kRoundJoin, kRoundCap), true);
        add("circles overlapping", {Circle(0, 0, 100), Circle(150, 0, 100)},
            Parameters(8, kRoundJoin, kRoundCap), false);
    }
    // Zigzags, open and closed, under every join and cap, apart; and dashed.
    for (const int32_t join : {kMiter, kBevel, kRoundJoin})
        for (const int32_t cap : {kButt, kSquare, kRoundCap}) {
            std::vector<Part> zigzags;
            for (int32_t i = 0; i < 9; ++i) {
                Part z;
                for (int32_t k = 0; k < 7; ++k)
                    z.points.push_back({i * 400.0 + k * 40, (k % 2) * 60.0});
                z.closed = i % 3 == 2;
                zigzags.push_back(z);
            }
            const std::string name =
                "zigzags join " + std::to_string(join) + " cap " + std::to_string(cap);
            add(name, zigzags, Parameters(8, join, cap), true);
            YAGL::StrokeParameters dashed = Parameters(8, join, cap);
            dashed.dashes = {30, 12};
            dashed.dashPhase = 5;
            add(name + " dashed", zigzags, dashed, true);
        }
    // Near the edge of the grid (a quarter of 536870910 units at tolerance 1): inside it the
    // outlines are apart; across it the map clamps them onto its edge, so the map is kept.
    {
        const double edge = 536870910 / 4.0;
        add("near the grid's edge", Hatch(6, 300, 40, 1.3e8, -1.3e8),
            Parameters(6, kRoundJoin, kRoundCap), true);
        add("across the grid's edge", Hatch(6, 300, 40, edge - 150, 0),
            Parameters(6, kRoundJoin, kRoundCap), false);
        add("one inside and one past the grid's edge",
            {Segment(edge - 20, 0, edge - 20, 300), Segment(edge + 1000, 0, edge + 1000, 300)},
            Parameters(6, kRoundJoin, kRoundCap), false);
    }
    // Slanted lines closer than the clearance (7 at width 2) after a first piece of subnormal
    // steps, whose direction a frame turned along it would stretch: kept on the map.
    for (const double gap : {5.0, 6.9}) {
        std::vector<Part> parts{Segment(0, 0, 5e-324, 5e-324)};
        const double step = (gap + 2) * std::sqrt(2.0);
        for (int32_t i = 0; i < 4; ++i)
            parts.push_back(Segment(1000 + i * step, 0, 1300 + i * step, 300));
        add("slanted lines " + std::to_string(gap) + " apart after a subnormal first piece", parts,
            Parameters(2, kRoundJoin, kRoundCap), false);
    }
    return cases;
}

TEST(YAGLSeparateStrokeTest, SeparateOutlinesAreTheMapsContours) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const CompoundPtr shape = Make(c.parts);
        YAGL::StrokeParameters p = c.p;
        GMatrix r1, r2;
        const CompoundPtr ours = YAGL::StrokeCompound(shape, p, c.matrix, r1);
        EXPECT_EQ(YAGL::IsSeparateStroke(shape, p, c.matrix), c.separate);
        p.direct = false;
        const CompoundPtr mapped = YAGL::StrokeCompound(shape, p, c.matrix, r2);
        EXPECT_FALSE(YAGL::IsSeparateStroke(shape, p, c.matrix));
        EXPECT_EQ(std::make_tuple(r1.mA, r1.mB, r1.mC, r1.mD, r1.mE, r1.mF),
                  std::make_tuple(r2.mA, r2.mB, r2.mC, r2.mD, r2.mE, r2.mF));
        EXPECT_EQ(ours->fillRule, mapped->fillRule);
        ASSERT_FALSE(mapped->subpaths.empty());
        EXPECT_TRUE(Normalised(*ours) == Normalised(*mapped))
            << ours->subpaths.size() << " contours against the map's " << mapped->subpaths.size();
        if (c.separate)
            continue;
        ASSERT_EQ(ours->subpaths.size(), mapped->subpaths.size());
        for (size_t i = 0; i < ours->subpaths.size(); ++i)
            EXPECT_TRUE(Pieces(*ours->subpaths[i]) == Pieces(*mapped->subpaths[i])) << i;
    }
}

// Lone moves beside one drawn subpath draw nothing: the stroke is that subpath's. Where that
// one is no stroke for the direct outlines, the outline is the map's of the whole stroke, in the
// map's own order, and the stroke is not taken apart; a short polyline the direct outlines take
// is still outlined apart, and a dashed stroke keeps the separate route.
struct LoneMoveCase {
    std::string name;
    CompoundPtr shape;
    YAGL::StrokeParameters p;
    bool separate;
};

Part Lone(double x, double y) {
    return {{{x, y}}, false, 0};
}

Part Zigzag(int32_t points, double step, double amplitude, double x = 0, double y = 0) {
    Part z;
    for (int32_t k = 0; k < points; ++k)
        z.points.push_back({x + k * step, y + (k % 2) * amplitude});
    return z;
}

std::vector<LoneMoveCase> LoneMoveCases() {
    std::vector<LoneMoveCase> cases;
    const auto add = [&](const std::string& name, const std::vector<Part>& parts,
                         const YAGL::StrokeParameters& p, bool separate = false) {
        cases.push_back({name, Make(parts), p, separate});
    };
    // Zigzags whose outline overlaps itself at every corner, under every join and cap, with the
    // lone moves before, after and on both sides.
    for (const int32_t join : {kMiter, kBevel, kRoundJoin})
        for (const int32_t cap : {kButt, kSquare, kRoundCap}) {
            const std::string name =
                "zigzag join " + std::to_string(join) + " cap " + std::to_string(cap);
            const Part z = Zigzag(60, 6, 25);
            add(name + " after a lone move", {Lone(0, 0), z}, Parameters(8, join, cap));
            add(name + " before a lone move", {z, Lone(-50, 7)}, Parameters(8, join, cap));
            add(name + " between lone moves", {Lone(3, 3), z, Lone(3, 3), Lone(900, -40)},
                Parameters(8, join, cap));
        }
    // A spiral whose turns come nearer than the width, hairpins folded back onto themselves and
    // a polyline returning 3 units beside itself.
    {
        Part spiral;
        for (int32_t k = 0; k < 240; ++k) {
            const double a = k * 0.2, r = 20 + 2.5 * a;
            spiral.points.push_back({r * std::cos(a), r * std::sin(a)});
        }
        add("spiral", {Lone(0, 0), spiral}, Parameters(18, kRoundJoin, kRoundCap));
        Part hairpins;
        for (int32_t k = 0; k < 40; ++k) {
            hairpins.points.push_back({0, k * 4.0});
            hairpins.points.push_back({300, k * 4.0 + 1});
        }
        add("hairpins", {Lone(0, 0), hairpins}, Parameters(10, kRoundJoin, kRoundCap));
        add("hairpins mitred", {Lone(0, 0), hairpins}, Parameters(10, kMiter, kButt));
        Part back;
        for (int32_t k = 0; k <= 30; ++k)
            back.points.push_back({k * 20.0, std::sin(k * 0.4) * 15});
        for (int32_t k = 30; k >= 0; --k)
            back.points.push_back({k * 20.0 + 0.5, std::sin(k * 0.4) * 15 + 3});
        add("near-parallel return", {back, Lone(10, 10)}, Parameters(8, kRoundJoin, kRoundCap));
    }
    // Short segments far narrower than the width, with small turns (a traced line).
    {
        Part traced;
        for (int32_t k = 0; k < 400; ++k)
            traced.points.push_back(
                {k * 0.1 * 100, 100 * std::sin(k * 0.05) + 7 * std::sin(k * 1.7)});
        add("traced line", {Lone(0, 0), traced}, Parameters(1269.23, kRoundJoin, kRoundCap));
    }
    // Curves: an open wave of cubics, and a closed curved ring the direct outlines take.
    {
        auto wave = std::make_shared<Compound>(*Make({Lone(0, 0)}));
        YAGL::SubpathBuilder builder;
        builder.MoveTo({0, 0});
        for (int32_t k = 0; k < 30; ++k)
            builder.CurveTo({k * 40.0 + 10, 60}, {k * 40.0 + 30, -60}, {k * 40.0 + 40, 0});
        wave->subpaths.push_back(builder.End());
        cases.push_back(
            {"open wave of cubics", wave, Parameters(30, kRoundJoin, kRoundCap), false});
        add("closed ring beside a lone move", {Lone(0, 0), Circle(500, 500, 200)},
            Parameters(10, kRoundJoin, kRoundCap), true);
    }
    // A short polyline the direct outlines take keeps being outlined apart.
    add("short polyline", {Lone(0, 0), Zigzag(5, 40, 60, 100, 100)}, Parameters(8, kMiter, kButt),
        true);
    // Two drawn subpaths apart among lone moves are outlined apart as before.
    add("two zigzags apart between lone moves",
        {Lone(0, 0), Zigzag(60, 6, 25), Lone(0, 0), Zigzag(60, 6, 25, 0, 400)},
        Parameters(8, kRoundJoin, kRoundCap), true);
    // Dashed: the separate route as before.
    {
        YAGL::StrokeParameters dashed = Parameters(8, kRoundJoin, kRoundCap);
        dashed.dashes = {30, 12};
        dashed.dashPhase = 5;
        add("dashed zigzag", {Lone(0, 0), Zigzag(60, 6, 25)}, dashed, true);
    }
    // Near the grid's edge and across it.
    {
        const double edge = 536870910 / 4.0;
        add("zigzag near the grid's edge", {Lone(1.3e8, -1.3e8), Zigzag(60, 6, 25, 1.3e8, -1.3e8)},
            Parameters(8, kRoundJoin, kRoundCap));
        add("zigzag across the grid's edge", {Lone(0, 0), Zigzag(60, 6, 25, edge - 150, 0)},
            Parameters(8, kRoundJoin, kRoundCap));
    }
    // A drawn subpath of a single point, closed (a dot of the round cap), among lone moves.
    add("closed point", {Lone(0, 0), {{{40, 40}}, true, 0}, Lone(80, 0)},
        Parameters(8, kRoundJoin, kRoundCap));
    return cases;
}

TEST(YAGLSeparateStrokeTest, LoneMovesBesideOneDrawnSubpathLeaveItsMapOutline) {
    for (const LoneMoveCase& c : LoneMoveCases()) {
        SCOPED_TRACE(c.name);
        const CompoundPtr& shape = c.shape;
        YAGL::StrokeParameters p = c.p;
        GMatrix r1, r2;
        const CompoundPtr ours = YAGL::StrokeCompound(shape, p, GMatrix(), r1);
        EXPECT_EQ(YAGL::IsSeparateStroke(shape, p, GMatrix()), c.separate);
        p.direct = false;
        const CompoundPtr mapped = YAGL::StrokeCompound(shape, p, GMatrix(), r2);
        EXPECT_EQ(std::make_tuple(r1.mA, r1.mB, r1.mC, r1.mD, r1.mE, r1.mF),
                  std::make_tuple(r2.mA, r2.mB, r2.mC, r2.mD, r2.mE, r2.mF));
        EXPECT_EQ(ours->fillRule, mapped->fillRule);
        ASSERT_FALSE(mapped->subpaths.empty());
        EXPECT_TRUE(Normalised(*ours) == Normalised(*mapped))
            << ours->subpaths.size() << " contours against the map's " << mapped->subpaths.size();
        if (c.separate)
            continue;
        ASSERT_EQ(ours->subpaths.size(), mapped->subpaths.size());
        for (size_t i = 0; i < ours->subpaths.size(); ++i)
            EXPECT_TRUE(Pieces(*ours->subpaths[i]) == Pieces(*mapped->subpaths[i])) << i;
    }
}

TEST(YAGLSeparateStrokeTest, SeparateSubpathsStillCountTowardsTheBound) {
    // Ten thousand short segments apart with round caps draw more pieces than the map takes:
    // refused as one path, though each alone would be outlined.
    std::vector<Part> parts;
    for (int32_t i = 0; i < 10000; ++i)
        parts.push_back(Segment((i % 100) * 1000.0, (i / 100) * 1000.0, (i % 100) * 1000.0 + 300,
                                (i / 100) * 1000.0 + 100));
    GMatrix residual;
    EXPECT_THROW(YAGL::StrokeCompound(Make(parts), Parameters(100, kRoundJoin, kRoundCap),
                                      GMatrix(), residual),
                 std::length_error);
}

} // namespace yaglseparatestroketest
