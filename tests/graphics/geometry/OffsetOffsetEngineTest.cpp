/*
 * Drives the offset engine directly, records the calls it sends on as strings and checks the
 * outline they describe. Settings go through Configure to the engine before the path's first
 * point. The recorded strings then pass through Contours, and SignedArea and Holds inspect the
 * result. Both of these look at the end points of pieces, so a curve counts as its chord. A
 * positive area means counter-clockwise, which tells the outer ring of a closed path from its
 * inner one.
 */
#include "RecordingContourEngine.h"

#include "graphics/geometry/OffsetOffsetEngine.h"
#include "graphics/geometry/OffsetOffsetEngineImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace offsetoffsetenginetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using namespace Offset;

struct Contour {
    std::vector<TDoublePoint> Points; // every end point, from the MoveTo on
    // Set by a C call; a contour that finishes with E keeps false.
    bool Closed = false;
    // The number of cubics in the contour. Their control points are not kept.
    int32_t Curves = 0;
};

// Reads strings made of a letter and its numbers. An M has to come before L, Q or C, because those
// act on the last contour in the list. A letter without a branch here, such as the E of an open
// end, changes nothing.
std::vector<Contour> Contours(const std::vector<std::string>& calls) {
    std::vector<Contour> out;
    for (const std::string& call : calls) {
        std::istringstream in(call);
        char kind;
        in >> kind;
        std::vector<double> v;
        double x;
        while (in >> x)
            v.push_back(x);
        if (kind == 'M') {
            out.emplace_back();
            out.back().Points.push_back({v[0], v[1]});
        } else if (kind == 'L') {
            out.back().Points.push_back({v[0], v[1]});
        } else if (kind == 'Q') {
            // The six numbers are two control points and then the end point: "Q 1 2 3 4 5 6" adds
            // (5, 6).
            out.back().Points.push_back({v[4], v[5]});
            ++out.back().Curves;
        } else if (kind == 'C') {
            out.back().Closed = true;
        }
    }
    return out;
}

// The shoelace sum. The modulo adds the edge from the last point back to the first; if the last
// point repeats the first, that edge contributes zero, so both forms of a closed ring give the
// same area.
double SignedArea(const Contour& c) {
    double a = 0;
    for (size_t i = 0; i < c.Points.size(); ++i) {
        const TDoublePoint& p = c.Points[i];
        const TDoublePoint& q = c.Points[(i + 1) % c.Points.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Looks at end points alone: a point in the middle of a piece, or where two pieces cross, is not
// held.
bool Holds(const Contour& c, TDoublePoint p) {
    for (const TDoublePoint& q : c.Points)
        if (std::hypot(q.x - p.x, q.y - p.y) < 1e-9)
            return true;
    return false;
}

struct Settings {
    double w = 1, tol = 1;
    int32_t cap = CapRound, join = JoinRound, sides = 0;
    bool curves = false;
    int32_t cleanup = 0;
};

// Sends every field, so a test that calls this replaces the engine's initial state with the values
// of Settings. The join's limit is 4 in all of these tests.
void Configure(TOffsetEngine& e, const Settings& s) {
    e.Impl().AllowCurves(s.curves);
    e.Impl().SetDistance(s.w);
    e.Impl().SetTolerance(s.tol);
    e.Impl().SetSides(s.sides);
    e.Impl().SetLoopCleanup(s.cleanup);
    e.Impl().SetCap(s.cap);
    e.Impl().SetJoin(s.join, 4);
}

TEST(OffsetOffsetEngineTest, DefaultOutlineOfALine) {
    RecordingContourEngine out;
    // Configure is not called here: the distance of 1 and the round caps and their tips at x = -1
    // and x = 11 come from the engine's initial state.
    TOffsetEngine e(out, true);
    e.MoveTo(TDoublePoint{0, 0});
    e.LineTo(TDoublePoint{10, 0});
    e.EndContour();
    const std::vector<Contour> c = Contours(out.Calls);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].Closed);
    for (TDoublePoint p : {TDoublePoint{0, 1}, TDoublePoint{10, 1}, TDoublePoint{11, 0},
                           TDoublePoint{10, -1}, TDoublePoint{0, -1}, TDoublePoint{-1, 0}})
        EXPECT_TRUE(Holds(c[0], p)) << p.x << " " << p.y;
    // Counter-clockwise: the right side forwards, then the left side back.
    EXPECT_GT(SignedArea(c[0]), 0);
}

TEST(OffsetOffsetEngineTest, DotsAndEmptySubpaths) {
    // A subpath without length has no direction to orient a butt or square cap by, so just the
    // round cap leaves a dot. A lone MoveTo needs the closing call to count as one.
    struct Case {
        const char* name;
        int32_t cap;
        bool lineToSelf, close;
        size_t contours;
    } cases[] = {
        {"lone MoveTo, open", CapRound, false, false, 0},
        {"LineTo the current point, round", CapRound, true, false, 1},
        {"LineTo the current point, butt", CapButt, true, false, 0},
        {"LineTo the current point, square", CapSquare, true, false, 0},
        {"lone MoveTo, closed, round", CapRound, false, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RecordingContourEngine out;
        TOffsetEngine e(out, true);
        Settings s;
        s.w = 2;
        s.tol = 0.01;
        s.cap = k.cap;
        s.curves = true;
        Configure(e, s);
        e.MoveTo(TDoublePoint{5, 5});
        if (k.lineToSelf)
            e.LineTo(TDoublePoint{5, 5});
        if (k.close)
            e.CloseContour();
        else
            e.EndContour();
        const std::vector<Contour> c = Contours(out.Calls);
        ASSERT_EQ(c.size(), k.contours);
        if (k.contours) {
            EXPECT_TRUE(c[0].Closed);
            // The dot is a full circle of four cubics; the loop below finds their end points at
            // the radius w = 2 around (5, 5).
            EXPECT_EQ(c[0].Curves, 4);
            for (const TDoublePoint& p : c[0].Points)
                EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), 2, 1e-12);
        }
    }
}

TEST(OffsetOffsetEngineTest, OneSidedPolylineWithButtCaps) {
    RecordingContourEngine out;
    TOffsetEngine e(out, true);
    Settings s;
    s.sides = 4;
    s.cap = CapButt;
    s.tol = 0.01;
    s.curves = true;
    Configure(e, s);
    e.MoveTo(TDoublePoint{0, 0});
    e.LineTo(TDoublePoint{10, 0});
    e.LineTo(TDoublePoint{10, 10});
    e.EndContour();
    // Sides 4 gives the right side alone, as an open contour that starts and ends on the centre
    // line. The corner at (10, 0) turns left, so the right side is the outer one and takes the
    // round join from (10, -1) to (11, 0).
    ASSERT_EQ(out.Calls.size(), 7u);
    EXPECT_EQ(out.Calls[0], "M 0 0");
    EXPECT_EQ(out.Calls[1], "L 0 -1");
    EXPECT_EQ(out.Calls[2], "L 10 -1");
    EXPECT_EQ(out.Calls[3].substr(0, 2), "Q ");
    // The five characters are the end point; the control points before it are not compared.
    EXPECT_EQ(out.Calls[3].substr(out.Calls[3].size() - 5), " 11 0");
    EXPECT_EQ(out.Calls[4], "L 11 10");
    EXPECT_EQ(out.Calls[5], "L 10 10");
    EXPECT_EQ(out.Calls[6], "E");
}

TEST(OffsetOffsetEngineTest, SideListsAndShapes) {
    // A collinear vertex leaves one straight piece per side.
    {
        RecordingContourEngine out;
        TOffsetEngine e(out, true);
        e.MoveTo(TDoublePoint{0, 0});
        e.LineTo(TDoublePoint{5, 0});
        e.LineTo(TDoublePoint{10, 0});
        // The lists are read while the subpath is still open, before EndContour takes its turn.
        for (const SideList* list : {e.Impl().Left(), e.Impl().Right()}) {
            ASSERT_EQ(list->Size(), 1u);
            EXPECT_EQ(list->Items().front().First().x, 0);
            EXPECT_EQ(list->Items().front().Last().x, 10);
        }
        e.EndContour();
    }
    // The closed counter-clockwise square: the right (outer) ring counter-clockwise, the left
    // (inner) one clockwise; a ring of width 2 under the nonzero rule.
    {
        RecordingContourEngine out;
        TOffsetEngine e(out, true);
        Settings s;
        s.join = JoinMiter;
        Configure(e, s);
        e.MoveTo(TDoublePoint{0, 0});
        e.LineTo(TDoublePoint{10, 0});
        e.LineTo(TDoublePoint{10, 10});
        e.LineTo(TDoublePoint{0, 10});
        e.CloseContour();
        const std::vector<Contour> c = Contours(out.Calls);
        ASSERT_EQ(c.size(), 2u);
        EXPECT_TRUE(c[0].Closed && c[1].Closed);
        // The miter joins carry the outer ring to the square from (-1, -1) to (11, 11), and 12 x
        // 12 = 144.
        EXPECT_NEAR(SignedArea(c[0]), 144, 1e-9);
        // The inner ring still carries the crossing pieces through the vertices: its area is
        // that of the 8 x 8 square with the four small loops.
        EXPECT_LT(SignedArea(c[1]), 0);
        EXPECT_TRUE(Holds(c[0], {-1, -1}) && Holds(c[0], {11, 11}));
        // At the corner (10, 0) the left side's first edge runs on to (10, 1), passes through the
        // vertex and resumes at (9, 0).
        EXPECT_TRUE(Holds(c[1], {10, 1}) && Holds(c[1], {10, 0}) && Holds(c[1], {9, 0}));
    }
    // Square caps: the rectangle (-1, -1)-(11, 1).
    {
        RecordingContourEngine out;
        TOffsetEngine e(out, true);
        Settings s;
        s.cap = CapSquare;
        Configure(e, s);
        e.MoveTo(TDoublePoint{0, 0});
        e.LineTo(TDoublePoint{10, 0});
        e.EndContour();
        const std::vector<Contour> c = Contours(out.Calls);
        ASSERT_EQ(c.size(), 1u);
        // 12 long with the caps and 2 wide.
        EXPECT_NEAR(SignedArea(c[0]), 24, 1e-9);
        for (TDoublePoint p :
             {TDoublePoint{-1, -1}, TDoublePoint{11, -1}, TDoublePoint{11, 1}, TDoublePoint{-1, 1}})
            EXPECT_TRUE(Holds(c[0], p));
        for (const TDoublePoint& p : c[0].Points) {
            EXPECT_GE(p.x, -1);
            EXPECT_LE(p.x, 11);
            EXPECT_GE(p.y, -1);
            EXPECT_LE(p.y, 1);
        }
    }
}

TEST(OffsetOffsetEngineTest, LoopCleanupAtAnInnerCorner) {
    // The left side of (0, 0) -> (10, 0) -> (10, 10), w 1: with the clean-up the sides meet at
    // (9, 1) and the pieces through the vertex (10, 0) are gone.
    for (int32_t cleanup : {0, 1}) {
        SCOPED_TRACE(cleanup);
        RecordingContourEngine out;
        TOffsetEngine e(out, true);
        Settings s;
        // Sides 3 gives the left side alone, which is the inner one at this left turn.
        s.sides = 3;
        s.cap = CapButt;
        s.cleanup = cleanup;
        s.tol = 0.01;
        Configure(e, s);
        e.MoveTo(TDoublePoint{0, 0});
        e.LineTo(TDoublePoint{10, 0});
        e.LineTo(TDoublePoint{10, 10});
        e.EndContour();
        const std::vector<Contour> c = Contours(out.Calls);
        ASSERT_EQ(c.size(), 1u);
        // The offset lines y = 1 and x = 9 cross at (9, 1) in both runs, but without the clean-up
        // no piece ends there, so Holds does not find the point.
        EXPECT_EQ(Holds(c[0], {9, 1}), cleanup == 1);
        EXPECT_EQ(Holds(c[0], {10, 0}), cleanup == 0);
    }
}

TEST(OffsetOffsetEngineTest, CurvesFlattenedOrOffset) {
    // A half circle of radius 5 (two quarter cubics) stroked with w 1: the outline lies on the
    // radii 4 and 6, flattened (no curves) or as curves; the inner side of the flattened one
    // also runs through the chords' vertices on the radius 5.
    const double k = 5 * 0.5522847498;
    for (bool curves : {false, true}) {
        SCOPED_TRACE(curves);
        RecordingContourEngine out;
        TOffsetEngine e(out, true);
        Settings s;
        s.tol = 0.01;
        s.curves = curves;
        // Round caps would break the radius check below: the start cap's tip at (5, -1) lies at
        // radius 5.1.
        s.cap = CapButt;
        Configure(e, s);
        e.MoveTo(TDoublePoint{5, 0});
        e.CurveTo(TDoublePoint{5, k}, TDoublePoint{k, 5}, TDoublePoint{0, 5});
        e.CurveTo(TDoublePoint{-k, 5}, TDoublePoint{-5, k}, TDoublePoint{-5, 0});
        e.EndContour();
        const std::vector<Contour> c = Contours(out.Calls);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].Curves > 0, curves);
        for (const TDoublePoint& p : c[0].Points) {
            const double r = std::hypot(p.x, p.y);
            // 0.02 is twice the tolerance. The quarter cubics themselves stray from the radius 5
            // by up to about 0.0014, hence 0.002 for the vertices on the centre line.
            EXPECT_TRUE(std::fabs(r - 4) < 0.02 || std::fabs(r - 6) < 0.02 ||
                        (!curves && std::fabs(r - 5) < 0.002))
                << r;
        }
    }
}

} // namespace offsetoffsetenginetest
