/*
 * Tests the engines that sit between a caller and a target: one measures bounds, one buffers calls
 * for replay, one turns curves into lines and one clips roughly to a box. Most tests drive a
 * filter and compare the calls that reach a RecordingContourEngine, written as short strings with
 * a letter and the arguments. The clipper is also checked on pseudo-random polygons, by comparing
 * winding numbers before and after clipping.
 */
#include "graphics/geometry/ADTCurveStripper.h"
#include "graphics/geometry/ADTDoubleContourBuffer.h"
#include "graphics/geometry/ADTDoublePointMeasureEngine.h"
#include "graphics/geometry/ADTRoughClipper.h"
#include "tests/graphics/geometry/RecordingContourEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace ADT;
using Calls = std::vector<std::string>;

// --- measuring engine ---------------------------------------------------------------------

TEST(MeasureEngine, BoxOfPositionsAndControlPoints) {
    // Static storage lets the lambdas below use the value without capturing it; a lambda with a
    // capture would not convert to the function pointer in Case.
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        void (*drive)(TDoublePointMeasureEngine&);
        bool has;
        // Initialised in the order XMin, XMax, YMin, YMax: the points (3, -4) and (-8, 9) give
        // {-8, 3, -4, 9}.
        TDoubleBox box;
    } cases[] = {
        {"nothing", [](TDoublePointMeasureEngine&) {}, false, {}},
        {"one point", [](TDoublePointMeasureEngine& e) { e.MoveTo(5.0, 7.0); }, true, {5, 5, 7, 7}},
        {"integer forms",
         [](TDoublePointMeasureEngine& e) {
             e.MoveTo(int32_t(3), int32_t(-4));
             e.LineTo(TIntPoint{-8, 9});
         },
         true,
         {-8, 3, -4, 9}},
        {"control points outside the ends",
         [](TDoublePointMeasureEngine& e) {
             e.MoveTo(0.0, 0.0);
             // The box takes in the control points themselves, not the tighter extent of the
             // curve: x runs from -5 to 15 and y from -3 to 20 although both ends lie on y = 0.
             e.CurveTo(-5.0, 20.0, 15.0, -3.0, 10.0, 0.0);
         },
         true,
         {-5, 15, -3, 20}},
        {"tangents are no positions",
         [](TDoublePointMeasureEngine& e) {
             e.MoveTo(1.0, 1.0);
             e.SetTangent(100.0, -100.0);
             e.SetTangent(TIntPoint{-50, 50});
         },
         true,
         {1, 1, 1, 1}},
        {"NaN coordinates change nothing",
         [](TDoublePointMeasureEngine& e) {
             e.MoveTo(1.0, 2.0);
             e.LineTo(nan, nan);
             // Each coordinate counts by itself: x = 3 widens the box while the NaN in y leaves
             // YMin and YMax at 2.
             e.LineTo(3.0, nan);
         },
         true,
         {1, 3, 2, 2}},
        {"a NaN first point restarts at the next one",
         [](TDoublePointMeasureEngine& e) {
             // A box begun with NaN must not stay NaN. The next point starts it at (4, 6), and (2,
             // 8) then widens it to {2, 4, 6, 8}.
             e.MoveTo(nan, nan);
             e.LineTo(4.0, 6.0);
             e.LineTo(2.0, 8.0);
         },
         true,
         {2, 4, 6, 8}},
        {"accumulates over contours",
         [](TDoublePointMeasureEngine& e) {
             e.MoveTo(0.0, 0.0);
             e.CloseContour();
             e.MoveTo(-1.0, 2.0);
             e.EndContour();
         },
         true,
         {-1, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDoublePointMeasureEngine engine;
        c.drive(engine);
        // The -99 values are sentinels: when there are no bounds, GetBounds must return false and
        // leave the caller's box untouched.
        TDoubleBox out{-99, -99, -99, -99};
        EXPECT_EQ(engine.GetBounds(&out), c.has);
        const TDoubleBox expected = c.has ? c.box : TDoubleBox{-99, -99, -99, -99};
        EXPECT_EQ(out.XMin, expected.XMin);
        EXPECT_EQ(out.XMax, expected.XMax);
        EXPECT_EQ(out.YMin, expected.YMin);
        EXPECT_EQ(out.YMax, expected.YMax);
        // The null form asks only whether bounds exist and must give the same answer.
        EXPECT_EQ(engine.GetBounds(nullptr), c.has);
    }
}

TEST(MeasureEngine, ForwardsEverythingToItsTarget) {
    RecordingContourEngine target;
    TDoublePointMeasureEngine engine(&target);
    engine.SetContourFlag(true);
    engine.MoveTo(1.0, 2.0);
    engine.SetSegmentTag(7, false);
    engine.LineTo(int32_t(3), int32_t(4));
    engine.SetTangent(0.5, 0.25);
    engine.CurveTo(1.0, 1.0, 2.0, 2.0, 3.0, 3.0);
    engine.EndContour();
    engine.CloseContour();
    EXPECT_TRUE(engine.GetContourFlag());
    // The letters follow the calls above in order: F flag, M move, T tag, L line, G tangent, Q
    // curve, E end, C close. The flag is also kept in the engine, as the check before this one
    // shows.
    EXPECT_EQ(target.Calls,
              (Calls{"F 1", "M 1 2", "T 7 0", "L 3 4", "G 0.5 0.25", "Q 1 1 2 2 3 3", "E", "C"}));
}

// --- contour buffer -----------------------------------------------------------------------

TEST(ContourBuffer, RecordsKindsAndReplaysTheSameCalls) {
    TDoubleContourBuffer buffer;
    EXPECT_TRUE(buffer.IsEmpty());
    buffer.SetContourFlag(true);
    buffer.MoveTo(int32_t(3), int32_t(4));
    // Leaves no record: neither the expected kinds nor the replayed calls below contain a tag.
    buffer.SetSegmentTag(9, true);
    buffer.LineTo(TDoublePoint{1.5, 2.5});
    buffer.SetTangent(TIntPoint{1, 0});
    buffer.CurveTo(0.1, 0.2, 0.3, 0.4, 0.5, 0.6);
    buffer.EndContour();
    buffer.SetContourFlag(false);
    buffer.MoveTo(0.0, 0.0);
    buffer.CloseContour();

    // Read in call order, the curve takes three records (4, 8, 16), one per point. The two flag
    // calls give 65 for true and 129 for false, while ending gives 64 and closing 128; those four
    // carry zero coordinates.
    struct Expected {
        uint8_t kind;
        double x, y;
    } expected[] = {{65, 0, 0},    {1, 3, 4},     {2, 1.5, 2.5},  {32, 1, 0},
                    {4, 0.1, 0.2}, {8, 0.3, 0.4}, {16, 0.5, 0.6}, {64, 0, 0},
                    {129, 0, 0},   {1, 0, 0},     {128, 0, 0}};
    const auto& records = buffer.Records();
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].kind, expected[i].kind);
        EXPECT_EQ(records[i].x, expected[i].x);
        EXPECT_EQ(records[i].y, expected[i].y);
    }
    EXPECT_FALSE(buffer.GetContourFlag());

    RecordingContourEngine target;
    // Replay joins the three curve records into a single CurveTo and repeats both flag changes at
    // their places.
    buffer.Replay(target);
    EXPECT_EQ(
        target.Calls,
        (Calls{"F 1", "M 3 4", "L 1.5 2.5", "G 1 0",
               "Q " + RecordingContourEngine::Num(0.1) + " " + RecordingContourEngine::Num(0.2) +
                   " " + RecordingContourEngine::Num(0.3) + " " + RecordingContourEngine::Num(0.4) +
                   " " + RecordingContourEngine::Num(0.5) + " " + RecordingContourEngine::Num(0.6),
               "E", "F 0", "M 0 0", "C"}));
}

TEST(ContourBuffer, UnknownKindsAreSkippedAndClearKeepsStorage) {
    TDoubleContourBuffer buffer;
    RecordingContourEngine silent;
    buffer.Replay(silent);
    EXPECT_TRUE(silent.Calls.empty());

    buffer.MoveTo(1.0, 1.0);
    // Records are x, y, kind. Kind 3 has the bits of both a move (1) and a line (2), yet must
    // cause neither, so kinds have to be matched as whole values and not bit by bit.
    buffer.Records().push_back({5.0, 5.0, 3});
    buffer.Records().push_back({5.0, 5.0, 66});
    buffer.LineTo(2.0, 2.0);
    RecordingContourEngine target;
    buffer.Replay(target);
    EXPECT_EQ(target.Calls, (Calls{"M 1 1", "L 2 2"}));

    buffer.Marker = 1;
    buffer.RememberedPoint = {4, 4};
    // Taken before Clear so that the last check can prove the storage is kept for reuse.
    const size_t capacity = buffer.Records().capacity();
    buffer.Clear();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.Marker, 0);
    EXPECT_EQ(buffer.Records().capacity(), capacity);
}

// --- curve stripper -----------------------------------------------------------------------

TEST(CurveStripper, CurvesBecomeChordsAndTagsWaitForTheirSegment) {
    struct Case {
        const char* name;
        void (*drive)(TCurveStripper&);
        Calls expected;
    } cases[] = {
        {"tag before a curve",
         [](TCurveStripper& s) {
             s.MoveTo(TIntPoint{0, 0});
             s.SetSegmentTag(7, true);
             // The curve becomes a line to its end point (3, 0). Its tag is still sent first, but
             // with the number 7 replaced by 0 and the bool kept.
             s.CurveTo(TIntPoint{1, 5}, TIntPoint{2, 5}, TIntPoint{3, 0});
         },
         {"M 0 0", "T 0 1", "L 3 0"}},
        {"tag before a line",
         [](TCurveStripper& s) {
             s.MoveTo(TIntPoint{0, 0});
             s.SetSegmentTag(7, true);
             // A segment that was a line already keeps its tag number, 7.
             s.LineTo(TIntPoint{3, 0});
         },
         {"M 0 0", "T 7 1", "L 3 0"}},
        {"tag before a move is dropped",
         [](TCurveStripper& s) {
             s.SetSegmentTag(7, true);
             // A tag belongs to the segment that follows it, so starting a contour discards the
             // waiting one.
             s.MoveTo(TIntPoint{0, 0});
             s.LineTo(TIntPoint{1, 1});
         },
         {"M 0 0", "L 1 1"}},
        {"tangent leaves the tag pending; the end sends it",
         [](TCurveStripper& s) {
             s.SetContourFlag(true);
             s.MoveTo(TIntPoint{0, 0});
             s.SetSegmentTag(4, false);
             s.SetTangent(TIntPoint{1, 0});
             // The tag was set before the tangent but arrives after it, just ahead of the end
             // call.
             s.EndContour();
         },
         {"F 1", "M 0 0", "G 1 0", "T 4 0", "E"}},
        {"untagged curve in double form",
         [](TCurveStripper& s) {
             s.MoveTo(0.0, 0.0);
             // Also shows the conversion to integers: the end point (2.6, -0.5) is sent as (3,
             // -1).
             s.CurveTo(1.0, 1.0, 2.0, 2.0, 2.6, -0.5);
             s.CloseContour();
         },
         {"M 0 0", "L 3 -1", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the stripper, which is given a pointer to it, so the target is destroyed
        // last.
        RecordingContourEngine target;
        TCurveStripper stripper(&target);
        c.drive(stripper);
        EXPECT_EQ(target.Calls, c.expected);
    }
}

// --- rough clipper ------------------------------------------------------------------------

namespace {

struct Contour {
    std::vector<TIntPoint> points;
    // Selects CloseContour or EndContour in Drive; the points do not repeat the first one.
    bool closed;
};

// Needs at least one point, because points[0] is read unconditionally.
void Drive(TIntPointContourEngine& engine, const Contour& contour) {
    engine.MoveTo(contour.points[0]);
    for (size_t i = 1; i < contour.points.size(); ++i)
        engine.LineTo(contour.points[i]);
    if (contour.closed)
        engine.CloseContour();
    else
        engine.EndContour();
}

} // namespace

TEST(RoughClipper, WorkedCases) {
    const TIntBox box{0, 10, 0, 10};
    // In the first case (5, 20), (20, 20) and (20, 5) are pulled to (5, 10), (10, 10) and (10, 5),
    // and closing adds the line back to (5, 5). A contour wholly above the box gives no calls at
    // all, not even the flag, so the flag goes out only once there is a point to send.
    struct Case {
        const char* name;
        Contour contour;
        Calls expected;
    } cases[] = {
        {"leaves the box upwards and comes back",
         {{{5, 5}, {5, 20}, {20, 20}, {20, 5}}, true},
         {"F 0", "M 5 5", "L 5 10", "L 10 10", "L 10 5", "L 5 5", "C"}},
        {"upper half of the box",
         {{{-5, 5}, {15, 5}, {15, 15}, {-5, 15}}, true},
         {"F 0", "M 0 5", "L 10 5", "L 10 10", "L 0 10", "C"}},
        {"wholly above", {{{0, 21}, {10, 25}, {30, 30}, {-4, 22}}, true}, {}},
        {"encircling the box",
         {{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}, true},
         {"F 0", "M 10 0", "L 10 10", "L 0 10", "L 0 0", "C"}},
        {"crossing line, open", {{{-5, 5}, {15, 5}}, false}, {"F 0", "M 0 5", "L 10 5", "E"}},
        {"inside, closed without returning",
         {{{1, 1}, {9, 1}, {9, 9}}, true},
         {"F 0", "M 1 1", "L 9 1", "L 9 9", "L 1 1", "C"}},
        {"diagonal segments pass whole",
         {{{-5, 3}, {15, 7}}, false},
         {"F 0", "M -5 3", "L 15 7", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingContourEngine target;
        TRoughClipper clipper(&target, box, 4);
        Drive(clipper, c.contour);
        EXPECT_EQ(target.Calls, c.expected);
    }
}

TEST(RoughClipper, TagsTangentsFlagsAndEmptyBoxes) {
    const TIntBox box{0, 10, 0, 10};
    RecordingContourEngine target;
    TRoughClipper clipper(&target, box, 4);
    clipper.SetContourFlag(true);
    clipper.MoveTo(TIntPoint{1, 1});
    clipper.SetSegmentTag(3, true);
    clipper.LineTo(TIntPoint{2, 2});
    clipper.SetTangent(TIntPoint{1, 1});
    clipper.SetSegmentTag(4, false);
    // A curve inside the box passes unchanged, with its tag directly before it.
    clipper.CurveTo(TIntPoint{3, 3}, TIntPoint{4, 4}, TIntPoint{5, 5});
    // A tag on a segment that is dropped is lost; a tangent outside is not sent.
    clipper.LineTo(TIntPoint{5, 30});
    clipper.SetSegmentTag(5, true);
    // Both ends lie above the box, so the segment is dropped together with tag 5. The output stays
    // at (5, 10), the clamped end of the segment before.
    clipper.LineTo(TIntPoint{8, 40});
    clipper.SetTangent(TIntPoint{1, 1});
    clipper.EndContour();
    EXPECT_EQ(target.Calls, (Calls{"F 1", "M 1 1", "T 3 1", "L 2 2", "G 1 1", "T 4 0",
                                   "Q 3 3 4 4 5 5", "L 5 10", "E"}));
    // Clamping is skipped when a tag waits: the segment goes whole with its tag.
    RecordingContourEngine tagged;
    TRoughClipper tagClipper(&tagged, box, 4);
    tagClipper.MoveTo(TIntPoint{5, 5});
    tagClipper.SetSegmentTag(8, true);
    // The same kind of step without a tag was cut to "L 5 10" above; here the end keeps its y of
    // 30.
    tagClipper.LineTo(TIntPoint{5, 30});
    tagClipper.EndContour();
    EXPECT_EQ(tagged.Calls, (Calls{"F 0", "M 5 5", "T 8 1", "L 5 30", "E"}));

    RecordingContourEngine swallowed;
    // XMin 5 is greater than XMax 4, so the box holds no points and every call must be swallowed,
    // including the tangent sent after the contour.
    TRoughClipper empty(&swallowed, TIntBox{5, 4, 0, 10}, 4);
    Drive(empty, {{{0, 0}, {5, 5}, {0, 5}}, true});
    empty.SetTangent(TIntPoint{1, 0});
    EXPECT_TRUE(swallowed.Calls.empty());
}

namespace {

// Winding number of the closed polygon around a point that lies on no edge (crossing rule).
int Winding(const std::vector<TIntPoint>& polygon, double px, double py) {
    int winding = 0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const TIntPoint& a = polygon[i];
        const TIntPoint& b = polygon[(i + 1) % n];
        // The half-open test counts a vertex at height py for only one of its two edges when the
        // outline passes through it. It also skips horizontal edges, so the division below never
        // has a zero divisor.
        if ((a.y <= py) != (b.y <= py)) {
            const double t = (py - a.y) / double(b.y - a.y);
            const double x = a.x + t * (b.x - a.x);
            // Counts crossings to the right only, up as +1 and down as -1. For the square (0,0),
            // (2,0), (2,2), (0,2) and the point (1, 1), the edge at x = 2 adds 1 and the one at x
            // = 0 is ignored, giving 1.
            if (x > px)
                winding += b.y > a.y ? 1 : -1;
        }
    }
    return winding;
}

// Collects the clipper's closed output contours as polygons.
struct PolygonSink : TIntPointContourEngine {
    using TIntPointContourEngine::CurveTo;
    using TIntPointContourEngine::LineTo;
    using TIntPointContourEngine::MoveTo;
    std::vector<std::vector<TIntPoint>> Polygons;
    // True between MoveTo and CloseContour; it catches output calls that come in the wrong order.
    bool open = false;
    void MoveTo(const TIntPoint& p) override {
        EXPECT_FALSE(open) << "contour started twice";
        Polygons.push_back({p});
        open = true;
    }
    void LineTo(const TIntPoint& p) override {
        // Must stop here on failure, since back() on an empty list is undefined.
        ASSERT_TRUE(open);
        Polygons.back().push_back(p);
    }
    void CurveTo(const TIntPoint&, const TIntPoint&, const TIntPoint& e) override { LineTo(e); }
    // The last point may equal the first, as the clipper can send the closing line itself. The
    // extra edge has no length, and Winding ignores it.
    void CloseContour() override {
        EXPECT_TRUE(open);
        open = false;
    }
    void EndContour() override { ADD_FAILURE() << "closed input gave an open contour"; }
};

} // namespace

TEST(RoughClipper, KeepsTheWindingNumberOfPointsInsideTheBox) {
    // A fixed seed makes every run produce the same contours, so a reported round can be
    // reproduced.
    uint32_t seed = 20801;
    auto next = [&seed](int range) {
        // Unsigned arithmetic wraps by definition. The low bits of such a generator repeat after
        // short periods, so the next step shifts eight of them away.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
    };
    const TIntBox box{0, 20, 0, 20};
    // The winding numbers must hold for each capacity, including 0.
    for (int capacity : {4, 1, 0}) {
        for (int round = 0; round < 400; ++round) {
            SCOPED_TRACE("capacity " + std::to_string(capacity) + " round " +
                         std::to_string(round));
            std::vector<TIntPoint> contour;
            // Gives 3 to 12 points with coordinates from -30 to 49, so that contours cross,
            // surround or miss the box of 0 to 20.
            const int count = 3 + next(10);
            for (int i = 0; i < count; ++i)
                contour.push_back({next(80) - 30, next(80) - 30});
            PolygonSink sink;
            TRoughClipper clipper(&sink, box, capacity);
            Drive(clipper, {contour, true});
            // Sample points strictly inside, off the integer grid so that no edge passes
            // through them.
            for (double px = 0.5; px < 20; px += 2.0) {
                for (double py = 0.25; py < 20; py += 2.0) {
                    // Clipping may split one contour into several, so the windings of all output
                    // polygons are added before the comparison.
                    int clipped = 0;
                    for (const auto& polygon : sink.Polygons)
                        clipped += Winding(polygon, px + 0.0625, py + 0.03125);
                    ASSERT_EQ(clipped, Winding(contour, px + 0.0625, py + 0.03125))
                        << "at " << px << ", " << py;
                }
            }
        }
    }
}
