// OffsetCompound writes a boundary contour whose offset outline is one convex contour clear of the
// map's snapping without that contour's own map run: the result must be the very compound every
// contour's map run gives (every point, curve run and closing the same), for curved and straight
// contours, growing and shrinking, every join, contours that touch, overlap or nest, and
// coordinates near the end of the feed's range.
#include "graphics/geometry/facade/YAGLCompoundOperations.h"

#include "graphics/geometry/YAGLSubpath.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include "tests/graphics/geometry/facade/CompoundDifference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace yagloffsetdirectcontourtest {

using YAGL::Compound;
using YAGL::CompoundPtr;
using YAGL::Point;

// A closed ring of `arcs` cubics round (cx, cy), radii rx and ry, starting at angle `turn`;
// clockwise when reversed.
YAGL::SubpathPtr Oval(double cx, double cy, double rx, double ry, int arcs = 4, double turn = 0,
                      bool reversed = false) {
    const double step = (reversed ? -2 : 2) * M_PI / arcs;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    const auto at = [&](double a) { return Point{cx + rx * std::cos(a), cy + ry * std::sin(a)}; };
    const auto tangent = [&](double a) { return Point{-rx * std::sin(a), ry * std::cos(a)}; };
    YAGL::SubpathBuilder builder;
    builder.MoveTo(at(turn));
    for (int i = 0; i < arcs; ++i) {
        const double a0 = turn + i * step, a1 = a0 + step;
        const Point p0 = at(a0), p1 = at(a1), t0 = tangent(a0), t1 = tangent(a1);
        builder.CurveTo({p0.x + k * t0.x, p0.y + k * t0.y}, {p1.x - k * t1.x, p1.y - k * t1.y},
                        i + 1 == arcs ? at(turn) : p1);
    }
    return builder.Close();
}

YAGL::SubpathPtr Polygon(const std::vector<Point>& corners) {
    YAGL::SubpathBuilder builder;
    builder.MoveTo(corners.front());
    for (size_t i = 1; i < corners.size(); ++i)
        builder.LineTo(corners[i]);
    return builder.Close();
}

CompoundPtr Make(std::vector<YAGL::SubpathPtr> subpaths, int32_t fillRule = Compound::kEvenOdd) {
    auto compound = std::make_shared<Compound>();
    compound->fillRule = fillRule;
    compound->subpaths = std::move(subpaths);
    return compound;
}

using compounddifference::Difference;

// The offset with and without the direct contours; how many contours went directly.
int32_t ExpectGeneralOffset(const CompoundPtr& compound, double distance, int32_t join,
                            double miterLimit) {
    int32_t directs = -1;
    const CompoundPtr fast =
        YAGL::OffsetCompound(compound, distance, join, miterLimit, true, &directs);
    int32_t none = -1;
    const CompoundPtr general =
        YAGL::OffsetCompound(compound, distance, join, miterLimit, false, &none);
    EXPECT_EQ(Difference(fast, general), "");
    EXPECT_EQ(none, 0);
    return directs;
}

struct Case {
    const char* name;
    CompoundPtr compound;
};

TEST(YAGLOffsetDirectContourTest, ContoursWrittenDirectlyGiveTheGeneralOffset) {
    const double big = 5.3e8;
    const std::vector<Case> cases = {
        {"a glyph o", Make({Oval(0, 0, 4200, 3800), Oval(0, 0, 1900, 2100, 4, 0, true)})},
        {"an o turned the other way",
         Make({Oval(0, 0, 4200, 3800, 4, 0, true), Oval(0, 0, 1900, 2100)})},
        {"an oval of many arcs from a slant", Make({Oval(3e4, -2e4, 9000, 5000, 7, 0.4)})},
        {"fractional centre", Make({Oval(0.25, -0.75, 3000.5, 2999.5)})},
        {"a small circle", Make({Oval(0, 0, 40, 40)})},
        {"a circle of a few units", Make({Oval(0, 0, 3, 3)})},
        {"a flat oval", Make({Oval(0, 0, 2e5, 300, 4, 0.01)})},
        {"slivers two to twenty units high",
         Make({Oval(0, 0, 3000, 1.2), Oval(0, 100, 3000, 4, 4, 0.3), Oval(0, 200, 3000, 10, 6),
               Oval(0, 300, 3000, 6, 4, 0, true)})},
        {"a D: a line and a curve", Make({[] {
             YAGL::SubpathBuilder builder;
             builder.MoveTo({0, 0});
             builder.LineTo({0, 1e4});
             builder.CurveTo({7e3, 1e4}, {7e3, 0}, {0, 0});
             return builder.Close();
         }()})},
        {"a square", Make({Polygon({{0, 0}, {1e5, 0}, {1e5, 1e5}, {0, 1e5}})})},
        // Outlines that are not convex go through the map as the offset engine drew them.
        {"a bean: curves turning both ways", Make({[] {
             YAGL::SubpathBuilder builder;
             builder.MoveTo({0, 0});
             builder.CurveTo({3000, -2000}, {6000, -2000}, {9000, 0});
             builder.CurveTo({11000, 2000}, {9000, 5000}, {6000, 4000});
             builder.CurveTo({4500, 3000}, {4500, 3000}, {3000, 4000});
             builder.CurveTo({0, 5000}, {-2000, 2000}, {0, 0});
             return builder.Close();
         }()})},
        {"a star", Make({Polygon({{0, 9000},
                                  {2000, 2500},
                                  {9000, 2500},
                                  {3500, -1500},
                                  {5500, -8000},
                                  {0, -4000},
                                  {-5500, -8000},
                                  {-3500, -1500},
                                  {-9000, 2500},
                                  {-2000, 2500}})})},
        {"two ovals apart", Make({Oval(0, 0, 3000, 3000), Oval(2e4, 0, 3000, 2000)})},
        {"two ovals touching at a point",
         Make({Oval(0, 0, 3000, 3000), Oval(6000, 0, 3000, 3000)})},
        {"two ovals overlapping", Make({Oval(0, 0, 3000, 3000), Oval(2500, 1000, 3000, 3000)})},
        {"two ovals closer than the clearance",
         Make({Oval(0, 0, 3000, 3000), Oval(6010, 0, 3000, 3000)})},
        {"an oval inside a hole", Make({Oval(0, 0, 8000, 8000), Oval(0, 0, 6000, 6000, 4, 0, true),
                                        Oval(0, 0, 3000, 3000)})},
        {"nested the same way, nonzero",
         Make({Oval(0, 0, 8000, 8000), Oval(0, 0, 3000, 3000)}, Compound::kNonZero)},
        {"near the end of the range",
         Make({Oval(big - 5e4, -big + 5e4, 4e4, 3e4), Oval(big - 5e4, -big + 5e4, 1e4, 2e4)})},
        {"a large oval", Make({Oval(-1e7, 3e7, 1.5e6, 1e6, 4, 0.2)})},
    };
    const double distances[] = {200, 8503.937, 1, 0, -1, -200, -1500};
    int32_t directs = 0;
    for (const Case& c : cases)
        for (double d : distances)
            for (int32_t join = 0; join < 4; ++join)
                // The miter limit matters to the miter joins (codes 2 and 3) alone.
                for (double miterLimit : {10.0, 1.0}) {
                    if (miterLimit == 1 && join < 2)
                        continue;
                    SCOPED_TRACE(std::string(c.name) + ", distance " + std::to_string(d) +
                                 ", join " + std::to_string(join) + ", miter limit " +
                                 std::to_string(miterLimit));
                    directs += ExpectGeneralOffset(c.compound, d, join, miterLimit);
                }
    // Most grown convex contours go directly.
    EXPECT_GE(directs, 150);
}

TEST(YAGLOffsetDirectContourTest, RandomGlyphsGiveTheGeneralOffset) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<double> unit(0, 1);
    int32_t directs = 0, rounds = 0;
    for (int round = 0; round < 120; ++round) {
        // Ovals of 2 to 8 arcs at random sizes from a few units to far across the page, with a
        // hole or a second oval beside, over or inside them.
        const double scale = std::pow(10.0, 1 + 4 * unit(random));
        const double cx = (unit(random) - 0.5) * 1e7, cy = (unit(random) - 0.5) * 1e7;
        const double rx = scale * (0.5 + unit(random)), ry = scale * (0.5 + unit(random));
        const int arcs = 2 + int(unit(random) * 7);
        std::vector<YAGL::SubpathPtr> subpaths{
            Oval(cx, cy, rx, ry, arcs, unit(random) * 6, round % 3 == 0)};
        const int kind = round % 4;
        if (kind == 1)
            subpaths.push_back(Oval(cx + (unit(random) - 0.5) * rx * 0.3, cy,
                                    rx * (0.2 + 0.5 * unit(random)),
                                    ry * (0.2 + 0.5 * unit(random)), 4, unit(random), true));
        else if (kind == 2)
            subpaths.push_back(Oval(cx + rx * 2 * unit(random), cy + ry * unit(random),
                                    rx * unit(random) + 1, ry * unit(random) + 1, arcs));
        else if (kind == 3)
            subpaths.push_back(Oval(cx + rx * 4, cy, rx, ry, 4, 0, true));
        const CompoundPtr compound = Make(subpaths);
        const double d = (unit(random) - 0.3) * scale;
        const int32_t join = int32_t(unit(random) * 4);
        SCOPED_TRACE("round " + std::to_string(round) + ", distance " + std::to_string(d) +
                     ", join " + std::to_string(join));
        directs += ExpectGeneralOffset(compound, d, join, 10);
        ++rounds;
    }
    EXPECT_GE(directs, rounds / 3);
}

// Outlines whose control polygons are convex and keep clear while the curve turns at a tip
// narrower than the map's snapping (an arm of a few dozen units whose far control point lies
// across the page): the map flattens the tip and rewrites it, so the outline must go the map's
// way. Each as an outer contour and a hole, with the written compound equal to the map's.
TEST(YAGLOffsetDirectContourTest, OutlinesTurningAtTightTipsAreWrittenAsTheMapWritesThem) {
    struct Case {
        const char* name;
        Point start, c1, c2, end, d1, d2;
    };
    const Case cases[] = {
        {"arms of 50 and 34 units at the tip",
         {-189455.15197201585, -47912.152200603647},
         {-80927.640902199273, -97569.96477213304},
         {191568.48054200067, 38173.699447194471},
         {191527.0505880361, 38201.791716887426},
         {191498.79037141649, 38220.954027025116},
         {-276173.63302706578, -8233.2722901526431}},
        {"the same tip a tenth as far across",
         {-18945.515197201585, -4791.2152200603647},
         {-8092.7640902199273, -9756.996477213304},
         {19156.848054200067, 3817.3699447194471},
         {19152.70505880361, 3820.1791716887426},
         {19149.879037141649, 3822.0954027025116},
         {-27617.363302706578, -823.32722901526431}},
    };
    for (const Case& c : cases) {
        YAGL::SubpathBuilder builder;
        builder.MoveTo(c.start);
        builder.CurveTo(c.c1, c.c2, c.end);
        builder.CurveTo(c.d1, c.d2, c.start);
        const CompoundPtr outline = Make({builder.Close()});
        for (const bool isOuter : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (isOuter ? ", outer" : ", hole"));
            const CompoundPtr mapped = YAGL::WriteBoundaryOutline(outline, isOuter, false);
            ASSERT_TRUE(mapped);
            EXPECT_EQ(Difference(YAGL::WriteBoundaryOutline(outline, isOuter, true), mapped), "");
        }
    }
    // A round outline of ordinary arcs still goes directly, and as the map writes it.
    const CompoundPtr round = Make({Oval(5000, 4000, 3000, 2000, 4, 0.3, true)});
    const CompoundPtr direct = YAGL::WriteBoundaryOutline(round, false, true);
    EXPECT_EQ(Difference(direct, YAGL::WriteBoundaryOutline(round, false, false)), "");
}

} // namespace yagloffsetdirectcontourtest
