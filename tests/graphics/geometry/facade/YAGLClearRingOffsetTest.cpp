// A ring that keeps clear of itself is offset without the normalising map run: the result must be
// the very compound the general offset gives (every point, curve run and closing the same), for
// growing and shrinking, every join, and rings of every orientation, start and shape the callers
// hand over; compounds the direct way cannot take go through the general offset. A grown convex
// ring, whose offset outline cannot overlap itself, is written without any map run at all.
#include "graphics/geometry/facade/YAGLCompoundOperations.h"

#include "graphics/geometry/YAGLSubpath.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include "tests/graphics/geometry/facade/CompoundDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace yaglclearringoffsettest {

using YAGL::Compound;
using YAGL::CompoundPtr;
using YAGL::Point;

using Ring = std::vector<Point>;

CompoundPtr Make(const std::vector<Ring>& rings, bool closed = true,
                 int32_t fillRule = Compound::kNonZero) {
    auto compound = std::make_shared<Compound>();
    compound->fillRule = fillRule;
    for (const Ring& ring : rings) {
        YAGL::SubpathBuilder builder;
        builder.MoveTo(ring.front());
        for (size_t i = 1; i < ring.size(); ++i)
            builder.LineTo(ring[i]);
        compound->subpaths.push_back(closed ? builder.Close() : builder.End());
    }
    return compound;
}

Ring Rectangle(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Ring Reversed(Ring ring) {
    std::reverse(ring.begin(), ring.end());
    return ring;
}

Ring Rotated(Ring ring, size_t by) {
    std::rotate(ring.begin(), ring.begin() + long(by % ring.size()), ring.end());
    return ring;
}

Ring Star(double cx, double cy, double outer, double inner, int corners, double turn = 0) {
    Ring ring;
    for (int i = 0; i < 2 * corners; ++i) {
        const double a = turn + i * M_PI / corners, r = i % 2 ? inner : outer;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

using compounddifference::Difference;

size_t PointCount(const CompoundPtr& c) {
    size_t n = 0;
    for (const YAGL::SubpathPtr& s : c->subpaths)
        n += s->points.size();
    return n;
}

struct Case {
    const char* name;
    CompoundPtr compound;
    // The offset must come out empty for the greatest shrink of the table.
    bool vanishesInside;
    // The growing offsets must come out with corners.
    bool grows = true;
};

const double kDistances[] = {8503.937, 1000, 0, -28.35, -1000, -250000};
const int32_t kJoins[] = {0, 1, 2};

TEST(YAGLClearRingOffsetTest, ClearRingsGiveTheGeneralOffset) {
    const double big = 5.3e8;
    const std::vector<Case> cases = {
        {"square counter-clockwise", Make({Rectangle(0, 0, 100000, 100000)}), false},
        {"square clockwise", Make({Reversed(Rectangle(0, 0, 100000, 100000))}), false},
        {"square from its third corner", Make({Rotated(Rectangle(10, 20, 7e4, 9e4), 2)}), false},
        {"square open (closed by the feed)", Make({Rectangle(0, 0, 1e5, 1e5)}, false), false},
        {"square even-odd", Make({Rectangle(0, 0, 1e5, 1e5)}, true, Compound::kEvenOdd), false},
        {"triangle", Make({{{0, 0}, {300000, 0}, {100000, 200000}}}), false},
        {"fractional corners", Make({{{0.25, 0.5}, {1e5 + 0.5, 0.75}, {5e4 - 0.5, 8e4 + 0.5}}}),
         false},
        {"corners halfway between grid points",
         Make({{{-0.5, -0.5}, {99999.5, 0.5}, {100000.5, 70000.5}, {0.5, 69999.5}}}), false},
        {"star", Make({Star(5e5, 5e5, 2e5, 8e4, 5, 0.3)}), false},
        {"star clockwise", Make({Reversed(Star(5e5, 5e5, 2e5, 8e4, 7))}), false},
        {"collinear corners",
         Make({{{0, 0}, {50000, 0}, {100000, 0}, {100000, 100000}, {0, 100000}, {0, 50000}}}),
         false},
        {"collinear corners at a slant",
         Make({{{0, 0}, {30000, 10000}, {60000, 20000}, {0, 90000}}}), false},
        {"collinear corners along the top",
         Make({{{0, 0},
                {100000, 0},
                {100000, 100000},
                {60000, 100000},
                {30000, 100000},
                {0, 100000}}}),
         false},
        {"a top corner on either side of a flat top",
         Make({{{0, 0}, {1e5, 0}, {1e5, 1e5}, {5e4, 1.2e5}, {0, 1e5}}}), false},
        {"tops a grid unit apart", Make({{{0, 0}, {1e5, 0}, {9e4, 1e5 + 0.6}, {1e4, 1e5}}}), false},
        {"repeated corners",
         Make({{{0, 0},
                {0, 0},
                {100000, 0},
                {100000, 100000},
                {100000, 100000},
                {0, 100000},
                {0, 0}}}),
         false},
        {"closing corner written out", Make({{{0, 0}, {1e5, 0}, {1e5, 1e5}, {0, 1e5}, {0, 0}}}),
         false},
        {"very thin", Make({Rectangle(0, 0, 2e6, 100)}), true},
        {"very thin and slanted", Make({{{0, 0}, {2e6, 3e5}, {2e6, 3e5 + 150}}}), true},
        {"thin: half its height is the shrink", Make({Rectangle(0, 0, 1e6, 2000)}), true},
        {"thin: a little more than the shrink", Make({Rectangle(0, 0, 1e6, 2001)}), true},
        {"huge coordinates", Make({Rectangle(big - 4e6, -big, 4e6, 3e6)}), false},
        {"huge ring", Make({Rectangle(-big, -big, 2 * big, 2 * big)}), false},
        // Beyond the feed's range, with more than one ring, with a curve, or too few corners: the
        // general offset.
        {"beyond the feed's range", Make({Rectangle(5.4e8, 0, 1e5, 1e5)}), true, false},
        {"two rings", Make({Rectangle(0, 0, 1e5, 1e5), Rectangle(2e5, 0, 1e5, 1e5)}), false},
        {"two corners", Make({{{0, 0}, {1e5, 0}, {1e5, 0}}}), true, false},
        {"no subpath", std::make_shared<Compound>(), true, false},
    };
    auto curved = std::make_shared<Compound>();
    {
        YAGL::SubpathBuilder builder;
        builder.MoveTo({0, 0});
        builder.LineTo({1e5, 0});
        builder.CurveTo({1.5e5, 5e4}, {1.5e5, 1e5}, {1e5, 1e5});
        builder.LineTo({0, 1e5});
        curved->subpaths.push_back(builder.Close());
    }
    std::vector<Case> all = cases;
    all.push_back({"a curve", curved, false});
    for (const Case& c : all)
        for (double d : kDistances)
            for (int32_t join : kJoins) {
                const CompoundPtr general = YAGL::OffsetCompound(c.compound, d, join, 10, false);
                const CompoundPtr direct = YAGL::OffsetClearRing(c.compound, d, join, 10);
                EXPECT_EQ(Difference(direct, general), "")
                    << c.name << ", distance " << d << ", join " << join;
                if (d == -250000 && c.vanishesInside) {
                    EXPECT_TRUE(direct->subpaths.empty()) << c.name;
                }
                if (d > 0 && c.grows) {
                    EXPECT_GE(PointCount(direct), 4u) << c.name << ", distance " << d;
                }
            }
}

TEST(YAGLClearRingOffsetTest, WhatIsNoOffsetStaysSo) {
    const CompoundPtr square = Make({Rectangle(0, 0, 1e5, 1e5)});
    EXPECT_TRUE(YAGL::OffsetClearRing(nullptr, 10, 0, 10)->subpaths.empty());
    EXPECT_TRUE(YAGL::OffsetClearRing(square, std::nan(""), 0, 10)->subpaths.empty());
    EXPECT_TRUE(YAGL::OffsetClearRing(square, 10, 0, HUGE_VAL)->subpaths.empty());
    EXPECT_THROW(YAGL::OffsetClearRing(square, 6e8, 0, 10), std::length_error);
    EXPECT_THROW(YAGL::OffsetClearRing(square, -6e8, 1, 10), std::length_error);
}

// Whether the ring keeps the clearance the direct way asks: no corner within 64 units of an edge
// it does not end at, no two edges crossing.
bool KeepsClear(const Ring& ring) {
    const size_t n = ring.size();
    auto distance = [](const Point& p, const Point& a, const Point& b) {
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t = std::min(1.0, std::max(0.0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2));
        return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
    };
    auto cross = [](const Point& a, const Point& b, const Point& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 0; i < n; ++i) {
        const Point& a = ring[i];
        const Point& b = ring[(i + 1) % n];
        for (size_t k = 0; k < n; ++k)
            if (k != i && k != (i + 1) % n && distance(ring[k], a, b) < 64)
                return false;
        for (size_t k = i + 2; k < n; ++k) {
            if ((k + 1) % n == i)
                continue;
            const Point& c = ring[k];
            const Point& d = ring[(k + 1) % n];
            if (cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0)
                return false;
        }
    }
    return true;
}

bool TurnsBothWays(const Ring& ring) {
    bool left = false, right = false;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point& a = ring[i];
        const Point& b = ring[(i + 1) % ring.size()];
        const Point& c = ring[(i + 2) % ring.size()];
        const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        left = left || turn > 0;
        right = right || turn < 0;
    }
    return left && right;
}

TEST(YAGLClearRingOffsetTest, RandomClearRingsGiveTheGeneralOffset) {
    std::mt19937 random(281);
    std::uniform_real_distribution<double> unit(0, 1);
    int compared = 0, emptied = 0, concave = 0;
    int level = 0;
    for (int round = 0; round < 400; ++round) {
        // Star-shaped rings of 3 to 40 corners at random angles and radii, on a grid of eighths
        // or anywhere, of any size from a few points to far across the page.
        const int corners = 3 + int(unit(random) * 38);
        const double scale = std::pow(10.0, 3 + 3 * unit(random));
        const bool grid = round % 2 == 0;
        std::vector<double> angles;
        for (int i = 0; i < corners; ++i)
            angles.push_back(unit(random) * 2 * M_PI);
        std::sort(angles.begin(), angles.end());
        Ring ring;
        const double cx = (unit(random) - 0.5) * 1e6, cy = (unit(random) - 0.5) * 1e6;
        for (double a : angles) {
            const double r = scale * (0.3 + 0.7 * unit(random));
            double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (grid) {
                x = std::round(x * 8) / 8;
                y = std::round(y * 8) / 8;
            }
            ring.push_back({x, y});
        }
        if (round % 3 == 1)
            ring = Reversed(ring);
        // Every fourth ring on a coarse grid: corners level with one another, flat tops.
        if (round % 4 == 3) {
            const double step = scale / 8;
            for (Point& p : ring)
                p = {std::round(p.x / step) * step, std::round(p.y / step) * step};
            Ring kept;
            for (const Point& p : ring)
                if (kept.empty() || kept.back().x != p.x || kept.back().y != p.y)
                    kept.push_back(p);
            if (kept.size() < 3)
                continue;
            ring = kept;
        }
        if (!KeepsClear(ring))
            continue;
        concave += TurnsBothWays(ring) ? 1 : 0;
        level += round % 4 == 3 ? 1 : 0;
        const CompoundPtr compound = Make({ring});
        const double d = (unit(random) - 0.4) * scale;
        const int32_t join = int32_t(unit(random) * 3);
        const CompoundPtr general = YAGL::OffsetCompound(compound, d, join, 10, false);
        const CompoundPtr direct = YAGL::OffsetClearRing(compound, d, join, 10);
        ASSERT_EQ(Difference(direct, general), "")
            << "round " << round << ", distance " << d << ", join " << join;
        ++compared;
        emptied += general->subpaths.empty() ? 1 : 0;
    }
    EXPECT_GT(compared, 150);
    EXPECT_GT(concave, 50);
    EXPECT_GT(level, 30);
    EXPECT_GT(emptied, 5);
    EXPECT_LT(emptied, compared / 2);
}

// A convex ring grown gives an offset outline that cannot overlap itself: it is written directly,
// without any map run, and must still be the general offset point for point. Rings that keep no
// convex outline, and outlines with parts nearer than the map's snapping, go through the map.
struct DirectCase {
    const char* name;
    Ring ring;
    double distance;
    // Whether the offset must be written directly for every join (false: whatever it takes).
    bool direct;
};

Ring Polygon(double cx, double cy, double r, int corners, double turn = 0) {
    Ring ring;
    for (int i = 0; i < corners; ++i) {
        const double a = turn + 2 * M_PI * i / corners;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

const int32_t kAllJoins[] = {0, 1, 2, 3};

TEST(YAGLClearRingOffsetTest, GrownConvexRingsAreWrittenDirectlyAsTheGeneralOffset) {
    const double bleed = 8503.937, big = 5.3e8;
    const std::vector<DirectCase> cases = {
        {"square counter-clockwise", Rectangle(0, 0, 1e5, 1e5), bleed, true},
        {"square clockwise", Reversed(Rectangle(0, 0, 1e5, 1e5)), bleed, true},
        {"square from each corner", Rotated(Rectangle(10, 20, 7e4, 9e4), 1), bleed, true},
        {"square from its last corner", Rotated(Rectangle(10, 20, 7e4, 9e4), 3), bleed, true},
        {"triangle", {{0, 0}, {300000, 0}, {100000, 200000}}, bleed, true},
        {"triangle clockwise", Reversed({{0, 0}, {300000, 0}, {100000, 200000}}), 1000, true},
        {"sharp triangle (miters cut)", {{0, 0}, {1e6, 2e4}, {1e6, 2.5e4}}, bleed, true},
        {"fractional corners",
         {{0.25, 0.5}, {1e5 + 0.5, 0.75}, {5e4 - 0.5, 8e4 + 0.5}},
         1000,
         true},
        {"corners halfway between grid points",
         {{-0.5, -0.5}, {99999.5, 0.5}, {100000.5, 70000.5}, {0.5, 69999.5}},
         bleed,
         true},
        {"lowest corners level",
         {{0, 0}, {1e5, 0}, {1.2e5, 5e4}, {5e4, 1e5}, {-2e4, 5e4}},
         bleed,
         true},
        {"lowest corners a grid unit apart", {{0, 0.4}, {1e5, -0.4}, {5e4, 1e5}}, bleed, true},
        {"collinear corners", {{0, 0}, {5e4, 0}, {1e5, 0}, {1e5, 1e5}, {0, 1e5}}, bleed, true},
        {"collinear corners at the bottom left",
         {{0, 0}, {1e5, 0}, {1e5, 1e5}, {0, 1e5}, {0, 5e4}},
         bleed,
         true},
        {"octagon", Polygon(5e5, 5e5, 2e5, 8, 0.1), bleed, true},
        {"polygon of 60 corners", Polygon(-3e5, 2e5, 4e5, 60, 0.3), bleed, true},
        {"polygon of 60 corners clockwise", Reversed(Polygon(-3e5, 2e5, 4e5, 60, 0.3)), 1000, true},
        {"thin rectangle", Rectangle(0, 0, 2e6, 100), bleed, true},
        {"huge coordinates", Rectangle(big - 4e6, -big, 4e6, 3e6), bleed, true},
        {"the margin", Rectangle(0, 0, 1e5, 1e5), 28.35, false},
        {"one unit", Rectangle(0, 0, 1e5, 1e5), 1, false},
        {"nothing", Rectangle(0, 0, 1e5, 1e5), 0, false},
        {"a star grown", Star(5e5, 5e5, 2e5, 8e4, 5, 0.3), bleed, false},
        {"an L grown",
         {{0, 0}, {2e5, 0}, {2e5, 1e5}, {1e5, 1e5}, {1e5, 2e5}, {0, 2e5}},
         bleed,
         false},
        {"a square shrunk", Rectangle(0, 0, 1e5, 1e5), -bleed, false},
        {"a triangle shrunk", {{0, 0}, {300000, 0}, {100000, 200000}}, -1000, false},
        {"grown beyond the feed's range", Rectangle(big, 0, 4e6, 4e6), 7e6, false},
    };
    int directs = 0;
    for (const DirectCase& c : cases)
        for (int32_t join : kAllJoins)
            for (double miterLimit : {1.0, 10.0}) {
                SCOPED_TRACE(std::string(c.name) + ", join " + std::to_string(join) +
                             ", miter limit " + std::to_string(miterLimit));
                const CompoundPtr compound = Make({c.ring});
                const CompoundPtr general =
                    YAGL::OffsetCompound(compound, c.distance, join, miterLimit, false);
                const CompoundPtr direct =
                    YAGL::OffsetClearRing(compound, c.distance, join, miterLimit);
                EXPECT_EQ(Difference(direct, general), "");
                const bool taken = YAGL::IsDirectOffset(compound, c.distance, join, miterLimit);
                if (c.direct) {
                    EXPECT_TRUE(taken);
                }
                directs += taken ? 1 : 0;
            }
    EXPECT_GE(directs, 18 * 8);
    // Concave rings, shrinks and offsets beyond the range never come out directly.
    for (const DirectCase& c : cases)
        if (c.distance < 0 || std::string(c.name).find("grown") != std::string::npos) {
            EXPECT_FALSE(YAGL::IsDirectOffset(Make({c.ring}), c.distance, 1, 10)) << c.name;
        }
    // Nor anything the general offset takes alone.
    EXPECT_FALSE(YAGL::IsDirectOffset(nullptr, 1000, 1, 10));
    EXPECT_FALSE(YAGL::IsDirectOffset(
        Make({Rectangle(0, 0, 1e5, 1e5), Rectangle(2e5, 0, 1e5, 1e5)}), 1000, 1, 10));
    EXPECT_FALSE(YAGL::IsDirectOffset(Make({Rectangle(0, 0, 1e5, 1e5)}), std::nan(""), 1, 10));
}

// A convex ring of thousands of corners (70-unit edges, every corner turning a little) passes
// every check of the direct outline, but the check compares every point with every edge: such a
// ring goes through the map, to the same offset.
TEST(YAGLClearRingOffsetTest, ConvexRingsOfManyCornersTakeTheMap) {
    const int corners = 5000;
    const double r = 70 / (2 * std::sin(M_PI / corners));
    const CompoundPtr compound = Make({Polygon(0, 0, r, corners, 0.1)});
    for (int32_t join : kAllJoins) {
        SCOPED_TRACE("join " + std::to_string(join));
        EXPECT_FALSE(YAGL::IsDirectOffset(compound, 8503.937, join, 10));
        EXPECT_EQ(Difference(YAGL::OffsetClearRing(compound, 8503.937, join, 10),
                             YAGL::OffsetCompound(compound, 8503.937, join, 10, false)),
                  "");
    }
}

TEST(YAGLClearRingOffsetTest, RandomGrownConvexRingsAreWrittenDirectlyAsTheGeneralOffset) {
    std::mt19937 random(2810);
    std::uniform_real_distribution<double> unit(0, 1);
    int directs = 0, mapped = 0, curved = 0, slight = 0;
    for (int round = 0; round < 800; ++round) {
        // Convex rings of 3 to 50 corners on an ellipse at random angles, of any size, on a grid
        // of eighths, on the integer grid or anywhere, both ways round, from any corner; every
        // fifth with a corner pushed a hair inwards or outwards off a straight line.
        const int corners = 3 + int(unit(random) * 48);
        const double scale = std::pow(10.0, 2.5 + 4 * unit(random));
        const double ratio = 0.05 + unit(random), tilt = unit(random) * M_PI;
        const double cx = (unit(random) - 0.5) * 1e7, cy = (unit(random) - 0.5) * 1e7;
        std::vector<double> angles;
        for (int i = 0; i < corners; ++i)
            angles.push_back(unit(random) * 2 * M_PI);
        std::sort(angles.begin(), angles.end());
        Ring ring;
        const int grid = round % 3;
        for (double a : angles) {
            const double u = scale * std::cos(a), v = ratio * scale * std::sin(a);
            double x = cx + u * std::cos(tilt) - v * std::sin(tilt);
            double y = cy + u * std::sin(tilt) + v * std::cos(tilt);
            if (grid == 0) {
                x = std::round(x * 8) / 8;
                y = std::round(y * 8) / 8;
            } else if (grid == 1) {
                x = std::round(x);
                y = std::round(y);
            }
            if (ring.empty() || ring.back().x != x || ring.back().y != y)
                ring.push_back({x, y});
        }
        if (round % 5 == 4 && ring.size() >= 3) {
            // A corner halfway between its neighbours, off their line by a hair either way.
            const Point& a = ring[0];
            const Point& b = ring[1];
            const double dx = b.x - a.x, dy = b.y - a.y, off = (unit(random) - 0.5) * 1e-9;
            ring.insert(ring.begin() + 1, {(a.x + b.x) / 2 - off * dy, (a.y + b.y) / 2 + off * dx});
            ++slight;
        }
        if (ring.size() < 3 || !KeepsClear(ring))
            continue;
        if (round % 2 == 1)
            ring = Reversed(ring);
        ring = Rotated(ring, size_t(unit(random) * double(ring.size())));
        const CompoundPtr compound = Make({ring});
        // Mostly grown, from far less than the snapping clearance to more than the ring's size;
        // some shrunk.
        const double d = round % 7 == 6
                             ? -unit(random) * scale / 4
                             : std::pow(10.0, 1 + 4 * unit(random)) * (0.5 + unit(random));
        const int32_t join = int32_t(unit(random) * 4);
        const double miterLimit = 1 + unit(random) * 12;
        SCOPED_TRACE("round " + std::to_string(round) + ", distance " + std::to_string(d) +
                     ", join " + std::to_string(join));
        const CompoundPtr general = YAGL::OffsetCompound(compound, d, join, miterLimit, false);
        const CompoundPtr direct = YAGL::OffsetClearRing(compound, d, join, miterLimit);
        ASSERT_EQ(Difference(direct, general), "");
        if (YAGL::IsDirectOffset(compound, d, join, miterLimit)) {
            ++directs;
            curved += direct->subpaths.front()->curveRuns.empty() ? 0 : 1;
        } else {
            ++mapped;
        }
    }
    EXPECT_GT(directs, 250);
    EXPECT_GT(curved, 30);
    EXPECT_GT(mapped, 60);
    EXPECT_GT(slight, 60);
}

} // namespace yaglclearringoffsettest
