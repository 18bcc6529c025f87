#include "graphics/functions/Exception.h"
#include "graphics/raster/Dashing.h"
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/FixedLine.h"
#include "graphics/raster/Hairlines.h"
#include "graphics/raster/PathWalking.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/RasPath.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanEdgeTable.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/raster/StrokePath.h"
#include "graphics/raster/StrokeStyle.h"

#include "RessChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace stroketest {

using namespace GraphicsTools;
using namespace GraphicsTools::Private;
using resschecks::PixelsOf;

DevicePath Polyline(const std::vector<RasterPoint>& points, bool close = false) {
    DevicePath p;
    p.MoveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        p.AppendElement(DevicePathElement::kLine, points[i]);
    if (close)
        p.ClosePath(points.front());
    return p;
}

std::shared_ptr<StrokeStyle> Style(double halfWidth, int16_t cap, int16_t join,
                                   double miterLimit = 10) {
    auto s = std::make_shared<StrokeStyle>();
    s->halfWidth = float(halfWidth);
    s->cap = cap;
    s->join = join;
    s->miterLimit = float(miterLimit);
    return s;
}

Ress StrokeOf(const DevicePath& path, std::shared_ptr<StrokeStyle> style,
              PixelRect clip = {-100, -100, 200, 200}) {
    ScanRequest request;
    request.mode = 4;
    request.flatness = 0.2f;
    request.strokeStyle = style;
    return ScanConverter::Instance().Convert(path, clip, request);
}

TEST(StrokeTest, AHorizontalLineWithEachCap) {
    struct Case {
        const char* name;
        int16_t cap;
        bool viaStroker; // three collinear points: no single-segment shortcut
        PixelRect expected;
    };
    const Case cases[] = {
        {"butt, one segment", StrokeStyle::kButtCap, false, {10, 4, 20, 6}},
        {"square, one segment", StrokeStyle::kSquareCap, false, {9, 4, 21, 6}},
        {"butt, through the stroker", StrokeStyle::kButtCap, true, {10, 4, 20, 6}},
        {"square, through the stroker", StrokeStyle::kSquareCap, true, {9, 4, 21, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DevicePath path =
            c.viaStroker ? Polyline({{10, 5}, {15, 5}, {20, 5}}) : Polyline({{10, 5}, {20, 5}});
        const Ress r = StrokeOf(path, Style(1, c.cap, StrokeStyle::kMiterJoin));
        EXPECT_EQ(r.X0(), c.expected.x0);
        EXPECT_EQ(r.Y0(), c.expected.y0);
        EXPECT_EQ(r.X1(), c.expected.x1);
        EXPECT_EQ(r.Y1(), c.expected.y1);
        EXPECT_EQ(r.Area(), int64_t(c.expected.x1 - c.expected.x0) * 2);
    }
    // Round caps reach half a width beyond the ends.
    const Ress round = StrokeOf(Polyline({{10, 5}, {20, 5}}),
                                Style(1, StrokeStyle::kRoundCap, StrokeStyle::kMiterJoin));
    EXPECT_EQ(round.X0(), 9);
    EXPECT_EQ(round.X1(), 21);
}

TEST(StrokeTest, JoinsMiterOrBevelByTheLimit) {
    const double cos30 = std::cos(M_PI / 6), sin30 = std::sin(M_PI / 6);
    struct Case {
        const char* name;
        std::vector<RasterPoint> points;
        int16_t join;
        double limit;
        RasterPoint probe; // a point only the miter tip covers
        bool covered;
    };
    const Case cases[] = {
        // A right turn at (30, 10), half width 4: the miter tip is (34, 6).
        {"90 degrees, limit 10: mitered", {{10, 10}, {30, 10}, {30, 30}}, 0, 10, {33.5, 6.5}, true},
        {"90 degrees, limit 1.4: bevelled",
         {{10, 10}, {30, 10}, {30, 30}},
         0,
         1.4,
         {33.5, 6.5},
         false},
        {"90 degrees, round", {{10, 10}, {30, 10}, {30, 30}}, 1, 10, {33.5, 6.5}, false},
        // A turn of 30 degrees: limit 1.414 still miters.
        {"a 30 degree turn, limit 1.414: mitered",
         {{10, 50}, {50, 50}, {50 + 40 * cos30, 50 + 40 * sin30}},
         0,
         1.414,
         {50 + 4 * std::tan(M_PI / 12) - 0.3, 46.3},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ress r = StrokeOf(Polyline(c.points), Style(4, 0, c.join, c.limit));
        EXPECT_EQ(r.Contains(int32_t(std::floor(c.probe.x)), int32_t(std::floor(c.probe.y))),
                  c.covered);
        EXPECT_EQ(resschecks::BandLayoutProblem(r, false), "");
    }
    // A turn of 150 degrees with limit 1.414 is bevelled: nothing far beyond the corner.
    const Ress sharp = StrokeOf(Polyline({{10, 80}, {50, 80}, {50 - 40 * cos30, 80 + 40 * sin30}}),
                                Style(4, 0, 0, 1.414));
    EXPECT_LT(sharp.X1(), 55);
    const Ress sharpMiter = StrokeOf(
        Polyline({{10, 80}, {50, 80}, {50 - 40 * cos30, 80 + 40 * sin30}}), Style(4, 0, 0, 100));
    EXPECT_GT(sharpMiter.X1(), 60);
}

TEST(StrokeTest, CollinearAndReversedSegments) {
    // Straight on: the same pixels as one segment, whatever the join.
    for (int16_t join : {0, 1, 2}) {
        const Ress straight = StrokeOf(Polyline({{10, 10}, {20, 10}, {30, 10}}), Style(2, 0, join));
        EXPECT_EQ(straight.Area(), 20 * 4) << join;
    }
    // Back on itself at (30, 10): a half disc beyond 30 with round joins, nothing with the others.
    struct Case {
        int16_t join;
        int32_t x1;
    };
    for (const Case& c : {Case{1, 32}, Case{0, 30}, Case{2, 30}}) {
        const Ress r = StrokeOf(Polyline({{10, 10}, {30, 10}, {20, 10}}), Style(2, 0, c.join));
        EXPECT_EQ(r.X1(), c.x1) << c.join;
    }
}

TEST(StrokeTest, DotsAndOpenEnds) {
    struct Case {
        const char* name;
        DevicePath path;
        int16_t cap, join;
        bool painted;
    };
    DevicePath moveClose;
    moveClose.MoveTo({50, 50});
    moveClose.ClosePath({50, 50});
    const Case cases[] = {
        {"zero-length line, round caps: a dot", Polyline({{50, 50}, {50, 50}}), 1, 0, true},
        {"zero-length line, butt caps: nothing", Polyline({{50, 50}, {50, 50}}), 0, 0, false},
        {"zero-length line, square caps: nothing", Polyline({{50, 50}, {50, 50}}), 2, 0, false},
        {"move and close, round joins: a dot", moveClose, 0, 1, true},
        {"move and close, miter joins: nothing", moveClose, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ress r = StrokeOf(c.path, Style(3, c.cap, c.join));
        EXPECT_EQ(!r.IsNull(), c.painted);
        if (c.painted) {
            // A disc of radius 3 around (50, 50).
            EXPECT_TRUE(r.Contains(47, 49));
            EXPECT_TRUE(r.Contains(52, 50));
            EXPECT_FALSE(r.Contains(53, 53));
        }
    }
    // Move A, line B, close: the segment with its two caps, not a closed shape.
    const Ress open =
        StrokeOf(Polyline({{10, 10}, {30, 10}}, true), Style(2, StrokeStyle::kSquareCap, 0));
    EXPECT_EQ(open.X0(), 8);
    EXPECT_EQ(open.X1(), 32);
}

TEST(StrokeTest, MisuseRaisesGraphicsExceptions) {
    ScanConverter converter;
    ScanEdgeTable table;
    RasPath raster(table, converter);
    StrokeStyle style;
    StrokePath stroke(style, 72, 72, 1, 0, 0, 10, raster);
    struct Case {
        const char* text;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Illegal lineto in StrokePath::Lineto()", [&] { stroke.LineTo(1, 1); }},
        {"Illegal closepath in StrokePath::Closepath()", [&] { stroke.ClosePath(); }},
        {"Illegal lineto in StrokePath::Lineto()", [&] { stroke.EndCurve(); }},
        {"Unflattened path escaped into StrokePath", [&] { stroke.CurveTo(); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.text;
        } catch (const GraphicsTools::Exception& e) {
            EXPECT_EQ(e.Message(), c.text);
        }
    }
}

TEST(StrokeTest, CurvesGetCapsAlongTheirTangents) {
    // A quarter arc from (20, 50) up to (50, 20), square caps: the end cap follows the vertical
    // tangent at the start and the horizontal one at the end.
    DevicePath arc;
    arc.MoveTo({20, 50});
    arc.AppendElement(DevicePathElement::kCurvePoint, {20, 33.4});
    arc.AppendElement(DevicePathElement::kCurvePoint, {33.4, 20});
    arc.AppendElement(DevicePathElement::kCurvePoint, {50, 20});
    const Ress r = StrokeOf(arc, Style(2, StrokeStyle::kSquareCap, 0));
    EXPECT_EQ(resschecks::BandLayoutProblem(r, false), "");
    EXPECT_EQ(r.Y1(), 52); // the start cap reaches 2 below y 50
    EXPECT_EQ(r.X1(), 52); // the end cap 2 beyond x 50
    EXPECT_TRUE(r.Contains(19, 51));
    EXPECT_TRUE(r.Contains(51, 19));
    EXPECT_FALSE(r.Contains(30, 30)); // inside the arc
}

TEST(StrokeTest, NegativeDeterminantKeepsOnePieceOrientation) {
    auto style = Style(2, 0, 0);
    style->matrix[3] = -1; // y flipped
    const Ress r = StrokeOf(Polyline({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true), style);
    // A square frame 4 wide: no holes where the pieces overlap.
    EXPECT_EQ(r.Area(), 24 * 24 - 16 * 16);
}

TEST(StrokeTest, HairlinesAndSnapping) {
    StrokeStyle thin;
    thin.halfWidth = 0.2f;
    EXPECT_TRUE(IsThinStroke(thin, 0.45));
    StrokeStyle scaled;
    scaled.halfWidth = 0.4f;
    scaled.matrix[0] = scaled.matrix[3] = 1.5;
    EXPECT_FALSE(IsThinStroke(scaled, 0.45));
    EXPECT_TRUE(IsThinStroke(scaled, 8));

    struct Case {
        const char* name;
        FixedLine line;
        PixelRect box;
        int64_t area;
    };
    const Case cases[] = {
        {"vertical at 5.5",
         {ToFixedPoint(5.5), 0, ToFixedPoint(5.5), ToFixedPoint(10)},
         {5, 0, 6, 10},
         10},
        {"horizontal inside a row",
         {ToFixedPoint(2.3), ToFixedPoint(7.5), ToFixedPoint(9.6), ToFixedPoint(7.5)},
         {2, 7, 10, 8},
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ress r = RasteriseHairline(c.line);
        EXPECT_EQ(r.X0(), c.box.x0);
        EXPECT_EQ(r.Y0(), c.box.y0);
        EXPECT_EQ(r.X1(), c.box.x1);
        EXPECT_EQ(r.Y1(), c.box.y1);
        EXPECT_EQ(r.Area(), c.area);
    }
    // A diagonal gets one run of pixels per row, connected.
    const Ress diagonal = RasteriseHairline({0, 0, ToFixedPoint(10), ToFixedPoint(10)});
    EXPECT_EQ(resschecks::BandLayoutProblem(diagonal, false), "");
    for (int32_t y = 0; y < 10; ++y) {
        std::vector<RessSpan> row;
        diagonal.AppendRowSpans(y, row);
        EXPECT_EQ(row.size(), 1u) << y;
    }

    // 250 separate lines: two full batches and 50 more, all kept.
    DevicePath many;
    for (int32_t i = 0; i < 250; ++i) {
        many.MoveTo({double(2 * i) + 0.5, 0.5});
        many.AppendElement(DevicePathElement::kLine, {double(2 * i) + 0.5, 3.5});
    }
    ScanConverter converter;
    ASSERT_EQ(HairlinePath(many, 1.0, converter), 0);
    EXPECT_EQ(converter.Result().Area(), 250 * 4);

    struct SnapCase {
        double v, snapped;
    };
    for (const SnapCase& s : {SnapCase{10.0, 10.25}, SnapCase{10.2, 10.25}, SnapCase{10.6, 10.75},
                              SnapCase{-0.1, -0.25}}) {
        DevicePath p = Polyline({{s.v, 0}, {s.v, 3}});
        SnapForStrokeAdjust(p);
        EXPECT_DOUBLE_EQ(p.Elements()[0].x, s.snapped) << s.v;
    }
    // A curve leaving with a horizontal tangent keeps it.
    DevicePath curve;
    curve.MoveTo({1.1, 2.1});
    curve.AppendElement(DevicePathElement::kCurvePoint, {5.3, 2.1});
    curve.AppendElement(DevicePathElement::kCurvePoint, {8.2, 4.6});
    curve.AppendElement(DevicePathElement::kCurvePoint, {8.9, 9.9});
    SnapForStrokeAdjust(curve);
    EXPECT_EQ(curve.Elements()[1].y, curve.Elements()[0].y);
    EXPECT_EQ(curve.Elements()[1].x, 5.3);

    // Stroke adjustment of a thin line draws the hairline: one pixel wide.
    auto adjusted = Style(0.2, 0, 0);
    adjusted->strokeAdjust = 1;
    const Ress hair = StrokeOf(Polyline({{5.5, 0}, {5.5, 10}}), adjusted);
    EXPECT_EQ(hair.Area(), 10);
    // A singular matrix strokes as a hairline instead of dividing by its determinant.
    auto singular = Style(3, 0, 0);
    singular->matrix[0] = singular->matrix[3] = 0;
    const Ress flat = StrokeOf(Polyline({{5.5, 0}, {5.5, 10}}), singular);
    EXPECT_EQ(flat.Area(), 10);
}

std::vector<std::pair<double, double>> DashPieces(const DevicePath& dashed) {
    std::vector<std::pair<double, double>> pieces;
    const auto& e = dashed.Elements();
    for (size_t i = 0; i + 1 < e.size(); ++i) {
        if (e[i].op == DevicePathElement::kMove && e[i + 1].op == DevicePathElement::kLine)
            pieces.push_back({e[i].x, e[i + 1].x});
    }
    return pieces;
}

TEST(StrokeTest, DashPatterns) {
    StrokeStyle style;
    style.dashArray = {3, 2};
    const DevicePath line = Polyline({{0, 0}, {10, 0}});
    struct Case {
        const char* name;
        double phase;
        std::vector<std::pair<double, double>> pieces;
    };
    const Case cases[] = {
        {"phase 0", 0, {{0, 3}, {5, 8}}},
        {"phase 4: one unit of the gap used", 4, {{1, 4}, {6, 9}}},
        // 5 * 2^48 (about 1.4e15, a float exactly): whole periods, taken as one remainder.
        {"phase of 2^48 periods", 5 * std::ldexp(1.0, 48), {{0, 3}, {5, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        style.dashPhase = float(c.phase);
        const auto start = std::chrono::steady_clock::now();
        const auto pieces = DashPieces(DashDevicePath(line, style, 0.2));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i].first, c.pieces[i].first, 1e-9);
            EXPECT_NEAR(pieces[i].second, c.pieces[i].second, 1e-9);
        }
    }
    style.dashPhase = 0;
    // A closed square of side 10 with [4 2]: its last dash (36 to 40) ends at the start with the
    // pen down and runs on one tenth into the first dash (0 to 4) instead of ending in a cap.
    StrokeStyle closing;
    closing.dashArray = {4, 2};
    const DevicePath square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    const DevicePath dashed = DashDevicePath(square, closing, 0.2);
    const auto& last = dashed.Elements().back();
    EXPECT_NEAR(last.x, 0.4, 1e-12);
    EXPECT_NEAR(last.y, 0, 1e-12);
    EXPECT_EQ(dashed.Elements()[dashed.Elements().size() - 2].op, DevicePathElement::kLine);
    // Begun in a gap (phase 5: the first dash runs from 1 to 5), the last dash (37 to 40) ends at
    // the start: it is not drawn on across the gap to the first dash.
    closing.dashPhase = 5;
    const DevicePath fromGap = DashDevicePath(square, closing, 0.2);
    EXPECT_NEAR(fromGap.Elements().back().x, 0, 1e-12);
    EXPECT_NEAR(fromGap.Elements().back().y, 0, 1e-12);
    EXPECT_NEAR(fromGap.Elements()[fromGap.Elements().size() - 2].y, 3, 1e-12);

    // A zero-length subpath in a dash: a move and a line to the same point; in a gap nothing.
    const DevicePath dot = Polyline({{7, 7}, {7, 7}});
    EXPECT_EQ(DashDevicePath(dot, style, 0.2).Elements().size(), 2u);
    style.dashPhase = 3.5;
    EXPECT_EQ(DashDevicePath(dot, style, 0.2).Elements().size(), 0u);
    style.dashPhase = 0;

    // Undashed: a singular matrix, no positive entry, a non-finite entry, a period far below a
    // pixel.
    struct Solid {
        const char* name;
        std::vector<double> dash;
        double scale;
    };
    const Solid solids[] = {{"singular", {3, 2}, 0},
                            {"all zero", {0, 0}, 1},
                            {"infinite", {3, INFINITY}, 1},
                            {"a period of 0.01 pixel", {0.005, 0.005}, 1}};
    for (const Solid& s : solids) {
        SCOPED_TRACE(s.name);
        StrokeStyle st;
        st.dashArray = s.dash;
        st.matrix[0] = st.matrix[3] = s.scale;
        EXPECT_FALSE(DashesStroke(st));
        EXPECT_EQ(DashDevicePath(line, st, 0.2).Elements().size(), 2u);
    }
    // The dash count is bounded: [0.5 0.5] along a line makes one dash per unit of length, so a
    // line of the bound's length is still dashed, a longer one (and one of several such
    // subpaths) strokes solid, its elements as they were.
    {
        StrokeStyle fine;
        fine.dashArray = {0.5, 0.5};
        const double bound = double(kMaximumDashCount);
        const DevicePath atBound = Polyline({{0, 0}, {bound - 0.75, 0}});
        EXPECT_EQ(DashDevicePath(atBound, fine, 0.2).Elements().size(), 2 * kMaximumDashCount);
        const DevicePath longer = Polyline({{0, 0}, {bound + 0.25, 0}});
        EXPECT_EQ(DashDevicePath(longer, fine, 0.2).Elements().size(), 2u);
        DevicePath several = Polyline({{0, 0}, {0, bound / 2}});
        for (int i = 1; i < 3; ++i) {
            several.MoveTo({double(i), 0});
            several.AppendElement(DevicePathElement::kLine, {double(i), bound / 2});
        }
        const DevicePath solid = DashDevicePath(several, fine, 0.2);
        ASSERT_EQ(solid.Elements().size(), several.Elements().size());
        for (size_t i = 0; i < solid.Elements().size(); ++i) {
            EXPECT_EQ(solid.Elements()[i].op, several.Elements()[i].op);
            EXPECT_EQ(solid.Elements()[i].y, several.Elements()[i].y);
        }
    }
    // A dashed stroke paints only its dashes.
    auto dashedStyle = Style(1, 0, 0);
    dashedStyle->dashArray = {3, 2};
    EXPECT_EQ(StrokeOf(line, dashedStyle).Area(), (3 + 3) * 2);
}

// The dashes are cut in user space and mapped back to device space: under rotated, skewed and
// mirrored matrices with a translation, each dash of a line ends where the matrix takes the
// pattern's user-space end points (worked out here from the line and the pattern). The lines run
// along the user axes, where the dasher's lengths are exact.
TEST(StrokeTest, DashEndsMapToDeviceSpaceByTheMatrix) {
    struct Case {
        const char* name;
        double matrix[6];
    };
    const Case cases[] = {
        {"rotation, translated", {0.8, 0.6, -0.6, 0.8, 17.25, -3.5}},
        {"quarter turn, translated", {0, 1, -1, 0, 40, 60}},
        {"skew, translated", {1.5, 0, 0.4, 0.75, -9, 4}},
        {"mirror with shear, translated", {-1.25, 0.5, 0.3, 0.9, 250.5, -100.25}},
    };
    // User space: lines ten units long with [3 2] begun one unit in: dashes over the lengths
    // 0-2, 4-7 and 9-10.
    const struct {
        const char* name;
        RasterPoint from, to;
    } lines[] = {{"along x", {1, 2}, {11, 2}}, {"along y, backwards", {-3, 7}, {-3, -3}}};
    const double dashEnds[] = {0, 0.2, 0.4, 0.7, 0.9, 1};
    for (const Case& c : cases) {
        const double* m = c.matrix;
        const auto toDevice = [m](RasterPoint p) {
            return RasterPoint{m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]};
        };
        for (const auto& line : lines) {
            SCOPED_TRACE(std::string(c.name) + ", " + line.name);
            StrokeStyle style;
            std::copy(m, m + 6, style.matrix);
            style.dashArray = {3, 2};
            style.dashPhase = 1;
            const DevicePath dashed =
                DashDevicePath(Polyline({toDevice(line.from), toDevice(line.to)}), style, 0.2);
            const auto& elements = dashed.Elements();
            ASSERT_EQ(elements.size(), std::size(dashEnds));
            for (size_t i = 0; i < elements.size(); ++i) {
                SCOPED_TRACE("element " + std::to_string(i));
                const double t = dashEnds[i];
                const RasterPoint expected =
                    toDevice({line.from.x + (line.to.x - line.from.x) * t,
                              line.from.y + (line.to.y - line.from.y) * t});
                EXPECT_EQ(elements[i].op,
                          i % 2 == 0 ? DevicePathElement::kMove : DevicePathElement::kLine);
                EXPECT_NEAR(elements[i].x, expected.x, 1e-9);
                EXPECT_NEAR(elements[i].y, expected.y, 1e-9);
            }
        }
    }
}

TEST(StrokeTest, StrokesOutsideTheBandAreStillConverted) {
    const Ress r =
        StrokeOf(Polyline({{10, 5}, {20, 5}, {20, 9}}), Style(1, 0, 0), {0, 100, 50, 120});
    ASSERT_FALSE(r.IsNull());
    EXPECT_LT(r.Y1(), 100);
}

// The scan-conversion fuzz target's finding, reduced: a dashed hairline (stroke adjustment, a
// pen under half a pixel) of 850,000 device pixels whose dashes almost all lie outside the one
// row the caller keeps. Only the rows of the clip are painted, as for the other scan requests;
// there they are exactly the hairline's pixels (the hairline rasteriser gives one run per row
// along each dash), so the region equals the hairline of the whole path cut to those rows.
TEST(StrokeTest, HairlinesKeepToTheClipRows) {
    auto style = std::make_shared<StrokeStyle>();
    style->halfWidth = 0.1f;
    style->strokeAdjust = 1;
    style->dashArray = {0.625, 0.625, 0.25};
    ScanRequest request;
    request.mode = 4;
    request.strokeStyle = style;
    DevicePath path;
    path.MoveTo({-30.75, -30.72});
    path.AppendElement(DevicePathElement::kLine, {599968.0, 599968.0});
    const PixelRect clip{-1000, 127, 1000, 128};
    ScanConverter converter;
    const Ress region = converter.Convert(path, clip, request);
    ASSERT_FALSE(region.IsNull());
    EXPECT_GE(region.Y0(), 127);
    EXPECT_LE(region.Y1(), 128);
    // The same stroke kept whole over rows 100 to 160, cut to row 127 afterwards.
    const PixelRect wide{-1000, 100, 1000, 160};
    ScanConverter other;
    const Ress whole = other.Convert(path, wide, request);
    ASSERT_FALSE(whole.IsNull());
    EXPECT_GE(whole.Y0(), 100);
    EXPECT_LE(whole.Y1(), 160);
    EXPECT_TRUE(region.Equals(whole.Intersect(MakeRectRegion(-1000, 127, 1000, 128))));
    EXPECT_EQ(resschecks::BandLayoutProblem(whole, false), "");
    // Dashes beyond the rows only move the pattern on: a shorter diagonal dashed whole and cut
    // afterwards has the same pixels in the kept rows, also for a closed subpath.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        DevicePath shorter;
        shorter.MoveTo({3.3, 1.7});
        shorter.AppendElement(DevicePathElement::kLine, {1500.2, 1999.9});
        shorter.AppendElement(DevicePathElement::kLine, {10.5, 1800.25});
        if (closed)
            shorter.ClosePath({3.3, 1.7});
        const PixelRect rows{-100000, 1000, 100000, 1040};
        const Ress cut = converter.Convert(shorter, rows, request);
        ASSERT_EQ(HairlinePath(DashDevicePath(shorter, *style, request.flatness), request.flatness,
                               other),
                  0);
        ASSERT_FALSE(cut.IsNull());
        EXPECT_TRUE(
            cut.Equals(other.Result().Intersect(MakeRectRegion(-100000, 1000, 100000, 1040))));
    }
    // A line wholly outside the clip rows paints nothing; the default rows keep everything.
    DevicePath above;
    above.MoveTo({0.5, 0.5});
    above.AppendElement(DevicePathElement::kLine, {0.5, 50.5});
    EXPECT_TRUE(converter.Convert(above, clip, request).IsNull());
    ASSERT_EQ(HairlinePath(above, 1.0, converter), 0);
    EXPECT_EQ(converter.Result().Area(), 51);
}

// Dashes of every row made while it lives, whatever a test fails with.
struct EveryDashRowKept {
    EveryDashRowKept() { DevicePath::SetDashRowsKept(false); }
    ~EveryDashRowKept() { DevicePath::SetDashRowsKept(true); }
    EveryDashRowKept(const EveryDashRowKept&) = delete;
    EveryDashRowKept& operator=(const EveryDashRowKept&) = delete;
};

// A dashed stroke is the stroke of the dashed path: with every row's dashes made, over all the
// rows it reaches, its dashes far above and below the clip rows converted too; with the dashes
// wholly above or below the clip rows (widened by the pen's reach) left out, the same in the
// clip rows, and the far dashes gone (wide pens, caps and joins of every kind,
// turned and skewed matrices, open and closed zigzags through the clip rows, with sharp turns
// just outside them).
TEST(StrokeTest, DashedStrokeIsTheStrokeOfTheDashedPath) {
    struct Case {
        const char* name;
        double halfWidth;
        int16_t cap;
        int16_t join;
        double miterLimit;
        double matrix[4];
        bool closed;
    };
    const Case cases[] = {
        {"round caps and joins", 3, StrokeStyle::kRoundCap, StrokeStyle::kRoundJoin, 10,
         {1, 0, 0, 1}, false},
        {"square caps, sharp miters", 2.5, StrokeStyle::kSquareCap, StrokeStyle::kMiterJoin, 6,
         {1, 0, 0, 1}, true},
        {"butt caps, bevels, skewed", 4, StrokeStyle::kButtCap, StrokeStyle::kBevelJoin, 10,
         {0, 0.9375, -1.15625, 1.09375}, false},
        {"round caps, rotated, miters", 2, StrokeStyle::kRoundCap, StrokeStyle::kMiterJoin, 1.5,
         {0.8, 0.6, -0.6, 0.8}, true},
    };
    // A zigzag through rows 40 to 60 from far above to far below, with sharp turns near them.
    DevicePath zigzag;
    zigzag.MoveTo({-300.25, -900.5});
    zigzag.AppendElement(DevicePathElement::kLine, {-250.5, 52.25});
    zigzag.AppendElement(DevicePathElement::kLine, {-200.75, -400.125});
    zigzag.AppendElement(DevicePathElement::kLine, {-150.5, 47.5});
    zigzag.AppendElement(DevicePathElement::kLine, {-120.25, 1200.75});
    zigzag.AppendElement(DevicePathElement::kLine, {80.125, 44.5});
    zigzag.AppendElement(DevicePathElement::kLine, {90.5, 130.25});
    zigzag.AppendElement(DevicePathElement::kLine, {400.5, 800.5});
    const PixelRect clip{-2000, 40, 2000, 60};
    const Ress rows = MakeRectRegion(-2000, 40, 2000, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto style = Style(c.halfWidth, c.cap, c.join, c.miterLimit);
        for (int i = 0; i < 4; ++i)
            style->matrix[i] = c.matrix[i];
        style->dashArray = {3.5, 2.25, 0.75, 1.5};
        style->dashPhase = 1.25;
        DevicePath path = zigzag;
        if (c.closed)
            path.ClosePath({-300.25, -900.5});
        Ress dashed;
        {
            const EveryDashRowKept every;
            dashed = StrokeOf(path, style, clip);
        }
        auto solid = std::make_shared<StrokeStyle>(*style);
        solid->dashArray.clear();
        const Ress whole = StrokeOf(DashDevicePath(path, *style, 0.2), solid, clip);
        ASSERT_FALSE(whole.Intersect(rows).IsNull());
        EXPECT_LT(dashed.Y0(), -800);
        EXPECT_GT(dashed.Y1(), 1100);
        EXPECT_TRUE(dashed.Equals(whole));
        EXPECT_EQ(resschecks::BandLayoutProblem(dashed, false), "");
        const Ress kept = StrokeOf(path, style, clip);
        EXPECT_TRUE(kept.Intersect(rows).Equals(whole.Intersect(rows)));
        EXPECT_GT(kept.Y0(), -200);
        EXPECT_LT(kept.Y1(), 300);
        EXPECT_EQ(resschecks::BandLayoutProblem(kept, false), "");
    }
}

// How far the kept rows and columns reach beyond the clip: the pen's radius under the matrix
// times the miter limit for mitered joins (and joins of no kind known), times 1.5 for round and
// bevel ones (the square cap's diagonal), and two pixels; sides without limit stay so.
TEST(StrokeTest, StrokeReachFollowsTheJoin) {
    const struct {
        const char* name;
        int16_t join;
        double miterLimit;
        double scale;
        int32_t reach;
    } kCases[] = {
        {"miters", StrokeStyle::kMiterJoin, 30, 1, 8 * 30 + 2},
        {"miters of a low limit", StrokeStyle::kMiterJoin, 1.2, 1, 8 * 3 / 2 + 2},
        {"round joins", StrokeStyle::kRoundJoin, 30, 1, 8 * 3 / 2 + 2},
        {"bevels", StrokeStyle::kBevelJoin, 30, 1, 8 * 3 / 2 + 2},
        {"a join of no kind", 3, 30, 1, 8 * 30 + 2},
        {"round joins, scaled", StrokeStyle::kRoundJoin, 30, 2.5, 8 * 5 * 3 / 4 + 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto style = Style(8, StrokeStyle::kRoundCap, c.join, c.miterLimit);
        style->matrix[0] = c.scale;
        style->matrix[3] = c.scale;
        int32_t left = -100, top = 10, right = 100, bottom = 40;
        WidenByStrokeReach(*style, left, top, right, bottom);
        EXPECT_EQ(left, -100 - c.reach);
        EXPECT_EQ(top, 10 - c.reach);
        EXPECT_EQ(right, 100 + c.reach);
        EXPECT_EQ(bottom, 40 + c.reach);
        int32_t open = INT32_MIN, closed = INT32_MAX, a = 0, b = 0;
        WidenByStrokeReach(*style, open, a, closed, b);
        EXPECT_EQ(open, INT32_MIN);
        EXPECT_EQ(closed, INT32_MAX);
    }
}

// Long dashed paths across a short band: with the dashes wholly above or below it left out, the
// band's pixels are those of every dash made, and the dashes made are few (the rows the stroke
// covers stay near the band). A line 10^5 pixels long makes 100,000 dashes with every row's
// dashes made; a steep curve, a path turning back across the band and a line under a turned pen
// likewise. Clip rows as the scan converter gets them (ScanConvertPath's band), wider columns.
TEST(StrokeTest, DashesBeyondTheClipRowsAreLeftOut) {
    struct Case {
        const char* name;
        double halfWidth;
        int16_t cap;
        int16_t join;
        double matrix[4];
        std::vector<double> dashes;
        DevicePath path;
        // Rows the kept stroke may reach beyond the common bounds below.
        int32_t farther = 0;
        bool adjusted = false;
    };
    DevicePath line;
    line.MoveTo({0.25, -50000.5});
    line.AppendElement(DevicePathElement::kLine, {3.75, 49999.25});
    DevicePath curve;
    curve.MoveTo({-40.5, -30000.25});
    curve.AppendElement(DevicePathElement::kCurvePoint, {200.25, -1000.5});
    curve.AppendElement(DevicePathElement::kCurvePoint, {-200.75, 1000.25});
    curve.AppendElement(DevicePathElement::kCurvePoint, {40.5, 30000.75});
    DevicePath back;
    back.MoveTo({-10.5, -20000.25});
    back.AppendElement(DevicePathElement::kLine, {0.5, 20000.5});
    back.AppendElement(DevicePathElement::kLine, {10.25, 13.5});
    back.AppendElement(DevicePathElement::kLine, {30.75, -20000.5});
    const Case cases[] = {
        {"a line, round caps", 1.5, StrokeStyle::kRoundCap, StrokeStyle::kRoundJoin,
         {1, 0, 0, 1}, {0.5, 0.5}, line},
        {"a steep curve, square caps", 2.25, StrokeStyle::kSquareCap, StrokeStyle::kMiterJoin,
         {1, 0, 0, 1}, {1.25, 0.75, 0.5, 2}, curve},
        {"back across the band, miters", 3, StrokeStyle::kButtCap, StrokeStyle::kMiterJoin,
         {1, 0, 0, 1}, {2.5, 1.5}, back},
        {"a line under a turned pen", 2, StrokeStyle::kSquareCap, StrokeStyle::kBevelJoin,
         {0.8, 0.6, -0.6, 0.8}, {0.75, 1.25}, line},
        // Pens stretched more one way than the other: the caps of dashes just outside the kept
        // rows reach the band by the larger stretch, not the smaller.
        {"a line under a pen stretched down the rows, square caps", 2, StrokeStyle::kSquareCap,
         StrokeStyle::kBevelJoin, {0.5, 0, 0, 3}, {0.75, 1.25}, line, 20},
        {"a steep curve under a sheared pen, round caps", 3, StrokeStyle::kRoundCap,
         StrokeStyle::kRoundJoin, {1, 2, 0, 1}, {0.5, 1.5}, curve, 20},
        // A thin pen under stroke adjustment: its path is snapped, then dashed.
        {"a line of a thin pen, stroke adjusted", 1.5, StrokeStyle::kSquareCap,
         StrokeStyle::kRoundJoin, {1, 0, 0, 1}, {0.5, 4}, line, 0, true},
        {"a steep curve of a thin pen, stroke adjusted", 1, StrokeStyle::kSquareCap,
         StrokeStyle::kBevelJoin, {1, 0, 0, 1}, {1.25, 3.5}, curve, 0, true},
    };
    const PixelRect clip{-1000, 10, 1000, 42};
    const Ress rows = MakeRectRegion(-1000, 10, 1000, 42);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto style = Style(c.halfWidth, c.cap, c.join, 4);
        for (int i = 0; i < 4; ++i)
            style->matrix[i] = c.matrix[i];
        style->dashArray = c.dashes;
        style->dashPhase = 0.5;
        style->strokeAdjust = c.adjusted ? 1 : 0;
        Ress every;
        {
            const EveryDashRowKept all;
            every = StrokeOf(c.path, style, clip);
        }
        const Ress kept = StrokeOf(c.path, style, clip);
        ASSERT_FALSE(kept.Intersect(rows).IsNull());
        EXPECT_TRUE(kept.Intersect(rows).Equals(every.Intersect(rows)));
        EXPECT_LT(every.Y0(), -10000);
        EXPECT_GT(kept.Y0(), -20 - c.farther);
        EXPECT_LT(kept.Y1(), 80 + c.farther);
        EXPECT_EQ(resschecks::BandLayoutProblem(kept, false), "");
    }
}

// A long dashed line through a narrow clip: the dashes wholly left or right of the clip columns
// (widened by the pen's reach) are left out, the pattern moving on along them, so the pixels in
// the clip are those of the whole stroke; the skewed pen's reach keeps the cut dashes' caps and
// the miters of a turn just outside out of the clip.
TEST(StrokeTest, DashesBeyondTheClipColumnsAreLeftOut) {
    struct Case {
        const char* name;
        int16_t cap;
        int16_t join;
        double matrix[4];
    };
    const Case cases[] = {
        {"square caps, miters", StrokeStyle::kSquareCap, StrokeStyle::kMiterJoin, {1, 0, 0, 1}},
        {"round caps, skewed", StrokeStyle::kRoundCap, StrokeStyle::kRoundJoin,
         {0, 0.9375, -1.15625, 1.09375}},
    };
    DevicePath path;
    path.MoveTo({-200000.25, 50.5});
    path.AppendElement(DevicePathElement::kLine, {-103.5, 51.25});
    path.AppendElement(DevicePathElement::kLine, {199968.0625, 48.75});
    const PixelRect narrow{-100, 0, 100, 100};
    const PixelRect wide{-300000, 0, 300000, 100};
    const Ress columns = MakeRectRegion(-100, -1000, 100, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto style = Style(3, c.cap, c.join, 4);
        for (int i = 0; i < 4; ++i)
            style->matrix[i] = c.matrix[i];
        style->dashArray = {0.625, 4.75};
        style->dashPhase = 1999.5;
        const Ress cut = StrokeOf(path, style, narrow);
        const Ress whole = StrokeOf(path, style, wide);
        ASSERT_FALSE(cut.Intersect(columns).IsNull());
        EXPECT_TRUE(cut.Intersect(columns).Equals(whole.Intersect(columns)));
        EXPECT_GT(cut.X0(), -200);
        EXPECT_LT(cut.X1(), 200);
        EXPECT_LT(whole.X0(), -150000);
        EXPECT_EQ(resschecks::BandLayoutProblem(cut, false), "");
    }
}

} // namespace stroketest
