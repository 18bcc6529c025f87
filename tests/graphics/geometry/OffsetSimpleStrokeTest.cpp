#include "graphics/geometry/OffsetSimpleStroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace offsetsimplestroketest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;

std::vector<TDoublePoint> Circle(size_t count, double radius) {
    std::vector<TDoublePoint> points;
    for (size_t i = 0; i < count; ++i) {
        const double a = 2 * M_PI * double(i) / double(count);
        points.push_back(TDoublePoint{radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// The polygons a convex outline's control points may form, each with its answer worked out by
// hand: the turn, the edge lengths and the distances of the vertices from the edges they are no
// end of, against the clearance. Polygons of more points than the check holds on its stack go
// the same way.
TEST(OffsetSimpleStrokeTest, ConvexAndClearTellsConvexPolygonsKeepingTheClearance) {
    const std::vector<TDoublePoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<TDoublePoint> clockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // The chord of a 40-gon of radius 100: 200 sin(pi / 40) = 15.6918...
    const std::vector<TDoublePoint> fortyGon = Circle(40, 100);
    struct Case {
        const char* name;
        std::vector<TDoublePoint> polygon;
        double clearance;
        bool expected;
    };
    const Case cases[] = {
        {"square, edges just the clearance", square, 10, true},
        {"square, clearance a hair longer than the edges", square, 10 * (1 + 1e-15), false},
        {"square drawn clockwise", clockwise, 10, true},
        {"a point on an edge's line", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 5, true},
        {"that point nearer than the clearance", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 6,
         false},
        {"a notch turning back", {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}}, 1, false},
        {"a spike back along an edge", {{0, 0}, {10, 0}, {5, 0}, {5, 10}}, 1, false},
        {"a flat triangle: its apex 1 off the long edge", {{0, 0}, {100, 0}, {50, 1}}, 2, false},
        {"the flat triangle under a smaller clearance", {{0, 0}, {100, 0}, {50, 1}}, 0.5, true},
        {"a five-pointed star turns twice",
         {{100, 0}, {-80.9017, 58.7785}, {30.9017, -95.1057}, {30.9017, 95.1057},
          {-80.9017, -58.7785}},
         1,
         false},
        {"two points", {{0, 0}, {10, 0}}, 1, false},
        {"no area", {{0, 0}, {10, 0}, {20, 0}}, 1, false},
        {"a point not finite", {{0, 0}, {10, 0}, {10, NAN}, {0, 10}}, 1, false},
        {"a 40-gon, clearance below the chord", fortyGon, 15.6, true},
        {"a 40-gon, clearance above the chord", fortyGon, 15.7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Offset::ConvexAndClear(c.polygon, c.clearance), c.expected);
        // Where it starts makes no difference.
        std::vector<TDoublePoint> turned(c.polygon.begin() + 1, c.polygon.end());
        turned.push_back(c.polygon.front());
        EXPECT_EQ(Offset::ConvexAndClear(turned, c.clearance), c.expected);
    }
}

} // namespace offsetsimplestroketest
