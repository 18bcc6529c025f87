#include "RecordingContourEngine.h"

#include "graphics/geometry/OffsetEngine.h"
#include "graphics/geometry/OffsetPen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace offsetenginetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using Offset::TEngine;
using Strings = std::vector<std::string>;

// Takes straight segments only.
class LineRecorder : public ADT::TDoublePointVectorContourEngine {
public:
    using ADT::TDoublePointVectorContourEngine::LineTo;
    using ADT::TDoublePointVectorContourEngine::MoveTo;
    Strings Calls;
    void MoveTo(const TDoublePoint& p) override {
        Calls.push_back("M");
        (void)p;
    }
    void LineTo(const TDoublePoint& p) override {
        Calls.push_back("L");
        Points.push_back(p);
    }
    void CloseContour() override { Calls.push_back("C"); }
    void EndContour() override { Calls.push_back("E"); }
    std::vector<TDoublePoint> Points;
};

// Counts the calls it receives (an outline of millions of pieces is not worth recording).
class CallCounter : public ADT::TDoubleContourEngine {
public:
    using ADT::TDoubleContourEngine::CurveTo;
    using ADT::TDoubleContourEngine::LineTo;
    using ADT::TDoubleContourEngine::MoveTo;
    using ADT::TDoubleContourEngine::SetTangent;
    int64_t Calls = 0;
    void MoveTo(double, double) override { ++Calls; }
    void LineTo(double, double) override { ++Calls; }
    void CurveTo(double, double, double, double, double, double) override { ++Calls; }
    void SetTangent(double, double) override { ++Calls; }
    void CloseContour() override { ++Calls; }
    void EndContour() override { ++Calls; }
};

void StrokeLine(TEngine& e) {
    e.MoveTo(TDoublePoint{0, 0});
    e.LineTo(TDoublePoint{10, 0});
    e.EndContour();
}

TEST(OffsetEngineTest, DefaultsAndSetters) {
    RecordingContourEngine out;
    TEngine e(out, true);
    StrokeLine(e);
    ASSERT_FALSE(out.Calls.empty());
    // The outline starts at the start cap's tip and runs counter-clockwise.
    EXPECT_EQ(out.Calls.front(), "M -1 0");
    EXPECT_EQ(out.Calls.back(), "C");
    for (const char* point : {"L 10 -1", "L 11 0", "L 10 1", "L 0 1", "L -1 0"})
        EXPECT_NE(std::find(out.Calls.begin(), out.Calls.end(), point), out.Calls.end()) << point;

    EXPECT_DOUBLE_EQ(e.SetJoin(1, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(e.SetJoin(2, -1), 0.0);
    EXPECT_DOUBLE_EQ(e.SetJoin(1, 7), 7.0);
    EXPECT_DOUBLE_EQ(e.SetJoin(1, 0), 0.0);
    EXPECT_THROW(e.SetSides(2), std::invalid_argument);
    EXPECT_THROW(e.SetDistance(NAN), std::invalid_argument);
    EXPECT_THROW(e.SetTolerance(0), std::invalid_argument);

    // A lone MoveTo sends nothing.
    RecordingContourEngine none;
    TEngine lone(none, true);
    lone.MoveTo(TDoublePoint{3, 3});
    lone.EndContour();
    EXPECT_TRUE(none.Calls.empty());
}

TEST(OffsetEngineTest, CurvesOnlyForAnEngineThatTakesThem) {
    LineRecorder lines;
    TEngine e(lines, true);
    EXPECT_FALSE(e.AllowCurves(1));
    e.SetTolerance(0.01);
    StrokeLine(e);
    // Round caps as chords on the circle of radius 1 around the ends.
    ASSERT_GT(lines.Points.size(), 8u);
    for (const TDoublePoint& p : lines.Points) {
        const double r = p.x < 0 ? std::hypot(p.x, p.y) : p.x > 10 ? std::hypot(p.x - 10, p.y) : 1;
        EXPECT_NEAR(r, 1, 1e-12);
    }
    RecordingContourEngine curves;
    TEngine c(curves, true);
    EXPECT_TRUE(c.AllowCurves(1));
    StrokeLine(c);
    EXPECT_EQ(std::count_if(curves.Calls.begin(), curves.Calls.end(),
                            [](const std::string& s) { return s[0] == 'Q'; }),
              4);
}

TEST(OffsetEngineTest, DashStageInFront) {
    RecordingContourEngine plain, emptied;
    TEngine a(plain, true), b(emptied, true);
    b.SetDashArray({3});
    b.SetDashArray({});
    StrokeLine(a);
    StrokeLine(b);
    EXPECT_EQ(plain.Calls, emptied.Calls);

    // (3) on the line of length 10: the dashes 0-3 and 6-9, each a closed outline; the first
    // dash comes last.
    RecordingContourEngine dashed;
    TEngine d(dashed, true);
    d.SetCap(2);
    d.SetDashArray({3});
    d.SetDashTolerance(0.5);
    StrokeLine(d);
    // The butt halves fuse into single lines across the ends: each dash is a rectangle run
    // counter-clockwise from the corner of its start cap.
    const Strings expected{"M 6 1", "L 6 -1", "L 9 -1", "L 9 1", "L 6 1", "C",
                           "M 0 1", "L 0 -1", "L 3 -1", "L 3 1", "L 0 1", "C"};
    EXPECT_EQ(dashed.Calls, expected);
}

TEST(OffsetEngineTest, HostileCurvesEndInAnException) {
    // A control point far beyond the tolerance would need hundreds of millions of chords.
    for (bool dashed : {false, true}) {
        SCOPED_TRACE(dashed);
        RecordingContourEngine out;
        TEngine e(out, true);
        if (dashed)
            e.SetDashArray({1, 1});
        e.MoveTo(TDoublePoint{0, 0});
        EXPECT_THROW(e.CurveTo(TDoublePoint{5e16, 0}, TDoublePoint{0, 5}, TDoublePoint{5, 5}),
                     std::length_error);
    }
}

TEST(OffsetEngineTest, WorkOfAnOutlineIsBounded) {
    // A cubic far from the origin cut into dashes of length 1 with gaps far below the dash
    // tolerance: the dashes are shapeless sub-curves, and there are far too many of them.
    {
        CallCounter out;
        TEngine e(out, true);
        e.AllowCurves(1);
        e.SetTolerance(0.001);
        e.SetLoopCleanup(1);
        e.SetDashArray({1, 1.5e-61});
        e.SetDashTolerance(0.78);
        e.MoveTo(TDoublePoint{0, 1.5e21});
        EXPECT_THROW(e.CurveTo(TDoublePoint{1879, 0}, TDoublePoint{0, 0}, TDoublePoint{0, 0}),
                     std::length_error);
    }
    // A line run back and forth 100 times, 1e9 wide at tolerance 0.001 without curves: every
    // join is a half circle of 32768 chords (the cap of an arc), more pieces than one outline
    // may take.
    {
        CallCounter out;
        TEngine e(out, true);
        e.SetDistance(1e9);
        e.SetTolerance(0.001);
        const auto backAndForth = [&e] {
            e.MoveTo(TDoublePoint{0, 0});
            for (int32_t i = 1; i <= 200; ++i)
                e.LineTo(TDoublePoint{i % 2 ? 10.0 : 0.0, 0});
            e.EndContour();
        };
        EXPECT_THROW(backAndForth(), std::length_error);
        EXPECT_EQ(out.Calls, 0);
        // The engine takes the next path afresh.
        RecordingContourEngine next;
        TEngine fresh(next, true);
        StrokeLine(fresh);
        e.SetDistance(1);
        e.SetTolerance(1);
        StrokeLine(e);
        EXPECT_EQ(out.Calls, static_cast<int64_t>(next.Calls.size()));
    }
}

TEST(OffsetEngineTest, ShapelessCurveIsOffsetAsItsChord) {
    // Control points 5e8 apart at 1e20 are within the rounding of the coordinates (2^-36 of them).
    const TDoublePoint p0{1e20, 0}, c1{1e20, 5e8}, c2{1e20 + 1e9, 5e8}, p3{1e20 + 1e9, 0};
    RecordingContourEngine curved, straight;
    TEngine a(curved, true), b(straight, true);
    a.AllowCurves(1);
    b.AllowCurves(1);
    a.SetDistance(1e6);
    b.SetDistance(1e6);
    a.MoveTo(p0);
    a.CurveTo(c1, c2, p3);
    a.EndContour();
    b.MoveTo(p0);
    b.LineTo(p3);
    b.EndContour();
    EXPECT_EQ(curved.Calls, straight.Calls);
    EXPECT_FALSE(curved.Calls.empty());
}

TEST(OffsetEngineTest, PenMatrix) {
    // An elliptic pen twice as wide in x: the round cap's tip of (0, 0)-(10, 0) lies at x = 12.
    RecordingContourEngine out;
    TEngine e(out, true);
    Offset::TPenMatrixRecord record;
    record.Flag = 1;
    record.A = 2;
    record.D = 1;
    e.SetPenMatrix(record);
    StrokeLine(e);
    EXPECT_NE(std::find(out.Calls.begin(), out.Calls.end(), "L 12 0"), out.Calls.end());
    EXPECT_NE(std::find(out.Calls.begin(), out.Calls.end(), "L 10 1"), out.Calls.end());
}

} // namespace offsetenginetest
