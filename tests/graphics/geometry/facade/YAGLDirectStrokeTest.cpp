// Strokes of few straight pieces are outlined directly, without the overlap map: the outline must
// be the one the map gives (same area, every vertex of either on the other's boundary, within
// 1e-9 of the size), and strokes the direct way cannot take must still go through the map.
#include "graphics/geometry/facade/YAGLCompoundOperations.h"

#include "core/geometry/GMatrix.h"
#include "graphics/geometry/YAGLSubpath.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace yagldirectstroketest {

using YAGL::Compound;
using YAGL::CompoundPtr;
using YAGL::Point;

struct Line {
    std::vector<Point> points;
    bool closed = false;
};

CompoundPtr Make(const std::vector<Line>& lines) {
    auto compound = std::make_shared<Compound>();
    for (const Line& line : lines) {
        YAGL::SubpathBuilder builder;
        builder.MoveTo(line.points.front());
        for (size_t i = 1; i < line.points.size(); ++i)
            builder.LineTo(line.points[i]);
        compound->subpaths.push_back(line.closed ? builder.Close() : builder.End());
    }
    return compound;
}

Line Rectangle(double x, double y, double w, double h, double angle = 0) {
    const double c = std::cos(angle), s = std::sin(angle);
    Line line;
    for (const Point& q : {Point{0, 0}, Point{w, 0}, Point{w, h}, Point{0, h}})
        line.points.push_back({x + c * q.x - s * q.y, y + s * q.x + c * q.y});
    line.closed = true;
    return line;
}

// A contour's vertices (end points of lines and cubics, control points of cubics).
std::vector<Point> Vertices(const YAGL::Subpath& subpath) {
    std::vector<Point> v(subpath.points.begin(), subpath.points.end());
    if (v.size() > 1 && v.back().x == v.front().x && v.back().y == v.front().y)
        v.pop_back();
    return v;
}

double SignedArea(const std::vector<Point>& c) {
    double a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Point& p = c[i];
        const Point& q = c[(i + 1) % c.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

double DistanceToContour(const Point& p, const std::vector<Point>& c) {
    double best = HUGE_VAL;
    for (size_t i = 0; i < c.size(); ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % c.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
        t = std::min(1.0, std::max(0.0, t));
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

// The same painted outline: as many contours, each matched by one of the same signed area
// whose boundary passes every vertex of it and the other way round, within 1e-9 of the size.
void ExpectSameOutline(const Compound& direct, const Compound& mapped) {
    EXPECT_EQ(direct.fillRule, mapped.fillRule);
    ASSERT_EQ(direct.subpaths.size(), mapped.subpaths.size());
    double size = 0;
    for (const YAGL::SubpathPtr& s : mapped.subpaths)
        for (const Point& p : s->points)
            size = std::max(size, std::max(std::fabs(p.x), std::fabs(p.y)));
    const double tolerance = 1e-9 * size;
    std::vector<bool> used(mapped.subpaths.size(), false);
    for (const YAGL::SubpathPtr& d : direct.subpaths) {
        const std::vector<Point> dv = Vertices(*d);
        const double da = SignedArea(dv);
        bool matched = false;
        for (size_t j = 0; j < mapped.subpaths.size() && !matched; ++j) {
            if (used[j])
                continue;
            const std::vector<Point> mv = Vertices(*mapped.subpaths[j]);
            if (std::fabs(SignedArea(mv) - da) > 1e-9 * std::fabs(da))
                continue;
            bool on = true;
            for (const Point& p : dv)
                on = on && DistanceToContour(p, mv) <= tolerance;
            for (const Point& p : mv)
                on = on && DistanceToContour(p, dv) <= tolerance;
            if (on)
                used[j] = matched = true;
        }
        EXPECT_TRUE(matched) << "a contour of area " << da << " has no match";
    }
}

YAGL::StrokeParameters Parameters(double width, int32_t join, int32_t cap, double miterLimit) {
    YAGL::StrokeParameters p;
    p.width = width;
    p.join = join;
    p.cap = cap;
    p.miterLimit = miterLimit;
    p.tolerance = 1;
    p.cleanup = 2;
    return p;
}

// The stroke both ways; whether it went the direct way.
bool Compare(const CompoundPtr& shape, YAGL::StrokeParameters p, const GMatrix& matrix) {
    GMatrix r1, r2;
    p.direct = true;
    const CompoundPtr direct = YAGL::StrokeCompound(shape, p, matrix, r1);
    const bool taken = YAGL::IsDirectStroke(shape, p, matrix);
    p.direct = false;
    const CompoundPtr mapped = YAGL::StrokeCompound(shape, p, matrix, r2);
    EXPECT_FALSE(YAGL::IsDirectStroke(shape, p, matrix));
    EXPECT_DOUBLE_EQ(r1.mA, r2.mA);
    EXPECT_DOUBLE_EQ(r1.mB, r2.mB);
    EXPECT_DOUBLE_EQ(r1.mC, r2.mC);
    EXPECT_DOUBLE_EQ(r1.mD, r2.mD);
    if (taken) {
        for (const YAGL::SubpathPtr& d : direct->subpaths) {
            EXPECT_TRUE(d->curveRuns.empty());
        }
    }
    ExpectSameOutline(*direct, *mapped);
    return taken;
}

constexpr int32_t kBevel = 1, kMiter = 2, kRound = 0;
constexpr int32_t kSquare = 1, kButt = 2, kRoundCap = 0;

} // namespace yagldirectstroketest

using namespace yagldirectstroketest;

TEST(YAGLDirectStrokeTest, CasesGoTheDirectWayOnlyWhereTheOutlineIsTheMapsOwn) {
    const double kTurn = std::acos(-1.0) / 6;
    struct Case {
        const char* name;
        std::vector<Line> lines;
        YAGL::StrokeParameters p;
        GMatrix matrix;
        bool direct;
    };
    YAGL::StrokeParameters dashed = Parameters(2000, kMiter, kButt, 10);
    dashed.dashes = {3000, 1000};
    const std::vector<Case> cases = {
        {"rectangle",
         {Rectangle(0, 0, 10000, 5000)},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"rectangle drawn clockwise",
         {{{{0, 0}, {0, 5000}, {10000, 5000}, {10000, 0}}, true}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"turned rectangle under a scale and a shift",
         {Rectangle(300.5, -70.25, 9000, 4000, 0.5)},
         Parameters(700, kMiter, kButt, 10),
         GMatrix(1.7, 0, 0, 1.7, 3000, 4000),
         true},
        {"rectangle under a rotation",
         {Rectangle(0, 0, 9000, 4000)},
         Parameters(700, kBevel, kSquare, 10),
         GMatrix(0.6, 0.8, -0.8, 0.6, 10, 20),
         true},
        {"bevel joins",
         {Rectangle(0, 0, 10000, 5000, kTurn)},
         Parameters(1500, kBevel, kButt, 10),
         GMatrix(),
         true},
        // A 20-degree corner needs a miter of 5.8 widths: beyond a limit of 4 it is bevelled.
        {"miter limit exceeded",
         {{{{0, 0}, {20000, 0}, {20000 - 18794, 6840}}, true}},
         Parameters(600, kMiter, kButt, 4),
         GMatrix(),
         true},
        {"miter limit kept",
         {{{{0, 0}, {20000, 0}, {20000 - 18794, 6840}}, true}},
         Parameters(600, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"collinear points on the sides",
         {{{{0, 0}, {4000, 0}, {10000, 0}, {10000, 2500}, {10000, 5000}, {0, 5000}}, true}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"zero-length segments",
         {{{{0, 0}, {0, 0}, {10000, 0}, {10000, 5000}, {10000, 5000}, {0, 5000}, {0, 0}}, true}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"two-point line",
         {{{{0, 0}, {10000, 3000}}, false}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"two-point line, square caps",
         {{{{0, 0}, {10000, 3000}}, false}},
         Parameters(2000, kMiter, kSquare, 10),
         GMatrix(),
         true},
        {"two-point line with a repeated end",
         {{{{0, 0}, {10000, 3000}, {10000, 3000}}, false}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"polyline",
         {{{{0, 0}, {10000, 3000}, {12000, 9000}}, false}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"zigzag",
         {{{{0, 0}, {5000, 3000}, {10000, 0}, {15000, 3000}, {20000, 500}}, false}},
         Parameters(800, kBevel, kSquare, 10),
         GMatrix(),
         true},
        {"thin rectangle far from its width",
         {Rectangle(0, 0, 10000, 2500)},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"thin line",
         {{{{0, 0}, {10000, 10}}, false}},
         Parameters(60, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"two rectangles apart",
         {Rectangle(0, 0, 4000, 4000), Rectangle(8000, 0, 4000, 4000)},
         Parameters(1000, kMiter, kButt, 10),
         GMatrix(),
         true},
        // The hole closes: the stroke covers the whole rectangle.
        {"very thin rectangle",
         {Rectangle(0, 0, 10000, 1)},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"hole just closing",
         {Rectangle(0, 0, 10000, 2000)},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"dashes", {Rectangle(0, 0, 10000, 5000)}, dashed, GMatrix(), false},
        {"round joins",
         {Rectangle(0, 0, 10000, 5000)},
         Parameters(2000, kRound, kButt, 10),
         GMatrix(),
         false},
        {"round caps",
         {{{{0, 0}, {10000, 3000}}, false}},
         Parameters(2000, kMiter, kRoundCap, 10),
         GMatrix(),
         false},
        {"overlapping rectangles",
         {Rectangle(0, 0, 4000, 4000), Rectangle(3000, 0, 4000, 4000)},
         Parameters(1000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"rectangle in a rectangle",
         {Rectangle(0, 0, 10000, 10000), Rectangle(4000, 4000, 500, 500)},
         Parameters(100, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"concave polygon",
         {{{{0, 0}, {8000, 0}, {8000, 3000}, {3000, 3000}, {3000, 8000}, {0, 8000}}, true}},
         Parameters(500, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"turning back on itself",
         {{{{0, 0}, {10000, 0}, {4000, 0}}, false}},
         Parameters(500, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"hairpin whose arms overlap",
         {{{{0, 0}, {10000, 0}, {10000, 800}, {0, 800}}, false}},
         Parameters(1000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"corner cut deeper than its piece",
         {{{{0, 0}, {10000, 0}, {10300, 900}}, false}},
         Parameters(4000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"curve", {}, Parameters(500, kMiter, kButt, 10), GMatrix(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompoundPtr shape;
        if (c.lines.empty()) {
            YAGL::SubpathBuilder builder;
            builder.MoveTo({0, 0});
            builder.CurveTo({3000, 4000}, {7000, 4000}, {10000, 0});
            auto compound = std::make_shared<Compound>();
            compound->subpaths.push_back(builder.End());
            shape = compound;
        } else {
            shape = Make(c.lines);
        }
        EXPECT_EQ(Compare(shape, c.p, c.matrix), c.direct);
    }
}

TEST(YAGLDirectStrokeTest, RandomStrokesGiveTheMapsOutline) {
    std::mt19937 random(20261231);
    std::uniform_real_distribution<double> unit(0, 1);
    int32_t direct = 0;
    const int32_t count = 500;
    for (int32_t k = 0; k < count; ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        std::vector<Line> lines;
        const int32_t kind = k % 5;
        if (kind == 4) {
            // Nearly collinear: a side's middle point off the side by up to a unit, or a line
            // bent by as little.
            Line line = Rectangle(0, 0, 1000 + unit(random) * 20000, 1000 + unit(random) * 5000,
                                  unit(random) * 7);
            const Point a = line.points[1], b = line.points[2];
            const double t = 0.1 + unit(random) * 0.8, off = std::pow(10.0, -6 * unit(random));
            const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
            line.points.insert(line.points.begin() + 2,
                               {a.x + t * dx - dy / l * off, a.y + t * dy + dx / l * off});
            if (unit(random) < 0.5) {
                line.closed = false;
                line.points.erase(line.points.begin() + 4);
                line.points.erase(line.points.begin());
            }
            lines.push_back(line);
        } else if (kind == 0) {
            lines.push_back(Rectangle(unit(random) * 20000 - 10000, unit(random) * 20000 - 10000,
                                      100 + unit(random) * 20000, 100 + unit(random) * 20000,
                                      unit(random) * 7));
        } else if (kind == 1) {
            // A convex polygon: points on an ellipse at increasing angles.
            Line line;
            const int32_t n = 3 + int32_t(unit(random) * 4);
            const double rx = 500 + unit(random) * 15000, ry = 500 + unit(random) * 15000;
            std::vector<double> angles;
            for (int32_t i = 0; i < n; ++i)
                angles.push_back(unit(random) * 6.283185307179586);
            std::sort(angles.begin(), angles.end());
            for (double a : angles)
                line.points.push_back({rx * std::cos(a), ry * std::sin(a)});
            if (unit(random) < 0.5)
                std::reverse(line.points.begin(), line.points.end());
            line.closed = true;
            lines.push_back(line);
        } else {
            Line line;
            const int32_t n = kind == 2 ? 2 : 3 + int32_t(unit(random) * 3);
            for (int32_t i = 0; i < n; ++i)
                line.points.push_back({unit(random) * 20000, unit(random) * 20000});
            if (unit(random) < 0.2)
                line.points.push_back(line.points.back());
            lines.push_back(line);
        }
        const double width = std::exp(unit(random) * std::log(6000.0)) + 2;
        YAGL::StrokeParameters p =
            Parameters(width, unit(random) < 0.5 ? kMiter : kBevel,
                       unit(random) < 0.5 ? kButt : kSquare, 1 + unit(random) * 9);
        const double scale = 0.2 + unit(random) * 3;
        const double turn = unit(random) * 6.283185307179586;
        const GMatrix matrix =
            unit(random) < 0.5
                ? GMatrix(scale, 0, 0, scale, unit(random) * 1000, 0)
                : GMatrix(scale * std::cos(turn), scale * std::sin(turn), -scale * std::sin(turn),
                          scale * std::cos(turn), 0, unit(random) * 1000);
        if (Compare(Make(lines), p, matrix))
            ++direct;
    }
    // Most of these strokes are simple enough for the direct way.
    EXPECT_GT(direct, count / 3);
}
