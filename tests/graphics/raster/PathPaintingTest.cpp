/*
 * Checks the way from a device path to a region in two stages. First a recording sink takes the
 * place of an edge consumer, so the tests can compare the callbacks and fixed-point segments that
 * walking and flattening send. Then whole paths go through the shared ScanConverter with a clip
 * and a ScanRequest, and the resulting region is compared as a set of pixels, by its bounds, or as
 * a text of its bands and spans. The last two tests also flip the global SetRowsAppendedInPlace
 * switch, which has to be on again when they end.
 */
#include "graphics/functions/Exception.h"
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/FixedLine.h"
#include "graphics/raster/PathWalking.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/raster/SpanGenerators.h"
#include "graphics/raster/StrokeStyle.h"

#include "RessChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace pathpaintingtest {

using namespace GraphicsTools;
using namespace GraphicsTools::Private;
using resschecks::Pixel;
using resschecks::PixelsOf;

// A sink that records what the walker and the flatteners send.
struct RecordingSink {
    // One entry per callback in the order received, including the call that was answered with
    // failure.
    std::vector<std::string> calls;
    // Filled only by callbacks that carry a segment; a "begin" adds nothing here, so the indices
    // of this list and of the calls do not match.
    std::vector<FixedLine> lines;
    // How many calls succeed before the sink starts to refuse; a negative value never refuses.
    // With 1, the first call returns 1 and the second returns 0.
    int failAfter = -1;

    // Stores the call before deciding on the answer, so a refused call is still counted. The walk
    // test relies on this to see exactly where the walker stopped.
    int Record(const std::string& what, const FixedLine* line) {
        calls.push_back(what);
        if (line)
            lines.push_back(*line);
        return failAfter < 0 || int(calls.size()) <= failAfter ? 1 : 0;
    }
};

// The callbacks receive the sink as an untyped pointer, so whatever is handed to WalkFixed or
// FlattenFixed along with them must point to a RecordingSink.
int RecordBegin(void* s) {
    return static_cast<RecordingSink*>(s)->Record("begin", nullptr);
}
int RecordLine(void* s, const FixedLine& l) {
    return static_cast<RecordingSink*>(s)->Record("line", &l);
}
// Recorded under a name of its own, so that a piece of a flattened curve can be told from a
// straight line of the path.
int RecordChord(void* s, const FixedLine& l) {
    return static_cast<RecordingSink*>(s)->Record("chord", &l);
}
int RecordClose(void* s, const FixedLine& l) {
    return static_cast<RecordingSink*>(s)->Record("close", &l);
}
// The entries are positional. The third is the real FlattenFixed while the others only record, so
// a curve walked with this table would be flattened by the code under test.
const EdgeSinkTable kRecordingTable{RecordBegin, RecordLine, FlattenFixed, RecordChord,
                                    RecordClose};

// Builds a path from (op, x, y) tuples; the tests write 0 for a move, 1 for a line and 3 for a
// close. Nothing is checked or added, so a list may leave a subpath open or start without a move,
// which the refusal cases need.
DevicePath PathOf(const std::vector<std::tuple<int, double, double>>& elements) {
    DevicePath p;
    for (const auto& [op, x, y] : elements) {
        // Moves and closes have methods of their own; any other op is passed on unchanged with its
        // point.
        if (op == DevicePathElement::kMove)
            p.MoveTo({x, y});
        else if (op == DevicePathElement::kClose)
            p.ClosePath({x, y});
        else
            p.AppendElement(op, {x, y});
    }
    return p;
}

// Goes round by (x1, y0), (x1, y1) and (x0, y1), and the closing element repeats the starting
// corner.
DevicePath Square(double x0, double y0, double x1, double y1) {
    return PathOf({{0, x0, y0}, {1, x1, y0}, {1, x1, y1}, {1, x0, y1}, {3, x0, y0}});
}

TEST(PathPaintingTest, WalkerCallsAndCloseOpen) {
    struct Case {
        const char* name;
        // The flag closeOpen asks the walker to send a "close" for subpaths that the path itself
        // leaves open.
        DevicePath path;
        bool closeOpen;
        std::vector<std::string> calls;
    };
    // The expected lists also fix when "begin" is sent: with the first segment or close of a
    // subpath, not with the move. That is why a lone move gives an empty list, and why the
    // trailing move to (5, 5) in the last case adds no second "begin".
    const Case cases[] = {
        {"open subpath closed for fills",
         PathOf({{0, 0, 0}, {1, 1, 0}, {1, 1, 1}}),
         true,
         {"begin", "line", "line", "close"}},
        {"open subpath left open for strokes",
         PathOf({{0, 0, 0}, {1, 1, 0}, {1, 1, 1}}),
         false,
         {"begin", "line", "line"}},
        {"close right after a move begins a subpath",
         PathOf({{0, 3, 4}, {3, 3, 4}}),
         false,
         {"begin", "close"}},
        {"a lone move sends nothing", PathOf({{0, 3, 4}}), true, {}},
        {"a second move closes the first subpath",
         PathOf({{0, 0, 0}, {1, 2, 0}, {0, 5, 5}}),
         true,
         {"begin", "line", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        EXPECT_TRUE(WalkFixed(c.path, c.closeOpen, 1.0, kRecordingTable, &sink));
        EXPECT_EQ(sink.calls, c.calls);
    }
    // A failing callback stops the walk.
    RecordingSink failing;
    // "begin" succeeds and the first "line" is refused. The full square would give five calls
    // (begin, three lines, close), so a count of two shows that nothing was sent after the
    // refusal.
    failing.failAfter = 1;
    EXPECT_FALSE(WalkFixed(Square(0, 0, 4, 4), true, 1.0, kRecordingTable, &failing));
    EXPECT_EQ(failing.calls.size(), 2u);
}

TEST(PathPaintingTest, LongLinesAreSplitByRowBlocks) {
    struct Case {
        const char* name;
        double x1;
        size_t pieces;
    };
    // 20000 rows: k = 20000 >> 13 = 2 blocks; 3 columns is no multiple of 2, 4 columns is.
    const Case cases[] = {{"3 columns: 2 pieces", 3, 2}, {"4 columns: whole", 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        ASSERT_TRUE(
            WalkFixed(PathOf({{0, 0, 0}, {1, c.x1, 20000}}), false, 1.0, kRecordingTable, &sink));
        // Asserted rather than expected, because front() and back() below need a list that is not
        // empty.
        ASSERT_EQ(sink.lines.size(), c.pieces);
        EXPECT_EQ(sink.lines.front().x0, 0);
        EXPECT_EQ(sink.lines.back().x1, ToFixedPoint(c.x1));
        EXPECT_EQ(sink.lines.back().y1, 20000 * 4096);
        // Each piece must start on the very fixed-point values where the one before it ended; a
        // difference of one unit would leave a break in the outline.
        for (size_t i = 1; i < sink.lines.size(); ++i) {
            EXPECT_EQ(sink.lines[i].x0, sink.lines[i - 1].x1);
            EXPECT_EQ(sink.lines[i].y0, sink.lines[i - 1].y1);
        }
        // Two pieces share the 20000 rows equally, so the first one ends at row 10000, written in
        // units of 1/4096 pixel.
        if (c.pieces == 2) {
            EXPECT_EQ(sink.lines[0].y1, 10000 * 4096);
        }
    }
}

TEST(PathPaintingTest, FixedFlatteningDecisions) {
    struct Case {
        const char* name;
        FixedLine first, second; // start and control 1; control 2 and end
        int32_t flatness;
        size_t minChords, maxChords;
    };
    // Coordinates and flatness are in 1/4096 pixel, so 4096 is one pixel and 1024 a quarter. In
    // the second case the curve runs to about 9.6 before returning to 9. That overshoot is less
    // than the flatness of one pixel, yet a split is expected: distance from the chord alone must
    // not decide. In the loop, start and end coincide, so a single chord would lose the whole
    // curve; its high upper limit only shows that the splitting ends.
    const Case cases[] = {
        {"straight, controls between the ends: one chord",
         {0, 0, 4096 * 3, 0},
         {4096 * 6, 0, 4096 * 9, 0},
         4096,
         1,
         1},
        {"straight, a control beyond the end: split",
         {0, 0, 4096 * 3, 0},
         {4096 * 12, 0, 4096 * 9, 0},
         4096,
         2,
         64},
        {"a loop back to its start: tiny chords, but it ends",
         {0, 0, 4096 * 100, 4096 * 100},
         {-4096 * 100, 4096 * 100, 0, 0},
         1,
         2,
         1 << 20},
        {"a quarter arc at flatness 0.25",
         {0, 0, 0, 4096 * 55},
         {4096 * 45, 4096 * 100, 4096 * 100, 4096 * 100},
         1024,
         4,
         64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        // Calls the flattener directly, without a walker. The flatness goes in by pointer, and the
        // result follows the callbacks' convention of 1 for success.
        ASSERT_EQ(FlattenFixed(&sink, c.first, c.second, RecordChord, &c.flatness), 1);
        EXPECT_GE(sink.lines.size(), c.minChords);
        EXPECT_LE(sink.lines.size(), c.maxChords);
        // The chords join up from the start to the end.
        EXPECT_EQ(sink.lines.front().x0, c.first.x0);
        EXPECT_EQ(sink.lines.back().x1, c.second.x1);
        EXPECT_EQ(sink.lines.back().y1, c.second.y1);
        for (size_t i = 1; i < sink.lines.size(); ++i) {
            EXPECT_EQ(sink.lines[i].x0, sink.lines[i - 1].x1);
            EXPECT_EQ(sink.lines[i].y0, sink.lines[i - 1].y1);
        }
    }
}

TEST(PathPaintingTest, TheFillModesOnASquare) {
    ScanConverter& converter = ScanConverter::Instance();
    // Reaches far beyond the shapes on all sides, so only the fill rule decides which pixels are
    // set.
    const PixelRect clip{-100, -100, 100, 100};
    // A square from 0.5 to 2.5 (not on whole pixels), drawn with a curve-free outline.
    const DevicePath square = Square(0.5, 0.5, 2.5, 2.5);
    struct Case {
        const char* name;
        int32_t mode;
        int32_t pixels; // per side
    };
    // Pixel i has its centre at i + 0.5. From 0.5 to 2.5 the centres 0.5 and 1.5 count and 2.5
    // does not, which gives 2 per side. The touched fills take every pixel the span reaches, 0, 1
    // and 2, which gives 3.
    const Case cases[] = {
        {"centres: 0.5 on the left edge counts, 2.5 on the right does not", 5, 2},
        {"touched", 0, 3},
        {"touched, even-odd", 1, 3},
        {"touched, mode 2", 2, 3},
        {"centres with dropout", 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanRequest request;
        request.mode = c.mode;
        const Ress r = converter.Convert(square, clip, request);
        std::set<Pixel> expected;
        // The expected block starts at pixel (0, 0) for every mode; a Pixel holds the row first,
        // then the column.
        for (int32_t y = 0; y < c.pixels; ++y) {
            for (int32_t x = 0; x < c.pixels; ++x)
                expected.insert({y, x});
        }
        EXPECT_EQ(PixelsOf(r), expected);
    }
    // A slanted quadrilateral, not a rectangle, by centres and touched.
    const DevicePath quad = PathOf({{0, 0.5, 0.5}, {1, 2.5, 0.5}, {1, 2.5, 2.5}, {1, 0.6, 2.5}});
    ScanRequest centres;
    centres.mode = 5;
    EXPECT_EQ(converter.Convert(quad, clip, centres).Area(), 4);
    ScanRequest touched;
    touched.mode = 0;
    EXPECT_EQ(converter.Convert(quad, clip, touched).Area(), 9);
}

TEST(PathPaintingTest, FlatnessOfModeFiveIsAlwaysOnePixel) {
    ScanConverter& converter = ScanConverter::Instance();
    const PixelRect clip{-100, -200, 300, 300};
    // A quarter disc: one cubic from (100, 50) to (50, 100), given as two controls and an end
    // point, then a line to the centre (50, 50) and the close.
    DevicePath circle;
    circle.MoveTo({100, 50});
    circle.AppendElement(DevicePathElement::kCurvePoint, {100, 77.6});
    circle.AppendElement(DevicePathElement::kCurvePoint, {77.6, 100});
    circle.AppendElement(DevicePathElement::kCurvePoint, {50, 100});
    circle.AppendElement(DevicePathElement::kLine, {50, 50});
    circle.ClosePath({100, 50});
    ScanRequest fine, coarse;
    fine.mode = coarse.mode = 5;
    fine.flatness = 0.2f;
    coarse.flatness = 1.0f;
    const Ress a = converter.Convert(circle, clip, fine);
    const Ress b = converter.Convert(circle, clip, coarse);
    // The flatness values differ by a factor of five, so equal pixel sets show that mode 5 does
    // not use the request's value.
    EXPECT_EQ(PixelsOf(a), PixelsOf(b));
    // Mode 0 does follow the request: flatness 0.2 and 5 give different outlines.
    ScanRequest touchedFine, touchedCoarse;
    // The mode is not set on these two requests, so this half of the test depends on the default
    // mode of ScanRequest.
    touchedFine.flatness = 0.2f;
    touchedCoarse.flatness = 5.0f;
    EXPECT_NE(PixelsOf(converter.Convert(circle, clip, touchedFine)),
              PixelsOf(converter.Convert(circle, clip, touchedCoarse)));
}

TEST(PathPaintingTest, BandsRectanglesAndRefusals) {
    ScanConverter& converter = ScanConverter::Instance();
    ScanRequest touched, centres, dropout;
    centres.mode = 5;
    dropout.mode = 6;
    // A whole-pixel rectangle is one rectangle region, whole, even beyond the band.
    const Ress rect = converter.Convert(Square(2, 2, 8, 30), {0, 0, 100, 10}, touched);
    // The rectangle runs to row 30 although the clip ends at 10, so a caller cannot take the clip
    // as a limit on the rows of a rectangle's region.
    EXPECT_EQ(rect.Y1(), 30);
    // Equal bounds alone would not show the kind of region; the cast makes sure it is the
    // rectangle form and not a banded one.
    EXPECT_NE(dynamic_cast<const Private::RessImpl_Rect*>(rect.Get()), nullptr);
    // Not a rectangle, wholly above the band: nothing for the fills that keep to the band, the
    // whole shape for the dropout fill.
    const DevicePath triangle = PathOf({{0, 0, 0}, {1, 10, 0}, {1, 0, 10}});
    // Starts at row 50, while the triangle ends at row 10, so the two share no row.
    const PixelRect below{0, 50, 100, 60};
    EXPECT_TRUE(converter.Convert(triangle, below, touched).IsNull());
    EXPECT_TRUE(converter.Convert(triangle, below, centres).IsNull());
    EXPECT_FALSE(converter.Convert(triangle, below, dropout).IsNull());
    // Partly in the band: only the band's rows.
    const Ress cut = converter.Convert(triangle, {0, 3, 100, 6}, touched);
    // The triangle covers rows 0 to 10; the clip keeps 3, 4 and 5, with Y1 being the row after the
    // last.
    EXPECT_EQ(cut.Y0(), 3);
    EXPECT_EQ(cut.Y1(), 6);

    const DevicePath noMove = PathOf({{1, 5, 5}, {1, 6, 9}});
    struct Refusal {
        const char* name;
        DevicePath path;
        int32_t mode;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The first two cases use the triangle that converts without error above, so the mode alone
    // must cause the refusal. The others use valid modes with a bad path.
    const Refusal refusals[] = {
        {"mode 7", triangle, 7},
        {"mode -1", triangle, -1},
        {"no move first, touched", noMove, 0},
        {"no move first, dropout", noMove, 6},
        {"a NaN coordinate", PathOf({{0, 0, 0}, {1, nan, 3}, {1, 4, 4}}), 0},
        {"an infinite coordinate", PathOf({{0, 0, 0}, {1, inf, 3}, {1, 4, 4}}), 5},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        ScanRequest request;
        request.mode = r.mode;
        try {
            converter.Convert(r.path, {0, 0, 100, 100}, request);
            // Reached only when Convert returns normally. The failure does not end the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const GraphicsTools::Exception& e) {
            // Every cause gives the same message, so the trace with the case name is what tells
            // the refusals apart. An exception of another type is not caught here and fails the
            // test.
            EXPECT_EQ(e.Message(), "Scan-conversion of path failed");
        }
    }
    // An empty path is no region and no error.
    EXPECT_TRUE(converter.Convert(DevicePath(), {0, 0, 10, 10}, touched).IsNull());
}

TEST(PathPaintingTest, PixelRectanglesFromBounds) {
    struct Case {
        double x0, y0, x1, y1;
        PixelRect expected;
    };
    // Lower bounds go down and upper bounds up to whole pixels: -1.25 gives -2 and 7.001 gives 8.
    // For 7.0001, times 4096 is 28672.41, which rounds to 28672, exactly 7, so no extra row is
    // added. The last case expects 300000.4 to end at 300000, not 300001, so bounds this large are
    // not always widened outward.
    const Case cases[] = {
        {0.5, 0.5, 2.5, 2.5, {0, 0, 3, 3}},
        {-1.25, 3, 4, 7.001, {-2, 3, 4, 8}},
        // Within 1/8192 of a pixel edge the fixed-point form rounds onto it.
        {0, 0, 4, 7.0001, {0, 0, 4, 7}},
        {-300000.5, 0, 300000.4, 1, {-300001, 0, 300000, 1}},
    };
    for (const Case& c : cases) {
        const PixelRect r = PixelRectFromBounds(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(r.x0, c.expected.x0);
        EXPECT_EQ(r.y0, c.expected.y0);
        EXPECT_EQ(r.x1, c.expected.x1);
        EXPECT_EQ(r.y1, c.expected.y1);
    }
    // From 3 to 3 there is no width, and the result is the null region even though the rows 3 to 9
    // are not empty.
    EXPECT_TRUE(PixelRectRegion(3, 3, 3, 9).IsNull());
}

// The bands and spans of a region as one text: equal texts, equal regions to the span.
std::string LayoutOf(const Ress& region) {
    if (region.IsNull())
        return "null";
    std::string text;
    // This is stricter than comparing pixels: the spans 0-4 and 0-2 2-4 cover the same pixels but
    // give different texts. The "rect" prefix further down likewise keeps a rectangle region apart
    // from a banded one of the same shape.
    if (const auto* banded = dynamic_cast<const RessImpl_MRess*>(region.Get())) {
        for (const RessBand& band : banded->Bands())
            text += "b" + std::to_string(band.y) + ":" + std::to_string(band.firstSpan) + " ";
        for (const RessSpan& span : banded->Spans())
            text += std::to_string(span.x0) + "-" + std::to_string(span.x1) + " ";
        return text;
    }
    return "rect " + std::to_string(region.X0()) + " " + std::to_string(region.Y0()) + " " +
           std::to_string(region.X1()) + " " + std::to_string(region.Y1());
}

// The sweeps write their spans and bands in place as they pushed them made aside: every mode
// (touched by either rule, centres with and without dropout, strokes) gives the same bands and
// spans for two triangles sharing an edge as a mesh's do, a star whose middle the rules tell
// apart, a square with a reversed hole, a circle of curves, a needle thinner than a pixel, a
// shape cut by the band at top and bottom, and a few hundred triangles of a fixed sequence that
// cross one another row after row.
TEST(PathPaintingTest, RowsAppendedInPlaceGiveTheRegionsOfValuesMadeAside) {
    ScanConverter& converter = ScanConverter::Instance();
    // The switch outlives the test, and the loop below turns it off for half of the conversions.
    // The destructor turns it on again however the test is left, even by an exception, so later
    // tests do not inherit the other setting.
    struct Restore {
        ~Restore() { SetRowsAppendedInPlace(true); }
    } restore;
    // Both triangles use the edge between (110.4, 20.1) and (60.3, 85.9) with identical end
    // points, but walk it in opposite directions.
    DevicePath triangles = PathOf({{0, 10.2, 10.7},
                                   {1, 110.4, 20.1},
                                   {1, 60.3, 85.9},
                                   {3, 10.2, 10.7},
                                   {0, 110.4, 20.1},
                                   {1, 10.6, 80.2},
                                   {1, 60.3, 85.9},
                                   {3, 110.4, 20.1}});
    DevicePath star;
    for (int32_t k = 0; k < 5; ++k) {
        // Steps of 144 degrees visit every second corner of a pentagon, so the edges cross and the
        // middle is wound twice: nonzero fills it, even-odd leaves it empty. The first point, at
        // 90 degrees, is (60, 95), which ClosePath repeats.
        const double a = M_PI / 2 + k * 4 * M_PI / 5;
        const RasterPoint p{60 + 50 * std::cos(a), 50 + 45 * std::sin(a)};
        if (k == 0)
            star.MoveTo(p);
        else
            star.AppendElement(DevicePathElement::kLine, p);
    }
    star.ClosePath({60, 95});
    // The inner square runs against the outer one, so the windings inside it add up to zero and
    // both fill rules leave the hole open.
    DevicePath holed = PathOf({{0, 5, 5},
                               {1, 95, 5},
                               {1, 95, 95},
                               {1, 5, 95},
                               {3, 5, 5},
                               {0, 30.5, 30.5},
                               {1, 30.5, 70.5},
                               {1, 70.5, 70.5},
                               {1, 70.5, 30.5},
                               {3, 30.5, 30.5}});
    // Two quarter arcs lead from (100, 50) to (0, 50), three curve points each; straight lines
    // through (50, 0) complete the outline, so curves and lines meet in one shape.
    DevicePath circle;
    circle.MoveTo({100, 50});
    circle.AppendElement(DevicePathElement::kCurvePoint, {100, 77.6});
    circle.AppendElement(DevicePathElement::kCurvePoint, {77.6, 100});
    circle.AppendElement(DevicePathElement::kCurvePoint, {50, 100});
    circle.AppendElement(DevicePathElement::kCurvePoint, {22.4, 100});
    circle.AppendElement(DevicePathElement::kCurvePoint, {0, 77.6});
    circle.AppendElement(DevicePathElement::kCurvePoint, {0, 50});
    circle.AppendElement(DevicePathElement::kLine, {50, 0});
    circle.ClosePath({100, 50});
    // At most 0.6 pixel wide and narrowing to a point over 88 rows, it stays within pixel column
    // 40 all the way down.
    const DevicePath needle = PathOf({{0, 40.2, 2}, {1, 40.8, 2}, {1, 40.5, 90}, {3, 40.2, 2}});
    const DevicePath beyond = PathOf({{0, -20, -40}, {1, 130, 10}, {1, 90, 160}, {3, -20, -40}});
    DevicePath mesh;
    uint32_t seed = 12345;
    // A small generator with a fixed seed, so every run gets the same triangles. The unsigned
    // multiplication wraps by definition, and the low eight bits are dropped because they repeat
    // soonest in such a generator. The result lies from 0 up to, but not including, the range.
    auto next = [&seed](double range) {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 100000u) / 100000.0 * range;
    };
    for (int32_t t = 0; t < 300; ++t) {
        const RasterPoint a{next(120), next(100)};
        mesh.MoveTo(a);
        // Each corner lies less than or exactly 15 pixels from the first in x and in y. The braces
        // evaluate their members from left to right, so x always takes its number before y and the
        // shapes do not depend on the compiler.
        mesh.AppendElement(DevicePathElement::kLine, {a.x + next(30) - 15, a.y + next(30) - 15});
        mesh.AppendElement(DevicePathElement::kLine, {a.x + next(30) - 15, a.y + next(30) - 15});
        mesh.ClosePath(a);
    }
    const struct {
        const char* name;
        const DevicePath& path;
    } paths[] = {{"triangles sharing an edge", triangles},
                 {"star", star},
                 {"square with a reversed hole", holed},
                 {"circle of curves", circle},
                 {"needle", needle},
                 {"cut by the band", beyond},
                 {"crossing triangles", mesh}};
    auto stroke = std::make_shared<StrokeStyle>();
    stroke->halfWidth = 1.5f;
    stroke->join = StrokeStyle::kRoundJoin;
    stroke->cap = StrokeStyle::kRoundCap;
    const PixelRect clip{-10, 0, 130, 100};
    size_t banded = 0;
    for (const auto& path : paths) {
        for (const int32_t mode : {0, 1, 2, 3, 4, 5, 6}) {
            SCOPED_TRACE(std::string(path.name) + ", mode " + std::to_string(mode));
            ScanRequest request;
            request.mode = mode;
            request.flatness = 0.2f;
            // Mode 4 is the stroke and the only one given a style; all requests for it share the
            // same object.
            if (mode == 4)
                request.strokeStyle = stroke;
            // The result of the other setting is kept as text, so that only the region written in
            // place has to stay for the layout checks that follow.
            SetRowsAppendedInPlace(false);
            const std::string aside = LayoutOf(converter.Convert(path.path, clip, request));
            SetRowsAppendedInPlace(true);
            const Ress region = converter.Convert(path.path, clip, request);
            EXPECT_EQ(LayoutOf(region), aside);
            EXPECT_EQ(resschecks::BandLayoutProblem(region, false), "");
            // Two equal texts could also come from two rectangles or two null regions, which would
            // show nothing about the sweeps, so the banded results are counted.
            if (dynamic_cast<const RessImpl_MRess*>(region.Get()))
                ++banded;
            else
                ADD_FAILURE() << "not banded: " << LayoutOf(region);
        }
    }
    // The sweeps made them all, rather than the rectangles' short cut.
    EXPECT_EQ(banded, std::size(paths) * 7);
}

// Rows far wider than their covers are many (a long line stroked, a wide wedge, small triangles
// thousands of pixels apart) are built from covers sorted by start rather than counted per pixel:
// there too the spans and bands written in place are those pushed made aside, in every mode.
TEST(PathPaintingTest, WideSparseRowsAppendedInPlaceGiveTheRegionsOfValuesMadeAside) {
    ScanConverter& converter = ScanConverter::Instance();
    // As in the test before, this turns the switch on again when the test is left at any point.
    struct Restore {
        ~Restore() { SetRowsAppendedInPlace(true); }
    } restore;
    DevicePath sparse;
    // The four triangles are 6.5 pixels wide at most and some 1400 to 1500 pixels apart, so a row
    // has thousands of pixels and only a few covers.
    for (const double x : {3.3, 1500.6, 2987.2, 4400.4}) {
        sparse.MoveTo({x, 4.2});
        sparse.AppendElement(DevicePathElement::kLine, {x + 6.5, 9.7});
        sparse.AppendElement(DevicePathElement::kLine, {x + 1.2, 30.4});
        sparse.ClosePath({x, 4.2});
    }
    // An open path of a single segment: it has length for the stroke, but encloses no area for the
    // fills. This is why, unlike the test before, nothing here demands a banded result.
    const DevicePath line = PathOf({{0, 2.5, 12.3}, {1, 4450.5, 17.8}});
    const DevicePath wedge =
        PathOf({{0, 1.5, 2.5}, {1, 4490.2, 20.5}, {1, 2.5, 36.5}, {3, 1.5, 2.5}});
    const struct {
        const char* name;
        const DevicePath& path;
    } paths[] = {{"small triangles far apart", sparse}, {"long line", line}, {"wide wedge", wedge}};
    auto stroke = std::make_shared<StrokeStyle>();
    // Five pixels wide in all, with miter joins and butt caps where the previous test has round
    // ones, so the two tests stroke different outlines.
    stroke->halfWidth = 2.5f;
    stroke->join = StrokeStyle::kMiterJoin;
    stroke->cap = StrokeStyle::kButtCap;
    // All three shapes lie inside these 4500 by 40 pixels, so the clip cuts no rows and the width
    // alone sets this test apart.
    const PixelRect clip{0, 0, 4500, 40};
    for (const auto& path : paths) {
        for (const int32_t mode : {0, 1, 2, 3, 4, 5, 6}) {
            SCOPED_TRACE(std::string(path.name) + ", mode " + std::to_string(mode));
            ScanRequest request;
            request.mode = mode;
            request.flatness = 0.2f;
            if (mode == 4)
                request.strokeStyle = stroke;
            SetRowsAppendedInPlace(false);
            const std::string aside = LayoutOf(converter.Convert(path.path, clip, request));
            SetRowsAppendedInPlace(true);
            const Ress region = converter.Convert(path.path, clip, request);
            EXPECT_EQ(LayoutOf(region), aside);
            // Checked as well as the equality, since both ways could agree on a layout that breaks
            // the rules for bands.
            EXPECT_EQ(resschecks::BandLayoutProblem(region, false), "");
        }
    }
}

} // namespace pathpaintingtest
