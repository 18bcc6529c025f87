// Fill and stroke coverage of vertex storages: areas of random polygons under both fill rules
// and of strokes against Clipper, dots of zero-length sub-paths, the dash normalisation, dash
// patterns longer than the dash generator holds, hostile geometry that must end cleanly, and
// outlines piling up in a row beyond the scan converter's sums, refused, while the bound on them
// leaves ordinary coverage as it was.

#include "graphics/render/GprPathCoverage.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"
#include "graphics/geometry/facade/GpgPathConversion.h"
#include "graphics/render/GprClipOutlines.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprSimpleException.h"
#include "graphics/render/GprVertexStorage.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "tests/graphics/render/CoverageTestSupport.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprpathcoveragetest {

using coveragetest::CoverageSum;
using coveragetest::RowsOrderedAndInBounds;
using Rect = GRectBase<int32_t>;

struct Point {
    double x;
    double y;
};

constexpr double kClipperScale = 65536.0;

ClipperLib::Path ToClipper(const std::vector<Point>& points) {
    ClipperLib::Path path;
    for (const Point& p : points)
        path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround(p.x * kClipperScale)),
                                            ClipperLib::cInt(std::llround(p.y * kClipperScale))));
    return path;
}

// The exact area Clipper gives the polygons filled with the rule.
double ClipperFillArea(const std::vector<std::vector<Point>>& polygons, bool evenOdd) {
    ClipperLib::Paths subject;
    for (const auto& polygon : polygons)
        subject.push_back(ToClipper(polygon));
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    ClipperLib::Paths solution;
    const ClipperLib::PolyFillType rule = evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
    clipper.Execute(ClipperLib::ctUnion, solution, rule, rule);
    double area = 0;
    for (const auto& path : solution)
        area += ClipperLib::Area(path);
    return area / (kClipperScale * kClipperScale);
}

double ClipperOffsetArea(const std::vector<Point>& line, double width, ClipperLib::JoinType join,
                         ClipperLib::EndType end, double miterLimit) {
    ClipperLib::ClipperOffset offset(miterLimit, 0.001 * kClipperScale);
    offset.AddPath(ToClipper(line), join, end);
    ClipperLib::Paths solution;
    offset.Execute(solution, width / 2 * kClipperScale);
    double area = 0;
    for (const auto& path : solution)
        area += ClipperLib::Area(path);
    return area / (kClipperScale * kClipperScale);
}

double Perimeter(const std::vector<Point>& points, bool closed) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    if (closed && points.size() > 1)
        length += std::hypot(points[0].x - points.back().x, points[0].y - points.back().y);
    return length;
}

void AddPolygon(GprVertexStorage& storage, const std::vector<Point>& points, bool close) {
    storage.MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        storage.LineTo(points[i].x, points[i].y);
    if (close)
        storage.ClosePolygon();
}

const GMatrix kIdentity;
const Rect kBand(0, 0, 256, 256);

// The outline in storage stroked with the style or filled by the rule, swept into coverage.
void CoverOutline(GprVertexStorage& storage, const GMatrix& matrix, bool stroked,
                  const GprLineStyle& style, int32_t fillRule, const Rect& band,
                  GprScanlines& coverage) {
    if (stroked)
        GprStrokeCoverage(storage, matrix, style, band, coverage);
    else
        GprFillCoverage(storage, matrix, fillRule, band, coverage);
}

// Each edge pixel's coverage byte is off by less than 1/255 and the sub-pixel grid moves the
// edges by at most 1/512 of a pixel: the allowance grows with the outline's length.
double EdgeAllowance(double perimeter) {
    return 0.01 * perimeter + 0.5;
}

TEST(GprPathCoverageTest, RandomPolygonsCoverTheirExactAreaUnderBothRules) {
    std::mt19937 random(20121);
    std::uniform_real_distribution<double> coordinate(8.0, 248.0);
    std::uniform_int_distribution<int32_t> corners(3, 9);
    for (int32_t round = 0; round < 60; ++round) {
        std::vector<std::vector<Point>> polygons(size_t(1 + round % 3));
        double perimeter = 0;
        for (auto& polygon : polygons) {
            const int32_t n = corners(random);
            for (int32_t i = 0; i < n; ++i)
                polygon.push_back({coordinate(random), coordinate(random)});
            perimeter += Perimeter(polygon, true);
        }
        for (bool evenOdd : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "round " << round << (evenOdd ? " even-odd" : " non-zero"));
            GprVertexStorage storage;
            for (const auto& polygon : polygons)
                AddPolygon(storage, polygon, true);
            GprScanlines coverage(true);
            GprFillCoverage(storage, kIdentity, evenOdd ? kGprEvenOdd : kGprNonZero, kBand,
                            coverage);
            EXPECT_NEAR(CoverageSum(coverage), ClipperFillArea(polygons, evenOdd),
                        EdgeAllowance(perimeter));
            EXPECT_TRUE(RowsOrderedAndInBounds(coverage));
        }
    }
}

TEST(GprPathCoverageTest, NestedSquaresShowTheFillRule) {
    const std::vector<Point> outer = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    const std::vector<Point> inner = {{30, 30}, {70, 30}, {70, 70}, {30, 70}};
    for (bool evenOdd : {false, true}) {
        GprVertexStorage storage;
        AddPolygon(storage, outer, true);
        AddPolygon(storage, inner, true);
        GprScanlines coverage(false);
        GprFillCoverage(storage, kIdentity, evenOdd ? kGprEvenOdd : kGprNonZero, kBand, coverage);
        EXPECT_EQ(CoverageSum(coverage), evenOdd ? 6400.0 - 1600.0 : 6400.0);
    }
}

TEST(GprPathCoverageTest, StrokeAreasMatchClippersOffset) {
    const std::vector<Point> line = {{20, 30}, {120, 40}, {150, 120}, {60, 200}};
    const struct {
        const char* name;
        int32_t cap;
        int32_t join;
        ClipperLib::JoinType clipperJoin;
        ClipperLib::EndType clipperEnd;
    } kCases[] = {
        {"butt caps, round joins", 0, 1, ClipperLib::jtRound, ClipperLib::etOpenButt},
        {"round caps, round joins", 1, 1, ClipperLib::jtRound, ClipperLib::etOpenRound},
        {"square caps, miter joins", 2, 0, ClipperLib::jtMiter, ClipperLib::etOpenSquare},
    };
    for (double width : {3.0, 12.0}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", width " << width);
            GprVertexStorage storage;
            AddPolygon(storage, line, false);
            GprLineStyle style;
            style.width = width;
            style.cap = c.cap;
            style.join = c.join;
            style.miterLimit = 10;
            GprScanlines coverage(true);
            GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
            const double expected = ClipperOffsetArea(line, width, c.clipperJoin, c.clipperEnd, 10);
            EXPECT_NEAR(CoverageSum(coverage), expected,
                        EdgeAllowance(2 * Perimeter(line, false) + 4 * width));
        }
    }
    // A closed outline strokes both sides all round.
    const std::vector<Point> square = {{40, 40}, {200, 40}, {200, 200}, {40, 200}};
    GprVertexStorage storage;
    AddPolygon(storage, square, true);
    GprLineStyle style;
    style.width = 8;
    style.join = 0;
    GprScanlines coverage(true);
    GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
    EXPECT_NEAR(CoverageSum(coverage),
                ClipperOffsetArea(square, 8, ClipperLib::jtMiter, ClipperLib::etClosedLine, 10),
                EdgeAllowance(8 * 160));
}

// A sub-path that is a single point, stroked with round caps, paints a dot of the line width.
// A line of width 0 is the thinnest the device shows: a pixel wide whatever the matrix, solid
// or dashed (half of a [4 4] pattern at the device scale).
TEST(GprPathCoverageTest, LinesOfWidthZeroAreAPixelWide) {
    const struct {
        const char* name;
        GMatrix matrix;
        double dash; // at the device scale; 0: solid
    } kCases[] = {
        {"identity", GMatrix(), 0},
        {"scaled by 4", GMatrix(4, 0, 0, 4, 0, 0), 0},
        {"scaled by a quarter", GMatrix(0.25, 0, 0, 0.25, 0, 0), 0},
        {"turned", GMatrix(0.6, 0.8, -0.8, 0.6, 100, 0), 0},
        {"dashed", GMatrix(2, 0, 0, 2, 0, 0), 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GMatrix inverse;
        c.matrix.Inverted(inverse);
        // 200 pixels long at the device scale, from (20, 20) along the line's direction.
        const double scale =
            std::sqrt(std::fabs(c.matrix.mA * c.matrix.mD - c.matrix.mB * c.matrix.mC));
        GPointBase<double> from(20, 20);
        from.Transform(inverse);
        const double length = 200 / scale;
        GprVertexStorage storage;
        AddPolygon(storage, {{from.mX, from.mY}, {from.mX + length, from.mY}}, false);
        GTable<double> dashes;
        if (c.dash > 0) {
            dashes.Append(c.dash / scale);
            dashes.Append(c.dash / scale);
        }
        GprLineStyle style;
        style.width = 0;
        style.dashes = &dashes;
        GprScanlines coverage(true);
        GprStrokeCoverage(storage, c.matrix, style, kBand, coverage);
        EXPECT_NEAR(CoverageSum(coverage), c.dash > 0 ? 100 : 200, 4);
    }
}

// Matrices of finite entries whose determinant overflows to infinity: a line of width 0 under
// them is still the thinnest line the device shows, a pixel wide in their scale, rather than a
// request for the thinnest line made again and again. The lines run from the band's corner
// along its diagonal to far beyond it (device coordinates saturate, so lines of other
// directions bend there); under a matrix that scales one way far more than the other any
// coverage in the band will do.
TEST(GprPathCoverageTest, LinesOfWidthZeroUnderMatricesWhoseScaleOverflows) {
    const struct {
        const char* name;
        GMatrix matrix;
        Point to;    // from (0, 0)
        double area; // < 0: any
    } kCases[] = {
        {"scaled by 1e200", GMatrix(1e200, 0, 0, 1e200, 0, 0), {1, 1}, 256 * std::sqrt(2.0)},
        {"turned a quarter and scaled by 1e160",
         GMatrix(0, 1e160, -1e160, 0, 0, 0),
         {1, -1},
         256 * std::sqrt(2.0)},
        {"scaled by 1e300 and 1e100", GMatrix(1e300, 0, 0, 1e100, 0, 0), {0, 1}, -1},
        {"largest entries", GMatrix(1.7e308, 0, 0, -1.7e308, 0, 0), {1, -1}, 256 * std::sqrt(2.0)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GprVertexStorage storage;
        AddPolygon(storage, {{0, 0}, {c.to.x, c.to.y}}, false);
        GprLineStyle style;
        style.width = 0;
        GprScanlines coverage(true);
        GprStrokeCoverage(storage, c.matrix, style, kBand, coverage);
        EXPECT_TRUE(RowsOrderedAndInBounds(coverage));
        if (c.area >= 0)
            EXPECT_NEAR(CoverageSum(coverage), c.area, 4);
    }
}

TEST(GprPathCoverageTest, ZeroLengthSubPathsWithRoundCapsPaintDots) {
    const struct {
        const char* name;
        GOPathSegments segments;
    } kCases[] = {
        {"move-to and line-to the same point",
         [] {
             GOPathSegments s;
             s.MoveTo(GPointBase<double>(50, 60));
             s.LineTo(GPointBase<double>(50, 60));
             return s;
         }()},
        {"a rectangle of no size",
         [] {
             GOPathSegments s;
             s.AddRect(GPointBase<double>(50, 60), GPointBase<double>(0, 0));
             return s;
         }()},
    };
    const double width = 20;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (int32_t cap : {1, 0}) {
            GprVertexStorage storage;
            GprPathToVertices(c.segments, nullptr, storage, cap == 1);
            GprLineStyle style;
            style.width = width;
            style.cap = cap;
            GprScanlines coverage(true);
            GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
            if (cap == 1) {
                const double area = 3.14159265358979 * width * width / 4;
                // The round cap is a polygon of AGG's arc steps at the device scale: it loses
                // up to some 2 % of the circle.
                EXPECT_NEAR(CoverageSum(coverage), area * 0.99,
                            area * 0.01 + EdgeAllowance(3.1416 * width));
                EXPECT_EQ(coverage.GetBounds().mX0, 40);
            } else {
                EXPECT_LT(CoverageSum(coverage), 1.0);
            }
        }
        // Not closed: a dot is no polygon.
        GprVertexStorage storage;
        GprPathToVertices(c.segments, nullptr, storage, true);
        EXPECT_EQ(storage.TotalVertices(), 2u);
    }
}

TEST(GprPathCoverageTest, SubPathsBecomeVerticesOfTheStorage) {
    GOPathSegments segments;
    segments.MoveTo(GPointBase<double>(1, 2));
    segments.LineTo(GPointBase<double>(3, 2));
    segments.ClosePath();
    segments.AddRect(GPointBase<double>(10, 10), GPointBase<double>(5, 4));
    GprVertexStorage storage;
    const GMatrix shift(1, 0, 0, 1, 100, 0);
    GprPathToVertices(segments, &shift, storage, false);
    // Move, line, close; move, three lines, close.
    ASSERT_EQ(storage.TotalVertices(), 8u);
    double x = 0;
    double y = 0;
    EXPECT_EQ(storage.Vertex(0, x, y), uint32_t(GprVertexStorage::kMoveTo));
    EXPECT_EQ(x, 101);
    EXPECT_EQ(storage.Vertex(2, x, y) & 0x0F, 0x0Fu);
    EXPECT_EQ(storage.Vertex(5, x, y), uint32_t(GprVertexStorage::kLineTo));
    EXPECT_EQ(x, 115);
    EXPECT_EQ(y, 14);
    // A curve is flattened: its points lie on the curve's hull and end at its end point.
    GprVertexStorage curve;
    curve.MoveTo(0, 0);
    GprAppendCubic(0, 100, 100, 100, 100, 0, curve);
    EXPECT_GT(curve.TotalVertices(), 10u);
    EXPECT_EQ(curve.LastVertex(x, y), uint32_t(GprVertexStorage::kLineTo));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 0);
    // From an empty storage the curve starts with a move-to.
    GprVertexStorage fresh;
    GprAppendCubic(0, 10, 10, 10, 10, 0, fresh);
    EXPECT_EQ(fresh.Vertex(0, x, y), uint32_t(GprVertexStorage::kMoveTo));
}

// The same commands and coordinates, to the bit, in the same order.
void ExpectSameVertices(const GprVertexStorage& actual, const GprVertexStorage& expected) {
    ASSERT_EQ(actual.TotalVertices(), expected.TotalVertices());
    for (uint32_t i = 0; i < expected.TotalVertices(); ++i) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_EQ(actual.Vertex(i, x1, y1), expected.Vertex(i, x0, y0)) << "vertex " << i;
        ASSERT_EQ(x1, x0) << "vertex " << i;
        ASSERT_EQ(y1, y0) << "vertex " << i;
    }
}

// Engine subpaths (thousandths of a unit) go into the storage as their segment buffers do: the
// same commands and coordinates to the bit, alone and one after another in one storage, with the
// storage's own flattening and with a device flattening of a stroke's fine steps.
TEST(GprPathCoverageTest, SubpathsGoIntoTheVerticesAsTheirSegmentsDo) {
    using YAGL::Point;
    struct Case {
        const char* name;
        std::vector<YAGL::SubpathPtr> (*make)();
    };
    const Case cases[] = {
        {"closed axis-aligned rectangle",
         [] {
             YAGL::SubpathBuilder b;
             b.MoveTo(Point{1000, 2000});
             b.LineTo(Point{6500, 2000});
             b.LineTo(Point{6500, 5250});
             b.LineTo(Point{1000, 5250});
             return std::vector<YAGL::SubpathPtr>{b.Close()};
         }},
        {"closed rectangle going down and left",
         [] {
             YAGL::SubpathBuilder b;
             b.MoveTo(Point{9000, 9000});
             b.LineTo(Point{3000, 9000});
             b.LineTo(Point{3000, 1000});
             b.LineTo(Point{9000, 1000});
             b.LineTo(Point{9000, 9000});
             return std::vector<YAGL::SubpathPtr>{b.Close()};
         }},
        {"open polyline and closed slanted quadrilateral",
         [] {
             YAGL::SubpathBuilder a;
             a.MoveTo(Point{100, 200});
             a.LineTo(Point{3300, 700});
             a.LineTo(Point{1234.5, 8800.25});
             YAGL::SubpathBuilder b;
             b.MoveTo(Point{0, 0});
             b.LineTo(Point{4000, 0});
             b.LineTo(Point{5000, 3000});
             b.LineTo(Point{1000, 3000});
             return std::vector<YAGL::SubpathPtr>{a.End(), b.Close()};
         }},
        {"curves of every kind, closed",
         [] {
             YAGL::SubpathBuilder b;
             b.MoveTo(Point{2000, 2000});
             // First control point on the start (a v curve), then one whose second lies on its
             // end (a y curve), then a general one.
             b.CurveTo(Point{2000, 2000}, Point{9000, 2500}, Point{9000, 9000});
             b.CurveTo(Point{8000, 12000}, Point{3000, 11000}, Point{3000, 11000});
             b.CurveTo(Point{1000, 9000}, Point{-500, 6000}, Point{1500, 3100});
             return std::vector<YAGL::SubpathPtr>{b.Close()};
         }},
        {"round cap of a dash: lines and quarter curves",
         [] {
             YAGL::SubpathBuilder b;
             const double k = 0.5522847498 * 3000;
             b.MoveTo(Point{10000, 7000});
             b.LineTo(Point{30000, 7000});
             b.CurveTo(Point{30000 + k, 7000}, Point{33000, 10000 - k}, Point{33000, 10000});
             b.CurveTo(Point{33000, 10000 + k}, Point{30000 + k, 13000}, Point{30000, 13000});
             b.LineTo(Point{10000, 13000});
             b.CurveTo(Point{10000 - k, 13000}, Point{7000, 10000 + k}, Point{7000, 10000});
             b.CurveTo(Point{7000, 10000 - k}, Point{10000 - k, 7000}, Point{10000, 7000});
             return std::vector<YAGL::SubpathPtr>{b.Close()};
         }},
        {"open curve after a lone point",
         [] {
             YAGL::SubpathBuilder a;
             a.MoveTo(Point{500, 500});
             YAGL::SubpathBuilder b;
             b.MoveTo(Point{700, 100});
             b.CurveTo(Point{700, 100}, Point{2500, 4000}, Point{5100, 300});
             b.CurveTo(Point{6000, 900}, Point{7300, 1200}, Point{7300, 1200});
             return std::vector<YAGL::SubpathPtr>{a.End(), b.End()};
         }},
    };
    const GMatrix device(2.0833, 0, 0, -2.0833, 3, 300);
    for (const bool deviceFlattening : {false, true}) {
        GprVertexStorage allSegments;
        GprVertexStorage allDirect;
        for (GprVertexStorage* s : {&allSegments, &allDirect})
            if (deviceFlattening)
                GprSetPathFlattening(*s, device, 1, false, 4);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (deviceFlattening ? ", device flattening" : ""));
            GprVertexStorage viaSegments;
            GprVertexStorage direct;
            if (deviceFlattening)
                for (GprVertexStorage* s : {&viaSegments, &direct})
                    GprSetPathFlattening(*s, device, 1, false, 4);
            for (const YAGL::SubpathPtr& subpath : c.make()) {
                ASSERT_TRUE(subpath);
                GOPathSegments segments;
                ConvertSubpathToSegments(*subpath, segments);
                GprPathToVertices(segments, nullptr, viaSegments, false);
                GprPathToVertices(segments, nullptr, allSegments, false);
                GprSubpathToVertices(*subpath, direct);
                GprSubpathToVertices(*subpath, allDirect);
            }
            ASSERT_GT(viaSegments.TotalVertices(), 1u);
            ExpectSameVertices(direct, viaSegments);
        }
        SCOPED_TRACE(std::string("all in one storage") +
                     (deviceFlattening ? ", device flattening" : ""));
        ExpectSameVertices(allDirect, allSegments);
    }
}

// The distance from a point to the polyline of the storage's vertices.
double DistanceToVertices(const GprVertexStorage& storage, double px, double py) {
    double best = std::numeric_limits<double>::infinity();
    double ax = 0, ay = 0;
    storage.Vertex(0, ax, ay);
    for (uint32_t i = 1; i < storage.TotalVertices(); ++i) {
        double bx = 0, by = 0;
        storage.Vertex(i, bx, by);
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::fmax(0.0, std::fmin(1.0, ((px - ax) * dx + (py - ay) * dy) / len2)) : 0;
        best = std::fmin(best, std::hypot(px - ax - t * dx, py - ay - t * dy));
        ax = bx;
        ay = by;
    }
    return best;
}

TEST(GprPathCoverageTest, FilledCurvesAreFlattenedForTheDevice) {
    // The larger singular value of the matrix's linear part.
    struct StretchCase {
        GMatrix matrix;
        double stretch;
    };
    const StretchCase stretches[] = {
        {GMatrix(1, 0, 0, 1, 5, 5), 1},
        {GMatrix(2, 0, 0, -3, 0, 0), 3},
        {GMatrix(0.6 * 2, 0.8 * 2, -0.8 * 2, 0.6 * 2, 0, 0), 2},
        {GMatrix(1, 0, 1, 1, 0, 0), (1 + std::sqrt(5.0)) / 2},
        {GMatrix(std::nan(""), 0, 0, 1, 0, 0), 0},
    };
    for (const StretchCase& c : stretches)
        EXPECT_NEAR(GprMatrixStretch(c.matrix), c.stretch, 1e-12);

    // A quarter circle of radius 1 (a glyph's bowl in ems) shown 20, 200 and 2000 pixels wide:
    // the flattened outline keeps within the tolerance in device pixels. A tolerance of t pixels
    // at radius r needs steps of 2 acos(1 - t / r) (8, 25 and 79 steps); the halving takes at
    // most the next power of two above, each ending in its middle, and then the end point (a
    // 3-degree angle test alone takes 32 at any size).
    const double k = 0.5522847498;
    struct FlattenCase {
        double stretch;
        uint32_t mostVertices;
    };
    for (const FlattenCase& c :
         {FlattenCase{20, 18}, FlattenCase{200, 66}, FlattenCase{2000, 258}}) {
        SCOPED_TRACE(c.stretch);
        GprVertexStorage storage;
        storage.SetFillFlattening(c.stretch);
        storage.MoveTo(1, 0);
        GprAppendCubic(1, k, k, 1, 0, 1, storage);
        EXPECT_LE(storage.TotalVertices(), c.mostVertices);
        double worst = 0;
        for (int i = 0; i <= 1000; ++i) {
            const double t = i / 1000.0, u = 1 - t;
            const double px = u * u * u + 3 * u * u * t + 3 * u * t * t * k;
            const double py = 3 * u * u * t * k + 3 * u * t * t + t * t * t;
            worst = std::fmax(worst, DistanceToVertices(storage, px, py));
        }
        EXPECT_LE(worst * c.stretch, kFillCurveTolerance);
    }
}

// A circle of radius r around (cx, cy) in four cubics, counter-clockwise from (cx + r, cy).
GOPathSegments Circle(double cx, double cy, double r) {
    const double k = 0.5522847498 * r;
    GOPathSegments circle;
    circle.MoveTo(GPointBase<double>(cx + r, cy));
    circle.CurveTo(GPointBase<double>(cx + r, cy + k), GPointBase<double>(cx + k, cy + r),
                   GPointBase<double>(cx, cy + r));
    circle.CurveTo(GPointBase<double>(cx - k, cy + r), GPointBase<double>(cx - r, cy + k),
                   GPointBase<double>(cx - r, cy));
    circle.CurveTo(GPointBase<double>(cx - r, cy - k), GPointBase<double>(cx - k, cy - r),
                   GPointBase<double>(cx, cy - r));
    circle.CurveTo(GPointBase<double>(cx + k, cy - r), GPointBase<double>(cx + r, cy - k),
                   GPointBase<double>(cx + r, cy));
    circle.ClosePath();
    return circle;
}

bool IsPoint(uint32_t command) {
    return command == GprVertexStorage::kMoveTo || command == GprVertexStorage::kLineTo;
}

GPointBase<double> Mapped(const GMatrix& m, double x, double y) {
    return GPointBase<double>(m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF);
}

// The farthest the storage's polygon (mapped through m) strays from the circle's curves (mapped
// the same way), sampled densely along each cubic.
double WorstDeviceDistance(const GprVertexStorage& storage, const GMatrix& m, double cx, double cy,
                           double r) {
    GprVertexStorage device;
    for (uint32_t i = 0; i < storage.TotalVertices(); ++i) {
        double x = 0, y = 0;
        if (!IsPoint(storage.Vertex(i, x, y)))
            continue;
        const GPointBase<double> p = Mapped(m, x, y);
        if (device.TotalVertices() == 0)
            device.MoveTo(p.mX, p.mY);
        else
            device.LineTo(p.mX, p.mY);
    }
    const double k = 0.5522847498;
    double worst = 0;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double a = quarter * M_PI / 2;
        const double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
        const double qx[4] = {ux, ux + k * vx, vx + k * ux, vx};
        const double qy[4] = {uy, uy + k * vy, vy + k * uy, vy};
        for (int i = 0; i <= 2000; ++i) {
            const double t = i / 2000.0, s = 1 - t;
            const double w[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
            double x = 0, y = 0;
            for (int j = 0; j < 4; ++j) {
                x += w[j] * qx[j];
                y += w[j] * qy[j];
            }
            const GPointBase<double> p = Mapped(m, cx + r * x, cy + r * y);
            worst = std::fmax(worst, DistanceToVertices(device, p.mX, p.mY));
        }
    }
    return worst;
}

TEST(GprPathCoverageTest, PaintedCurvesAreFlattenedForTheDevice) {
    // A circle of radius 50 on a Letter page at 150 dpi (y flipped), at a zoom of 64, squashed
    // to an eighth in one direction, and turned and sheared at the zoom. Its polygon keeps
    // within the tolerance in device pixels at every size; at 150 dpi it takes far fewer steps
    // than the user-space flattening with its 3-degree angle test (32 a quarter at any size).
    const double dpi = 150.0 / 72;
    const struct {
        const char* name;
        GMatrix matrix;
        uint32_t mostVertices;
    } cases[] = {
        {"150 dpi", GMatrix(dpi, 0, 0, -dpi, 0, 792 * dpi), 50},
        {"zoom 64", GMatrix(64 * dpi, 0, 0, -64 * dpi, -5000, 60000), 400},
        {"squashed", GMatrix(dpi, 0, 0, -dpi / 8, 0, 792 * dpi), 50},
        {"turned and sheared", GMatrix(64 * dpi * 0.6, 64 * dpi * 0.8, -64 * dpi, 64 * dpi, 0, 0),
         800},
    };
    GprVertexStorage userSpace;
    GprPathToVertices(Circle(300, 400, 50), nullptr, userSpace, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprVertexStorage storage;
        GprSetPathFlattening(storage, c.matrix, 1, false, 0);
        GprPathToVertices(Circle(300, 400, 50), nullptr, storage, false);
        EXPECT_LE(WorstDeviceDistance(storage, c.matrix, 300, 400, 50), kPathCurveTolerance);
        EXPECT_LE(storage.TotalVertices(), c.mostVertices);
    }
    GprVertexStorage normal;
    GprSetPathFlattening(normal, cases[0].matrix, 1, false, 0);
    GprPathToVertices(Circle(300, 400, 50), nullptr, normal, false);
    EXPECT_LT(2 * normal.TotalVertices(), userSpace.TotalVertices());
}

TEST(GprPathCoverageTest, PaintedPathsAreFlattenedThroughTheirMatrixAndTheDevice) {
    // A path whose matrix draws it at twice its size, on a device at a zoom of 64: its curves
    // keep within the tolerance of the device, through both matrices.
    GOGraphicsState state = *GOGraphicsState::Default();
    state.SetMatrix(GMatrix(2, 0, 0, 2, 10, 20));
    const GOPath path(state, Circle(30, 40, 25), GMatrix());
    const GMatrix device(64 * 150.0 / 72, 0, 0, -64 * 150.0 / 72, 0, 1000);
    GprVertexStorage storage;
    GprPathToVerticesForPaint(path, device, storage);
    GMatrix toDevice = device;
    toDevice.PreConcat(path.GetMatrix());
    ASSERT_EQ(path.GetMatrix().mA, 2);
    EXPECT_LE(WorstDeviceDistance(storage, toDevice, 30, 40, 25), kPathCurveTolerance);
}

TEST(GprPathCoverageTest, PathFlatnessAndStrokeWidthSetTheFlattening) {
    // The path's flatness scales the tolerance where it is larger than 1, up to 100; a stroke's
    // half width is taken into device pixels by the matrix's larger stretch.
    const struct {
        double flatness;
        double tolerance;
    } flatnesses[] = {{0, 0.3}, {-1, 0.3},  {0.5, 0.3},         {1, 0.3},
                      {5, 1.5}, {1000, 30}, {std::nan(""), 0.3}};
    for (const auto& c : flatnesses) {
        SCOPED_TRACE(c.flatness);
        GprVertexStorage storage;
        GprSetPathFlattening(storage, GMatrix(2, 0, 0, -4, 7, 9), c.flatness, true, 3);
        const GprVertexStorage::DeviceFlattening& f = storage.GetDeviceFlattening();
        EXPECT_NEAR(f.tolerance, c.tolerance, 1e-12);
        EXPECT_NEAR(f.strokeHalfWidth, 6, 1e-12);
        EXPECT_EQ(f.a, 2);
        EXPECT_EQ(f.d, -4);
    }
    GprVertexStorage fill;
    GprSetPathFlattening(fill, GMatrix(2, 0, 0, 2, 0, 0), 1, false, 3);
    EXPECT_EQ(fill.GetDeviceFlattening().strokeHalfWidth, 0);
}

TEST(GprPathCoverageTest, WideStrokesTurnLittleBetweenChords) {
    // A circle of radius 2 stroked 40 wide at 150 dpi: the chords the centre line needs alone
    // (three a quarter) would put the stroke's outer edge 1.6 pixels inside its circle. Between
    // two chords the line turns little enough that the outer edge keeps within the tolerance of
    // the centre line's polygon plus the tolerance again.
    const double dpi = 150.0 / 72;
    const GMatrix m(dpi, 0, 0, dpi, 0, 0);
    const double radius = 2, width = 40;
    GprVertexStorage storage;
    GprSetPathFlattening(storage, m, 1, true, width);
    GprPathToVertices(Circle(0, 0, radius), nullptr, storage, false);
    double worstTurn = 0;
    double lastAngle = 0;
    bool have = false;
    for (uint32_t i = 0; i < storage.TotalVertices(); ++i) {
        double x = 0, y = 0;
        if (!IsPoint(storage.Vertex(i, x, y)))
            continue;
        const double angle = std::atan2(y, x);
        if (have) {
            double turn = std::fabs(angle - lastAngle);
            turn = std::fmin(turn, 2 * M_PI - turn);
            worstTurn = std::fmax(worstTurn, turn);
        }
        lastAngle = angle;
        have = true;
    }
    const double outer = (radius + width / 2) * dpi;
    EXPECT_LE(outer * (1 - std::cos(worstTurn / 2)), 2 * kPathCurveTolerance);
    EXPECT_LE(storage.TotalVertices(), 80u);
}

TEST(GprPathCoverageTest, DeviceFlatteningIsBoundedForHostileMatrices) {
    // Matrices at the end of the doubles, not numbers, or flat: each curve takes at most the
    // steps any curve may, and only finite points.
    const double huge = 1e300;
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const GMatrix matrices[] = {GMatrix(huge, 0, 0, huge, 0, 0), GMatrix(nan, 0, 0, 1, 0, 0),
                                GMatrix(inf, inf, -inf, inf, 0, 0), GMatrix(0, 0, 0, 0, 0, 0),
                                GMatrix(1e-300, 0, 0, 1e-300, 0, 0)};
    for (const GMatrix& m : matrices) {
        SCOPED_TRACE(m.mA);
        for (const bool stroked : {false, true}) {
            GprVertexStorage storage;
            GprSetPathFlattening(storage, m, 1, stroked, 1);
            storage.MoveTo(0, 0);
            GprAppendCubic(1e99, -1e99, -1e99, 1e99, 1e98, 1e98, storage);
            GprAppendCubic(1, 2, 3, 4, 5, 6, storage);
            EXPECT_LE(storage.TotalVertices(), 2u * uint32_t(kMaxCurveSteps) + 1);
            for (uint32_t i = 0; i < storage.TotalVertices(); ++i) {
                double x = 0, y = 0;
                storage.Vertex(i, x, y);
                ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
            }
        }
    }
}

TEST(GprPathCoverageTest, DashPatternsAreNormalised) {
    const struct {
        const char* name;
        std::vector<double> dashes;
        double phase;
        int32_t cap;
        std::vector<double> expected;
        double expectedPhase;
    } kCases[] = {
        {"a zero dash with round caps", {0, 4}, 0, 1, {1e-10, 4 - 1e-10}, 0},
        {"an odd array is doubled", {3}, 0, 0, {3, 3}, 0},
        {"a zero dash after a zero gap stays", {2, 0, 0, 3}, 0, 0, {2, 0, 0, 3}, 0},
        {"a zero dash with butt caps", {0, 5}, 0, 0, {0.1, 4.9}, 0},
        {"a negative phase comes into the pattern", {3, 1}, -1, 0, {3, 1}, 3},
        {"a positive phase is kept", {3, 1}, 9, 0, {3, 1}, 9},
        {"no dashes", {}, -2, 0, {}, -2},
        {"debt paid by a later entry", {0, 0.05, 0, 2}, 0, 0, {0.1, 0.05, 0.1, 1.8}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GTable<double> in(c.dashes.data(), int32_t(c.dashes.size()));
        GTable<double> out;
        double phase = 0;
        GprNormalizeDash(in, c.phase, c.cap, out, phase);
        ASSERT_EQ(out.GetCount(), int32_t(c.expected.size()));
        for (int32_t i = 0; i < out.GetCount(); ++i)
            EXPECT_NEAR(out[i], c.expected[size_t(i)], 1e-15) << i;
        EXPECT_DOUBLE_EQ(phase, c.expectedPhase);
        // Normalising again changes nothing.
        GTable<double> again;
        double againPhase = 0;
        GprNormalizeDash(out, phase, c.cap, again, againPhase);
        ASSERT_EQ(again.GetCount(), out.GetCount());
        for (int32_t i = 0; i < out.GetCount(); ++i)
            EXPECT_EQ(again[i], out[i]) << i;
    }
}

TEST(GprPathCoverageTest, DashedStrokesPaintTheirDashes) {
    // Dash 10 gap 10 along 100 units, butt caps, width 4: five dashes of 40 units each.
    std::vector<Point> line = {{20, 50}, {120, 50}};
    GTable<double> dashes = {10, 10};
    GprLineStyle style;
    style.width = 4;
    style.dashes = &dashes;
    GprVertexStorage storage;
    AddPolygon(storage, line, false);
    GprScanlines coverage(true);
    GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
    EXPECT_NEAR(CoverageSum(coverage), 5 * 40.0, 1.0);
    // Phase 5 shifts the pattern: 5 units of dash first, then four whole dashes and 5 units.
    style.dashPhase = 5;
    GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
    EXPECT_NEAR(CoverageSum(coverage), 5 * 40.0, 1.0);
    EXPECT_EQ(coverage.GetBounds().mX0, 20);
    // Zero dashes with round caps are dots 4 units apart: 26 dots of the line width.
    GTable<double> dots = {0, 4};
    style.dashes = &dots;
    style.dashPhase = 0;
    style.cap = 1;
    GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
    EXPECT_NEAR(CoverageSum(coverage), 26 * 3.14159265358979 * 4 * 0.99, 26 * 2.0);
    // An all-zero pattern strokes solid.
    GTable<double> zeros = {0, 0};
    style.dashes = &zeros;
    style.cap = 0;
    GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
    EXPECT_NEAR(CoverageSum(coverage), 400.0, 1.0);
}

// The length a dash pattern paints along a path of the given length, from a plain walk through
// its entries: the pattern starts phase units into its period. pieces counts the dashes met,
// whole or in part.
double PaintedLength(const std::vector<double>& pattern, double phase, double length,
                     int32_t* pieces = nullptr) {
    double period = 0;
    for (double v : pattern)
        period += v;
    double into = std::fmod(phase, period);
    size_t entry = 0;
    while (into >= pattern[entry]) {
        into -= pattern[entry];
        entry = (entry + 1) % pattern.size();
    }
    double painted = 0;
    double at = 0;
    double rest = pattern[entry] - into;
    while (at < length) {
        const double piece = std::fmin(rest, length - at);
        if (entry % 2 == 0) {
            painted += piece;
            if (pieces)
                ++*pieces;
        }
        at += piece;
        entry = (entry + 1) % pattern.size();
        rest = pattern[entry];
    }
    return painted;
}

// Entries between low and low + 3 * step, none of them zero, dashes and gaps of varied lengths.
std::vector<double> VariedPattern(size_t count, double low, double step) {
    std::vector<double> pattern;
    for (size_t i = 0; i < count; ++i)
        pattern.push_back(low + double((i * 5 + i / 7) % 4) * step);
    return pattern;
}

double PrefixLength(const std::vector<double>& pattern, size_t entries) {
    double sum = 0;
    for (size_t i = 0; i < entries; ++i)
        sum += pattern[i];
    return sum;
}

TEST(GprPathCoverageTest, LongDashPatternsPaintEveryDash) {
    // A horizontal stroke with butt caps, its long edges on pixel rows: it covers the width
    // times the painted length, whatever the number of entries and the phase.
    struct Case {
        const char* name;
        std::vector<double> pattern;
    };
    std::vector<double> withLongLastDash = VariedPattern(32, 2, 0.75);
    withLongLastDash.push_back(17.5);
    withLongLastDash.push_back(2.25);
    // Past its 32nd entry this one has long dashes and short gaps.
    std::vector<double> withLongDashesLater = VariedPattern(32, 1.25, 0.75);
    for (int i = 32; i < 60; ++i)
        withLongDashesLater.push_back(i % 2 == 0 ? 5.5 + (i % 3) * 0.5 : 1.25);
    const Case cases[] = {
        {"2 entries", {7.5, 4.25}},
        {"32 entries", VariedPattern(32, 1.5, 0.5)},
        {"34 entries", withLongLastDash},
        {"60 entries", withLongDashesLater},
    };
    const double width = 4;
    const double length = 240;
    GprVertexStorage storage;
    AddPolygon(storage, {{8, 50}, {8 + length, 50}}, false);
    for (const Case& c : cases) {
        const std::vector<double>& pattern = c.pattern;
        const size_t lastDash = pattern.size() - 2;
        const size_t middleGap = (pattern.size() / 4) * 2 + 1;
        const struct {
            const char* name;
            double phase;
        } phases[] = {
            {"phase 0", 0},
            {"phase inside the last dash", PrefixLength(pattern, lastDash) + pattern[lastDash] / 3},
            {"phase inside a gap", PrefixLength(pattern, middleGap) + pattern[middleGap] / 2},
        };
        for (const auto& ph : phases) {
            SCOPED_TRACE(std::string(c.name) + ", " + ph.name);
            GTable<double> dashes(pattern.data(), int32_t(pattern.size()));
            GprLineStyle style;
            style.width = width;
            style.dashes = &dashes;
            style.dashPhase = ph.phase;
            GprScanlines coverage(true);
            GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
            int32_t pieces = 0;
            const double painted = PaintedLength(pattern, ph.phase, length, &pieces);
            const double allowance = EdgeAllowance(2 * painted + 2 * width * pieces);
            EXPECT_NEAR(CoverageSum(coverage), width * painted, allowance);
            EXPECT_TRUE(RowsOrderedAndInBounds(coverage));
            // A generator that keeps only the first 32 entries paints a different length.
            if (pattern.size() > 32) {
                const std::vector<double> cut(pattern.begin(), pattern.begin() + 32);
                const double cutPainted = PaintedLength(
                    cut, std::fmod(ph.phase, PrefixLength(pattern, pattern.size())), length);
                EXPECT_GT(std::fabs(width * (cutPainted - painted)), 2 * allowance);
            }
        }
    }
}

TEST(GprPathCoverageTest, DashesBeyondTheSixteenthArePaintedInPlace) {
    // Sixteen dashes of one unit, one unit apart, then a dash of 40 and a gap of 8: the period
    // is 80, every edge on a pixel boundary. Keeping only the first 32 entries would paint
    // alternate pixels where the long dash and its gap lie.
    std::vector<double> pattern;
    for (int i = 0; i < 16; ++i) {
        pattern.push_back(1);
        pattern.push_back(1);
    }
    pattern.push_back(40);
    pattern.push_back(8);
    GTable<double> dashes(pattern.data(), int32_t(pattern.size()));
    GprLineStyle style;
    style.width = 4;
    style.dashes = &dashes;
    GprVertexStorage storage;
    AddPolygon(storage, {{8, 50}, {248, 50}}, false);
    // Pixels at odd places in the long dash and even places in its gap tell the two apart.
    const struct {
        double phase;
        int32_t x;
        int32_t cover;
    } probes[] = {
        {0, 8, 255},   {0, 9, 0},     {0, 38, 255},  {0, 39, 0},    {0, 40, 255},  {0, 61, 255},
        {0, 79, 255},  {0, 80, 0},    {0, 84, 0},    {0, 87, 0},    {0, 88, 255},  {0, 89, 0},
        {0, 131, 255}, {0, 247, 0},   {10, 8, 255},  {10, 9, 0},    {10, 29, 0},   {10, 30, 255},
        {10, 69, 255}, {10, 70, 0},   {10, 76, 0},   {10, 78, 255}, {70, 8, 255},  {70, 9, 255},
        {70, 10, 0},   {70, 16, 0},   {70, 18, 255}, {70, 19, 0},   {70, 42, 255}, {70, 43, 0},
        {70, 49, 0},   {70, 50, 255}, {70, 89, 255}, {70, 90, 0},
    };
    GprScanlines coverage(true);
    double lastPhase = -1;
    coveragetest::PixelMap pixels;
    for (const auto& probe : probes) {
        SCOPED_TRACE("phase " + std::to_string(probe.phase) + " x " + std::to_string(probe.x));
        if (probe.phase != lastPhase) {
            style.dashPhase = probe.phase;
            GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
            pixels = coveragetest::PixelsOf(coverage);
            lastPhase = probe.phase;
        }
        for (int32_t y = 48; y < 52; ++y) {
            const auto it = pixels.find({y, probe.x});
            EXPECT_EQ(it == pixels.end() ? 0 : it->second, probe.cover) << "y " << y;
        }
    }
}

TEST(GprPathCoverageTest, HostileGeometryEndsCleanly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    GprLineStyle style;
    style.width = 2;
    // Not-a-number or infinite geometry covers nothing.
    {
        GprVertexStorage storage;
        AddPolygon(storage, {{10, 10}, {nan, 20}, {30, 40}}, false);
        GprScanlines coverage(true);
        GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
        EXPECT_EQ(coverage.GetRowCount(), 0);
        GprFillCoverage(storage, kIdentity, kGprNonZero, kBand, coverage);
        EXPECT_TRUE(RowsOrderedAndInBounds(coverage));
        GprVertexStorage fine;
        AddPolygon(fine, {{10, 10}, {20, 20}}, false);
        GprStrokeCoverage(fine, GMatrix(inf, 0, 0, 1, 0, 0), style, kBand, coverage);
        EXPECT_EQ(coverage.GetRowCount(), 0);
        GprVertexStorage far;
        AddPolygon(far, {{-1e200, 50}, {1e200, 50}}, false);
        GprStrokeCoverage(far, kIdentity, style, kBand, coverage);
        EXPECT_EQ(coverage.GetRowCount(), 0);
        // A matrix whose scale overflows still strokes with a bounded number of arc steps.
        GprLineStyle round = style;
        round.join = 1;
        round.cap = 1;
        GprVertexStorage corner;
        AddPolygon(corner, {{0, 0}, {1, 0}, {1, 1}}, false);
        GprStrokeCoverage(corner, GMatrix(1e308, 0, 1e308, 1e308, 0, 0), round, kBand, coverage);
        EXPECT_TRUE(RowsOrderedAndInBounds(coverage));
    }
    // A line-to without a move-to before it starts the outline: nothing leaves the band.
    {
        GprVertexStorage storage;
        storage.LineTo(8, 8);
        storage.LineTo(40, -30);
        storage.LineTo(-20, 50);
        GprScanlines coverage(true);
        GprFillCoverage(storage, kIdentity, kGprNonZero, Rect(0, 0, 4, 4), coverage);
        EXPECT_LE(coverage.GetBounds().mY1, 5);
        EXPECT_LE(coverage.GetBounds().mX1, 5);
        EXPECT_TRUE(RowsOrderedAndInBounds(coverage));
    }
    // Huge coordinates are saturated and clipped to the band.
    {
        GprVertexStorage storage;
        AddPolygon(storage, {{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {-1e300, 1e300}},
                   true);
        GprScanlines coverage(false);
        GprFillCoverage(storage, kIdentity, kGprNonZero, Rect(0, 0, 16, 8), coverage);
        EXPECT_EQ(CoverageSum(coverage), 128.0);
        EXPECT_TRUE(RowsOrderedAndInBounds(coverage));
    }
    // A dash pattern far finer than its path is too complex to render.
    {
        GprVertexStorage storage;
        AddPolygon(storage, {{0, 0}, {1e6, 0}}, false);
        GTable<double> dashes = {0.001, 0.001};
        style.dashes = &dashes;
        GprScanlines coverage(true);
        try {
            GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
            ADD_FAILURE() << "no exception";
        } catch (const GprSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 16002);
        }
        // A phase of many periods costs nothing more than its remainder.
        GTable<double> coarse = {3, 1};
        style.dashes = &coarse;
        style.dashPhase = 1e300;
        GprVertexStorage shortLine;
        AddPolygon(shortLine, {{0, 5}, {100, 5}}, false);
        GprStrokeCoverage(shortLine, kIdentity, style, kBand, coverage);
        EXPECT_GT(CoverageSum(coverage), 100.0);
        // Negative entries are no pattern: the stroke is solid.
        GTable<double> negative = {3, -1};
        style.dashes = &negative;
        style.dashPhase = 0;
        GprStrokeCoverage(shortLine, kIdentity, style, kBand, coverage);
        EXPECT_NEAR(CoverageSum(coverage), 200.0, 1.0);
    }
    // A pattern of many thousand entries, stroked in passes over a path of many points, would
    // walk the path once per pass: too complex, refused before the walking starts.
    {
        GprVertexStorage storage;
        storage.MoveTo(0, 10);
        for (int i = 1; i <= 8192; ++i)
            storage.LineTo(i * 0.01, 10 + (i % 2) * 0.01);
        GTable<double> huge;
        for (int i = 0; i < (1 << 18); ++i)
            huge.Append(1.0);
        style.dashes = &huge;
        style.dashPhase = 0;
        GprScanlines coverage(true);
        try {
            GprStrokeCoverage(storage, kIdentity, style, kBand, coverage);
            ADD_FAILURE() << "no exception";
        } catch (const GprSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 16002);
        }
    }
    // A curve through points at the end of the doubles is flattened into few points.
    {
        GprVertexStorage storage;
        storage.MoveTo(0, 0);
        GprAppendCubic(1e300, -1e300, -1e300, 1e300, 1e299, 1e299, storage);
        EXPECT_EQ(storage.TotalVertices(), 2u);
        GprAppendCubic(1e30, -1e30, -1e30, 1e30, 1e29, 1e29, storage);
        EXPECT_LT(storage.TotalVertices(), 200000u);
        GprAppendCubic(0, 0, nan, -128, -128, -128, storage);
        storage.LineTo(1.6e308, -1270);
        GprAppendCubic(1.6e308, -1240, 1.6e308, -2518, 1.6e308, -2518, storage);
        GprAppendCubic(nan, 1, 2, 3, 4, 5, storage);
        double x = 0;
        double y = 0;
        storage.LastVertex(x, y);
        EXPECT_EQ(x, 4);
    }
}

// Outlines whose segments pile up in the cells of a row: the scan converter sums a row's cells
// and its winding in 32-bit integers, which these would overflow (a stroke so wide that its
// thousands of dash ends fold onto one line, coincident rectangles, a line stroked back and
// forth). They are refused as too complex, not swept.
TEST(GprPathCoverageTest, OutlinesPilingUpInARowAreRefused) {
    const Rect band(0, 0, 64, 64);
    GTable<double> tiny = {0.0117, 0.0117};
    const struct {
        const char* name;
        void (*build)(GprVertexStorage&, GprLineStyle&);
        bool stroked;
        int32_t fillRule;
    } kCases[] = {
        {"dashes of a stroke 1.3e306 wide",
         [](GprVertexStorage& s, GprLineStyle& style) {
             style.width = 1.3e306;
             s.MoveTo(0, 0);
             s.LineTo(126, -48);
             s.MoveTo(126, -30);
             s.LineTo(-122, 0);
         },
         true, kGprNonZero},
        {"40,000 coincident rectangles, non-zero",
         [](GprVertexStorage& s, GprLineStyle&) {
             for (int i = 0; i < 40000; ++i)
                 AddPolygon(s, {{0, 0}, {10.5, 0}, {10.5, 10.5}, {0, 10.5}}, true);
         },
         false, kGprNonZero},
        {"40,000 coincident rectangles, even-odd",
         [](GprVertexStorage& s, GprLineStyle&) {
             for (int i = 0; i < 40000; ++i)
                 AddPolygon(s, {{0, 0}, {10.5, 0}, {10.5, 10.5}, {0, 10.5}}, true);
         },
         false, kGprEvenOdd},
        {"a line stroked back and forth 40,000 times",
         [](GprVertexStorage& s, GprLineStyle& style) {
             style.width = 3;
             style.dashes = nullptr;
             s.MoveTo(2, 2.5);
             for (int i = 0; i < 40000; ++i)
                 s.LineTo(i % 2 ? 2 : 40.5, 2.5);
         },
         true, kGprNonZero},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GprVertexStorage storage;
        GprLineStyle style;
        style.dashes = &tiny;
        c.build(storage, style);
        GprScanlines coverage(true);
        try {
            CoverOutline(storage, kIdentity, c.stroked, style, c.fillRule, band, coverage);
            ADD_FAILURE() << "swept, " << coverage.GetRowCount() << " rows";
        } catch (const GprSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 16002);
        }
    }
}

// The bound on the segments reaching a row leaves the coverage of ordinary and of dense outlines
// byte for byte as it was without it: strokes of every cap and join, dashed, under a turned
// matrix, a hatch of 3,000 lines and 2,000 round dots across the band, a star of 4,000 points.
TEST(GprPathCoverageTest, RowCrossingBoundKeepsTheCoverageOfOrdinaryOutlines) {
    const Rect band(-3, 2, 61, 70);
    const GMatrix turned(1.7, 0.9, -0.6, 1.3, 8.25, -3.5);
    GTable<double> dashes = {3, 2};
    GTable<double> dots = {0, 0.03};
    struct Case {
        std::string name;
        GprLineStyle style;
        bool stroked;
        int32_t fillRule;
        const GMatrix* matrix;
        void (*build)(GprVertexStorage&);
    };
    auto zigzag = [](GprVertexStorage& s) {
        AddPolygon(s, {{1, 3}, {50.3, 20.7}, {8.5, 33}, {60, 61.2}, {30, 12}}, false);
    };
    auto hatch = [](GprVertexStorage& s) {
        for (int i = 0; i < 3000; ++i) {
            s.MoveTo(-2 + i * 0.021, 0);
            s.LineTo(-2 + i * 0.021, 72);
        }
    };
    auto dotted = [](GprVertexStorage& s) {
        s.MoveTo(-3, 35);
        s.LineTo(60, 36);
    };
    auto star = [](GprVertexStorage& s) {
        std::vector<Point> points;
        for (int i = 0; i < 4000; ++i) {
            const double r = i % 2 ? 30 : 6;
            const double a = i * 2 * M_PI / 4000;
            points.push_back({30 + r * std::cos(a), 36 + r * std::sin(a)});
        }
        AddPolygon(s, points, true);
    };
    std::vector<Case> cases;
    for (int32_t cap = 0; cap < 3; ++cap) {
        for (int32_t join = 0; join < 3; ++join) {
            for (const double width : {1.0, 2.5, 11.0}) {
                GprLineStyle style;
                style.width = width;
                style.cap = cap;
                style.join = join;
                const std::string name = "cap " + std::to_string(cap) + " join " +
                                         std::to_string(join) + " width " + std::to_string(width);
                cases.push_back({name, style, true, kGprNonZero, &kIdentity, zigzag});
                style.dashes = &dashes;
                style.dashPhase = 1;
                cases.push_back(
                    {name + " dashed turned", style, true, kGprNonZero, &turned, zigzag});
            }
        }
    }
    GprLineStyle hairline;
    hairline.width = 0.01;
    cases.push_back({"a hatch of 3,000 lines", hairline, true, kGprNonZero, &kIdentity, hatch});
    GprLineStyle round;
    round.width = 0.015;
    round.cap = 1;
    round.dashes = &dots;
    cases.push_back({"2,000 round dots", round, true, kGprNonZero, &kIdentity, dotted});
    const GprLineStyle none;
    cases.push_back({"a star, non-zero", none, false, kGprNonZero, &turned, star});
    cases.push_back({"a star, even-odd", none, false, kGprEvenOdd, &kIdentity, star});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coveragetest::PixelMap pixels[2];
        GRectBase<int32_t> bounds[2];
        for (const bool bounded : {false, true}) {
            GprSetRowCrossingBound(bounded);
            GprVertexStorage storage;
            c.build(storage);
            GprScanlines coverage(true);
            try {
                CoverOutline(storage, *c.matrix, c.stroked, c.style, c.fillRule, band, coverage);
            } catch (const GprSimpleException& e) {
                ADD_FAILURE() << "refused (" << e.GetErrorId() << "), bounded " << bounded;
            }
            pixels[bounded] = coveragetest::PixelsOf(coverage);
            bounds[bounded] = coverage.GetBounds();
        }
        GprSetRowCrossingBound(true);
        EXPECT_FALSE(pixels[1].empty());
        EXPECT_TRUE(pixels[0] == pixels[1]);
        EXPECT_TRUE(bounds[0].mX0 == bounds[1].mX0 && bounds[0].mY0 == bounds[1].mY0 &&
                    bounds[0].mX1 == bounds[1].mX1 && bounds[0].mY1 == bounds[1].mY1);
    }
}

// Outlines whose edges cross a row many more times than its sums would hold were they all to
// wind one way, but which alternate in direction, so that the running winding of the row stays
// small: 10,000 thin rectangles side by side, a zigzag of 10,000 strokes and 3,000 stroked
// contour rings in one path. Each crosses some rows with more than 2^21 sub-pixels of height in
// all; each is swept as without the bound, byte for byte, in a band of 68 rows and in one of
// 100,000, whose rows the bound counts in groups.
TEST(GprPathCoverageTest, DenseOutlinesOfSmallWindingAreSweptAsWithoutTheBound) {
    const Rect band(-3, 2, 61, 70);
    const Rect tall(-3, 2, 61, 100002);
    struct Case {
        const char* name;
        bool stroked;
        int32_t fillRule;
        double width;
        void (*build)(GprVertexStorage&);
        Rect band;
    };
    auto rectangles = [](GprVertexStorage& s) {
        for (int i = 0; i < 10000; ++i) {
            const double x = -2.5 + i * 0.0063;
            AddPolygon(s, {{x, 0}, {x + 0.003, 0}, {x + 0.003, 72}, {x, 72}}, true);
        }
    };
    auto zigzag = [](GprVertexStorage& s) {
        s.MoveTo(-2.5, 0);
        for (int i = 1; i <= 10000; ++i)
            s.LineTo(-2.5 + i * 0.0063, i % 2 ? 72.5 : 0.25);
    };
    auto rings = [](GprVertexStorage& s) {
        for (int i = 0; i < 3000; ++i) {
            std::vector<Point> points;
            const double r = 1 + i * 0.011;
            for (int k = 0; k < 48; ++k) {
                const double a = k * 2 * M_PI / 48;
                points.push_back({29 + r * std::cos(a), 36 + r * std::sin(a)});
            }
            AddPolygon(s, points, true);
        }
    };
    const Case kCases[] = {
        {"10,000 thin rectangles, non-zero", false, kGprNonZero, 0, rectangles, band},
        {"10,000 thin rectangles, even-odd", false, kGprEvenOdd, 0, rectangles, band},
        {"a zigzag of 10,000 strokes", true, kGprNonZero, 0.002, zigzag, band},
        {"3,000 stroked contour rings", true, kGprNonZero, 0.004, rings, band},
        {"10,000 thin rectangles in a tall band", false, kGprNonZero, 0, rectangles, tall},
        {"a zigzag of 10,000 strokes in a tall band", true, kGprNonZero, 0.002, zigzag, tall},
        {"3,000 stroked contour rings in a tall band", true, kGprNonZero, 0.004, rings, tall},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        coveragetest::PixelMap pixels[2];
        for (const bool bounded : {false, true}) {
            GprSetRowCrossingBound(bounded);
            GprVertexStorage storage;
            c.build(storage);
            GprLineStyle style;
            style.width = c.width;
            GprScanlines coverage(true);
            try {
                CoverOutline(storage, kIdentity, c.stroked, style, c.fillRule, c.band, coverage);
            } catch (const GprSimpleException& e) {
                ADD_FAILURE() << "refused (" << e.GetErrorId() << "), bounded " << bounded;
            }
            pixels[bounded] = coveragetest::PixelsOf(coverage);
        }
        GprSetRowCrossingBound(true);
        EXPECT_FALSE(pixels[0].empty());
        EXPECT_TRUE(pixels[0] == pixels[1]);
    }
}

// Outlines reaching past the scan converter's sub-pixel range (some 4.2 million pixels) cover
// inside the band what the same lines do from points near it: a diagonal stroke 10^8 pixels
// wide covers the whole band, strips and wedges from far points (one beside a point beyond the
// box far segments are clamped to) cover what they cover from near ones, a square of far
// corners covers its inside. Points saturated one coordinate at a
// time would move the lines.
TEST(GprPathCoverageTest, FarOutlinesCoverTheBandAsNearOnesDo) {
    const Rect band(0, 0, 64, 64);
    auto wedge = [](double r) {
        const double a = 0.3, b = 1.1;
        return std::vector<Point>{{20, 10},
                                  {20 + r * std::cos(a), 10 + r * std::sin(a)},
                                  {20 + r * std::cos(b), 10 + r * std::sin(b)}};
    };
    // Its far point between two that the rasterizer takes as they are, one of them beyond the
    // box the far segments are clamped to.
    auto wedgeAcross = [](double r) {
        const double a = 0.3, b = 1.1;
        const double beyond = r > 1000 ? 3e6 : r;
        return std::vector<Point>{{20, 10},
                                  {20 + r * std::cos(b), 10 + r * std::sin(b)},
                                  {20 + beyond * std::cos(a), 10 + beyond * std::sin(a)}};
    };
    auto strip = [](double r) {
        return std::vector<Point>{{-r, -r + 20}, {r, r + 20}, {r, r + 30}, {-r, -r + 30}};
    };
    const struct {
        const char* name;
        std::vector<Point> far;
        std::vector<Point> near;
        double strokeWidth; // 0: filled
    } kCases[] = {
        {"a diagonal stroke 1e8 wide",
         {{-1000, -1000}, {1000, 1000}},
         {{-1000, 1000}, {1000, 1000}, {1000, -1000}, {-1000, -1000}},
         1e8},
        {"a strip from points 1e8 away", strip(1e8), strip(1000), 0},
        {"a strip from points 1e15 away", strip(1e15), strip(1000), 0},
        {"a wedge from points 1e9 away", wedge(1e9), wedge(1000), 0},
        {"a wedge from points 1e9 and 3e6 away", wedgeAcross(1e9), wedgeAcross(1000), 0},
        // Points so far apart that their difference overflows.
        {"a band between points 1.7e308 away",
         {{-1.7e308, 10}, {0.85e308, 40}, {0.85e308, 50}, {-1.7e308, 20}},
         {{-1000, 30}, {1000, 30}, {1000, 40}, {-1000, 40}},
         0},
        {"a band between points 1.5e308 and 5e307 away",
         {{-1.5e308, 10}, {5e307, 40}, {5e307, 50}, {-1.5e308, 20}},
         {{-1000, 32.5}, {1000, 32.5}, {1000, 42.5}, {-1000, 42.5}},
         0},
        {"a band between points 9e306 and 3e306 away",
         {{-9e306, 10}, {3e306, 40}, {3e306, 50}, {-9e306, 20}},
         {{-1000, 32.5}, {1000, 32.5}, {1000, 42.5}, {-1000, 42.5}},
         0},
        // The line y = x runs through two corners of the box far segments are clamped to.
        {"a strip through the clamp box's corners",
         {{-1e10, -1e10}, {1e10, 1e10}, {1e10, 1e10 + 10}, {-1e10, -1e10 + 10}},
         {{-1000, -1000}, {1000, 1000}, {1000, 1010}, {-1000, -990}},
         0},
        {"a half-plane along the clamp box's side",
         {{10, -1e9}, {2097152, -1e9}, {2097152, 1e9}, {10, 1e9}},
         {{10, -1000}, {1000, -1000}, {1000, 1000}, {10, 1000}},
         0},
        {"a half-plane closed along a far side",
         {{2e9, 1e9}, {10, 1e9}, {10, -1e9}, {2e9, -1e9}},
         {{10, -1000}, {1000, -1000}, {1000, 1000}, {10, 1000}},
         0},
        {"a square of corners 1e12 away, turned",
         {{32, -1.4e12}, {1.4e12 + 32, 0}, {32, 1.4e12}, {-1.4e12 + 32, 0}},
         {{0, 0}, {64, 0}, {64, 64}, {0, 64}},
         0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GprVertexStorage far;
        GprScanlines farCoverage(true);
        if (c.strokeWidth > 0) {
            AddPolygon(far, c.far, false);
            GprLineStyle style;
            style.width = c.strokeWidth;
            GprStrokeCoverage(far, kIdentity, style, band, farCoverage);
        } else {
            AddPolygon(far, c.far, true);
            GprFillCoverage(far, kIdentity, kGprNonZero, band, farCoverage);
        }
        GprVertexStorage near;
        AddPolygon(near, c.near, true);
        GprScanlines nearCoverage(true);
        GprFillCoverage(near, kIdentity, kGprNonZero, band, nearCoverage);
        const coveragetest::PixelMap farPixels = coveragetest::PixelsOf(farCoverage);
        const coveragetest::PixelMap nearPixels = coveragetest::PixelsOf(nearCoverage);
        EXPECT_FALSE(nearPixels.empty());
        int32_t worst = 0;
        for (int32_t y = band.mY0; y < band.mY1 + 1; ++y) {
            for (int32_t x = band.mX0; x < band.mX1 + 1; ++x) {
                const auto a = farPixels.find({y, x});
                const auto b = nearPixels.find({y, x});
                const int32_t va = a == farPixels.end() ? 0 : a->second;
                const int32_t vb = b == nearPixels.end() ? 0 : b->second;
                worst = std::max(worst, std::abs(va - vb));
            }
        }
        EXPECT_LE(worst, 1);
    }
}

// Outlines mixing far points with infinite and not-a-number ones, under both fill rules: each
// vertex into the rasterizer as its clamp, saturation or 0, swept cleanly into ordered rows.
TEST(GprPathCoverageTest, FarOutlinesWithPointsNotFiniteEndCleanly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Point> kOutlines[] = {
        {{10, 10}, {inf, 20}, {1e300, 40}, {30, 40}},
        {{-1e300, 10}, {nan, 20}, {1.7e308, -1.7e308}, {30, 40}},
        {{-inf, -inf}, {inf, inf}, {-1e12, 30}},
        {{nan, nan}, {5e9, 20}, {20, -5e9}},
        {{3e6, 30}, {-inf, 31}, {-3e6, 32}, {inf, 33}},
    };
    for (size_t i = 0; i < std::size(kOutlines); ++i) {
        for (const int32_t rule : {kGprNonZero, kGprEvenOdd}) {
            SCOPED_TRACE(testing::Message() << "outline " << i << " rule " << rule);
            GprVertexStorage storage;
            AddPolygon(storage, kOutlines[i], true);
            GprScanlines coverage(true);
            GprFillCoverage(storage, kIdentity, rule, kBand, coverage);
            EXPECT_TRUE(RowsOrderedAndInBounds(coverage));
        }
    }
}

} // namespace gprpathcoveragetest
