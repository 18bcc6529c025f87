#include "graphics/geometry/OffsetSimpleStroke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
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
        {"that point nearer than the clearance",
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
         6,
         false},
        {"a notch turning back", {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}}, 1, false},
        {"a spike back along an edge", {{0, 0}, {10, 0}, {5, 0}, {5, 10}}, 1, false},
        {"a flat triangle: its apex 1 off the long edge", {{0, 0}, {100, 0}, {50, 1}}, 2, false},
        {"the flat triangle under a smaller clearance", {{0, 0}, {100, 0}, {50, 1}}, 0.5, true},
        {"a five-pointed star turns twice",
         {{100, 0},
          {-80.9017, 58.7785},
          {30.9017, -95.1057},
          {30.9017, 95.1057},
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

// The rule itself, worked out point by point in long double: no area or a point not finite
// fails; every edge at least the clearance long; every corner turning the polygon's way (or
// going straight on), once round in all; every vertex at least the clearance from every edge
// it is no end of.
bool ConvexAndClearByTheRule(const std::vector<TDoublePoint>& c, double clearance) {
    using Wide = long double;
    const size_t n = c.size();
    if (n < 3)
        return false;
    Wide area = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y))
            return false;
        area += Wide(c[i].x) * c[(i + 1) % n].y - Wide(c[(i + 1) % n].x) * c[i].y;
    }
    if (area == 0)
        return false;
    const Wide turn = area > 0 ? 1 : -1;
    Wide turning = 0;
    for (size_t i = 0; i < n; ++i) {
        const TDoublePoint& a = c[(i + n - 1) % n];
        const TDoublePoint& b = c[i];
        const TDoublePoint& d = c[(i + 1) % n];
        const Wide e1x = Wide(b.x) - a.x, e1y = Wide(b.y) - a.y;
        const Wide e2x = Wide(d.x) - b.x, e2y = Wide(d.y) - b.y;
        const Wide l1 = std::hypot(e1x, e1y), l2 = std::hypot(e2x, e2y);
        const Wide cross = turn * (e1x * e2y - e1y * e2x), dot = e1x * e2x + e1y * e2y;
        if (l1 < clearance || l2 < clearance || cross < -1e-9L * l1 * l2 ||
            (cross <= 1e-9L * l1 * l2 && !(dot > 0)))
            return false;
        turning += std::atan2(cross, dot);
    }
    if (!(std::fabs(turning - 2 * 3.14159265358979323846L) < 1e-6L))
        return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < n; ++k) {
            if (k == i || (k + 1) % n == i)
                continue;
            const TDoublePoint& a = c[k];
            const TDoublePoint& b = c[(k + 1) % n];
            const Wide dx = Wide(b.x) - a.x, dy = Wide(b.y) - a.y;
            const Wide vx = Wide(c[i].x) - a.x, vy = Wide(c[i].y) - a.y;
            const Wide t =
                std::min<Wide>(1, std::max<Wide>(0, (vx * dx + vy * dy) / (dx * dx + dy * dy)));
            if (std::hypot(vx - t * dx, vy - t * dy) < clearance)
                return false;
        }
    return true;
}

// The least distance of a vertex from an edge it is no end of and the shortest edge: the
// clearances at which the answer turns.
double TightestClearance(const std::vector<TDoublePoint>& c) {
    const size_t n = c.size();
    double least = HUGE_VAL;
    for (size_t i = 0; i < n; ++i) {
        const TDoublePoint& a = c[i];
        const TDoublePoint& b = c[(i + 1) % n];
        least = std::min(least, std::hypot(b.x - a.x, b.y - a.y));
        for (size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n)
                continue;
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double vx = c[j].x - a.x, vy = c[j].y - a.y;
            const double t =
                std::min(1.0, std::max(0.0, (vx * dx + vy * dy) / (dx * dx + dy * dy)));
            least = std::min(least, std::hypot(vx - t * dx, vy - t * dy));
        }
    }
    return least;
}

// Convex polygons like the control polygons of stroke outlines (long sides, caps of many
// nearly collinear control points, flat slivers, far from the origin, either way round), and
// some that are not convex, each with a clearance a little below or above the one at which its
// answer turns, against the rule worked out point by point.
TEST(OffsetSimpleStrokeTest, ConvexAndClearAnswersAsTheRuleOnRandomPolygons) {
    std::mt19937 random(20270101);
    std::uniform_real_distribution<double> unit(0, 1);
    int32_t clear = 0, refused = 0;
    for (int32_t k = 0; k < 3000; ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        std::vector<TDoublePoint> polygon;
        const double cx = (unit(random) - 0.5) * std::pow(10.0, 1 + 6 * unit(random));
        const double cy = (unit(random) - 0.5) * std::pow(10.0, 1 + 6 * unit(random));
        const double size = std::pow(10.0, 6 * unit(random) - 1);
        const int32_t kind = k % 3;
        if (kind == 0) {
            // Points on an ellipse at increasing angles, a sliver at times.
            const int32_t count = 3 + int32_t(unit(random) * 40);
            const double rx = size, ry = size * (unit(random) < 0.3 ? 1e-3 : unit(random));
            const double turn = unit(random) * 6.283185307179586;
            std::vector<double> angles;
            for (int32_t i = 0; i < count; ++i)
                angles.push_back(unit(random) * 6.283185307179586);
            std::sort(angles.begin(), angles.end());
            for (double a : angles) {
                const double x = rx * std::cos(a), y = ry * std::sin(a);
                polygon.push_back({cx + x * std::cos(turn) - y * std::sin(turn),
                                   cy + x * std::sin(turn) + y * std::cos(turn)});
            }
        } else {
            // A segment's outline: two sides and a cap of control points on a half circle at
            // each end, with a bump out or in on a side at times.
            const double length = size * unit(random), radius = size * (0.01 + unit(random));
            const int32_t cap = 2 + int32_t(unit(random) * 8);
            const double turn = unit(random) * 6.283185307179586;
            std::vector<TDoublePoint> local{{0, -radius}, {length, -radius}};
            for (int32_t i = 1; i < cap; ++i) {
                const double a = -M_PI / 2 + M_PI * i / cap;
                local.push_back({length + radius * std::cos(a), radius * std::sin(a)});
            }
            local.push_back({length, radius});
            local.push_back({0, radius});
            for (int32_t i = 1; i < cap; ++i) {
                const double a = M_PI / 2 + M_PI * i / cap;
                local.push_back({radius * std::cos(a), radius * std::sin(a)});
            }
            if (kind == 2)
                local.insert(local.begin() + 1,
                             {length / 2, -radius + radius * (unit(random) - 0.5) * 0.2});
            for (const TDoublePoint& q : local)
                polygon.push_back({cx + q.x * std::cos(turn) - q.y * std::sin(turn),
                                   cy + q.x * std::sin(turn) + q.y * std::cos(turn)});
        }
        polygon.erase(std::unique(polygon.begin(), polygon.end(),
                                  [](const TDoublePoint& a, const TDoublePoint& b) {
                                      return a.x == b.x && a.y == b.y;
                                  }),
                      polygon.end());
        if (unit(random) < 0.5)
            std::reverse(polygon.begin(), polygon.end());
        const double tightest = TightestClearance(polygon);
        if (!(tightest > 0))
            continue;
        // Kept away from the turning clearance itself, where the two ways' roundings may part.
        const double factor = unit(random) < 0.5 ? 1 - 1e-3 * (1 + unit(random) * 100)
                                                 : 1 + 1e-3 * (1 + unit(random) * 100);
        const double clearance = tightest * factor;
        const bool expected = ConvexAndClearByTheRule(polygon, clearance);
        EXPECT_EQ(Offset::ConvexAndClear(polygon, clearance), expected);
        (expected ? clear : refused) += 1;
    }
    // Both answers come up often.
    EXPECT_GT(clear, 500);
    EXPECT_GT(refused, 500);
}

} // namespace offsetsimplestroketest
