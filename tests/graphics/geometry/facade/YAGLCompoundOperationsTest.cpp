#include "graphics/geometry/facade/YAGLCompoundOperations.h"

#include "core/geometry/GMatrix.h"
#include "graphics/geometry/ADTBernsteinPolynomial.h"
#include "graphics/geometry/ADTSegmentIntersection.h"
#include "graphics/geometry/GMRational.h"
#include "graphics/geometry/GMSweepPoint.h"
#include "graphics/geometry/YAGLSubpath.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"
#include "graphics/geometry/YAGLSubpathOperations.h"
#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/geometry/facade/CurveApproxInputEngine.h"
#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"
#include "graphics/geometry/facade/CurveApproxOutputEngine.h"
#include "graphics/planarmap/ADTAVLTree.h"
#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMBoundaryOutput.h"
#include "graphics/planarmap/GMBoundaryWalk.h"
#include "graphics/planarmap/GMChainExport.h"
#include "graphics/planarmap/GMEdgeSource.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputPathBuilder.h"
#include "graphics/planarmap/GMMapBuilder.h"
#include "graphics/planarmap/GMNarrowPassage.h"
#include "graphics/planarmap/GMRegionMeasures.h"
#include "graphics/planarmap/GMSmallRegions.h"
#include "graphics/planarmap/GMSnapEventQueue.h"
#include "graphics/planarmap/GMSweepEvent.h"
#include "graphics/planarmap/GMSweepPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace yaglcompoundoperationstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using YAGL::Compound;
using YAGL::CompoundList;
using YAGL::CompoundPtr;

CompoundPtr Square(double x, double y, double side, int32_t rule = Compound::kEvenOdd) {
    YAGL::SubpathBuilder builder;
    builder.MoveTo({x, y});
    builder.LineTo({x + side, y});
    builder.LineTo({x + side, y + side});
    builder.LineTo({x, y + side});
    auto compound = std::make_shared<Compound>();
    compound->subpaths.push_back(builder.Close());
    compound->fillRule = rule;
    return compound;
}

// A circle of four cubics around (cx, cy).
CompoundPtr Circle(double cx, double cy, double r) {
    const double k = 0.5522847498 * r;
    YAGL::SubpathBuilder builder;
    builder.MoveTo({cx + r, cy});
    builder.CurveTo({cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r});
    builder.CurveTo({cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy});
    builder.CurveTo({cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r});
    builder.CurveTo({cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy});
    auto compound = std::make_shared<Compound>();
    compound->subpaths.push_back(builder.Close());
    return compound;
}

// The compound's contours as polygons, cubics sampled finely.
std::vector<std::vector<YAGL::Point>> Polygons(const Compound& compound) {
    std::vector<std::vector<YAGL::Point>> result;
    for (const YAGL::SubpathPtr& subpath : compound.subpaths) {
        std::vector<YAGL::Point> polygon{subpath->points.front()};
        for (auto it = YAGL::SegmentIterator::Begin(*subpath);
             it != YAGL::SegmentIterator::End(*subpath); ++it) {
            const YAGL::SubpathSegment s = it.Segment();
            if (!s.IsCurve()) {
                polygon.push_back(s.p1);
                continue;
            }
            for (int32_t i = 1; i <= 64; ++i) {
                const double t = i / 64.0, u = 1 - t;
                polygon.push_back({u * u * u * s.p0.x + 3 * u * u * t * s.c1.x +
                                       3 * u * t * t * s.c2.x + t * t * t * s.p1.x,
                                   u * u * u * s.p0.y + 3 * u * u * t * s.c1.y +
                                       3 * u * t * t * s.c2.y + t * t * t * s.p1.y});
            }
        }
        result.push_back(polygon);
    }
    return result;
}

// Whether the compound paints (x, y), by its own fill rule.
bool Covers(const Compound& compound, double x, double y) {
    int32_t winding = 0;
    for (const auto& polygon : Polygons(compound)) {
        for (size_t i = 0; i < polygon.size(); ++i) {
            const YAGL::Point& a = polygon[i];
            const YAGL::Point& b = polygon[(i + 1) % polygon.size()];
            if ((a.y <= y) != (b.y <= y)) {
                const double cx = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (cx > x)
                    winding += b.y > a.y ? 1 : -1;
            }
        }
    }
    return compound.fillRule == Compound::kNonZero ? winding != 0 : (winding & 1) != 0;
}

// The painted area: contours that do not overlap (what every map result is) add up by their
// orientation, holes running against their outer boundaries.
double Area(const Compound& compound) {
    double total = 0;
    for (const auto& polygon : Polygons(compound)) {
        double a = 0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const YAGL::Point& p = polygon[i];
            const YAGL::Point& q = polygon[(i + 1) % polygon.size()];
            a += p.x * q.y - q.x * p.y;
        }
        total += a / 2;
    }
    return std::fabs(total);
}

TEST(YAGLCompoundOperationsTest, TwoSquares) {
    // [0, 10000]^2 and [5000, 15000]^2 (10 by 10 units, overlapping in a 5 by 5 square).
    const CompoundPtr a = Square(0, 0, 10000), b = Square(5000, 5000, 10000);
    struct Probe {
        double x, y;
    };
    const Probe onlyA{2500, 2500}, both{7500, 7500}, onlyB{12500, 12500}, neither{12500, 2500};
    struct Case {
        const char* name;
        CompoundPtr result;
        double area;
        bool coversA, coversBoth, coversB;
    } cases[] = {
        {"unite", YAGL::UniteCompounds({a, b}), 175e6, true, true, true},
        {"intersect", YAGL::IntersectCompounds({a, b}), 25e6, false, true, false},
        {"minus front", YAGL::SubtractCompounds({a, b}, false), 75e6, true, false, false},
        {"minus back", YAGL::SubtractCompounds({a, b}, true), 75e6, false, false, true},
        {"exclude",
         YAGL::NormalizeCompound(YAGL::CombineCompounds({a, Square(5000, 5000, 10000, 1)})), 150e6,
         true, false, true},
        {"normalize of a nonzero pair", YAGL::NormalizeCompound([&] {
             auto c = std::make_shared<Compound>(*YAGL::CombineCompounds({a, b}));
             c->fillRule = Compound::kNonZero;
             return CompoundPtr(c);
         }()),
         175e6, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.result, nullptr);
        EXPECT_EQ(c.result->fillRule, Compound::kEvenOdd);
        EXPECT_NEAR(Area(*c.result), c.area, 1e-6 * c.area);
        EXPECT_EQ(Covers(*c.result, onlyA.x, onlyA.y), c.coversA);
        EXPECT_EQ(Covers(*c.result, both.x, both.y), c.coversBoth);
        EXPECT_EQ(Covers(*c.result, onlyB.x, onlyB.y), c.coversB);
        EXPECT_FALSE(Covers(*c.result, neither.x, neither.y));
        // Every corner comes out exactly: the squares' own and the crossings (10000, 5000) and
        // (5000, 10000).
        for (const YAGL::SubpathPtr& s : c.result->subpaths)
            for (const YAGL::Point& p : s->points) {
                EXPECT_EQ(std::fmod(p.x, 5000), 0) << p.x;
                EXPECT_EQ(std::fmod(p.y, 5000), 0) << p.y;
            }
    }
}

TEST(YAGLCompoundOperationsTest, SplitGivesEveryRegionOnItsOwn) {
    const CompoundList parts =
        YAGL::SplitIntoRegions({Square(0, 0, 10000), Square(5000, 5000, 10000)});
    ASSERT_EQ(parts.size(), 3u);
    std::vector<double> areas;
    for (const CompoundPtr& part : parts)
        areas.push_back(Area(*part));
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 25e6, 1);
    EXPECT_NEAR(areas[1], 75e6, 1);
    EXPECT_NEAR(areas[2], 75e6, 1);
}

TEST(YAGLCompoundOperationsTest, ListConveniences) {
    const CompoundPtr a = Square(0, 0, 10000), b = Square(5000, 5000, 10000);
    // One operand unites to itself, overlapping contours and all.
    const CompoundPtr both = YAGL::CombineCompounds({a, b});
    EXPECT_EQ(both->subpaths.size(), 2u);
    EXPECT_EQ(YAGL::UniteCompounds({both}), both);
    EXPECT_EQ(YAGL::SubtractCompounds(a, {}), a);
    EXPECT_EQ(YAGL::SubtractCompounds({a}, true), a);
    EXPECT_EQ(YAGL::IntersectCompounds({}), nullptr);
    for (const CompoundPtr& empty :
         {YAGL::UniteCompounds({}), YAGL::SubtractCompounds(CompoundList{}, false)}) {
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->subpaths.empty());
    }
    // A missing operand counts as an empty one.
    const CompoundPtr meet = YAGL::IntersectCompounds({a, nullptr});
    ASSERT_NE(meet, nullptr);
    EXPECT_TRUE(meet->subpaths.empty());
    EXPECT_EQ(YAGL::SplitIntoRegions({a, nullptr}).size(), 1u);
    // Even-odd operands combine unchanged, so the overlap is a hole.
    EXPECT_FALSE(Covers(*both, 7500, 7500));
    EXPECT_TRUE(Covers(*both, 2500, 2500));
}

TEST(YAGLCompoundOperationsTest, CurvesComeBackOnTheOperandsCurves) {
    // A circle of radius 8000 cut by a square: the arcs that remain lie on the circle.
    const double r = 8000;
    const CompoundPtr result =
        YAGL::IntersectCompounds({Circle(0, 0, r), Square(-10000, -10000, 14000)});
    ASSERT_NE(result, nullptr);
    bool sawCurve = false;
    for (const YAGL::SubpathPtr& s : result->subpaths)
        for (auto it = YAGL::SegmentIterator::Begin(*s); it != YAGL::SegmentIterator::End(*s);
             ++it) {
            if (!it.IsCurve())
                continue;
            sawCurve = true;
            const YAGL::SubpathSegment g = it.Segment();
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                const double u = 1 - t;
                const double x = u * u * u * g.p0.x + 3 * u * u * t * g.c1.x +
                                 3 * u * t * t * g.c2.x + t * t * t * g.p1.x;
                const double y = u * u * u * g.p0.y + 3 * u * u * t * g.c1.y +
                                 3 * u * t * t * g.c2.y + t * t * t * g.p1.y;
                // The four-cubic circle itself strays from the true circle by 0.03 %.
                EXPECT_NEAR(std::hypot(x, y), r, 3e-4 * r);
            }
        }
    EXPECT_TRUE(sawCurve);
    EXPECT_TRUE(Covers(*result, 3000, 3000));
    EXPECT_FALSE(Covers(*result, 5000, 0));
    EXPECT_FALSE(Covers(*result, -7000, -7000));
}

TEST(YAGLCompoundOperationsTest, OffsetGrowsAndShrinks) {
    struct Case {
        const char* name;
        CompoundPtr operand;
        double distance;
        double area;
    } cases[] = {
        // Miter joins keep the square's corners: (10000 + 2 d)^2.
        {"grown by 20", Square(0, 0, 10000), 20, 10040.0 * 10040.0},
        {"shrunk by 10", Square(0, 0, 10000), -10, 9980.0 * 9980.0},
        // Shrinking a bar 4 high by 3 leaves nothing.
        {"bar shrunk away", Square(0, 0, 4), -3, 0},
        {"not finite", Square(0, 0, 10000), std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompoundPtr result = YAGL::OffsetCompound(c.operand, c.distance, 2, 10);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(Area(*result), c.area, 1e-6 * c.area + 1e-9);
    }
}

TEST(YAGLCompoundOperationsTest, StrokeOutline) {
    YAGL::StrokeParameters p;
    p.width = 2000;
    p.join = 2; // miter
    p.cap = 2;  // butt
    p.tolerance = 1;
    struct Case {
        const char* name;
        int32_t cleanup;
        double width;
        GMatrix matrix;
        double area;
        GMatrix residual;
    } cases[] = {
        // A closed square of side 10000 stroked 2000 wide: the ring between 12000 and 8000.
        {"cleaned through the map", 2, 2000, GMatrix(), 80e6, GMatrix()},
        {"straight into the compound", 0, 2000, GMatrix(), 80e6, GMatrix()},
        // Under a scale of 2 the outline comes in the scaled frame, nothing left over.
        {"scaled", 2, 2000, GMatrix(2, 0, 0, 2, 0, 0), 4 * 80e6, GMatrix()},
        // A quarter turn is left for the residual matrix.
        {"rotated", 2, 2000, GMatrix(0, 1, -1, 0, 0, 0), 80e6, GMatrix(0, 1, -1, 0, 0, 0)},
        {"width at half the tolerance", 2, 0.5, GMatrix(), 0, GMatrix()},
        {"width not a number", 2, std::nan(""), GMatrix(), 0, GMatrix()},
        {"singular matrix", 2, 2000, GMatrix(1, 1, 1, 1, 0, 0), 0, GMatrix()},
        // Half the width overflows in the stroke's frame.
        {"width overflowing under the matrix", 2, 1e300, GMatrix(1e10, 0, 0, 1e10, 0, 0), 0,
         GMatrix()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.cleanup = c.cleanup;
        p.width = c.width;
        GMatrix residual(7, 7, 7, 7, 7, 7);
        const CompoundPtr outline =
            YAGL::StrokeCompound(Square(0, 0, 10000), p, c.matrix, residual);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->fillRule, Compound::kNonZero);
        // Unclean outlines may overlap themselves at the joins, so only cleaned ones add up.
        if (c.cleanup > 1 || c.area == 0) {
            EXPECT_NEAR(Area(*outline), c.area, 1e-4 * c.area + 1e-9);
        }
        EXPECT_DOUBLE_EQ(residual.mA, c.residual.mA);
        EXPECT_DOUBLE_EQ(residual.mB, c.residual.mB);
        EXPECT_DOUBLE_EQ(residual.mC, c.residual.mC);
        EXPECT_DOUBLE_EQ(residual.mD, c.residual.mD);
        EXPECT_DOUBLE_EQ(residual.mE, 0);
        EXPECT_DOUBLE_EQ(residual.mF, 0);
        if (c.area > 0) {
            const double k = c.matrix.mA == 2 ? 2 : 1;
            for (const double x : {-900.0, 0.0, 900.0, 9100.0, 10900.0})
                EXPECT_TRUE(Covers(*outline, x * k, 5000 * k)) << x;
            // The miter corner, then just outside the ring on either side.
            EXPECT_TRUE(Covers(*outline, -990 * k, -990 * k));
            for (const double x : {-1100.0, 1100.0, 5000.0, 8900.0, 11100.0})
                EXPECT_FALSE(Covers(*outline, x * k, 5000 * k)) << x;
        }
    }
}

TEST(YAGLCompoundOperationsTest, StrokeTooFineToCleanUpIsRefused) {
    // A line 400 units long dashed every 0.01 units: 20000 dashes, more than the clean-up
    // through the map takes; without clean-up the same dashes are drawn (within the dash
    // engine's own bound per path).
    YAGL::SubpathBuilder builder;
    builder.MoveTo({0, 0});
    builder.LineTo({4e5, 0});
    auto line = std::make_shared<Compound>();
    line->subpaths.push_back(builder.End());
    YAGL::StrokeParameters p;
    p.width = 4;
    p.cap = 2;
    p.dashes = {10, 10};
    p.tolerance = 1;
    p.cleanup = 2;
    GMatrix residual;
    EXPECT_THROW(YAGL::StrokeCompound(line, p, GMatrix(), residual), std::length_error);
    p.cleanup = 0;
    EXPECT_EQ(YAGL::StrokeCompound(line, p, GMatrix(), residual)->subpaths.size(), 20000u);
}

TEST(YAGLCompoundOperationsTest, LongStrokesOfManySegmentsAreRefusedOnlyPastTheBound) {
    // Short segments a grid apart with round caps: the offset engine draws two sides and the
    // cubics of two half circles for each, at least six pieces. 2100 segments (4200 points)
    // stay well below the 2^15 pieces the map takes and are outlined, one contour each; 10000
    // segments pass the bound and are refused.
    const auto segments = [](int32_t count) {
        auto compound = std::make_shared<Compound>();
        for (int32_t i = 0; i < count; ++i) {
            const double x = (i % 100) * 1000.0, y = (i / 100) * 1000.0;
            YAGL::SubpathBuilder builder;
            builder.MoveTo({x, y});
            builder.LineTo({x + 300, y + 100});
            compound->subpaths.push_back(builder.End());
        }
        return compound;
    };
    YAGL::StrokeParameters p;
    p.width = 100;
    p.cap = 0;
    p.join = 0;
    p.tolerance = 1;
    p.cleanup = 2;
    GMatrix residual;
    const CompoundPtr outline = YAGL::StrokeCompound(segments(2100), p, GMatrix(), residual);
    EXPECT_EQ(outline->subpaths.size(), 2100u);
    EXPECT_THROW(YAGL::StrokeCompound(segments(10000), p, GMatrix(), residual), std::length_error);
}

// The map's fills found again by their covering objects give the outlines and results that
// fills made anew for every face give, bit for bit: strokes of many short segments doubling
// back on themselves, under round, bevel and miter joins, dashed, and the union and the regions
// of several overlapping operands with both fill rules.
// Both compounds alike, bit for bit.
void ExpectSameCompound(const CompoundPtr& a, const CompoundPtr& b) {
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->fillRule, b->fillRule);
    ASSERT_EQ(a->subpaths.size(), b->subpaths.size());
    for (size_t i = 0; i < a->subpaths.size(); ++i) {
        const YAGL::Subpath &s = *a->subpaths[i], &t = *b->subpaths[i];
        EXPECT_EQ(s.closed, t.closed) << "contour " << i;
        EXPECT_EQ(s.curveRuns, t.curveRuns) << "contour " << i;
        ASSERT_EQ(s.points.size(), t.points.size()) << "contour " << i;
        for (size_t k = 0; k < s.points.size(); ++k) {
            EXPECT_EQ(s.points[k].x, t.points[k].x) << "contour " << i << " point " << k;
            EXPECT_EQ(s.points[k].y, t.points[k].y) << "contour " << i << " point " << k;
        }
    }
}

TEST(YAGLCompoundOperationsTest, KnownFillsGiveTheSameResults) {
    // A wandering polyline of steps a tenth of its half width, turning back every few steps.
    const auto hairpins = [](int32_t points, uint32_t seed) {
        YAGL::SubpathBuilder builder;
        double x = 0, y = 0, angle = 0;
        builder.MoveTo({x, y});
        for (int32_t i = 1; i < points; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double turn = double(seed >> 8) / double(1u << 24) - 0.5;
            angle += i % 7 == 0 ? 3.0 + turn * 0.2 : turn * 0.8;
            x += 64 * std::cos(angle);
            y += 64 * std::sin(angle);
            builder.LineTo({x, y});
        }
        auto compound = std::make_shared<Compound>();
        compound->subpaths.push_back(builder.End());
        compound->fillRule = Compound::kNonZero;
        return compound;
    };
    struct Case {
        std::string name;
        CompoundPtr path;
        int32_t join;
        int32_t cap;
        std::vector<double> dashes;
    };
    std::vector<Case> cases;
    for (const int32_t join : {0, 1, 2})
        cases.push_back({"hairpins join " + std::to_string(join), hairpins(300, 7u), join, 0, {}});
    cases.push_back({"hairpins butt caps", hairpins(160, 11u), 0, 2, {}});
    cases.push_back({"hairpins dashed", hairpins(200, 5u), 0, 0, {900, 300}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YAGL::StrokeParameters p;
        p.width = 1270;
        p.join = c.join;
        p.cap = c.cap;
        p.dashes = c.dashes;
        p.tolerance = 1;
        p.cleanup = 2;
        GMatrix residual;
        GeoMapper::TMultiFillPoolFactory::SetKnownFills(false);
        const CompoundPtr anew = YAGL::StrokeCompound(c.path, p, GMatrix(), residual);
        GeoMapper::TMultiFillPoolFactory::SetKnownFills(true);
        const CompoundPtr known = YAGL::StrokeCompound(c.path, p, GMatrix(), residual);
        ASSERT_FALSE(known->subpaths.empty());
        ExpectSameCompound(known, anew);
    }
    for (const int32_t rule : {Compound::kEvenOdd, Compound::kNonZero}) {
        SCOPED_TRACE("union, rule " + std::to_string(rule));
        CompoundList operands;
        for (int32_t i = 0; i < 6; ++i) {
            operands.push_back(Square(i * 700.0, (i % 3) * 500.0, 1500, rule));
            operands.push_back(Circle(i * 900.0 + 400, 800, 650));
        }
        GeoMapper::TMultiFillPoolFactory::SetKnownFills(false);
        const CompoundPtr anew = YAGL::UniteCompounds(operands);
        const CompoundList regionsAnew = YAGL::SplitIntoRegions(operands);
        GeoMapper::TMultiFillPoolFactory::SetKnownFills(true);
        ExpectSameCompound(YAGL::UniteCompounds(operands), anew);
        const CompoundList regions = YAGL::SplitIntoRegions(operands);
        ASSERT_EQ(regions.size(), regionsAnew.size());
        EXPECT_GT(regions.size(), operands.size());
        for (size_t i = 0; i < regions.size(); ++i) {
            SCOPED_TRACE("region " + std::to_string(i));
            ExpectSameCompound(regions[i], regionsAnew[i]);
        }
    }
}

// A near-circle of the given sides around the origin, its radius wandering by about a side's
// length, turned by a fraction of a side.
CompoundPtr WanderingCircle(int32_t sides, double radius, double turn, uint32_t seed) {
    const double side = 2 * M_PI * radius / double(sides);
    YAGL::SubpathBuilder builder;
    for (int32_t i = 0; i < sides; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double r = radius + side * (double(seed >> 8) / double(1u << 23) - 1);
        const double a = (double(i) + turn) * 2 * M_PI / double(sides);
        const YAGL::Point p{std::round(r * std::cos(a)), std::round(r * std::sin(a))};
        if (i == 0)
            builder.MoveTo(p);
        else
            builder.LineTo(p);
    }
    auto compound = std::make_shared<Compound>();
    compound->subpaths.push_back(builder.Close());
    return compound;
}

TEST(YAGLCompoundOperationsTest, ShortHoleSplitsGiveTheSameResults) {
    // Two near-circles whose sides cross one or two of the other's: what lies outside the
    // intersection is many slivers along one long ring around it, which the simplification cuts
    // off one by one, the sliver or the ring being the shorter part; their union shrunk by a side
    // leaves many small loops along its outline, which the narrow-region edits cut off likewise.
    struct Case {
        const char* name;
        int32_t sides;
        double turn;
    };
    const Case cases[] = {
        {"300 sides", 300, 0.37}, {"2000 sides", 2000, 0.37}, {"2000 sides, half turn", 2000, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompoundPtr a = WanderingCircle(c.sides, 1.0e6, 0, 7);
        const CompoundPtr b = WanderingCircle(c.sides, 1.0e6, c.turn, 11);
        const auto run = [&](bool shortSplits) {
            GeoMapper::TGraph::SetShortHoleSplits(shortSplits);
            const CompoundPtr united = YAGL::UniteCompounds({a, b});
            CompoundList results{YAGL::IntersectCompounds({a, b}), united,
                                 YAGL::SubtractCompounds(a, {b}),
                                 YAGL::OffsetCompound(united, -2 * M_PI * 1.0e6 / c.sides, 0, 10)};
            GeoMapper::TGraph::SetShortHoleSplits(true);
            return results;
        };
        const CompoundList whole = run(false);
        const CompoundList shorter = run(true);
        ASSERT_EQ(whole.size(), shorter.size());
        for (size_t i = 0; i < whole.size(); ++i) {
            SCOPED_TRACE("operation " + std::to_string(i));
            ASSERT_FALSE(shorter[i]->subpaths.empty());
            ExpectSameCompound(shorter[i], whole[i]);
        }
    }
}

// A closed polygon of the given corners at random in a square of the given size, crossing itself
// at will, of either fill rule.
CompoundPtr RandomPolygon(std::mt19937& rng, int32_t corners, int32_t size) {
    YAGL::SubpathBuilder builder;
    for (int32_t i = 0; i < corners; ++i) {
        const YAGL::Point p{double(int32_t(rng() % uint32_t(size))),
                            double(int32_t(rng() % uint32_t(size)))};
        if (i == 0)
            builder.MoveTo(p);
        else
            builder.LineTo(p);
    }
    auto compound = std::make_shared<Compound>();
    compound->subpaths.push_back(builder.Close());
    compound->fillRule = rng() % 2 ? Compound::kEvenOdd : Compound::kNonZero;
    return compound;
}

TEST(YAGLCompoundOperationsTest, ReferencePathsGiveTheSameRandomResults) {
    // Random polygons crossing themselves and near-circles crossing each other's sides, through
    // union, intersection, difference, regions, growth and shrinking: each of the map's reference
    // paths gives the same compounds, bit for bit, as its default.
    struct Switch {
        const char* name;
        void (*set)(bool);
    };
    const Switch switches[] = {
        {"short hole splits", &GeoMapper::TGraph::SetShortHoleSplits},
        {"inner segments from the chain",
         &GeoMapper::TBoundarySegmentWalker::SetInnerSegmentsFromChain},
        {"perimeter bounds", &GeoMapper::SetSmallRegionPerimeterBounds},
        {"failed bridges listed on failure", &GeoMapper::SetFailedBridgesListedOnFailure},
        {"small region stacks kept", &GeoMapper::SetSmallRegionStacksKept},
        {"quiet exits kept", &GeoMapper::TMapBuilder::SetQuietExitsKept},
        {"run openings on their pixel", &GeoMapper::TSnapEventQueue::SetRunOpeningsOnPixel},
        {"quiet top exits in integers", &GeoMapper::TMapBuilder::SetQuietTopExitsInIntegers},
        {"quiet exits tested once", &GeoMapper::TMapBuilder::SetQuietExitsTestedOnce},
        {"quiet exits taken now", &GeoMapper::TMapBuilder::SetQuietExitsTakenNow},
        {"quiet exit points deferred", &GeoMapper::TMapBuilder::SetQuietExitPointsDeferred},
        {"quiet closes rescheduled once", &GeoMapper::TMapBuilder::SetQuietClosesRescheduledOnce},
        {"quiet exits from the step", &GeoMapper::TMapBuilder::SetQuietExitsFromTheStep},
        {"quiet closes refused by the row", &GeoMapper::TMapBuilder::SetQuietClosesRefusedByTheRow},
        {"pixel closes without tests", &GeoMapper::TMapBuilder::SetPixelClosesWithoutTests},
        {"side tests screened", &GeoMapper::TMapBuilder::SetSideTestsScreened},
        {"side crossings from the steps", &GeoMapper::TMapBuilder::SetSideCrossingsFromTheSteps},
        {"quiet steps from the opening", &GeoMapper::TMapBuilder::SetQuietStepsFromTheOpening},
        {"closings refused first", &GeoMapper::TSnapEventQueue::SetClosingsRefusedFirst},
        {"close now checks once", &GeoMapper::TSnapEventQueue::SetCloseNowChecksOnce},
        {"row look ended early", &GeoMapper::TSnapEventQueue::SetRowLookEndedEarly},
        {"quiet vertices direct", &GeoMapper::TSnapEventQueue::SetQuietVerticesDirect},
        {"leads by chain slopes", &GeoMapper::TSnapEventQueue::SetLeadsByChainSlopes},
        {"slots only where cancelled", &GeoMapper::TSnapEventQueue::SetSlotsOnlyWhereCancelled},
        {"pixel order in entries", &GeoMapper::TSnapEventQueue::SetPixelOrderInEntries},
        {"run openings before their end", &GeoMapper::TSnapEventQueue::SetRunOpeningsBeforeEnd},
        {"run openings step up", &GeoMapper::TSnapEventQueue::SetRunOpeningsStepUp},
        {"key run points kept", &GeoMapper::TMapBuilder::SetKeyRunPointsKept},
        {"run points marked when found", &GeoMapper::TMapBuilder::SetRunPointsMarkedWhenFound},
        {"leftward cells unset", &GeoMapper::TMapBuilder::SetLeftwardCellsUnset},
        {"quiet vertices from the step", &GeoMapper::TSnapEventQueue::SetQuietVerticesFromTheStep},
        {"kinds fixed by heap", &GeoMapper::TSnapEventQueue::SetKindsFixedByHeap},
        {"lone entries direct", &GeoMapper::TSnapEventHeap::SetLoneEntriesDirect},
        {"next opening by entries", &GeoMapper::TSnapEventQueue::SetNextOpeningByEntries},
        {"quiet passes checked", &GeoMapper::TMapBuilder::SetQuietPassesChecked},
        {"crossings in integers", &GeoMapper::TSnapEventQueue::SetCrossingsInIntegers},
        {"steps built together", &CurveApprox::TInputEngine::SetStepsBuiltTogether},
        {"steps in limit unclamped", &CurveApprox::TInputEngine::SetStepsInLimitUnclamped},
        {"reversed steps in place", &CurveApprox::TInputEngine::SetReversedStepsInPlace},
        {"bounds inline", &CurveApprox::TInputEngine::SetBoundsInline},
        {"runs extended in a loop", &GeoMapper::Input::TPathBuilder::SetRunsExtendedInLoop},
        {"runs extended by keys", &GeoMapper::Input::TPathBuilder::SetRunsExtendedByKeys},
        {"runs copied as bytes", &GeoMapper::Input::TChainData::SetRunsCopiedAsBytes},
        {"backward runs in chunks", &GeoMapper::Input::TChainData::SetBackwardRunsInChunks},
        {"axes in pairs", &CurveApprox::TInputEngine::SetAxesInPairs},
        {"chained points copied in", &CurveApprox::TCurveStore::SetChainedPointsCopiedIn},
        {"value before the start once", &ADT::SetValueBeforeStartOnce},
        {"apart neighbours inline", &GeoMapper::TMapBuilder::SetApartNeighboursInline},
        {"apart by kept columns", &GeoMapper::TMapBuilder::SetApartByKeptColumns},
        {"lone tops passed direct", &GeoMapper::TMapBuilder::SetLoneTopsPassedDirect},
        {"plain pairs by known keys", &GeoMapper::TMapBuilder::SetPlainPairsByKnownKeys},
        {"plain pass per setting", &GeoMapper::TMapBuilder::SetPlainPassPerSetting},
        {"plain edges left open", &GeoMapper::TMapBuilder::SetPlainEdgesLeftOpen},
        {"chain ends handed over", &GeoMapper::TMapBuilder::SetChainEndsHandedOver},
        {"crossings swapped", &GeoMapper::TMapBuilder::SetCrossingsSwapped},
        {"fill room made at once", &GeoMapper::TMultiFillPoolFactory::SetRoomMadeAtOnce},
        {"fill kinds by virtual calls", &GeoMapper::TFill::SetKindsByVirtualCalls},
        {"tagged lines in place", &CurveApprox::TOutputEngine::SetTaggedLinesInPlace},
        {"run steps from neighbours", &CurveApprox::TOutputEngine::SetRunStepsFromNeighbours},
        {"boundary rows batched", &GeoMapper::SetBoundaryRowsBatched},
        {"boundary inner runs copied", &GeoMapper::SetBoundaryInnerRunsCopied},
        {"boundary rows unset", &GeoMapper::SetBoundaryRowsUnset},
        {"strip projections kept", &GeoMapper::SetStripProjectionsKept},
        {"strip projections in integers", &GeoMapper::TSegmentProjection::SetIntegerSteps},
        {"narrow segments in place", &GeoMapper::SetNarrowSegmentsInPlace},
        {"narrow turns across edge ends", &GeoMapper::SetNarrowCrossEdgeTurns},
        {"narrow far corners passed", &GeoMapper::SetNarrowFarCornersPassed},
        {"narrow box misses counted", &GeoMapper::SetNarrowMissesCounted},
        {"narrow index buffers kept", &GeoMapper::SetNarrowIndexBuffersKept},
        {"narrow segments overwritten", &GeoMapper::SetNarrowSegmentsOverwritten},
        {"narrow corners from the walk's steps", &GeoMapper::SetNarrowCornersFromSteps},
        {"narrow corner's own steps meet its box", &GeoMapper::SetNarrowOwnStepsMeet},
        {"narrow region walk taken inline", &GeoMapper::SetNarrowWalkInline},
        {"narrow region walk by chain runs", &GeoMapper::SetNarrowWalkByRuns},
        {"narrow bridge ends screened", &GeoMapper::SetNarrowBridgeEndsScreened},
        {"narrow trees kept across attempts", &GeoMapper::SetNarrowTreesKept},
        {"convex turns from kept approximations", &GeoMapper::SetConvexKeptApproximations},
        {"measure doubles kept", &GeoMapper::SetMeasureDoublesKept},
        {"measure runs walked", &GeoMapper::SetMeasureRunsWalked},
        {"refill windings only between", &GeoMapper::TGraph::SetRefillWindingsOnlyBetween},
        {"sample values read together", &GeoMapper::SetSampleValuesTogether},
        {"off-chain values walked alone", &GeoMapper::SetOffChainValuesWalkedAlone},
        {"sample windows inside at once", &GeoMapper::SetSampleWindowsInsideAtOnce},
        {"continuations screened by chains", &GeoMapper::SetContinuationsScreenedByChains},
        {"own crossing steps witnessed", &CurveApprox::TIntersectionEngine::SetOwnStepsWitnessed},
        {"current crossing entries kept", &CurveApprox::TIntersectionEngine::SetCurrentEntriesKept},
        {"crossing steps from the entries", &CurveApprox::TIntersectionEngine::SetStepsFromEntries},
        {"crossing sources read once", &CurveApprox::TIntersectionEngine::SetSourcesReadOnce},
        {"crossing own windows kept", &CurveApprox::TIntersectionEngine::SetOwnWindowsKept},
        {"sample segments only where read", &GeoMapper::SetSegmentsOnlyWhereRead},
        {"differences in place", &ADT::TBernsteinPolynomial::SetDifferencesInPlace},
        {"binomials at compile time", &ADT::TBernsteinPolynomial::SetBinomialsAtCompileTime},
        {"fixed-degree products", &ADT::TBernsteinPolynomial::SetFixedDegreeProducts},
        {"fixed-degree values", &ADT::TBernsteinPolynomial::SetFixedDegreeValues},
        {"fixed-degree raises", &ADT::TBernsteinPolynomial::SetFixedDegreeRaises},
        {"root search weights kept", &ADT::TBernsteinPolynomial::SetRootSearchWeightsKept},
        {"root search values paired", &ADT::TBernsteinPolynomial::SetRootSearchValuesPaired},
        {"root list kept", &ADT::SetRootListKept},
        {"cubic equations in one pass", &ADT::SetCubicEquationsInOnePass},
        {"cubic equations in pairs", &ADT::SetCubicEquationsInPairs},
        {"tree links on rotation", &ADT::TAVLTreeSwitches::SetLinksOnRotation},
        {"tree's own pool inline", &ADT::TAVLTreeSwitches::SetOwnPoolInline},
        {"lone key closes direct", &GeoMapper::TMapBuilder::SetLoneKeyClosesDirect},
        {"fan links inline", &GeoMapper::TActive2List::SetLinksInline},
        {"quiet pixels recycled", &GeoMapper::TMapBuilder::SetQuietPixelsRecycled},
        {"right cells deferred", &GeoMapper::TActive2List::SetRightCellsDeferred}};
    std::mt19937 rng(20270102);
    for (int32_t seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CompoundList operands;
        if (seed % 3 == 2) {
            const int32_t sides = 40 + int32_t(rng() % 200);
            operands = {WanderingCircle(sides, 1.0e4, 0, rng()),
                        WanderingCircle(sides, 1.0e4, double(rng() % 100) / 100, rng())};
        } else {
            for (int32_t k = 0; k < 3; ++k)
                operands.push_back(RandomPolygon(rng, 5 + int32_t(rng() % 30), 1000));
        }
        const double distance = 1 + double(rng() % 40);
        const int32_t join = int32_t(rng() % 4);
        const auto run = [&]() {
            CompoundList results{YAGL::UniteCompounds(operands), YAGL::IntersectCompounds(operands),
                                 YAGL::SubtractCompounds(operands[0], {operands[1]}),
                                 YAGL::NormalizeCompound(operands[0])};
            const CompoundPtr united = results[0];
            results.push_back(YAGL::OffsetCompound(united, distance, join, 10));
            results.push_back(YAGL::OffsetCompound(united, -distance, join, 10));
            results.push_back(YAGL::OffsetCompound(operands[1], -distance / 2, join, 10, false));
            for (const CompoundPtr& region : YAGL::SplitIntoRegions(operands))
                results.push_back(region);
            return results;
        };
        const CompoundList defaults = run();
        for (const Switch& sw : switches) {
            SCOPED_TRACE(sw.name);
            sw.set(false);
            const CompoundList reference = run();
            sw.set(true);
            ASSERT_EQ(reference.size(), defaults.size());
            for (size_t i = 0; i < defaults.size(); ++i) {
                SCOPED_TRACE("result " + std::to_string(i));
                ExpectSameCompound(defaults[i], reference[i]);
            }
        }
    }
}

// Put between two corners of an outline: the next three corners are a cubic's control points
// and end.
constexpr double kCubicNext = -1e300;

// A compound of closed contours, each a list of corners as x, y pairs.
CompoundPtr Outlines(const std::vector<std::vector<double>>& contours,
                     int32_t rule = Compound::kNonZero) {
    auto compound = std::make_shared<Compound>();
    for (const std::vector<double>& xy : contours) {
        YAGL::SubpathBuilder builder;
        builder.MoveTo({xy[0], xy[1]});
        for (size_t i = 2; i + 1 < xy.size(); i += 2) {
            if (xy[i] == kCubicNext && i + 6 < xy.size()) {
                builder.CurveTo({xy[i + 1], xy[i + 2]}, {xy[i + 3], xy[i + 4]},
                                {xy[i + 5], xy[i + 6]});
                i += 5;
            } else {
                builder.LineTo({xy[i], xy[i + 1]});
            }
        }
        compound->subpaths.push_back(builder.Close());
    }
    compound->fillRule = rule;
    return compound;
}

// A ring of two circles around (cx, cy), the inner one of half the radius, even-odd.
CompoundPtr Ring(double cx, double cy, double r) {
    auto ring = std::make_shared<Compound>(
        *YAGL::CombineCompounds({Circle(cx, cy, r), Circle(cx, cy, r / 2)}));
    ring->fillRule = Compound::kEvenOdd;
    return ring;
}

TEST(YAGLCompoundOperationsTest, ContoursComeInTheOrderTheMapLeavesThem) {
    // Results list their contours in an order of the map's own making, which is part of the
    // result: a region's holes come as its hole list has them (by their lowest points from the
    // top down), and a normalised compound's contours as the result graph's edge list has them
    // (by their highest points from the top down), each starting where its walk starts. The
    // second sweep passes most pixels of these curves without their sides (quiet pixels), whose
    // steps move pieces to the head of the edge list and holes to the head of theirs; a change of
    // either order, or of the edge a walk starts on, moves the contours below. Where pieces whose
    // sides end up alike are removed after the sweep, in the edge list's order, the regions they
    // join keep the start of one of them: the crossing pair's outline starts where it does
    // because of that order.
    const CompoundPtr a = Ring(0, 0, 40000), b = Ring(25000, 10000, 40000);
    auto circles = std::make_shared<Compound>(*YAGL::CombineCompounds(
        {Circle(0, 0, 20000), Circle(50000, -15000, 15000), Circle(-50000, 30000, 12000)}));
    circles->fillRule = Compound::kEvenOdd;
    const CompoundPtr crossing = Outlines({{369, 298, 359, 576, 794, 543, 455, 783, 361, 125, 85,
                                            966, 880, 876, 146, 171, 210, 495}});
    const CompoundPtr crossed =
        Outlines({{317, 166, 528, 966, 371, 382, 530, 206, 660, 690, 316, 937, 933, 985}});
    struct Contour {
        size_t points;
        YAGL::Point first;
    };
    struct Case {
        const char* name;
        CompoundPtr result;
        std::vector<Contour> contours;
    } cases[] = {
        // The outline, then the two crescents and the holes' overlap.
        {"united rings",
         YAGL::UniteCompounds({a, b}),
         {{19, {-1489.0320616345318, 39972.797878213125}},
          {13, {45000, 10000}},
          {13, {20000, 0}},
          {13, {-15000, 10000}}}},
        {"circles apart",
         YAGL::NormalizeCompound(circles),
         {{13, {-38000, 30000}}, {13, {20000, 0}}, {13, {65000, -15000}}}},
        {"rings taken even-odd",
         YAGL::NormalizeCompound(YAGL::CombineCompounds({a, b})),
         {{25, {0, 40000}},
          {25, {-1489.0320616345318, 39972.797878213125}},
          {25, {25000, 30000}},
          {25, {0, 20000}}}},
        {"crossing pair united",
         YAGL::UniteCompounds({crossing, crossed}),
         {{35, {330.91626641050271, 938.16042267050909}},
          {4, {474.99711019452081, 768.84275384458692}},
          {5, {366.93753187914433, 355.33661375978875}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.result, nullptr);
        ASSERT_EQ(c.result->subpaths.size(), c.contours.size());
        for (size_t i = 0; i < c.contours.size(); ++i) {
            SCOPED_TRACE("contour " + std::to_string(i));
            const YAGL::SubpathPtr& s = c.result->subpaths[i];
            ASSERT_EQ(s->points.size(), c.contours[i].points);
            // A contour's start is one of its corners, far from any other corner it could have.
            EXPECT_NEAR(s->points.front().x, c.contours[i].first.x, 1e-6);
            EXPECT_NEAR(s->points.front().y, c.contours[i].first.y, 1e-6);
        }
    }
}

TEST(YAGLCompoundOperationsTest, SweepShortcutsGiveTheGeneralPathsResults) {
    // Inputs where the sweeps' shortcuts meet their edge cases: corners of collinear and repeated
    // points, vertical and level runs, many vertices on one row at equal columns, contours that
    // double back on themselves, contours starting inside a monotone run, coordinates at the
    // limit the map clamps to and beyond it, and curves (which switch on the narrow-passage
    // edits) touching, crossing nearly parallel and pinched to narrow necks. Union, intersection,
    // difference, normalisation, growth, shrinking and the regions must come out bit for bit as
    // each general path gives them, and as all of them together give them.
    struct Switch {
        const char* name;
        void (*set)(bool);
    };
    const Switch switches[] = {
        {"grid turns of narrow passages", &GeoMapper::SetNarrowGridTurns},
        {"lone corners of narrow passages", &GeoMapper::SetNarrowLoneCornerBoxes},
        {"strip ranges kept", &GeoMapper::SetStripRangesKept},
        {"failed bridges listed on failure", &GeoMapper::SetFailedBridgesListedOnFailure},
        {"small region stacks kept", &GeoMapper::SetSmallRegionStacksKept},
        {"grid turns of convex regions", &GeoMapper::SetConvexGridTurns},
        {"openings by column", &GeoMapper::TSnapEventQueue::SetOpeningsByColumn},
        {"run point scheduling", &GeoMapper::TSnapEventQueue::SetRunPointScheduling},
        {"lone tops in place", &GeoMapper::TSweepEventQueue::SetLoneTopsInPlace},
        {"held quiet closes", &GeoMapper::TSnapEventQueue::SetHeldQuietCloses},
        {"vector products in place", &ADT::SetVectorProductsInPlace},
        {"shared elevation", &ADT::TBernsteinPolynomial::SetSharedElevation},
        {"steps extended in place", &CurveApprox::TOutputEngine::SetStepsExtendedInPlace},
        {"direct path steps", &CurveApprox::TInputEngine::SetDirectPathSteps},
        {"steps stored in runs", &CurveApprox::TInputEngine::SetStepsStoredInRuns},
        {"steps built together", &CurveApprox::TInputEngine::SetStepsBuiltTogether},
        {"steps in limit unclamped", &CurveApprox::TInputEngine::SetStepsInLimitUnclamped},
        {"reversed steps in place", &CurveApprox::TInputEngine::SetReversedStepsInPlace},
        {"bounds inline", &CurveApprox::TInputEngine::SetBoundsInline},
        {"runs extended in a loop", &GeoMapper::Input::TPathBuilder::SetRunsExtendedInLoop},
        {"runs extended by keys", &GeoMapper::Input::TPathBuilder::SetRunsExtendedByKeys},
        {"runs copied as bytes", &GeoMapper::Input::TChainData::SetRunsCopiedAsBytes},
        {"backward runs in chunks", &GeoMapper::Input::TChainData::SetBackwardRunsInChunks},
        {"axes in pairs", &CurveApprox::TInputEngine::SetAxesInPairs},
        {"chained points copied in", &CurveApprox::TCurveStore::SetChainedPointsCopiedIn},
        {"grid sample parameters", &GeoMapper::SetGridSampleParameters},
        {"sample values read together", &GeoMapper::SetSampleValuesTogether},
        {"off-chain values walked alone", &GeoMapper::SetOffChainValuesWalkedAlone},
        {"sample windows inside at once", &GeoMapper::SetSampleWindowsInsideAtOnce},
        {"continuations screened by chains", &GeoMapper::SetContinuationsScreenedByChains},
        {"one-word quotients", &GeoMapper::SetOneWordQuotients},
        {"word side comparisons", &GeoMapper::TSweepPosition::SetWordSideComparisons},
        {"leftward cells deferred", &GeoMapper::TActive2List::SetLeftwardCellsDeferred},
        {"quiet exits kept", &GeoMapper::TMapBuilder::SetQuietExitsKept},
        {"run openings on their pixel", &GeoMapper::TSnapEventQueue::SetRunOpeningsOnPixel},
        {"quiet top exits in integers", &GeoMapper::TMapBuilder::SetQuietTopExitsInIntegers},
        {"quiet exits tested once", &GeoMapper::TMapBuilder::SetQuietExitsTestedOnce},
        {"quiet exits taken now", &GeoMapper::TMapBuilder::SetQuietExitsTakenNow},
        {"quiet exit points deferred", &GeoMapper::TMapBuilder::SetQuietExitPointsDeferred},
        {"quiet closes rescheduled once", &GeoMapper::TMapBuilder::SetQuietClosesRescheduledOnce},
        {"quiet exits from the step", &GeoMapper::TMapBuilder::SetQuietExitsFromTheStep},
        {"quiet closes refused by the row", &GeoMapper::TMapBuilder::SetQuietClosesRefusedByTheRow},
        {"pixel closes without tests", &GeoMapper::TMapBuilder::SetPixelClosesWithoutTests},
        {"side tests screened", &GeoMapper::TMapBuilder::SetSideTestsScreened},
        {"side crossings from the steps", &GeoMapper::TMapBuilder::SetSideCrossingsFromTheSteps},
        {"quiet steps from the opening", &GeoMapper::TMapBuilder::SetQuietStepsFromTheOpening},
        {"closings refused first", &GeoMapper::TSnapEventQueue::SetClosingsRefusedFirst},
        {"close now checks once", &GeoMapper::TSnapEventQueue::SetCloseNowChecksOnce},
        {"row look ended early", &GeoMapper::TSnapEventQueue::SetRowLookEndedEarly},
        {"quiet vertices direct", &GeoMapper::TSnapEventQueue::SetQuietVerticesDirect},
        {"leads by chain slopes", &GeoMapper::TSnapEventQueue::SetLeadsByChainSlopes},
        {"slots only where cancelled", &GeoMapper::TSnapEventQueue::SetSlotsOnlyWhereCancelled},
        {"pixel order in entries", &GeoMapper::TSnapEventQueue::SetPixelOrderInEntries},
        {"run openings before their end", &GeoMapper::TSnapEventQueue::SetRunOpeningsBeforeEnd},
        {"run openings step up", &GeoMapper::TSnapEventQueue::SetRunOpeningsStepUp},
        {"key run points kept", &GeoMapper::TMapBuilder::SetKeyRunPointsKept},
        {"run points marked when found", &GeoMapper::TMapBuilder::SetRunPointsMarkedWhenFound},
        {"leftward cells unset", &GeoMapper::TMapBuilder::SetLeftwardCellsUnset},
        {"quiet vertices from the step", &GeoMapper::TSnapEventQueue::SetQuietVerticesFromTheStep},
        {"kinds fixed by heap", &GeoMapper::TSnapEventQueue::SetKindsFixedByHeap},
        {"lone entries direct", &GeoMapper::TSnapEventHeap::SetLoneEntriesDirect},
        {"next opening by entries", &GeoMapper::TSnapEventQueue::SetNextOpeningByEntries},
        {"quiet passes checked", &GeoMapper::TMapBuilder::SetQuietPassesChecked},
        {"crossings in integers", &GeoMapper::TSnapEventQueue::SetCrossingsInIntegers},
        {"value before the start once", &ADT::SetValueBeforeStartOnce},
        {"apart neighbours inline", &GeoMapper::TMapBuilder::SetApartNeighboursInline},
        {"apart by kept columns", &GeoMapper::TMapBuilder::SetApartByKeptColumns},
        {"lone tops passed direct", &GeoMapper::TMapBuilder::SetLoneTopsPassedDirect},
        {"plain pairs by known keys", &GeoMapper::TMapBuilder::SetPlainPairsByKnownKeys},
        {"plain pass per setting", &GeoMapper::TMapBuilder::SetPlainPassPerSetting},
        {"plain edges left open", &GeoMapper::TMapBuilder::SetPlainEdgesLeftOpen},
        {"chain ends handed over", &GeoMapper::TMapBuilder::SetChainEndsHandedOver},
        {"crossings swapped", &GeoMapper::TMapBuilder::SetCrossingsSwapped},
        {"fill room made at once", &GeoMapper::TMultiFillPoolFactory::SetRoomMadeAtOnce},
        {"fill kinds by virtual calls", &GeoMapper::TFill::SetKindsByVirtualCalls},
        {"tagged lines in place", &CurveApprox::TOutputEngine::SetTaggedLinesInPlace},
        {"run steps from neighbours", &CurveApprox::TOutputEngine::SetRunStepsFromNeighbours},
        {"boundary rows batched", &GeoMapper::SetBoundaryRowsBatched},
        {"boundary inner runs copied", &GeoMapper::SetBoundaryInnerRunsCopied},
        {"boundary rows unset", &GeoMapper::SetBoundaryRowsUnset},
        {"strip projections kept", &GeoMapper::SetStripProjectionsKept},
        {"strip projections in integers", &GeoMapper::TSegmentProjection::SetIntegerSteps},
        {"narrow segments in place", &GeoMapper::SetNarrowSegmentsInPlace},
        {"narrow turns across edge ends", &GeoMapper::SetNarrowCrossEdgeTurns},
        {"narrow far corners passed", &GeoMapper::SetNarrowFarCornersPassed},
        {"narrow box misses counted", &GeoMapper::SetNarrowMissesCounted},
        {"narrow index buffers kept", &GeoMapper::SetNarrowIndexBuffersKept},
        {"narrow segments overwritten", &GeoMapper::SetNarrowSegmentsOverwritten},
        {"narrow corners from the walk's steps", &GeoMapper::SetNarrowCornersFromSteps},
        {"narrow corner's own steps meet its box", &GeoMapper::SetNarrowOwnStepsMeet},
        {"narrow region walk taken inline", &GeoMapper::SetNarrowWalkInline},
        {"narrow region walk by chain runs", &GeoMapper::SetNarrowWalkByRuns},
        {"narrow bridge ends screened", &GeoMapper::SetNarrowBridgeEndsScreened},
        {"narrow trees kept across attempts", &GeoMapper::SetNarrowTreesKept},
        {"convex turns from kept approximations", &GeoMapper::SetConvexKeptApproximations},
        {"measure doubles kept", &GeoMapper::SetMeasureDoublesKept},
        {"measure runs walked", &GeoMapper::SetMeasureRunsWalked},
        {"refill windings only between", &GeoMapper::TGraph::SetRefillWindingsOnlyBetween},
        {"own crossing steps witnessed", &CurveApprox::TIntersectionEngine::SetOwnStepsWitnessed},
        {"current crossing entries kept", &CurveApprox::TIntersectionEngine::SetCurrentEntriesKept},
        {"crossing steps from the entries", &CurveApprox::TIntersectionEngine::SetStepsFromEntries},
        {"crossing sources read once", &CurveApprox::TIntersectionEngine::SetSourcesReadOnce},
        {"crossing own windows kept", &CurveApprox::TIntersectionEngine::SetOwnWindowsKept},
        {"sample segments only where read", &GeoMapper::SetSegmentsOnlyWhereRead},
        {"differences in place", &ADT::TBernsteinPolynomial::SetDifferencesInPlace},
        {"binomials at compile time", &ADT::TBernsteinPolynomial::SetBinomialsAtCompileTime},
        {"fixed-degree products", &ADT::TBernsteinPolynomial::SetFixedDegreeProducts},
        {"fixed-degree values", &ADT::TBernsteinPolynomial::SetFixedDegreeValues},
        {"fixed-degree raises", &ADT::TBernsteinPolynomial::SetFixedDegreeRaises},
        {"root search weights kept", &ADT::TBernsteinPolynomial::SetRootSearchWeightsKept},
        {"root search values paired", &ADT::TBernsteinPolynomial::SetRootSearchValuesPaired},
        {"root list kept", &ADT::SetRootListKept},
        {"cubic equations in one pass", &ADT::SetCubicEquationsInOnePass},
        {"cubic equations in pairs", &ADT::SetCubicEquationsInPairs},
        {"tree links on rotation", &ADT::TAVLTreeSwitches::SetLinksOnRotation},
        {"tree's own pool inline", &ADT::TAVLTreeSwitches::SetOwnPoolInline},
        {"lone key closes direct", &GeoMapper::TMapBuilder::SetLoneKeyClosesDirect},
        {"fan links inline", &GeoMapper::TActive2List::SetLinksInline},
        {"quiet pixels recycled", &GeoMapper::TMapBuilder::SetQuietPixelsRecycled},
        {"right cells deferred", &GeoMapper::TActive2List::SetRightCellsDeferred}};
    const double limit = YAGL::kFeedLimit;
    // A round glyph with a hole, like an "o", filled even-odd.
    const auto ring = [](double cx, double cy, double outer, double inner) {
        auto compound = std::make_shared<Compound>();
        compound->subpaths = {Circle(cx, cy, outer)->subpaths[0],
                              Circle(cx, cy, inner)->subpaths[0]};
        return CompoundPtr(compound);
    };
    struct Case {
        const char* name;
        CompoundList operands;
        double distance;
    };
    const std::vector<Case> cases = {
        {"collinear and repeated corners",
         {Outlines({{0,   0,   300, 0,   300, 0,   600, 0,   900, 0,   900, 450,
                     900, 900, 900, 900, 450, 900, 0,   900, 0,   450, 0,   450}}),
          Outlines({{300, 0, 600, 0, 1200, 0, 1200, 600, 900, 600, 600, 600, 300, 600, 300, 300}}),
          Outlines({{0, 450, 1200, 450, 1200, 452, 0, 452}})},
         30},
        // Snapped slivers a unit wide, too thin to keep: a convex one (corners on its long sides
        // collinear or repeated) is refilled whole, so the intersection loses it, while one
        // told not convex is searched for narrow passages instead.
        {"thin slivers with collinear and repeated corners",
         {Outlines({{0, 0, 100, 0, 100, 100, 0, 100}}),
          Outlines({{0, 99, 30, 99, 30, 99, 60, 99, 100, 99, 100, 200, 0, 200}})},
         3},
        {"vertical and level runs",
         {Outlines({{0, 0, 100, 0, 100, 100, 200, 100, 200, 200, 300, 200, 300, 300, 0, 300}}),
          Outlines({{50,  -50, 60,  -50, 60,  350, 70,  350, 70,  -50, 250, -50,
                     250, 350, 260, 350, 260, -50, 270, -50, 270, 400, 50,  400}},
                   Compound::kEvenOdd)},
         12},
        {"vertices of one row at equal columns",
         {Outlines({{500, 500, 700, 300, 700, 700},
                    {500, 500, 300, 700, 300, 300},
                    {500, 500, 300, 500, 400, 400},
                    {500, 500, 600, 500, 700, 500, 600, 600}},
                   Compound::kEvenOdd),
          Outlines({{200, 500, 800, 500, 800, 501, 200, 501},
                    {500, 200, 501, 200, 501, 800, 500, 800}})},
         4},
        {"contours doubling back",
         {Outlines({{0, 0, 400, 0, 400, 400, 200, 400, 200, 700, 200, 400, 0, 400},
                    {100, 100, 300, 300, 100, 100, 300, 100, 300, 200, 300, 100}}),
          Outlines({{200, -100, 250, 800, 150, 800, 200, -100, 500, 350, -100, 350}},
                   Compound::kEvenOdd)},
         20},
        {"contours starting inside a run",
         {Outlines({{400, 250, 400, 500, 200, 700, 0, 500, 0, 0, 200, -200, 400, 0},
                    {300, 200, 250, 400, 100, 350, 150, 100}}),
          Outlines({{200, 300, 500, 300, 500, 600, -100, 600, -100, 300}})},
         25},
        {"at the coordinate limit",
         {Outlines({{-limit, -limit, limit, -limit, limit, limit, -limit, limit}}),
          Outlines({{-limit, limit, limit, -limit + 1, limit, limit},
                    {-limit, -limit + 3, limit - 7, limit, -limit, limit - 2}},
                   Compound::kEvenOdd),
          Outlines({{-1e12, 0, 1e12, 1, 1e12, 1e12, -1e12, 1e12}}), Circle(0, 0, limit),
          Circle(limit - 3e6, limit - 3e6, 3e6)},
         1000},
        {"curves touching and crossing nearly parallel",
         {Circle(0, 0, 1000), Circle(2000, 0, 1000), Circle(1000, 600, 800),
          Outlines({{-1500, 999, 3500, 1001, 3500, 1400, -1500, 1400},
                    {-1000, -1000, kCubicNext, -300, -1010, 300, -990, 1000, -1000, 1000, -1200,
                     -1000, -1200}})},
         50},
        {"curves pinched to narrow necks",
         {Outlines({{0,          0,    2000,       0,    kCubicNext, 2000, 900,  1100, 1000,
                     1100,       1500, kCubicNext, 1100, 1900,       2000, 2000, 2000, 2900,
                     0,          2900, kCubicNext, 0,    2000,       900,  1900, 900,  1500,
                     kCubicNext, 900,  1000,       0,    900,        0,    0}}),
          Outlines({{300, 300, kCubicNext, 1000, 310, 1700, 290, 1700, 300, 1700, 305, 300, 305}}),
          Outlines({{-200, 1497, 2200, 1497, kCubicNext, 2200, 1503, 1000, 1495, -200, 1503}})},
         3},
        // Glyphs with holes overlapping a shifted copy: the holes of the union and of the
        // intersection come out in the order their contours were last met along the sweep.
        {"rings with holes overlapping",
         {ring(0, 0, 4000, 2000), ring(2500, 1000, 4100, 1900), ring(-1500, 2500, 3000, 1200)},
         200},
        // Clockwise curves (flattened from their lower ends and sent back to front) at negative
        // coordinates, a subtrahend reaching beyond the minuend's box (clipped there), crossing
        // curves against both ends of the coordinate range, and a cubic crossing itself and one
        // with a cusp, whose steps turn back.
        {"reversed curves at negative and far coordinates",
         {Outlines({{-5000, -3000, kCubicNext, -5000, -500, -1000, -500, -1000, -3000, kCubicNext,
                     -1000, -5500, -5000, -5500, -5000, -3000}}),
          Outlines({{-3000, -9000, kCubicNext, -9000, -9000, -9000, 4000, -3000, 4000, kCubicNext,
                     2000, 4000, 2000, -9000, -3000, -9000},
                    {-limit, -limit, kCubicNext, -limit, -limit + 3e5, -limit + 3e5, -limit + 3e5,
                     -limit + 3e5, -limit, kCubicNext, -limit + 1e5, -limit + 1e5, -limit + 2e5,
                     -limit - 1e5, -limit, -limit}},
                   Compound::kEvenOdd),
          Outlines({{limit, limit, kCubicNext, limit - 4e5, limit, limit, limit - 4e5, limit - 4e5,
                     limit - 4e5},
                    {limit - 4e5, limit, kCubicNext, limit, limit - 1e5, limit - 3e5, limit - 4e5,
                     limit, limit - 3e5}}),
          Circle(-limit + 2e5, -limit + 2e5, 1e5),
          Outlines(
              {{-4000, -4000, kCubicNext, 2000, 2000, -6000, 2000, 0, -4000},
               {-2000, -6000, kCubicNext, 0, -1000, -4000, -1000, -2000, -6000, -2500, -6500}})},
         40},
    };
    const auto run = [](const Case& c) {
        const CompoundList& operands = c.operands;
        CompoundList results{YAGL::UniteCompounds(operands), YAGL::IntersectCompounds(operands),
                             YAGL::SubtractCompounds(operands[0], {operands[1]}),
                             YAGL::NormalizeCompound(operands[1])};
        const CompoundPtr united = results[0];
        results.push_back(YAGL::OffsetCompound(united, c.distance, 0, 10));
        results.push_back(YAGL::OffsetCompound(united, -c.distance, 2, 10));
        results.push_back(YAGL::OffsetCompound(operands[0], -c.distance / 2, 1, 10, false));
        for (const CompoundPtr& region : YAGL::SplitIntoRegions(operands))
            results.push_back(region);
        return results;
    };
    const auto setAll = [&](bool on) {
        for (const Switch& sw : switches)
            sw.set(on);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompoundList defaults = run(c);
        ASSERT_FALSE(defaults[0]->subpaths.empty());
        for (size_t k = 0; k <= std::size(switches); ++k) {
            SCOPED_TRACE(k < std::size(switches) ? switches[k].name : "all general paths");
            if (k < std::size(switches))
                switches[k].set(false);
            else
                setAll(false);
            const CompoundList general = run(c);
            setAll(true);
            ASSERT_EQ(general.size(), defaults.size());
            for (size_t i = 0; i < defaults.size(); ++i) {
                SCOPED_TRACE("result " + std::to_string(i));
                ExpectSameCompound(defaults[i], general[i]);
            }
        }
    }
}

TEST(YAGLCompoundOperationsTest, IntersectionsOfOperandsApartGiveTheMapsResults) {
    // Operands whose boxes keep the map's snapping apart (24 units) skip the map; the others go
    // through it. Either way the intersection must be the map's, bit for bit: boxes apart along
    // x or y by the clearance and by a little less, touching and overlapping boxes, curves whose
    // control points reach out beyond the outline, a list where only the first and the last
    // operand keep apart, a coordinate the feed clamps (where far-off operands may meet at the
    // limit, though only along it), an empty operand and a missing one, boxes overlapping by three
    // units, a coordinate that is not a number (fed as 0, beyond the box of the others) and
    // operands without area.
    const double limit = YAGL::kFeedLimit;
    struct Case {
        const char* name;
        CompoundList operands;
        bool empty;
    };
    const std::vector<Case> cases = {
        {"apart along x", {Square(0, 0, 100), Square(124, 0, 100)}, true},
        {"apart along y", {Square(0, 0, 100, Compound::kNonZero), Square(50, -124, 100)}, true},
        {"a little less than the clearance apart",
         {Square(0, 0, 100), Square(123.5, 40, 100)},
         true},
        {"touching", {Square(0, 0, 100), Square(100, 50, 100)}, true},
        {"overlapping", {Square(0, 0, 100), Square(60, 30, 100)}, false},
        {"overlapping along x, apart along y", {Square(0, 0, 100), Square(30, 130, 100)}, true},
        {"circles apart", {Circle(0, 0, 1000), Circle(2030, 0, 1000)}, true},
        {"circles crossing", {Circle(0, 0, 1000), Circle(1500, 800, 1000)}, false},
        {"first and last apart",
         {Square(0, 0, 100), Square(50, 0, 200), Square(224, 0, 100)},
         true},
        {"three overlapping", {Square(0, 0, 100), Square(50, 0, 200), Square(90, 50, 100)}, false},
        {"clamped far off",
         {Square(2 * limit, 0, 100), Square(4 * limit, 0, 100), Square(limit - 200, 0, 1e9)},
         true},
        {"clamped onto an overlap",
         {Square(limit - 300, 0, 2 * limit), Square(limit - 200, 100, 100)},
         false},
        {"an empty operand", {Square(0, 0, 100), std::make_shared<Compound>()}, true},
        {"a missing operand", {Square(0, 0, 100), nullptr}, true},
        // Boxes overlapping by three units still meet in the map (by less, its snapping closes
        // the sliver): a shortcut taken on boxes that overlap shows here.
        {"overlapping by three units", {Square(0, 0, 100), Square(97, 10, 100)}, false},
        {"overlapping by three units along y", {Square(0, 0, 100), Square(10, -97, 100)}, false},
        // The feed takes a coordinate that is not a number as 0, which brings the triangle
        // (1000, 0), (1000, 1000), (0, 0) onto a square far from the box of its other points.
        {"a coordinate that is not a number",
         {Outlines({{1000, 0, 1000, 1000, std::nan(""), std::nan("")}}), Square(200, 50, 100)},
         false},
        {"a coordinate that is not a number, the operands apart",
         {Outlines({{1000, std::nan(""), 1100, 0, 1100, 100}}), Square(-200, 50, 100)},
         true},
        // Operands without area: one point, a ring folded onto a line.
        {"a point apart", {Outlines({{500, 50}}), Square(0, 0, 100)}, true},
        {"a point inside", {Outlines({{50, 50}}), Square(0, 0, 100)}, true},
        {"a folded ring apart", {Outlines({{124, 0, 300, 0}}), Square(0, 0, 100)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompoundPtr quick = YAGL::IntersectCompounds(c.operands);
        YAGL::SetApartIntersectionShortcut(false);
        const CompoundPtr mapped = YAGL::IntersectCompounds(c.operands);
        YAGL::SetApartIntersectionShortcut(true);
        ExpectSameCompound(quick, mapped);
        ASSERT_NE(mapped, nullptr);
        EXPECT_EQ(mapped->subpaths.empty(), c.empty);
    }
}

// An ellipse of four cubics around (cx, cy) as one contour of Outlines, starting at the given
// quarter (0 right, 1 top, 2 left, 3 bottom), reversed for a clockwise turn, and turned by the
// angle about its centre.
std::vector<double> EllipseContour(double cx, double cy, double rx, double ry, int32_t quarter,
                                   bool reversed, double angle = 0) {
    const double k = 0.5522847498;
    // The right end point and its controls towards the top, then the other quarters turned on.
    const double px[] = {rx, 0, -rx, 0}, py[] = {0, ry, 0, -ry};
    const double tx[] = {0, -k * rx, 0, k * rx}, ty[] = {k * ry, 0, -k * ry, 0};
    std::vector<YAGL::Point> points;
    for (int32_t i = 0; i <= 4; ++i) {
        const int32_t a = (quarter + i) % 4, b = (quarter + i + 1) % 4;
        if (i == 0) {
            points.push_back({cx + px[a], cy + py[a]});
            continue;
        }
        const int32_t prev = (quarter + i - 1) % 4;
        points.push_back({cx + px[prev] + tx[prev], cy + py[prev] + ty[prev]});
        points.push_back({cx + px[a] - tx[a], cy + py[a] - ty[a]});
        points.push_back({cx + px[a], cy + py[a]});
        (void)b;
    }
    if (reversed)
        std::reverse(points.begin(), points.end());
    if (angle != 0)
        for (YAGL::Point& p : points)
            p = {cx + (p.x - cx) * std::cos(angle) - (p.y - cy) * std::sin(angle),
                 cy + (p.x - cx) * std::sin(angle) + (p.y - cy) * std::cos(angle)};
    std::vector<double> xy{points[0].x, points[0].y};
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        xy.insert(xy.end(), {kCubicNext, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y,
                             points[i + 2].x, points[i + 2].y});
    return xy;
}

TEST(YAGLCompoundOperationsTest, OffsetsOfClearRingsGiveTheNormalisingMapsResults) {
    // A ring, or one ring inside another, whose control polygons are convex and keep clear of
    // the map's snapping is read without the normalising map run. Growing and shrinking by
    // several distances and joins must give what the run gives, bit for bit, with the walk's
    // start inside a curve, at a curve's end, at a corner and at the start point, both turns,
    // level tops, curves
    // and lines mixed, coordinates off the grid, holes listed first, both fill rules, and rings
    // the run must take (a hole too close, rings side by side, three rings, a fold, holes the
    // snapping joins to the outer ring, rings of no area and beyond the clamp).
    const int32_t evenOdd = Compound::kEvenOdd, nonZero = Compound::kNonZero;
    struct Case {
        const char* name;
        CompoundPtr compound;
    };
    const std::vector<Case> cases = {
        {"glyph", Outlines({EllipseContour(0, 0, 4200, 3800, 0, false),
                            EllipseContour(0, 0, 1900, 2100, 0, true)},
                           evenOdd)},
        {"glyph turned the other way, nonzero",
         Outlines({EllipseContour(0, 0, 4200, 3800, 0, true),
                   EllipseContour(0, 0, 1900, 2100, 0, false)},
                  nonZero)},
        {"glyph of rings turning alike, nonzero",
         Outlines({EllipseContour(0, 0, 4200, 3800, 0, false),
                   EllipseContour(0, 0, 1900, 2100, 0, false)},
                  nonZero)},
        {"glyph of rings turning alike, even-odd",
         Outlines({EllipseContour(0, 0, 4200, 3800, 2, false),
                   EllipseContour(300, -200, 1900, 2100, 3, false)},
                  evenOdd)},
        {"hole listed first", Outlines({EllipseContour(10.5, 20.25, 1900, 2100, 1, true),
                                        EllipseContour(0.75, -0.5, 4200, 3800, 3, false)},
                                       evenOdd)},
        {"circle starting at the top", Outlines({EllipseContour(0, 0, 3000, 3000, 1, false)})},
        {"circle clockwise starting at the top",
         Outlines({EllipseContour(0, 0, 3000, 3000, 1, true)})},
        {"circle starting at the bottom", Outlines({EllipseContour(0, 0, 3000, 3000, 3, false)})},
        {"ellipse off the grid", Outlines({EllipseContour(0.4, 0.6, 2999.3, 1200.7, 2, true)})},
        {"turned ellipse, the top inside a curve",
         Outlines({EllipseContour(0, 0, 3000, 1200, 0, false, 0.5)})},
        {"turned ellipse clockwise, the top inside a curve",
         Outlines({EllipseContour(0, 0, 3000, 1200, 1, true, 2.2)})},
        {"turned glyph", Outlines({EllipseContour(0, 0, 4200, 3000, 3, false, 0.3),
                                   EllipseContour(0, 0, 1900, 1500, 2, true, 1.1)},
                                  evenOdd)},
        {"square", Square(0, 0, 1000, nonZero)},
        {"square clockwise", Outlines({{0, 0, 0, 1000, 1000, 1000, 1000, 0}})},
        {"triangle apex up", Outlines({{0, 0, 1000, 0, 500, 900}})},
        {"triangle apex down", Outlines({{0, 900, 500, 0, 1000, 900}})},
        {"triangle apex down, clockwise", Outlines({{0, 900, 1000, 900, 500, 0}})},
        {"square with a square hole", Outlines({{0, 0, 3000, 0, 3000, 3000, 0, 3000},
                                                {1000, 1000, 1000, 2000, 2000, 2000, 2000, 1000}})},
        {"curve and lines",
         Outlines({{0, 0, 2000, 0, kCubicNext, 3200, 0, 3200, 2400, 2000, 2400, 0, 2400}})},
        {"open subpath", Outlines({{0, 0, 1000, 0, 1000, 800}})},
        {"hole too near", Outlines({EllipseContour(0, 0, 4200, 3800, 0, false),
                                    EllipseContour(0, 0, 2960, 2600, 0, true)})},
        {"rings side by side", Outlines({EllipseContour(0, 0, 1000, 1000, 0, false),
                                         EllipseContour(3000, 0, 1000, 1000, 0, false)})},
        {"three rings", Outlines({EllipseContour(0, 0, 6000, 6000, 0, false),
                                  EllipseContour(0, 0, 4000, 4000, 0, true),
                                  EllipseContour(0, 0, 1000, 1000, 0, false)})},
        {"fold", Outlines({{0, 0, 2000, 0, 2000, 2000, 1000, 10, 0, 2000}})},
        // Level tops whose corners lie off the grid, on one grid row, and a corner between.
        {"top falling to the right off the grid",
         Outlines({{0, 0, 1000, 0, 1000, 999.6, 0, 1000.4}})},
        {"top rising to the right off the grid",
         Outlines({{0, 0, 1000, 0, 1000, 1000.4, 0, 999.6}})},
        {"corner on a level top", Outlines({{1000, 1000, 500, 1000, 0, 1000, 0, 0, 1000, 0}})},
        {"hexagon clockwise from its top",
         Outlines({{0, 800, 900, 1300, 1800, 800, 1800, -200, 900, -700, 0, -200}})},
        // Holes the map's snapping joins to the outer ring: straight sides nearer than the
        // clearance, and a turned round hole whose curves reach the outer ring between their
        // ends (touching it, and crossing it by two units).
        {"square hole half a unit inside",
         Outlines({{0, 0, 3000, 0, 3000, 3000, 0, 3000},
                   {0.5, 0.5, 0.5, 2999.5, 2999.5, 2999.5, 2999.5, 0.5}})},
        {"square hole two units from one side",
         Outlines(
             {{0, 0, 3000, 0, 3000, 3000, 0, 3000}, {2, 1000, 1500, 1000, 1500, 2000, 2, 2000}},
             evenOdd)},
        {"turned round hole touching",
         Outlines({{0, 0, 3000, 0, 3000, 3000, 0, 3000},
                   EllipseContour(1500, 1500, 1500, 1500, 0, true, 0.7853981633974483)},
                  evenOdd)},
        {"turned round hole crossing",
         Outlines({{0, 0, 3000, 0, 3000, 3000, 0, 3000},
                   EllipseContour(1500, 1500, 1502, 1502, 0, false, 0.7853981633974483)},
                  evenOdd)},
        // Rings of no area or barely any, a thin bulge whose curve turns tighter than the
        // clearance at its tips, and a ring across the clamp.
        {"ring of two points", Outlines({{0, 0, 1000, 0}})},
        {"ring below the grid", Outlines({{0, 0, 0.4, 0, 0.4, 0.4, 0, 0.4}})},
        {"thin bulge", Outlines({{0, 0, kCubicNext, 24, 0, 24, 3000, 0, 3000}})},
        {"ring across the clamp",
         Outlines({{YAGL::kFeedLimit - 500, 0, YAGL::kFeedLimit + 500, 0, YAGL::kFeedLimit + 500,
                    700, YAGL::kFeedLimit - 500, 700}})},
    };
    // Shrinks by half a ring's height and a little less, where the region just vanishes.
    const double distances[] = {0, 20, 200, 700, -20, -200, -700, -499.7, -500, -1500};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const double distance : distances) {
            for (const int32_t join : {0, 1, 2}) {
                SCOPED_TRACE("distance " + std::to_string(distance) + ", join " +
                             std::to_string(join));
                const CompoundPtr read = YAGL::OffsetCompound(c.compound, distance, join, 10);
                YAGL::SetDirectNormalisation(false);
                const CompoundPtr mapped = YAGL::OffsetCompound(c.compound, distance, join, 10);
                YAGL::SetDirectNormalisation(true);
                ExpectSameCompound(read, mapped);
            }
        }
    }
}

TEST(YAGLCompoundOperationsTest, OffsetsOfRandomGlyphsGiveTheNormalisingMapsResults) {
    // Round glyphs of random size, squash, turn, centre off the grid, hole place, start quarters,
    // turns and fill rules, grown and shrunk by random distances: read without the normalising
    // run where their rings keep clear, through it otherwise, the same bit for bit.
    std::mt19937 rng(20270103);
    const auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    for (int32_t i = 0; i < 24; ++i) {
        SCOPED_TRACE("glyph " + std::to_string(i));
        const double cx = uniform(-5e4, 5e4), cy = uniform(-5e4, 5e4);
        const double r = uniform(300, 6000), squash = uniform(0.6, 1.4);
        const double hole = uniform(0.2, 0.75);
        const double hx = uniform(-0.15, 0.15) * r, hy = uniform(-0.15, 0.15) * r;
        const bool reversed = rng() % 2 != 0;
        const bool holeAlike = rng() % 4 == 0;
        std::vector<std::vector<double>> contours{
            EllipseContour(cx, cy, r, r * squash, int32_t(rng() % 4), reversed, uniform(0, 3.2))};
        if (rng() % 5 != 0)
            contours.push_back(EllipseContour(cx + hx, cy + hy, hole * r, hole * r / squash,
                                              int32_t(rng() % 4), reversed == holeAlike,
                                              uniform(0, 3.2)));
        const CompoundPtr glyph =
            Outlines(contours, rng() % 2 != 0 ? Compound::kEvenOdd : Compound::kNonZero);
        for (int32_t k = 0; k < 3; ++k) {
            const double distance = uniform(-0.6, 0.6) * r;
            const int32_t join = int32_t(rng() % 3);
            SCOPED_TRACE("distance " + std::to_string(distance) + ", join " + std::to_string(join));
            const CompoundPtr read = YAGL::OffsetCompound(glyph, distance, join, 10);
            YAGL::SetDirectNormalisation(false);
            const CompoundPtr mapped = YAGL::OffsetCompound(glyph, distance, join, 10);
            YAGL::SetDirectNormalisation(true);
            ExpectSameCompound(read, mapped);
        }
    }
}

TEST(YAGLCompoundOperationsTest, OffsetsOfRandomConvexPolygonsGiveTheNormalisingMapsResults) {
    // Convex polygons of random corners, on the grid or off it, each with a hole of the same
    // corners or none, either listed first, random turns, starts and fill rules: level tops and
    // corners on one grid row come up, and holes near their outer ring. Read without the
    // normalising run where the rings keep clear, the offsets must be the run's, bit for bit.
    std::mt19937 rng(20270104);
    const auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    for (int32_t i = 0; i < 40; ++i) {
        SCOPED_TRACE("polygon " + std::to_string(i));
        const int32_t corners = 3 + int32_t(rng() % 7);
        const double cx = uniform(-1e4, 1e4), cy = uniform(-1e4, 1e4), r = uniform(100, 3000);
        const bool onGrid = rng() % 2 == 0;
        std::vector<double> angles;
        for (int32_t k = 0; k < corners; ++k)
            angles.push_back(uniform(0, 6.283185307179586));
        std::sort(angles.begin(), angles.end());
        const auto ring = [&](double radius, double dx, double dy) {
            std::vector<YAGL::Point> points;
            for (const double a : angles) {
                const YAGL::Point p{cx + dx + radius * std::cos(a), cy + dy + radius * std::sin(a)};
                points.push_back(onGrid ? YAGL::Point{std::round(p.x), std::round(p.y)} : p);
            }
            if (rng() % 2 != 0)
                std::reverse(points.begin(), points.end());
            std::rotate(points.begin(), points.begin() + rng() % points.size(), points.end());
            std::vector<double> xy;
            for (const YAGL::Point& p : points)
                xy.insert(xy.end(), {p.x, p.y});
            return xy;
        };
        std::vector<std::vector<double>> contours{ring(r, 0, 0)};
        if (rng() % 3 != 0) {
            const double hole = uniform(0.1, 0.8) * r;
            const double dx = uniform(-0.05, 0.05) * r;
            const double dy = uniform(-0.05, 0.05) * r;
            contours.push_back(ring(hole, dx, dy));
        }
        if (rng() % 4 == 0)
            std::swap(contours.front(), contours.back());
        const CompoundPtr polygon =
            Outlines(contours, rng() % 2 != 0 ? Compound::kEvenOdd : Compound::kNonZero);
        for (int32_t k = 0; k < 3; ++k) {
            const double distance = uniform(-0.6, 0.6) * r;
            const int32_t join = int32_t(rng() % 3);
            SCOPED_TRACE("distance " + std::to_string(distance) + ", join " + std::to_string(join));
            const CompoundPtr read = YAGL::OffsetCompound(polygon, distance, join, 10);
            YAGL::SetDirectNormalisation(false);
            const CompoundPtr mapped = YAGL::OffsetCompound(polygon, distance, join, 10);
            YAGL::SetDirectNormalisation(true);
            ExpectSameCompound(read, mapped);
        }
    }
}

} // namespace yaglcompoundoperationstest
